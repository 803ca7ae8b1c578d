#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/protokoll_druck.h"
#include "renderer/rammsondierung_seite.h"
#include "testobjects/druck_raster.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

using platform::RecordingDC;

// A probing of 2.5 m as the pages store it (field 4) with its chart text (field 5): counts in
// the first 25 steps, a remark without a count at step 30, ratings of metres 0 and 2, probe
// data, starting point and the levels; the utility zone is left empty.
std::string rammsondierungFeld4(const std::string& titelWahl = "")
{
    std::string schlaege;
    std::string bemerkungen;
    for (int k = 0; k < 90; ++k) {
        schlaege += (k ? "@" : "") + (k < 25 ? std::to_string(k % 12 + 1) : std::string());
        bemerkungen += (k ? "@" : "") + std::string(k == 0 ? "Mutterboden" : k == 30 ? "Fels" : "");
    }
    std::string f =
        schlaege + "|" + bemerkungen + cp1252<"|leicht@@schwer@@@@@@|DPL 5|10|35.7|10|50|Gelände|112.40|2,10|0.80|||">;
    if (!titelWahl.empty()) {
        for (int i = 14; i < 36; ++i)
            f += "|";
        f += titelWahl;
    }
    return f;
}

const char* const kRammsondierungFeld5 = "0@5@10@15@20@25@30@35@40@45@50|0@0.1@0.2|1@2@3@4@5|0.1@0.2@0.3|12";

class RammsondierungDruckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.setMapMode(platform::MapMode::HiMetric);
        registerRammsondierungSeite();
    }

    void drucke(const std::string& f4, int code = 10041)
    {
        dc.clear();
        CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        std::vector<std::string> texte{"|BA 3@km 12+400", f4, kRammsondierungFeld5};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, code, texte, "Neubau|Bemerkung|AG|OU24",
                        "a|b|c|d|0", " Erkundung durch Sondierung nach DIN 4094");
    }

    std::vector<const RecordingDC::Record*> texte(const std::string& text) const
    {
        std::vector<const RecordingDC::Record*> t;
        for (const auto& r : dc.records())
            if (r.kind == RecordingDC::Kind::Text && r.text == text)
                t.push_back(&r);
        return t;
    }
    bool gedruckt(const std::string& text) const { return !texte(text).empty(); }
    static int x(double spalte)
    {
        testobjects::CDruckRaster raster;
        raster.InitSeite();
        return raster.MapX(spalte);
    }

    RecordingDC dc;
};

TEST_F(RammsondierungDruckTest, WholePageMatchesGolden)
{
    drucke(rammsondierungFeld4());
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/rammsondierung_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    for (const char* wert : {"DPL 5", "35.7", cp1252<"Gelände">, "112.40", "2,10", "0.80", "Anzsatzpunkt 'AP'",
                             "Mutterboden", "Fels", "leicht", "schwer"})
        EXPECT_TRUE(gedruckt(wert)) << wert;
    EXPECT_EQ(texte("drehbar").size(), 9u);
    // The chart beside the table: its blow-count caption comes from the caption table.
    EXPECT_TRUE(gedruckt("Eindringtiefe T [m]"));
    // The old print code draws the same page.
    const std::string neu = dc.dump();
    drucke(rammsondierungFeld4(), 9);
    EXPECT_EQ(dc.dump(), neu);
}

// Remarks and blow counts are typed texts: each is cut at its cell of the table, so that a long
// one cannot run over the depth column or into the next group.
TEST_F(RammsondierungDruckTest, RemarksAndBlowCountsAreCutAtTheirCells)
{
    drucke(rammsondierungFeld4());
    testobjects::CDruckRaster raster;
    raster.InitSeite();
    const auto zelle = [&raster](double x1, double y1, double x2, double y2) {
        return platform::Rect{raster.MapX(x1), raster.MapY(y1), raster.MapX(x2), raster.MapY(y2)};
    };
    const auto mutterboden = texte("Mutterboden");
    ASSERT_EQ(mutterboden.size(), 1u);
    EXPECT_TRUE(mutterboden[0]->clipped);
    EXPECT_EQ(mutterboden[0]->rect, zelle(2.5, 22, 6, 23));
    const auto fels = texte("Fels"); // step 30: the first of the second group
    ASSERT_EQ(fels.size(), 1u);
    EXPECT_EQ(fels[0]->rect, zelle(8.5, 22, 12, 23));
    // The counts "1" of steps 1, 13 and 25 (rows 23, 36 and 49 of the first group).
    bool zaehler = false;
    for (const auto* r : texte("1"))
        if (r->clipped && r->rect == zelle(1, 48, 2.5, 49))
            zaehler = true;
    EXPECT_TRUE(zaehler);
    EXPECT_FALSE(texte("3.0").at(0)->clipped);
    EXPECT_FALSE(texte("drehbar").at(0)->clipped);
}

TEST_F(RammsondierungDruckTest, TitleOfTheNewerStandardOnlyForExactlyOne)
{
    const std::string neu = " Erkundung durch Sondierung nach DIN EN ISO 22476-2";
    const std::string alt = " Erkundung durch Sondierung nach DIN 4094";
    const struct {
        const char* wahl;
        const std::string& titel;
    } faelle[] = {{"1", neu}, {"01", alt}, {"1 ", alt}, {"", alt}};
    for (const auto& fall : faelle) {
        drucke(rammsondierungFeld4(fall.wahl));
        EXPECT_TRUE(gedruckt(fall.titel)) << "'" << fall.wahl << "'";
        EXPECT_FALSE(gedruckt(fall.titel == neu ? alt : neu)) << "'" << fall.wahl << "'";
    }
}

TEST_F(RammsondierungDruckTest, EveryStepDepthIsPrintedWithAPoint)
{
    drucke(rammsondierungFeld4());
    for (int n = 0; n < 90; ++n) {
        const std::string tiefe = common::formatFixed((n + 1) / 10.0, 1);
        // Each depth stands once in the table; the chart labels only every second boundary.
        EXPECT_GE(texte(tiefe).size(), 1u) << tiefe;
        bool inTabelle = false;
        for (const auto* r : texte(tiefe))
            inTabelle = inTabelle || r->points.front().x < x(18.3);
        EXPECT_TRUE(inTabelle) << tiefe;
    }
    EXPECT_TRUE(gedruckt("0.1"));
    EXPECT_TRUE(gedruckt("9.0"));
    EXPECT_FALSE(gedruckt("0,1"));
    // Blow counts of 2.5 m: the 25th step prints its count, the 26th none.
    EXPECT_TRUE(gedruckt("12"));
}

TEST_F(RammsondierungDruckTest, EmptyUtilityZoneStillPrintsItsLine)
{
    drucke(rammsondierungFeld4());
    EXPECT_TRUE(gedruckt("Leitungszone"));
    EXPECT_TRUE(gedruckt("bis"));
    EXPECT_EQ(texte("unter AP").size(), 3u);
    EXPECT_EQ(texte("m").size(), 4u);
}

} // namespace
} // namespace renderer
