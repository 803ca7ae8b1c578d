/*
 * Offers two pick lists, one for material and one for supplier, filled from the input-help lists
 * in the database folder. Each selection change pulls both list selections into the members and
 * shows the chosen text in its display item. The caller reads the two members after the dialog
 * closes with OK.
 */
#include "editor/lieferanten_auswahl_dlg.h"

#include "common/listen.h"
#include "common/pfade.h"

#include <vector>

namespace editor {

namespace {

std::string auswahl(const platform::ListBoxControl* liste)
{
    return liste && liste->getCurSel() >= 0 ? liste->getText(liste->getCurSel()) : std::string();
}

} // namespace

// An empty dbOrdner falls back to the folder of the paths object.
CLieferantenAuswahlDlg::CLieferantenAuswahlDlg(QWidget* parent, std::filesystem::path dbOrdner)
    : platform::Dialog(IDD, parent),
      m_dbOrdner(dbOrdner.empty() ? std::filesystem::path(common::g_pfade.GetPfad(common::kPfadDb))
                                  : std::move(dbOrdner))
{
    using platform::Notification;
    onNotify(kMaterial, Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeMaterial(); });
    onNotify(kLieferant, Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeLieferant(); });
    onCommand(kEintragen, [this] { onOK(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
}

void CLieferantenAuswahlDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kTitel, m_strTitel);
    // The lists are only read here; onInitDialog fills them.
    if (dx.saving()) {
        m_strMaterial = auswahl(control<platform::ListBoxControl>(kMaterial));
        m_strLieferant = auswahl(control<platform::ListBoxControl>(kLieferant));
    }
}

void CLieferantenAuswahlDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    const common::CLorTools listen(m_dbOrdner);
    const std::pair<const char*, int> quellen[] = {{"EingabehilfeLieferantenMaterial", kMaterial},
                                                   {"EingabehilfeLieferantenLieferant", kLieferant}};
    for (const auto& [name, id] : quellen) {
        std::vector<std::string> items;
        listen.ReadListeItems(name, items);
        for (const std::string& item : items)
            control<platform::ListBoxControl>(id)->addString(item);
    }
}

void CLieferantenAuswahlDlg::OnSelchangeMaterial()
{
    // Must come before setItemText, which would otherwise show the previous selection.
    updateData(true);
    setItemText(kMaterialAnzeige, m_strMaterial);
}

void CLieferantenAuswahlDlg::OnSelchangeLieferant()
{
    updateData(true);
    setItemText(kLieferantAnzeige, m_strLieferant);
}

} // namespace editor
