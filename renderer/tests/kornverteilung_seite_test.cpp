/*
 * Prints the grain size page into a recording device context and checks the recorded texts, lines
 * and pens. A helper builds field 4 (sieve table, result list, band) as stored text, field 5 (the
 * chart) is a constant, and the fixture sends both through CProtokollDruck::DrawSeite. The tests
 * then search the records in dc by text, pen or point, with gx and gy turning grid positions into
 * device points. Printing appends to dc, so a test that prints a second time has to clear it in
 * between. One test compares the page with a golden file; the others each pin a single layout
 * rule.
 */
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/kornverteilung_seite.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/druck_daten.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

using platform::RecordingDC;

// Grid point to device point on the printed page (2500, -1620, 16800 x 26000 on 30 x 67).
int gx(double x)
{
    // One column is 16800 / 30 = 560 units, so gx(9.25) = 2500 + 5180 = 7680. The cast cuts off
    // the fraction, which matters because the tests compare points for equality.
    return 2500 + static_cast<int>(16800.0 / 30 * x);
}
// y runs negative down the page, so a lower row has the smaller value. One row is 26000 / 67,
// about 388.06 units: gy(25) = -1620 - 9701 = -11321. Tests add 50 to get the reference point of a
// text, which stands that far above the row's line.
int gy(double y)
{
    return -1620 - static_cast<int>(26000.0 / 67 * y);
}

// The four arrays from here on run in parallel: index k is the same result in each, so an entry
// added or moved in one must be added or moved in all. This is the stored order, not the printed
// one.
const std::array<const char*, 18> kNamen{"Tonanteil (0 - 0,002 mm)",
                                         "Anteil < 0.063",
                                         "Schluffant. (0,002 - 0,063 mm)",
                                         "Sandanteil (0,063 - 2 mm)",
                                         "Kiesanteil (2 - 63 mm)",
                                         "Steinanteil (> 63 mm)",
                                         cp1252<"Ungleichförmigkeitsgrad">,
                                         cp1252<"Krümmungszahl">,
                                         "K-Wert nach Beyer",
                                         "K-Wert nach Hazen",
                                         "Siebweite bei 10% Durchgang",
                                         "Siebweite bei 15% Durchgang",
                                         "Siebweite bei 17% Durchgang",
                                         "Siebweite bei 30% Durchgang",
                                         "Siebweite bei 50% Durchgang",
                                         "Siebweite bei 60% Durchgang",
                                         "Siebweite bei 85% Durchgang",
                                         "Scherwinkel Lang & Huder"};
// Symbols are not unique ("U" stands at 2 and 6, "k" at 8 and 9), so the tests look result lines
// up by name.
const std::array<const char*, 18> kSymbole{"T", "",    "U",   "S",   "G",   "X",   "U",   "Cc",  "k",
                                           "k", "d10", "d15", "d17", "d30", "d50", "d60", "d85", "<fs>j<fn><t>o"};
const std::array<const char*, 18> kEinheiten{"%",   "%",  "%",  "%",  "%",  "%",  "-",  "-",  "m/s",
                                             "m/s", "mm", "mm", "mm", "mm", "mm", "mm", "mm", cp1252<"°">};
// Results 0 and 2 have no value, while 11 has one although it is not chosen: its line stays blank
// despite the value.
const std::array<const char*, 18> kWerte{"",       "8.6",    "",         "62.3",     "29.1",   "0.0",
                                         "25.0",   "1.3142", "3.514e-6", "1.252e-5", "0.0329", "0.0512",
                                         "0.0607", "0.2091", "0.5874",   "0.8231",   "3.7",    "38.2"};

// Eight sieves of a sandy gravel as the sieve page stores them; result 11 (d15) not chosen.
std::string kornverteilungFeld4(bool mitBand = true)
{
    testobjects::CDruckDaten d("");
    const char* weiten[] = {"0.063", "0.125", "0.25", "0.5", "1", "2", "4", "8"};
    const char* massen[] = {"35.0", "20.1", "35.0", "60.2", "95.3", "120.8", "210.4", "180.0"};
    const char* anteile[] = {"8.6", "2.0", "3.5", "6.0", "9.5", "12.1", "21.0", "18.0"};
    // Each figure is the running sum of the shares: 8.6, then 8.6 + 2.0 = 10.6, then 10.6 + 3.5 =
    // 14.1.
    const char* durchgang[] = {"8.6", "10.6", "14.1", "20.1", "29.6", "41.7", "62.7", "80.7"};
    // Position 0 of the sieve table is the pan. It gets a mass and a share but no sieve size and
    // no passing figure; the sieves follow from position 1, hence the j - 1 into the arrays.
    d.SetZelle(1, 0, "86.2");
    d.SetZelle(2, 0, "8.6");
    for (int j = 1; j <= 8; ++j) {
        d.SetZelle(0, j, weiten[j - 1]);
        d.SetZelle(1, j, massen[j - 1]);
        d.SetZelle(2, j, anteile[j - 1]);
        d.SetZelle(3, j, durchgang[j - 1]);
    }
    // Band limits and the deviation from them: at 2 mm 41.7 passes against 20 to 40, which gives
    // +1.7. At 0.063 mm there is only an upper limit, 5, and 8.6 gives +3.6.
    d.SetZelle(4, 6, "20");
    d.SetZelle(5, 6, "40");
    d.SetZelle(6, 6, "+1.7");
    d.SetZelle(5, 1, "5");
    d.SetZelle(6, 1, "+3.6");
    d.SetZelle(7, 0, "1000.0");
    d.SetZelle(8, 0, "12.3");
    d.SetZelle(9, 0, "Nasssiebung");
    for (int k = 0; k < 18; ++k) {
        // An empty name here marks a result that is not to be printed. Row 16 below keeps the full
        // name for all 18, so the name alone must not bring such a line back.
        d.SetZelle(12, k, k == 11 || k == 0 || k == 2 ? "" : kNamen[static_cast<std::size_t>(k)]);
        d.SetZelle(13, k, kSymbole[static_cast<std::size_t>(k)]);
        d.SetZelle(14, k, kEinheiten[static_cast<std::size_t>(k)]);
        d.SetZelle(15, k, kWerte[static_cast<std::size_t>(k)]);
        d.SetZelle(16, k, kNamen[static_cast<std::size_t>(k)]);
    }
    d.SetZelle(17, 0, "Frostschutz 0/32");
    // Without a band only the two sieve limits go; the name in row 17 stays, so that the test can
    // show it is not printed by itself.
    d.SetZelle(18, 0, mitBand ? "0" : "");
    d.SetZelle(19, 0, mitBand ? "32" : "");
    return d.GetText();
}

// The same curve and band as in field 4: the axis values, the eight sieves with their passing
// figures, the upper limits 5 and 40 at 0.063 and 2 mm, and the lower limit 20 at 2 mm.
const std::string kKornverteilungFeld5 =
    "0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90|0@10@20@30@40@50@60@70@80@90@100|"
    "0.063@0.125@0.25@0.5@1@2@4@8|8.6@10.6@14.1@20.1@29.6@41.7@62.7@80.7|"
    "0.063@2|5@40|2|20|0|||||";

class KornverteilungSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.setMapMode(platform::MapMode::HiMetric);
        registerKornverteilungSeite();
    }

    // Does not clear dc first. Field 5 defaults to the full chart, so a test that changes only
    // field 4 still gets the curve and the band in the chart.
    void drucke(int druckCode, const std::string& f4, const std::string& f5 = kKornverteilungFeld5)
    {
        CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        std::vector<std::string> texte{"|Abschnitt 2@km 1+200", f4, f5};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, druckCode, texte, "Neubau|Bemerkung|AG|OU24",
                        "a|b|c|d|0", cp1252<" Bestimmung der Korngrößenverteilung nach DIN 18123">);
    }

    // Finds the first record whose whole text equals t, or nullptr if none was printed. The
    // pointer leads into the records of dc, so use it before the next clear or print.
    const RecordingDC::Record* text(const std::string& t) const
    {
        for (const auto& r : dc.records()) {
            if (r.kind == RecordingDC::Kind::Text && r.text == t) {
                return &r;
            }
        }
        return nullptr;
    }
    std::size_t anzahl(const std::string& t) const
    {
        return static_cast<std::size_t>(std::count_if(dc.records().begin(), dc.records().end(), [&](const auto& r) {
            return r.kind == RecordingDC::Kind::Text && r.text == t;
        }));
    }

    RecordingDC dc;
};

TEST_F(KornverteilungSeiteTest, WholePageMatchesGolden)
{
    drucke(10001, kornverteilungFeld4());
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/kornverteilung_seite.expected");
    // The message is evaluated only when the check fails, so error() is not asked of a successful
    // result.
    EXPECT_TRUE(ok.ok()) << ok.error().message;
}

TEST_F(KornverteilungSeiteTest, OldPrintCodeSixIsTheSamePage)
{
    drucke(10001, kornverteilungFeld4());
    const std::string neu = dc.dump();
    // Without this the second dump would hold both pages and could not equal the first.
    dc.clear();
    drucke(6, kornverteilungFeld4());
    EXPECT_EQ(dc.dump(), neu);
}

TEST_F(KornverteilungSeiteTest, PanRowPrintsMassShareAndDashes)
{
    drucke(10001, kornverteilungFeld4());
    const auto* schale = text("Schale");
    ASSERT_NE(schale, nullptr);
    EXPECT_EQ(schale->reference.y, gy(25) + 50);
    EXPECT_NE(text("86.2"), nullptr);
    // The pan has no passing figure, so a single "--" stands in its place, on the pan's own line.
    EXPECT_EQ(anzahl("--"), 1u);
    EXPECT_EQ(text("--")->reference, (platform::Point{gx(9.25), gy(25) + 50}));
    EXPECT_EQ(text("Siebweite")->reference, (platform::Point{gx(1.5), gy(23) + 50}));
}

TEST_F(KornverteilungSeiteTest, ValuesPrintInTheFixedOrderAndKeepTheirLines)
{
    drucke(10001, kornverteilungFeld4());
    // Line r of the table stands above row 23 + r: U first, d10, then d15's line stays blank.
    EXPECT_EQ(text(cp1252<"Ungleichförmigkeitsgrad">)->reference.y, gy(23) + 50);
    EXPECT_EQ(text("Siebweite bei 10% Durchgang")->reference.y, gy(24) + 50);
    EXPECT_EQ(text("Siebweite bei 15% Durchgang"), nullptr);
    EXPECT_EQ(text("Siebweite bei 17% Durchgang")->reference.y, gy(26) + 50);
    // From here the printed order visibly leaves the stored one: result 1 stands at row 31, and
    // result 17 at row 37 comes before result 7 at row 38.
    EXPECT_EQ(text("Anteil < 0.063")->reference.y, gy(31) + 50);
    EXPECT_EQ(text("Tonanteil (0 - 0,002 mm)"), nullptr);
    EXPECT_EQ(text("Sandanteil (0,063 - 2 mm)")->reference.y, gy(34) + 50);
    EXPECT_EQ(text("Scherwinkel Lang & Huder")->reference.y, gy(37) + 50);
    EXPECT_EQ(text(cp1252<"Krümmungszahl">)->reference.y, gy(38) + 50);
    EXPECT_EQ(text("K-Wert nach Hazen")->reference.y, gy(40) + 50);
    // The unit centred in its column, the number at its decimal point.
    EXPECT_EQ(text("m/s")->reference.x, gx(25.5));
}

TEST_F(KornverteilungSeiteTest, BandTextOnlyWithItsSieves)
{
    drucke(10001, kornverteilungFeld4(true));
    EXPECT_EQ(anzahl(cp1252<"Sieblinienbereich für">), 2u);
    // The printed text joins the name, two spaces and the limits "0" and "32" with a slash.
    EXPECT_EQ(anzahl("Frostschutz 0/32  0/32"), 2u);

    dc.clear();
    drucke(10001, kornverteilungFeld4(false));
    EXPECT_EQ(anzahl(cp1252<"Sieblinienbereich für">), 1u);
    // Searches for a part of the text in records of every kind, so the name would also be found
    // inside a longer string.
    for (const auto& r : dc.records()) {
        EXPECT_EQ(r.text.find("Frostschutz"), std::string::npos);
    }
}

TEST_F(KornverteilungSeiteTest, FewerSievesLeaveEmptyRowsWithTheirLines)
{
    drucke(10001, kornverteilungFeld4());
    const platform::Pen duenn{platform::PenStyle::Solid, 1, platform::rgb(100, 100, 100)};
    int zeilenLinien = 0;
    for (const auto& r : dc.records()) {
        // Counts only horizontal lines in the thin grey pen that span the sieve table from column
        // 0 to 16, which leaves out the result table on the right.
        if (r.kind == RecordingDC::Kind::Line && r.pen == duenn && r.points[0].x == gx(0) && r.points[1].x == gx(16) &&
            r.points[0].y == r.points[1].y) {
            ++zeilenLinien;
        }
    }
    EXPECT_EQ(zeilenLinien, 18);
    // Nothing in the rows of sieves 9 to 16 (rows 33 to 41).
    for (const auto& r : dc.records()) {
        if (r.kind == RecordingDC::Kind::Text && r.reference.x < gx(16)) {
            EXPECT_FALSE(r.reference.y <= gy(33) && r.reference.y >= gy(41)) << r.text;
        }
    }
}

TEST_F(KornverteilungSeiteTest, ChartFillsItsRectangleBelowTheTables)
{
    drucke(10001, kornverteilungFeld4());
    // The chart's frame: from column 3 to 29, rows 43.27 to 60.1.
    const platform::Pen rahmen{platform::PenStyle::Solid, 20, 0};
    const auto& r = dc.records();
    // Looks for the top edge alone, drawn from left to right: (4180, -18411) to (18740, -18411).
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [&](const auto& rec) {
        return rec.kind == RecordingDC::Kind::Line && rec.pen == rahmen &&
               rec.points == std::vector<platform::Point>{{gx(3), gy(43.27)}, {gx(29), gy(43.27)}};
    }));
    EXPECT_NE(text("Siebweite [mm]"), nullptr);
}

TEST_F(KornverteilungSeiteTest, OldChartPageDrawsTheGrainSizeChart)
{
    // Field 4 is empty: this page has to draw its chart from field 5 alone.
    drucke(24, "", kKornverteilungFeld5);
    // Offset (0, 6): the chart from (3, 7) to (29, 23).
    const platform::Pen rahmen{platform::PenStyle::Solid, 20, 0};
    const auto& r = dc.records();
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [&](const auto& rec) {
        return rec.kind == RecordingDC::Kind::Line && rec.pen == rahmen &&
               rec.points == std::vector<platform::Point>{{gx(3), gy(7)}, {gx(29), gy(7)}};
    }));
    EXPECT_NE(text("Durchgangssumme [%]"), nullptr);
    EXPECT_TRUE(
        std::any_of(r.begin(), r.end(), [](const auto& rec) { return rec.kind == RecordingDC::Kind::Ellipse; }));
}

} // namespace
} // namespace renderer
