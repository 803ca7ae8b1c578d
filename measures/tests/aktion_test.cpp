#include "common/protokoll_aktion.h"
#include "common/system_helpers.h"
#include "measures/aktion_anwenden.h"
#include "measures/aktionslog.h"
#include "measures/massnahmen_aenderung.h"
#include "measures/startup.h"
#include "measures/tests/test_support.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/registry_store.h"

#include <gtest/gtest.h>
#include <set>

namespace measures {
namespace {

using namespace measures::testing;

constexpr const char* kID = "240301081500_11";

// Counts the write-backs (one rename or swap with the spare each) and can make them fail.
class ZaehlendeOps : public platform::FileOps {
public:
    platform::Result<void> rename(const fs::path& from, const fs::path& to) override
    {
        ++renames;
        if (scheitern)
            return platform::makeError(EIO, "rename", to.string());
        return platform::FileOps::rename(from, to);
    }
    platform::Result<void> exchange(const fs::path& a, const fs::path& b) override
    {
        ++renames;
        if (scheitern)
            return platform::makeError(EIO, "exchange", b.string());
        return platform::FileOps::exchange(a, b);
    }
    int renames = 0;
    bool scheitern = false;
};

std::string aktion(const std::string& id, const std::string& art, const std::string& inhalt)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<protokoll_aktion><massnahme_ID>" + id +
           "</massnahme_ID><aktion>" + art + "</aktion>" + inhalt + "</protokoll_aktion>";
}

class AktionTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        fs::create_directories(dir() / "runtime");
        fs::create_directories(dir() / "tmp");
        m_profil = platform::RegistryStore(dir() / "registry");
        createMeasureFile(dir(), "bau.lor", 2);
        m_massnahme = std::make_unique<CMassnahme>(kRechnerA);
        m_massnahme->SetLaufID(kID);
        ASSERT_TRUE(m_massnahme->Open(makeWorkingCopy(dir() / "bau.lor", kRechnerA)));
        WriteBackSettings w;
        w.ops = &m_ops;
        w.zeiten.warten = std::chrono::milliseconds(300);
        m_massnahme->SetWriteBackSettings(w);
        m_ordner = {dir() / "runtime", dir() / "tmp"};
    }
    AktionsErgebnis anwenden(const std::string& text)
    {
        return ApplyProtokollAktion(text, {m_massnahme.get()}, m_ordner, m_profil);
    }
    // The measure file as another workstation reads it.
    std::unique_ptr<CMassnahme> gespeichert()
    {
        auto m = std::make_unique<CMassnahme>(kRechnerB);
        EXPECT_TRUE(m->Open((dir() / "bau.lor").string()));
        return m;
    }
    static std::string protokollXml(const std::string& id, const std::string& titel, const std::string& daten)
    {
        auto p = makeProtokoll(id, titel, "1005");
        p->SetDaten(daten, "{s}");
        return p->WriteXml();
    }

    platform::RegistryStore m_profil{fs::temp_directory_path() / "unused"};
    ZaehlendeOps m_ops;
    std::unique_ptr<CMassnahme> m_massnahme;
    AktionsOrdner m_ordner;
};

TEST_F(AktionTest, NewAndChangedProtocolsReachTheMeasureFileAndTheLog)
{
    const std::string neu = aktion(kID, "NEUANLAGE", protokollXml("P9", "T2", "{neu}"));
    AktionsErgebnis r = anwenden(neu);
    EXPECT_TRUE(r.gelesen);
    EXPECT_EQ(r.ergebnis, common::kAktionAngewendet);
    EXPECT_EQ(readBytes(dir() / "tmp" / "last.xml"), platform::toTextMode(neu));
    EXPECT_EQ(gespeichert()->GetProtokollCount(), 3);

    r = anwenden(aktion(kID, "AENDERN", protokollXml("P0", "T1", "{geaendert}")));
    EXPECT_EQ(r.ergebnis, common::kAktionAngewendet);
    auto m = gespeichert();
    ASSERT_EQ(m->GetProtokollCount(), 3);
    std::string daten;
    for (int i = 0; i < m->GetProtokollCount(); ++i)
        if (m->GetProtokoll(i).GetID() == "P0")
            daten = m->GetProtokoll(i).GetDatenAllgemein();
    EXPECT_EQ(daten, "{geaendert}");
    EXPECT_EQ(m_ops.renames, 2);
}

TEST_F(AktionTest, MoveAndDeleteOfSeveralProtocolsWriteTheMeasureFileOnce)
{
    AktionsErgebnis r =
        anwenden(aktion(kID, "VERSCHIEBEN", "<titel_ID>T2</titel_ID><protokoll_IDs>[P0][P1]</protokoll_IDs>"));
    EXPECT_EQ(r.ergebnis, common::kAktionAngewendet);
    EXPECT_EQ(m_ops.renames, 1);
    EXPECT_EQ(gespeichert()->CountProtokolle("T2"), 2);

    // The numbers as the overview wrote them, and one an editor has reserved since: the deleted
    // protocols' numbers are free again, the reserved one stays taken.
    const fs::path nummern = dir() / "runtime" / (std::string("protNrn.") + kID);
    writeBytes(nummern, "[1234-0000]\r\n[1234-0001]\r\n[1234-0007]\r\n");
    r = anwenden(aktion(kID, "LOESCHEN", "<protokoll_IDs>[P0][P1]</protokoll_IDs>"));
    EXPECT_EQ(r.ergebnis, common::kAktionAngewendet);
    EXPECT_EQ(m_ops.renames, 2);
    EXPECT_EQ(gespeichert()->GetProtokollCount(), 0);
    EXPECT_EQ(readBytes(nummern), "[1000]\r\n[1234-0007]\r\n");
}

TEST_F(AktionTest, EmptyIdentifierEndsTheListAndTheRestIsNoted)
{
    ::testing::internal::CaptureStderr();
    const AktionsErgebnis r = anwenden(aktion(kID, "LOESCHEN", "<protokoll_IDs>[P0][][P1]</protokoll_IDs>"));
    const std::string fehler = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.ergebnis, common::kAktionAngewendet);
    auto m = gespeichert();
    ASSERT_EQ(m->GetProtokollCount(), 1);
    EXPECT_EQ(m->GetProtokoll(0).GetID(), "P1");
    EXPECT_NE(fehler.find("1 Protokoll-ID(s)"), std::string::npos) << fehler;
    // The protocol overviews hear of exactly what was deleted.
    EXPECT_EQ(r.weiterleiten, BuildWeiterleitung(kID, "LOESCHEN", "", {"P0"}));
    EXPECT_NE(r.weiterleiten.find("<protokoll_IDs>[P0]</protokoll_IDs>"), std::string::npos) << r.weiterleiten;

    int ignoriert = -1;
    EXPECT_EQ(ProtokollIDs("[a][b]", &ignoriert), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ignoriert, 0);
    EXPECT_TRUE(ProtokollIDs("").empty());
}

TEST_F(AktionTest, IncompleteOrUnmatchedActionsChangeNoMeasure)
{
    struct Fall {
        std::string text;
        bool gelesen;
        bool geloggt;
    };
    const Fall faelle[] = {
        {"<protokoll_aktion><massnahme_ID>", false, false},                              // not XML
        {"<andere><massnahme_ID>x</massnahme_ID></andere>", false, true},                // wrong root
        {"<protokoll_aktion><aktion>LOESCHEN</aktion></protokoll_aktion>", false, true}, // no measure
        {aktion(kID, "LOESCHEN", ""), false, true},                                      // no identifiers
        // The children are searched forward only: a title behind the identifiers is not found.
        {aktion(kID, "VERSCHIEBEN", "<protokoll_IDs>[P0]</protokoll_IDs><titel_ID>T2</titel_ID>"), false, true},
        {aktion("240301081500_99", "LOESCHEN", "<protokoll_IDs>[P0]</protokoll_IDs>"), true, true}, // not listed
        {aktion(kID, "AENDERN", protokollXml("P7", "T1", "{x}")), true, true}, // protocol not in the measure
        {aktion(kID, "VERSCHIEBEN", "<titel_ID>T2</titel_ID><protokoll_IDs>[P7]</protokoll_IDs>"), true, true},
        {aktion(kID, "KOPIEREN", "<protokoll_IDs>[P0]</protokoll_IDs>"), true, true}, // unknown action
        // No deletion or move could ever name these.
        {aktion(kID, "NEUANLAGE", protokollXml("", "T1", "{x}")), true, true},
        {aktion(kID, "NEUANLAGE", protokollXml("P[8]", "T1", "{x}")), true, true},
    };
    const std::string vorher = readBytes(dir() / "bau.lor");
    for (const Fall& f : faelle) {
        fs::remove(dir() / "tmp" / "last.xml");
        const AktionsErgebnis r = anwenden(f.text);
        EXPECT_EQ(r.gelesen, f.gelesen) << f.text;
        EXPECT_EQ(r.ergebnis, common::kAktionNichtAngewendet) << f.text;
        EXPECT_TRUE(r.weiterleiten.empty()) << f.text;
        EXPECT_EQ(fs::exists(dir() / "tmp" / "last.xml"), f.geloggt) << f.text;
    }
    EXPECT_EQ(readBytes(dir() / "bau.lor"), vorher);
    EXPECT_EQ(m_massnahme->GetProtokollCount(), 2);
}

// A measure file without metadata is still listed and named by its run identifier: an action
// that names no measure must not land in it.
TEST_F(AktionTest, MeasureWithoutMetadataKeepsItsRunIdentifier)
{
    {
        CMassnahmenDatei kopf;
        kopf.SetPfad(dir() / "leer.lor");
        ASSERT_TRUE(kopf.OpenWrite());
        ASSERT_GE(kopf.AppendSatz(common::kSatzKopf, "Kopfsatz"), 0);
        kopf.Close();
    }
    CMassnahme leer(kRechnerA);
    leer.SetLaufID("240301081500_12");
    ASSERT_TRUE(leer.Open(makeWorkingCopy(dir() / "leer.lor", kRechnerA)));
    EXPECT_EQ(leer.GetMetadatum("ID"), "240301081500_12");
    EXPECT_EQ(leer.GetMetadatum("bezeichnung"), "");

    const std::string vorher = readBytes(dir() / "leer.lor");
    const AktionsErgebnis r = ApplyProtokollAktion(aktion("", "NEUANLAGE", protokollXml("P9", "0", "{x}")),
                                                   {m_massnahme.get(), &leer}, m_ordner, m_profil);
    EXPECT_EQ(r.ergebnis, common::kAktionNichtAngewendet);
    EXPECT_EQ(leer.GetProtokollCount(), 0);
    EXPECT_EQ(readBytes(dir() / "leer.lor"), vorher);
}

TEST_F(AktionTest, FailedWriteIsNotReportedAsAppliedAndChangesNothing)
{
    m_ops.scheitern = true;
    const std::string vorher = readBytes(dir() / "bau.lor");
    const std::string kopie = readBytes(m_massnahme->GetDateipfad());
    const AktionsErgebnis r = anwenden(aktion(kID, "NEUANLAGE", protokollXml("P9", "T2", "{neu}")));
    EXPECT_TRUE(r.gelesen);
    // The sender learns why (here a failing disk).
    EXPECT_EQ(r.ergebnis, common::SchreibfehlerAntwort(EIO));
    EXPECT_EQ(common::AktionsFehlerGrund(r.ergebnis),
              cp1252<"\n\nGrund: Der Datenträger meldet einen Lese- oder Schreibfehler.">);
    EXPECT_TRUE(r.weiterleiten.empty());
    EXPECT_EQ(readBytes(dir() / "bau.lor"), vorher);
    EXPECT_EQ(readBytes(m_massnahme->GetDateipfad()), kopie);
    EXPECT_EQ(m_massnahme->GetProtokollCount(), 2);
    // The sender keeps its protocol; nothing of it is left to be written later.
    EXPECT_FALSE(m_massnahme->HasPendingChanges());
    m_ops.scheitern = false;
    EXPECT_EQ(anwenden(aktion(kID, "LOESCHEN", "<protokoll_IDs>[P0]</protokoll_IDs>")).ergebnis,
              common::kAktionAngewendet);
    auto m = gespeichert();
    ASSERT_EQ(m->GetProtokollCount(), 1);
    EXPECT_EQ(m->GetProtokoll(0).GetID(), "P1");
}

TEST_F(AktionTest, NothingIsWrittenWhileAnotherWorkstationHoldsTheMeasureLock)
{
    const std::string vorher = readBytes(dir() / "bau.lor");
    // The holder is a running process of another machine: its lock is not stale.
    common::SperrKennung andere = common::SperrKennung::dieserProzess();
    andere.maschine = "eine-andere-maschine";
    andere.computer = "ANDERER";
    common::SperrOps ops;
    ops.kennung = &andere;
    auto gehalten = common::Sperrdatei::nehmen(MassnahmenSperrPfad(dir() / "bau.lor", {}), {}, {}, nullptr, ops);
    ASSERT_TRUE(gehalten.ok());
    for (const std::string& text :
         {aktion(kID, "NEUANLAGE", protokollXml("P9", "T2", "{neu}")),
          aktion(kID, "AENDERN", protokollXml("P0", "T1", "{x}")),
          aktion(kID, "LOESCHEN", "<protokoll_IDs>[P0]</protokoll_IDs>"),
          aktion(kID, "VERSCHIEBEN", "<titel_ID>T2</titel_ID><protokoll_IDs>[P0]</protokoll_IDs>")}) {
        const AktionsErgebnis r = anwenden(text);
        EXPECT_EQ(r.ergebnis, common::SchreibfehlerAntwort(kFehlerSperre)) << text;
        EXPECT_TRUE(r.weiterleiten.empty()) << text;
    }
    EXPECT_EQ(common::AktionsFehlerGrund(common::SchreibfehlerAntwort(kFehlerSperre)),
              "\n\nGrund: Die Datei ist gerade von einem anderen Programm oder Arbeitsplatz gesperrt.");
    EXPECT_EQ(readBytes(dir() / "bau.lor"), vorher);
    EXPECT_EQ(m_massnahme->GetProtokollCount(), 2);
    gehalten.value().freigeben();
    EXPECT_EQ(anwenden(aktion(kID, "LOESCHEN", "<protokoll_IDs>[P0]</protokoll_IDs>")).ergebnis,
              common::kAktionAngewendet);
}

TEST_F(AktionTest, NewProtocolWhoseIdentifierIsTakenIsRefused)
{
    const std::string neu = aktion(kID, "NEUANLAGE", protokollXml("P9", "T2", "{neu}"));
    EXPECT_EQ(anwenden(neu).ergebnis, common::kAktionAngewendet);
    const std::string nachher = readBytes(dir() / "bau.lor");
    // The same text again (its answer was lost): there already, answered as saved and forwarded.
    const AktionsErgebnis wieder = anwenden(neu);
    EXPECT_EQ(wieder.ergebnis, common::kAktionAngewendet);
    EXPECT_EQ(wieder.weiterleiten, neu);
    // Another protocol under a taken identifier: nothing written, nothing forwarded.
    for (const std::string& text : {aktion(kID, "NEUANLAGE", protokollXml("P9", "T2", "{anders}")),
                                    aktion(kID, "NEUANLAGE", protokollXml("P0", "T1", "{neu}"))}) {
        const AktionsErgebnis r = anwenden(text);
        EXPECT_EQ(r.ergebnis, common::kAktionIDVergeben) << text;
        EXPECT_TRUE(r.weiterleiten.empty());
    }
    EXPECT_EQ(readBytes(dir() / "bau.lor"), nachher);
}

// A number that another protocol of the measure carries: the sender is told so, nothing is written.
TEST_F(AktionTest, AProtocolNumberAnotherProtocolCarriesIsRefused)
{
    const std::string vorher = readBytes(dir() / "bau.lor");
    const std::string nummer = "{x}{a|b|c|d|e|f|g|h|1234-0001}";
    for (const std::string& text : {aktion(kID, "NEUANLAGE", protokollXml("P8", "T2", nummer)),
                                    aktion(kID, "AENDERN", protokollXml("P0", "T1", nummer))}) {
        const AktionsErgebnis r = anwenden(text);
        EXPECT_EQ(r.ergebnis, common::kAktionNummerVergeben) << text;
        EXPECT_TRUE(r.weiterleiten.empty());
    }
    EXPECT_EQ(readBytes(dir() / "bau.lor"), vorher);
}

TEST_F(AktionTest, ProtocolsAreNeverFiledUnderATitleTheMeasureFileLacks)
{
    // T1 emptied and removed in the overview; the removal is still to be written (as when the
    // measure file was held at that moment) when an editor or a browser that still shows T1 sends.
    ASSERT_EQ(anwenden(aktion(kID, "LOESCHEN", "<protokoll_IDs>[P0]</protokoll_IDs>")).ergebnis,
              common::kAktionAngewendet);
    ASSERT_TRUE(m_massnahme->RemoveTitel("T1"));
    m_massnahme->InsertTitel("0", "T3", "Neu", "1", "");
    const struct {
        std::string text;
        int ergebnis;
    } faelle[] = {
        {aktion(kID, "NEUANLAGE", protokollXml("P8", "T1", "{neu}")), common::kAktionTitelFehlt},
        {aktion(kID, "NEUANLAGE", protokollXml("P8", "T9", "{neu}")), common::kAktionTitelFehlt},
        {aktion(kID, "VERSCHIEBEN", "<titel_ID>T1</titel_ID><protokoll_IDs>[P1]</protokoll_IDs>"),
         common::kAktionTitelFehlt},
        {aktion(kID, "VERSCHIEBEN", "<titel_ID></titel_ID><protokoll_IDs>[P1]</protokoll_IDs>"),
         common::kAktionTitelFehlt},
        // Titles this overview added meanwhile and the measure itself take protocols.
        {aktion(kID, "NEUANLAGE", protokollXml("P8", "T3", "{neu}")), common::kAktionAngewendet},
        {aktion(kID, "NEUANLAGE", protokollXml("P9", "0", "{neu}")), common::kAktionAngewendet},
        {aktion(kID, "VERSCHIEBEN", "<titel_ID>T3</titel_ID><protokoll_IDs>[P1]</protokoll_IDs>"),
         common::kAktionAngewendet},
    };
    for (const auto& f : faelle) {
        const AktionsErgebnis r = anwenden(f.text);
        EXPECT_EQ(r.ergebnis, f.ergebnis) << f.text;
        EXPECT_EQ(r.weiterleiten.empty(), f.ergebnis != common::kAktionAngewendet) << f.text;
    }
    // Every protocol of the measure file stands under the measure or one of its titles.
    auto m = gespeichert();
    std::string name, level, notiz;
    EXPECT_FALSE(m->FindTitel("T1", name, level, notiz));
    ASSERT_EQ(m->GetProtokollCount(), 3);
    EXPECT_EQ(m->CountProtokolle("T3"), 2);
    EXPECT_EQ(m->CountProtokolle("0"), 1);
}

TEST_F(AktionTest, DeletionAndMoveForwardExactlyWhatWasApplied)
{
    // Already deleted (here: never there) counts as deleted and is listed.
    AktionsErgebnis r = anwenden(aktion(kID, "LOESCHEN", "<protokoll_IDs>[P0][P7]</protokoll_IDs>"));
    EXPECT_EQ(r.ergebnis, common::kAktionAngewendet);
    EXPECT_NE(r.weiterleiten.find("[P0][P7]"), std::string::npos) << r.weiterleiten;
    // Moved: only what the measure file holds; the sender is told that not all of it was done.
    r = anwenden(aktion(kID, "VERSCHIEBEN", "<titel_ID>T2</titel_ID><protokoll_IDs>[P0][P1]</protokoll_IDs>"));
    EXPECT_EQ(r.ergebnis, common::kAktionNichtAngewendet);
    EXPECT_EQ(r.weiterleiten, BuildWeiterleitung(kID, "VERSCHIEBEN", "T2", {"P1"}));
    EXPECT_EQ(gespeichert()->CountProtokolle("T2"), 1);
    // Nothing moved: nothing forwarded.
    r = anwenden(aktion(kID, "VERSCHIEBEN", "<titel_ID>T1</titel_ID><protokoll_IDs>[P0]</protokoll_IDs>"));
    EXPECT_TRUE(r.weiterleiten.empty());
}

TEST_F(AktionTest, DeletingVeryManyProtocolsIsOneLinearPass)
{
    // 60,000 identifiers: a pass per identifier over the list (as before) took minutes here.
    constexpr int kAnzahl = 60000;
    {
        common::CMassnahmenDatei datei;
        datei.SetPfad(dir() / "bau.lor");
        ASSERT_TRUE(datei.Load());
        ASSERT_TRUE(datei.OpenWrite());
        for (int i = 0; i < kAnzahl; ++i) {
            const std::string id = "V" + std::to_string(i);
            ASSERT_GE(datei.AppendSatz(common::kSatzProtokoll,
                                       "<protokoll version=\"1.0.0\" ID=\"" + id + "\" titel_ID=\"0\"/>"),
                      0);
        }
        datei.Close();
    }
    m_massnahme = std::make_unique<CMassnahme>(kRechnerA);
    m_massnahme->SetLaufID(kID);
    ASSERT_TRUE(m_massnahme->Open(makeWorkingCopy(dir() / "bau.lor", kRechnerA)));
    ASSERT_EQ(m_massnahme->GetProtokollCount(), kAnzahl + 2);
    std::string ids;
    for (int i = 0; i < kAnzahl; ++i)
        ids += "[V" + std::to_string(i) + "]";
    const AktionsErgebnis r = anwenden(aktion(kID, "LOESCHEN", "<protokoll_IDs>" + ids + "</protokoll_IDs>"));
    EXPECT_EQ(r.ergebnis, common::kAktionAngewendet);
    EXPECT_EQ(m_massnahme->GetProtokollCount(), 2);
    EXPECT_EQ(gespeichert()->GetProtokollCount(), 2);
    EXPECT_EQ(ProtokollIDs(ids).size(), std::size_t(kAnzahl));
}

TEST_F(AktionTest, AChangeCutShortCountsWithItsLaterRecordUntilTheNextWriteDropsTheEarlier)
{
    // A change of P1 cut short after its new record was appended: two live records of P1.
    {
        common::CMassnahmenDatei datei;
        datei.SetPfad(dir() / "bau.lor");
        ASSERT_TRUE(datei.Load());
        ASSERT_TRUE(datei.OpenWrite());
        ASSERT_GE(datei.AppendSatz(common::kSatzProtokoll, protokollXml("P1", "T2", "{spaeter}")), 0);
        datei.Close();
    }
    const auto pruefe = [](const CMassnahme& m) {
        ASSERT_EQ(m.GetProtokollCount(), 2);
        for (int i = 0; i < m.GetProtokollCount(); ++i)
            if (m.GetProtokoll(i).GetID() == "P1") {
                EXPECT_EQ(m.GetProtokoll(i).GetDatenAllgemein(), "{spaeter}");
            }
        // The browser gets one row per protocol.
        const std::vector<std::int32_t> positionen = m.GetUebersicht("0", false).protokollPositionen;
        EXPECT_EQ(positionen.size(), 2u);
        EXPECT_EQ(std::set<std::int32_t>(positionen.begin(), positionen.end()).size(), positionen.size());
    };
    pruefe(*gespeichert());

    ASSERT_EQ(anwenden(aktion(kID, "NEUANLAGE", protokollXml("P9", "T2", "{neu}"))).ergebnis,
              common::kAktionAngewendet);
    const std::unique_ptr<CMassnahme> danach = gespeichert();
    EXPECT_EQ(danach->GetProtokollCount(), 3);
    int p1 = 0;
    for (int i = 0; i < danach->GetProtokollCount(); ++i)
        if (danach->GetProtokoll(i).GetID() == "P1") {
            ++p1;
            EXPECT_EQ(danach->GetProtokoll(i).GetDatenAllgemein(), "{spaeter}");
        }
    EXPECT_EQ(p1, 1);
}

TEST_F(AktionTest, ReferenceFilesListProctorAndPlateLoadProtocols)
{
    ASSERT_EQ(anwenden(aktion(kID, "NEUANLAGE", protokollXml("P9", "T2", "{neu}"))).ergebnis,
              common::kAktionAngewendet);
    WriteBezugsdateien({m_massnahme.get()}, dir() / "runtime");
    const std::string proctor = readBytes(dir() / "runtime" / "bezugsProctor.[bau.lor]");
    const std::string platte = readBytes(dir() / "runtime" / "bezugsPlattendruck.[bau.lor]");
    EXPECT_EQ(std::count(proctor.begin(), proctor.end(), '\n'), 2); // P0 and P1 are Proctor tests
    EXPECT_EQ(std::count(platte.begin(), platte.end(), '\n'), 1);
}

// Side files are written only when they change, and every workstation's start deletes runtime
// files older than a day: files that still hold what they should are confirmed by their time.
TEST_F(AktionTest, SideFilesStillCurrentOutliveTheRuntimeCleanUp)
{
    const fs::path runtime = dir() / "runtime";
    fs::create_directories(runtime);
    WriteBezugsdateien({m_massnahme.get()}, runtime);
    const std::string id = kID;
    ASSERT_TRUE(WriteProtNrnDatei(*m_massnahme, runtime));
    ASSERT_TRUE(m_massnahme->WriteVorgabedatenDatei((runtime / ("vorgabedaten." + id)).string()));
    const std::string lauf = id.substr(0, id.rfind('_')) + ".lauf";
    writeBytes(runtime / lauf, "x");
    writeBytes(runtime / "fremd", "x"); // not this overview's
    const auto alt = fs::file_time_type::clock::now() - std::chrono::hours(30);
    for (const auto& e : fs::directory_iterator(runtime))
        fs::last_write_time(e.path(), alt);
    const auto morgen = std::chrono::system_clock::now() + std::chrono::hours(1);

    // The start writes the reference files again: unchanged, they are only confirmed.
    WriteBezugsdateien({m_massnahme.get()}, runtime);
    EXPECT_TRUE(fs::exists(runtime / "bezugsProctor.[bau.lor]"));
    EXPECT_EQ(CleanupRuntimeDateien(runtime, morgen), 4); // protNrn, vorgabedaten, lauf, fremd
    EXPECT_TRUE(fs::exists(runtime / "bezugsProctor.[bau.lor]"));
    EXPECT_TRUE(fs::exists(runtime / "bezugsPlattendruck.[bau.lor]"));

    // A running overview confirms all of its side files and its run's reservation.
    ASSERT_TRUE(WriteProtNrnDatei(*m_massnahme, runtime));
    ASSERT_TRUE(m_massnahme->WriteVorgabedatenDatei((runtime / ("vorgabedaten." + id)).string()));
    writeBytes(runtime / lauf, "x");
    writeBytes(runtime / "fremd", "x");
    for (const auto& e : fs::directory_iterator(runtime))
        fs::last_write_time(e.path(), alt);
    BeruehreSeitendateien({m_massnahme.get()}, runtime);
    EXPECT_EQ(CleanupRuntimeDateien(runtime, morgen), 1);
    EXPECT_FALSE(fs::exists(runtime / "fremd"));
    for (const std::string& name : {"protNrn." + id, "vorgabedaten." + id, lauf, std::string("bezugsProctor.[bau.lor]"),
                                    std::string("bezugsPlattendruck.[bau.lor]")})
        EXPECT_TRUE(fs::exists(runtime / name)) << name;
}

} // namespace
} // namespace measures
