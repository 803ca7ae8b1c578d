#include "masterdata/stammdaten_liste.h"
#include "masterdata/tests/temp_ordner.h"
#include "platform/core/files.h"

#include <gtest/gtest.h>

namespace masterdata {
namespace {

using test::TempOrdnerTest;

std::vector<std::string> zeilen(const std::string& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t ende; (ende = text.find('\n', start)) != std::string::npos; start = ende + 1)
        result.push_back(text.substr(start, ende - start));
    if (start < text.size())
        result.push_back(text.substr(start));
    return result;
}

TEST(StammdatenListeTest, OnlyWellFormedLinesAreRecords)
{
    const auto liste = CStammdatenListe::ausZeilen(
        zeilen("Kopf\n\n[1|a]\n; Kommentar\n[]\n[2|offen\n  [3|eingerueckt]\n[4|b]  Rest\n\n[5|c]\n"));
    EXPECT_EQ(liste.datensaetze(), (std::vector<std::string>{"1|a", "4|b", "5|c"}));
}

TEST(StammdatenListeTest, AListWithoutOtherLinesIsWrittenInTheEditorsFrame)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"", "\n\n"},
        {"\n\n", "\n\n"},
        {"\n[1|a]\n[2|b]\n[3|c]\n\n", "\n[1|a]\n[2|b]\n[3|c]\n\n"},
        {"[1|a]\n[2|b]", "\n[1|a]\n[2|b]\n\n"},
    };
    for (const auto& [eingabe, erwartet] : faelle) {
        SCOPED_TRACE(eingabe);
        EXPECT_EQ(CStammdatenListe::ausZeilen(zeilen(eingabe)).text(), erwartet);
    }
}

// Lines that are no records stay at the top or behind the record they followed; when that record
// goes they stay where they stood, behind the row above.
TEST(StammdatenListeTest, OtherLinesKeepTheirPlaceThroughEveryChange)
{
    const std::string datei = "# Kopf\n\n[1|a]\n# zu a\n[2|b]\n# zu b\n[]\n[3|c]\n";
    struct Fall {
        const char* name;
        std::function<void(CStammdatenListe&)> aenderung;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"unchanged", [](CStammdatenListe&) {}, "\n# Kopf\n[1|a]\n# zu a\n[2|b]\n# zu b\n[]\n[3|c]\n\n"},
        {"new first row", [](CStammdatenListe& l) { l.einfuegen(0, "999|n"); },
         "\n# Kopf\n[999|n]\n[1|a]\n# zu a\n[2|b]\n# zu b\n[]\n[3|c]\n\n"},
        {"new row above b", [](CStammdatenListe& l) { l.einfuegen(1, "999|n"); },
         "\n# Kopf\n[1|a]\n# zu a\n[999|n]\n[2|b]\n# zu b\n[]\n[3|c]\n\n"},
        {"new last row", [](CStammdatenListe& l) { l.einfuegen(3, "999|n"); },
         "\n# Kopf\n[1|a]\n# zu a\n[2|b]\n# zu b\n[]\n[3|c]\n[999|n]\n\n"},
        {"changed b", [](CStammdatenListe& l) { l.ersetzen(1, "999|B"); },
         "\n# Kopf\n[1|a]\n# zu a\n[999|B]\n# zu b\n[]\n[3|c]\n\n"},
        {"deleted b", [](CStammdatenListe& l) { l.loeschen(1); }, "\n# Kopf\n[1|a]\n# zu a\n# zu b\n[]\n[3|c]\n\n"},
        {"deleted a", [](CStammdatenListe& l) { l.loeschen(0); }, "\n# Kopf\n# zu a\n[2|b]\n# zu b\n[]\n[3|c]\n\n"},
        {"all deleted",
         [](CStammdatenListe& l) {
             while (l.anzahl() > 0)
                 l.loeschen(l.anzahl() - 1);
         },
         "\n# Kopf\n# zu a\n# zu b\n[]\n\n"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CStammdatenListe liste = CStammdatenListe::ausZeilen(zeilen(datei));
        fall.aenderung(liste);
        EXPECT_EQ(liste.text(), fall.erwartet);
        // The written text reads back to the same records and lines.
        EXPECT_EQ(CStammdatenListe::ausZeilen(zeilen(liste.text())).text(), liste.text());
    }
}

class ListenDateiTest : public TempOrdnerTest {};

TEST_F(ListenDateiTest, SaveWritesCrLfThroughTheTildeFileAndReportsAChangeByAnotherProgram)
{
    schreibe("gd_troxler.db", "[1|T1]\r\n");
    CListenDatei datei(ordner() / "gd_troxler.db");
    auto gelesen = datei.lesen();
    ASSERT_TRUE(gelesen.ok());
    CStammdatenListe liste = CStammdatenListe::ausZeilen(gelesen.value());
    liste.einfuegen(1, "999|T2");
    ASSERT_TRUE(datei.schreiben(liste.text()).ok());
    EXPECT_EQ(lies("gd_troxler.db"), "\r\n[1|T1]\r\n[999|T2]\r\n\r\n");
    EXPECT_EQ(lies("gd_troxler.db~"), "\r\n[1|T1]\r\n[999|T2]\r\n\r\n");

    // A second save of our own is no conflict; a write by someone else is.
    liste.loeschen(0);
    ASSERT_TRUE(datei.schreiben(liste.text()).ok());
    schreibe("gd_troxler.db", "\r\n[999|T2]\r\n[7|fremd]\r\n\r\n");
    const auto refused = datei.schreiben(liste.text());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, kListeGeaendert);
    EXPECT_EQ(lies("gd_troxler.db"), "\r\n[999|T2]\r\n[7|fremd]\r\n\r\n");

    // A list that was missing when read and is there now was saved by someone else meanwhile;
    // while it stays missing, the save creates it.
    CListenDatei neu(ordner() / "gd_lfg.db");
    ASSERT_FALSE(neu.lesen().ok());
    EXPECT_FALSE(neu.geaendert());
    schreibe("gd_lfg.db", "\r\n[3|fremd]\r\n\r\n");
    EXPECT_TRUE(neu.geaendert());
    const auto auchRefused = neu.schreiben("\n[999|L1]\n\n");
    ASSERT_FALSE(auchRefused.ok());
    EXPECT_EQ(auchRefused.error().code, kListeGeaendert);
    EXPECT_EQ(lies("gd_lfg.db"), "\r\n[3|fremd]\r\n\r\n");
    std::filesystem::remove(ordner() / "gd_lfg.db");
    ASSERT_TRUE(neu.schreiben("\n[999|L1]\n\n").ok());
    EXPECT_EQ(lies("gd_lfg.db"), "\r\n[999|L1]\r\n\r\n");
}

TEST_F(ListenDateiTest, AFailedSaveLeavesTheOldListWhole)
{
    schreibe("fusstext.db", "\r\n[1|Alt\xb5"
                            "A\xb5"
                            "B\xb5"
                            "C|0]\r\n\r\n");
    CListenDatei datei(ordner() / "fusstext.db");
    ASSERT_TRUE(datei.lesen().ok());
    // The working file cannot be written: a folder stands in its place.
    std::filesystem::create_directory(ordner() / "fusstext.db~");
    EXPECT_FALSE(datei.schreiben("\n[999|neu]\n\n").ok());
    EXPECT_EQ(lies("fusstext.db"), "\r\n[1|Alt\xb5"
                                   "A\xb5"
                                   "B\xb5"
                                   "C|0]\r\n\r\n");
    // The copy over the list fails too when the list itself is a folder; the working file then
    // holds the new text.
    std::filesystem::remove(ordner() / "fusstext.db~");
    std::filesystem::remove(ordner() / "fusstext.db");
    std::filesystem::create_directory(ordner() / "fusstext.db");
    CListenDatei neu(ordner() / "fusstext.db");
    EXPECT_FALSE(neu.schreiben("\n[999|neu]\n\n").ok());
    EXPECT_EQ(lies("fusstext.db~"), "\r\n[999|neu]\r\n\r\n");
}

} // namespace
} // namespace masterdata
