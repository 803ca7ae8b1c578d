#pragma once

#include "common/massnahmen_datei.h"
#include "common/testsupport/dateien.h"
#include "common/testsupport/ui/programm_ordner.h"
#include "common/testsupport/ui/warten.h"
#include "common/text_helpers.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/window_directory.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder made by
// lor-demo, steered through their test drivers. A test type's end-to-end tests derive their
// fixture from ProgrammeTest.
namespace pages::programme {

namespace fs = std::filesystem;

// The protocol texts of every measure file of the data folder, by file.
inline std::map<fs::path, std::vector<std::string>> protokollTexte(const fs::path& ordner)
{
    std::map<fs::path, std::vector<std::string>> texte;
    for (const auto& e : fs::directory_iterator(ordner)) {
        if (e.path().extension() != ".lor")
            continue;
        common::CMassnahmenDatei datei;
        EXPECT_TRUE(datei.SetPfad(e.path()));
        EXPECT_TRUE(datei.Load()) << e.path();
        for (const auto& [offset, text] : datei.GetTextIndex())
            texte[e.path()].push_back(text);
    }
    return texte;
}

// The protocol texts of every measure file of the data folder, in one list.
inline std::vector<std::string> alleProtokollTexte(const fs::path& ordner)
{
    std::vector<std::string> alle;
    for (auto& [datei, texte] : protokollTexte(ordner))
        alle.insert(alle.end(), texte.begin(), texte.end());
    return alle;
}

// The column of a caption in the first line of a list dump, -1 when there is none.
inline int spalte(const std::string& kopf, const std::string& caption)
{
    for (int c = 0; c < common::CountTokens(kopf, '|'); ++c)
        if (common::GetToken(kopf, '|', c) == caption)
            return c;
    return -1;
}

class ProgrammeTest : public testsupport::ProgrammOrdnerTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            legeProgrammOrdnerAn({LOR_PROGRAMM_LOR, LOR_PROGRAMM_LOR1, LOR_PROGRAMM_LOR2}, LOR_PROGRAMM_DEMO));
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

    // Starts the overview with its test driver.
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

    // The program's driver; for lor2 one of an editor that is not left alone (m_alteEditoren).
    std::optional<platform::WindowEntry> treiber(const std::string& programm) const
    {
        for (const platform::WindowEntry& w : m_fenster.windows())
            if (w.record.className == "lor_test_driver" && w.record.title == programm &&
                (programm != "lor2" || m_alteEditoren.count(w.record.processId) == 0))
                return w;
        return std::nullopt;
    }

    // The driver's answer to the command; -1 when the program's driver cannot be reached.
    int befehl(const std::string& programm, const std::string& text)
    {
        std::optional<platform::WindowEntry> ziel;
        if (!testsupport::warteBis([&] { return (ziel = treiber(programm)).has_value(); }))
            return -1;
        const auto antwort = platform::sendText(*ziel, text, m_fenster);
        return antwort ? antwort.value() : -1;
    }

    platform::WindowDirectory m_fenster;
    std::unique_ptr<QProcess> m_lor;
    // Editors a test leaves running while it goes on with another one.
    std::set<long long> m_alteEditoren;
};

} // namespace pages::programme
