#include "common/control_texts.h"
#include "common/protokoll.h"
#include "common/protokoll_aktion.h"
#include "common/sperrdatei.h"
#include "common/testsupport/ui/samba_freigabe.h"
#include "measures/ui/tests/programm_test_umgebung.h"
#include "platform/core/files.h"

#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// The data folder on a real network share: two workstations reach one Samba share through their
// own SMB client mounts, each with its own program folder, computer name, runtime and settings
// folders, and save alternately, at once, titles and master data, and while one of them is
// killed. Every acknowledged save is looked for in the file the server holds, read by a reader
// of its own; nothing a save or a lock leaves behind only when it went wrong stays. And a reader
// that takes no lock (a backup program) reads the measure file during a stream of saves, on a
// local disk and on the share: every read is a whole file.
namespace measures::ui::freigabe {
namespace {

using namespace measures::ui::testing;
using testsupport::sambaFehlt;
using testsupport::SambaFreigabe;
using namespace std::chrono_literals;

// --- the measure file as a reader of its own sees it -------------------------------------------

// One record of the container: [length:4 LE][type:1][deleted:1][text].
struct Satz {
    int typ = 0;
    bool geloescht = false;
    std::string text;
};

// The records of a measure file's bytes; nothing when they are no whole container (a record cut
// short, over the longest text, or no file head first).
std::optional<std::vector<Satz>> saetzeVon(std::string_view bytes)
{
    std::vector<Satz> saetze;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 6)
            return std::nullopt;
        const auto* k = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        const std::uint32_t laenge =
            std::uint32_t(k[0]) | std::uint32_t(k[1]) << 8 | std::uint32_t(k[2]) << 16 | std::uint32_t(k[3]) << 24;
        if (laenge > 16383 || bytes.size() - pos - 6 < laenge)
            return std::nullopt;
        saetze.push_back({k[4], k[5] != 0, std::string(bytes.substr(pos + 6, laenge))});
        pos += 6 + laenge;
    }
    if (saetze.empty() || saetze.front().typ != 0)
        return std::nullopt;
    return saetze;
}

// The file's bytes as a program that takes no lock reads them: open, read to the end, close; a
// pause after each block read, as a backup program reading at its own pace takes. Nothing when
// it cannot be opened or read.
std::optional<std::string> liesOhneSperre(const fs::path& datei,
                                          std::chrono::microseconds pause = std::chrono::microseconds(0))
{
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(puffer, std::size_t(n));
        if (pause.count() > 0)
            std::this_thread::sleep_for(pause);
    }
    ::close(fd);
    return bytes;
}

// What a measure file holds: the general data of each protocol's live records, by identifier
// (more than one is a fault), and the names of its titles.
struct Stand {
    bool ganz = false;
    std::map<std::string, std::vector<std::string>> protokolle;
    std::vector<std::string> titel;
};

Stand standVon(const fs::path& datei)
{
    Stand stand;
    const auto bytes = liesOhneSperre(datei);
    const auto saetze = bytes ? saetzeVon(*bytes) : std::nullopt;
    if (!saetze)
        return stand;
    stand.ganz = true;
    static const std::regex kID(" ID=\"([^\"]*)\"");
    static const std::regex kDaten("<daten_allgemein>([^<]*)</daten_allgemein>");
    static const std::regex kTitel("<titel>[^|<]*\\|([^|<]*)\\|");
    for (const Satz& s : *saetze) {
        if (s.geloescht)
            continue;
        std::smatch m;
        if (s.typ == 1 && std::regex_search(s.text, m, kID)) {
            const std::string id = m[1];
            stand.protokolle[id].push_back(std::regex_search(s.text, m, kDaten) ? std::string(m[1]) : "?");
        } else if (s.typ == 3) {
            stand.titel.clear();
            for (auto it = std::sregex_iterator(s.text.begin(), s.text.end(), kTitel); it != std::sregex_iterator();
                 ++it)
                stand.titel.push_back((*it)[1]);
        }
    }
    return stand;
}

// The state of a protocol in a measure file: its general data, or "" when it has none.
std::string zustand(const Stand& stand, const std::string& id)
{
    const auto it = stand.protokolle.find(id);
    return it == stand.protokolle.end() ? std::string() : it->second.back();
}

// What a save or a lock leaves behind only when something went wrong: clock probes, temporary
// files, spares and locks renamed away, and any other hidden file.
std::vector<std::string> reste(const fs::path& ordner)
{
    std::vector<std::string> gefunden;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(ordner, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool rest = name.starts_with(".");
        for (const char* endung : {".uhrprobe", ".tmp", ".ersatz", ".abgeloest", ".frei"})
            rest = rest || name.ends_with(endung);
        if (rest)
            gefunden.push_back(it->path().lexically_relative(ordner).string());
    }
    return gefunden;
}

// The files under the folder (a lock folder once every program has ended: none).
std::vector<std::string> dateienUnter(const fs::path& ordner)
{
    std::vector<std::string> dateien;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(ordner, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_directory(ec))
            dateien.push_back(it->path().lexically_relative(ordner).string());
    return dateien;
}

// --- protocol actions as the editors send them ---------------------------------------------------

std::string aktionsText(const std::string& massnahme, const std::string& art, const std::string& inhalt)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<protokoll_aktion version=\"0.0.1\">\r\n"
           "<massnahme_ID>" +
           massnahme + "</massnahme_ID>\r\n<aktion>" + art + "</aktion>\r\n" + inhalt + "</protokoll_aktion>\r\n";
}

std::string neuOderGeaendert(const std::string& massnahme, const std::string& art, const std::string& id,
                             const std::string& daten)
{
    common::CProtokoll p;
    (void)p.Init(id, "0", "1001");
    p.SetDaten(daten, "{}");
    return aktionsText(massnahme, art, p.WriteXml());
}

std::string loeschung(const std::string& massnahme, const std::string& id)
{
    return aktionsText(massnahme, "LOESCHEN", "<protokoll_IDs>[" + id + "]</protokoll_IDs>\r\n");
}

// The overview program's answer; -1 when none came.
int sende(const Arbeitsplatz& platz, const std::string& text)
{
    const auto lor = platz.fenster().findByClass(common::kMainWindowClass);
    if (!lor)
        return -1;
    const auto r = platform::sendText(*lor, text, platz.fenster());
    return r ? r.value() : -1;
}

std::string antwortText(int antwort)
{
    if (const int e = common::SchreibfehlerCode(antwort))
        return std::to_string(antwort) + " (" + std::string(std::strerror(e)) + ")";
    return std::to_string(antwort);
}

// Starts the demo data maker into a folder of this machine: the laboratory's data before it goes
// onto the share.
void legeDemoAn(const fs::path& programmOrdner)
{
    fs::create_directories(programmOrdner);
    QProcess demo;
    demo.start(LOR_PROGRAMM_DEMO, {QString::fromStdString(programmOrdner.string())});
    ASSERT_TRUE(demo.waitForFinished(20000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
}

// Copies a folder as a laboratory copies its data: the files it sees, no hidden ones.
void kopiereSichtbares(const fs::path& von, const fs::path& nach)
{
    fs::create_directories(nach);
    for (const fs::directory_entry& e : fs::directory_iterator(von)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("."))
            continue;
        if (e.is_directory())
            kopiereSichtbares(e.path(), nach / name);
        else
            fs::copy_file(e.path(), nach / name);
    }
}

std::string zufallsName(const char* praefix)
{
    std::random_device rd;
    return praefix + std::to_string(rd()) + std::to_string(rd());
}

// --- two workstations on one Samba share ---------------------------------------------------------

class FreigabeArbeitsplaetzeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string fehlt = sambaFehlt(); !fehlt.empty())
            GTEST_SKIP() << fehlt;
        // Longer than the minute a test process gets by default; the share is cleaned up by its
        // watcher should the bound end the process.
        ::alarm(240);
        m_root = fs::temp_directory_path() / zufallsName("lor_freigabe_");
        m_freigabe = std::make_unique<SambaFreigabe>(m_root);
        ASSERT_TRUE(m_freigabe->bereit()) << m_freigabe->fehler();
        // The laboratory's data folder and master data on the share, put there on the server.
        ASSERT_NO_FATAL_FAILURE(legeDemoAn(m_root / "vorlage"));
        kopiereSichtbares(m_root / "vorlage" / "data", labor() / "data");
        kopiereSichtbares(m_root / "vorlage" / "db", labor() / "db");
        m_a = arbeitsplatz(0, "PLATZ-A");
        m_b = arbeitsplatz(1, "PLATZ-B");
    }
    void TearDown() override
    {
        m_a.reset();
        m_b.reset();
        m_freigabe.reset();
    }

    // The laboratory's folder as the server holds it.
    fs::path labor() const { return m_freigabe->server() / "labor"; }

    // A workstation with a program folder of its own on this machine: its "datapfad.dat" names
    // the data folder on its own mount, and its master-data folder is the one on the share.
    std::unique_ptr<Arbeitsplatz> arbeitsplatz(int nummer, const std::string& computer)
    {
        const fs::path wurzel = m_root / computer;
        const fs::path prog = wurzel / "prog";
        const fs::path freigabe = m_freigabe->zugang(nummer) / "labor";
        fs::create_directories(prog);
        fs::copy_file(LOR_PROGRAMM_LOR, prog / "lor");
        std::ofstream(prog / "datapfad.dat") << (freigabe / "data").string() << "\r\n";
        fs::create_directory_symlink(freigabe / "db", prog / "db");
        auto platz = std::make_unique<Arbeitsplatz>(wurzel, computer);
        // A lock another holds is waited for 4 s before a save is answered as refused.
        platz->setzeUmgebung("LOR_TEST_SPERRE_WARTEN_MS", "4000");
        return platz;
    }
    void starte(Arbeitsplatz& platz)
    {
        platz.starte(platz.wurzel() / "prog" / "lor");
        ASSERT_TRUE(platz.treiber(60s)) << platz.beende();
    }
    // The measure file (as the server holds it) of the first measure listed; both workstations
    // list the same one there.
    fs::path ersteMassnahme()
    {
        std::string name;
        for (Arbeitsplatz* platz : {m_a.get(), m_b.get()}) {
            if (!platz->laeuft())
                continue;
            const auto zeilen = laufid(*platz);
            if (zeilen.size() < 2 || (!name.empty() && zeilen[1] != name))
                return {};
            name = zeilen[1];
        }
        return labor() / "data" / "massnahmen" / name;
    }
    // The run identifier of the first measure as the workstation's running program has it (an
    // action names it), and the measure's file name.
    static std::vector<std::string> laufid(const Arbeitsplatz& platz)
    {
        const fs::path datei = platz.wurzel() / "laufid";
        if (platz.befehl("laufid 0 " + datei.string()) != 1)
            return {};
        return platform::readTextLines(datei).valueOr({});
    }
    static std::string massnahme(const Arbeitsplatz& platz)
    {
        const auto zeilen = laufid(platz);
        return zeilen.empty() ? std::string() : zeilen[0];
    }
    // What a save or a lock left behind in the lock and measure folders (relative to the data
    // folder).
    std::set<std::string> liegenGeblieben() const
    {
        std::set<std::string> namen;
        for (const char* ordner : {"lock", "massnahmen"})
            for (const std::string& name : reste(labor() / "data" / ordner))
                namen.insert(std::string(ordner) + "/" + name);
        return namen;
    }
    // Once every program has ended: the lock folder is empty, and neither it nor the measure
    // folder holds anything a failed save or lock left behind, but what a killed program left
    // there (vomAbbruch: a temporary file of the save it was killed in, which only the clean-up
    // of day-old ones removes, as it may be another live writer's).
    void pruefeAufgeraeumt(const std::set<std::string>& vomAbbruch = {})
    {
        std::vector<std::string> uebrig;
        for (const std::string& name : dateienUnter(labor() / "data" / "lock"))
            if (!vomAbbruch.count("lock/" + name))
                uebrig.push_back("lock/" + name);
        for (const std::string& name : liegenGeblieben())
            if (!vomAbbruch.count(name) && !name.starts_with("lock/"))
                uebrig.push_back(name);
        EXPECT_EQ(uebrig, std::vector<std::string>{});
    }

    fs::path m_root;
    std::unique_ptr<SambaFreigabe> m_freigabe;
    std::unique_ptr<Arbeitsplatz> m_a;
    std::unique_ptr<Arbeitsplatz> m_b;
};

// What each protocol may be in the measure file: its general data, or "" (none); more than one
// after an action whose answer never came.
using Zustaende = std::map<std::string, std::set<std::string>>;

// The action is acknowledged, and the server's file holds it at once, with every other protocol
// as the actions before left it. Otherwise the answer and how long it took.
void erwarteGespeichert(Arbeitsplatz& platz, const std::string& text, const fs::path& datei, const Zustaende& moeglich)
{
    const auto start = std::chrono::steady_clock::now();
    const int antwort = sende(platz, text);
    const auto dauer = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(antwort, common::kAktionAngewendet) << platz.wurzel().filename().string() << ": answered "
                                                  << antwortText(antwort) << " after " << dauer.count() << " ms\n"
                                                  << platz.fehlerAusgabe();
    const Stand stand = standVon(datei);
    ASSERT_TRUE(stand.ganz);
    for (const auto& [id, zustaende] : moeglich)
        EXPECT_TRUE(zustaende.count(zustand(stand, id)))
            << id << " as the server holds it after the save of " << platz.wurzel().filename().string() << ": \""
            << zustand(stand, id) << "\"";
}

TEST_F(FreigabeArbeitsplaetzeTest, AlternateSavesOfTwoWorkstationsReachTheServer)
{
    ASSERT_NO_FATAL_FAILURE(starte(*m_a));
    ASSERT_NO_FATAL_FAILURE(starte(*m_b));
    const fs::path datei = ersteMassnahme();
    ASSERT_FALSE(datei.empty());
    const std::string ma = massnahme(*m_a), mb = massnahme(*m_b);

    // Each protocol made on one workstation and changed on the other; two deleted from the
    // workstation that did not make them.
    struct Schritt {
        bool vonA;
        std::string art, id, daten;
    };
    std::vector<Schritt> schritte;
    for (const std::string r : {"0", "1", "2"}) {
        schritte.push_back({true, "NEUANLAGE", "WA" + r, "{A neu " + r + "}"});
        schritte.push_back({false, "AENDERN", "WA" + r, "{B " + r + "}"});
        schritte.push_back({false, "NEUANLAGE", "WB" + r, "{B neu " + r + "}"});
        schritte.push_back({true, "AENDERN", "WB" + r, "{A " + r + "}"});
    }
    schritte.push_back({true, "LOESCHEN", "WB0", ""});
    schritte.push_back({false, "LOESCHEN", "WA1", ""});
    Zustaende erwartet;
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.art + " " + s.id);
        const std::string& m = s.vonA ? ma : mb;
        const std::string text = s.art == "LOESCHEN" ? loeschung(m, s.id) : neuOderGeaendert(m, s.art, s.id, s.daten);
        erwartet[s.id] = {s.daten};
        ASSERT_NO_FATAL_FAILURE(erwarteGespeichert(s.vonA ? *m_a : *m_b, text, datei, erwartet));
    }

    EXPECT_EQ(m_a->beende().find("Ungesicherte"), std::string::npos);
    EXPECT_EQ(m_b->beende().find("Ungesicherte"), std::string::npos);
    const Stand stand = standVon(datei);
    ASSERT_TRUE(stand.ganz);
    for (const auto& [id, daten] : erwartet)
        EXPECT_EQ(zustand(stand, id), *daten.begin()) << id;
    for (const auto& [id, saetze] : stand.protokolle)
        EXPECT_EQ(saetze.size(), 1u) << id << " has more than one live record";
    pruefeAufgeraeumt();
}

// Both workstations' editors save at once into one measure (new protocols, changes of the
// other's, deletions), as the two-workstation test on one disk does.
TEST_F(FreigabeArbeitsplaetzeTest, SavesAtTheSameTimeFromBothMountsLoseNothing)
{
    constexpr int kJe = 6;
    ASSERT_NO_FATAL_FAILURE(starte(*m_a));
    ASSERT_NO_FATAL_FAILURE(starte(*m_b));
    const fs::path datei = ersteMassnahme();
    ASSERT_FALSE(datei.empty());

    const fs::path logA = m_root / "a.log";
    const fs::path logB = m_root / "b.log";
    QProcess senderA, senderB;
    senderA.setProcessEnvironment(m_a->umgebung());
    senderB.setProcessEnvironment(m_b->umgebung());
    const auto args = [&](int nummer, const fs::path& eigen, const fs::path& andere, const char* praefix) {
        return arbeitsplatzSender(m_freigabe->zugang(nummer) / "labor" / "data" / "lock", eigen, andere, praefix, kJe);
    };
    senderA.start(LOR_AKTIONS_SENDER, args(0, logA, logB, "A"));
    senderB.start(LOR_AKTIONS_SENDER, args(1, logB, logA, "B"));
    // A save on the share takes a fraction of a second; a minute and a half is far more than
    // both need together, and short enough not to wait for refused saves one by one.
    const auto frist = std::chrono::steady_clock::now() + 90s;
    std::string meldungen; // what the editors said of refused saves
    for (QProcess* sender : {&senderA, &senderB}) {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now());
        if (!sender->waitForFinished(int(std::max<long long>(rest.count(), 1)))) {
            sender->kill();
            sender->waitForFinished(5000);
            ADD_FAILURE() << "the editors did not finish in 90 s: " << sender->readAllStandardError().toStdString();
        }
        const std::string fehler = sender->readAllStandardError().toStdString();
        EXPECT_EQ(sender->exitCode(), 0) << fehler;
        meldungen += fehler;
    }

    std::map<std::string, std::vector<Ereignis>> ereignisse;
    bool endeA = false, endeB = false;
    liesLog(logA, ereignisse, endeA);
    liesLog(logB, ereignisse, endeB);
    EXPECT_TRUE(endeA && endeB);
    EXPECT_EQ(m_a->beende().find("Ungesicherte"), std::string::npos);
    EXPECT_EQ(m_b->beende().find("Ungesicherte"), std::string::npos);

    const Stand stand = standVon(datei);
    ASSERT_TRUE(stand.ganz);
    int neu = 0, geaendert = 0, geloescht = 0;
    for (auto& [id, liste] : ereignisse) {
        std::sort(liste.begin(), liste.end(), [](const Ereignis& a, const Ereignis& b) { return a.zeit < b.zeit; });
        for (const Ereignis& e : liste)
            (e.art == 'N' ? neu : e.art == 'A' ? geaendert : geloescht)++;
        EXPECT_EQ(zustand(stand, id), liste.back().art == 'L' ? std::string() : liste.back().daten) << id;
    }
    for (const auto& [id, saetze] : stand.protokolle)
        EXPECT_EQ(saetze.size(), 1u) << id << " has more than one live record";
    EXPECT_EQ(neu, 2 * kJe) << meldungen << m_a->fehlerAusgabe() << m_b->fehlerAusgabe();
    // A change of a protocol the other has just deleted again may be refused.
    EXPECT_GE(geaendert, 2 * kJe - 2) << meldungen;
    EXPECT_EQ(geloescht, 2);
    pruefeAufgeraeumt();
}

// Titles need the measure list to themselves: each workstation adds one while the other's
// program is not running, and is refused while it is. The master-data list is edited from both
// while both run: the list lock one released is the other's to take.
TEST_F(FreigabeArbeitsplaetzeTest, TitlesAndMasterDataFromBothWorkstations)
{
    const fs::path formen = labor() / "db" / "gd_proctor.db";
    const auto eintraege = [&] {
        std::ifstream in(formen, std::ios::binary);
        int n = 0;
        for (std::string zeile; std::getline(in, zeile);)
            n += zeile.starts_with("[");
        return n;
    };
    const int vorher = eintraege();
    ASSERT_GT(vorher, 0);
    const auto titel = [](const Arbeitsplatz& platz, const std::string& name) {
        return platz.befehl("befehl 0 32803\tdt1055=" + name + ";c1");
    };
    // The first Proctor mould copied, and the editor closed.
    const std::string formKopieren = "befehl 0 32812\tds11300=0;c1075;c204";

    ASSERT_NO_FATAL_FAILURE(starte(*m_a));
    const fs::path datei = ersteMassnahme();
    ASSERT_FALSE(datei.empty());
    ASSERT_EQ(titel(*m_a, "Titel A"), 1) << m_a->fehlerAusgabe();
    const auto titelZahl = [&](const std::string& name) {
        const Stand stand = standVon(datei);
        return std::count(stand.titel.begin(), stand.titel.end(), name);
    };
    EXPECT_EQ(titelZahl("Titel A"), 1);
    ASSERT_EQ(m_a->befehl(formKopieren), 1) << m_a->fehlerAusgabe();
    EXPECT_EQ(eintraege(), vorher + 1);

    ASSERT_NO_FATAL_FAILURE(starte(*m_b));
    ASSERT_EQ(m_b->befehl(formKopieren), 1) << m_b->fehlerAusgabe();
    EXPECT_EQ(eintraege(), vorher + 2);
    ASSERT_EQ(m_a->befehl(formKopieren), 1) << m_a->fehlerAusgabe();
    EXPECT_EQ(eintraege(), vorher + 3);
    EXPECT_NE(titel(*m_b, "Titel B neben A"), 1) << "a title added while A runs";
    EXPECT_EQ(m_b->beende().find("Ungesicherte"), std::string::npos);

    ASSERT_EQ(titel(*m_a, "Titel A2"), 1) << m_a->fehlerAusgabe();
    EXPECT_EQ(m_a->beende().find("Ungesicherte"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(starte(*m_b));
    ASSERT_EQ(titel(*m_b, "Titel B"), 1) << m_b->fehlerAusgabe();
    EXPECT_EQ(m_b->beende().find("Ungesicherte"), std::string::npos);

    ASSERT_TRUE(standVon(datei).ganz);
    for (const auto& [name, anzahl] :
         std::map<std::string, int>{{"Titel A", 1}, {"Titel A2", 1}, {"Titel B", 1}, {"Titel B neben A", 0}})
        EXPECT_EQ(titelZahl(name), anzahl) << name;
    EXPECT_EQ(eintraege(), vorher + 3);
    pruefeAufgeraeumt();
    EXPECT_EQ(reste(labor() / "db"), std::vector<std::string>{});
}

// A's overview program is killed while it applies actions, twice, and started again; both go on
// saving. Each protocol is as its last acknowledged action left it (or as the action without an
// answer may have), never twice, and what the killed program left behind goes.
TEST_F(FreigabeArbeitsplaetzeTest, AWorkstationKilledInASaveAndStartedAgainLosesNothing)
{
    ASSERT_NO_FATAL_FAILURE(starte(*m_a));
    ASSERT_NO_FATAL_FAILURE(starte(*m_b));
    const fs::path datei = ersteMassnahme();
    ASSERT_FALSE(datei.empty());
    std::string ma = massnahme(*m_a);
    const std::string mb = massnahme(*m_b);
    Zustaende moeglich;
    const auto speichere = [&](bool vonA, const std::string& art, const std::string& id, const std::string& daten) {
        moeglich[id] = {daten};
        erwarteGespeichert(vonA ? *m_a : *m_b, neuOderGeaendert(vonA ? ma : mb, art, id, daten), datei, moeglich);
    };
    std::mt19937 zufall(std::random_device{}());
    std::set<std::string> vomAbbruch;

    for (const std::string r : {"0", "1"}) {
        SCOPED_TRACE(r);
        ASSERT_NO_FATAL_FAILURE(speichere(true, "NEUANLAGE", "KA" + r, "{A vor " + r + "}"));
        // Killed somewhere in its work: before, while or after it writes or answers.
        QTimer::singleShot(std::uniform_int_distribution<int>(20, 400)(zufall), m_a->prozess(),
                           [this] { m_a->prozess()->kill(); });
        for (int n = 0;; ++n) {
            const std::string id = n % 2 ? "KA" + r : "KX" + r + "_" + std::to_string(n);
            const std::string daten = "{A " + r + " " + std::to_string(n) + "}";
            auto& stand = moeglich[id];
            if (stand.empty())
                stand.insert("");
            const int antwort = sende(*m_a, neuOderGeaendert(ma, n % 2 ? "AENDERN" : "NEUANLAGE", id, daten));
            if (antwort == common::kAktionAngewendet) {
                stand = {daten};
                continue;
            }
            ASSERT_EQ(antwort, -1) << id << ": answered " << antwortText(antwort);
            stand.insert(daten); // no answer: applied or not
            break;
        }
        ASSERT_TRUE(warteBis([&] { return !m_a->laeuft(); }, 20s));
        const std::set<std::string> gelassen = liegenGeblieben();
        vomAbbruch.insert(gelassen.begin(), gelassen.end());
        // Started again, it saves at once; the other workstation saves after it.
        ASSERT_NO_FATAL_FAILURE(starte(*m_a));
        ma = massnahme(*m_a);
        ASSERT_NO_FATAL_FAILURE(speichere(true, "AENDERN", "KA" + r, "{A nach " + r + "}"));
        ASSERT_NO_FATAL_FAILURE(speichere(false, "AENDERN", "KA" + r, "{B nach " + r + "}"));
        ASSERT_NO_FATAL_FAILURE(speichere(false, "NEUANLAGE", "KB" + r, "{B " + r + "}"));
    }

    EXPECT_EQ(m_a->beende().find("Ungesicherte"), std::string::npos);
    EXPECT_EQ(m_b->beende().find("Ungesicherte"), std::string::npos);
    const Stand stand = standVon(datei);
    ASSERT_TRUE(stand.ganz);
    for (const auto& [id, zustaende] : moeglich)
        EXPECT_TRUE(zustaende.count(zustand(stand, id))) << id << ": \"" << zustand(stand, id) << "\"";
    for (const auto& [id, saetze] : stand.protokolle)
        EXPECT_EQ(saetze.size(), 1u) << id << " has more than one live record";
    pruefeAufgeraeumt(vomAbbruch);
}

// --- a reader without a lock during a stream of saves -------------------------------------------

enum class Leser { LokalePlatte, Server, ZweiterZugang };

class LesenOhneSperreTest : public ::testing::TestWithParam<Leser> {
protected:
    void SetUp() override
    {
        ::alarm(180);
        m_root = fs::temp_directory_path() / zufallsName("lor_lesen_");
        fs::path daten;
        if (GetParam() == Leser::LokalePlatte) {
            // Program and data folder on this machine's disk.
            fs::create_directories(m_root);
            m_prog = m_root / "prog";
            ASSERT_NO_FATAL_FAILURE(legeDemoAn(m_prog));
        } else {
            if (const std::string fehlt = sambaFehlt(); !fehlt.empty())
                GTEST_SKIP() << fehlt;
            // A client that keeps a file's size for a second reads a file replaced meanwhile up
            // to its former length, however it was written: the reader's client keeps nothing.
            m_freigabe = std::make_unique<SambaFreigabe>(m_root, std::set<int>{1});
            ASSERT_TRUE(m_freigabe->bereit()) << m_freigabe->fehler();
            ASSERT_NO_FATAL_FAILURE(legeDemoAn(m_root / "vorlage"));
            kopiereSichtbares(m_root / "vorlage" / "data", m_freigabe->server() / "labor" / "data");
            m_prog = m_root / "prog";
            fs::create_directories(m_prog);
            std::ofstream(m_prog / "datapfad.dat") << (m_freigabe->zugang(0) / "labor" / "data").string() << "\r\n";
            fs::copy(m_root / "vorlage" / "db", m_prog / "db", fs::copy_options::recursive);
        }
        fs::copy_file(LOR_PROGRAMM_LOR, m_prog / "lor");
        m_platz = std::make_unique<Arbeitsplatz>(m_root / "a", "PLATZ-A");
        m_platz->setzeUmgebung("LOR_TEST_SPERRE_WARTEN_MS", "4000");
    }
    void TearDown() override
    {
        m_platz.reset();
        m_freigabe.reset();
        std::error_code ec;
        if (!std::getenv("LOR_TEST_BEHALTEN"))
            fs::remove_all(m_root, ec);
    }
    // The measure file's folder as the reader reaches it.
    fs::path leserOrdner() const
    {
        switch (GetParam()) {
        case Leser::LokalePlatte:
            return m_prog / "data" / "massnahmen";
        case Leser::Server:
            return m_freigabe->server() / "labor" / "data" / "massnahmen";
        case Leser::ZweiterZugang:
            return m_freigabe->zugang(1) / "labor" / "data" / "massnahmen";
        }
        return {};
    }

    fs::path m_root;
    fs::path m_prog;
    std::unique_ptr<SambaFreigabe> m_freigabe;
    std::unique_ptr<Arbeitsplatz> m_platz;
};

TEST_P(LesenOhneSperreTest, EveryReadDuringSavesIsAWholeFile)
{
    constexpr int kSpeicherungen = 20;
    constexpr int kLesungen = 20;
    m_platz->starte(m_prog / "lor");
    ASSERT_TRUE(m_platz->treiber(60s)) << m_platz->beende();
    const fs::path laufid = m_root / "laufid";
    ASSERT_EQ(m_platz->befehl("laufid 0 " + laufid.string()), 1);
    const auto zeilen = platform::readTextLines(laufid).valueOr({});
    ASSERT_GE(zeilen.size(), 2u);
    const std::string massnahme = zeilen[0];
    const fs::path datei = leserOrdner() / zeilen[1];

    std::atomic<bool> fertig{false};
    std::atomic<int> gelesen{0}, zerrissen{0};
    std::string ersterRiss;
    std::thread leser([&] {
        while (!fertig) {
            // About 10 ms for each read of the file, while a save takes about as long.
            if (const auto bytes = liesOhneSperre(datei, 3ms)) {
                ++gelesen;
                if (!saetzeVon(*bytes) && zerrissen++ == 0)
                    ersterRiss = std::to_string(bytes->size()) + " bytes";
            }
            // A reader through a mount holds off a save's rename while it has the file open.
            std::this_thread::sleep_for(GetParam() == Leser::ZweiterZugang ? 30ms : 2ms);
        }
    });
    int bestaetigt = 0;
    std::string abgelehnt;
    // Saves go on until the reader has read the file often enough while they ran (on a fast disk
    // many saves fit into one slow read).
    const auto frist = std::chrono::steady_clock::now() + 60s;
    for (int i = 0;
         (i < kSpeicherungen || gelesen < kLesungen) && std::chrono::steady_clock::now() < frist && abgelehnt.empty();
         ++i) {
        const std::string id = "LS" + std::to_string(i / 2);
        // Each save makes the file longer, so that a read of two versions cannot add up.
        const std::string daten = "{" + std::string(std::size_t(20 + 7 * (i % 100)), char('a' + i % 26)) + "}";
        const int antwort = sende(*m_platz, neuOderGeaendert(massnahme, i % 2 ? "AENDERN" : "NEUANLAGE", id, daten));
        if (antwort == common::kAktionAngewendet)
            ++bestaetigt;
        else
            abgelehnt = id + " answered " + antwortText(antwort);
    }
    fertig = true;
    leser.join();
    EXPECT_TRUE(abgelehnt.empty()) << abgelehnt;
    EXPECT_GE(gelesen, kLesungen);
    EXPECT_EQ(zerrissen, 0) << "of " << gelesen << " reads; the first: " << ersterRiss;
    std::printf("%d Speicherungen, %d Lesungen ohne Sperre\n", bestaetigt, gelesen.load());
    m_platz->beende();
}

std::string ortName(Leser leser)
{
    switch (leser) {
    case Leser::LokalePlatte:
        return "LocalDisk";
    case Leser::Server:
        return "ShareOnTheServer";
    case Leser::ZweiterZugang:
        return "ShareThroughTheOtherMount";
    }
    return {};
}

void PrintTo(Leser leser, std::ostream* out)
{
    *out << ortName(leser);
}

INSTANTIATE_TEST_SUITE_P(Orte, LesenOhneSperreTest,
                         ::testing::Values(Leser::LokalePlatte, Leser::Server, Leser::ZweiterZugang),
                         [](const ::testing::TestParamInfo<Leser>& info) { return ortName(info.param); });

// --- a workstation whose clock is off ------------------------------------------------------------

// Workstation 0's clock runs ten minutes behind or ahead, its SMB client's and that of the program
// that holds a lock there alike; workstation 1's clock is right. A lock's age is judged on the
// share's clock at both ends: the other workstation never takes over the lock of a holder that
// still touches it, and takes it at the stale bound once the holder was killed.
class FalscheUhrTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (const std::string fehlt = sambaFehlt(); !fehlt.empty())
            GTEST_SKIP() << fehlt;
        ::alarm(120);
        m_root = fs::temp_directory_path() / zufallsName("lor_uhr_");
        m_falscheUhr = {{"LD_PRELOAD", LOR_UHR_VERSATZ}, {"LOR_TEST_UHR_VERSATZ_S", std::to_string(GetParam())}};
        m_freigabe = std::make_unique<SambaFreigabe>(m_root, std::set<int>{},
                                                     std::map<int, SambaFreigabe::Umgebung>{{0, m_falscheUhr}});
        ASSERT_TRUE(m_freigabe->bereit()) << m_freigabe->fehler();
        fs::create_directories(m_freigabe->server() / "sperren");
    }
    void TearDown() override
    {
        if (m_halter) {
            m_halter->kill();
            m_halter->waitForFinished();
        }
        m_halter.reset();
        m_freigabe.reset();
    }

    // The lock file as workstation 0 or 1 reaches it.
    fs::path sperre(int platz) const { return m_freigabe->zugang(platz) / "sperren" / "m.sperre"; }

    fs::path m_root;
    SambaFreigabe::Umgebung m_falscheUhr;
    std::unique_ptr<SambaFreigabe> m_freigabe;
    std::unique_ptr<QProcess> m_halter;
};

TEST_P(FalscheUhrTest, ALockIsJudgedOnTheSharesClock)
{
    // The holder on workstation 0 counts as another machine and touches its lock every 200 ms.
    m_halter = std::make_unique<QProcess>();
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, wert] : m_falscheUhr)
        umgebung.insert(QString::fromStdString(name), QString::fromStdString(wert));
    umgebung.insert("LOR_TEST_DRIVER", "1");
    umgebung.insert("LOR_TEST_COMPUTERNAME", "ANDERER");
    umgebung.insert("LOR_TEST_SPERRE_BERUEHREN_MS", "200");
    m_halter->setProcessEnvironment(umgebung);
    m_halter->start(LOR_SPERRE_HELFER, {"halten", QString::fromStdString(sperre(0).string())});
    ASSERT_TRUE(m_halter->waitForReadyRead(20000)) << m_halter->readAllStandardError().toStdString();
    ASSERT_EQ(m_halter->readLine().trimmed().toStdString(), "gehalten");

    common::SperrZeiten zeiten;
    zeiten.verfall = 3s;
    zeiten.beruehren = 200ms;
    // Alive: refused for twice the stale bound.
    zeiten.warten = 6s;
    common::SperrInhaber inhaber;
    auto s = common::Sperrdatei::nehmen(sperre(1), {}, zeiten, &inhaber);
    ASSERT_FALSE(s.ok()) << "a live lock was taken over";
    EXPECT_EQ(s.error().code, EBUSY);
    EXPECT_EQ(inhaber.computer(), "ANDERER");

    // Killed: taken at the stale bound, well before ten minutes have passed.
    m_halter->kill();
    m_halter->waitForFinished();
    zeiten.warten = 20s;
    const auto beginn = std::chrono::steady_clock::now();
    s = common::Sperrdatei::nehmen(sperre(1), {}, zeiten);
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, 15s);
    EXPECT_EQ(common::leseSperre(sperre(1)).token(), s.value().token());
    s.value().freigeben();
    EXPECT_TRUE(warteBis([&] { return fs::is_empty(m_freigabe->server() / "sperren"); }, 10s))
        << "left in the lock folder: " << ::testing::PrintToString(dateienUnter(m_freigabe->server() / "sperren"));
}

INSTANTIATE_TEST_SUITE_P(Versatz, FalscheUhrTest, ::testing::Values(-600, 600),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param < 0 ? std::string("TenMinutesBehind") : std::string("TenMinutesAhead");
                         });

} // namespace
} // namespace measures::ui::freigabe
