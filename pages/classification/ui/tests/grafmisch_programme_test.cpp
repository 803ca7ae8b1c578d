#include "common/feld_strings.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "pages/base/ui/tests/programme_lauf.h"
#include "pages/classification/ui/tests/kornverteilung_stammdaten.h"
#include "pages/compaction/ui/tests/proctor_programme.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: in a
// measure with two sieve analyses and two Proctor tests saved through the programs, a
// comparison of grading curves with a grading band and a comparison of Proctor curves are
// created in the protocol overview, filled in the editor, saved through the overview, listed
// and printed. The programs are steered through their test drivers.
namespace pages::classification {
namespace {

using namespace programme;

class GrafmischProgrammeTest : public programme::ProgrammeTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeTest::SetUp());
        LegeKornverteilungStammdatenAn(m_prog);
    }

    // A dry sieving of 1000 g with the standard tower; its editor is left alone afterwards.
    std::string siebanalyse(const std::vector<std::string>& massen)
    {
        std::vector<std::string> schritte{"dialog 0 1\twahl 1034 KV Standard\tbefehl 203", "feld 0 40202 1000"};
        for (std::size_t i = 0; i < massen.size(); ++i)
            schritte.push_back("feld 0 " + std::to_string(40603 + 100 * i) + " " + massen[i]);
        std::string neu = erfasse("1000", schritte);
        lasseEditor();
        return neu;
    }

    // A Proctor test of five specimens (wet masses of the mould with the specimen as given); its
    // editor is left alone afterwards.
    std::string proctor(const std::array<std::string, 5>& zylinderFeucht)
    {
        std::string neu = erfasse("1001", proctorSchritte(zylinderFeucht));
        lasseEditor();
        return neu;
    }
};

common::CProtokoll lies(const std::string& xml)
{
    common::CProtokoll p;
    EXPECT_TRUE(p.ReadXml(xml)) << xml;
    return p;
}

TEST_F(GrafmischProgrammeTest, ComparisonsOfGradingAndProctorCurvesGoThroughAllThreePrograms)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());

    // The measure's protocols to compare: two new sieve analyses beside the demo's two, two new
    // Proctor tests beside the demo's one.
    const common::CProtokoll sieb1 = lies(siebanalyse({"50", "150", "300", "300", "150"}));
    const common::CProtokoll sieb2 = lies(siebanalyse({"100", "200", "300", "200", "100"}));
    const common::CProtokoll proctor1 = lies(proctor({"5730.4", "5866.1", "5942.3", "5933.9", "5858.6"}));
    const common::CProtokoll proctor2 = lies(proctor({"5700.0", "5850.0", "5950.0", "5960.0", "5900.0"}));
    ASSERT_EQ(sieb1.GetPruefartID(), "1000");
    ASSERT_EQ(proctor2.GetPruefartID(), "1001");
    ASSERT_FALSE(sieb1.GetSpeziellFeld5().empty());

    // The grain-size comparison: the two new sieve analyses (rows 2 and 3 behind the demo's) in
    // columns 1 and 2, a comment, and the grading band.
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1018 1"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1004\tzeile 1034 2\tbefehl 203"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1005\tzeile 1034 3\tbefehl 203"), 1);
    ASSERT_EQ(befehl("lor2", "feld 0 41104 erste Probe"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 1 2\twahl 11300 Frostschutz 0/32\tbefehl 203"), 1);
    const common::CProtokoll gk = lies(speichere());
    EXPECT_EQ(gk.GetPruefartID(), "1018");
    EXPECT_EQ(gk.GetPruefartVER(), 1);
    EXPECT_EQ(gk.GetSpeziellUnterwert(2, 5, 1), "2701-" + sieb1.GetProtokollNr());
    EXPECT_EQ(gk.GetSpeziellUnterwert(2, 6, 1), "2701-" + sieb2.GetProtokollNr());
    EXPECT_EQ(gk.GetSpeziellUnterwert(2, 5, 9), "erste Probe");
    EXPECT_EQ(gk.GetSpeziellWert(2, 3), "Frostschutz 0/32 0/32");
    EXPECT_EQ(gk.GetSpeziellUnterwert(2, 1, 1), "0x80");
    // Column 0 carries the axes of the first chosen curve and the band; column 1 the curve.
    const std::string achsen = common::GetToken(sieb1.GetSpeziellFeld5(), '|', 0);
    EXPECT_EQ(common::GetToken(gk.GetSpeziellWertText(6, 0), '|', 0), achsen);
    EXPECT_EQ(common::GetToken(gk.GetSpeziellWertText(6, 0), '|', 4), "0.063@2@16");
    EXPECT_EQ(common::GetToken(gk.GetSpeziellWertText(6, 1), '|', 3),
              common::GetToken(sieb1.GetSpeziellFeld5(), '|', 3));
    drucke("grafmisch_korn");
    lasseEditor();

    // The Proctor comparison: the two new Proctor tests (rows 1 and 2 behind the demo's).
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1018 2"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1003\tzeile 1034 1\tbefehl 203"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1004\tzeile 1034 2\tbefehl 203"), 1);
    const common::CProtokoll gp = lies(speichere());
    EXPECT_EQ(gp.GetPruefartVER(), 2);
    EXPECT_EQ(gp.GetSpeziellUnterwert(2, 4, 0), "1001");
    EXPECT_EQ(gp.GetSpeziellUnterwert(2, 4, 1), "2701-" + proctor1.GetProtokollNr());
    EXPECT_EQ(gp.GetSpeziellUnterwert(2, 5, 1), "2701-" + proctor2.GetProtokollNr());
    EXPECT_EQ(common::GetToken(gp.GetSpeziellWertText(6, 1), '|', 2),
              common::GetToken(proctor2.GetSpeziellFeld5(), '|', 2));
    EXPECT_EQ(gp.GetSpeziellWert(2, 3), "");
    EXPECT_EQ(gp.GetSpeziellWertText(6, 0),
              proctor1.GetSpeziellWertText(5, 0) + "|" + proctor1.GetSpeziellWertText(5, 1) + "|" +
                  proctor1.GetSpeziellWertText(5, 2) + "|" + proctor1.GetSpeziellWertText(5, 3) + "||||");

    // The protocol overview lists both comparisons.
    const std::string zeilen = liste();
    EXPECT_NE(zeilen.find("1018|GK "), std::string::npos) << zeilen;
    EXPECT_NE(zeilen.find("1018|GP "), std::string::npos) << zeilen;
    drucke("grafmisch_proctor");
}

} // namespace
} // namespace pages::classification
