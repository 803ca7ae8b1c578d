#include "common/protokoll.h"
#include "pages/classification/sedimentation_auswertung.h"

#include <gtest/gtest.h>
#include <string>

namespace pages::classification {
namespace {

SedimentationDaten beispielKopf()
{
    SedimentationDaten d;
    d.kopf = {"A 12", "27,5", "65", "0.5", "16.5", "14.25", "3", "2.65", "50", ""};
    return d;
}

// One reading: hours, minutes, R', T in; hours, minutes, R', T, R, d, C_T, R + C_T, a out.
struct Ablesung {
    const char* name;
    std::array<const char*, 4> ein;
    std::array<const char*, 9> aus;
};

class SedimentationAblesungTest : public ::testing::TestWithParam<Ablesung> {};

// Worked by hand from the method's formulas with Az 27.5, VA 65, Cm 0.5, h 16.5, h0 3,
// rho_s 2.65, md 50 (and the second header below): hR = 0.145 / ((R / 1000 + 1) * 0.035)
// + 0.5 * (h - VA / Az) + h0, d = sqrt(hR * eta * 18.35 / (rho_s - rho_w) / t),
// a = rho_s / (rho_s - 1) * 100 / md * (R + C_T).
TEST_P(SedimentationAblesungTest, TimeDiameterCorrectionAndShare)
{
    const Ablesung& f = GetParam();
    SedimentationDaten d = beispielKopf();
    auto& s = d.zeilen[3];
    s = {f.ein[0], f.ein[1], f.ein[2], "alt", f.ein[3], "alt", "alt", "alt", "alt", ""};
    CalcSedimentationWerte(d);
    const std::array<std::string, 9> ist{s[kSeStunden], s[kSeMinuten], s[kSeAblesung], s[kSeTemperatur], s[kSeR],
                                         s[kSeD],       s[kSeCT],      s[kSeRCT],      s[kSeA]};
    for (std::size_t i = 0; i < ist.size(); ++i)
        EXPECT_EQ(ist[i], f.aus[i]) << "cell " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SedimentationAblesungTest,
    ::testing::Values(
        // t = 60 s: hR = 14.10802, d = 0.0513698; at 20 degrees C_T = -0.0035 shows as zero;
        // a = 81.909 -> 81.9.
        Ablesung{"EineMinute",
                 {"", "1", "25", "20"},
                 {"", "1", "25.0", "20.00", "25.5", "0.0514", "0.00", "25.50", "81.90"}},
        // 90 minutes are 1 h 30 min (t = 5400 s); C_T(21.5) = 0.2794 -> 0.28, a = 60.3236.
        Ablesung{"NeunzigMinuten",
                 {"0", "90", "18", "21.5"},
                 {"1", "30", "18.0", "21.50", "18.5", "0.0053", "0.28", "18.78", "60.30"}},
        // Half a minute: t = 30 s, the hours stay empty.
        Ablesung{"HalbeMinute",
                 {"", "0,5", "25", "20"},
                 {"", "0.5", "25.0", "20.00", "25.5", "0.0726", "0.00", "25.50", "81.90"}},
        Ablesung{"FastHalbeMinute",
                 {"", "0.45", "25", "20"},
                 {"", "0.5", "25.0", "20.00", "25.5", "0.0726", "0.00", "25.50", "81.90"}},
        // Two hours and no minutes: t = 7200 s, the minutes read "0".
        Ablesung{"ZweiStunden",
                 {"2", "", "25", "20"},
                 {"2", "0", "25.0", "20.00", "25.5", "0.0047", "0.00", "25.50", "81.90"}},
        // No time: the minutes are emptied, no results.
        Ablesung{"OhneZeit", {"", "", "25", "20"}, {"", "", "25.0", "20.00", "", "", "", "", ""}},
        Ablesung{"OhneAblesung", {"", "1", "", "20"}, {"", "1", "", "20.00", "", "", "", "", ""}},
        Ablesung{"OhneTemperatur", {"", "1", "25", ""}, {"", "1", "25.0", "", "", "", "", "", ""}},
        // Minutes beyond any test (or not finite) count as none instead of carrying forever.
        Ablesung{"RiesigeMinuten", {"", "1e300", "25", "20"}, {"", "", "25.0", "20.00", "", "", "", "", ""}},
        // 150 minutes carry twice into the hours.
        Ablesung{"HundertfuenfzigMinuten",
                 {"1", "150", "10", "15"},
                 {"3", "30", "10.0", "15.00", "10.5", "0.0038", "-0.77", "9.73", "31.30"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SedimentationTest, HeaderNormalisedAndSecondWorkedExample)
{
    SedimentationDaten d;
    d.kopf = {"B 3", "30.12", "70.35", "0.4", "17.2", "12,3", "2.8", "2.7", "45.5", ""};
    d.zeilen[0] = {"24", "0", "5.5", "", "18.25"};
    d.zeilen[1] = {"", "0.5", "30", "", "25"};
    CalcSedimentationWerte(d);
    EXPECT_EQ(d.kopf[kSeSkala], "12,3"); // not normalised, not used
    EXPECT_EQ(d.kopf[kSeDmax], "");
    // C_T(18.25) = -0.29915 -> -0.30; a = 19.5475 -> 19.5.
    EXPECT_EQ(d.zeilen[0][kSeD], "0.0014");
    EXPECT_EQ(d.zeilen[0][kSeCT], "-0.30");
    EXPECT_EQ(d.zeilen[0][kSeRCT], "5.60");
    EXPECT_EQ(d.zeilen[0][kSeA], "19.50");
    // C_T(25) = 1.0338 -> 1.03; a = 109.7104 -> 109.7.
    EXPECT_EQ(d.zeilen[1][kSeD], "0.0678");
    EXPECT_EQ(d.zeilen[1][kSeCT], "1.03");
    EXPECT_EQ(d.zeilen[1][kSeRCT], "31.43");
    EXPECT_EQ(d.zeilen[1][kSeA], "109.70");
}

// The share is rounded to 0.1 half away from zero as its decimal digits read: rho_s 2 and md 80
// give a = 2.5 (R + C_T), so R 4.9 is a = 12.25 and R -0.1 is -0.25; rho_s 2.7, md 60 and
// R + C_T = 10.0 + 0.03 (C_T(20.19) = 0.0308) give 26.55, computed as 26.549999999999997.
TEST(SedimentationTest, ShareRoundsHalfAwayFromZero)
{
    const struct {
        const char* korndichte;
        const char* trockenmasse;
        const char* ablesung;
        const char* temperatur;
        const char* anteil;
    } faelle[] = {
        {"2", "80", "4.4", "20", "12.30"},
        {"2", "80", "-0.6", "20", "-0.30"},
        {"2.7", "60", "9.5", "20.19", "26.60"},
    };
    for (const auto& f : faelle) {
        SedimentationDaten d = beispielKopf(); // Cm 0.5
        d.kopf[kSeKorndichte] = f.korndichte;
        d.kopf[kSeTrockenmasse] = f.trockenmasse;
        d.zeilen[0] = {"", "1", f.ablesung, "", f.temperatur};
        CalcSedimentationWerte(d);
        EXPECT_EQ(d.zeilen[0][kSeA], f.anteil) << f.ablesung;
    }
}

TEST(SedimentationTest, MissingOrDegenerateSampleDataLeaveCellsEmpty)
{
    // md = 0: no share, the diameter stands.
    SedimentationDaten d = beispielKopf();
    d.kopf[kSeTrockenmasse] = "0";
    d.zeilen[0] = {"", "1", "25", "", "20"};
    CalcSedimentationWerte(d);
    EXPECT_EQ(d.zeilen[0][kSeD], "0.0514");
    EXPECT_EQ(d.zeilen[0][kSeA], "");
    // rho_s = 1: the share is not finite.
    d = beispielKopf();
    d.kopf[kSeKorndichte] = "1";
    d.zeilen[0] = {"", "1", "25", "", "20"};
    CalcSedimentationWerte(d);
    EXPECT_FALSE(d.zeilen[0][kSeD].empty());
    EXPECT_EQ(d.zeilen[0][kSeA], "");
    // rho_s below the water's density: no real diameter, no results at all.
    d = beispielKopf();
    d.kopf[kSeKorndichte] = "0.9";
    d.zeilen[0] = {"", "1", "25", "", "20"};
    CalcSedimentationWerte(d);
    for (int c : {kSeR, kSeD, kSeCT, kSeRCT, kSeA})
        EXPECT_EQ(d.zeilen[0][static_cast<std::size_t>(c)], "") << c;
    // Az = 0: no depth, no diameter.
    d = beispielKopf();
    d.kopf[kSeAz] = "0";
    d.zeilen[0] = {"", "1", "25", "", "20"};
    CalcSedimentationWerte(d);
    EXPECT_EQ(d.zeilen[0][kSeD], "");
}

TEST(SedimentationTest, WaterPropertiesAtTwentyDegrees)
{
    EXPECT_NEAR(SedimentationViskositaet(20), 0.00178 / 1.762, 1e-15);
    EXPECT_NEAR(SedimentationWasserdichte(20), 1 / (1 + (44.2 * 44.2 - 182) * 1e-6), 1e-15);
}

TEST(SedimentationTest, LoadClearsAtotAndDefaultsDmax)
{
    common::CProtokoll v;
    v.SetSpeziellUnterwert(2, 0, 0, "A 1");
    v.SetSpeziellUnterwert(2, 1, 9, "77.0");
    v.SetSpeziellUnterwert(2, 12, 2, "3.5");
    SedimentationDaten d;
    LadeSedimentation(d, v.GetDatenSpeziell(), true);
    EXPECT_EQ(d.kopf[kSeBezeichnung], "A 1");
    EXPECT_EQ(d.kopf[kSeDmax], "0.063");
    EXPECT_EQ(d.zeilen[0][kSeAtot], "");
    EXPECT_EQ(d.zeilen[11][kSeAblesung], "3.5");
    LadeSedimentation(d, v.GetDatenSpeziell(), false);
    EXPECT_EQ(d.kopf[kSeDmax], "0.125");
    v.SetSpeziellUnterwert(2, 0, 9, "0.2");
    LadeSedimentation(d, v.GetDatenSpeziell(), true);
    EXPECT_EQ(d.kopf[kSeDmax], "0.2");
}

TEST(SedimentationTest, StoreWritesFieldsTwoAndFourAndReadsBack)
{
    SedimentationDaten d = beispielKopf();
    d.kopf[kSeDmax] = "0.063";
    d.zeilen[0] = {"", "1", "25", "", "20"};
    d.zeilen[11] = {"24", "", "3", "", "19"};
    CalcSedimentationWerte(d);
    common::CProtokoll v;
    SpeichereSedimentation(d, v);
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 0, kSeAz), "27.50");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 0, kSeAz), "27.50");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 1, kSeD), "0.0514");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 12, kSeStunden), "24");
    SedimentationDaten zurueck;
    LadeSedimentation(zurueck, v.GetDatenSpeziell(), false);
    EXPECT_EQ(zurueck.kopf, d.kopf);
    EXPECT_EQ(zurueck.zeilen, d.zeilen);
}

TEST(SedimentationTest, ClipboardLinesAndBack)
{
    SedimentationDaten d = beispielKopf();
    d.zeilen[0] = {"", "1", "25", "", "20"};
    d.zeilen[11] = {"24", "", "3", "", "19"};
    const auto zeilen = SedimentationZwischenablage(d);
    ASSERT_EQ(zeilen.size(), 7u);
    EXPECT_EQ(zeilen[1], "A 12|27,5|65|0.5|16.5|14.25|3|2.65|50|");
    EXPECT_EQ(zeilen[2], "");
    EXPECT_EQ(zeilen[3], "|||||||||||24");
    EXPECT_EQ(zeilen[4], "1|||||||||||");
    EXPECT_EQ(zeilen[5], "25|||||||||||3");
    EXPECT_EQ(zeilen[6], "20|||||||||||19");
    SedimentationDaten e;
    SedimentationEinfuegen(e, zeilen);
    EXPECT_EQ(e.kopf, d.kopf);
    EXPECT_EQ(e.zeilen[11][kSeStunden], "24");
    EXPECT_EQ(e.zeilen[0][kSeTemperatur], "20");
    SedimentationDaten kurz;
    SedimentationEinfuegen(kurz, {"1", "x|y"});
    EXPECT_EQ(kurz.kopf[0], "");
}

TEST(SedimentationTest, DeviceRecordFillsTheHydrometerValues)
{
    SedimentationDaten d;
    d.kopf[kSeKorndichte] = "2.65";
    SedimentationGeraet(d, "7|H 152|27,81|64,5|0,5|16,8|14,2|3,1|x");
    EXPECT_EQ(d.kopf[kSeBezeichnung], "H 152");
    EXPECT_EQ(d.kopf[kSeAz], "27.81");
    EXPECT_EQ(d.kopf[kSeH0], "3.1");
    EXPECT_EQ(d.kopf[kSeKorndichte], "2.65");
}

TEST(SedimentationTest, TakeOverForTheGrainSizePage)
{
    common::CProtokoll v;
    v.SetSpeziellUnterwert(2, 1, kSeD, "0.0514");
    v.SetSpeziellUnterwert(2, 1, kSeA, "81.90");
    v.SetSpeziellUnterwert(2, 3, kSeD, "0.0101");
    SedimentationsAuswahl a = SedimentationUebernahme(v.GetDatenSpeziell(), "BV12", "7");
    EXPECT_EQ(a.d[0], "0.0514");
    EXPECT_EQ(a.a[0], "81.90");
    EXPECT_EQ(a.d[1], "");
    EXPECT_EQ(a.a[1], "");
    EXPECT_EQ(a.d[2], "0.0101");
    EXPECT_EQ(a.d[11], "");
    EXPECT_EQ(a.groesstesKorn, "0.123");
    EXPECT_EQ(a.protokollNummer, "BV12-7");
    v.SetSpeziellUnterwert(2, 0, kSeDmax, "0.063");
    EXPECT_EQ(SedimentationUebernahme(v.GetDatenSpeziell(), "BV12", "7").groesstesKorn, "0.063");
}

} // namespace
} // namespace pages::classification
