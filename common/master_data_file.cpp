#include "common/master_data_file.h"

#include "platform/core/files.h"

#include <algorithm>
#include <cerrno>

namespace common {

std::filesystem::path findMasterDataFile(const std::filesystem::path& folder, std::string_view name)
{
    if (auto found = platform::findFileNoCase(folder, name))
        return *found;
    return folder / std::string(name);
}

std::vector<std::string> replaceRecordLines(const std::vector<std::string>& oldLines,
                                            const std::vector<std::string>& newRecords,
                                            const std::function<bool(const std::string&)>& isRecord)
{
    std::vector<std::string> lines;
    lines.reserve(oldLines.size() + newRecords.size());
    std::size_t next = 0;
    std::size_t behindLastRecord = 0;
    bool anyRecord = false;
    for (const auto& line : oldLines) {
        if (!isRecord(line)) {
            lines.push_back(line);
            continue;
        }
        anyRecord = true;
        if (next < newRecords.size())
            lines.push_back(newRecords[next++]);
        behindLastRecord = lines.size();
    }
    const auto at = anyRecord ? lines.begin() + std::ptrdiff_t(behindLastRecord) : lines.end();
    lines.insert(at, newRecords.begin() + std::ptrdiff_t(next), newRecords.end());
    return lines;
}

std::string CleanFeld(std::string text)
{
    std::replace(text.begin(), text.end(), '[', '(');
    std::replace(text.begin(), text.end(), ']', ')');
    std::replace(text.begin(), text.end(), '|', ';');
    text.erase(std::remove(text.begin(), text.end(), '@'), text.end());
    // A line end pasted into a field would cut the record's line in two (both halves then read
    // as no record, and the record is gone from the list).
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

bool isUnreadableList(const platform::Error& error)
{
    return error.code != ENOENT;
}

platform::Result<void> writeMasterDataFile(const std::filesystem::path& file, std::string_view text)
{
    // A new program folder has no "db" folder yet: the first list the laboratory saves makes it.
    if (file.has_parent_path())
        (void)platform::makePath(file.parent_path());
    std::filesystem::path tilde = file;
    tilde += "~";
    if (auto written = platform::writeTextFile(tilde, text); !written)
        return written;
    return platform::copyFileWithRetries(tilde, file);
}

platform::Result<std::vector<std::string>> CListenDatei::lesen()
{
    auto bytes = platform::readBinaryFile(m_datei);
    if (!bytes) {
        m_stand = bytes.error().code == ENOENT ? Stand::Fehlte : Stand::Unbekannt;
        return bytes.error();
    }
    m_bytes = std::move(bytes.value());
    m_stand = Stand::Gelesen;
    return platform::splitLines(platform::fromTextMode(m_bytes));
}

bool CListenDatei::geaendert() const
{
    switch (m_stand) {
    case Stand::Gelesen: {
        const auto jetzt = platform::readBinaryFile(m_datei);
        return !jetzt || jetzt.value() != m_bytes;
    }
    case Stand::Fehlte: {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(m_datei, ec));
    }
    case Stand::Unbekannt:
        break;
    }
    return false;
}

platform::Result<void> CListenDatei::schreiben(const std::string& text)
{
    if (geaendert())
        return platform::makeError(kListeGeaendert, "the list was changed by another program", m_datei.string());
    if (auto geschrieben = writeMasterDataFile(m_datei, text); !geschrieben)
        return geschrieben;
    m_bytes = platform::toTextMode(text);
    m_stand = Stand::Gelesen;
    return {};
}

} // namespace common
