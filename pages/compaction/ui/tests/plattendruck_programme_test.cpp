#include "common/testsupport/dateien.h"
#include "common/testsupport/nan_inf.h"
#include "pages/base/ui/tests/programme_lauf.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: the
// overview opens a measure in the protocol overview, a new plate load protocol is created there,
// typed and imported from an AX 01 file in the editor, saved through the overview into the
// measure file and its reference side file, listed again in the protocol overview and printed.
// The programs are steered through their test drivers.
namespace pages::compaction {
namespace {

namespace fs = std::filesystem;
using namespace programme;

class PlattendruckProgrammeTest : public programme::ProgrammeTest {};

void wort(std::string& b, int w)
{
    b.push_back(static_cast<char>((w >> 8) & 0xFF));
    b.push_back(static_cast<char>(w & 0xFF));
}

// An AX 01 file of one record (with number 7): lever ratio 1.00, plate 300 mm, the starting
// point, five first-loading steps on settlement = 1000 x + 1000 x^2, the unloading to (0, 300)
// and four second-loading steps on 300 + 200 x + 500 x^2 (0.01 mm); so Ev1 = 15.0, Ev2 = 50.0.
std::string ax01Datei()
{
    const std::vector<std::pair<int, int>> punkte{{0, 0},      {1000, 110}, {2000, 240}, {3000, 390},
                                                  {4000, 560}, {5000, 750}, {2500, 500}, {0, 300},
                                                  {1000, 325}, {2000, 360}, {3000, 405}, {4000, 460}};
    std::string b("AX01\0\0\0\0", 8);
    b.push_back(0x22);
    wort(b, 0); // next, below
    wort(b, (24 << 9) | (7 << 5) | 15);
    wort(b, (9 << 11) | (30 << 5));
    wort(b, 0);
    wort(b, 7);
    wort(b, 0);
    wort(b, 3000);
    wort(b, 100);
    wort(b, static_cast<int>(punkte.size()));
    for (const auto& [last, setzung] : punkte) {
        wort(b, last);
        wort(b, setzung);
    }
    wort(b, 0);
    wort(b, (10 << 11) | (15 << 5));
    b.push_back(3);
    for (int ende : {5, 7, 11}) {
        wort(b, ende);
        b.append(20, '\0');
    }
    b.push_back(0);
    const int naechster = static_cast<int>(b.size());
    b[9] = static_cast<char>(naechster >> 8);
    b[10] = static_cast<char>(naechster & 0xFF);
    b.push_back(static_cast<char>(0xFF));
    return b;
}

TEST_F(PlattendruckProgrammeTest, PlateLoadTestIsTypedImportedSavedListedAndPrinted)
{
    const fs::path datei = m_root / "messung.bin";
    testsupport::writeBytes(datei, ax01Datei());
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1005"), 1);

    // Typed first: two readings and the device; then the file's record replaces the readings,
    // factor and diameter. Subgrade and targets are typed afterwards.
    tue(feldSchritte(
        {{40501, "0,2"}, {40502, "99"}, {40601, "0,4"}, {40602, "199"}, {40108, "PDG 3"}, {40208, "0815"}}));
    tue({"ax01 0 " + datei.string()});
    tue(feldSchritte({{40105, "Schotter"}, {1067, "45"}, {1064, "2,5"}}));
    fs::path geaendert;
    const std::string neu = speichere(&geaendert);
    ASSERT_FALSE(neu.empty());
    EXPECT_NE(neu.find("pruefart_ID=\"1005\""), std::string::npos) << neu;
    // The imported readings, not the typed ones, and the evaluation of them.
    EXPECT_NE(neu.find("{5|0.100@0.200@0.300@0.400@0.500|110@240@390@560@750|2|0.250@0.000|500@300|4|"),
              std::string::npos)
        << neu;
    EXPECT_NE(neu.find("|1.00|300.0|Schotter||PDG 3|0815|"), std::string::npos) << neu;
    EXPECT_NE(neu.find("{15.0|50.0|3.33"), std::string::npos) << neu;
    EXPECT_NE(neu.find("[EV2|50.0]"), std::string::npos) << neu;
    EXPECT_NE(neu.find("[EV2EV1|3.33]"), std::string::npos) << neu;
    EXPECT_NE(neu.find("[EV2EV1_SOLL|2.5]"), std::string::npos) << neu;
    EXPECT_FALSE(testsupport::zeigtNanOderInf(neu)) << neu;
    const auto nummer = neu.find("-LP|");
    ASSERT_NE(nummer, std::string::npos) << neu;
    const std::string protokollNr = neu.substr(nummer - 4, 7);

    // The reference list of plate load tests of the measure offers it with Ev1, Ev2, Ev2/Ev1.
    const std::string bezugText = testsupport::readBytes(
        m_prog / "data" / "runtime" / ("bezugsPlattendruck.[" + geaendert.filename().string() + "]"));
    EXPECT_NE(bezugText.find("[" + protokollNr + "]"), std::string::npos) << bezugText;
    EXPECT_NE(bezugText.find("[15.0|50.0|3.33"), std::string::npos) << bezugText;

    // The overview lists it at the top, and its measurement with "Ev2-Ist" and "Ev2/1-Ist".
    const std::string zeilen = liste();
    EXPECT_EQ(zeilen.rfind("1005|LP  Lastplatte|", 0), 0u) << zeilen;
    EXPECT_NE(zeilen.substr(0, zeilen.find('\n')).find("-" + protokollNr + "|"), std::string::npos) << zeilen;
    const Messungen m = messungen("1005");
    ASSERT_GE(spalte(m.kopf, "Ev2-Ist"), 0) << m.text;
    ASSERT_GE(spalte(m.kopf, "Ev2/1-Ist"), 0) << m.text;
    const std::string zeile = m.zeileMit(protokollNr);
    ASSERT_FALSE(zeile.empty()) << m.text;
    EXPECT_EQ(m.wert(zeile, "Ev2-Ist"), "50.0") << m.text;
    EXPECT_EQ(m.wert(zeile, "Ev2/1-Ist"), "3.33") << m.text;

    drucke("plattendruck");
}

} // namespace
} // namespace pages::compaction
