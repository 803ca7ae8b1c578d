#include "editor/vorschriften_auswahl_dlg.h"

#include "common/list_lock.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "common/ui/unter_listensperre.h"
#include "common/vorschriften.h"

namespace editor {

namespace {

// The same row as read when the dialog opened: name and remark, the only fields a rewrite keeps.
bool gleicheZeile(const std::string& a, const std::string& b)
{
    return common::GetTokenStr(a, "|", 1) == common::GetTokenStr(b, "|", 1) &&
           common::GetTokenStr(a, "|", 2) == common::GetTokenStr(b, "|", 2);
}

} // namespace

CVorschriftenAuswahlDlg::CVorschriftenAuswahlDlg(QWidget* parent, std::filesystem::path dbOrdner,
                                                 std::filesystem::path lockOrdner)
    : platform::Dialog(IDD, parent),
      m_dbOrdner(dbOrdner.empty() ? std::filesystem::path(common::g_pfade.GetPfad(common::kPfadDb))
                                  : std::move(dbOrdner)),
      m_lockOrdner(lockOrdner.empty() ? std::filesystem::path(common::g_pfade.GetPfad(common::kPfadLock))
                                      : std::move(lockOrdner))
{
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
}

void CVorschriftenAuswahlDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kListe, {kEintragen});
    common::CVorschriftenBezVerwaltung verwaltung;
    // Always true: a missing list has no rows.
    (void)verwaltung.loadFrom(m_strPruefart, m_dbOrdner);
    auto* liste = control<platform::ReportListControl>(kListe);
    liste->insertColumn(0, "Vorschriftenbezeichnung", 360);
    liste->insertColumn(1, "interne Bezeichnung/Bemerkung", 265);
    liste->insertColumn(2, "", 60);
    liste->setFullRowSelect(true);
    m_zeilen.clear();
    for (int i = 0; i < verwaltung.GetAnzahl(); ++i) {
        const std::string zeile = verwaltung.GetZeile(i);
        const int row = liste->insertItem(i, common::GetTokenStr(zeile, "|", 1));
        liste->setItemText(row, 1, common::GetTokenStr(zeile, "|", 2));
        liste->setItemText(row, 2, common::GetTokenStr(zeile, "|", 3) == "1" ? "Vorgabe" : "");
        liste->setItemData(row, m_zeilen.size());
        m_zeilen.push_back(zeile);
    }
}

void CVorschriftenAuswahlDlg::OnEintragen()
{
    m_bVorgabe = isButtonChecked(kVorgabe);
    const auto* liste = control<platform::ReportListControl>(kListe);
    const int sel = liste->getSelectedItem();
    if (sel < 0)
        return;
    const std::size_t index = liste->getItemData(sel);
    if (index >= m_zeilen.size())
        return;
    m_strZeile = m_zeilen[index];
    if (m_bVorgabe)
        SchreibeVorgabe(index);
    // The name goes into the protocol whether or not the list could be written.
    endDialog(platform::IDOK);
}

void CVorschriftenAuswahlDlg::SchreibeVorgabe(std::size_t index)
{
    // The overview program's editor of the list holds this lock while it is open; taken only for
    // the re-read and the write, so that neither side writes over rows the other just saved.
    // Refused, the user was told who holds the list; the default stays as it was.
    (void)common::ui::UnterListenSperre(m_lockOrdner, common::kSperreVorschriften, common::Workstation::current(), [&] {
        common::CVorschriftenBezVerwaltung verwaltung;
        // Always true: a missing list has no rows, and then no row to mark.
        (void)verwaltung.loadFrom(m_strPruefart, m_dbOrdner);
        // Rows may have been added, removed or moved since the dialog read the
        // list: mark the row that was chosen, and nothing when it is gone.
        int neu = -1;
        if (gleicheZeile(verwaltung.GetZeile(int(index)), m_strZeile) && int(index) < verwaltung.GetAnzahl())
            neu = int(index);
        for (int i = 0; neu < 0 && i < verwaltung.GetAnzahl(); ++i)
            if (gleicheZeile(verwaltung.GetZeile(i), m_strZeile))
                neu = i;
        if (neu >= 0) {
            verwaltung.SetVorgabeIndex(neu);
            (void)verwaltung.Save(); // a failed write keeps the old list whole
        }
    });
}

} // namespace editor
