#include "common/pfade.h"
#include "platform/draw/recording_dc.h"
#include "renderer/protokoll_druck.h"
#include "renderer/tests/verdichtung_beispiel.h"
#include "renderer/troxler_seite.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

// The printed page of the nuclear gauge on the recording context.
class TroxlerSeiteTest : public testing::DruckSeiteTest {
protected:
    void SetUp() override
    {
        DruckSeiteTest::SetUp();
        registerTroxlerSeite();
    }
    void drucke(const std::string& modus)
    {
        auto v = testing::troxlerBeispiel(modus);
        DruckSeiteTest::drucke(*v);
    }
    // The position of a text in drawing order; -1 when it is missing.
    long stelle(const std::string& text) const
    {
        const auto t = texte();
        const auto it = std::find(t.begin(), t.end(), text);
        return it == t.end() ? -1 : it - t.begin();
    }
};

TEST_F(TroxlerSeiteTest, WholePageMatchesGolden)
{
    drucke("0");
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/troxler_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    for (const char* t : {"S 1", "3440", "Cs-137", "Am-241/Be", "0+110", "rechts", "-0,5 m", "Achse", "OU24-0017"})
        EXPECT_EQ(anzahl(t), 1u) << t;
    EXPECT_EQ(anzahl("dritte Zeile"), 0u);
    // The results block in bold: moist density, dry density, water content.
    for (const char* t : {"2.020", "1.851", "1.820", "0.110", "Feuchtdichte", "Trockendichte", "Wassergehalt"})
        EXPECT_TRUE(fett(t)) << t;
    EXPECT_TRUE(fett("79.9"));
    EXPECT_FALSE(fett("97"));
}

// Station, layer and position of a test point are cut at its column (page rows 23 to 29), so a
// long one cannot run over the next test point.
TEST_F(TroxlerSeiteTest, TestPointTextsAreCutAtTheirColumn)
{
    drucke("0");
    for (const auto& [text, spalte] : {std::pair{"0+110", 0}, {"0+130", 1}, {"rechts", 0}}) {
        const auto* r = record(text);
        ASSERT_NE(r, nullptr) << text;
        EXPECT_TRUE(r->clipped) << text;
        EXPECT_EQ(r->rect, gitter(10 + 4 * spalte, 23, 14 + 4 * spalte, 29)) << text;
    }
    EXPECT_FALSE(record("Cs-137")->clipped);
}

TEST_F(TroxlerSeiteTest, InputModeChoosesTheReadingBlocks)
{
    struct Fall {
        const char* modus;
        const char* erster;
        const char* zweiter;
        const char* fehlt;
    };
    const Fall faelle[] = {
        {"0", "Bestimmung des Wassergehaltes", "Bestimmung der Trockendichte", "Bestimmung der Feuchtdichte"},
        {"1", "Bestimmung des Wassergehaltes", "Bestimmung der Feuchtdichte", "Bestimmung der Trockendichte"},
        {"2", "Bestimmung der Feuchtdichte", "Bestimmung der Trockendichte", "Bestimmung des Wassergehaltes"},
        {"7", "Bestimmung des Wassergehaltes", "Bestimmung der Trockendichte", "Bestimmung der Feuchtdichte"},
        {"", "Bestimmung des Wassergehaltes", "Bestimmung der Trockendichte", "Bestimmung der Feuchtdichte"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.modus);
        drucke(f.modus);
        ASSERT_GE(stelle(f.erster), 0);
        EXPECT_LT(stelle(f.erster), stelle(f.zweiter));
        EXPECT_EQ(anzahl(f.fehlt), 0u);
        // The results block lists wet density, dry density and water content whatever the mode.
        EXPECT_LT(stelle("2.020"), stelle("1.820"));
        EXPECT_LT(stelle("1.820"), stelle("0.110"));
    }
}

TEST_F(TroxlerSeiteTest, SharesFollowTheWaterContentBlock)
{
    common::g_pfade.m_anteilAlsProzent = true;
    drucke("0");
    for (const char* prozent : {"10.0", "12.0", "11.0", "8.5", "42.5", "-0.1"})
        EXPECT_GE(anzahl(prozent), 1u) << prozent;
    EXPECT_EQ(anzahl("0.100"), 0u);
    for (const char* wert : {"1.840", "2.020", "0.739", "0.897"})
        EXPECT_EQ(anzahl(wert), 1u) << wert;
    // Mode 2: the first block holds wet densities, printed as stored.
    drucke("2");
    EXPECT_EQ(anzahl("0.100"), 1u);
    EXPECT_EQ(anzahl("0.120"), 1u);
    EXPECT_EQ(anzahl("11.0"), 1u); // the water content of the results block stays a share
}

TEST_F(TroxlerSeiteTest, ProtocolNumberOnlyWithTheSetting)
{
    common::g_pfade.m_protokollnrDrucken = false;
    drucke("0");
    EXPECT_EQ(anzahl("Proctorversuch Nr."), 0u);
    EXPECT_EQ(anzahl("OU24-0017"), 0u);
}

} // namespace
} // namespace renderer
