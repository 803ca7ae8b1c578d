/*
 * Checks how measure files become sortable rows and how the list of hidden measures is read and
 * rewritten. The first tests work in memory: the last live metadata record of a file becomes an
 * info text, that is split into five columns, and the columns become an upper-case key that
 * CompareEinAus orders. The fixture tests then run on real folders for measures, master data and
 * locks. There the list file is merged with the user's choice under a lock file, which has to be
 * gone again afterwards, whether writing succeeded or failed.
 */
#include "measures/ausgeblendete_massnahmen.h"
#include "measures/lock.h"
#include "measures/tests/test_support.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace measures {
namespace {

using testing::kRechnerA;
using testing::kRechnerB;
using testing::readBytes;
using testing::TempFolderTest;
using testing::writeBytes;

// One record as the measure file holds it: length (little-endian), type, deleted flag, text.
std::string rohSatz(int typ, const std::string& text, bool geloescht = false, std::uint32_t laenge = UINT32_MAX)
{
    // UINT32_MAX means "take the real size"; another value lets the head lie about the text, such
    // as 400 for the four bytes of "kurz".
    const std::uint32_t n = laenge == UINT32_MAX ? std::uint32_t(text.size()) : laenge;
    std::string s;
    // Lowest byte first: 400 is 0x190 and is written as 90 01 00 00.
    for (int i = 0; i < 4; ++i)
        s += char((n >> (8 * i)) & 0xFF);
    s += char(typ);
    s += char(geloescht ? 1 : 0);
    return s + text;
}

// The children stand in the order in which they are looked for, and the closing line break is part
// of the text, so rohSatz counts it in the length.
std::string metadaten(const std::string& name, const std::string& praefix = "4711",
                      const std::string& ag = "Stadt|Markt 1|Neustadt|12345")
{
    return "<metadaten><ID>240101120000</ID><bezeichnung>" + name + "</bezeichnung><protNrPraefix>" + praefix +
           "</protNrPraefix><notiz /><auftraggeber>" + ag +
           "</auftraggeber><auftragnr /><ausfueFirma>Bau AG|Weg 2|Altdorf|54321</ausfueFirma></metadaten>\r\n";
}

TEST(MassnahmeInfoTest, RowTextComesFromTheLastLiveMetadataWithinBounds)
{
    const std::string kopf = rohSatz(0, "[1]block");
    // One byte over the limit, the smallest record that has to stop the walk.
    const std::string gross(common::kMaxSatzLaenge + 1, 'x');
    struct Fall {
        const char* name;
        std::string bytes;
        std::string info;
    };
    // Order of the info text: name, prefix, client, contractor, and last the file name, which the
    // caller passes in and the record does not contain.
    const std::string voll = "Damm@4711@Stadt|Markt 1|Neustadt|12345@Bau AG|Weg 2|Altdorf|54321@m.lor";
    // A walk that ends early keeps the metadata found so far, so the same broken record gives voll
    // after a good one and an empty text before it. Without usable metadata the whole info is
    // empty, even though the file name is known; a missing child only leaves its own place empty.
    const Fall faelle[] = {
        {"one metadata record", kopf + rohSatz(2, metadaten("Damm")) + rohSatz(3, "<titel_liste />"), voll},
        {"the later of two live records", kopf + rohSatz(2, metadaten("Alt")) + rohSatz(2, metadaten("Damm")), voll},
        {"a deleted record is passed over", kopf + rohSatz(2, metadaten("Damm")) + rohSatz(2, metadaten("Neu"), true),
         voll},
        {"no live metadata", kopf + rohSatz(2, metadaten("Damm"), true) + rohSatz(6, "<vorgabedaten />"), ""},
        {"prefix missing",
         kopf + rohSatz(2, "<metadaten><bezeichnung>Damm</bezeichnung><auftraggeber>A|s|O|1</auftraggeber>"
                           "<ausfueFirma>B|s|P|2</ausfueFirma></metadaten>"),
         "Damm@@A|s|O|1@B|s|P|2@m.lor"},
        // Each child is looked for after the one found before.
        {"children out of order",
         kopf + rohSatz(2, "<metadaten><auftraggeber>A</auftraggeber><bezeichnung>Damm"
                           "</bezeichnung><ausfueFirma>B</ausfueFirma></metadaten>"),
         "Damm@@@B@m.lor"},
        {"not XML", kopf + rohSatz(2, "<metadaten><bezeichnung>Damm</metadaten>"), ""},
        {"a record over the limit ends the walk", kopf + rohSatz(1, gross) + rohSatz(2, metadaten("Damm")), ""},
        {"records before the over-long one count", kopf + rohSatz(2, metadaten("Damm")) + rohSatz(1, gross), voll},
        {"a length beyond the file ends the walk",
         kopf + rohSatz(2, metadaten("Damm")) + rohSatz(2, "kurz", false, 400), voll},
        {"a head cut short", kopf + rohSatz(2, metadaten("Damm")) + std::string("\x05\x00\x00", 3), voll},
        {"an empty file", "", ""},
    };
    for (const Fall& f : faelle) {
        std::istringstream in(f.bytes);
        EXPECT_EQ(MassnahmeInfoAusMetadaten(LetzterMetadatensatz(in), "m.lor"), f.info) << f.name;
    }
}

TEST(MassnahmeInfoTest, ColumnsShowNameAndTownOfEachParty)
{
    struct Fall {
        const char* adresse;
        const char* spalte;
    };
    // Commas and blanks left at the end are dropped, so "Stadt|||" gives "Stadt" and not "Stadt,
    // ". A separator at the front stays and shows that the name is missing.
    const Fall faelle[] = {
        {"Stadt|Markt 1|Neustadt|12345", "Stadt, Neustadt"},
        {"Stadt|||", "Stadt"},
        {"|Markt 1|Neustadt|", ", Neustadt"},
        {"|||", ""},
        {"", ""},
        {"Stadt, |x|  |", "Stadt"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(AdressSpalte(f.adresse), f.spalte) << f.adresse;

    // The columns are not in the order of the info text: the prefix moves from second to fourth
    // place, behind the two parties. The empty contractor keeps its column.
    const EinAusSpalten s = EinAusSpaltenAusInfo("Damm@4711@Stadt|x|Neustadt|1@@m.lor");
    EXPECT_EQ(s, (EinAusSpalten{"Damm", "Stadt, Neustadt", "", "4711", "m.lor"}));
    EXPECT_EQ(EinAusSortKey(s), "DAMM@STADT, NEUSTADT@@4711@M.LOR");
    // Upper case has to cover the cp1252 umlauts too: byte 0xE4 becomes 0xC4.
    EXPECT_EQ(EinAusSortKey({cp1252<"ärger">, "", "", "", "x"}), cp1252<"ÄRGER@@@@X">);

    // An "@" inside a text stays in its column.
    const std::string metadaten = "<metadaten><bezeichnung>A@B</bezeichnung><protNrPraefix>123</protNrPraefix>"
                                  "<auftraggeber>x@y.de||Ort|</auftraggeber><ausfueFirma/></metadaten>";
    const EinAusSpalten mitAt = EinAusSpaltenAusInfo(MassnahmeInfoAusMetadaten(metadaten, "m@1.lor"));
    EXPECT_EQ(mitAt, (EinAusSpalten{"A@B", "x@y.de, Ort", "", "123", "m@1.lor"}));
    const std::string key = EinAusSortKey(mitAt);
    // B against C decides, so the comparison reaches the text behind the "@" inside the first
    // column.
    EXPECT_EQ(CompareEinAus(key, EinAusSortKey({"A@C", "x@y.de, Ort", "", "123", "m@1.lor"}), 0), -1);
    // The first columns differ in their number of "@" here, yet column 1 is still compared with
    // column 1.
    EXPECT_EQ(CompareEinAus(key, EinAusSortKey({"A", "X@Y.DE, ORT", "", "123", "m.lor"}), 1), 0);
}

TEST(MassnahmeInfoTest, ComparisonByColumnAscendingOrFromOneHundredDescending)
{
    // The names and the second columns run in opposite directions, so a comparison of the wrong
    // column shows up as a wrong sign.
    const std::string a = "ALPHA@Z@@1@A.LOR";
    const std::string b = "BETA@Y@@2@B.LOR";
    const std::string umlaut = cp1252<"ÄTHER@X@@3@C.LOR">; // byte 0xC4 comes after every ASCII letter
    EXPECT_LT(CompareEinAus(a, b, 0), 0);
    EXPECT_GT(CompareEinAus(a, b, 1), 0);
    EXPECT_GT(CompareEinAus(a, b, 100), 0);
    EXPECT_LT(CompareEinAus(a, b, 101), 0);
    EXPECT_EQ(CompareEinAus(a, a, 104), 0);
    // Bytes have to compare as unsigned: as a signed char 0xC4 would be -60 and come before "B",
    // which is 66.
    EXPECT_LT(CompareEinAus(b, umlaut, 0), 0);
    EXPECT_GT(CompareEinAus(b, umlaut, 100), 0);
}

// Gives each test its own measure, master-data and lock folders; the list file itself does not
// exist until a test writes it.
class AusgeblendeteTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        fs::create_directories(massnahmen());
        fs::create_directories(db());
        fs::create_directories(lock());
    }
    fs::path massnahmen() const { return dir() / "massnahmen"; }
    fs::path db() const { return dir() / "db"; }
    fs::path lock() const { return dir() / "lock"; }
    fs::path liste() const { return db() / kAusgeblendeteDatei; }
    void massnahme(const std::string& name, const std::string& bytes) const { writeBytes(massnahmen() / name, bytes); }
    platform::Result<void> schreibe(const std::vector<EinAusWahl>& wahl, const Workstation& ws = kRechnerA) const
    {
        AusgeblendeteSchreiben s;
        s.lockOrdner = lock();
        s.workstation = ws;
        // Two tries one millisecond apart let a test with a held lock fail quickly instead of
        // waiting out a real retry time.
        s.versuche = 2;
        s.pause = std::chrono::milliseconds(1);
        return SchreibeAusgeblendete(liste(), massnahmen(), wahl, s);
    }
};

TEST_F(AusgeblendeteTest, ListsExactlyTheReadableMeasureFilesOfTheFolder)
{
    const std::string gut = rohSatz(0, "[1]") + rohSatz(2, metadaten("Damm"));
    massnahme("b.lor", gut);
    massnahme("A.lor", rohSatz(2, metadaten(cp1252<"Brücke">)));
    massnahme("C.LOR", gut);                               // capitals: not a measure file
    massnahme("b.lor{WS-A_meier}", gut);                   // a working copy
    massnahme("d.lor", gut.substr(0, gut.size() - 3));     // fails the size check
    massnahme("e.lor", rohSatz(3, "<titel_liste />"));     // no metadata
    massnahme("f.lor", rohSatz(2, "<metadaten><bezeich")); // metadata that do not parse
    fs::create_directories(massnahmen() / "g.lor");
    ASSERT_EQ(::mkfifo((massnahmen() / "h.lor").c_str(), 0600), 0); // no regular file: skipped, never waited on
    const auto infos = LeseMassnahmenInfos(massnahmen());
    ASSERT_EQ(infos.size(), 2u);
    // Seven bytes reach just past the "@", because the umlaut is a single byte in cp1252.
    EXPECT_EQ(infos[0].substr(0, 7), cp1252<"Brücke@">);
    EXPECT_EQ(EinAusSpaltenAusInfo(infos[0])[4], "A.lor");
    EXPECT_EQ(EinAusSpaltenAusInfo(infos[1])[4], "b.lor");
    // A missing folder gives an empty list, the same answer as a folder without measures.
    EXPECT_TRUE(LeseMassnahmenInfos(dir() / "fehlt").empty());
}

// Another workstation writing a measure holds its file for a moment: the list waits for it
// instead of leaving the measure out.
TEST_F(AusgeblendeteTest, AMeasureFileHeldForAMomentIsListed)
{
    massnahme("b.lor", rohSatz(0, "[1]") + rohSatz(2, metadaten("Damm")));
    auto gehalten = platform::ExclusiveFile::open(massnahmen() / "b.lor", platform::ExclusiveFile::Mode::Read);
    ASSERT_TRUE(gehalten.ok());
    // Assigning an empty ExclusiveFile lets go of the file after 300 ms, while the main thread is
    // already reading the folder. The thread uses gehalten by reference, so the test must not
    // touch it before the join.
    std::thread schreiber([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        gehalten = platform::ExclusiveFile();
    });
    const auto infos = LeseMassnahmenInfos(massnahmen());
    // The join comes before the assertions: a failing ASSERT leaves the function, and destroying a
    // thread that is still joinable ends the whole program.
    schreiber.join();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(EinAusSpaltenAusInfo(infos[0])[4], "b.lor");
}

TEST_F(AusgeblendeteTest, TheListHoldsTheUsersChoiceOnTheFileAsItIsNow)
{
    // Empty files are enough, since the merge only asks whether a measure's file is there.
    // unlesbar.lor never appears in a choice and stands for a measure the dialog could not show.
    for (const char* name : {"a.lor", "b.lor", "c.lor", "unlesbar.lor"})
        massnahme(name, "");
    struct Fall {
        const char* name;
        std::string vorher; // the list file before OK; "-" for none
        // Each choice holds the name, whether the measure is to be hidden, and whether the user
        // changed that. Unchanged entries leave the file's present state alone.
        std::vector<EinAusWahl> wahl;
        std::string nachher;
    };
    // Kept names stay in file order and new ones follow: with [b.lor] stored and only a.lor
    // changed to hidden, the result is [b.lor], [a.lor]. The last case also drops the empty
    // brackets and the second [a.lor].
    const Fall faelle[] = {
        {"every box ticked gives an empty file",
         "[a.lor]\r\n[b.lor]\r\n",
         {{"a.lor", false, true}, {"b.lor", false, true}, {"c.lor", false, false}},
         ""},
        {"every box cleared lists every measure",
         "-",
         {{"a.lor", true, true}, {"b.lor", true, true}, {"c.lor", true, true}},
         "[a.lor]\r\n[b.lor]\r\n[c.lor]\r\n"},
        {"another workstation's hiding stays",
         "[b.lor]\r\n",
         {{"a.lor", true, true}, {"b.lor", false, false}, {"c.lor", false, false}},
         "[b.lor]\r\n[a.lor]\r\n"},
        {"another workstation's showing stays", "", {{"a.lor", true, false}, {"b.lor", false, false}}, ""},
        {"an unlisted measure whose file is there stays, a gone one is dropped",
         "[unlesbar.lor]\r\n[umbenannt.lor]\r\n[]\r\n[a.lor]\r\n[a.lor]\r\n",
         {{"a.lor", true, false}, {"b.lor", false, false}},
         "[unlesbar.lor]\r\n[a.lor]\r\n"},
    };
    for (const Fall& f : faelle) {
        std::error_code ec;
        fs::remove(liste(), ec);
        if (f.vorher != "-")
            writeBytes(liste(), f.vorher);
        ASSERT_TRUE(schreibe(f.wahl).ok()) << f.name;
        EXPECT_EQ(readBytes(liste()), f.nachher) << f.name;
        EXPECT_FALSE(fs::exists(lock() / kAusgeblendeteSperre)) << f.name;
    }
}

TEST_F(AusgeblendeteTest, FailuresLeaveTheListAsItWasAndSaySo)
{
    massnahme("a.lor", "");
    writeBytes(liste(), "[a.lor]\r\n");
    // Carried out, this choice would empty the list, so an unchanged [a.lor] proves that nothing
    // was written.
    const std::vector<EinAusWahl> zeigen{{"a.lor", false, true}};

    CLock andere(lock(), kRechnerB);
    std::string info;
    ASSERT_TRUE(andere.Lock(kAusgeblendeteSperre, info));
    const auto gesperrt = schreibe(zeigen);
    ASSERT_FALSE(gesperrt.ok());
    EXPECT_EQ(gesperrt.error().code, EBUSY);
    // The message has to name the workstation that holds the lock, so that the user knows whom to
    // ask.
    EXPECT_NE(gesperrt.error().message.find("WS-B"), std::string::npos) << gesperrt.error().message;
    EXPECT_EQ(readBytes(liste()), "[a.lor]\r\n");
    // Released here so that the failures below come from the files and not from this lock.
    andere.Unlock();

    // The list file is a folder here: it can be neither read nor replaced.
    fs::remove(liste());
    fs::create_directories(liste());
    EXPECT_FALSE(schreibe(zeigen).ok());
    EXPECT_TRUE(fs::is_directory(liste()));
    fs::remove(liste());

    // The master-data folder is gone: nothing to read, nothing can be written.
    fs::remove_all(db());
    EXPECT_FALSE(schreibe(zeigen).ok());
    EXPECT_FALSE(fs::exists(liste()));
    EXPECT_FALSE(fs::exists(lock() / kAusgeblendeteSperre));

    // The lock file cannot be made (a file stands where its folder should be): the error is the
    // lock's own, not an unnamed input/output error.
    fs::remove_all(lock());
    // A path that leads through a regular file fails with ENOTDIR, and that code has to reach the
    // caller unchanged.
    writeBytes(lock(), "x");
    const auto ohneSperre = schreibe(zeigen);
    ASSERT_FALSE(ohneSperre.ok());
    EXPECT_EQ(ohneSperre.error().code, ENOTDIR);
}

TEST_F(AusgeblendeteTest, ListFileNamesAreTheBracketedTexts)
{
    // No list file exists yet: that is a successful result with no names, not an error.
    EXPECT_TRUE(LeseAusgeblendete(liste()).value().empty());
    // Empty brackets and a line without brackets give no name, text behind the closing bracket is
    // ignored, and a bare line feed ends a line as well.
    writeBytes(liste(), "[a.lor]\r\n[]\r\nb.lor\r\n[c.lor]x\n");
    EXPECT_EQ(LeseAusgeblendete(liste()).value(), (std::vector<std::string>{"a.lor", "c.lor"}));
}

} // namespace
} // namespace measures
