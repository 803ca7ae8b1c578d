#include "common/ui/app_list_ctrl.h"

#include "platform/ui/controls.h"

#include <algorithm>

namespace common::ui {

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

} // namespace common::ui
