#include "common/vorschriften.h"

#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"

#include <cerrno>
#include <string_view>

namespace common {

namespace {

// The row content of a line, empty when the line is no row.
std::string zeilenInhalt(const std::string& line)
{
    if (!line.empty() && line[0] != '[')
        return {};
    return GetFeld(line, '[', ']', 0);
}

} // namespace

bool CVorschriftenBezVerwaltung::Load(const std::string& pruefart)
{
    return loadFrom(pruefart, g_pfade.GetPfad(kPfadDb));
}

bool CVorschriftenBezVerwaltung::loadFrom(const std::string& pruefart, const std::filesystem::path& dbOrdner)
{
    m_pruefart = pruefart;
    // The test type comes with the protocol: one that would lead out of the folder names no list.
    if (pruefart.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
        m_datei.clear();
        return true;
    }
    m_datei = findMasterDataFile(dbOrdner, "vorschriftenbezeichnungen_" + pruefart + ".db");
    auto lines = platform::readTextLines(m_datei);
    if (!lines)
        return true;
    m_dateiZeilen = std::move(lines.value());
    for (const auto& line : m_dateiZeilen) {
        std::string inhalt = zeilenInhalt(line);
        if (inhalt.empty())
            continue;
        if (GetTokenStr(inhalt, "|", 3) == "1")
            m_vorgabe = GetTokenStr(inhalt, "|", 1);
        m_zeilen.push_back(std::move(inhalt));
    }
    return true;
}

std::string CVorschriftenBezVerwaltung::GetZeile(int index) const
{
    if (index < 0 || index >= GetAnzahl())
        return {};
    return m_zeilen[std::size_t(index)];
}

bool CVorschriftenBezVerwaltung::Save()
{
    return trySave().ok();
}

platform::Result<void> CVorschriftenBezVerwaltung::trySave()
{
    if (m_datei.empty())
        return platform::makeError(EINVAL, "no regulation-name list for this test type", m_pruefart);
    std::vector<std::string> rows;
    for (int i = 0; i < GetAnzahl(); ++i) {
        const std::string& inhalt = m_zeilen[std::size_t(i)];
        rows.push_back("[999|" + GetTokenStr(inhalt, "|", 1) + "|" + GetTokenStr(inhalt, "|", 2) + "|" +
                       (i == m_vorgabeIndex ? "1" : "0") + "]");
    }
    // A new file begins with an empty line, as the list editor writes it.
    const std::vector<std::string> alt = m_dateiZeilen.empty() ? std::vector<std::string>{""} : m_dateiZeilen;
    const auto lines =
        replaceRecordLines(alt, rows, [](const std::string& line) { return !zeilenInhalt(line).empty(); });
    return platform::writeTextFile(m_datei, joinLines(lines));
}

} // namespace common
