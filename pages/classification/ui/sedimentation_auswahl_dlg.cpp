/*
 * The modal dialog lists the protocols of one test type and previews the selected one in two list
 * boxes. A row change calls the virtual uebernehmen, through which the derived class both supplies
 * the value pairs and keeps its own result. That result therefore exists before the dialog closes,
 * and OnEintragen only decides whether it may close with OK. Callers set heading, file path and
 * prefix before DoModal, because onInitDialog uses them.
 */
#include "pages/classification/ui/sedimentation_auswahl_dlg.h"

#include "common/protokoll.h"
#include "pages/classification/sedimentation_auswertung.h"
#include "platform/core/registry_store.h"
#include "platform/ui/controls.h"

namespace pages::classification::ui {

CProtokollWerteAuswahlDlg::CProtokollWerteAuswahlDlg(std::string pruefart, QWidget* parent)
    : platform::Dialog(IDD, parent), m_pruefart(std::move(pruefart))
{
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
}

void CProtokollWerteAuswahlDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    setItemText(kKopf, m_strKopf);
    m_liste.AttachList(control<platform::ReportListControl>(kListe));
    // The editor's answers to the list's look-ups: the built-in catalogue of test types names the
    // test-type column; titles have no names here.
    m_liste.SetHooks(common::ui::KatalogHooks());
    m_liste.onItemChanged = [this] { OnItemchangedListe(); };
    // The column widths and order the user set are kept in the editor's profile.
    m_liste.SetProfil(platform::RegistryStore::currentUser(), base::ui::kEditorProfil);
    m_liste.InitSpalten(1, m_strPraefix);
    m_liste.LoadProtokolle(m_strDateipfad, m_pruefart);
    m_liste.ZeigeGeladeneProtokolle();
    // "&Eintragen" takes the highlighted protocol: without one it would do nothing.
    enableWithChoice(kListe, {kEintragen});
    // Set last, so that row changes reported while the list is being filled take nothing over.
    m_bereit = true;
}

void CProtokollWerteAuswahlDlg::OnItemchangedListe()
{
    if (!m_bereit)
        return;
    auto* liste = control<platform::ReportListControl>(kListe);
    const common::CProtokoll* protokoll = liste ? m_liste.ProtokollDerZeile(liste->getSelectedItem()) : nullptr;
    // With no protocol under the selection the last values stay displayed and m_gewaehlt stays
    // set.
    if (!protokoll)
        return;
    auto* links = control<platform::ListBoxControl>(kLinks);
    auto* rechts = control<platform::ListBoxControl>(kRechts);
    if (links)
        links->resetContent();
    if (rechts)
        rechts->resetContent();
    for (const auto& [l, r] : uebernehmen(*protokoll)) {
        if (links)
            links->addString(l);
        if (rechts)
            rechts->addString(r);
    }
    // Joined from prefix and number: prefix "A" and number "12" give "A-12".
    m_strProtokollNr = m_strPraefix + "-" + protokoll->GetProtokollNr();
    m_gewaehlt = true;
}

void CProtokollWerteAuswahlDlg::OnEintragen()
{
    // Only a protocol taken over is a result: without one the dialog stays open.
    auto* liste = control<platform::ReportListControl>(kListe);
    // The flag alone is not enough, as it stays true once a row was taken over; the current
    // selection must still lead to a protocol.
    if (!m_gewaehlt || !liste || !m_liste.ProtokollDerZeile(liste->getSelectedItem()))
        return;
    endDialog(platform::IDOK);
}

CSedimentationAuswahlDlg::CSedimentationAuswahlDlg(QWidget* parent) : CProtokollWerteAuswahlDlg("1014", parent) {}

std::vector<std::pair<std::string, std::string>> CSedimentationAuswahlDlg::uebernehmen(const common::CProtokoll& p)
{
    m_auswahl = SedimentationUebernahme(p.GetDatenSpeziell(), m_strPraefix, p.GetProtokollNr());
    std::vector<std::pair<std::string, std::string>> paare;
    // Entries d[i] and a[i] belong together, and the loop relies on a being at least as long as d.
    for (std::size_t i = 0; i < m_auswahl.d.size(); ++i)
        paare.emplace_back(m_auswahl.d[i], m_auswahl.a[i]);
    return paare;
}

std::optional<SedimentationsAuswahl> SedimentationAuswaehlen(QWidget* parent, const std::string& kopfzeile,
                                                             const base::ui::MassnahmeUmfeld& massnahme)
{
    CSedimentationAuswahlDlg dlg(parent);
    dlg.m_strKopf = kopfzeile;
    dlg.m_strDateipfad = massnahme.dateipfad;
    dlg.m_strPraefix = massnahme.protNrPraefix;
    // Closing in any other way yields no value, even if rows were previewed before.
    if (dlg.DoModal() != platform::IDOK)
        return std::nullopt;
    return dlg.m_auswahl;
}

} // namespace pages::classification::ui
