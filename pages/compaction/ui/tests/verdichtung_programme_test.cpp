#include "common/text_helpers.h"
#include "pages/base/ui/tests/programme_lauf.h"
#include "platform/core/files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// Field density and the nuclear gauge as a user runs the three programs on a fresh data folder:
// a Proctor test is entered and saved, then a field density and a nuclear gauge protocol are
// created in the protocol overview, entered in the editor with that Proctor test as their
// reference, saved through the overview, listed with their degree of compaction per test point
// and printed.
namespace pages::compaction {
namespace {

namespace fs = std::filesystem;

using namespace programme;

class VerdichtungProgrammeTest : public programme::ProgrammeTest {
protected:
    // The protocol texts the last step added to the data folder.
    std::vector<std::string> neueTexte(const std::vector<std::string>& vorher) const
    {
        std::vector<std::string> neu;
        for (const std::string& t : alleProtokollTexte(m_prog / "data" / "massnahmen"))
            if (std::find(vorher.begin(), vorher.end(), t) == vorher.end())
                neu.push_back(t);
        return neu;
    }
    std::vector<std::string> texte() const { return alleProtokollTexte(m_prog / "data" / "massnahmen"); }

    // Types the fields of a page of the open editor.
    void tippe(int seite, const std::vector<std::pair<int, std::string>>& felder)
    {
        for (const auto& [id, text] : felder)
            EXPECT_EQ(befehl("lor2", "feld " + std::to_string(seite) + " " + std::to_string(id) + " " + text), 1) << id;
    }

    // Saves and prints the open editor's protocol, then leaves that editor alone.
    void speichereUndDrucke(const std::string& name)
    {
        EXPECT_EQ(befehl("lor2", "speichern"), 1) << name;
        const fs::path pdf = m_root / (name + ".pdf");
        EXPECT_GE(befehl("lor2", "drucken " + pdf.string()), 1) << name;
        EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0, 1000u) << name;
        if (const char* ordner = std::getenv("LOR_VERDICHTUNG_PDF")) // for a look by eye
            fs::copy_file(pdf, fs::path(ordner) / pdf.filename(), fs::copy_options::overwrite_existing);
        if (const auto editor = treiber("lor2"))
            m_alteEditoren.insert(editor->record.processId);
    }

    // The degree of compaction found of the measurement at that station in the type's list.
    std::string dprIst(const std::string& pruefart, const std::string& station)
    {
        const fs::path datei = m_root / ("messungen" + pruefart + ".txt");
        EXPECT_EQ(befehl("lor1", "messungen " + pruefart + " " + datei.string()), 1);
        const std::string text = platform::readBinaryFile(datei).valueOr(std::string());
        const std::string kopf = common::GetToken(text, '\n', 0);
        const int nr = spalte(kopf, "DPr-Ist");
        for (int z = 1; z < common::CountTokens(text, '\n'); ++z) {
            const std::string zeile = common::GetToken(text, '\n', z);
            if (zeile.find("|" + station + "|") != std::string::npos)
                return common::GetToken(zeile, '|', nr);
        }
        ADD_FAILURE() << "no row of " << station << " in " << text;
        return {};
    }
};

TEST_F(VerdichtungProgrammeTest, FieldDensityAndGaugeAgainstASavedProctorTest)
{
    ASSERT_NO_FATAL_FAILURE(starteLor());
    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);

    // The reference: a Proctor test with rho_Pr 1.840 and wopt 0.120 (as its own end-to-end test).
    auto vorher = texte();
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1001"), 1);
    tippe(0, {{30201, "A"},
              {30202, "4000"},
              {30203, "100"},
              {30204, "120"},
              {30205, "300"},
              {30206, "2500"},
              {30207, "3"},
              {30208, "25"},
              {30209, "20"},
              {30210, "0.1"}});
    const char* feucht[] = {"108", "110", "112", "114", "116"};
    const char* zylinderFeucht[] = {"5730.4", "5866.1", "5942.3", "5933.9", "5858.6"};
    for (int c = 0; c < 5; ++c)
        tippe(0, {{40404 + c, "0"},
                  {40504 + c, "100"},
                  {40604 + c, feucht[c]},
                  {40804 + c, "4000"},
                  {40904 + c, "120"},
                  {41104 + c, zylinderFeucht[c]}});
    speichereUndDrucke("proctor");
    const auto proctor = neueTexte(vorher);
    ASSERT_EQ(proctor.size(), 1u);
    const auto pv = proctor[0].find("-PV|");
    ASSERT_NE(pv, std::string::npos) << proctor[0];
    const std::string proctorNr = proctor[0].substr(pv - 4, 4);
    // The reference list shows the measure's prefix before the number and code, as the overview
    // lists it.
    const fs::path liste = m_root / "liste.txt";
    ASSERT_EQ(befehl("lor1", "liste " + liste.string()), 1);
    const std::string zeilen = platform::readBinaryFile(liste).valueOr(std::string());
    const auto stelle = zeilen.find("-" + proctorNr + "-PV|");
    ASSERT_NE(stelle, std::string::npos) << zeilen;
    const auto anfang = zeilen.rfind('|', stelle) + 1;
    const std::string bezug = zeilen.substr(anfang, stelle - anfang) + "-" + proctorNr + "-PV";

    // Field density by the replacement method: w 0.250, V 1050.0, rho_d 1.524; DPr = 1.524 / 1.840.
    vorher = texte();
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1002"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 4\twahl 1012 ... durch Ersatzverfahren (DE)\tbefehl 1"), 1);
    tippe(0, {{40301, "0+100"},
              {40401, "Planum"},
              {40501, "links"},
              {40704, "100"},
              {40804, "300"},
              {40904, "260"},
              {41204, "1,5"},
              {41304, "1500"},
              {41404, "50"},
              {41704, "500"},
              {41709, "2500"}});
    // The reference first: it takes its grain density too (none here), then the typed one.
    ASSERT_EQ(befehl("lor2", "dialog 1 1022\twahl 11300 " + bezug + "\tbefehl 201"), 1);
    tippe(1, {{40404, "2.65"}, {42004, "97"}});
    speichereUndDrucke("verdichtung");
    auto neu = neueTexte(vorher);
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_NE(neu[0].find("pruefart_ID=\"1002\""), std::string::npos) << neu[0];
    EXPECT_NE(neu[0].find("[PRNR|" + bezug + "]"), std::string::npos) << neu[0];
    EXPECT_NE(neu[0].find("[RPR|1.840]"), std::string::npos) << neu[0];
    EXPECT_NE(neu[0].find("[VERDGRAD|82.8]"), std::string::npos) << neu[0];
    EXPECT_NE(neu[0].find("[N|0.425]"), std::string::npos) << neu[0];
    EXPECT_NE(neu[0].find("-DE|"), std::string::npos) << neu[0];
    EXPECT_EQ(dprIst("1002", "0+100"), "82.8");

    // The nuclear gauge in mode WT: w 0.110, rho_d 1.820; DPr = 1.820 / 1.840.
    vorher = texte();
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1007"), 1);
    tippe(0, {{40301, "0+200"},
              {40401, "Damm"},
              {40501, "Mitte"},
              {40704, "0.1"},
              {40804, "0.12"},
              {41204, "1.8"},
              {41304, "1.82"},
              {41404, "1.84"}});
    ASSERT_EQ(befehl("lor2", "dialog 1 1022\twahl 11300 " + bezug + "\tbefehl 201"), 1);
    speichereUndDrucke("troxler");
    neu = neueTexte(vorher);
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_NE(neu[0].find("pruefart_ID=\"1007\""), std::string::npos) << neu[0];
    EXPECT_NE(neu[0].find("[VERDGRAD|98.9]"), std::string::npos) << neu[0];
    EXPECT_EQ(dprIst("1007", "0+200"), "98.9");
}

} // namespace
} // namespace pages::compaction
