#include "platform/draw/device_context.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

namespace {

constexpr double kHiMetricPerInch = 2540.0;
constexpr int kDefaultFontPoints = 12;
constexpr int kTabStopChars = 8;

// The common part of two rectangles, its edges in the orientation of the first (y may grow
// upward); an empty common part gives an empty rectangle.
Rect intersect(const Rect& a, const Rect& b)
{
    const int left = std::max(std::min(a.left, a.right), std::min(b.left, b.right));
    const int right = std::max(left, std::min(std::max(a.left, a.right), std::max(b.left, b.right)));
    const int low = std::max(std::min(a.top, a.bottom), std::min(b.top, b.bottom));
    const int high = std::max(low, std::min(std::max(a.top, a.bottom), std::max(b.top, b.bottom)));
    const bool xDown = a.left <= a.right;
    const bool yDown = a.top <= a.bottom;
    return Rect{xDown ? left : right, yDown ? low : high, xDown ? right : left, yDown ? high : low};
}

// The text with every line break (CR LF, a lone CR or a lone LF) replaced by one blank.
std::string singleLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += ' ';
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

int roundToInt(double v)
{
    return static_cast<int>(std::lround(v));
}

std::string stripPrefixes(std::string_view text)
{
    // "&&" is a literal ampersand; a single "&" only marks the mnemonic and is not shown.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        } else if (text[i] == '&') {
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string expandTabs(std::string_view text)
{
    std::string out;
    std::size_t column = 0;
    for (const char c : text) {
        if (c == '\t') {
            const std::size_t spaces = kTabStopChars - column % kTabStopChars;
            out.append(spaces, ' ');
            column += spaces;
        } else {
            out += c;
            column = (c == '\n' || c == '\r') ? 0 : column + 1;
        }
    }
    return out;
}

std::vector<std::string> splitParagraphs(std::string_view text)
{
    std::vector<std::string> out;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            current += c;
        }
    }
    out.push_back(current);
    return out;
}

} // namespace

DeviceContext::~DeviceContext() = default;

MapMode DeviceContext::setMapMode(MapMode mode)
{
    return std::exchange(m_state.mapMode, mode);
}

Point DeviceContext::setWindowOrg(int x, int y)
{
    return std::exchange(m_state.windowOrg, Point{x, y});
}

Point DeviceContext::setViewportOrg(int x, int y)
{
    return std::exchange(m_state.viewportOrg, Point{x, y});
}

double DeviceContext::unitsPerPixelX() const
{
    if (m_state.mapMode == MapMode::Text) {
        return 1.0;
    }
    return kHiMetricPerInch / std::max(1, deviceCaps().logPixelsX);
}

double DeviceContext::unitsPerPixelY() const
{
    if (m_state.mapMode == MapMode::Text) {
        return 1.0;
    }
    return kHiMetricPerInch / std::max(1, deviceCaps().logPixelsY);
}

Point DeviceContext::logicalToDevice(Point p) const
{
    const double dx = (p.x - m_state.windowOrg.x) / unitsPerPixelX();
    const double dy = pageDown() * (p.y - m_state.windowOrg.y) / unitsPerPixelY();
    return Point{roundToInt(dx) + m_state.viewportOrg.x, roundToInt(dy) + m_state.viewportOrg.y};
}

Point DeviceContext::deviceToLogical(Point p) const
{
    const double lx = (p.x - m_state.viewportOrg.x) * unitsPerPixelX();
    const double ly = pageDown() * (p.y - m_state.viewportOrg.y) * unitsPerPixelY();
    return Point{roundToInt(lx) + m_state.windowOrg.x, roundToInt(ly) + m_state.windowOrg.y};
}

Size DeviceContext::devicePixelsToHiMetric(Size pixels) const
{
    const DeviceCaps caps = deviceCaps();
    return Size{roundToInt(pixels.cx * kHiMetricPerInch / std::max(1, caps.logPixelsX)),
                roundToInt(pixels.cy * kHiMetricPerInch / std::max(1, caps.logPixelsY))};
}

Font DeviceContext::selectFont(const Font& font)
{
    return std::exchange(m_state.font, font);
}

Pen DeviceContext::selectPen(const Pen& pen)
{
    return std::exchange(m_state.pen, pen);
}

Brush DeviceContext::selectBrush(const Brush& brush)
{
    return std::exchange(m_state.brush, brush);
}

Color DeviceContext::setTextColor(Color color)
{
    return std::exchange(m_state.textColor, color);
}

Color DeviceContext::setBkColor(Color color)
{
    return std::exchange(m_state.bkColor, color);
}

BkMode DeviceContext::setBkMode(BkMode mode)
{
    return std::exchange(m_state.bkMode, mode);
}

unsigned DeviceContext::setTextAlign(unsigned align)
{
    return std::exchange(m_state.textAlign, align);
}

Font DeviceContext::effectiveFont(const Font& font) const
{
    if (font.height != 0) {
        return font;
    }
    // A 12 point character height, as a program gets without choosing a size.
    const double points = kDefaultFontPoints / 72.0;
    const double em = m_state.mapMode == MapMode::Text ? points * deviceCaps().logPixelsY : points * kHiMetricPerInch;
    Font f = font;
    f.height = -roundToInt(em);
    return f;
}

Point DeviceContext::moveTo(int x, int y)
{
    return std::exchange(m_state.currentPosition, Point{x, y});
}

bool DeviceContext::lineTo(int x, int y)
{
    doPolyline({m_state.currentPosition, Point{x, y}});
    m_state.currentPosition = Point{x, y};
    return true;
}

bool DeviceContext::polyline(const std::vector<Point>& points)
{
    if (points.size() < 2) {
        return false;
    }
    doPolyline(points);
    return true;
}

bool DeviceContext::polygon(const std::vector<Point>& points)
{
    if (points.size() < 2) {
        return false;
    }
    doPolygon(points);
    return true;
}

bool DeviceContext::rectangle(int left, int top, int right, int bottom)
{
    doRectangle(Rect{left, top, right, bottom});
    return true;
}

bool DeviceContext::ellipse(int left, int top, int right, int bottom)
{
    doEllipse(Rect{left, top, right, bottom});
    return true;
}

void DeviceContext::fillRect(const Rect& rect, const Brush& brush)
{
    if (brush.style != BrushStyle::Null) {
        doFillRect(rect, brush);
    }
}

std::optional<Rect> DeviceContext::setTextClip(const std::optional<Rect>& rect)
{
    std::optional<Rect> old = m_state.textClip;
    m_state.textClip = rect;
    return old;
}

bool DeviceContext::textOut(int x, int y, std::string_view original)
{
    const Font f = effectiveFont(m_state.font);
    const bool updateCp = (m_state.textAlign & kTaUpdateCp) != 0;
    const Point ref = updateCp ? m_state.currentPosition : Point{x, y};

    // One line: a line break of a multi-line input (a remark) stands as one blank between the
    // words it separates, which the fonts would otherwise run together.
    const std::string text = singleLine(original);
    TextRun run;
    run.text = text;
    run.font = f;
    run.metrics = measureFont(f);
    run.width = text.empty() ? 0.0 : measureText(f, text);
    run.angle = textAngle(f);
    run.reference = ref;
    run.textAlign = m_state.textAlign;
    run.clip = m_state.textClip;

    // Directions of the baseline and of "down the glyphs" in logical units, from the angle as seen
    // on the page.
    const double rad = run.angle * std::numbers::pi / 180.0;
    const int pd = pageDown();
    const double dirX = std::cos(rad);
    const double dirY = -std::sin(rad) * pd;
    const double downX = std::sin(rad);
    const double downY = std::cos(rad) * pd;

    double along = 0;
    const unsigned horizontal = m_state.textAlign & kTaHorizontalMask;
    if (horizontal == kTaCenter) {
        along = -run.width / 2;
    } else if (horizontal == kTaRight) {
        along = -run.width;
    }
    double across = 0;
    const unsigned vertical = m_state.textAlign & kTaVerticalMask;
    if (vertical == kTaTop) {
        across = run.metrics.ascent;
    } else if (vertical == kTaBottom) {
        across = -run.metrics.descent;
    }
    run.baseX = ref.x + dirX * along + downX * across;
    run.baseY = ref.y + dirY * along + downY * across;

    if (!text.empty()) {
        doText(run);
    }
    if (updateCp) {
        double advance = run.width;
        if (horizontal == kTaCenter) {
            advance = 0;
        } else if (horizontal == kTaRight) {
            advance = -run.width;
        }
        m_state.currentPosition = Point{roundToInt(ref.x + dirX * advance), roundToInt(ref.y + dirY * advance)};
    }
    return true;
}

std::vector<DeviceContext::Line> DeviceContext::layoutLines(std::string_view text, int maxWidth, unsigned format)
{
    const Font f = effectiveFont(m_state.font);
    std::string s = (format & kDtNoPrefix) ? std::string(text) : stripPrefixes(text);
    if (format & kDtExpandTabs) {
        s = expandTabs(s);
    }
    std::vector<std::string> paragraphs;
    if (format & kDtSingleLine) {
        std::erase_if(s, [](char c) { return c == '\r' || c == '\n'; });
        paragraphs.push_back(s);
    } else {
        paragraphs = splitParagraphs(s);
    }

    const auto width = [&](std::string_view t) { return t.empty() ? 0.0 : measureText(f, t); };
    std::vector<Line> lines;
    for (const std::string& para : paragraphs) {
        if (!(format & kDtWordBreak) || (format & kDtSingleLine)) {
            lines.push_back(Line{para, width(para)});
            continue;
        }
        // Greedy breaking at blanks; a word wider than the rectangle stands alone on its line,
        // it is never split.
        std::string current;
        std::size_t pos = 0;
        bool first = true;
        while (pos < para.size() || first) {
            const std::size_t wordStart = para.find_first_not_of(' ', pos);
            const std::string gap = para.substr(pos, (wordStart == std::string::npos ? para.size() : wordStart) - pos);
            if (wordStart == std::string::npos) {
                if (first) {
                    current = gap;
                }
                break;
            }
            const std::size_t wordEnd = std::min(para.find(' ', wordStart), para.size());
            const std::string word = para.substr(wordStart, wordEnd - wordStart);
            pos = wordEnd;
            if (first) {
                current = gap + word;
                first = false;
                continue;
            }
            std::string candidate = current + gap + word;
            if (width(candidate) <= maxWidth) {
                current = std::move(candidate);
            } else {
                lines.push_back(Line{current, width(current)});
                current = word;
            }
        }
        lines.push_back(Line{current, width(current)});
    }

    if (format & kDtEndEllipsis) {
        static constexpr std::string_view kEllipsis = "...";
        for (Line& line : lines) {
            if (line.width <= maxWidth) {
                continue;
            }
            std::string shortened = line.text;
            while (!shortened.empty() && width(shortened + std::string(kEllipsis)) > maxWidth) {
                shortened.pop_back();
            }
            line.text = shortened + std::string(kEllipsis);
            line.width = width(line.text);
        }
    }
    return lines;
}

int DeviceContext::drawText(std::string_view text, Rect& rect, unsigned format)
{
    const Font f = effectiveFont(m_state.font);
    const TextMetrics m = measureFont(f);
    const std::vector<Line> lines = text.empty() ? std::vector<Line>{} : layoutLines(text, rect.width(), format);
    const int pd = pageDown();
    const int lineHeight = m.height;
    const int total = static_cast<int>(lines.size()) * lineHeight;

    if (format & kDtCalcRect) {
        double widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, line.width);
        }
        rect.right = rect.left + static_cast<int>(std::ceil(widest));
        rect.bottom = rect.top + pd * total;
        return total;
    }

    int offset = 0;
    if (format & kDtSingleLine) {
        const int available = (rect.bottom - rect.top) * pd;
        if (format & kDtVCenter) {
            offset = (available - lineHeight) / 2;
        } else if (format & kDtBottom) {
            offset = available - lineHeight;
        }
    }
    onDrawText(text, rect, format, offset + total);

    const double rad = textAngle(f) * std::numbers::pi / 180.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        double x = rect.left;
        if (format & kDtCenter) {
            x = rect.left + (rect.width() - line.width) / 2;
        } else if (format & kDtRight) {
            x = rect.right - line.width;
        }
        const double top = rect.top + pd * (offset + static_cast<double>(i) * lineHeight);
        TextRun run;
        run.text = line.text;
        run.font = f;
        run.metrics = m;
        run.width = line.width;
        run.angle = textAngle(f);
        run.baseX = x + std::sin(rad) * m.ascent;
        run.baseY = top + std::cos(rad) * pd * m.ascent;
        run.reference = Point{roundToInt(x), roundToInt(top)};
        run.textAlign = kTaLeft | kTaTop;
        run.fromDrawText = true;
        if (!(format & kDtNoClip)) {
            run.clip = m_state.textClip ? intersect(rect, *m_state.textClip) : rect;
        } else {
            run.clip = m_state.textClip;
        }
        if (!line.text.empty()) {
            doText(run);
        }
    }
    return offset + total;
}

Size DeviceContext::textExtent(std::string_view text)
{
    const Font f = effectiveFont(m_state.font);
    const double w = text.empty() ? 0.0 : measureText(f, text);
    return Size{roundToInt(w), measureFont(f).height};
}

TextMetrics DeviceContext::textMetrics()
{
    return measureFont(effectiveFont(m_state.font));
}

bool DeviceContext::drawBitmap(int x, int y, const Bitmap& bitmap, const Rect& source)
{
    if (bitmap.empty() || source.width() <= 0 || source.height() <= 0) {
        return false;
    }
    const Point topLeft = logicalToDevice(Point{x, y});
    const Point bottomRight = deviceToLogical(Point{topLeft.x + source.width(), topLeft.y + source.height()});
    doBitmap(bitmap, Rect{x, y, bottomRight.x, bottomRight.y}, source, true);
    return true;
}

bool DeviceContext::stretchBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source)
{
    if (bitmap.empty() || source.width() <= 0 || source.height() <= 0) {
        return false;
    }
    doBitmap(bitmap, dest, source, false);
    return true;
}

int DeviceContext::saveDC()
{
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::restoreDC(int level)
{
    const int count = static_cast<int>(m_saved.size());
    const int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count) {
        return false;
    }
    m_state = m_saved[std::size_t(target) - 1];
    m_saved.resize(std::size_t(target) - 1);
    return true;
}

} // namespace platform
