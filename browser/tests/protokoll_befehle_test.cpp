/*
 * Tests the logic behind the protocol commands: deleting, changing, test dates, remembered numbers
 * and export. Most cases are tables of inputs with the expected result, and the failing input is
 * printed with the message. The delete and change tests build a message and parse it again, so
 * both directions have to agree. The export tests share a fixture that sets the decimal separator
 * and builds a protocol with one measurement; the expected lines consist of a head, the key data
 * and a tail that depends on the test type.
 */
#include "browser/protokoll_aktionen.h"
#include "browser/protokoll_befehle.h"
#include "browser/tests/browser_test_support.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

namespace browser {
namespace {

using testing::readBytes;
using testing::TempFolder;

TEST(ProtokollBefehleTest, DeleteTextsAndTheIdentifiersOfRowsNotInUse)
{
    // The count chooses the wording: 1 gives the text for a single protocol, 3 the one for
    // several.
    EXPECT_EQ(LoeschenVerweigert(1), kLoeschenGesperrt);
    EXPECT_EQ(LoeschenVerweigert(3), kLoeschenGesperrtMehrere);
    EXPECT_EQ(LoeschenFrage(1), kLoeschenFrage);
    // The question sets the number between four spaces on each side, so the expected text must
    // keep them.
    EXPECT_EQ(
        LoeschenFrage(3),
        cp1252<
            "Sie haben    3    Protokolle markiert.\nWollen Sie diese Protokolle tatsächlich unwiderruflich löschen?">);

    // The flag marks a row whose protocol is open. Such rows are left out and the others keep
    // their order, so c, a (open), b becomes "[c][b]".
    struct Fall {
        std::vector<GewaehlteZeile> zeilen;
        std::string run;
    };
    const Fall faelle[] = {
        {{{"a", false}, {"b", false}, {"c", false}}, "[a][b][c]"},
        {{{"c", false}, {"a", true}, {"b", false}}, "[c][b]"}, // opened during the question
        {{{"a", true}, {"b", true}}, ""},                      // all opened meanwhile: sent empty
    };
    for (const Fall& f : faelle) {
        const auto aktion = ParseProtokollAktion(BuildLoeschenAktion("M1", LoeschIDs(f.zeilen)));
        ASSERT_TRUE(aktion);
        EXPECT_EQ(aktion->massnahmeID, "M1");
        EXPECT_EQ(aktion->aktion, "LOESCHEN");
        // The message is also read as plain XML, because the parsed list would not show how the
        // run of identifiers is written, above all that it is an empty text when every row is
        // open.
        platform::XmlDocument xml;
        ASSERT_TRUE(xml.setDoc(BuildLoeschenAktion("M1", LoeschIDs(f.zeilen))));
        ASSERT_TRUE(xml.findElem("protokoll_aktion"));
        EXPECT_EQ(xml.getAttrib("version"), "0.0.1");
        ASSERT_TRUE(xml.findChildElem("protokoll_IDs"));
        EXPECT_EQ(xml.getChildData(), f.run);
    }
    EXPECT_EQ(BuildLoeschenAktion("M1", {"a"}).rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n", 0), 0u);
}

TEST(ProtokollBefehleTest, ChangedProtocolTravelsWhole)
{
    auto p = testing::makeProtokoll("P1", "T", "1000", "Damm|||||||x|0012|20240105");
    // The number is changed before the message is built, so the comparison below covers a protocol
    // that differs from the one first created.
    p->SetProtokollNr("0013-PV");
    const auto aktion = ParseProtokollAktion(BuildProtokollAktion("M1", "AENDERN", *p));
    ASSERT_TRUE(aktion);
    EXPECT_EQ(aktion->aktion, "AENDERN");
    EXPECT_EQ(aktion->protokoll, p->WriteXml());
}

TEST(ProtokollBefehleTest, TestDates)
{
    struct Fall {
        std::string gespeichert;
        bool gueltig;
    };
    // The day must exist: February 29 passes for 2024 but not for 2023. Month 13, letters, seven
    // digits and an empty text yield no date.
    for (const Fall& f : {Fall{"20240229", true}, Fall{"20230229", false}, Fall{"20241301", false},
                          Fall{"2024ab01", false}, Fall{"20250303", true}, Fall{"2024031", false}, Fall{"", false}})
        EXPECT_EQ(LesePruefdatum(f.gespeichert).has_value(), f.gueltig) << f.gespeichert;
    // Full centuries are leap years only if divisible by 400, hence 2000 but not 1900.
    EXPECT_TRUE(IstKalenderdatum(2000, 2, 29));
    EXPECT_FALSE(IstKalenderdatum(1900, 2, 29));
    // Month and day are padded to two digits, otherwise the text would be shorter than the eight
    // characters a stored date needs.
    EXPECT_EQ(FormatPruefdatum({2025, 3, 3}), "20250303");

    // Models closing the date dialog: the stored text, the date on display, whether the user
    // picked one, and the text stored afterwards. Eight characters that form no date survive
    // unless a date was picked, whereas a shorter text is replaced by the date on display.
    struct OK {
        std::string gespeichert;
        Kalenderdatum angezeigt;
        bool gewaehlt;
        std::string ergebnis;
    };
    const OK faelle[] = {
        {"20230229", {2026, 12, 14}, false, "20230229"}, // no date, nothing picked: kept
        {"20230229", {2025, 3, 3}, true, "20250303"},    // picked
        {"20240229", {2024, 2, 29}, false, "20240229"},  // a date, unchanged
        {"2024", {2026, 12, 14}, false, "20261214"},     // short text: today as shown
        {"", {2026, 12, 14}, false, "20261214"},
    };
    for (const OK& f : faelle)
        EXPECT_EQ(PruefdatumNachOK(f.gespeichert, f.angezeigt, f.gewaehlt), f.ergebnis) << f.gespeichert;
}

TEST(ProtokollBefehleTest, RememberedNumbersPerWorkstation)
{
    // On the measurements tab each number once, in the order first met; on the protocols tab as
    // selected, equal numbers included.
    const std::vector<std::string> gewaehlt{"0012-PV", "0013-PV", "0012-PV", "0012-PV", "0013-PV"};
    // The repeats are not all neighbours, so dropping only adjacent duplicates would not be
    // enough: five numbers shrink to two.
    EXPECT_EQ(MerkNummern(gewaehlt, true), (std::vector<std::string>{"0012-PV", "0013-PV"}));
    EXPECT_EQ(MerkNummern({"0012-PV", "0012-PV"}, false), (std::vector<std::string>{"0012-PV", "0012-PV"}));
    // The line break stands before each number, not after it, so the text starts with a break and
    // ends without one.
    EXPECT_EQ(ProtNrFuerAktennotizText({"0012-PV", "0013-PV", "0001-KD"}), "\r\n[0012-PV]\r\n[0013-PV]\r\n[0001-KD]");
    EXPECT_EQ(GemerktMeldung(3), cp1252<"Anzahl der sich gemerkten Protokollnummern: 3\n\nDie Nummern können Sie nun "
                                        "in die Aktennotiz als Anlage einfügen.">);

    TempFolder ordner;
    // The name carries the computer and user, so this stands for the list of another workstation,
    // which must stay untouched.
    testing::writeBytes(ordner / "ProtNrFuerAktennotiz{ANDERER_user}", "[0099-PV]");
    ASSERT_TRUE(SchreibeProtNrFuerAktennotiz(ordner.path(), {"0012-PV"}));
    ASSERT_TRUE(SchreibeProtNrFuerAktennotiz(ordner.path(), {"0013-PV", "0014-PV"})); // replaced whole
    EXPECT_EQ(common::ProtNrFuerAktennotizName(), "ProtNrFuerAktennotiz" + common::GetRechnerBenutzerKennung());
    // The second call replaces the first list instead of adding to it, so 0012-PV is gone.
    EXPECT_EQ(readBytes(ordner / common::ProtNrFuerAktennotizName()), "\r\n[0013-PV]\r\n[0014-PV]");
    EXPECT_EQ(readBytes(ordner / "ProtNrFuerAktennotiz{ANDERER_user}"), "[0099-PV]");
    // A missing folder is not created; the caller learns of the failure from the return value.
    EXPECT_FALSE(SchreibeProtNrFuerAktennotiz(ordner / "fehlt", {"0012-PV"}));
}

TEST(ProtokollBefehleTest, FilledCountLooksAtTheLastFilledItem)
{
    struct Fall {
        std::string text;
        int n;
        int anzahl;
    };
    // The result is the position of the last filled item, not the number of filled ones: "a@@c@"
    // gives 3 although its second item is empty.
    const Fall faelle[] = {
        {"a@b@@", 4, 2},  {"a@@c@", 4, 3}, {"a@b@c@d", 4, 4},
        {"a@@c@d", 4, 4}, {"", 4, 0},      {"a@b@c@d@e@f", 4, 4}, // beyond n does not count
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(GetGefuellteAnzahl(f.text, '@', f.n), f.anzahl) << f.text;
    std::string schlaege;
    for (int i = 0; i < 90; ++i)
        schlaege += std::string(i ? "@" : "") + "3";
    EXPECT_EQ(GetGefuellteAnzahl(schlaege, '@', 90), 90);
}

// Sets the comma as decimal separator for each export test and puts the point back afterwards. The
// setting belongs to no object, so without the reset it would carry over into later tests of the
// same run.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override { common::SetDezimaltrenner(','); }
    void TearDown() override { common::SetDezimaltrenner('.'); }

    // Builds a protocol with one measurement. Station, layer and position differ between the two
    // (0+100, S, l against 0+150, S2, links), so a test can tell which source an exported field
    // came from.
    static common::CProtokoll protokoll(const std::string& art, const std::string& kuerzel, const std::string& speziell)
    {
        common::CProtokoll p;
        (void)p.Init("P1", "T", art);
        p.SetDaten("{x}{Damm \"Nord\"|0+100|S|l|Kies|Grube|feucht|b|0012-" + kuerzel + "|20240105}{}", speziell);
        p.SetPruefunterartKuerzel(kuerzel);
        common::MESSUNG m;
        m.lfdNr = "1";
        m.station = "0+150";
        m.schicht = "S2";
        m.lage = "links";
        m.text = "[EV2|45.5][EV1|12.5][DPR|98.0]";
        p.AddMessung(m);
        return p;
    }
};

TEST_F(ExportTest, LineHeadInBothModes)
{
    // A plate load test: its key-data columns carry Ev2.
    const common::CProtokoll p = protokoll("1005", "PV", "");
    const std::string datei = p.GetMessungsZeile("1", false);
    // Station, layer and position come from the measurement; the other fields of this head come
    // from the protocol.
    EXPECT_EQ(datei.rfind("0012-PV|20240105|Damm \"Nord\"|0+150|S2|links|Kies|Grube|feucht|PV|", 0), 0u) << datei;
    EXPECT_EQ(common::CountTokens(datei, '|'), 26); // 25 fields, each followed by "|"
    const std::string ablage = p.GetMessungsZeile("1", true);
    // The clipboard shows the date as 05.01.2024, while the file keeps the stored form 20240105.
    EXPECT_EQ(ablage.rfind("0012-PV|05.01.2024|Damm \"Nord\"|0+150|", 0), 0u) << ablage;
    // The values as stored in the file and with the user's separator on the clipboard.
    EXPECT_NE(datei.find("|45.5|"), std::string::npos) << datei;
    EXPECT_NE(ablage.find("|45,5|"), std::string::npos) << ablage;
    // A running number no measurement has: the protocol's values, empty measurement cells.
    EXPECT_EQ(p.GetMessungsZeile("9", false).rfind("0012-PV|20240105|Damm \"Nord\"||||Kies|", 0), 0u);
}

TEST_F(ExportTest, TailsByTestType)
{
    // Builds 90 items of which the first 35 are filled. At 0.1 m per item that is a depth of 3.5
    // m.
    std::string schlaege;
    for (int i = 0; i < 90; ++i)
        schlaege += std::string(i ? "@" : "") + (i < 35 ? "4" : "");
    struct Fall {
        std::string kuerzel;
        std::string speziell;
        std::string datei;
        std::string ablage;
    };
    // Counts follow the last filled item, so "1@@3" gives 3 and "@@" gives 0. A calculated depth
    // has the user's comma in both modes, while the stored 3.25 keeps its point in the file. On
    // the clipboard every point is replaced, which turns "1.5,2" into "1,5,2". PV has no tail.
    const Fall faelle[] = {
        {"KV", "{}{}{}{}{1.5,2|x|y|3.25}", "|1.5,2|3.25", "|1,5,2|3,25"},
        // 35 blow counts: 3.5 m, deeper than the 3 m the first 30 steps reach.
        {"RS", "{}{}{" + schlaege + "|a|b|DPH}", "|3,5|DPH", "|3,5|DPH"},
        {"RS", "{}{}{4@5@@|a|b|DPL}", "|0,2|DPL", "|0,2|DPL"},
        {"CA", "{}{}{|||||||||||1@2@3@4@5}", "|5", "|5"},
        {"GV", "{}{}{}{}{|||||1@@3}", "|3", "|3"},
        {"KD", "{}{}{}{}{|||||||@@}", "|0", "|0"},
        {"WG", "{}{}{}{}{|||||||||1@2@3@4@5@6@7@8@9@10}", "|10", "|10"},
        {"PV", "{}{}{}{}{1|2|3}", "", ""},
    };
    for (const Fall& f : faelle) {
        // The type number is 1000 in every case, so the short code decides which tail is added.
        const common::CProtokoll p = protokoll("1000", f.kuerzel, f.speziell);
        EXPECT_EQ(ExportAnhang(p, false), f.datei) << f.kuerzel << f.speziell;
        EXPECT_EQ(ExportAnhang(p, true), f.ablage) << f.kuerzel << f.speziell;
        const std::string zeile = ExportZeile(p, "AB", "1", false);
        EXPECT_EQ(zeile, "AB-" + p.GetMessungsZeile("1", false) + f.datei);
    }
}

TEST_F(ExportTest, ClipboardAndFileFormats)
{
    const std::vector<std::string> zeilen{"AB-0012-PV|20240105|Damm \"Nord\"|", "AB-0013-PV|20240106||"};
    // On the clipboard the separators become tabs, quotes stay single, and a line feed stands
    // between the lines but not after the last.
    EXPECT_EQ(ExportText(zeilen, true), "AB-0012-PV\t20240105\tDamm \"Nord\"\t\nAB-0013-PV\t20240106\t\t");
    // In the file each line is one quoted text: inner quotes are doubled, the "|" stays, and CR LF
    // follows every line, the last included.
    EXPECT_EQ(ExportText(zeilen, false), "\"AB-0012-PV|20240105|Damm \"\"Nord\"\"|\"\r\n\"AB-0013-PV|20240106||\"\r\n");
    EXPECT_EQ(ExportText({}, true), "");
    EXPECT_EQ(ExportText({}, false), "");
}

} // namespace
} // namespace browser
