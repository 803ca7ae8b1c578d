// A workstation's editors in one process, for the tests with real overview programs: it saves
// protocols through the overview program of its runtime folder as the protocol editor does
// (each protocol under its protocol lock, a new one under a reserved identifier) and changes
// the protocols another such process saved.
//
//   lor_aktions_sender arbeitsplatz <lock folder> <own log> <other log> <prefix> <count>
//       saves <count> new protocols, deletes every tenth of them again and changes every protocol
//       the other process logs as saved; logs each acknowledged action as
//       "N|A|L <id> <steady ns> <data>", then "FERTIG" after its own protocols and "ENDE" when
//       it has changed all of the other's.
//
// The overview program is found in the window directory of XDG_RUNTIME_DIR; its test driver
// names the measure's run identifier.
#include "common/control_texts.h"
#include "common/protokoll.h"
#include "common/protokoll_aktion.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ipc/message_sender.h"
#include "platform/xml/xml_document.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string g_massnahme;
fs::path g_lock;
std::ofstream g_log;

long long jetztNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<int> sende(const std::string& text)
{
    platform::WindowDirectory fenster;
    const auto lor = fenster.findByClass(common::kMainWindowClass);
    if (!lor)
        return std::nullopt;
    const auto r = platform::sendText(*lor, text, fenster);
    return r ? std::optional<int>(r.value()) : std::nullopt;
}

std::string aktion(const std::string& art, const std::string& inhalt, bool unterdokument)
{
    platform::XmlDocument xml;
    xml.addElem("protokoll_aktion");
    xml.setAttrib("version", "0.0.1");
    xml.addChildElem("massnahme_ID", g_massnahme);
    xml.addChildElem("aktion", art);
    if (unterdokument)
        xml.addChildSubDoc(inhalt);
    else
        xml.addChildElem("protokoll_IDs", inhalt);
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n" + xml.getDoc();
}

std::string protokoll(const std::string& id, const std::string& daten)
{
    common::CProtokoll p;
    (void)p.Init(id, "0", "1001");
    p.SetDaten(daten, "{}");
    return p.WriteXml();
}

common::SperrRuns runs(const std::string& id)
{
    return {{"ID", id}, {"massnahmeID", g_massnahme}};
}

// Sends until the overview program answers something else than "not applied" (it waited for a
// measure lock in vain, or could not write), as a user saves again.
int sendeBeharrlich(const std::string& text)
{
    for (int versuch = 0; versuch < 5; ++versuch) {
        const auto r = sende(text);
        if (!r)
            return -1;
        if (*r != common::kAktionNichtAngewendet && common::SchreibfehlerCode(*r) == 0)
            return *r;
        std::fprintf(stderr, "nicht angewendet (%d), noch einmal\n", *r);
    }
    return common::kAktionNichtAngewendet;
}

void logge(const std::string& zeile)
{
    g_log << zeile << std::endl;
}

// A new protocol as the editor saves it: identifier reserved by its lock, sent again under a
// new one when the measure already has it.
bool neuesProtokoll(const std::string& daten, std::string& id)
{
    // As the browser does, an identifier that none of its protocols carries.
    static std::string letzte;
    const std::string jetzt = common::GetTimestampCompact();
    const std::string frueheste = letzte.empty() ? jetzt : common::naechsteSekunde(letzte);
    auto r = common::reserviereID(g_lock / "p", frueheste > jetzt ? frueheste : jetzt, common::naechsteSekunde, runs);
    if (!r) {
        std::fprintf(stderr, "Kennung nicht reserviert: %s\n", r.error().message.c_str());
        return false;
    }
    for (int versuch = 0; versuch < 10; ++versuch) {
        id = r.value().id;
        const int antwort = sendeBeharrlich(aktion("NEUANLAGE", protokoll(id, daten), true));
        if (antwort == common::kAktionAngewendet) {
            logge("N " + id + " " + std::to_string(jetztNs()) + " " + daten);
            letzte = id;
            return true;
        }
        if (antwort != common::kAktionIDVergeben) {
            std::fprintf(stderr, "Neuanlage %s beantwortet mit %d\n", id.c_str(), antwort);
            return false;
        }
        // Another protocol has it (its lock may be free again): a later one.
        const std::string danach = common::naechsteSekunde(id);
        const std::string nun = common::GetTimestampCompact();
        r = common::reserviereID(g_lock / "p", danach > nun ? danach : nun, common::naechsteSekunde, runs);
        if (!r) {
            std::fprintf(stderr, "Kennung nicht reserviert: %s\n", r.error().message.c_str());
            return false;
        }
    }
    return false;
}

void aendere(const std::string& id, const std::string& daten)
{
    auto sperre = common::Sperrdatei::nehmen(g_lock / "p" / id, runs(id));
    if (!sperre) {
        std::fprintf(stderr, "Sperre %s: %s\n", id.c_str(), sperre.error().message.c_str());
        return;
    }
    if (sendeBeharrlich(aktion("AENDERN", protokoll(id, daten), true)) == common::kAktionAngewendet)
        logge("A " + id + " " + std::to_string(jetztNs()) + " " + daten);
}

void loesche(const std::string& id)
{
    auto sperre = common::Sperrdatei::nehmen(g_lock / "p" / id, runs(id));
    if (!sperre)
        return;
    if (sendeBeharrlich(aktion("LOESCHEN", "[" + id + "]", false)) == common::kAktionAngewendet)
        logge("L " + id + " " + std::to_string(jetztNs()));
}

// The identifiers the other process logged as saved, and whether it has finished saving.
bool liesAndere(const fs::path& log, std::vector<std::string>& ids)
{
    ids.clear();
    bool fertig = false;
    std::ifstream in(log);
    std::string zeile;
    while (std::getline(in, zeile)) {
        if (zeile == "FERTIG")
            fertig = true;
        else if (zeile.rfind("N ", 0) == 0)
            ids.push_back(zeile.substr(2, zeile.find(' ', 2) - 2));
    }
    return fertig;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 7 || std::string(argv[1]) != "arbeitsplatz")
        return 2;
    g_lock = argv[2];
    g_log.open(argv[3]);
    const fs::path andere = argv[4];
    const std::string praefix = argv[5];
    const int anzahl = std::atoi(argv[6]);

    platform::WindowDirectory fenster;
    std::optional<platform::WindowEntry> treiber;
    for (int i = 0; i < 500 && !treiber; ++i) {
        for (const platform::WindowEntry& w : fenster.windows())
            if (w.record.className == "lor_test_driver" && w.record.title == "lor")
                treiber = w;
        if (!treiber)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const fs::path laufid = fs::path(argv[3]).string() + ".laufid";
    if (!treiber || platform::sendText(*treiber, "laufid 0 " + laufid.string(), fenster).valueOr(0) != 1)
        return 3;
    g_massnahme = platform::readFirstLine(laufid).valueOr("");

    std::set<std::string> geaendert;
    const auto aendereAndere = [&] {
        std::vector<std::string> ids;
        const bool fertig = liesAndere(andere, ids);
        for (const std::string& id : ids)
            if (geaendert.insert(id).second)
                aendere(id, "{" + praefix + cp1252<" ändert "> + id + "}");
        return fertig;
    };
    for (int i = 0; i < anzahl; ++i) {
        std::string id;
        if (!neuesProtokoll("{" + praefix + " " + std::to_string(i) + "}", id)) {
            std::fprintf(stderr, "Protokoll %d nicht gespeichert\n", i);
            continue;
        }
        if (i % 10 == 0)
            loesche(id);
        (void)aendereAndere();
    }
    logge("FERTIG");
    for (int i = 0; i < 3000 && !aendereAndere(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    (void)aendereAndere();
    logge("ENDE");
    return 0;
}
