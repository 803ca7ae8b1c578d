/*
 * Draws the flow-curve, plastic-limit, consistency and plasticity charts into a recording device
 * context and checks the recorded lines, shapes and texts against coordinates worked out by hand.
 * The tests start from one sample chart text, swap single items of it by index, and pass it to
 * zeichne, which clears the recording and calls one chart function. The query helpers of the
 * fixture search what that last call left behind, so results have to be read before the next
 * zeichne. In the chart rectangles y grows upwards, hence tops such as -1000 and bottoms such as
 * -6000. One test compares whole dumps with golden files, for screen and for paper.
 */
#include "common/caption_table.h"
#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/zustandsgrenzen_diagramm.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testobjects {
namespace {

using platform::Point;
using platform::RecordingDC;
using Kind = RecordingDC::Kind;

// The helpers tell solid lines from dotted ones by comparing the recorded pen with these two, so
// the pens must stay different from each other.
const platform::Pen kZustandsgrenzenStift{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
const platform::Pen kPunktiert{platform::PenStyle::Dot, 1, platform::rgb(160, 160, 160)};
const platform::Font kZustandsgrenzenSchrift{"Tahoma", 300, 0, 0, 0, 400};
const platform::Font kZustandsgrenzenSenkrecht{"Tahoma", 300, 0, 2700, 0, 400};

// The chart text of a clay as the entry page builds it: four determinations from N 15 to 36,
// the flow curve from (15, 0.448) to (40, 0.411), wL 0.429, wp 0.200, Ip 0.229, Ic 0.668.
constexpr const char* kBeispiel = "15@20@25@30@35@40|0.41@0.42@0.43@0.44@0.45|15.000@22.000@29.000@36.000|"
                                  "0.446@0.435@0.426@0.412|15.000@0.448@40.000@0.411|0.429||"
                                  "0@10@20@30@40@50@60@70@80@90@100|0.200|0.429|0.229||"
                                  "2.0@1.75@1.5@1.25@1.0@0.75@0.5@0.25@0@-0.25@-0.5|0.668||0.429|0.229";

// The same with items replaced: {item, text}.
std::string zustandsgrenzenText(std::initializer_list<std::pair<int, const char*>> ersetzt)
{
    // Items are counted from 0 to 16, empty ones included: 0 and 1 are the axis labels of the flow
    // curve, 2 and 3 its blow counts and water contents, 4 the line's end points, 5 wL, 7 the
    // labels of the plastic limit, 8 and 9 its wp and wL, 12 the labels of the consistency, 13 Ic,
    // 15 and 16 wL and Ip of the plasticity chart.
    std::vector<std::string> items;
    std::string rest = kBeispiel;
    for (std::size_t p; (p = rest.find('|')) != std::string::npos; rest.erase(0, p + 1))
        items.push_back(rest.substr(0, p));
    // The text has no closing bar, so the last item is what the loop leaves over.
    items.push_back(rest);
    // The index is not checked; it must lie between 0 and 16.
    for (const auto& [item, t] : ersetzt)
        items[static_cast<std::size_t>(item)] = t;
    std::string s;
    for (std::size_t i = 0; i < items.size(); ++i)
        s += (i ? "|" : "") + items[i];
    return s;
}

// Chart rectangles with round scales.
// Flow curve: 10000 by 5000 units; water content 0.41 to 0.45 at 125000 units per unit, blow
// counts 15 to 40 at 10000 / log10(40/15) = 23475.6 units per decade.
const platform::Rect kFliess{1000, -1000, 11000, -6000};
// Plastic limit: 0 to 100 % on 9600 units, 96 per percent.
const platform::Rect kAusroll{200, -800, 9800, -2000};
// Consistency: 2.0 to -0.5 on 10000 units, 4000 per unit of Ic.
const platform::Rect kKonsistenz{200, -400, 10200, -2000};
// Plasticity: 100 units per percent of wL and of Ip.
const platform::Rect kPlastizitaet{1200, -200, 10200, -5200};

// Expected x of a blow count in kFliess, on a logarithmic scale from 15 at x 1000 to 40 at x
// 11000. For N 25: log10(25/15) = 0.2218 of 0.4260 in all, so 1000 + 5208 = 6208. The result is
// not rounded, which is why the tests compare it within one unit.
double xFliess(double n)
{
    return 1000 + (std::log10(n) - std::log10(15.0)) * 10000 / (std::log10(40.0) - std::log10(15.0));
}

// Sets the global switch for shares as percent and puts the old value back at the end of the
// scope, also when a failed ASSERT leaves the test early. Otherwise the setting would leak into
// the tests that run afterwards.
class ZustandsgrenzenAnteilSetting {
public:
    explicit ZustandsgrenzenAnteilSetting(bool prozent) : m_vorher(common::g_pfade.m_anteilAlsProzent)
    {
        common::g_pfade.m_anteilAlsProzent = prozent;
    }
    ~ZustandsgrenzenAnteilSetting() { common::g_pfade.m_anteilAlsProzent = m_vorher; }

private:
    bool m_vorher;
};

using Zeichner = void (*)(platform::DeviceContext*, platform::Rect, std::string_view, const common::CCaptionTable*,
                          const platform::Pen*, const platform::Pen*, const platform::Font*, const platform::Font*,
                          bool);

// Holds the caption table and the recording context for one test; GoogleTest builds a new fixture
// for each test, so no recording carries over from one test to another.
class ZustandsgrenzenDiagrammeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no chart is drawn with a
        // table that did not load.
        ASSERT_TRUE(captions.Load());
        dc.setMapMode(platform::MapMode::HiMetric);
    }

    void zeichne(Zeichner f, const platform::Rect& r, const std::string& daten, bool bildschirm = true)
    {
        // Several tests draw more than once. Without clearing, counts and searches would also hit
        // the records of the chart before.
        dc.clear();
        f(&dc, r, daten, &captions, &kZustandsgrenzenStift, &kPunktiert, &kZustandsgrenzenSchrift,
          &kZustandsgrenzenSenkrecht, bildschirm);
    }

    std::vector<std::string> texte() const
    {
        std::vector<std::string> t;
        for (const auto& r : dc.records())
            if (r.kind == Kind::Text)
                t.push_back(r.text);
        return t;
    }
    // Compares whole texts, not parts: "wp" is not found in "wp = 0.200", so the caption and the
    // value line can be checked separately.
    bool hatText(const std::string& s) const
    {
        const auto t = texte();
        return std::find(t.begin(), t.end(), s) != t.end();
    }
    // The point a text was placed at.
    Point textPunkt(const std::string& s) const
    {
        for (const auto& r : dc.records())
            if (r.kind == Kind::Text && r.text == s)
                return r.reference;
        // Reports the missing text without stopping the test; the origin returned next then
        // usually makes the caller's comparison fail as well. If a text occurs more than once, the
        // first record counts.
        ADD_FAILURE() << "no text " << s;
        return {};
    }
    // Keeps the drawing direction: first is where the line starts, second where it ends.
    // Comparisons with a fixed pair of points therefore depend on the direction in which the chart
    // draws.
    std::vector<std::pair<Point, Point>> linien(const platform::Pen& pen) const
    {
        std::vector<std::pair<Point, Point>> l;
        for (const auto& r : dc.records())
            if (r.kind == Kind::Line && r.pen == pen)
                l.emplace_back(r.points.front(), r.points.back());
        return l;
    }
    std::size_t anzahl(Kind kind) const
    {
        return static_cast<std::size_t>(
            std::count_if(dc.records().begin(), dc.records().end(), [kind](const auto& r) { return r.kind == kind; }));
    }
    // Centres of the crosses of the flow curve: pairs of diagonals 100 units wide.
    std::vector<Point> kreuze() const
    {
        std::vector<Point> m;
        // Matches just the diagonal falling from upper left to lower right, so each cross counts
        // once. The rising one has the opposite sign in one of the two differences, whichever end
        // it starts from. The centre is half the width, 50 units, from the start.
        for (const auto& [a, b] : linien(kZustandsgrenzenStift))
            if (b.x - a.x == 100 && a.y - b.y == 100)
                m.push_back({a.x + 50, a.y - 50});
        return m;
    }
    // The solid line over the full height at x (within a unit).
    bool hat25erLinie(double x) const
    {
        const auto l = linien(kZustandsgrenzenStift);
        return std::any_of(l.begin(), l.end(), [x](const auto& s) {
            // The line has to be exactly vertical and run from the bottom to the top of kFliess;
            // the tolerance is for the rounding of the logarithmic x alone.
            return std::abs(s.first.x - x) <= 1 && s.second.x == s.first.x && s.first.y == -6000 && s.second.y == -1000;
        });
    }
    // Only the four frame lines.
    bool nurRahmen(const platform::Rect& r) const
    {
        const auto l = linien(kZustandsgrenzenStift);
        // The total count matters as much as the line count: a single label, tick or dotted line
        // would make more than four records.
        if (dc.records().size() != 4 || l.size() != 4)
            return false;
        // The frame starts and ends in the top left corner, so the first start and the last end
        // must be that point.
        return l[0].first == Point{r.left, r.top} && l[3].second == Point{r.left, r.top};
    }

    common::CCaptionTable captions;
    RecordingDC dc;
};

TEST_F(ZustandsgrenzenDiagrammeTest, AllFourChartsMatchGolden)
{
    // Paper output follows the percent switch, so it is held off here; otherwise the paper dump
    // would depend on the setting found at the start.
    ZustandsgrenzenAnteilSetting anteil(false);
    for (bool bildschirm : {true, false}) {
        // The dumps of the four charts are joined in a fixed order, because one golden file covers
        // them all. Changing the order of the calls changes the expected file.
        std::string alle;
        zeichne(&DrawFliessgrenzeDiagramm, kFliess, kBeispiel, bildschirm);
        alle += dc.dump();
        zeichne(&DrawAusrollgrenzeDiagramm, kAusroll, kBeispiel, bildschirm);
        alle += dc.dump();
        zeichne(&DrawKonsistenzDiagramm, kKonsistenz, kBeispiel, bildschirm);
        alle += dc.dump();
        zeichne(&DrawPlastizitaetDiagramm, kPlastizitaet, kBeispiel, bildschirm);
        alle += dc.dump();
        const auto ok = platform::matchGolden(alle, std::string(LOR_TEST_DATA) + "/zustandsgrenzen_diagramm" +
                                                        (bildschirm ? "" : "_papier") + ".expected");
        EXPECT_TRUE(ok.ok()) << ok.error().message;
    }
}

TEST_F(ZustandsgrenzenDiagrammeTest, FlowCurveAxesPointsAndLine)
{
    zeichne(&DrawFliessgrenzeDiagramm, kFliess, kBeispiel);
    // Ticks of the blow counts at their logarithms, labels below them.
    for (int n : {15, 20, 25, 30, 35, 40}) {
        // The labels are centred on no other value than the tick itself: their reference x is the
        // tick's x, and their y lies 460 units below the frame's bottom at -6000.
        const Point p = textPunkt(std::to_string(n));
        EXPECT_NEAR(p.x, xFliess(n), 1) << n;
        EXPECT_EQ(p.y, -6460) << n;
    }
    // Water-content labels: 0.45 at the top, 0.41 at the bottom, 1250 units apart.
    EXPECT_EQ(textPunkt("0.45"), (Point{840, -1100}));
    EXPECT_EQ(textPunkt("0.41"), (Point{840, -6100}));
    EXPECT_TRUE(hatText("Schlagzahl N [Stk]"));
    EXPECT_TRUE(hatText("Wassergehalt [-]"));
    EXPECT_TRUE(hatText("wl = 0.429"));

    // A cross at each determination: N 15 lies on the first label and gets none.
    const auto k = kreuze();
    // Fatal, because the loop below indexes three crosses.
    ASSERT_EQ(k.size(), 3u);
    const double n[] = {22, 29, 36};
    const double w[] = {0.435, 0.426, 0.412};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(k[static_cast<std::size_t>(i)].x, xFliess(n[i]), 1) << i;
        // For example 0.435 lies 0.025 above the lowest label: -6000 + 0.025 * 125000 = -2875.
        EXPECT_NEAR(k[static_cast<std::size_t>(i)].y, -6000 + (w[i] - 0.41) * 125000, 1) << i;
    }

    // The line from (15, 0.448) to (40, 0.411), inside the frame; the 25-blow line over the full
    // height and the dotted line from wL to the left edge.
    const auto l = linien(kZustandsgrenzenStift);
    // Looks for the start at the left edge, where 0.448 gives -6000 + 4750 = -1250. No frame
    // corner has that height, so the frame lines are not taken for it.
    const auto gerade = std::find_if(l.begin(), l.end(), [](const auto& s) {
        return s.first.x == 1000 && std::abs(s.first.y - (-6000 + 0.038 * 125000)) <= 1;
    });
    ASSERT_NE(gerade, l.end());
    EXPECT_NEAR(gerade->second.x, 11000, 1);
    // 0.411 is 0.001 above the lowest label, 125 units, so the line ends at -5875.
    EXPECT_NEAR(gerade->second.y, -6000 + 0.001 * 125000, 1);
    const double x25 = xFliess(25);
    EXPECT_TRUE(hat25erLinie(x25));
    const auto punktiert = linien(kPunktiert);
    ASSERT_EQ(punktiert.size(), 1u);
    // wL 0.429 gives -6000 + 2375 = -3625. The dotted line starts there on the 25-blow line and
    // runs left to x 1000.
    const int y25 = static_cast<int>(-6000 + 0.019 * 125000);
    EXPECT_NEAR(punktiert[0].first.x, x25, 1);
    EXPECT_NEAR(punktiert[0].first.y, y25, 1);
    EXPECT_EQ(punktiert[0].second.x, 1000);
    // The solid pen is selected again when the chart is done.
    EXPECT_EQ(dc.pen(), kZustandsgrenzenStift);
}

TEST_F(ZustandsgrenzenDiagrammeTest, CrossesOnlyStrictlyInsideTheBlowCounts)
{
    // On the end labels of the blow-count axis: none; on the end labels of the water content:
    // marked; outside the water content, beyond the blow counts, a blow count 0 or below: none.
    zeichne(&DrawFliessgrenzeDiagramm, kFliess,
            zustandsgrenzenText(
                {{2, "15@40@20@30@25@25@0@-20@14@41"}, {3, "0.43@0.43@0.41@0.45@0.40@0.46@0.43@0.43@0.43@0.43"}}));
    // The ten pairs leave two crosses, in the order of the input: (20, 0.41) on the bottom edge
    // and (30, 0.45) on the top edge. The pairs with N 0 and -20 have no logarithm and must be
    // passed over.
    const auto k = kreuze();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_NEAR(k[0].x, xFliess(20), 1);
    EXPECT_NEAR(k[0].y, -6000, 1);
    EXPECT_NEAR(k[1].x, xFliess(30), 1);
    EXPECT_NEAR(k[1].y, -1000, 1);
}

TEST_F(ZustandsgrenzenDiagrammeTest, FlowLineNeedsFourDeterminations)
{
    // A line across the full width with different heights at its ends. The last condition excludes
    // the horizontal frame lines, which also span the chart.
    const auto hatGerade = [this] {
        const auto l = linien(kZustandsgrenzenStift);
        return std::any_of(l.begin(), l.end(), [](const auto& s) {
            return s.first.x == 1000 && s.second.x >= 10999 && s.first.y != s.second.y;
        });
    };
    // Item 4 still holds both end points of the line, so it is the number of determinations, three
    // instead of four, that suppresses it. The crosses do not depend on that number.
    zeichne(&DrawFliessgrenzeDiagramm, kFliess, zustandsgrenzenText({{2, "22@29@36"}, {3, "0.435@0.426@0.412"}}));
    EXPECT_EQ(kreuze().size(), 3u);
    EXPECT_FALSE(hatGerade());
    zeichne(&DrawFliessgrenzeDiagramm, kFliess, kBeispiel);
    EXPECT_TRUE(hatGerade());
}

TEST_F(ZustandsgrenzenDiagrammeTest, TwentyFiveBlowLineAlwaysDottedLineOnlyInsideTheTicks)
{
    // wL above the scale, on its lowest and highest label, and empty. The 25-blow line does not
    // depend on wL, while the dotted line needs a value strictly between the end labels.
    for (const char* wl : {"0.47", "0.41", "0.45", ""}) {
        zeichne(&DrawFliessgrenzeDiagramm, kFliess, zustandsgrenzenText({{5, wl}}));
        EXPECT_TRUE(hat25erLinie(xFliess(25))) << wl;
        EXPECT_TRUE(linien(kPunktiert).empty()) << wl;
    }
}

TEST_F(ZustandsgrenzenDiagrammeTest, LabelListsWithoutAScaleDrawTheFrameOnly)
{
    // A single water-content label: nothing at all.
    zeichne(&DrawFliessgrenzeDiagramm, kFliess, zustandsgrenzenText({{1, "0.00"}}));
    EXPECT_TRUE(dc.records().empty());
    zeichne(&DrawFliessgrenzeDiagramm, kFliess, "");
    EXPECT_TRUE(dc.records().empty());

    // A single blow-count label or equal ends: the frame only.
    for (const std::string& t : {zustandsgrenzenText({{0, "25"}}), zustandsgrenzenText({{0, "25@25"}}),
                                 zustandsgrenzenText({{1, "0.43@0.43"}}), zustandsgrenzenText({{0, "0@0"}}),
                                 zustandsgrenzenText({{0, "-5@40"}})}) {
        // The cases fail for different reasons: one label or equal ends leave no span to divide
        // by, and a label of 0 or -5 has no logarithm.
        zeichne(&DrawFliessgrenzeDiagramm, kFliess, t);
        EXPECT_TRUE(nurRahmen(kFliess)) << t;
    }
    for (const std::string& t :
         {zustandsgrenzenText({{7, "50"}}), zustandsgrenzenText({{7, "0@0"}}), zustandsgrenzenText({{7, ""}})}) {
        zeichne(&DrawAusrollgrenzeDiagramm, kAusroll, t);
        EXPECT_TRUE(nurRahmen(kAusroll)) << t;
    }
    for (const std::string& t : {zustandsgrenzenText({{12, "1.0"}}), zustandsgrenzenText({{12, "1.0@1.0"}})}) {
        zeichne(&DrawKonsistenzDiagramm, kKonsistenz, t);
        EXPECT_TRUE(nurRahmen(kKonsistenz)) << t;
    }
    // An empty text has no labels at all, unlike the single label above, and then even the frame
    // is missing.
    zeichne(&DrawKonsistenzDiagramm, kKonsistenz, "");
    EXPECT_TRUE(dc.records().empty());
}

TEST_F(ZustandsgrenzenDiagrammeTest, PlasticityBand)
{
    zeichne(&DrawAusrollgrenzeDiagramm, kAusroll, kBeispiel);
    // The band from wp 0.200 to wL 0.429: 200 + 20 * 96 = 2120, 200 + 42.9 * 96 = 4318.
    ASSERT_EQ(anzahl(Kind::Rectangle), 1u);
    // The count checked just before guarantees a hit, so the iterator can be dereferenced. It
    // points into the recording and is used before anything else is drawn.
    const auto band =
        std::find_if(dc.records().begin(), dc.records().end(), [](const auto& r) { return r.kind == Kind::Rectangle; });
    EXPECT_EQ(band->rect, (platform::Rect{2120, -820, 4318, -2000}));
    EXPECT_EQ(band->brush, platform::solidBrush(platform::rgb(180, 180, 180)));
    EXPECT_TRUE(hatText("wp = 0.200"));
    EXPECT_TRUE(hatText("Ip = 0.229"));
    // "wp" and "wl" stand at the two edges of the band and "Ip" at its middle, (2120 + 4318) / 2 =
    // 3219.
    EXPECT_EQ(textPunkt("wp"), (Point{2120, -550}));
    EXPECT_EQ(textPunkt("wl"), (Point{4318, -550}));
    EXPECT_EQ(textPunkt("Ip"), (Point{3219, -1500}));
    EXPECT_FALSE(hatText("Eingabefehler: wp > wl"));
    // Labels 0.0 to 0.9, the last tick (1.0) without one.
    EXPECT_TRUE(hatText("0.9"));
    EXPECT_FALSE(hatText("1.0"));
    EXPECT_EQ(dc.pen(), kZustandsgrenzenStift);
}

TEST_F(ZustandsgrenzenDiagrammeTest, InputErrorWithoutAPlasticityBand)
{
    // In turn: both limits empty, wp empty, wL empty, wp above wL, wp equal to wL, wL above 100 %,
    // wp below 0. All of them give the same message in place of the band, whatever the actual
    // reason.
    for (const std::string& t :
         {zustandsgrenzenText({{8, ""}, {9, ""}}), zustandsgrenzenText({{8, ""}}), zustandsgrenzenText({{9, ""}}),
          zustandsgrenzenText({{8, "0.35"}, {9, "0.30"}}), zustandsgrenzenText({{8, "0.30"}, {9, "0.30"}}),
          zustandsgrenzenText({{8, "0.2"}, {9, "1.2"}}), zustandsgrenzenText({{8, "-0.1"}, {9, "0.3"}})}) {
        zeichne(&DrawAusrollgrenzeDiagramm, kAusroll, t);
        EXPECT_TRUE(hatText("Eingabefehler: wp > wl")) << t;
        // x is the middle of the chart, (200 + 9800) / 2, and y is 200 units above its top edge.
        EXPECT_EQ(textPunkt("Eingabefehler: wp > wl"), (Point{5000, -600})) << t;
        EXPECT_EQ(anzahl(Kind::Rectangle), 0u) << t;
        EXPECT_FALSE(hatText("wp")) << t;
    }
}

TEST_F(ZustandsgrenzenDiagrammeTest, ConsistencyArrowInItsClass)
{
    zeichne(&DrawKonsistenzDiagramm, kKonsistenz, zustandsgrenzenText({{13, "0.9"}}));
    // Ic 0.9 at 200 + 1.1 * 4000 = 4600, between the ticks of 1.0 (4200) and 0.75 (5200), where
    // "steif" stands.
    const auto pfeil = std::find_if(dc.records().begin(), dc.records().end(),
                                    [](const auto& r) { return r.kind == Kind::Polygon && r.points.size() == 3; });
    ASSERT_NE(pfeil, dc.records().end());
    // The first point is the tip; the base lies 150 units higher and reaches 80 units to either
    // side.
    EXPECT_EQ(pfeil->points, (std::vector<Point>{{4600, -1650}, {4520, -1500}, {4680, -1500}}));
    EXPECT_EQ(pfeil->brush, platform::solidBrush(platform::rgb(0, 0, 0)));
    // The class word sits midway between its two ticks, (4200 + 5200) / 2 = 4700, not at the
    // arrow.
    EXPECT_EQ(textPunkt("steif"), (Point{4700, -1930}));
    const auto l = linien(kZustandsgrenzenStift);
    // The shaft starts above the frame, whose top is at -400, and ends in the tip of the arrow.
    EXPECT_NE(std::find(l.begin(), l.end(), std::make_pair(Point{4600, -240}, Point{4600, -1650})), l.end());
    EXPECT_TRUE(hatText("Ic = (wl - w<0,4)/Ip  = 0.9"));
    // The classes and the labels of 1.25, 1.0, 0.75, 0.5 and 0.
    for (const char* wort : {"fest", "halbf.", "steif", "weich", "breiig", cp1252<"flüssig">})
        EXPECT_TRUE(hatText(wort)) << wort;
    // Ic 0 lies at 200 + 2.0 * 4000 = 8200; the label is placed 20 units to the right of its tick.
    EXPECT_EQ(textPunkt("0"), (Point{8220, -2460}));
    EXPECT_TRUE(hatText("1.25"));
    EXPECT_FALSE(hatText("1.75"));
    EXPECT_FALSE(hatText("-0.25"));

    // Beyond the scale: the text but no arrow; without an index neither an arrow.
    for (const char* ic : {"2.5", "-0.6", ""}) {
        // The scale runs from 2.0 to -0.5, so 2.5 and -0.6 are just off its two ends. The text
        // line repeats the item as stored, and with an empty item it ends after the equals sign
        // and a space.
        zeichne(&DrawKonsistenzDiagramm, kKonsistenz, zustandsgrenzenText({{13, ic}}));
        EXPECT_EQ(anzahl(Kind::Polygon), 0u) << ic;
        EXPECT_TRUE(hatText(std::string("Ic = (wl - w<0,4)/Ip  = ") + ic)) << ic;
    }
}

TEST_F(ZustandsgrenzenDiagrammeTest, ConsistencyScaleWithFewerTicks)
{
    // Only six labels: what refers to the missing ticks is left out, nothing else.
    zeichne(&DrawKonsistenzDiagramm, kKonsistenz,
            zustandsgrenzenText({{12, "2.0@1.75@1.5@1.25@1.0@0.75"}, {13, "1.1"}}));
    // The scale ends at 0.75, so the softer classes have no ticks to stand between. Ic 1.1 is
    // still on it and keeps its arrow.
    EXPECT_TRUE(hatText("halbf."));
    EXPECT_FALSE(hatText("weich"));
    EXPECT_FALSE(hatText(cp1252<"flüssig">));
    EXPECT_EQ(anzahl(Kind::Polygon), 1u);
}

TEST_F(ZustandsgrenzenDiagrammeTest, PlasticityPointAboveTheALine)
{
    zeichne(&DrawPlastizitaetDiagramm, kPlastizitaet, zustandsgrenzenText({{15, "0.45"}, {16, "0.20"}}));
    // wL 45 %, Ip 20 %: (1200 + 4500, -5200 + 2000); the A-line reaches 0.73 (45 - 20) = 18.25
    // there.
    std::vector<platform::Rect> kreise;
    for (const auto& r : dc.records())
        if (r.kind == Kind::Ellipse)
            kreise.push_back(r.rect);
    // Two concentric circles around (5700, -3200), the outer one with radius 145 drawn first, then
    // the inner one with radius 70.
    ASSERT_EQ(kreise.size(), 2u);
    EXPECT_EQ(kreise[0], (platform::Rect{5555, -3055, 5845, -3345}));
    EXPECT_EQ(kreise[1], (platform::Rect{5630, -3130, 5770, -3270}));
    const auto l = linien(kZustandsgrenzenStift);
    // Found by its heights: it starts at Ip 7 %, -5200 + 700 = -4500, and ends at the top edge, Ip
    // 50 %.
    const auto aLinie =
        std::find_if(l.begin(), l.end(), [](const auto& s) { return s.first.y == -4500 && s.second.y == -200; });
    ASSERT_NE(aLinie, l.end());
    const auto [a, b] = *aLinie;
    // Interpolates the A-line at the point's x. The end points are whole units, so 5700.0 keeps
    // the division in floating point, and their rounding explains the tolerance of 2 below.
    const double yALinie = a.y + (5700.0 - a.x) * (b.y - a.y) / (b.x - a.x);
    EXPECT_NEAR(yALinie, -5200 + 1825, 2);
    EXPECT_GT(-3200, yALinie);
    // Between the boundaries at 35 and 50 %.
    EXPECT_GT(5700, 1200 + 3500);
    EXPECT_LT(5700, 1200 + 5000);
    // The point is tied to both axes: a line up from the wL axis to the point, then one from the
    // point left to the Ip axis.
    EXPECT_NE(std::find(l.begin(), l.end(), std::make_pair(Point{5700, -5200}, Point{5700, -3200})), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), std::make_pair(Point{5700, -3200}, Point{1200, -3200})), l.end());
    EXPECT_EQ(dc.pen(), kZustandsgrenzenStift);
}

TEST_F(ZustandsgrenzenDiagrammeTest, PlasticityPointOnlyInsideTheAxes)
{
    // Empty, zero, or beyond 90 % or 50 %: frame, lines and words, but no point.
    for (const std::string& t :
         {zustandsgrenzenText({{15, ""}, {16, ""}}), zustandsgrenzenText({{15, "0.45"}, {16, "0"}}),
          zustandsgrenzenText({{15, "1.20"}, {16, "0.30"}}), zustandsgrenzenText({{15, "0.70"}, {16, "0.55"}})}) {
        zeichne(&DrawPlastizitaetDiagramm, kPlastizitaet, t);
        EXPECT_EQ(anzahl(Kind::Ellipse), 0u) << t;
        EXPECT_TRUE(hatText(cp1252<"ausgeprägtplastisch">)) << t;
        // Values off the axes must not leave lines outside the frame either: wL 1.20 would lie at
        // 1200 + 12000 = 13200, right of 10200, and Ip 0.55 at -5200 + 5500 = 300, above -200.
        for (const auto& [a, b] : linien(kZustandsgrenzenStift)) {
            EXPECT_LE(std::max(a.x, b.x), kPlastizitaet.right) << t;
            EXPECT_LE(std::max(a.y, b.y), kPlastizitaet.top) << t;
        }
    }
    // On the edges: drawn.
    zeichne(&DrawPlastizitaetDiagramm, kPlastizitaet, zustandsgrenzenText({{15, "0.90"}, {16, "0.50"}}));
    // wL 90 % and Ip 50 % fall exactly on the top right corner, (10200, -200), so both limits are
    // inclusive.
    EXPECT_EQ(anzahl(Kind::Ellipse), 2u);
}

TEST_F(ZustandsgrenzenDiagrammeTest, SharesAsPercentOnPaperIcNever)
{
    // Stays on to the end of the test, so the screen checks at the bottom show that the screen
    // ignores the switch.
    ZustandsgrenzenAnteilSetting anteil(true);
    zeichne(&DrawFliessgrenzeDiagramm, kFliess, kBeispiel, false);
    EXPECT_TRUE(hatText("wl = 42.9 %"));
    EXPECT_TRUE(hatText("45.0"));
    EXPECT_TRUE(hatText("Wassergehalt [%]"));
    EXPECT_TRUE(hatText("25")); // blow counts stay
    zeichne(&DrawAusrollgrenzeDiagramm, kAusroll, kBeispiel, false);
    EXPECT_TRUE(hatText("wp = 20.0 %"));
    EXPECT_TRUE(hatText("Ip = 22.9 %"));
    EXPECT_TRUE(hatText("10.0"));
    zeichne(&DrawKonsistenzDiagramm, kKonsistenz, kBeispiel, false);
    // Ic is an index and not a share, so its value, its axis title and its labels keep their form
    // although the switch is on.
    EXPECT_TRUE(hatText("Ic = (wl - w<0,4)/Ip  = 0.668"));
    EXPECT_TRUE(hatText("Konsistenzzahl [-]"));
    EXPECT_TRUE(hatText("0.75"));
    zeichne(&DrawPlastizitaetDiagramm, kPlastizitaet, kBeispiel, false);
    EXPECT_TRUE(hatText("90.0"));
    EXPECT_TRUE(hatText("50.0"));
    EXPECT_TRUE(hatText("0.0"));

    // On screen everything stays as stored.
    zeichne(&DrawFliessgrenzeDiagramm, kFliess, kBeispiel, true);
    // The same chart text gave "wl = 42.9 %" on paper above; the last argument of zeichne alone
    // makes the difference.
    EXPECT_TRUE(hatText("wl = 0.429"));
    zeichne(&DrawAusrollgrenzeDiagramm, kAusroll, kBeispiel, true);
    EXPECT_TRUE(hatText("wp = 0.200"));
    zeichne(&DrawPlastizitaetDiagramm, kPlastizitaet, kBeispiel, true);
    EXPECT_TRUE(hatText("0.9"));
}

} // namespace
} // namespace testobjects
