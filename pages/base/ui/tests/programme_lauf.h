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

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder made by
// lor-demo, steered through their test drivers. A test type's end-to-end tests derive their
// fixture from ProgrammeTest and are short calls of its steps: open the measure, enter a
// protocol (erfasse), print it, read the protocol overview's lists.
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

// The editor's commands that type the fields (id, text) into a page.
inline std::vector<std::string> feldSchritte(const std::vector<std::pair<int, std::string>>& felder, int seite = 0)
{
    std::vector<std::string> schritte;
    for (const auto& [id, text] : felder)
        schritte.push_back("feld " + std::to_string(seite) + " " + std::to_string(id) + " " + text);
    return schritte;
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

    // --- the steps of a type's end-to-end test ---

    // Starts the overview and opens the first demo measure in the protocol overview.
    void oeffneMassnahme()
    {
        ASSERT_NO_FATAL_FAILURE(starteLor());
        ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);
    }

    // Gives the editor in front each command; one it does not carry out fails the test.
    void tue(const std::vector<std::string>& schritte)
    {
        for (const std::string& s : schritte)
            EXPECT_EQ(befehl("lor2", s), 1) << s;
    }

    fs::path massnahmen() const { return m_prog / "data" / "massnahmen"; }

    // Saves the editor in front through the overview: the protocol the save added, which must be
    // the one new protocol of one measure file (that file in *datei).
    std::string speichere(fs::path* datei = nullptr)
    {
        const auto vorher = protokollTexte(massnahmen());
        EXPECT_EQ(befehl("lor2", "speichern"), 1);
        std::vector<std::pair<fs::path, std::string>> neu;
        for (const auto& [pfad, texte] : protokollTexte(massnahmen())) {
            const auto alt = vorher.find(pfad);
            const std::size_t anzahl = alt == vorher.end() ? 0 : alt->second.size();
            if (texte.size() == anzahl)
                continue;
            EXPECT_EQ(texte.size(), anzahl + 1) << pfad;
            for (const std::string& t : texte)
                if (alt == vorher.end() || std::find(alt->second.begin(), alt->second.end(), t) == alt->second.end())
                    neu.emplace_back(pfad, t);
        }
        EXPECT_EQ(neu.size(), 1u) << "new protocols of the save";
        if (neu.empty())
            return {};
        if (datei)
            *datei = neu.back().first;
        return neu.back().second;
    }

    // A new protocol of the type in lor1 ("1017 2" with its variant), the commands in lor2, saved:
    // the protocol the measure file holds now.
    std::string erfasse(const std::string& pruefart, const std::vector<std::string>& schritte)
    {
        EXPECT_EQ(befehl("lor1", "neues_protokoll " + pruefart), 1) << pruefart;
        tue(schritte);
        return speichere();
    }

    // Prints the protocol of the editor in front into the PDF file <name>.pdf; a copy stays in the
    // folder LOR_DRUCK_PDF_ORDNER when it is set, for a look by eye.
    void drucke(const std::string& name)
    {
        const fs::path pdf = m_root / (name + ".pdf");
        EXPECT_GE(befehl("lor2", "drucken " + pdf.string()), 1) << name;
        EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0, 1000u) << name;
        EXPECT_EQ(testsupport::readBytes(pdf).substr(0, 5), "%PDF-") << name;
        if (const char* ordner = std::getenv("LOR_DRUCK_PDF_ORDNER"); ordner && fs::exists(pdf))
            fs::copy_file(pdf, fs::path(ordner) / pdf.filename(), fs::copy_options::overwrite_existing);
    }

    // Leaves the editor in front running aside: the next protocol opens another one.
    void lasseEditor()
    {
        if (const auto editor = treiber("lor2"))
            m_alteEditoren.insert(editor->record.processId);
    }

    // erfasse, then the protocol printed into <name>.pdf (without a name: the type's number) and
    // its editor left aside.
    std::string erfasseUndDrucke(const std::string& pruefart, const std::vector<std::string>& schritte,
                                 const std::string& name = {})
    {
        std::string neu = erfasse(pruefart, schritte);
        drucke(name.empty() ? pruefart : name);
        lasseEditor();
        return neu;
    }

    // The protocol overview's list, a line per protocol: type, name, ... as lor1 shows them.
    std::string liste()
    {
        const fs::path datei = m_root / "liste.txt";
        EXPECT_EQ(befehl("lor1", "liste " + datei.string()), 1);
        return testsupport::readBytes(datei);
    }

    // The list of the type's measurements in lor1: its captions and its rows.
    struct Messungen {
        std::string text; // as written
        std::string kopf;
        std::vector<std::string> zeilen;

        // The cell of the row in the column of that caption; "(keine Spalte)" without one.
        std::string wert(const std::string& zeile, const std::string& caption) const
        {
            const int s = spalte(kopf, caption);
            return s < 0 ? std::string("(keine Spalte)") : common::GetToken(zeile, '|', s);
        }
        // The first row that holds the text; empty when none does.
        std::string zeileMit(const std::string& teil) const
        {
            for (const std::string& z : zeilen)
                if (z.find(teil) != std::string::npos)
                    return z;
            return {};
        }
    };
    Messungen messungen(const std::string& pruefart)
    {
        const fs::path datei = m_root / ("messungen" + pruefart + ".txt");
        EXPECT_EQ(befehl("lor1", "messungen " + pruefart + " " + datei.string()), 1) << pruefart;
        Messungen m;
        m.text = testsupport::readBytes(datei);
        const std::vector<std::string> zeilen = common::SplitTokens(m.text, '\n');
        m.kopf = zeilen.front();
        for (std::size_t z = 1; z < zeilen.size(); ++z)
            if (!zeilen[z].empty())
                m.zeilen.push_back(zeilen[z]);
        return m;
    }

    platform::WindowDirectory m_fenster;
    std::unique_ptr<QProcess> m_lor;
    // Editors a test leaves running while it goes on with another one.
    std::set<long long> m_alteEditoren;
};

} // namespace pages::programme
