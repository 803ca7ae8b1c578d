#include "common/ui/pers_list_ctrl.h"

#include "common/text_helpers.h"
#include "platform/ui/controls.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace common::ui {

namespace {

int atoiLike(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

CPersListCtrl::~CPersListCtrl()
{
    OnDestroy();
}

void CPersListCtrl::Attach(platform::ReportListControl* list)
{
    m_list = list;
}

void CPersListCtrl::SetProfil(platform::RegistryStore store, std::string app)
{
    m_store.emplace(std::move(store));
    m_app = std::move(app);
}

std::string CPersListCtrl::profileString(const std::string& entry, const std::string& fallback) const
{
    if (!m_store)
        return fallback;
    return m_store->profileString(m_app, m_section, entry, fallback);
}

void CPersListCtrl::writeProfileString(const std::string& entry, const std::string& value)
{
    // The column layout is a convenience: not stored, the list opens with the old one next time.
    if (m_store)
        (void)m_store->writeProfileString(m_app, m_section, entry, value);
}

void CPersListCtrl::LoadColumnLayout(const std::string& section, const std::string& entry, const std::string& defaults)
{
    m_section = section;
    m_entry = entry;
    m_defaults = defaults;
    m_geschrieben = false;
    if (!m_list)
        return;
    const std::string breiten = profileString(entry, defaults);
    // A default width too narrow for its caption in the fonts here grows to show it; a column
    // collapsed on purpose stays collapsed, and widths the user set are kept.
    const bool vorgaben = breiten == defaults;
    int n = 0;
    for (;; ++n) {
        const std::string item = common::GetToken(breiten, ';', n);
        if (item.empty())
            break;
        // The list takes the low 16 bits of a width.
        int breite = static_cast<std::int16_t>(atoiLike(item) & 0xFFFF);
        if (vorgaben && breite >= platform::ReportListControl::kCollapsedWidth && n < m_list->columnCount())
            breite = std::max(breite, m_list->captionWidth(n));
        m_list->setColumnWidth(n, breite);
    }
    const std::string ordnung = profileString(entry + "_Order", {});
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        order[static_cast<std::size_t>(j)] = ordnung.empty() ? j : atoiLike(common::GetToken(ordnung, ';', j));
    m_list->setColumnOrder(order);
}

void CPersListCtrl::ResetColumnLayout()
{
    writeProfileString(m_entry + "_Order", {});
    writeProfileString(m_entry, m_defaults);
    LoadColumnLayout(m_section, m_entry, m_defaults);
    if (m_list)
        m_list->viewport()->update();
}

void CPersListCtrl::OnDestroy()
{
    if (m_geschrieben || m_section.empty() || m_entry.empty() || !m_list)
        return;
    m_geschrieben = true;
    const int n = m_list->columnCount();
    std::string breiten;
    for (int i = 0; i < n; ++i)
        breiten += std::to_string(m_list->getColumnWidth(i)) + ";";
    std::string ordnung;
    for (int index : m_list->getColumnOrder())
        ordnung += std::to_string(index) + ";";
    writeProfileString(m_entry, breiten);
    writeProfileString(m_entry + "_Order", ordnung);
}

} // namespace common::ui
