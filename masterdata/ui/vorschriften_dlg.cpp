/*
 * Lists the entries of the test type catalogue, one row each except "1020", and opens
 * CGeraetedatenDlg on the file that belongs to the selected row. The ID text in column 2 links the
 * two steps: onInitDialog writes it and OnBearbeiten reads it back to pick the file, so a change
 * to the column order must be made in both.
 */
#include "masterdata/ui/vorschriften_dlg.h"

#include "common/versuchsarten.h"
#include "masterdata/datensaetze.h"
#include "masterdata/listen_arten.h"
#include "masterdata/ui/geraetedaten_dlg.h"

namespace masterdata::ui {

CVorschriften4BezDlg::CVorschriften4BezDlg(std::filesystem::path dbOrdner, QWidget* parent,
                                           const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_dbOrdner(std::move(dbOrdner)), m_resources(resources)
{
    onCommand(kBearbeiten, [this] { OnBearbeiten(); });
    onCommand(kSchliessen, [this] { endDialog(platform::IDCANCEL); });
    setDefaultId(kSchliessen);
}

void CVorschriften4BezDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kListe, {kBearbeiten});
    common::CVersuchsarten arten;
    (void)arten.Load(); // the built-in catalogue; always there
    auto* liste = ListCtrl();
    liste->insertColumn(0, "", 30);
    liste->insertColumn(1, "Versuchsart", 240);
    liste->insertColumn(2, "ID", 40);
    liste->setFullRowSelect(true);
    for (int i = 0; i < arten.GetCount(); ++i) {
        // The file note has no regulation names.
        if (arten.GetIdAt(i) == "1020")
            continue;
        // Uses the row the insert returns, not i: after the skipped entry the two differ, so
        // catalogue index 4 may stand in row 3.
        const int zeile = liste->insertItem(liste->getItemCount(), arten.GetKuerzelAt(i));
        liste->setItemText(zeile, 1, arten.GetNameAt(i));
        liste->setItemText(zeile, 2, arten.GetIdAt(i));
    }
}

void CVorschriften4BezDlg::OnBearbeiten()
{
    // The row is negative when nothing is selected; onOK comes here as well, so this must return
    // before a list file is created.
    const int zeile = ListCtrl()->getSelectedItem();
    if (zeile < 0)
        return;
    const std::string pruefart = ListCtrl()->getItemText(zeile, 2);
    CGeraetedatenDlg editor(this, m_resources);
    editor.m_nArt = kArtVorschriften;
    editor.m_strSpalten = kVorschriftenSpalten;
    editor.m_strBreiten = kVorschriftenBreiten;
    editor.m_strDatei = LegeVorschriftenListeAn(m_dbOrdner, pruefart).string();
    (void)editor.DoModal(); // every change is saved by the editor itself
}

} // namespace masterdata::ui
