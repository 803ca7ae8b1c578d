#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/glueverlust_seite.h"
#include "renderer/korndichte_seite.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/druck_raster.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The printed pages of the grain density and of the loss on ignition: both are tables of five
// partial tests with decimal-aligned numbers under the same column edges.
namespace renderer {
namespace {

using platform::RecordingDC;

// Two grain density determinations as the page stores them (the second without m3).
const std::string kKorndichte =
    "K1@K2|30.00@31.25|50.00@50.10|20.0@21.5|0.998205@0.997880|80.00@79.1|111.00@|2.639@||2.639";
// Two crucibles as the loss-on-ignition page stores them.
const std::string kGlueverlust = "T1@T2|10.00@10.00|17.00@19.00|16.50@18.50|0.50@0.50|0.071@0.056||||0.063";

class FuenfSpaltenSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.setMapMode(platform::MapMode::HiMetric);
        registerKorndichteSeite();
        registerGlueverlustSeite();
    }

    void druckeSeite(int code, const std::string& feld4)
    {
        CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        std::vector<std::string> texte{"|BA 3@km 12+400", feld4, ""};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, code, texte, "Neubau|Bemerkung|AG|OU24",
                        "a|b|c|d|0", " Titel des Versuchs");
    }

    std::vector<const RecordingDC::Record*> texte(const std::string& t) const
    {
        std::vector<const RecordingDC::Record*> gefunden;
        for (const auto& r : dc.records())
            if (r.kind == RecordingDC::Kind::Text && r.text == t)
                gefunden.push_back(&r);
        return gefunden;
    }

    RecordingDC dc;
};

// Grid x in device units: 2500 + x * 560.
int gitterX(double x)
{
    return static_cast<int>(2500 + x * 560 + 0.5);
}

TEST_F(FuenfSpaltenSeiteTest, GrainDensityPageMatchesGolden)
{
    druckeSeite(10081, kKorndichte);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/korndichte_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    // The water density and the grain density end half a column left of the column's edge; the
    // masses stand at their decimal point one column left of it.
    const auto rhoW = texte("0.997880");
    ASSERT_EQ(rhoW.size(), 1u);
    EXPECT_EQ(rhoW[0]->flags & platform::kTaRight, platform::kTaRight);
    EXPECT_EQ(rhoW[0]->reference.x, gitterX(19.5 - 0.5) - 100);
    ASSERT_EQ(texte("2.639").size(), 2u); // the determination and the mean
    // The running numbers and the test liquid are printed on an empty page too.
    dc.clear();
    druckeSeite(27, "");
    for (const char* t : {"1", "2", "3", "4", "5", "Wasser", "Rohdichte", "Masse Kolben + Probe"})
        EXPECT_GE(texte(t).size(), 1u) << t;
    EXPECT_EQ(texte("0.998205").size(), 0u);
}

TEST_F(FuenfSpaltenSeiteTest, LossOnIgnitionPageMatchesGolden)
{
    druckeSeite(10131, kGlueverlust);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/glueverlust_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    // m4 of both crucibles, each aligned at its decimal point one column left of its edge.
    const auto m4 = texte("0.50");
    ASSERT_EQ(m4.size(), 2u);
    EXPECT_LT(m4[0]->reference.x, gitterX(16 - 1));
    EXPECT_GT(m4[1]->reference.x, gitterX(16));
    EXPECT_EQ(texte("0.063").size(), 1u);
    EXPECT_EQ(texte(cp1252<"Glühverlust Mittelwert">).size(), 1u);
    // The mean's decimal point stands at x 21.25: a longer number reaches further left.
    dc.clear();
    druckeSeite(10131, "|||||||||10.063");
    const auto lang = texte("10.063");
    ASSERT_EQ(lang.size(), 1u);
    EXPECT_LT(lang[0]->reference.x, gitterX(21.25));
}

// The flask and crucible numbers are typed texts: each is cut at its cell (row 2 of the upper
// block, rows 19 to 20 of the page), so that a long one cannot run over the next column.
TEST_F(FuenfSpaltenSeiteTest, FlaskAndCrucibleNumbersAreCutAtTheirCells)
{
    testobjects::CDruckRaster raster;
    raster.InitSeite();
    const auto zelle = [&raster](double x1, double x2) {
        return platform::Rect{raster.MapX(x1), raster.MapY(19), raster.MapX(x2), raster.MapY(20)};
    };
    const struct {
        int code;
        const std::string& feld4;
        const char* nummer;
        double links;
    } faelle[] = {{10081, kKorndichte, "K2", 16}, {10131, kGlueverlust, "T1", 12.5}};
    for (const auto& f : faelle) {
        dc.clear();
        druckeSeite(f.code, f.feld4);
        const auto nummer = texte(f.nummer);
        ASSERT_EQ(nummer.size(), 1u) << f.nummer;
        EXPECT_TRUE(nummer[0]->clipped) << f.nummer;
        EXPECT_EQ(nummer[0]->rect, zelle(f.links, f.links + 3.5)) << f.nummer;
        EXPECT_FALSE(texte("2").at(0)->clipped) << f.code; // the running number
    }
}

} // namespace
} // namespace renderer
