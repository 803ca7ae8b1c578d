#include "pages/base/ui/tests/programme_lauf.h"

#include <gtest/gtest.h>
#include <string>

// The three programs as a user runs them, each a real process on a fresh data folder: the
// overview opens a measure in the protocol overview, a new water-content protocol is created
// there and entered in the editor, saved through the overview into the measure file, listed
// with its water content in the protocol overview and printed.
namespace pages::classification {
namespace {

using namespace programme;

class WassergehaltProgrammeTest : public programme::ProgrammeTest {};

TEST_F(WassergehaltProgrammeTest, NewProtocolIsEnteredSavedListedWithItsWaterContentAndPrinted)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());
    // Two determinations: w = 20 / 80 = 0.250 and 18 / 82 = 0.2195; mean 0.2348.
    const std::string neu = erfasse("1011", feldSchritte({{40201, "km 1"},
                                                          {40202, "Planum"},
                                                          {40204, "20"},
                                                          {40205, "120"},
                                                          {40206, "100"},
                                                          {40301, "km 2"},
                                                          {40304, "30"},
                                                          {40305, "130"},
                                                          {40306, "112,0"}}));
    EXPECT_NE(neu.find("pruefart_ID=\"1011\""), std::string::npos) << neu;
    EXPECT_NE(neu.find("[WNAT|0.235]"), std::string::npos) << neu;
    EXPECT_NE(neu.find("|0.250@0.220|0.235}"), std::string::npos) << neu;
    EXPECT_NE(neu.find("km 1@km 2|Planum||20.0@30.0|120.0@130.0|100.0@112.0|"), std::string::npos) << neu;

    // The overview lists it at the top, and its measurement with the water content under "wnat".
    const std::string zeilen = liste();
    EXPECT_EQ(zeilen.rfind("1011|WG  Wassergehalt|", 0), 0u) << zeilen;
    const Messungen m = messungen("1011");
    ASSERT_FALSE(m.zeilen.empty()) << m.text;
    ASSERT_GE(spalte(m.kopf, "wnat"), 0) << m.text;
    EXPECT_EQ(m.wert(m.zeilen[0], "wnat"), "0.235") << m.text;

    drucke("wassergehalt");
}

} // namespace
} // namespace pages::classification
