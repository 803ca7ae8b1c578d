#include "pages/classification/kalkgehalt_auswertung.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::classification {
namespace {

// Inputs m_d, T, p, V'G, VG, and the expected rows 5 to 11.
struct KalkgehaltBestimmung {
    std::array<const char*, 5> ein;
    std::array<const char*, 7> aus;
};

struct KalkgehaltFall {
    const char* name;
    std::vector<KalkgehaltBestimmung> spalten;
    std::string mittel;
};

class KalkgehaltFallTest : public ::testing::TestWithParam<KalkgehaltFall> {};

TEST_P(KalkgehaltFallTest, VolumesMassesSharesLimeContentAndMean)
{
    const KalkgehaltFall& f = GetParam();
    KalkgehaltDaten d;
    for (std::size_t c = 0; c < f.spalten.size(); ++c) {
        for (std::size_t k = 0; k < 5; ++k)
            d.werte[c][k] = f.spalten[c].ein[k];
        for (std::size_t k = 5; k < kKalkgehaltZeilen; ++k)
            d.werte[c][k] = "alt";
    }
    d.mittelwert = "alt";
    CalcKalkgehaltWerte(d);
    for (std::size_t c = 0; c < kKalkgehaltSpalten; ++c)
        for (std::size_t k = 5; k < kKalkgehaltZeilen; ++k)
            EXPECT_EQ(d.werte[c][k], c < f.spalten.size() ? f.spalten[c].aus[k - 5] : "")
                << "column " << c << " row " << k;
    EXPECT_EQ(d.mittelwert, f.mittel);
}

// V0 = 40 * 101.3 * 268.4 / 29300 = 37.118, mCa = V0 * 0.001977 * 2.274 = 0.16687, V'0 = 27.838,
// m'Ca = 0.12515, V'Ca = 0.012515, VCa = 1.6687 %, V''Ca = 0.016687 - 0.012515 = 0.00417.
const KalkgehaltBestimmung kBeispiel{{"10", "20", "101.3", "30", "40"},
                                     {"37.12", "0.167", "27.84", "0.125", "0.013", "0.004", "1.7"}};
// The same readings on 12 g: VCa = 1.3906 %.
const KalkgehaltBestimmung kZwoelf{{"12", "20", "101.3", "30", "40"},
                                   {"37.12", "0.167", "27.84", "0.125", "0.010", "0.003", "1.4"}};

INSTANTIATE_TEST_SUITE_P(
    Faelle, KalkgehaltFallTest,
    ::testing::Values(
        // The mean of the shown 1.7 and 1.4 is 1.55 (the unrounded ones would give 1.53).
        KalkgehaltFall{"Beispiel", {kBeispiel, kZwoelf}, "1.55"}, KalkgehaltFall{"Einzeln", {kBeispiel}, "1.70"},
        KalkgehaltFall{"Leer", {{{"", "", "", "", ""}, {"", "", "", "", "", "", ""}}}, ""},
        // 0.0 degrees and readings of 0.00 are readings: a carbonate-free sample has 0.0 %.
        KalkgehaltFall{"NullGrad",
                       {{{"10", "0.0", "101.3", "0", "0"}, {"0.00", "0.000", "0.00", "0.000", "0.000", "0.000", "0.0"}},
                        kBeispiel},
                       "0.85"},
        // Without the final reading: no carbonate, no dolomite share, no lime content, and the
        // column does not count.
        KalkgehaltFall{"OhneEndablesung",
                       {{{"10", "20", "101.3", "30", ""}, {"", "", "27.84", "0.125", "0.013", "", ""}}, kZwoelf},
                       "1.40"},
        // Without the 30-second reading: V0 and the carbonate mass only.
        KalkgehaltFall{
            "OhneAblesung30", {{{"10", "20", "101.3", "", "40"}, {"37.12", "0.167", "", "", "", "", ""}}}, ""},
        // A final reading below the 30-second one: negative dolomite share.
        KalkgehaltFall{
            "EndeUnter30",
            {{{"10", "20", "101.3", "40", "30"}, {"27.84", "0.125", "37.12", "0.167", "0.017", "-0.004", "1.3"}}},
            "1.30"},
        // A final reading equal to the 30-second one: the dolomite share cancels out to the
        // rounding rest of the shares (-6.9e-18), which is 0.000, not "-0.000".
        KalkgehaltFall{
            "EndeGleich30",
            {{{"1", "20", "101.3", "10", "10"}, {"9.28", "0.042", "9.28", "0.042", "0.042", "0.000", "4.2"}}},
            "4.20"},
        // A dry mass of 0 gives no shares; -273 degrees gives nothing at all; no pressure neither.
        KalkgehaltFall{"Grenzen",
                       {{{"0", "20", "101.3", "30", "40"}, {"37.12", "0.167", "", "", "", "", ""}},
                        {{"10", "-273", "101.3", "30", "40"}, {"", "", "", "", "", "", ""}},
                        {{"10", "20", "", "30", "40"}, {"", "", "", "", "", "", ""}}},
                       ""}),
    [](const ::testing::TestParamInfo<KalkgehaltFall>& i) { return std::string(i.param.name); });

TEST(KalkgehaltTest, InputsAreNormalised)
{
    KalkgehaltDaten d;
    d.werte[0][kCaTrockenmasse] = "12,5";
    d.werte[0][kCaTemperatur] = "20";
    d.werte[0][kCaLuftdruck] = " 101,3 ";
    d.werte[0][kCaAblesung30] = "x";
    CalcKalkgehaltWerte(d);
    EXPECT_EQ(d.werte[0][kCaTrockenmasse], "12.50");
    EXPECT_EQ(d.werte[0][kCaTemperatur], "20.0");
    EXPECT_EQ(d.werte[0][kCaLuftdruck], "101.30");
    EXPECT_EQ(d.werte[0][kCaAblesung30], "0.00");
    EXPECT_EQ(d.werte[0][kCaAblesungEnde], "");
}

TEST(KalkgehaltTest, StoredFieldAndClipboard)
{
    KalkgehaltDaten d;
    LadeKalkgehalt(d, "{}{}{10.00@12.00|20.0|101.30|30.00|40.00|37.12}");
    EXPECT_EQ(d.werte[1][kCaTrockenmasse], "12.00");
    EXPECT_EQ(d.werte[0][kCaV0], "37.12");
    const auto zeilen = KalkgehaltZwischenablage(d);
    ASSERT_EQ(zeilen.size(), 7u);
    EXPECT_EQ(zeilen[2], "10.00|12.00|||");
    EXPECT_EQ(zeilen[6], "40.00||||");
    KalkgehaltEinfuegen(d, {"1", "CA", "1", "2", "3", "4", "5|6"});
    EXPECT_EQ(d.werte[0][kCaTrockenmasse], "1");
    EXPECT_EQ(d.werte[1][kCaTrockenmasse], "");
    EXPECT_EQ(d.werte[1][kCaAblesungEnde], "6");
    KalkgehaltEinfuegen(d, {"1", "CA", "9", "9", "9", "9"}); // six lines: nothing
    EXPECT_EQ(d.werte[0][kCaTrockenmasse], "1");
}

} // namespace
} // namespace pages::classification
