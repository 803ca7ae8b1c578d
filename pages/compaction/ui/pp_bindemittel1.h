#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/bindemittel_auswertung.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QPainter;
class QRect;

// The binder quantity page (template 3076, test type 1009): the values of a reference Proctor
// test, the natural water content, the outside temperature, the binder and the water to be
// added; the recommended binder addition in % and kg/m3 and the chart of binder and water per
// square metre over the layer thickness. Button 1 chooses the reference Proctor test, button 2
// the binder (CBindemittelAuswahlDlg). Texts are Windows-1252.
namespace pages::compaction::ui {

inline constexpr int kBindemittelSeite = 3076;
inline constexpr int kBindemittelAuswahl = 3079;
inline constexpr int kBindemittelDiagramm = 1032;

// The edit of text i of the page.
constexpr int BindemittelEdit(int i)
{
    return 40103 + 100 * i;
}

// The binder choice: the eleven built-in rows followed by those of "bindemittel.db".
class CBindemittelAuswahlDlg : public platform::Dialog {
public:
    static constexpr int kListe = 11300;
    static constexpr int kKopf = 211;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    explicit CBindemittelAuswahlDlg(QWidget* parent = nullptr);

    std::string m_strKopf;     // the heading, set by the caller
    std::string m_strErgebnis; // after OK: the whole text of the chosen row
    // The list file; "bindemittel.db" of the paths object's db folder when empty (tests set it).
    std::filesystem::path m_strDateipfad;

    void OnEintragen();

protected:
    void onInitDialog() override;

private:
    std::vector<std::string> m_zeilen;
};

class CPP_Bindemittelmenge1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Bindemittelmenge1();
    ~CPP_Bindemittelmenge1() override;

    // The measure of the protocol, for the reference list and the protocol number.
    void SetMassnahme(const std::string& dateiname, const std::string& praefix)
    {
        m_massnahmeDatei = dateiname;
        m_praefix = praefix;
    }

    void OnButton1() override; // reference Proctor test
    void OnButton2() override; // binder
    void OnButton3() override {}
    void OnButton4() override {}
    bool KnopfBedient(int knopf) const override { return knopf == 1 || knopf == 2; }
    void StoreVersuchDaten() override;

    // Reads the edits, evaluates and shows the texts again.
    void CalcBindemittelzugabe();

    BindemittelDaten m_daten;
    int m_nBezugsArt = 0; // the kind of the last reference choice, kept in memory only

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void zeichne(QPainter& painter, const QRect& rect);
    void zeige();

    std::string m_massnahmeDatei;
    std::string m_praefix;
};

} // namespace pages::compaction::ui
