#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/bindemittel_diagramm.h"
#include "testobjects/bodenaustausch_diagramm.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The two fixed-scale charts of the recommendations: the soil-replacement nomogram and the binder
// lines.
namespace testobjects {
namespace {

using platform::Point;
using platform::RecordingDC;
using Kind = RecordingDC::Kind;

const platform::Pen kBodenaustauschStift{platform::PenStyle::Solid, 20, platform::rgb(0, 0, 0)};
const platform::Pen kBodenaustauschGitter{platform::PenStyle::Dot, 1, platform::rgb(160, 160, 160)};
const platform::Font kBodenaustauschSchrift{"Tahoma", 300, 0, 1, 1, 400};
const platform::Font kBodenaustauschSenkrecht{"Tahoma", 300, 0, 2700, 1, 400};

// 12000 by 11000 units: the nomogram has 100 units per MN/m2 and per cm, (x, y) lies at
// (1000 + 100 x, -12000 + 100 y); the binder chart 120 units per cm and 110 per kg.
const platform::Rect kBodenaustauschFlaeche{1000, -1000, 13000, -12000};

class EmpfehlungDiagrammTest : public ::testing::Test {
protected:
    void SetUp() override { dc.setMapMode(platform::MapMode::HiMetric); }

    void nomogramm(const std::string& daten)
    {
        dc.clear();
        DrawBodenaustauschDiagramm(&dc, kBodenaustauschFlaeche, daten, nullptr, &kBodenaustauschStift,
                                   &kBodenaustauschGitter, &kBodenaustauschSchrift, &kBodenaustauschSenkrecht, true);
    }
    void bindemittel(const std::string& daten)
    {
        dc.clear();
        DrawBindemittelDiagramm(&dc, kBodenaustauschFlaeche, daten, nullptr, &kBodenaustauschStift,
                                &kBodenaustauschGitter, &kBodenaustauschSchrift, &kBodenaustauschSenkrecht, true);
    }
    bool hatLinie(Point a, Point b) const
    {
        for (const auto& r : dc.records())
            if (r.kind == Kind::Line && r.points.size() == 2 && r.points[0] == a && r.points[1] == b)
                return true;
        return false;
    }
    const RecordingDC::Record* text(const std::string& t) const
    {
        for (const auto& r : dc.records())
            if (r.kind == Kind::Text && r.text == t)
                return &r;
        return nullptr;
    }
    // Lines that end in the last drawn point of the chart: the binder lines.
    std::vector<RecordingDC::Record> linienAbUrsprung() const
    {
        std::vector<RecordingDC::Record> l;
        for (const auto& r : dc.records())
            if (r.kind == Kind::Line && r.points.size() == 2 && r.points[0] == Point{1000, -12000} &&
                r.points[1].x != 1000 && r.points[1].y != -12000)
                l.push_back(r);
        return l;
    }

    RecordingDC dc;
};

TEST_F(EmpfehlungDiagrammTest, NomogramMatchesGoldenAndMarksThePoint)
{
    nomogramm("||86.0|50");
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/bodenaustausch_diagramm.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    // The cross at (86, 50) = (9600, -7000), the reading lines to both axes.
    EXPECT_TRUE(hatLinie({9545, -6945}, {9655, -7055}));
    EXPECT_TRUE(hatLinie({920, -7000}, {9600, -7000}));
    EXPECT_TRUE(hatLinie({9600, -7000}, {9600, -12120}));
    // Captions, the largest y label at the top, the curve labels where the curves begin.
    ASSERT_NE(text(cp1252<"Einbaustärke [cm]">), nullptr);
    EXPECT_EQ(text(cp1252<"Einbaustärke [cm]">)->font.escapement, 2700);
    const auto steht = [this](const std::string& t, Point p) {
        for (const auto& r : dc.records())
            if (r.kind == Kind::Text && r.text == t && r.reference == p)
                return true;
        return false;
    };
    EXPECT_TRUE(steht("110", {840, -1100}));    // y label at the top, left of the tick
    EXPECT_TRUE(steht("0", {840, -12100}));     // and 0 at the bottom
    EXPECT_TRUE(steht("120", {13000, -12460})); // the last x label under the right edge
    for (const char* soll : {"30", "45", "60", "80", "100", "120", "150"})
        EXPECT_NE(text(soll), nullptr) << soll;
}

// Each curve is drawn before its label; the curve of 30 ends at the subgrade Ev2 29, the one of
// 150 leaves the chart at its right edge; every curve begins with its tenth step (Ev2 9).
TEST_F(EmpfehlungDiagrammTest, NomogramCurvesEndWhereTheyShould)
{
    nomogramm("|||");
    std::vector<RecordingDC::Record> kurve;
    std::map<std::string, std::pair<int, int>> bereich; // label -> first and last x of its curve
    for (const auto& r : dc.records()) {
        if (r.kind == Kind::Line && r.pen.width == 20 && r.points[0].x != r.points[1].x &&
            r.points[0].y != r.points[1].y)
            kurve.push_back(r);
        if (r.kind == Kind::Text && r.reference.x == 1800 && !kurve.empty()) {
            bereich[r.text] = {kurve.front().points[0].x, kurve.back().points[1].x};
            kurve.clear();
        }
    }
    ASSERT_EQ(bereich.size(), 7u);
    EXPECT_EQ(bereich["30"], (std::pair<int, int>{1900, 3900}));
    EXPECT_EQ(bereich["150"].first, 1900);
    EXPECT_EQ(bereich["150"].second, 13000);
}

TEST_F(EmpfehlungDiagrammTest, NomogramPointOnlyInsideTheAxes)
{
    const auto kreuze = [this] {
        int n = 0;
        for (const auto& r : dc.records())
            if (r.kind == Kind::Line && r.points[1].x - r.points[0].x == 110 && r.points[0].y - r.points[1].y == 110)
                ++n;
        return n;
    };
    struct Fall {
        const char* daten;
        int kreuz;
    };
    for (const Fall& f : {Fall{"||86.0|50", 1}, Fall{"||0.0|50", 0}, Fall{"||120.0|50", 0}, Fall{"||119.9|50", 1},
                          Fall{"||40.0|110", 1}, Fall{"||40.0|0", 0}, Fall{"||40.0|111", 0}, Fall{"|||", 0},
                          Fall{"||-5|50", 0}, Fall{"", 0}}) {
        nomogramm(f.daten);
        EXPECT_EQ(kreuze(), f.kreuz) << f.daten;
    }
}

TEST_F(EmpfehlungDiagrammTest, BinderLinesAreCutAtTheTop)
{
    bindemittel("0@100@10|0@100@5|60|30");
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/bindemittel_diagramm.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    auto linien = linienAbUrsprung();
    ASSERT_EQ(linien.size(), 2u);
    // 60 kg at 100 cm: (13000, -12000 + 60 * 110); water dotted to 30 l.
    EXPECT_EQ(linien[0].points[1], (Point{13000, -5400}));
    EXPECT_EQ(linien[0].pen.style, platform::PenStyle::Solid);
    EXPECT_EQ(linien[1].points[1], (Point{13000, -8700}));
    EXPECT_EQ(linien[1].pen.style, platform::PenStyle::Dot);
    // 200 kg leaves the chart at 50 cm on the top edge.
    bindemittel("0@100@10|0@100@5|200|");
    linien = linienAbUrsprung();
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0].points[1], (Point{7000, -1000}));
    // Nothing for empty or zero values.
    bindemittel("0@100@10|0@100@5|0|");
    EXPECT_TRUE(linienAbUrsprung().empty());
    EXPECT_NE(text("Bindemittelzugabe [kg]"), nullptr);
}

} // namespace
} // namespace testobjects
