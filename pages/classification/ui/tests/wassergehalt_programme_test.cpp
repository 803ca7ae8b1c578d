#include "common/massnahmen_datei.h"
#include "common/testsupport/dateien.h"
#include "common/text_helpers.h"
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

bool warte(const std::function<bool()>& bedingung, std::chrono::seconds frist = std::chrono::seconds(20))
{
    const auto ende = Clock::now() + frist;
    while (!bedingung()) {
        if (Clock::now() > ende)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The protocol texts of every measure file of the data folder.
std::vector<std::string> protokollTexte(const fs::path& ordner)
{
    std::vector<std::string> texte;
    for (const auto& e : fs::directory_iterator(ordner)) {
        if (e.path().extension() != ".lor")
            continue;
        common::CMassnahmenDatei datei;
        EXPECT_TRUE(datei.SetPfad(e.path()));
        EXPECT_TRUE(datei.Load()) << e.path();
        for (const auto& [offset, text] : datei.GetTextIndex())
            texte.push_back(text);
    }
    return texte;
}

class WassergehaltProgrammeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_prog);
        // Copies, not links: each program finds its folder and its peers through its own path.
        for (const auto& [quelle, name] : {std::pair{LOR_PROGRAMM_LOR, "lor"}, std::pair{LOR_PROGRAMM_LOR1, "lor1"},
                                           std::pair{LOR_PROGRAMM_LOR2, "lor2"}})
            fs::copy_file(quelle, m_prog / name);
        QProcess demo;
        demo.start(LOR_PROGRAMM_DEMO, {QString::fromStdString(m_prog.string())});
        ASSERT_TRUE(demo.waitForFinished(20000));
        ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    }

    void TearDown() override
    {
        // The overview starts the others; they are ended by their registered process ids.
        for (const platform::WindowEntry& w : m_fenster.windows())
            if (w.record.processId > 0 && w.record.processId != QCoreApplication::applicationPid())
                ::kill(static_cast<pid_t>(w.record.processId), SIGKILL);
        if (m_lor) {
            m_lor->kill();
            m_lor->waitForFinished(10000);
        }
    }

    // The driver's answer to the command; -1 when the program's driver cannot be reached.
    int befehl(const std::string& programm, const std::string& text)
    {
        std::optional<platform::WindowEntry> ziel;
        const auto finde = [&] {
            for (const platform::WindowEntry& w : m_fenster.windows())
                if (w.record.className == "lor_test_driver" && w.record.title == programm)
                    ziel = w;
            return ziel.has_value();
        };
        if (!warte(finde))
            return -1;
        const auto antwort = platform::sendText(*ziel, text, m_fenster);
        return antwort ? antwort.value() : -1;
    }

    void starteLor()
    {
        m_lor = std::make_unique<QProcess>();
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("LOR_TEST_DRIVER", "1");
        m_lor->setProcessEnvironment(umgebung);
        m_lor->setProgram(QString::fromStdString((m_prog / "lor").string()));
        m_lor->start();
        ASSERT_TRUE(m_lor->waitForStarted(10000));
    }

    testsupport::TempFolder m_root;
    fs::path m_prog{m_root / "prog"};
    platform::WindowDirectory m_fenster;
    std::unique_ptr<QProcess> m_lor;
};

TEST_F(WassergehaltProgrammeTest, NewProtocolIsEnteredSavedListedWithItsWaterContentAndPrinted)
{
    const fs::path massnahmen = m_prog / "data" / "massnahmen";
    const auto vorher = protokollTexte(massnahmen);
    starteLor();
    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1011"), 1);

    // Two determinations: w = 20 / 80 = 0.250 and 18 / 82 = 0.2195; mean 0.2348.
    const std::vector<std::pair<int, std::string>> felder{{40201, "km 1"}, {40202, "Planum"}, {40204, "20"},
                                                          {40205, "120"},  {40206, "100"},    {40301, "km 2"},
                                                          {40304, "30"},   {40305, "130"},    {40306, "112,0"}};
    for (const auto& [id, text] : felder)
        ASSERT_EQ(befehl("lor2", "feld 0 " + std::to_string(id) + " " + text), 1) << id;
    ASSERT_EQ(befehl("lor2", "speichern"), 1);

    const auto nachher = protokollTexte(massnahmen);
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
