#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/ui/tests/programme_lauf.h"
#include "pages/classification/ui/tests/kornverteilung_stammdaten.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: the
// overview opens a measure in the protocol overview, a new grain size protocol is created there,
// its sieves are taken from a stored sieve tower and its grading band from the band list in the
// editor, the masses are typed, it is saved through the overview into the measure file, the
// protocol overview lists its d-values and shares, and it is printed. The programs are steered
// through their test drivers.
namespace pages::classification {
namespace {

using namespace programme;

class KornverteilungProgrammeTest : public programme::ProgrammeTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeTest::SetUp());
        // The master data the pages choose from.
        LegeKornverteilungStammdatenAn(m_prog);
    }
};

TEST_F(KornverteilungProgrammeTest, SieveAnalysisGoesFromTheBrowserThroughTheEditorIntoTheMeasureAndOntoPaper)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());
    // The sieve tower and the grading band through the page's buttons; 1000 g of which 950 g stay
    // on the sieves: pan 5 %, passing 5, 10, 25, 55, 85, 100 %.
    std::vector<std::string> schritte{"dialog 0 1\twahl 1034 KV Standard\tbefehl 203",
                                      "dialog 0 2\twahl 11300 Frostschutz 0/32\tbefehl 203", "feld 0 40202 1000"};
    for (const std::string& masse :
         feldSchritte({{40603, "50"}, {40703, "150"}, {40803, "300"}, {40903, "300"}, {41003, "150"}}))
        schritte.push_back(masse);
    const std::string neu = erfasse("1000", schritte);
    ASSERT_FALSE(neu.empty());
    EXPECT_NE(neu.find("pruefart_ID=\"1000\""), std::string::npos) << neu;
    // Sizes of the tower, typed masses and the band in field 2.
    EXPECT_NE(neu.find("0.063@0.25@2@8@16@31.5|"), std::string::npos) << neu;
    EXPECT_NE(neu.find("50.0@150.0@300.0@300.0@150.0|"), std::string::npos) << neu;
    EXPECT_NE(neu.find("Frostschutz 0/32"), std::string::npos) << neu;
    // The print table of field 4: pan and sieves, passing values and the deviation at 16 mm.
    EXPECT_NE(neu.find("50.0@50.0@150.0@300.0@300.0@150.0|5.0@5.0@15.0@30.0@30.0@15.0@0.0|"
                       "@5.0@10.0@25.0@55.0@85.0@100.0|"),
              std::string::npos)
        << neu;
    EXPECT_NE(neu.find("|@@@@@-5.0|1000.0|"), std::string::npos) << neu;
    const auto feld4Beginn = neu.find("{@0.063@0.25@2@8@16@31.5|");
    ASSERT_NE(feld4Beginn, std::string::npos) << neu;
    const std::string feld4 = neu.substr(feld4Beginn + 1, neu.find('}', feld4Beginn) - feld4Beginn - 1);
    const std::string werte = common::GetToken(feld4, '|', 15);
    const std::string d10 = common::GetToken(werte, '@', 10);
    const std::string d60 = common::GetToken(werte, '@', 15);
    const std::string sand = common::GetToken(werte, '@', 3);
    ASSERT_FALSE(d10.empty()) << feld4;
    ASSERT_FALSE(d60.empty()) << feld4;
    for (int k = 0; k < 18; ++k) {
        EXPECT_FALSE(common::istNichtEndlicherWert(common::GetToken(werte, '@', k))) << werte;
    }

    // The protocol overview lists the protocol, and its measurement row with d-values and shares.
    const std::string zeilen = liste();
    EXPECT_EQ(zeilen.rfind("1000|KV ", 0), 0u) << zeilen;
    const Messungen m = messungen("1000");
    // The row of the new protocol, found by its number.
    const auto nummer = neu.find("-KV|");
    ASSERT_NE(nummer, std::string::npos) << neu;
    const std::string protokollNr = neu.substr(nummer - 4, 7);
    const std::string zeile = m.zeileMit("-" + protokollNr + "|");
    ASSERT_FALSE(zeile.empty()) << m.text;
    ASSERT_GE(spalte(m.kopf, "D10"), 0) << m.kopf;
    ASSERT_GE(spalte(m.kopf, "D60"), 0) << m.kopf;
    EXPECT_EQ(m.wert(zeile, "D10"), d10) << m.text;
    EXPECT_EQ(m.wert(zeile, "D60"), d60) << m.text;
    EXPECT_NE(zeile.find("|" + sand + "|"), std::string::npos) << m.text;

    drucke("kornverteilung");
}

} // namespace
} // namespace pages::classification
