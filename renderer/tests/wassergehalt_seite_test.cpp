#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/protokoll_druck.h"
#include "renderer/wassergehalt_seite.h"
#include "testobjects/druck_raster.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

using platform::RecordingDC;

// Three determinations as the water-content page stores them in field 4: a two-line station, a
// position of three lines (stored whole by older programs), the masses, the water contents and
// the mean.
const std::string kWassergehaltFeld4 =
    cp1252<"km 1#CRLF#links@km 2@km 3|Planum|oben#CRLF#unten#CRLF#drittens|20.0@30.0@25.0|120.0@130.0@125.0|"
           "100.0@112.0@104.0|Station / Profil|Schicht / Höhe|Lage zur Achse|"
           "0.250@0.220@0.266|0.245">;

class WassergehaltSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.setMapMode(platform::MapMode::HiMetric);
        registerWassergehaltSeite();
    }

    void druckeSeite(const std::string& feld4, int code = 10111)
    {
        CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        std::vector<std::string> texte{"|BA 3@km 12+400", feld4, ""};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, code, texte, "Neubau|Bemerkung|AG|OU24",
                        "a|b|c|d|0", " Wassergehalt nach DIN EN ISO 17892-1");
    }

    const RecordingDC::Record* text(const std::string& t) const
    {
        const auto& r = dc.records();
        const auto it = std::find_if(r.begin(), r.end(), [&t](const RecordingDC::Record& rec) {
            return rec.kind == RecordingDC::Kind::Text && rec.text == t;
        });
        return it == r.end() ? nullptr : &*it;
    }

    RecordingDC dc;
};

TEST_F(WassergehaltSeiteTest, PageMatchesGolden)
{
    druckeSeite(kWassergehaltFeld4);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/wassergehalt_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
}

TEST_F(WassergehaltSeiteTest, TextsPrintAtMostTwoLines)
{
    druckeSeite(kWassergehaltFeld4);
    // "km 1" over "links", 0.8 rows (about 3.1 mm) apart, both at the column's left edge.
    const auto* oben = text("km 1");
    const auto* unten = text("links");
    ASSERT_TRUE(oben && unten);
    EXPECT_EQ(oben->reference.x, unten->reference.x);
    EXPECT_NEAR(oben->reference.y - unten->reference.y, 310, 2);
    // A one-line text sits between the two lines.
    const auto* einzeilig = text("km 2");
    ASSERT_TRUE(einzeilig);
    EXPECT_NEAR(oben->reference.y - einzeilig->reference.y, 815, 2); // row 1 is 1.8 rows down, + 0.3
    // Of three lines the first two.
    EXPECT_TRUE(text("oben"));
    EXPECT_TRUE(text("unten"));
    EXPECT_FALSE(text("drittens"));
    EXPECT_FALSE(text("unten#CRLF#drittens"));
}

// The typed texts and the headings of the three text columns are cut at their cell, so that a
// long one cannot run over the next column; the fixed headings and the masses are not cut.
TEST_F(WassergehaltSeiteTest, TextColumnsAreCutAtTheirCells)
{
    druckeSeite(kWassergehaltFeld4);
    testobjects::CDruckRaster raster;
    raster.InitSeite();
    raster.SetOffset(0, 25);
    const auto zelle = [&raster](double x1, double y1, double x2, double y2) {
        return platform::Rect{raster.MapX(x1), raster.MapY(y1), raster.MapX(x2), raster.MapY(y2)};
    };
    struct Fall {
        const char* text;
        platform::Rect rect;
    };
    const Fall faelle[] = {
        {"km 1", zelle(0, 2, 5.8, 3.8)},
        {"links", zelle(0, 2, 5.8, 3.8)},
        {"km 3", zelle(0, 5.6, 5.8, 7.4)},
        {"Planum", zelle(5.8, 2, 11.6, 3.8)},
        {"unten", zelle(11.6, 2, 17.4, 3.8)},
        {"Station / Profil", zelle(0, 0, 5.8, 2)},
        {"Lage zur Achse", zelle(11.6, 0, 17.4, 2)},
    };
    // The last record of a text: the headings repeat captions of the frame's header block.
    const auto letzter = [this](const std::string& t) -> const RecordingDC::Record* {
        const auto& r = dc.records();
        const auto it = std::find_if(r.rbegin(), r.rend(), [&t](const RecordingDC::Record& rec) {
            return rec.kind == RecordingDC::Kind::Text && rec.text == t;
        });
        return it == r.rend() ? nullptr : &*it;
    };
    for (const Fall& f : faelle) {
        const RecordingDC::Record* r = letzter(f.text);
        ASSERT_NE(r, nullptr) << f.text;
        EXPECT_TRUE(r->clipped) << f.text;
        EXPECT_EQ(r->rect, f.rect) << f.text;
    }
    for (const char* ganz : {"Taramasse", "120.0", "0.250", "Mittelwert:", "0.245"}) {
        ASSERT_NE(text(ganz), nullptr) << ganz;
        EXPECT_FALSE(text(ganz)->clipped) << ganz;
    }
}

TEST_F(WassergehaltSeiteTest, MeanStandsRightAlignedInItsBoxBelowTheWaterContents)
{
    druckeSeite(kWassergehaltFeld4);
    const auto* mittel = text("0.245");
    const auto* w = text("0.266");
    const auto* name = text("Mittelwert:");
    ASSERT_TRUE(mittel && w && name);
    EXPECT_EQ(mittel->flags & platform::kTaRight, platform::kTaRight);
    EXPECT_EQ(mittel->reference.x, w->reference.x); // right edge of the page grid, less 1 mm
    EXPECT_EQ(mittel->reference.x, 19300 - 100);
    EXPECT_LT(mittel->reference.y, w->reference.y);
    EXPECT_EQ(name->reference.y, mittel->reference.y);
}

TEST_F(WassergehaltSeiteTest, TenRowsAreDrawnAlsoWhenEmpty)
{
    druckeSeite("");
    // Lines across the table: the top, the heading line and the eleven row lines (two drawn
    // twice, thin and thick), the rectangle's sides; the mean box below.
    int quer = 0;
    for (const auto& r : dc.records())
        if (r.kind == RecordingDC::Kind::Line && r.points.size() == 2 && r.points[0].y == r.points[1].y &&
            r.points[0].x == 2500 && r.points[1].x == 19300)
            ++quer;
    EXPECT_GE(quer, 12);
    EXPECT_TRUE(text("Wassergehalt"));
    EXPECT_TRUE(text("Mittelwert:"));

    // The old print code draws the same page.
    dc.clear();
    druckeSeite(kWassergehaltFeld4, 30);
    EXPECT_TRUE(text("0.245"));
}

} // namespace
} // namespace renderer
