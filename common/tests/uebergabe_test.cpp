/*
 * Takes hand-over records from struct to XML text to file and back, and checks which error code
 * broken input or an unsuitable file gives. A clock that stands still makes the file names
 * predictable, and the tests that touch files work in a temporary folder of their own. One sample
 * record feeds the round trips, the refusals and the comparisons, in which the writer and the
 * parser are held against reference versions from testsupport.
 */
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll_uebergabe.h"
#include "common/testsupport/dateien.h"
#include "common/testsupport/uebergabe_navigiert.h"
#include "common/testsupport/uebergaben.h"
#include "platform/core/cp1252_literal.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace common {
namespace {

namespace fs = std::filesystem;
using testsupport::readBytes;
using testsupport::writeBytes;

// Stands still, so that several writes fall into the same second and the expected file names can
// be written out as literals.
class FesteUhr : public platform::Clock {
public:
    FesteUhr()
    {
        std::tm tm{};
        // tm_year counts from 1900 and tm_mon from 0, so 124, 2, 1 shows as 240301 in a file name
        // and the time as 081559. Second 59 makes a step to the next second carry into the minute.
        tm.tm_year = 124, tm.tm_mon = 2, tm.tm_mday = 1, tm.tm_hour = 8, tm.tm_min = 15, tm.tm_sec = 59;
        // With -1 mktime finds out itself whether daylight saving time applies; a wrong fixed
        // value could shift the hour in the expected names.
        tm.tm_isdst = -1;
        t = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    }
    std::chrono::system_clock::time_point now() const override { return t; }
    std::chrono::system_clock::time_point t;
};

// A measure hand-over with every kind of content: Windows-1252 text, characters XML escapes,
// line ends in a value, several titles and offsets.
MassnahmenUebergabe beispielMassnahmenUebergabe()
{
    MassnahmenUebergabe u;
    u.infos = testsupport::beispielMassnahme();
    // A conforming XML parser turns a bare CR LF into LF, so this value shows whether line ends
    // survive the round trip.
    u.infos.massnahme_fusstext = "Zeile 1\r\nZeile 2 <&> \"x\"";
    // Has to come back as plain text: neither the tags may become elements nor the reference be
    // resolved once too often.
    u.infos.metameta = "<a>&amp;</a>";
    u.titel = {"T1|Damm|1|", cp1252<"T2|Brücke & Weg|2|Notiz">};
    u.gewaehlteTitel = {"T1", "T2"};
    // The middle offset is the largest std::int32_t, the upper edge that is still accepted. The
    // values are unsorted, so the round trip also shows that their order is kept.
    u.protokollPositionen = {6, 2147483647, 300};
    return u;
}

TEST(UebergabeDateiTest, HandOversOfOneSecondGetTheirOwnFilesWithTheDeclaration)
{
    testsupport::TempFolder dir;
    FesteUhr uhr;
    // The contents below are compared with the constant itself and would not notice a change of
    // its text; a changed length shows here.
    EXPECT_EQ(kXmlDeklaration.size(), 47u);
    auto erste = WriteUebergabeDatei(dir.path(), "", ".m2p.xml", "<erste/>", uhr);
    auto zweite = WriteUebergabeDatei(dir.path(), "", ".m2p.xml", "<zweite/>", uhr);
    // Another suffix and extension make another name, so this file keeps second 59 although the
    // clock's second is already taken for .m2p.xml.
    auto dritte = WriteUebergabeDatei(dir.path(), "_3", ".pue2pp.xml", "<dritte/>", uhr);
    ASSERT_TRUE(erste && zweite && dritte);
    // The first file takes the clock's own second. One more carries over, 08:15:59 to 08:16:00,
    // hence 081600 and not 081560.
    EXPECT_EQ(erste.value(), "240301081559.m2p.xml");
    EXPECT_EQ(zweite.value(), "240301081600.m2p.xml"); // the next free second; the first stays
    EXPECT_EQ(dritte.value(), "240301081559_3.pue2pp.xml");
    // Read only after the later writes, so this also shows that the second hand-over did not
    // overwrite the first.
    EXPECT_EQ(dir.get(erste.value()), std::string(kXmlDeklaration) + "<erste/>");
    EXPECT_EQ(dir.get(zweite.value()), std::string(kXmlDeklaration) + "<zweite/>");

    // A folder that is not there: an error, and nothing written anywhere.
    EXPECT_FALSE(WriteUebergabeDatei(dir / "fehlt", "", ".m2p.xml", "<x/>", uhr));
}

TEST(MassnahmenUebergabeTest, WhatIsWrittenIsReadBack)
{
    testsupport::TempFolder dir;
    const MassnahmenUebergabe u = beispielMassnahmenUebergabe();
    auto pfad = WriteMassnahmenUebergabe(dir.path(), u, FesteUhr());
    ASSERT_TRUE(pfad) << pfad.error().message;
    // The result is the full path here, whereas WriteProtokollUebergabe and WriteUebergabeDatei
    // give the bare file name.
    EXPECT_EQ(pfad.value(), dir / "240301081559.m2p.xml");
    EXPECT_EQ(readBytes(pfad.value()), std::string(kXmlDeklaration) + BuildMassnahmenUebergabe(u));

    auto gelesen = ReadMassnahmenUebergabe(pfad.value());
    ASSERT_TRUE(gelesen) << gelesen.error().message;
    EXPECT_EQ(gelesen.value().infos, u.infos);
    EXPECT_EQ(gelesen.value().titel, u.titel);
    EXPECT_EQ(gelesen.value().gewaehlteTitel, u.gewaehlteTitel);
    EXPECT_EQ(gelesen.value().protokollPositionen, u.protokollPositionen);
    // The tree is kept as XML text including its own tag. With start position 0, rfind can match
    // only at the beginning, so this is a "starts with".
    EXPECT_EQ(gelesen.value().titelbaum.rfind("<titelbaum>", 0), 0u);

    // One title alone: no chosen titles at all.
    MassnahmenUebergabe allein = u;
    allein.gewaehlteTitel.clear();
    // The empty list still has to be written as an element, because the parser refuses a text
    // without gewaehlteTitel.
    EXPECT_NE(BuildMassnahmenUebergabe(allein).find("<gewaehlteTitel/>"), std::string::npos);
    EXPECT_TRUE(ParseMassnahmenUebergabe(BuildMassnahmenUebergabe(allein)).value().gewaehlteTitel.empty());
}

TEST(MassnahmenUebergabeTest, RefusalsAndWhatIsLeftOut)
{
    const std::string gut = BuildMassnahmenUebergabe(beispielMassnahmenUebergabe());
    // An unclosed root is not well-formed XML and gives one code; a well-formed text with another
    // root gives the other.
    EXPECT_EQ(ParseMassnahmenUebergabe("<protokolle4uebersicht>").error().code, kUebergabeKeinXml);
    EXPECT_EQ(ParseMassnahmenUebergabe("<andere/>").error().code, kUebergabeOhneElement);
    for (const char* element : {"titelbaum", "gewaehlteTitel", "protokolle"}) {
        std::string ohne = gut;
        const std::string name = element;
        // Both tags are renamed, so the XML stays well-formed and only the element is missing. The
        // lengths cover the brackets: for titelbaum 9 + 2 = 11 characters here and 12 for the end
        // tag. The sample needs content in all three lists, since an empty one is written as a
        // single tag, which find would miss, and replace would then throw.
        ohne.replace(ohne.find("<" + name + ">"), name.size() + 2, "<x" + name + ">");
        ohne.replace(ohne.find("</" + name + ">"), name.size() + 3, "</x" + name + ">");
        const auto r = ParseMassnahmenUebergabe(ohne);
        ASSERT_FALSE(r) << element;
        EXPECT_EQ(r.error().code, kUebergabeOhneElement) << element;
    }
    // Offsets no record can have are left out; text without digits reads as 0.
    const auto r = ParseMassnahmenUebergabe(
        "<protokolle4uebersicht><titelbaum/><gewaehlteTitel/><protokolle><protokoll_pos>-1</protokoll_pos>"
        "<protokoll_pos>2147483648</protokoll_pos><protokoll_pos>abc</protokoll_pos><protokoll_pos>42x"
        "</protokoll_pos></protokolle></protokolle4uebersicht>");
    ASSERT_TRUE(r);
    // Of the four entries -1 and 2147483648 fall outside 0 to 2147483647 and vanish, abc gives 0,
    // and 42x gives its leading digits.
    EXPECT_EQ(r.value().protokollPositionen, (std::vector<std::int32_t>{0, 42}));
    // The values only in the order of the format: one that stands before an earlier one reads
    // as empty.
    const auto vertauscht = ParseMassnahmenUebergabe(
        "<protokolle4uebersicht><massnahme_bezeichnung>B</massnahme_bezeichnung><massnahme_ID>I</massnahme_ID>"
        "<titelbaum/><gewaehlteTitel/><protokolle/></protokolle4uebersicht>");
    ASSERT_TRUE(vertauscht);
    // The ID is found although another value stands before it; the B in front of it is lost
    // without the parse failing.
    EXPECT_EQ(vertauscht.value().infos.massnahme_ID, "I");
    EXPECT_EQ(vertauscht.value().infos.massnahme_bezeichnung, "");
}

// The writer gives the bytes of the document built element by element, with and without
// offsets, titles and chosen titles, and with values that look like the list's own tags.
TEST(MassnahmenUebergabeTest, WrittenAsTheDocumentBuilderWritesIt)
{
    MassnahmenUebergabe u = beispielMassnahmenUebergabe();
    const auto gleich = [](const MassnahmenUebergabe& x) {
        // A failure is reported with this line for each call of the lambda, so the compared texts
        // have to tell which record it was.
        EXPECT_EQ(BuildMassnahmenUebergabe(x), testsupport::MassnahmenUebergabeGebaut(x));
    };
    gleich(u);
    // These values must reach the output escaped; a writer that looked for its list by the raw tag
    // would stumble over them.
    u.infos.metameta = "<protokolle/>\r\n";
    u.infos.massnahme_fusstext = "</protokolle>";
    gleich(u);
    // The changes add up from here on: each comparison works on the record the previous one left,
    // down to one without offsets and titles.
    u.protokollPositionen = {0};
    gleich(u);
    u.protokollPositionen.clear();
    gleich(u);
    u.titel.clear();
    u.gewaehlteTitel.clear();
    gleich(u);
    gleich(MassnahmenUebergabe{});
}

// The one-pass reader gives what walking the element tree gives, on texts the overview never
// writes: elements out of order, twice, nested, with comments, CDATA and references, text beside
// children, a second "protokolle", offsets with children.
TEST(MassnahmenUebergabeTest, OnePassReadingEqualsTheNavigatedReading)
{
    const std::string gut = BuildMassnahmenUebergabe(beispielMassnahmenUebergabe());
    const std::string w = "<protokolle4uebersicht>";
    const std::string e = "</protokolle4uebersicht>";
    // The position counts: the entry at index 2 is examined by itself after the loop, so new texts
    // belong behind it.
    const std::vector<std::string> texte = {
        gut,
        std::string(kXmlDeklaration) + gut,
        w + "<massnahme_ID>1<!-- x -->2</massnahme_ID><massnahme_ID>3</massnahme_ID><titelbaum>  \t\r\n" +
            "<titel>a<b/>c</titel><x><titel>tief</titel></x><titel><![CDATA[<&>]]>&amp;&#65;</titel></titelbaum> \r\n" +
            "<gewaehlteTitel>vor<titel_ID>T1</titel_ID>nach<titel/></gewaehlteTitel>" +
            "<protokolle>7<protokoll_pos> 12 </protokoll_pos><protokoll_pos>5<i>6</i></protokoll_pos></protokolle>" +
            "<protokolle><protokoll_pos>99</protokoll_pos></protokolle>" + e,
        w + "<titelbaum/><massnahme_ID>zu spaet</massnahme_ID><gewaehlteTitel/><protokolle/>" + e,
        w + "<protokolle/><titelbaum/><gewaehlteTitel/><protokolle><protokoll_pos>1</protokoll_pos></protokolle>" + e,
        w + "<titelbaum/><protokolle/><gewaehlteTitel/>" + e,
        w + "<massnahme_ID><a/>text</massnahme_ID><titelbaum/><gewaehlteTitel/><protokolle/>" + e,
        "<andere><titelbaum/><gewaehlteTitel/><protokolle/></andere>",
        "<?xml version=\"1.0\"?><!-- Kopf -->" + w + "<titelbaum/><gewaehlteTitel/><protokolle/>" + e + "\r\n",
        w + "<titelbaum/><gewaehlteTitel/>" + e,
        w + "<titelbaum>" + e,
        "",
    };
    for (const std::string& text : texte) {
        const auto einmal = ParseMassnahmenUebergabe(text);
        // Whole results are compared, not their values, because some texts, such as the empty one,
        // are no XML and must be refused by both readers.
        EXPECT_TRUE(testsupport::GleicheUebergabe(einmal, testsupport::MassnahmenUebergabeNavigiert(text))) << text;
    }
    const auto r = ParseMassnahmenUebergabe(texte[2]);
    ASSERT_TRUE(r);
    // The comment inside the element is skipped and the text around it joined to 12; the second
    // massnahme_ID with 3 is ignored.
    EXPECT_EQ(r.value().infos.massnahme_ID, "12");
    // A title with a child element reads as empty, so a<b/>c gives "". The title nested in x is
    // not a direct child and is left out. CDATA and references join to one text, with &#65; as A.
    EXPECT_EQ(r.value().titel, (std::vector<std::string>{"", "<&>&A"}));
    EXPECT_EQ(r.value().gewaehlteTitel, (std::vector<std::string>{"T1"}));
    // Blanks around 12 do no harm, the offset with a child element reads as empty and so as 0, and
    // the 99 in the second protokolle is ignored.
    EXPECT_EQ(r.value().protokollPositionen, (std::vector<std::int32_t>{12, 0}));
    // The kept text runs on through the white space behind the end tag: 12 characters of tag plus
    // blank, CR and LF make 15.
    EXPECT_EQ(r.value().titelbaum.substr(r.value().titelbaum.size() - 15), "</titelbaum> \r\n");
}

TEST(ProtokollUebergabeTest, WhatIsWrittenIsReadBack)
{
    testsupport::TempFolder dir;
    ProtokollUebergabe u = testsupport::protokollUebergabe(
        "1017", std::string(kAktionNeuanlage), testsupport::protokollXml("1017", "240806101011", "{a}{b|c}"));
    u.pruefart_VER = "2";
    u.infos.metameta = "<m>1</m>";
    auto name = WriteProtokollUebergabe(dir.path(), "_7", u, FesteUhr());
    ASSERT_TRUE(name) << name.error().message;
    // The suffix lands between the time and the extension.
    EXPECT_EQ(name.value(), "240301081559_7.pue2pp.xml");
    EXPECT_EQ(dir.get(name.value()), std::string(kXmlDeklaration) + BuildProtokollUebergabe(u));

    auto gelesen = ReadProtokollUebergabe(dir / name.value());
    ASSERT_TRUE(gelesen) << gelesen.error().message;
    const ProtokollUebergabe& g = gelesen.value();
    EXPECT_EQ(g.pruefart_ID, "1017");
    EXPECT_EQ(g.pruefart_VER, "2");
    EXPECT_EQ(g.protokolluebersichtID, "4711");
    EXPECT_EQ(g.aktion, "NEUANLAGE");
    EXPECT_EQ(g.infos, u.infos);
    EXPECT_EQ(g.massnahme_baum, u.massnahme_baum);
    auto protokoll = ReadProtokollXml(g.protokoll);
    ASSERT_TRUE(protokoll);
    // The protocol travels as XML text inside the XML and is compared after a further reading and
    // writing, so the sample must already have the form WriteXml produces.
    EXPECT_EQ(protokoll.value().WriteXml(), u.protokoll);
}

TEST(ProtokollUebergabeTest, RefusalsAndMissingParts)
{
    EXPECT_EQ(ParseProtokollUebergabe("<protokoll4protokollprogramm>").error().code, kUebergabeKeinXml);
    EXPECT_EQ(ParseProtokollUebergabe("<protokoll/>").error().code, kUebergabeOhneElement);
    // A missing value hides none of the others, whatever their order; without the measure
    // values and the protocol those stay empty.
    const auto r = ParseProtokollUebergabe(
        "<protokoll4protokollprogramm aktion=\"AENDERN\"><massnahmeninfos><massnahme_dateipfad>D"
        "</massnahme_dateipfad><massnahme_ID>I</massnahme_ID></massnahmeninfos></protokoll4protokollprogramm>");
    // Unlike in the measure hand-over, the order of the values is free and a missing part is no
    // refusal.
    ASSERT_TRUE(r);
    EXPECT_EQ(r.value().infos.massnahme_ID, "I");
    EXPECT_EQ(r.value().infos.massnahme_dateipfad, "D");
    EXPECT_EQ(r.value().infos.massnahme_bezeichnung, "");
    EXPECT_EQ(r.value().protokoll, "");
    EXPECT_EQ(ParseProtokollUebergabe("<protokoll4protokollprogramm/>").value().aktion, "");
}

// The runtime folder is shared: whatever stands there under a hand-over's name is read only
// when it is a plain file, and a FIFO never makes the reader wait.
TEST(UebergabeDateiTest, OnlyRegularFilesAreReadNeverThroughALinkNorWaitingOnAFifo)
{
    testsupport::TempFolder dir;
    const std::string echt = std::string(kXmlDeklaration) + BuildMassnahmenUebergabe(beispielMassnahmenUebergabe());
    dir.put("echt.m2p.xml", echt);
    // Opening a FIFO for reading normally blocks until somebody opens it for writing. Nobody does
    // here, so a reader without precautions would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo.m2p.xml").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo.pue2pp.xml").c_str(), 0600), 0);
    // The link leads to a valid hand-over, so its refusal can only come from its being a link.
    fs::create_symlink(dir / "echt.m2p.xml", dir / "verweis.m2p.xml");
    fs::create_directory(dir / "ordner.m2p.xml");

    EXPECT_TRUE(ReadMassnahmenUebergabe(dir / "echt.m2p.xml"));
    const struct {
        const char* name;
        int code;
    } faelle[] = {
        {"fifo.m2p.xml", EINVAL}, {"verweis.m2p.xml", ELOOP}, {"ordner.m2p.xml", EISDIR}, {"fehlt.m2p.xml", ENOENT}};
    for (const auto& f : faelle) {
        const auto r = ReadMassnahmenUebergabe(dir / f.name);
        ASSERT_FALSE(r) << f.name;
        EXPECT_EQ(r.error().code, f.code) << f.name;
        // The error names the path that was asked for, for the link too, and not its target.
        EXPECT_EQ(r.error().path, (dir / f.name).string()) << f.name;
    }
    const auto fifo = ReadProtokollUebergabe(dir / "fifo.pue2pp.xml");
    ASSERT_FALSE(fifo);
    EXPECT_EQ(fifo.error().code, EINVAL);
}

} // namespace
} // namespace common
