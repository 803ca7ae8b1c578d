#pragma once

#include "common/protokoll.h"
#include "common/spalten_texte.h"
#include "common/ui/pers_list_ctrl.h"

#include <QList>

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
    // once). schluessel, when given, names for a row the text its form is made of when other rows
    // share that text (a test-type name, a title path), else null: the form of such a text is
    // made and ranked once, for the first of its rows.
    void SortiereZeilen(bool absteigend, const std::function<bool(QTreeWidgetItem& zeile, std::string& form)>& form,
                        const std::function<const void*(QTreeWidgetItem& zeile)>& schluessel = {});
    // Adds rows at the end of the list in one step. With sortiere, they are first put in the
    // order its sort (a SortiereZeilen) gives, which then orders these rows instead of the list's:
    // into a list without rows, that is the order the sort gives afterwards, without every row
    // taken out of the list and put back again.
    void FuegeZeilenAn(QList<QTreeWidgetItem*> neu, const std::function<void()>& sortiere = {});
    // Deletes the rows whose record matches, with their records, in one pass over the list; the
    // other selected rows stay selected. The deleted rows lose their marks first, in one step:
    // selected rows deleted one by one told the owner of a selection change each and made the
    // selection's bookkeeping work per row (thousands of rows took minutes).
    void EntferneZeilen(const std::function<bool(const ITEMINFOS& satz)>& weg);
    // For the destructor of a control whose rows or callbacks refer to it: the list window can
    // outlive its control (a dialog hides its children, so that the list lays out its rows and
    // asks them for their texts, only after the dialog's members are gone), so the rows go and
    // the list's notifications and row painting no longer reach the control.
    void LoeseListe();

    std::vector<common::CProtokoll> m_protokolle;
    std::vector<std::unique_ptr<ITEMINFOS>> m_zeilen;

private:
    QList<QTreeWidgetItem*>* m_neueZeilen = nullptr; // what SortiereZeilen orders while rows are added
    bool m_markiert = false;                         // a row may carry an open mark (SetLockFlags)
};

} // namespace common::ui
