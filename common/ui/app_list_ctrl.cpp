#include "common/ui/app_list_ctrl.h"

#include "platform/core/cp1252.h"
#include "platform/ui/controls.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QSignalBlocker>

#include <algorithm>
#include <set>
#include <unordered_map>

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

void CAppListCtrl::LoeseListe()
{
    if (!m_list)
        return;
    m_list->notify = nullptr;
    m_list->setDrawRow({});
    // Clearing ends the selection; that change reaches no one: the owner is going as well.
    const QSignalBlocker still(m_list);
    m_list->clear();
}

void CAppListCtrl::EntferneZeilen(const std::function<bool(const ITEMINFOS& satz)>& weg)
{
    if (!m_list)
        return;
    QItemSelectionModel* auswahl = m_list->selectionModel();
    const int anzahl = m_list->getItemCount();
    std::vector<bool> gewaehlt(static_cast<std::size_t>(anzahl), false);
    for (const QItemSelectionRange& bereich : auswahl->selection())
        for (int row = std::max(bereich.top(), 0); row <= bereich.bottom() && row < anzahl; ++row)
            gewaehlt[static_cast<std::size_t>(row)] = true;
    // The rows to delete, and among them the selected ones, in runs of neighbouring rows.
    std::vector<int> zeilen;
    std::vector<std::pair<int, int>> gewaehltWeg;
    std::set<const ITEMINFOS*> saetze;
    for (int row = 0; row < anzahl; ++row) {
        const ITEMINFOS* satz = GetZeilensatz(row);
        if (!satz || !weg(*satz))
            continue;
        zeilen.push_back(row);
        saetze.insert(satz);
        if (!gewaehlt[static_cast<std::size_t>(row)])
            continue;
        if (!gewaehltWeg.empty() && gewaehltWeg.back().second == row - 1)
            gewaehltWeg.back().second = row;
        else
            gewaehltWeg.emplace_back(row, row);
    }
    if (zeilen.empty())
        return;
    // Only the rows that go lose their marks, in one step: rows deleted while selected would
    // tell the owner of a selection change each, and taking all marks away to give the others
    // back costs the list a step per marked cell (a second for tens of thousands of rows) and
    // the selection model, for a range per row, a comparison of every range with every other.
    // Unselected rows leave the selection as it is.
    if (!gewaehltWeg.empty()) {
        QItemSelection abwaehlen;
        for (const auto& [von, bis] : gewaehltWeg)
            abwaehlen.select(m_list->model()->index(von, 0), m_list->model()->index(bis, 0));
        auswahl->select(abwaehlen, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    // A current row that goes is moved once, to the row that becomes current when the rows go
    // one by one from the last (the nearest row above it that stays, else the nearest below):
    // moved with every deleted row, it made the list scroll to it and lay out all its rows each
    // time, minutes for thousands of rows.
    const QModelIndex aktuell = auswahl->currentIndex();
    const auto geht = [&](int row) { return std::binary_search(zeilen.begin(), zeilen.end(), row); };
    if (aktuell.isValid() && !aktuell.parent().isValid() && geht(aktuell.row())) {
        int ziel = -1;
        for (int row = aktuell.row() - 1; row >= 0 && ziel < 0; --row)
            if (!geht(row))
                ziel = row;
        for (int row = aktuell.row() + 1; row < anzahl && ziel < 0; ++row)
            if (!geht(row))
                ziel = row;
        auswahl->setCurrentIndex(ziel >= 0 ? m_list->model()->index(ziel, aktuell.column()) : QModelIndex(),
                                 QItemSelectionModel::NoUpdate);
    }
    for (auto row = zeilen.rbegin(); row != zeilen.rend(); ++row)
        m_list->deleteItem(*row);
    std::erase_if(m_zeilen, [&](const auto& z) { return saetze.contains(z.get()); });
}

void CAppListCtrl::ClearZeilensaetze()
{
    m_zeilen.clear();
}

void CAppListCtrl::SortiereZeilen(bool absteigend,
                                  const std::function<bool(QTreeWidgetItem& zeile, std::string& form)>& form,
                                  const std::function<const void*(QTreeWidgetItem& zeile)>& schluessel)
{
    if (!m_list)
        return;
    const auto ordne = [&](QList<QTreeWidgetItem*>& items) {
        // Each distinct form is lowered, kept and ranked once (a column of few values, such as
        // the test types, sorts a few forms); the rows are then sorted by rank alone.
        std::unordered_map<std::string, std::uint32_t> nummer;
        std::vector<const std::string*> formen; // the keys of nummer, by number
        // The numbers of the shared texts seen so far.
        std::unordered_map<const void*, std::uint32_t> nachSchluessel;
        std::vector<std::pair<std::uint32_t, QTreeWidgetItem*>> zeilen;
        zeilen.reserve(static_cast<std::size_t>(items.size()));
        std::uint32_t letzte = 0;
        for (QTreeWidgetItem* item : items) {
            const void* text = schluessel ? schluessel(*item) : nullptr;
            if (text) {
                if (const auto it = nachSchluessel.find(text); it != nachSchluessel.end()) {
                    letzte = it->second;
                    zeilen.emplace_back(letzte, item);
                    continue;
                }
            }
            std::string f;
            const bool eigene = form(*item, f);
            if (eigene || formen.empty()) {
                for (char& c : f)
                    c = platform::toLower1252(c);
                const auto [it, neu] = nummer.try_emplace(std::move(f), static_cast<std::uint32_t>(formen.size()));
                if (neu)
                    formen.push_back(&it->first);
                letzte = it->second;
            }
            if (text)
                nachSchluessel.emplace(text, letzte);
            zeilen.emplace_back(letzte, item);
        }
        std::vector<std::uint32_t> folge(formen.size());
        for (std::size_t i = 0; i < folge.size(); ++i)
            folge[i] = static_cast<std::uint32_t>(i);
        // Byte-wise order of the lowered forms (unsigned, shorter first) is compareNoCase1252's.
        std::sort(folge.begin(), folge.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return *formen[a] < *formen[b]; });
        std::vector<std::uint32_t> rang(formen.size());
        for (std::size_t k = 0; k < folge.size(); ++k)
            rang[folge[k]] = static_cast<std::uint32_t>(k);
        formen = {};
        for (auto& z : zeilen)
            z.first = rang[z.first];
        std::stable_sort(zeilen.begin(), zeilen.end(), [absteigend](const auto& a, const auto& b) {
            return absteigend ? a.first > b.first : a.first < b.first;
        });
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            items[static_cast<qsizetype>(i)] = zeilen[i].second;
    };
    if (m_neueZeilen)
        ordne(*m_neueZeilen);
    else
        m_list->reorderItems(ordne);
}

void CAppListCtrl::FuegeZeilenAn(QList<QTreeWidgetItem*> neu, const std::function<void()>& sortiere)
{
    if (!m_list) {
        qDeleteAll(neu);
        return;
    }
    if (sortiere) {
        m_neueZeilen = &neu;
        const auto danach = qScopeGuard([this] { m_neueZeilen = nullptr; });
        sortiere();
    }
    m_list->addTopLevelItems(neu);
}

ITEMINFOS* CAppListCtrl::GetZeilensatz(int row) const
{
    if (!m_list || row < 0 || row >= m_list->getItemCount())
        return nullptr;
    return reinterpret_cast<ITEMINFOS*>(static_cast<std::uintptr_t>(m_list->getItemData(row)));
}

void CAppListCtrl::SetLockFlags(const std::vector<std::string>& offen, const std::vector<std::string>& woanders)
{
    // The scan runs every second: with nothing open and nothing marked, the rows (tens of
    // thousands in a large measure) are not visited.
    if (!m_list || (offen.empty() && !m_markiert))
        return;
    const std::set<std::string> offenSet(offen.begin(), offen.end());
    const std::set<std::string> woandersSet(woanders.begin(), woanders.end());
    m_markiert = false;
    for (int row = 0; row < m_list->getItemCount(); ++row) {
        ITEMINFOS* satz = GetZeilensatz(row);
        if (!satz)
            continue;
        const bool warOffen = satz->offen;
        satz->offen = offenSet.count(satz->id) != 0;
        satz->woanders = satz->offen && woandersSet.count(satz->id) != 0;
        m_markiert = m_markiert || satz->offen;
        if (warOffen != satz->offen)
            m_list->viewport()->update(m_list->rowRect(row));
    }
}

} // namespace common::ui
