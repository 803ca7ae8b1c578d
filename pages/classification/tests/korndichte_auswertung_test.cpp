#include "pages/classification/korndichte_auswertung.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::classification {
namespace {

// The inputs of one determination: m1, V, temperature, m2, m3.
struct Eingabe {
    const char* m1;
    const char* v;
    const char* t;
    const char* m2;
    const char* m3;
};

struct KorndichteFall {
    const char* name;
    std::vector<Eingabe> spalten;
    std::vector<std::string> wasserdichte;
    std::vector<std::string> dichte;
    std::string mittel;
};

class KorndichteFallTest : public ::testing::TestWithParam<KorndichteFall> {};

TEST_P(KorndichteFallTest, WaterDensitiesGrainDensitiesAndMean)
{
    const KorndichteFall& f = GetParam();
    KorndichteDaten d;
    for (std::size_t c = 0; c < f.spalten.size(); ++c) {
        auto& s = d.werte[c];
        s[kKdMasseKolben] = f.spalten[c].m1;
        s[kKdVolumen] = f.spalten[c].v;
        s[kKdTemperatur] = f.spalten[c].t;
        s[kKdMasseProbe] = f.spalten[c].m2;
        s[kKdMasseWasser] = f.spalten[c].m3;
        s[kKdWasserdichte] = s[kKdDichte] = "alt";
    }
    CalcKorndichteWerte(d);
    for (std::size_t c = 0; c < kKorndichteSpalten; ++c) {
        EXPECT_EQ(d.werte[c][kKdWasserdichte], c < f.wasserdichte.size() ? f.wasserdichte[c] : "") << c;
        EXPECT_EQ(d.werte[c][kKdDichte], c < f.dichte.size() ? f.dichte[c] : "") << c;
    }
    EXPECT_EQ(d.mittelwert, f.mittel);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KorndichteFallTest,
    ::testing::Values(
        // rho_w(20) = 0.998205; rho = 50 / (50 - 31 / 0.998205) = 2.6393.
        KorndichteFall{"Beispiel", {{"30", "50", "20", "80", "111"}}, {"0.998205"}, {"2.639"}, "2.639"},
        KorndichteFall{"Wasserdichte10Grad", {{"", "", "10", "", ""}}, {"0.999701"}, {""}, ""},
        // 2.6393 and 2.6675 (shown 2.639 and 2.668): the unrounded mean 2.65343 is 2.653; the
        // shown values would give 2.654.
        KorndichteFall{"MittelAusUngerundeten",
                       {{"30", "50", "20", "80", "111"}, {"30", "50", "20", "80", "111.2"}},
                       {"0.998205", "0.998205"},
                       {"2.639", "2.668"},
                       "2.653"},
        // The temperature counts after its normalisation to one decimal: 0.04 is 0.0 and
        // skipped, 0.05 is 0.1 and used; negative and empty temperatures are skipped.
        KorndichteFall{"TemperaturNull",
                       {{"30", "50", "0.04", "80", "111"},
                        {"30", "50", "0,05", "80", "111"},
                        {"30", "50", "-5", "80", "111"},
                        {"30", "50", "", "80", "111"}},
                       {"", "0.999854", "", ""},
                       {"", "2.632", "", ""},
                       "2.632"},
        // Without m3 the water density shows, the grain density does not, and the mean skips it.
        KorndichteFall{"OhneM3",
                       {{"30", "50", "20", "80", ""}, {"30", "50", "20", "80", "111"}},
                       {"0.998205", "0.998205"},
                       {"", "2.639"},
                       "2.639"},
        // A zero denominator (V = 0 and m3 = m2) gives no grain density and stays out of the mean.
        KorndichteFall{"NennerNull",
                       {{"30", "0", "20", "80", "80"}, {"30", "50", "20", "80", "111"}},
                       {"0.998205", "0.998205"},
                       {"", "2.639"},
                       "2.639"},
        // The sample takes no volume: at 7.0 degrees rho_w = 0.999900, and m3 - m2 = 99.99 is
        // exactly V * rho_w of the flask of 100.00 cm3, so the denominator is zero although the
        // quotient in floating point leaves -1.4e-14 of it (a grain density of -3.5e15).
        KorndichteFall{"NennerNullNachDerWasserdichte",
                       {{"30", "100", "7", "80", "179.99"}, {"30", "50", "20", "80", "111"}},
                       {"0.999900", "0.998205"},
                       {"", "2.639"},
                       "2.639"},
        // A negative grain density (m2 below m1) is a result and counts.
        KorndichteFall{"Negativ", {{"90", "50", "20", "80", "111"}}, {"0.998205"}, {"-0.528"}, "-0.528"}),
    [](const ::testing::TestParamInfo<KorndichteFall>& i) { return std::string(i.param.name); });

TEST(KorndichteTest, InputsAreNormalised)
{
    KorndichteDaten d;
    d.werte[0] = {"K 7", "30,5", " 50 ", "19,96", "", "x", "", ""};
    CalcKorndichteWerte(d);
    EXPECT_EQ(d.werte[0][kKdKolben], "K 7");
    EXPECT_EQ(d.werte[0][kKdMasseKolben], "30.50");
    EXPECT_EQ(d.werte[0][kKdVolumen], "50.00");
    EXPECT_EQ(d.werte[0][kKdTemperatur], "20.0");
    EXPECT_EQ(d.werte[0][kKdMasseProbe], "0.00");
    EXPECT_EQ(d.werte[0][kKdMasseWasser], "");
}

TEST(KorndichteTest, StoredFieldAndClipboard)
{
    KorndichteDaten d;
    LadeKorndichte(d, "{}{}{K1@K2|30.00|50.00@51.00|20.0|80.00|111.00}{x}");
    EXPECT_EQ(d.werte[1][kKdKolben], "K2");
    EXPECT_EQ(d.werte[1][kKdVolumen], "51.00");
    EXPECT_EQ(d.werte[0][kKdMasseWasser], "111.00");
    EXPECT_EQ(d.werte[1][kKdMasseWasser], "");

    const auto zeilen = KorndichteZwischenablage(d);
    ASSERT_EQ(zeilen.size(), 7u);
    EXPECT_EQ(zeilen[0], "1");
    EXPECT_EQ(zeilen[2], "30.00||||");
    EXPECT_EQ(zeilen[3], "50.00|51.00|||");
    EXPECT_EQ(zeilen[6], "111.00||||");

    KorndichteDaten e;
    e.werte[0][kKdKolben] = "bleibt";
    KorndichteEinfuegen(e, {"1", "KD", "1|2", "3", "4", "5", "6|7|8"});
    EXPECT_EQ(e.werte[1][kKdMasseKolben], "2");
    EXPECT_EQ(e.werte[1][kKdVolumen], "");
    EXPECT_EQ(e.werte[2][kKdMasseWasser], "8");
    EXPECT_EQ(e.werte[0][kKdKolben], "bleibt");
    KorndichteEinfuegen(e, {"1", "KD", "9", "9", "9", "9"}); // six lines: nothing
    EXPECT_EQ(e.werte[0][kKdMasseKolben], "1");
}

} // namespace
} // namespace pages::classification
