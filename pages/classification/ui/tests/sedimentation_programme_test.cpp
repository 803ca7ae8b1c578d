#include "common/testsupport/dateien.h"
#include "pages/base/ui/tests/programme_lauf.h"
#include "platform/core/cp1252_literal.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: a
// sedimentation protocol is created in the protocol overview, its readings typed in the editor
// and saved through the overview; a grain-size protocol takes its results over with "Laden"; a
// filter stability protocol loads the grain-size curve as soil and both filters. Every protocol
// is saved into the measure, listed and printed.
namespace pages::classification {
namespace {

namespace fs = std::filesystem;

using namespace programme;

class SedimentationProgrammeTest : public programme::ProgrammeTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeTest::SetUp());
        fs::create_directories(m_prog / "db");
        testsupport::writeBytes(m_prog / "db" / "siebweiten.db", "[0.063|0.125|0.25|0.5|1|2|4|8|16|31.5|63]\r\n");
        testsupport::writeBytes(m_prog / "db" / "siebtuerme.db", "[1|KV Standard][0.063|0.25|2|8|16|31.5]\r\n");
    }
};

TEST_F(SedimentationProgrammeTest, HydrometerGrainSizeAndFilterStabilityGoThroughAllThreePrograms)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());

    // The hydrometer analysis: 1 minute at 20 degrees gives d = 0.0514 mm and a = 81.90 %;
    // 90 minutes become 1 h 30 min.
    const std::vector<std::pair<int, std::string>> felder{
        {40104, "H 1"}, {40204, "27,5"}, {40304, "65"}, {40404, "0.5"}, {40208, "16.5"},
        {40408, "3"},   {40504, "2.65"}, {40508, "50"}, {40801, "1"},   {40802, "25"},
        {40804, "20"},  {40910, "0"},    {40901, "90"}, {40902, "18"},  {40904, "21.5"}};
    const std::string sedimentation = erfasseUndDrucke("1014", feldSchritte(felder));
    EXPECT_NE(
        sedimentation.find("|@1@25.0@25.5@20.00@0.0514@0.00@25.50@81.90|1@30@18.0@18.5@21.50@0.0053@0.28@18.78@60.30}"),
        std::string::npos)
        << sedimentation;
    // "SEDIMT" is written empty: the row holds no value.
    EXPECT_EQ(sedimentation.find("SEDIMT"), std::string::npos) << sedimentation;

    // The grain-size protocol: sieves from the tower, masses typed, then "Laden" on its
    // sedimentation page takes the hydrometer results over.
    const std::string kornverteilung =
        erfasseUndDrucke("1000", {"dialog 0 1\twahl 1034 KV Standard\tbefehl 203", "feld 0 40202 1000",
                                  "feld 0 40603 50", "feld 0 40703 150", "feld 0 40803 300", "feld 0 40903 300",
                                  "feld 0 41003 150", "dialog 2 1\twahl 1034 1014\tbefehl 203"});
    EXPECT_NE(kornverteilung.find("0.0514@0.0053"), std::string::npos) << kornverteilung;
    EXPECT_NE(kornverteilung.find("81.90@60.30"), std::string::npos) << kornverteilung;

    // The filter stability: the grain-size curve as soil and as both filters. With the same
    // curve 4 * d85 >= d15 holds and d15 >= 4 * d15 does not.
    const std::string terzaghi = erfasseUndDrucke("1015", {"dialog 0 11301\twahl 1034 1000\tbefehl 203",
                                                           "dialog 0 11302\twahl 1034 1000\tbefehl 203",
                                                           "dialog 0 11303\twahl 1034 1000\tbefehl 203"});
    EXPECT_NE(terzaghi.find(cp1252<"erfüllt@nicht erfüllt@erfüllt@nicht erfüllt">), std::string::npos) << terzaghi;
    // The curve of the grain-size protocol: its sedimentation points, then its sieves above 0.125 mm.
    EXPECT_NE(terzaghi.find("(0.0053@0.0514@0.063@0.25@2@8@16@31.5)"), std::string::npos) << terzaghi;

    // The protocol overview lists all three.
    const std::string zeilen = liste();
    for (const char* art : {"1014|SE ", "1000|KV ", "1015|FT "})
        EXPECT_NE(zeilen.find(art), std::string::npos) << art << "\n" << zeilen;
}

} // namespace
} // namespace pages::classification
