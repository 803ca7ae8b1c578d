#include "pages/classification/wassergehalt_auswertung.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::classification {
namespace {

struct WassergehaltBestimmung {
    const char* tara;
    const char* feucht;
    const char* trocken;
};

struct WassergehaltFall {
    const char* name;
    std::vector<WassergehaltBestimmung> zeilen;
    std::vector<std::string> w; // per given row
    std::string mittel;
    std::vector<WassergehaltBestimmung> normalisiert = {}; // the masses as shown afterwards, when they change
};

class WassergehaltFallTest : public ::testing::TestWithParam<WassergehaltFall> {};

TEST_P(WassergehaltFallTest, WaterContentsAndTheirMean)
{
    const WassergehaltFall& f = GetParam();
    WassergehaltDaten d;
    for (std::size_t r = 0; r < f.zeilen.size(); ++r) {
        d.zeilen[r].tara = f.zeilen[r].tara;
        d.zeilen[r].feucht = f.zeilen[r].feucht;
        d.zeilen[r].trocken = f.zeilen[r].trocken;
        d.zeilen[r].w = "alt";
    }
    d.mittelwert = "alt";
    CalcWassergehaltWerte(d);
    for (std::size_t r = 0; r < f.zeilen.size(); ++r)
        EXPECT_EQ(d.zeilen[r].w, f.w[r]) << "row " << r;
    for (std::size_t r = f.zeilen.size(); r < d.zeilen.size(); ++r)
        EXPECT_EQ(d.zeilen[r].w, "") << "row " << r;
    EXPECT_EQ(d.mittelwert, f.mittel);
    for (std::size_t r = 0; r < f.normalisiert.size(); ++r) {
        EXPECT_EQ(d.zeilen[r].tara, f.normalisiert[r].tara);
        EXPECT_EQ(d.zeilen[r].feucht, f.normalisiert[r].feucht);
        EXPECT_EQ(d.zeilen[r].trocken, f.normalisiert[r].trocken);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, WassergehaltFallTest,
    ::testing::Values(
        // mf = 100, md = 80: w = 20 / 80.
        WassergehaltFall{"Beispiel", {{"20", "120", "100"}}, {"0.250"}, "0.250", {{"20.0", "120.0", "100.0"}}},
        // A typed comma is a decimal point; masses keep one decimal: 12.34 is 12.3.
        // (112.3 - 12.3 - 80.1) / 80.1 = 0.2484.
        WassergehaltFall{"Komma", {{"12,34", "112,34", " 92.36 "}}, {"0.248"}, "0.248", {{"12.3", "112.3", "92.4"}}},
        // Dry mass equal to the tare: no water content, and the row is out of the mean.
        WassergehaltFall{"TrockenGleichTara", {{"20", "120", "100"}, {"20", "50", "20.0"}}, {"0.250", ""}, "0.250"},
        // Equal within the normalised decimal: 20.04 and 20.0 are both 20.0.
        WassergehaltFall{"TrockenGleichTaraGerundet", {{"20.04", "120", "20"}}, {""}, ""},
        // No complete row: nothing at all, and an empty mass stays empty.
        WassergehaltFall{"KeineVollstaendigeZeile",
                         {{"20", "", "100"}, {"", "", ""}, {"20", "120", ""}},
                         {"", "", ""},
                         "",
                         {{"20.0", "", "100.0"}, {"", "", ""}, {"20.0", "120.0", ""}}},
        // w = 0.2504, 0.2504 and 0.2514: the mean of the unrounded values, 0.25073, is 0.251;
        // that of the shown ones, 0.25033, would be 0.250.
        WassergehaltFall{"MittelAusUngerundeten",
                         {{"0", "1250.4", "1000.0"}, {"0", "1250.4", "1000.0"}, {"0", "1251.4", "1000.0"}},
                         {"0.250", "0.250", "0.251"},
                         "0.251"},
        // 0.2504 and 0.2515 give 0.25095, shown 0.251.
        WassergehaltFall{"MittelDerBeispielwerte",
                         {{"0", "1250.4", "1000.0"}, {"0", "1251.5", "1000.0"}},
                         {"0.250", "0.252"},
                         "0.251"},
        // Wet lighter than dry: negative; rows anywhere among the ten count.
        WassergehaltFall{
            "Negativ", {{"10", "90", "100"}, {"", "", ""}, {"0", "160", "100"}}, {"-0.111", "", "0.600"}, "0.244"},
        // A water content just below zero (-0.0001) reads "-0.000", as "%.3f" writes it.
        WassergehaltFall{"FastNull", {{"0", "999.9", "1000"}}, {"-0.000"}, "-0.000"},
        // A mass that reads as no number is 0.0, as everywhere in the program.
        WassergehaltFall{"KeineZahl", {{"x", "120", "100"}}, {"0.200"}, "0.200", {{"0.0", "120.0", "100.0"}}}),
    [](const ::testing::TestParamInfo<WassergehaltFall>& i) { return std::string(i.param.name); });

TEST(WassergehaltTexteTest, DescriptionsAreHeldToTwoLines)
{
    struct Fall {
        std::string ein;
        std::string aus;
    };
    const std::vector<Fall> faelle{
        {"km 1", "km 1"},
        {"  km 1  ", "km 1"},
        {"km 1\r\nlinks", "km 1\r\nlinks"},
        {" a \r\n b \r\n c", "a\r\nb"}, // the third line goes
        {"a\r\n", "a"},                 // no trailing line break
        {"a\n\nc", "a"},                // an empty second line ends the text
        {"\r\nb", "\r\nb"},             // an empty first line stays
        {"", ""},
        {std::string(300, 'x') + "\r\ny", std::string(250, 'x') + "\r\ny"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ZweiZeilig(f.ein), f.aus) << f.ein;
}

TEST(WassergehaltTexteTest, LineBreaksAreStoredAsMarkersAndComeBack)
{
    EXPECT_EQ(ZeilenumbruchSpeichern("km 1\r\nlinks"), "km 1#CRLF#links");
    EXPECT_EQ(ZeilenumbruchLaden("km 1#CRLF#links"), "km 1\r\nlinks");
    EXPECT_EQ(ZeilenumbruchLaden(ZeilenumbruchSpeichern("a\r\nb\r\nc")), "a\r\nb\r\nc");
    EXPECT_EQ(ZeilenumbruchSpeichern("ohne"), "ohne");

    // The evaluation holds a loaded text of three lines to two.
    WassergehaltDaten d;
    d.zeilen[4].texte[1] = ZeilenumbruchLaden("a#CRLF#b#CRLF#c");
    CalcWassergehaltWerte(d);
    EXPECT_EQ(ZeilenumbruchSpeichern(d.zeilen[4].texte[1]), "a#CRLF#b");
}

TEST(WassergehaltTexteTest, StoredFieldIsReadWithLineBreaksAndDefaultHeadings)
{
    WassergehaltDaten d;
    LadeWassergehalt(d, "{}{}{km 1#CRLF#links@km 2|||20.0@30.0|120.0|@112.0||eigene|}{x}");
    EXPECT_EQ(d.zeilen[0].texte[0], "km 1\r\nlinks");
    EXPECT_EQ(d.zeilen[1].texte[0], "km 2");
    EXPECT_EQ(d.zeilen[1].tara, "30.0");
    EXPECT_EQ(d.zeilen[0].feucht, "120.0");
    EXPECT_EQ(d.zeilen[1].trocken, "112.0");
    EXPECT_EQ(d.zeilen[2].tara, "");
    // Cleared headings come back as their defaults.
    EXPECT_EQ(d.ueberschriften[0], "Station / Profil");
    EXPECT_EQ(d.ueberschriften[1], "eigene");
    EXPECT_EQ(d.ueberschriften[2], "Lage zur Achse");
}

TEST(WassergehaltTexteTest, DefaultHeadings)
{
    EXPECT_EQ(WassergehaltStandardUeberschrift(0), "Station / Profil");
    EXPECT_EQ(WassergehaltStandardUeberschrift(1), cp1252<"Schicht / Höhe">);
    EXPECT_EQ(WassergehaltStandardUeberschrift(2), "Lage zur Achse");
}

TEST(WassergehaltZwischenablageTest, FourLinesOfTheTenMassesAndBack)
{
    WassergehaltDaten d;
    d.zeilen[0] = {{"t", "", ""}, "20.0", "120.0", "100.0", ""};
    d.zeilen[9] = {{}, "1.5", "2.5", "2.0", ""};
    const auto zeilen = WassergehaltZwischenablage(d);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[0], "1");
    EXPECT_EQ(zeilen[1], "20.0|||||||||1.5");
    EXPECT_EQ(zeilen[2], "120.0|||||||||2.5");
    EXPECT_EQ(zeilen[3], "100.0|||||||||2.0");

    // A short line leaves the rows it lacks empty; texts stay.
    WassergehaltDaten e;
    e.zeilen[0].texte[0] = "bleibt";
    e.zeilen[5].tara = "weg";
    WassergehaltEinfuegen(e, {"1", "10|11", "20", "30|31|32"});
    EXPECT_EQ(e.zeilen[0].tara, "10");
    EXPECT_EQ(e.zeilen[1].tara, "11");
    EXPECT_EQ(e.zeilen[1].feucht, "");
    EXPECT_EQ(e.zeilen[2].trocken, "32");
    EXPECT_EQ(e.zeilen[5].tara, "");
    EXPECT_EQ(e.zeilen[0].texte[0], "bleibt");

    // Too few lines change nothing.
    WassergehaltEinfuegen(e, {"1", "x", "y"});
    EXPECT_EQ(e.zeilen[0].tara, "10");
}

} // namespace
} // namespace pages::classification
