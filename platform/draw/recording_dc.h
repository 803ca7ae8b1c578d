#pragma once

#include "platform/core/result.h"
#include "platform/draw/device_context.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A device context that draws nothing and keeps every primitive with its logical coordinates,
// text, font, pen and brush, for tests of charts and printed pages. Its text metrics are fixed
// and independent of any installed font, so recorded pages are the same on every machine:
//   character (em) height e: -height, or height / 1.2 for a cell height, rounded;
//   cell height = round(1.2 e) (or the given cell height), ascent = round(0.8 cell),
//   descent = cell - ascent; every character is 0.5 e wide (average width rounded).
// The device it pretends to be is an A4 printer sheet at 600 dpi unless told otherwise.
class RecordingDC : public DeviceContext {
public:
    enum class Kind { Line, Polyline, Polygon, Rectangle, Ellipse, FillRect, Text, DrawText, Bitmap };

    struct Record {
        Kind kind = Kind::Line;
        std::vector<Point> points; // lines and polygons; for texts the baseline start (rounded)
        Rect rect;                 // shapes, drawText rectangles, bitmap destination
        std::string text;          // as given: Windows-1252 or Symbol bytes
        Font font;
        Pen pen;
        Brush brush;
        Color textColor = 0;
        BkMode bkMode = BkMode::Opaque;
        unsigned flags = 0;        // text alignment for Text, format for DrawText
        bool drawTextLine = false; // a line laid out by drawText
        bool clipped = false;      // a text cut at rect (drawText's, or the context's text clip)
        Point reference;           // textOut's reference point
        int height = 0;            // drawText's result
        bool oneToOne = false;
        Rect source;
        Size bitmapSize;
    };

    explicit RecordingDC(DeviceCaps caps = a4Printer());

    static DeviceCaps a4Printer();
    void setDeviceCaps(const DeviceCaps& caps) { m_caps = caps; }
    DeviceCaps deviceCaps() const override { return m_caps; }

    const std::vector<Record>& records() const { return m_records; }
    void clear() { m_records.clear(); }

    // Records as text, one line each (UTF-8; Symbol text shown as the characters it means).
    static std::string describe(const Record& record);
    std::string dump() const;

    static TextMetrics fixedMetrics(const Font& font);
    static double fixedWidth(const Font& font, std::string_view text);

protected:
    TextMetrics measureFont(const Font& font) override { return fixedMetrics(font); }
    double measureText(const Font& font, std::string_view text) override { return fixedWidth(font, text); }
    void doPolyline(const std::vector<Point>& points) override;
    void doPolygon(const std::vector<Point>& points) override;
    void doRectangle(const Rect& rect) override;
    void doEllipse(const Rect& rect) override;
    void doFillRect(const Rect& rect, const Brush& brush) override;
    void doText(const TextRun& run) override;
    void doBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& source, bool oneToOne) override;
    void onDrawText(std::string_view text, const Rect& rect, unsigned format, int height) override;

private:
    Record& add(Kind kind);

    DeviceCaps m_caps;
    std::vector<Record> m_records;
};

// Compares a recording with a golden file. When the environment variable LOR_UPDATE_GOLDEN is
// set to 1 the file is (re)written instead and the comparison passes. The error names the first
// line that differs.
Result<void> matchGolden(std::string_view actual, const std::filesystem::path& expectedFile);

} // namespace platform
