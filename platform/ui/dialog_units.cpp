#include "platform/ui/dialog_units.h"

#include "platform/paint/font_mapper.h"
#include "platform/ui/text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

namespace {

// Windows' MulDiv: rounds half away from zero.
int mulDiv(int value, int numerator, int denominator)
{
    const long long p = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(p >= 0 ? (p + half) / denominator : (p - half) / denominator);
}

} // namespace

void loadDialogFonts()
{
    // The same files as the font mapping loads: whichever comes first loads them.
    // Only the registering of the files is wanted here; a face that is missing is replaced as everywhere.
    (void)FontMapper::addWineFonts();
}

QFont dialogFont(const std::optional<RcFont>& font)
{
    loadDialogFonts();
    const RcFont f = font.value_or(RcFont{8, 0, false, 1, "MS Sans Serif"});
    QString face = toQt(f.face);
    if (face == QLatin1String("MS Shell Dlg") || face == QLatin1String("MS Shell Dlg 2"))
        face = QStringLiteral("Tahoma");
    QFont q(face);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pointSize * dpi / 72.0))));
    if (f.weight >= 600)
        q.setBold(true);
    q.setItalic(f.italic);
    FontMapper::noLigatures(q);
    return q;
}

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics m(font);
    const int width = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = std::max(1, (width / 26 + 1) / 2);
    m_baseY = std::max(1, m.height());
}

int DialogUnits::toPixelsX(int units) const
{
    return mulDiv(units, m_baseX, 4);
}

int DialogUnits::toPixelsY(int units) const
{
    return mulDiv(units, m_baseY, 8);
}

QRect DialogUnits::toPixels(int x, int y, int cx, int cy) const
{
    return QRect(toPixelsX(x), toPixelsY(y), toPixelsX(cx), toPixelsY(cy));
}

} // namespace platform
