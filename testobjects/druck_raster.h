#pragma once

#include "platform/draw/device_context.h"

#include <string>
#include <string_view>

// The layout grid of a printed protocol page: grid coordinates (columns to the right, rows
// downward, fractions allowed) mapped onto the device units of a device context (0.01 mm with
// y upward on paper), with lines, rectangles, anchored texts, numbers aligned at their decimal
// separator and texts with the inline tags. Texts are Windows-1252.
namespace testobjects {

// The grid of every printed protocol page: 30 columns and 67 rows on 16800 by 26000 device
// units from (2500, -1620); one column is 5.6 mm, one row about 3.88 mm.
inline constexpr int kSeitenRasterX0 = 2500;
inline constexpr int kSeitenRasterY0 = -1620;
inline constexpr int kSeitenRasterBreite = 16800;
inline constexpr int kSeitenRasterHoehe = 26000;
inline constexpr int kSeitenRasterSpalten = 30;
inline constexpr int kSeitenRasterZeilen = 67;

class CDruckRaster {
public:
    // Anchor codes of DrawText beyond the 3-by-3 pad (1 to 9).
    static constexpr int kZahlOben = 11;      // number, top edge 50 units below the point
    static constexpr int kZahlUnten = 12;     // number, bottom edge 50 units above the point
    static constexpr int kRichOben = 21;      // tagged text, baseline 50 units below
    static constexpr int kRichUnten = 22;     // tagged text, baseline 50 units above
    static constexpr int kRichRechts = 32;    // tagged text ending about at the point
    static constexpr int kRichZentriert = 33; // tagged text centred on the point

    bool Init(int x0, int y0, int breite, int hoehe, int spalten, int zeilen);
    // The grid of a printed protocol page (kSeitenRaster...).
    bool InitSeite()
    {
        return Init(kSeitenRasterX0, kSeitenRasterY0, kSeitenRasterBreite, kSeitenRasterHoehe, kSeitenRasterSpalten,
                    kSeitenRasterZeilen);
    }
    void SetDC(platform::DeviceContext* dc) { m_dc = dc; }
    // The fonts are not owned; either may be null, and then tagged text keeps the selected one.
    void SetFonts(const platform::Font* normal, const platform::Font* symbol, int versatz);
    void SetOffset(double dx, double dy);

    int MapX(double x) const;
    int MapY(double y) const;
    platform::Point MapPunkt(double x, double y) const { return {MapX(x), MapY(y)}; }

    platform::Point MoveTo(double x, double y);
    bool LineTo(double x, double y);
    void DrawLinie(double x1, double y1, double x2, double y2);
    void DrawRechteck(double x1, double y1, double x2, double y2);

    void DrawText(int anker, double x, double y, std::string_view text);
    void DrawTextZwischen(int anker, double x1, double x2, double y, std::string_view text);
    void DrawTextBereich(int anker, const double* bereich, double y, std::string_view text);
    void DrawZahlAmKomma(int anker, double x, double y, std::string_view text);
    void DrawRichText(int anker, double x, double y, std::string_view text);

private:
    int m_breite = 0;
    int m_hoehe = 0;
    int m_x0 = 0;
    int m_y0 = 0;
    double m_dx = 0;
    double m_dy = 0;
    double m_spalten = 0;
    double m_zeilen = 0;
    platform::DeviceContext* m_dc = nullptr;
    const platform::Font* m_normalFont = nullptr;
    const platform::Font* m_symbolFont = nullptr;
    int m_hoch = 0;
    int m_tief = 0;
};

// Lines in device units, for pages that place their own coordinates.
void DrawHLinie(platform::DeviceContext* dc, int x1, int y, int x2);
void DrawVLinie(platform::DeviceContext* dc, int x, int y1, int y2);

// Tagged text ("<fn>", "<fs>", "<h>", "<t>", "<n>") with its baseline a quarter of the height
// of "X" below rect.bottom; centred on the rectangle when ausrichtung has bits 2 and 4.
void DrawRichTextRechteck(const platform::Font& normal, const platform::Font& symbol, platform::DeviceContext* dc,
                          const platform::Rect& rect, int ausrichtung, std::string_view text);

// Width in device units of a tagged text: "<fn>" and "<fs>" switch fonts, "<t>" and "<n>" take
// no room; the font selected before is selected again.
int GetRichTextWidth(platform::DeviceContext* dc, std::string_view text, const platform::Font& normal,
                     const platform::Font& symbol);

} // namespace testobjects
