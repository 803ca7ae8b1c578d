#include "common/testsupport/dateien.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "pages/compaction/plattendruck_freundl.h"
#include "platform/core/cp1252_literal.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace pages::compaction {
namespace {

// A device file as the Freundl device writes it: CR LF line ends, a "\xae" at the end of some
// lines, eleven readings starting with two at zero load.
const std::string kDatei = cp1252<"[Kopf]\r\n"
                                  "Geraet=Freundl PDG\r\n"
                                  "MVF=1.52\r\n"
                                  "LPD= 300 ®\r\n"
                                  "PTU=Schotter\r\n"
                                  "BOA=Frostschutz 0/32\r\n"
                                  "BEM=Planum trocken\r\n"
                                  "VMW=0 0\r\n"
                                  "VMW=0 3®\r\n"
                                  "VMW=0.08 45\r\n"
                                  "VMW=0.16 88\r\n"
                                  "VMW=0.25 131\r\n"
                                  "VMW=0.5 220\r\n"
                                  "VMW=0.25 205\r\n"
                                  "VMW=0.125 181\r\n"
                                  "VMW=0 140\r\n"
                                  "VMW=0.08 160\r\n"
                                  "VMW=0.45 215\r\n">;

FreundlWerte liesFreundl(const std::string& text)
{
    FreundlWerte w;
    ReadFreundlDaten(text, w);
    return w;
}

std::vector<std::string> lasten(const LastPDaten& d, int ast)
{
    std::vector<std::string> l;
    for (const LastPZeile& z : d.block(ast)) {
        if (!z.spannung.empty()) {
            l.push_back(z.spannung);
        }
    }
    return l;
}

TEST(FreundlDateiTest, ReadsEntriesByKey)
{
    const FreundlWerte w = liesFreundl(kDatei);
    EXPECT_EQ(LookupWert(w, "MVF"), "1.52");
    EXPECT_EQ(LookupWert(w, "LPD"), "300");
    EXPECT_EQ(LookupWert(w, "VMW00"), "0 0");
    EXPECT_EQ(LookupWert(w, "VMW01"), "0 3");
    EXPECT_EQ(LookupWert(w, "VMW10"), "0.45 215");
    EXPECT_EQ(LookupWert(w, "VMW11"), "");
    EXPECT_EQ(LookupWert(w, "[Kopf]"), "");

    const FreundlWerte k = liesFreundl(" MVF=2\nMVF=1\nMVF=1.3 \nA=b=c\nkein Eintrag\n=leer\nX=\n");
    EXPECT_EQ(LookupWert(k, " MVF"), "2");  // the key keeps its blank
    EXPECT_EQ(LookupWert(k, "MVF"), "1.3"); // the last line wins
    EXPECT_EQ(LookupWert(k, "A"), "b=c");
    EXPECT_EQ(LookupWert(k, ""), "leer");
    EXPECT_EQ(k.count("X"), 1u);
}

TEST(FreundlDateiTest, ElevenLoadsSplitIntoTheThreeBranches)
{
    LastPDaten d;
    PlattendruckKopf kopf;
    std::string schicht, bemerkung;
    FreundlAllgemein allgemein{&schicht, &bemerkung};
    ASSERT_TRUE(UebernimmFreundlDaten(liesFreundl(kDatei), d, kopf, allgemein));
    EXPECT_EQ(lasten(d, kErstbelastung), (std::vector<std::string>{"0.080", "0.160", "0.250", "0.500"}));
    EXPECT_EQ(lasten(d, kEntlastung), (std::vector<std::string>{"0.250", "0.125", "0.000"}));
    EXPECT_EQ(lasten(d, kZweitbelastung), (std::vector<std::string>{"0.080", "0.450"}));
    EXPECT_EQ(d.block(kErstbelastung)[0].ablesung, "45");
    EXPECT_EQ(d.block(kEntlastung)[2].ablesung, "140");
    EXPECT_EQ(d.m_faktor, "1.52");
    EXPECT_EQ(d.m_durchmesser, "300");
    EXPECT_EQ(kopf.unterlage, "Schotter");
    EXPECT_EQ(schicht, "Frostschutz 0/32");
    EXPECT_EQ(bemerkung, "Planum trocken");
    EXPECT_TRUE(allgemein.schichtGesetzt);
    EXPECT_TRUE(allgemein.bemerkungGesetzt);
}

TEST(FreundlDateiTest, LayerAndRemarkNeverOverwriteTexts)
{
    LastPDaten d;
    PlattendruckKopf kopf;
    std::string schicht = "Tragschicht", bemerkung;
    FreundlAllgemein allgemein{&schicht, &bemerkung};
    ASSERT_TRUE(UebernimmFreundlDaten(liesFreundl(kDatei), d, kopf, allgemein));
    EXPECT_EQ(schicht, "Tragschicht");
    EXPECT_FALSE(allgemein.schichtGesetzt);
    EXPECT_EQ(bemerkung, "Planum trocken");
}

// An import replaces every row: surplus rows of the page are no longer evaluated with the
// file's readings.
TEST(FreundlDateiTest, EmptiesTheBlocksBeforeTheReadings)
{
    LastPDaten d;
    for (auto& b : d.m_bloecke) {
        for (auto& z : b) {
            z = {"0.9", "999", "999"};
        }
    }
    d.m_faktor = "1.1";
    PlattendruckKopf kopf;
    kopf.unterlage = "Sand";
    FreundlAllgemein allgemein;
    ASSERT_TRUE(UebernimmFreundlDaten(liesFreundl("VMW=0.1 10\nVMW=0.2 20\nVMW=0.3 30\n"), d, kopf, allgemein));
    EXPECT_EQ(lasten(d, kErstbelastung), (std::vector<std::string>{"0.100", "0.200", "0.300"}));
    EXPECT_TRUE(lasten(d, kEntlastung).empty());
    EXPECT_TRUE(lasten(d, kZweitbelastung).empty());
    // Head values the file does not give stay.
    EXPECT_EQ(d.m_faktor, "1.1");
    EXPECT_EQ(kopf.unterlage, "Sand");
    d.CalcEv(nullptr);
    // Settlement = 110 x on three points: a1 = 1.1 mm, Ev1 = 225 / 1.1 = 204.5.
    EXPECT_EQ(d.m_erst[3], "204.5");
}

TEST(FreundlDateiTest, SkipsEntriesThatAreNotTwoNumbers)
{
    LastPDaten d;
    PlattendruckKopf kopf;
    FreundlAllgemein allgemein;
    ASSERT_TRUE(UebernimmFreundlDaten(
        liesFreundl("VMW=0,5 12\nVMW=0.1\nVMW=0.2 20\nVMW=x 1\nVMW=inf 3\nVMW=0.3 nan\nVMW=0 5\nVMW=+0.4 1e1\n"), d,
        kopf, allgemein));
    // "0,5 12" reads one number only; from the fourth reading on a zero load is taken (and
    // starts the unloading); "+0.4 1e1" is two numbers as "%lf" reads them.
    EXPECT_EQ(lasten(d, kErstbelastung), (std::vector<std::string>{"0.200"}));
    EXPECT_EQ(lasten(d, kEntlastung), (std::vector<std::string>{"0.000"}));
    EXPECT_EQ(lasten(d, kZweitbelastung), (std::vector<std::string>{"0.400"}));
    EXPECT_EQ(d.block(kZweitbelastung)[0].ablesung, "10");
}

TEST(FreundlDateiTest, NoReadingsChangeNothing)
{
    // Besides files without a reading: a file whose every reading has a decimal comma, and one
    // with only the starting readings at zero load, bring no load data either.
    for (const std::string text :
         {"", "MVF=2\nLPD=300\n", "VMW=\nVMW=0.1 10\n", "VMW01=0.1 10\n",
          "MVF=2\nBOA=Kies\nVMW=0,08 45\nVMW=0,16 88\nVMW=0,5 220\n", "MVF=2\nBOA=Kies\nVMW=0 0\nVMW=0 3\nVMW=x\n"}) {
        SCOPED_TRACE(text);
        LastPDaten d;
        d.block(kErstbelastung)[0] = {"0.5", "50", ""};
        d.m_faktor = "1";
        PlattendruckKopf kopf;
        std::string schicht;
        FreundlAllgemein allgemein{&schicht, nullptr};
        EXPECT_FALSE(UebernimmFreundlDaten(liesFreundl(text), d, kopf, allgemein));
        EXPECT_EQ(d.block(kErstbelastung)[0].spannung, "0.5");
        EXPECT_EQ(d.m_faktor, "1");
        EXPECT_EQ(schicht, "");
        EXPECT_FALSE(allgemein.schichtGesetzt);
    }
}

TEST(FreundlDateiTest, NoBranchTakesMoreThan99Rows)
{
    std::string text;
    for (int i = 1; i <= 150; ++i) {
        text += "VMW=" + std::to_string(i * 0.001) + " " + std::to_string(i) + "\n";
    }
    text += "VMW=0.05 7\nVMW=0.2 8\n";
    LastPDaten d;
    PlattendruckKopf kopf;
    FreundlAllgemein allgemein;
    ASSERT_TRUE(UebernimmFreundlDaten(liesFreundl(text), d, kopf, allgemein));
    EXPECT_EQ(lasten(d, kErstbelastung).size(), 99u);
    EXPECT_EQ(d.block(kErstbelastung)[98].spannung, "0.099");
    // The readings after the surplus still find their branches.
    EXPECT_EQ(lasten(d, kEntlastung), (std::vector<std::string>{"0.050"}));
    EXPECT_EQ(lasten(d, kZweitbelastung), (std::vector<std::string>{"0.200"}));
}

TEST(FreundlDateiTest, ReadsAFile)
{
    FreundlWerte w;
    ReadFreundlDatei(testsupport::TempFolder() / "gibt_es_nicht.dat", w);
    EXPECT_TRUE(w.empty());

    const testsupport::TempFolder ordner;
    ordner.put("versuch.dat", kDatei);
    ReadFreundlDatei(ordner / "versuch.dat", w);
    EXPECT_EQ(LookupWert(w, "VMW05"), "0.5 220");
    EXPECT_EQ(LookupWert(w, "PTU"), "Schotter");

    // A folder or a FIFO gives nothing, and a FIFO without a writer does not hold the reader.
    ASSERT_EQ(::mkfifo((ordner / "fifo.dat").c_str(), 0600), 0);
    for (const char* name : {"fifo.dat", ""}) {
        FreundlWerte nichts;
        ReadFreundlDatei(ordner / name, nichts);
        EXPECT_TRUE(nichts.empty()) << name;
    }
}

} // namespace
} // namespace pages::compaction
