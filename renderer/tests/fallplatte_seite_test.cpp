#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/fallplatte_seite.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/druck_raster.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

using platform::RecordingDC;

// Field 4 as the light falling weight page stores it: three points, the third with a station of
// three lines and no location of the second line of its layer; device data with a settlement
// range of 2 mm and the compensation material.
const std::string kFallplatteFeld4 =
    "0+100#CRLF#links@0+200#CRLF#@Achse 3#CRLF#km 2#CRLF#dritte|Planum#CRLF#Lage 1@Planum#CRLF#@"
    "Planum|links@rechts@Mitte|0.520@0.700@0.400|0.500@0.720@0.410|0.510@0.750@0.420|"
    "0.510@0.723@0.410|44.1@31.1@54.9|30@32.5@|LFG 1|10|72|300|A-17|15|70|2.5|Sand|"
    "Nachsatz 1|Nachsatz 2|12.50@13.00@";

class FallplatteDruckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.setMapMode(platform::MapMode::HiMetric);
        registerFallplatteSeite();
    }

    void drucke(int code, const std::string& titel, const std::string& f4 = kFallplatteFeld4)
    {
        dc.clear();
        CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        std::vector<std::string> texte{"|BA 3@km 12+400", f4, ""};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, code, texte, "Neubau|Bemerkung|AG|OU24",
                        "a|b|c|d|0", titel);
    }

    std::vector<const RecordingDC::Record*> texte(const std::string& text) const
    {
        std::vector<const RecordingDC::Record*> t;
        for (const auto& r : dc.records())
            if (r.kind == RecordingDC::Kind::Text && r.text == text)
                t.push_back(&r);
        return t;
    }
    static int y(double zeile)
    {
        testobjects::CDruckRaster raster;
        raster.InitSeite();
        return raster.MapY(zeile);
    }
    static int x(double spalte)
    {
        testobjects::CDruckRaster raster;
        raster.InitSeite();
        return raster.MapX(spalte);
    }

    RecordingDC dc;
};

TEST_F(FallplatteDruckTest, WholePageMatchesGolden)
{
    drucke(10031, " Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3");
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/fallplatte_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    // Spot checks that a golden rewritten by mistake would not hide.
    EXPECT_EQ(texte(" Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3").size(), 1u);
    int stationen = 0; // one caption in each table, below the frame's header
    for (const auto* r : texte("Station / Profil"))
        stationen += r->points.front().y < y(25) ? 1 : 0;
    EXPECT_EQ(stationen, 2);
    EXPECT_EQ(texte(cp1252<"[MN/m²]">).size(), 4u);
    for (const char* wert : {"44.1", "31.1", "54.9", "0.723", "32.5", "12.50", "LFG 1", "Sand", "Nachsatz 2"})
        EXPECT_EQ(texte(wert).size(), 1u) << wert;
}

// The 15 kg variant prints the very same page under its own title.
TEST_F(FallplatteDruckTest, BothVariantsAndTheOldCodePrintOneLayout)
{
    drucke(10031, "TITEL");
    const std::string zehn = dc.dump();
    drucke(10121, "TITEL");
    EXPECT_EQ(dc.dump(), zehn);
    drucke(12, "TITEL");
    EXPECT_EQ(dc.dump(), zehn);
}

TEST_F(FallplatteDruckTest, TwoLineCellsAndColumnsOfTheRightTable)
{
    drucke(10031, "T");
    // Point 2 (column 2 of the upper table): the first two of three station lines, centred.
    const auto zweite = texte("km 2");
    ASSERT_EQ(zweite.size(), 1u);
    EXPECT_TRUE(texte("dritte").empty());
    // A station without a separator prints on the first line only.
    const auto ohne = texte("Planum");
    EXPECT_EQ(ohne.size(), 3u); // layer lines of points 0 to 2
    // The Evd values in bold (font 1), the settlements in the normal font.
    const auto evd = texte("44.1");
    ASSERT_EQ(evd.size(), 1u);
    EXPECT_GT(evd[0]->font.weight, 400);
    EXPECT_EQ(texte("0.520").at(0)->font.weight, 400);
    // Points 5 to 9 stay empty, their table is drawn all the same: the upper table's lines lie
    // between rows 25 and 37, the lower's between 40 and 52.
    int untere = 0;
    for (const auto& r : dc.records())
        if (r.kind == RecordingDC::Kind::Line && r.points.size() == 2 && r.points[0].y == r.points[1].y &&
            r.points[0].y <= y(40) && r.points[0].y >= y(52))
            ++untere;
    EXPECT_GE(untere, 11);
}

// A station, layer or position longer than its column is cut at the column (inside its double
// line), never printed over the next test point; so is every value of the column.
TEST_F(FallplatteDruckTest, LongTextsAreCutAtTheirTestPointColumn)
{
    const std::string lang = cp1252<"Station Nord Überführung & Straße">;
    std::string f4 = kFallplatteFeld4;
    f4.replace(0, f4.find('@'), lang + "#CRLF#" + lang);                          // point 0: two long station lines
    f4.replace(f4.find("links@rechts@Mitte"), 18, "links@rechts@Mitte@@" + lang); // point 4
    drucke(10031, "T", f4);
    const auto station = texte(lang);
    ASSERT_EQ(station.size(), 3u);
    for (const auto* r : station) {
        EXPECT_TRUE(r->clipped);
        const int spalte = r == station.back() ? 4 : 0;
        EXPECT_EQ(r->rect.left, x(5 + 5 * spalte)) << spalte;
        EXPECT_EQ(r->rect.right, x(9.9 + 5 * spalte)) << spalte;
        EXPECT_EQ(r->rect.top, y(25));
        EXPECT_EQ(r->rect.bottom, y(37));
    }
    const auto evd = texte("31.1");
    ASSERT_EQ(evd.size(), 1u);
    EXPECT_TRUE(evd[0]->clipped);
    EXPECT_EQ(evd[0]->rect.left, x(10));
    EXPECT_EQ(evd[0]->rect.right, x(14.9));
    // Captions and device data are not cut.
    EXPECT_FALSE(texte("LFG 1").at(0)->clipped);
    EXPECT_FALSE(texte("[ms]").at(0)->clipped);
}

TEST_F(FallplatteDruckTest, ThirdDeviceGroupHasNoRowZero)
{
    drucke(10031, "T");
    // The settlement range prints once, in the second group; the third group shows material and
    // the two entries without caption beside a colon each, in rows 1 to 3.
    EXPECT_EQ(texte("2.5").size(), 1u);
    int doppelpunkteGruppe3 = 0;
    for (const auto* r : texte(":")) {
        const platform::Point p = r->points.front();
        doppelpunkteGruppe3 += std::abs(p.x - x(26)) < 300 && p.y < y(17.5) && p.y > y(22) ? 1 : 0;
        EXPECT_FALSE(std::abs(p.x - x(26)) < 300 && p.y < y(17.5) && p.y > y(18.5)) << "row 0 of group 3";
    }
    EXPECT_EQ(doppelpunkteGruppe3, 3);
    const auto material = texte("Sand");
    ASSERT_EQ(material.size(), 1u);
    EXPECT_LT(material[0]->points.front().y, y(18.5)); // row 1, not row 0
    EXPECT_GT(material[0]->points.front().y, y(19.5));
}

} // namespace
} // namespace renderer
