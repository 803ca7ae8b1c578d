#include "platform/draw/recording_dc.h"

#include "platform/core/files.h"
#include "platform/draw/symbol_encoding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace platform {

namespace {

constexpr int kA4WidthMm = 210;
constexpr int kA4HeightMm = 297;
constexpr int kRecordingDpi = 600;

int roundToInt(double v)
{
    return static_cast<int>(std::lround(v));
}

int emHeight(const Font& font)
{
    if (font.height < 0) {
        return -font.height;
    }
    return roundToInt(font.height / 1.2);
}

std::string colorText(Color c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", redOf(c), greenOf(c), blueOf(c));
    return buf;
}

std::string penText(const Pen& pen)
{
    static constexpr const char* kStyles[] = {"solid", "dash", "dot", "dashdot", "null"};
    return std::string(kStyles[static_cast<int>(pen.style)]) + "/" + std::to_string(pen.width) + "/" +
           colorText(pen.color);
}

std::string brushText(const Brush& brush)
{
    return brush.style == BrushStyle::Null ? "null" : colorText(brush.color);
}

std::string fontText(const Font& font)
{
    std::string s = font.face + "/" + std::to_string(font.height) + "/w" + std::to_string(font.weight);
    if (font.escapement != 0) {
        s += "/e" + std::to_string(font.escapement);
    }
    if (font.italic) {
        s += "/i";
    }
    if (font.underline) {
        s += "/u";
    }
    return s;
}

std::string pointText(Point p)
{
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

std::string rectText(const Rect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

std::string quoted(const Font& font, std::string_view text)
{
    std::string s = "\"";
    for (const char c : unicodeToUtf8(textToUnicode(font.face, text))) {
        if (c == '"' || c == '\\') {
            s += '\\';
        }
        if (c == '\n') {
            s += "\\n";
        } else if (c == '\r') {
            s += "\\r";
        } else {
            s += c;
        }
    }
    return s + "\"";
}

std::string alignText(unsigned align)
{
    std::string s;
    const unsigned h = align & kTaHorizontalMask;
    s += h == kTaCenter ? "center" : h == kTaRight ? "right" : "left";
    const unsigned v = align & kTaVerticalMask;
    s += v == kTaBaseline ? "|baseline" : v == kTaBottom ? "|bottom" : "|top";
    if (align & kTaUpdateCp) {
        s += "|updatecp";
    }
    return s;
}

std::string formatText(unsigned format)
{
    static constexpr struct {
        unsigned bit;
        const char* name;
    } kNames[] = {
        {kDtCenter, "center"},           {kDtRight, "right"},
        {kDtVCenter, "vcenter"},         {kDtBottom, "bottom"},
        {kDtWordBreak, "wordbreak"},     {kDtSingleLine, "singleline"},
        {kDtExpandTabs, "expandtabs"},   {kDtNoClip, "noclip"},
        {kDtCalcRect, "calcrect"},       {kDtNoPrefix, "noprefix"},
        {kDtEndEllipsis, "endellipsis"},
    };
    std::string s;
    for (const auto& n : kNames) {
        if (format & n.bit) {
            s += (s.empty() ? "" : "|") + std::string(n.name);
        }
    }
    return s.empty() ? "left|top" : s;
}

} // namespace

RecordingDC::RecordingDC(DeviceCaps caps) : m_caps(std::move(caps)) {}

DeviceCaps RecordingDC::a4Printer()
{
    DeviceCaps caps;
    caps.horzSizeMm = kA4WidthMm;
    caps.vertSizeMm = kA4HeightMm;
    caps.logPixelsX = kRecordingDpi;
    caps.logPixelsY = kRecordingDpi;
    caps.horzRes = roundToInt(kA4WidthMm * kRecordingDpi / 25.4);
    caps.vertRes = roundToInt(kA4HeightMm * kRecordingDpi / 25.4);
    caps.physicalWidth = caps.horzRes;
    caps.physicalHeight = caps.vertRes;
    caps.isPrinter = true;
    caps.deviceName = "Aufzeichnung";
    return caps;
}

TextMetrics RecordingDC::fixedMetrics(const Font& font)
{
    const int em = emHeight(font);
    TextMetrics m;
    m.height = font.height > 0 ? font.height : roundToInt(em * 1.2);
    m.ascent = roundToInt(m.height * 0.8);
    m.descent = m.height - m.ascent;
    m.internalLeading = m.height - em;
    m.aveCharWidth = roundToInt(em * 0.5);
    return m;
}

double RecordingDC::fixedWidth(const Font& font, std::string_view text)
{
    return static_cast<double>(text.size()) * emHeight(font) * 0.5;
}

RecordingDC::Record& RecordingDC::add(Kind kind)
{
    Record& r = m_records.emplace_back();
    r.kind = kind;
    r.pen = state().pen;
    r.brush = state().brush;
    return r;
}

void RecordingDC::doPolyline(const std::vector<Point>& points)
{
    add(points.size() == 2 ? Kind::Line : Kind::Polyline).points = points;
}

void RecordingDC::doPolygon(const std::vector<Point>& points)
{
    add(Kind::Polygon).points = points;
}

void RecordingDC::doRectangle(const Rect& rect)
{
    add(Kind::Rectangle).rect = rect;
}

void RecordingDC::doEllipse(const Rect& rect)
{
    add(Kind::Ellipse).rect = rect;
}

void RecordingDC::doFillRect(const Rect& rect, const Brush& brush)
{
    Record& r = add(Kind::FillRect);
    r.rect = rect;
    r.brush = brush;
}

void RecordingDC::doText(const TextRun& run)
{
    Record& r = add(Kind::Text);
    r.points = {Point{roundToInt(run.baseX), roundToInt(run.baseY)}};
    r.text = run.text;
    r.font = run.font;
    r.textColor = state().textColor;
    r.bkMode = state().bkMode;
    r.flags = run.textAlign;
    r.reference = run.reference;
    r.drawTextLine = run.fromDrawText;
    if (run.clip) {
        r.rect = *run.clip;
        r.clipped = true;
    }
}

void RecordingDC::doBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& source, bool oneToOne)
{
    Record& r = add(Kind::Bitmap);
    r.rect = dest;
    r.source = source;
    r.oneToOne = oneToOne;
    r.bitmapSize = Size{bitmap.width, bitmap.height};
}

void RecordingDC::onDrawText(std::string_view text, const Rect& rect, unsigned format, int height)
{
    Record& r = add(Kind::DrawText);
    r.text = std::string(text);
    r.rect = rect;
    r.flags = format;
    r.height = height;
    r.font = effectiveFont(state().font);
    r.textColor = state().textColor;
    r.bkMode = state().bkMode;
}

std::string RecordingDC::describe(const Record& r)
{
    std::ostringstream out;
    switch (r.kind) {
    case Kind::Line:
    case Kind::Polyline:
    case Kind::Polygon:
        out << (r.kind == Kind::Line ? "line" : r.kind == Kind::Polyline ? "polyline" : "polygon");
        for (const Point& p : r.points) {
            out << ' ' << pointText(p);
        }
        out << " pen=" << penText(r.pen);
        if (r.kind == Kind::Polygon) {
            out << " brush=" << brushText(r.brush);
        }
        break;
    case Kind::Rectangle:
    case Kind::Ellipse:
        out << (r.kind == Kind::Rectangle ? "rectangle " : "ellipse ") << rectText(r.rect) << " pen=" << penText(r.pen)
            << " brush=" << brushText(r.brush);
        break;
    case Kind::FillRect:
        out << "fill " << rectText(r.rect) << " brush=" << brushText(r.brush);
        break;
    case Kind::Text:
        out << (r.drawTextLine ? "  line " : "text ") << pointText(r.reference) << ' ' << alignText(r.flags)
            << " base=" << pointText(r.points.front()) << ' ' << quoted(r.font, r.text) << " font=" << fontText(r.font)
            << " color=" << colorText(r.textColor) << (r.bkMode == BkMode::Transparent ? " transparent" : " opaque");
        // A drawText line is cut at its rectangle, which its drawtext record names.
        if (r.clipped && !r.drawTextLine) {
            out << " clip=" << rectText(r.rect);
        }
        break;
    case Kind::DrawText:
        out << "drawtext " << rectText(r.rect) << ' ' << formatText(r.flags) << ' ' << quoted(r.font, r.text)
            << " font=" << fontText(r.font) << " height=" << r.height;
        break;
    case Kind::Bitmap:
        out << "bitmap " << r.bitmapSize.cx << 'x' << r.bitmapSize.cy << " source=" << rectText(r.source)
            << (r.oneToOne ? " 1:1 " : " stretch ") << rectText(r.rect);
        break;
    }
    return out.str();
}

std::string RecordingDC::dump() const
{
    std::string s;
    for (const Record& r : m_records) {
        s += describe(r);
        s += '\n';
    }
    return s;
}

Result<void> matchGolden(std::string_view actual, const std::filesystem::path& expectedFile)
{
    const char* update = std::getenv("LOR_UPDATE_GOLDEN");
    if (update != nullptr && std::string_view(update) == "1") {
        return writeBinaryFile(expectedFile, actual);
    }
    Result<std::string> expected = readBinaryFile(expectedFile);
    if (!expected) {
        return makeError(expected.error().code, "golden file missing; run with LOR_UPDATE_GOLDEN=1 to create it",
                         expectedFile.string());
    }
    if (expected.value() == actual) {
        return {};
    }
    std::istringstream a{std::string(actual)};
    std::istringstream e{expected.value()};
    std::string la;
    std::string le;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreE = static_cast<bool>(std::getline(e, le));
        if (!moreA && !moreE) {
            break;
        }
        if (!moreA || !moreE || la != le) {
            return makeError(0,
                             "line " + std::to_string(line) + " differs\n  expected: " + (moreE ? le : "<end>") +
                                 "\n  actual:   " + (moreA ? la : "<end>"),
                             expectedFile.string());
        }
    }
    return makeError(0, "files differ in line ends", expectedFile.string());
}

} // namespace platform
