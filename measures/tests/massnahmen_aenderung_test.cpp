#include "common/lock_line.h"
#include "measures/massnahmen_aenderung.h"
#include "measures/tests/test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

namespace measures {
namespace {

using namespace measures::testing;

class MassnahmenAenderungTest : public TempFolderTest {};

std::string satzBytes(int typ, const std::string& text, bool geloescht = false)
{
    std::string out;
    if (!common::appendSatzBytes(out, typ, text))
        ADD_FAILURE() << "record too long";
    if (geloescht)
        out[5] = 1;
    return out;
}

std::string protokoll(const std::string& id, const std::string& daten)
{
    return "<protokoll version=\"0.0.2\" ID=\"" + id + "\"><daten><daten_allgemein>" + daten +
           "</daten_allgemein></daten></protokoll>";
}

// A change of a measure file larger than the copy buffer: read from the held file record by record
// and copied through the buffer, it gives byte for byte what the same change gives on the file's
// bytes in memory; the texts read from the file are those the file holds.
TEST_F(MassnahmenAenderungTest, ChangeCopiedFromTheHeldFileEqualsTheChangeInMemory)
{
    std::string bytes = satzBytes(common::kSatzKopf, "Kopf") + satzBytes(common::kSatzMetadaten, "<metadaten/>", true) +
                        satzBytes(common::kSatzMetadaten, "<metadaten><ID>M</ID></metadaten>") +
                        satzBytes(common::kSatzTitelListe, "<titel_liste/>");
    const std::string fuellung(3000, 'f');
    for (int i = 0; i < 900; ++i) {
        const std::string id = "P" + std::to_string(i);
        if (i % 7 == 0)
            bytes += satzBytes(common::kSatzProtokoll, protokoll(id, "alt"), true);
        bytes += satzBytes(common::kSatzProtokoll, protokoll(id, fuellung + std::to_string(i)));
    }
    bytes += satzBytes(common::kSatzProtokoll, protokoll("P5", "zweiter lebender Satz"));
    ASSERT_GT(bytes.size(), std::size_t(2) << 20);
    const fs::path datei = dir() / "gross.lor";
    writeBytes(datei, bytes);

    const auto aendern = [](MassnahmenBild& bild) {
        const int p5 = bild.FindeProtokoll("P5");
        EXPECT_GE(p5, 0);
        EXPECT_EQ(bild.Text(p5), protokoll("P5", "zweiter lebender Satz"));
        EXPECT_EQ(bild.Text(bild.FindeProtokoll("P899")), protokoll("P899", std::string(3000, 'f') + "899"));
        bild.ErsetzeProtokoll("P5", protokoll("P5", "neu"));
        EXPECT_EQ(bild.LoescheProtokolle({"P7", "P8", "fehlt"}), 2u);
        EXPECT_EQ(bild.Spezial(common::kSatzMetadaten), "<metadaten><ID>M</ID></metadaten>");
        bild.SetzeSpezial(common::kSatzTitelListe, "<titel_liste><titel>T|x|1|</titel></titel_liste>");
        return true;
    };

    platform::ExclusiveFile offen = platform::ExclusiveFile::open(datei, platform::ExclusiveFile::Mode::Read).value();
    auto inhalt = common::readMassnahmenInhalt(offen, datei);
    ASSERT_TRUE(inhalt.ok());
    offen.close();
    MassnahmenBild imSpeicher(std::move(inhalt.value()));
    aendern(imSpeicher);
    const auto erwartet = imSpeicher.Bytes();
    ASSERT_TRUE(erwartet.ok());

    ASSERT_TRUE(AendereMassnahmenDatei(datei, SchreibUmgebung{dir() / "lock"}, aendern).ok());
    EXPECT_EQ(readBytes(datei), erwartet.value());

    // Only live records, the replaced protocol once at the end.
    common::CMassnahmenDatei gelesen;
    gelesen.SetPfad(datei);
    ASSERT_TRUE(gelesen.Load());
    EXPECT_EQ(gelesen.GetTextIndex().size(), 900u - 2u);
    EXPECT_EQ(gelesen.GetTextIndex().rbegin()->second, protokoll("P5", "neu"));
    EXPECT_TRUE(common::CheckMassnahmenDatei(datei));
}

// A small measure file with two protocols.
std::string kleineMassnahme()
{
    return satzBytes(common::kSatzKopf, "Kopf") +
           satzBytes(common::kSatzMetadaten, "<metadaten><ID>M</ID></metadaten>") +
           satzBytes(common::kSatzTitelListe, "<titel_liste/>") +
           satzBytes(common::kSatzProtokoll, protokoll("P1", "a")) +
           satzBytes(common::kSatzProtokoll, protokoll("P2", "b"));
}

// The live protocols of a measure file, as a reader of the file finds them.
std::map<std::string, std::string> protokolleIn(const fs::path& datei)
{
    common::CMassnahmenDatei gelesen;
    gelesen.SetPfad(datei);
    EXPECT_TRUE(gelesen.Load()) << datei;
    std::map<std::string, std::string> protokolle;
    for (const auto& [offset, text] : gelesen.GetTextIndex())
        if (auto id = common::ProtokollIDVon(text))
            protokolle[*id] = text;
    return protokolle;
}

std::vector<std::string> namenIn(const fs::path& ordner)
{
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// The file operations of a save that stands still at one step: there another workstation, which
// took its lock over meanwhile, saves into the measure file (played by a second thread, with the
// first save's lock file removed as a taker removes a stale lock).
class StillstandOps : public platform::FileOps {
public:
    enum class Punkt { VorDemErsetzen, ZwischenDenUmbenennungen, NachDemErsetzen };
    StillstandOps(Punkt punkt, bool tauscht, std::function<void()> andererSpeichert)
        : m_punkt(punkt), m_tauscht(tauscht), m_andererSpeichert(std::move(andererSpeichert))
    {
    }

    platform::Result<void> exchange(const fs::path& a, const fs::path& b) override
    {
        if (!m_tauscht)
            return platform::makeError(EINVAL, "no swap", b.string());
        return halt(true, [&] { return FileOps::exchange(a, b); });
    }
    platform::Result<void> rename(const fs::path& from, const fs::path& to) override
    {
        // Moving the measure file aside starts the replace; the new file's rename ends it.
        const bool erster = from.extension() == ".lor";
        if (m_tauscht || (erster && m_punkt == Punkt::NachDemErsetzen) || (!erster && m_punkt == Punkt::VorDemErsetzen))
            return FileOps::rename(from, to);
        return halt(erster, [&] { return FileOps::rename(from, to); });
    }

private:
    platform::Result<void> halt(bool anfang, const std::function<platform::Result<void>()>& schritt)
    {
        const bool vorher = m_punkt == Punkt::VorDemErsetzen || (m_punkt == Punkt::ZwischenDenUmbenennungen && !anfang);
        if (m_fertig || !vorher) {
            auto r = schritt();
            if (!m_fertig && m_punkt == Punkt::NachDemErsetzen)
                andererSpeichert();
            return r;
        }
        andererSpeichert();
        return schritt();
    }
    void andererSpeichert()
    {
        m_fertig = true;
        std::thread(m_andererSpeichert).join();
    }

    Punkt m_punkt;
    bool m_tauscht;
    std::function<void()> m_andererSpeichert;
    bool m_fertig = false;
};

// Lets go of the file locks this process holds on files of the folder: on a share whose clients do
// not see each other's locks, the other workstation is not held off by them.
void gibDateisperrenFrei(const fs::path& ordner)
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/self/fd", ec)) {
        const fs::path ziel = fs::read_symlink(e.path(), ec);
        if (!ec && ziel.parent_path() == ordner)
            (void)::flock(std::stoi(e.path().filename().string()), LOCK_UN);
    }
}

// A workstation that stands still in its save longer than the stale bound while another takes its
// lock over and saves, on a share whose clients do not see each other's file locks: whatever point
// it stood still at, the other's acknowledged save stays in the measure file. The other removes
// the new version the standing one had not yet put in place; where the standing one replaced the
// other's save nevertheless (its lock had been taken over by a third, so the other did not know
// it), it brings that save back in and then counts as saved. Elsewhere its change counts as not
// written (its sender sends it again).
TEST_F(MassnahmenAenderungTest, ASaveThatStoodStillNeverRemovesWhatAnotherSavedMeanwhile)
{
    using Punkt = StillstandOps::Punkt;
    struct Fall {
        const char* name;
        Punkt punkt;
        bool tauscht;
        bool uebernommen;     // the other took this lock over (else it had vanished)
        bool gespeichert;     // the standing save is reported written
        bool eigeneAenderung; // its change is in the file
    };
    const Fall faelle[] = {
        {"taken over before the swap", Punkt::VorDemErsetzen, true, true, false, false},
        {"taken over after the swap", Punkt::NachDemErsetzen, true, true, false, true},
        {"taken over before moving the file aside", Punkt::VorDemErsetzen, false, true, false, false},
        {"taken over between the renames", Punkt::ZwischenDenUmbenennungen, false, true, false, false},
        {"taken over after the renames", Punkt::NachDemErsetzen, false, true, false, true},
        {"vanished before the swap", Punkt::VorDemErsetzen, true, false, true, true},
        {"vanished after the swap", Punkt::NachDemErsetzen, true, false, false, true},
        {"vanished before moving the file aside", Punkt::VorDemErsetzen, false, false, true, true},
        {"vanished between the renames", Punkt::ZwischenDenUmbenennungen, false, false, false, false},
        {"vanished after the renames", Punkt::NachDemErsetzen, false, false, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const fs::path ordner = dir() / f.name;
        fs::create_directories(ordner / "massnahmen");
        const fs::path datei = ordner / "massnahmen" / "m.lor";
        writeBytes(datei, kleineMassnahme());
        const SchreibUmgebung umgebung{};
        const fs::path sperre = MassnahmenSperrPfad(datei, umgebung);
        bool andererGespeichert = false;
        StillstandOps ops(f.punkt, f.tauscht, [&] {
            gibDateisperrenFrei(datei.parent_path());
            if (f.uebernommen) {
                // Stale for the other (this process plays both: a holder that gave its lock up).
                const timespec zeiten[2] = {{0, UTIME_OMIT}, {0, 0}};
                ASSERT_EQ(::utimensat(AT_FDCWD, sperre.c_str(), zeiten, 0), 0);
            } else {
                fs::remove(sperre);
            }
            andererGespeichert = AendereMassnahmenDatei(datei, umgebung, [](MassnahmenBild& bild) {
                                     bild.HaengeProtokollAn("P3", protokoll("P3", "anderer"));
                                     bild.ErsetzeProtokoll("P2", protokoll("P2", "b vom anderen"));
                                     return true;
                                 }).ok();
        });
        SchreibUmgebung stehend = umgebung;
        stehend.ops = &ops;
        const auto r = AendereMassnahmenDatei(datei, stehend, [](MassnahmenBild& bild) {
            bild.ErsetzeProtokoll("P1", protokoll("P1", "eigen"));
            return true;
        });
        ASSERT_TRUE(andererGespeichert);
        EXPECT_EQ(r.ok(), f.gespeichert) << (r ? "" : r.error().message);
        if (!r) {
            EXPECT_EQ(r.error().code, kFehlerSperreVerloren);
        }
        const auto protokolle = protokolleIn(datei);
        const auto text = [&](const std::string& id) {
            const auto it = protokolle.find(id);
            return it == protokolle.end() ? std::string("(fehlt)") : it->second;
        };
        EXPECT_EQ(text("P3"), protokoll("P3", "anderer"));
        EXPECT_EQ(text("P2"), protokoll("P2", "b vom anderen"));
        EXPECT_EQ(text("P1"), protokoll("P1", f.eigeneAenderung ? "eigen" : "a"));
        EXPECT_EQ(namenIn(datei.parent_path()), std::vector<std::string>{"m.lor"});
        EXPECT_FALSE(fs::exists(sperre));
    }
}

// What a save left when its program ended or was taken over in the middle is cleared up by the
// next holder of the measure lock and at the start: its new version goes, and the version it
// replaced takes the name again where the measure file is missing.
TEST_F(MassnahmenAenderungTest, LeftoversOfASaveAreClearedUpUnderTheLock)
{
    const std::string token = "0123456789abcdef0123456789abcdef";
    const auto reste = [&](const fs::path& datei, bool dateiDa) {
        fs::create_directories(datei.parent_path());
        const std::string vorne = "." + datei.filename().string() + ".0123456789ab";
        writeBytes(datei.parent_path() / (vorne + ".tmp"), "neu, nie bestaetigt");
        if (dateiDa) {
            writeBytes(datei, kleineMassnahme());
            writeBytes(datei.parent_path() / (vorne + ".alt"), "die gelesene Fassung");
        } else {
            writeBytes(datei.parent_path() / (vorne + ".alt"), kleineMassnahme());
        }
    };
    // The lock of the program that left them, standing for nobody (given up).
    const auto alteSperre = [&](const fs::path& datei) {
        const fs::path sperre = MassnahmenSperrPfad(datei, {});
        fs::create_directories(sperre.parent_path());
        writeBytes(sperre, common::buildLockLine({{"computer", "ANDERER"}, {"user", "x"}, {"token", token}}) + "\n");
        const timespec zeiten[2] = {{0, UTIME_OMIT}, {0, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, sperre.c_str(), zeiten, 0), 0);
    };
    const auto nimmP4 = [](MassnahmenBild& bild) {
        bild.HaengeProtokollAn("P4", protokoll("P4", "neu"));
        return true;
    };
    for (const bool dateiDa : {true, false}) {
        SCOPED_TRACE(dateiDa ? "measure file there" : "measure file missing");
        // The next save takes the lock over.
        const fs::path a = dir() / (dateiDa ? "a1" : "a2") / "massnahmen" / "m.lor";
        reste(a, dateiDa);
        alteSperre(a);
        ASSERT_TRUE(AendereMassnahmenDatei(a, {}, nimmP4).ok());
        EXPECT_EQ(protokolleIn(a).size(), 3u);
        EXPECT_EQ(namenIn(a.parent_path()), std::vector<std::string>{"m.lor"});
        EXPECT_TRUE(fs::is_empty(MassnahmenSperrPfad(a, {}).parent_path()));

        // The start clears up every measure of the folder, a missing one included.
        const fs::path b = dir() / (dateiDa ? "b1" : "b2") / "massnahmen" / "m.lor";
        reste(b, dateiDa);
        writeBytes(b.parent_path() / "andere.lor", kleineMassnahme());
        RaeumeMassnahmenOrdnerAuf(b.parent_path());
        EXPECT_EQ(namenIn(b.parent_path()), (std::vector<std::string>{"andere.lor", "m.lor"}));
        EXPECT_EQ(readBytes(b), kleineMassnahme());
    }
}

// A new measure file takes its name only while nobody has it: by a link, and on a share that knows
// no links by a rename under the measure lock.
TEST_F(MassnahmenAenderungTest, ANewMeasureFileNeverTakesANameThatIsTaken)
{
    class OhneLinks : public platform::FileOps {
    public:
        platform::Result<void> link(const fs::path&, const fs::path& to) override
        {
            return platform::makeError(EPERM, "no links", to.string());
        }
    } ohneLinks;
    for (platform::FileOps* ops : {&platform::defaultFileOps(), static_cast<platform::FileOps*>(&ohneLinks)}) {
        SCOPED_TRACE(ops == &ohneLinks ? "without links" : "with links");
        const fs::path ordner = dir() / (ops == &ohneLinks ? "ohne" : "mit") / "massnahmen";
        fs::create_directories(ordner);
        SchreibUmgebung umgebung;
        umgebung.ops = ops;
        writeBytes(ordner / "neu.tmp", "neu");
        ASSERT_TRUE(BenenneMassnahmenDatei(ordner / "neu.tmp", ordner / "m.lor", umgebung).ok());
        EXPECT_EQ(readBytes(ordner / "m.lor"), "neu");
        writeBytes(ordner / "zweit.tmp", "zweit");
        const auto r = BenenneMassnahmenDatei(ordner / "zweit.tmp", ordner / "m.lor", umgebung);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().code, EEXIST);
        EXPECT_EQ(readBytes(ordner / "m.lor"), "neu");
        EXPECT_EQ(namenIn(ordner), (std::vector<std::string>{"m.lor", "zweit.tmp"}));
        const fs::path sperren = MassnahmenSperrPfad(ordner / "m.lor", umgebung).parent_path();
        EXPECT_TRUE(!fs::exists(sperren) || fs::is_empty(sperren));
    }
}

} // namespace
} // namespace measures
