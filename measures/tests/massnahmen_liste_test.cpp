#include "common/crc32.h"
#include "common/protokoll.h"
#include "common/system_helpers.h"
#include "measures/aktion_anwenden.h"
#include "measures/beispieldaten.h"
#include "measures/massnahmen_aenderung.h"
#include "measures/massnahmen_liste.h"
#include "measures/tests/test_support.h"
#include "platform/core/cp1252_literal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace measures {
namespace {

using namespace measures::testing;

BeispielMassnahme beispiel(const std::string& datei, const std::string& name, const std::string& ag = {})
{
    BeispielMassnahme b;
    b.dateiname = datei;
    b.bezeichnung = name;
    b.auftraggeber = ag;
    return b;
}

class MassnahmenListeTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_opt.massnahmenOrdner = dir() / "m";
        m_opt.runtimeOrdner = dir() / "r";
        m_opt.zeitstempel = "240301120000";
        m_opt.workstation = kRechnerA;
        fs::create_directories(m_opt.massnahmenOrdner);
        fs::create_directories(m_opt.runtimeOrdner);
    }
    void add(const BeispielMassnahme& b) { ASSERT_TRUE(SchreibeBeispielMassnahme(m_opt.massnahmenOrdner, b)); }
    std::vector<std::string> load()
    {
        std::vector<std::string> hinweise;
        m_liste.LoadMassnahmen(m_opt, hinweise);
        return hinweise;
    }
    std::vector<std::string> column(int c) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < m_liste.GetZeilenCount(); ++i)
            out.push_back(m_liste.GetZeile(i).texte[c]);
        return out;
    }
    fs::path file(const std::string& name) const { return m_opt.massnahmenOrdner / name; }

    LadeOptionen m_opt;
    CMassnahmenListe m_liste;
};

TEST_F(MassnahmenListeTest, LoadsOnlyPlainLorFilesThatAreNotHidden)
{
    add(beispiel("a.lor", "A"));
    add(beispiel("c.lor", "C"));
    add(beispiel("h.lor", "H"));
    fs::copy_file(file("a.lor"), file("b.LOR"));
    fs::copy_file(file("a.lor"), file("a.lor{PC1_anna}"));
    fs::copy_file(file("a.lor"), file("H.lor"));
    // The last record cut short: not listed.
    // Its name holds an umlaut, which the file system spells in UTF-8.
    fs::copy_file(file("a.lor"), file("kaputt M\u00fcller.lor"));
    fs::resize_file(file("kaputt M\u00fcller.lor"), fs::file_size(file("kaputt M\u00fcller.lor")) - 3);
    m_opt.ausgeblendet = {"h.lor"};
    EXPECT_TRUE(load().empty());
    EXPECT_EQ(column(0), (std::vector<std::string>{"0|0|A", "0|0|A", "0|0|C"}));
    EXPECT_EQ(column(6), (std::vector<std::string>{"a.lor", "H.lor", "c.lor"}));
    EXPECT_FALSE(fs::exists(ArbeitskopiePfad(file("kaputt M\u00fcller.lor"), kRechnerA)));
    // ... and the user is told, once, which file and that it stays as it is.
    ASSERT_EQ(m_liste.NichtGeladen().size(), 1u);
    EXPECT_NE(m_liste.NichtGeladen()[0].find(cp1252<"\"kaputt Müller.lor\" ist beschädigt und wird nicht geladen">),
              std::string::npos)
        << m_liste.NichtGeladen()[0];
    EXPECT_FALSE(fs::exists(ArbeitskopiePfad(file("h.lor"), kRechnerA)));
    // Run identifiers count loaded measures only; the side files carry them.
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("ID"), "240301120000_11");
    // Numbered in load order (a, c, H), listed by name.
    EXPECT_EQ(m_liste.GetMassnahme(1).GetMetadatum("ID"), "240301120000_13");
    EXPECT_EQ(m_liste.GetMassnahme(2).GetMetadatum("ID"), "240301120000_12");
    EXPECT_TRUE(fs::exists(m_opt.runtimeOrdner / "protNrn.240301120000_11"));
    EXPECT_TRUE(fs::exists(m_opt.runtimeOrdner / "vorgabedaten.240301120000_13"));
    EXPECT_FALSE(fs::exists(m_opt.runtimeOrdner / "protNrn.240301120000_14"));
}

// A measure file without a metadata or title record is listed, an empty row under its run
// identifier (the first note or title writes the record; nothing is lost). One whose record is
// there but cannot be read, or that holds no record at all (emptied), is named and left as it is:
// held as empty, its first change would lose what the record or an older copy still holds.
TEST_F(MassnahmenListeTest, MeasureFilesWithoutMetadataAreListedAndUnreadableOnesNamed)
{
    const auto datei = [](std::initializer_list<std::pair<int, const char*>> saetze) {
        std::string bytes;
        for (const auto& [typ, text] : saetze)
            EXPECT_TRUE(common::appendSatzBytes(bytes, typ, text));
        EXPECT_TRUE(common::appendSatzBytes(bytes, common::kSatzProtokoll,
                                            "<protokoll version=\"0.0.2\" ID=\"P1\" titel_ID=\"0\" "
                                            "pruefart_ID=\"1011\" pruefart_VER=\"0\"/>"));
        return bytes;
    };
    const auto kopf = std::pair<int, const char*>(common::kSatzKopf, "[1]");
    const auto meta =
        std::pair<int, const char*>(common::kSatzMetadaten, "<metadaten><bezeichnung>T</bezeichnung></metadaten>");
    const auto metaKaputt = std::pair<int, const char*>(common::kSatzMetadaten, "<metadaten>\r\n<ID>1</ID>\r\n<bez");
    const auto titel = std::pair<int, const char*>(common::kSatzTitelListe, "<titel_liste />");
    const auto titelKaputt = std::pair<int, const char*>(common::kSatzTitelListe, "<titel_liste><titel>1|Damm|1|");
    const struct {
        const char* name;
        std::string bytes;
        bool gelistet;
    } faelle[] = {
        {"ohne_meta.lor", datei({kopf}), true},
        {"ohne_meta_mit_titeln.lor", datei({kopf, titel}), true},
        {"ohne_titel.lor", datei({kopf, meta}), true},
        {"meta_kaputt.lor", datei({kopf, metaKaputt, titel}), false},
        {"titel_kaputt.lor", datei({kopf, meta, titelKaputt}), false},
        {"ohne_meta_titel_kaputt.lor", datei({kopf, titelKaputt}), false},
        {"leer.lor", "", false},
    };
    add(beispiel("a.lor", "A"));
    for (const auto& f : faelle)
        writeBytes(file(f.name), f.bytes);

    EXPECT_TRUE(load().empty());
    ASSERT_EQ(m_liste.GetZeilenCount(), 4);
    std::map<std::string, std::string> zeilen; // file -> first column
    for (int i = 0; i < m_liste.GetZeilenCount(); ++i)
        zeilen[m_liste.GetZeile(i).texte[6]] = m_liste.GetZeile(i).texte[0];
    EXPECT_EQ(zeilen, (std::map<std::string, std::string>{{"a.lor", "0|0|A"},
                                                          {"ohne_meta.lor", "0|0|"},
                                                          {"ohne_meta_mit_titeln.lor", "0|0|"},
                                                          {"ohne_titel.lor", "0|0|T"}}));
    // Each listed measure is named to the other programs by its own run identifier.
    std::set<std::string> ids;
    for (int i = 0; i < 4; ++i)
        ids.insert(m_liste.GetMassnahme(i).GetMetadatum("ID"));
    EXPECT_EQ(ids, (std::set<std::string>{"240301120000_11", "240301120000_12", "240301120000_13", "240301120000_14"}));
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string text = std::string("\"") + f.name + cp1252<"\" ist beschädigt und wird nicht geladen">;
        EXPECT_EQ(std::count_if(m_liste.NichtGeladen().begin(), m_liste.NichtGeladen().end(),
                                [&](const std::string& t) { return t.find(text) != std::string::npos; }),
                  f.gelistet ? 0 : 1);
        EXPECT_EQ(fs::exists(ArbeitskopiePfad(file(f.name), kRechnerA)), f.gelistet);
    }
    EXPECT_EQ(m_liste.NichtGeladen().size(), 4u);
    // Nothing is written into any of them by the load or by writing every measure back.
    EXPECT_EQ(m_liste.SchreibeAlle().size(), 0u);
    for (const auto& f : faelle)
        EXPECT_EQ(readBytes(file(f.name)), f.bytes) << f.name;
}

// A note typed into the row of a measure without metadata gives the file its metadata record;
// the records it held stay.
TEST_F(MassnahmenListeTest, NoteOfAMeasureWithoutMetadataWritesItsFirstMetadataRecord)
{
    std::string bytes;
    ASSERT_TRUE(common::appendSatzBytes(bytes, common::kSatzKopf, "[1]"));
    ASSERT_TRUE(common::appendSatzBytes(bytes, common::kSatzProtokoll,
                                        "<protokoll version=\"0.0.2\" ID=\"P1\" titel_ID=\"0\" "
                                        "pruefart_ID=\"1011\" pruefart_VER=\"0\"/>"));
    writeBytes(file("ohne_meta.lor"), bytes);
    EXPECT_TRUE(load().empty());
    ASSERT_EQ(m_liste.GetZeilenCount(), 1);
    CMassnahme& m = m_liste.GetMassnahme(0);
    m.SetMetadatum("notiz", "neu");
    ASSERT_TRUE(m.CommitWorkingCopy());

    const std::string nachher = readBytes(file("ohne_meta.lor"));
    EXPECT_NE(nachher.find("[1]"), std::string::npos);
    EXPECT_NE(nachher.find("ID=\"P1\""), std::string::npos);
    CMassnahme direkt(kRechnerB);
    direkt.SetLaufID("240301130000_11");
    ASSERT_TRUE(direkt.Open(file("ohne_meta.lor").string()));
    EXPECT_TRUE(direkt.IstLesbar());
    EXPECT_EQ(direkt.GetMetadatum("notiz"), "neu");
}

// A measure file refused as damaged gets no working copy and no checksum in the shared folder,
// and a copy left there before stays as it was, its checksum with it.
TEST_F(MassnahmenListeTest, DamagedMeasureFilesGetNoNewFileAndKeepAnEarlierCopy)
{
    add(beispiel("a.lor", "A"));
    const std::string heil = readBytes(file("a.lor"));
    std::string ohneMeta, ohneTitel;
    ASSERT_TRUE(common::appendSatzBytes(ohneMeta, common::kSatzMetadaten, "<metadaten><bezeich"));
    ASSERT_TRUE(common::appendSatzBytes(ohneMeta, common::kSatzTitelListe, "<titel_liste />"));
    ASSERT_TRUE(common::appendSatzBytes(ohneTitel, common::kSatzMetadaten,
                                        "<metadaten><bezeichnung>T</bezeichnung></metadaten>"));
    ASSERT_TRUE(common::appendSatzBytes(ohneTitel, common::kSatzTitelListe, "<titel_liste><titel>1|Damm|1|"));
    const struct {
        const char* was;
        std::string bytes;
    } faelle[] = {
        {"the last record cut short", heil.substr(0, heil.size() - 3)},
        {"a byte behind the last record", heil + "\x05"},
        {"empty", ""},
        {"metadata broken", ohneMeta},
        {"title list broken", ohneTitel},
    };
    const auto ordner = [&] {
        std::map<std::string, std::string> r;
        for (const auto& e : fs::directory_iterator(m_opt.massnahmenOrdner))
            r[e.path().filename().string()] = readBytes(e.path());
        return r;
    };
    const fs::path kopie = ArbeitskopiePfad(file("k.lor"), kRechnerA);
    const fs::path pruefsumme = ArbeitskopiePruefsummenPfad(kopie.string());
    ASSERT_TRUE(load().empty()); // a.lor gets its copy and checksum
    for (const auto& f : faelle) {
        for (const bool frueher : {false, true}) {
            SCOPED_TRACE(std::string(f.was) + (frueher ? ", a copy there before" : ""));
            fs::remove(kopie);
            fs::remove(pruefsumme);
            if (frueher) {
                writeBytes(kopie, heil);
                writeBytes(pruefsumme, "0badf00d 12");
            }
            writeBytes(file("k.lor"), f.bytes);
            const auto vorher = ordner();
            m_liste.SchliesseAlle();
            EXPECT_TRUE(load().empty());
            EXPECT_EQ(ordner(), vorher);
            EXPECT_EQ(column(6), (std::vector<std::string>{"a.lor"}));
            ASSERT_EQ(m_liste.NichtGeladen().size(), 1u);
            EXPECT_NE(m_liste.NichtGeladen()[0].find(cp1252<"\"k.lor\" ist beschädigt und wird nicht geladen">),
                      std::string::npos);
        }
    }
}

// A measure that running windows of an earlier run still show keeps the identifier they know.
TEST_F(MassnahmenListeTest, MeasuresShownByWindowsOfAnEarlierRunKeepTheirIdentifier)
{
    add(beispiel("a.lor", "A"));
    add(beispiel("b.lor", "B"));
    m_opt.laufIDs = {{"b.lor", "240229170000_12"}, {"fehlt.lor", "240229170000_11"}};
    // An editor of that run reserved a number for a protocol it has not saved yet.
    writeBytes(m_opt.runtimeOrdner / "protNrn.240229170000_12", "[1000]\r\n[0005-KV]\r\n");
    EXPECT_TRUE(load().empty());
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("ID"), "240301120000_11");
    EXPECT_EQ(m_liste.GetMassnahme(1).GetMetadatum("ID"), "240229170000_12");
    // Its side files, which those windows read, are written anew under that identifier.
    // The reservation stays taken.
    EXPECT_EQ(readBytes(m_opt.runtimeOrdner / "protNrn.240229170000_12"), "[1000]\r\n[0005-KV]\r\n");
    EXPECT_TRUE(fs::exists(m_opt.runtimeOrdner / "vorgabedaten.240229170000_12"));
}

// The start writes the reference files once every measure is loaded: a protocol another
// workstation saved after its measure was read is in them, and one it deleted is not.
TEST_F(MassnahmenListeTest, ReferenceFilesAfterTheLoadHoldWhatWasSavedMeanwhile)
{
    createMeasureFile(m_opt.massnahmenOrdner, "a.lor"); // Proctor tests 1234-0000 and 1234-0001
    EXPECT_TRUE(load().empty());
    {
        CMassnahme b(kRechnerB);
        ASSERT_TRUE(b.Open(makeWorkingCopy(file("a.lor"), kRechnerB)));
        ASSERT_TRUE(b.AddProtokoll(makeProtokoll("P9", "T1", "1001", "1234-0009")));
        ASSERT_TRUE(b.DeleteProtokoll("P0"));
    }
    WriteBezugsdateien(m_liste.GetMassnahmen(), m_opt.runtimeOrdner);
    const std::string bezug = readBytes(m_opt.runtimeOrdner / "bezugsProctor.[a.lor]");
    EXPECT_EQ(bezug.find("[1234-0000]"), std::string::npos) << bezug;
    EXPECT_NE(bezug.find("[1234-0001]"), std::string::npos) << bezug;
    EXPECT_NE(bezug.find("[1234-0009]"), std::string::npos) << bezug;
}

// After every change the reference files list what the measure file holds, as a fresh reading of
// it lists them: after the overview's own changes of every kind, whose lines follow from the change
// itself, and after another workstation saved in between.
TEST_F(MassnahmenListeTest, ReferenceFilesAfterEachChangeAreThoseOfTheMeasureFile)
{
    createMeasureFile(m_opt.massnahmenOrdner, "a.lor", 4); // Proctor tests P0 to P3
    ASSERT_TRUE(load().empty());
    CMassnahme& a = *m_liste.GetMassnahmen().at(0);
    CMassnahme b(kRechnerB);
    ASSERT_TRUE(b.Open(makeWorkingCopy(file("a.lor"), kRechnerB)));
    const fs::path frisch = dir() / "frisch";
    fs::create_directories(frisch);
    const auto bezug = [](const fs::path& ordner, const char* art) {
        return readBytes(ordner / (std::string(art) + ".[a.lor]"));
    };
    const auto aendern = [](CMassnahme& m, const std::string& id, const std::string& nr) {
        return m.ReplaceProtokoll(id, *makeProtokoll(id, "T1", "1001", nr));
    };
    struct Schritt {
        const char* was;
        std::function<bool()> tun;
    } schritte[] = {
        {"a adds a plate load test", [&] { return a.AddProtokoll(makeProtokoll("P9", "T1", "1005", "1234-0009")); }},
        {"a changes a Proctor test", [&] { return aendern(a, "P1", "1234-0011"); }},
        {"a moves one", [&] { return a.SetProtokollTitel("P0", "T2"); }},
        {"a changes the plate load test", [&] { return aendern(a, "P9", "1234-0019"); }},
        {"b adds one and deletes one",
         [&] { return b.AddProtokoll(makeProtokoll("P7", "T1", "1001", "1234-0007")) && b.DeleteProtokoll("P2"); }},
        {"a changes one after b's save", [&] { return aendern(a, "P3", "1234-0013"); }},
        {"a deletes one", [&] { return a.DeleteProtokoll("P9"); }},
        {"a changes b's new one", [&] { return aendern(a, "P7", "1234-0017"); }},
        {"a adds one", [&] { return a.AddProtokoll(makeProtokoll("P8", "T2", "1001", "1234-0008")); }},
    };
    for (const Schritt& schritt : schritte) {
        ASSERT_TRUE(schritt.tun()) << schritt.was;
        WriteSeitendateienNachAktion(a, m_opt.runtimeOrdner);
        CMassnahme gelesen(kRechnerB);
        ASSERT_TRUE(gelesen.Open(file("a.lor").string()));
        WriteBezugsdateien({&gelesen}, frisch);
        for (const char* art : {"bezugsProctor", "bezugsPlattendruck"})
            EXPECT_EQ(bezug(m_opt.runtimeOrdner, art), bezug(frisch, art)) << schritt.was << ", " << art;
    }
    EXPECT_NE(bezug(m_opt.runtimeOrdner, "bezugsProctor").find("[1234-0017]"), std::string::npos);
}

// A file the record offsets cannot address, or one with a hole, is skipped with a note before
// anything of it is copied (a 2 GiB sparse file used to be copied whole into a working copy).
// Two workstations loading within one second: the second takes the next second, so their side
// files ("protNrn.<stamp>_11", ...) never share a name.
TEST_F(MassnahmenListeTest, RunStampsAreReservedInTheSharedRuntimeFolder)
{
    const std::string erste = ReserviereLaufZeitstempel(m_opt.runtimeOrdner);
    const std::string zweite = ReserviereLaufZeitstempel(m_opt.runtimeOrdner);
    ASSERT_EQ(erste.size(), 12u);
    ASSERT_EQ(zweite.size(), 12u);
    EXPECT_LT(erste, zweite);
    for (const std::string& stempel : {erste, zweite})
        EXPECT_EQ(readBytes(m_opt.runtimeOrdner / (stempel + ".lauf")), common::GetRechnerBenutzerKennung() + "\r\n");
    // A folder that cannot be written still gives a time stamp (nothing can be written there).
    EXPECT_EQ(ReserviereLaufZeitstempel(dir() / "fehlt").size(), 12u);
    EXPECT_FALSE(fs::exists(dir() / "fehlt"));
}

TEST_F(MassnahmenListeTest, TooLargeOrSparseMeasureFilesAreSkippedBeforeCopying)
{
    add(beispiel("a.lor", "A"));
    fs::copy_file(file("a.lor"), file("gross.lor"));
    fs::resize_file(file("gross.lor"), std::uintmax_t(1) << 31); // sparse: nothing is written
    // A hole in the middle of an otherwise written file.
    const std::string anfang = readBytes(file("a.lor"));
    {
        const int fd = ::open(file("loch.lor").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, anfang.data(), anfang.size()), static_cast<ssize_t>(anfang.size()));
        ASSERT_EQ(::pwrite(fd, "x", 1, 8 << 20), 1);
        ::close(fd);
    }
    const int fd = ::open(file("loch.lor").c_str(), O_RDONLY);
    const bool lochSichtbar = ::lseek(fd, 0, SEEK_HOLE) < static_cast<off_t>(fs::file_size(file("loch.lor")));
    ::close(fd);

    if (!lochSichtbar) {
        std::printf("this file system shows no holes; the hole case is not checked\n");
        fs::remove(file("loch.lor"));
    }
    EXPECT_TRUE(load().empty());
    EXPECT_EQ(column(6), (std::vector<std::string>{"a.lor"}));
    EXPECT_FALSE(fs::exists(ArbeitskopiePfad(file("gross.lor"), kRechnerA)));
    EXPECT_FALSE(fs::exists(ArbeitskopiePfad(file("loch.lor"), kRechnerA)));
    const auto& nicht = m_liste.NichtGeladen();
    ASSERT_EQ(nicht.size(), lochSichtbar ? 2u : 1u);
    EXPECT_NE(nicht[0].find(cp1252<"\"gross.lor\" ist 2 GB groß">), std::string::npos) << nicht[0];
    if (lochSichtbar) {
        EXPECT_NE(nicht[1].find(cp1252<"\"loch.lor\" enthält eine Lü">), std::string::npos) << nicht[1];
    }

    // Renewing a listed measure looks at its file again first.
    CMassnahme* a = &m_liste.GetMassnahme(0);
    fs::resize_file(file("a.lor"), std::uintmax_t(1) << 31);
    std::string hinweis;
    EXPECT_EQ(m_liste.ErneuereMassnahme(a, m_opt.runtimeOrdner, "240301120500", hinweis), nullptr);
    ASSERT_EQ(m_liste.NichtGeladen().size(), 1u);
    EXPECT_EQ(fs::file_size(ArbeitskopiePfad(file("a.lor"), kRechnerA)), anfang.size());
}

// A working copy that cannot be written (here its name is taken by a folder; on a full or
// write-protected disk likewise) leaves the measure out at once, with the reason, as a measure
// not loaded: nothing of it is unsaved. Waiting would not help, so the start does not wait.
TEST_F(MassnahmenListeTest, MeasureWhoseCopyCannotBeWrittenIsLeftOutAtOnceAsNotLoaded)
{
    add(beispiel("a.lor", "A"));
    add(beispiel("b.lor", "B"));
    fs::create_directories(ArbeitskopiePfad(file("b.lor"), kRechnerA));

    EXPECT_TRUE(load().empty()) << "a load failure is no unsaved change";
    EXPECT_EQ(column(6), (std::vector<std::string>{"a.lor"}));
    ASSERT_EQ(m_liste.NichtGeladen().size(), 1u);
    EXPECT_NE(m_liste.NichtGeladen()[0].find("\"b.lor\" konnte nicht geladen werden:\n"), std::string::npos)
        << m_liste.NichtGeladen()[0];

    // Renewing before a protocol overview reads it says the same.
    fs::remove(ArbeitskopiePfad(file("a.lor"), kRechnerA));
    fs::create_directories(ArbeitskopiePfad(file("a.lor"), kRechnerA));
    std::string hinweis;
    EXPECT_EQ(m_liste.ErneuereMassnahme(&m_liste.GetMassnahme(0), m_opt.runtimeOrdner, "240301120500", hinweis),
              nullptr);
    EXPECT_EQ(hinweis, "");
    ASSERT_EQ(m_liste.NichtGeladen().size(), 1u);
    EXPECT_NE(m_liste.NichtGeladen()[0].find("\"a.lor\" konnte nicht geladen werden:\n"), std::string::npos);
}

// Only a file held for a moment is waited for (100 tries of 50 ms per measure); a full or
// write-protected disk or missing rights kept the window from showing for seconds per measure.
TEST(VoruebergehenderFehlerTest, OnlyAHeldFileIsWaitedFor)
{
    for (const int fehler : {EBUSY, EAGAIN, EINTR, ETXTBSY, ESTALE})
        EXPECT_TRUE(IstVoruebergehenderFehler(fehler)) << fehler;
    for (const int fehler : {ENOSPC, EROFS, EACCES, EPERM, EISDIR, EDQUOT, EIO, ENOENT, EINVAL})
        EXPECT_FALSE(IstVoruebergehenderFehler(fehler)) << fehler;
}

TEST_F(MassnahmenListeTest, SortsByTheChosenKeyInUpperCaseKeepingTies)
{
    add(beispiel("1.lor", "Zeta", cp1252<"müller|x|Ort">));
    add(beispiel("2.lor", "alpha", "Mayer"));
    add(beispiel("3.lor", "Beta", cp1252<"müller|x|Ort">));
    struct Fall {
        std::uint32_t key;
        std::vector<std::string> dateien;
    };
    for (const Fall& f : {Fall{0, {"2.lor", "3.lor", "1.lor"}},
                          Fall{1, {"2.lor", "1.lor", "3.lor"}} /* MAYER < M\xdcLLER; equal keys keep load order */,
                          Fall{7, {"2.lor", "3.lor", "1.lor"}}}) {
        m_opt.sortierung = f.key;
        load();
        EXPECT_EQ(column(6), f.dateien) << f.key;
    }
    EXPECT_EQ(column(2), (std::vector<std::string>{"Mayer", cp1252<"müller, Ort">, cp1252<"müller, Ort">}));
}

TEST_F(MassnahmenListeTest, ExpandingShowsTheTitleTreeAndCollapsingRemovesIt)
{
    for (const BeispielMassnahme& b : DemoMassnahmen())
        add(b);
    load();
    ASSERT_EQ(m_liste.GetZeilenCount(), 3);
    // B 27 first (sorted by name); second row: Gewerbegebiet.
    EXPECT_EQ(column(0)[0], "0|13|B 27 Ortsumgehung Neustadt");
    EXPECT_EQ(column(1)[0], "1");
    CMassnahme* zweite = m_liste.GetInfo(1).massnahme;
    ASSERT_TRUE(m_liste.ToggleAufgeklappt(0));
    ASSERT_EQ(m_liste.GetZeilenCount(), 8);
    EXPECT_EQ(m_liste.GetInfo(6).massnahme, zweite);
    EXPECT_EQ(column(0)[1], "1|7|Abschnitt 1");
    EXPECT_EQ(column(1)[1], "0"); // only in the sub-titles
    EXPECT_EQ(column(0)[2], cp1252<"2|4|Dammschüttung">);
    EXPECT_EQ(column(7)[2], "240312080100");
    EXPECT_EQ(m_liste.GetInfo(2).ebene, 2);
    EXPECT_EQ(m_liste.GetInfo(2).baumlinien.substr(0, 2), "13");
    EXPECT_EQ(column(2)[1], "");
    EXPECT_FALSE(m_liste.ToggleAufgeklappt(1)); // a title row does not expand
    ASSERT_TRUE(m_liste.ToggleAufgeklappt(0));
    EXPECT_EQ(m_liste.GetZeilenCount(), 3);
    EXPECT_EQ(m_liste.GetInfo(1).massnahme, zweite);
}

TEST_F(MassnahmenListeTest, TitleWithALevelThatIsNoNumberStaysATitleRow)
{
    // A damaged title list: levels "0", "x" and empty read as 0, the level of a measure row.
    BeispielMassnahme b = beispiel("a.lor", "A");
    b.titel = {{"240301100000", "Eins", "1", ""},
               {"240301100001", "Null", "0", ""},
               {"240301100002", "Text", "x", ""},
               {"240301100003", "Leer", "", ""}};
    add(b);
    add(beispiel("b.lor", "B"));
    load();
    ASSERT_EQ(m_liste.GetZeilenCount(), 2);
    ASSERT_TRUE(m_liste.ToggleAufgeklappt(0));
    ASSERT_EQ(m_liste.GetZeilenCount(), 6);
    for (int runde = 0; runde < 3; ++runde) {
        m_liste.FillMassnahmenListe();
        ASSERT_EQ(m_liste.GetZeilenCount(), 6) << runde;
    }
    EXPECT_EQ(column(7),
              (std::vector<std::string>{"0", "240301100000", "240301100001", "240301100002", "240301100003", "0"}));
    for (int zeile : {2, 3, 4}) {
        EXPECT_FALSE(m_liste.ToggleAufgeklappt(zeile)) << zeile; // no title row expands
        EXPECT_EQ(m_liste.GetZeilenCount(), 6);
    }
    EXPECT_EQ(m_liste.GetAufgeklappte().size(), m_liste.GetAufgeklappte().find('|') + 1); // one measure
    ASSERT_TRUE(m_liste.ToggleAufgeklappt(0));
    EXPECT_EQ(column(6), (std::vector<std::string>{"a.lor", "b.lor"}));
}

TEST_F(MassnahmenListeTest, UpdatingOneMeasureSetsItsRowsAsAFullRefillWould)
{
    for (const BeispielMassnahme& b : DemoMassnahmen())
        add(b);
    load();
    ASSERT_TRUE(m_liste.ToggleAufgeklappt(0));
    m_liste.GetInfo(2).markiert = 1;
    CMassnahme& m = *m_liste.GetInfo(0).massnahme;
    ASSERT_GT(m.GetProtokollCount(), 0);
    ASSERT_TRUE(m.LoescheProtokolle({m.GetProtokoll(0).GetID()}));

    const auto zeilen = m_liste.AktualisiereMassnahme(&m);
    ASSERT_TRUE(zeilen);
    EXPECT_EQ(*zeilen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    std::vector<std::vector<std::string>> aktualisiert;
    for (int c = 0; c < kSpalten; ++c)
        aktualisiert.push_back(column(c));
    EXPECT_EQ(m_liste.GetInfo(2).markiert, 1); // what the rows hold besides their texts stays
    m_liste.FillMassnahmenListe();
    for (int c = 0; c < kSpalten; ++c)
        EXPECT_EQ(aktualisiert[std::size_t(c)], column(c)) << c;
    EXPECT_NE(column(0)[0], "0|6|B 27 Ortsumgehung Neustadt");

    // A collapsed measure: only its row; a measure not listed: a full refill is needed.
    CMassnahme& zweite = *m_liste.GetInfo(6).massnahme;
    EXPECT_EQ(m_liste.AktualisiereMassnahme(&zweite), (std::vector<int>{6}));
    EXPECT_FALSE(m_liste.AktualisiereMassnahme(nullptr));
}

TEST_F(MassnahmenListeTest, SelectionMarksTheSubtreeAndShowsPathNoteAndKeyData)
{
    for (const BeispielMassnahme& b : DemoMassnahmen())
        add(b);
    load();
    m_liste.ToggleAufgeklappt(0);
    EXPECT_EQ(m_liste.Markiere(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_liste.Markiere(0), (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(m_liste.Markiere(-1).size(), 6u);

    const Auswahl t = m_liste.GetAuswahl(3);
    EXPECT_EQ(t.titelPfad, " --> Abschnitt 1 --> Planum");
    EXPECT_EQ(t.titelNotiz, "Planum vor Frostschutz");
    EXPECT_EQ(t.massnahmeName, " B 27 Ortsumgehung Neustadt");
    EXPECT_EQ(t.auftraggeber, cp1252<"Landesbetrieb Straßenbau">);
    EXPECT_EQ(t.baufirma, cp1252<"Tiefbau Müller GmbH">);
    EXPECT_EQ(t.auftragsnr, "A-2024-117");
    EXPECT_EQ(t.angelegt, "12.03.2024");
    EXPECT_TRUE(t.titelNotizBeschreibbar);
    // The measure row has no title entry for a note: its title note takes no input.
    const Auswahl m = m_liste.GetAuswahl(0);
    EXPECT_FALSE(m.titelNotizBeschreibbar);
    EXPECT_EQ(m.titelPfad, "");
    EXPECT_EQ(m.titelNotiz, "");
    EXPECT_FALSE(m_liste.GetAuswahl(-1).titelNotizBeschreibbar);
}

TEST_F(MassnahmenListeTest, ListStateSurvivesARestart)
{
    for (const BeispielMassnahme& b : DemoMassnahmen())
        add(b);
    load();
    m_liste.ToggleAufgeklappt(1);
    m_liste.ToggleAufgeklappt(0);
    const std::string auf = m_liste.GetAufgeklappte();
    const std::string eintrag = m_liste.GetEintrag(3);
    EXPECT_EQ(auf, "B27_Ortsumgehung.lor|Gewerbegebiet_Nord.lor|");
    EXPECT_TRUE(m_liste.SchliesseAlle().empty());

    m_opt.zeitstempel = "240302080000"; // a new start: new run identifiers
    load();
    m_liste.SetAufgeklappte("Gewerbegebiet_Nord.lor|");
    EXPECT_EQ(m_liste.GetZeilenCount(), 5);
    const int zeile = m_liste.FindEintrag(eintrag);
    EXPECT_EQ(zeile, 3);
    EXPECT_EQ(m_liste.GetEintrag(zeile), eintrag);
    EXPECT_EQ(m_liste.FindEintrag("weg.lor|0"), -1);
    EXPECT_EQ(m_liste.FindEintrag(""), -1);
}

class ArbeitskopieTest : public MassnahmenListeTest {
protected:
    void SetUp() override
    {
        MassnahmenListeTest::SetUp();
        m_opt.zeiten.warten = std::chrono::milliseconds(300);
    }
    // Holds the measure lock as a workstation busy with a long change would.
    common::Sperrdatei sperre(const std::string& name)
    {
        auto s = common::Sperrdatei::nehmen(
            MassnahmenSperrPfad(file(name), SchreibUmgebung{m_opt.lockOrdner, m_opt.zeiten, nullptr}), {});
        EXPECT_TRUE(s.ok());
        return s ? std::move(s.value()) : common::Sperrdatei();
    }
    // A run whose own change could not be written: the lock was held elsewhere all the time.
    void offeneAenderung()
    {
        add(beispiel("a.lor", "Alt"));
        CMassnahmenListe vorher;
        std::vector<std::string> hinweise;
        vorher.LoadMassnahmen(m_opt, hinweise);
        CMassnahme& m = vorher.GetMassnahme(0);
        m.SetMetadatum("bezeichnung", "Neu");
        common::Sperrdatei gehalten = sperre("a.lor");
        const platform::Result<void> r = m.CommitWorkingCopyResult();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().code, kFehlerSperre);
        EXPECT_TRUE(fs::exists(m.GetOffenPfad()));
    }
    void aendereAlsB(const std::string& element, const std::string& wert)
    {
        CMassnahme b(kRechnerB);
        ASSERT_TRUE(b.Open(makeWorkingCopy(file("a.lor"), kRechnerB)));
        b.SetMetadatum(element, wert);
        ASSERT_TRUE(b.CommitWorkingCopy());
    }
    // What an earlier version of the program left behind: a copy holding a change that was not
    // written back, with the state of the measure file it was taken from.
    void kopieEinerFruherenVersion()
    {
        add(beispiel("a.lor", "Alt"));
        const fs::path kopie = makeWorkingCopy(file("a.lor"), kRechnerA);
        std::uint32_t crc = 0;
        ASSERT_EQ(common::CalcFileCrc32(file("a.lor").c_str(), crc), 0);
        char stand[64];
        std::snprintf(stand, sizeof stand, "%08x %llu\n", crc,
                      static_cast<unsigned long long>(fs::file_size(file("a.lor"))));
        writeBytes(kopie.string() + ".stand", stand);
        schreibeMetadaten(kopie, "<metadaten><ID>1</ID><bezeichnung>Neu</bezeichnung></metadaten>");
    }

    // Writes a new metadata record into the working copy, as an unwritten change leaves it.
    static void schreibeMetadaten(const fs::path& kopie, const std::string& text)
    {
        common::CMassnahmenDatei datei;
        datei.SetPfad(kopie);
        ASSERT_TRUE(datei.Load());
        ASSERT_TRUE(datei.OpenWrite());
        ASSERT_TRUE(datei.WriteMetadaten(text));
        datei.Close();
    }
};

TEST_F(ArbeitskopieTest, UnwrittenOwnChangesAreWrittenAtTheNextStartBesideOtherWorkstationsChanges)
{
    offeneAenderung();
    aendereAlsB("notiz", "von B");
    EXPECT_TRUE(load().empty());
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("bezeichnung"), "Neu");
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("notiz"), "von B");
    CMassnahme direkt(kRechnerB);
    ASSERT_TRUE(direkt.Open(file("a.lor").string()));
    EXPECT_EQ(direkt.GetMetadatum("bezeichnung"), "Neu");
    EXPECT_EQ(direkt.GetMetadatum("notiz"), "von B");
    EXPECT_FALSE(fs::exists(ArbeitskopiePfad(file("a.lor"), kRechnerA).string() + ".offen"));
}

// A copy with unwritten changes whose metadata record can no longer be read: its open fields
// would go into the measure file empty. Kept aside instead, the measure file as it was.
TEST_F(ArbeitskopieTest, UnwrittenChangesInACopyWithUnreadableMetadataAreKeptAside)
{
    offeneAenderung();
    const fs::path kopie = ArbeitskopiePfad(file("a.lor"), kRechnerA);
    schreibeMetadaten(kopie, "<metadaten><ID>1</ID><bezeich");
    const std::string damaged = readBytes(kopie);
    const auto hinweise = load();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("aufbewahrt"), std::string::npos) << hinweise[0];
    EXPECT_EQ(readBytes(kopie.string() + ".240301120000.ungesichert"), damaged);
    CMassnahme direkt(kRechnerB);
    ASSERT_TRUE(direkt.Open(file("a.lor").string()));
    EXPECT_EQ(direkt.GetMetadatum("bezeichnung"), "Alt");
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("bezeichnung"), "Alt");
}

TEST_F(ArbeitskopieTest, UnwrittenOwnChangesStayInTheCopyWhileTheLockIsHeld)
{
    offeneAenderung();
    common::Sperrdatei gehalten = sperre("a.lor");
    const auto hinweise = load();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("a.lor"), std::string::npos);
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("bezeichnung"), "Neu");
    EXPECT_TRUE(m_liste.GetMassnahme(0).HasPendingChanges());
    gehalten.freigeben();
    // The next change of the measure takes them along.
    ASSERT_TRUE(m_liste.GetMassnahme(0).DeleteProtokoll("gibt es nicht"));
    CMassnahme direkt(kRechnerB);
    ASSERT_TRUE(direkt.Open(file("a.lor").string()));
    EXPECT_EQ(direkt.GetMetadatum("bezeichnung"), "Neu");
}

TEST_F(ArbeitskopieTest, OtherWorkstationsChangesNeverCountAsUnsaved)
{
    add(beispiel("a.lor", "Alt"));
    {
        CMassnahmenListe vorher;
        std::vector<std::string> hinweise;
        vorher.LoadMassnahmen(m_opt, hinweise);
        ASSERT_TRUE(vorher.GetMassnahme(0).AddProtokoll(makeProtokoll("P1", "0", "1001")));
        EXPECT_TRUE(vorher.SchliesseAlle().empty());
    }
    aendereAlsB("notiz", "von B");
    EXPECT_TRUE(load().empty());
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("notiz"), "von B");
    EXPECT_EQ(readBytes(ArbeitskopiePfad(file("a.lor"), kRechnerA)), readBytes(file("a.lor")));
}

TEST_F(ArbeitskopieTest, CopyOfAnEarlierVersionIsWrittenBackWhenTheMeasureFileIsUnchanged)
{
    kopieEinerFruherenVersion();
    EXPECT_TRUE(load().empty());
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("bezeichnung"), "Neu");
    CMassnahme direkt(kRechnerB);
    ASSERT_TRUE(direkt.Open(file("a.lor").string()));
    EXPECT_EQ(direkt.GetMetadatum("bezeichnung"), "Neu");
    EXPECT_FALSE(fs::exists(ArbeitskopiePfad(file("a.lor"), kRechnerA).string() + ".stand"));
}

TEST_F(ArbeitskopieTest, CopyOfAnEarlierVersionIsKeptAsideWhenTheMeasureFileChanged)
{
    kopieEinerFruherenVersion();
    aendereAlsB("notiz", "von B");
    const auto hinweise = load();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("a.lor"), std::string::npos);
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("notiz"), "von B");
    const fs::path aside = ArbeitskopiePfad(file("a.lor"), kRechnerA).string() + ".240301120000.ungesichert";
    ASSERT_TRUE(fs::exists(aside));
    CMassnahme alt(kRechnerA);
    ASSERT_TRUE(alt.Open(aside.string()));
    EXPECT_EQ(alt.GetMetadatum("bezeichnung"), "Neu");
}

TEST_F(ArbeitskopieTest, ACommittedCopyIsSimplyRenewed)
{
    add(beispiel("a.lor", "Alt"));
    {
        CMassnahmenListe vorher;
        std::vector<std::string> hinweise;
        vorher.LoadMassnahmen(m_opt, hinweise);
        CMassnahme& m = vorher.GetMassnahme(0);
        m.SetMetadatum("bezeichnung", "Neu");
        ASSERT_TRUE(m.WriteMetadaten());
        ASSERT_TRUE(m.CommitWorkingCopy());
    }
    EXPECT_TRUE(load().empty());
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("bezeichnung"), "Neu");
    EXPECT_EQ(readBytes(ArbeitskopiePfad(file("a.lor"), kRechnerA)), readBytes(file("a.lor")));
}

// A start reads each measure file once; a working copy whose stored checksum is that of the
// measure file is not written again, any other is. Size and time stamps never decide.
TEST_F(ArbeitskopieTest, AStartRewritesACopyOnlyWhenItsStoredChecksumDiffers)
{
    add(beispiel("a.lor", "Alt"));
    const fs::path kopie = ArbeitskopiePfad(file("a.lor"), kRechnerA);
    const auto inode = [&] {
        struct stat st {};
        return ::stat(kopie.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto neuStart = [&] {
        m_liste.SchliesseAlle();
        return load();
    };
    EXPECT_TRUE(load().empty());
    const ino_t erst = inode();
    ASSERT_NE(erst, ino_t(0));
    EXPECT_TRUE(neuStart().empty());
    EXPECT_EQ(inode(), erst) << "the copy holds the measure file already";
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("bezeichnung"), "Alt");

    // Another workstation changes the measure file to the same size and keeps its time stamp.
    const auto zeit = fs::last_write_time(file("a.lor"));
    aendereAlsB("bezeichnung", "Neu");
    fs::last_write_time(file("a.lor"), zeit);
    EXPECT_TRUE(neuStart().empty());
    EXPECT_NE(inode(), erst);
    EXPECT_EQ(m_liste.GetMassnahme(0).GetMetadatum("bezeichnung"), "Neu");
    EXPECT_EQ(readBytes(kopie), readBytes(file("a.lor")));

    // A copy written to here (a protocol mirrored into it) holds more than its checksum says.
    const ino_t zweit = inode();
    {
        CMassnahme& m = m_liste.GetMassnahme(0);
        auto p = std::make_unique<common::CProtokoll>();
        ASSERT_TRUE(p->Init("P1", "0", "1001"));
        p->SetDaten("{Alt|Protokoll 1}{Labor|||||||||}{}", "{}{}{}{}{}");
        p->SetProtokollNr("1001");
        ASSERT_TRUE(m.AddProtokoll(std::move(p)));
        EXPECT_FALSE(fs::exists(m.GetPruefsummenPfad()));
    }
    EXPECT_TRUE(neuStart().empty());
    EXPECT_NE(inode(), zweit);
    EXPECT_EQ(readBytes(kopie), readBytes(file("a.lor")));
    {
        common::CMassnahmenDatei datei;
        datei.SetPfad(kopie);
        ASSERT_TRUE(datei.Load());
        EXPECT_EQ(datei.GetTextIndex().size(), 1u);
    }

    // A damaged measure file is refused as before, and its copy is not loaded.
    writeBytes(file("a.lor"), readBytes(file("a.lor")) + "\x05");
    neuStart();
    EXPECT_EQ(m_liste.GetZeilenCount(), 0);
}

class OeffnenTest : public MassnahmenListeTest {
protected:
    void SetUp() override
    {
        MassnahmenListeTest::SetUp();
        BeispielMassnahme b = beispiel("a.lor", "Alt");
        b.titel = {{"T1", "Damm", "1", ""}};
        b.protokolle = {{"P1", "T1", "1001", "0001", "01.03.2024", "", {}, 0, ""}};
        add(b);
        ASSERT_TRUE(load().empty());
        m_liste.ToggleAufgeklappt(0);
        ASSERT_EQ(m_liste.GetZeilenCount(), 2);
        m_alt = m_liste.GetInfo(0).massnahme;
    }
    CMassnahme* erneuere(std::string& hinweis)
    {
        return m_liste.ErneuereMassnahme(m_alt, m_opt.runtimeOrdner, "240301130000", hinweis);
    }
    std::string gespeicherteNotiz()
    {
        CMassnahme b(kRechnerB);
        EXPECT_TRUE(b.Open(file("a.lor").string()));
        return b.GetMetadatum("notiz");
    }
    CMassnahme* m_alt = nullptr;
};

TEST_F(OeffnenTest, ChangesMadeHereReachTheMeasureFileAndTheRowsGetTheNewMeasure)
{
    const std::string id = m_alt->GetMetadatum("ID");
    // A protocol action wrote the measure file since the copy was taken: that is our own save.
    ASSERT_TRUE(m_alt->SetProtokollTitel("P1", "0"));
    ASSERT_TRUE(m_alt->CommitWorkingCopy());
    m_alt->SetMetadatum("notiz", "getippt");
    std::string hinweis;
    CMassnahme* neu = erneuere(hinweis);
    ASSERT_NE(neu, nullptr);
    EXPECT_TRUE(hinweis.empty()) << hinweis;
    EXPECT_EQ(neu->GetMetadatum("notiz"), "getippt");
    EXPECT_EQ(neu->GetMetadatum("ID"), id);
    EXPECT_EQ(gespeicherteNotiz(), "getippt");
    EXPECT_EQ(m_liste.GetInfo(0).massnahme, neu);
    EXPECT_EQ(m_liste.GetInfo(1).massnahme, neu);
    EXPECT_EQ(m_liste.GetMassnahmen(), std::vector<CMassnahme*>{neu});
    EXPECT_TRUE(fs::exists(m_opt.runtimeOrdner / ("protNrn." + id)));
    EXPECT_TRUE(fs::exists(m_opt.runtimeOrdner / ("vorgabedaten." + id)));
}

TEST_F(OeffnenTest, ChangesHereAndOfAnotherWorkstationBothStay)
{
    m_alt->SetMetadatum("notiz", "hier");
    {
        CMassnahme b(kRechnerB);
        ASSERT_TRUE(b.Open(makeWorkingCopy(file("a.lor"), kRechnerB)));
        b.SetMetadatum("bezeichnung", "von B");
        ASSERT_TRUE(b.CommitWorkingCopy());
    }
    std::string hinweis;
    CMassnahme* neu = erneuere(hinweis);
    ASSERT_NE(neu, nullptr);
    EXPECT_TRUE(hinweis.empty()) << hinweis;
    EXPECT_EQ(neu->GetMetadatum("notiz"), "hier");
    EXPECT_EQ(neu->GetMetadatum("bezeichnung"), "von B");
    EXPECT_EQ(gespeicherteNotiz(), "hier");
}

TEST_F(OeffnenTest, ChangesThatCannotBeWrittenKeepTheCopy)
{
    // An earlier renewal's reason (the file damaged then) is not repeated for this one.
    const std::string heil = readBytes(file("a.lor"));
    fs::resize_file(file("a.lor"), heil.size() - 3);
    std::string vorher;
    EXPECT_EQ(erneuere(vorher), nullptr);
    ASSERT_EQ(m_liste.NichtGeladen().size(), 1u);
    writeBytes(file("a.lor"), heil);

    m_alt->SetMetadatum("notiz", "hier");
    WriteBackSettings kurz = m_alt->GetWriteBackSettings();
    kurz.zeiten.warten = std::chrono::milliseconds(200);
    m_alt->SetWriteBackSettings(kurz);
    auto gehalten = common::Sperrdatei::nehmen(
        MassnahmenSperrPfad(file("a.lor"), SchreibUmgebung{kurz.lockOrdner, kurz.zeiten, nullptr}), {});
    ASSERT_TRUE(gehalten.ok());
    const std::string kopie = readBytes(m_alt->GetDateipfad());
    std::string hinweis;
    EXPECT_EQ(erneuere(hinweis), m_alt);
    EXPECT_NE(
        hinweis.find(
            cp1252<
                "\"a.lor\" konnten nicht in die Maßnahmendatei geschrieben werden.\nSie bleiben in der Arbeitskopie">),
        std::string::npos)
        << hinweis;
    EXPECT_TRUE(m_liste.NichtGeladen().empty());
    EXPECT_EQ(m_alt->GetMetadatum("notiz"), "hier");
    EXPECT_TRUE(m_alt->HasPendingChanges());
    EXPECT_NE(gespeicherteNotiz(), "hier");

    // Kept nowhere (the note of the change cannot be written beside the copy): said so, not
    // promised for the next start.
    fs::remove(m_alt->GetOffenPfad());
    fs::create_directory(m_alt->GetOffenPfad());
    m_alt->SetMetadatum("notiz", "dort");
    hinweis.clear();
    EXPECT_EQ(erneuere(hinweis), m_alt);
    EXPECT_NE(
        hinweis.find(
            cp1252<"\"a.lor\" konnten weder in die Maßnahmendatei noch in die Arbeitskopie geschrieben werden.\nSie "
                   "werden mit der nächsten Änderung geschrieben; sie gehen verloren, wenn Lor vorher beendet wird.">),
        std::string::npos)
        << hinweis;
    EXPECT_NE(gespeicherteNotiz(), "dort");
}

TEST_F(OeffnenTest, DamagedMeasureFileIsNamedAndTheRowsKeepTheMeasure)
{
    const std::string bytes = readBytes(file("a.lor"));
    // Since the measure was listed: the last record cut short; the file emptied (a full disk);
    // its metadata record broken by another tool, the records still adding up.
    std::string ohneMeta;
    ASSERT_TRUE(common::appendSatzBytes(ohneMeta, common::kSatzMetadaten, "<metadaten><bezeich"));
    ASSERT_TRUE(common::appendSatzBytes(ohneMeta, common::kSatzTitelListe, "<titel_liste />"));
    // The copy the rows' measure works on stays as it is, its checksum with it.
    const fs::path kopie = m_alt->GetDateipfad();
    const std::string kopieVorher = readBytes(kopie);
    const std::string pruefsummeVorher = readBytes(ArbeitskopiePruefsummenPfad(kopie.string()));
    ASSERT_FALSE(pruefsummeVorher.empty());
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 3), std::string(), ohneMeta}) {
        writeBytes(file("a.lor"), damaged);
        std::string hinweis;
        EXPECT_EQ(erneuere(hinweis), nullptr);
        ASSERT_EQ(m_liste.NichtGeladen().size(), 1u);
        EXPECT_NE(m_liste.NichtGeladen()[0].find(cp1252<"\"a.lor\" ist beschädigt">), std::string::npos)
            << m_liste.NichtGeladen()[0];
        EXPECT_EQ(m_liste.GetInfo(0).massnahme, m_alt);
        EXPECT_EQ(m_liste.GetInfo(1).massnahme, m_alt);
        EXPECT_EQ(m_alt->GetMetadatum("bezeichnung"), "Alt");
        EXPECT_EQ(m_alt->GetProtokollCount(), 1);
        EXPECT_EQ(readBytes(file("a.lor")), damaged);
        EXPECT_EQ(readBytes(kopie), kopieVorher);
        EXPECT_EQ(readBytes(ArbeitskopiePruefsummenPfad(kopie.string())), pruefsummeVorher);
    }
}

TEST_F(OeffnenTest, MissingMeasureFileOpensTheWorkingCopyAsItIs)
{
    fs::remove(file("a.lor"));
    std::string hinweis;
    CMassnahme* neu = erneuere(hinweis);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->GetProtokollCount(), 1);
    EXPECT_FALSE(fs::exists(file("a.lor")));
}

} // namespace
} // namespace measures
