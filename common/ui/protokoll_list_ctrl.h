#pragma once

#include "common/ui/app_list_ctrl.h"
#include "platform/core/cp1252_literal.h"

#include <QMetaObject>
#include <QPixmap>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QPainter;

// The owner-drawn list of a measure's protocols: one row per protocol, twenty columns from the
// test type to the internal note, an upper-case sort form per cell, filter colours per column
// and marks for protocols open in an editor here or on another computer.
namespace common::ui {

inline constexpr int kProtokollSpalten = 20;
// A right click on the caption of a column that takes no filter.
inline constexpr const char* kKeinFilterFuerSpalte = cp1252<"Für diese Spalte kann kein Filter gesetzt werden!">;
inline constexpr const char* kKeinFilterPruefartWaehlen = cp1252<
    "Für diese Spalte kann kein Filter gesetzt werden.\nWählen Sie stattdessen bitte eine Prüfart in der Combobox "
    "aus!">;
inline constexpr const char* kProtokollSpaltenBreiten = "25;116;163;113;73;80;101;61;90;82;0;82;64;66;81;0;0;0;0;100";

// What each program supplies to the list: the test-type catalogue and the title texts.
struct ProtokollListHooks {
    std::function<bool(const std::string& pruefartID, int variante)> selectVersuchsart;
    std::function<std::string()> getVersuchsartName;
    std::function<std::string(const std::string& titelID)> getTitelText;
};

// The hooks of a list that names no titles, answered from the built-in catalogue of test types
// (the editor's choice dialogs, which have no catalogue of their own).
ProtokollListHooks KatalogHooks();

// The shown texts and sort forms of one row.
struct ProtokollZeile {
    std::array<std::string, kProtokollSpalten> text;
    std::array<std::string, kProtokollSpalten> sort;
    bool spalte1Gesetzt = false; // the catalogue knew the test type
};

class ProtokollZeilenItem;

// What a row built by AppendZeilen refers to: the protocol (kept alive by the caller as long as
// the row), the test-type name (null when the catalogue did not know the type) and the title
// path; its cells are made from them when they are shown or sorted by.
struct ProtokollBezug {
    const common::CProtokoll* protokoll = nullptr;
    std::shared_ptr<const std::string> artName;
    std::shared_ptr<const std::string> titel;
};

class CProtokollListCtrl : public CAppListCtrl {
public:
    CProtokollListCtrl();
    ~CProtokollListCtrl() override;

    void SetHooks(ProtokollListHooks hooks) { m_hooks = std::move(hooks); }
    // The list window; binds header clicks, selection changes and the row painting.
    void AttachList(platform::ReportListControl* list);

    // Inserts the 20 columns once and applies the stored layout ("spaltenbreiten",
    // "protokolluebersicht_<variant>").
    void InitSpalten(int variante, const std::string& praefix);
    int GetVariante() const { return m_variante; }
    // The editor's lists: a copy of every live protocol of the test type in the measure file.
    void LoadProtokolle(const std::string& pfad, const std::string& pruefartID);
    // The editor's lists after LoadProtokolle: a row at the end for every protocol loaded, its
    // item data the protocol's row record.
    void ZeigeGeladeneProtokolle();
    // The protocol of a row, null when the row has none.
    const common::CProtokoll* ProtokollDerZeile(int row) const;

    // The texts of a row for a protocol (also used without a list window).
    ProtokollZeile MakeZeile(const common::CProtokoll& protokoll);
    void SetZeile(int row, const common::CProtokoll& protokoll);
    // New rows at the end, one per protocol, added in one step. They hold no texts: each refers
    // to its protocol, which the caller keeps alive as long as the row, and holds its row record
    // (the list's record store does not). With a sort parameter (see SortItems) they come in the
    // order of that sort: into a list without rows, as if SortItems followed.
    void AppendZeilen(const std::vector<const common::CProtokoll*>& protokolle, int sortierung = -1);
    // The sort form of a row's cell, as a sort by the column compares it.
    std::string GetSortText(int row, int spalte) const;
    void UpdateProtokoll(const common::CProtokoll& protokoll);
    void RemoveProtokoll(const std::string& id);
    // The rows of all these protocols, in one pass over the list.
    void RemoveProtokolle(const std::set<std::string>& ids);
    void SetTitelText(const std::string& id, const std::string& text);
    // The rows of all these protocols, in one pass over the list.
    void SetTitelText(const std::set<std::string>& ids, const std::string& text);
    void SetFilterSpalten(const std::string& flags) { m_filterSpalten = flags; }

    // Header click: flips the program-wide direction (the first click sorts descending).
    void OnColumnclick(int column);
    // Header right click: in the second variant, over columns 0 and 1, says that no filter can
    // be set there; then the owner's filter handling (if any) gets the column.
    void OnHeaderRightClick(int column);
    std::function<void(int column)> onHeaderRightClick;
    // Sorts by the sort forms of column (parameter % 100), descending for 100 and more.
    void SortItems(int parameter);

    // Every item change of the list (the owner's selection display, a choice dialog).
    std::function<void()> onItemChanged;

    // The title cache and the sort direction are shared by all protocol lists of the program.
    static void ResetGemeinsamerZustand();

    void DrawItem(QPainter& painter, int row, const QRect& bounds, bool selected) const;
    void DrawLockIcon(QPainter& painter, int x, int y, bool woanders) const;
    // The row of a protocol, -1 when none.
    int FindZeile(const std::string& id) const;
    // The rows of these protocols (-1 for one not listed), found in one pass over the list.
    std::vector<int> FindZeilen(const std::vector<std::string>& ids) const;

private:
    friend class ProtokollZeilenItem;
    // What a row of the protocol refers to; the catalogue is asked unless the cache knows the
    // test type.
    ProtokollBezug bezug(const common::CProtokoll& protokoll,
                         std::map<std::pair<std::string, int>, std::shared_ptr<const std::string>>* artNamen);
    // Text and sort form of one cell.
    void zelle(const ProtokollBezug& bezug, int spalte, std::string* text, std::string* sort) const;

    ProtokollListHooks m_hooks;
    int m_variante = 0;
    std::string m_praefix;
    std::string m_filterSpalten;
    std::vector<QPixmap> m_bilder;
    QMetaObject::Connection m_auswahlVerbindung;

    static std::map<std::string, std::shared_ptr<const std::string>>& titelCache();
    static int& sortRichtung();
};

} // namespace common::ui
