#pragma once

#include "common/protokoll.h"
#include "common/ui/protokoll_list_ctrl.h"
#include "pages/classification/kornverteil_auswahl.h"
#include "platform/ui/dialog.h"

#include <array>
#include <string>

// "Kornverteilung auswählen" (template 3111): the grain-size protocols (or the Proctor
// protocols) of the measure in the protocol list, the curve points of the highlighted one in
// two lists beside it. "&Eintragen" takes the row selected when it is pressed and hands back
// that protocol, its number, its curve points and three of its values; without a selected row
// it does nothing. Texts are Windows-1252.
namespace pages::classification::ui {

class CKornverteilAuswahlDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3111;
    static constexpr int kTitel = 211;
    static constexpr int kUeberschrift = 30101;
    static constexpr int kSiebweiteText = 30102;
    static constexpr int kDSummeText = 30103;
    static constexpr int kListe = 1034;
    static constexpr int kSiebweite = 1014;
    static constexpr int kDSumme = 1015;
    static constexpr int kVerborgen = 202;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    // proctor: the Proctor protocols, without curve points.
    CKornverteilAuswahlDlg(QWidget* parent, bool proctor);

    // Given by the caller.
    std::string m_strTitel;
    std::string m_strPruefart = "1000"; // the test type listed; "1001" for Proctor protocols
    std::string m_strMassnahmeDatei;    // the measure file
    std::string m_strProtNrPraefix;     // the measure's protocol-number prefix

    // The result after "&Eintragen" (empty before).
    std::array<std::string, 2 * kKornverteilPaare> m_strPunkte;
    std::string m_strWert1, m_strWert2, m_strWert3;
    std::string m_strProtNr;
    common::CProtokoll m_protokoll;

    // The list's row change: shows the points of the selected row.
    void OnItemchangedList();
    void OnEintragen();

    common::ui::CProtokollListCtrl& Liste() { return m_listProtokolle; }

protected:
    void onInitDialog() override;

private:
    // The protocol of the selected row, or null.
    const common::CProtokoll* gewaehlt() const;

    const bool m_bProctor;
    bool m_bBereit = false;
    common::ui::CProtokollListCtrl m_listProtokolle;
};

} // namespace pages::classification::ui
