#include "common/caption_table.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/grafmisch_diagramm.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace testobjects {
namespace {

using platform::Point;
using platform::RecordingDC;
using Kind = RecordingDC::Kind;

const platform::Pen kGrafmischRahmen{platform::PenStyle::Solid, 20, 0};
const platform::Pen kGrafmischRaster{platform::PenStyle::Dot, 1, platform::rgb(128, 128, 128)};
const platform::Font kGrafmischSchrift{"Tahoma", 300, 0, 0, 0, 400};
const platform::Font kGrafmischSenkrecht{"Tahoma", 300, 0, 2700, 0, 400};
const platform::Rect kGrafmischPlot{2000, -1000, 12000, -7000};

constexpr const char* kKornAchsen = "0.001@0.01@0.1@1@10@100|0@20@40@60@80@100";
constexpr const char* kProctorAchsen = "0.04@0.06@0.08@0.10@0.12@0.14|1.80@1.85@1.90@1.95@2.00";

std::string korn(const std::string& siebe, const std::string& durchgang)
{
    return std::string(kKornAchsen) + "|" + siebe + "|" + durchgang + "|||||0";
}

TEST(GrafmischFarbeTest, StoredFormAndBack)
{
    struct Fall {
        const char* text;
        std::optional<platform::Color> farbe;
    };
    const std::vector<Fall> faelle = {
        {"0xc08000", platform::rgb(0, 128, 192)},
        {"0xff", platform::rgb(255, 0, 0)},
        {"0x0", 0u},
        {"0xFF8000", platform::rgb(0, 128, 255)},
        {"0x 80", 0x80u}, // the number may follow blanks, as the C library reads it
        {"", std::nullopt},
        {"ff", std::nullopt},
        {" 0xff", std::nullopt},
        {"0x", std::nullopt},
        {"0xzz", std::nullopt},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(GrafmischFarbe(f.text), f.farbe) << f.text;
    }
    EXPECT_EQ(GrafmischFarbeText(platform::rgb(255, 0, 0)), "0xff");
    EXPECT_EQ(GrafmischFarbeText(platform::rgb(0, 128, 192)), "0xc08000");
    EXPECT_EQ(GrafmischFarbeText(0), "0x0");
}

TEST(GrafmischAchsenTest, ColumnZeroTakesTheAxesOfTheFirstColumnThatHasThem)
{
    struct Fall {
        const char* name;
        GrafmischTexte texte;
        bool proctor;
        std::string spalte0;
    };
    const std::vector<Fall> faelle = {
        {"grain size: items 0, 1 and 8 from column 3",
         {"||||a|b|c|d", "", "", "X|Y|s|p|||||1|z", "U|V|s|p|||||0", ""},
         false,
         "X|Y|||a|b|c|d|1"},
        {"Proctor: items 0 and 1 only", {"||||||||", "", "X|Y|w|r|||||9", "", "", ""}, true, "X|Y|||||||"},
        {"column 0 with its own axes keeps them",
         {"A|B|||a|b|c|d|0", "X|Y|s|p|||||1", "", "", "", ""},
         false,
         "A|B|||a|b|c|d|0"},
        {"an empty column 0 stays empty", {"", "X|Y|s|p", "", "", "", ""}, false, ""},
        {"no column has axes", {"||||a|b|c|d", "|Y|s|p", "", "", "", ""}, false, "||||a|b|c|d"},
    };
    for (Fall f : faelle) {
        GrafmischAchsenErgaenzen(f.texte, f.proctor);
        EXPECT_EQ(f.texte[0], f.spalte0) << f.name;
    }
}

TEST(GrafmischAchsenTest, WhichTextsTakePart)
{
    EXPECT_FALSE(GrafmischKurveZeichnen("", false, false));
    EXPECT_TRUE(GrafmischKurveZeichnen("||||||||", false, false));
    EXPECT_FALSE(GrafmischKurveZeichnen("||||||||", false, true));
    EXPECT_TRUE(GrafmischKurveZeichnen("|||||||||", false, true));
    EXPECT_TRUE(GrafmischKurveZeichnen("||||||||", true, true));
    EXPECT_FALSE(GrafmischKurveZeichnen("", true, true));
}

class GrafmischDiagrammTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(captions.Load());
        dc.setMapMode(platform::MapMode::HiMetric);
    }

    void zeichne(const GrafmischTexte& texte, const GrafmischFarben& farben, bool proctor, bool druck = false)
    {
        DrawGrafmischDiagramm(&dc, kGrafmischPlot, texte, farben, proctor, &captions, &kGrafmischRahmen,
                              &kGrafmischRaster, &kGrafmischSchrift, &kGrafmischSenkrecht, !druck, druck);
    }

    int linienMit(platform::Color farbe) const
    {
        int n = 0;
        for (const auto& r : dc.records()) {
            n += (r.kind == Kind::Line || r.kind == Kind::Polyline) && r.pen.width == 20 && r.pen.color == farbe;
        }
        return n;
    }
    int texteAnzahl(const std::string& text) const
    {
        int n = 0;
        for (const auto& r : dc.records()) {
            n += r.kind == Kind::Text && r.text == text;
        }
        return n;
    }

    common::CCaptionTable captions;
    RecordingDC dc;
};

const GrafmischFarben kFarben{platform::rgb(255, 0, 0),  platform::rgb(128, 0, 0),   platform::rgb(0, 255, 128),
                              platform::rgb(0, 128, 64), platform::rgb(0, 128, 255), platform::rgb(0, 0, 160)};

TEST_F(GrafmischDiagrammTest, GrainSizeCurvesOnTheAxesOfColumnZero)
{
    // Column 0 holds only the axes and the comparison's band; columns 1 and 3 hold curves.
    const GrafmischTexte texte{std::string(kKornAchsen) + "|||0.063@2|10@50|0.063@2|5@30|0",
                               korn("0.063@0.5@2@8@16", "10@30@60@90@100"),
                               "",
                               korn("0.063@0.25@1@4@16", "5@20@45@80@100"),
                               "",
                               ""};
    zeichne(texte, kFarben, false);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/grafmisch_diagramm.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    // One frame: the axis caption once.
    EXPECT_EQ(texteAnzahl("Siebweite [mm]"), 1);
    // Each curve in its column's colour, nothing in the colours of the empty columns.
    EXPECT_GT(linienMit(kFarben[1]), 4);
    EXPECT_GT(linienMit(kFarben[3]), 4);
    EXPECT_EQ(linienMit(kFarben[2]), 0);
    // The band's arrows in column 0's colour: filled arrow heads.
    int pfeile = 0;
    for (const auto& r : dc.records()) {
        pfeile += r.kind == Kind::Polygon && r.brush.color == kFarben[0];
    }
    EXPECT_EQ(pfeile, 4);
}

TEST_F(GrafmischDiagrammTest, ProctorCurvesEachWithItsOwnPointCount)
{
    const std::string a = std::string(kProctorAchsen) + "|0.06@0.08@0.10@0.12|1.85@1.92@1.94@1.88||||";
    const std::string b = std::string(kProctorAchsen) + "|0.07@0.09@0.11|1.86@1.95@1.90||||";
    zeichne({"", a, "", "", b, ""}, kFarben, true);
    EXPECT_GT(linienMit(kFarben[1]), 4);
    EXPECT_GT(linienMit(kFarben[4]), 4);
    // Markers: four circles of column 1 is kind 1 (crosses), three of column 4 kind 4
    // (triangles).
    int dreiecke = 0;
    for (const auto& r : dc.records()) {
        dreiecke += r.kind == Kind::Polygon && r.points.size() == 3 && r.pen.color == kFarben[4];
    }
    EXPECT_EQ(dreiecke, 3);
}

TEST_F(GrafmischDiagrammTest, NothingWithoutCurvesAndNoCurveWithoutScale)
{
    zeichne({"", "", "", "", "", ""}, kFarben, false);
    EXPECT_TRUE(dc.records().empty());
    // Column 0 without axes (a stored comparison before the axes were carried): frame only,
    // no curve drawn off the chart.
    zeichne({"||||||||", korn("0.063@2", "10@50"), "", "", "", ""}, kFarben, false);
    EXPECT_EQ(linienMit(kFarben[1]), 0);
    // On paper an empty grain-size text of eight characters is no curve: column 1 draws the frame.
    dc.clear();
    zeichne({"||||||||", korn("0.063@2", "10@50"), "", "", "", ""}, kFarben, false, true);
    EXPECT_EQ(texteAnzahl("Siebweite [mm]"), 1);
    EXPECT_GT(linienMit(kFarben[1]), 0);
}

TEST(GrafmischLinienmusterTest, LineWithMarkersAcrossTheSwatch)
{
    RecordingDC dc;
    DrawGrafmischLinienmuster(dc, platform::Rect{0, 0, 61, 18}, 2, platform::rgb(0, 128, 64));
    // h = 18: from x = 7 to 61 - 6 - 1 = 54 at y = 9, squares of half-width 6.
    std::vector<RecordingDC::Record> r = dc.records();
    ASSERT_FALSE(r.empty());
    bool linie = false;
    int quadrate = 0;
    for (const auto& rec : r) {
        EXPECT_EQ(rec.pen, (platform::Pen{platform::PenStyle::Solid, 2, platform::rgb(0, 128, 64)}));
        linie = linie || (rec.kind == Kind::Line && rec.points == std::vector<Point>{{7, 9}, {54, 9}});
        quadrate += rec.kind == Kind::Rectangle;
        if (rec.kind == Kind::Rectangle) {
            EXPECT_TRUE(rec.rect == (platform::Rect{1, 3, 13, 15}) || rec.rect == (platform::Rect{48, 3, 60, 15}));
        }
    }
    EXPECT_TRUE(linie);
    EXPECT_EQ(quadrate, 2);
}

} // namespace
} // namespace testobjects
