#pragma once

#include "common/master_data_file.h"
#include "masterdata/grenzwerte.h"
#include "platform/ui/dialog.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The limit curves of grain size: the catalogue " Grenzwerte " with its curves and the
// requirements of the selected one, and the curve editor with its fifteen requirement rows.
// The catalogue is written when it is closed with "&Schließen". Texts are Windows-1252.
namespace masterdata::ui {

// The question before the curves of the given name are deleted from the catalogue.
std::string GrenzwerteLoeschenFrage(const std::string& bezeichnung);

class CGrenzwertVerwaltungDlg : public platform::Dialog {
public:
    static constexpr int IDD = 142;
    static constexpr int kListe = 11300;
    static constexpr int kNeu = 201;
    static constexpr int kDuplizieren = 205;
    static constexpr int kAendern = 202;
    static constexpr int kLoeschen = 203;
    static constexpr int kSchliessen = 204;
    static constexpr int kSiebweiten = 1013;
    static constexpr int kUntergrenzen = 1036;
    static constexpr int kObergrenzen = 1037;

    explicit CGrenzwertVerwaltungDlg(std::filesystem::path dbOrdner, QWidget* parent = nullptr,
                                     const platform::ResourceSet& resources = platform::programResources());

    void OnNeu();
    void OnDuplizieren();
    void OnAendern();
    void OnLoeschen();
    void OnSchliessen();
    void ZeigeGrenzwerte();

    const std::vector<std::string>& Saetze() const { return m_saetze; }
    platform::ReportListControl* ListCtrl() const { return control<platform::ReportListControl>(kListe); }

protected:
    void onInitDialog() override;
    void onOK() override { OnSchliessen(); }

private:
    int BearbeiteKurve(std::string& satz);
    void SetzeZeile(int zeile, const std::string& satz, const std::string& nennkorn);
    void Waehle(int zeile);
    // Reads the catalogue into the list; false when it could not be read.
    bool Lade();
    // Shows the curves of m_saetze.
    void ZeigeListe();

    std::filesystem::path m_dbOrdner;
    const platform::ResourceSet& m_resources;
    common::CListenDatei m_datei{{}};
    std::vector<std::string> m_saetze; // the curves in row order
    // The curves typed, copied and deleted here, kept over a reading of the catalogue that
    // another program saved meanwhile.
    common::CListenAenderungen m_aenderungen;
    bool m_unlesbar = false; // the file is there but could not be read: never written over
};

class CKornsummenGrenzwertDlg : public platform::Dialog {
public:
    static constexpr int IDD = 158;
    static constexpr int kName = 1072;
    static constexpr int kUnten = 1073;
    static constexpr int kOben = 1084;

    // The controls of requirement row k (0 to 14).
    static constexpr int SiebId(int k) { return k < 9 ? 1033 + k : 1043 + (k - 9); }
    static constexpr int UntenId(int k) { return k < 10 ? 1085 + 2 * k : 1110 + (k - 10); }
    static constexpr int ObenId(int k) { return k < 10 ? 1086 + 2 * k : 1115 + (k - 10); }

    explicit CKornsummenGrenzwertDlg(std::filesystem::path dbOrdner, QWidget* parent = nullptr,
                                     const platform::ResourceSet& resources = platform::programResources());

    std::string m_strDatensatz; // in: the curve; out (IDOK): the new one

    // Leaving a nominal size: decimal commas become points.
    void OnKillfocusNennkorn();

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    KornsummenKurve LiesKontrollen() const;
    void SetzeKontrollen(const KornsummenKurve& kurve);

    std::filesystem::path m_dbOrdner;
    std::string m_strId;
};

} // namespace masterdata::ui
