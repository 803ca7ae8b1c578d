/*
 * Checks how Grafmisch puts the chart texts, descriptions and colours of chosen protocols side by
 * side in columns, and that they survive storing. Protocols built in memory go in through
 * SpalteWaehlen, and stored text goes in through Laden and comes out through Speichern. Column 0
 * has a double role: besides its own curve it carries the axes and the grading band of the whole
 * comparison, so choosing any column can change its text. Items and fields are counted from 0.
 */
#include "common/feld_strings.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "pages/classification/grafmisch_auswertung.h"
#include "pages/classification/kornverteilung_baender.h"

#include <gtest/gtest.h>
#include <string>

namespace pages::classification {
namespace {

// Opens the stored text and the change flag of the base class to the tests. The constructor writes
// the text directly, so seeding an object does not go through a setter.
class Daten : public common::CVersuchData {
public:
    explicit Daten(std::string speziell = "") { daten_speziell = std::move(speziell); }
    const std::string& Speziell() const { return daten_speziell; }
    bool Geaendert() const { return m_geaendert; }
};

common::CProtokoll protokoll(const std::string& art, const std::string& nr, const std::string& datum,
                             const std::string& feld5)
{
    common::CProtokoll p;
    (void)p.Init("20240102030405", "", art);
    // The five empty groups put feld5 into field 5, where the chart text is looked up; dropping
    // one would shift it out of place.
    p.SetDaten("{ Titel}{Bereich A|0+100|Planum|links|GW|Grube Nord||||}", "{}{}{}{}{}{" + feld5 + "}");
    p.SetProtokollNr(nr);
    p.SetPruefdatum(datum);
    return p;
}

// A grain-size chart text with its own band (items 4 to 7) and head flag "1".
const std::string kKorn = "0.001@0.01@0.1@1@10@100|0@20@40@60@80@100|0.063@2|10@50|1@2|30@40|1@2|10@20|1|B|";
// Each row from item 4 on gives a grain size and two limits. The empty limit at 0.063 leaves that
// point out of one curve, so the curves become 0.063@2@32 with 5@50@100, and 2@32 with 20@90.
const std::string kSieblinienBand = "1|Frostschutz 0/32|0|32|GW@0.063@@5|GW@2@20@50|GW@32@90@100";

TEST(GrafmischTest, NewProtocolHasDefaultsAndNothingElse)
{
    Grafmisch g;
    g.Laden(Daten(), kBenutzerfarbenStart);
    const testobjects::GrafmischFarben standard{platform::rgb(255, 0, 0),   platform::rgb(128, 0, 0),
                                                platform::rgb(0, 255, 128), platform::rgb(0, 128, 64),
                                                platform::rgb(0, 128, 255), platform::rgb(0, 0, 160)};
    EXPECT_EQ(g.farben, standard);
    for (const auto& t : g.grafik) {
        EXPECT_EQ(t, "");
    }
    EXPECT_EQ(g.grenzkurve, "");
    EXPECT_EQ(g.texte[5][9], "");
    // The remaining custom colours of the run.
    EXPECT_EQ(kBenutzerfarbenStart[6], platform::rgb(0, 128, 192));
    EXPECT_EQ(kBenutzerfarbenStart[7], platform::rgb(255, 128, 0));
    EXPECT_EQ(kBenutzerfarbenStart[8], platform::rgb(255, 255, 120));
    EXPECT_EQ(kBenutzerfarbenStart[15], 0u);
}

TEST(GrafmischTest, StoredColoursAreReadWithTheirFormat)
{
    // Column 0 stored, column 1 empty (default), column 2 unreadable (default), column 3 black.
    Grafmisch g;
    // Red sits in the lowest byte: 0xc08000 has 00, 80 and c0 from the low end, which is rgb(0,
    // 128, 192). A value without the 0x prefix counts as unreadable, while 0x0 is a real colour
    // and must not fall back to the default.
    g.Laden(Daten("{}{}{|0xc08000@@ff@0x0}"), kBenutzerfarbenStart);
    EXPECT_EQ(g.farben[0], platform::rgb(0, 128, 192));
    EXPECT_EQ(g.farben[1], platform::rgb(128, 0, 0));
    EXPECT_EQ(g.farben[2], platform::rgb(0, 255, 128));
    EXPECT_EQ(g.farben[3], 0u);
    // Defaults come from the table of the run, as the user left it.
    Benutzerfarben geaendert = kBenutzerfarbenStart;
    geaendert[1] = platform::rgb(1, 2, 3);
    g.Laden(Daten(), geaendert);
    EXPECT_EQ(g.farben[1], platform::rgb(1, 2, 3));
}

TEST(GrafmischTest, ChoosingAColumnFillsItsTextsAndChart)
{
    Grafmisch g;
    g.texte[3][kGmKommentar] = "bleibt";
    g.SetSieblinienbereich(BuildGrenzkurven(kSieblinienBand), BandAnzeige(kSieblinienBand));
    // The number shown in the column is the last argument, not the "0042" held by the protocol.
    g.SpalteWaehlen(3, protokoll("1000", "0042", "20240315", kKorn), "PR-0042");
    const auto& t = g.texte[3];
    EXPECT_EQ(t[kGmPruefart], "1000");
    EXPECT_EQ(t[kGmProtokollNr], "PR-0042");
    EXPECT_EQ(t[kGmPruefdatum], "15.03.2024");
    EXPECT_EQ(t[kGmBereich], "Bereich A");
    EXPECT_EQ(t[kGmStation], "0+100");
    EXPECT_EQ(t[kGmSchicht], "Planum");
    EXPECT_EQ(t[kGmAchsenabstand], "links");
    EXPECT_EQ(t[kGmBodenart], "GW");
    EXPECT_EQ(t[kGmHerkunft], "Grube Nord");
    EXPECT_EQ(t[kGmKommentar], "bleibt");
    // The protocol's own band is gone from its chart text.
    EXPECT_EQ(g.grafik[3], "0.001@0.01@0.1@1@10@100|0@20@40@60@80@100|0.063@2|10@50|||||1|B|");
    // Column 0 holds no protocol: it carries the axes (items 0, 1, 8) and the comparison's band.
    EXPECT_EQ(g.grafik[0], "0.001@0.01@0.1@1@10@100|0@20@40@60@80@100|||0.063@2@32|5@50@100|2@32|20@90|1");
    // The range from items 2 and 3 of the band is appended to its name, even though the name
    // already ends in 0/32.
    EXPECT_EQ(g.grenzName, "Frostschutz 0/32 0/32");
}

TEST(GrafmischTest, ANewProtocolForColumnZeroKeepsTheBand)
{
    Grafmisch g;
    g.SetSieblinienbereich(BuildGrenzkurven(kSieblinienBand), BandAnzeige(kSieblinienBand));
    g.SpalteWaehlen(0, protokoll("1000", "1", "", kKorn), "P-1");
    EXPECT_EQ(g.grafik[0],
              "0.001@0.01@0.1@1@10@100|0@20@40@60@80@100|0.063@2|10@50|0.063@2@32|5@50@100|2@32|20@90|1|B|");
    EXPECT_EQ(g.texte[0][kGmPruefdatum], "");
    // A chart text shorter than eight items gets them.
    g.SpalteWaehlen(0, protokoll("1000", "1", "", "X|Y"), "P-1");
    // The text is padded to eight items so the band can land in items 4 to 7; no ninth item is
    // added.
    EXPECT_EQ(g.grafik[0], "X|Y|||0.063@2@32|5@50@100|2@32|20@90");
}

TEST(GrafmischTest, ProctorColumnsCarryTheAxesButNoBand)
{
    Grafmisch g;
    g.proctor = true;
    g.SpalteWaehlen(2, protokoll("1001", "7", "20230101", "W|R|0.1@0.12|1.9@1.95|u|v|s|t"), "P-7");
    EXPECT_EQ(g.grafik[2], "W|R|0.1@0.12|1.9@1.95||||");
    // Only the axes are copied to column 0. The curve points stay in column 2, whose items 4 to 7
    // were emptied.
    EXPECT_EQ(g.grafik[0], "W|R||||||");
}

TEST(GrafmischTest, SaveAndReopenKeepEverything)
{
    Grafmisch g;
    g.SetSieblinienbereich(BuildGrenzkurven(kSieblinienBand), BandAnzeige(kSieblinienBand));
    g.SpalteWaehlen(1, protokoll("1000", "0042", "20240315", kKorn), "PR-0042");
    g.texte[1][kGmKommentar] = "Kommentar {mit} | und @";
    g.farben[4] = platform::rgb(0, 128, 192);
    Daten d;
    g.Speichern(d);
    EXPECT_EQ(common::GetDatenWert(d.Speziell(), 2, 2), "0.063@2@32#5@50@100#2@32#20@90");
    EXPECT_EQ(common::GetDatenUnterwert(d.Speziell(), 2, 1, 4), "0xc08000");
    EXPECT_EQ(common::GetDatenUnterwert(d.Speziell(), 2, 5, 1), "PR-0042");
    // Field 6 holds one item per column, so the "|" inside a chart text is stored as "#" and
    // turned back on loading.
    EXPECT_EQ(common::GetDatenWert(d.Speziell(), 6, 1),
              "0.001@0.01@0.1@1@10@100#0@20@40@60@80@100#0.063@2#10@50#####1#B#");

    Grafmisch wieder;
    wieder.Laden(d, kBenutzerfarbenStart);
    EXPECT_EQ(wieder.grenzkurve, g.grenzkurve);
    EXPECT_EQ(wieder.grenzName, g.grenzName);
    EXPECT_EQ(wieder.grafik, g.grafik);
    EXPECT_EQ(wieder.farben, g.farben);
    // The setters clean what the data text cannot hold.
    EXPECT_EQ(wieder.texte[1][kGmKommentar], "Kommentar (mit) # und #");
    // A later column choice still carries the same band.
    wieder.SpalteWaehlen(0, protokoll("1000", "2", "", kKorn), "P-2");
    EXPECT_EQ(common::GetToken(wieder.grafik[0], '|', 4), "0.063@2@32");
    // Stored again unchanged: no change reported.
    Daten d2(d.Speziell());
    // Loading must replace the protocol just chosen for column 0; if it stayed, storing would
    // write a different text.
    wieder.Laden(d2, kBenutzerfarbenStart);
    wieder.Speichern(d2);
    EXPECT_FALSE(d2.Geaendert());
}

TEST(GrafmischTest, StoredComparisonWithoutAxesInColumnZeroTakesThemOnLoading)
{
    // Column 0 has a band but no axes, and column 1 is empty, so X, Y and the flag 1 come from
    // column 2. Its points s and p are not taken over.
    Daten d("{}{}{}{}{}{}{####a#b#c#d||X#Y#s#p#####1}");
    Grafmisch g;
    g.Laden(d, kBenutzerfarbenStart);
    EXPECT_EQ(g.grafik[0], "X|Y|||a|b|c|d|1");
}

} // namespace
} // namespace pages::classification
