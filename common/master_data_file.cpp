#include "common/master_data_file.h"

#include "platform/core/atomic_file.h"
#include "platform/core/files.h"

#include <algorithm>
#include <cerrno>
#include <set>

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
    // A folder that cannot be made fails the write below, which reports it.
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
    const auto geaendertFehler = [&] {
        return platform::makeError(kListeGeaendert, "the list was changed by another program", m_datei.string());
    };
    if (geaendert())
        return geaendertFehler();
    const std::string bytes = platform::toTextMode(text);
    if (m_datei.has_parent_path())
        (void)platform::makePath(m_datei.parent_path()); // a folder that cannot be made fails the write below
    std::filesystem::path tilde = m_datei;
    tilde += "~";
    if (auto written = platform::writeTextFile(tilde, text); !written)
        return written;
    // From "~" over the list: the version replaced is kept until it is found to be the one read.
    const platform::KeptReplace behalten = platform::keptReplaceNames(m_datei);
    platform::FileOps& ops = m_ops ? *m_ops : platform::defaultFileOps();
    auto ersetzt = platform::writeFileKeepingReplaced(
        m_datei, [&](const platform::ByteSink& sink) { return sink(bytes); }, behalten, ops,
        [&]() -> platform::Result<void> {
            if (geaendert())
                return geaendertFehler();
            return {};
        });
    if (!ersetzt)
        return ersetzt.error();
    const std::filesystem::path& alt = ersetzt.value();
    if (!alt.empty()) {
        const auto vorher = platform::readBinaryFile(alt);
        const bool gelesenes = m_stand == Stand::Gelesen ? vorher && vorher.value() == m_bytes : !vorher;
        if (!gelesenes) {
            // Another program saved between the comparison and the rename: its list goes back
            // under the name unless a third has saved over this one meanwhile.
            const auto jetzt = platform::readBinaryFile(m_datei);
            if (jetzt && jetzt.value() == bytes && platform::renameRetrying(alt, m_datei, platform::kBusyWait))
                return geaendertFehler();
        }
        platform::removeRetrying(alt, std::chrono::seconds(2));
        if (!gelesenes)
            return geaendertFehler();
    }
    m_bytes = bytes;
    m_stand = Stand::Gelesen;
    return {};
}

void CListenAenderungen::merke(const std::string& vorher, const std::string& nachher)
{
    if (vorher == nachher)
        return;
    // A record changed or added here before: the change goes on from what the file held.
    if (!vorher.empty()) {
        for (auto it = m_aenderungen.rbegin(); it != m_aenderungen.rend(); ++it) {
            if (it->nachher != vorher)
                continue;
            it->nachher = nachher;
            // Added and deleted again, or changed back: nothing is left to make again.
            if (it->vorher == it->nachher)
                m_aenderungen.erase(std::next(it).base());
            return;
        }
    }
    m_aenderungen.push_back({vorher, nachher});
}

std::vector<std::string> CListenAenderungen::wendeAn(std::vector<std::string> neu,
                                                     const std::vector<std::string>& eigene)
{
    std::vector<bool> vergeben(neu.size(), false); // taken by a change made here
    std::vector<bool> geloescht(neu.size(), false);
    std::vector<Aenderung> bleibt;
    std::multiset<std::string> hinzu;
    for (const Aenderung& a : m_aenderungen) {
        if (a.vorher.empty()) {
            hinzu.insert(a.nachher);
            bleibt.push_back(a);
            continue;
        }
        std::size_t i = 0;
        while (i < neu.size() && (vergeben[i] || neu[i] != a.vorher))
            ++i;
        if (i == neu.size())
            continue; // the other program changed or deleted it: its state stands
        vergeben[i] = true;
        if (a.nachher.empty())
            geloescht[i] = true;
        else
            neu[i] = a.nachher;
        bleibt.push_back(a);
    }
    std::vector<std::string> ergebnis;
    for (std::size_t i = 0; i < neu.size(); ++i)
        if (!geloescht[i])
            ergebnis.push_back(std::move(neu[i]));
    // The added records in the editor's order, each before the nearest record after it: placed
    // from the last one back.
    std::size_t vor = ergebnis.size();
    for (auto e = eigene.rbegin(); e != eigene.rend(); ++e) {
        if (const auto h = hinzu.find(*e); h != hinzu.end()) {
            hinzu.erase(h);
            ergebnis.insert(ergebnis.begin() + std::ptrdiff_t(vor), *e);
            continue;
        }
        const auto bis = ergebnis.rend() - std::ptrdiff_t(vor);
        auto da = std::find(bis, ergebnis.rend(), *e);
        if (da == ergebnis.rend())
            da = std::find(ergebnis.rbegin(), ergebnis.rend(), *e);
        if (da != ergebnis.rend())
            vor = std::size_t(ergebnis.rend() - da) - 1;
    }
    ergebnis.insert(ergebnis.end(), hinzu.begin(), hinzu.end());
    m_aenderungen = std::move(bleibt);
    return ergebnis;
}

} // namespace common
