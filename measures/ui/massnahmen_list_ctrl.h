#pragma once

#include "platform/ui/controls.h"

class QPainter;

// The owner-drawn measure list: per row a yellow strip, the expand sign of a measure with
// titles, the tree lines of a title, a yellow box with the protocol count, the name and the
// other columns between thin lines. It reads everything from the row texts and the row record
// (item data: a ZEILENINFO pointer) and keeps nothing of its own.
namespace measures::ui {

class CMassnahmenListCtrl {
public:
    void Attach(platform::ReportListControl* list);
    platform::ReportListControl* list() const { return m_list; }
    void DrawItem(QPainter& p, const platform::ReportListControl::RowPaint& row) const;

private:
    platform::ReportListControl* m_list = nullptr;
};

} // namespace measures::ui
