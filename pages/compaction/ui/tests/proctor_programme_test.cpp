#include "pages/base/ui/tests/programme_lauf.h"
#include "pages/compaction/ui/tests/proctor_programme.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

// The three programs as a user runs them, each a real process on a fresh data folder: the
// overview opens a measure in the protocol overview, a new Proctor protocol is created there and
// entered in the editor, saved through the overview into the measure file, listed in the protocol
// overview and printed. The programs are steered through their test drivers.
namespace pages::compaction {
namespace {

using namespace programme;

class ProctorProgrammeTest : public programme::ProgrammeTest {};

TEST_F(ProctorProgrammeTest, NewProtocolGoesFromTheBrowserThroughTheEditorIntoTheMeasureAndOntoPaper)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());
    // The mould, then the five specimens as the user types them, column by column.
    const std::string neu = erfasse("1001", proctorSchritte());
    ASSERT_FALSE(neu.empty());
    EXPECT_NE(neu.find("pruefart_ID=\"1001\""), std::string::npos) << neu;
    EXPECT_NE(neu.find("5730.4@5866.1@5942.3@5933.9@5858.6"), std::string::npos) << neu;
    // Grain density, optimum water content and Proctor density as the editor evaluated them: the
    // dry densities 1.70, 1.80, 1.84, 1.80, 1.70 peak at w = 0.12.
    EXPECT_NE(neu.find("{|||2.650|0.120|1.840||}"), std::string::npos) << neu;
    EXPECT_EQ(neu.find("nan"), std::string::npos) << neu;
    const auto nummer = neu.find("-PV|");
    ASSERT_NE(nummer, std::string::npos) << neu;
    const std::string protokollNr = neu.substr(nummer - 4, 7);
    const std::string datum = neu.substr(nummer + 4, 8);

    // The overview lists it at the top with its type, number and date; no row is doubled.
    const std::string zeilen = liste();
    const std::string erste = zeilen.substr(0, zeilen.find('\n'));
    EXPECT_EQ(erste.rfind("1001|PV  Proctorversuch|", 0), 0u) << zeilen;
    EXPECT_NE(erste.find("-" + protokollNr + "|" + datum.substr(6, 2) + "." + datum.substr(4, 2) + "." +
                         datum.substr(0, 4) + "|"),
              std::string::npos)
        << zeilen;
    EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), '\n'), 14) << zeilen; // the 13 demo protocols and the new one

    drucke("proctor");
}

} // namespace
} // namespace pages::compaction
