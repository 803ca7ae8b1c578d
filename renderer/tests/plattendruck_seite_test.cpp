#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/plattendruck_seite.h"
#include "renderer/protokoll_druck.h"
#include "renderer/tests/plattendruck_beispiel.h"
#include "testobjects/druck_raster.h"
#include "testobjects/versuche.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

using platform::RecordingDC;

using testing::kPlattendruckFeld4;
using testing::kPlattendruckFeld4Kurz;
using testing::MitSollwerten;

class PlattendruckDruckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.setMapMode(platform::MapMode::HiMetric);
        registerPlattendruckSeite();
    }

    void drucke(const std::string& f4, const std::string& f5 = "0.0@0.5|0@50@100@150@200@250@300|0.1@0.2@0.3|50@"
                                                               "100@150|0@0.3|100@150|0@0.1@0.2@0.3|100@110@"
                                                               "130@150")
    {
        dc.clear();
        CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        std::vector<std::string> texte{"|BA 3@km 12+400", f4, f5};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, 10051, texte, "Neubau|Bemerkung|AG|OU24",
                        "a|b|c|d|0", " Plattendruckversuch nach DIN 18134");
    }

    std::vector<const RecordingDC::Record*> texte(const std::string& text) const
    {
        std::vector<const RecordingDC::Record*> t;
        for (const auto& r : dc.records()) {
            if (r.kind == RecordingDC::Kind::Text && r.text == text) {
                t.push_back(&r);
            }
        }
        return t;
    }
    bool gedruckt(const std::string& text) const { return !texte(text).empty(); }
    int y(double zeile) const
    {
        testobjects::CDruckRaster raster;
        raster.Init(testobjects::kSeitenRasterX0, testobjects::kSeitenRasterY0, testobjects::kSeitenRasterBreite,
                    testobjects::kSeitenRasterHoehe, testobjects::kSeitenRasterSpalten,
                    testobjects::kSeitenRasterZeilen);
        return raster.MapY(zeile);
    }

    RecordingDC dc;
};

TEST_F(PlattendruckDruckTest, WholePageMatchesGolden)
{
    drucke(MitSollwerten(kPlattendruckFeld4, "45", "2.5"));
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/plattendruck_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    // Spot checks that a golden rewritten by mistake would not hide.
    EXPECT_TRUE(gedruckt(" Plattendruckversuch nach DIN 18134"));
    EXPECT_TRUE(gedruckt(cp1252<"Normalspannung [MN/m²]">));
    EXPECT_TRUE(gedruckt("Schotter 0/32"));
    EXPECT_TRUE(gedruckt("300 mm"));
    EXPECT_TRUE(gedruckt(">=45"));
    EXPECT_TRUE(gedruckt("<=2.5"));
}

// Twenty first-loading steps: the table shows the first fifteen, below the zero row; of six
// unloading steps five; the chart gets them all through its own text.
TEST_F(PlattendruckDruckTest, TablesShowTheFirstStepsBelowTheZeroRow)
{
    const std::string f4 = kPlattendruckFeld4;
    drucke(f4);
    const testobjects::CDruckDaten daten(f4);
    EXPECT_EQ(daten.GetZelle(kLPErstLast, 19, nullptr), "0.500");
    for (int r = 0; r < 15; ++r) {
        EXPECT_TRUE(gedruckt(daten.GetZelle(kLPErstLast, r, nullptr))) << r;
    }
    EXPECT_FALSE(gedruckt("0.400")); // step 16
    EXPECT_FALSE(gedruckt("0.500")); // step 20
    // The zero row: three "0" at row 26, and no other "0" of the first loading.
    std::size_t nullzeile = 0;
    for (const auto* r : texte("0")) {
        nullzeile += r->points.front().y > y(26) - 10 && r->points.front().y < y(25) ? 1 : 0;
    }
    EXPECT_EQ(nullzeile, 3u);
    // Unloading: 0.41 to 0.06 printed, the sixth step (0.01) not.
    for (const char* last : {"0.410", "0.060"}) {
        EXPECT_TRUE(gedruckt(last)) << last;
    }
    EXPECT_FALSE(gedruckt("0.010"));
}

// A huge typed number (1e308 with three decimals has 313 characters) is cut at its column of
// the tables, so that it cannot run over the next column or off the paper; so is every entry.
TEST_F(PlattendruckDruckTest, TableEntriesAreCutAtTheirColumns)
{
    std::string f4 = kPlattendruckFeld4;
    const std::string riesig = common::FormatDouble(1e308, 3);
    for (int n : {kLPErstLast, kLPErstSetzung}) {
        std::string liste = common::GetToken(f4, '|', n);
        common::SetToken(liste, '@', 0, riesig);
        common::SetToken(f4, '|', n, liste);
    }
    drucke(f4);
    testobjects::CDruckRaster raster;
    raster.InitSeite();
    const auto zelle = [&raster](double x1, double y1, double x2, double y2) {
        return platform::Rect{raster.MapX(x1), raster.MapY(y1), raster.MapX(x2), raster.MapY(y2)};
    };
    // The first step stands in row 27, below the zero row; the load in the first column, the
    // settlement in the third.
    const auto riesen = texte(riesig);
    ASSERT_EQ(riesen.size(), 2u);
    for (const auto* r : riesen)
        EXPECT_TRUE(r->clipped);
    std::vector<platform::Rect> zellen{riesen[0]->rect, riesen[1]->rect};
    EXPECT_NE(std::find(zellen.begin(), zellen.end(), zelle(0, 26, 2, 27)), zellen.end());
    EXPECT_NE(std::find(zellen.begin(), zellen.end(), zelle(4, 26, 6, 27)), zellen.end());
    // An unloading entry in its middle column, and the captions stay uncut.
    const testobjects::CDruckDaten daten(f4);
    const auto ablesung = texte(daten.GetZelle(PlattendruckAstItem(1) + 2, 0, nullptr));
    ASSERT_FALSE(ablesung.empty());
    EXPECT_TRUE(ablesung[0]->clipped);
    EXPECT_FALSE(texte("Erstbelastung").at(0)->clipped);
}

TEST_F(PlattendruckDruckTest, TargetsOnlyWhenGiven)
{
    drucke(kPlattendruckFeld4Kurz);
    for (const auto& r : dc.records()) {
        if (r.kind == RecordingDC::Kind::Text) {
            EXPECT_EQ(r.text.rfind(">=", 0), std::string::npos) << r.text;
            EXPECT_EQ(r.text.rfind("<=", 0), std::string::npos) << r.text;
        }
    }
    drucke(MitSollwerten(kPlattendruckFeld4Kurz, "45", ""));
    EXPECT_TRUE(gedruckt(">=45"));
    EXPECT_EQ(std::count_if(dc.records().begin(), dc.records().end(),
                            [](const RecordingDC::Record& r) { return r.text.rfind("<=", 0) == 0; }),
              0);
    drucke(MitSollwerten(kPlattendruckFeld4Kurz, "", "2.5"));
    EXPECT_TRUE(gedruckt("<=2.5"));
    EXPECT_FALSE(gedruckt(">=45"));
}

TEST_F(PlattendruckDruckTest, CountsAndMissingValues)
{
    // An empty diameter still prints its unit; a count that is no number prints entry 0, a
    // negative one none; a non-finite value stored by the old program prints nothing.
    drucke("abc|0.123@0.456|7|8||||||||||||||1.#INF00|||||||||| ||");
    EXPECT_TRUE(gedruckt(" mm"));
    EXPECT_TRUE(gedruckt("0.123"));
    EXPECT_FALSE(gedruckt("0.456"));
    EXPECT_FALSE(gedruckt("1.#INF00"));
    drucke("-2|0.123@0.456|7|8");
    EXPECT_FALSE(gedruckt("0.123"));
}

TEST_F(PlattendruckDruckTest, NoNanOrInfFromAnEvaluationWithoutResults)
{
    // Equal loads give no fit: the results, stored empty, print as empty cells.
    drucke(testing::kPlattendruckOhneErgebnisFeld4, testing::kPlattendruckOhneErgebnisFeld5);
    for (const auto& r : dc.records()) {
        if (r.kind == RecordingDC::Kind::Text) {
            EXPECT_FALSE(common::istNichtEndlicherWert(r.text)) << r.text;
        }
    }
}

} // namespace
} // namespace renderer
