#pragma once

#include "common/ui/protokoll_list_ctrl.h"
#include "pages/base/ui/test_seiten.h"
#include "pages/classification/kornverteilung_kombination.h"
#include "platform/ui/dialog.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace common {
class CProtokoll;
}

// The choice of another protocol of the measure whose values a page takes over: the protocols
// of one test type from the measure file, and beside them the two value columns of the row
// selected last. "&Eintragen" is grayed until a protocol is chosen. Texts are Windows-1252.
namespace pages::classification::ui {

class CProtokollWerteAuswahlDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3112;
    static constexpr int kKopf = 211;
    static constexpr int kListeTitel = 1001;
    static constexpr int kTitelLinks = 1002;
    static constexpr int kEinheitLinks = 1003;
    static constexpr int kTitelRechts = 1004;
    static constexpr int kEinheitRechts = 1005;
    static constexpr int kListe = 1034;
    static constexpr int kLinks = 1014;
    static constexpr int kRechts = 1015;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    std::string m_strKopf;        // in: the heading
    std::string m_strDateipfad;   // in: the measure file
    std::string m_strPraefix;     // in: the measure's protocol-number prefix
    std::string m_strProtokollNr; // out: "<prefix>-<number>" of the protocol chosen

    // The list's row change: takes the row's protocol over (after the initialisation).
    void OnItemchangedListe();
    void OnEintragen();
    common::ui::CProtokollListCtrl& Liste() { return m_liste; }

protected:
    CProtokollWerteAuswahlDlg(std::string pruefart, QWidget* parent);
    void onInitDialog() override;
    // The value pairs of a protocol for the two columns; keeps what the caller reads later.
    virtual std::vector<std::pair<std::string, std::string>> uebernehmen(const common::CProtokoll& protokoll) = 0;

private:
    std::string m_pruefart;
    common::ui::CProtokollListCtrl m_liste;
    bool m_bereit = false;
    bool m_gewaehlt = false;
};

// "Sedimentation auswählen": a sedimentation protocol (1014) for the grain-size page.
class CSedimentationAuswahlDlg : public CProtokollWerteAuswahlDlg {
public:
    explicit CSedimentationAuswahlDlg(QWidget* parent = nullptr);
    SedimentationsAuswahl m_auswahl; // out (IDOK)

protected:
    std::vector<std::pair<std::string, std::string>> uebernehmen(const common::CProtokoll& protokoll) override;
};

// The sedimentation choice of the grain-size page among the protocols of the measure (the page's
// factory gives the open protocol's).
std::optional<SedimentationsAuswahl> SedimentationAuswaehlen(QWidget* parent, const std::string& kopfzeile,
                                                             const base::ui::MassnahmeUmfeld& massnahme);

} // namespace pages::classification::ui
