/*
 * Tests how XML messages about protocols are built and read back, and how extra test type rows
 * from a text file join the built-in catalogue. The message tests give hand-written XML to
 * ParseProtokollAktion, or send the output of BuildVerschiebenAktion back through it. The
 * catalogue test starts with single rows, goes on to a file that mixes usable and unusable rows,
 * and ends with the merged list, which is compared with the rows read from that file.
 */
#include "browser/protokoll_aktionen.h"
#include "browser/tests/browser_test_support.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>

namespace browser {
namespace {

using testing::TempFolder;
using testing::writeBytes;

// The root element is left open, so a test appends whatever children it needs and then the closing
// tag.
const std::string kKopf = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<protokoll_aktion version=\"0.0.1\">"
                          "<massnahme_ID>M1</massnahme_ID>";

TEST(ProtokollAktionTest, ReadsEachActionInItsFixedOrder)
{
    const auto neu = ParseProtokollAktion(kKopf + "<aktion>NEUANLAGE</aktion><protokoll ID=\"P\"/></protokoll_aktion>");
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->massnahmeID, "M1");
    EXPECT_EQ(neu->aktion, "NEUANLAGE");
    EXPECT_EQ(neu->protokoll, "<protokoll ID=\"P\"/>");

    // Reading the run stops at the first empty pair of brackets: "[A][B][][C]" gives A and B, and
    // C is not reached.
    const auto weg = ParseProtokollAktion(
        kKopf + "<aktion>LOESCHEN</aktion><protokoll_IDs>[A][B][][C]</protokoll_IDs></protokoll_aktion>");
    ASSERT_TRUE(weg);
    EXPECT_EQ(weg->ids, (std::vector<std::string>{"A", "B"}));

    const auto zug = ParseProtokollAktion(
        kKopf +
        "<aktion>VERSCHIEBEN</aktion><titel_ID>0</titel_ID><protokoll_IDs>[A]</protokoll_IDs></protokoll_aktion>");
    ASSERT_TRUE(zug);
    EXPECT_EQ(zug->titelID, "0");
    EXPECT_EQ(zug->ids, std::vector<std::string>{"A"});
    // The order is fixed: "titel_ID" after "protokoll_IDs" is not found, and then neither are the IDs.
    const auto falsch = ParseProtokollAktion(
        kKopf +
        "<aktion>VERSCHIEBEN</aktion><protokoll_IDs>[A]</protokoll_IDs><titel_ID>0</titel_ID></protokoll_aktion>");
    // The wrong order does not make the parser refuse the message; the empty list is the sign of
    // it.
    ASSERT_TRUE(falsch);
    EXPECT_TRUE(falsch->ids.empty());

    // Three grounds for refusal: text that is not XML, another root element even with familiar
    // children, and a root without an "aktion".
    EXPECT_FALSE(ParseProtokollAktion("kein xml <"));
    EXPECT_FALSE(ParseProtokollAktion("<andere><massnahme_ID>M1</massnahme_ID><aktion>X</aktion></andere>"));
    EXPECT_FALSE(ParseProtokollAktion(kKopf + "</protokoll_aktion>"));
}

TEST(ProtokollAktionTest, MoveRequestRoundTrips)
{
    // The ampersand in "P&B" must be escaped in the XML and come back as one character.
    const std::string text = BuildVerschiebenAktion("240131093015", "0", {"PA", "P&B"});
    // Searching backwards from position 0 can match at the start only, so a result of 0 means
    // "begins with".
    EXPECT_EQ(
        text.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<protokoll_aktion version=\"0.0.1\">", 0),
        0u);
    const auto zurueck = ParseProtokollAktion(text);
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->aktion, "VERSCHIEBEN");
    EXPECT_EQ(zurueck->titelID, "0");
    EXPECT_EQ(zurueck->ids, (std::vector<std::string>{"PA", "P&B"}));
}

TEST(VersuchsartenZusatzTest, OnlyWellFormedRowsOfKnownTypesCount)
{
    struct Fall {
        const char* zeile;
        bool gilt;
    };
    // A row needs a known type number, exactly seven fields, a number in the fifth and something
    // in the seventh. The sixth may be empty, as in "9010|G1|N|T|1||D".
    for (const Fall& f :
         {Fall{"1017|WX|Name|Titel|3|Info|Druck", true}, Fall{"9010|G1|N|T|1||D", true}, Fall{"1020|AN|N|T|1||D", true},
          Fall{"1019|XX|N|T|1||D", false}, Fall{"9011|XX|N|T|1||D", false}, Fall{"999|XX|N|T|1||D", false},
          Fall{"1001|PV|N|T|x||D", false}, Fall{"1001|PV|N|T|||D", false}, Fall{"1001|PV|N|T|1|", false},
          Fall{"1001|PV|N|T|1|||", false}, Fall{"", false}})
        EXPECT_EQ(IstGueltigeVersuchsartZeile(f.zeile), f.gilt) << f.zeile;

    TempFolder temp;
    const auto datei = temp.path() / "versuchsarten_zel.db";
    // The unusable lines have no brackets, six items, eight items or no closing bracket. The
    // unclosed line must not swallow the good row after it.
    writeBytes(datei, cp1252<"Kommentar\r\n"
                             "[1001|PX|Proctor Spezial|Proctor nach Werksnorm|3|Werk|Proctor]  [9001|A|B|C|1||E]\r\n"
                             "[1001|PX|sechs|Items|3|Werk]\r\n"
                             "[1002|D_|acht|Items|1|||zu viel]\r\n"
                             "[1018|GK|offen|ohne|1||Ende\r\n"
                             "[1000|KV|Korngrößenverteilung|Titel|1||Druck]\r\n">);
    const auto zeilen = LeseZusatzVersuchsarten(datei);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"1001|PX|Proctor Spezial|Proctor nach Werksnorm|3|Werk|Proctor",
                                                cp1252<"1000|KV|Korngrößenverteilung|Titel|1||Druck">}));
    EXPECT_TRUE(LeseZusatzVersuchsarten(temp.path() / "fehlt.db").empty());

    common::CVersuchsarten katalog;
    ASSERT_TRUE(katalog.Load());
    const auto alle = NeuesProtokollZeilen(katalog, datei);
    // Stops the test before the fixed indexes below could run past the end. The file's two rows
    // come last, so its first one is at index 22.
    ASSERT_EQ(alle.size(), 24u);
    EXPECT_EQ(alle[0].substr(0, 8), "1000|KV|");
    EXPECT_EQ(common::GetToken(alle[18], '|', 4), "2"); // the second row of 1017
    // The variant names of the two permeability rows reach the list.
    EXPECT_EQ(common::GetToken(alle[17], '|', 5), cp1252<"konstantes Gefälle">);
    EXPECT_EQ(common::GetToken(alle[18], '|', 5), cp1252<"veränderliches Gefälle">);
    EXPECT_EQ(common::GetToken(alle[0], '|', 5), "");
    EXPECT_EQ(common::GetToken(alle[19], '|', 2), "Kornverteilungen vergleichen");
    EXPECT_EQ(alle[22], zeilen[0]);
}

} // namespace
} // namespace browser
