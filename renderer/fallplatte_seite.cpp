#include "renderer/fallplatte_seite.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"

// The printed page of the light falling weight test below the page frame: the device data and
// two tables of five test points. Every value is printed as the page stored it in field 4; the
// layout computes nothing.
namespace renderer {

namespace {

constexpr int kRich = testobjects::CDruckRaster::kRichUnten;
constexpr int kOhneFont = -1;
constexpr const char* kZeilenTrenner = "#CRLF#";

struct KopfZeile {
    const char* caption;
    int item;
    const char* einheit;
};

} // namespace

void DrawFallplatte(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(0, 8, 50);
    const testobjects::CDruckDaten daten(seite.feld4);
    const auto item = [&daten](int n) { return daten.GetZeile(n); };
    const auto punkt = [&daten](int n, int p) { return daten.GetZelle(n, p, nullptr); };

    // Positions below are page grid points; each block draws relative to its origin.
    BlockLage lage(seite);

    // Title.
    lage.block(0, 16);
    lage.text(3, 3, 0, 16.4, seite.titel);

    // Device data: three groups of caption, colon, value and unit.
    lage.block(0, 18);
    seite.selectFont(0);
    const KopfZeile gruppen[3][4] = {
        {{"Belastungsvorrichtung", kLfgKopf, ""},
         {"Fallgewicht", kLfgKopf + 1, "kg"},
         {cp1252<"Fallhöhe">, kLfgKopf + 2, "cm"},
         {"Plattendurchmesser", kLfgKopf + 3, "mm"}},
        {{"Aufnehmer-Nr.", kLfgKopf + 4, ""},
         {"Messbereich E<t>vd<n> min", kLfgKopf + 5, cp1252<"MN/m²">},
         {"Messbereich E<t>vd<n> max", kLfgKopf + 6, cp1252<"MN/m²">},
         {"Setzungsmessbereich", kLfgKopf + 7, "mm"}},
        {{nullptr, 0, ""}, // the third group has no row 0
         {"Ausgleichsmaterial", kLfgKopf + 8, ""},
         {"", kLfgKopf + 9, ""},
         {"", kLfgKopf + 10, ""}},
    };
    const double captionX[3] = {0, 11, 21.8};
    const double doppelpunktX[3] = {5, 15.5, 26};
    const double wertX[3] = {7, 17.5, 28};
    for (int g = 0; g < 3; ++g) {
        for (int r = 0; r < 4; ++r) {
            const KopfZeile& z = gruppen[g][r];
            if (z.caption == nullptr)
                continue;
            const double y = 18 + r;
            lage.text(kOhneFont, kRich, captionX[g], y, z.caption);
            lage.text(kOhneFont, 6, doppelpunktX[g], y, ":");
            lage.text(kOhneFont, 9, wertX[g], y, item(z.item));
            if (*z.einheit != '\0')
                lage.text(kOhneFont, 3, wertX[g], y, z.einheit);
        }
    }

    // The two tables of five test points each.
    for (int t = 0; t < 2; ++t) {
        const double oben = 25 + 15 * t;
        lage.block(0, oben);
        const auto linie = [&](int pen, double x1, double y1, double x2, double y2) {
            lage.linie(pen, x1, oben + y1, x2, oben + y2);
        };
        const auto text = [&](int font, int anker, double x, double y, const std::string& s) {
            lage.text(font, anker, x, oben + y, s);
        };
        lage.rechteck(1, 0, oben, 30, oben + 12);
        for (double x : {5.0, 10.0, 15.0, 20.0, 25.0}) {
            linie(1, x, 0, x, 12);
            linie(1, x - 0.1, 0, x - 0.1, 12);
        }
        linie(0, 3, 5, 3, 12);
        for (double y : {2.0, 4.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0})
            linie(0, 0, y, 30, y);
        for (double y : {5.0, 8.0, 9.0})
            linie(1, 0, y, 30, y);

        text(0, 3, 0, 1, seite.caption("KOPFBLOCK1", 1));
        text(0, 3, 0, 3, seite.caption("KOPFBLOCK1", 2));
        text(0, 3, 0, 5, seite.caption("KOPFBLOCK1", 3));
        text(kOhneFont, kRich, 0, 6, "S<t>1");
        text(kOhneFont, kRich, 0, 7, "S<t>2");
        text(kOhneFont, kRich, 0, 8, "S<t>3");
        text(0, 3, 0, 9, "S  i.M.");
        text(kOhneFont, kRich, 0, 10, "E<t>vd <n>IST");
        text(kOhneFont, kRich, 0, 11, "E<t>vd <n>SOLL >=");
        text(kOhneFont, kRich, 0, 12, "tv=s/v*1000");
        for (double y : {6.0, 7.0, 8.0, 9.0})
            text(0, 6, 4, y, "[mm]");
        text(0, 6, 4, 10, cp1252<"[MN/m²]">);
        text(0, 6, 4, 11, cp1252<"[MN/m²]">);
        text(0, 6, 4, 12, "[ms]");

        const auto mitte = [](int c) { return 7.5 + 5 * c; };
        // Every value is cut at its column (inside the double line on its right), so that a long
        // station or position cannot run over the next test point.
        const auto spalte = [&](int c) { lage.zelle(5 + 5 * c, oben, 9.9 + 5 * c, oben + 12); };
        // Station and layer on their two lines; a third line is not printed.
        for (int c = 0; c < 5; ++c) {
            const int p = 5 * t + c;
            spalte(c);
            for (int n : {kLfgStation, kLfgSchicht}) {
                const std::string zelle = punkt(n, p);
                const double y = n == kLfgStation ? 1 : 3;
                text(0, 6, mitte(c), y, common::GetTokenStr(zelle, kZeilenTrenner, 0));
                text(0, 6, mitte(c), y + 1, common::GetTokenStr(zelle, kZeilenTrenner, 1));
            }
        }
        // Position, settlements, mean, Evd (bold) and target, row by row; then tv.
        for (int n = kLfgLage; n <= kLfgEvdSoll; ++n) {
            seite.selectFont(n == kLfgEvd ? 1 : 0);
            for (int c = 0; c < 5; ++c) {
                spalte(c);
                text(kOhneFont, 6, mitte(c), 3 + n, punkt(n, 5 * t + c));
            }
        }
        seite.selectFont(0);
        for (int c = 0; c < 5; ++c) {
            spalte(c);
            text(kOhneFont, 6, mitte(c), 12, punkt(kLfgTv, 5 * t + c));
        }
        seite.zelleEnde();
    }
}

void registerFallplatteSeite()
{
    registerLayout(10031, &DrawFallplatte); // 10 kg
    registerLayout(10121, &DrawFallplatte); // 15 kg
    registerLayout(12, &DrawFallplatte);    // the old print code of both
}

} // namespace renderer
