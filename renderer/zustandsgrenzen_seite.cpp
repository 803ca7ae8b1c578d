/*
 * Draws the page in fixed blocks on the page grid: the title, five tables and four charts, from
 * the texts of field 4 and field 5. A Block first moves the grid offset to its table, and its
 * coordinates then count from that corner. The offset, pen, font and tagged-text fonts are state
 * of the shared page, not of the Block, so blocks must be drawn one after the other and each
 * starts by setting what it needs. Item and sub-item numbers are used directly as row and column
 * counters, which ties the table loops to the numbering of ZustandsgrenzenDruckItem.
 */
#include "renderer/zustandsgrenzen_seite.h"

#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/druck_kontext.h"
#include "testobjects/druck_daten.h"
#include "testobjects/zustandsgrenzen_diagramm.h"

#include <string>

namespace renderer {

namespace {

// Fonts and pens are numbered separately: kSchrift and kDuenn are both 0, kFett and kDick both 1,
// and only the call they are passed to tells them apart.
constexpr int kSchrift = 0;
constexpr int kFett = 1;
constexpr int kTitel = 3;
constexpr int kSymbol = 8;
constexpr int kSenkrecht = 6;
constexpr int kDuenn = 0;
constexpr int kDick = 1;
constexpr int kPunktiert = 4;
// Passed instead of a font number where the text takes its fonts from setRichFonts.
constexpr int kOhneFont = -1;

constexpr int kLinks = 3;    // left-aligned, standing on the point
constexpr int kMitte = 6;    // centred, standing on the point
constexpr int kRich = 22;    // tagged text, 1 mm right of the point
constexpr int kRichVor = 32; // tagged text, starting before the point by its length

// Used for the values that are shares and also for their "[-]" unit, so that number and unit go
// through the same formatting. Masses, blow counts, Ic and IL must not pass through here.
std::string anteil(const std::string& text)
{
    return common::g_pfade.FormatAnteil(text);
}

// Drawing on the grid with the offset of the block being drawn.
class Block {
public:
    // Constructing a second Block moves the offset for the first one too, so finish one before
    // creating the next; the braces in DrawZustandsgrenzen keep them apart. Starts with the thick
    // pen, which the outer frame needs.
    Block(DruckKontext& seite, double dx, double dy) : m_seite(seite)
    {
        m_seite.raster.SetOffset(dx, dy);
        m_seite.selectFont(kSchrift);
        m_seite.selectPen(kDick);
    }
    void rechteck(double x1, double y1, double x2, double y2) { m_seite.raster.DrawRechteck(x1, y1, x2, y2); }
    void linie(double x1, double y1, double x2, double y2) { m_seite.raster.DrawLinie(x1, y1, x2, y2); }
    void stift(int n) { m_seite.selectPen(n); }
    void text(int font, int anker, double x, double y, const std::string& s) { m_seite.text(font, anker, x, y, s); }
    // A tagged heading in bold: the grid's tagged texts print in its own fonts, so bold becomes
    // the grid's normal font for this one text.
    void fettRich(double x, double y, const std::string& s)
    {
        // The tagged-text fonts belong to the page and outlast this call; without the second
        // setRichFonts every later tagged text would be bold as well.
        m_seite.setRichFonts(kFett, kSymbol, 50);
        m_seite.text(kOhneFont, kRich, x, y, s);
        m_seite.setRichFonts(kSchrift, kSymbol, 50);
    }

private:
    // Not owned: the page must outlive the block.
    DruckKontext& m_seite;
};

using Diagramm = void (*)(platform::DeviceContext*, platform::Rect, std::string_view, const common::CCaptionTable*,
                          const platform::Pen*, const platform::Pen*, const platform::Font*, const platform::Font*,
                          bool);

// A chart in its frame; the chart rectangle in grid points of the block.
void diagramm(DruckKontext& seite, Diagramm zeichne, double dx, double dy, double rx1, double ry1, double rx2,
              double ry2, double dx1, double dy1, double dx2, double dy2)
{
    // The offset must be set before MapX and MapY are called below, since they convert from the
    // block's grid points.
    seite.raster.SetOffset(dx, dy);
    seite.selectPen(kDick);
    seite.raster.DrawRechteck(rx1, ry1, rx2, ry2);
    // The chart function draws on the device context itself, not through the grid, so it gets its
    // rectangle already converted.
    const platform::Rect r{seite.raster.MapX(dx1), seite.raster.MapY(dy1), seite.raster.MapX(dx2),
                           seite.raster.MapY(dy2)};
    // Pens and fonts may be absent, and taking the address of an absent one is not allowed. If one
    // is missing, the chart is left out and its frame stays empty.
    if (seite.pen(kDick) && seite.pen(kPunktiert) && seite.font(kSchrift) && seite.font(kSenkrecht))
        zeichne(seite.dc, r, seite.feld5, &seite.captions, &*seite.pen(kDick), &*seite.pen(kPunktiert),
                &*seite.font(kSchrift), &*seite.font(kSenkrecht), false);
}

} // namespace

// The tables and charts interlock by their offsets: the liquid limit table, for instance, starts
// at 17 and is 6 high, so its chart is placed at 23. A changed height means moving everything
// below it.
void DrawZustandsgrenzen(DruckKontext& seite)
{
    seite.raster.SetDC(seite.dc);
    seite.setRichFonts(kSchrift, kSymbol, 50);
    const testobjects::CDruckDaten daten(seite.feld4);
    // Item first, then sub-item: zelle(kZgDruckW, 10) is the water content of the first plastic
    // limit column.
    const auto zelle = [&daten](int item, int s) { return daten.GetZelle(item, s, nullptr); };

    // Title.
    seite.raster.SetOffset(0, 16);
    seite.text(kTitel, kLinks, 0, 0.4, seite.titel);

    // Liquid limit: seven determinations.
    {
        Block b(seite, 0, 17);
        b.rechteck(0, 0, 19, 6);
        b.linie(0, 1, 19, 1);
        b.stift(kDuenn);
        for (int y = 2; y <= 5; ++y)
            b.linie(0, y, 19, y);
        for (int x = 5; x <= 17; x += 2)
            b.linie(x, 1, x, 6);
        // Separates the unit column (4 to 5) from the names; the line at 5 is drawn again with the
        // thick pen to set off the values.
        b.linie(4, 1, 4, 6);
        b.stift(kDick);
        b.linie(5, 1, 5, 6);
        b.fettRich(0, 1, cp1252<"Fließgrenze wl">);
        b.text(kSchrift, kRich, 0, 2, "mT (Taramasse)");
        b.text(kSchrift, kRich, 0, 3, "mT + m<t>f");
        b.text(kSchrift, kRich, 0, 4, "mT + m<t>d");
        b.text(kSchrift, kLinks, 0, 5, "w");
        b.text(kSchrift, kLinks, 0, 6, "Schlagzahl");
        // Items 0 to 4 are in row order, so item i stands on the lower line of its row, y = i + 2.
        // Column s runs from 5 + 2s to 7 + 2s with its centre at 6 + 2s: s = 6 gives 18, the
        // middle of 17 to 19.
        for (int i = 0; i <= 4; ++i)
            for (int s = 0; s <= 6; ++s)
                b.text(kSchrift, kMitte, 6 + 2 * s, i + 2, i == kZgDruckW ? anteil(zelle(i, s)) : zelle(i, s));
        for (int y = 2; y <= 4; ++y)
            b.text(kSchrift, kMitte, 4.55, y, "[g]");
        b.text(kSchrift, kMitte, 4.55, 5, anteil("[-]"));
        b.text(kSchrift, kMitte, 4.55, 6, "[Stk]");
    }

    // Plastic limit: five determinations, columns 10 to 14 of the same items.
    {
        Block b(seite, 0, 34);
        b.rechteck(0, 0, 15, 5);
        b.linie(0, 1, 15, 1);
        b.stift(kDuenn);
        for (int y = 2; y <= 4; ++y)
            b.linie(0, y, 15, y);
        for (int x = 5; x <= 13; x += 2)
            b.linie(x, 1, x, 5);
        b.linie(4, 1, 4, 5);
        b.stift(kDick);
        b.linie(5, 1, 5, 5);
        b.text(kFett, kLinks, 0, 1, "Ausrollgrenze wp");
        b.text(kSchrift, kLinks, 0, 2, "mT (Taramasse)");
        b.text(kSchrift, kRich, 0, 3, "mT + m<t>f");
        b.text(kSchrift, kRich, 0, 4, "mT + m<t>d");
        b.text(kSchrift, kLinks, 0, 5, "w");
        // Stops at item 3, as the plastic limit has no blow count. k = 4 reads sub-item 14 and
        // prints it at x = 14.
        for (int i = 0; i <= 3; ++i)
            for (int k = 0; k <= 4; ++k)
                b.text(kSchrift, kMitte, 6 + 2 * k, i + 2,
                       i == kZgDruckW ? anteil(zelle(i, 10 + k)) : zelle(i, 10 + k));
        for (int y = 2; y <= 4; ++y)
            b.text(kSchrift, kMitte, 4.55, y, "[g]");
        b.text(kSchrift, kMitte, 4.55, 5, anteil("[-]"));
    }

    // Natural water content: three determinations, columns 7 to 9, and their mean.
    {
        Block b(seite, 19, 17);
        b.rechteck(0.2, 0, 11, 6);
        b.linie(0.2, 1, 11, 1);
        b.stift(kDuenn);
        for (int y = 2; y <= 5; ++y)
            b.linie(0.2, y, 11, y);
        // These end at y = 5, so the row of the mean below is one undivided cell from 5 to 11; its
        // value is therefore centred at 8.
        for (int x = 5; x <= 9; x += 2)
            b.linie(x, 1, x, 5);
        b.linie(4, 1, 4, 6);
        b.stift(kDick);
        b.linie(5, 1, 5, 6);
        b.fettRich(0.2, 1, cp1252<"natürlicher Wassergehalt  w<t>nat">);
        b.text(kSchrift, kLinks, 0.2, 2, "mT (Taramasse)");
        b.text(kSchrift, kRich, 0.2, 3, "mT + m<t>f");
        b.text(kSchrift, kRich, 0.2, 4, "mT + m<t>d");
        b.text(kSchrift, kRich, 0.2, 5, "w<t>nat");
        b.text(kSchrift, kRich, 0.2, 6, "w<t>nat <n> i.M.");
        for (int i = 0; i <= 3; ++i)
            for (int k = 0; k <= 2; ++k)
                b.text(kSchrift, kMitte, 6 + 2 * k, i + 2, i == kZgDruckW ? anteil(zelle(i, 7 + k)) : zelle(i, 7 + k));
        b.text(kSchrift, kMitte, 8, 6, anteil(zelle(kZgDruckWMittel, 0)));
        for (int y = 2; y <= 4; ++y)
            b.text(kSchrift, kMitte, 4.55, y, "[g]");
        b.text(kSchrift, kMitte, 4.55, 5, anteil("[-]"));
        b.text(kSchrift, kMitte, 4.55, 6, anteil("[-]"));
    }

    // Over-size grains and the natural water content of the fraction below 0.4 mm, whose row
    // has a frame of its own reaching under the value columns.
    {
        Block b(seite, 19, 23);
        b.rechteck(0.2, 0.25, 7, 5.25);
        b.linie(0.2, 1.25, 7, 1.25);
        b.stift(kDuenn);
        for (double y : {2.25, 3.25, 4.25})
            b.linie(0.2, y, 7, y);
        b.linie(5, 1.25, 5, 4.25);
        // Runs on to 6.25, past this frame's lower edge at 5.25, because the row below it
        // continues the same unit column.
        b.linie(4, 1.25, 4, 6.25);
        b.stift(kDick);
        b.linie(5, 1.25, 5, 6.25);
        b.text(kFett, kLinks, 0.2, 1.25, cp1252<"Überkorn [<25%]">);
        b.text(kSchrift, kRich, 0.2, 2.25, "m<t>d");
        b.text(kSchrift, kRich, 0.2, 3.25, cp1252<"m<t>ü <n>> 0,4 mm">);
        b.text(kSchrift, kRich, 0.2, 4.25, cp1252<"w<t>ü <n>> 0,4 mm">);
        b.text(kSchrift, kRich, 0.2, 5.25, cp1252<"ü    > 0,4 mm">);
        b.text(kSchrift, kRich, 0.2, 6.25, "w<t>nat <n>< 0,4 mm");
        b.text(kSchrift, kMitte, 6.2, 2.25, zelle(kZgDruckMd, 0));
        b.text(kSchrift, kMitte, 6.2, 3.25, zelle(kZgDruckMue, 0));
        b.text(kSchrift, kMitte, 6.2, 4.25, anteil(zelle(kZgDruckWue, 0)));
        b.text(kSchrift, kMitte, 6.2, 5.25, anteil(zelle(kZgDruckUe, 0)));
        b.text(kSchrift, kMitte, 4.55, 2.25, "[g]");
        b.text(kSchrift, kMitte, 4.55, 3.25, "[g]");
        for (double y : {4.25, 5.25, 6.25})
            b.text(kSchrift, kMitte, 4.55, y, anteil("[-]"));
        // Wider than the frame above (to 11 instead of 7), so its value is centred at 8, under the
        // three columns of the natural water content table.
        b.rechteck(0.2, 5.25, 11, 6.25);
        b.text(kSchrift, kMitte, 8, 6.25, anteil(zelle(kZgDruckWKorrigiert, 0)));
    }

    // Results: shares converted, the indices as stored.
    {
        Block b(seite, 19, 45);
        b.rechteck(0.2, 0.25, 11, 10.25);
        b.linie(0.2, 1.25, 11, 1.25);
        b.stift(kDuenn);
        // Nine rows are ruled from 1.25 to 10.25, but the loops below fill only the first six.
        for (int y = 2; y <= 9; ++y)
            b.linie(0.2, y + 0.25, 11, y + 0.25);
        for (int x : {5, 7, 4})
            b.linie(x, 1.25, x, 10.25);
        b.stift(kDick);
        b.linie(5, 1.25, 5, 10.25);
        b.text(kFett, kLinks, 0.2, 1.25, seite.titel);
        const char* namen[] = {"nat. Wassergehalt",        cp1252<"Fließgrenze">, "Ausrollgrenze",
                               cp1252<"Plastizitätszahl">, "Konsistenzzahl",      cp1252<"Liquiditätszahl">};
        for (int i = 0; i < 6; ++i)
            b.text(kSchrift, kLinks, 0.2, 2.25 + i, namen[i]);
        // The first four rows are shares (w, wl, wp, Ip); Ic and IL keep a plain "[-]". The limit
        // i < 4 must match the one in the value loop, or unit and value would disagree.
        for (int i = 0; i < 6; ++i)
            b.text(kSchrift, kMitte, 4.55, 2.25 + i, i < 4 ? anteil("[-]") : std::string("[-]"));
        // Only this symbol has a tagged index and so needs a tagged-text anchor; the other five
        // are plain and start one row lower, at 3.25.
        b.text(kSchrift, kRichVor, 6, 2.25, "w<t>nat");
        const char* symbole[] = {"wl", "wp", "Ip", "Ic", "IL"};
        for (int i = 0; i < 5; ++i)
            b.text(kSchrift, kMitte, 6, 3.25 + i, symbole[i]);
        // Row i reads item 7 + i: i = 3 prints Ip from item 10 as a share, i = 4 prints Ic from
        // item 11 unchanged.
        for (int i = 0; i < 6; ++i)
            b.text(kSchrift, kMitte, 9, 2.25 + i,
                   i < 4 ? anteil(zelle(kZgDruckErgebnisse + i, 0)) : zelle(kZgDruckErgebnisse + i, 0));
    }

    // The four charts, each in its frame.
    diagramm(seite, &testobjects::DrawFliessgrenzeDiagramm, 0, 23, 0, 0.25, 19, 10.7, 2, 2.5, 18.5, 8.95);
    diagramm(seite, &testobjects::DrawAusrollgrenzeDiagramm, 0, 39, 0, 0.25, 15, 6, 0.5, 2.5, 14.5, 3.5);
    // The frame starts at 15 + 0.2, leaving a narrow gap to the plastic limit chart, which ends at
    // 15, and reaches 30 like the tables on the right.
    diagramm(seite, &testobjects::DrawKonsistenzDiagramm, 15, 39, 0.2, 0.25, 15, 6, 0.7, 1.5, 14.5, 3.5);
    diagramm(seite, &testobjects::DrawPlastizitaetDiagramm, 0, 45, 0, 0.25, 19, 18.75, 2, 1, 18.5, 16.25);
    // Leaves the page with its usual pen and font selected after the charts have drawn on the
    // device context.
    seite.selectPen(kDick);
    seite.selectFont(kSchrift);
}

// Both codes share one draw function, so a change to the layout affects prints under either code.
void registerZustandsgrenzenSeite()
{
    registerLayout(10061, &DrawZustandsgrenzen);
    registerLayout(22, &DrawZustandsgrenzen); // the old print code of the same page
}

} // namespace renderer
