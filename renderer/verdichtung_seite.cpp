/*
 * Lays out a compaction-test page as ruled tables on the grid, with the stored text parsed once
 * into a CDruckDaten and read by item and test point. DrawVerdichtung prints title, heading and
 * test-point description, then hands lists of rows to DrawVerdichtungBlock;
 * DrawVerdichtungsgradBloecke adds the closing blocks. DrawTroxler uses these last two as well, so
 * a change to them alters both pages. They share the raster offset, pen and rich fonts held in
 * DruckKontext: the page function must set the device and rich fonts first, and the offset must be
 * set before each block.
 */
#include "renderer/verdichtung_seite.h"

#include "common/pfade.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"

#include <array>
#include <utility>

// The printed page of the field density test below the page frame: the test-point description
// and seven labelled blocks for up to five test points side by side, every value as the two
// field density pages stored it in field 4. The page converts nothing but the procedure code.
namespace renderer {

namespace {

constexpr int kZahl = testobjects::CDruckRaster::kZahlUnten;
constexpr int kRich = testobjects::CDruckRaster::kRichUnten;
// Text anchors: 3 starts at the given x, 6 centres on it. The text stands just above the given y,
// so a row is addressed by its lower edge.
constexpr int kLinks = 3;
constexpr int kMitte = 6;
// Each test point is 4 grid units wide from x = 10, so five end at 10 + 4 * 5 = 30, the right edge
// of the rectangles. Another count needs new column lines and rectangles too.
constexpr int kPunkte = 5;
constexpr const char* kCrlfMarke = "#CRLF#";

// Heading suffix and the captions "name|symbol|unit" of the three volume rows of a procedure.
struct Verfahren {
    const char* suffix;
    std::array<const char*, 3> zeilen;
};

// Codes 3004 and 3005 share their captions; an unlisted code gives an empty suffix and blank
// captions. The array keeps three entries so that the volume block has the same height for each
// procedure. A blank caption hides only the labels: its row still prints the values stored under
// its item.
Verfahren verfahren(int code)
{
    switch (code) {
    case 3001:
        return {" durch Ausmessen", {cp1252<"Länge|L|[cm]">, "Breite|b|[cm]", cp1252<"Höhe|h|[cm]">}};
    case 3002:
        return {" mit Ausstechzylinder", {"Zylinderdurchmesser|d|[cm]", cp1252<"Zylinderhöhe|h|[cm]">, ""}};
    case 3003:
        return {" durch Ballonverfahren", {"Ablesung|L0|[cm]", "Ablesung|L1|[cm]", cp1252<"Volumenausgleich||[cm³]">}};
    case 3004:
    case 3005:
        return {" durch Ersatzverfahren",
                {cp1252<"Dichte Ersatz|<fs>r<t><fn>e|[g/cm³]">, "Masse Ersatz|m<t><fn>e|[g]", ""}};
    default:
        return {"", {"", "", ""}};
    }
}

VerdichtungDruckZeile volumenZeile(const char* caption, int item)
{
    return VerdichtungZeile(common::GetToken(caption, '|', 0), common::GetToken(caption, '|', 1),
                            common::GetToken(caption, '|', 2), item, false, false);
}

} // namespace

// Fills only the fields given as arguments. The remaining flags, such as fettZeile, symbolText and
// zentriert, keep their defaults until the caller sets them on the returned row.
VerdichtungDruckZeile VerdichtungZeile(std::string name, std::string symbol, std::string einheit, int item, bool anteil,
                                       bool fett)
{
    VerdichtungDruckZeile z;
    z.name = std::move(name);
    z.symbol = std::move(symbol);
    z.einheit = std::move(einheit);
    z.item = item;
    z.anteil = anteil;
    z.fettWert = fett;
    return z;
}

// Limits are relative to the current raster offset, with y growing downwards. The row count is not
// checked against the height, so the caller must make them agree: oben = -2 and unten = 5 hold a
// heading and six rows.
void DrawVerdichtungBlock(DruckKontext& seite, const testobjects::CDruckDaten& daten, double oben, double unten,
                          const std::string& kopf, const std::vector<VerdichtungDruckZeile>& zeilen,
                          bool ohneSpaltenLinien, double symbolX)
{
    const common::CPfade& pfade = common::g_pfade;
    seite.selectPen(1);
    seite.raster.DrawRechteck(0, oben, 10, unten);
    seite.raster.DrawRechteck(10, oben, 30, unten);
    seite.selectPen(0);
    // A heading takes the first grid row; the symbol and unit separators start below it so that
    // they do not cross its text.
    const double ersteZeile = kopf.empty() ? oben : oben + 1;
    if (!ohneSpaltenLinien) {
        for (double x : {6.0, 8.1})
            seite.raster.DrawLinie(x, ersteZeile, x, unten);
    }
    // The tolerance keeps a thin line off the thick bottom border despite rounding: from -1.75 to
    // 2.25 the lines fall at -0.75, 0.25 and 1.25.
    for (double y = oben + 1; y < unten - 0.001; y += 1)
        seite.raster.DrawLinie(0, y, 30, y);
    if (!kopf.empty())
        seite.text(1, kLinks, 0, oben + 1, kopf);
    for (std::size_t j = 0; j < zeilen.size(); ++j) {
        const VerdichtungDruckZeile& z = zeilen[j];
        const double y = ersteZeile + 1 + static_cast<double>(j);
        const int font = z.fettZeile ? 1 : 0;
        seite.text(font, kLinks, 0, y, z.name);
        if (z.symbolText) {
            seite.text(0, kLinks, symbolX, y, z.symbol);
        } else {
            // The rich fonts are state of the page, so a bold row switches them for its symbol and
            // sets them back for the rows that follow.
            if (z.fettZeile)
                seite.setRichFonts(1, 8, 50);
            seite.text(font, kRich, symbolX, y, z.symbol);
            if (z.fettZeile)
                seite.setRichFonts(0, 8, 50);
        }
        // Unit and values of a share both go through FormatAnteil, so that they follow the same
        // setting.
        seite.text(font, kMitte, 9, y, z.anteil ? pfade.FormatAnteil(z.einheit) : z.einheit);
        // A negative item marks a row with captions only.
        if (z.item < 0)
            continue;
        const int wertFont = z.fettZeile || z.fettWert ? 1 : 0;
        for (int c = 0; c < kPunkte; ++c) {
            std::string wert = daten.GetZelle(z.item, c, nullptr);
            if (z.anteil)
                wert = pfade.FormatAnteil(wert);
            // The anchor x is the middle of the column: 12 for the first test point, 28 for the
            // fifth.
            seite.text(wertFont, z.zentriert ? kMitte : kZahl, 12 + 4 * c, y, wert);
        }
        if (wertFont != 0)
            seite.selectFont(0);
    }
}

// The parameter g is the item at which the degree-of-compaction group starts; the kGD offsets are
// added to it, so both pages must store the group in the same order. The raster offset is set here
// for each block and is left at the last one.
void DrawVerdichtungsgradBloecke(DruckKontext& seite, const testobjects::CDruckDaten& daten, int g, bool troxler)
{
    // The corrected values carry their prime with a blank on the field density page.
    const char* strich = troxler ? "'" : " '";
    // Limits are relative to oy: 43 with -2 to 5 covers 41 to 48, and the next block starts at 50
    // - 1.75 = 48.25, leaving a narrow gap.
    const auto block = [&](double oy, double oben, double unten, const char* kopf,
                           const std::vector<VerdichtungDruckZeile>& zeilen, bool ohneSpaltenLinien = false,
                           double symbolX = 6) {
        seite.raster.SetOffset(0, oy);
        DrawVerdichtungBlock(seite, daten, oben, unten, kopf, zeilen, ohneSpaltenLinien, symbolX);
    };
    block(43, -2, 5, "Bodenkennwerte",
          {VerdichtungZeile("Korndichte", "<fs>r<fn><t>s", cp1252<"[g/cm³]">, g + kGDKorndichte),
           VerdichtungZeile("Porenanteil", "n", "[-]", g + kGDPorenanteil, true),
           VerdichtungZeile("Luftporenanteil", "n<t>a", "[-]", g + kGDLuftporen, true),
           VerdichtungZeile("Wasserporenanteil", "n<t>w", "[-]", g + kGDWasserporen, true),
           VerdichtungZeile("Porenzahl", "e", "[-]", g + kGDPorenzahl),
           VerdichtungZeile(cp1252<"Sättigungszahl">, "S<t>r", "[-]", g + kGDSaettigung)});
    VerdichtungDruckZeile nummer = VerdichtungZeile("Proctorversuch Nr.", "", "", g + kGDProctorNr);
    nummer.zentriert = true;
    // Without the number the row stays in the list, empty, so that the Proctor density and water
    // content below keep their places.
    if (!common::g_pfade.m_protokollnrDrucken) {
        nummer.name.clear();
        nummer.item = -1;
    }
    block(50, -1.75, 2.25, "Bezugsproctor",
          {nummer, VerdichtungZeile("Proctordichte", "<fs>r<fn><t>Pr", cp1252<"[g/cm³]">, g + kGDProctordichte),
           VerdichtungZeile("optimaler Wassergehalt", "w<t>opt", "[-]", g + kGDWOpt, true)});
    block(54, -1.5, 4.5, cp1252<"Überkorn">,
          {VerdichtungZeile(cp1252<"Überkornanteil">, cp1252<"ü">, "[-]", g + kGDUeberkorn, true),
           VerdichtungZeile(cp1252<"Wassergehalt ü">, cp1252<"w<t>ü">, "[-]", g + kGDWUeberkorn, true),
           VerdichtungZeile(cp1252<"Korndichte ü">, cp1252<"<fs>r<fn><t>ü">, cp1252<"[g/cm³]">, g + kGDRhoUeberkorn),
           VerdichtungZeile("Proctordichte '", std::string("<fs>r<fn><t>Pr") + strich, cp1252<"[g/cm³]">,
                            g + kGDRhoPrKorrigiert),
           VerdichtungZeile("optimaler Wassergehalt '", std::string("w<t>opt") + strich, "[-]", g + kGDWOptKorrigiert,
                            true)});
    VerdichtungDruckZeile ist =
        VerdichtungZeile("Verdichtungsgrad", "DPr IST", "[%]", g + kGDVerdichtungsgrad, false, true);
    VerdichtungDruckZeile soll = VerdichtungZeile("Verdichtungsgrad", "DPr SOLL >=", "[%]", g + kGDSoll);
    ist.symbolText = soll.symbolText = true;
    // "DPr SOLL >=" is wider than the symbol column: it starts one column further left on both
    // pages, so that it ends before its unit.
    block(62, -2, 1, "Berechnung des Verdichtungsgrades", {ist, soll}, true, 5);
}

void DrawVerdichtung(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(0, 8, 50);
    const testobjects::CDruckDaten daten(seite.feld4);
    const auto zelle = [&daten](int item, int c) { return daten.GetZelle(item, c, nullptr); };
    BlockLage lage(seite);

    // Title.
    lage.block(0, 16);
    lage.text(3, kLinks, 0, 16.4, seite.titel);

    // Procedure and heading.
    const Verfahren v = verfahren(common::leadingInt(daten.GetZeile(kVDVerfahren)));
    lage.block(0, 18);
    lage.text(3, kMitte, 15, 18.25, std::string("Bestimmung der Dichte des Bodens") + v.suffix);

    // Column lines through all blocks.
    lage.block(0, 21);
    for (double x : {10.0, 14.0, 18.0, 22.0, 26.0, 30.0})
        lage.linie(0, x, 19, x, 63);

    // Test-point description: two lines of station and layer, the position.
    lage.rechteck(1, 0, 19, 10, 25);
    lage.rechteck(1, 10, 19, 30, 25);
    for (double y : {20.0, 22.0, 24.0})
        lage.linie(0, 0, y, 30, y);
    lage.text(1, kLinks, 0, 20, cp1252<"Prüfpunktbeschreibung">);
    for (int i = 1; i <= 3; ++i)
        lage.text(0, kLinks, 0, 19 + 2 * i, seite.caption("KOPFBLOCK1", i));
    for (int c = 0; c < kPunkte; ++c) {
        const double x = 10 + 4 * c;
        // The texts of a test point are cut at its column, so that a long station or position
        // cannot run over the next one.
        lage.zelle(x, 19, x + 4, 25);
        // Station lines stand at 21 and 22, layer lines at 23 and 24. Only the first two parts of
        // a text are read; a third is dropped.
        for (int item : {kVDStation, kVDSchicht}) {
            const std::string t = zelle(item, c);
            const double y = item == kVDStation ? 21 : 23;
            lage.text(0, kLinks, x, y, common::GetTokenStr(t, kCrlfMarke, 0));
            lage.text(0, kLinks, x, y + 1, common::GetTokenStr(t, kCrlfMarke, 1));
        }
        lage.text(0, kLinks, x, 25, zelle(kVDLage, c));
    }
    // Ends the cutting at the last column, which would otherwise still apply to the blocks below.
    seite.zelleEnde();

    // The labelled blocks, each drawn relative to its origin.
    const auto block = [&](double ox, double oy, double oben, double unten, const char* kopf,
                           const std::vector<VerdichtungDruckZeile>& zeilen, bool ohneSpaltenLinien = false) {
        // Limits are given in page coordinates here, while DrawVerdichtungBlock expects them
        // relative to the origin: 25.25 to 30.25 at origin 27 becomes -1.75 to 3.25.
        lage.block(ox, oy);
        DrawVerdichtungBlock(seite, daten, oben - oy, unten - oy, kopf, zeilen, ohneSpaltenLinien);
    };
    block(0, 27, 25.25, 30.25, "Bestimmung des Wassergehaltes",
          {VerdichtungZeile("Taramasse", "mT", "[g]", kVDTara),
           VerdichtungZeile("Taramasse + Feuchtmasse", "mT + m<t>f", "[g]", kVDTaraFeucht),
           VerdichtungZeile("Taramasse + Trockenmasse", "mT + m<t>d", "[g]", kVDTaraTrocken),
           VerdichtungZeile("Wassergehalt", "w", "[-]", kVDWassergehalt, true, true)});
    VerdichtungDruckZeile volumen = VerdichtungZeile("Volumen", "V", cp1252<"[cm³]">, kVDVolumen);
    volumen.symbolText = true;
    // The three readings depend on the procedure, but the volume is always the fourth row.
    block(0, 32, 30.5, 35.5, "Bestimmung des Volumens",
          {volumenZeile(v.zeilen[0], kVDAblesung1), volumenZeile(v.zeilen[1], kVDAblesung1 + 1),
           volumenZeile(v.zeilen[2], kVDAblesung1 + 2), volumen});
    block(0, 37, 35.75, 40.75, "Bodenprobe",
          {VerdichtungZeile("Taramasse", "mT", "[g]", kVDProbeTara),
           VerdichtungZeile("Taramasse + Feuchtmasse", "mT + m<t>f", "[g]", kVDProbeTaraFeucht),
           VerdichtungZeile("Feuchtdichte", "<fs>r<fn><t>f", cp1252<"[g/cm³]">, kVDFeuchtdichte),
           VerdichtungZeile("Trockendichte", "<fs>r<fn><t>d", cp1252<"[g/cm³]">, kVDTrockendichte, false, true)});
    DrawVerdichtungsgradBloecke(seite, daten, kVDGrad, false);
}

void registerVerdichtungSeite()
{
    registerLayout(10021, &DrawVerdichtung);
    registerLayout(20, &DrawVerdichtung); // the old print code of the same page
}

} // namespace renderer
