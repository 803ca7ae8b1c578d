#include "testobjects/druck_raster.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"

#include <cmath>

namespace testobjects {

namespace {

// Truncation toward zero; a grid without columns or rows maps every point onto its origin
// instead of into a non-finite product.
int truncOffset(double v, double faktor)
{
    const double d = v * faktor;
    return std::isfinite(d) ? static_cast<int>(d) : 0;
}

double faktor(int laenge, double teile)
{
    return teile != 0 ? static_cast<double>(laenge) / teile : 0.0;
}

int textWidth(platform::DeviceContext* dc, std::string_view text)
{
    return dc->textExtent(text).cx;
}

// Shared by GetRichTextWidth and the centring of tagged text; a null font leaves the selected one.
int richTextWidth(platform::DeviceContext* dc, std::string_view text, const platform::Font* normal,
                  const platform::Font* symbol)
{
    const platform::Font vorher = dc->font();
    int breite = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<fn>") || rest.starts_with("<fs>")) {
            const platform::Font* f = rest[2] == 'n' ? normal : symbol;
            if (f) {
                dc->selectFont(*f);
            }
            i += 4;
            continue;
        }
        if (rest.starts_with("<t>") || rest.starts_with("<n>")) {
            i += 3;
            continue;
        }
        // A run reaches to the next "<"; a "<" that starts no known tag belongs to it.
        std::size_t ende = text.find('<', i + 1);
        if (ende == std::string_view::npos) {
            ende = text.size();
        }
        breite += textWidth(dc, text.substr(i, ende - i));
        i = ende;
    }
    dc->selectFont(vorher);
    return breite;
}

// Restores the text alignment when a drawing operation ends.
class TextAlignGuard {
public:
    TextAlignGuard(platform::DeviceContext* dc, unsigned align) : m_dc(dc), m_vorher(dc->setTextAlign(align)) {}
    ~TextAlignGuard() { m_dc->setTextAlign(m_vorher); }
    TextAlignGuard(const TextAlignGuard&) = delete;
    TextAlignGuard& operator=(const TextAlignGuard&) = delete;

private:
    platform::DeviceContext* m_dc;
    unsigned m_vorher;
};

} // namespace

bool CDruckRaster::Init(int x0, int y0, int breite, int hoehe, int spalten, int zeilen)
{
    m_x0 = x0;
    m_y0 = y0;
    m_breite = breite;
    m_hoehe = hoehe;
    m_spalten = spalten;
    m_zeilen = zeilen;
    m_dx = 0;
    m_dy = 0;
    m_normalFont = nullptr;
    m_symbolFont = nullptr;
    m_hoch = 0;
    m_tief = 0;
    return true;
}

void CDruckRaster::SetFonts(const platform::Font* normal, const platform::Font* symbol, int versatz)
{
    m_normalFont = normal;
    m_symbolFont = symbol;
    m_hoch = versatz;
    m_tief = versatz;
}

void CDruckRaster::SetOffset(double dx, double dy)
{
    m_dx = dx;
    m_dy = dy;
}

int CDruckRaster::MapX(double x) const
{
    return m_x0 + truncOffset(x + m_dx, faktor(m_breite, m_spalten));
}

int CDruckRaster::MapY(double y) const
{
    return m_y0 - truncOffset(y + m_dy, faktor(m_hoehe, m_zeilen));
}

platform::Point CDruckRaster::MoveTo(double x, double y)
{
    return m_dc->moveTo(MapX(x), MapY(y));
}

bool CDruckRaster::LineTo(double x, double y)
{
    return m_dc->lineTo(MapX(x), MapY(y));
}

void CDruckRaster::DrawLinie(double x1, double y1, double x2, double y2)
{
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void CDruckRaster::DrawRechteck(double x1, double y1, double x2, double y2)
{
    MoveTo(x1, y1);
    LineTo(x1, y2);
    LineTo(x2, y2);
    LineTo(x2, y1);
    LineTo(x1, y1);
}

void CDruckRaster::DrawText(int anker, double x, double y, std::string_view text)
{
    // A value that could not be computed ("1.#INF" and the like in files of older versions) is
    // printed as a missing one wherever it stands, also in a cell that holds typed text.
    if (common::istNichtEndlicherWert(text)) {
        return;
    }
    if (anker == kZahlOben || anker == kZahlUnten) {
        DrawZahlAmKomma(anker, x, y, text);
        return;
    }
    if (anker == kRichOben || anker == kRichUnten || anker == kRichRechts || anker == kRichZentriert) {
        DrawRichText(anker, x, y, text);
        return;
    }
    int px = MapX(x);
    int py = MapY(y);
    unsigned align = platform::kTaLeft | platform::kTaTop;
    switch (anker) {
    case 1:
        px += 100;
        py -= 50;
        break;
    case 3:
        align = platform::kTaLeft | platform::kTaBottom;
        px += 100;
        py += 50;
        break;
    case 4:
        align = platform::kTaCenter | platform::kTaTop;
        py -= 50;
        break;
    case 6:
        align = platform::kTaCenter | platform::kTaBottom;
        py += 50;
        break;
    case 7:
        align = platform::kTaRight | platform::kTaTop;
        px -= 100;
        py -= 50;
        break;
    case 9:
        align = platform::kTaRight | platform::kTaBottom;
        px -= 100;
        py += 50;
        break;
    default:
        break;
    }
    TextAlignGuard guard(m_dc, align);
    m_dc->textOut(px, py, text);
}

void CDruckRaster::DrawTextZwischen(int anker, double x1, double x2, double y, std::string_view text)
{
    DrawText(anker, (x1 + x2) * 0.5, y, text);
}

void CDruckRaster::DrawTextBereich(int anker, const double* bereich, double y, std::string_view text)
{
    DrawText(anker, (bereich[0] + bereich[1]) * 0.5, y, text);
}

void CDruckRaster::DrawZahlAmKomma(int anker, double x, double y, std::string_view text)
{
    // A value that could not be computed is printed as a missing one.
    if (text.empty() || common::istNichtEndlicherWert(text)) {
        return;
    }
    const char trenner = text.find('.') != std::string_view::npos ? '.' : ',';
    std::string t(text);
    if (t.find(trenner) == std::string::npos) {
        t += trenner;
    }
    const std::size_t p = t.rfind(trenner);
    const int w1 = textWidth(m_dc, std::string_view(t).substr(0, p));
    const int w2 = textWidth(m_dc, std::string_view(&trenner, 1));
    const int px = MapX(x) - (w1 + w2 / 2);
    const bool oben = anker == kZahlOben;
    const int py = oben ? MapY(y) - 50 : MapY(y) + 50;
    TextAlignGuard guard(m_dc, platform::kTaLeft | (oben ? platform::kTaTop : platform::kTaBottom));
    m_dc->textOut(px, py, text);
}

void CDruckRaster::DrawRichText(int anker, double x, double y, std::string_view text)
{
    std::string t(text);
    common::ReplaceText(t, "<t>", "_t", true);
    common::ReplaceText(t, "<h>", "_h", true);
    common::ReplaceText(t, "<n>", "_n", true);
    common::ReplaceText(t, "<fn>", "_N", true);
    common::ReplaceText(t, "<fs>", "_S", true);

    int px = MapX(x);
    const int py = MapY(y);
    int basis = py;
    switch (anker) {
    case kRichOben:
        basis = py - 50;
        break;
    case kRichUnten:
        basis = py + 50;
        break;
    case kRichRechts:
        basis = py + 50;
        px -= 47 * static_cast<int>(t.size());
        break;
    default:
        break;
    }

    const platform::Font vorher = m_dc->font();
    if (m_normalFont) {
        m_dc->selectFont(*m_normalFont);
    }
    if (anker == kRichZentriert) {
        basis += 50;
        px -= richTextWidth(m_dc, text, m_normalFont, m_symbolFont) / 2;
    } else {
        px += 100;
    }

    TextAlignGuard guard(m_dc, platform::kTaLeft | platform::kTaBottom);
    int cy = basis;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '_') {
            const char marker = i + 1 < t.size() ? t[i + 1] : '\0';
            ++i;
            switch (marker) {
            case 'n':
                cy = basis;
                break;
            case 'h':
                px += 25;
                cy = basis + m_hoch;
                break;
            case 't':
                px += 25;
                cy = basis - m_tief;
                break;
            case 'N':
                if (m_normalFont) {
                    m_dc->selectFont(*m_normalFont);
                }
                break;
            case 'S':
                if (m_symbolFont) {
                    m_dc->selectFont(*m_symbolFont);
                }
                break;
            default:
                break;
            }
            continue;
        }
        const std::string_view zeichen(&t[i], 1);
        m_dc->textOut(px, cy, zeichen);
        px += textWidth(m_dc, zeichen);
    }
    m_dc->selectFont(vorher);
}

void DrawHLinie(platform::DeviceContext* dc, int x1, int y, int x2)
{
    dc->moveTo(x1, y);
    dc->lineTo(x2, y);
}

void DrawVLinie(platform::DeviceContext* dc, int x, int y1, int y2)
{
    dc->moveTo(x, y1);
    dc->lineTo(x, y2);
}

int GetRichTextWidth(platform::DeviceContext* dc, std::string_view text, const platform::Font& normal,
                     const platform::Font& symbol)
{
    return richTextWidth(dc, text, &normal, &symbol);
}

void DrawRichTextRechteck(const platform::Font& normal, const platform::Font& symbol, platform::DeviceContext* dc,
                          const platform::Rect& rect, int ausrichtung, std::string_view text)
{
    const unsigned alignVorher = dc->textAlign();
    const platform::Font fontVorher = dc->selectFont(normal);

    const int h = dc->textExtent("X").cy;
    const int basis = rect.bottom + h / 4;
    int x = rect.left + (rect.right - rect.left) / 2;
    if ((ausrichtung & 2) != 0 && (ausrichtung & 4) != 0) {
        x -= GetRichTextWidth(dc, text, normal, symbol) / 2;
    }

    dc->setTextAlign(platform::kTaLeft | platform::kTaBottom | platform::kTaUpdateCp);
    int fontHub = 0;
    int skriptVersatz = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t ende = text.find('>', i);
            if (ende == std::string_view::npos) {
                ende = text.size() - 1;
            }
            const std::string_view tag = text.substr(i, ende - i + 1);
            if (tag == "<fn>") {
                dc->selectFont(normal);
                fontHub = 0;
            } else if (tag == "<fs>") {
                dc->selectFont(symbol);
                fontHub = -40;
            } else if (tag == "<h>") {
                skriptVersatz = -60;
            } else if (tag == "<t>") {
                skriptVersatz = 60;
            } else if (tag == "<n>") {
                skriptVersatz = 0;
            }
            i = ende + 1;
            continue;
        }
        std::size_t ende = text.find('<', i);
        if (ende == std::string_view::npos) {
            ende = text.size();
        }
        const std::string_view lauf = text.substr(i, ende - i);
        dc->moveTo(x, basis - fontHub - skriptVersatz);
        dc->textOut(0, 0, lauf);
        x += textWidth(dc, lauf);
        i = ende;
    }

    dc->selectFont(fontVorher);
    dc->setTextAlign(alignVorher);
}

} // namespace testobjects
