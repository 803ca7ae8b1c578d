/*
 * Lets the user pick one protocol of a measure and copies its data into the dialog's result
 * members. The caller fills the title, test type, file and prefix before the dialog opens, because
 * onInitDialog reads them once to fill the list. Each row carries a record with the index of its
 * protocol, and both the preview and "Eintragen" find the selected protocol through it.
 */
#include "pages/classification/ui/kornverteil_auswahl_dlg.h"

#include "pages/base/ui/test_seiten.h"
#include "platform/core/registry_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

namespace pages::classification::ui {

CKornverteilAuswahlDlg::CKornverteilAuswahlDlg(QWidget* parent, bool proctor)
    : platform::Dialog(IDD, parent), m_bProctor(proctor)
{
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { endDialog(platform::IDCANCEL); });
}

void CKornverteilAuswahlDlg::onInitDialog()
{
    if (m_bProctor) {
        setWindowTitle(platform::toQt(m_strTitel));
        setItemText(kUeberschrift, "Proctorversuche:");
        setItemText(kSiebweiteText, "");
        setItemText(kDSummeText, "");
    }
    setItemText(kTitel, m_strTitel);
    setDefaultId(kAbbrechen);
    showItem(kVerborgen, false);

    auto* liste = control<platform::ReportListControl>(kListe);
    m_listProtokolle.AttachList(liste);
    // The editor's answers to the list's look-ups: the built-in catalogue of test types, no
    // title names.
    m_listProtokolle.SetHooks(common::ui::KatalogHooks());
    // This handler can already run while the rows below are inserted; m_bBereit makes it return
    // until the list is complete.
    m_listProtokolle.onItemChanged = [this] { OnItemchangedList(); };
    // The column widths and order the user set are kept in the editor's profile.
    m_listProtokolle.SetProfil(platform::RegistryStore::currentUser(), base::ui::kEditorProfil);
    m_listProtokolle.InitSpalten(1, m_strProtNrPraefix);
    m_listProtokolle.LoadProtokolle(m_strMassnahmeDatei, m_strPruefart);
    if (liste) {
        const auto& protokolle = m_listProtokolle.Protokolle();
        for (std::size_t i = 0; i < protokolle.size(); ++i) {
            const int row = liste->insertItem(static_cast<int>(i), protokolle[i].GetPruefartID());
            common::ui::ITEMINFOS* satz = m_listProtokolle.NewZeilensatz();
            // The index into Protokolle() travels with the row, so gewaehlt() does not depend on
            // the row's position in the list.
            satz->id = protokolle[i].GetID();
            satz->protokollIndex = static_cast<int>(i);
            liste->setItemData(row, reinterpret_cast<std::uintptr_t>(satz));
            m_listProtokolle.SetZeile(row, protokolle[i]);
        }
    }
    // "Eintragen" takes the highlighted protocol: without one it would do nothing.
    enableWithChoice(kListe, {kEintragen});
    m_bBereit = true;
}

const common::CProtokoll* CKornverteilAuswahlDlg::gewaehlt() const
{
    const platform::ReportListControl* liste = m_listProtokolle.GetList();
    const common::ui::ITEMINFOS* satz = liste ? m_listProtokolle.GetZeilensatz(liste->getSelectedItem()) : nullptr;
    const auto& protokolle = m_listProtokolle.Protokolle();
    // The negative test has to come before the cast, since -1 as std::size_t would become a huge
    // number. An index outside the list gives null, as does a row without a record.
    if (!satz || satz->protokollIndex < 0 || static_cast<std::size_t>(satz->protokollIndex) >= protokolle.size()) {
        return nullptr;
    }
    return &protokolle[static_cast<std::size_t>(satz->protokollIndex)];
}

void CKornverteilAuswahlDlg::OnItemchangedList()
{
    if (!m_bBereit) {
        return;
    }
    auto* siebweite = control<platform::ListBoxControl>(kSiebweite);
    auto* dSumme = control<platform::ListBoxControl>(kDSumme);
    // Both lists are emptied before the look-up, so that losing the selection leaves no points of
    // the previous protocol on display.
    if (siebweite) {
        siebweite->resetContent();
    }
    if (dSumme) {
        dSumme->resetContent();
    }
    const common::CProtokoll* protokoll = gewaehlt();
    if (!protokoll || m_bProctor) {
        return;
    }
    const KornverteilPunkte p = LeseKornverteilPunkte(protokoll->GetDatenSpeziell());
    for (int k = 0; k < p.anzahl; ++k) {
        // The points lie in pairs, sieve size first and sum second: k = 3 reads elements 6 and 7.
        const auto i = 2 * static_cast<std::size_t>(k);
        if (siebweite) {
            siebweite->addString(p.punkte[i]);
        }
        if (dSumme) {
            dSumme->addString(p.punkte[i + 1]);
        }
    }
}

void CKornverteilAuswahlDlg::OnEintragen()
{
    const common::CProtokoll* protokoll = gewaehlt();
    if (!protokoll) {
        return;
    }
    const std::string spez = protokoll->GetDatenSpeziell();
    // Proctor mode clears the points so that none of an earlier choice remain; the three values
    // below are read in both modes.
    m_strPunkte = m_bProctor ? decltype(m_strPunkte){} : LeseKornverteilPunkte(spez).punkte;
    const auto werte = LeseKornverteilWerte(spez);
    m_strWert1 = werte[0];
    m_strWert2 = werte[1];
    m_strWert3 = werte[2];
    // Prefix "A" and number "12" give "A-12"; the hyphen is also set when the prefix is empty.
    m_strProtNr = m_strProtNrPraefix + "-" + protokoll->GetProtokollNr();
    // The result is a copy, because the pointer refers to an element of the list's own container.
    m_protokoll = *protokoll;
    endDialog(platform::IDOK);
}

} // namespace pages::classification::ui
