/*
 * Builds, stores and takes apart the one-line signature text. UnterschriftText joins the path and
 * the printer names, while UnterschriftBitmap and UnterschriftNenntDrucker get their answers from
 * such a text. Reading and writing both locate the file through UnterschriftDateiPfad, so they
 * agree on its place.
 */
#include "masterdata/unterschrift.h"

#include "platform/core/atomic_file.h"
#include "platform/core/files.h"

namespace masterdata {

std::filesystem::path UnterschriftDateiPfad(const std::filesystem::path& dbOrdner, const std::string& key)
{
    return dbOrdner / "unterschriften" / ("[" + key + "].unterschrift");
}

void ReadUnterschriftDatei(const std::filesystem::path& dbOrdner, const std::string& key, std::string& text)
{
    auto zeile = platform::readFirstLine(UnterschriftDateiPfad(dbOrdner, key));
    if (!zeile)
        return;
    std::string t = zeile.value();
    // A line of white space only gives npos and is erased from 0, which leaves text empty; "a.bmp
    // " is cut from index 5.
    const std::size_t ende = t.find_last_not_of(" \t\r\n\v\f");
    t.erase(ende == std::string::npos ? 0 : ende + 1);
    text = std::move(t);
}

platform::Result<void> WriteUnterschriftDatei(const std::filesystem::path& dbOrdner, const std::string& key,
                                              const std::string& text)
{
    const std::filesystem::path datei = UnterschriftDateiPfad(dbOrdner, key);
    if (auto r = platform::makePath(datei.parent_path()); !r)
        return r;
    return platform::writeFileAtomic(datei, text + "\r\n");
}

std::string UnterschriftBitmap(std::string_view text)
{
    // Without a separator find returns npos, and substr then yields the whole text.
    return std::string(text.substr(0, text.find(kUnterschriftTrenner)));
}

bool UnterschriftNenntDrucker(std::string_view text, std::string_view drucker)
{
    // The added separator closes the last name too, so only whole names match: "a.bmp¿P12" names
    // "P12" but not "P1".
    const std::string zeile = std::string(text) + kUnterschriftTrenner;
    const std::string gesucht = kUnterschriftTrenner + std::string(drucker) + kUnterschriftTrenner;
    const std::size_t pos = zeile.find(gesucht, 1);
    return pos != std::string::npos;
}

std::string UnterschriftText(const std::string& bitmap, const std::vector<std::string>& drucker)
{
    std::string text = bitmap;
    for (const std::string& name : drucker)
        text += kUnterschriftTrenner + name;
    return text;
}

std::string OrdnerVon(const std::string& pfad)
{
    const std::size_t slash = pfad.find_last_of('/');
    // Keeps the slash: "a/b.bmp" gives "a/", a bare file name an empty string.
    return slash == std::string::npos ? std::string() : pfad.substr(0, slash + 1);
}

} // namespace masterdata
