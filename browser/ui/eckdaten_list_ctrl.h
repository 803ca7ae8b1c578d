#pragma once

#include <QColor>

class QPainter;
class QRect;

namespace platform {
class ReportListControl;
}

// The key-data list of the selected protocol: name and value, no header, no selection mark.
namespace browser::ui {

class CEckdatenListCtrl {
public:
    void Attach(platform::ReportListControl* list);
    platform::ReportListControl* GetList() const { return m_list; }
    void SetBkColor(const QColor& farbe);
    void DrawItem(QPainter& painter, int row, const QRect& bounds) const;

private:
    platform::ReportListControl* m_list = nullptr;
    QColor m_hintergrund = Qt::white;
};

} // namespace browser::ui
