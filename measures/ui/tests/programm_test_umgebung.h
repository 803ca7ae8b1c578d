#pragma once

#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "common/testsupport/ui/programm_ordner.h"
#include "common/testsupport/ui/warten.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/window_directory.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Real overview programs on one data folder, each as a workstation of its own: its own computer
// name, runtime and settings folders, steered through its test driver.
namespace measures::ui::testing {

namespace fs = std::filesystem;

using testsupport::warteBis;

// One workstation: a running "lor" and the folders that are its own.
class Arbeitsplatz {
public:
    Arbeitsplatz(fs::path wurzel, std::string computer) : m_wurzel(std::move(wurzel)), m_computer(std::move(computer))
    {
        fs::create_directories(m_wurzel / "run");
        fs::permissions(m_wurzel / "run", fs::perms::owner_all);
        fs::create_directories(m_wurzel / "config");
    }
    ~Arbeitsplatz() { stoppe(); }

    QProcessEnvironment umgebung() const
    {
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        u.insert("LOR_TEST_DRIVER", "1");
        u.insert("LOR_TEST_COMPUTERNAME", QString::fromStdString(m_computer));
        u.insert("XDG_RUNTIME_DIR", QString::fromStdString((m_wurzel / "run").string()));
        u.insert("XDG_CONFIG_HOME", QString::fromStdString((m_wurzel / "config").string()));
        u.insert("QT_QPA_PLATFORM", "offscreen");
        // The locks are touched every 0.5 s while held. A lock of the other workstation would
        // count as stale after 30 s untouched (shorter bounds are taken by a machine stalled in
        // its file system, see the closing note); a killed holder of this machine is stale at once.
        u.insert("LOR_TEST_SPERRE_VERFALL_MS", "30000");
        u.insert("LOR_TEST_SPERRE_BERUEHREN_MS", "500");
        for (const auto& [name, wert] : m_umgebung)
            u.insert(QString::fromStdString(name), QString::fromStdString(wert));
        return u;
    }
    // A variable of this workstation's programs, set or in place of one above.
    void setzeUmgebung(const std::string& name, const std::string& wert) { m_umgebung[name] = wert; }
    platform::WindowDirectory fenster() const
    {
        return platform::WindowDirectory(m_wurzel / "run" / "lor" / "windows");
    }

    void starte(const fs::path& programm)
    {
        m_lor = std::make_unique<QProcess>();
        m_lor->setProcessEnvironment(umgebung());
        m_lor->setProgram(QString::fromStdString(programm.string()));
        m_lor->setProcessChannelMode(QProcess::SeparateChannels);
        m_lor->start();
        ASSERT_TRUE(m_lor->waitForStarted(10000));
    }
    std::optional<platform::WindowEntry> treiber(std::chrono::milliseconds frist = std::chrono::seconds(20)) const
    {
        std::optional<platform::WindowEntry> gefunden;
        warteBis(
            [&] {
                for (const platform::WindowEntry& w : fenster().windows())
                    if (w.record.className == "lor_test_driver" && w.record.title == "lor")
                        gefunden = w;
                return gefunden.has_value() || !laeuft();
            },
            frist);
        return gefunden;
    }
    int befehl(const std::string& text) const
    {
        const auto t = treiber();
        if (!t)
            return -1;
        const auto r = platform::sendText(*t, text, fenster());
        return r ? r.value() : -1;
    }
    bool laeuft() const { return m_lor && m_lor->state() != QProcess::NotRunning; }
    // Ends the program as its close command does; what it wrote on standard error.
    std::string beende()
    {
        if (!m_lor)
            return {};
        if (laeuft())
            (void)befehl("beenden");
        warteBis([&] { return !laeuft(); }, std::chrono::seconds(20));
        m_fehler += m_lor->readAllStandardError().toStdString();
        return m_fehler;
    }
    // What the program wrote on standard error so far.
    std::string fehlerAusgabe()
    {
        if (m_lor)
            m_fehler += m_lor->readAllStandardError().toStdString();
        return m_fehler;
    }
    void toete()
    {
        if (m_lor && laeuft()) {
            m_lor->kill();
            m_lor->waitForFinished(10000);
        }
    }
    void stoppe()
    {
        toete();
        m_lor.reset();
    }
    QProcess* prozess() const { return m_lor.get(); }
    const fs::path& wurzel() const { return m_wurzel; }

private:
    fs::path m_wurzel;
    std::string m_computer;
    std::unique_ptr<QProcess> m_lor;
    std::string m_fehler;
    std::map<std::string, std::string> m_umgebung;
};

// The arguments of aktions_sender.cpp's "arbeitsplatz": a workstation's editors, whose protocol
// locks lie in lock, send anzahl actions each and log them to eigen, reading the other's log.
inline QStringList arbeitsplatzSender(const fs::path& lock, const fs::path& eigen, const fs::path& andere,
                                      const char* praefix, int anzahl)
{
    return QStringList{"arbeitsplatz",
                       QString::fromStdString(lock.string()),
                       QString::fromStdString(eigen.string()),
                       QString::fromStdString(andere.string()),
                       praefix,
                       QString::number(anzahl)};
}

// An action that a workstation's editors logged as acknowledged (see aktions_sender.cpp).
struct Ereignis {
    long long zeit = 0;
    char art = 0; // N new, A changed, L deleted
    std::string daten;
};

// The acknowledged actions of one log, by protocol; ende tells whether the log is complete.
inline void liesLog(const fs::path& log, std::map<std::string, std::vector<Ereignis>>& ereignisse, bool& ende)
{
    std::ifstream in(log);
    std::string zeile;
    while (std::getline(in, zeile)) {
        if (zeile == "ENDE") {
            ende = true;
            continue;
        }
        if (zeile.size() < 3 || zeile[1] != ' ')
            continue;
        std::istringstream z(zeile.substr(2));
        std::string id;
        Ereignis e;
        e.art = zeile[0];
        z >> id >> e.zeit >> std::ws;
        std::getline(z, e.daten);
        ereignisse[id].push_back(e);
    }
}

// The live protocol records of a measure file: identifier -> texts (more than one is a fault).
inline std::map<std::string, std::vector<std::string>> lebendeProtokolle(const fs::path& datei)
{
    std::map<std::string, std::vector<std::string>> protokolle;
    common::CMassnahmenDatei d;
    d.SetPfad(datei);
    EXPECT_TRUE(d.Load()) << datei;
    for (const auto& [offset, text] : d.GetTextIndex())
        protokolle[common::ProtokollIDVon(text).value_or("?")].push_back(text);
    return protokolle;
}

inline std::string datenVon(const std::string& text)
{
    common::CProtokoll p;
    EXPECT_TRUE(p.ReadXml(text));
    return p.GetDatenAllgemein();
}

} // namespace measures::ui::testing
