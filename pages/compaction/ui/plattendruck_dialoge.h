#pragma once

#include "pages/compaction/plattendruck_ax01.h"
#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>
#include <vector>

// The dialogs of the static plate load test page: the choice of a device from a device table
// of the master data (general: its caller sets file, columns and header), the chart axis
// dialog, and the choice of one measurement of an AX 01 file. Texts are Windows-1252.
namespace pages::compaction::ui {

// " Die Datei: "<pfad>" konnte nicht geöffnet werden": a device table that cannot be read, by its
// path as shown.
std::string GeraetetabelleNichtGeoeffnet(const std::string& pfad);

// " Geräteauswahl": one line of a device table ("[...]" lines, items split at "|", item 0 not
// shown). With its defaults it lists the plate load devices of "gd_plattendruck.db"; a caller
// may set another file, its column captions and widths ("|"-separated) and the header text.
class CPlattendruckgeraetDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3061;
    static constexpr int kKopf = 211;
    static constexpr int kListe = 11300;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    explicit CPlattendruckgeraetDlg(QWidget* parent = nullptr);

    std::string m_strErgebnis;            // out (IDOK): the chosen line's bracket text
    std::string m_strSpalten;             // column captions; empty: the seven plate load columns
    std::string m_strBreiten;             // column widths in pixels, one per caption
    std::filesystem::path m_strDateipfad; // the device table; the "db" folder's "gd_plattendruck.db" when empty
    std::string m_strKopf;                // the header text

    // The bracket texts of a table's lines: lines that begin with "[" and hold a non-empty text
    // up to the first "]".
    static std::vector<std::string> LeseZeilen(const std::vector<std::string>& zeilen);

    void OnEintragen();
    int GetSpaltenAnzahl() const { return m_nSpalten; }

protected:
    void onInitDialog() override;

private:
    std::filesystem::path tabelle() const;

    std::vector<std::string> m_zeilen;
    int m_nSpalten = 0;
};

// " Grafik anpassen" of the plate load chart: automatic axes, or hand-set ends of the load axis
// (MN/m2) and the settlement axis (0.01 mm) within the ranges the chart accepts.
class CPlattendruckGrafikAnpassenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3063;
    static constexpr int kAutomatisch = 1018;
    static constexpr int kManuell = 1019;
    static constexpr int kSpannung = 1010;
    static constexpr int kSetzung = 1011;
    static constexpr int kSpannungLabel = 1020;
    static constexpr int kSetzungLabel = 1021;

    explicit CPlattendruckGrafikAnpassenDlg(QWidget* parent = nullptr);

    std::string m_strSpannung; // end of the load axis
    std::string m_strSetzung;  // end of the settlement axis
    int m_nModus = -1;         // 0 automatic, 1 by hand, -1 none

    void OnModus();
    void OnKillfocusSpannung();
    void OnKillfocusSetzung();

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

// "Auswahl einer Messung vom AX01-Plattendruckgerät": one row per record of the file.
class CAnixAuswahlDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3107;
    static constexpr int kListe = 11300;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    explicit CAnixAuswahlDlg(QWidget* parent = nullptr);

    const AnixMessungen* m_pMessungen = nullptr;           // in
    const CAnixPlattendruckMessung* m_pGewaehlt = nullptr; // out (IDOK)

    void OnEintragen();

protected:
    void onInitDialog() override;
};

} // namespace pages::compaction::ui
