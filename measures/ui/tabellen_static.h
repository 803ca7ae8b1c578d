#pragma once

#include <array>
#include <string>

class QPainter;
class QRect;

namespace platform {
class StaticControl;
}

// The key-data table of the overview: two rows of three cells, each a caption (grey) and a
// value (light yellow on navy), painted into a static control. Texts Windows-1252.
namespace measures::ui {

struct TabellenGeometrie {
    std::array<int, 7> x;
    std::array<int, 3> y;
};
TabellenGeometrie BerechneGeometrie(int breite, int hoehe);

class CTabellenStatic {
public:
    CTabellenStatic();
    void Attach(platform::StaticControl* control);
    // Group 0..5 (caption and value of table columns 0..2), slot 0..7 (the row).
    void SetZellenText(int gruppe, int slot, const std::string& text);
    const std::string& GetZellenText(int gruppe, int slot) const { return m_texte[gruppe][slot]; }
    void Invalidate();
    void Paint(QPainter& p, const QRect& r) const;

private:
    platform::StaticControl* m_control = nullptr;
    std::array<std::array<std::string, 8>, 6> m_texte;
};

} // namespace measures::ui
