#pragma once

#include "platform/resources/rc_script.h"

#include <QFont>
#include <QRect>

// Dialog units as Windows derives them from a template's font: a horizontal unit is a quarter
// of the average width of "A".."Z" "a".."z", a vertical unit an eighth of the character height.
namespace platform {

// Loads Tahoma and "MS Sans Serif" from the wine fonts once (a missing file is skipped).
void loadDialogFonts();

// The font a template asks for (point size at the screen's logical dpi); Windows' default
// dialog font without a FONT statement.
QFont dialogFont(const std::optional<RcFont>& font);

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int baseX() const { return m_baseX; } // average character width in pixels
    int baseY() const { return m_baseY; } // character height in pixels
    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(int x, int y, int cx, int cy) const;

private:
    int m_baseX = 6;
    int m_baseY = 13;
};

} // namespace platform
