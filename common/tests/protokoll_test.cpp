/*
 * Tests the protocol record CProtokoll from its XML form to its rows, key data and export lines.
 * Records are built in memory or taken from fixture files, written, read back and compared field
 * by field. For the reader, each input goes both through ReadProtokollXml and through the element
 * tree walk in namespace referenz, and the two results must be equal down to the error code. The
 * later tests cover the accessors on the brace and bar data strings, the row storage, and the
 * tables that turn a test type and a column into a key data value.
 */
#include "common/protokoll.h"
#include "common/pruefart_eckdaten.h"
#include "common/tests/protokoll_referenz.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace common {
namespace {

// Opened in binary mode so that line ends and Windows-1252 bytes reach the reader as they are
// stored. A file that cannot be opened gives an empty text.
std::string readFixture(const std::string& name)
{
    std::ifstream in(std::string(LOR_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives n empty groups, so 2 gives "{}{}". The upgrade of old records pads the general data to 20
// groups, and the tests add the rest to the groups they spell out.
std::string emptyGeneralFields(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "{}";
    }
    return s;
}

// The numeric value is derived with leadingInt, as the document walk does it, so that a row built
// here equals the same row after a read. Layer and position stay empty unless the test sets them.
MESSUNG row(const std::string& lfdNr, const std::string& station, const std::string& text)
{
    MESSUNG m;
    m.lfdNr = lfdNr;
    m.lfdNrWert = leadingInt(lfdNr);
    m.station = station;
    m.text = text;
    return m;
}

CProtokoll sample()
{
    CProtokoll p;
    // Init empties both data texts, so it has to come before SetDaten.
    p.Init("P-1", "T-9", "1005");
    p.SetPruefunterartKuerzel(cp1252<"Lä">);
    // Characters XML must escape, Windows-1252 bytes, and field strings.
    p.SetDaten("{04010500|DIN 18134 \"neu\"}{B<1>|1+250|OK & UK|||||||0017-LP|20240131}",
               cp1252<"{}{}{a@b|c}{Ref}{}{³²°€}">);
    p.AddMessung(row("1", "1+250", "[EV2|45.1][EV2EV1|2.1]"));
    p.AddMessung(row("2", "", ""));
    // This row has characters that need escaping in its attributes too, not just in the element
    // text.
    MESSUNG third = row("3", "km <5>", "[EV2|50]");
    third.schicht = "\"oben\"";
    third.lage = "r & l";
    p.AddMessung(third);
    return p;
}

TEST(Protokoll, WrittenXmlReadsBackAndIsWrittenAgainByteForByte)
{
    const CProtokoll p = sample();
    const std::string xml = p.WriteXml();
    // rfind with start position 0 can match at the very beginning only, so this is a test for the
    // prefix. It fixes the order of the attributes and shows that a variant never set is written
    // as 0.
    EXPECT_EQ(xml.rfind(cp1252<"<protokoll version=\"0.0.2\" ID=\"P-1\" titel_ID=\"T-9\" pruefart_ID=\"1005\" "
                               "pruefart_VER=\"0\" pruefunterartKuerzel=\"Lä\">">,
                        0),
              0u)
        << xml;

    CProtokoll q;
    ASSERT_TRUE(q.ReadXml(xml));
    EXPECT_EQ(q.GetDatenAllgemein(), p.GetDatenAllgemein());
    EXPECT_EQ(q.GetDatenSpeziell(), p.GetDatenSpeziell());
    EXPECT_EQ(q.GetID(), "P-1");
    EXPECT_EQ(q.GetTitelID(), "T-9");
    EXPECT_EQ(q.GetPruefartID(), "1005");
    EXPECT_EQ(q.GetPruefart(), 1005);
    EXPECT_EQ(q.GetPruefunterartKuerzel(), cp1252<"Lä">);
    ASSERT_EQ(q.GetMessungenCount(), 3);
    // The rows are fetched into fresh objects in each pass, so nothing left from the row before
    // can hide a difference.
    for (int i = 0; i < 3; ++i) {
        MESSUNG a;
        MESSUNG b;
        p.GetMessung(i, a);
        q.GetMessung(i, b);
        EXPECT_EQ(a, b) << i;
    }
    // Writing the record that was read must give the same bytes, which also covers the escaping
    // and the Windows-1252 characters.
    EXPECT_EQ(q.WriteXml(), xml);
}

TEST(Protokoll, OldVersionIsUpgradedOnRead)
{
    CProtokoll p;
    ASSERT_TRUE(p.ReadXml(readFixture("protokoll_version_001.xml")));
    EXPECT_EQ(p.GetVersion(), "0.0.2");
    EXPECT_EQ(p.GetProtokollNr(), "0007");
    // Three groups are spelled out and 17 empty ones follow, which makes the 20 of an upgraded
    // record.
    EXPECT_EQ(p.GetDatenAllgemein(), "{0}{a|b|c|d|e|f|g|h|0007|20240131}{n}" + emptyGeneralFields(17));
    EXPECT_EQ(p.GetPruefartVER(), 1);
    EXPECT_EQ(p.GetEckdatenGruppe(), 1);
    EXPECT_NE(p.WriteXml().find("version=\"0.0.2\""), std::string::npos);

    // The upgrade drops the text before the first hyphen together with that hyphen, so "A-B-C"
    // becomes "B-C". With nothing before the hyphen, as in "-0042", or with no hyphen at all, the
    // number stays.
    const std::pair<const char*, const char*> nummern[] = {
        {"K-0042", "0042"}, {"-0042", "-0042"}, {"0042", "0042"}, {"A-B-C", "B-C"}, {"", ""}};
    for (const auto& [alt, neu] : nummern) {
        // Eight bars put the number at part 8 of group 1, both counted from 0, which is where the
        // upgrade looks for it.
        const std::string daten = CProtokoll::UpgradeDatenAllgemein(std::string("{}{||||||||") + alt + "}");
        EXPECT_EQ(GetDatenWert(daten, 1, 8), neu) << alt;
    }
}

TEST(Protokoll, MissingVariantAndRows)
{
    CProtokoll p;
    ASSERT_TRUE(p.ReadXml(readFixture("protokoll_ohne_variante.xml")));
    EXPECT_EQ(p.GetPruefartVER(), 0);
    EXPECT_EQ(p.GetPruefunterartKuerzel(), "");
    EXPECT_NE(p.WriteXml().find("pruefart_VER=\"0\""), std::string::npos);
    ASSERT_EQ(p.GetMessungenCount(), 3);
    MESSUNG m;
    p.GetMessung(0, m);
    EXPECT_EQ(m.lfdNr, "2");
    EXPECT_EQ(m.station, "a");
    EXPECT_EQ(m.schicht, "");
    p.GetMessung(1, m);
    EXPECT_EQ(m.lfdNr, "x");
    // A running number that does not begin with digits keeps its text and has the value 0.
    EXPECT_EQ(m.lfdNrWert, 0);
    EXPECT_EQ(m.text, "[EV2|2]");
    p.GetMessung(2, m);
    EXPECT_EQ(m.lfdNrWert, 1);
    EXPECT_EQ(m.text, "");
    // There are only three rows. An index past the end must reset m, which still holds the row
    // read before, and not leave it as it was.
    p.GetMessung(7, m);
    EXPECT_EQ(m, MESSUNG{});

    // Reading again replaces the rows instead of adding to them.
    ASSERT_TRUE(p.ReadXml(readFixture("protokoll_ohne_variante.xml")));
    EXPECT_EQ(p.GetMessungenCount(), 3);
}

// The children are searched in the order general data, special data, rows, and each search goes on
// from the last hit. An element that stands before that point is passed over, while a search
// without a hit does not move the position.
TEST(Protokoll, ChildrenOutOfOrderAreNotFound)
{
    CProtokoll p;
    ASSERT_TRUE(p.ReadXml(readFixture("protokoll_falsche_reihenfolge.xml")));
    EXPECT_EQ(p.GetDatenAllgemein(), "{allg}");
    EXPECT_EQ(p.GetDatenSpeziell(), "");
    EXPECT_EQ(p.GetMessungenCount(), 1);
}

TEST(Protokoll, BrokenInputIsRefused)
{
    for (const char* name : {"broken_protokoll_abgeschnitten.xml", "broken_kein_protokoll.xml"}) {
        // A full record is built anew for each file, so that the checks below can tell what a
        // refused read clears and what it leaves.
        CProtokoll p = sample();
        EXPECT_FALSE(p.ReadXml(readFixture(name))) << name;
        // A refused read is not without effect: both data texts are emptied, while the ID and the
        // rows keep their old values. A caller has to go by the return value before using the
        // record.
        EXPECT_EQ(p.GetDatenAllgemein(), "") << name;
        EXPECT_EQ(p.GetDatenSpeziell(), "") << name;
        EXPECT_EQ(p.GetID(), "P-1") << name;
        EXPECT_EQ(p.GetMessungenCount(), 3) << name;
    }
    CProtokoll p;
    EXPECT_FALSE(p.ReadXml(""));
    EXPECT_FALSE(p.ReadXml("kein xml"));
}

// The one-pass reader gives what the walk of the element tree gave, on well-formed records and
// on every kind of damage; the expected texts are spelled out where the case is about them.
TEST(Protokoll, OnePassReaderReadsAsTheDocumentWalk)
{
    // The root element is left open here. satz adds the daten element and closes both, while cases
    // that need another layout append their own ending.
    const std::string kopf = "<protokoll version=\"0.0.2\" ID=\"P1\" titel_ID=\"T\" pruefart_ID=\"1001\">";
    const auto satz = [&](const std::string& daten) { return kopf + "<daten>" + daten + "</daten></protokoll>"; };
    // A null pointer in allgemein or speziell means that the case says nothing about that text,
    // whereas "" demands an empty one. The error code and the number of rows are checked for each
    // case.
    struct Fall {
        const char* name;
        std::string xml;
        int fehler;
        const char* allgemein; // expected, when the case is about it
        const char* speziell;
        int zeilen;
    };
    // The checks after the loop pick cases 2, 6, 7 and 8 by index, so new cases belong behind
    // those. In the last case the length 38 is 17 for the start tag, 3 for the text with its NUL
    // and 18 for the end tag; without it the string would stop at the NUL.
    const Fall faelle[] = {
        {"written by the record", sample().WriteXml(), 0, nullptr, nullptr, 3},
        {"declaration, comments, processing instructions, blanks",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!-- c -->" +
             satz("<?pi x?><daten_allgemein>{a}<!-- c "
                  "-->{b}</daten_allgemein>\r\n<daten_speziell>{s}</daten_speziell>") +
             "<!-- nach -->\r\n",
         0, "{a}{b}", "{s}", 0},
        {"entities and character references",
         "<protokoll version=\"0.0.2\" ID=\"&lt;P&amp;1&gt;\" pruefunterartKuerzel=\"&quot;&apos;&#228;\"><daten>"
         "<daten_allgemein>&amp;&lt;&gt;&quot;&apos;&#65;&#x41;&#228;&#x20AC;&#8364;&#x4E00;</daten_allgemein>"
         "<daten_messungen><messung lfdNr=\"&#49;2\" lage=\"a&#9;b\">[K|&lt;1&gt;]</messung></daten_messungen>"
         "</daten></protokoll>",
         0, "&<>\"'AA\xe4\x80\x80?", "", 1},
        {"CDATA", satz("<daten_allgemein>{a}<![CDATA[<b>&amp;]]>{c}</daten_allgemein>"), 0, "{a}<b>&amp;{c}", "", 0},
        {"Windows-1252 bytes",
         satz(cp1252<"<daten_allgemein>{Maßnahme|Prüfer €Ÿ}</daten_allgemein>"
                     "<daten_messungen><messung station=\"äöü\">³</messung></daten_messungen>">),
         0, cp1252<"{Maßnahme|Prüfer €Ÿ}">, "", 1},
        {"CR LF and blanks kept in texts", satz("<daten_allgemein>\r\n {a}\r\n</daten_allgemein>"), 0, "\r\n {a}\r\n",
         "", 0},
        {"version 0.0.1 upgraded",
         "<protokoll version=\"0.0.1\"><daten><daten_allgemein>{0}{a|b|c|d|e|f|g|h|K-0007}</daten_allgemein>"
         "</daten></protokoll>",
         0, nullptr, "", 0},
        {"version 0.0.1 without daten_allgemein", "<protokoll version=\"0.0.1\"><daten/></protokoll>", 0, nullptr, "",
         0},
        {"version 0.0.1 without daten stays", "<protokoll version=\"0.0.1\" ID=\"x\"/>", 0, "", "", 0},
        {"special data before general data",
         satz("<daten_speziell>{s}</daten_speziell><daten_allgemein>{a}</daten_allgemein>"), 0, "{a}", "", 0},
        {"rows before special data, no general data",
         satz("<daten_messungen><messung/></daten_messungen><daten_speziell>{s}</daten_speziell>"), 0, "", "{s}", 0},
        {"rows before general data",
         satz("<daten_messungen><messung/></daten_messungen><daten_allgemein>{a}</daten_allgemein>"
              "<daten_messungen><messung/><messung/></daten_messungen>"),
         0, "{a}", "", 2},
        {"second of each ignored",
         satz("<daten_allgemein>{1}</daten_allgemein><daten_speziell>{2}</daten_speziell>"
              "<daten_allgemein>{3}</daten_allgemein><daten_speziell>{4}</daten_speziell>"
              "<daten_messungen><messung/></daten_messungen><daten_messungen><messung/><messung/></daten_messungen>"),
         0, "{1}", "{2}", 1},
        {"only the first daten",
         kopf + "<x/><daten><daten_speziell>{1}</daten_speziell></daten>"
                "<daten><daten_speziell>{2}</daten_speziell></daten></protokoll>",
         0, "", "{1}", 0},
        {"element with children has no text",
         satz("<daten_allgemein>{a}<b>{x}</b>{c}</daten_allgemein><daten_speziell><![CDATA[x]]><i/></daten_speziell>"
              "<daten_messungen><messung lfdNr=\"1\">[A|1]<i/>[B|2]</messung></daten_messungen>"),
         0, "", "", 1},
        {"rows elsewhere are not rows",
         satz("<daten_allgemein>{a}</daten_allgemein><messung/><daten_messungen><x><messung/></x>text<messung/>"
              "</daten_messungen>"),
         0, nullptr, "", 1},
        {"names are case-sensitive", kopf + "<Daten><daten_allgemein>{a}</daten_allgemein></Daten></protokoll>", 0, "",
         "", 0},
        {"other root", "<protokol ID=\"1\"><daten/></protokol>", ENOMSG, nullptr, nullptr, 0},
        {"empty text", "", ENOMSG, nullptr, nullptr, 0},
        {"only a declaration", "<?xml version=\"1.0\"?>\r\n", ENOMSG, nullptr, nullptr, 0},
        {"cut short", sample().WriteXml().substr(0, 200), EBADMSG, nullptr, nullptr, 0},
        {"cut in an attribute", "<protokoll ID=\"P", EBADMSG, nullptr, nullptr, 0},
        {"wrong end tag", satz("<daten_allgemein>{a}</daten_speziell>"), EBADMSG, nullptr, nullptr, 0},
        {"bare ampersand", satz("<daten_allgemein>a & b</daten_allgemein>"), EBADMSG, nullptr, nullptr, 0},
        {"unknown entity", satz("<daten_allgemein>&auml;</daten_allgemein>"), EBADMSG, nullptr, nullptr, 0},
        {"bad reference in an attribute", "<protokoll ID=\"&#xZZ;\"/>", EBADMSG, nullptr, nullptr, 0},
        {"less-than in an attribute", "<protokoll ID=\"<\"/>", EBADMSG, nullptr, nullptr, 0},
        {"duplicate attribute", "<protokoll ID=\"1\" ID=\"2\"/>", EBADMSG, nullptr, nullptr, 0},
        {"document type", "<!DOCTYPE protokoll><protokoll/>", EBADMSG, nullptr, nullptr, 0},
        {"second root", "<protokoll/><protokoll/>", EBADMSG, nullptr, nullptr, 0},
        {"text after the root", "<protokoll/>x", EBADMSG, nullptr, nullptr, 0},
        {"damage after the data", satz("<daten_allgemein>{a}</daten_allgemein>") + "<", EBADMSG, nullptr, nullptr, 0},
        {"unclosed CDATA", satz("<daten_allgemein><![CDATA[x</daten_allgemein>"), EBADMSG, nullptr, nullptr, 0},
        {"unclosed comment", satz("<!-- x"), EBADMSG, nullptr, nullptr, 0},
        {"NUL byte in a text", satz(std::string("<daten_allgemein>a\0b</daten_allgemein>", 38)), 0, nullptr, nullptr,
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const referenz::Gelesen gelesen = referenz::FelderVon(ReadProtokollXml(f.xml));
        // On an error FelderVon fills in nothing but the code, so refused inputs are equal as soon
        // as both readers give the same code. On success every field and row has to agree.
        EXPECT_EQ(gelesen, referenz::LiesUeberDokument(f.xml));
        EXPECT_EQ(gelesen.fehler, f.fehler);
        // The test for null is needed because a std::string must not be compared with a null
        // pointer.
        if (f.allgemein) {
            EXPECT_EQ(gelesen.allgemein, f.allgemein);
        }
        if (f.speziell) {
            EXPECT_EQ(gelesen.speziell, f.speziell);
        }
        // For a refused input this is 0, since no rows are taken over then.
        EXPECT_EQ(gelesen.messungen.size(), std::size_t(f.zeilen));
    }
    // The upgrade of old records, spelled out.
    const referenz::Gelesen alt = referenz::FelderVon(ReadProtokollXml(faelle[6].xml));
    EXPECT_EQ(alt.version, "0.0.2");
    // Two groups come from the record and 18 are added, 20 in all, and "K-0007" has lost its
    // prefix.
    EXPECT_EQ(alt.allgemein, "{0}{a|b|c|d|e|f|g|h|0007}" + emptyGeneralFields(18));
    // With a daten element but no general data the upgrade starts from an empty text and gives 20
    // empty groups.
    EXPECT_EQ(referenz::FelderVon(ReadProtokollXml(faelle[7].xml)).allgemein, emptyGeneralFields(20));
    // The upgrade happens inside the daten element. A record without one keeps its old version
    // number.
    EXPECT_EQ(referenz::FelderVon(ReadProtokollXml(faelle[8].xml)).version, "0.0.1");
    // The expected text of this case in the table shows the character set: references 228 and 8364
    // become the Windows-1252 bytes E4 and 80, while 4E00 has no place there and becomes a
    // question mark.
    const referenz::Gelesen entities = referenz::FelderVon(ReadProtokollXml(faelle[2].xml));
    EXPECT_EQ(entities.id, "<P&1>");
    EXPECT_EQ(entities.kuerzel, cp1252<"\"'ä">);
    ASSERT_EQ(entities.messungen.size(), 1u);
    // Reference 49 is the digit 1, which joins the plain 2 behind it, so references are resolved
    // before the number is taken.
    EXPECT_EQ(entities.messungen[0].lfdNr, "12");
    EXPECT_EQ(entities.messungen[0].lfdNrWert, 12);
    EXPECT_EQ(entities.messungen[0].lage, "a\tb");
    EXPECT_EQ(entities.messungen[0].text, "[K|<1>]");
}

// Records in the form the writer gives them are read straight from their text: that reading and
// its way back to the full reader at any other form give what the walk of the element tree
// gives, for the written records (with references and without) and for every one-byte change of
// them.
TEST(Protokoll, WrittenFormReadsAsTheDocumentWalkAlsoChanged)
{
    // The four records differ in what the reader meets: rows with a line break in the data, empty
    // attributes, the old version, and texts full of references.
    CProtokoll mitZeilen;
    mitZeilen.Init("P7", "T2", "1003");
    mitZeilen.SetPruefunterartKuerzel(cp1252<"Ä">);
    mitZeilen.SetDaten("{x}{Bereich 1|1+250|S|links|||||0042|20240131}{Notiz\r\nzweite Zeile}", "{0}{1}{Dichte}");
    mitZeilen.AddMessung(row("1", "1+250", "[EV1|20,5][EV2|45,0]"));
    mitZeilen.AddMessung(row("2", "", ""));
    mitZeilen.AddMessung(row("10b", "km 5", "[EV2|50]"));
    CProtokoll leer;
    leer.Init("", "", "");
    CProtokoll alt;
    alt.Init("A", "T", "1000");
    // Init sets the version to 0.0.2, so the old one has to be put in afterwards.
    alt.SetVersion("0.0.1");
    alt.SetDaten("{0}{a|b|c|d|e|f|g|h|K-0007}", "");
    CProtokoll mitReferenzen = sample();
    for (const CProtokoll* p : {&mitZeilen, &leer, &alt, &mitReferenzen}) {
        const std::string xml = p->WriteXml();
        EXPECT_EQ(referenz::FelderVon(ReadProtokollXml(xml)), referenz::LiesUeberDokument(xml)) << xml;
        // At each position one byte is left out, then each of the 12 characters below is put in
        // its place and also inserted before it: 1 + 12 + 12 = 25 variants per byte. The
        // characters are those that matter to XML syntax plus two plain letters, so that names and
        // values get damaged too.
        for (std::size_t i = 0; i < xml.size(); ++i) {
            std::vector<std::string> varianten{xml.substr(0, i) + xml.substr(i + 1)};
            for (const char c : std::string("<>/&\"'= \r\tax")) {
                varianten.push_back(xml.substr(0, i) + c + xml.substr(i + 1));
                varianten.push_back(xml.substr(0, i) + c + xml.substr(i));
            }
            for (const std::string& v : varianten) {
                const referenz::Gelesen gelesen = referenz::FelderVon(ReadProtokollXml(v));
                // Compared by hand so that the test ends at the first difference. An expectation
                // here would go on and could report thousands of variants.
                if (gelesen != referenz::LiesUeberDokument(v)) {
                    ADD_FAILURE() << "differs from the document walk: " << v;
                    return;
                }
            }
        }
    }
    // The old version comes upgraded also from the straight reading.
    const referenz::Gelesen gelesen = referenz::FelderVon(ReadProtokollXml(alt.WriteXml()));
    EXPECT_EQ(gelesen.version, "0.0.2");
    EXPECT_EQ(gelesen.allgemein, "{0}{a|b|c|d|e|f|g|h|0007}" + emptyGeneralFields(18));
}

TEST(Protokoll, DataGettersAndSetters)
{
    CProtokoll p;
    // Group 1 holds the number at part 8 and the date at part 9, counted from 0: b is part 0, i is
    // part 7.
    p.SetDaten("{a}{b|c|d|e|f|g|h|i|0042|20240131}", "{}{}{}{r1|r2}");
    EXPECT_EQ(p.GetProtokollNr(), "0042");
    EXPECT_EQ(p.GetPruefdatum(), "20240131");
    EXPECT_EQ(p.GetPruefdatumText(), "31.01.2024");
    // The line is put together from the number, group 1 of the general data and group 3 of the
    // special data, each in square brackets.
    EXPECT_EQ(p.GetBezugsZeile(), "[0042][b|c|d|e|f|g|h|i|0042|20240131][r1|r2]");

    p.SetProtokollNr("0043-L|P");
    EXPECT_EQ(p.GetDatenAllgemein(), "{a}{b|c|d|e|f|g|h|i|0043-L|P|20240131}");
    p.SetDaten("{x}{}{}", "");
    p.SetPruefdatum("20231224");
    // Setting part 9 of an empty group creates the nine empty parts before it, hence nine bars.
    // The groups around it stay untouched.
    EXPECT_EQ(p.GetDatenAllgemein(), "{x}{|||||||||20231224}{}");
    EXPECT_EQ(p.GetPruefdatumText(), "24.12.2023");
    p.SetDaten("", "");
    EXPECT_EQ(p.GetPruefdatumText(), "");
}

TEST(Protokoll, CopyKeepsEveryFieldAndRow)
{
    CProtokoll a = sample();
    CProtokoll b;
    // The target already has a row. Equal XML after the assignment shows that rows are replaced
    // and not appended.
    b.AddMessung(row("9", "", ""));
    b = a;
    EXPECT_EQ(b.WriteXml(), a.WriteXml());
    EXPECT_EQ(b.GetEckdatenGruppe(), a.GetEckdatenGruppe());
    CProtokoll& selbst = a; // assigned to itself through another name
    // Clearing the target before copying would lose the rows here, as source and target are the
    // same object.
    a = selbst;
    EXPECT_EQ(a.GetMessungenCount(), 3);
}

TEST(Protokoll, CompactRowsGiveBackExactlyWhatWasStored)
{
    // Empty fields before, between and after full ones, NUL and Windows-1252 bytes, a long text,
    // and a stored running-number value that is not the one its text reads as.
    MESSUNG leer;
    // The lengths are given because the texts contain NUL bytes. The last one, 6, also takes in
    // the literal's own terminator, so that text ends in a NUL as well.
    MESSUNG nul = row(std::string("1\0", 2), std::string("\0", 1), std::string("[A|\0]", 6));
    MESSUNG bytes = row(cp1252<"ÿ">, cp1252<"km €">, cp1252<"[ä|³]">);
    bytes.schicht = cp1252<"Ÿ oben">;
    bytes.lage = "r & l";
    // With 70001 characters the text is longer than a 16-bit length could express.
    MESSUNG lang = row("12", "", std::string(70000, 'x') + "|");
    lang.lfdNrWert = -7;
    MESSUNG nurLage;
    nurLage.lage = "l";
    // The order matters: the checks further down name rows by index, with the empty running number
    // at 0, 2, 5 and 6.
    const std::vector<MESSUNG> zeilen = {leer, nul, leer, bytes, lang, nurLage, leer};

    CProtokoll p;
    p.Init("P", "T", "1001");
    for (const MESSUNG& m : zeilen)
        p.AddMessung(m);
    // The copy is made before any row is read, and its rows are checked next to those of the
    // original.
    CProtokoll kopie = p;
    CProtokoll gelesen;
    ASSERT_TRUE(gelesen.ReadXml(p.WriteXml()));
    ASSERT_EQ(p.GetMessungenCount(), int(zeilen.size()));
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        SCOPED_TRACE(i);
        MESSUNG m;
        p.GetMessung(int(i), m);
        EXPECT_EQ(m, zeilen[i]);
        kopie.GetMessung(int(i), m);
        EXPECT_EQ(m, zeilen[i]);
        // Read back from the XML the value is the one the running number reads as; NUL bytes
        // stay as they were written.
        gelesen.GetMessung(int(i), m);
        MESSUNG erwartet = zeilen[i];
        // This changes only the long row, whose stored -7 becomes the 12 that its text reads as.
        erwartet.lfdNrWert = leadingInt(erwartet.lfdNr);
        EXPECT_EQ(m, erwartet);
    }
    // The export line of a row is found by its running number; an unknown one has empty cells.
    EXPECT_EQ(p.GetMessungsZeile(cp1252<"ÿ">, false).find(cp1252<"|||km €|Ÿ oben|r & l|">), 0u);
    EXPECT_EQ(p.GetMessungsZeile("fehlt", false).rfind("|||||||||", 0), 0u);
    // The empty running number stands four times (rows 0, 2, 5, 6): davor picks among them in
    // stored order, one past the last gives empty cells.
    EXPECT_EQ(p.GetGleicheNummerDavor(5), 2);
    // Row 5 has two earlier rows with the same number, 0 and 2, hence the 2 above. The number of
    // row 3 occurs once and index 99 does not exist; both give 0.
    EXPECT_EQ(p.GetGleicheNummerDavor(3), 0);
    EXPECT_EQ(p.GetGleicheNummerDavor(99), 0);
    // davor counts from 0, so 2 means the third of the four, row 5, which has nothing but a
    // position: three empty cells, empty station and layer, then "l".
    EXPECT_EQ(p.GetMessungsZeile("", false, 2).rfind("|||||l|", 0), 0u);
    EXPECT_EQ(p.GetMessungsZeile("", false, 3).rfind("||||||", 0), 0u);
    EXPECT_EQ(p.GetMessungsZeile("", false, 4), p.GetMessungsZeile("fehlt", false));

    p.RemoveAllMessungen();
    EXPECT_EQ(p.GetMessungenCount(), 0);
    // A row added after clearing must take index 0 and come back complete, with nothing left over
    // from the rows before.
    p.AddMessung(bytes);
    MESSUNG m;
    p.GetMessung(0, m);
    EXPECT_EQ(m, bytes);
}

TEST(Protokoll, InitAndKeyDataGroups)
{
    // Types without a group of their own, such as 1003 and 9001, fall into group 0, and so does a
    // type that is no number. Init still returns true for them.
    const std::pair<const char*, int> gruppen[] = {
        {"1000", 7}, {"1001", 1}, {"1002", 1}, {"1007", 1}, {"1006", 10}, {"1008", 4}, {"1009", 2}, {"1010", 3},
        {"1013", 9}, {"1015", 6}, {"1016", 8}, {"1017", 5}, {"1020", 11}, {"1003", 0}, {"9001", 0}, {"x", 0}};
    for (const auto& [art, gruppe] : gruppen) {
        CProtokoll p;
        // Filled beforehand so that the empty texts below show that Init clears them.
        p.SetDaten("{x}", "{y}");
        EXPECT_TRUE(p.Init("I", "T", art));
        EXPECT_EQ(p.GetEckdatenGruppe(), gruppe) << art;
        EXPECT_EQ(p.GetVersion(), "0.0.2");
        EXPECT_EQ(p.GetDatenAllgemein(), "");
        EXPECT_EQ(p.GetDatenSpeziell(), "");
    }
}

TEST(Protokoll, MesswertAndStationSortKey)
{
    // The first entry with the key wins, so the later 50 is not seen. The key must match in case.
    EXPECT_EQ(GetMesswert("[EV2|45.1][EV2|50]", "EV2"), "45.1");
    EXPECT_EQ(GetMesswert("[EV2|45.1]", "ev2"), "");
    // An empty pair of brackets ends the search, so B behind it is not found.
    EXPECT_EQ(GetMesswert("[A|1][][B|2]", "B"), "");
    EXPECT_EQ(GetMesswert("", "A"), "");

    // A station of digits with a plus, comma or minus is read with that sign as the decimal point:
    // "1+250" is 1.25 and "-3" is 0.3. Five digits before the point and four after it make text
    // order equal to number order, so 2 sorts before 12. Stations with letters come back
    // unchanged.
    const std::pair<const char*, const char*> stationen[] = {{"km 1+250", "km 1+250"}, {"1,5", "00001.5000"},
                                                             {"1+250", "00001.2500"},  {"-3", "00000.3000"},
                                                             {"1+250a", "1+250a"},     {"", ""},
                                                             {"12", "00012.0000"}};
    for (const auto& [station, key] : stationen) {
        EXPECT_EQ(MakeStationSortKey(station), key) << station;
    }
}

TEST(Protokoll, KeyDataColumns)
{
    CProtokoll p;
    p.Init("I", "T", "1005");
    // Group 1 feeds the columns from 3 on with the column being the part plus 3: "Ton" is part 4
    // and shows in column 7, "Schulz" is part 13 and shows in column 16. The parts st, sch and la
    // are there to show that columns 4 to 6 take the row's values instead.
    p.SetDaten("{}{Abschnitt 1|st|sch|la|Ton|Grube|nass|frei|0017-LP|20240131|08:00|09:00|Meier|Schulz}{Notiz}", "");
    MESSUNG m = row("1", "1+250", "[EV2|45.1][EV2EV1|2.10][RPR|0.0005]");
    m.schicht = "OK";
    m.lage = "links";

    EXPECT_EQ(p.GetEckdatenWert(3, m), "Abschnitt 1");
    EXPECT_EQ(p.GetEckdatenWert(4, m), "1+250");
    EXPECT_EQ(p.GetEckdatenWert(5, m), "OK");
    EXPECT_EQ(p.GetEckdatenWert(6, m), "links");
    EXPECT_EQ(p.GetEckdatenWert(7, m), "Ton");
    EXPECT_EQ(p.GetEckdatenWert(10, m), "frei");
    // The number follows a prefix and a hyphen. No prefix is given in this call, so the hyphen
    // stands first; "AB" below gives "AB-0017-LP".
    EXPECT_EQ(p.GetEckdatenWert(11, m), "-0017-LP");
    EXPECT_EQ(p.GetEckdatenWert(12, m), "31.01.2024");
    EXPECT_EQ(p.GetEckdatenWert(13, m), "08:00");
    EXPECT_EQ(p.GetEckdatenWert(16, m), "Schulz");
    EXPECT_EQ(p.GetEckdatenWert(26, m), "45.1"); // group 0, column 26: kind 18 EV2
    EXPECT_EQ(p.GetEckdatenWert(28, m), "2.10"); // kind 19 EV2EV1
    EXPECT_EQ(p.GetEckdatenWert(99, m), "");     // read as column 0
    EXPECT_EQ(GetEckdatenArtVonSpalte(0, 17), 23);
    EXPECT_EQ(GetEckdatenArtVonSpalte(2, 25), 0);
    // Group 12 lies beyond the groups Init assigns and gives the same kind as group 0 does for
    // this column.
    EXPECT_EQ(GetEckdatenArtVonSpalte(12, 17), 23);

    std::string text;
    std::string sort;
    // GetEckdatum takes a kind where GetEckdatenWert takes a column, and the two counts part ways:
    // column 28 is EV2EV1 above, kind 28 is the note at the end of this test. It fills both a text
    // to show and a key to sort by.
    p.GetEckdatum("AB", 11, m, text, sort);
    EXPECT_EQ(text, "AB-0017-LP");
    p.GetEckdatum("", 12, m, text, sort);
    // The sort key keeps the year first, as stored, while the shown text is 31.01.2024.
    EXPECT_EQ(sort, "20240131");
    p.GetEckdatum("", 4, m, text, sort);
    EXPECT_EQ(sort, "00001.2500");
    p.GetEckdatum("", 18, m, text, sort);
    // Measured values are padded to seven digits before the point and four after it, so that 45.1
    // sorts before 100 as text.
    EXPECT_EQ(sort, "0000045.1000");
    p.GetEckdatum("", 22, m, text, sort);
    EXPECT_EQ(sort, "0.0005"); // too small for the number form
    p.GetEckdatum("", 7, m, text, sort);
    // Plain texts are sorted in upper case, so that case makes no difference to the order.
    EXPECT_EQ(sort, "TON");
    p.GetEckdatum("", 28, m, text, sort);
    EXPECT_EQ(text, "Notiz");
}

// The key data of a test type's own data come from the reader the type registered: after the
// row's named value for a measured kind, unless the type takes that kind from its data alone.
TEST(Protokoll, KeyDataFromTheReaderOfTheTestType)
{
    // Reads group 4 of the special data, using the kind itself as the part number, and answers for
    // three kinds only. An empty string means that it has nothing for the kind.
    const auto leser = [](const CVersuchData& daten, int art) {
        return art == 21 || art == 29 || art == 71 ? daten.GetSpeziellWert(4, art) : std::string();
    };
    constexpr int kArt = 9007; // a type no program registers a reader for
    std::string speziell;
    // Gives each of the three kinds a text of its own, such as "eigen21" at part 21, so that a
    // result tells which part it was read from.
    for (int teil : {21, 29, 71})
        speziell = setDatenWert(speziell, 4, teil, "eigen" + std::to_string(teil));
    CProtokoll p;
    p.Init("I", "T", std::to_string(kArt));
    p.SetDaten("", speziell);
    const MESSUNG leer;
    // WOPT is the row's name for kind 21 and VERDR the one for kind 29. Kind 71 has no value in
    // the row.
    const MESSUNG m = row("1", "", "[WOPT|11.0][VERDR|0.9]");
    const auto eckdatum = [&p](int art, const MESSUNG& zeile) {
        std::string text;
        std::string sort;
        p.GetEckdatum("", art, zeile, text, sort);
        return text;
    };

    EXPECT_EQ(eckdatum(71, leer), ""); // no reader: nothing but the general data and the rows
    EXPECT_EQ(eckdatum(21, m), "11.0");
    EXPECT_EQ(FindEckdaten(kArt), nullptr);

    // The list names the kinds for which the row is not asked at all, here 29, although the row
    // has a VERDR value.
    registerEckdaten(kArt, leser, {29});
    EXPECT_EQ(eckdatum(71, leer), "eigen71");
    EXPECT_EQ(eckdatum(21, m), "11.0"); // the row's value comes first
    EXPECT_EQ(eckdatum(21, leer), "eigen21");
    EXPECT_EQ(eckdatum(29, m), "eigen29"); // taken from the type's data alone
    EXPECT_EQ(eckdatum(17, m), "");
    // The registrations are shared by the whole program, so this holds only while no other type is
    // registered. The braces make a list with the one element kArt, not one of that length.
    EXPECT_EQ(registrierteEckdaten(), std::vector<int>{kArt});

    // Registering a null reader removes the type and with it the rule for kind 29, which comes
    // from the row again below. It also leaves the shared registry empty for tests that follow.
    registerEckdaten(kArt, nullptr);
    EXPECT_EQ(eckdatum(71, leer), "");
    EXPECT_EQ(eckdatum(29, m), "0.9");
    EXPECT_TRUE(registrierteEckdaten().empty());
}

TEST(Protokoll, KeyDataTables)
{
    // The table holds C strings, so the contents are compared and not the pointers.
    EXPECT_STREQ(GetEckdatenArt(18).key, "EV2");
    EXPECT_STREQ(GetEckdatenArt(1).caption, cp1252<"Prüfart">);
    EXPECT_STREQ(GetEckdatenArt(70).unit, cp1252<"kg/m³">);
    EXPECT_EQ(GetEckdatenArt(40).width, 60);
    // A kind outside the table is answered with entry 0.
    EXPECT_EQ(GetEckdatenArt(99).width, GetEckdatenArt(0).width);

    CProtokoll p;
    // The same object is filled again for each type below, so texts of an earlier type must not
    // remain.
    EckdatenSpalten s;
    p.Init("I", "T", "1003");
    p.GetEckdatenSpalten(s);
    EXPECT_EQ(s.gruppe, 0);
    EXPECT_EQ(s.texte[0], cp1252<"Verdichtungsprüfungen">);
    EXPECT_EQ(s.texte[32], cp1252<"[MN/m²]">);
    EXPECT_EQ(s.texte[23], "");
    // A Proctor test with over-size: the unit under the density reads as the list has always
    // shown it.
    p.Init("I", "T", "1001");
    p.SetEckdatenGruppe();
    p.GetEckdatenSpalten(s);
    EXPECT_EQ(s.gruppe, 1);
    EXPECT_EQ(s.texte[27], "[g/cm3]");
    EXPECT_EQ(s.texte[30], "[g/cm]");
    p.Init("I", "T", "1000");
    p.GetEckdatenSpalten(s);
    EXPECT_EQ(s.gruppe, 7);
    EXPECT_EQ(s.texte[37], cp1252<"[°]">);
    EXPECT_EQ(s.texte[0], "Siebweite bei den Durchgangssummen");
    p.Init("I", "T", "1020");
    p.GetEckdatenSpalten(s);
    EXPECT_EQ(s.texte[2], "Betreff");
    // The call before left the sieve caption here, so an empty text shows that GetEckdatenSpalten
    // also clears the columns it does not fill.
    EXPECT_EQ(s.texte[0], "");
}

} // namespace
} // namespace common
