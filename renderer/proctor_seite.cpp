/*
 * Prints the Proctor test sheet from the stored texts of one DruckKontext, and the chart alone as
 * a separate page. DrawProctor binds the raster to the device context, builds a ProctorBlatt over
 * field 4 and calls its block methods from title to chart. A block method first sets its origin
 * through m_lage, then passes lines and texts in page grid coordinates. In the tables a text's y
 * is the lower rule of its row. The blocks share the context's selected font, so a text drawn with
 * kOhneFont depends on the calls before it.
 */
#include "renderer/proctor_seite.h"

#include "common/feld_strings.h"
#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"
#include "testobjects/proctor_diagramm.h"

// The printed page of the Proctor test below the page frame. Every value comes as stored by
// the Proctor pages in field 4 (one "@" sub-item per test) and the chart text in field 5; the
// page computes nothing.
namespace renderer {

namespace {

constexpr int kRich = testobjects::CDruckRaster::kRichUnten;
constexpr int kRichRechts = testobjects::CDruckRaster::kRichRechts;
// Passed as the font number to keep the font that is already selected.
constexpr int kOhneFont = -1;

// Goes through the global settings object. Values and unit captions of a share row must both pass
// through here, or the printed unit may not match its number.
std::string anteil(const std::string& text)
{
    return common::g_pfade.FormatAnteil(text);
}

// The page below the frame, block by block; every position is a point of the page grid.
class ProctorBlatt {
public:
    explicit ProctorBlatt(DruckKontext& seite) : m_seite(seite), m_daten(seite.feld4), m_lage(seite) {}

    void titel();
    void zylinder();
    void massenUndWassergehalt();
    void probeUndDichten();
    void ueberkorn();
    void korrigierteWerte();
    void korndichte();
    void verdichtungsgrade();
    void diagramm();

private:
    // Entry k, counted from 0, of an item that holds a list. Items with a single value are read
    // with ganz, which also filters the text through ohneNichtEndlichenWert.
    std::string wert(int item, int k) const { return m_daten.GetZelle(item, k, nullptr); }
    std::string ganz(int item) const { return common::ohneNichtEndlichenWert(m_daten.GetZeile(item)); }
    std::string caption(const char* key, int n) const { return m_seite.caption(key, n); }
    // The x origin is 0 for each block of this page, which is why diagramm maps its x values
    // without subtracting an origin.
    void block(double y) { m_lage.block(0, y); }
    void t(int font, int anker, double x, double y, const std::string& s) { m_lage.text(font, anker, x, y, s); }
    void linie(int pen, double x1, double y1, double x2, double y2) { m_lage.linie(pen, x1, y1, x2, y2); }
    void rechteck(int pen, double x1, double y1, double x2, double y2) { m_lage.rechteck(pen, x1, y1, x2, y2); }
    // Name, symbol and unit of a caption row in the left columns of a table row.
    void kopfspalten(const char* key, double y, int nameFont, bool einheitAlsAnteil)
    {
        t(nameFont, 3, 0, y, caption(key, 0));
        t(kOhneFont, kRich, 6, y, caption(key, 1));
        const std::string einheit = caption(key, 2);
        // The flag must match how the caller prints the values of the row: true where they go
        // through anteil, as for WASSERGEHALT, false for masses and densities.
        t(0, 9, 10, y, einheitAlsAnteil ? anteil(einheit) : einheit);
    }

    // Held by reference, so the context must outlive this object; DrawProctor keeps the object as
    // a local.
    DruckKontext& m_seite;
    const testobjects::CDruckDaten m_daten;
    BlockLage m_lage;
};

void ProctorBlatt::titel()
{
    block(16);
    t(3, 3, 0, 16.4, m_seite.titel);
}

// Mould, compaction device and test conditions.
void ProctorBlatt::zylinder()
{
    block(17);
    rechteck(1, 0, 17, 30, 21);
    linie(1, 10, 18, 30, 18);
    linie(0, 10, 19, 30, 19);
    linie(1, 0, 20, 30, 20);
    linie(1, 0, 21, 30, 21);
    linie(1, 10, 17, 10, 21);
    // These rules start at 18, not 17, so that the top row stays free for the three group
    // headings. Each heading is centred over its group: columns 10 to 18 give 14, 18 to 22 give
    // 20, 22 to 30 give 26.
    for (int x = 12; x <= 28; x += 2) {
        linie(0, x, 18, x, 21);
    }
    linie(1, 18, 17, 18, 21);
    linie(1, 22, 17, 22, 21);
    t(1, 3, 0, 18, cp1252<"Versuchszylinder / Verdichtungsgerät">);
    t(0, 6, 14, 18, "Versuchszylinder");
    t(0, 6, 20, 18, cp1252<"Verdichtungsgerät">);
    t(0, 6, 26, 18, "Versuchsbedingungen");
    for (int i = 0; i <= 9; ++i) {
        const std::string name = caption("PROCTOR_ZYLINDER_DATEN", i);
        // The first six names go through the rich text anchor, the other four are plain. Column i
        // is 2 wide and starts at 10, so its centre is 11 + 2 * i, for example 29 for i = 9.
        if (i <= 5) {
            t(kOhneFont, kRichRechts, 11 + 2 * i, 19, name);
        } else {
            t(0, 6, 11 + 2 * i, 19, name);
        }
        t(0, 6, 11 + 2 * i, 20, caption("PROCTOR_ZYLINDER_EINHEITEN", i));
    }
    // The mould type is the name of a mould record: cut at the left cell, so that a long one
    // cannot run over the mould data.
    m_lage.zelle(0, 17, 10, 21);
    t(1, 3, 0, 21, ganz(kDruckForm));
    t(1, 3, 0, 19, ganz(kDruckForm));
    // Ends the cut at the left cell. The values that follow stand at x 11 to 29, outside that
    // cell, and would be lost if it still applied.
    m_seite.zelleEnde();
    for (int i = 0; i <= 9; ++i) {
        t(0, 6, 11 + 2 * i, 21, ganz(kDruckZylinderDaten + i));
    }
}

void ProctorBlatt::massenUndWassergehalt()
{
    block(21);
    rechteck(1, 0, 21.3, 30, 26.3);
    linie(1, 0, 22.3, 30, 22.3);
    linie(0, 0, 23.3, 30, 23.3);
    linie(0, 0, 24.3, 30, 24.3);
    linie(1, 0, 25.3, 30, 25.3);
    for (int x = 10; x <= 28; x += 2) {
        linie(1, x, 21.3, x, 26.3);
    }
    for (int k = 0; k <= 9; ++k) {
        t(0, 6, 11 + 2 * k, 22.3, caption("PROCTOR_VERSUCHSNUMMERN", k));
    }
    t(0, 3, 0, 23.3, "Taramasse");
    t(0, 3, 6, 23.3, "mT");
    t(0, 9, 10, 23.3, "[g]");
    t(0, 3, 0, 24.3, "Taramasse + Feuchtmasse");
    t(kOhneFont, kRich, 6, 24.3, "mT + m<t>f");
    t(0, 9, 10, 24.3, "[g]");
    t(0, 3, 0, 25.3, "Taramasse + Trockenmasse");
    t(kOhneFont, kRich, 6, 25.3, "mT + m<t>d");
    t(0, 9, 10, 25.3, "[g]");
    kopfspalten("WASSERGEHALT", 26.3, 1, true);
    for (int k = 0; k <= 9; ++k) {
        // Masses are set against the right edge of their column, 12 + 2 * k, while the water
        // content is centred at 11 + 2 * k. Field 4 stores the dry mass (item 1) before the wet
        // one (item 2), but the sheet prints wet first, so rows and items do not run in parallel.
        t(0, 9, 12 + 2 * k, 23.3, wert(kDruckTara, k));
        t(0, 9, 12 + 2 * k, 24.3, wert(kDruckTaraFeucht, k));
        t(0, 9, 12 + 2 * k, 25.3, wert(kDruckTaraTrocken, k));
        t(0, 6, 11 + 2 * k, 26.3, anteil(wert(kDruckWassergehalt, k)));
    }
}

// Sample, volume and densities.
void ProctorBlatt::probeUndDichten()
{
    block(26);
    rechteck(1, 0, 26.6, 30, 33.6);
    for (double y : {27.6, 28.6, 29.6, 30.6, 31.6}) {
        linie(0, 0, y, 30, y);
    }
    linie(1, 0, 32.6, 30, 32.6);
    for (int x = 10; x <= 28; x += 2) {
        linie(1, x, 26.6, x, 33.6);
    }
    kopfspalten("PROCTOR_ZYLINDER_MASSE", 27.6, 0, false);
    t(0, 3, 0, 28.6, cp1252<"Höhe der Probe">);
    t(kOhneFont, kRich, 6, 28.6, "h");
    t(0, 9, 10, 28.6, "[mm]");
    t(0, 3, 0, 29.6, "Volumen der Probe");
    t(kOhneFont, kRich, 6, 29.6, "V");
    t(0, 9, 10, 29.6, cp1252<"[cm³]">);
    t(kOhneFont, kRich, 0, 30.6, "Feuchtmasse    + m<t>z");
    t(kOhneFont, kRich, 6, 30.6, "m<t>z<n> + m<t>f");
    t(0, 9, 10, 30.6, "[g]");
    t(kOhneFont, kRich, 0, 31.6, "Trockenmasse  + m<t>z");
    t(kOhneFont, kRich, 6, 31.6, "m<t>z<n> + m<t>d");
    t(0, 9, 10, 31.6, "[g]");
    kopfspalten("DICHTE_FEUCHT", 32.6, 0, false);
    kopfspalten("DICHTE_TROCKEN", 33.6, 1, false);
    // Indexed by item number less kDruckZylinder: item 7, the wet mass with the mould, gives index
    // 3 and so row 30.6. Items 4 to 8 must stay consecutive and in the order of the rows, and a
    // further item in that range needs an entry here.
    const double zeilenY[] = {27.6, 28.6, 29.6, 30.6, 31.6};
    for (int k = 0; k <= 9; ++k) {
        // Mould mass, height, volume, wet and dry mass with the mould.
        for (int item = kDruckZylinder; item <= kDruckZylinderTrocken; ++item) {
            t(0, 9, 12 + 2 * k, zeilenY[item - kDruckZylinder], wert(item, k));
        }
        t(0, 6, 11 + 2 * k, 32.6, wert(kDruckFeuchtdichte, k));
        t(0, 6, 11 + 2 * k, 33.6, wert(kDruckTrockendichte, k));
    }
}

void ProctorBlatt::ueberkorn()
{
    block(34);
    rechteck(1, 0, 34, 12, 37);
    linie(0, 0, 35, 12, 35);
    linie(0, 0, 36, 12, 36);
    linie(1, 10, 34, 10, 37);
    kopfspalten("UEBERKORN_ANTEIL", 35, 0, true);
    // Single values of the whole test, read with ganz and not per specimen, so the block needs
    // just one value column, 10 to 12.
    t(0, 6, 11, 35, anteil(ganz(kDruckUeberkorn)));
    kopfspalten("UEBERKORN_WASSERGEHALT", 36, 0, true);
    t(0, 6, 11, 36, anteil(ganz(kDruckWUeberkorn)));
    kopfspalten("UEBERKORN_DICHTE", 37, 0, false);
    t(0, 6, 11, 37, ganz(kDruckRhoUeberkorn));
}

// Values corrected for the oversize.
void ProctorBlatt::korrigierteWerte()
{
    block(37);
    rechteck(1, 0, 37.5, 30, 39.5);
    linie(0, 0, 38.5, 30, 38.5);
    for (int x = 10; x <= 28; x += 2) {
        linie(1, x, 37.5, x, 39.5);
    }
    kopfspalten("DICHTE_TROCKEN_KORR", 38.5, 1, false);
    kopfspalten("WASSERGEHALT_KORR", 39.5, 1, true);
    for (int k = 0; k <= 9; ++k) {
        // The density is printed above the water content although its item number, 15, comes after
        // 14.
        t(0, 6, 11 + 2 * k, 38.5, wert(kDruckRhoKorrigiert, k));
        t(0, 6, 11 + 2 * k, 39.5, anteil(wert(kDruckWKorrigiert, k)));
    }
}

// Grain density, in the top right corner of the chart block.
void ProctorBlatt::korndichte()
{
    // Same origin as the chart block. The text stands at 41.1, just above the chart area, which
    // diagramm starts at 41.2.
    block(40);
    t(0, 3, 22, 41.1, caption("DICHTE_KORN", 0));
    t(kOhneFont, kRich, 24.5, 41.1, caption("DICHTE_KORN", 1));
    t(0, 9, 28, 41.1, caption("DICHTE_KORN", 2));
    t(0, 6, 29, 41.1, ganz(kDruckKorndichte));
}

// Results at the degrees of compaction.
void ProctorBlatt::verdichtungsgrade()
{
    block(58);
    rechteck(1, 0, 58, 30, 63);
    linie(1, 0, 59, 30, 59);
    linie(1, 0, 61, 30, 61);
    linie(0, 0, 60, 30, 60);
    linie(0, 0, 62, 30, 62);
    for (int x : {10, 14, 18, 22, 26}) {
        linie(1, x, 58, x, 63);
    }
    // Halves the columns in the rows for water content and air voids only, because those show two
    // values for each degree below 100.
    for (int x : {16, 20, 24, 28}) {
        linie(0, x, 60, x, 62);
    }
    kopfspalten("VERDICHTUNGSGRAD", 59, 0, false);
    kopfspalten("DICHTE_PROCTOR", 60, 0, false);
    kopfspalten("WASSERGEHALT", 61, 0, true);
    kopfspalten("ANTEI_POREN_LUFT", 62, 0, true);
    kopfspalten("ANTEI_POREN_GESAMMT", 63, 0, true);
    const char* stufen[] = {"100", "98", "97", "95", ""};
    for (int i = 0; i <= 4; ++i) {
        // The results at 100 stand out in font 1; the first water content and air-void share below
        // use it too.
        const int font = i == 0 ? 1 : 0;
        t(font, 6, 12 + 4 * i, 59, stufen[i]);
        t(font, 6, 12 + 4 * i, 60, wert(kDruckErgebnisRho, i));
        t(font, 6, 12 + 4 * i, 63, anteil(wert(kDruckErgebnisN, i)));
    }
    t(1, 6, 12, 61, anteil(wert(kDruckErgebnisW, 0)));
    t(1, 6, 12, 62, anteil(wert(kDruckErgebnisNa, 0)));
    // Entry 0 belongs to the undivided 100 column and is printed above. Entries 1 to 6 fill the
    // half columns in pairs: j = 1 and 2 stand at 15 and 17 under 98, j = 5 and 6 at 23 and 25
    // under 95.
    for (int j = 1; j <= 6; ++j) {
        t(0, 6, 13 + 2 * j, 61, anteil(wert(kDruckErgebnisW, j)));
        t(0, 6, 13 + 2 * j, 62, anteil(wert(kDruckErgebnisNa, j)));
    }
}

void ProctorBlatt::diagramm()
{
    block(40);
    rechteck(1, 0, 40, 30, 57.6);
    const double oy = m_lage.oy();
    // The raster maps relative to the current block, so the origin is taken off the page y first:
    // with an origin of 40, page row 41.2 becomes 1.2.
    const platform::Rect diagramm{m_seite.raster.MapX(2.5), m_seite.raster.MapY(41.2 - oy), m_seite.raster.MapX(29),
                                  m_seite.raster.MapY(54.6 - oy)};
    const std::string& feld5 = m_seite.feld5;
    // Chart text that starts with "|||" leaves the frame without a chart. Both pens and both fonts
    // are optional values and are dereferenced in the call, so they are tested first.
    if (feld5.rfind("|||", 0) != 0 && m_seite.pen(1) && m_seite.pen(4) && m_seite.font(0) && m_seite.font(6)) {
        testobjects::DrawProctorDiagramm(m_seite.dc, diagramm, feld5, &m_seite.captions, &*m_seite.pen(1), 0,
                                         &*m_seite.pen(4), &*m_seite.font(0), &*m_seite.font(6), false);
    }
}

} // namespace

void DrawProctor(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    ProctorBlatt blatt(seite);
    // Must come before the blocks, since most of them print symbols through the rich text anchors.
    seite.setRichFonts(0, 8, 50);
    blatt.titel();
    blatt.zylinder();
    blatt.massenUndWassergehalt();
    blatt.probeUndDichten();
    blatt.ueberkorn();
    blatt.korrigierteWerte();
    blatt.korndichte();
    blatt.verdichtungsgrade();
    blatt.diagramm();
    // Leaves a fixed pen and font selected, whatever the last blocks used.
    seite.selectPen(1);
    seite.selectFont(0);
}

// Uses only field 5. The chart rectangle comes from DiagrammSeite, not from the block positions of
// the full sheet.
void DrawProctorDiagrammSeite(DruckKontext& seite)
{
    const platform::Rect diagramm = DiagrammSeite(seite);
    if (seite.font(0) && seite.pen(1)) {
        testobjects::DrawProctorDiagramm(seite.dc, diagramm, seite.feld5, &seite.captions, &*seite.pen(1), 0,
                                         &*seite.pen(4), &*seite.font(0), &*seite.font(6), false);
    }
}

void registerProctorSeite()
{
    // CProtokollDruck::drawLayout looks the layout up by print code; without this entry the page
    // would show its frame and nothing below it.
    registerLayout(10011, &DrawProctor);
    registerLayout(2, &DrawProctor); // the old print code of the same page
    registerLayout(25, &DrawProctorDiagrammSeite);
}

} // namespace renderer
