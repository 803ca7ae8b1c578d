#include "editor/vorschriften_auswahl_dlg.h"

#include "common/pfade.h"
#include "common/text_helpers.h"
#include "common/vorschriften.h"

namespace editor {

CVorschriftenAuswahlDlg::CVorschriftenAuswahlDlg(QWidget* parent, std::filesystem::path dbOrdner)
    : platform::Dialog(IDD), m_parent(parent),
      m_dbOrdner(dbOrdner.empty() ? std::filesystem::path(common::g_pfade.GetPfad(common::kPfadDb))
                                  : std::move(dbOrdner))
{
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
}

void CVorschriftenAuswahlDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    common::CVorschriftenBezVerwaltung verwaltung;
    (void)verwaltung.load(m_strPruefart, m_dbOrdner);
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
    if (m_bVorgabe) {
        // Read afresh: the list editor of the main program may have changed the file meanwhile.
        common::CVorschriftenBezVerwaltung verwaltung;
        (void)verwaltung.load(m_strPruefart, m_dbOrdner);
        verwaltung.SetVorgabeIndex(int(index));
        (void)verwaltung.Save();
    }
    endDialog(platform::IDOK);
}

} // namespace editor
