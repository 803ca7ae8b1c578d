#include "masterdata/tests/temp_ordner.h"
#include "masterdata/unterschrift.h"

#include <sys/stat.h>
#include <unistd.h>

namespace masterdata {
namespace {

using test::TempOrdnerTest;

TEST(UnterschriftTest, PrintersAreNamedOnlyWholeAndAfterThePath)
{
    struct Fall {
        std::string text;
        std::string drucker;
        bool genannt;
    };
    const Fall faelle[] = {
        {"/u/a.bmp\xbfHP\xbfHP Laser", "HP", true},
        {"/u/a.bmp\xbfHP\xbfHP Laser", "HP Laser", true},
        {"/u/a.bmp\xbfHP Laser", "HP", false}, // only the beginning of another name
        {"/u/a.bmp\xbfhp", "HP", false},       // case counts
        {"\xbfHP", "HP", false},               // at the first character: as every reader counts it
        {"HP\xbf", "HP", false},               // the path is not a printer
        {"/u/a.bmp", "", false},
        {"", "HP", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(UnterschriftNenntDrucker(f.text, f.drucker), f.genannt) << f.text << " / " << f.drucker;
    EXPECT_EQ(UnterschriftBitmap("/u/a.bmp\xbfHP"), "/u/a.bmp");
    EXPECT_EQ(UnterschriftBitmap("/u/a.bmp"), "/u/a.bmp");
    EXPECT_EQ(UnterschriftText("", {"P"}), "\xbfP");
    EXPECT_EQ(UnterschriftText("/u/a.bmp", {"A", "B"}), "/u/a.bmp\xbf"
                                                        "A\xbf"
                                                        "B");
    // The folder is the path up to its last separator, also when a folder bears the file's name.
    EXPECT_EQ(OrdnerVon("/daten/a.bmp/unterschriften/a.bmp"), "/daten/a.bmp/unterschriften/");
    EXPECT_EQ(OrdnerVon("a.bmp"), "");
}

class UnterschriftDateiTest : public TempOrdnerTest {};

TEST_F(UnterschriftDateiTest, WritesOneLineAndReadsItBackWithoutTrailingBlanks)
{
    std::string text = "bleibt";
    ReadUnterschriftDatei(ordner(), "a.lor", text);
    EXPECT_EQ(text, "bleibt") << "a missing file leaves the text";
    ASSERT_TRUE(WriteUnterschriftDatei(ordner(), "a.lor", "/u/a.bmp\xbfHP"));
    EXPECT_EQ(lies("unterschriften/[a.lor].unterschrift"), "/u/a.bmp\xbfHP\r\n");
    ReadUnterschriftDatei(ordner(), "a.lor", text);
    EXPECT_EQ(text, "/u/a.bmp\xbfHP");
    schreibe("unterschriften/[b.lor].unterschrift", "/u/b.bmp  \t\r\nzweite Zeile\r\n");
    ReadUnterschriftDatei(ordner(), "b.lor", text);
    EXPECT_EQ(text, "/u/b.bmp");
}

TEST_F(UnterschriftDateiTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    ASSERT_TRUE(WriteUnterschriftDatei(ordner(), "a.lor", "alt"));
    // A folder in the way of the file.
    std::filesystem::create_directories(ordner() / "unterschriften" / "[b.lor].unterschrift" / "x");
    EXPECT_FALSE(WriteUnterschriftDatei(ordner(), "b.lor", "neu"));
    // A folder that cannot be created.
    schreibe("db", "eine Datei");
    EXPECT_FALSE(WriteUnterschriftDatei(ordner() / "db", "a.lor", "neu"));
    if (::geteuid() != 0) { // root writes anywhere
        ASSERT_EQ(::chmod((ordner() / "unterschriften").c_str(), 0555), 0);
        EXPECT_FALSE(WriteUnterschriftDatei(ordner(), "a.lor", "neu"));
        ::chmod((ordner() / "unterschriften").c_str(), 0755);
    }
    EXPECT_EQ(lies("unterschriften/[a.lor].unterschrift"), "alt\r\n");
}

} // namespace
} // namespace masterdata
