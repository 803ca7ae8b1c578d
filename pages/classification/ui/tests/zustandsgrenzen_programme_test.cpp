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
#include <cstdlib>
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
// overview opens a measure in the protocol overview, a new consistency-limits protocol is created
// there and entered in the editor, saved through the overview into the measure file, listed with
// its key data in the protocol overview and printed. The programs are steered through their test
// drivers.
namespace pages::classification {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using namespace programme;

class ZustandsgrenzenProgrammeTest : public programme::ProgrammeTest {};

TEST_F(ZustandsgrenzenProgrammeTest, NewProtocolGoesFromTheBrowserThroughTheEditorIntoTheMeasureAndOntoPaper)
{
    const fs::path massnahmen = m_prog / "data" / "massnahmen";
    const auto vorher = protokollTexte(massnahmen);

    ASSERT_NO_FATAL_FAILURE(starteLor());

    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1006"), 1);

    // The determinations as the user types them (the clay of the evaluation's worked example):
    // liquid limit tare, tare + wet, tare + dry and blow count, natural water content, plastic
    // limit and the over-size grains.
    const std::vector<std::pair<int, std::string>> eingaben{
        {40203, "20"},   {40303, "45,3"}, {40403, "37.5"}, {40603, "15"},    {40204, "21.5"}, {40304, "48.2"},
        {40404, "40.1"}, {40604, "22"},   {40205, "19.8"}, {40305, "44.9"},  {40405, "37.4"}, {40605, "29"},
        {40206, "20.4"}, {40306, "46.1"}, {40406, "38.6"}, {40606, "36"},    {40212, "30"},   {40312, "80"},
        {40412, "70"},   {40213, "31.2"}, {40313, "85.7"}, {40413, "74.6"},  {41303, "10"},   {41403, "18.5"},
        {41503, "17.1"}, {41304, "10.5"}, {41404, "19.3"}, {41504, "17.85"}, {41305, "11"},   {41405, "20.4"},
        {41505, "18.8"}, {40812, "500"},  {40912, "50"},   {41012, "0,05"}};
    for (const auto& [id, text] : eingaben)
        ASSERT_EQ(befehl("lor2", "feld 0 " + std::to_string(id) + " " + text), 1) << id;
    ASSERT_EQ(befehl("lor2", "speichern"), 1);

    // Exactly one measure file holds one more protocol: the new test with its results.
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
    EXPECT_NE(neu.find("pruefart_ID=\"1006\""), std::string::npos) << neu;
    EXPECT_NE(neu.find("15@22@29@36"), std::string::npos) << neu;
    // w, wL, wp, Ip, Ic, IL as the editor evaluated them.
    EXPECT_NE(neu.find("|0.253|0.429|0.200|0.229|0.668|0.332|"), std::string::npos) << neu;
    EXPECT_EQ(neu.find("nan"), std::string::npos) << neu;

    // The protocol overview lists the test with its key data.
    const fs::path liste = m_root / "messungen.txt";
    ASSERT_EQ(befehl("lor1", "messungen 1006 " + liste.string()), 1);
    const std::string zeilen = platform::readBinaryFile(liste).valueOr(std::string());
    ASSERT_EQ(std::count(zeilen.begin(), zeilen.end(), '\n'), 2) << zeilen;
    const auto zellen = [](const std::string& zeile) {
        std::vector<std::string> z;
        for (std::size_t a = 0, e = 0; e != std::string::npos; a = e + 1) {
            e = zeile.find('|', a);
            z.push_back(zeile.substr(a, e == std::string::npos ? std::string::npos : e - a));
        }
        return z;
    };
    const std::vector<std::string> kopf = zellen(zeilen.substr(0, zeilen.find('\n')));
    const std::string zweite = zeilen.substr(zeilen.find('\n') + 1);
    const std::vector<std::string> werte = zellen(zweite.substr(0, zweite.find('\n')));
    ASSERT_EQ(kopf.size(), werte.size()) << zeilen;
    const auto wert = [&](const std::string& spalte) {
        const auto it = std::find(kopf.begin(), kopf.end(), spalte);
        return it == kopf.end() ? std::string("(keine Spalte)") : werte[static_cast<std::size_t>(it - kopf.begin())];
    };
    EXPECT_EQ(wert("wl"), "0.429") << zeilen;
    EXPECT_EQ(wert("wp"), "0.200") << zeilen;
    EXPECT_EQ(wert("Ic"), "0.668") << zeilen;

    const fs::path pdf = m_root / "zustandsgrenzen.pdf";
    EXPECT_GE(befehl("lor2", "drucken " + pdf.string()), 1);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_EQ(platform::readBinaryFile(pdf).valueOr(std::string()).substr(0, 5), "%PDF-");
    if (const char* ziel = std::getenv("LOR_ZG_PDF")) // for a look by eye
        fs::copy_file(pdf, ziel, fs::copy_options::overwrite_existing);
}

} // namespace
} // namespace pages::classification
