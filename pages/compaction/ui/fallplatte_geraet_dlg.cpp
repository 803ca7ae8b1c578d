/*
 * Lets the user pick a device from a master data table and hands its values to the caller in
 * m_werte. Opening the dialog reads the table into m_datensaetze and fills the list; each change
 * of selection then copies one record's values into m_werte and on into the edits. List position
 * is the only link between an entry and its record.
 */
#include "pages/compaction/ui/fallplatte_geraet_dlg.h"

#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"

namespace pages::compaction::ui {

namespace {

// Record items 2 to 9 are the device values 0 to 7 (item 0 is the editor's marker, 1 the name).
constexpr int kErstesWertItem = 2;
constexpr int kNameItem = 1;

} // namespace

CLfgGeraetDlg::CLfgGeraetDlg(std::string dateiname, QWidget* parent)
    : platform::Dialog(IDD, parent), m_dateiname(std::move(dateiname))
{
    // OK copies nothing, since m_werte already follows the selection. For the same reason m_werte
    // may have changed after a cancel, so the caller has to go by the dialog result.
    onCommand(kOk, [this] { endDialog(platform::IDOK); });
    onCommand(kAbbrechen, [this] { onCancel(); });
    onNotify(kListe, platform::Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeListe(); });
}

std::filesystem::path CLfgGeraetDlg::Tabelle() const
{
    return common::findMasterDataFile(common::g_pfade.GetPfad(common::kPfadDb), m_dateiname);
}

void CLfgGeraetDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    setItemText(kTitel, m_strTitel);
    const auto zeilen = platform::readTextLines(Tabelle());
    if (!zeilen) {
        platform::messageBox(this, common::DateiNichtGeoeffnet(m_dateiname), "Dateifehler",
                             platform::MB_OK | platform::MB_ICONERROR);
        // Without a table there is nothing to choose: the dialog ends as cancelled and m_werte
        // keeps what it held.
        endDialog(platform::IDCANCEL);
        return;
    }
    m_datensaetze = base::ui::CGeraetauswahlDlg::LeseDatensaetze(zeilen.value());
    if (auto* liste = control<platform::ListBoxControl>(kListe)) {
        liste->resetContent();
        // Has to stay the first entry, with the devices after it in record order, because
        // OnSelchangeListe works out the record from the position.
        liste->addString(kFallplatteKeineAuswahl);
        for (const std::string& datensatz : m_datensaetze)
            liste->addString(common::GetToken(datensatz, '|', kNameItem));
    }
    updateData(false);
}

void CLfgGeraetDlg::doDataExchange(platform::DataExchange& dx)
{
    // Pairs edit and value by index, so kWertIds and m_werte must keep the same order.
    for (std::size_t i = 0; i < kWertIds.size(); ++i)
        dx.text(kWertIds[i], m_werte[i]);
}

// Entry 3 takes record 2. Entry 0, no selection or a missing list control gives an empty record,
// which overwrites the values of the device chosen before.
void CLfgGeraetDlg::OnSelchangeListe()
{
    const auto* liste = control<platform::ListBoxControl>(kListe);
    const int eintrag = liste ? liste->getCurSel() : -1;
    // No selection counts as the first entry, "(keine Auswahl)", whose record is empty.
    const std::string datensatz = eintrag >= 1 && eintrag <= static_cast<int>(m_datensaetze.size())
                                      ? m_datensaetze[std::size_t(eintrag - 1)]
                                      : std::string();
    for (int i = 0; i < kFallplatteGeraetWerte; ++i)
        m_werte[std::size_t(i)] = common::GetToken(datensatz, '|', kErstesWertItem + i);
    updateData(false);
}

} // namespace pages::compaction::ui
