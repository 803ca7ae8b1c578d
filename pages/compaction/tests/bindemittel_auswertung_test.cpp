#include "common/feld_strings.h"
#include "common/protokoll.h"
#include "pages/compaction/bindemittel_auswertung.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::compaction {
namespace {

// The inputs as typed and what the calculation shows. Expected values worked by hand from the
// recommendation's search: left(v) = wopt - 0.0004 v^2 + 0.015 v against right(v) = o - (wnat
// 0.001 T + 0.009 wnat v^2 + 0.003 rhoPr v) * factor, first coarse step v = k/10 that meets
// it, then from v - 0.1 in steps of 0.01; kg/m3 = rhoPr * 1000 / 100 * percent.
struct BindemittelFall {
    const char* name;
    std::string rho, wopt, wnat, temperatur, wasser, faktor;
    std::string rhoNorm, temperaturNorm, prozent, masse;
};

TEST(BindemittelAuswertungTest, CalculationTable)
{
    const std::vector<BindemittelFall> faelle = {
        // o = 0.18; with T = 15: first coarse hit 3.3, fine 3.27; 18.5 * 3.27 = 60.495.
        {"empty temperature counts as 15", "1,85", "0,12", "0,18", "", "", "0.40", "1.850", "", "3.27", "60"},
        {"cold", "1.85", "0.12", "0.18", "10", "", "1.00", "1.850", "10", "2.47", "46"},
        {"with water", "1.85", "0.12", "0.15", "20", "30", "0.65", "1.850", "20", "2.25", "42"},
        {"temperature rounded", "1.85", "0.10", "0.40", "0,4", "", "0.40", "1.850", "0", "10.62", "196"},
        {"density below 1", "0.9", "0.12", "0.18", "", "", "0.40", "0.900", "", "", ""},
        {"no wnat", "1.85", "0.12", "", "", "", "0.40", "1.850", "", "Wnat?", ""},
        {"too cold", "1.85", "0.12", "0.18", "-1", "", "0.40", "1.850", "-1", "zu kalt!", ""},
        // o = 0.10 + 30 * 0.001 / 1.85 = 0.1162 <= wopt.
        {"water", "1.85", "0.12", "0.10", "", "30", "0.40", "1.850", "", "Wasserzugabe!", ""},
        // left(0) > right(0): the search answers -0.10; no binder is the recommendation.
        {"below zero", "1.85", "0.12", "0.121", "30", "", "1.00", "1.850", "30", "0.00", "0"},
        {"just above zero", "2.0", "0.11", "0.112", "", "", "1.00", "2.000", "", "0.02", "0"},
        {"no factor", "1.85", "0.12", "0.18", "", "", "", "1.850", "", "", ""},
        {"no density", "", "0.12", "0.18", "", "", "0.40", "", "", "", ""},
    };
    for (const BindemittelFall& f : faelle) {
        SCOPED_TRACE(f.name);
        BindemittelDaten d;
        d.texte[kBmReferenz] = "P 1";
        d.texte[kBmProctordichte] = f.rho;
        d.texte[kBmWopt] = f.wopt;
        d.texte[kBmWnat] = f.wnat;
        d.texte[kBmTemperatur] = f.temperatur;
        d.texte[kBmWasser] = f.wasser;
        d.texte[kBmZugabeMasse] = "999";
        d.faktor = f.faktor;
        BerechneBindemittel(d);
        EXPECT_EQ(d.texte[kBmProctordichte], f.rhoNorm);
        EXPECT_EQ(d.texte[kBmTemperatur], f.temperaturNorm);
        EXPECT_EQ(d.texte[kBmZugabeProzent], f.prozent);
        EXPECT_EQ(d.texte[kBmZugabeMasse], f.masse);
        EXPECT_EQ(d.texte[kBmReferenz], "P 1");
        EXPECT_EQ(d.grafik, "0@100@10|0@100@5|" + f.masse + "|" + d.texte[kBmWasser]);
    }
}

TEST(BindemittelAuswertungTest, MassFromPercent)
{
    // 1.85 * 1000 / 100 * 3.25 = 60.125; 1.8 * 10 * 2.25 = 40.5 and 2.0 * 10 * 0.25 = 5 exactly
    // round away from zero.
    EXPECT_EQ(BindemittelKgProM3("1.850", "3.25"), "60");
    EXPECT_EQ(BindemittelKgProM3("1.800", "2.25"), "41");
    EXPECT_EQ(BindemittelKgProM3("2.000", "0.25"), "5");
    EXPECT_EQ(BindemittelKgProM3("1.850", "0.00"), "0");

    BindemittelDaten d;
    d.texte[kBmProctordichte] = "1.850";
    d.texte[kBmWopt] = "0.120";
    d.texte[kBmWnat] = "0.180";
    d.faktor = "0.40";
    BerechneBindemittel(d);
    ASSERT_EQ(d.texte[kBmZugabeProzent], "3.27");
    EXPECT_EQ(d.texte[kBmZugabeMasse], "60");
    // 12.6 l/m3 are taken as 13: o = 0.180 + 13 * 0.001 / 1.85 = 0.1870, 3.64 %, 67 kg/m3.
    d.texte[kBmWasser] = "12,6";
    BerechneBindemittel(d);
    EXPECT_EQ(d.texte[kBmWasser], "13");
    EXPECT_EQ(d.texte[kBmZugabeProzent], "3.64");
    EXPECT_EQ(d.grafik, "0@100@10|0@100@5|67|13");
}

TEST(BindemittelAuswertungTest, BuiltInRowsAreByteExact)
{
    const auto& z = BindemittelStandardZeilen();
    const std::string weiss = cp1252<"Weißfeinkalk">;
    EXPECT_EQ(z[0], "999|Zement" + std::string(36, ' ') + "|Zement" + std::string(20, ' ') + "|0.40");
    EXPECT_EQ(z[10], "999|" + weiss + std::string(30, ' ') + "|" + weiss + std::string(14, ' ') + "|1.00");
    const char* faktoren[] = {"0.45", "0.50", "0.55", "0.60", "0.65", "0.70", "0.75", "0.80", "0.90"};
    // The mixtures C90 (10/90) to C10 (90/10): four blanks after the code, two before the ratio
    // in the name, three in the short name.
    const std::string gemisch = weiss + "-Zement-Gemisch";
    for (int i = 1; i <= 9; ++i) {
        const std::string verhaeltnis = std::to_string(10 * i) + "/" + std::to_string(100 - 10 * i);
        EXPECT_EQ(z[static_cast<std::size_t>(i)], "999|C" + std::to_string(100 - 10 * i) + "    " + gemisch + "  " +
                                                      verhaeltnis + "|" + gemisch + "   " + verhaeltnis + "|" +
                                                      faktoren[i - 1]);
    }
}

TEST(BindemittelAuswertungTest, ChoicesAndFileRows)
{
    BindemittelDaten d;
    d.texte[kBmKorndichte] = "2.650";
    const std::string werte = "0.2|0.05|2.70|2.680|0.110|1.900|0.095|1.960";
    // Kind 3: grain density, wopt and density without over-size correction.
    UebernimmBezugsproctor(d, "2701", "0001-PV", 3, werte);
    EXPECT_EQ(d.texte[kBmReferenz], "2701-0001-PV");
    EXPECT_EQ(d.texte[kBmWopt], "0.110");
    EXPECT_EQ(d.texte[kBmProctordichte], "1.900");
    EXPECT_EQ(d.texte[kBmKorndichte], "2.680");
    // Kind 2: with over-size correction; the grain density stays.
    d.texte[kBmKorndichte] = "2.650";
    UebernimmBezugsproctor(d, "2701", "0002-PV", 2, werte);
    EXPECT_EQ(d.texte[kBmReferenz], "2701-0002-PV");
    EXPECT_EQ(d.texte[kBmWopt], "0.095");
    EXPECT_EQ(d.texte[kBmProctordichte], "1.960");
    EXPECT_EQ(d.texte[kBmKorndichte], "2.650");
    // Kind 1 takes empty values as empty; kind 0 empties the number only.
    UebernimmBezugsproctor(d, "2701", "0003-PV", 1, "||||||");
    EXPECT_EQ(d.texte[kBmWopt], "");
    d.texte[kBmWopt] = "0.100";
    UebernimmBezugsproctor(d, "2701", "", 0, "");
    EXPECT_EQ(d.texte[kBmReferenz], "");
    EXPECT_EQ(d.texte[kBmWopt], "0.100");

    UebernimmBindemittel(d, BindemittelStandardZeilen()[0]);
    EXPECT_EQ(d.texte[kBmBindemittel], "Zement" + std::string(20, ' '));
    EXPECT_EQ(d.faktor, "0.40");

    EXPECT_EQ(BindemittelDateiZeilen(
                  {"; Kommentar", "[1|Kalk|Kalk|0.95]", "", "[]", "x[2|a|b|1]", "[3|R|R|0.5] Rest", "[ohne Ende"}),
              (std::vector<std::string>{"1|Kalk|Kalk|0.95", "3|R|R|0.5"}));
}

// A binder protocol as the editor reads it (the named values need the test type).
void liesLeeresProtokoll(testobjects::CVirtVersuch& versuch)
{
    common::CProtokoll p;
    (void)p.Init("240131120000", "2", "1009");
    ASSERT_TRUE(versuch.ReadXml(p.WriteXml(), true));
}

TEST(BindemittelAuswertungTest, StoreAndLoad)
{
    testobjects::CV_bindemittelmenge versuch;
    liesLeeresProtokoll(versuch);
    BindemittelDaten d;
    d.texte = {"2701-0001-PV", "1.850", "0.120", "2.650", "0.180", "", "Zement" + std::string(20, ' '), "", "", ""};
    d.faktor = "0.40";
    BerechneBindemittel(d);
    SpeichereBindemittel(d, versuch);
    EXPECT_EQ(versuch.GetSpeziellFeld(2),
              "2701-0001-PV|1.850|0.120|2.650|0.180||Zement" + std::string(20, ' ') + "|3.27|60||0.40");
    EXPECT_EQ(versuch.GetSpeziellFeld(4),
              "2701-0001-PV|1.850|0.120|2.650|0.180||Zement" + std::string(20, ' ') + "|3.27|60|");
    // Empty items at the end of a field are not written.
    EXPECT_EQ(versuch.GetSpeziellFeld(5), "0@100@10|0@100@5|60");
    EXPECT_EQ(versuch.FormatMesswerte(0), "[PRNR|2701-0001-PV][RPR|1.850][VERDR|2.650][WNAT|0.180][WOPT|0.120]");

    BindemittelDaten geladen;
    LadeBindemittel(versuch, geladen);
    EXPECT_EQ(geladen.texte, d.texte);
    EXPECT_EQ(geladen.faktor, "0.40");

    // A new protocol: everything empty, the chart's two fixed items.
    testobjects::CV_bindemittelmenge neu;
    BindemittelDaten leer;
    LadeBindemittel(neu, leer);
    BerechneBindemittel(leer);
    SpeichereBindemittel(leer, neu);
    EXPECT_EQ(neu.GetSpeziellFeld(5), "0@100@10|0@100@5");
}

} // namespace
} // namespace pages::compaction
