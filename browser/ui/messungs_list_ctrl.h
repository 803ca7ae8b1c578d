#pragma once

#include "common/ui/app_list_ctrl.h"
#include "common/ui/protokoll_list_ctrl.h"

#include <QtCore/qnamespace.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QPainter;
class QObject;

// The browser's list of measurements: one owner-drawn row per measurement of the measure's
// protocols, with the columns of one key-data group (chosen by the test type), filter colours,
// lock marks, an "M" for protocols with several measurements and a column sort. Texts are
// Windows-1252.
//
// A row holds no texts: it refers to its protocol (which the caller keeps alive as long as the
// row, as the browser's protocol list does) and the measurement's index, and its cells are made
// from them when they are shown or read. A sort makes the sort form of the one column sorted by.
namespace browser::ui {

class CMessungsZeile;

class CMessungsListCtrl : public common::ui::CAppListCtrl {
public:
    CMessungsListCtrl();
    ~CMessungsListCtrl() override;

    // The catalogue and title services of the view; the same three as the protocol list's.
    void SetHooks(common::ui::ProtokollListHooks hooks) { m_hooks = std::move(hooks); }
    // A right click on the header over columns 2 to 18 (or -1 beside the columns).
    std::function<void(int spalte)> setMessungsFilter;
    // Ctrl+C (true: to the clipboard) and Ctrl+E (false: to a file) export the selected rows.
    std::function<void(bool zwischenablage)> startMessungsExport;
    // A key pressed in the list; true when it was the export's.
    bool PreTranslateKey(int key, Qt::KeyboardModifiers modifiers);

    void AttachList(platform::ReportListControl* list);

    void SetVariante(int variante, const std::string& praefix);
    // The key-data group of a test type (group 0 for any other text, the empty one included).
    void SetPruefart(const std::string& pruefartID);
    int GetGruppe() const { return m_gruppe; }
    // 1 + the consecutive key-data columns of the group from column 1 on.
    static int GetSpaltenAnzahl(int gruppe);
    // Deletes rows and columns, inserts the group's columns and applies its stored layout
    // ("spaltenbreiten", "Messungsuebersicht_<variant>_<group>").
    void InitSpalten();

    // A new row at the position with a new record (several-measurements flag, running number).
    int InsertZeile(int row, const common::CProtokoll& protokoll, int messung);
    // New rows at the end, one per (protocol, measurement index), added in one step; with a sort
    // parameter (see SortItems) in the order of that sort: into a list without rows, as if
    // SortItems followed.
    void AppendZeilen(const std::vector<std::pair<const common::CProtokoll*, int>>& zeilen, int sortierung = -1);
    void SetZeile(int row, const common::CProtokoll& protokoll, int messung);
    // Of the measurements of the row's protocol with the row's running number, how many come
    // before the one the row shows (0 for a row of no protocol).
    int GetGleicheNummerDavor(int row) const;
    // The shown text and the sort form of a row's cell (empty for column 0 and beyond the
    // group's columns).
    std::string GetZellenText(int row, int spalte, std::string* sort = nullptr) const;
    // The rows of the protocol follow its measurements: gone ones are deleted, present ones
    // refilled, new ones inserted at the top. With zeigen only the measurements it accepts keep
    // or get a row (the page's filters).
    void UpdateProtokoll(const common::CProtokoll& protokoll,
                         const std::function<bool(const common::MESSUNG&)>& zeigen = {});
    // The rows of all these protocols, in one pass over the list.
    void RemoveProtokolle(const std::set<std::string>& ids);
    void SelectAll();
    // The rows of all these protocols, in one pass over the list.
    void SetTitelText(const std::set<std::string>& ids, const std::string& text);
    void SetFilterSpalten(const std::string& flags);
    const std::string& GetFilterSpalten() const { return m_filterSpalten; }
    // The row of a protocol's measurement, -1 when none; of several rows with that running
    // number the one after davor others, in list order.
    int FindZeile(const std::string& id, const std::string& lfdNr, int davor = 0) const;

    // Header click: flips the toggle of all measurement lists (the first click sorts descending).
    void OnColumnclick(int column);
    void SortItems(int parameter);
    // Header right-click over a column (-1 beside them).
    void OnHeaderRightClick(int spalte);

    // The title cache and the sort toggle live for the program's run; tests start afresh.
    static void ResetGemeinsamerZustand();

    void DrawItem(QPainter& painter, int row, const QRect& bounds, bool selected) const;

private:
    friend class CMessungsZeile;
    // The row when it is one of this list's, else null.
    CMessungsZeile* zeile(int row) const;
    // Text and sort form of one cell of the row, m being the row's measurement.
    void zelle(const CMessungsZeile& zeile, int spalte, const common::MESSUNG& m, std::string& text,
               std::string& sort) const;
    // The row refers to the protocol's measurement; the test-type name and the title path are
    // looked up once per test type and title.
    void verweise(CMessungsZeile& zeile, const common::CProtokoll& protokoll, int messung);
    // A new row with its record; one of the same protocol as the row before shares its lookups.
    CMessungsZeile* neueZeile(const common::CProtokoll& protokoll, int messung, const CMessungsZeile* vorige = nullptr);

    // A text the rows refer to, held by the list as long as its rows.
    const std::string* halte(const std::shared_ptr<const std::string>& text);

    common::ui::ProtokollListHooks m_hooks;
    // Title paths the rows refer to.
    std::map<const std::string*, std::shared_ptr<const std::string>> m_gehalten;
    // Test-type names by test type and variant, for the rows of this filling.
    std::map<std::pair<std::string, int>, std::shared_ptr<const std::string>> m_artNamen;
    int m_variante = 0;
    std::string m_praefix;
    std::string m_filterSpalten;
    int m_gruppe = 0;
    // Draws the lock marks, the same images as in the protocol list.
    common::ui::CProtokollListCtrl m_schloss;
    QObject* m_tasten = nullptr;
};

} // namespace browser::ui
