/*
 * Pins the record texts of the master data field by field: the builders get typed input and are
 * compared with complete expected records, the readers get stored records, old or incomplete ones
 * among them. Expected texts contain raw Windows-1252 bytes, above all \xb5, which parts the
 * footer texts inside one field. The regulation lists are tested on files in the fixture's folder,
 * and the footer preview on a recording device whose records are checked in drawing order.
 */
#include "masterdata/datensaetze.h"
#include "masterdata/fusstext_vorschau.h"
#include "masterdata/listen_arten.h"
#include "masterdata/siebtuerme.h"
#include "masterdata/stammdaten_liste.h"
#include "masterdata/tests/temp_ordner.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"

#include <gtest/gtest.h>

namespace masterdata {
namespace {

TEST(DatensaetzeTest, RecordsLoseTrailingSeparatorsAndDelimitersInFields)
{
    // Empty fields vanish at the end only: "a", "", "c" keeps its gap, while three empty fields
    // leave just the ID. In the fifth case "|" becomes ";", square brackets become round ones and
    // "@" is dropped; the lone tab counts as empty and so loses its separator too.
    const std::pair<std::vector<std::string>, const char*> faelle[] = {
        {{"LFG 1", "4711", "10"}, "999|LFG 1|4711|10"},
        {{"LFG 1", "4711", "10", "", "", "", "", "", ""}, "999|LFG 1|4711|10"},
        {{"", "", ""}, "999"},
        {{"a", "", "c"}, "999|a||c"},
        {{" 1:2 | 3 ", "[x] y@z", "\t"}, "999|1:2 ; 3|(x) yz"},
        {{"Kunde", "Weg 1", "12345", ""}, "999|Kunde|Weg 1|12345"},
    };
    for (const auto& [felder, erwartet] : faelle)
        EXPECT_EQ(BaueDatensatz(felder), erwartet) << erwartet;
}

// An address pasted with its line ends into one field stays one record of the list: the line
// ends become blanks, so the saved line reads back as the same record.
TEST(DatensaetzeTest, APastedLineEndStaysInsideItsRecord)
{
    // Each line-end character becomes one blank, so CR LF gives two; the one at the end of "Ort\n"
    // is trimmed away.
    const std::pair<std::string, const char*> faelle[] = {
        {BaueDatensatz({"Kunde", "Weg 1\r\n12345 Ort", "12345", "Ort\n"}), "999|Kunde|Weg 1  12345 Ort|12345|Ort"},
        {BaueVorschriftSatz("DIN\n18127", "", true), "999|DIN 18127||1"},
        {BaueFusstextSatz({"Labor\r\nNord", "", "", ""}, 0), "999|Labor  Nord\xb5\xb5\xb5|0"},
    };
    for (const auto& [satz, erwartet] : faelle) {
        EXPECT_EQ(satz, erwartet);
        // A fresh list for each case, so the comparison below can expect exactly one record.
        CStammdatenListe liste;
        liste.einfuegen(0, satz);
        const std::string text = liste.text();
        std::vector<std::string> zeilen;
        // Splits at each LF and drops what follows the last one. Nothing is lost, since text()
        // ends in a line feed: "\n[satz]\n\n" gives an empty line, the record's line and another
        // empty line.
        for (std::size_t start = 0, ende; (ende = text.find('\n', start)) != std::string::npos; start = ende + 1)
            zeilen.push_back(text.substr(start, ende - start));
        EXPECT_EQ(CStammdatenListe::ausZeilen(zeilen).datensaetze(), std::vector<std::string>{satz});
    }
    // Tower names are cleaned on another path than the records above, so the line end is checked
    // there as well.
    EXPECT_EQ(BaueSiebturmZeile("Turm\n2", {"1", "2", "4"}), "[999|Turm 2][1|2|4]");
}

TEST(DatensaetzeTest, ProctorMouldRecordAlwaysHasFifteenFields)
{
    // Index 0 is the name, 1 to 8 are the values ProctorFormWerte supplies for a mould, and 9 is
    // the mould mass.
    std::array<std::string, kProctorFelder> felder = {"Form A", "100", "120", "300", "2500", "3", "25", "20", "", ""};
    const auto& a = ProctorFormWerte(0);
    EXPECT_EQ(std::vector<std::string>(a.begin(), a.end()),
              (std::vector<std::string>{"100", "120", "300", "2500", "3", "25", "20", ""}));
    const auto& c = ProctorFormWerte(2);
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.end()),
              (std::vector<std::string>{"250", "200", "600", "15000", "3", "22", "63", ""}));
    EXPECT_EQ(ProctorFormWerte(1)[6], "31.5");

    // Only the first two measures are brought to one decimal; "300" behind them stays as it is.
    NormalisiereProctorMasse(felder);
    EXPECT_EQ(felder[1], "100.0");
    EXPECT_EQ(felder[2], "120.0");
    EXPECT_EQ(felder[3], "300");
    // With an empty mould mass the record ends in five separators and the form index.
    EXPECT_EQ(BaueProctorSatz(felder, 0), "999|Form A|100.0|120.0|300|2500|3|25|20||||||0");
    // The second round reuses the array, so index 2 already holds "120.0" and must come through a
    // second normalising unchanged. The mass at index 9 lands in field 10 of the record, and the
    // form index stays in field 14, where ZeilenTexte looks for it.
    felder[0] = "B|1";
    felder[1] = "152,4";
    felder[9] = "4200";
    NormalisiereProctorMasse(felder);
    EXPECT_EQ(felder[1], "152.4");
    EXPECT_EQ(BaueProctorSatz(felder, 1), "999|B;1|152.4|120.0|300|2500|3|25|20||4200||||1");
}

TEST(DatensaetzeTest, BinderFactorBounds)
{
    // Both bounds are allowed values. The upper one has a tolerance of about a millionth: 1.500001
    // passes and 1.500002 does not. A decimal comma is accepted, and text that is no number is
    // refused.
    const std::pair<const char*, bool> faelle[] = {
        {"1.5", true},   {"1.500001", true}, {"1.500002", false}, {"1.51", false}, {"0.1", true},
        {"0.09", false}, {"", false},        {"abc", false},      {"0,5", true},   {"0.50", true},
    };
    for (const auto& [faktor, zulaessig] : faelle)
        EXPECT_EQ(BindemittelFaktorZulaessig(faktor), zulaessig) << faktor;
}

TEST(DatensaetzeTest, FooterTextsCannotSplitTheirRecord)
{
    // The literals are split after \xb5 because B, C and D are hexadecimal digits and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(BaueFusstextSatz({"A", "B", "C", "D"}, 0), "999|A\xb5"
                                                         "B\xb5"
                                                         "C\xb5"
                                                         "D|0");
    // Four empty texts still give three separators, so the number of parts in a newly built footer
    // is fixed.
    EXPECT_EQ(BaueFusstextSatz({"", "", "", ""}, 0), "999|\xb5\xb5\xb5|0");
    // "[" "]" "|" "µ" would cut or split the record; "@" and blanks stay as typed.
    EXPECT_EQ(BaueFusstextSatz({" [Labor] ", "Tel|Fax", cp1252<"5 µm">, "info@labor.de  "}, 1),
              "999| (Labor) \xb5Tel;Fax\xb5"
              "5  m\xb5info@labor.de  |1");

    // A record with only two texts is read as four, the last two empty. Saving it again writes all
    // three separators and replaces its ID 3 by 999.
    const std::string zwei = "3|Erste\xb5Zweite|0";
    EXPECT_EQ(FusstextTexte(zwei), (std::array<std::string, 4>{"Erste", "Zweite", "", ""}));
    EXPECT_EQ(BaueFusstextSatz(FusstextTexte(zwei), FusstextSchrift(zwei)), "999|Erste\xb5Zweite\xb5\xb5|0");
    // A record that lacks the font field reads as font 0.
    EXPECT_EQ(FusstextSchrift("999|a"), 0);
    EXPECT_EQ(FusstextAnzeige("1|A\xb5"
                              "B\xb5"
                              "C\xb5"
                              "D|0"),
              "A/B/C/D");
    EXPECT_EQ(FusstextFont("1|A|0"), "Arial");
    EXPECT_EQ(FusstextFont("1|A|1"), "Courier");
    EXPECT_EQ(FusstextFont("1|A"), "Courier");
}

TEST(DatensaetzeTest, RowTextsOfTheKinds)
{
    struct Fall {
        int art;
        const char* satz;
        int spalten;
        std::vector<std::string> texte;
    };
    // The odd records matter most here: a Proctor record without field 14 shows form "A", one with
    // index 7 shows none, and the drop-weight record with two filled fields is padded to the four
    // columns asked for.
    const Fall faelle[] = {
        {kArtProctor, "1|Klein|100.0|120.0|300|2500|3|25|20||4200||||1", 2, {"Klein", "B"}},
        {kArtProctor, "1|Alt|100", 2, {"Alt", "A"}},
        {kArtProctor, "1|Kaputt|||||||||||||7", 2, {"Kaputt", ""}},
        {kArtFusstext,
         "1|A\xb5"
         "B\xb5"
         "C\xb5"
         "D|0",
         2,
         {"A/B/C/D", "Arial"}},
        {kArtFusstext, "1|A", 2, {"A", "Courier"}},
        {kArtVorschriften, "999|DIN 18127|Standard|1", 3, {"DIN 18127", "Standard", "Vorgabe"}},
        {kArtVorschriften, "999|DIN 18127|Standard|0", 3, {"DIN 18127", "Standard", ""}},
        {kArtBindemittel, "999|CEM I|Zement|0.90", 3, {"CEM I", "Zement", "0.90"}},
        {kArtLfg, "2|LFG|4711", 4, {"LFG", "4711", "", ""}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ZeilenTexte(f.art, f.satz, f.spalten), f.texte) << f.satz;
}

TEST(DatensaetzeTest, RegulationNameRecords)
{
    // The text is trimmed at its ends only, so the blanks around the replaced "|" remain and give
    // " ; ".
    EXPECT_EQ(BaueVorschriftSatz(" DIN 18127 | 2012 ", "intern", true), "999|DIN 18127 ; 2012|intern|1");
    EXPECT_EQ(BaueVorschriftSatz("", "", false), "999|||0");
    // Both functions clear the default mark, but only VorschriftOhneVorgabe replaces the ID by
    // 999; the copy keeps its 4.
    EXPECT_EQ(VorschriftKopie("4|DIN|Standard|1"), "4|DIN|Standard|0");
    EXPECT_EQ(VorschriftOhneVorgabe("4|DIN|Standard|1"), "999|DIN|Standard|0");
    EXPECT_TRUE(IstVorgabe("4|DIN|x|1"));
    // The mark must be exactly "1"; a test of the first character alone would accept "10".
    EXPECT_FALSE(IstVorgabe("4|DIN|x|10"));
}

TEST(DatensaetzeTest, DefaultRegulationNames)
{
    EXPECT_EQ(VorschriftVorgabeName("1000"), cp1252<"Bestimmung der Korngrößenverteilung nach DIN 18123">);
    EXPECT_EQ(VorschriftVorgabeName("1001"), "Proctorversuch nach DIN 18127");
    EXPECT_EQ(VorschriftVorgabeName("1012"), "Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3 (15kg)");
    // Numbers without a default name give an empty text instead of an error.
    EXPECT_EQ(VorschriftVorgabeName("1013"), "");
    EXPECT_EQ(VorschriftVorgabeName("1017"), "");
}

class VorschriftenListeTest : public test::TempOrdnerTest {};

TEST_F(VorschriftenListeTest, AMissingListIsCreatedWithItsDefaultAndAnExistingOneKept)
{
    // The path comes back whether the list was created or already there, so a caller can open it
    // straight away.
    EXPECT_EQ(LegeVorschriftenListeAn(ordner(), "1001"), ordner() / "vorschriftenbezeichnungen_1001.db");
    // A new list is an empty line and one record marked as default, with CR LF line ends.
    EXPECT_EQ(lies("vorschriftenbezeichnungen_1001.db"), "\r\n[999|Proctorversuch nach DIN 18127|Standard|1]\r\n");
    LegeVorschriftenListeAn(ordner(), "1013");
    // A number without a default name still gets its record, with the name field empty.
    EXPECT_EQ(lies("vorschriftenbezeichnungen_1013.db"), "\r\n[999||Standard|1]\r\n");
    // An existing list of 1000 keeps the text it was written with.
    schreibe("Vorschriftenbezeichnungen_1000.db", "\r\n[999|Bestimmung nach DIN 181234|Standard|1]\r\n");
    // The returned path has the capital V of the file that was written, while the new lists above
    // have a small one.
    EXPECT_EQ(LegeVorschriftenListeAn(ordner(), "1000"), ordner() / "Vorschriftenbezeichnungen_1000.db");
    EXPECT_EQ(lies("Vorschriftenbezeichnungen_1000.db"), "\r\n[999|Bestimmung nach DIN 181234|Standard|1]\r\n");

    // A program folder without master data gets its "db" folder with the first list.
    EXPECT_EQ(LegeVorschriftenListeAn(ordner() / "neu" / "db", "1005"),
              ordner() / "neu" / "db" / "vorschriftenbezeichnungen_1005.db");
    // Neither "neu" nor "db" is made by the test itself, so the file can only be there if both
    // levels were created.
    EXPECT_EQ(lies("neu/db/vorschriftenbezeichnungen_1005.db"),
              "\r\n[999|Plattendruckversuch nach DIN 18134|Standard|1]\r\n");
}

// The preview of a footer as drawn on the recording device (a screen of 96 dpi).
TEST(FusstextVorschauTest, DrawsTheStripAndTheFourTextsInTheChosenFont)
{
    // The resolution decides how pixels convert to millimetres, and the expected extents below
    // hold for 96 dpi only.
    platform::DeviceCaps bildschirm;
    bildschirm.logPixelsX = bildschirm.logPixelsY = 96;
    for (int schrift : {0, 1}) {
        SCOPED_TRACE(schrift);
        platform::RecordingDC dc(bildschirm);
        ZeichneFusstextVorschau(dc, platform::Size{668, 65}, {"Labor GmbH", "Zeile 2", "Rechts", "Seite"}, schrift);
        const auto& r = dc.records();
        // One rectangle, five line segments and four texts. The index offsets below rely on this
        // order, and the ASSERT stops the test before a missing record is read.
        ASSERT_EQ(r.size(), 10u);
        // The white background over the whole control (668 x 65 px at 96 dpi is 176.7 x 17.2 mm).
        EXPECT_EQ(r[0].kind, platform::RecordingDC::Kind::Rectangle);
        EXPECT_EQ(r[0].brush, platform::solidBrush(platform::rgb(255, 255, 255)));
        EXPECT_EQ(r[0].rect.left, 0);
        EXPECT_EQ(r[0].rect.top, 0);
        // 668 px * 25.4 / 96 is 176.74 mm, or 17674 units. The tolerance of 30 units is a little
        // more than one pixel (about 26), which leaves room for rounding.
        EXPECT_NEAR(r[0].rect.right, 17674, 30);
        EXPECT_NEAR(r[0].rect.bottom, -1720, 30);
        // The strip, open at the top, its band and its divider, 0.4 mm wide.
        const std::vector<std::vector<platform::Point>> linien = {
            {{200, -100}, {200, -1300}},  {{200, -1300}, {17200, -1300}},  {{17200, -1300}, {17200, -100}},
            {{200, -300}, {17200, -300}}, {{12900, -300}, {12900, -1300}},
        };
        // Each segment is recorded on its own with its start and end point, so the open frame
        // takes three records; record 0 is the background.
        for (std::size_t i = 0; i < linien.size(); ++i) {
            EXPECT_EQ(r[1 + i].points, linien[i]) << i;
            EXPECT_EQ(r[1 + i].pen.width, 40);
            EXPECT_EQ(r[1 + i].pen.color, platform::rgb(0, 0, 0));
        }
        const std::pair<platform::Point, const char*> texte[] = {
            {{400, -450}, "Labor GmbH"}, {{400, -850}, "Zeile 2"}, {{13000, -450}, "Rechts"}, {{13000, -850}, "Seite"}};
        // The texts follow the background and the five segments, hence the offset of 6.
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& t = r[6 + i];
            EXPECT_EQ(t.kind, platform::RecordingDC::Kind::Text);
            EXPECT_EQ(t.text, texte[i].second);
            // The reference point is the upper left corner of the text, as set by the alignment,
            // and so does not depend on the font.
            EXPECT_EQ(t.reference, texte[i].first);
            EXPECT_EQ(t.font.face, schrift == 0 ? "Arial" : "Courier New");
            EXPECT_EQ(t.font.height, schrift == 0 ? 335 : 340);
        }
    }
}

} // namespace
} // namespace masterdata
