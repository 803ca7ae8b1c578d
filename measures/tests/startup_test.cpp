#include "common/file_version.h"
#include "common/sperrdatei.h"
#include "common/text_helpers.h"
#include "measures/startup.h"
#include "measures/tests/test_support.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/core/system.h"

#include <future>
#include <sys/stat.h>
#include <thread>
#include <utime.h>

namespace measures {
namespace {

using namespace measures::testing;

class StartupTest : public TempFolderTest {};

TEST_F(StartupTest, VersionGateAsksOnlyForNewerDataFolder)
{
    struct Fall {
        const char* gespeichert; // nullptr: no file
        bool weiter;
        const char* danach;
    };
    const Fall faelle[] = {
        {"04_01_06_000", false, "04_01_06_000"}, // newer: unchanged, the user is asked
        {"04_01_04_000", true, "04_01_05_000"},  // older: brought up
        {"", true, "04_01_05_000"},              // empty counts as older
        {nullptr, true, "04_01_05_000"},         // missing too
        {"04_01_05_000", true, "04_01_05_000"},  // same: nothing written
    };
    for (const Fall& f : faelle) {
        const fs::path datei = dir() / "aktuelle_version";
        fs::remove(datei);
        if (f.gespeichert)
            writeBytes(datei, std::string(f.gespeichert) + "\r\n");
        std::string eigene, neuere;
        EXPECT_EQ(CheckAktuelleVersion(dir(), {4, 1, 5, 0}, eigene, neuere), f.weiter) << f.gespeichert;
        EXPECT_EQ(platform::readFirstLine(datei).value(), f.danach);
        if (!f.weiter) {
            EXPECT_EQ(eigene, "4.1.5.0");
            EXPECT_EQ(VersionAusGespeichert(neuere), "4.1.6.0");
        }
    }
    EXPECT_EQ(readBytes(dir() / "aktuelle_version"), "04_01_05_000\r\n");
}

// A newer program that writes its version while an older one is about to bring the file up:
// the older one reads it again under the file's lock and asks, and the file keeps the newer
// version.
TEST_F(StartupTest, VersionGateNeverWritesOverANewerVersion)
{
    const fs::path datei = dir() / "aktuelle_version";
    writeBytes(datei, "04_01_04_000\n");
    auto sperre = common::Sperrdatei::nehmen(dir() / "aktuelle_version.sperre", {});
    ASSERT_TRUE(sperre);
    std::string eigene, neuere;
    auto gate = std::async(std::launch::async, [&] {
        return CheckAktuelleVersion(dir(), {4, 1, 5, 0}, eigene, neuere);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    writeBytes(datei, "04_01_06_000\n");
    sperre.value().freigeben();
    EXPECT_FALSE(gate.get());
    EXPECT_EQ(neuere, "04_01_06_000");
    EXPECT_EQ(readBytes(datei), "04_01_06_000\n");
    EXPECT_FALSE(fs::exists(dir() / "aktuelle_version.sperre"));
}

// The program is version 4.1.5.0: title, the gate's stored text and the new protocols' stamp
// agree with what the data folders of earlier 4.1 releases hold.
TEST_F(StartupTest, TheProgramsAreVersion415)
{
    const auto v = platform::programVersion().parts;
    EXPECT_EQ(VersionAnzeige(v), "4.1.5.0");
    EXPECT_EQ(HauptfensterTitel(v), "Lor2011.n Version 4.1.5");
    EXPECT_EQ(VersionGespeichert(v), "04_01_05_000");
    std::string eigene, neuere;
    writeBytes(dir() / "aktuelle_version", "04_01_05_000\n");
    EXPECT_TRUE(CheckAktuelleVersion(dir(), v, eigene, neuere)); // a 4.1.5 data folder is not outdated
    writeBytes(dir() / "aktuelle_version", "04_01_04_000\n");
    EXPECT_TRUE(CheckAktuelleVersion(dir(), v, eigene, neuere));
    EXPECT_EQ(platform::readFirstLine(dir() / "aktuelle_version").value(), "04_01_05_000");
    std::string stempel;
    ASSERT_TRUE(common::CFileVersion().Format("%02i%02i%02i%02i", stempel));
    EXPECT_EQ(stempel, "04010500");
}

TEST_F(StartupTest, StoredVersionIsShownWithoutPadding)
{
    EXPECT_EQ(VersionAusGespeichert("04_01_05_012"), "4.1.5.12");
    EXPECT_EQ(VersionAusGespeichert("04_00_05_000"), "4.0.5.0");
    EXPECT_EQ(VersionAusGespeichert("10_02_30_100"), "10.2.30.100");
}

void setAge(const fs::path& p, std::time_t now, std::time_t age)
{
    struct utimbuf t {
        now - age, now - age
    };
    ASSERT_EQ(utime(p.c_str(), &t), 0);
}

TEST_F(StartupTest, RuntimeCleanupRemovesFilesOfADayAndMore)
{
    const std::time_t now = std::time(nullptr);
    for (const char* name : {"jung", "fast", "alt", "zukunft"})
        writeBytes(dir() / name, "x");
    fs::create_directory(dir() / "ordner");
    setAge(dir() / "jung", now, 10);
    setAge(dir() / "fast", now, 86399);
    setAge(dir() / "alt", now, 86400);
    setAge(dir() / "zukunft", now, -5000);
    setAge(dir() / "ordner", now, 200000);
    EXPECT_EQ(CleanupRuntimeDateien(dir(), std::chrono::system_clock::from_time_t(now)), 1);
    EXPECT_TRUE(fs::exists(dir() / "jung"));
    EXPECT_TRUE(fs::exists(dir() / "fast"));
    EXPECT_FALSE(fs::exists(dir() / "alt"));
    EXPECT_TRUE(fs::exists(dir() / "zukunft"));
    EXPECT_TRUE(fs::exists(dir() / "ordner"));
}

// A save cut off before its rename leaves its temporary file (a whole measure's size in the
// measure folder) under a hidden name that nothing reads: a later start removes it once no save
// can still be writing it, and nothing else.
TEST_F(StartupTest, StartRemovesTemporaryFilesOfSavesThatWereCutOff)
{
    const std::time_t now = std::time(nullptr);
    const fs::path m = dir() / "massnahmen";
    const fs::path db = dir() / "db";
    fs::create_directories(m);
    fs::create_directories(db);
    const std::vector<fs::path> alt = {m / ".a.lor{PC1_anna}.0123456789ab.tmp", db / ".ag.db~.c0bbb3d3dcb3.tmp",
                                       m / "Neu.lor.neu.4242", m / "Neu.lor.neu.WS-B.4242",
                                       m / "Bau.lor.konvertierung.WS-B.4242"};
    const std::vector<fs::path> bleiben = {
        m / ".a.lor{PC1_anna}.fedcba987654.tmp", // being written right now
        m / ".a.lor.ersatz",                     // a spare, used again
        m / "a.lor",
        m / ".a.lor.0123456789a.tmp",  // one digit short
        m / ".a.lor.0123456789ag.tmp", // no hex number
        m / "a.lor.0123456789ab.tmp",  // not hidden
        m / "a.lor.neu.",              // no process
        m / "a.lor.neu.WS-B.",         // no process
        m / "a.lor.neu.12x",
    };
    for (const auto* liste : {&alt, &bleiben})
        for (const fs::path& p : *liste) {
            writeBytes(p, "x");
            setAge(p, now, 86400);
        }
    setAge(bleiben[0], now, 60);
    fs::create_directory(m / ".ordner.0123456789ab.tmp");
    setAge(m / ".ordner.0123456789ab.tmp", now, 200000);

    EXPECT_EQ(CleanupAbgebrocheneSpeicherungen({m, db, dir() / "fehlt"}, std::chrono::system_clock::from_time_t(now)),
              static_cast<int>(alt.size()));
    for (const fs::path& p : alt)
        EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : bleiben)
        EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(m / ".ordner.0123456789ab.tmp"));
}

TEST_F(StartupTest, HiddenMeasuresTakeTheFirstBracketedText)
{
    std::set<std::string> hidden;
    EXPECT_TRUE(LoadAusgeblendeteMassnahmen(dir() / "ausgeblMassn.db", hidden));
    EXPECT_TRUE(hidden.empty());
    writeBytes(dir() / "ausgeblMassn.db", "[a.lor]\r\n[]\r\nb.lor\r\n[c.lor][x]\r\n");
    EXPECT_TRUE(LoadAusgeblendeteMassnahmen(dir() / "ausgeblMassn.db", hidden));
    EXPECT_EQ(hidden, (std::set<std::string>{"a.lor", "c.lor"}));
    if (::geteuid() != 0) {
        ::chmod(path("ausgeblMassn.db").c_str(), 0);
        EXPECT_FALSE(LoadAusgeblendeteMassnahmen(dir() / "ausgeblMassn.db", hidden));
    }
    // A list that cannot be looked at is no missing list.
    fs::remove(dir() / "ausgeblMassn.db");
    fs::create_symlink("ausgeblMassn.db", dir() / "ausgeblMassn.db");
    platform::Error fehler;
    EXPECT_FALSE(LoadAusgeblendeteMassnahmen(dir() / "ausgeblMassn.db", hidden, &fehler));
    EXPECT_NE(fehler.code, 0);
}

TEST_F(StartupTest, FoldersAreCreatedWithTheirParents)
{
    const fs::path d = dir() / "x" / "data";
    CreateDatenOrdner(d / "massnahmen", d / "runtime", d / "lock", d / "tmp");
    for (const char* sub : {"massnahmen", "runtime", "lock", "lock/p", "tmp"})
        EXPECT_TRUE(fs::is_directory(d / sub)) << sub;
}

TEST_F(StartupTest, DefaultLogoReplacesMissingAndOutdatedOnes)
{
    EXPECT_TRUE(PruefeStandardLogo(dir(), "LOGO"));
    EXPECT_EQ(readBytes(dir() / "lor.sys"), "LOGO");
    // An own logo stays.
    EXPECT_TRUE(PruefeStandardLogo(dir(), "NEU"));
    EXPECT_EQ(readBytes(dir() / "lor.sys"), "LOGO");
    // The outdated one (read-only) goes and the current one comes in the same start.
    writeBytes(dir() / "lor.sys", "");
    fs::permissions(dir() / "lor.sys", fs::perms::owner_read);
    EXPECT_TRUE(PruefeStandardLogo(dir(), "NEU"));
    EXPECT_EQ(readBytes(dir() / "lor.sys"), "NEU");
    fs::remove(dir() / "lor.sys");
    EXPECT_FALSE(PruefeStandardLogo(dir(), ""));
}

TEST_F(StartupTest, MainLockNameIsTheHexOfComputerAndUser)
{
    EXPECT_EQ(HauptsperrePfad("L", "PC1", "anna"), "L//5043313b616e6e61.main_lock");
    EXPECT_EQ(HauptsperrePfad("L", "PC1", cp1252<"Müller">), "L//5043313b4dfffffffc6c6c6572.main_lock");
    const std::string p = HauptsperrePfad(dir().string(), "PC1", "anna");
    auto sperre = NimmHauptsperre(p, "PC1", "anna", "2024-03-01 08:15");
    ASSERT_TRUE(sperre);
    // The holder's own runs follow the three of the line.
    EXPECT_EQ(readBytes(p).rfind("[user=anna][computer=PC1][timestamp=2024-03-01 08:15][maschine=", 0), 0u);
    sperre.value().freigeben();
    EXPECT_FALSE(fs::exists(p));
}

TEST_F(StartupTest, CloseGuardCountsOverviewsBeforeProtocols)
{
    fs::create_directories(dir() / "p");
    EXPECT_EQ(SchliessenVerweigertText(dir()), "");
    writeBytes(dir() / "p" / "240101120000", "x");
    fs::create_directory(dir() / "p" / "ordner");
    EXPECT_EQ(SchliessenVerweigertText(dir()),
              cp1252<"Bitte vorher alle Protokolle schließen!\nAnzahl noch laufender Protokolle 1">);
    writeBytes(dir() / "a.protokollliste_lock", "x");
    writeBytes(dir() / "b.protokollliste_lock", "x");
    EXPECT_EQ(
        SchliessenVerweigertText(dir()),
        cp1252<"Bitte vorher alle Protokollübersichten schließen!\nAnzahl noch laufender Protokollübersichten: 2">);
}

} // namespace
} // namespace measures
