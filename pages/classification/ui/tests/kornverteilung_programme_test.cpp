#include "common/feld_strings.h"
#include "common/massnahmen_datei.h"
#include "common/testsupport/dateien.h"
#include "common/text_helpers.h"
#include "pages/base/ui/tests/programme_lauf.h"
#include "pages/classification/ui/tests/kornverteilung_stammdaten.h"
#include "platform/core/files.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/window_directory.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: the
// overview opens a measure in the protocol overview, a new grain size protocol is created there,
// its sieves are taken from a stored sieve tower and its grading band from the band list in the
// editor, the masses are typed, it is saved through the overview into the measure file, the
// protocol overview lists its d-values and shares, and it is printed. The programs are steered
// through their test drivers.
namespace pages::classification {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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
    const fs::path massnahmen = m_prog / "data" / "massnahmen";
    const auto vorher = protokollTexte(massnahmen);

    ASSERT_NO_FATAL_FAILURE(starteLor());

    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1000"), 1);

    // The sieve tower and the grading band through the page's buttons.
    ASSERT_EQ(befehl("lor2", "dialog 0 1\twahl 1034 KV Standard\tbefehl 203"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 2\twahl 11300 Frostschutz 0/32\tbefehl 203"), 1);
    // 1000 g of which 950 g stay on the sieves: pan 5 %, passing 5, 10, 25, 55, 85, 100 %.
    ASSERT_EQ(befehl("lor2", "feld 0 40202 1000"), 1);
    const std::vector<std::pair<int, std::string>> massen{
        {40603, "50"}, {40703, "150"}, {40803, "300"}, {40903, "300"}, {41003, "150"}};
    for (const auto& [id, text] : massen) {
        ASSERT_EQ(befehl("lor2", "feld 0 " + std::to_string(id) + " " + text), 1) << id;
    }
    ASSERT_EQ(befehl("lor2", "speichern"), 1);

    // Exactly one measure file holds one more protocol: the new sieve analysis.
    const auto nachher = protokollTexte(massnahmen);
    std::string neu;
    for (const auto& [datei, texte] : nachher) {
        const std::size_t alt = vorher.count(datei) ? vorher.at(datei).size() : 0;
        if (texte.size() == alt) {
            continue;
        }
        ASSERT_EQ(texte.size(), alt + 1) << datei;
        ASSERT_TRUE(neu.empty()) << "zweite Datei ge\xe4ndert: " << datei;
        for (const std::string& t : texte) {
            if (std::find(vorher.at(datei).begin(), vorher.at(datei).end(), t) == vorher.at(datei).end()) {
                neu = t;
            }
        }
    }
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
    const fs::path liste = m_root / "liste.txt";
    ASSERT_EQ(befehl("lor1", "liste " + liste.string()), 1);
    const std::string zeilen = platform::readBinaryFile(liste).valueOr(std::string());
    EXPECT_EQ(zeilen.rfind("1000|KV ", 0), 0u) << zeilen;
    const fs::path messungen = m_root / "messungen.txt";
    ASSERT_EQ(befehl("lor1", "messungen 1000 " + messungen.string()), 1);
    const std::string tabelle = platform::readBinaryFile(messungen).valueOr(std::string());
    const std::string kopf = tabelle.substr(0, tabelle.find('\n'));
    // The row of the new protocol, found by its number.
    const auto nummer = neu.find("-KV|");
    ASSERT_NE(nummer, std::string::npos) << neu;
    const std::string protokollNr = neu.substr(nummer - 4, 7);
    std::string zeile;
    for (int z = 1; z < common::CountTokens(tabelle, '\n'); ++z) {
        const std::string t = common::GetToken(tabelle, '\n', z);
        if (t.find("-" + protokollNr + "|") != std::string::npos) {
            zeile = t;
        }
    }
    ASSERT_FALSE(zeile.empty()) << tabelle;
    const int spalteD10 = spalte(kopf, "D10");
    const int spalteD60 = spalte(kopf, "D60");
    ASSERT_GE(spalteD10, 0) << kopf;
    ASSERT_GE(spalteD60, 0) << kopf;
    EXPECT_EQ(common::GetToken(zeile, '|', spalteD10), d10) << tabelle;
    EXPECT_EQ(common::GetToken(zeile, '|', spalteD60), d60) << tabelle;
    EXPECT_NE(zeile.find("|" + sand + "|"), std::string::npos) << tabelle;

    const fs::path pdf = m_root / "kornverteilung.pdf";
    EXPECT_GE(befehl("lor2", "drucken " + pdf.string()), 1);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_EQ(platform::readBinaryFile(pdf).valueOr(std::string()).substr(0, 5), "%PDF-");
    if (const char* ziel = std::getenv("LOR_KORNVERTEILUNG_PDF")) { // for a look by eye
        fs::copy_file(pdf, ziel, fs::copy_options::overwrite_existing);
    }
}

} // namespace
} // namespace pages::classification
