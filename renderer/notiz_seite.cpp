#include "renderer/notiz_seite.h"

#include "common/pfade.h"
#include "common/text_helpers.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"

#include <cstdlib>
#include <string>
#include <vector>

// One page of a file note: the heading with the page counter, the note's own header, 50 body
// lines in the fixed-pitch font and, on the last page, the attachments in three columns.
namespace renderer {

namespace {

constexpr int kZeilen = 50;

std::vector<std::string> zeilen(const std::string& text)
{
    std::vector<std::string> z;
    std::size_t start = 0;
    while (true) {
        const std::size_t ende = text.find("#CRLF#", start);
        z.push_back(text.substr(start, ende == std::string::npos ? std::string::npos : ende - start));
        if (ende == std::string::npos)
            return z;
        start = ende + 6;
    }
}

// The page count of item 10 as an integer; 0 when it is none.
int seitenzahl(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6)
        return 0;
    return std::atoi(text.c_str());
}

} // namespace

void DrawNotiz(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    const testobjects::CDruckDaten daten(seite.feld4);
    const auto item = [&daten](int i) { return daten.GetZeile(i); };
    const int seitenNr = seite.druckCode - 10200;

    // Heading band.
    seite.raster.SetOffset(0, 6);
    seite.selectPen(2);
    seite.text(3, 3, 0, 1.2, item(kNzUeberschrift));
    seite.text(0, 9, 30.26, 1.2, "Seite " + std::to_string(seitenNr) + " von " + item(kNzSeiten));
    seite.raster.DrawLinie(-0.16, 1.7, 30.26, 1.7);

    // The note's header.
    seite.raster.SetOffset(0, 9);
    seite.selectFont(0);
    auto zeile = [&seite](double x, double y, const std::string& caption, const std::string& wert) {
        seite.text(0, 3, x, y, caption);
        seite.text(0, 6, x + (x == 0 ? 5 : 3), y, ":");
        seite.text(0, 3, x + (x == 0 ? 5 : 3), y, wert);
    };
    zeile(0, 0, seite.caption("KOPFBLOCK1", 0), item(kNzBereich));
    zeile(0, 1, "Betreff", item(kNzBetreff));
    zeile(0, 2, "hier", item(kNzHier));
    if (common::g_pfade.m_protokollnrDrucken)
        zeile(23, 0, "Notiz-Nr.", seite.protNrPrefix + "-" + item(kNzNummer));
    zeile(23, 1, "Datum", common::FormatDatum(item(kNzDatum)));
    zeile(23, 2, seite.caption("KOPFBLOCK1", 13), item(kNzBearbeiter));
    seite.selectPen(2);
    seite.raster.DrawLinie(-0.16, 2.3, 30.26, 2.3);

    // Body: lines (page - 1) * 50 to page * 50 - 1.
    seite.raster.SetOffset(1, 13);
    const std::vector<std::string> text = zeilen(item(kNzText));
    int letzte = 0;
    for (int i = 0; i < kZeilen; ++i) {
        const std::size_t n = static_cast<std::size_t>((seitenNr - 1) * kZeilen + i);
        const std::string z = n < text.size() ? text[n] : std::string();
        seite.text(13, 3, 0, i, z);
        if (!z.empty())
            letzte = i;
    }

    // The attachments on the last page, in three columns filled column by column.
    const std::string anlagen = item(kNzAnlagen);
    if (seitenNr != seitenzahl(item(kNzSeiten)) || anlagen.empty())
        return;
    seite.text(0, 3, 0, letzte + 2, "Anlagen:");
    const std::vector<std::string> eintraege = zeilen(anlagen);
    const int n = static_cast<int>(eintraege.size());
    const int k = (n - 1) / 3 + 1;
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j < k; ++j)
            if (c * k + j < n)
                seite.text(13, 3, 8 * c, letzte + 3 + j, eintraege[static_cast<std::size_t>(c * k + j)]);
}

void registerNotizSeite()
{
    for (int seite = 1; seite <= kNotizSeitenMax; ++seite)
        registerLayout(10200 + seite, &DrawNotiz);
}

} // namespace renderer
