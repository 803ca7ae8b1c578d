#include "common/feld_strings.h"
#include "common/massnahmen_datei.h"
#include "pages/base/diagramm_dc.h"
#include "pages/classification/wasserdlkb_auswertung.h"
#include "platform/core/cp1252_literal.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace pages::classification {
namespace {

// Runs the readings in a fixed zone with summer time (central Europe), restoring the old one.
class Zeitzone {
public:
    explicit Zeitzone(const char* tz)
    {
        if (const char* alt = std::getenv("TZ"))
            alt_ = alt;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~Zeitzone()
    {
        if (alt_)
            ::setenv("TZ", alt_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    Zeitzone(const Zeitzone&) = delete;
    Zeitzone& operator=(const Zeitzone&) = delete;

private:
    std::optional<std::string> alt_;
};

constexpr const char* kMitteleuropa = "CET-1CEST,M3.5.0,M10.5.0/3";

// Inputs date, time, T, Vw; expected date and time as shown, absolute, delta, k10, valid.
struct KonstantZeile {
    std::array<const char*, 4> ein;
    std::array<const char*, 5> aus;
    bool gueltig;
};

struct KonstantFall {
    const char* name;
    const char* kopf;
    const char* kopfAus;
    const char* querschnitt;
    std::vector<KonstantZeile> zeilen;
    const char* ergebnis;
    bool querschnittGueltig;
};

// l = 12 cm, A = 78.54 cm2, h = 50 cm. k10 = (l/100) (Vw/1e6) f(T) / (dt 3600) / ((A/1e4)(h/100)),
// f(T) = 1.359 / (1 + 0.0337 T + 0.00022 T^2); f(20) = 0.77128.
const std::vector<KonstantZeile> kReihe{
    // The first dated row is the start: no times, no k10, its T and Vw do not count.
    {{"01.03.2024", "08:00", "20", "100"}, {"01.03.2024", "08:00", "", "", ""}, true},
    // Short forms and a point between hour and minute; 2 h: 0.12 * 1e-4 * 0.77128 / 7200 / 0.003927.
    {{"1.3.24", "10.00", "20", "100"}, {"01.03.2024", "10:00", "2.00", "2.00", "3.27e-07"}, true},
    // 22.5 h later, f(19) = 0.78905.
    {{"02.03.2024", "8.30", "19", "80"}, {"02.03.2024", "08:30", "24.50", "22.50", "2.38e-08"}, true},
    // The same instant again: cleared and red.
    {{"02.03.2024", "08:30", "19", "80"}, {"02.03.2024", "08:30", "", "", ""}, false},
    // Two minutes after the last valid row: 0.033333 h.
    {{"02.03.2024", "08:32", "18.5", "50"}, {"02.03.2024", "08:32", "24.53", "0.03", "1.02e-05"}, true},
    // No calendar date, no time of day: red, as typed, no k10.
    {{"32.13.24", "09:00", "20", "100"}, {"32.13.24", "09:00", "", "", ""}, false},
    {{"02.03.2024", "25:00", "20", "100"}, {"02.03.2024", "25:00", "", "", ""}, false},
    {{"29.02.2023", "10:00", "20", "100"}, {"29.02.2023", "10:00", "", "", ""}, false},
    // Without T: times from the last valid row, no k10, the result stays.
    {{"02.03.2024", "09:32", "", "100"}, {"02.03.2024", "09:32", "25.53", "1.00", ""}, true},
    // An empty row counts as 01.01.2000 00:00: cleared but not red.
    {{"", "", "", ""}, {"", "", "", "", ""}, true},
};

std::vector<KonstantZeile> ohneK10(std::vector<KonstantZeile> z, bool ohneZeiten)
{
    for (auto& r : z) {
        r.aus[4] = "";
        if (ohneZeiten) {
            r.aus[2] = "";
            r.aus[3] = "";
            // Without an area, rows out of order are not marked; a date that is none still is.
            if (std::string(r.ein[0]) == "02.03.2024" && std::string(r.ein[1]) == "08:30")
                r.gueltig = true;
        }
    }
    return z;
}

class KonstantFallTest : public ::testing::TestWithParam<KonstantFall> {};

TEST_P(KonstantFallTest, TimesK10PerRowAndTheLastK10AsResult)
{
    const Zeitzone zone(kMitteleuropa);
    const KonstantFall& f = GetParam();
    WasserdlkbDaten d;
    d.kopfwert = f.kopf;
    d.laenge = "12";
    d.querschnitt = f.querschnitt;
    for (std::size_t i = 0; i < kWdZeilen; ++i) {
        WdZeile& z = d.zeilen[i];
        z = {"", "", "alt", "alt", "", "", "alt"};
        if (i < f.zeilen.size()) {
            z[kWdDatum] = f.zeilen[i].ein[0];
            z[kWdUhrzeit] = f.zeilen[i].ein[1];
            z[kWdTemperatur] = f.zeilen[i].ein[2];
            z[kWdVolumen] = f.zeilen[i].ein[3];
        }
    }
    d.ergebnis = "alt";
    CalcWasserdlkb(d);
    EXPECT_EQ(d.kopfwert, f.kopfAus);
    EXPECT_EQ(d.laenge, "12.00");
    EXPECT_EQ(d.querschnittGueltig, f.querschnittGueltig);
    for (std::size_t i = 0; i < kWdZeilen; ++i) {
        const WdZeile& z = d.zeilen[i];
        const KonstantZeile leer{{"", "", "", ""}, {"", "", "", "", ""}, true};
        const KonstantZeile& e = i < f.zeilen.size() ? f.zeilen[i] : leer;
        EXPECT_EQ(z[kWdDatum], e.aus[0]) << "row " << i;
        EXPECT_EQ(z[kWdUhrzeit], e.aus[1]) << "row " << i;
        EXPECT_EQ(z[kWdAbsolut], e.aus[2]) << "row " << i;
        EXPECT_EQ(z[kWdDelta], e.aus[3]) << "row " << i;
        EXPECT_EQ(z[kWdK10], e.aus[4]) << "row " << i;
        EXPECT_EQ(d.gueltig[i], e.gueltig) << "row " << i;
    }
    EXPECT_EQ(d.ergebnis, f.ergebnis);
}

INSTANTIATE_TEST_SUITE_P(
    Wasserdlkb, KonstantFallTest,
    ::testing::Values(KonstantFall{"Readings", "50", "50.00", "78.54", kReihe, "1.02e-05", true},
                      // Without a head value there is no gradient: times, but no k10 and no result.
                      KonstantFall{"NoHead", "", "", "78.54", ohneK10(kReihe, false), "", true},
                      KonstantFall{"HeadZero", "0", "0.00", "78.54", ohneK10(kReihe, false), "", true},
                      // Without an area no row is measured.
                      KonstantFall{"AreaZero", "50", "50.00", "0", ohneK10(kReihe, true), "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Local readings become instants by the zone's rules: across the spring change 01:00 to 04:00 is
// 2 h, across the autumn change 4 h.
TEST(WasserdlkbKonstant, DaylightSavingChanges)
{
    const Zeitzone zone(kMitteleuropa);
    struct Fall {
        const char* tag;
        const char* stunden;
        const char* k10;
    };
    // f(20) 100 cm3 in 2 h gives 3.27e-07 (above); in 4 h half of it.
    for (const Fall& f : {Fall{"31.03.2024", "2.00", "3.27e-07"}, Fall{"27.10.2024", "4.00", "1.64e-07"}}) {
        WasserdlkbDaten d;
        d.kopfwert = "50";
        d.laenge = "12";
        d.querschnitt = "78.54";
        d.zeilen[0] = {f.tag, "01:00", "", "", "", "", ""};
        d.zeilen[1] = {f.tag, "04:00", "", "", "20", "100", ""};
        CalcWasserdlkb(d);
        EXPECT_EQ(d.zeilen[1][kWdDelta], f.stunden) << f.tag;
        EXPECT_EQ(d.zeilen[1][kWdK10], f.k10) << f.tag;
        EXPECT_EQ(d.ergebnis, f.k10) << f.tag;
    }
}

TEST(WasserdlkbLesen, DatesAndTimesOfDay)
{
    struct Fall {
        const char* ein;
        bool uhrzeit;
        WdLesung lesung;
        const char* aus;
    };
    const std::vector<Fall> faelle{
        {"1.3.24", false, WdLesung::gueltig, "01.03.2024"},
        {"29.02.2024", false, WdLesung::gueltig, "29.02.2024"},
        {"29.02.2100", false, WdLesung::ungueltig, "29.02.2100"},
        {"31.04.2024", false, WdLesung::ungueltig, "31.04.2024"},
        {"32.13.24", false, WdLesung::ungueltig, "32.13.24"},
        {"0.1.24", false, WdLesung::ungueltig, "0.1.24"},
        {"1.3", false, WdLesung::leer, ""},
        {"heute", false, WdLesung::leer, ""},
        {"", false, WdLesung::leer, ""},
        {"8.30", true, WdLesung::gueltig, "08:30"},
        {"8:30", true, WdLesung::gueltig, "08:30"},
        {"8", true, WdLesung::gueltig, "08:00"},
        {":5", true, WdLesung::gueltig, "00:05"},
        {"23:59", true, WdLesung::gueltig, "23:59"},
        {"24:00", true, WdLesung::ungueltig, "24:00"},
        {"12:60", true, WdLesung::ungueltig, "12:60"},
        {"-1:00", true, WdLesung::ungueltig, "-1:00"},
        {"99999999999:00", true, WdLesung::ungueltig, "99999999999:00"},
        {"jetzt", true, WdLesung::leer, ""},
    };
    for (const Fall& f : faelle) {
        std::string text = f.ein;
        int a = 0, b = 0, c = 0;
        const WdLesung l = f.uhrzeit ? LeseWdUhrzeit(text, a, b) : LeseWdDatum(text, a, b, c);
        EXPECT_EQ(l, f.lesung) << f.ein;
        EXPECT_EQ(text, f.aus) << f.ein;
    }
}

// Inputs minutes, seconds, h1, h2, T; expected minutes, seconds, factor, k10.
struct FallendZeile {
    std::array<const char*, 5> ein;
    std::array<const char*, 4> aus;
};

// a = 1.5 cm2, l = 12 cm, A = 78.54 cm2: k10 = ln(h1/h2) (a/100) / t * l / A * f(T).
TEST(WasserdlkbFallend, K10PerRowAndMean)
{
    const std::vector<FallendZeile> zeilen{
        // "1" minute "75" seconds is 2 min 15 s: ln(1.5) 0.015 / 135 * 12 / 78.54 * 0.77128.
        {{"1", "75", "1.2", "0.8", "20"}, {"2", "15", "0.771", "5.31e-06"}},
        // T but no h2: the factor, no k10.
        {{"3", "0", "1.2", "", "20"}, {"3", "0", "0.771", ""}},
        // f(10) = 1: ln 2 * 0.015 / 300 * 12 / 78.54.
        {{"5", "0", "1", "0.5", "10"}, {"5", "0", "1.000", "5.30e-06"}},
        // No time, no end head, a ratio that is not positive: no k10, not in the mean.
        {{"0", "0", "1.2", "0.8", "20"}, {"0", "0", "0.771", ""}},
        {{"", "", "1.2", "0.8", "20"}, {"", "", "0.771", ""}},
        {{"2", "0", "1.2", "0", "20"}, {"2", "0", "0.771", ""}},
        {{"2", "0", "-1.2", "0.8", "20"}, {"2", "0", "0.771", ""}},
        {{"2", "0", "0", "0.8", "20"}, {"2", "0", "0.771", ""}},
        // Without T neither factor nor k10.
        {{"2", "0", "1.2", "0.8", ""}, {"2", "0", "", ""}},
        // 150 s carry two minutes at once.
        {{"0", "150", "1.2", "0.8", ""}, {"2", "30", "", ""}},
    };
    WasserdlkbDaten d;
    d.veraenderlich = true;
    d.kopfwert = "1.5";
    d.laenge = "12";
    d.querschnitt = "78.54";
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        d.zeilen[i] = {
            zeilen[i].ein[0], zeilen[i].ein[1], zeilen[i].ein[2], zeilen[i].ein[3], zeilen[i].ein[4], "alt", "alt"};
    CalcWasserdlkb(d);
    EXPECT_EQ(d.kopfwert, "1.500");
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        EXPECT_EQ(d.zeilen[i][kWdMinuten], zeilen[i].aus[0]) << "row " << i;
        EXPECT_EQ(d.zeilen[i][kWdSekunden], zeilen[i].aus[1]) << "row " << i;
        EXPECT_EQ(d.zeilen[i][kWdFaktor], zeilen[i].aus[2]) << "row " << i;
        EXPECT_EQ(d.zeilen[i][kWdK10], zeilen[i].aus[3]) << "row " << i;
    }
    // The mean of the unrounded 5.3065e-06 and 5.2964e-06.
    EXPECT_EQ(d.ergebnis, "5.30e-06");

    // An area of 0 clears factor and k10 everywhere.
    d.querschnitt = "0";
    CalcWasserdlkb(d);
    EXPECT_FALSE(d.querschnittGueltig);
    EXPECT_EQ(d.zeilen[0][kWdFaktor], "");
    EXPECT_EQ(d.zeilen[0][kWdK10], "");
    EXPECT_EQ(d.ergebnis, "");
}

// A flow length or a standpipe cross-section left empty (or 0) gives no k10 in either variant, never
// 0.00e+00, which would pass for an impermeable sample in the list and on paper.
TEST(WasserdlkbFehlendeGeometrie, NoK10WithoutLengthOrStandpipe)
{
    const Zeitzone zone(kMitteleuropa);
    struct Fall {
        bool veraenderlich;
        const char* kopf;
        const char* laenge;
        const char* ergebnis;
    };
    for (const Fall& f : {Fall{true, "0.785", "12", "6.71e-07"}, Fall{true, "0.785", "", ""},
                          Fall{true, "0.785", "0", ""}, Fall{true, "", "12", ""}, Fall{true, "0", "12", ""},
                          Fall{false, "50", "12", "3.27e-07"}, Fall{false, "50", "", ""}, Fall{false, "50", "0", ""}}) {
        SCOPED_TRACE(std::string(f.veraenderlich ? "falling" : "constant") + " a/h=" + f.kopf + " l=" + f.laenge);
        WasserdlkbDaten d;
        d.veraenderlich = f.veraenderlich;
        d.kopfwert = f.kopf;
        d.laenge = f.laenge;
        d.querschnitt = "78.54";
        d.ergebnis = "alt";
        if (f.veraenderlich) {
            // Three readings of a falling-head test (f(T) 0.934, 0.926, 0.921).
            d.zeilen[0] = {"5", "30", "1.00", "0.80", "12.5", "", "alt"};
            d.zeilen[1] = {"6", "15", "0.80", "0.65", "12.8", "", "alt"};
            d.zeilen[2] = {"4", "75", "1.20", "1.00", "13", "", "alt"};
        } else {
            d.zeilen[0] = {"01.03.2024", "08:00", "", "", "20", "100", "alt"};
            d.zeilen[1] = {"01.03.2024", "10:00", "", "", "20", "100", "alt"};
        }
        CalcWasserdlkb(d);
        EXPECT_EQ(d.ergebnis, f.ergebnis);
        const std::size_t letzte = f.veraenderlich ? 2 : 1;
        EXPECT_EQ(d.zeilen[letzte][kWdK10].empty(), std::string(f.ergebnis).empty());
        if (f.veraenderlich)
            EXPECT_EQ(d.zeilen[letzte][kWdFaktor], "0.921"); // the factor needs T only
        else
            EXPECT_EQ(d.zeilen[letzte][kWdDelta], "2.00"); // the times need no geometry
    }
}

TEST(WasserdlkbQuerschnitt, DiameterModeStoresTheArea)
{
    WasserdlkbDaten d;
    d.querschnitt = "78.54";
    WasserdlkbDurchmesserUmschalten(d);
    EXPECT_TRUE(d.durchmesser);
    EXPECT_EQ(d.querschnitt, "10.0000");
    d.querschnitt = "10";
    EXPECT_EQ(WasserdlkbFlaecheText(d), "78.54");
    CalcWasserdlkb(d);
    EXPECT_EQ(d.querschnitt, "10.000");
    WasserdlkbDurchmesserUmschalten(d);
    EXPECT_FALSE(d.durchmesser);
    EXPECT_EQ(d.querschnitt, "78.54");
    EXPECT_EQ(WasserdlkbFlaecheText(d), "78.54");
}

// In diameter mode k10 is formed with the area of the diameter as the field shows it (3 decimals),
// not with the 2-decimal area that is stored: d = 0.8 cm gives A = 0.502655 cm2, stored as 0.50.
TEST(WasserdlkbQuerschnitt, DiameterModeComputesWithTheUnroundedArea)
{
    const Zeitzone zone(kMitteleuropa);
    WasserdlkbDaten k;
    k.kopfwert = "50";
    k.laenge = "12";
    k.querschnitt = "0.8";
    k.durchmesser = true;
    k.zeilen[0] = {"01.03.2024", "08:00", "", "", "", "", ""};
    k.zeilen[1] = {"01.03.2024", "10:00", "", "", "20", "10", ""};
    CalcWasserdlkb(k);
    EXPECT_EQ(k.querschnitt, "0.800");
    EXPECT_EQ(WasserdlkbFlaecheText(k), "0.50");
    // With the stored 0.50 it would be 5.14e-06.
    EXPECT_EQ(k.zeilen[1][kWdK10], "5.11e-06");
    EXPECT_EQ(k.ergebnis, "5.11e-06");

    WasserdlkbDaten v;
    v.veraenderlich = true;
    v.kopfwert = "1.5";
    v.laenge = "12";
    v.querschnitt = "0.8";
    v.durchmesser = true;
    v.zeilen[0] = {"2", "15", "1.2", "0.8", "20", "", ""};
    CalcWasserdlkb(v);
    EXPECT_EQ(v.zeilen[0][kWdK10], "8.30e-04"); // 8.34e-04 with 0.50
    EXPECT_EQ(v.ergebnis, "8.30e-04");
}

// The evaluation computes with the cross-section as typed and then rewrites the field with its
// decimals; the next evaluation reads the rewritten value.
TEST(WasserdlkbQuerschnitt, TypedDecimalsCountBeforeTheFieldIsRewritten)
{
    WasserdlkbDaten v;
    v.veraenderlich = true;
    v.kopfwert = "0.785";
    v.laenge = "12";
    v.querschnitt = "5.4030";
    v.zeilen[0] = {"25", "0", "1", "0.67", "10", "", ""};
    CalcWasserdlkb(v);
    EXPECT_EQ(v.querschnitt, "5.40");
    EXPECT_EQ(v.zeilen[0][kWdK10], "4.65e-06"); // 4.6548e-06 with 5.403; 4.6574e-06 with 5.40
    CalcWasserdlkb(v);
    EXPECT_EQ(v.zeilen[0][kWdK10], "4.66e-06");
    // A semicolon or colon is read as the decimal point, as the rewritten field shows it.
    v.querschnitt = "5;4030";
    CalcWasserdlkb(v);
    EXPECT_EQ(v.querschnitt, "5.40");
    EXPECT_EQ(v.zeilen[0][kWdK10], "4.65e-06");

    // Diameter mode: 2.6225 cm is shown as 2.623 (ties away from zero); A = 5.40158 cm2 from the
    // typed diameter gives 4.656e-06 (5.40364 from the shown one would give 4.654e-06).
    WasserdlkbDaten dm = v;
    dm.durchmesser = true;
    dm.querschnitt = "2.6225";
    CalcWasserdlkb(dm);
    EXPECT_EQ(dm.querschnitt, "2.623");
    EXPECT_EQ(dm.zeilen[0][kWdK10], "4.66e-06");
}

// Rows before the first dated row are no readings: their old k10 goes and the result comes only
// from rows measured from the start; a later row without a date counts as 01.01.2000 00:00,
// before the start, and is cleared without being marked.
TEST(WasserdlkbKonstant, StartAfterUndatedRowsAndUndatedRowLater)
{
    const Zeitzone zone(kMitteleuropa);
    WasserdlkbDaten d;
    d.kopfwert = "50";
    d.laenge = "12";
    d.querschnitt = "78.54";
    d.zeilen[0] = {"", "09:00", "", "", "20", "100", "9.99e-01"};
    d.zeilen[1] = {"", "", "", "", "", "", "9.99e-01"};
    d.zeilen[2] = {"01.03.2024", "08:00", "", "", "", "", ""};
    d.zeilen[3] = {"", "12:00", "", "", "20", "100", "9.99e-01"};
    d.zeilen[4] = {"01.03.2024", "10:00", "", "", "20", "100", ""};
    d.zeilen[5] = {"01.03.2024", "11:30", "", "", "20", "100", ""};
    CalcWasserdlkb(d);
    EXPECT_EQ(d.zeilen[0][kWdK10], "");
    EXPECT_EQ(d.zeilen[1][kWdK10], "");
    EXPECT_EQ(d.zeilen[2][kWdK10], "");
    EXPECT_EQ(d.zeilen[3][kWdUhrzeit], "12:00");
    EXPECT_EQ(d.zeilen[3][kWdK10], "");
    EXPECT_TRUE(d.gueltig[3]);
    // 2 h after the start at row 2, then 1.5 h more.
    EXPECT_EQ(d.zeilen[4][kWdAbsolut], "2.00");
    EXPECT_EQ(d.zeilen[4][kWdK10], "3.27e-07");
    EXPECT_EQ(d.zeilen[5][kWdAbsolut], "3.50");
    EXPECT_EQ(d.zeilen[5][kWdDelta], "1.50");
    EXPECT_EQ(d.zeilen[5][kWdK10], "4.36e-07");
    EXPECT_EQ(d.ergebnis, "4.36e-07");
}

TEST(WasserdlkbAchsen, AutomaticAndManualRules)
{
    EXPECT_EQ(WdAchseLinear(0.5, 7.3, true, true), "0.00@2.00@4.00@6.00@8.00");
    EXPECT_EQ(WdAchseLinear(1, 16, true, false), "0@5@10@15@20");
    EXPECT_EQ(WdAchseLinear(0.32, 0.71, true, true), "0.30@0.40@0.50@0.60@0.70@0.80");
    EXPECT_EQ(WdAchseLinear(5, 5.01, false, true), "5.00@5.02@5.04");
    EXPECT_EQ(WdAchseLog(3e-8, 2e-6, true), "1.00e-8@1.00e-7@1.00e-6@1.00e-5");
    // A smallest value just below a power of ten keeps its point on the chart: the axis starts a
    // decade lower; exactly at a power of ten it starts there.
    EXPECT_EQ(WdAchseLog(9.5e-9, 2e-6, true), "1.00e-9@1.00e-8@1.00e-7@1.00e-6@1.00e-5");
    EXPECT_EQ(WdAchseLog(1e-8, 2e-6, true), "1.00e-8@1.00e-7@1.00e-6@1.00e-5");
    EXPECT_EQ(WdAchseLog(1e-10, 1, false), "1.00e-10@1.00e-8@1.00e-6@1.00e-4@1.00e-2@1.00e+0");
    // A range that is no logarithmic range falls back to the default.
    EXPECT_EQ(WdAchseLog(-1e-7, 1e-6, true), WdAchseLog(1e-10, 1, true));
}

TEST(WasserdlkbAchsen, DialogChecksManualRanges)
{
    const std::string xFehler = pages::base::kXAchsenWerteUnzulaessig;
    const std::string yFehler = pages::base::kYAchsenWerteUnzulaessig;
    struct Fall {
        WdAchsen ein;
        std::string fehler;
    };
    const std::vector<Fall> faelle{
        {{true, "5", "5.01", "1e-9", "1e-5"}, xFehler},
        {{true, "5", "5.1", "1e-9", "1e-5"}, ""},
        {{true, "-1", "80", "1e-9", "1e-5"}, xFehler},
        {{true, "0", "200.04", "1e-9", "1e-5"}, ""},
        {{true, "0", "200.06", "1e-9", "1e-5"}, xFehler},
        {{true, "0", "80", "1e-11", "1e-5"}, yFehler},
        {{true, "0", "80", "1e-9", "2"}, yFehler},
        {{true, "0", "80", "1e-9", "1e-9"}, yFehler},
        {{false, "5", "5.01", "0", "0"}, ""},
    };
    for (const Fall& f : faelle) {
        WdAchsen a = f.ein;
        EXPECT_EQ(WdAchsenPruefen(a), f.fehler) << f.ein.xVon << " " << f.ein.xBis << " " << f.ein.yVon;
    }
    WdAchsen a{true, "0", "7.25", "0.00000001", "1.0E-5"};
    WdAchsenPruefen(a);
    EXPECT_EQ(a.xVon, "0.0");
    EXPECT_EQ(a.xBis, "7.3");
    EXPECT_EQ(a.yVon, "1.00e-8");
    EXPECT_EQ(a.yBis, "1.00e-5");
}

TEST(WasserdlkbGrafik, PointsAndAxesOfBothVariants)
{
    std::array<WdZeile, kWdZeilen> zeilen; // every cell empty (clang 14 crashes on "{}" here)
    // No points: 0 to 80 and 1e-10 to 1.
    const WdGrafik leer = WasserdlkbGrafik(zeilen, false, {});
    EXPECT_EQ(WasserdlkbGrafikText(leer), "0.00@10.00@20.00@30.00@40.00@50.00@60.00@70.00@80.00|"
                                          "1.00e-10@1.00e-8@1.00e-6@1.00e-4@1.00e-2@1.00e+0|||1");

    // The start row never is a point in the constant-head test.
    zeilen[0] = {"01.03.2024", "08:00", "0.40", "0.40", "", "", "9.00e-07"};
    zeilen[1] = {"01.03.2024", "08:30", "0.50", "0.50", "20", "1", "3.00e-08"};
    zeilen[2] = {"01.03.2024", "09:00", "1.00", "0.50", "20", "", ""};
    zeilen[5] = {"01.03.2024", "15:18", "7.30", "6.30", "20", "1", "2.00e-06"};
    const WdGrafik k = WasserdlkbGrafik(zeilen, false, {});
    EXPECT_EQ(k[0], "0.00@2.00@4.00@6.00@8.00");
    EXPECT_EQ(k[1], "1.00e-8@1.00e-7@1.00e-6@1.00e-5");
    EXPECT_EQ(k[2], "0.50@7.30");
    EXPECT_EQ(k[3], "3.00e-08@2.00e-06");
    EXPECT_EQ(k[4], "1");

    // Falling head: the reading number is the x value.
    std::array<WdZeile, kWdZeilen> fallend;
    for (std::size_t i = 0; i < kWdZeilen; ++i)
        fallend[i][kWdK10] = "5.00e-06";
    const WdGrafik v = WasserdlkbGrafik(fallend, true, {});
    EXPECT_EQ(v[0], "0@5@10@15@20");
    EXPECT_EQ(v[2].substr(0, 6), "1@2@3@");
    EXPECT_EQ(v[4], "0");

    // One point: the x range of no extent keeps its value and gets steps of 0.02; the y axis spans
    // at least one decade per step and three labels.
    std::array<WdZeile, kWdZeilen> einer;
    einer[1] = {"01.03.2024", "10:00", "2.00", "2.00", "20", "100", "3.00e-07"};
    const WdGrafik e = WasserdlkbGrafik(einer, false, {});
    EXPECT_EQ(e[0], "2.00@2.02@2.04");
    EXPECT_EQ(e[1], "1.00e-7@1.00e-6@1.00e-5");
    EXPECT_EQ(e[2], "2.00");

    // Manual axes, without rounding.
    const WdGrafik m = WasserdlkbGrafik(zeilen, false, WdAchsen{true, "0.0", "10.0", "1.0E-9", "1.0E-5"});
    EXPECT_EQ(m[0], "0.00@2.00@4.00@6.00@8.00@10.00");
    EXPECT_EQ(m[1], "1.00e-9@1.00e-8@1.00e-7@1.00e-6@1.00e-5");
}

// A reading dated with a wrong year (2052 for 2025) lies 236,000 hours after the start: the
// automatic time axis then runs far beyond any test, but its labels, stored with the protocol
// in the chart text, must leave the protocol short enough for a record of the measure file.
TEST(WasserdlkbGrafik, MistypedYearStillLeavesAProtocolThatCanBeSaved)
{
    std::array<WdZeile, kWdZeilen> zeilen;
    zeilen[0] = {"01.02.2025", "08:00", "", "", "", "", ""};
    zeilen[1] = {"01.02.2025", "10:00", "2.00", "2.00", "20.0", "100.0", "1.07e-06"};
    zeilen[2] = {"01.02.2052", "10:00", "236688.00", "236686.00", "20.0", "100.0", "9.05e-12"};
    const WdGrafik g = WasserdlkbGrafik(zeilen, false, {});
    EXPECT_EQ(g[0].substr(0, 18), "0.00@10.00@20.00@3");
    EXPECT_EQ(g[2], "2.00@236688.00");
    EXPECT_LT(WasserdlkbGrafikText(g).size(), common::kMaxSatzLaenge / 4);
}

// What the page stores is what the evaluation and the chart read back: field 2 for the page,
// the rows of field 4 and the axes of field 2 for the chart.
TEST(WasserdlkbGrafik, FromStoredFields)
{
    std::string speziell;
    speziell = common::SetDatenItem(speziell, 2, 10, "@50.00@12.00@78.54");
    speziell = common::SetDatenItem(speziell, 2, 11, "01.03.2024@08:00@@@@@");
    speziell = common::SetDatenItem(speziell, 2, 12, "01.03.2024@10:00@@@20@100@");
    speziell = common::SetDatenItem(speziell, 2, 30, "1");
    speziell = common::SetDatenItem(speziell, 2, 31, "0.0");
    speziell = common::SetDatenItem(speziell, 2, 32, "4.0");
    speziell = common::SetDatenItem(speziell, 2, 33, "1.0E-8");
    speziell = common::SetDatenItem(speziell, 2, 34, "1.0E-6");
    WasserdlkbDaten d;
    LadeWasserdlkb(d, speziell);
    EXPECT_EQ(d.geraet, "TX-DE-ST-SB-2");
    CalcWasserdlkb(d);
    EXPECT_EQ(d.ergebnis, "3.27e-07");
    EXPECT_EQ(d.zeilen[1][kWdAbsolut], "2.00");

    speziell = common::SetDatenItem(speziell, 4, 12, "01.03.2024@10:00@2.00@2.00@20.0@100.0@3.27e-07");
    EXPECT_EQ(WasserdlkbGrafikText(WasserdlkbGrafikAusDaten(speziell, false)),
              "0.00@1.00@2.00@3.00@4.00|1.00e-8@1.00e-7@1.00e-6|2.00|3.27e-07|1");
}

// The clipboard lines of both variants, and taking them back.
TEST(WasserdlkbZwischenablage, LinesOfBothVariantsAndBack)
{
    const std::string leer14(14, '|');
    const std::string leer15(15, '|');
    WasserdlkbDaten k;
    k.kopfwert = "10";
    k.laenge = "12";
    k.querschnitt = "10";
    k.durchmesser = true; // the area goes, whatever the page shows
    k.zeilen[0] = {"01.03.2024", "08:00", "", "", "", "", ""};
    k.zeilen[1] = {"01.03.2024", "10:00", "2.00", "2.00", "20.0", "100.0", "1.64e-06"};
    k.zeilen[15] = {"02.03.2024", "10:00", "", "", "19.5", "80.0", ""};
    const std::vector<std::string> zeilen = WasserdlkbZwischenablage(k);
    EXPECT_EQ(zeilen, (std::vector<std::string>{
                          "1", "KHG", "10.00|12.00|78.54", "01.03.2024|08:00",
                          "01.03.2024" + leer14.substr(1) + "|02.03.2024", "10:00" + leer14.substr(1) + "|10:00",
                          "20.0" + leer14.substr(1) + "|19.5", "100.0" + leer14.substr(1) + "|80.0"}));
    WasserdlkbDaten zurueck;
    WasserdlkbEinfuegen(zurueck, zeilen);
    EXPECT_FALSE(zurueck.durchmesser);
    EXPECT_EQ(zurueck.querschnitt, "78.54");
    EXPECT_EQ(zurueck.zeilen[0][kWdUhrzeit], "08:00");
    EXPECT_EQ(zurueck.zeilen[15][kWdTemperatur], "19.5");
    EXPECT_EQ(zurueck.zeilen[1][kWdK10], ""); // results are not carried

    WasserdlkbDaten v;
    v.veraenderlich = true;
    v.kopfwert = "0.785"; // the standpipe area a, held with three decimals
    v.zeilen[0] = {"2", "15", "1.00", "0.80", "20.0", "0.771", "9.74e-07"};
    const std::vector<std::string> vz = WasserdlkbZwischenablage(v);
    EXPECT_EQ(vz, (std::vector<std::string>{"1", "VHG", "0.785||", "2" + leer15, "15" + leer15, "1.00" + leer15,
                                            "0.80" + leer15, "20.0" + leer15}));
    WasserdlkbDaten vzurueck;
    vzurueck.veraenderlich = true;
    WasserdlkbEinfuegen(vzurueck, vz);
    EXPECT_EQ(vzurueck.zeilen[0][kWdH2], "0.80");
    // Fewer than eight lines change nothing.
    WasserdlkbEinfuegen(vzurueck, std::vector<std::string>(vz.begin(), vz.begin() + 7));
    EXPECT_EQ(vzurueck.kopfwert, "0.785");
}

} // namespace
} // namespace pages::classification
