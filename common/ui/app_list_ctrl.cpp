#include "common/ui/app_list_ctrl.h"

#include "platform/ui/controls.h"

#include <algorithm>
#include <set>

namespace common::ui {

void SpaltenTexte::Set(std::size_t spalte, std::string_view text)
{
    if (spalte >= m_ende.size()) {
        if (text.empty())
            return;
        m_ende.resize(spalte + 1, static_cast<std::uint32_t>(m_texte.size()));
    }
    const std::uint32_t anfang = spalte == 0 ? 0 : m_ende[spalte - 1];
    const std::uint32_t alt = m_ende[spalte] - anfang;
    m_texte.replace(anfang, alt, text);
    const auto neu = static_cast<std::uint32_t>(text.size());
    for (std::size_t c = spalte; c < m_ende.size(); ++c)
        m_ende[c] = m_ende[c] - alt + neu;
}

CAppListCtrl::~CAppListCtrl()
{
    // The layout is written while the rows still point at their records.
    OnDestroy();
}

ITEMINFOS* CAppListCtrl::NewZeilensatz()
{
    m_zeilen.push_back(std::make_unique<ITEMINFOS>());
    return m_zeilen.back().get();
}

void CAppListCtrl::FreeZeilensatz(ITEMINFOS* satz)
{
    const auto it = std::find_if(m_zeilen.begin(), m_zeilen.end(), [satz](const auto& z) { return z.get() == satz; });
    if (it != m_zeilen.end())
        m_zeilen.erase(it);
}

void CAppListCtrl::ClearZeilensaetze()
{
    m_zeilen.clear();
}

ITEMINFOS* CAppListCtrl::GetZeilensatz(int row) const
{
    if (!m_list || row < 0 || row >= m_list->getItemCount())
        return nullptr;
    return reinterpret_cast<ITEMINFOS*>(static_cast<std::uintptr_t>(m_list->getItemData(row)));
}

void CAppListCtrl::SetLockFlags(const std::vector<std::string>& offen, const std::vector<std::string>& woanders)
{
    if (!m_list)
        return;
    const std::set<std::string> offenSet(offen.begin(), offen.end());
    const std::set<std::string> woandersSet(woanders.begin(), woanders.end());
    for (int row = 0; row < m_list->getItemCount(); ++row) {
        ITEMINFOS* satz = GetZeilensatz(row);
        if (!satz)
            continue;
        const bool warOffen = satz->offen;
        satz->offen = offenSet.count(satz->id) != 0;
        satz->woanders = satz->offen && woandersSet.count(satz->id) != 0;
        if (warOffen != satz->offen)
            m_list->viewport()->update(m_list->rowRect(row));
    }
}

} // namespace common::ui
