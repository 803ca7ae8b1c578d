#include "common/listen.h"

#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"

namespace common {

std::optional<std::string> FindListe(const std::vector<std::string>& lines, std::string_view name)
{
    for (const auto& line : lines) {
        const std::string first = GetFeld(line, '[', ']', 0);
        if (!first.empty() && first == name)
            return GetFeld(line, '[', ']', 1);
    }
    return std::nullopt;
}

std::optional<std::string> CLorTools::find(const std::string& name) const
{
    const std::filesystem::path ordner =
        m_dbOrdner.empty() ? std::filesystem::path(g_pfade.GetPfad(kPfadDb)) : m_dbOrdner;
    auto lines = platform::readTextLines(findMasterDataFile(ordner, "listen.db"));
    if (!lines)
        return std::nullopt;
    return FindListe(lines.value(), name);
}

std::string CLorTools::ReadListe(const std::string& name) const
{
    return find(name).value_or(std::string());
}

void CLorTools::ReadListeItems(const std::string& name, std::vector<std::string>& items) const
{
    const auto liste = find(name);
    if (!liste)
        return;
    for (std::string& item : GetTokens(*liste, '|'))
        items.push_back(std::move(item));
}

} // namespace common
