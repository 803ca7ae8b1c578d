#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Value types of the drawing layer. Coordinates are logical units of the device context they are
// used with: pixels in the text mapping, 0.01 mm with y upward in the metric one. Text is
// Windows-1252.
namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

// Edges as given, never normalised: with y upward a rectangle's top is usually greater than its
// bottom, so height() is negative there, as the callers expect.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// 0x00BBGGRR, the layout of the stored colour values.
using Color = std::uint32_t;

constexpr Color rgb(int r, int g, int b)
{
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Color c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Color c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Color c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

enum class MapMode {
    Text,     // one logical unit = one device pixel, y downward
    HiMetric, // one logical unit = 0.01 mm, y upward
};

// A logical font. height < 0: character (em) height; height > 0: cell height (ascent + descent);
// 0: a default height. Escapement in tenths of a degree, counter-clockwise in the device's y-down
// frame (DeviceContext::textAngle turns it into the angle seen on the page). The face "Symbol"
// means the text is in the Symbol encoding.
struct Font {
    std::string face = "MS Sans Serif";
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const Font&) const = default;
};

constexpr int kFwNormal = 400;
constexpr int kFwBold = 700;

enum class PenStyle { Solid, Dash, Dot, DashDot, Null };

// Width in logical units; 0 draws one device pixel whatever the mapping. As on Windows, a
// dashed or dotted pen wider than 1 draws solid.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 0;
    Color color = 0;
    bool operator==(const Pen&) const = default;
};

enum class BrushStyle { Solid, Null };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = rgb(255, 255, 255);
    bool operator==(const Brush&) const = default;
};

inline Brush solidBrush(Color c)
{
    return Brush{BrushStyle::Solid, c};
}
inline Brush nullBrush()
{
    return Brush{BrushStyle::Null, 0};
}

enum class BkMode { Transparent = 1, Opaque = 2 };

// Text alignment bits (same values as the stored and documented flag words).
constexpr unsigned kTaNoUpdateCp = 0;
constexpr unsigned kTaUpdateCp = 1;
constexpr unsigned kTaLeft = 0;
constexpr unsigned kTaRight = 2;
constexpr unsigned kTaCenter = 6;
constexpr unsigned kTaTop = 0;
constexpr unsigned kTaBottom = 8;
constexpr unsigned kTaBaseline = 24;
constexpr unsigned kTaHorizontalMask = 6;
constexpr unsigned kTaVerticalMask = 24;

// drawText format bits.
constexpr unsigned kDtTop = 0x0;
constexpr unsigned kDtLeft = 0x0;
constexpr unsigned kDtCenter = 0x1;
constexpr unsigned kDtRight = 0x2;
constexpr unsigned kDtVCenter = 0x4;
constexpr unsigned kDtBottom = 0x8;
constexpr unsigned kDtWordBreak = 0x10;
constexpr unsigned kDtSingleLine = 0x20;
constexpr unsigned kDtExpandTabs = 0x40;
constexpr unsigned kDtNoClip = 0x100;
constexpr unsigned kDtCalcRect = 0x400;
constexpr unsigned kDtNoPrefix = 0x800;
constexpr unsigned kDtEndEllipsis = 0x8000;

// Metrics of a font in logical units (always positive magnitudes).
struct TextMetrics {
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int aveCharWidth = 0;
};

// A bitmap independent of any device: top row first, pixels 0xAARRGGBB.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * height; }
    std::uint32_t pixel(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// The values of a device that the pages read. Sizes of the printable area in mm and pixels,
// of the whole sheet in pixels, and where the printable area starts on the sheet.
struct DeviceCaps {
    int horzSizeMm = 0;
    int vertSizeMm = 0;
    int horzRes = 0;
    int vertRes = 0;
    int logPixelsX = 96;
    int logPixelsY = 96;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    bool isPrinter = false;
    std::string deviceName;
};

} // namespace platform
