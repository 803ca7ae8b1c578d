#include "common/feld_strings.h"
#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/proctor_seite.h"
#include "renderer/protokoll_druck.h"
#include "renderer/tests/proctor_beispiel.h"
#include "testobjects/druck_raster.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

using platform::RecordingDC;

class ProctorSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorherAnteil = common::g_pfade.m_anteilAlsProzent;
        m_vorherNr = common::g_pfade.m_protokollnrDrucken;
        common::g_pfade.m_anteilAlsProzent = false;
        common::g_pfade.m_protokollnrDrucken = true;
        dc.setMapMode(platform::MapMode::HiMetric);
        registerProctorSeite();
    }
    void TearDown() override
    {
        common::g_pfade.m_anteilAlsProzent = m_vorherAnteil;
        common::g_pfade.m_protokollnrDrucken = m_vorherNr;
    }

    // The layout alone, below a frame, as the print code 10011 draws it.
    void druckeSeite(const std::string& feld4, const std::string& feld5)
    {
        CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        std::vector<std::string> texte{"|BA 3@km 12+400", feld4, feld5};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, 10011, texte, "Neubau|Bemerkung|AG|OU24",
                        "a|b|c|d|0", " Proctorversuch nach DIN 18127");
    }

    std::vector<std::string> texte() const
    {
        std::vector<std::string> t;
        for (const auto& r : dc.records()) {
            if (r.kind == RecordingDC::Kind::Text) {
                t.push_back(r.text);
            }
        }
        return t;
    }
    std::size_t anzahl(const std::string& text) const
    {
        const auto t = texte();
        return static_cast<std::size_t>(std::count(t.begin(), t.end(), text));
    }

    RecordingDC dc;

private:
    bool m_vorherAnteil = false;
    bool m_vorherNr = true;
};

TEST_F(ProctorSeiteTest, WholePageOfTheTestObjectMatchesGolden)
{
    const auto vorher = testobjects::setProtokollRendererFactory({});
    registerRenderer({});
    auto versuch = testing::proctorBeispiel();
    versuch->PrintSeite(1, &dc, platform::Rect{1500, -500, 20500, -29300});
    testobjects::setProtokollRendererFactory(vorher);

    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/proctor_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    // Spot checks that a golden rewritten by mistake would not hide: the results at the four
    // degrees of compaction, the mould type twice, the chart's caption.
    for (const char* wert : {"1.936", "1.897", "1.878", "1.839", "0.099", "0.135", "0.269", "0.306"}) {
        EXPECT_EQ(anzahl(wert), 1u) << wert;
    }
    EXPECT_EQ(anzahl("A"), 2u);
    EXPECT_EQ(anzahl(cp1252<"Trockendichte [g/cm³]">), 1u);
    EXPECT_EQ(anzahl("OU24-0042"), 1u);
}

// The mould type (the name of a mould record) is cut at the left cell of the mould block, page
// rows 17 to 21 and columns 0 to 10, so that a long name cannot run over the mould data.
TEST_F(ProctorSeiteTest, MouldTypeIsCutAtItsCell)
{
    const auto vorher = testobjects::setProtokollRendererFactory({});
    registerRenderer({});
    auto versuch = testing::proctorBeispiel();
    versuch->PrintSeite(1, &dc, platform::Rect{1500, -500, 20500, -29300});
    testobjects::setProtokollRendererFactory(vorher);

    testobjects::CDruckRaster raster;
    raster.InitSeite();
    const platform::Rect zelle{raster.MapX(0), raster.MapY(17), raster.MapX(10), raster.MapY(21)};
    int form = 0;
    for (const auto& r : dc.records()) {
        if (r.kind != RecordingDC::Kind::Text)
            continue;
        if (r.text == "A") {
            ++form;
            EXPECT_TRUE(r.clipped);
            EXPECT_EQ(r.rect, zelle);
        } else if (r.text == "100.0" || r.text == "Versuchszylinder") {
            EXPECT_FALSE(r.clipped) << r.text;
        }
    }
    EXPECT_EQ(form, 2);
}

TEST_F(ProctorSeiteTest, ChartTextStartingWithThreeSeparatorsLeavesOnlyTheFrame)
{
    druckeSeite(testing::kProctorFeld4, "|||");
    EXPECT_EQ(anzahl(cp1252<"Trockendichte [g/cm³]">), 0u);
    // The chart block's frame from (0, 40) to (30, 57.6) is still drawn.
    const auto& r = dc.records();
    const bool rahmen = std::any_of(r.begin(), r.end(), [](const RecordingDC::Record& rec) {
        return rec.kind == RecordingDC::Kind::Line && rec.points.front() == platform::Point{2500, -17142} &&
               rec.points.back() == platform::Point{2500, -23972};
    });
    EXPECT_TRUE(rahmen);

    // An empty chart text is handed to the chart, which draws nothing from it.
    dc.clear();
    druckeSeite(testing::kProctorFeld4, "");
    EXPECT_EQ(anzahl(cp1252<"Trockendichte [g/cm³]">), 0u);
}

TEST_F(ProctorSeiteTest, SharesAsPercentOnlyWhereShareFormatted)
{
    common::g_pfade.m_anteilAlsProzent = true;
    druckeSeite(testing::kProctorFeld4, testing::kProctorFeld5);
    EXPECT_EQ(anzahl("0.125"), 0u);
    for (const char* prozent : {"6.2", "13.2",   // water contents of the tests
                                "6.0", "12.6",   // corrected water contents w'
                                "9.9", "13.5",   // water contents at 100 and 95 %
                                "1.3", "3.7",    // air-void shares
                                "26.9", "30.6",  // porosities
                                "5.0", "2.0"}) { // over-size share and its water content
        EXPECT_GE(anzahl(prozent), 1u) << prozent;
    }
    // Densities, masses and the over-size grain density stay as stored.
    for (const char* wert : {"1.936", "1.842", "2.700", "2.650", "342.5", "942.5"}) {
        EXPECT_GE(anzahl(wert), 1u) << wert;
    }
    EXPECT_EQ(anzahl("[-]"), 0u);
    EXPECT_GE(anzahl("[%]"), 6u);
}

TEST_F(ProctorSeiteTest, MissingAndNonFiniteValuesPrintNothing)
{
    // Two tests only; a result that could not be formed is stored as an empty value, and one
    // stored as "1.#INF" or "1.#QNAN" by an older program prints as missing, too.
    const std::string feld4 = "50.2@51.0||||||||||1.#QNAN|1.#INF|2.700||||-1.#IND||||0.099@1.#QNAN0|1.936@1.#INF||";
    druckeSeite(feld4, testing::kProctorFeld5);
    for (const auto& t : texte()) {
        EXPECT_FALSE(common::istNichtEndlicherWert(t)) << t;
        EXPECT_EQ(t.find("1.#"), std::string::npos) << t;
    }
    EXPECT_EQ(anzahl("50.2"), 1u);
    EXPECT_EQ(anzahl("2.700"), 1u);
    EXPECT_EQ(anzahl("1.936"), 1u);
}

TEST_F(ProctorSeiteTest, TypedWordsThatReadLikeNumbersPrintAsTyped)
{
    // The mould's form is a text; "NaN" or "Inf" typed there is printed, not dropped.
    std::string feld4 = testing::kProctorFeld4;
    const std::size_t form = feld4.find("|A|");
    ASSERT_NE(form, std::string::npos);
    feld4.replace(form, 3, "|NaN|");
    druckeSeite(feld4, testing::kProctorFeld5);
    EXPECT_GE(anzahl("NaN"), 1u);
}

} // namespace
} // namespace renderer
