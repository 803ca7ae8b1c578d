/*
 * Pins down the text formats of the limit values, input lists and sieve towers by comparing whole
 * records and files with literal strings. Most cases build or read a record in memory; only the
 * long-line test goes through real files in a temporary folder. The expected strings are the file
 * format itself, so a change to one of them means that files already stored read or write
 * differently.
 */
#include "common/listen.h"
#include "common/siebweiten_katalog.h"
#include "masterdata/eingabelisten.h"
#include "masterdata/grenzwerte.h"
#include "masterdata/siebtuerme.h"
#include "masterdata/tests/temp_ordner.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>

namespace masterdata {
namespace {

TEST(GrenzwerteTest, FileBeginsWithTheHeaderAndTheNoRequirementsEntry)
{
    EXPECT_EQ(kGrenzwertKopf.size(), 474u);
    EXPECT_EQ(kGrenzwertKopf.substr(0, 12), "\nAUSGEWERTET");
    EXPECT_EQ(kGrenzwertKopf.substr(kGrenzwertKopf.size() - 3), "\n  ");
    // The entry with number 0 is written even for an empty list, and the reader drops it again, so
    // it does not pile up on each save.
    EXPECT_EQ(GrenzwertDateiText({}), kGrenzwertKopf + "\n[0|(keine Grenzwerte)]\n\n");
    EXPECT_EQ(GrenzwertDateiText({"999|A", "5|B|0|2|GW@2@10@"}),
              kGrenzwertKopf + "\n[0|(keine Grenzwerte)]\n[999|A]\n[5|B|0|2|GW@2@10@]\n\n");
}

TEST(GrenzwerteTest, ReadingSkipsTheNoRequirementsEntryAndNonRecords)
{
    // Only the lines starting with "[" in the first column count, and of these neither the empty
    // "[]" nor the entry with number 0.
    const std::vector<std::string> zeilen = {
        "", "Feld Inhalt ", "[0|(keine Grenzwerte)]", "[999|A|0|8|GW@8@@100]", " [999|eingerueckt]", "[]", "[7|B]", ""};
    EXPECT_EQ(LeseGrenzwertSaetze(zeilen), (std::vector<std::string>{"999|A|0|8|GW@8@@100", "7|B"}));
    // The flag decides what a record without grain sizes gives: nothing, or the bare separator.
    EXPECT_EQ(GrenzwertNennkorn("7|B", false), "");
    EXPECT_EQ(GrenzwertNennkorn("7|B", true), "/");
    EXPECT_EQ(GrenzwertNennkorn("999|A|0|8", false), "0/8");
    const auto anforderungen = GrenzwertAnforderungen("999|A|0|8|GW@0.063@0@15|XX@1|GW@8@@100");
    // "XX@1" is passed over because it is no GW field, so index 1 is already the requirement for
    // sieve 8.
    ASSERT_EQ(anforderungen.size(), 2u);
    EXPECT_EQ(anforderungen[0].sieb, "0.063");
    EXPECT_EQ(anforderungen[1].oben, "100");
}

TEST(GrenzwerteTest, CurveIsStoredSortedBySieveWithoutEmptyRows)
{
    KornsummenKurve kurve = LeseKurve("999||||");
    // Empty fields at the end are not written: "999||||" shrinks to "999".
    EXPECT_EQ(BaueGrenzwertSatz(kurve), "999");
    kurve.name = "Frostschutz";
    EXPECT_EQ(BaueGrenzwertSatz(kurve), "999|Frostschutz");
    kurve.name = "Frost\r\nschutz\n"; // pasted: the line ends must not cut the record's line
    // Each line-end character becomes one blank, so "\r\n" leaves two, and the one at the end is
    // trimmed.
    EXPECT_EQ(BaueGrenzwertSatz(kurve), "999|Frost  schutz");

    kurve = LeseKurve("12|[FSS]|0|32");
    kurve.zeilen[0] = {"8", "20", "60"};
    kurve.zeilen[1] = {"0.063", "", " 5|"};
    kurve.zeilen[2] = {"", "1", "2"}; // no size: dropped with its limits
    kurve.zeilen[3] = {"31.5", "90", "100"};
    kurve.zeilen[4] = {"8", "21", ""}; // equal sizes keep their order
    // The order is by number, not by text: as text "31.5" would come before "8". The blank and the
    // bar of " 5|" are gone, since a bar would start a new field.
    EXPECT_EQ(BaueGrenzwertSatz(kurve), "12|FSS|0|32|GW@0.063@@5|GW@8@20@60|GW@8@21@|GW@31.5@90@100");

    KommaZuPunkt(kurve);
    kurve.unten = "0,5";
    kurve.zeilen[0].unten = "2,5";
    kurve.zeilen[0].oben = "7,5";
    KommaZuPunkt(kurve);
    EXPECT_EQ(kurve.unten, "0.5");
    EXPECT_EQ(kurve.zeilen[0].unten, "2.5");
    EXPECT_EQ(kurve.zeilen[0].oben, "7,5") << "only the lower limits";
}

TEST(GrenzwerteTest, RequirementsBeyondTheFifteenthAreNotKept)
{
    std::string satz = "999|Lang|0|63";
    for (int i = 1; i <= 16; ++i)
        satz += "|GW@" + std::to_string(i) + "@@";
    // Sixteen requirements go in; index 14 is the fifteenth and last row that is kept.
    const KornsummenKurve kurve = LeseKurve(satz);
    EXPECT_EQ(kurve.zeilen[14].sieb, "15");
    EXPECT_EQ(BaueGrenzwertSatz(kurve).find("GW@16@"), std::string::npos);
}

TEST(EingabelistenTest, ThirteenListsAndEveryOtherListOfTheFileAreWrittenBack)
{
    CEingabelisten listen;
    listen.laden({"Kommentar", cp1252<"[allgKopfdaten07][Nord|Süd]">, "[][ohne Namen]", "[allgKopfdaten00][alt]",
                  "[allgKopfdaten00][neu]"});
    // When a list name occurs twice, the later line wins.
    EXPECT_EQ(listen.zeile("allgKopfdaten00"), "[allgKopfdaten00][neu]");
    EXPECT_EQ(listen.zeile("allgKopfdaten11"), "[allgKopfdaten11][]");
    const std::string text = listen.text();
    // Lists found in the file come first, the missing ones follow as empty lines.
    EXPECT_EQ(text.rfind(cp1252<"[allgKopfdaten07][Nord|Süd]\n[allgKopfdaten00][neu]\n[allgKopfdaten01][]\n">, 0), 0u)
        << text;
    // Fourteen lines are the thirteen lists plus allgKopfdaten07, which is not one of them but
    // must survive a save.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 14);
    EXPECT_EQ(text.find("Kommentar"), std::string::npos);
    EXPECT_EQ(text.find("ohne Namen"), std::string::npos);
    EXPECT_NE(text.find("[LeichteFallplatteAusgleichsmaterial][]\n"), std::string::npos);

    CEingabelisten leer;
    leer.laden({});
    EXPECT_EQ(leer.text().rfind("[allgKopfdaten00][]\n[allgKopfdaten01][]\n", 0), 0u);
}

TEST(EingabelistenTest, TypedTextBecomesEntries)
{
    // Line ends at the close are dropped, while the empty line between A and B stays as an empty
    // entry.
    EXPECT_EQ(TextAlsEintraege("A\r\n\r\nB\r\n\r\n"), "A||B");
    // Delimiters are cleaned before the line ends turn into "|"; in the other order the new
    // separators would be lost as well.
    EXPECT_EQ(TextAlsEintraege(BereinigeListentext("a|b\r\n[c]@")), "a b| c");
    EXPECT_EQ(TextAlsEintraege(" \r\n"), "");
    EXPECT_EQ(EintraegeAlsText("[x][A||B]"), "A\r\n\r\nB");
    CEingabelisten listen;
    listen.laden({});
    listen.setzeEintraege("KorngroessenverteilungArbeitsweise", "nass|trocken");
    EXPECT_EQ(listen.zeile("KorngroessenverteilungArbeitsweise"), "[KorngroessenverteilungArbeitsweise][nass|trocken]");
}

TEST(SiebtuermeTest, TowerLinesAndFile)
{
    // Delimiters in the name are replaced, "|" by ";" and square brackets by round ones, while the
    // "@" and the outer blanks disappear. A newly built line gets the number 999.
    EXPECT_EQ(BaueSiebturmZeile(" A|B [x]@ ", {"0.063", "2", "8"}), "[999|A;B (x)][0.063|2|8]");
    EXPECT_EQ(SiebturmName("[4|Beton][1|2|4]"), "Beton");
    // Reading the sieves stops at the first empty one, so the 4 behind the gap is not returned.
    EXPECT_EQ(SiebturmSiebe("[4|Beton][1||4]"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(LeseSiebturmZeilen({"", "x", "[1|a][1|2|3]", " [2|b][]"}), (std::vector<std::string>{"[1|a][1|2|3]"}));
    EXPECT_EQ(SiebtuermeText({"[1|a][1|2|3]", "[2|b][4|5|6]"}), "\n[1|a][1|2|3]\n[2|b][4|5|6]\n\n");
    EXPECT_EQ(SiebtuermeText({}), "\n\n");
}

// A damaged list file may hold one line of hundreds of thousands of items. Each reader takes them
// all in one pass (reading them item by item from the line's start took hours at this size).
class LangeZeileTest : public test::TempOrdnerTest {};

TEST_F(LangeZeileTest, EveryReaderTakesALineOfManyItemsWhole)
{
    constexpr std::size_t kItems = 300000;
    std::string items = "1";
    // Starts at 1 because items already holds the first entry.
    for (std::size_t i = 1; i < kItems; ++i)
        items += "|1";

    schreibe("listen.db", "[allgKopfdaten00][" + items + "]\r\n");
    std::vector<std::string> eintraege;
    common::CLorTools(ordner()).ReadListeItems("allgKopfdaten00", eintraege);
    EXPECT_EQ(eintraege.size(), kItems);

    schreibe("siebweiten.db", "[" + items + "]\r\n");
    EXPECT_EQ(common::LoadSiebweitenListe(ordner()).size(), kItems);
    common::CSiebweitenKatalog katalog;
    katalog.loadFrom(ordner());
    std::vector<std::string> siebe;
    katalog.GetSiebweiten(siebe);
    EXPECT_EQ(siebe.size(), kItems);

    EXPECT_EQ(SiebturmSiebe("[1|Turm][" + items + "]").size(), kItems);

    std::string kurve = "999|Kurve|0|8";
    for (std::size_t i = 0; i < kItems / 10; ++i)
        kurve += "|GW@8@1@2";
    // All 30000 requirements come back: the limit of fifteen rows belongs to LeseKurve, not to
    // this reader.
    EXPECT_EQ(GrenzwertAnforderungen(kurve).size(), kItems / 10);
}

} // namespace
} // namespace masterdata
