#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace common {

// Texts by column, kept in one block (a list row of twenty short texts takes a few hundred bytes,
// not twenty strings; no texts take a pointer). A column never set reads as empty. Bytes as given
// (Windows-1252).
class SpaltenTexte {
public:
    SpaltenTexte() = default;
    SpaltenTexte(const SpaltenTexte& andere) { *this = andere; }
    SpaltenTexte& operator=(const SpaltenTexte& andere);
    SpaltenTexte(SpaltenTexte&&) noexcept = default;
    SpaltenTexte& operator=(SpaltenTexte&&) noexcept = default;

    std::string operator[](std::size_t spalte) const { return std::string(Sicht(spalte)); }
    std::string_view Sicht(std::size_t spalte) const;
    void Set(std::size_t spalte, std::string_view text);
    // All columns at once, from column 0 on.
    template <typename Texte> void SetAlle(const Texte& texte)
    {
        if constexpr (std::is_same_v<typename Texte::value_type, std::string_view>) {
            Baue(texte);
        } else {
            std::vector<std::string_view> sichten;
            for (const auto& t : texte)
                sichten.emplace_back(t);
            Baue(sichten);
        }
    }

private:
    std::size_t spalten() const { return m_block ? kopf()[0] : 0; }
    const std::uint32_t* kopf() const { return reinterpret_cast<const std::uint32_t*>(m_block.get()); }
    // The texts may lie in the block this replaces.
    void Baue(std::span<const std::string_view> texte);

    // The number of columns n, then where each column's text ends (n values), then the texts.
    std::unique_ptr<std::uint32_t[]> m_block;
};

} // namespace common
