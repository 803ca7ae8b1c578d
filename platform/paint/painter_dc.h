#pragma once

#include "platform/draw/device_context.h"

#include <QBrush>
#include <QFont>
#include <QPen>

class QPainter;
class QPaintDevice;

namespace platform {

// The device context of a screen control, printer page or PDF page, drawing with a QPainter.
// Logical points are mapped to device points here; the painter never gets a mirroring transform,
// so text stays upright and rotates only by its font's escapement. The painter's own transform
// (for example a child control's offset) stays in force beneath the mapping.
class PainterDC : public DeviceContext {
public:
    // The device values are taken from the painter's device.
    explicit PainterDC(QPainter& painter);
    // Printing passes the sheet values of the printer.
    PainterDC(QPainter& painter, DeviceCaps caps);
    // A print job not opened yet: text is measured on the printer until the painter is begun on
    // it, so that a client can count its pages before the job starts. Whoever begins the painter
    // calls beginPainting afterwards.
    PainterDC(QPainter& painter, DeviceCaps caps, QPaintDevice& printer);
    void beginPainting();

    DeviceCaps deviceCaps() const override { return m_caps; }
    static DeviceCaps capsOf(const QPaintDevice& device);

    QPainter& painter() { return m_painter; }

protected:
    TextMetrics measureFont(const Font& font) override;
    double measureText(const Font& font, std::string_view text) override;
    void doPolyline(const std::vector<Point>& points) override;
    void doPolygon(const std::vector<Point>& points) override;
    void doRectangle(const Rect& rect) override;
    void doEllipse(const Rect& rect) override;
    void doFillRect(const Rect& rect, const Brush& brush) override;
    void doText(const TextRun& run) override;
    void doBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& source, bool oneToOne) override;

private:
    QPointF toDevice(double x, double y) const;
    QRectF toDevice(const Rect& rect) const;
    QPen qtPen(const Pen& pen) const;
    static QBrush qtBrush(const Brush& brush);
    QFont qtFont(const Font& font);

    // The device measured on: the painter's while it is active, else the printer given.
    QPaintDevice* measureDevice() const;

    QPainter& m_painter;
    DeviceCaps m_caps;
    QPaintDevice* m_printer = nullptr;
    // The last font asked for and its Qt form: pages draw many texts in a row in one font.
    Font m_cachedFont;
    QFont m_cachedQtFont;
    double m_cachedScale = 0;
    bool m_hasCachedFont = false;
};

} // namespace platform
