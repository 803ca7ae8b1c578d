#include "renderer/wassergehalt_seite.h"

#include "common/feld_strings.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"

#include <array>

// The water content below the page frame: the title and one table of ten determinations with
// the mean below the water-content column. Every value comes as the page stored it.
namespace renderer {

namespace {

constexpr std::array<double, 8> kX{0, 5.8, 11.6, 17.4, 20.4, 23.6, 26.8, 30};
constexpr std::array<int, 7> kItem{kWgText1, kWgText2, kWgText3, kWgTara, kWgFeucht, kWgTrocken, kWgWassergehalt};
constexpr const char* kUmbruch = "#CRLF#";

double zeileY(int r)
{
    return 2 + 1.8 * r;
}

} // namespace

void DrawWassergehalt(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    const testobjects::CDruckDaten daten(seite.feld4);
    auto linie = [&seite](double x1, double y1, double x2, double y2) { seite.raster.DrawLinie(x1, y1, x2, y2); };

    // Title.
    seite.raster.SetOffset(0, 16);
    seite.text(3, 3, 0, 0.4, seite.titel);

    // Table grid: thin lines, then the thick frame, the heading line and the mean box.
    seite.raster.SetOffset(0, 25);
    seite.selectPen(0);
    for (double x : kX)
        linie(x, 0, x, 20);
    linie(0, 0, 30, 0);
    for (int i = 0; i <= 10; ++i)
        linie(0, zeileY(i), 30, zeileY(i));
    seite.selectPen(1);
    linie(17.4, 0, 17.4, 20);
    linie(26.8, 0, 26.8, 20);
    seite.raster.DrawRechteck(0, 0, 30, 20);
    linie(0, 2, 30, 2);
    seite.raster.DrawRechteck(23.6, 20.4, 30, 21.4);
    linie(26.8, 20.4, 26.8, 21.4);

    // Headings. The typed texts are cut at their column, so that a long one cannot run over the
    // next column.
    seite.selectFont(0);
    for (int i = 0; i < 3; ++i) {
        seite.zelle(kX[i], 0, kX[i + 1], 2);
        seite.text(0, 4, (kX[i] + kX[i + 1]) / 2, 0.5, daten.GetZeile(kWgUeberschrift + i));
    }
    seite.zelleEnde();
    const std::array<std::array<const char*, 2>, 4> koepfe{{{"Taramasse", "mT [g]"},
                                                            {"Feuchtmasse", "mt + mf [g]"},
                                                            {"Trockenmasse", "mT + md [g]"},
                                                            {"Wassergehalt", "w [-]"}}};
    for (int i = 3; i < 7; ++i) {
        const double mitte = (kX[i] + kX[i + 1]) / 2;
        seite.text(0, 4, mitte, 0, koepfe[i - 3][0]);
        seite.text(0, 4, mitte, 0.8, koepfe[i - 3][1]);
    }

    // The ten determinations; a text of more lines prints its first two.
    for (int r = 0; r < 10; ++r) {
        const double y = zeileY(r);
        for (int i = 0; i < 3; ++i) {
            seite.zelle(kX[i], y, kX[i + 1], zeileY(r + 1));
            const std::string text = daten.GetZelle(kItem[i], r, nullptr);
            const std::size_t umbruch = text.find(kUmbruch);
            if (umbruch == std::string::npos) {
                seite.text(0, 1, kX[i], y + 0.3, text);
                continue;
            }
            const std::string rest = text.substr(umbruch + 6);
            seite.text(0, 1, kX[i], y, text.substr(0, umbruch));
            seite.text(0, 1, kX[i], y + 0.8, rest.substr(0, rest.find(kUmbruch)));
        }
        seite.zelleEnde();
        for (int i = 3; i < 7; ++i)
            seite.text(0, 7, kX[i + 1], y + 0.5, daten.GetZelle(kItem[i], r, nullptr));
    }

    // The mean.
    seite.text(0, 1, 23.6, 20.4, "Mittelwert:");
    seite.text(0, 7, 30, 20.4, common::ohneNichtEndlichenWert(daten.GetZeile(kWgMittelwert)));
}

void registerWassergehaltSeite()
{
    registerLayout(10111, &DrawWassergehalt);
    registerLayout(30, &DrawWassergehalt); // the old print code of the same page
}

} // namespace renderer
