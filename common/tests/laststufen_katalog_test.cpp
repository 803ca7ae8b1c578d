/*
 * Pins the text form of load-step sets and of the catalogue made of them. Single pressures are
 * normalised, a set becomes one bracketed line and is read back, and a list of such lines goes to
 * disk and back through CListenDatei. The file test works in the fixture's folder, the others on
 * strings alone.
 */
#include "common/laststufen_katalog.h"
#include "common/master_data_file.h"
#include "common/tests/services_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace common;

class LaststufenKatalogTest : public services_test::ServicesTest {};

TEST(LaststufenTest, PressuresGetThreeDecimals)
{
    // Comma, colon and semicolon all count as the decimal point and blanks are trimmed. Empty
    // input stays empty, while text that is no number becomes 0.000.
    const std::pair<const char*, const char*> faelle[] = {
        {"1,5", "1.500"}, {"0:2", "0.200"}, {"0;25", "0.250"}, {" 0.125 ", "0.125"},
        {"", ""},         {"abc", "0.000"}, {"[1]", "0.000"},  {"2", "2.000"},
    };
    for (const auto& [eingabe, erwartet] : faelle)
        EXPECT_EQ(NormalisiereLaststufe(eingabe), erwartet) << eingabe;
}

TEST(LaststufenTest, SetLinesRoundTrip)
{
    Laststufen leer;
    const std::string zeile = BaueLaststufenZeile("leer", leer);
    EXPECT_EQ(zeile, "[999|leer][||||||||||][||||][||||||||||]");
    const Laststufen gelesen = LeseLaststufen(zeile);
    for (const auto& s : gelesen.erst)
        EXPECT_EQ(s, "");
    EXPECT_EQ(LaststufenName(zeile), "leer");

    const Laststufen kurz = LeseLaststufen("[7|Kurz][0.1|0.2|][0.25|0.125|0][]");
    EXPECT_EQ(kurz.erst[1], "0.2");
    EXPECT_EQ(kurz.erst[2], "");
    EXPECT_EQ(kurz.ent[2], "0");
    EXPECT_EQ(kurz.zweit[0], "");
    EXPECT_EQ(LeseLaststufen("[][][][]").ent[0], "");
}

TEST_F(LaststufenKatalogTest, CatalogueIsWrittenInListOrderWithItsFrame)
{
    // Reading fails as there is no file yet, but the same object may still write and so create it.
    CListenDatei neu(findMasterDataFile(dir(), kLaststufenDatei));
    EXPECT_FALSE(neu.lesen().ok());
    ASSERT_TRUE(neu.schreiben(LaststufenKatalogText({"[999|A][1|][][]", "[999|B][][][]"})).ok());
    EXPECT_EQ(readBytes(dir() / "laststufen.db"), "\r\n[999|A][1|][][]\r\n[999|B][][][]\r\n\r\n");
    writeBytes(dir() / "Laststufen.DB", "Kommentar\r\n\r\n[999|A][1|][][]\r\n [x]\r\n[5|C][][][]");
    // Leaves the other spelling as the one candidate for the search.
    std::filesystem::remove(dir() / "laststufen.db");
    CListenDatei alt(findMasterDataFile(dir(), kLaststufenDatei));
    const auto zeilen = alt.lesen();
    ASSERT_TRUE(zeilen.ok());
    EXPECT_EQ(LaststufenSaetze(zeilen.value()), (std::vector<std::string>{"[999|A][1|][][]", "[5|C][][][]"}));
}

} // namespace
