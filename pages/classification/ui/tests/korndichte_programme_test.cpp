#include "common/massnahmen_datei.h"
#include "common/system_helpers.h"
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
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: a grain
// density, a loss-on-ignition, a lime-content protocol and a file note are created in the
// protocol overview, entered in the editor (the note takes the protocol numbers the overview
// remembered), saved through the overview, listed with their key data and printed.
namespace pages::classification {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using namespace programme;

class KleinePruefartenProgrammeTest : public programme::ProgrammeTest {
protected:
    // A new protocol of the type in lor1, its fields typed in lor2, saved and printed; the
    // editor is then left alone (the next protocol opens another one).
    std::string erfasse(const std::string& pruefart, const std::vector<std::pair<int, std::string>>& felder,
                        const std::vector<int>& knoepfe = {})
    {
        const fs::path massnahmen = m_prog / "data" / "massnahmen";
        const auto vorher = alleProtokollTexte(massnahmen);
        EXPECT_EQ(befehl("lor1", "neues_protokoll " + pruefart), 1) << pruefart;
        for (const auto& [id, text] : felder)
            EXPECT_EQ(befehl("lor2", "feld 0 " + std::to_string(id) + " " + text), 1) << id;
        for (int knopf : knoepfe)
            EXPECT_EQ(befehl("lor2", "knopf " + std::to_string(knopf)), 1);
        EXPECT_EQ(befehl("lor2", "speichern"), 1) << pruefart;
        const fs::path pdf = m_root / (pruefart + ".pdf");
        EXPECT_GE(befehl("lor2", "drucken " + pdf.string()), 1) << pruefart;
        EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0, 1000u) << pruefart;
        if (const char* ordner = std::getenv("LOR_KLEINE_PRUEFARTEN_PDF")) // for a look by eye
            fs::copy_file(pdf, fs::path(ordner) / pdf.filename(), fs::copy_options::overwrite_existing);
        if (const auto editor = treiber("lor2"))
            m_alteEditoren.insert(editor->record.processId);
        std::string neu;
        for (const std::string& t : alleProtokollTexte(massnahmen))
            if (std::find(vorher.begin(), vorher.end(), t) == vorher.end())
                neu = t;
        return neu;
    }

    // The value of the column of that caption in the first measurement of the type's list.
    std::string listenwert(const std::string& pruefart, const std::string& caption)
    {
        const fs::path datei = m_root / ("messungen" + pruefart + ".txt");
        EXPECT_EQ(befehl("lor1", "messungen " + pruefart + " " + datei.string()), 1);
        const std::string text = platform::readBinaryFile(datei).valueOr(std::string());
        const std::string kopf = common::GetToken(text, '\n', 0);
        const std::string zeile = common::GetToken(text, '\n', 1);
        for (int i = 0; i < common::CountTokens(kopf, '|'); ++i)
            if (common::GetToken(kopf, '|', i) == caption)
                return common::GetToken(zeile, '|', i);
        ADD_FAILURE() << "no column " << caption << " in " << text;
        return {};
    }
};

TEST_F(KleinePruefartenProgrammeTest, FourTypesAreEnteredSavedListedAndPrinted)
{
    ASSERT_NO_FATAL_FAILURE(starteLor());
    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);

    // Grain density: 50 / (50 - 31 / 0.998205) = 2.639.
    const std::string korndichte =
        erfasse("1008", {{40304, "K1"}, {40404, "30"}, {40504, "50"}, {40704, "20"}, {40904, "80"}, {41004, "111"}});
    EXPECT_NE(korndichte.find("|2.639||2.639}"), std::string::npos) << korndichte;
    EXPECT_EQ(listenwert("1008", "Dichte i.M."), "2.639");

    // Loss on ignition: 0.5 / 7 and 0.5 / 9, mean 0.063.
    const std::string glueverlust = erfasse("1013", {{40302, "T1"},
                                                     {40404, "10"},
                                                     {40504, "17"},
                                                     {40604, "16,5"},
                                                     {40303, "T2"},
                                                     {40405, "10"},
                                                     {40505, "19"},
                                                     {40605, "18.5"}});
    EXPECT_NE(glueverlust.find("[GLVERL|0.063]"), std::string::npos) << glueverlust;
    EXPECT_EQ(listenwert("1013", "Vgl i.M."), "0.063");

    // Lime content: 1.7 % and 1.4 %, mean 1.55.
    std::vector<std::pair<int, std::string>> kalk;
    for (int c = 0; c < 2; ++c)
        for (const auto& [zeile, text] : {std::pair<int, std::string>{40204, c ? "12" : "10"},
                                          {40304, "20"},
                                          {40404, "101.3"},
                                          {40504, "30"},
                                          {40604, "40"}})
            kalk.emplace_back(zeile + c, text);
    const std::string kalkgehalt = erfasse("1016", kalk);
    EXPECT_NE(kalkgehalt.find("[KALKGEH|1.55]"), std::string::npos) << kalkgehalt;
    EXPECT_EQ(listenwert("1016", "Vca i.M."), "1.55");

    // The file note with the numbers the overview remembered.
    testsupport::writeBytes(m_prog / "data" / "runtime" / common::ProtNrFuerAktennotizName(),
                            "[0012-PV]\r\n[0013-KD]\r\n");
    const std::string notiz =
        erfasse("1020", {{40402, "Verdichtung"}, {1070, "Die Proben wurden am Vormittag entnommen."}}, {204});
    EXPECT_NE(notiz.find("|Die Proben wurden am Vormittag entnommen.|0012-PV#CRLF#0013-KD|0||1||Aktennotiz"),
              std::string::npos)
        << notiz;
}

} // namespace
} // namespace pages::classification
