#pragma once

#include "common/protokoll.h"
#include "common/ui/pers_list_ctrl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The base of the protocol lists: the protocols shown (copies) and one row record per row.
class QTreeWidgetItem;

namespace common::ui {

// Texts of a row's cells by column, kept in one block (a row of twenty short texts takes a few
// hundred bytes, not twenty strings; a row without texts takes a pointer). A column never set
// reads as empty.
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
        std::vector<std::string_view> sichten;
        for (const auto& t : texte)
            sichten.emplace_back(t);
        Baue(sichten);
    }

private:
    std::size_t spalten() const { return m_block ? kopf()[0] : 0; }
    const std::uint32_t* kopf() const { return reinterpret_cast<const std::uint32_t*>(m_block.get()); }
    void Baue(const std::vector<std::string_view>& texte);

    // The number of columns n, then where each column's text ends (n values), then the texts.
    std::unique_ptr<std::uint32_t[]> m_block;
};

// The record of one list row, reached through the row's item data. Texts are Windows-1252.
struct ITEMINFOS {
    static constexpr int kSpalten = 40;

    std::string id;    // the protocol's identifier
    std::string lfdNr; // measurement list: the row's running number
    // Upper-case sort and filter form of each column's text, by column (lists that compute the
    // sort form of a column when they sort by it leave it empty).
    SpaltenTexte sortText;
    int protokollIndex = 0;        // index into the protocol array (lists that keep copies)
    bool offen = false;            // open in an editor
    bool woanders = false;         // open on another computer (only with offen)
    bool mehrereMessungen = false; // measurement list: the protocol had more than one row
};

class CAppListCtrl : public CPersListCtrl {
public:
    CAppListCtrl() = default;
    ~CAppListCtrl() override;

    // A new row record owned by the list; it lives until FreeZeilensatz or ClearZeilensaetze.
    ITEMINFOS* NewZeilensatz();
    void FreeZeilensatz(ITEMINFOS* satz);
    void ClearZeilensaetze();
    // The record of a row, null when the row has none.
    ITEMINFOS* GetZeilensatz(int row) const;
    int GetZeilensatzAnzahl() const { return static_cast<int>(m_zeilen.size()); }
    // Marks the rows whose protocol is open in an editor (here or on another computer) and
    // repaints the rows whose mark changed.
    void SetLockFlags(const std::vector<std::string>& offen, const std::vector<std::string>& woanders);

    std::vector<common::CProtokoll>& Protokolle() { return m_protokolle; }
    const std::vector<common::CProtokoll>& Protokolle() const { return m_protokolle; }

protected:
    // Reorders the rows stably by their sort forms, compared without regard to case, descending
    // when asked (rows of equal forms keep their order). form gives a row's form and true, or
    // false when the row's form is that of the row before (so rows of one protocol make theirs
    // once).
    void SortiereZeilen(bool absteigend, const std::function<bool(QTreeWidgetItem& zeile, std::string& form)>& form);

    std::vector<common::CProtokoll> m_protokolle;
    std::vector<std::unique_ptr<ITEMINFOS>> m_zeilen;
};

} // namespace common::ui
