#pragma once

#include "platform/draw/draw_types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One drawing surface (screen control, printer page, PDF page or a recording for tests) seen the
// way charts and printed pages are written: logical coordinates in the chosen mapping (pixels with
// y downward, or 0.01 mm with y upward and the origin at the top left, so visible y is negative),
// one selected font, pen and brush, text colours and alignment, a current position, and a stack of
// saved states. Text is Windows-1252, or Symbol-encoded when the face is "Symbol".
//
// This class keeps the state and does the text layout (alignment, rotation, line breaking); a
// concrete device only measures text and draws the primitives handed to it in logical units.
class DeviceContext {
public:
    // Everything a saveDC() keeps.
    struct State {
        MapMode mapMode = MapMode::Text;
        Point windowOrg;
        Point viewportOrg;
        Font font;
        Pen pen;
        Brush brush;
        Color textColor = 0;
        Color bkColor = rgb(255, 255, 255);
        BkMode bkMode = BkMode::Opaque;
        unsigned textAlign = kTaLeft | kTaTop;
        Point currentPosition;
        std::optional<Rect> textClip;
    };

    // One piece of text as placed: baseline start in logical units (fractions kept), angle in
    // degrees counter-clockwise as seen on the page (textAngle), width in logical units, and the
    // call that produced it.
    struct TextRun {
        std::string text;
        Font font;
        double baseX = 0;
        double baseY = 0;
        double angle = 0;
        double width = 0;
        TextMetrics metrics;
        std::optional<Rect> clip;
        Point reference;        // the point the caller gave (textOut) or the line's top left (drawText)
        unsigned textAlign = 0; // alignment in force for textOut; kTaLeft | kTaTop for drawText lines
        bool fromDrawText = false;
    };

    DeviceContext() = default;
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    virtual ~DeviceContext();

    // Mapping. Each setter returns the previous value.
    MapMode setMapMode(MapMode mode);
    MapMode mapMode() const { return m_state.mapMode; }
    Point setWindowOrg(int x, int y);
    Point setViewportOrg(int x, int y);
    Point windowOrg() const { return m_state.windowOrg; }
    Point viewportOrg() const { return m_state.viewportOrg; }
    // Logical units per device pixel are fixed by the mapping and the device resolution.
    Point logicalToDevice(Point p) const;
    Point deviceToLogical(Point p) const;
    // A size in device pixels as 0.01 mm (both positive), whatever the mapping.
    Size devicePixelsToHiMetric(Size pixels) const;

    // Objects. Selecting returns the object selected before, to be selected back.
    Font selectFont(const Font& font);
    Pen selectPen(const Pen& pen);
    Brush selectBrush(const Brush& brush);
    const Font& font() const { return m_state.font; }
    const Pen& pen() const { return m_state.pen; }
    const Brush& brush() const { return m_state.brush; }

    Color setTextColor(Color color);
    Color setBkColor(Color color);
    BkMode setBkMode(BkMode mode);
    unsigned setTextAlign(unsigned align);
    // Texts drawn from now on are cut at the rectangle (logical units), as a clip rectangle cuts
    // them in GDI; none draws them whole. saveDC keeps it and restoreDC brings back the one
    // before. Lines and shapes are not cut: printed pages cut only the texts of their cells.
    // Returns the rectangle in force before.
    std::optional<Rect> setTextClip(const std::optional<Rect>& rect);
    const std::optional<Rect>& textClip() const { return m_state.textClip; }
    Color textColor() const { return m_state.textColor; }
    Color bkColor() const { return m_state.bkColor; }
    BkMode bkMode() const { return m_state.bkMode; }
    unsigned textAlign() const { return m_state.textAlign; }

    // Lines and shapes with the selected pen (and brush for closed shapes).
    Point moveTo(int x, int y);
    bool lineTo(int x, int y);
    Point currentPosition() const { return m_state.currentPosition; }
    bool polyline(const std::vector<Point>& points);
    bool polygon(const std::vector<Point>& points);
    bool rectangle(int left, int top, int right, int bottom);
    bool rectangle(const Rect& r) { return rectangle(r.left, r.top, r.right, r.bottom); }
    bool ellipse(int left, int top, int right, int bottom);
    bool ellipse(const Rect& r) { return ellipse(r.left, r.top, r.right, r.bottom); }
    // Fills without outline; the selected brush is not touched.
    void fillRect(const Rect& rect, const Brush& brush);

    // Text at a reference point by the text alignment, in one line (a line break in it stands as
    // a blank); with kTaUpdateCp the current position is the reference point and moves by the
    // text's advance afterwards.
    bool textOut(int x, int y, std::string_view text);
    // Text in a rectangle by the kDt* format bits; returns the height of the text in logical units
    // (positive). With kDtCalcRect nothing is drawn and rect's right and bottom are set to what
    // the text needs.
    int drawText(std::string_view text, Rect& rect, unsigned format);
    // Width and cell height of the text in the selected font, in logical units.
    Size textExtent(std::string_view text);
    TextMetrics textMetrics();

    // Bitmaps. drawBitmap puts one bitmap pixel on one device pixel with the top left corner at
    // (x, y); stretchBitmap scales the source part (pixels from the top left) into the rectangle,
    // mirrored when the rectangle's edges are reversed on the device.
    bool drawBitmap(int x, int y, const Bitmap& bitmap, const Rect& source);
    bool drawBitmap(int x, int y, const Bitmap& bitmap) { return drawBitmap(x, y, bitmap, wholeBitmap(bitmap)); }
    bool stretchBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source);
    bool stretchBitmap(const Rect& dest, const Bitmap& bitmap)
    {
        return stretchBitmap(dest, bitmap, wholeBitmap(bitmap));
    }

    // Returns the saved level (from 1), 0 on failure. restoreDC(-1) restores the last save,
    // restoreDC(n) the state of level n, dropping the later ones.
    int saveDC();
    bool restoreDC(int level);

    virtual DeviceCaps deviceCaps() const = 0;

    const State& state() const { return m_state; }

    static Rect wholeBitmap(const Bitmap& b) { return Rect{0, 0, b.width, b.height}; }

protected:
    // Measuring, in logical units of the current mapping.
    virtual TextMetrics measureFont(const Font& font) = 0;
    virtual double measureText(const Font& font, std::string_view text) = 0;

    // Drawing, in logical units; state() holds pen, brush, colours and the mapping.
    virtual void doPolyline(const std::vector<Point>& points) = 0;
    virtual void doPolygon(const std::vector<Point>& points) = 0;
    virtual void doRectangle(const Rect& rect) = 0;
    virtual void doEllipse(const Rect& rect) = 0;
    virtual void doFillRect(const Rect& rect, const Brush& brush) = 0;
    virtual void doText(const TextRun& run) = 0;
    virtual void doBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& source, bool oneToOne) = 0;
    // Called once per drawText before its lines are drawn (not for kDtCalcRect).
    virtual void onDrawText(std::string_view text, const Rect& rect, unsigned format, int height) {}

    // Logical units per device pixel along x and y (positive).
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;
    // +1 when logical y grows down the page, -1 when it grows upward.
    int pageDown() const { return m_state.mapMode == MapMode::HiMetric ? -1 : 1; }
    // The angle in degrees, counter-clockwise as seen on the page, by which a text in this font
    // turns. The escapement counts counter-clockwise in the device's y-down frame; a mapping with
    // y upward mirrors the frame, so there it turns the text clockwise as seen (2700 runs upward).
    double textAngle(const Font& font) const { return pageDown() * font.escapement / 10.0; }
    // The font with a zero height replaced by the default height of the mapping.
    Font effectiveFont(const Font& font) const;

private:
    struct Line {
        std::string text;
        double width = 0;
    };
    std::vector<Line> layoutLines(std::string_view text, int maxWidth, unsigned format);

    State m_state;
    std::vector<State> m_saved;
};

} // namespace platform
