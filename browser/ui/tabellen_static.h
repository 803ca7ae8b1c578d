#pragma once

#include <array>
#include <string>

class QPainter;
class QRect;

namespace platform {
class StaticControl;
}

// The caption table of the browser's form: eight lines of a caption and a value in a left and a
// right group, painted in client pixels. Texts are Windows-1252.
namespace browser::ui {

class CTabellenStatic {
public:
    CTabellenStatic();

    // Paints the static control from now on; its own window text is never shown.
    void Attach(platform::StaticControl* control);
    // Row 0-3, column 0-7; no repaint.
    void SetText(int row, int column, const std::string& text);
    const std::string& GetText(int row, int column) const;
    void Invalidate();

    // Vertical grid lines x0-x4 and horizontal y0-y8 for a client size.
    static std::array<int, 5> RasterX(int width);
    static std::array<int, 9> RasterY(int height);

    void OnPaint(QPainter& painter, const QRect& client) const;

private:
    void DrawZelle(QPainter& painter, const QRect& zelle, int split, const std::string& caption,
                   const std::string& wert) const;

    std::array<std::string, 32> m_texte;
    platform::StaticControl* m_control = nullptr;
};

} // namespace browser::ui
