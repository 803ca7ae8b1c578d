/*
 * One edit field serves all tabs: m_strWert holds what it shows and moves to and from m_arrWerte
 * at index m_nAktuell. A tab change and OK first store the field under that index, so the text
 * last typed is kept without a separate save.
 */
#include "measures/ui/massnahme_metadaten_dlg.h"

#include "measures/massnahmedaten.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/text.h"

namespace measures::ui {

CMassnahmeMetadatenDlg::CMassnahmeMetadatenDlg(const platform::ResourceSet& resources)
    : platform::Dialog(IDD, resources)
{
    onNotify(kTabs, platform::Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeTab(); });
}

// The reference is good only until m_arrWerte next changes size, so use it at once.
std::string& CMassnahmeMetadatenDlg::Aktuell()
{
    // The caller gives a text for every title; a missing one is made rather than read past the end.
    if (m_arrWerte.size() <= std::size_t(m_nAktuell))
        m_arrWerte.resize(std::size_t(m_nAktuell) + 1);
    return m_arrWerte[std::size_t(m_nAktuell)];
}

void CMassnahmeMetadatenDlg::onInitDialog()
{
    setWindowTitle(platform::toQt(cp1252<"Vorgaben für die Maßnahme \""> + m_strMassnahmeName + "\""));
    m_arrVorher = m_arrWerte;
    if (auto* tabs = Tabs())
        for (std::size_t i = 0; i < m_arrTitel.size(); ++i)
            tabs->insertItem(int(i), " " + m_arrTitel[i] + " ");
    m_nAktuell = 0;
    m_strWert = Aktuell();
    updateData(false);
}

void CMassnahmeMetadatenDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kWert, m_strWert);
}

void CMassnahmeMetadatenDlg::OnSelchangeTab()
{
    updateData(true);
    // m_nAktuell still names the tab being left here; moved first, the text of tab 0 would
    // overwrite that of tab 1.
    Aktuell() = m_strWert;
    m_nAktuell = Tabs() ? std::max(Tabs()->getCurSel(), 0) : 0;
    m_strWert = Aktuell();
    updateData(false);
}

void CMassnahmeMetadatenDlg::onOK()
{
    updateData(true);
    Aktuell() = m_strWert;
    // Trimming precedes the comparison, so blanks typed behind a text that had none are no change.
    for (std::string& wert : m_arrWerte)
        wert = TrimWeissRechts(wert);
    if (VorgabenGeaendert(m_arrVorher, m_arrWerte))
        m_bGeaendert = 1;
    endDialog(platform::IDOK);
}

} // namespace measures::ui
