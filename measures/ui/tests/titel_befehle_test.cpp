#include "common/protokoll.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "common/testsupport/dateien.h"
#include "masterdata/ui/unterschriften_dlg.h"
#include "measures/beispieldaten.h"
#include "measures/massnahmen_aenderung.h"
#include "measures/sperren_pruefung.h"
#include "measures/startup.h"
#include "measures/titel_befehle.h"
#include "measures/ui/main_frame.h"
#include "measures/ui/massnahme_metadaten_dlg.h"
#include "measures/ui/massnahmedaten_dlg.h"
#include "measures/ui/massnahmen_app.h"
#include "measures/ui/massnahmen_view.h"
#include "measures/ui/titel_dialoge.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/core/system.h"
#include "platform/ipc/message_window.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/text.h"

#include <QLineEdit>
#include <QMenu>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

// The title and measure commands of the overview on the demo measures, as a user meets them:
// what they change reaches the measure file at once.
namespace measures::ui {
namespace {

namespace fs = std::filesystem;

// The records of a measure file: type and deleted flag, in order.
std::vector<std::pair<int, int>> saetze(const fs::path& datei)
{
    const std::string bytes = testsupport::readBytes(datei);
    std::vector<std::pair<int, int>> r;
    std::size_t pos = 0;
    while (pos + 6 <= bytes.size()) {
        const auto b = [&](std::size_t i) { return std::uint32_t(std::uint8_t(bytes[pos + i])); };
        const std::uint32_t laenge = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
        r.emplace_back(int(b(4)), int(b(5)));
        pos += 6 + laenge;
    }
    return r;
}

class TitelBefehleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_prog);
        std::string fehler;
        ASSERT_TRUE(LegeDemoDatenAn(m_prog, fehler)) << fehler;
        m_script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
        masterdata::ui::CEnumPrinters::SetQuelle([] { return std::vector<std::string>{"Drucker A", "Drucker"}; });
        Starte();
    }
    void TearDown() override
    {
        Beende();
        masterdata::ui::CEnumPrinters::SetQuelle({});
    }
    void Starte()
    {
        app = std::make_unique<CMassnahmenApp>(m_prog, platform::RegistryStore(m_prog / "registry"));
        ASSERT_TRUE(app->InitInstance());
    }
    void Beende()
    {
        if (app && app->frame())
            app->frame()->CheckProgrammeGeschlossen();
        app.reset();
    }
    CMassnahmenView& view() { return *app->view(); }
    platform::ReportListControl& liste() { return *view().listCtrl().list(); }
    fs::path massnahmen() const { return m_prog / "data" / "massnahmen"; }
    fs::path lockOrdner() const { return m_prog / "data" / "lock"; }
    void waehle(int zeile)
    {
        liste().setSelectedItem(zeile);
        view().AuswahlTimer();
    }
    std::vector<std::string> spalte0()
    {
        std::vector<std::string> r;
        for (int i = 0; i < liste().getItemCount(); ++i)
            r.push_back(liste().getItemText(i, 0));
        return r;
    }
    // The titles as the measure file holds them now.
    std::vector<std::string> titelImDatei(const std::string& name)
    {
        CMassnahme m;
        EXPECT_TRUE(m.Open((massnahmen() / name).string()));
        return m.GetTitelListe();
    }
    std::map<std::string, std::string> dateien()
    {
        std::map<std::string, std::string> r;
        for (const auto& e : fs::directory_iterator(massnahmen()))
            if (e.is_regular_file())
                r[e.path().filename().string()] = testsupport::readBytes(e.path());
        return r;
    }
    // The next rename dialog gets the name (nullptr: cancelled).
    void benenne(const char* name)
    {
        m_script.answerDialog([name](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), CTitelnamenAendernDlg::IDD);
            if (!name)
                return platform::IDCANCEL;
            d.setItemText(CTitelnamenAendernDlg::kName, name);
            d.command(platform::IDOK);
            return platform::IDOK;
        });
    }
    struct LeererTitel {
        std::string id;
        CMassnahme* massnahme;
    };
    LeererTitel leererTitelGewaehlt();
    std::vector<platform::ModalRecord> meldungen() const
    {
        std::vector<platform::ModalRecord> r;
        for (const auto& m : m_script.records())
            if (m.kind == platform::ModalKind::MessageBox)
                r.push_back(m);
        return r;
    }

    testsupport::TempFolder m_temp;
    fs::path m_prog{m_temp / "titel"};
    platform::ModalScript m_script;
    std::unique_ptr<CMassnahmenApp> app;
};

TEST_F(TitelBefehleTest, AddingATitleNamesItAndWritesItIntoTheMeasureFile)
{
    struct Fall {
        const char* name;
        bool aufklappen; // B 27 expanded first
        int zeile;       // the row the title is added on
        const char* neu; // the name given; nullptr: rename cancelled
        std::vector<std::string> danach;
        const char* datei;
    };
    const Fall faelle[] = {
        {"on a collapsed measure",
         false,
         2,
         "Neu|Titel",
         {"0|13|B 27 Ortsumgehung Neustadt", "0|8|Gewerbegebiet Nord, Halle 3", "0|1|Kanalsanierung Lindenweg",
          "1|0|Neu Titel"},
         "Kanal_Lindenweg.lor"},
        {"on a level-2 title",
         true,
         3,
         "Schicht 1",
         {"0|13|B 27 Ortsumgehung Neustadt", "1|7|Abschnitt 1", cp1252<"2|4|Dammschüttung">, "2|3|Planum",
          "3|0|Schicht 1", "1|5|Abschnitt 2", "2|5|Bodenaustausch", "0|8|Gewerbegebiet Nord, Halle 3",
          "0|1|Kanalsanierung Lindenweg"},
         "B27_Ortsumgehung.lor"},
        {"on a title with sub-titles, before them",
         true,
         1,
         "Vorweg",
         {"0|13|B 27 Ortsumgehung Neustadt", "1|7|Abschnitt 1", "2|0|Vorweg", cp1252<"2|4|Dammschüttung">, "2|3|Planum",
          "1|5|Abschnitt 2", "2|5|Bodenaustausch", "0|8|Gewerbegebiet Nord, Halle 3", "0|1|Kanalsanierung Lindenweg"},
         "B27_Ortsumgehung.lor"},
        {"with the rename cancelled",
         true,
         1,
         nullptr,
         {"0|13|B 27 Ortsumgehung Neustadt", "1|7|Abschnitt 1", cp1252<"2|4|Dammschüttung">, "2|3|Planum",
          "1|5|Abschnitt 2", "2|5|Bodenaustausch", "0|8|Gewerbegebiet Nord, Halle 3", "0|1|Kanalsanierung Lindenweg"},
         "B27_Ortsumgehung.lor"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Beende();
        fs::remove_all(m_prog);
        std::string fehler;
        ASSERT_TRUE(LegeDemoDatenAn(m_prog, fehler));
        Starte();
        if (f.aufklappen)
            view().ToggleAufgeklappt(0);
        waehle(f.zeile);
        const auto vorher = titelImDatei(f.datei);
        m_script.answerDialog([&](platform::Dialog& d) {
            // While the rename dialog is open the new title stands below its parent, unnamed.
            EXPECT_EQ(d.itemText(CTitelnamenAendernDlg::kName), kUnbenannterTitel);
            // Selected: the name the user types replaces it.
            const auto* feld = dynamic_cast<const QLineEdit*>(d.item(CTitelnamenAendernDlg::kName));
            EXPECT_TRUE(feld && feld->selectedText() == feld->text());
            EXPECT_EQ(liste().getItemText(f.zeile + 1, 0).substr(1), "|0|" + std::string(kUnbenannterTitel));
            if (!f.neu)
                return platform::IDCANCEL;
            d.setItemText(CTitelnamenAendernDlg::kName, f.neu);
            d.command(platform::IDOK);
            return platform::IDOK;
        });
        view().command(32803);
        EXPECT_EQ(spalte0(), f.danach);
        EXPECT_TRUE(meldungen().empty()) << "no question, no message";
        const auto danach = titelImDatei(f.datei);
        if (!f.neu) {
            EXPECT_EQ(danach, vorher);
            continue;
        }
        ASSERT_EQ(danach.size(), vorher.size() + 1);
        const std::string id = TitelTeile(view().liste().GetInfo(f.zeile + 1).titelID)[0];
        EXPECT_EQ(id.size(), 12u);
        EXPECT_NE(
            std::find_if(danach.begin(), danach.end(),
                         [&](const std::string& e) { return e.rfind(id + "|" + BereinigeTitelname(f.neu), 0) == 0; }),
            danach.end());
    }
}

TEST_F(TitelBefehleTest, TheButtonsOfTheChosenRowWaitForOne)
{
    const int zeilenbefehle[] = {102, 104, 105, 107}; // title, open, measure data, defaults
    ASSERT_LT(view().selectedRow(), 0) << "nothing is chosen at the first start";
    for (int id : zeilenbefehle)
        EXPECT_FALSE(view().item(id)->isEnabled()) << id;
    EXPECT_TRUE(view().item(101)->isEnabled()) << "a new measure needs no row";
    liste().setSelectedItem(1);
    for (int id : zeilenbefehle)
        EXPECT_TRUE(view().item(id)->isEnabled()) << id << " at once, before the selection is shown";
    Beende();
    Starte();
    ASSERT_EQ(view().selectedRow(), 1) << "the chosen row comes back at the next start";
    for (int id : zeilenbefehle)
        EXPECT_TRUE(view().item(id)->isEnabled()) << id;
}

TEST_F(TitelBefehleTest, TwoTitlesAddedInOneSecondGetTwoIdentifiers)
{
    waehle(2);
    benenne("Erster");
    view().command(32803);
    waehle(2);
    benenne("Zweiter");
    view().command(102); // the button runs the same command
    const auto titel = titelImDatei("Kanal_Lindenweg.lor");
    ASSERT_EQ(titel.size(), 2u);
    EXPECT_NE(TitelTeile(titel[0])[0], TitelTeile(titel[1])[0]);
    EXPECT_EQ(TitelTeile(titel[0])[1], "Zweiter");
}

TEST_F(TitelBefehleTest, RemovingAndRenamingRefuseWhatTheyMustNotChange)
{
    // Kanal gets "Leer" with the sub-title "Unter".
    waehle(2);
    benenne("Leer");
    view().command(32803);
    waehle(3);
    benenne("Unter");
    view().command(32803);
    view().ToggleAufgeklappt(0);
    ASSERT_EQ(spalte0().back(), "2|0|Unter");
    const int leer = liste().getItemCount() - 2;
    const auto start = dateien();
    struct Fall {
        const char* name;
        int zeile;
        int befehl;
        const char* text;
        const char* caption;
    };
    const Fall faelle[] = {
        {"rename the measure", 0, 32820, kMassnahmeUmbenennen, kTitelUmbenennenCaption},
        {"remove the measure", 0, 32804, kMassnahmeNichtEntfernbar, kTitelEntfernenCaption},
        {"remove a title with protocols", 1, 32804, kTitelHatProtokolle, kTitelEntfernenCaption},
        {"remove a title with only empty sub-titles", leer, 32804, kTitelHatUntertitel, kTitelEntfernenCaption},
    };
    for (const Fall& f : faelle) {
        waehle(f.zeile);
        const auto zeilen = spalte0();
        m_script.answerMessageBox(platform::IDOK);
        view().command(f.befehl);
        ASSERT_FALSE(meldungen().empty()) << f.name;
        EXPECT_EQ(meldungen().back().text, f.text) << f.name;
        EXPECT_EQ(meldungen().back().caption, f.caption) << f.name;
        EXPECT_EQ(meldungen().back().type, platform::MB_ICONEXCLAMATION) << f.name;
        EXPECT_EQ(spalte0(), zeilen) << f.name;
    }
    // The question: anything but Yes keeps the title.
    for (int antwort : {platform::IDNO, platform::IDCANCEL}) {
        waehle(leer + 1);
        m_script.answerMessageBox(antwort);
        view().command(32804);
        EXPECT_EQ(meldungen().back().text, kTitelEntfernenFrage);
        EXPECT_EQ(meldungen().back().type, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
        EXPECT_EQ(spalte0().back(), "2|0|Unter");
    }
    EXPECT_EQ(dateien(), start) << "nothing was written";
    waehle(leer + 1);
    m_script.answerMessageBox(platform::IDYES);
    view().command(32804);
    EXPECT_EQ(spalte0().back(), "1|0|Leer");
    EXPECT_EQ(view().selectedRow(), leer) << "the row above is selected";
    const auto titel = titelImDatei("Kanal_Lindenweg.lor");
    ASSERT_EQ(titel.size(), 1u);
    EXPECT_EQ(TitelTeile(titel[0])[1], "Leer");

    // A rename is written at once, and a cancelled one changes nothing.
    waehle(leer);
    benenne(nullptr);
    view().command(32820);
    EXPECT_EQ(titelImDatei("Kanal_Lindenweg.lor"), titel);
    benenne("Voll|Leer");
    view().command(32820);
    EXPECT_EQ(spalte0().back(), "1|0|Voll Leer");
    EXPECT_EQ(TitelTeile(titelImDatei("Kanal_Lindenweg.lor")[0])[1], "Voll Leer");
    // The path of the selected title above the list shows the new name at once.
    EXPECT_NE(view().itemText(213).find("Voll Leer"), std::string::npos) << view().itemText(213);
    EXPECT_EQ(view().itemText(213).find("--> Leer"), std::string::npos) << view().itemText(213);
}

TEST_F(TitelBefehleTest, RemovingATitleAnotherWorkstationFiledAProtocolUnderIsRefused)
{
    waehle(2);
    benenne("Leer");
    view().command(32803);
    const fs::path datei = massnahmen() / "Kanal_Lindenweg.lor";
    const std::string id = TitelTeile(titelImDatei("Kanal_Lindenweg.lor").at(0))[0];
    // Another workstation saves a protocol under it; this overview never heard of it.
    common::CProtokoll p;
    ASSERT_TRUE(p.Init("PX", id, "1011"));
    ASSERT_TRUE(AendereMassnahmenDatei(datei, SchreibUmgebung{lockOrdner(), common::sperrZeiten(), nullptr},
                                       [&](MassnahmenBild& bild) {
                                           bild.HaengeProtokollAn("PX", p.WriteXml());
                                           return true;
                                       }));
    waehle(3);
    m_script.answerMessageBox(platform::IDYES);
    m_script.answerMessageBox(platform::IDOK);
    view().command(32804);
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_EQ(meldungen().back().text, kTitelHatProtokolle);
    EXPECT_EQ(spalte0().back(), "1|0|Leer") << "the title is listed again";
    ASSERT_EQ(titelImDatei("Kanal_Lindenweg.lor").size(), 1u);
    CMassnahme m;
    ASSERT_TRUE(m.Open(datei.string()));
    EXPECT_EQ(m.CountProtokolleUnterTitel(id), 1);
}

// Adds the empty title "Leer" under the measure Kanal Lindenweg and chooses it; gives its id and
// the measure.
TitelBefehleTest::LeererTitel TitelBefehleTest::leererTitelGewaehlt()
{
    waehle(2);
    benenne("Leer");
    view().command(32803);
    LeererTitel titel{TitelTeile(titelImDatei("Kanal_Lindenweg.lor").at(0))[0], view().liste().GetInfo(2).massnahme};
    waehle(3);
    return titel;
}

// A protocol overview of this workstation files a protocol under the title while the question is
// open: "Ja" is answered with the reason, not dropped without a word.
TEST_F(TitelBefehleTest, RemovingATitleThatGotAProtocolDuringTheQuestionSaysWhy)
{
    const LeererTitel titel = leererTitelGewaehlt();
    m_script.answerMessageBox([&] {
        auto p = std::make_unique<common::CProtokoll>();
        EXPECT_TRUE(p->Init("PX", titel.id, "1011"));
        EXPECT_TRUE(titel.massnahme->AddProtokoll(std::move(p)));
        return platform::IDYES;
    });
    m_script.answerMessageBox(platform::IDOK);
    view().command(32804);
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_EQ(meldungen().back().text, kTitelHatProtokolle);
    EXPECT_EQ(spalte0().back(), "1|1|Leer");
    EXPECT_EQ(titelImDatei("Kanal_Lindenweg.lor").size(), 1u);
}

// The title was removed meanwhile (another workstation; this overview learnt it with an action)
// while the question was open: "Ja" finds it gone as asked, and no reason is made up.
TEST_F(TitelBefehleTest, RemovingATitleThatWentDuringTheQuestionIsDone)
{
    const LeererTitel titel = leererTitelGewaehlt();
    m_script.answerMessageBox([&] {
        EXPECT_TRUE(titel.massnahme->RemoveTitel(titel.id));
        return platform::IDYES;
    });
    view().command(32804);
    EXPECT_EQ(meldungen().size(), 1u) << "the question only";
    EXPECT_NE(spalte0().back(), "1|0|Leer");
}

TEST_F(TitelBefehleTest, ResortIsRefusedWhileProtocolWindowsAreOpenOrWithOneTitle)
{
    // Only a measure row can be re-sorted.
    view().ToggleAufgeklappt(1);
    waehle(2);
    EXPECT_FALSE(view().isCommandEnabled(32834));
    waehle(1);
    EXPECT_TRUE(view().isCommandEnabled(32834));
    QMenu* menu = view().KontextMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> texte;
    for (QAction* a : menu->actions())
        texte.push_back(a->isSeparator() ? "-" : platform::fromQt(a->text()));
    EXPECT_EQ(texte, (std::vector<std::string>{cp1252<"&Titel hinzufügen">, "Titel entfernen", "Titel umbenennen",
                                               cp1252<"&Öffnen">, "-", "Titelbaum umsortieren..."}));
    delete menu;

    for (const char* fenster : {"Lor Protokolle - Gewerbegebiet", "Titel: 0001 Proctor"}) {
        platform::MessageWindow offen(std::string(fenster).rfind("Lor", 0) == 0 ? "lor1_class" : "lor2_class", fenster);
        ASSERT_TRUE(offen.open());
        m_script.answerMessageBox(platform::IDOK);
        view().command(32834);
        EXPECT_EQ(meldungen().back().text, kUebersichtenSchliessen);
        EXPECT_EQ(meldungen().back().caption, "Achtung!");
    }
    const std::size_t n = m_script.records().size();
    waehle(4); // Kanal, no title
    m_script.answerMessageBox(platform::IDOK);
    view().command(32834);
    EXPECT_EQ(meldungen().back().text, kZweiTitelNoetig);
    EXPECT_EQ(meldungen().back().caption, kZweiTitelNoetig);
    EXPECT_EQ(meldungen().back().type, platform::MB_ICONINFORMATION);
    EXPECT_EQ(m_script.records().size(), n + 1) << "no dialog opened";

    // Gewerbegebiet: Hallensohle moved above Baugrube, in the list and in the measure file.
    waehle(1);
    m_script.answerDialog([](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CTitelVerschiebenDlg&>(d);
        dlg.Liste()->setCurSel(1);
        d.command(CTitelVerschiebenDlg::kHoch);
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view().command(32834);
    EXPECT_EQ(spalte0()[2], "1|2|Hallensohle");
    EXPECT_EQ(spalte0()[3], "1|6|Baugrube");
    const auto titel = titelImDatei("Gewerbegebiet_Nord.lor");
    ASSERT_EQ(titel.size(), 2u);
    EXPECT_EQ(TitelTeile(titel[0])[1], "Hallensohle");
    // Cancelled: nothing changes.
    m_script.answerDialog([](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CTitelVerschiebenDlg&>(d);
        dlg.Liste()->setCurSel(1);
        d.command(CTitelVerschiebenDlg::kHoch);
        return platform::IDCANCEL;
    });
    view().command(32834);
    EXPECT_EQ(titelImDatei("Gewerbegebiet_Nord.lor"), titel);
    EXPECT_EQ(spalte0()[2], "1|2|Hallensohle");
}

TEST_F(TitelBefehleTest, EveryStructuralCommandIsRefusedWhileLorRunsElsewhere)
{
    view().ToggleAufgeklappt(0);
    auto andere = NimmHauptsperre(HauptsperrePfad(lockOrdner().string(), "ANDERER-PC", "schulz"), "ANDERER-PC",
                                  "schulz", "2024-05-01 08:00");
    ASSERT_TRUE(andere && andere.value().gehalten());
    const auto start = dateien();
    for (int befehl : {32803, 102, 32804, 32820, 32834, 101, 105, 107}) {
        waehle(befehl == 32834 ? 0 : 1);
        m_script.answerMessageBox(platform::IDOK);
        const std::size_t n = m_script.records().size();
        view().command(befehl);
        ASSERT_EQ(m_script.records().size(), n + 1) << befehl << ": the refusal alone";
        EXPECT_NE(meldungen().back().text.find(kAndereLorProgramme), std::string::npos) << befehl;
        EXPECT_NE(meldungen().back().text.find("Computer: ANDERER-PC, User: schulz"), std::string::npos);
    }
    EXPECT_EQ(dateien(), start);
}

TEST_F(TitelBefehleTest, AChangeMadeWhileAnotherWorkstationWritesTheMeasureGoesWithTheNextOne)
{
    // Short waits for the measure lock, as the test runs of the programs have them.
    struct KurzeWartezeit {
        KurzeWartezeit()
        {
            ::setenv("LOR_TEST_DRIVER", "1", 1);
            ::setenv("LOR_TEST_SPERRE_WARTEN_MS", "300", 1);
        }
        ~KurzeWartezeit()
        {
            ::unsetenv("LOR_TEST_SPERRE_WARTEN_MS");
            ::unsetenv("LOR_TEST_DRIVER");
        }
    } kurz;
    Beende();
    Starte();
    view().ToggleAufgeklappt(1);
    const fs::path datei = massnahmen() / "Gewerbegebiet_Nord.lor";
    const auto vorher = titelImDatei("Gewerbegebiet_Nord.lor");
    {
        auto gehalten = common::Sperrdatei::nehmen(
            MassnahmenSperrPfad(datei, SchreibUmgebung{lockOrdner(), common::sperrZeiten(), nullptr}), {});
        ASSERT_TRUE(gehalten);
        waehle(2);
        benenne("Grube");
        m_script.answerMessageBox(platform::IDOK);
        view().command(32820);
        ASSERT_EQ(meldungen().size(), 1u);
        EXPECT_NE(meldungen()[0].text.find(cp1252<"gerade an einem anderen Arbeitsplatz geändert wird">),
                  std::string::npos);
        EXPECT_EQ(titelImDatei("Gewerbegebiet_Nord.lor"), vorher) << "nothing written while the lock is held";
        EXPECT_EQ(spalte0()[2], "1|6|Grube") << "the change stays here";
    }
    waehle(3);
    benenne("Sohle");
    view().command(32820);
    const auto titel = titelImDatei("Gewerbegebiet_Nord.lor");
    ASSERT_EQ(titel.size(), 2u);
    EXPECT_EQ(TitelTeile(titel[0])[1], "Grube");
    EXPECT_EQ(TitelTeile(titel[1])[1], "Sohle");
    Beende();
}

TEST_F(TitelBefehleTest, NewMeasureIsCreatedAsFileAndCopyAndListedLast)
{
    const auto anlegen = [&](const char* name, const char* erwarteteBasis, bool ok) {
        m_script.answerDialog([=](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), CNeueMassnahmeAnlegenDlg::IDD);
            d.setItemText(CNeueMassnahmeAnlegenDlg::kName, name);
            EXPECT_EQ(d.itemText(CNeueMassnahmeAnlegenDlg::kBasis), erwarteteBasis);
            d.setItemText(CNeueMassnahmeAnlegenDlg::kPraefix, "4711");
            if (!ok)
                return platform::IDCANCEL;
            d.command(platform::IDOK);
            return platform::IDOK;
        });
        view().command(101);
    };
    // Left by an earlier measure of that file name.
    const fs::path runtime = m_prog / "data" / "runtime";
    testsupport::writeBytes(runtime / "bezugsProctor.[Strae123Nord.lor]", "[0001-PV][alt][]\r\n");
    const auto start = dateien();
    anlegen(cp1252<"Straße 12/3 Nord">, "Strae123Nord", false);
    EXPECT_EQ(dateien(), start) << "Cancel writes nothing";
    EXPECT_EQ(liste().getItemCount(), 3);

    anlegen(cp1252<"Straße 12/3 Nord">, "Strae123Nord", true);
    ASSERT_EQ(liste().getItemCount(), 4);
    EXPECT_EQ(liste().getItemText(3, 0), cp1252<"0|0|Straße 12/3 Nord">);
    EXPECT_EQ(view().selectedRow(), 3);
    const fs::path datei = massnahmen() / "Strae123Nord.lor";
    const fs::path kopie = view().liste().GetInfo(3).massnahme->GetDateipfad();
    EXPECT_EQ(kopie.parent_path(), massnahmen());
    EXPECT_EQ(saetze(kopie),
              (std::vector<std::pair<int, int>>{{0, 0}, {2, 1}, {3, 1}, {6, 1}, {2, 0}, {3, 0}, {6, 0}}));
    EXPECT_EQ(saetze(datei), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {3, 0}, {6, 0}}));
    CMassnahme gelesen;
    ASSERT_TRUE(gelesen.Open(datei.string()));
    EXPECT_EQ(gelesen.GetMetadatum("protNrPraefix"), "4711");
    EXPECT_TRUE(fs::exists(m_prog / "data" / "runtime" /
                           ("protNrn." + view().liste().GetInfo(3).massnahme->GetMetadatum("ID"))));
    // The editors' reference choices of the new measure offer no protocol, and say nothing of a
    // missing file.
    for (const char* bezug : {"bezugsProctor.[Strae123Nord.lor]", "bezugsPlattendruck.[Strae123Nord.lor]"}) {
        ASSERT_TRUE(fs::exists(runtime / bezug)) << bezug;
        EXPECT_EQ(testsupport::readBytes(runtime / bezug), "") << bezug;
    }

    // The same name again: the next free one is proposed.
    anlegen(cp1252<"Straße 12/3 Nord">, "Strae123Nord_", true);
    ASSERT_EQ(liste().getItemCount(), 5);
    EXPECT_TRUE(fs::exists(massnahmen() / "Strae123Nord_.lor"));
    EXPECT_NE(view().liste().GetInfo(3).massnahme->GetLaufID(), view().liste().GetInfo(4).massnahme->GetLaufID());

    // A title of the new measure goes into its measure file at once.
    waehle(3);
    benenne("Damm");
    view().command(32803);
    ASSERT_EQ(titelImDatei("Strae123Nord.lor").size(), 1u);
}

TEST_F(TitelBefehleTest, NewMeasureThatCannotBeCreatedAddsNoRow)
{
    m_script.answerDialog([&](platform::Dialog& d) {
        d.setItemText(CNeueMassnahmeAnlegenDlg::kName, "Damm");
        d.setItemText(CNeueMassnahmeAnlegenDlg::kPraefix, "123");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    m_script.answerMessageBox(platform::IDOK);
    // Something in the way of the measure file as it is written.
    const fs::path imWeg =
        massnahmen() / ("Damm.lor.neu." + platform::computerName() + "." + std::to_string(::getpid()));
    fs::create_directories(imWeg);
    testsupport::writeBytes(imWeg / "im Weg", "x");
    // The dialog comes back with what was typed; here the user gives up.
    std::string name, praefix;
    m_script.answerDialog([&](platform::Dialog& d) {
        name = d.itemText(CNeueMassnahmeAnlegenDlg::kName);
        praefix = d.itemText(CNeueMassnahmeAnlegenDlg::kPraefix);
        return platform::IDCANCEL;
    });
    const auto start = dateien();
    view().command(101);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_NE(meldungen()[0].text.find("\"Damm.lor\" konnte nicht angelegt werden"), std::string::npos);
    EXPECT_EQ(name, "Damm");
    EXPECT_EQ(praefix, "123");
    EXPECT_EQ(liste().getItemCount(), 3);
    EXPECT_EQ(dateien(), start);
    EXPECT_TRUE(m_script.allAnswered());
}

// A data folder whose name holds umlauts (UTF-8 in the file system) shows them in the path, which
// is the measure file's and not that of the working copy the overview reads.
TEST_F(TitelBefehleTest, MeasureDataShowTheMeasureFilePathWithItsUmlauts)
{
    Beende();
    const fs::path daten = m_prog / "Pr\xc3\xbc"
                                    "fstelle S\xc3\xbc"
                                    "d";
    fs::rename(m_prog / "data", daten);
    testsupport::writeBytes(m_prog / "datapfad.dat", daten.string() + "\n");
    Starte();
    waehle(0);
    std::string pfad;
    m_script.answerDialog([&](platform::Dialog& d) {
        pfad = d.itemText(1110);
        return platform::IDCANCEL;
    });
    view().command(105);
    EXPECT_EQ(pfad.rfind(platform::nativeToCp1252(m_prog.string()) + cp1252<"/Prüfstelle Süd/massnahmen/">, 0), 0u)
        << pfad;
    const CMassnahme* m = view().liste().GetInfo(0).massnahme;
    EXPECT_EQ(pfad.substr(pfad.rfind('/') + 1), platform::nativeToCp1252(m->GetDateiname()));
    EXPECT_NE(pfad, platform::nativeToCp1252(m->GetDateipfad()));
    EXPECT_TRUE(fs::is_regular_file(platform::cp1252ToNative(pfad))) << pfad;
}

TEST_F(TitelBefehleTest, MeasureDataAndSignatureOfATitleRowsMeasure)
{
    view().ToggleAufgeklappt(0);
    waehle(2); // a title of B 27
    const auto start = dateien();
    // Further notes with bare line feeds are shown with CR LF.
    view().liste().GetInfo(0).massnahme->SetMetadatum("weitereNotiz", "Alt 1\nAlt 2\r\nAlt 3");
    m_script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.itemText(1097), "Alt 1\r\nAlt 2\r\nAlt 3");
        return platform::IDCANCEL;
    });
    view().command(105);
    EXPECT_EQ(dateien(), start) << "Cancel changes nothing";

    m_script.answerDialog([&](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), CNeueMassnahmeDlg::IDD);
        EXPECT_EQ(d.itemText(40202), "B 27 Ortsumgehung Neustadt");
        EXPECT_EQ(d.itemText(40304), "A-2024-117");
        EXPECT_EQ(d.itemText(1111), "");
        d.setItemText(40304, "A-2024-118|x");
        d.setItemText(1097, "Zeile 1\r\nZeile 2");
        m_script.answerDialog([](platform::Dialog& u) {
            auto& dlg = dynamic_cast<masterdata::ui::CUnterschriftenBMPDlg&>(u);
            EXPECT_EQ(dlg.ListCtrl()->getItemCount(), 2);
            u.setItemText(masterdata::ui::CUnterschriftenBMPDlg::kPfad, "/u/sig.bmp");
            dlg.ListCtrl()->setCheck(0, true);
            u.command(platform::IDOK);
            return platform::IDOK;
        });
        d.command(CNeueMassnahmeDlg::kUnterschrift);
        EXPECT_EQ(d.itemText(1111), "/u/sig.bmp");
        d.command(CNeueMassnahmeDlg::kEintragen);
        return platform::IDOK;
    });
    view().command(105);
    EXPECT_TRUE(meldungen().empty());
    CMassnahme gelesen;
    ASSERT_TRUE(gelesen.Open((massnahmen() / "B27_Ortsumgehung.lor").string()));
    EXPECT_EQ(gelesen.GetMetadatum("auftragnr"), "A-2024-118 x");
    EXPECT_EQ(gelesen.GetMetadatum("weitereNotiz"), "Zeile 1\r\nZeile 2");
    EXPECT_EQ(gelesen.GetMetadatum("bezeichnung"), "B 27 Ortsumgehung Neustadt");
    EXPECT_EQ(testsupport::readBytes(m_prog / "db" / "unterschriften" / "[B27_Ortsumgehung.lor].unterschrift"),
              "/u/sig.bmp\xbf"
              "Drucker A\r\n");
    EXPECT_EQ(liste().getItemText(0, 4), "A-2024-118 x");

    // Another workstation chooses another signature while this one edits the measure data
    // without touching the signature: that choice stays.
    const fs::path unterschrift = m_prog / "db" / "unterschriften" / "[B27_Ortsumgehung.lor].unterschrift";
    m_script.answerDialog([&](platform::Dialog& d) {
        EXPECT_EQ(d.itemText(1111), "/u/sig.bmp");
        testsupport::writeBytes(unterschrift, "/u/andere.bmp\r\n");
        d.setItemText(40304, "A-2");
        d.command(CNeueMassnahmeDlg::kEintragen);
        return platform::IDOK;
    });
    view().command(105);
    EXPECT_TRUE(meldungen().empty());
    EXPECT_EQ(testsupport::readBytes(unterschrift), "/u/andere.bmp\r\n");
    ASSERT_TRUE(gelesen.Open((massnahmen() / "B27_Ortsumgehung.lor").string()));
    EXPECT_EQ(gelesen.GetMetadatum("auftragnr"), "A-2");

    // A signature file that cannot be written is reported, the measure data are stored all the
    // same.
    fs::remove_all(m_prog / "db" / "unterschriften");
    testsupport::writeBytes(m_prog / "db" / "unterschriften", "keine Ordner");
    m_script.answerDialog([&](platform::Dialog& d) {
        d.setItemText(40304, "A-3");
        m_script.answerDialog([](platform::Dialog& u) {
            u.setItemText(masterdata::ui::CUnterschriftenBMPDlg::kPfad, "/u/sig.bmp");
            u.command(platform::IDOK);
            return platform::IDOK;
        });
        d.command(CNeueMassnahmeDlg::kUnterschrift);
        m_script.answerMessageBox(platform::IDOK);
        d.command(CNeueMassnahmeDlg::kEintragen);
        return platform::IDOK;
    });
    view().command(105);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_NE(meldungen()[0].text.find("Unterschriften-Datei"), std::string::npos);
    ASSERT_TRUE(gelesen.Open((massnahmen() / "B27_Ortsumgehung.lor").string()));
}

TEST_F(TitelBefehleTest, TextsTooLongForTheMeasureFileAreRefusedAndChangeNothing)
{
    // A record holds at most 16383 bytes: such a change could never be written, and kept as a
    // pending change it would keep every protocol save of the measure out.
    const std::string lang(17000, 'x');
    struct Fall {
        const char* name;
        int befehl;
        std::function<void(platform::Dialog&)> eingabe;
    };
    const Fall faelle[] = {
        {"title name", 32820,
         [&](platform::Dialog& d) {
             d.setItemText(CTitelnamenAendernDlg::kName, lang);
             d.command(platform::IDOK);
         }},
        {"further notes", 105,
         [&](platform::Dialog& d) {
             d.setItemText(1097, lang);
             d.command(CNeueMassnahmeDlg::kEintragen);
         }},
        {"defaults", 107,
         [&](platform::Dialog& d) {
             d.setItemText(CMassnahmeMetadatenDlg::kWert, lang);
             d.command(platform::IDOK);
         }},
    };
    view().ToggleAufgeklappt(0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        waehle(1); // title "Abschnitt 1" of B 27
        const auto start = dateien();
        const auto vorher = spalte0();
        CMassnahme& m = *view().liste().GetInfo(1).massnahme;
        const auto metadaten = m.GetMetadatenAlle();
        const auto vorgaben = m.GetVorgaben();
        const auto titel = m.GetTitelListe();
        const std::size_t bisher = meldungen().size();
        m_script.answerDialog([&](platform::Dialog& d) {
            f.eingabe(d);
            return platform::IDOK;
        });
        m_script.answerMessageBox(platform::IDOK);
        view().command(f.befehl);
        ASSERT_EQ(meldungen().size(), bisher + 1);
        EXPECT_NE(meldungen().back().text.find("zu lang"), std::string::npos) << meldungen().back().text;
        EXPECT_EQ(dateien(), start);
        EXPECT_EQ(spalte0(), vorher);
        EXPECT_EQ(m.GetMetadatenAlle(), metadaten);
        EXPECT_EQ(m.GetVorgaben(), vorgaben);
        EXPECT_EQ(m.GetTitelListe(), titel);
        EXPECT_FALSE(m.HasPendingChanges());
    }
}

TEST_F(TitelBefehleTest, NotesTypedInTheViewReachTheMeasureFileAndTooLongInputIsNotTaken)
{
    view().ToggleAufgeklappt(0);
    auto* notiz = view().control<platform::MultiLineEditControl>(112);
    auto* titelNotiz = view().control<platform::MultiLineEditControl>(114);
    ASSERT_TRUE(notiz && titelNotiz);
    waehle(1); // title "Abschnitt 1" of B 27
    // A no-break space stays one (the edit's plain text would make it a blank).
    notiz->setPlainText(platform::toQt(cp1252<"Maßnahme\u00a01">));
    titelNotiz->setPlainText(platform::toQt(cp1252<"Zeile\u00a01\nZeile 2">));
    waehle(0); // leaving the row writes what was typed there
    CMassnahme gelesen;
    ASSERT_TRUE(gelesen.Open((massnahmen() / "B27_Ortsumgehung.lor").string()));
    EXPECT_EQ(gelesen.GetMetadatum("notiz"), cp1252<"Maßnahme\u00a01">);
    std::string name, level, text;
    ASSERT_TRUE(gelesen.GetTitel(liste().getItemText(1, 7), name, level, text));
    EXPECT_EQ(text, cp1252<"Zeile\u00a01{{{LF}}}Zeile 2">);
    waehle(1);
    EXPECT_EQ(platform::fromQt(platform::plainText(*titelNotiz)), cp1252<"Zeile\u00a01\nZeile 2">);
    EXPECT_TRUE(meldungen().empty());

    // Input that would make a record too long is not taken: the note stays as it was.
    const std::string lang(17000, 'x');
    const auto start = dateien();
    for (auto* edit : {notiz, titelNotiz}) {
        const std::string vorher = platform::fromQt(edit->toPlainText());
        m_script.answerMessageBox(platform::IDOK);
        edit->setPlainText(platform::toQt(vorher + lang));
        EXPECT_EQ(platform::fromQt(edit->toPlainText()), vorher);
    }
    waehle(0);
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_NE(meldungen()[0].text.find("zu lang"), std::string::npos);
    EXPECT_EQ(dateien(), start);
    EXPECT_FALSE(view().liste().GetInfo(0).massnahme->HasPendingChanges());
}

// A title note holding "|" stays whole: shown again when its title is chosen again, and written
// back as typed by a rename, a move in the re-sort dialog and a restart.
TEST_F(TitelBefehleTest, TitleNotesWithBarsStayWholeThroughRenameResortAndRestart)
{
    view().ToggleAufgeklappt(0);
    auto* titelNotiz = view().control<platform::MultiLineEditControl>(114);
    ASSERT_TRUE(titelNotiz);
    // Rows 2 and 3: "Dammschüttung" and "Planum", the sub-titles of "Abschnitt 1".
    const std::map<int, std::string> notizen = {{2, " Lage 1|2"}, {3, "Planum vor Frostschutz, Achse 3|4 links"}};
    std::map<std::string, std::string> erwartet; // title identifier, note
    for (const auto& [zeile, text] : notizen) {
        waehle(zeile);
        erwartet[liste().getItemText(zeile, 7)] = text;
        titelNotiz->setPlainText(platform::toQt(text));
    }
    waehle(0);
    const auto pruefe = [&](const char* wann) {
        CMassnahme gelesen;
        ASSERT_TRUE(gelesen.Open((massnahmen() / "B27_Ortsumgehung.lor").string()));
        for (const auto& [id, text] : erwartet) {
            std::string name, level, notiz;
            ASSERT_TRUE(gelesen.GetTitel(id, name, level, notiz)) << wann;
            EXPECT_EQ(notiz, text) << wann;
        }
        std::size_t gezeigt = 0;
        for (int zeile = 1; zeile < liste().getItemCount(); ++zeile) {
            const auto it = erwartet.find(liste().getItemText(zeile, 7));
            if (it == erwartet.end())
                continue;
            waehle(zeile);
            auto* edit = view().control<platform::MultiLineEditControl>(114);
            EXPECT_EQ(platform::fromQt(platform::plainText(*edit)), it->second) << wann;
            ++gezeigt;
        }
        EXPECT_EQ(gezeigt, erwartet.size()) << wann;
    };
    pruefe("typed");
    waehle(3);
    benenne("Planum Achse 3");
    view().command(32820);
    pruefe("renamed");
    m_script.answerDialog([](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CTitelVerschiebenDlg&>(d);
        dlg.Liste()->setCurSel(1);
        d.command(CTitelVerschiebenDlg::kRunter);
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    waehle(1);
    view().command(32834);
    EXPECT_EQ(TitelTeile(titelImDatei("B27_Ortsumgehung.lor").at(2))[1], cp1252<"Dammschüttung">) << "moved below";
    pruefe("re-sorted");
    Beende();
    Starte();
    pruefe("restarted");
    EXPECT_TRUE(meldungen().empty());
}

// A note that cannot reach the measure file: the message says why, so that the user can see to it.
TEST_F(TitelBefehleTest, ANoteThatCannotBeWrittenSaysWhy)
{
    view().ToggleAufgeklappt(0);
    auto* notiz = view().control<platform::MultiLineEditControl>(112);
    ASSERT_TRUE(notiz);
    const fs::path datei = massnahmen() / "B27_Ortsumgehung.lor";
    const std::string heil = testsupport::readBytes(datei);
    const struct {
        std::function<void()> verderben;
        std::string grund;
    } faelle[] = {
        {[&] {
             fs::remove(datei);
             fs::create_directory(datei);
         },
         common::kGrundOrdner},
        // A record cut short at the end (a copy broken off, a disk error).
        {[&] {
             testsupport::writeBytes(datei, heil + std::string("\xff\x00\x00\x00\x01\x00"
                                                               "abc",
                                                               9));
         },
         common::kGrundMassnahmendateiBeschaedigt},
    };
    int n = 0;
    for (const auto& f : faelle) {
        f.verderben();
        waehle(1);
        notiz->setPlainText(platform::toQt("Neu " + std::to_string(++n)));
        m_script.answerMessageBox(platform::IDOK);
        waehle(0);
        ASSERT_FALSE(meldungen().empty());
        EXPECT_NE(meldungen().back().text.find(cp1252<" konnte nicht in die Maßnahmendatei geschrieben werden.\n"> +
                                               f.grund + "\nSie bleibt in der Arbeitskopie"),
                  std::string::npos)
            << meldungen().back().text;
        fs::remove_all(datei);
        testsupport::writeBytes(datei, heil);
    }
    EXPECT_EQ(meldungen().size(), 2u);
}

TEST_F(TitelBefehleTest, DefaultsAreWrittenOnlyWhenChanged)
{
    waehle(0);
    const auto start = dateien();
    m_script.answerDialog([](platform::Dialog& d) {
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view().command(107);
    EXPECT_EQ(dateien(), start) << "OK without a change writes nothing";
    m_script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), CMassnahmeMetadatenDlg::IDD);
        d.setItemText(CMassnahmeMetadatenDlg::kWert, "Abschnitt 7  ");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view().command(107);
    CMassnahme gelesen;
    ASSERT_TRUE(gelesen.Open((massnahmen() / "B27_Ortsumgehung.lor").string()));
    EXPECT_EQ(gelesen.GetVorgabe("BEREICH"), "Abschnitt 7");
    const std::string id = view().liste().GetInfo(0).massnahme->GetMetadatum("ID");
    EXPECT_NE(testsupport::readBytes(m_prog / "data" / "runtime" / ("vorgabedaten." + id)).find("Abschnitt 7"),
              std::string::npos);
}

// Another workstation writes the measure's note, a title note and a default after this overview
// read the measure. Each is shown as the measure file holds it before it can be typed over: the
// notes when their field is entered, the defaults when their dialog opens.
TEST_F(TitelBefehleTest, NotesAndDefaultsAnotherWorkstationWroteAreShownBeforeTheyAreTypedOver)
{
    view().ToggleAufgeklappt(0);
    auto* notiz = view().control<platform::MultiLineEditControl>(112);
    auto* titelNotiz = view().control<platform::MultiLineEditControl>(114);
    ASSERT_TRUE(notiz && titelNotiz && notiz->notify && titelNotiz->notify);
    const fs::path datei = massnahmen() / "B27_Ortsumgehung.lor";
    const std::string titelID = liste().getItemText(1, 7);
    const auto andererPlatz = [&](const std::function<void(CMassnahme&)>& aendern) {
        const common::Workstation andere{"ANDERER-PC", "schulz"};
        const fs::path kopie = datei.string() + andere.marker();
        fs::copy_file(datei, kopie, fs::copy_options::overwrite_existing);
        CMassnahme m(andere);
        m.SetWriteBackSettings({nullptr, lockOrdner(), common::sperrZeiten()});
        ASSERT_TRUE(m.Open(kopie.string()));
        aendern(m);
        ASSERT_TRUE(m.CommitWorkingCopyResult());
    };

    andererPlatz([](CMassnahme& m) { m.SetMetadatum("notiz", "von B"); });
    waehle(0);
    EXPECT_NE(platform::fromQt(notiz->toPlainText()), "von B") << "the row shows the measure as last read";
    notiz->notify(platform::Notification::SetFocus);
    EXPECT_EQ(platform::fromQt(notiz->toPlainText()), "von B");

    andererPlatz([&](CMassnahme& m) {
        std::string name, level, text;
        ASSERT_TRUE(m.GetTitel(titelID, name, level, text));
        m.SetTitel(titelID, name, level, "Titel von B");
    });
    waehle(1);
    titelNotiz->notify(platform::Notification::SetFocus);
    EXPECT_EQ(platform::fromQt(titelNotiz->toPlainText()), "Titel von B");

    andererPlatz([](CMassnahme& m) { m.SetVorgabe("PRUEFER", "Huber"); });
    // The other workstation writes a default the measure never had while the dialog is open, in
    // a tab that is left as it is here: it stays.
    waehle(0);
    m_script.answerDialog([&](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CMassnahmeMetadatenDlg&>(d);
        EXPECT_EQ(dlg.m_arrWerte, (std::vector<std::string>{"", "", "Huber"}));
        andererPlatz([](CMassnahme& m) { m.SetVorgabe("SCHICHT", "Planum"); });
        d.setItemText(CMassnahmeMetadatenDlg::kWert, "Abschnitt 9");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view().command(107);
    EXPECT_TRUE(meldungen().empty());
    CMassnahme gelesen;
    ASSERT_TRUE(gelesen.Open(datei.string()));
    EXPECT_EQ(gelesen.GetMetadatum("notiz"), "von B");
    EXPECT_EQ(gelesen.GetVorgabe("BEREICH"), "Abschnitt 9");
    EXPECT_EQ(gelesen.GetVorgabe("SCHICHT"), "Planum");
    EXPECT_EQ(gelesen.GetVorgabe("PRUEFER"), "Huber");
    // The editors of this workstation read the defaults from the side file: it says the same.
    const std::string id = view().liste().GetInfo(0).massnahme->GetMetadatum("ID");
    EXPECT_EQ(testsupport::readBytes(m_prog / "data" / "runtime" / ("vorgabedaten." + id)),
              "\r\n[BEREICH|Abschnitt 9]\r\n[PRUEFER|Huber]\r\n[SCHICHT|Planum]");
}

TEST_F(TitelBefehleTest, ChangesSurviveTheRenewalOfTheCopyAndARestart)
{
    view().ToggleAufgeklappt(1);
    waehle(1);
    benenne("Zufahrt");
    view().command(32803);
    waehle(1);
    benenne("Weg");
    view().command(32803);
    waehle(2);
    m_script.answerMessageBox(platform::IDYES);
    view().command(32804);
    waehle(3);
    benenne("Grube");
    view().command(32820);
    waehle(1);
    m_script.answerDialog([](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CTitelVerschiebenDlg&>(d);
        dlg.Liste()->setCurSel(0);
        d.command(CTitelVerschiebenDlg::kRunter);
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view().command(32834);
    m_script.answerDialog([](platform::Dialog& d) {
        d.setItemText(CMassnahmeMetadatenDlg::kWert, "Halle");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view().command(107);
    m_script.answerDialog([](platform::Dialog& d) {
        d.setItemText(40304, "GN-4");
        d.command(CNeueMassnahmeDlg::kEintragen);
        return platform::IDOK;
    });
    view().command(105);
    const std::vector<std::string> erwartet = {"0|13|B 27 Ortsumgehung Neustadt",
                                               "0|8|Gewerbegebiet Nord, Halle 3",
                                               "1|6|Grube",
                                               "1|0|Zufahrt",
                                               "1|2|Hallensohle",
                                               "0|1|Kanalsanierung Lindenweg"};
    EXPECT_EQ(spalte0(), erwartet);
    EXPECT_TRUE(meldungen().size() == 1u) << "the one question";
    // What opening the measure in a protocol overview does to the working copy.
    std::string hinweis;
    CMassnahme* m = view().liste().GetInfo(1).massnahme;
    ASSERT_NE(view().liste().ErneuereMassnahme(m, m_prog / "data" / "runtime", "991231235959", hinweis), nullptr);
    EXPECT_EQ(hinweis, "");
    view().RefreshListe();
    EXPECT_EQ(spalte0(), erwartet);
    Beende();
    Starte();
    EXPECT_EQ(spalte0(), erwartet) << "the measure stays expanded";
    EXPECT_EQ(view().liste().GetInfo(1).massnahme->GetVorgabe("BEREICH"), "Halle");
    EXPECT_EQ(liste().getItemText(1, 4), "GN-4");
}

TEST_F(TitelBefehleTest, HiddenButtonsSetOtherCaptionsAndChangeNoData)
{
    const auto start = dateien();
    view().command(13);
    EXPECT_EQ(view().itemText(101), "&Neu");
    EXPECT_EQ(view().itemText(104), cp1252<"&Öffnen">);
    view().command(14);
    EXPECT_EQ(view().itemText(101), "BUTTON_K1");
    EXPECT_EQ(view().itemText(111), "SK_Z1S1");
    EXPECT_FALSE(view().item(13)->isVisible());
    EXPECT_EQ(dateien(), start);
}

} // namespace
} // namespace measures::ui
