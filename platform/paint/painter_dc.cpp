/*
 * Draws and measures in logical units through a QPainter that works in device pixels. Points are
 * converted by toDevice, pen widths and font heights by the units per pixel, and measured text
 * sizes are multiplied back into logical units. Pen, brush, colours and origins are read from
 * state() at each drawing call, so the outline calls simply overwrite the painter's pen and brush.
 * Measuring and text drawing share one cached font. On a painter that is begun later,
 * beginPainting must run after begin, since begin resets the render hints.
 */
#include "platform/paint/painter_dc.h"

#include "platform/draw/symbol_encoding.h"
#include "platform/paint/font_mapper.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

QColor qtColor(Color c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// The face decides how the bytes become Unicode. Measuring and drawing both convert here, so a
// measured width belongs to the same characters that are drawn.
QString toQString(const Font& font, std::string_view text)
{
    const std::u32string unicode = textToUnicode(font.face, text);
    return QString::fromUcs4(unicode.data(), static_cast<qsizetype>(unicode.size()));
}

} // namespace

// The painter must already be active: its device is dereferenced before the body runs.
PainterDC::PainterDC(QPainter& painter) : PainterDC(painter, capsOf(*painter.device())) {}

PainterDC::PainterDC(QPainter& painter, DeviceCaps caps) : m_painter(painter), m_caps(std::move(caps))
{
    beginPainting();
}

PainterDC::PainterDC(QPainter& painter, DeviceCaps caps, QPaintDevice& printer)
    : m_painter(painter), m_caps(std::move(caps)), m_printer(&printer)
{
    if (m_painter.isActive()) {
        beginPainting();
    }
}

void PainterDC::beginPainting()
{
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

QPaintDevice* PainterDC::measureDevice() const
{
    return m_painter.isActive() ? m_painter.device() : m_printer;
}

// The physical size equals the drawable size here, as for a surface without margins; the physical
// offsets are not set.
DeviceCaps PainterDC::capsOf(const QPaintDevice& device)
{
    DeviceCaps caps;
    caps.horzSizeMm = device.widthMM();
    caps.vertSizeMm = device.heightMM();
    caps.horzRes = device.width();
    caps.vertRes = device.height();
    caps.logPixelsX = device.logicalDpiX();
    caps.logPixelsY = device.logicalDpiY();
    caps.physicalWidth = device.width();
    caps.physicalHeight = device.height();
    caps.isPrinter = device.devType() == QInternal::Printer;
    return caps;
}

// The result stays fractional; callers that need whole pixels round it. With windowOrg.x 100, 10
// units per pixel and viewportOrg.x 5, x = 300 gives 200 / 10 + 5 = 25.
QPointF PainterDC::toDevice(double x, double y) const
{
    const State& s = state();
    return QPointF((x - s.windowOrg.x) / unitsPerPixelX() + s.viewportOrg.x,
                   pageDown() * (y - s.windowOrg.y) / unitsPerPixelY() + s.viewportOrg.y);
}

// Where an axis runs against the device's, the corners come out swapped; normalizing keeps width
// and height from being negative.
QRectF PainterDC::toDevice(const Rect& rect) const
{
    return QRectF(toDevice(rect.left, rect.top), toDevice(rect.right, rect.bottom)).normalized();
}

QPen PainterDC::qtPen(const Pen& pen) const
{
    if (pen.style == PenStyle::Null) {
        return QPen(Qt::NoPen);
    }
    QPen qp(qtColor(pen.color));
    if (pen.width <= 0) {
        qp.setWidth(0);
        qp.setCosmetic(true);
    } else {
        // A pen never gets thinner than one pixel: width 3 at 6 units per pixel would be 0.5 and
        // becomes 1.
        qp.setWidthF(std::max(1.0, pen.width / unitsPerPixelX()));
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
    }
    // Dashes and dots only for thin pens; a wider one draws solid, as the layouts were made with.
    if (pen.width <= 1) {
        switch (pen.style) {
        case PenStyle::Dash:
            qp.setStyle(Qt::DashLine);
            break;
        case PenStyle::Dot:
            qp.setStyle(Qt::DotLine);
            break;
        case PenStyle::DashDot:
            qp.setStyle(Qt::DashDotLine);
            break;
        default:
            break;
        }
    }
    return qp;
}

QBrush PainterDC::qtBrush(const Brush& brush)
{
    return brush.style == BrushStyle::Null ? QBrush(Qt::NoBrush) : QBrush(qtColor(brush.color));
}

// The cache holds one font and is keyed by the vertical scale too, because the same logical font
// has another pixel size after a change of mapping.
QFont PainterDC::qtFont(const Font& font)
{
    const double scale = unitsPerPixelY();
    if (m_hasCachedFont && m_cachedFont == font && m_cachedScale == scale) {
        return m_cachedQtFont;
    }
    double emPixels = std::abs(font.height) / scale;
    // A positive height is a cell height and is reduced to the character height; a negative one
    // already is the character height. So -120 at 10 units per pixel gives 12 pixels directly.
    if (font.height > 0) {
        emPixels *= FontMapper::emPerCell(font);
    }
    m_cachedQtFont = FontMapper::qtFont(font, emPixels, m_caps.logPixelsY);
    m_cachedFont = font;
    m_cachedScale = scale;
    m_hasCachedFont = true;
    return m_cachedQtFont;
}

TextMetrics PainterDC::measureFont(const Font& font)
{
    const QFontMetricsF fm(qtFont(font), measureDevice());
    const double sy = unitsPerPixelY();
    const double em = font.height < 0 ? -font.height : font.height * FontMapper::emPerCell(font);
    TextMetrics m;
    // Layout metrics are factors of the character height and need no device scale, unlike the
    // values of fm, which are pixels.
    if (const FontMapper::FaceMetrics layout = FontMapper::layoutMetrics(font.face); layout.ascent > 0) {
        m.ascent = static_cast<int>(std::lround(em * layout.ascent));
        m.descent = static_cast<int>(std::lround(em * layout.descent));
    } else {
        m.ascent = static_cast<int>(std::lround(fm.ascent() * sy));
        m.descent = static_cast<int>(std::lround(fm.descent() * sy));
    }
    // Summed from the rounded parts so that height is exactly ascent plus descent. With ascent 93,
    // descent 22 and a character height of 100, height is 115 and the internal leading 15.
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - static_cast<int>(std::lround(em)));
    m.aveCharWidth = static_cast<int>(std::lround(fm.averageCharWidth() * unitsPerPixelX()));
    return m;
}

// The width is returned unrounded, in logical units.
double PainterDC::measureText(const Font& font, std::string_view text)
{
    const QFontMetricsF fm(qtFont(font), measureDevice());
    return fm.horizontalAdvance(toQString(font, text)) * unitsPerPixelX();
}

void PainterDC::doPolyline(const std::vector<Point>& points)
{
    QPolygonF poly;
    for (const Point& p : points) {
        poly << toDevice(p.x, p.y);
    }
    m_painter.setPen(qtPen(state().pen));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(poly);
}

// Odd-even filling leaves areas enclosed twice empty, such as the centre of a five-pointed star
// drawn in one stroke.
void PainterDC::doPolygon(const std::vector<Point>& points)
{
    QPolygonF poly;
    for (const Point& p : points) {
        poly << toDevice(p.x, p.y);
    }
    m_painter.setPen(qtPen(state().pen));
    m_painter.setBrush(qtBrush(state().brush));
    m_painter.drawPolygon(poly, Qt::OddEvenFill);
}

void PainterDC::doRectangle(const Rect& rect)
{
    m_painter.setPen(qtPen(state().pen));
    m_painter.setBrush(qtBrush(state().brush));
    // GDI draws a rectangle on whole device pixels and leaves out its right and bottom edges:
    // the outline of (0, 0, w, h) runs through the pixels 0 to w - 1 and 0 to h - 1. Qt's stroke
    // runs through w and h, one pixel past them, so a frame drawn round a whole window (a screen
    // chart's) would lose its right and bottom lines whenever the sizes round up.
    const QRectF d = toDevice(rect);
    const int links = static_cast<int>(std::lround(d.left()));
    const int oben = static_cast<int>(std::lround(d.top()));
    const int rechts = static_cast<int>(std::lround(d.right()));
    const int unten = static_cast<int>(std::lround(d.bottom()));
    // Below two pixels the size less one would be zero or negative, so the unrounded rectangle is
    // drawn instead. Edges at 0.4 and 99.6 round to 0 and 100, and the outline then runs through
    // pixels 0 to 99.
    if (rechts - links < 2 || unten - oben < 2) {
        m_painter.drawRect(d);
        return;
    }
    m_painter.drawRect(QRect(links, oben, rechts - links - 1, unten - oben - 1));
}

void PainterDC::doEllipse(const Rect& rect)
{
    m_painter.setPen(qtPen(state().pen));
    m_painter.setBrush(qtBrush(state().brush));
    m_painter.drawEllipse(toDevice(rect));
}

// Uses the brush passed in, not the one in state(), and draws no outline.
void PainterDC::doFillRect(const Rect& rect, const Brush& brush)
{
    m_painter.fillRect(toDevice(rect), qtBrush(brush));
}

void PainterDC::doText(const TextRun& run)
{
    const QFont font = qtFont(run.font);
    const QString text = toQString(run.font, run.text);
    const double sx = unitsPerPixelX();
    const double sy = unitsPerPixelY();

    m_painter.save();
    // The clip is set before the translation and rotation, so it stays upright on the page while
    // the text turns. Intersecting keeps a clip already in force.
    if (run.clip) {
        m_painter.setClipRect(toDevice(*run.clip), Qt::IntersectClip);
    }
    // Moves the origin to the start of the baseline: rotation turns about that point, and
    // background and text are both placed relative to (0, 0).
    m_painter.translate(toDevice(run.baseX, run.baseY));
    if (run.angle != 0) {
        // Counter-clockwise on the page; the device's y grows downward.
        m_painter.rotate(-run.angle);
    }
    // Filled after the rotation, so the background turns with the text, and before drawText, which
    // would otherwise be covered.
    if (state().bkMode == BkMode::Opaque) {
        const double ascent = run.metrics.ascent / sy;
        const double descent = run.metrics.descent / sy;
        m_painter.fillRect(QRectF(0, -ascent, run.width / sx, ascent + descent), qtColor(state().bkColor));
    }
    m_painter.setFont(font);
    m_painter.setPen(qtColor(state().textColor));
    m_painter.drawText(QPointF(0, 0), text);
    m_painter.restore();
}

void PainterDC::doBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& source, bool oneToOne)
{
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            line[x] = bitmap.pixel(x, y) | 0xFF000000u; // drawn opaque, as bitmaps are copied
        }
    }
    // Parts of source outside the bitmap come out black, as copy fills them with zero.
    QImage part = image.copy(QRect(source.left, source.top, source.width(), source.height()));
    const QPointF topLeft = toDevice(dest.left, dest.top);
    // One-to-one drawing uses only the top left corner of dest; its size is ignored and nothing is
    // mirrored.
    if (oneToOne) {
        m_painter.drawImage(topLeft, part);
        return;
    }
    const QPointF bottomRight = toDevice(dest.right, dest.bottom);
    const bool mirrorX = bottomRight.x() < topLeft.x();
    const bool mirrorY = bottomRight.y() < topLeft.y();
    // The normalized target below loses the direction of the corners, so the image itself is
    // flipped. A left edge at 300 and a right edge at 100 give a mirrored image drawn from 100 to
    // 300.
    if (mirrorX || mirrorY) {
        part = part.mirrored(mirrorX, mirrorY);
    }
    m_painter.save();
    // Without smoothing, scaled pixels keep their source colours instead of being blended with
    // their neighbours.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.drawImage(QRectF(topLeft, bottomRight).normalized(), part);
    m_painter.restore();
}

} // namespace platform
