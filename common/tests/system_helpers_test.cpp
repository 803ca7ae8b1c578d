/*
 * Checks the small helpers for version numbers, bracketed key=value texts, time-stamped files,
 * error sentences and the computer and user name. Functions on plain texts and values are called
 * directly; those that need files of their own run in a fixture that supplies a directory and
 * reads and writes raw bytes. Time comes from a clock that moves only when it is read, so file
 * names can be foretold without waiting.
 */
#include "common/file_version.h"
#include "common/system_helpers.h"
#include "common/tests/services_fixture.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/system.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

using namespace common;

// Builds a version by hand: the nullptr constructor leaves it invalid, so valid must be set along
// with the four numbers.
CFileVersion version(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d)
{
    CFileVersion v(nullptr);
    v.major = a;
    v.minor = b;
    v.build = c;
    v.revision = d;
    v.valid = true;
    return v;
}

// Each call one second later than the one before.
class TickingClock : public platform::Clock {
public:
    std::chrono::system_clock::time_point now() const override
    {
        // now() is const, hence the mutable m_t; a copied clock goes on from the same second,
        // independently of its source.
        m_t += std::chrono::seconds(1);
        return m_t;
    }

private:
    mutable std::chrono::system_clock::time_point m_t = std::chrono::system_clock::from_time_t(1700000000);
};

TEST(FileVersionTest, FormatsAndComparesNumbers)
{
    const CFileVersion v = version(4, 1, 5, 0);
    std::string text;
    ASSERT_TRUE(v.ToString(text));
    EXPECT_EQ(text, "4.1.5.0");
    ASSERT_TRUE(v.Format("%02i%02i%02i%02i", text));
    EXPECT_EQ(text, "04010500");
    ASSERT_TRUE(v.Format("%02i_%02i_%02i_%03i", text));
    EXPECT_EQ(text, "04_01_05_000");
    EXPECT_LT(v, version(4, 1, 10, 0));
    EXPECT_GT(version(5, 0, 0, 0), v);
    EXPECT_EQ(v, version(4, 1, 5, 0));
}

TEST(FileVersionTest, RefusesInvalidVersionsAndUnsafeFormats)
{
    // Preset so that the check after the loop can show that no refused call touched it.
    std::string text = cp1252<"unverändert">;
    const CFileVersion ungueltig(nullptr);
    EXPECT_FALSE(ungueltig.valid);
    EXPECT_FALSE(ungueltig.ToString(text));
    const CFileVersion v = version(1, 2, 3, 4);
    // Refused are a null format, a wrong type, a fifth conversion for four numbers, %n, a width
    // taken from an argument, and a lone % at the end.
    for (const char* format : {static_cast<const char*>(nullptr), "%s", "%i%i%i%i%i", "%n", "%*i", "%i %"})
        EXPECT_FALSE(v.Format(format, text)) << (format ? format : "null");
    EXPECT_EQ(text, cp1252<"unverändert">);
    // Fewer than four conversions are allowed, and %% counts as text, not as a conversion.
    EXPECT_TRUE(v.Format("v%i.%i (100%%)", text));
    EXPECT_EQ(text, "v1.2 (100%)");
}

TEST(FileVersionTest, RunningProgramHasTheBuildVersion)
{
    const CFileVersion laufend;
    EXPECT_TRUE(laufend.valid);
    const auto v = platform::programVersion();
    EXPECT_EQ(laufend, version(v.parts[0], v.parts[1], v.parts[2], v.parts[3]));
}

TEST(KlammerWertTest, FindsTheFirstRunOfTheKey)
{
    struct Fall {
        const char* text;
        const char* key;
        const char* wert;
    };
    // A key must match whole ("use" does not find "user"), the value starts after the first '='
    // and may hold another, and a missing closing bracket gives an empty value.
    const Fall faelle[] = {
        {"[computer=PC1][user=anna]", "user", "anna"},
        {"[user=]", "user", ""},
        {"[computer=PC1][user=anna]", "use", ""},
        {"[a=1][a=2]", "a", "1"},
        {"[a=x=y]", "a", "x=y"},
        {"[a=offen", "a", ""},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(GetKlammerWert(fall.text, fall.key), fall.wert) << fall.text << " " << fall.key;
}

class SystemHelpersTest : public services_test::ServicesTest {};

TEST_F(SystemHelpersTest, ReadKlammerWertReadsTheFirstLine)
{
    writeBytes(dir() / "x.lock", "[user=anna][timestamp=2024-01-31 09:30]\r\n[user=otto]\r\n");
    std::string wert = "alt";
    ASSERT_TRUE(ReadKlammerWert(dir() / "x.lock", "user", wert));
    EXPECT_EQ(wert, "anna");
    // A missing key still returns true and empties the old value; the missing file below returns
    // false.
    ASSERT_TRUE(ReadKlammerWert(dir() / "x.lock", "fehlt", wert));
    EXPECT_EQ(wert, "");
    EXPECT_FALSE(ReadKlammerWert(dir() / "fehlt.lock", "user", wert));
}

TEST_F(SystemHelpersTest, TimeStampedFileTakesTheNextFreeSecond)
{
    TickingClock clock;
    std::string erster, zweiter;
    ASSERT_TRUE(WriteZeitstempelDatei(dir(), "m2p.xml", erster, "a\nb", clock, std::chrono::milliseconds(0)));
    EXPECT_EQ(readBytes(erster), "a\r\nb");
    // Twelve characters of time stamp, then the eight of ".m2p.xml".
    EXPECT_EQ(std::filesystem::path(erster).filename().string().size(), 12u + 8u);

    // Every name the clock gives next is taken except the third.
    TickingClock probe = clock;
    // probe was copied from clock, so it names the same coming seconds: two are occupied here, the
    // writer must pass over both, and probe's third reading gives the name expected below.
    std::vector<std::string> belegt;
    for (int i = 0; i < 2; ++i) {
        belegt.push_back((dir() / (GetTimestampCompact(probe) + ".m2p.xml")).string());
        writeBytes(belegt.back(), "belegt");
    }
    ASSERT_TRUE(WriteZeitstempelDatei(dir(), "m2p.xml", zweiter, "neu", clock, std::chrono::milliseconds(0)));
    EXPECT_EQ(zweiter, (dir() / (GetTimestampCompact(probe) + ".m2p.xml")).string());
    EXPECT_EQ(readBytes(belegt[0]), "belegt");
    EXPECT_EQ(readBytes(zweiter), "neu");

    std::string pfad;
    // A missing directory must end in failure, not in a search through ever later names.
    EXPECT_FALSE(WriteZeitstempelDatei(dir() / "fehlt", "x", pfad, "", clock, std::chrono::milliseconds(0)));
}

TEST(FehlerGrundTest, SaysWhyInGermanAndKeepsTextsOfItsOwnCodes)
{
    // The code picks the sentence, not the message: EROFS gets its own although its message is a
    // bare "cannot write".
    const std::pair<platform::Error, std::string> faelle[] = {
        {{ENOSPC, "cannot write: No space left on device", "/d/a.lor"}, kGrundDatentraegerVoll},
        {{EACCES, "cannot open: Permission denied", "/d/a.lor"}, kGrundKeineBerechtigung},
        {{EROFS, "cannot write", "/d"}, kGrundSchreibgeschuetzt},
        // The settings file that does not parse.
        {{EILSEQ, "line 1: no key", "/c/registry"}, kGrundBeschaedigt},
        // A code of the program's own (no system code) keeps the text it came with.
        {{100000, "Sie wird gerade bearbeitet.", ""}, "Sie wird gerade bearbeitet."},
    };
    for (const auto& [fehler, grund] : faelle)
        EXPECT_EQ(FehlerGrund(fehler), grund) << fehler.code;
    // A system code without a sentence of its own names itself.
    EXPECT_EQ(FehlerGrund({EPIPE, "broken", ""}).rfind("Systemfehler " + std::to_string(EPIPE) + " (", 0), 0u);
}

TEST(RechnerBenutzerTest, KennungJoinsComputerAndUser)
{
    EXPECT_EQ(GetRechnerBenutzerKennung(), "{" + GetRechnerName() + "_" + GetBenutzerName() + "}");
    std::string pfad;
    ASSERT_TRUE(GetProgrammPfad(pfad));
    EXPECT_TRUE(std::filesystem::is_directory(pfad));
}

} // namespace
