/*
 * Lets the user pick one footer record. onInitDialog reads fusstext.db into m_saetze and fills one
 * row per record; OnEintragen takes the chosen row's record into m_strFusstext and closes with
 * IDOK. The item data of a row is its index in m_saetze, so that vector must not change while the
 * rows stand.
 */
#include "masterdata/ui/fusstext_auswahl_dlg.h"

#include "common/master_data_file.h"
#include "masterdata/datensaetze.h"
#include "masterdata/stammdaten_liste.h"
#include "masterdata/ui/speicherfehler.h"
#include "platform/core/files.h"

namespace masterdata::ui {

CFusstextauswahlDlg::CFusstextauswahlDlg(std::filesystem::path dbOrdner, QWidget* parent,
                                         const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_dbOrdner(std::move(dbOrdner))
{
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { endDialog(platform::IDCANCEL); });
    setDefaultId(kAbbrechen);
}

void CFusstextauswahlDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kListe, {kEintragen});
    const auto zeilen = platform::readTextLines(common::findMasterDataFile(m_dbOrdner, "fusstext.db"));
    if (!zeilen) {
        // The user can only cancel; the list stays without columns.
        MeldeNichtGeoeffnet(this, "fusstext.db", "fusstext.db", false);
        return;
    }
    m_saetze = CStammdatenListe::ausZeilen(zeilen.value()).datensaetze();
    auto* liste = ListCtrl();
    liste->insertColumn(0, "Texte", 600);
    liste->insertColumn(1, "Font", 80);
    liste->setFullRowSelect(true);
    for (std::size_t i = 0; i < m_saetze.size(); ++i) {
        const int zeile = liste->insertItem(int(i), FusstextAnzeige(m_saetze[i]));
        liste->setItemText(zeile, 1, FusstextFont(m_saetze[i]));
        // Uses the row number insertItem returned, while the item data keeps the index i, so the
        // lookup does not rely on the two being equal.
        liste->setItemData(zeile, i);
    }
}

void CFusstextauswahlDlg::OnEintragen()
{
    const int zeile = ListCtrl()->getSelectedItem();
    // Without a choice the dialog stays open and m_strFusstext untouched.
    if (zeile < 0)
        return;
    const std::size_t index = ListCtrl()->getItemData(zeile);
    if (index >= m_saetze.size())
        return;
    m_strFusstext = m_saetze[index];
    endDialog(platform::IDOK);
}

} // namespace masterdata::ui
