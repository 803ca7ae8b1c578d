#include "common/massnahmen_datei.h"
#include "common/testsupport/dateien.h"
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
// overview opens a measure in the protocol overview, a new Proctor protocol is created there and
// entered in the editor, saved through the overview into the measure file, listed again in the
// protocol overview and printed. The programs are steered through their test drivers.
namespace pages::compaction {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using namespace programme;

class ProctorProgrammeTest : public programme::ProgrammeTest {};

TEST_F(ProctorProgrammeTest, NewProtocolGoesFromTheBrowserThroughTheEditorIntoTheMeasureAndOntoPaper)
{
    const fs::path massnahmen = m_prog / "data" / "massnahmen";
    const auto vorher = protokollTexte(massnahmen);

    ASSERT_NO_FATAL_FAILURE(starteLor());

    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1001"), 1);

    // The mould, then the five specimens as the user types them, column by column.
    const std::vector<std::pair<int, std::string>> zylinder{
        {30201, "A"},    {30202, "4000"}, {30203, "100"}, {30204, "120"}, {30205, "300"},
        {30206, "2500"}, {30207, "3"},    {30208, "25"},  {30209, "20"},  {30210, "0.1"}};
    for (const auto& [id, text] : zylinder)
        ASSERT_EQ(befehl("lor2", "feld 0 " + std::to_string(id) + " " + text), 1) << id;
    const char* feucht[] = {"108", "110", "112", "114", "116"};
    const char* zylinderFeucht[] = {"5730.4", "5866.1", "5942.3", "5933.9", "5858.6"};
    for (int c = 0; c < 5; ++c) {
        const std::string spalte = std::to_string(c);
        for (const auto& [zeile, text] : {std::pair<int, std::string>{40404, "0"},
                                          {40504, "100"},
                                          {40604, feucht[c]},
                                          {40804, "4000"},
                                          {40904, "120"},
                                          {41104, zylinderFeucht[c]}})
            ASSERT_EQ(befehl("lor2", "feld 0 " + std::to_string(zeile + c) + " " + text), 1) << zeile + c;
    }
    ASSERT_EQ(befehl("lor2", "feld 0 41904 2,65"), 1);
    ASSERT_EQ(befehl("lor2", "speichern"), 1);

    // Exactly one measure file holds one more protocol: the new Proctor test with its readings.
    const auto nachher = protokollTexte(massnahmen);
    std::string neu;
    for (const auto& [datei, texte] : nachher) {
        const std::size_t alt = vorher.count(datei) ? vorher.at(datei).size() : 0;
        if (texte.size() == alt)
            continue;
        ASSERT_EQ(texte.size(), alt + 1) << datei;
        ASSERT_TRUE(neu.empty()) << "zweite Datei ge\xe4ndert: " << datei;
        for (const std::string& t : texte)
            if (std::find(vorher.at(datei).begin(), vorher.at(datei).end(), t) == vorher.at(datei).end())
                neu = t;
    }
    ASSERT_FALSE(neu.empty());
    EXPECT_NE(neu.find("pruefart_ID=\"1001\""), std::string::npos) << neu;
    EXPECT_NE(neu.find("5730.4@5866.1@5942.3@5933.9@5858.6"), std::string::npos) << neu;
    // Grain density, optimum water content and Proctor density as the editor evaluated them: the
    // dry densities 1.70, 1.80, 1.84, 1.80, 1.70 peak at w = 0.12.
    EXPECT_NE(neu.find("{|||2.650|0.120|1.840||}"), std::string::npos) << neu;
    EXPECT_EQ(neu.find("nan"), std::string::npos) << neu;
    const auto nummer = neu.find("-PV|");
    ASSERT_NE(nummer, std::string::npos) << neu;
    const std::string protokollNr = neu.substr(nummer - 4, 7);
    const std::string datum = neu.substr(nummer + 4, 8);

    // The overview lists it at the top with its type, number and date; no row is doubled.
    const fs::path liste = m_root / "liste.txt";
    ASSERT_EQ(befehl("lor1", "liste " + liste.string()), 1);
    const std::string zeilen = platform::readBinaryFile(liste).valueOr(std::string());
    const std::string erste = zeilen.substr(0, zeilen.find('\n'));
    EXPECT_EQ(erste.rfind("1001|PV  Proctorversuch|", 0), 0u) << zeilen;
    EXPECT_NE(erste.find("-" + protokollNr + "|" + datum.substr(6, 2) + "." + datum.substr(4, 2) + "." +
                         datum.substr(0, 4) + "|"),
              std::string::npos)
        << zeilen;
    EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), '\n'), 14) << zeilen; // the 13 demo protocols and the new one

    const fs::path pdf = m_root / "proctor.pdf";
    EXPECT_GE(befehl("lor2", "drucken " + pdf.string()), 1);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_EQ(platform::readBinaryFile(pdf).valueOr(std::string()).substr(0, 5), "%PDF-");
}

} // namespace
} // namespace pages::compaction
