#include "common/massnahmen_datei.h"
#include "measures/ui/tests/programm_test_umgebung.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <QProcess>

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Two workstations save into one measure at the same time, as a laboratory with two computers
// does: every acknowledged save is in the measure file afterwards, and neither start reports
// unsaved changes.
namespace measures::ui {
namespace {

using namespace testing;

class ZweiArbeitsplaetzeTest : public testsupport::ProgrammOrdnerTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(legeProgrammOrdnerAn({LOR_PROGRAMM_LOR}, LOR_PROGRAMM_DEMO)); }
    void TearDown() override
    {
        m_a.reset();
        m_b.reset();
    }

    std::unique_ptr<Arbeitsplatz> m_a;
    std::unique_ptr<Arbeitsplatz> m_b;
};

TEST_F(ZweiArbeitsplaetzeTest, SavesAtTheSameTimeIntoOneMeasureLoseNothing)
{
    constexpr int kJe = 50;
    m_a = std::make_unique<Arbeitsplatz>(m_root / "a", "PLATZ-A");
    m_b = std::make_unique<Arbeitsplatz>(m_root / "b", "PLATZ-B");
    m_a->starte(m_prog / "lor");
    m_b->starte(m_prog / "lor");
    ASSERT_TRUE(m_a->treiber());
    ASSERT_TRUE(m_b->treiber());

    const fs::path lock = m_prog / "data" / "lock";
    const fs::path logA = m_root / "a.log";
    const fs::path logB = m_root / "b.log";
    QProcess senderA, senderB;
    senderA.setProcessEnvironment(m_a->umgebung());
    senderB.setProcessEnvironment(m_b->umgebung());
    senderA.start(LOR_AKTIONS_SENDER, arbeitsplatzSender(lock, logA, logB, "A", kJe));
    senderB.start(LOR_AKTIONS_SENDER, arbeitsplatzSender(lock, logB, logA, "B", kJe));
    ASSERT_TRUE(senderA.waitForFinished(240000)) << senderA.readAllStandardError().toStdString();
    ASSERT_TRUE(senderB.waitForFinished(240000)) << senderB.readAllStandardError().toStdString();
    EXPECT_EQ(senderA.exitCode(), 0) << senderA.readAllStandardError().toStdString();
    EXPECT_EQ(senderB.exitCode(), 0) << senderB.readAllStandardError().toStdString();

    std::map<std::string, std::vector<Ereignis>> ereignisse;
    bool endeA = false, endeB = false;
    liesLog(logA, ereignisse, endeA);
    liesLog(logB, ereignisse, endeB);
    EXPECT_TRUE(endeA && endeB);

    // Each workstation's measure file name (the same file) from its own driver.
    const fs::path laufid = m_root / "laufid";
    ASSERT_EQ(m_a->befehl("laufid 0 " + laufid.string()), 1);
    const auto zeilen = platform::readTextLines(laufid);
    ASSERT_TRUE(zeilen && zeilen.value().size() >= 2);
    const fs::path datei = m_prog / "data" / "massnahmen" / zeilen.value()[1];
    // Both saved into the same measure: each listed it, although the other was writing it while
    // it started.
    const fs::path laufidB = m_root / "laufidB";
    ASSERT_EQ(m_b->befehl("laufid 0 " + laufidB.string()), 1);
    const auto zeilenB = platform::readTextLines(laufidB);
    ASSERT_TRUE(zeilenB && zeilenB.value().size() >= 2);
    ASSERT_EQ(zeilenB.value()[1], zeilen.value()[1]);

    // Both end; the measure file is whole and says what was acknowledged, protocol by protocol.
    EXPECT_EQ(m_a->beende().find("unscripted"), std::string::npos);
    EXPECT_EQ(m_b->beende().find("unscripted"), std::string::npos);
    ASSERT_TRUE(common::CheckMassnahmenDatei(datei));
    const auto lebend = lebendeProtokolle(datei);
    int neu = 0, geaendert = 0, geloescht = 0;
    for (auto& [id, liste] : ereignisse) {
        std::sort(liste.begin(), liste.end(), [](const Ereignis& a, const Ereignis& b) { return a.zeit < b.zeit; });
        const Ereignis& letztes = liste.back();
        for (const Ereignis& e : liste)
            (e.art == 'N' ? neu : e.art == 'A' ? geaendert : geloescht)++;
        const auto it = lebend.find(id);
        if (letztes.art == 'L') {
            EXPECT_EQ(it, lebend.end()) << id << cp1252<" ist gelöscht">;
            continue;
        }
        std::string verlauf;
        for (const Ereignis& e : liste)
            verlauf += std::string(1, e.art) + " " + std::to_string(e.zeit) + " " + e.daten + "\n";
        ASSERT_NE(it, lebend.end()) << id << " fehlt\n" << verlauf;
        ASSERT_EQ(it->second.size(), 1u) << id << cp1252<" hat zwei lebende Sätze">;
        EXPECT_EQ(datenVon(it->second[0]), letztes.daten) << id;
    }
    for (const auto& [id, texte] : lebend)
        EXPECT_EQ(texte.size(), 1u) << id;
    EXPECT_GE(neu, 2 * kJe);
    EXPECT_GT(geaendert, kJe);
    EXPECT_GE(geloescht, 2 * (kJe / 10));

    // Neither start afterwards reports unsaved changes (a message would end a headless run).
    for (Arbeitsplatz* platz : {m_a.get(), m_b.get()}) {
        platz->starte(m_prog / "lor");
        ASSERT_TRUE(platz->treiber()) << platz->beende();
        EXPECT_TRUE(platz->laeuft());
        EXPECT_EQ(platz->beende().find("Ungesicherte"), std::string::npos);
    }
}

} // namespace
} // namespace measures::ui
