/*
 * Writes and reads clipboard files in a temporary folder and checks both the bytes on disk and the
 * values that come back. The path comes from ZwischenablagePfad, the writer turns a vector of
 * values into quoted lines, and the reader strips them again and reports one of four results. The
 * first entry of the vector is the format version, which the writer fills in itself, so callers
 * start their values at index 1.
 */
#include "common/testsupport/dateien.h"
#include "pages/base/zwischenablage.h"
#include "platform/core/cp1252_literal.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pages::base {
namespace {

namespace fs = std::filesystem;

using testsupport::readBytes;

class ZwischenablageTest : public testsupport::TempFolderTest {
protected:
    fs::path ordner() const { return dir(); }
    void schreibe(const std::string& name, const std::string& text) const
    {
        testsupport::writeBytes(dir() / name, text);
    }
};

TEST_F(ZwischenablageTest, WritesQuotedLinesWithDecimalComma)
{
    // The "x" is a placeholder: the writer replaces it with the version "1", in the caller's
    // vector as well as in the file.
    std::vector<std::string> zeilen{"x", "PV", "1.5", "2.75"};
    const fs::path datei = ZwischenablagePfad(ordner(), "PV");
    EXPECT_EQ(datei.filename(), "pv.dza");
    EXPECT_EQ(WriteZwischenablageDatei(datei, zeilen), kZwischenablageGeschrieben);
    EXPECT_EQ(readBytes(datei), "\"1\"\r\n\"PV\"\r\n\"1,5\"\r\n\"2,75\"\r\n");
    EXPECT_EQ(zeilen[0], "1");

    // With 3 and 4 passed, the entries at these indexes keep their decimal point. The others are
    // converted without a look at whether they are numbers: "a.b" becomes "a,b".
    std::vector<std::string> ausnahmen{"x", "a.b", "c.d", "1.5", "2.75"};
    EXPECT_EQ(WriteZwischenablageDatei(datei, ausnahmen, 3, 4), kZwischenablageGeschrieben);
    EXPECT_EQ(readBytes(datei), "\"1\"\r\n\"a,b\"\r\n\"c,d\"\r\n\"1.5\"\r\n\"2.75\"\r\n");
}

// A value holding line breaks (several lines pasted into a field) stays one line of the file,
// so the values behind it are read back at their own places.
TEST_F(ZwischenablageTest, LineBreaksInAValueKeepEveryLineInPlace)
{
    // Covers the three kinds of line break. CR LF counts as one break and gives a single blank, "7
    // 8", just as a lone LF or CR does.
    std::vector<std::string> zeilen{"x", "PV", "7\r\n8", "eins\nzwei\rdrei", "2.5"};
    const fs::path datei = ZwischenablagePfad(ordner(), "PV");
    ASSERT_EQ(WriteZwischenablageDatei(datei, zeilen), kZwischenablageGeschrieben);
    std::vector<std::string> gelesen;
    ASSERT_EQ(ReadZwischenablageDatei(datei, 5, gelesen), kZwischenablageGelesen);
    EXPECT_EQ(gelesen, (std::vector<std::string>{"1", "PV", "7 8", "eins zwei drei", "2,5"}));
}

TEST_F(ZwischenablageTest, WriteFailsWithoutFolderAndLeavesNothing)
{
    // The folder "fehlt" does not exist, and the writer reports that instead of creating it.
    std::vector<std::string> zeilen{"x", "PV"};
    const fs::path datei = ordner() / "fehlt" / "pv.dza";
    EXPECT_EQ(WriteZwischenablageDatei(datei, zeilen), kZwischenablageFehlt);
    EXPECT_FALSE(fs::exists(datei));
}

TEST_F(ZwischenablageTest, CodeThatIsNoPlainNameNamesNoFile)
{
    fs::create_directories(ordner() / "zwischenablage");
    const fs::path clip = ordner() / "zwischenablage";
    schreibe("pv.dza", "\"1\"\n\"PV\"\n");
    // Two relative climbs, an absolute path and a name with an embedded null. The explicit length
    // 3 is needed for the last one, since the literal alone would end at "p" and be a plain name.
    for (const std::string& name :
         std::vector<std::string>{"../pv", "..\\pv", (ordner() / "x").string(), std::string("p\0v", 3)}) {
        SCOPED_TRACE(name);
        const fs::path datei = ZwischenablagePfad(clip, name);
        EXPECT_TRUE(datei.empty());
        std::vector<std::string> zeilen{"x", "PV"};
        // The empty path is passed on as it is: writer and reader both answer it with
        // kZwischenablageFehlt, so a caller need not test the path separately.
        EXPECT_EQ(WriteZwischenablageDatei(datei, zeilen), kZwischenablageFehlt);
        EXPECT_EQ(ReadZwischenablageDatei(datei, 1, zeilen), kZwischenablageFehlt);
    }
    // The file one level above the clipboard folder, which "../pv" would have reached, still has
    // its old bytes.
    EXPECT_EQ(readBytes(ordner() / "pv.dza"), "\"1\"\n\"PV\"\n");
    EXPECT_FALSE(fs::exists(ordner() / "x.dza"));
}

TEST_F(ZwischenablageTest, ReadGivesTheFourResults)
{
    struct Fall {
        const char* inhalt; // nullptr: no file
        int minZeilen;
        int ergebnis;
    };
    // The empty file has fewer lines than the minimum of 1 and still gives the version result, so
    // the version is judged before the length. The last two cases show that the minimum is
    // inclusive: two lines of three are too short, three are enough.
    const Fall faelle[] = {
        {nullptr, 1, kZwischenablageFehlt},
        {"\"2\"\r\n\"PV\"\r\n", 1, kZwischenablageVersion2},
        {"", 1, kZwischenablageVersion2}, // no line, no version: not accepted
        {"\"1\"\r\n\"PV\"\r\n", 3, kZwischenablageZuKurz},
        {"\"1\"\r\n\"PV\"\r\n\"1,5\"\r\n", 3, kZwischenablageGelesen},
    };
    for (const Fall& f : faelle) {
        // Each case starts without a file left by the one before; removing a file that is not
        // there is no error.
        fs::remove(ordner() / "kv.dza");
        if (f.inhalt)
            schreibe("kv.dza", f.inhalt);
        std::vector<std::string> zeilen{"alt"};
        EXPECT_EQ(ReadZwischenablageDatei(ordner() / "kv.dza", f.minZeilen, zeilen), f.ergebnis)
            << (f.inhalt ? f.inhalt : "(keine Datei)");
    }
}

TEST_F(ZwischenablageTest, ReadStripsQuotesAsTheFormatSays)
{
    // A blank before the opening quote keeps blank and quote; trailing blanks, quotes and line
    // ends go; an empty line stays an empty entry.
    schreibe("kv.dza", "\"1\"\r\n \"a\"\r\n\"\"b\" \t\r\n\r\n\"2,5\"");
    // The blank line counts towards the minimum of 5, and the last line is read although it has no
    // line end.
    std::vector<std::string> zeilen;
    ASSERT_EQ(ReadZwischenablageDatei(ordner() / "kv.dza", 5, zeilen), kZwischenablageGelesen);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"1", " \"a", "b", "", "2,5"}));

    std::vector<std::string> geschrieben{"", "KV", "3.25"};
    ASSERT_EQ(WriteZwischenablageDatei(ordner() / "rund.dza", geschrieben), kZwischenablageGeschrieben);
    // The vector still holds the five entries of the first read; the result has three, so the
    // reader replaces the contents and does not append. The decimal comma stays a comma: "3.25"
    // comes back as "3,25".
    ASSERT_EQ(ReadZwischenablageDatei(ordner() / "rund.dza", 3, zeilen), kZwischenablageGelesen);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"1", "KV", "3,25"}));
}

// A successful read maps to an empty text; the other results each have a message.
TEST(ZwischenablageMeldungTest, TextsOfTheFailures)
{
    EXPECT_EQ(ZwischenablageMeldung(kZwischenablageFehlt), kZwischenablageLeer);
    EXPECT_EQ(ZwischenablageMeldung(kZwischenablageVersion2),
              "Falsche Version des Dateiformats!\nMuss sein: 1\n(in der 1. Zeile der Zwischenablagedatei)");
    EXPECT_EQ(ZwischenablageMeldung(kZwischenablageZuKurz), kZwischenablageZuKurzMeldung);
    EXPECT_EQ(ZwischenablageMeldung(kZwischenablageGelesen), "");
}

} // namespace
} // namespace pages::base
