#include "editor/combobox_verw1.h"

#include "common/listen.h"
#include "common/massnahmen_datei.h"
#include "common/pfade.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252.h"
#include "platform/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace editor {

namespace {

std::string getLine(const std::array<std::string, kKopfzeilen>& lists, int zeile)
{
    if (zeile < 0 || zeile >= kKopfzeilen)
        return {};
    return CComboboxVerw1::SortListe(lists[std::size_t(zeile)]);
}

// (test type, general-data text) of every live protocol record that carries general data, in
// file order. A record longer than the container allows ends the walk, as a damaged container
// does for its own readers; what stands in front of it counts.
std::vector<std::pair<std::string, std::string>> protokollKopfdaten(const std::string& bytes)
{
    std::vector<std::pair<std::string, std::string>> result;
    std::size_t pos = 0;
    while (bytes.size() - pos >= common::kSatzKopfLaenge) {
        std::uint32_t laenge = 0;
        for (int i = 0; i < 4; ++i)
            laenge |= std::uint32_t(static_cast<unsigned char>(bytes[pos + std::size_t(i)])) << (8 * i);
        const int typ = static_cast<unsigned char>(bytes[pos + 4]);
        const bool geloescht = bytes[pos + 5] != 0;
        pos += common::kSatzKopfLaenge;
        if (laenge > common::kMaxSatzLaenge || bytes.size() - pos < laenge)
            break;
        if (typ == common::kSatzProtokoll && !geloescht) {
            auto protokoll = common::ReadProtokollXml(std::string_view(bytes).substr(pos, laenge));
            if (protokoll && !protokoll.value().GetDatenAllgemein().empty())
                result.emplace_back(protokoll.value().GetPruefartID(), protokoll.value().GetDatenAllgemein());
        }
        pos += laenge;
    }
    return result;
}

} // namespace

bool CComboboxVerw1::LoadKopfdaten(const std::string& massnahmeDateipfad, const std::string& pruefartId)
{
    return loadKopfdatenFrom(massnahmeDateipfad, pruefartId, common::g_pfade.GetPfad(common::kPfadDb));
}

bool CComboboxVerw1::loadKopfdatenFrom(const std::filesystem::path& massnahmeDateipfad, const std::string& pruefartId,
                                       const std::filesystem::path& dbOrdner)
{
    const common::CLorTools listen(dbOrdner);
    for (int i = 0; i < kKopfzeilen; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "allgKopfdaten%02d", i);
        m_strAllgemein[std::size_t(i)] = listen.ReadListe(name);
    }
    // The overview's list editor keeps the testers and processors under the names of the hidden
    // lines 10 and 11; the lines that show them are 12 and 13. Both lists are offered there, so
    // that a list edited in the overview reaches the protocols.
    for (const auto& [zeile, auch] : {std::pair{12, 10}, std::pair{13, 11}}) {
        std::string& ziel = m_strAllgemein[std::size_t(zeile)];
        const std::string& quelle = m_strAllgemein[std::size_t(auch)];
        std::set<std::string> vorhanden;
        for (std::string& eintrag : common::GetTokens(ziel, '|'))
            vorhanden.insert(std::move(eintrag));
        for (const std::string& eintrag : common::GetTokens(quelle, '|')) {
            if (eintrag.empty() || !vorhanden.insert(eintrag).second)
                continue;
            ziel += (ziel.empty() ? "" : "|") + eintrag;
        }
    }

    auto bytes = platform::readBinaryFile(massnahmeDateipfad);
    if (!bytes) {
        std::error_code ec;
        return !std::filesystem::exists(massnahmeDateipfad, ec) && !ec;
    }
    for (const auto& [pruefart, allgemein] : protokollKopfdaten(bytes.value())) {
        const std::string feld = common::GetFeld(allgemein, '{', '}', 1);
        for (int i = 0; i < kKopfzeilen; ++i) {
            const std::string item = common::GetToken(feld, '|', i) + "|";
            m_strAlleVersuche[std::size_t(i)] += item;
            if (pruefart == pruefartId)
                m_strDiesePruefart[std::size_t(i)] += item;
        }
    }
    return true;
}

std::string CComboboxVerw1::GetAllgemein(int zeile) const
{
    return getLine(m_strAllgemein, zeile);
}

std::string CComboboxVerw1::GetAlleVersuche(int zeile) const
{
    return getLine(m_strAlleVersuche, zeile);
}

std::string CComboboxVerw1::GetDiesePruefart(int zeile) const
{
    return getLine(m_strDiesePruefart, zeile);
}

std::string CComboboxVerw1::SortListe(const std::string& liste)
{
    std::vector<std::pair<std::string, std::string>> items; // (key, item)
    for (std::string& item : common::SplitTokens(liste, '|'))
        items.emplace_back(platform::upper1252(item), std::move(item));
    // Byte order of the keys (as unsigned bytes); equal keys keep their order.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string result;
    for (const auto& item : items)
        result += item.second + "|";
    while (!result.empty() && result.back() == '|')
        result.pop_back();
    return result;
}

} // namespace editor
