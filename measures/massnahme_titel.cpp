// The title list of a measure: a flat list of "ID|name|level|note" entries in pre-order.
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "measures/massnahme.h"

#include <cstdlib>
#include <utility>

namespace measures {
namespace {

constexpr int kBaumSpalten = 15;

} // namespace

// An entry is only a string, so each lookup splits it again; the parts come in the order ID, name,
// level, note.
std::array<std::string, 4> TitelTeile(const std::string& eintrag)
{
    std::array<std::string, 4> teile;
    common::SplitTokens(eintrag, '|', teile);
    return teile;
}

std::string TitelEintrag(const std::array<std::string, 4>& teile)
{
    return common::JoinTokens(teile, '|');
}

// An empty or non-numeric level reads as 0 and so ranks above level 1.
int TitelEbene(const std::string& eintrag)
{
    return std::atoi(TitelTeile(eintrag)[2].c_str());
}

void CMassnahme::GetTitel(int index, std::string& id, std::string& name, std::string& level, std::string& notiz) const
{
    const auto teile = TitelTeile(m_titel.at(static_cast<std::size_t>(index)));
    id = teile[0];
    name = teile[1];
    level = teile[2];
    notiz = teile[3];
}

bool CMassnahme::FindTitel(const std::string& id, std::string& name, std::string& level, std::string& notiz) const
{
    for (const std::string& e : m_titel) {
        if (auto teile = TitelTeile(e); teile[0] == id) {
            name = std::move(teile[1]);
            level = std::move(teile[2]);
            notiz = std::move(teile[3]);
            return true;
        }
    }
    return false;
}

// The new title goes directly behind its parent, ahead of the subtitles already there. The list
// stays in pre-order as long as level is one deeper than the parent's: C (2) under A in A (1), B
// (2) gives A, C, B. An unknown parent inserts nothing.
void CMassnahme::InsertTitel(const std::string& parentID, const std::string& id, const std::string& name,
                             const std::string& level, const std::string& notiz)
{
    const std::string entry = TitelEintrag({id, name, level, notiz});
    if (parentID == "0") {
        m_titel.insert(m_titel.begin(), entry);
        return;
    }
    for (auto it = m_titel.begin(); it != m_titel.end(); ++it) {
        if (TitelTeile(*it)[0] == parentID) {
            m_titel.insert(it + 1, entry);
            return;
        }
    }
}

void CMassnahme::SetTitel(const std::string& id, const std::string& name, const std::string& level,
                          const std::string& notiz)
{
    for (std::string& e : m_titel) {
        if (TitelTeile(e)[0] == id) {
            e = TitelEintrag({id, name, level, notiz});
            return;
        }
    }
}

void CMassnahme::SetTitelListe(const std::vector<std::string>& eintraege)
{
    // Only the length is compared; a list with more or fewer entries is ignored without a report.
    if (eintraege.size() != m_titel.size())
        return;
    m_titel = eintraege;
    WriteTitelListe();
}

bool CMassnahme::RemoveTitel(const std::string& id)
{
    if (id == "0" || CountProtokolleUnterTitel(id) > 0)
        return false;
    std::vector<std::string> unter;
    // An unknown id is refused here too. A title with subtitles stays, since without it they would
    // fall to whatever title stands before it.
    if (!GetUntertitel(id, unter) || !unter.empty())
        return false;
    for (auto it = m_titel.begin(); it != m_titel.end(); ++it) {
        if (TitelTeile(*it)[0] == id) {
            m_titel.erase(it);
            return true;
        }
    }
    return false;
}

// Appends without clearing ids; GetUebersicht relies on this to keep the chosen title in front.
bool CMassnahme::GetUntertitel(const std::string& id, std::vector<std::string>& ids) const
{
    if (id == "0") {
        for (const std::string& e : m_titel)
            ids.push_back(TitelTeile(e)[0]);
        return true;
    }
    bool found = false;
    int level = 0;
    for (const std::string& e : m_titel) {
        if (!found) {
            if (TitelTeile(e)[0] == id) {
                found = true;
                level = TitelEbene(e);
            }
            continue;
        }
        // Subtitles follow their title without a gap, so the first entry of the same or a higher
        // rank ends them: with levels 1, 2, 3, 2, 1 the first title collects three entries.
        if (TitelEbene(e) <= level)
            break;
        ids.push_back(TitelTeile(e)[0]);
    }
    return found;
}

void CMassnahme::GetTitelPfad(const std::string& id, std::vector<std::string>& namen) const
{
    namen.clear();
    int i = 0;
    const int count = static_cast<int>(m_titel.size());
    while (i < count && TitelTeile(m_titel[static_cast<std::size_t>(i)])[0] != id)
        ++i;
    if (i == count)
        return;
    int minimum = 999;
    // Walking back, only an entry ranking above all those taken so far is an ancestor: from D in A
    // (1), B (2), C (2), D (3) it takes D, C and A but skips B, giving A, C, D.
    for (int j = i; j >= 0; --j) {
        const std::string& e = m_titel[static_cast<std::size_t>(j)];
        const int d = TitelEbene(e);
        if (d < minimum) {
            namen.insert(namen.begin(), TitelTeile(e)[1]);
            minimum = d;
        }
        if (d == 1)
            break;
    }
}

const std::unordered_map<std::string, int>& CMassnahme::AnzahlJeTitel() const
{
    // The counts are kept until m_anzahlGueltig is cleared, so a change to m_protokolle or to a
    // protocol's title must clear it or they go stale.
    if (!m_anzahlGueltig) {
        m_anzahlJeTitel.clear();
        for (const auto& p : m_protokolle)
            ++m_anzahlJeTitel[p->GetTitelID()];
        m_anzahlGueltig = true;
    }
    return m_anzahlJeTitel;
}

int CMassnahme::CountProtokolle(const std::string& titelID) const
{
    const auto& anzahl = AnzahlJeTitel();
    const auto it = anzahl.find(titelID);
    return it == anzahl.end() ? 0 : it->second;
}

int CMassnahme::CountProtokolleUnterTitel(const std::string& titelID) const
{
    std::vector<std::string> unter;
    GetUntertitel(titelID, unter);
    int n = CountProtokolle(titelID);
    for (const std::string& id : unter)
        n += CountProtokolle(id);
    return n;
}

// Each title gets one digit per level column: 0 empty, 1 a line passing through, 2 its own node
// with nothing below, 3 its node with the line going on. Levels 1, 2, 2, 1 give codes starting 30,
// 13, 12, 20.
void CMassnahme::BuildBaumlinien()
{
    m_baumlinien.clear();
    for (const std::string& e : m_titel) {
        std::string code(kBaumSpalten, '0');
        const int level = TitelEbene(e);
        if (level >= 1 && level <= kBaumSpalten)
            code[static_cast<std::size_t>(level - 1)] = '2';
        m_baumlinien.push_back(code);
    }
    // Runs from the bottom up because each row continues the finished row below it; the last title
    // has none and keeps its bare node.
    for (int k = static_cast<int>(m_titel.size()) - 2; k >= 0; --k) {
        const std::string below = m_baumlinien[static_cast<std::size_t>(k + 1)];
        std::string& code = m_baumlinien[static_cast<std::size_t>(k)];
        const int level = TitelEbene(m_titel[static_cast<std::size_t>(k)]);
        // Stopping at the title's own level keeps a deeper node below from drawing a line into
        // this row.
        for (int c = 0; c < kBaumSpalten && c < level; ++c) {
            if (below[static_cast<std::size_t>(c)] != '0')
                code[static_cast<std::size_t>(c)] = code[static_cast<std::size_t>(c)] == '2' ? '3' : '1';
        }
    }
}

std::string CMassnahme::GetBaumlinien(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_baumlinien.size()))
        return {};
    return m_baumlinien[static_cast<std::size_t>(index)];
}

} // namespace measures
