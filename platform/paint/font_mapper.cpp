#include "platform/paint/font_mapper.h"

#include "platform/core/cp1252.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <mutex>
#include <system_error>

namespace platform {

namespace {

constexpr const char* kWineFonts = "/usr/share/wine/fonts/";
constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kMono = "Liberation Mono";

bool g_tahoma = false;
bool g_msSansSerif = false;

bool addFont(const char* file)
{
    return QFontDatabase::addApplicationFont(QString::fromLatin1(kWineFonts) + QString::fromLatin1(file)) >= 0;
}

} // namespace

FontMapper::WineFonts FontMapper::addWineFonts()
{
    // Each file is read and registered once: a second registration of the same file costs as
    // much as the first and leaves a second copy of the faces in the font database.
    static const WineFonts added = [] {
        WineFonts w;
        w.tahoma = addFont("tahoma.ttf");
        addFont("tahomabd.ttf");
        w.msSansSerif = addFont("ms_sans_serif.ttf");
        return w;
    }();
    return added;
}

bool FontMapper::loadApplicationFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const WineFonts wine = addWineFonts();
        g_tahoma = wine.tahoma;
        g_msSansSerif = wine.msSansSerif;
        // Also for widgets that name these faces directly.
        QFont::insertSubstitution(QStringLiteral("Arial"), QString::fromLatin1(kSans));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QString::fromLatin1(kSerif));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QString::fromLatin1(kMono));
        if (!g_tahoma) {
            QFont::insertSubstitution(QStringLiteral("Tahoma"), QString::fromLatin1(kSans));
        }
        if (!g_msSansSerif) {
            QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QString::fromLatin1(kSans));
        }
    });
    return g_tahoma;
}

FontWarmUp::FontWarmUp()
{
    const auto schriftenLesen = [] {
        // Only the reading of the font files, done here ahead of the first window, is wanted.
        (void)QFontDatabase::families();
        FontMapper::loadApplicationFonts();
    };
    std::future<void> schriftenGelesen = m_schriften.get_future();
    const auto lesen = [this, schriftenLesen] {
        schriftenLesen();
        m_schriften.set_value();
        // The first image a window reads (the menu bar's extension button reads its icon when
        // the bar is made) loads every image-format plug-in; that is done here meanwhile.
        (void)QImageReader::supportedImageFormats();
    };
    // Without a thread the fonts are read here and now; the plug-ins then load when first needed.
    try {
        m_thread = std::thread(lesen);
        m_schriftenGelesen = std::move(schriftenGelesen);
    } catch (const std::system_error&) {
        schriftenLesen();
    }
}

FontWarmUp::~FontWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

void FontWarmUp::wait()
{
    if (m_schriftenGelesen.valid())
        m_schriftenGelesen.wait();
}

QString FontMapper::familyFor(std::string_view face)
{
    if (QGuiApplication::instance() != nullptr) {
        loadApplicationFonts();
    }
    const std::string f = lower1252(face);
    if (f == "arial" || f == "symbol") {
        return QString::fromLatin1(kSans);
    }
    if (f == "tahoma") {
        return g_tahoma ? QStringLiteral("Tahoma") : QString::fromLatin1(kSans);
    }
    if (f == "ms sans serif") {
        return g_msSansSerif ? QStringLiteral("MS Sans Serif") : QString::fromLatin1(kSans);
    }
    if (f == "times new roman") {
        return QString::fromLatin1(kSerif);
    }
    if (f == "courier new" || f == "courier") {
        return QString::fromLatin1(kMono);
    }
    return QString::fromStdString(cp1252ToUtf8(face));
}

QFont FontMapper::qtFont(const Font& font, double emPixels, int dpi)
{
    QFont f(familyFor(font.face));
    f.setPointSizeF(std::max(0.01, emPixels * 72.0 / std::max(1, dpi)));
    const int weight = font.weight <= 0 ? kFwNormal : std::clamp(font.weight, 1, 1000);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    // Text is placed piece by piece from measured widths, so widths must add up and scale
    // linearly: no kerning and no hinting.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    noLigatures(f);
    return f;
}

void FontMapper::noLigatures(QFont& font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
}

QFont FontMapper::msSansSerif()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    noLigatures(f);
    return f;
}

FontMapper::FaceMetrics FontMapper::layoutMetrics(std::string_view face)
{
    // Tahoma: 2048 units per em, Windows ascent 2049, descent 423.
    if (lower1252(face) == "tahoma") {
        return FaceMetrics{2049.0 / 2048.0, 423.0 / 2048.0};
    }
    return FaceMetrics{};
}

double FontMapper::emPerCell(const Font& font)
{
    if (const FaceMetrics m = layoutMetrics(font.face); m.ascent > 0) {
        return 1.0 / (m.ascent + m.descent);
    }
    static QHash<QString, double> cache;
    const QFont probe = qtFont(font, 1000.0, 72);
    const QString key = probe.key();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd()) {
        return *it;
    }
    QFont sized = probe;
    sized.setPixelSize(1000);
    const QFontMetricsF fm(sized);
    const double cell = fm.ascent() + fm.descent();
    const double ratio = cell > 0 ? 1000.0 / cell : 1.0;
    cache.insert(key, ratio);
    return ratio;
}

} // namespace platform
