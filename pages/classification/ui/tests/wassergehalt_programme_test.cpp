#include "common/massnahmen_datei.h"
#include "common/testsupport/dateien.h"
#include "common/text_helpers.h"
#include "pages/base/ui/tests/programme_lauf.h"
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
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: the
// overview opens a measure in the protocol overview, a new water-content protocol is created
// there and entered in the editor, saved through the overview into the measure file, listed
// with its water content in the protocol overview and printed.
namespace pages::classification {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using namespace programme;

class WassergehaltProgrammeTest : public programme::ProgrammeTest {};

TEST_F(WassergehaltProgrammeTest, NewProtocolIsEnteredSavedListedWithItsWaterContentAndPrinted)
{
    const fs::path massnahmen = m_prog / "data" / "massnahmen";
    const auto vorher = alleProtokollTexte(massnahmen);
    ASSERT_NO_FATAL_FAILURE(starteLor());
    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1011"), 1);

    // Two determinations: w = 20 / 80 = 0.250 and 18 / 82 = 0.2195; mean 0.2348.
    const std::vector<std::pair<int, std::string>> felder{{40201, "km 1"}, {40202, "Planum"}, {40204, "20"},
                                                          {40205, "120"},  {40206, "100"},    {40301, "km 2"},
                                                          {40304, "30"},   {40305, "130"},    {40306, "112,0"}};
    for (const auto& [id, text] : felder)
        ASSERT_EQ(befehl("lor2", "feld 0 " + std::to_string(id) + " " + text), 1) << id;
    ASSERT_EQ(befehl("lor2", "speichern"), 1);

    const auto nachher = alleProtokollTexte(massnahmen);
    ASSERT_EQ(nachher.size(), vorher.size() + 1);
    std::string neu;
    for (const std::string& t : nachher)
        if (std::find(vorher.begin(), vorher.end(), t) == vorher.end())
            neu = t;
    EXPECT_NE(neu.find("pruefart_ID=\"1011\""), std::string::npos) << neu;
    EXPECT_NE(neu.find("[WNAT|0.235]"), std::string::npos) << neu;
    EXPECT_NE(neu.find("|0.250@0.220|0.235}"), std::string::npos) << neu;
    EXPECT_NE(neu.find("km 1@km 2|Planum||20.0@30.0|120.0@130.0|100.0@112.0|"), std::string::npos) << neu;

    // The overview lists it at the top, and its measurement with the water content under "wnat".
    const fs::path liste = m_root / "liste.txt";
    ASSERT_EQ(befehl("lor1", "liste " + liste.string()), 1);
    const std::string zeilen = platform::readBinaryFile(liste).valueOr(std::string());
    EXPECT_EQ(zeilen.rfind("1011|WG  Wassergehalt|", 0), 0u) << zeilen;
    const fs::path messungen = m_root / "messungen.txt";
    ASSERT_EQ(befehl("lor1", "messungen 1011 " + messungen.string()), 1);
    const std::string tabelle = platform::readBinaryFile(messungen).valueOr(std::string());
    const std::string kopf = tabelle.substr(0, tabelle.find('\n'));
    const std::string zeile = tabelle.substr(kopf.size() + 1, tabelle.find('\n', kopf.size() + 1) - kopf.size() - 1);
    int spalte = -1;
    for (int i = 0; i < common::CountTokens(kopf, '|'); ++i)
        if (common::GetToken(kopf, '|', i) == "wnat")
            spalte = i;
    ASSERT_GE(spalte, 0) << tabelle;
    EXPECT_EQ(common::GetToken(zeile, '|', spalte), "0.235") << tabelle;

    const fs::path pdf = m_root / "wassergehalt.pdf";
    EXPECT_GE(befehl("lor2", "drucken " + pdf.string()), 1);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    if (const char* ziel = std::getenv("LOR_WASSERGEHALT_PDF")) // for a look by eye
        fs::copy_file(pdf, ziel, fs::copy_options::overwrite_existing);
}

} // namespace
} // namespace pages::classification
