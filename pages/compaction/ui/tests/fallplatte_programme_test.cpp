#include "common/testsupport/dateien.h"
#include "pages/base/ui/tests/programme_lauf.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: a light
// falling weight protocol of 10 kg and one of 15 kg are created in the protocol overview, their
// test points typed and their device chosen in the editor, saved through the overview, listed
// with Evd per test point and printed.
namespace pages::compaction {
namespace {

namespace fs = std::filesystem;

using namespace programme;

class FallplatteProgrammeTest : public programme::ProgrammeTest {
protected:
    // A new protocol of the type: two test points typed, the device chosen, saved and printed;
    // the editor is then left alone. The protocol as the measure file holds it.
    std::string erfasseFallplatte(const std::string& pruefart)
    {
        // Point 0 in the upper grid, point 6 in the lower one (its tv edit is 42204).
        std::vector<std::string> schritte = feldSchritte({{40503, "0+100"},
                                                          {40603, "Planum"},
                                                          {40703, "links"},
                                                          {40803, "0,52"},
                                                          {40903, "0,50"},
                                                          {41003, "0,51"},
                                                          {1063, "40,5"},
                                                          {42103, "12,5"},
                                                          {41304, "0+200"},
                                                          {41404, "Planum"},
                                                          {41504, "rechts"},
                                                          {41604, "1"},
                                                          {41704, "1"},
                                                          {41804, "1"},
                                                          {1075, "30"},
                                                          {42204, "10"}});
        schritte.push_back("dialog 0 1\twahl 1012 HMP LFG\tbefehl 201");
        return erfasseUndDrucke(pruefart, schritte, "fallplatte" + pruefart);
    }

    // The Evd of the rows of the type's measurement list, by station.
    std::vector<std::pair<std::string, std::string>> evdListe(const std::string& pruefart)
    {
        const Messungen m = messungen(pruefart);
        EXPECT_GE(spalte(m.kopf, "Evd-Ist"), 0) << m.text;
        EXPECT_GE(spalte(m.kopf, "Station/Profil"), 0) << m.text;
        std::vector<std::pair<std::string, std::string>> werte;
        for (const std::string& zeile : m.zeilen)
            werte.emplace_back(m.wert(zeile, "Station/Profil"), m.wert(zeile, "Evd-Ist"));
        std::sort(werte.begin(), werte.end());
        return werte;
    }
};

TEST_F(FallplatteProgrammeTest, TenAndFifteenKiloProtocolsAreTypedSavedListedAndPrinted)
{
    fs::create_directories(m_prog / "db");
    // The 15 kg table under the name lor's master-data editor gives it.
    for (const char* name : {"gd_lfg.db", "gd_lfg15KG.db"})
        testsupport::writeBytes(m_prog / "db" / name, "[999|HMP LFG|LFG 1|10|72|300|A-17|15|70|2]\r\n");
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());

    // 10 kg: mean 0.510 gives 22.5 / 0.510 = 44.1, mean 1.000 gives 22.5.
    const std::string zehn = erfasseFallplatte("1003");
    EXPECT_NE(zehn.find("pruefart_ID=\"1003\""), std::string::npos) << zehn;
    EXPECT_NE(zehn.find("[EVD|44.1][EVD_SOLL|40.5]"), std::string::npos) << zehn;
    EXPECT_NE(zehn.find("[EVD|22.5][EVD_SOLL|30]"), std::string::npos) << zehn;
    EXPECT_NE(zehn.find("|LFG 1|10|72|300|A-17|15|70|2|Sand|"), std::string::npos) << zehn;
    EXPECT_NE(zehn.find("0.520@@@@@@1.000"), std::string::npos) << zehn;
    EXPECT_EQ(zehn.find("nan"), std::string::npos) << zehn;

    // 15 kg: the same readings give 33.75 / 0.510 = 66.2 and 33.75.
    const std::string fuenfzehn = erfasseFallplatte("1012");
    EXPECT_NE(fuenfzehn.find("pruefart_ID=\"1012\""), std::string::npos) << fuenfzehn;
    EXPECT_NE(fuenfzehn.find("[EVD|66.2][EVD_SOLL|40.5]"), std::string::npos) << fuenfzehn;
    EXPECT_NE(fuenfzehn.find("[EVD|33.8][EVD_SOLL|30]"), std::string::npos) << fuenfzehn;
    EXPECT_NE(fuenfzehn.find("|LFG 1|10|72|300|A-17|15|70|2|Sand|"), std::string::npos) << fuenfzehn;

    // The protocol overview lists Evd per test point.
    const auto liste10 = evdListe("1003");
    EXPECT_NE(std::find(liste10.begin(), liste10.end(), std::pair<std::string, std::string>{"0+100", "44.1"}),
              liste10.end());
    EXPECT_NE(std::find(liste10.begin(), liste10.end(), std::pair<std::string, std::string>{"0+200", "22.5"}),
              liste10.end());
    const auto liste15 = evdListe("1012");
    EXPECT_NE(std::find(liste15.begin(), liste15.end(), std::pair<std::string, std::string>{"0+100", "66.2"}),
              liste15.end());
    EXPECT_NE(std::find(liste15.begin(), liste15.end(), std::pair<std::string, std::string>{"0+200", "33.8"}),
              liste15.end());
}

} // namespace
} // namespace pages::compaction
