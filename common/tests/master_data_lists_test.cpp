/*
 * Writes small list files into the fixture's folder and checks what the readers make of them and
 * which bytes a save leaves behind. The rule running through it is that a save replaces the
 * records and keeps the other lines, the spelling of the file name and the previous content as a
 * "~" file. Two programs saving one list is tested at two levels: CListenDatei refuses a save over
 * a list changed meanwhile, and CListenAenderungen makes the editor's own changes again on the
 * list as it was read anew.
 */
#include "common/listen.h"
#include "common/master_data_file.h"
#include "common/siebweiten_katalog.h"
#include "common/tests/services_fixture.h"
#include "common/vorschriften.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace {

using namespace common;
namespace fs = std::filesystem;

class MasterDataListsTest : public services_test::ServicesTest {};

TEST_F(MasterDataListsTest, InputHelpListsAreFoundByExactNameInTheFirstLine)
{
    writeBytes(dir() / "Listen.DB", "Kommentar\r\n"
                                    "[][leerer Name]\r\n"
                                    "[allgKopfdaten00][Los 1|Los 2]\r\n"
                                    "[allgKopfdaten00][zweite Zeile]\r\n"
                                    "[KorngroessenverteilungArbeitsweise][nass||trocken]\r\n"
                                    "[LeichteFallplatteAusgleichsmaterial][]\r\n");
    const CLorTools tools(dir());
    // Of two lines with the same name the first counts, and upper and lower case make different
    // names.
    EXPECT_EQ(tools.ReadListe("allgKopfdaten00"), "Los 1|Los 2");
    EXPECT_EQ(tools.ReadListe("allgkopfdaten00"), "");
    EXPECT_EQ(tools.ReadListe("KorngroessenverteilungArbeitsweise"), "nass||trocken");

    // Empty items are kept, as their place in the list matters: "nass||trocken" gives three. A
    // list with nothing in its brackets gives one empty item, but an unknown name gives none.
    std::vector<std::string> items;
    tools.ReadListeItems("KorngroessenverteilungArbeitsweise", items);
    EXPECT_EQ(items, (std::vector<std::string>{"nass", "", "trocken"}));
    items.clear();
    tools.ReadListeItems("LeichteFallplatteAusgleichsmaterial", items);
    EXPECT_EQ(items, std::vector<std::string>{""});
    items.clear();
    tools.ReadListeItems("fehlt", items);
    // An empty name finds nothing, although the file has a line whose name is empty.
    tools.ReadListeItems("", items);
    EXPECT_TRUE(items.empty());

    // A folder that does not exist reads like a list that is not there, without an error.
    const CLorTools ohneDatei(dir() / "leer");
    EXPECT_EQ(ohneDatei.ReadListe("allgKopfdaten00"), "");
}

TEST_F(MasterDataListsTest, SieveCatalogueFallsBackToTheBuiltInSizes)
{
    // Without a file the catalogue loads successfully with its 20 built-in sizes, and the list for
    // the editor is the same.
    CSiebweitenKatalog katalog;
    std::vector<std::string> sizes;
    ASSERT_TRUE(katalog.loadFrom(dir()));
    katalog.GetSiebweiten(sizes);
    EXPECT_EQ(sizes.size(), 20u);
    EXPECT_EQ(sizes.front(), "0.02");
    EXPECT_EQ(sizes.back(), "90");
    EXPECT_EQ(LoadSiebweitenListe(dir()), sizes);

    // A file with empty brackets is not a missing file: the catalogue takes it as deliberately
    // empty, while the editor's list still falls back to the built-in sizes.
    writeBytes(dir() / "SiebWeiten.db", "[]\r\n");
    sizes.clear();
    katalog.loadFrom(dir());
    katalog.GetSiebweiten(sizes);
    EXPECT_TRUE(sizes.empty()) << "empty brackets: an empty catalogue";
    EXPECT_EQ(LoadSiebweitenListe(dir()).size(), 20u) << "the editor offers the built-in sizes";

    // The first empty field ends the list, so the 2 behind the double bar is not read.
    writeBytes(dir() / "SiebWeiten.db", "[0.063|0.125||2]\r\n");
    sizes.clear();
    katalog.loadFrom(dir());
    katalog.GetSiebweiten(sizes);
    EXPECT_EQ(sizes, (std::vector<std::string>{"0.063", "0.125"}));
}

TEST_F(MasterDataListsTest, SavingTheCatalogueKeepsFurtherLinesAndTheTildeFile)
{
    // The file spelt differently: it is replaced, not joined by a second one.
    writeBytes(dir() / "SiebWeiten.db", "[1|2]\r\n; gepflegt von Labor 2\r\n");
    // Empty entries are dropped on writing. Kept, the one after 0.5 would end the list there on
    // the next reading.
    ASSERT_TRUE(SaveSiebweitenListe(dir(), {"0.5", "", "1", "3.15"}).ok());
    EXPECT_EQ(readBytes(dir() / "SiebWeiten.db"), "[0.5|1|3.15]\r\n; gepflegt von Labor 2\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir() / "SiebWeiten.db~"));
    EXPECT_FALSE(std::filesystem::exists(dir() / "siebweiten.db"));

    // An empty list still writes its brackets, so the file reads back as an empty catalogue and
    // not as a missing one.
    ASSERT_TRUE(SaveSiebweitenListe(dir(), {}).ok());
    EXPECT_EQ(readBytes(dir() / "SiebWeiten.db"), "[]\r\n; gepflegt von Labor 2\r\n");
}

TEST_F(MasterDataListsTest, FailedListWriteKeepsTheOldFile)
{
    writeBytes(dir() / "siebweiten.db", "[1|2]\r\n");
    // A folder where the "~" file would go: the write fails before the list is touched.
    std::filesystem::create_directory(dir() / "siebweiten.db~");
    // With a file in it the folder cannot be removed like an empty one, so the "~" name stays
    // blocked.
    writeBytes(dir() / "siebweiten.db~" / "x", "");
    EXPECT_FALSE(SaveSiebweitenListe(dir(), {"4"}).ok());
    EXPECT_EQ(readBytes(dir() / "siebweiten.db"), "[1|2]\r\n");
}

// An editor's save that stands still between its comparison with the list read and its rename,
// while another program saves the list: the other's list is put back under the name and the save
// is refused as for a list changed meanwhile (the editor reads it again, its own changes kept).
TEST_F(MasterDataListsTest, ASaveThatStoodStillPutsBackTheListSavedMeanwhile)
{
    // Stands in for the file operations and lets the other program save at the last moment before
    // the list is replaced. It covers both ways of replacing: swapping two files in one step, and
    // moving the old one aside where no swap is available.
    class Stillstand : public platform::FileOps {
    public:
        Stillstand(bool tauscht, std::function<void()> andere) : m_tauscht(tauscht), m_andere(std::move(andere)) {}
        platform::Result<void> exchange(const fs::path& a, const fs::path& b) override
        {
            // Reports the swap as unsupported, which sends the save down the way by renames.
            if (!m_tauscht)
                return platform::makeError(EINVAL, "no swap", b.string());
            m_andere();
            return FileOps::exchange(a, b);
        }
        platform::Result<void> rename(const fs::path& from, const fs::path& to) override
        {
            // Only the move of the list itself starts from a name ending in ".db"; for "liste.db~"
            // the extension is ".db~". So the other program comes in just before the list is moved
            // aside.
            if (!m_tauscht && from.extension() == ".db")
                m_andere();
            return FileOps::rename(from, to);
        }

    private:
        bool m_tauscht;
        std::function<void()> m_andere;
    };
    for (const bool tauscht : {true, false}) {
        SCOPED_TRACE(tauscht ? "swapped" : "moved aside");
        const fs::path ordner = dir() / (tauscht ? "a" : "b");
        fs::create_directories(ordner);
        writeBytes(ordner / "liste.db", "[gelesen]\r\n");
        bool einmal = false;
        Stillstand ops(tauscht, [&] {
            // exchange returns the old value, false the first time and true from then on. The
            // other program thus saves once per round, and the repeated save below goes through
            // undisturbed.
            if (!std::exchange(einmal, true)) {
                ASSERT_TRUE(platform::writeFileAtomic(ordner / "liste.db", "[vom anderen]\r\n"));
            }
        });
        // The list file is handed a pointer to ops, so ops is declared first and outlives it.
        CListenDatei datei(ordner / "liste.db", &ops);
        ASSERT_TRUE(datei.lesen().ok());
        const auto r = datei.schreiben("[eigen]\n");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().code, kListeGeaendert);
        EXPECT_EQ(readBytes(ordner / "liste.db"), "[vom anderen]\r\n");
        // The names are sorted because a directory walk has no fixed order. The comparison also
        // shows that no temporary file is left over from the refused save.
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner))
            namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        EXPECT_EQ(namen, (std::vector<std::string>{"liste.db", "liste.db~"}));
        // Read again, the next save goes through.
        ASSERT_TRUE(datei.lesen().ok());
        ASSERT_TRUE(datei.schreiben("[eigen]\n").ok());
        EXPECT_EQ(readBytes(ordner / "liste.db"), "[eigen]\r\n");
    }
}

// A program folder that has never held master data has no "db" folder: its first list makes it.
TEST_F(MasterDataListsTest, FirstListOfANewProgramFolderMakesItsFolder)
{
    // Neither "prog" nor "db" exists, so the save has to create both levels.
    const std::filesystem::path db = dir() / "prog" / "db";
    ASSERT_TRUE(SaveSiebweitenListe(db, {"2", "4"}).ok());
    EXPECT_EQ(readBytes(db / "siebweiten.db"), "[2|4]\r\n");
}

TEST_F(MasterDataListsTest, RegulationNamesGiveRowsAndTheLastDefault)
{
    writeBytes(dir() / "vorschriftenbezeichnungen_1001.db", "; Proctor\r\n"
                                                            "[1|DIN 18127|intern A|1]\r\n"
                                                            "\r\n"
                                                            "[2|DIN 18127 P100Y|intern B|0]\r\n"
                                                            "x[3|nicht am Zeilenanfang|x|1]\r\n"
                                                            "[4|TP BF-StB B 11.1|intern C|1]\r\n"
                                                            "[]\r\n");
    // Rows are lines with "[" in the first column and something inside, which leaves three of the
    // seven lines. Rows count from 0, so row 3 is past the end and gives empty text. Two rows
    // carry the default mark 1, and the last of them wins.
    CVorschriftenBezVerwaltung verwaltung;
    ASSERT_TRUE(verwaltung.loadFrom("1001", dir()));
    ASSERT_EQ(verwaltung.GetAnzahl(), 3);
    EXPECT_EQ(verwaltung.GetZeile(1), "2|DIN 18127 P100Y|intern B|0");
    EXPECT_EQ(verwaltung.GetZeile(3), "");
    EXPECT_EQ(verwaltung.GetVorgabe(), "TP BF-StB B 11.1");

    // Index 1 is the second row. It gets the mark and the other rows lose theirs, so one default
    // remains. Saving writes 999 in place of each row's number and leaves the lines that are no
    // rows where they were.
    verwaltung.SetVorgabeIndex(1);
    ASSERT_TRUE(verwaltung.Save());
    EXPECT_EQ(readBytes(dir() / "vorschriftenbezeichnungen_1001.db"), "; Proctor\r\n"
                                                                      "[999|DIN 18127|intern A|0]\r\n"
                                                                      "\r\n"
                                                                      "[999|DIN 18127 P100Y|intern B|1]\r\n"
                                                                      "x[3|nicht am Zeilenanfang|x|1]\r\n"
                                                                      "[999|TP BF-StB B 11.1|intern C|0]\r\n"
                                                                      "[]\r\n");
    CVorschriftenBezVerwaltung wieder;
    wieder.loadFrom("1001", dir());
    EXPECT_EQ(wieder.GetVorgabe(), "DIN 18127 P100Y");
}

TEST_F(MasterDataListsTest, RegulationFileWithoutCommentsIsWrittenAsTheEditorDoes)
{
    // The third row lacks its last two fields. It still counts as a row and is completed on saving
    // with an empty remark and the mark 0.
    writeBytes(dir() / "vorschriftenbezeichnungen_1000.db", "[1|a|x|0]\r\n[2|b|y|1]\r\n[3|ohne Bemerkung]\r\n");
    CVorschriftenBezVerwaltung verwaltung;
    verwaltung.loadFrom("1000", dir());
    EXPECT_EQ(verwaltung.GetVorgabe(), "b");
    verwaltung.SetVorgabeIndex(1);
    ASSERT_TRUE(verwaltung.Save());
    EXPECT_EQ(readBytes(dir() / "vorschriftenbezeichnungen_1000.db"),
              "[999|a|x|0]\r\n[999|b|y|1]\r\n[999|ohne Bemerkung||0]\r\n");

    // A test type without a file is no error: the load succeeds with no rows and no default.
    CVorschriftenBezVerwaltung leer;
    ASSERT_TRUE(leer.loadFrom("9001", dir()));
    EXPECT_EQ(leer.GetAnzahl(), 0);
    EXPECT_EQ(leer.GetVorgabe(), "");
}

// The test type comes from the protocol: one with a path in it reads and writes no file, even
// where the folders it names exist.
TEST_F(MasterDataListsTest, RegulationTestTypeWithAPathNamesNoList)
{
    // This folder makes the first path below resolve: from "db/vorschriftenbezeichnungen_1001" two
    // steps up lead to "anderswo/x.db". Without it the file would not be found anyway, and the
    // test would prove nothing.
    fs::create_directories(dir() / "db" / "vorschriftenbezeichnungen_1001");
    fs::create_directories(dir() / "anderswo");
    const std::string fremd = "[1|fremd|x|1]\r\n";
    writeBytes(dir() / "anderswo" / "x.db", fremd);
    // The length 6 is given because the text contains a zero byte, at which a plain literal would
    // end after "1001".
    const std::vector<std::string> pruefarten = {"1001/../../anderswo/x", "1001\\..\\x", std::string("1001\0x", 6)};
    for (const std::string& pruefart : pruefarten) {
        SCOPED_TRACE(pruefart);
        CVorschriftenBezVerwaltung verwaltung;
        ASSERT_TRUE(verwaltung.loadFrom(pruefart, dir() / "db"));
        EXPECT_EQ(verwaltung.GetAnzahl(), 0);
        EXPECT_EQ(verwaltung.GetVorgabe(), "");
        // Setting a default where there are no rows must do no harm, and the save that follows
        // must be refused.
        verwaltung.SetVorgabeIndex(0);
        EXPECT_FALSE(verwaltung.Save());
    }
    EXPECT_EQ(readBytes(dir() / "anderswo" / "x.db"), fremd);
    // The one entry is the folder made above, so no list file was created either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir() / "db"), {}), 1);
}

TEST(ReplaceRecordLinesTest, KeepsOtherLinesInPlace)
{
    const auto isRecord = [](const std::string& line) { return !line.empty() && line[0] == '['; };
    struct Fall {
        std::vector<std::string> alt;
        std::vector<std::string> neu;
        std::vector<std::string> erwartet;
    };
    // New records take the places of the old ones in order. With fewer new ones the surplus old
    // lines vanish; with more, the rest follows the last place used, so [B] and [C] stand before
    // "#3". Without any old record they go to the end.
    const Fall faelle[] = {
        {{"#", "[a]", "#2", "[b]", "#3"}, {"[A]", "[B]"}, {"#", "[A]", "#2", "[B]", "#3"}},
        {{"#", "[a]", "#2", "[b]", "#3"}, {"[A]"}, {"#", "[A]", "#2", "#3"}},
        {{"#", "[a]", "#3"}, {"[A]", "[B]", "[C]"}, {"#", "[A]", "[B]", "[C]", "#3"}},
        {{"#"}, {"[A]"}, {"#", "[A]"}},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(replaceRecordLines(fall.alt, fall.neu, isRecord), fall.erwartet);
}

// The changes of an editor made again on a list another program saved meanwhile, records being
// one-letter texts; the editor read A B C.
TEST(ListenAenderungenTest, OwnChangesStandWhereTheOtherProgramLeftTheRecord)
{
    using V = std::vector<std::string>;
    struct Fall {
        const char* was;
        // An empty first text means the record was added, an empty second one that it was deleted.
        std::vector<std::pair<std::string, std::string>> aenderungen; // vorher, nachher
        V eigene;                                                     // the editor's list after them
        V neu;                                                        // the list read again
        V erwartet;
    };
    // A change applies only where the record still reads as the editor knew it: with B turned into
    // X by the other program, B to b is dropped and X stays. Successive changes are joined, so A
    // to a to 1 becomes A to 1, and a change taken back leaves nothing to apply. An added record
    // goes before the one that follows it in the editor's list: N before C gives A B X N C.
    const Fall faelle[] = {
        {"a change, the other program adding",
         {{"B", "b"}},
         {"A", "b", "C"},
         {"A", "B", "C", "D"},
         {"A", "b", "C", "D"}},
        {"a change of a record changed there too", {{"B", "b"}}, {"A", "b", "C"}, {"A", "X", "C"}, {"A", "X", "C"}},
        {"a deletion", {{"C", ""}}, {"A", "B"}, {"D", "A", "B", "C"}, {"D", "A", "B"}},
        {"a deletion of a record changed there", {{"C", ""}}, {"A", "B"}, {"A", "B", "X"}, {"A", "B", "X"}},
        {"changed twice", {{"A", "a"}, {"a", "1"}}, {"1", "B", "C"}, {"A", "B", "C"}, {"1", "B", "C"}},
        {"changed back", {{"A", "a"}, {"a", "A"}}, {"A", "B", "C"}, {"X", "B", "C"}, {"X", "B", "C"}},
        {"added and deleted", {{"", "N"}, {"N", ""}}, {"A", "B", "C"}, {"A", "B"}, {"A", "B"}},
        {"added before a record", {{"", "N"}}, {"A", "B", "N", "C"}, {"A", "B", "X", "C"}, {"A", "B", "X", "N", "C"}},
        {"added first", {{"", "N"}}, {"N", "A", "B", "C"}, {"X", "A", "B", "C"}, {"X", "N", "A", "B", "C"}},
        {"added last", {{"", "N"}}, {"A", "B", "C", "N"}, {"A", "B", "X"}, {"A", "B", "X", "N"}},
        {"added before a record deleted there", {{"", "N"}}, {"A", "B", "N", "C"}, {"A", "B"}, {"A", "B", "N"}},
        {"a copy changed", {{"", "B"}, {"B", "b"}}, {"A", "b", "B", "C"}, {"A", "B", "C"}, {"A", "b", "B", "C"}},
        {"one of two equal records", {{"B", ""}}, {"A", "B", "C"}, {"B", "A", "B", "C"}, {"A", "B", "C"}},
    };
    for (const Fall& f : faelle) {
        // The changes are noted in the order they were made, since each later one is matched to
        // the result of an earlier one.
        CListenAenderungen aenderungen;
        for (const auto& [vorher, nachher] : f.aenderungen)
            aenderungen.merke(vorher, nachher);
        EXPECT_EQ(aenderungen.wendeAn(f.neu, f.eigene), f.erwartet) << f.was;
        // What was made again is made again on a further reading; what was dropped stays dropped.
        EXPECT_EQ(aenderungen.wendeAn(f.neu, f.erwartet), f.erwartet) << f.was;
    }
    // A change and its reversal cancel out, so the object counts as empty again and not as holding
    // two changes.
    CListenAenderungen keine;
    EXPECT_TRUE(keine.leer());
    keine.merke("A", "a");
    keine.merke("a", "A");
    EXPECT_TRUE(keine.leer());
}

} // namespace
