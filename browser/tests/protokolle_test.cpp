/*
 * Checks how CProtokolle takes over a measure from two linked files: the hand-over XML, which
 * names titles and byte offsets, and the measure file, in which the protocol records stand at
 * those offsets. The tests take a good hand-over text from the fixture, change the text or the
 * bytes of the measure file, and load the result. What was read is then checked through the list's
 * getters, mostly as the sequence of protocol IDs. Failures show in two ways, as messages passed
 * to the callback and as text on standard error, and the tests tell the two apart.
 */
#include "browser/protokolle.h"
#include "browser/tests/browser_test_support.h"
#include "common/massnahmen_datei.h"
#include "common/massnahmen_uebergabe.h"
#include "platform/core/cp1252_literal.h"
#include "platform/xml/xml_document.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace browser {
namespace {

using testing::MassnahmeFixture;
using testing::TempFolder;
using testing::writeBytes;

// Walks the list by index, so the result shows the order and keeps repeated IDs, which a lookup by
// ID would hide.
std::vector<std::string> ids(const CProtokolle& p)
{
    std::vector<std::string> out;
    for (int i = 0; i < p.GetProtokollAnzahl(); ++i)
        out.push_back(p.GetProtokoll(i)->GetID());
    return out;
}

// GoogleTest builds a new object of this class for each test, so every test starts with an empty
// list, no messages and its own measure file, and may damage them freely.
class ProtokolleTest : public ::testing::Test {
protected:
    // Writes the text as a hand-over file and reads it; the messages shown are collected.
    bool lade(const std::string& text)
    {
        const auto datei = temp.path() / "240131093015.m2p.xml";
        writeBytes(datei, text);
        return ladeDatei(datei);
    }
    bool ladeDatei(const std::filesystem::path& datei)
    {
        // The message arrives as a view and is copied into a string, so it can still be compared
        // after the load has returned.
        return liste.LoadUebersicht(datei, [this](std::string_view m) { meldungen.emplace_back(m); });
    }

    TempFolder temp;
    // Must stay declared after temp, since its initializer uses temp.path() and members are built
    // in the order of their declaration.
    MassnahmeFixture fixture{temp.path() / "massnahmen"};
    CProtokolle liste;
    // Collects over all loads of one test; nothing clears it in between.
    std::vector<std::string> meldungen;
};

TEST_F(ProtokolleTest, ReadsWholeMeasureInOrderOfChosenTitles)
{
    ASSERT_TRUE(lade(fixture.uebergabe("0", false)));
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_ID"), "240131093015");
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_bezeichnung"), "B 27 Ortsumgehung");
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_protNrPraefix"), "1234");
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_auftraggeber"), "Land, Stadt");
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_fusstext"), cp1252<"Fuß">);
    // Empty because the whole measure was handed over; with title B chosen the same field holds
    // the path down to B.
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_pfad"), "");
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_dateiname"), "test.lor");
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_dateipfad"), fixture.pfad().string());
    EXPECT_EQ(liste.GetMassnahmeninfo("metameta"), "<a>&amp;</a>");
    EXPECT_EQ(liste.GetMassnahmeninfo("unbekannt"), "");

    // "0" first, then every title in list order.
    EXPECT_EQ(ids(liste), (std::vector<std::string>{"P0", "PA", "PB1", "PB2", "PC", "PD"}));
    // Titles A to D. The "0" that stands for the measure itself can be chosen, but is not an entry
    // of this list.
    EXPECT_EQ(liste.GetTitelListe().size(), 4u);
    // rfind with start position 0 can match only at index 0, so this is a test for the beginning
    // of the text.
    EXPECT_EQ(liste.GetTitelbaum().rfind("<titelbaum>", 0), 0u);
    EXPECT_TRUE(liste.IsTitelGewaehlt("0"));
    EXPECT_TRUE(liste.IsTitelGewaehlt("C"));
    // The parts are ID, name and level, as in "B|Bauwerk|2"; the measure itself has an empty name
    // and level 0.
    EXPECT_EQ(liste.GetErstenGewaehltenTitel(), "0||0");

    const common::CProtokoll* pb1 = liste.FindProtokoll("PB1");
    ASSERT_NE(pb1, nullptr);
    EXPECT_EQ(pb1->GetTitelID(), "B");
    EXPECT_EQ(pb1->GetProtokollNr(), "0010");
    EXPECT_EQ(liste.FindProtokoll("fehlt"), nullptr);
}

// The second argument of uebergabe decides about subtitles. With false, B brings along PC of its
// subtitle C; with true, only B's own PB1 and PB2 are handed over.
TEST_F(ProtokolleTest, TitleWithSubtitlesAndTitleAlone)
{
    ASSERT_TRUE(lade(fixture.uebergabe("B", false)));
    EXPECT_EQ(ids(liste), (std::vector<std::string>{"PB1", "PB2", "PC"}));
    EXPECT_EQ(liste.GetErstenGewaehltenTitel(), "B|Bauwerk|2");
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_pfad"), " --> Achse --> Bauwerk");

    // A second list, so that nothing from the first load can show up in these results. It is also
    // loaded without a message callback.
    CProtokolle allein;
    const auto datei = temp.path() / "allein.m2p.xml";
    writeBytes(datei, fixture.uebergabe("B", true));
    ASSERT_TRUE(allein.LoadUebersicht(datei));
    EXPECT_EQ(ids(allein), (std::vector<std::string>{"PB1", "PB2"}));
    // A title handed over alone does not count as chosen: B's protocols are listed, yet no chosen
    // title is reported.
    EXPECT_EQ(allein.GetErstenGewaehltenTitel(), "");
    EXPECT_FALSE(allein.IsTitelGewaehlt("B"));
}

// A browser opened for one title alone finds that title by the path the hand-over names.
TEST_F(ProtokolleTest, TitleShownByABrowserOpenedForItAlone)
{
    // Entries read ID, name, level. A title belongs under the nearest earlier one of a lower
    // level, so C (3) lies under B (2) and B under A (1). The path of C is therefore Achse,
    // Bauwerk, Consol, and "Achse --> Consol" fits no title.
    const std::vector<std::string> baum{"A|Achse|1|", "B|Bauwerk|2|", "C|Consol|3|", "D|Damm|1|"};
    // B and D both have the path X, Y, so the path alone cannot decide between them.
    const std::vector<std::string> doppelt{"A|X|1|", "B|Y|2|", "C|X|1|", "D|Y|2|"};
    struct Fall {
        std::vector<std::string> titel;
        std::vector<std::string> gewaehlt;
        std::string pfad;
        std::string gehaltenUnter; // title of one held protocol; empty: none held
        // Empty when neither the path nor a held protocol settles the title.
        std::string erwartet;
    } const faelle[] = {
        {baum, {}, " --> Achse --> Bauwerk", "", "B"},
        {baum, {}, " --> Damm", "", "D"},
        {baum, {}, " --> Achse --> Consol", "", ""},
        {baum, {}, " --> Achse --> Consol", "C", "C"},        // no such path: its protocols tell
        {baum, {}, "", "", "0"},                              // the measure itself alone
        {baum, {"B", "C"}, " --> Achse --> Bauwerk", "", ""}, // chosen titles: none of its own
        {doppelt, {}, " --> X --> Y", "", ""},                // two titles with that path
        {doppelt, {}, " --> X --> Y", "D", "D"},
    };
    for (const Fall& f : faelle) {
        CProtokolle p;
        common::MassnahmenUebergabe u;
        u.infos.massnahme_pfad = f.pfad;
        // Names the fixture's real file, because a measure path that leads nowhere makes a load
        // fail, as the case MassnahmeFehlt shows.
        u.infos.massnahme_dateipfad = fixture.pfad().string();
        u.titel = f.titel;
        u.gewaehlteTitel = f.gewaehlt;
        ASSERT_TRUE(p.Uebernehme(u));
        // Added after the takeover and before the question, so GetEigenenTitel has to consider
        // protocols that came into the list later.
        if (!f.gehaltenUnter.empty())
            (void)p.AddProtokoll(testing::makeProtokoll("P", f.gehaltenUnter, "1001", ""));
        EXPECT_EQ(p.GetEigenenTitel(), f.erwartet) << f.pfad;
        // Shown and chosen are different states: the browser's own title is shown although the
        // list of chosen titles is empty.
        if (!f.erwartet.empty()) {
            EXPECT_TRUE(p.IsTitelGezeigt(f.erwartet));
            EXPECT_FALSE(p.IsTitelGewaehlt(f.erwartet));
        }
        // Must also hold in the cases where GetEigenenTitel returns an empty text; otherwise "no
        // title" would pass for a shown one.
        EXPECT_FALSE(p.IsTitelGezeigt(""));
    }
}

TEST_F(ProtokolleTest, TitlePathsAndParents)
{
    ASSERT_TRUE(lade(fixture.uebergabe("0", false)));
    // Joined by " -> " with nothing in front, unlike massnahme_pfad, which uses " --> " and also
    // begins with it.
    EXPECT_EQ(liste.GetTitelPfad("C"), "Achse -> Bauwerk -> Consol");
    EXPECT_EQ(liste.GetTitelPfad("D"), "Damm");
    EXPECT_EQ(liste.GetTitelPfad("0"), "");
    EXPECT_EQ(liste.GetTitelPfad("X"), "");
    EXPECT_EQ(liste.GetParentTitelID("C"), "B");
    EXPECT_EQ(liste.GetParentTitelID("B"), "A");
    // A title of the top level has no parent; the answer is empty and not "0".
    EXPECT_EQ(liste.GetParentTitelID("A"), "");
    EXPECT_EQ(liste.GetParentTitelID("D"), "");
    EXPECT_EQ(liste.GetTitelName("B"), "Bauwerk");
}

TEST_F(ProtokolleTest, LargeHandOverListsEveryOffsetInOrder)
{
    // Over a MiB of offsets: the six protocols of the measure, listed six thousand times.
    std::string text = fixture.uebergabe("0", false);
    const auto erste = text.find("<protokoll_pos>");
    const auto ende = text.find("</protokolle>");
    ASSERT_NE(erste, std::string::npos);
    ASSERT_NE(ende, std::string::npos);
    // Runs from the first entry up to the closing tag, so it holds all six entries with the line
    // breaks between them.
    const std::string alle = text.substr(erste, ende - erste);
    std::string mehr;
    // Starts at 1 because the text already contains the block once: 1 + 5999 copies make 6000.
    for (int i = 1; i < 6000; ++i)
        mehr += alle;
    text.insert(ende, mehr);
    // The tags of one entry alone take 31 characters, and 36000 entries thus 1116000, which is
    // above 1 MiB (1048576).
    ASSERT_GT(text.size(), std::size_t(1) << 20);
    ASSERT_TRUE(lade(text));
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_ID"), "240131093015");
    EXPECT_EQ(liste.GetTitelListe().size(), 4u);
    ASSERT_EQ(liste.GetProtokollAnzahl(), 6 * 6000);
    const std::vector<std::string> sechs{"P0", "PA", "PB1", "PB2", "PC", "PD"};
    for (int i = 0; i < liste.GetProtokollAnzahl(); ++i)
        ASSERT_EQ(liste.GetProtokoll(i)->GetID(), sechs[std::size_t(i) % 6]) << i;
    // Index 35996 is 6 * 5999 + 2, the third protocol of the last copy, hence PB1 with number
    // 0010.
    EXPECT_EQ(liste.GetProtokoll(6 * 6000 - 4)->GetProtokollNr(), "0010");
}

TEST_F(ProtokolleTest, DuplicatePositionsAndRecordsDeletedAfterTheHandOver)
{
    // Has to be fetched before PA is deleted, so that the text still names the offset of its
    // record.
    std::string text = fixture.uebergabe("A", true);
    // The overview marks PA deleted after writing the hand-over: its record is still read.
    fixture.loesche("PA");
    const auto pos = text.find("<protokoll_pos>");
    const auto ende = text.find("</protokolle>");
    ASSERT_NE(pos, std::string::npos);
    // Cuts the first entry together with its line end; the 2 counts the characters of "\r\n".
    const std::string eintrag = text.substr(pos, text.find("\r\n", pos) + 2 - pos);
    text.insert(ende, eintrag);
    ASSERT_TRUE(lade(text));
    ASSERT_EQ(ids(liste), (std::vector<std::string>{"PA", "PA"}));
    // With an ID listed twice, the lookup returns the later entry.
    EXPECT_EQ(liste.FindProtokoll("PA"), liste.GetProtokoll(1));
    // Removes one entry per call, so the other PA stays in the list.
    EXPECT_TRUE(liste.DeleteProtokoll("PA"));
    EXPECT_EQ(liste.GetProtokollAnzahl(), 1);
}

// Positions that name no protocol record are skipped; the start goes on.
TEST_F(ProtokolleTest, SkipsPositionsWithoutProtocol)
{
    // A record whose length field exceeds the record limit, appended by hand at the end.
    const auto groesse = static_cast<std::int64_t>(std::filesystem::file_size(fixture.pfad()));
    {
        // The length stands lowest byte first: 0x4E20 is 20000. The count 6 is needed because the
        // literal contains zero bytes, at which a plain C string would end.
        std::string satz("\x20\x4e\x00\x00\x01\x00", 6); // 20000 bytes announced
        satz += std::string(100, 'x');
        // The enclosing block closes the stream, so the bytes are in the file before the list
        // reads it.
        std::ofstream out(fixture.pfad(), std::ios::binary | std::ios::app);
        out << satz;
    }
    const std::string vorlage = fixture.uebergabe("D", true);
    std::string text = vorlage;
    // In turn: no number, a negative one, one far behind the end of the file, and the start of the
    // record appended above.
    const std::string zusatz = "<protokoll_pos>abc</protokoll_pos><protokoll_pos>-7</protokoll_pos>"
                               "<protokoll_pos>99999999</protokoll_pos><protokoll_pos>" +
                               std::to_string(groesse) + "</protokoll_pos>";
    text.insert(text.find("</protokolle>"), zusatz);
    ASSERT_TRUE(lade(text));
    EXPECT_EQ(ids(liste), (std::vector<std::string>{"PD"}));
}

// A working copy cut short in its last record, and positions that fall inside a record: the
// browser reads nothing beyond the file and nothing but whole records.
TEST_F(ProtokolleTest, SkipsRecordsCutShortAndPositionsInsideRecords)
{
    const auto groesse = static_cast<std::int64_t>(std::filesystem::file_size(fixture.pfad()));
    const std::string vorlage = fixture.uebergabe("D", true);
    const std::string erste = "<protokoll_pos>";
    const auto von = vorlage.find(erste) + erste.size();
    // uebergabe("D", true) names one record, so the first offset is that of PD. stoll stops at the
    // "<" after the digits.
    const std::int64_t pd = std::stoll(vorlage.substr(von));
    {
        auto p = testing::makeProtokoll("PX", "D", "1001", "Bereich");
        std::string satz;
        ASSERT_TRUE(common::appendSatzBytes(satz, common::kSatzProtokoll, p->WriteXml()));
        std::ofstream out(fixture.pfad(), std::ios::binary | std::ios::app);
        // The record's head still announces the full length while the last five bytes are absent.
        out << satz.substr(0, satz.size() - 5);
    }
    std::string text = vorlage;
    std::string zusatz;
    // The start of the cut record, then 1, 6 and 40 bytes into PD's record. Six is the length of
    // the record head that SkipsPositionsWithoutProtocol builds by hand.
    for (const std::int64_t position : {groesse, pd + 1, pd + 6, pd + 40})
        zusatz += "<protokoll_pos>" + std::to_string(position) + "</protokoll_pos>";
    text.insert(text.find("</protokolle>"), zusatz);
    ASSERT_TRUE(lade(text));
    EXPECT_EQ(ids(liste), (std::vector<std::string>{"PD"}));
}

// A measure larger than the reader's window (1 MiB), its records named out of file order: every
// record is read whole, also one that straddles the end of a window.
TEST_F(ProtokolleTest, ReadsLargeMeasuresWholeInAnyOrderOfPositions)
{
    std::string bytes;
    // A leading record of another kind, so the first protocol does not start at offset 0.
    ASSERT_TRUE(common::appendSatzBytes(bytes, common::kSatzKopf, "Kopf"));
    common::MassnahmenUebergabe u;
    u.infos.massnahme_ID = "240131093015";
    u.infos.massnahme_dateipfad = (temp.path() / "gross.lor").string();
    u.gewaehlteTitel = {"0"};
    std::vector<std::string> erwartet;
    // Must cover the longest piece taken from it, 9000 + 37 * 149 = 14513 characters; substr would
    // silently return less from a shorter text.
    const std::string fuellung(15000, 'x');
    for (int i = 0; i < 150; ++i) {
        const std::string id = "G" + std::to_string(i);
        const auto p = testing::makeProtokoll(id, "A", "1001", "Bereich", fuellung.substr(0, 9000 + 37 * i));
        // Read before the record is appended, since the size so far is the offset at which the new
        // record begins.
        u.protokollPositionen.push_back(static_cast<std::int32_t>(bytes.size()));
        ASSERT_TRUE(common::appendSatzBytes(bytes, common::kSatzProtokoll, p->WriteXml()));
        erwartet.push_back(id);
    }
    // 3 << 19 is 1572864, one and a half times 1 MiB. The filler alone sums to 1763475 characters.
    ASSERT_GT(bytes.size(), std::size_t(3) << 19); // more than one and a half windows
    writeBytes(temp.path() / "gross.lor", bytes);
    // The last ones first, then all in file order.
    for (int i = 149; i >= 140; --i) {
        // Moves the last offset to the front, and the next line drops it from the end. Ten rounds
        // give G140 to G149, then G0 to G139. erwartet is turned in the same step, so IDs and
        // offsets stay paired.
        u.protokollPositionen.insert(u.protokollPositionen.begin(), u.protokollPositionen[std::size_t(149)]);
        u.protokollPositionen.erase(u.protokollPositionen.end() - 1);
        erwartet.insert(erwartet.begin(), erwartet.back());
        erwartet.pop_back();
    }
    ASSERT_TRUE(lade(std::string(common::kXmlDeklaration) + common::BuildMassnahmenUebergabe(u)));
    EXPECT_EQ(ids(liste), erwartet);
    // The length follows from the number in the ID: G37 must hold 9000 + 37 * 37 = 10369
    // characters. A record cut at the end of a window would come out shorter.
    for (int i = 0; i < liste.GetProtokollAnzahl(); ++i)
        EXPECT_EQ(liste.GetProtokoll(i)->GetAllgemeinWert(2, 0).size(),
                  9000u + 37u * std::stoul(erwartet[std::size_t(i)].substr(1)));
}

// The overview appends to the working copy, or a browser started a moment before reads it: the
// start waits for the copy rather than end without a word.
TEST_F(ProtokolleTest, WaitsForAWorkingCopyHeldByAnotherProgram)
{
    const std::string text = fixture.uebergabe("D", true);
    auto gehalten = platform::ExclusiveFile::open(fixture.pfad(), platform::ExclusiveFile::Mode::Read);
    ASSERT_TRUE(gehalten);
    // Holds gehalten by reference and closes it after 300 ms, so the thread has to be joined while
    // that variable still exists.
    std::thread anderer([&gehalten] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        gehalten.value().close();
    });
    // Kept in a variable and checked after the join: a failing ASSERT returns at once, and
    // destroying a thread that is not joined ends the whole program.
    const bool geladen = lade(text);
    anderer.join();
    ASSERT_TRUE(geladen);
    EXPECT_EQ(ids(liste), (std::vector<std::string>{"PD"}));
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(ProtokolleTest, EmptyProtocolListStarts)
{
    std::string text = fixture.uebergabe("D", true);
    const auto von = text.find("<protokolle>");
    const auto bis = text.find("</protokolle>") + std::string("</protokolle>").size();
    // An empty element is a valid hand-over without protocols; a hand-over lacking the element is
    // refused, see OhneProtokolle.
    text.replace(von, bis - von, "<protokolle/>");
    ASSERT_TRUE(lade(text));
    EXPECT_EQ(liste.GetProtokollAnzahl(), 0);
}

// Only the removed value turns empty; the other values and all six protocols are read as usual.
TEST_F(ProtokolleTest, MissingValueLeavesItEmpty)
{
    std::string text = fixture.uebergabe("0", false);
    const auto von = text.find("<massnahme_bezeichnung>");
    const auto bis = text.find("</massnahme_bezeichnung>") + std::string("</massnahme_bezeichnung>").size();
    text.erase(von, bis - von);
    ASSERT_TRUE(lade(text));
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_bezeichnung"), "");
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_pfad"), "");
    EXPECT_EQ(liste.GetMassnahmeninfo("massnahme_dateiname"), "test.lor");
    EXPECT_EQ(liste.GetProtokollAnzahl(), 6);
}

struct Defekt {
    // Becomes part of the GoogleTest name, so it must be unique and made of letters and digits.
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    std::string (*mache)(const std::string& gut);
    bool meldung; // the XML failure's message; every other refusal is silent
};

// Expects the element to be present with a start tag free of attributes. If it is absent, erase
// gets npos as its start and throws std::out_of_range.
std::string ohne(const std::string& text, const std::string& element)
{
    std::string t = text;
    const auto von = t.find("<" + element + ">");
    const std::string ende = "</" + element + ">";
    const auto bis = t.find(ende, von) + ende.size();
    t.erase(von, bis - von);
    return t;
}

// WithParamInterface adds the parameter to a fixture that already derives from Test, so lade and
// the measure file can be used here too.
class ProtokolleDefektTest : public ProtokolleTest, public ::testing::WithParamInterface<Defekt> {};

// The text that is no XML shows its plain message; every other refusal ends the start silently
// for the user, with its reason on standard error.
TEST_P(ProtokolleDefektTest, RefusesDamagedHandOver)
{
    ::testing::internal::CaptureStderr();
    // EXPECT and not ASSERT, so the test goes on to fetch the captured text and the capture of
    // standard error is ended.
    EXPECT_FALSE(lade(GetParam().mache(fixture.uebergabe("0", false))));
    const std::string fehler = ::testing::internal::GetCapturedStderr();
    if (GetParam().meldung) {
        EXPECT_EQ(meldungen, std::vector<std::string>{std::string(kXmlFehler)});
    } else {
        EXPECT_TRUE(meldungen.empty());
        EXPECT_NE(fehler.find("lor1: the measure is not read: "), std::string::npos) << fehler;
    }
}

// Half of the text leaves elements unclosed and is thus no XML. The other cases remain well-formed
// and fail only by their content, so they expect no message.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ProtokolleDefektTest,
    ::testing::Values(Defekt{"KeinXml", [](const std::string& t) { return t.substr(0, t.size() / 2); }, true},
                      Defekt{"FalscheWurzel", [](const std::string&) { return std::string("<protokoll/>"); }, false},
                      Defekt{"OhneTitelbaum", [](const std::string& t) { return ohne(t, "titelbaum"); }, false},
                      Defekt{"OhneGewaehlteTitel", [](const std::string& t) { return ohne(t, "gewaehlteTitel"); },
                             false},
                      Defekt{"OhneProtokolle", [](const std::string& t) { return ohne(t, "protokolle"); }, false},
                      Defekt{"MassnahmeFehlt",
                             [](const std::string& t) {
                                 std::string r = t;
                                 const auto von =
                                     r.find("<massnahme_dateipfad>") + std::string("<massnahme_dateipfad>").size();
                                 // Put in front of the path: "/a/test.lor" becomes
                                 // "/nirgends/a/test.lor".
                                 r.insert(von, "/nirgends");
                                 return r;
                             },
                             false},
                      // The measure's folder in place of its file.
                      Defekt{"MassnahmeIstOrdner",
                             [](const std::string& t) {
                                 std::string r = t;
                                 const auto bis = r.find("</massnahme_dateipfad>");
                                 // Searches backwards from the "<" of the closing tag, so the
                                 // slash inside that tag is not found. Erasing from the slash on
                                 // takes away "/test.lor" and leaves the folder.
                                 const auto name = r.rfind('/', bis);
                                 return r.erase(name, bis - name);
                             },
                             false}),
    [](const auto& info) { return std::string(info.param.name); });

// A hand-over that is missing or no file ends the start silently, its name on standard error.
TEST_F(ProtokolleTest, UnreadableHandOverFileFailsSilently)
{
    // A folder bearing the name of a hand-over: the path exists but cannot be read as a file.
    std::filesystem::create_directory(temp.path() / "ordner.m2p.xml");
    for (const char* name : {"fehlt.m2p.xml", "ordner.m2p.xml"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(ladeDatei(temp.path() / name)) << name;
        const std::string fehler = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(fehler.find(name), std::string::npos) << fehler;
    }
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(ProtokolleTest, ChangesFromForwardedActions)
{
    ASSERT_TRUE(lade(fixture.uebergabe("0", false)));
    EXPECT_TRUE(liste.SetProtokollTitel("PD", "A"));
    EXPECT_EQ(liste.FindProtokoll("PD")->GetTitelID(), "A");
    common::MESSUNG m;
    m.lfdNr = "1";
    // Both measurements carry the same lfdNr and both are kept, so the count below is 2.
    EXPECT_TRUE(liste.SetProtokollDaten("PD", "{a}{b}", "{c}", {m, m}));
    EXPECT_EQ(liste.FindProtokoll("PD")->GetDatenAllgemein(), "{a}{b}");
    EXPECT_EQ(liste.FindProtokoll("PD")->GetMessungAnzahl(), 2);
    // An ID that is not in the list is answered with false, for changing as for deleting.
    EXPECT_FALSE(liste.SetProtokollTitel("X", "A"));
    EXPECT_FALSE(liste.DeleteProtokoll("X"));
}

} // namespace
} // namespace browser
