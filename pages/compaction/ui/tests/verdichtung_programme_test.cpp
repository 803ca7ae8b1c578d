#include "pages/base/ui/tests/programme_lauf.h"
#include "pages/compaction/ui/tests/proctor_programme.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Field density and the nuclear gauge as a user runs the three programs on a fresh data folder:
// a Proctor test is entered and saved, then a field density and a nuclear gauge protocol are
// created in the protocol overview, entered in the editor with that Proctor test as their
// reference, saved through the overview, listed with their degree of compaction per test point
// and printed.
namespace pages::compaction {
namespace {

using namespace programme;

class VerdichtungProgrammeTest : public programme::ProgrammeTest {
protected:
    // The degree of compaction found of the measurement at that station in the type's list.
    std::string dprIst(const std::string& pruefart, const std::string& station)
    {
        const Messungen m = messungen(pruefart);
        const std::string zeile = m.zeileMit("|" + station + "|");
        if (zeile.empty())
            ADD_FAILURE() << "no row of " << station << " in " << m.text;
        return zeile.empty() ? std::string() : m.wert(zeile, "DPr-Ist");
    }
};

TEST_F(VerdichtungProgrammeTest, FieldDensityAndGaugeAgainstASavedProctorTest)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());

    // The reference: a Proctor test with rho_Pr 1.840 and wopt 0.120 (as its own end-to-end test),
    // without a grain density.
    const std::string proctor =
        erfasseUndDrucke("1001", proctorSchritte({"5730.4", "5866.1", "5942.3", "5933.9", "5858.6"}, false), "proctor");
    const auto pv = proctor.find("-PV|");
    ASSERT_NE(pv, std::string::npos) << proctor;
    const std::string proctorNr = proctor.substr(pv - 4, 4);
    // The reference list shows the measure's prefix before the number and code, as the overview
    // lists it.
    const std::string zeilen = liste();
    const auto stelle = zeilen.find("-" + proctorNr + "-PV|");
    ASSERT_NE(stelle, std::string::npos) << zeilen;
    const auto anfang = zeilen.rfind('|', stelle) + 1;
    const std::string bezug = zeilen.substr(anfang, stelle - anfang) + "-" + proctorNr + "-PV";

    // Field density by the replacement method: w 0.250, V 1050.0, rho_d 1.524; DPr = 1.524 / 1.840.
    std::vector<std::string> schritte{"dialog 0 4\twahl 1012 ... durch Ersatzverfahren (DE)\tbefehl 1"};
    for (const std::string& f : feldSchritte({{40301, "0+100"},
                                              {40401, "Planum"},
                                              {40501, "links"},
                                              {40704, "100"},
                                              {40804, "300"},
                                              {40904, "260"},
                                              {41204, "1,5"},
                                              {41304, "1500"},
                                              {41404, "50"},
                                              {41704, "500"},
                                              {41709, "2500"}}))
        schritte.push_back(f);
    // The reference first: it takes its grain density too (none here), then the typed one.
    schritte.push_back("dialog 1 1022\twahl 11300 " + bezug + "\tbefehl 201");
    for (const std::string& f : feldSchritte({{40404, "2.65"}, {42004, "97"}}, 1))
        schritte.push_back(f);
    const std::string dichte = erfasseUndDrucke("1002", schritte, "verdichtung");
    EXPECT_NE(dichte.find("pruefart_ID=\"1002\""), std::string::npos) << dichte;
    EXPECT_NE(dichte.find("[PRNR|" + bezug + "]"), std::string::npos) << dichte;
    EXPECT_NE(dichte.find("[RPR|1.840]"), std::string::npos) << dichte;
    EXPECT_NE(dichte.find("[VERDGRAD|82.8]"), std::string::npos) << dichte;
    EXPECT_NE(dichte.find("[N|0.425]"), std::string::npos) << dichte;
    EXPECT_NE(dichte.find("-DE|"), std::string::npos) << dichte;
    EXPECT_EQ(dprIst("1002", "0+100"), "82.8");

    // The nuclear gauge in mode WT: w 0.110, rho_d 1.820; DPr = 1.820 / 1.840.
    std::vector<std::string> troxlerSchritte = feldSchritte({{40301, "0+200"},
                                                             {40401, "Damm"},
                                                             {40501, "Mitte"},
                                                             {40704, "0.1"},
                                                             {40804, "0.12"},
                                                             {41204, "1.8"},
                                                             {41304, "1.82"},
                                                             {41404, "1.84"}});
    troxlerSchritte.push_back("dialog 1 1022\twahl 11300 " + bezug + "\tbefehl 201");
    const std::string troxler = erfasseUndDrucke("1007", troxlerSchritte, "troxler");
    EXPECT_NE(troxler.find("pruefart_ID=\"1007\""), std::string::npos) << troxler;
    EXPECT_NE(troxler.find("[VERDGRAD|98.9]"), std::string::npos) << troxler;
    EXPECT_EQ(dprIst("1007", "0+200"), "98.9");
}

} // namespace
} // namespace pages::compaction
