#include "renderer/troxler_seite.h"

#include "common/pfade.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "renderer/verdichtung_seite.h"
#include "testobjects/druck_daten.h"

#include <array>
#include <string>
#include <vector>

// The printed page of the nuclear gauge below the page frame: the gauge, the test points, the
// two reading blocks of the protocol's input mode, the results and the degree-of-compaction
// blocks shared with the field density page. Every value comes as stored in field 4.
namespace renderer {

namespace {

constexpr int kLinks = 3;
constexpr int kPunkte = 5;
constexpr const char* kCrlfMarke = "#CRLF#";

enum Groesse { kWasser, kTrocken, kFeucht };

struct Messgroesse {
    const char* kopf;
    const char* name;
    const char* symbol; // of the result; the readings add 1 to 3
    const char* einheit;
};

Messgroesse messgroesse(Groesse g)
{
    switch (g) {
    case kTrocken:
        return {"Bestimmung der Trockendichte", "Trockendichte", "<fs>r<fn><t>d", cp1252<"[g/cm³]">};
    case kFeucht:
        return {"Bestimmung der Feuchtdichte", "Feuchtdichte", "<fs>r<fn><t>f", cp1252<"[g/cm³]">};
    default:
        return {"Bestimmung des Wassergehaltes", "Wassergehalt", "w", "[-]"};
    }
}

// The three reading rows of a quantity, values from erstesItem on.
std::vector<VerdichtungDruckZeile> ablesungen(Groesse g, int erstesItem)
{
    const Messgroesse m = messgroesse(g);
    std::vector<VerdichtungDruckZeile> zeilen;
    for (int r = 1; r <= 3; ++r)
        zeilen.push_back(VerdichtungZeile("Ablesung " + std::to_string(r), m.symbol + std::to_string(r), m.einheit,
                                          erstesItem + r - 1, g == kWasser));
    return zeilen;
}

VerdichtungDruckZeile ergebnis(Groesse g, int item)
{
    const Messgroesse m = messgroesse(g);
    VerdichtungDruckZeile z = VerdichtungZeile(m.name, m.symbol, m.einheit, item, g == kWasser);
    z.fettZeile = true;
    return z;
}

} // namespace

void DrawTroxler(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(0, 8, 50);
    const testobjects::CDruckDaten daten(seite.feld4);
    const auto zelle = [&daten](int item, int c) { return daten.GetZelle(item, c, nullptr); };
    auto& raster = seite.raster;

    // Title.
    raster.SetOffset(0, 16);
    seite.text(3, kLinks, 0, 0.4, seite.titel);

    // Column lines, drawn over by the blocks.
    raster.SetOffset(0, 26);
    seite.selectPen(0);
    for (double x : {10.0, 14.0, 18.0, 22.0, 26.0, 30.0})
        raster.DrawLinie(x, -2, x, 37);

    // The gauge: only the caption part.
    raster.SetOffset(0, 20);
    seite.selectPen(1);
    raster.DrawRechteck(0, -2.5, 10, 2.5);
    seite.selectPen(0);
    for (double y : {-1.5, -0.5, 0.5, 1.5})
        raster.DrawLinie(0, y, 10, y);
    raster.DrawLinie(6, -1.5, 6, 2.5);
    seite.text(1, kLinks, 0, -1.5, cp1252<"Gerätedaten">);
    const char* geraet[] = {"Sonde", "Modell", "Strahler 1", "Strahler 2"};
    for (int i = 0; i < 4; ++i) {
        seite.text(0, kLinks, 0, -0.5 + i, geraet[i]);
        seite.text(0, kLinks, 6, -0.5 + i, zelle(kTDSonde + i, 0));
    }

    // Test points: two lines of station and layer, the position.
    raster.SetOffset(0, 25);
    seite.selectPen(1);
    raster.DrawRechteck(0, -2, 10, 4);
    raster.DrawRechteck(10, -2, 30, 4);
    seite.selectPen(0);
    for (double y : {-1.0, 1.0, 3.0})
        raster.DrawLinie(0, y, 30, y);
    seite.text(1, kLinks, 0, -1, cp1252<"Prüfpunktbeschreibung">);
    for (int i = 1; i <= 3; ++i)
        seite.text(0, kLinks, 0, 2 * (i - 1), seite.caption("KOPFBLOCK1", i));
    for (int c = 0; c < kPunkte; ++c) {
        const double x = 10 + 4 * c;
        // The texts of a test point are cut at its column, so that a long station or position
        // cannot run over the next one.
        seite.zelle(x, -2, x + 4, 4);
        for (int item : {kTDStation, kTDSchicht}) {
            const std::string t = zelle(item, c);
            const double y = item == kTDStation ? 0 : 2;
            seite.text(0, kLinks, x, y, common::GetTokenStr(t, kCrlfMarke, 0));
            seite.text(0, kLinks, x, y + 1, common::GetTokenStr(t, kCrlfMarke, 1));
        }
        seite.text(0, kLinks, x, 4, zelle(kTDLage, c));
    }
    seite.zelleEnde();

    // The reading blocks of the input mode; any mode but 1 and 2 is water content and dry density.
    const int modus = common::leadingInt(daten.GetZeile(kTDModus));
    const Groesse erste = modus == 2 ? kFeucht : kWasser;
    const Groesse zweite = modus == 1 ? kFeucht : kTrocken;
    raster.SetOffset(0, 31);
    DrawVerdichtungBlock(seite, daten, -1.75, 2.25, messgroesse(erste).kopf, ablesungen(erste, kTDOben1));
    raster.SetOffset(0, 35);
    DrawVerdichtungBlock(seite, daten, -1.5, 2.5, messgroesse(zweite).kopf, ablesungen(zweite, kTDUnten1));
    raster.SetOffset(0, 39);
    DrawVerdichtungBlock(
        seite, daten, -1.25, 1.75, "",
        {ergebnis(kFeucht, kTDFeuchtdichte), ergebnis(kTrocken, kTDTrockendichte), ergebnis(kWasser, kTDWassergehalt)});

    // Soil parameters, reference Proctor, over-size and the degree of compaction.
    DrawVerdichtungsgradBloecke(seite, daten, kTDGrad, true);
}

void registerTroxlerSeite()
{
    registerLayout(10071, &DrawTroxler);
    registerLayout(23, &DrawTroxler); // the old print code of the same page
}

} // namespace renderer
