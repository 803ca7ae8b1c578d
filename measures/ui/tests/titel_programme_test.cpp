#include "measures/massnahme.h"
#include "measures/ui/tests/programm_test_umgebung.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/core/system.h"

#include <QProcess>

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The real overview program creates a measure, adds, renames, removes and re-sorts its titles and
// edits its data and defaults; the measure is opened in the real protocol overview; after a
// restart everything is still there, and the measure file holds it.
namespace measures::ui {
namespace {

using namespace testing;

class TitelProgrammTest : public testsupport::ProgrammOrdnerTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(legeProgrammOrdnerAn({LOR_PROGRAMM_LOR, LOR_PROGRAMM_LOR1}, LOR_PROGRAMM_DEMO));
    }
    void TearDown() override { m_a.reset(); }
    std::unique_ptr<Arbeitsplatz> m_a;
};

std::vector<std::string> namen(const CMassnahme& m)
{
    std::vector<std::string> r;
    for (int i = 0; i < m.GetTitelCount(); ++i) {
        std::string id, name, level, notiz;
        m.GetTitel(i, id, name, level, notiz);
        r.push_back(name + "|" + level);
    }
    return r;
}

TEST_F(TitelProgrammTest, ChangesSurviveTheProtocolOverviewAndARestart)
{
    m_a = std::make_unique<Arbeitsplatz>(m_root / "a", "PLATZ-A");
    m_a->starte(m_prog / "lor");
    ASSERT_TRUE(m_a->treiber());
    // The demo measures are rows 0 to 2; the new one comes last.
    const std::vector<std::string> schritte = {
        cp1252<"befehl 0 101\tdt1086=Neue Straße;t1103=4711;c1">,
        "befehl 3 32803\tdt1055=Damm;c1",
        "befehl 3 32803\tdt1055=Planum;c1",
        "befehl 4 32803\tdt1055=Weg;c1",
        "befehl 6 32820\tdt1055=Damm neu;c1",
        "befehl 5 32804\tm6",
        "befehl 3 32834\tds11300=0;c1070;c1",
        "befehl 3 107\tdt1096=Bereich A;c1",
        "befehl 3 105\tdt40304=AUF-1;c203",
    };
    for (const std::string& s : schritte)
        ASSERT_EQ(m_a->befehl(s), 1) << s;

    const fs::path datei = m_prog / "data" / "massnahmen" / "NeueStrae.lor";
    const auto pruefe = [&](const char* wann) {
        CMassnahme m;
        ASSERT_TRUE(m.Open(datei.string())) << wann;
        EXPECT_EQ(m.GetMetadatum("bezeichnung"), cp1252<"Neue Straße">) << wann;
        EXPECT_EQ(namen(m), (std::vector<std::string>{"Damm neu|1", "Planum|1"})) << wann;
        EXPECT_EQ(m.GetVorgabe("BEREICH"), "Bereich A") << wann;
        EXPECT_EQ(m.GetMetadatum("auftragnr"), "AUF-1") << wann;
    };
    pruefe("at once");

    // Opened in the protocol overview: the working copy is renewed from the measure file.
    ASSERT_EQ(m_a->befehl("uebersicht 3"), 1);
    std::int64_t lor1 = 0;
    ASSERT_TRUE(warteBis(
        [&] {
            for (const platform::WindowEntry& w : m_a->fenster().windows())
                if (w.record.title.find("Lor Protokolle") != std::string::npos)
                    lor1 = w.record.processId;
            return lor1 != 0;
        },
        std::chrono::seconds(30)));
    CMassnahme kopie(Workstation{"PLATZ-A", platform::userName()});
    ASSERT_TRUE(kopie.Open(datei.string() + kopie.GetWorkstation().marker()));
    EXPECT_EQ(namen(kopie), (std::vector<std::string>{"Damm neu|1", "Planum|1"}));
    ::kill(pid_t(lor1), SIGTERM); // the overview this test's program started
    ASSERT_TRUE(warteBis(
        [&] {
            for (const platform::WindowEntry& w : m_a->fenster().windows())
                if (w.record.processId == lor1)
                    return false;
            return true;
        },
        std::chrono::seconds(20)));
    pruefe("after the protocol overview");

    m_a->beende();
    m_a->starte(m_prog / "lor");
    ASSERT_TRUE(m_a->treiber());
    const fs::path laufid = m_root / "laufid";
    ASSERT_EQ(m_a->befehl("laufid 3 " + laufid.string()), 1);
    const auto zeilen = platform::readTextLines(laufid);
    ASSERT_TRUE(zeilen && zeilen.value().size() >= 2);
    EXPECT_EQ(zeilen.value()[1], "NeueStrae.lor");
    m_a->beende();
    pruefe("after a restart");
}

} // namespace
} // namespace measures::ui
