#include "common/massnahmen_datei.h"
#include "common/testsupport/nan_inf.h"
#include "common/text_helpers.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pages::compaction {
namespace {

using Paare = std::vector<std::pair<std::string, std::string>>;

void setze(LastPDaten& d, int ast, const Paare& zeilen, int ab = 0)
{
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        LastPZeile& z = d.block(ast)[ab + i];
        z.spannung = zeilen[i].first;
        z.ablesung = zeilen[i].second;
    }
}

// The worked example: settlement = 1000 x + 1000 x^2 (0.01 mm) on the first loading, so
// a1 = a2 = 10 mm per MN/m2 and Ev1 = 1.5 * 150 / (10 + 10 * 0.5) = 15.0; the unloading ends at
// (0, 300), the second loading follows 300 + 200 x + 500 x^2, so Ev2 = 225 / (2 + 5 * 0.5) = 50.0
// and Ev2/Ev1 = 3.33.
LastPDaten beispiel()
{
    LastPDaten d;
    d.m_faktor = "1";
    d.m_durchmesser = "300";
    setze(d, kErstbelastung, {{"0.1", "110"}, {"0.2", "240"}, {"0.3", "390"}, {"0.4", "560"}, {"0.5", "750"}});
    setze(d, kEntlastung, {{"0.25", "500"}, {"0", "300"}});
    setze(d, kZweitbelastung, {{"0.1", "325"}, {"0.2", "360"}, {"0.3", "405"}, {"0.4", "460"}});
    return d;
}

TEST(LastPDatenTest, WorkedExample)
{
    LastPDaten d = beispiel();
    d.CalcEv(nullptr);
    EXPECT_EQ(d.m_faktor, "1.00");
    EXPECT_EQ(d.m_erst, (std::array<std::string, 4>{"0.000", "10.000", "10.000", "15.0"}));
    EXPECT_EQ(d.m_zweit, (std::array<std::string, 4>{"3.000", "2.000", "5.000", "50.0"}));
    EXPECT_EQ(d.m_verhaeltnis, "3.33");
    EXPECT_EQ(d.block(kErstbelastung)[0].spannung, "0.100");
    EXPECT_EQ(d.block(kErstbelastung)[0].setzung, "110");
    // Axes: load end 0.5, settlement end 750 * 1.02 = 765, labels up to 800.
    EXPECT_EQ(d.m_grafik, "0.0@0.1@0.2@0.3@0.4@0.5|"
                          "0@50@100@150@200@250@300@350@400@450@500@550@600@650@700@750@800|"
                          "0.100@0.200@0.300@0.400@0.500|110@240@390@560@750|"
                          "0.000@0.250@0.500|300@500@750|"
                          "0.000@0.100@0.200@0.300@0.400|300@325@360@405@460");
}

// Eight first-loading points, the one at load 0 included; the moduli from an exact
// least-squares solution (rational arithmetic) of the same points:
//   first loading a = (0.3495, 803.82, -443.56)/100 -> Ev1 = 38.662..., shown 38.7;
//   second loading from (0, 175) -> Ev2 = 129.341..., shown 129.3;
//   the ratio of the shown texts, 129.3 / 38.7 = 3.341 -> 3.34 (of the exact values 3.345 -> 3.35).
TEST(LastPDatenTest, EightPointsWithTheZeroLoadAndTheRatioOfTheShownTexts)
{
    LastPDaten d;
    d.m_faktor = "1.0";
    d.m_durchmesser = "300";
    setze(d, kErstbelastung,
          {{"0", "0"},
           {"0.08", "62"},
           {"0.16", "118"},
           {"0.24", "168"},
           {"0.32", "212"},
           {"0.40", "250"},
           {"0.45", "272"},
           {"0.5", "292"}});
    setze(d, kEntlastung, {{"0.25", "240"}, {"0.125", "215"}, {"0", "175"}});
    setze(d, kZweitbelastung, {{"0.08", "190"}, {"0.16", "203"}, {"0.25", "218"}, {"0.40", "245"}});
    d.CalcEv(nullptr);
    EXPECT_EQ(d.m_erst, (std::array<std::string, 4>{"0.003", "8.038", "-4.436", "38.7"}));
    EXPECT_EQ(d.m_zweit, (std::array<std::string, 4>{"1.755", "1.711", "0.057", "129.3"}));
    EXPECT_EQ(d.m_verhaeltnis, "3.34");
}

struct EvFall {
    const char* name;
    Paare erst;
    Paare ent;
    Paare zweit;
    std::string faktor;
    std::string durchmesser;
    std::array<std::string, 4> erwartetErst;
    std::array<std::string, 4> erwartetZweit;
    std::string verhaeltnis;
    std::string durchmesserDanach;
};

class EvTest : public ::testing::TestWithParam<EvFall> {};

TEST_P(EvTest, Results)
{
    const EvFall& f = GetParam();
    LastPDaten d;
    d.m_faktor = f.faktor;
    d.m_durchmesser = f.durchmesser;
    setze(d, kErstbelastung, f.erst);
    setze(d, kEntlastung, f.ent);
    setze(d, kZweitbelastung, f.zweit);
    d.CalcEv(nullptr);
    EXPECT_EQ(d.m_erst, f.erwartetErst);
    EXPECT_EQ(d.m_zweit, f.erwartetZweit);
    EXPECT_EQ(d.m_verhaeltnis, f.verhaeltnis);
    EXPECT_EQ(d.m_durchmesser, f.durchmesserDanach);
    for (const std::string& t : {d.m_erst[3], d.m_zweit[3], d.m_verhaeltnis, d.m_grafik}) {
        EXPECT_FALSE(testsupport::zeigtNanOderInf(t)) << t;
    }
}

const Paare kEnt{{"0", "300"}};
const Paare kZweit{{"0.1", "325"}, {"0.2", "360"}, {"0.3", "405"}, {"0.4", "460"}};
const std::array<std::string, 4> kZweitOhneEv{"3.000", "2.000", "5.000", ""};
const std::array<std::string, 4> kLeer{};

INSTANTIATE_TEST_SUITE_P(
    Faelle, EvTest,
    ::testing::Values(
        // Rows 0, 1 and 3 with row 2 empty: three points, sigma0max the load of row 3:
        // Ev1 = 225 / (10 + 10 * 0.4) = 16.07.
        EvFall{"LueckeZaehltNicht",
               {{"0.1", "110"}, {"0.2", "240"}, {"", ""}, {"0.4", "560"}},
               {},
               {},
               "1",
               "300",
               {"0.000", "10.000", "10.000", "16.1"},
               kLeer,
               "",
               "300"},
        // Two first-loading rows: no Ev1; Ev2 is taken at the last first-loading load 0.2:
        // 225 / (2 + 5 * 0.2) = 75.0.
        EvFall{"ZweiErstbelastungspunkte",
               {{"0.1", "110"}, {"0.2", "240"}},
               kEnt,
               kZweit,
               "1",
               "300",
               kLeer,
               {"3.000", "2.000", "5.000", "75.0"},
               "",
               "300"},
        // One first-loading row: 225 / (2 + 5 * 0.1) = 90.0.
        EvFall{"EinErstbelastungspunkt",
               {{"0.1", "110"}},
               kEnt,
               kZweit,
               "1",
               "300",
               kLeer,
               {"3.000", "2.000", "5.000", "90.0"},
               "",
               "300"},
        // Without a first loading there is no load to take Ev2 at.
        EvFall{"OhneErstbelastung", {}, kEnt, kZweit, "1", "300", kLeer, kZweitOhneEv, "", "300"},
        // The diameter is filled in only by a first loading of three points.
        EvFall{"OhneDurchmesser", {{"0.1", "110"}, {"0.2", "240"}}, kEnt, kZweit, "1", "", kLeer, kZweitOhneEv, "", ""},
        EvFall{"DurchmesserErgaenzt",
               {{"0.1", "110"}, {"0.2", "240"}, {"0.3", "390"}, {"0.4", "560"}, {"0.5", "750"}},
               {},
               {},
               "",
               "",
               {"0.000", "10.000", "10.000", "15.0"},
               kLeer,
               "",
               "300"},
        // One unloading and two second-loading rows make three points.
        EvFall{"ZweitbelastungMitEntlastungspunkt",
               {{"0.1", "110"}, {"0.2", "240"}, {"0.3", "390"}, {"0.4", "560"}, {"0.5", "750"}},
               kEnt,
               {{"0.2", "360"}, {"0.4", "460"}},
               "1",
               "300",
               {"0.000", "10.000", "10.000", "15.0"},
               {"3.000", "2.000", "5.000", "50.0"},
               "3.33",
               "300"},
        // Diameter 0: coefficients, but no modulus and no ratio.
        EvFall{"DurchmesserNull",
               {{"0.1", "110"}, {"0.2", "240"}, {"0.3", "390"}},
               kEnt,
               kZweit,
               "1",
               "0",
               {"0.000", "10.000", "10.000", ""},
               kZweitOhneEv,
               "",
               "0"},
        // Ev1 rounds to 0.0: settlement 1000 + 999500 x + 5000 x^2 gives a1 = 9995, a2 = 50 and
        // Ev1 = 225 / (9995 + 50 * 0.3) = 0.0225; no ratio. Ev2 = 225 / (2 + 5 * 0.3) = 64.3.
        EvFall{"Ev1NullNachRunden",
               {{"0.1", "101000"}, {"0.2", "201100"}, {"0.3", "301300"}},
               kEnt,
               kZweit,
               "1",
               "300",
               {"10.000", "9995.000", "50.000", "0.0"},
               {"3.000", "2.000", "5.000", "64.3"},
               "",
               "300"},
        // Equal loads determine no parabola: no coefficients and no modulus rather than inf or nan.
        EvFall{"GleicheLasten",
               {{"0.2", "100"}, {"0.2", "110"}, {"0.2", "120"}},
               kEnt,
               {{"0.2", "320"}, {"0.2", "330"}},
               "1",
               "300",
               kLeer,
               kLeer,
               "",
               "300"},
        // Three rows at only two loads (a load step typed twice) determine no parabola either,
        // although the normal equations then give finite numbers (a1 = 12.5, a2 = 0, so an
        // Ev1 of 18.0 that no parabola supports); sigma0max is still the last load, 0.2:
        // Ev2 = 225 / (2 + 5 * 0.2) = 75.0.
        EvFall{"ZweiVerschiedeneLasten",
               {{"0.1", "110"}, {"0.1", "120"}, {"0.2", "240"}},
               kEnt,
               {{"0.1", "325"}, {"0.2", "360"}},
               "1",
               "300",
               kLeer,
               {"3.000", "2.000", "5.000", "75.0"},
               "",
               "300"},
        // A dial reading that does not change: the parabola is the horizontal line, whose
        // slope is zero, so there is no modulus (and no Ev1 of some 1e16 from rounding noise).
        EvFall{"GleicheAblesungen",
               {{"0.08", "100"}, {"0.16", "100"}, {"0.24", "100"}, {"0.32", "100"}, {"0.40", "100"}},
               {},
               {},
               "1",
               "300",
               {"1.000", "0.000", "0.000", ""},
               kLeer,
               "",
               "300"},
        // Settlement 300 - 3000 x + 10000 x^2 through (0.1, 100), (0.2, 100), (0.3, 300): the slope
        // term a1 + a2 * 0.3 = -30 + 100 * 0.3 is zero, so there is no modulus.
        EvFall{"NennerNull",
               {{"0.1", "100"}, {"0.2", "100"}, {"0.3", "300"}},
               {},
               {},
               "1",
               "300",
               {"3.000", "-30.000", "100.000", ""},
               kLeer,
               "",
               "300"},
        // The same with the loads close together, where the floating-point fit keeps some 1e-9 of
        // its terms as noise: settlement 484 + 84000 x - 280000 x^2 gives a1 + a2 * 0.3 =
        // 840 - 2800 * 0.3 = 0 exactly, so no Ev2 (and not one of some 1e8 MN/m2).
        EvFall{"NennerNullBeiNahenLasten",
               {{"0.10", "230"}, {"0.20", "156"}, {"0.30", "356"}},
               {},
               {{"0.32", "-1308"}, {"0.33", "-2288"}, {"0.34", "-3324"}},
               "1",
               "300",
               {"5.780", "-48.500", "137.000", "-30.4"},
               {"4.840", "840.000", "-2800.000", ""},
               "",
               "300"},
        // A first loading whose last load is 0 gives sigma0max = 0, and the second loading
        // 853 - 3500 x^2 has no linear term: the denominator a1 is zero, so no Ev2.
        EvFall{"NennerNullOhneLinearesGlied",
               {{"0.20", "831"}, {"0.00", "25"}},
               {},
               {{"0.00", "853"}, {"0.10", "818"}, {"0.20", "713"}},
               "1",
               "300",
               kLeer,
               {"8.530", "0.000", "-35.000", ""},
               "",
               "300"},
        // Readings on straight lines: the fit leaves the square term as rounding noise, shown
        // as 0.000 and never as -0.000. Ev1 = 225 / 10 = 22.5, Ev2 = 225 / 50 = 4.5.
        EvFall{"GeradeOhneMinusNull",
               {{"0.1", "100"}, {"0.2", "200"}, {"0.3", "300"}, {"0.4", "400"}},
               {},
               {{"0.11", "550"}, {"0.12", "600"}, {"0.13", "650"}, {"0.14", "700"}},
               "1",
               "300",
               {"0.000", "10.000", "0.000", "22.5"},
               {"0.000", "50.000", "0.000", "4.5"},
               "0.20",
               "300"},
        // The factor scales the readings: 1.5 * (readings of the worked example / 1.5).
        EvFall{"Faktor",
               {{"0,1", "73.33"}, {"0.2", "160"}, {"0.3", "260"}, {"0.4", "373.33"}, {"0.5", "500"}},
               {},
               {},
               "1,5",
               "300",
               {"0.000", "10.000", "10.000", "15.0"},
               kLeer,
               "",
               "300"}),
    [](const auto& info) { return std::string(info.param.name); });

// A modulus that rounds to zero (a wild reading gives a slope of 5e9) keeps the sign of the
// slope that gave it, as "%.1f" writes it.
TEST(LastPDatenTest, ModulusRoundingToZeroKeepsItsSign)
{
    LastPDaten d;
    d.m_faktor = "1";
    d.m_durchmesser = "300";
    setze(d, kErstbelastung, {{"0.1", "100"}, {"0.2", "250"}, {"0.3", "99999999"}, {"0.2", "100"}});
    d.CalcEv(nullptr);
    EXPECT_EQ(d.m_erst[3], "-0.0");
}

TEST(LastPDatenTest, NormalisesInputsAndComputesSettlements)
{
    const struct {
        std::string faktor, spannung, ablesung;
        std::string faktorDanach, spannungDanach, ablesungDanach, setzung;
    } faelle[] = {
        {"1.5", "0,5", "200", "1.50", "0.500", "200", "300"},
        {"", " 0.25 ", "199.5", "1.00", "0.250", "200", "200"},
        {"0", "abc", "12", "1.00", "0.000", "12", "12"},
        {"0.00001", "0:3", "x", "1.00", "0.300", "0", "0"},
        {"1,25", "0;1", "", "1.25", "0.100", "", ""},
        {"2", "1e999", "1e999", "2.00", "", "", ""}, // no "inf" on the page
        // Ties round away from zero as their digits read: 91 * 1.5 = 136.5; 0.0125 and 1.125 typed;
        // -50 * 1.13 computed as -56.49999999999999.
        {"1.5", "0,0125", "91", "1.50", "0.013", "91", "137"},
        {"1,125", "0.1", "-50", "1.13", "0.100", "-50", "-57"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.faktor + " " + f.spannung + " " + f.ablesung);
        LastPDaten d;
        d.m_faktor = f.faktor;
        setze(d, kEntlastung, {{f.spannung, f.ablesung}}, 98);
        d.CalcEv(nullptr);
        const LastPZeile& z = d.block(kEntlastung)[98];
        EXPECT_EQ(d.m_faktor, f.faktorDanach);
        EXPECT_EQ(z.spannung, f.spannungDanach);
        EXPECT_EQ(z.ablesung, f.ablesungDanach);
        EXPECT_EQ(z.setzung, f.setzung);
    }
}

TEST(LastPDatenTest, NewProtocolGivesTheSmallestAxes)
{
    LastPDaten d;
    d.CalcEv(nullptr);
    EXPECT_EQ(d.m_faktor, "1.00");
    EXPECT_EQ(d.m_durchmesser, "");
    EXPECT_EQ(d.m_grafik, "0.0@0.1@0.2|0@50@100||||||");
}

TEST(LastPDatenTest, ChartBranchesRunFromTheUnloadingUpToThePeak)
{
    const struct {
        const char* name;
        Paare erst, ent, zweit;
        std::string punkte; // items 2 to 7
    } faelle[] = {
        {"OhneEntlastung", {{"0.1", "50"}, {"0.2", "90"}}, {}, {}, "0.100@0.200|50@90|0.200|90||"},
        {"OhneErstbelastung", {}, {{"0.2", "90"}, {"0.1", "80"}}, {}, "||0.100@0.200|80@90|0.100|80"},
        {"Alle",
         {{"0.1", "50"}, {"0.2", "90"}},
         {{"0.1", "80"}, {"", ""}, {"0", "60"}},
         {{"0.1", "70"}},
         "0.100@0.200|50@90|0.000@0.100@0.200|60@80@90|0.000@0.100|60@70"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        LastPDaten d;
        setze(d, kErstbelastung, f.erst);
        setze(d, kEntlastung, f.ent);
        setze(d, kZweitbelastung, f.zweit);
        d.CalcEv(nullptr);
        EXPECT_EQ(d.m_grafik.substr(d.m_grafik.find('|', d.m_grafik.find('|') + 1) + 1), f.punkte);
    }
}

TEST(LastPDatenTest, AxisLabels)
{
    EXPECT_EQ(MakeAchseSpannung(0.5), "0.0@0.1@0.2@0.3@0.4@0.5");
    EXPECT_EQ(MakeAchseSpannung(0.2), "0.0@0.1@0.2");
    EXPECT_EQ(MakeAchseSpannung(0.45), "0.0@0.1@0.2@0.3@0.4@0.5");
    EXPECT_EQ(MakeAchseSpannung(0.6), "0.0@0.1@0.2@0.3@0.4@0.5@0.6");
    EXPECT_EQ(MakeAchseSpannung(0.3), "0.0@0.1@0.2@0.3");
    // An end one thousandth past a label still gets the next label, so the last reading lies
    // on the chart; binary rounding must not tip these ties.
    const std::pair<double, std::string> knapp[] = {{0.301, "0.4"}, {0.701, "0.8"}, {1.501, "1.6"}, {2.101, "2.2"}};
    for (const auto& [ende, letztes] : knapp) {
        const std::string achse = MakeAchseSpannung(ende);
        EXPECT_EQ(achse.substr(achse.rfind('@') + 1), letztes) << ende;
    }
    EXPECT_EQ(MakeAchseSetzung(340), "0@50@100@150@200@250@300@350");
    EXPECT_EQ(MakeAchseSetzung(51), "0@50@100");
    EXPECT_EQ(MakeAchseSetzung(400), "0@50@100@150@200@250@300@350@400");
}

// The axis setting stored by the chart dialog: "1" with ends in the dialog's ranges, anything
// else is automatic (load end 0.5, settlement end 1.02 * 750 = 765 for the worked example).
TEST(LastPDatenTest, HandSetAxesOnlyWithinTheDialogsRanges)
{
    const std::string automatischX = "0.0@0.1@0.2@0.3@0.4@0.5";
    const std::string automatischY = "0@50@100@150@200@250@300@350@400@450@500@550@600@650@700@750@800";
    const struct {
        std::string modus, x, y;
        std::string achseX, achseY;
    } faelle[] = {
        {"1", "0.6", "400", "0.0@0.1@0.2@0.3@0.4@0.5@0.6", "0@50@100@150@200@250@300@350@400"},
        {"0", "0.6", "400", automatischX, automatischY},
        {"1", "0.04", "40", automatischX, automatischY},
        {"1", "25000", "1200", automatischX, automatischY},
        {"1", "nan", "x", automatischX, automatischY},
        {"1", "1e999", "400", automatischX, "0@50@100@150@200@250@300@350@400"},
        {"1", "0.1", "50", "0.0@0.1", "0@50"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.modus + " " + f.x + " " + f.y);
        testobjects::CV_plattendruck v;
        v.SetSpeziellWert(2, 21, f.modus);
        v.SetSpeziellWert(2, 22, f.x);
        v.SetSpeziellWert(2, 23, f.y);
        LastPDaten d = beispiel();
        d.CalcEv(&v);
        EXPECT_EQ(common::GetToken(d.m_grafik, '|', 0), f.achseX);
        EXPECT_EQ(common::GetToken(d.m_grafik, '|', 1), f.achseY);
    }
}

// The automatic axes end near 200 labels whatever was typed: the labels are stored with the
// protocol in the chart text, which must leave the protocol short enough for a record of the
// measure file (loads typed in kN/m2, readings of a wrong magnitude).
TEST(LastPDatenTest, AutomaticAxesStayBoundedWhateverWasTyped)
{
    const Paare kiloNewton{{"80", "62"}, {"160", "118"}, {"250", "168"}, {"500", "292"}};
    for (const Paare& erst : {Paare{{"1e300", "1e300"}, {"5e6", "9e300"}}, kiloNewton}) {
        LastPDaten d;
        setze(d, kErstbelastung, erst);
        setze(d, kZweitbelastung, {{"80", "190"}, {"160", "99999"}});
        d.CalcEv(nullptr);
        const std::string x = common::GetToken(d.m_grafik, '|', 0);
        const std::string y = common::GetToken(d.m_grafik, '|', 1);
        EXPECT_EQ(x.substr(x.rfind('@') + 1), "19.9");
        EXPECT_EQ(y.substr(y.rfind('@') + 1), "10150");
        EXPECT_LT(d.m_grafik.size(), common::kMaxSatzLaenge / 4);
    }
}

// A hand-set load end the axis dialog accepts (up to 20000 MN/m2, a load typed in kN/m2) draws
// its labels up to 20 MN/m2: its 200001 labels would have made the chart text, stored with the
// protocol, longer than a record of the measure file, so that the protocol could not be saved.
TEST(LastPDatenTest, HandSetLoadAxisStopsAtTwentyMegapascal)
{
    for (const std::string ende : {"20000", "500", "20"}) {
        SCOPED_TRACE(ende);
        testobjects::CV_plattendruck v;
        v.SetSpeziellWert(2, 21, "1");
        v.SetSpeziellWert(2, 22, ende);
        v.SetSpeziellWert(2, 23, "1000");
        LastPDaten d = beispiel();
        d.CalcEv(&v);
        const std::string x = common::GetToken(d.m_grafik, '|', 0);
        EXPECT_EQ(x.substr(x.rfind('@') + 1), "20.0");
        EXPECT_EQ(common::CountTokensStr(x, "@"), 201);
        EXPECT_LT(d.m_grafik.size(), common::kMaxSatzLaenge / 4);
    }
}

TEST(AchsenDialogTest, RefusesEndsOutsideItsRanges)
{
    const std::string x = kXAchsenWertUnzulaessig;
    const std::string y = kYAchsenWertUnzulaessig;
    const struct {
        bool manuell;
        std::string spannung, setzung;
        std::optional<std::string> meldung;
    } faelle[] = {
        {true, "0.0", "400", x},   // 0.04 after leaving the field
        {true, "25000", "400", x}, //
        {true, "0.6", "40", y},    //
        {true, "0.6", "1200", y},  //
        {true, "", "", x},         //
        {true, "0.6", "400", std::nullopt},
        {true, "0.1", "50", std::nullopt},
        {true, "20000", "1000", std::nullopt},
        {true, "20000.1", "1000", x},
        {true, "0.1", "1001", y},
        {false, "", "", std::nullopt}, // "automatisch" is always accepted
        {false, "25000", "1", std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.spannung + " " + f.setzung);
        EXPECT_EQ(PruefeAchsenEingabe(f.manuell, f.spannung, f.setzung), f.meldung);
    }
}

TEST(PlattendruckSpeichernTest, WritesTheStoredLayoutAndReadsItBack)
{
    LastPDaten d = beispiel();
    // A row with a load but no reading is neither evaluated nor stored.
    setze(d, kErstbelastung, {{"0.6", ""}}, 7);
    d.m_durchmesser = "300 ";
    PlattendruckKopf kopf{"Schotter", "12", "Typ A", "G-1", "Uhr", "A-7", "45", "2,5"};
    d.CalcEv(nullptr);
    testobjects::CV_plattendruck v;
    SpeicherePlattendruck(d, kopf, v);

    EXPECT_EQ(v.GetSpeziellWert(2, 0), "5");
    EXPECT_EQ(v.GetSpeziellWert(2, 1), "0.100@0.200@0.300@0.400@0.500");
    EXPECT_EQ(v.GetSpeziellWert(2, 2), "110@240@390@560@750");
    EXPECT_EQ(v.GetSpeziellWert(2, 3), "2");
    EXPECT_EQ(v.GetSpeziellWert(2, 7), "0.100@0.200@0.300@0.400");
    EXPECT_EQ(v.GetSpeziellWert(2, 11), "1.00");
    EXPECT_EQ(v.GetSpeziellWert(2, 12), "300 ");
    EXPECT_EQ(v.GetSpeziellWert(2, 13), "Schotter");
    EXPECT_EQ(v.GetSpeziellWert(2, 18), "A-7");
    EXPECT_EQ(v.GetSpeziellWert(2, 25), "45");
    EXPECT_EQ(v.GetSpeziellWert(2, 26), "2,5");
    EXPECT_EQ(v.GetSpeziellWert(3, 0), "15.0");
    EXPECT_EQ(v.GetSpeziellWert(3, 1), "50.0");
    EXPECT_EQ(v.GetSpeziellWert(3, 2), "3.33");
    EXPECT_EQ(v.GetSpeziellWert(4, 0), "5");
    EXPECT_EQ(v.GetSpeziellWert(4, 3), "110@240@390@560@750");
    EXPECT_EQ(v.GetSpeziellWert(4, 7), "500@300");
    EXPECT_EQ(v.GetSpeziellWert(4, 8), "4");
    EXPECT_EQ(v.GetSpeziellWert(4, 15), "10.000");
    EXPECT_EQ(v.GetSpeziellWert(4, 17), "15.0");
    EXPECT_EQ(v.GetSpeziellWert(4, 21), "50.0");
    EXPECT_EQ(v.GetSpeziellWert(4, 22), "3.33");
    EXPECT_EQ(v.GetSpeziellWert(4, 25), "1.00");
    EXPECT_EQ(v.GetSpeziellWert(4, 32), "A-7");
    EXPECT_EQ(v.GetSpeziellWert(4, 34), "45");
    EXPECT_EQ(v.GetSpeziellFeld(5), d.m_grafik);
    EXPECT_EQ(v.GetSpeziellWert(6, 0), "Ev2/Ev1:_3.33");
    const std::string werte = v.FormatMesswerte(0);
    EXPECT_NE(werte.find("[EV2|50.0]"), std::string::npos) << werte;
    EXPECT_NE(werte.find("[EV2EV1|3.33]"), std::string::npos) << werte;
    EXPECT_NE(werte.find("[EV2_SOLL|45]"), std::string::npos) << werte;
    EXPECT_NE(werte.find("[EV2EV1_SOLL|2,5]"), std::string::npos) << werte;
    // Nothing is written into the axis items.
    EXPECT_EQ(v.GetSpeziellWert(2, 21), "");

    LastPDaten wieder;
    PlattendruckKopf kopfWieder;
    LadePlattendruck(v, wieder, kopfWieder);
    EXPECT_EQ(kopfWieder.unterlage, "Schotter");
    EXPECT_EQ(kopfWieder.sollVerhaeltnis, "2,5");
    EXPECT_EQ(wieder.block(kErstbelastung)[4].spannung, "0.500");
    EXPECT_EQ(wieder.block(kErstbelastung)[5].spannung, "");
    wieder.CalcEv(&v);
    EXPECT_EQ(wieder.m_erst, d.m_erst);
    EXPECT_EQ(wieder.m_zweit, d.m_zweit);
    EXPECT_EQ(wieder.m_grafik, d.m_grafik);

    // Stored again unchanged, the protocol does not count as changed.
    v.ResetGeaendert();
    SpeicherePlattendruck(wieder, kopfWieder, v);
    EXPECT_FALSE(v.IsGeaendert());
}

// Without a first loading there is no Ev2: none stored, and none among the key data.
TEST(PlattendruckSpeichernTest, WithoutAFirstLoadingNoEv2IsStored)
{
    LastPDaten d = beispiel();
    for (LastPZeile& z : d.block(kErstbelastung))
        z = LastPZeile{};
    PlattendruckKopf kopf{"Schotter", "12", "Typ A", "G-1", "Uhr", "A-7", "45", "2,5"};
    d.CalcEv(nullptr);
    testobjects::CV_plattendruck v;
    SpeicherePlattendruck(d, kopf, v);
    EXPECT_EQ(v.GetSpeziellWert(4, 20), "5.000"); // the second loading's fit stands
    EXPECT_EQ(v.GetSpeziellWert(3, 1), "");
    EXPECT_EQ(v.GetSpeziellWert(4, 21), "");
    const std::string werte = v.FormatMesswerte(0);
    EXPECT_EQ(werte.find("[EV2|"), std::string::npos) << werte;
    EXPECT_NE(werte.find("[EV2_SOLL|45]"), std::string::npos) << werte;
}

TEST(PlattendruckSpeichernTest, NewProtocolGetsSandOnlyWithoutFactor)
{
    testobjects::CV_plattendruck neu;
    LastPDaten d;
    PlattendruckKopf kopf;
    LadePlattendruck(neu, d, kopf);
    EXPECT_EQ(kopf.unterlage, "Sand");

    testobjects::CV_plattendruck alt;
    alt.SetSpeziellWert(2, 11, "1.00");
    PlattendruckKopf kopfAlt;
    LadePlattendruck(alt, d, kopfAlt);
    EXPECT_EQ(kopfAlt.unterlage, "");
}

// Copy keeps every row up to the last one that holds a value, gaps included; paste replaces
// all rows.
TEST(PlattendruckZwischenablageTest, CopyAndPasteKeepRowsAfterAGap)
{
    LastPDaten d;
    d.m_faktor = "1.25";
    d.m_durchmesser = "300";
    setze(d, kErstbelastung, {{"0.1", "50"}, {"", ""}, {"0.3", "120"}});
    setze(d, kZweitbelastung, {{"0.2", ""}});
    const auto zeilen = PlattendruckKopieren(d);
    ASSERT_EQ(zeilen.size(), 8u);
    EXPECT_EQ(zeilen[1], "1.25|300|");
    EXPECT_EQ(zeilen[2], "0.1||0.3|");
    EXPECT_EQ(zeilen[3], "50||120|");
    EXPECT_EQ(zeilen[4], "");
    EXPECT_EQ(zeilen[6], "0.2|");
    EXPECT_EQ(zeilen[7], "|");

    LastPDaten ziel;
    setze(ziel, kErstbelastung, {{"9", "9"}, {"9", "9"}, {"9", "9"}, {"9", "9"}});
    setze(ziel, kEntlastung, {{"9", "9"}});
    PlattendruckEinfuegen(zeilen, ziel);
    EXPECT_EQ(ziel.m_faktor, "1.25");
    EXPECT_EQ(ziel.m_durchmesser, "300");
    for (int ast = 0; ast < kLastPAeste; ++ast) {
        for (int r = 0; r < kLastPZeilen; ++r) {
            EXPECT_EQ(ziel.block(ast)[r].spannung, d.block(ast)[r].spannung) << ast << " " << r;
            EXPECT_EQ(ziel.block(ast)[r].ablesung, d.block(ast)[r].ablesung) << ast << " " << r;
        }
    }

    // A file without gaps, as written before, pastes the same way; "," stands for ".".
    PlattendruckEinfuegen({"1", "1,50|300|", "0,1|0,2|", "50|90|", "", "", "", ""}, ziel);
    EXPECT_EQ(ziel.m_faktor, "1,50");
    EXPECT_EQ(ziel.block(kErstbelastung)[1].spannung, "0,2");
    EXPECT_EQ(ziel.block(kErstbelastung)[2].spannung, "");
    ziel.CalcEv(nullptr);
    EXPECT_EQ(ziel.block(kErstbelastung)[1].spannung, "0.200");
    EXPECT_EQ(ziel.block(kErstbelastung)[1].setzung, "135");
}

// A catalogue entry of seven first-loading, three unloading and seven second-loading stages.
TEST(PlattendruckLaststufenTest, StagesReplaceEveryRow)
{
    LastPDaten d = beispiel();
    setze(d, kZweitbelastung, {{"0.5", "500"}}, 50);
    SetzeLaststufen(d, {"0.08", "0.16", "0.25", "0.33", "0.42", "0.5", "0.45", "", "", ""}, {"0.25", "0.125", "0", ""},
                    {"0.08", "0.16", "0.25", "0.33", "0.42", "0.5", "0.45", "", "", ""});
    d.CalcEv(nullptr);
    const auto lasten = [&d](int ast) {
        std::vector<std::string> l;
        for (const LastPZeile& z : d.block(ast)) {
            if (!z.spannung.empty()) {
                l.push_back(z.spannung);
            }
            EXPECT_EQ(z.ablesung, "");
        }
        return l;
    };
    const std::vector<std::string> sieben{"0.080", "0.160", "0.250", "0.330", "0.420", "0.500", "0.450"};
    EXPECT_EQ(lasten(kErstbelastung), sieben);
    EXPECT_EQ(lasten(kEntlastung), (std::vector<std::string>{"0.250", "0.125", "0.000"}));
    EXPECT_EQ(lasten(kZweitbelastung), sieben);
    EXPECT_EQ(d.block(kErstbelastung)[6].spannung, "0.450");
    EXPECT_EQ(d.block(kErstbelastung)[7].spannung, "");
    EXPECT_EQ(d.m_erst[3], "");
}

TEST(PlattendruckGeraetTest, TakesTheDeviceLineButNotTheSubgrade)
{
    LastPDaten d = beispiel();
    PlattendruckKopf kopf{"Kies", "", "alt", "alt", "alt", "alt", "", ""};
    SetzeGeraet("7|Platte 1|1.25|300|PD 3|0815|Messuhr|M-4", d, kopf);
    EXPECT_EQ(d.m_faktor, "1.25");
    EXPECT_EQ(d.m_durchmesser, "300");
    EXPECT_EQ(kopf.geraetetyp, "PD 3");
    EXPECT_EQ(kopf.aufnehmernummer, "M-4");
    EXPECT_EQ(kopf.unterlage, "Kies");
    // Only a name and a factor: the rest becomes empty.
    SetzeGeraet("8|kurz|1.5", d, kopf);
    EXPECT_EQ(d.m_faktor, "1.5");
    EXPECT_EQ(d.m_durchmesser, "");
    EXPECT_EQ(kopf.geraetetyp, "");
    EXPECT_EQ(kopf.geraetenummer, "");
    EXPECT_EQ(kopf.aufnehmer, "");
    EXPECT_EQ(kopf.aufnehmernummer, "");
}

} // namespace
} // namespace pages::compaction
