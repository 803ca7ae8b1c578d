#include "common/testsupport/dateien.h"
#include "pages/base/ui/tests/programme_lauf.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// The three programs as a user runs them, each a real process on a fresh data folder: a dynamic
// probing protocol is created in the protocol overview, its probe chosen and its blow counts
// typed in the editor (also beyond the first window of three metres), saved through the
// overview, listed and printed.
namespace pages::compaction {
namespace {

namespace fs = std::filesystem;
using namespace programme;

class RammsondierungProgrammeTest : public programme::ProgrammeTest {};

TEST_F(RammsondierungProgrammeTest, ProbingIsTypedSavedListedAndPrinted)
{
    fs::create_directories(m_prog / "db");
    testsupport::writeBytes(m_prog / "db" / "gd_rammsondierung.db", "[999|Leichte Sonde|DPL 5|10|35.7|10|50]\r\n");
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());

    std::vector<std::string> schritte{"dialog 0 1\twahl 11300 Leichte Sonde\tbefehl 203"};
    // Steps 0 to 2 and step 12 (metre 1, row 2), a remark and the starting point.
    for (const std::string& s : feldSchritte({{40602, "3"},
                                              {40702, "5"},
                                              {40802, "8"},
                                              {40805, "12"},
                                              {40603, "Mutterboden"},
                                              {40104, "Bohrpunkt 3"},
                                              {41703, "2,10"}}))
        schritte.push_back(s);
    const std::string neu = erfasse("1004", schritte);
    ASSERT_FALSE(neu.empty());
    EXPECT_NE(neu.find("pruefart_ID=\"1004\""), std::string::npos) << neu;
    // Fields 2 and 4: counts, remarks, ratings and the probe data; field 5: the chart text.
    // (The protocol keeps no trailing empty sub-items.)
    EXPECT_NE(neu.find("{}{}{3@5@8@@@@@@@@@@12|Mutterboden||DPL 5|10|35.7|10|50|Bohrpunkt 3||2,10}"), std::string::npos)
        << neu;
    EXPECT_NE(neu.find("{}{3@5@8@@@@@@@@@@12|Mutterboden||DPL 5|10|35.7|10|50|Bohrpunkt 3||2,10|"), std::string::npos)
        << neu;
    EXPECT_NE(neu.find("{0@5@10@15@20@25@30@35@40@45@50|0@0.1@0.2@"), std::string::npos) << neu;
    EXPECT_NE(neu.find("|3@5@8@@@@@@@@@@12|0.1@0.2@"), std::string::npos) << neu;
    EXPECT_NE(neu.find("@9.0|12}"), std::string::npos) << neu;
    const auto nummer = neu.find("-RS|");
    ASSERT_NE(nummer, std::string::npos) << neu;
    const std::string protokollNr = neu.substr(nummer - 4, 7);

    const std::string zeilen = liste();
    EXPECT_EQ(zeilen.rfind("1004|RS", 0), 0u) << zeilen;
    EXPECT_NE(zeilen.substr(0, zeilen.find('\n')).find("-" + protokollNr + "|"), std::string::npos) << zeilen;

    drucke("rammsondierung");
}

} // namespace
} // namespace pages::compaction
