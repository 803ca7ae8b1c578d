/*
 * Packs column texts into one array of 32-bit words and rebuilds it whole for a change. Copying
 * and Set gather views through Sicht and pass them to Baue, which lays out the new block. A view
 * from Sicht points into the block, so it dangles after a rebuild.
 */
#include "common/spalten_texte.h"

#include <algorithm>

namespace common {

std::string_view SpaltenTexte::Sicht(std::size_t spalte) const
{
    const std::size_t n = spalten();
    if (spalte >= n)
        return {};
    const std::uint32_t* k = kopf();
    // k[0] holds the count, so column 0 needs its own case; with ends 2 and 5, column 1 starts at
    // k[1] = 2.
    const std::uint32_t anfang = spalte == 0 ? 0 : k[spalte];
    const char* texte = reinterpret_cast<const char*>(k + 1 + n);
    return std::string_view(texte + anfang, k[spalte + 1] - anfang);
}

void SpaltenTexte::Baue(std::span<const std::string_view> texte)
{
    std::size_t laenge = 0;
    for (const std::string_view t : texte)
        laenge += t.size();
    if (texte.empty()) {
        m_block.reset();
        return;
    }
    // Text bytes round up to whole words: 2 columns with 5 bytes take 1 + 2 + 2 = 5.
    const std::size_t woerter = 1 + texte.size() + (laenge + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t);
    auto block = std::make_unique_for_overwrite<std::uint32_t[]>(woerter);
    block[0] = static_cast<std::uint32_t>(texte.size());
    char* ziel = reinterpret_cast<char*>(block.get() + 1 + texte.size());
    std::uint32_t ende = 0;
    for (std::size_t c = 0; c < texte.size(); ++c) {
        std::copy(texte[c].begin(), texte[c].end(), ziel + ende);
        ende += static_cast<std::uint32_t>(texte[c].size());
        block[1 + c] = ende;
    }
    m_block = std::move(block);
}

SpaltenTexte& SpaltenTexte::operator=(const SpaltenTexte& andere)
{
    if (this != &andere) {
        std::vector<std::string_view> texte;
        for (std::size_t c = 0; c < andere.spalten(); ++c)
            texte.push_back(andere.Sicht(c));
        Baue(texte);
    }
    return *this;
}

void SpaltenTexte::Set(std::size_t spalte, std::string_view text)
{
    const std::size_t n = spalten();
    if (spalte >= n && text.empty())
        return;
    std::vector<std::string_view> texte;
    // Sicht gives empty views past the old end, so setting column 4 of 2 leaves 2 and 3 empty.
    for (std::size_t c = 0; c < std::max(n, spalte + 1); ++c)
        texte.push_back(c == spalte ? text : Sicht(c));
    Baue(texte);
}

} // namespace common
