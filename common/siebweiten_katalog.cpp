/*
 * Reads and writes the list of sieve sizes in the first line of the catalogue file.
 * CSiebweitenKatalog keeps the bracketed text and splits it when asked, so a load must come before
 * GetSiebweiten. The free functions serve editing: they return a split list and write a changed
 * one back.
 */
#include "common/siebweiten_katalog.h"

#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"

namespace common {

namespace {

constexpr const char* kDateiName = "siebweiten.db";

// Stops at the first empty item: "1|2||4" gives 1 and 2. Items are appended, so what out held
// before stays.
void splitBisLeer(const std::string& text, std::vector<std::string>& out)
{
    for (std::string& item : GetTokens(text, '|')) {
        if (item.empty())
            return;
        out.push_back(std::move(item));
    }
}

} // namespace

bool CSiebweitenKatalog::Load()
{
    return loadFrom(g_pfade.GetPfad(kPfadDb));
}

bool CSiebweitenKatalog::loadFrom(const std::filesystem::path& dbOrdner)
{
    auto line = platform::readFirstLine(findMasterDataFile(dbOrdner, kDateiName));
    m_text = line ? GetFeld(line.value(), '[', ']', 0) : std::string(kSiebweitenVorgabe);
    return true;
}

void CSiebweitenKatalog::GetSiebweiten(std::vector<std::string>& siebweiten) const
{
    if (!m_text.empty())
        splitBisLeer(m_text, siebweiten);
}

std::vector<std::string> LoadSiebweitenListe(const std::filesystem::path& dbOrdner)
{
    auto line = platform::readFirstLine(findMasterDataFile(dbOrdner, kDateiName));
    return SiebweitenListeAus(line ? std::string_view(line.value()) : std::string_view());
}

std::vector<std::string> SiebweitenListeAus(std::string_view ersteZeile)
{
    std::string text = GetFeld(ersteZeile, '[', ']', 0);
    // Unlike loadFrom, which keeps an empty field as it is.
    if (text.empty())
        text = kSiebweitenVorgabe;
    std::vector<std::string> liste;
    splitBisLeer(text, liste);
    return liste;
}

platform::Result<void> SaveSiebweitenListe(const std::filesystem::path& dbOrdner,
                                           const std::vector<std::string>& siebweiten)
{
    std::string zeile = "[";
    for (const auto& sieb : siebweiten)
        if (!sieb.empty())
            zeile += sieb + "|";
    // Drops the separator after the last size: "[1|2|" becomes "[1|2]". Without sizes the "["
    // stays, giving "[]".
    while (zeile.size() > 1 && zeile.back() == '|')
        zeile.pop_back();
    zeile += "]";

    const auto datei = findMasterDataFile(dbOrdner, kDateiName);
    std::vector<std::string> zeilen;
    auto alt = platform::readTextLines(datei);
    // A catalogue that is there but cannot be read keeps its sizes and lines: it is not replaced.
    if (!alt && isUnreadableList(alt.error()))
        return alt.error();
    if (alt && !alt.value().empty())
        zeilen = std::move(alt.value());
    // An empty list means there were no old lines to keep; otherwise just the first is replaced.
    if (zeilen.empty())
        zeilen.push_back(zeile);
    else
        zeilen[0] = zeile;
    return writeMasterDataFile(datei, joinLines(zeilen));
}

} // namespace common
