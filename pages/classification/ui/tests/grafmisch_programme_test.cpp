#include "common/feld_strings.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "pages/base/ui/tests/programme_lauf.h"
#include "pages/classification/ui/tests/kornverteilung_stammdaten.h"
#include "platform/core/files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: in a
// measure with two sieve analyses and two Proctor tests saved through the programs, a
// comparison of grading curves with a grading band and a comparison of Proctor curves are
// created in the protocol overview, filled in the editor, saved through the overview, listed
// and printed. The programs are steered through their test drivers.
namespace pages::classification {
namespace {

namespace fs = std::filesystem;
using namespace programme;

class GrafmischProgrammeTest : public programme::ProgrammeTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeTest::SetUp());
        LegeKornverteilungStammdatenAn(m_prog);
    }

    fs::path massnahmen() const { return m_prog / "data" / "massnahmen"; }

    // Saves the open editor's protocol and leaves that editor alone from now on; the protocol
    // text it added to the measure.
    std::string speichere(const std::vector<std::string>& vorher)
    {
        EXPECT_EQ(befehl("lor2", "speichern"), 1);
        std::string neu;
        for (const std::string& t : alleProtokollTexte(massnahmen())) {
            if (std::find(vorher.begin(), vorher.end(), t) == vorher.end()) {
                neu = t;
            }
        }
        return neu;
    }
    void lasseEditor()
    {
        if (const auto editor = treiber("lor2")) {
            m_alteEditoren.insert(editor->record.processId);
        }
    }

    // A dry sieving of 1000 g with the standard tower.
    std::string siebanalyse(const std::vector<std::string>& massen)
    {
        const auto vorher = alleProtokollTexte(massnahmen());
        EXPECT_EQ(befehl("lor1", "neues_protokoll 1000"), 1);
        EXPECT_EQ(befehl("lor2", "dialog 0 1\twahl 1034 KV Standard\tbefehl 203"), 1);
        EXPECT_EQ(befehl("lor2", "feld 0 40202 1000"), 1);
        for (std::size_t i = 0; i < massen.size(); ++i) {
            EXPECT_EQ(befehl("lor2", "feld 0 " + std::to_string(40603 + 100 * i) + " " + massen[i]), 1);
        }
        std::string neu = speichere(vorher);
        lasseEditor();
        return neu;
    }

    // A Proctor test of five specimens (wet masses of the mould with the specimen as given).
    std::string proctor(const std::vector<std::string>& zylinderFeucht)
    {
        const auto vorher = alleProtokollTexte(massnahmen());
        EXPECT_EQ(befehl("lor1", "neues_protokoll 1001"), 1);
        const std::vector<std::pair<int, std::string>> zylinder{
            {30201, "A"},    {30202, "4000"}, {30203, "100"}, {30204, "120"}, {30205, "300"},
            {30206, "2500"}, {30207, "3"},    {30208, "25"},  {30209, "20"},  {30210, "0.1"}};
        for (const auto& [id, text] : zylinder) {
            EXPECT_EQ(befehl("lor2", "feld 0 " + std::to_string(id) + " " + text), 1) << id;
        }
        const char* feucht[] = {"108", "110", "112", "114", "116"};
        for (int c = 0; c < 5; ++c) {
            for (const auto& [zeile, text] : {std::pair<int, std::string>{40404, "0"},
                                              {40504, "100"},
                                              {40604, feucht[c]},
                                              {40804, "4000"},
                                              {40904, "120"},
                                              {41104, zylinderFeucht[static_cast<std::size_t>(c)]}}) {
                EXPECT_EQ(befehl("lor2", "feld 0 " + std::to_string(zeile + c) + " " + text), 1);
            }
        }
        EXPECT_EQ(befehl("lor2", "feld 0 41904 2,65"), 1);
        std::string neu = speichere(vorher);
        lasseEditor();
        return neu;
    }

    void drucke(const std::string& name)
    {
        const fs::path pdf = m_root / name;
        EXPECT_GE(befehl("lor2", "drucken " + pdf.string()), 1);
        ASSERT_TRUE(fs::exists(pdf));
        EXPECT_GT(fs::file_size(pdf), 1000u);
        EXPECT_EQ(platform::readBinaryFile(pdf).valueOr(std::string()).substr(0, 5), "%PDF-");
        if (const char* ordner = std::getenv("LOR_GRAFMISCH_PDF")) { // for a look by eye
            fs::copy_file(pdf, fs::path(ordner) / name, fs::copy_options::overwrite_existing);
        }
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
    ASSERT_NO_FATAL_FAILURE(starteLor());
    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);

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
    auto vorher = alleProtokollTexte(massnahmen());
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1018 1"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1004\tzeile 1034 2\tbefehl 203"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1005\tzeile 1034 3\tbefehl 203"), 1);
    ASSERT_EQ(befehl("lor2", "feld 0 41104 erste Probe"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 1 2\twahl 11300 Frostschutz 0/32\tbefehl 203"), 1);
    const common::CProtokoll gk = lies(speichere(vorher));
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
    drucke("grafmisch_korn.pdf");
    lasseEditor();

    // The Proctor comparison: the two new Proctor tests (rows 1 and 2 behind the demo's).
    vorher = alleProtokollTexte(massnahmen());
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1018 2"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1003\tzeile 1034 1\tbefehl 203"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1004\tzeile 1034 2\tbefehl 203"), 1);
    const common::CProtokoll gp = lies(speichere(vorher));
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
    const fs::path liste = m_root / "liste.txt";
    ASSERT_EQ(befehl("lor1", "liste " + liste.string()), 1);
    const std::string zeilen = platform::readBinaryFile(liste).valueOr(std::string());
    EXPECT_NE(zeilen.find("1018|GK "), std::string::npos) << zeilen;
    EXPECT_NE(zeilen.find("1018|GP "), std::string::npos) << zeilen;
    drucke("grafmisch_proctor.pdf");
}

} // namespace
} // namespace pages::classification
