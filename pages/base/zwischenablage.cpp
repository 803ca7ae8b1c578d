#include "pages/base/zwischenablage.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "platform/core/atomic_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <algorithm>
#include <string_view>

namespace pages::base {

std::filesystem::path ZwischenablagePfad(const std::filesystem::path& ordner, const std::string& name)
{
    // The code comes from the protocol: one that names another folder (or, absolute, replaces
    // the clipboard folder) names no clipboard file, and writing and reading it fail.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        return {};
    std::string klein = name;
    std::transform(klein.begin(), klein.end(), klein.begin(), platform::toLower1252);
    return ordner / (klein + ".dza");
}

int WriteZwischenablageDatei(const std::filesystem::path& datei, std::vector<std::string>& zeilen, int ausnahme1,
                             int ausnahme2, platform::Error* fehler)
{
    if (zeilen.empty())
        zeilen.emplace_back();
    zeilen[0] = std::to_string(kZwischenablageVersion);
    std::string text;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        std::string wert = zeilen[i];
        if (int(i) != ausnahme1 && int(i) != ausnahme2)
            std::replace(wert.begin(), wert.end(), '.', ',');
        // Each value is one line of the file: a line break pasted into a field would start a
        // line of its own and move every later value to the next one's place. It is written as
        // a blank, as one-line texts are printed.
        wert = common::ReplaceTextCopy(wert, "\r\n", " ");
        std::replace(wert.begin(), wert.end(), '\r', ' ');
        std::replace(wert.begin(), wert.end(), '\n', ' ');
        text += "\"" + wert + "\"\n";
    }
    // Written whole or not at all: a reader in another editor never meets half a file.
    if (!datei.has_parent_path() || !std::filesystem::is_directory(datei.parent_path()))
        return kZwischenablageFehlt;
    const auto geschrieben = platform::writeFileAtomic(datei, platform::toTextMode(text));
    if (geschrieben)
        return kZwischenablageGeschrieben;
    if (fehler)
        *fehler = geschrieben.error();
    return kZwischenablageFehlt;
}

int ReadZwischenablageDatei(const std::filesystem::path& datei, int minZeilen, std::vector<std::string>& zeilen)
{
    zeilen.clear();
    auto inhalt = platform::readBinaryFile(datei);
    if (!inhalt)
        return kZwischenablageFehlt;
    const std::string text = platform::fromTextMode(inhalt.value());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t ende = text.find('\n', pos);
        if (ende == std::string::npos)
            ende = text.size();
        std::string zeile = text.substr(pos, ende - pos);
        pos = ende + 1;
        zeile.erase(0, zeile.find_first_not_of('"') == std::string::npos ? zeile.size() : zeile.find_first_not_of('"'));
        while (!zeile.empty() && (zeile.back() == ' ' || zeile.back() == '\t' || zeile.back() == '\r' ||
                                  zeile.back() == '\n' || zeile.back() == '\v' || zeile.back() == '\f'))
            zeile.pop_back();
        while (!zeile.empty() && (zeile.back() == '"' || zeile.back() == '\r' || zeile.back() == '\n'))
            zeile.pop_back();
        zeilen.push_back(std::move(zeile));
    }
    // A file without any line has no version: it is not accepted.
    if (zeilen.empty() || zeilen[0] != std::to_string(kZwischenablageVersion))
        return kZwischenablageVersion2;
    if (int(zeilen.size()) < minZeilen)
        return kZwischenablageZuKurz;
    return kZwischenablageGelesen;
}

std::string ZwischenablageWert(std::string_view wert)
{
    return common::cleanDatenWert(wert);
}

std::string ZwischenablageMeldung(int ergebnis)
{
    switch (ergebnis) {
    case kZwischenablageFehlt:
        return kZwischenablageLeer;
    case kZwischenablageVersion2:
        return "Falsche Version des Dateiformats!\nMuss sein: " + std::to_string(kZwischenablageVersion) +
               "\n(in der 1. Zeile der Zwischenablagedatei)";
    case kZwischenablageZuKurz:
        return kZwischenablageZuKurzMeldung;
    default:
        return {};
    }
}

} // namespace pages::base
