#pragma once

#include "common/protokoll.h"
#include "common/ui/pers_list_ctrl.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The base of the protocol lists: the protocols shown (copies) and one row record per row.
namespace common::ui {

// The record of one list row, reached through the row's item data. Texts are Windows-1252.
struct ITEMINFOS {
    static constexpr int kSpalten = 40;

    std::string id; // the protocol's identifier
    // Upper-case sort and filter form of each column's text, by column.
    std::array<std::string, kSpalten> sortText;
    bool offen = false;            // open in an editor
    bool woanders = false;         // open on another computer (only with offen)
    bool mehrereMessungen = false; // measurement list: the protocol had more than one row
    std::string lfdNr;             // measurement list: the row's running number
    int protokollIndex = 0;        // index into the protocol array (lists that keep copies)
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
    std::vector<common::CProtokoll> m_protokolle;
    std::vector<std::unique_ptr<ITEMINFOS>> m_zeilen;
};

} // namespace common::ui
