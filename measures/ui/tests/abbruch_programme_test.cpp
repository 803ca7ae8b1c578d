#include "common/control_texts.h"
#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "common/protokoll_aktion.h"
#include "measures/ui/tests/programm_test_umgebung.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

// The overview program killed at random points while it applies protocol actions, and a holder
// of the measure lock killed: every acknowledged save stays, the measure file stays whole, and
// no identifier gets two live records. LOR_ABBRUCH_RUNDEN sets the number of rounds (50 here,
// 500 in scripts/kill_test.sh).
namespace measures::ui {
namespace {

using namespace testing;

std::string aktion(const std::string& massnahme, const std::string& art, const std::string& inhalt)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<protokoll_aktion version=\"0.0.1\">\r\n"
           "<massnahme_ID>" +
           massnahme + "</massnahme_ID>\r\n<aktion>" + art + "</aktion>\r\n" + inhalt + "</protokoll_aktion>\r\n";
}

std::string protokoll(const std::string& id, const std::string& daten)
{
    common::CProtokoll p;
    (void)p.Init(id, "0", "1001");
    p.SetDaten(daten, "{}");
    return p.WriteXml();
}

// What a protocol may be in the measure file: its data, or absent (""). More than one state
// after an action whose answer never came (the program died meanwhile).
using Moeglich = std::set<std::string>;

class AbbruchTest : public testsupport::ProgrammOrdnerTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(legeProgrammOrdnerAn({LOR_PROGRAMM_LOR}, LOR_PROGRAMM_DEMO)); }
    void TearDown() override { m_platz.reset(); }

    std::unique_ptr<Arbeitsplatz> m_platz;
};

TEST_F(AbbruchTest, KilledWhileApplyingActionsLosesNoAcknowledgedSave)
{
    const char* runden = std::getenv("LOR_ABBRUCH_RUNDEN");
    const int kRunden = runden ? std::atoi(runden) : 50;
    // Each round starts the program anew: longer than the minute a test process gets by default.
    ::alarm(unsigned(std::max(120, kRunden * 4)));
    m_platz = std::make_unique<Arbeitsplatz>(m_root / "a", "PLATZ-K");
    std::mt19937 zufall(std::random_device{}());
    std::map<std::string, Moeglich> protokolle;
    fs::path datei;
    const fs::path laufid = m_root / "laufid";
    int bestaetigt = 0, offen = 0;

    for (int runde = 0; runde < kRunden; ++runde) {
        SCOPED_TRACE(runde);
        if (runde % 10 == 5 && !datei.empty()) {
            // A holder of the measure lock on this machine ends without releasing it.
            QProcess halter;
            halter.setProcessEnvironment(m_platz->umgebung());
            halter.start(
                LOR_SPERRE_HELFER,
                {"halten",
                 QString::fromStdString(
                     (m_prog / "data" / "lock" / (datei.filename().string() + ".massnahmensperre")).string())});
            ASSERT_TRUE(halter.waitForReadyRead(20000));
            halter.kill();
            halter.waitForFinished(10000);
        }
        m_platz->starte(m_prog / "lor");
        ASSERT_EQ(m_platz->befehl("laufid 0 " + laufid.string()), 1) << m_platz->beende();
        const auto zeilen = platform::readTextLines(laufid).valueOr({});
        ASSERT_GE(zeilen.size(), 2u);
        const std::string massnahme = zeilen[0];
        datei = m_prog / "data" / "massnahmen" / zeilen[1];
        const auto lor = m_platz->fenster().findByClass(common::kMainWindowClass);
        ASSERT_TRUE(lor.has_value());

        // Killed somewhere in its work: before, while or after it applies, writes or answers.
        QTimer::singleShot(std::uniform_int_distribution<int>(0, 250)(zufall), m_platz->prozess(),
                           [this] { m_platz->prozess()->kill(); });
        for (int n = 0;; ++n) {
            std::vector<std::string> sicher;
            for (const auto& [id, moeglich] : protokolle)
                if (moeglich.size() == 1 && !moeglich.begin()->empty())
                    sicher.push_back(id);
            const int wahl = std::uniform_int_distribution<int>(0, 9)(zufall);
            std::string id, text, neu;
            if (sicher.empty() || wahl < 5) {
                id = "K" + std::to_string(runde) + "_" + std::to_string(n);
                neu = "{neu " + id + "}";
                text = aktion(massnahme, "NEUANLAGE", protokoll(id, neu));
            } else if (wahl < 8) {
                id = sicher[std::uniform_int_distribution<std::size_t>(0, sicher.size() - 1)(zufall)];
                neu = cp1252<"{geändert "> + std::to_string(runde) + " " + std::to_string(n) + "}";
                text = aktion(massnahme, "AENDERN", protokoll(id, neu));
            } else {
                id = sicher[std::uniform_int_distribution<std::size_t>(0, sicher.size() - 1)(zufall)];
                text = aktion(massnahme, "LOESCHEN", "<protokoll_IDs>[" + id + "]</protokoll_IDs>\r\n");
            }
            Moeglich& moeglich = protokolle[id];
            if (moeglich.empty())
                moeglich.insert("");
            const auto antwort = platform::sendText(*lor, text, m_platz->fenster());
            if (!antwort) {
                // No answer: applied or not.
                moeglich.insert(neu);
                ++offen;
                break;
            }
            if (antwort.value() == common::kAktionAngewendet) {
                moeglich = {neu};
                ++bestaetigt;
            }
        }
        ASSERT_TRUE(warteBis([&] { return !m_platz->laeuft(); }, std::chrono::seconds(20)));
    }

    ASSERT_TRUE(common::CheckMassnahmenDatei(datei));
    const auto lebend = lebendeProtokolle(datei);
    for (const auto& [id, texte] : lebend)
        EXPECT_EQ(texte.size(), 1u) << id << cp1252<" hat zwei lebende Sätze">;
    for (const auto& [id, moeglich] : protokolle) {
        const auto it = lebend.find(id);
        const std::string stand = it == lebend.end() ? std::string() : datenVon(it->second.front());
        EXPECT_TRUE(moeglich.count(stand)) << id << ": \"" << stand << "\"";
    }
    // Rounds end before, while and after actions; many acknowledge some.
    EXPECT_GT(bestaetigt, kRunden / 5);
    EXPECT_GT(offen, 0);
    std::printf(cp1252<"%d Runden, %d bestätigte Aktionen, %d ohne Antwort\n">, kRunden, bestaetigt, offen);

    // A start afterwards finds nothing unsaved.
    m_platz->starte(m_prog / "lor");
    ASSERT_TRUE(m_platz->treiber());
    EXPECT_EQ(m_platz->beende().find("Ungesicherte"), std::string::npos);
}

} // namespace
} // namespace measures::ui
