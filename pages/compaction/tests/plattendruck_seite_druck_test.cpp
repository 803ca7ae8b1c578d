#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "pages/compaction/plattendruck_seite.h"
#include "platform/draw/recording_dc.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/versuche.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::compaction {
namespace {

using platform::RecordingDC;

// Field 4 as the page stores it: first loading of `erst` steps (0.025 MN/m2 apart, factor
// 1.5), six unloading steps, four second-loading steps, the results and the targets.
std::string feld4(int erst, const std::string& sollEv2, const std::string& sollVerhaeltnis,
                  const std::string& durchmesser = "300")
{
    testobjects::CV_plattendruck v;
    LastPDaten d;
    d.m_faktor = "1.5";
    d.m_durchmesser = durchmesser;
    for (int r = 0; r < erst; ++r) {
        d.block(kErstbelastung)[static_cast<std::size_t>(r)] = {common::FormatDouble(0.025 * (r + 1), 3),
                                                                std::to_string(10 * (r + 1) + r * r), ""};
    }
    const char* ent[][2] = {{"0.41", "300"}, {"0.31", "290"}, {"0.21", "275"},
                            {"0.11", "255"}, {"0.06", "240"}, {"0.01", "200"}};
    for (int r = 0; r < 6; ++r) {
        d.block(kEntlastung)[static_cast<std::size_t>(r)] = {ent[r][0], ent[r][1], ""};
    }
    const char* zweit[][2] = {{"0.11", "230"}, {"0.21", "250"}, {"0.31", "268"}, {"0.41", "290"}};
    for (int r = 0; r < 4; ++r) {
        d.block(kZweitbelastung)[static_cast<std::size_t>(r)] = {zweit[r][0], zweit[r][1], ""};
    }
    d.CalcEv(nullptr);
    PlattendruckKopf kopf{"Schotter 0/32", "12", "PDG 3", "0815", "Messuhr", "M-4", sollEv2, sollVerhaeltnis};
    SpeicherePlattendruck(d, kopf, v);
    return v.GetSpeziellFeld(kPlattendruckDruckFeld);
}

class PlattendruckDruckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.setMapMode(platform::MapMode::HiMetric);
        registerLayouts();
    }

    void drucke(const std::string& f4, const std::string& f5 = "0.0@0.5|0@50@100@150@200@250@300|0.1@0.2@0.3|50@"
                                                               "100@150|0@0.3|100@150|0@0.1@0.2@0.3|100@110@"
                                                               "130@150")
    {
        dc.clear();
        renderer::CProtokollDruck druck;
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
    drucke(feld4(20, "45", "2.5"));
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/plattendruck_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    // Spot checks that a golden rewritten by mistake would not hide.
    EXPECT_TRUE(gedruckt(" Plattendruckversuch nach DIN 18134"));
    EXPECT_TRUE(gedruckt("Normalspannung [MN/m\xb2]"));
    EXPECT_TRUE(gedruckt("Schotter 0/32"));
    EXPECT_TRUE(gedruckt("300 mm"));
    EXPECT_TRUE(gedruckt(">=45"));
    EXPECT_TRUE(gedruckt("<=2.5"));
}

// Twenty first-loading steps: the table shows the first fifteen, below the zero row; of six
// unloading steps five; the chart gets them all through its own text.
TEST_F(PlattendruckDruckTest, TablesShowTheFirstStepsBelowTheZeroRow)
{
    const std::string f4 = feld4(20, "", "");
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

TEST_F(PlattendruckDruckTest, TargetsOnlyWhenGiven)
{
    drucke(feld4(5, "", ""));
    for (const auto& r : dc.records()) {
        if (r.kind == RecordingDC::Kind::Text) {
            EXPECT_EQ(r.text.rfind(">=", 0), std::string::npos) << r.text;
            EXPECT_EQ(r.text.rfind("<=", 0), std::string::npos) << r.text;
        }
    }
    drucke(feld4(5, "45", ""));
    EXPECT_TRUE(gedruckt(">=45"));
    EXPECT_EQ(std::count_if(dc.records().begin(), dc.records().end(),
                            [](const RecordingDC::Record& r) { return r.text.rfind("<=", 0) == 0; }),
              0);
    drucke(feld4(5, "", "2.5"));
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
    // Equal loads give no fit: the results print as empty cells.
    testobjects::CV_plattendruck v;
    LastPDaten d;
    for (int r = 0; r < 3; ++r) {
        d.block(kErstbelastung)[static_cast<std::size_t>(r)] = {"0.2", std::to_string(100 + r), ""};
    }
    d.CalcEv(nullptr);
    SpeicherePlattendruck(d, PlattendruckKopf{}, v);
    drucke(v.GetSpeziellFeld(4), v.GetSpeziellFeld(5));
    for (const auto& r : dc.records()) {
        if (r.kind == RecordingDC::Kind::Text) {
            EXPECT_FALSE(common::istNichtEndlicherWert(r.text)) << r.text;
        }
    }
}

} // namespace
} // namespace pages::compaction
