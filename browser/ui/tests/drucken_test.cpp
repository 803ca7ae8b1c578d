#include "browser/druck_auftrag.h"
#include "browser/uebersicht_lock.h"
#include "browser/ui/tests/browser_liste_fixture.h"
#include "common/dib.h"
#include "common/pfade.h"
#include "common/registry_values.h"
#include "common/system_helpers.h"
#include "platform/draw/recording_dc.h"
#include "platform/ui/print_dialogs.h"
#include "platform/ui/tests/tote_befehle.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QProcess>
#include <QShortcut>
#include <QShortcutEvent>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Printing in the browser as a user meets it: Ctrl+P, the button "&Drucken", the menu's print,
// preview and printer set-up; the refusals without a selection; landscape for the summary sheet of
// measurements, upright protocol pages; the signature only on the printers its line names; a
// setting changed meanwhile counting from the next page.
namespace browser::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNummerDrucken = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\protokollnrDrucken";

class DruckenTest : public BrowserListeTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(common::CRegistryDword(kNummerDrucken, 1, true).WriteStatus(1).ok());
        starte();
        script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
    }
    void TearDown() override { UnterschriftDrucken = false; }

    void tab(int index)
    {
        view->control<platform::TabControl>(1000)->setCurSel(index);
        view->SwitchTab();
    }
    void waehleMessungen(const std::vector<std::pair<std::string, std::string>>& auswahl)
    {
        messungen->clearSelection();
        for (const auto& [id, lfd] : auswahl)
            messungen->topLevelItem(view->MessungsListe().FindZeile(id, lfd))->setSelected(true);
    }
    void waehleProtokolle(const std::vector<std::string>& ids)
    {
        protokolle->clearSelection();
        for (const std::string& id : ids)
            protokolle->topLevelItem(zeile(id))->setSelected(true);
    }
    // The text of each page of a job run as the print loop runs it, on a recording device that
    // calls itself the printer; vorSeite runs before each page. Empty when the job was refused.
    std::vector<std::string> drucke(const std::string& drucker, const std::function<void(int)>& vorSeite = {})
    {
        platform::RecordingDC dc;
        platform::PrintInfo info;
        if (!view->preparePrinting(info))
            return {};
        info.printerName = drucker;
        view->beginPrinting(dc, info);
        std::vector<std::string> seiten;
        for (int seite = 1; seite <= info.maxPage; ++seite) {
            if (vorSeite)
                vorSeite(seite);
            info.currentPage = seite;
            dc.clear();
            const int stand = dc.saveDC();
            view->prepareDC(dc, info);
            view->printPage(dc, info);
            dc.restoreDC(stand);
            seiten.push_back(dc.dump());
        }
        view->endPrinting(dc, info);
        return seiten;
    }
    static int bitmaps(const std::string& seite)
    {
        int n = 0;
        for (std::size_t pos = seite.find("bitmap"); pos != std::string::npos; pos = seite.find("bitmap", pos + 1))
            ++n;
        return n;
    }
    // The page count and the first page's size in points ("595 x 842") of a PDF file.
    static std::pair<int, std::string> pdfSeiten(const fs::path& pdf)
    {
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(pdf.string())});
        info.waitForFinished(20000);
        const std::string text = info.readAllStandardOutput().toStdString();
        int seiten = 0;
        std::string groesse;
        std::istringstream zeilen(text);
        for (std::string z; std::getline(zeilen, z);) {
            if (z.rfind("Pages:", 0) == 0)
                seiten = std::atoi(z.substr(6).c_str());
            if (z.rfind("Page size:", 0) == 0) {
                std::istringstream w(z.substr(10));
                std::string b, x, h;
                w >> b >> x >> h;
                groesse = b + " x " + h;
            }
        }
        return {seiten, groesse};
    }
};

TEST_F(DruckenTest, PrintCommandsAreServedAndEnabledOnBothTabs)
{
    for (int t : {0, 1}) {
        SCOPED_TRACE(t);
        tab(t);
        const auto menu = platform::testing::befehlsZustand(app->GetMainFrame()->menuBar());
        for (int id : {57607, 57609, 57606}) {
            EXPECT_TRUE(view->hasCommand(id)) << id;
            EXPECT_TRUE(menu.at(id)) << id;
        }
        EXPECT_TRUE(view->item(102)->isEnabled());
    }
    // The printer set-up: cancelled it changes nothing, answered its choice prints the next jobs.
    script.answerPrint(std::nullopt);
    view->command(57606);
    EXPECT_FALSE(app->Druckervorgaben().toPdf);
    ASSERT_FALSE(script.records().empty());
    EXPECT_EQ(script.records().back().caption, "Druckereinrichtung");
    const fs::path datei = umgebung.root() / "eingerichtet.pdf";
    script.answerPrint(datei);
    app->GetMainFrame()->OnCommand(57606);
    EXPECT_TRUE(app->Druckervorgaben().toPdf);
    EXPECT_EQ(app->Druckervorgaben().pdfFile, datei);
    EXPECT_TRUE(script.allAnswered());
    int strgP = 0;
    for (QShortcut* s : view->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::CTRL | Qt::Key_P))
            ++strgP;
    EXPECT_EQ(strgP, 1);
}

// Ctrl+P, the button and the menu command all print through the print dialog into the file it
// names; cancelling prints nothing.
TEST_F(DruckenTest, CtrlPButtonAndMenuPrintTheSelectedProtocols)
{
    waehleProtokolle({"M3", "M1"});
    const auto ausloeser = std::vector<std::pair<std::string, std::function<void()>>>{
        {"menu", [this] { app->GetMainFrame()->OnCommand(57607); }},
        {"button", [this] { view->command(102); }},
        {"ctrl+p",
         [this] {
             for (QShortcut* s : view->findChildren<QShortcut*>())
                 if (s->key() == QKeySequence(Qt::CTRL | Qt::Key_P))
                     emit s->activated();
         }},
    };
    for (const auto& [name, ausloesen] : ausloeser) {
        SCOPED_TRACE(name);
        const fs::path pdf = umgebung.root() / (name + ".pdf");
        script.answerPrint(pdf);
        ausloesen();
        EXPECT_TRUE(script.allAnswered());
        const auto [seiten, groesse] = pdfSeiten(pdf);
        EXPECT_EQ(seiten, view->Druckseiten().GetSeitenanzahl());
        EXPECT_GE(seiten, 2);
        EXPECT_EQ(groesse, "595 x 842"); // upright A4
    }
    script.answerPrint(std::nullopt);
    view->command(102);
    EXPECT_TRUE(script.allAnswered());

    // The preview shows the same pages.
    const fs::path vorschau = umgebung.root() / "vorschau.pdf";
    script.answerPreview(vorschau);
    app->GetMainFrame()->OnCommand(57609);
    EXPECT_EQ(pdfSeiten(vorschau).first, view->Druckseiten().GetSeitenanzahl());
}

TEST_F(DruckenTest, RefusedWithoutASelectionInTheCurrentTab)
{
    struct Fall {
        int tab;
        int befehl;
        const char* meldung;
    };
    const Fall faelle[] = {
        {0, 57607, kProtokolleZumDruckenWaehlen}, {0, 102, kProtokolleZumDruckenWaehlen},
        {0, 57609, kProtokolleZumDruckenWaehlen}, {1, 57607, kMessungenZumDruckenWaehlen},
        {1, 102, kMessungenZumDruckenWaehlen},
    };
    // Selected protocols do not count on the measurements tab.
    waehleProtokolle({"M1"});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.tab) + "/" + std::to_string(f.befehl));
        tab(f.tab);
        if (f.tab == 0)
            protokolle->clearSelection();
        messungen->clearSelection();
        const std::size_t vorher = script.records().size();
        script.answerMessageBox(platform::IDOK);
        view->command(f.befehl);
        ASSERT_EQ(script.records().size(), vorher + 1); // the message and no print dialog
        const platform::ModalRecord& r = script.records().back();
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
        EXPECT_EQ(r.text, f.meldung);
        EXPECT_EQ(r.caption, "Drucken");
        EXPECT_EQ(r.type & 0xF0u, unsigned(platform::MB_ICONEXCLAMATION));
        if (f.tab == 1)
            waehleProtokolle({"M1"});
    }
}

// Alt+D is the letter of "&Drucken" and of the menu "&Datei": the button is pressed, from
// either side of the ambiguous shortcut, as a form's own letters come first.
TEST_F(DruckenTest, AltDPressesDruckenThoughTheFileMenuSharesIt)
{
    protokolle->clearSelection();
    QWidget* knopf = view->item(102);
    ASSERT_NE(knopf, nullptr);
    for (QWidget* ziel : {knopf, static_cast<QWidget*>(app->GetMainFrame()->menuBar())}) {
        const std::size_t vorher = script.records().size();
        script.answerMessageBox(platform::IDOK);
        QShortcutEvent taste(QKeySequence(Qt::ALT | Qt::Key_D), 0, true);
        QCoreApplication::sendEvent(ziel, &taste);
        ASSERT_EQ(script.records().size(), vorher + 1);
        EXPECT_EQ(script.records().back().text, kProtokolleZumDruckenWaehlen);
    }
}

// A job that cannot be written is reported, from the print dialog and from the preview window
// alike, and is never passed over as printed.
TEST_F(DruckenTest, AFailedJobIsReportedAlsoFromThePreview)
{
    waehleProtokolle({"M1"});
    const fs::path unerreichbar = umgebung.root() / "fehlt" / "ordner" / "druck.pdf";
    for (int befehl : {57607, 57609}) {
        SCOPED_TRACE(befehl);
        const std::size_t vorher = script.records().size();
        if (befehl == 57607)
            script.answerPrint(unerreichbar);
        else
            script.answerPreview(unerreichbar);
        script.answerMessageBox(platform::IDOK);
        view->command(befehl);
        EXPECT_TRUE(script.allAnswered());
        ASSERT_EQ(script.records().size(), vorher + 2);
        const platform::ModalRecord& r = script.records().back();
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
        // In the program's words: which file, and why.
        EXPECT_EQ(r.text, platform::kDruckFehlgeschlagen + platform::PdfNichtGeschrieben(unerreichbar.string()) + "\n" +
                              common::kGrundNichtVorhanden);
        EXPECT_EQ(r.caption, "Drucken");
        EXPECT_FALSE(fs::exists(unerreichbar));
    }
}

// The summary sheet prints across the sheet; protocols afterwards upright again. The printer's
// default orientation follows.
TEST_F(DruckenTest, MeasurementsLandscapeProtocolsPortrait)
{
    tab(1);
    waehleMessungen({{"M1", "2"}, {"M3", "1"}});
    const fs::path quer = umgebung.root() / "messungen.pdf";
    script.answerPrint(quer);
    view->command(57607);
    EXPECT_EQ(app->Druckervorgaben().orientation, platform::PageOrientation::Landscape);
    EXPECT_EQ(pdfSeiten(quer), (std::pair<int, std::string>{1, "842 x 595"}));
    EXPECT_EQ(view->MessungsDruck().GetZeilenAnzahl(), 2);
    // The preview shows the sheet across as well.
    const fs::path vorschau = umgebung.root() / "vorschau.pdf";
    script.answerPreview(vorschau);
    view->command(57609);
    EXPECT_EQ(pdfSeiten(vorschau), (std::pair<int, std::string>{1, "842 x 595"}));

    tab(0);
    waehleProtokolle({"M1"});
    const fs::path hoch = umgebung.root() / "protokolle.pdf";
    script.answerPrint(hoch);
    view->command(57607);
    EXPECT_EQ(app->Druckervorgaben().orientation, platform::PageOrientation::Portrait);
    EXPECT_EQ(pdfSeiten(hoch).second, "595 x 842");
}

// The selection in the order the list shows it, whatever order it was clicked in; protocols of
// types without a test object are left out.
TEST_F(DruckenTest, CollectsInListOrder)
{
    tab(1);
    waehleMessungen({{"M3", "1"}, {"M1", "2"}, {"M1", "1"}});
    view->CollectMessungenDruck();
    std::vector<std::string> erwartet;
    for (int row = 0; row < messungen->getItemCount(); ++row)
        if (messungen->topLevelItem(row)->isSelected()) {
            const auto* satz = view->MessungsListe().GetZeilensatz(row);
            erwartet.push_back(
                app->Protokolle().FindProtokoll(satz->id)->GetMessungsZeile(satz->lfdNr, false).substr(0, 30));
        }
    ASSERT_EQ(view->MessungsDruck().GetZeilenAnzahl(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view->MessungsDruck().GetZeile(i).substr(0, 30), erwartet[std::size_t(i)]);
    }

    tab(0);
    waehleProtokolle({"M3", "M1"});
    view->CollectProtokolleDruck();
    const int zwei = view->Druckseiten().GetSeitenanzahl();
    EXPECT_GE(zwei, 2);
}

TEST_F(DruckenTest, SignatureOnlyOnThePrintersItsLineNames)
{
    // The measure's signature file names the bitmap and the printers "Printer A" and "Printer B".
    std::string bild = testsupport::logoBytes();
    common::XorScrambleBuffer(bild);
    const fs::path bmp = umgebung.root() / "unterschrift.bmp";
    browser::testing::writeBytes(bmp, bild);
    const std::string schluessel = GetMassnahmeDateiname(app->Protokolle().GetMassnahmeninfo("massnahme_dateipfad"));
    fs::create_directories(umgebung.programm() / "db" / "unterschriften");
    browser::testing::writeBytes(umgebung.programm() / "db" / "unterschriften" / ("[" + schluessel + "].unterschrift"),
                                 bmp.string() + "\xbfPrinter A\xbfPrinter B\r\n");
    ASSERT_TRUE(app->LoadMassnahmenUnterschrift());

    waehleProtokolle({"M1"});
    const std::vector<std::string> mit = drucke("Printer B");
    EXPECT_TRUE(UnterschriftDrucken);
    const std::vector<std::string> ohne = drucke("Printer");
    EXPECT_FALSE(UnterschriftDrucken);
    ASSERT_FALSE(mit.empty());
    ASSERT_EQ(mit.size(), ohne.size());
    EXPECT_EQ(bitmaps(mit[0]), bitmaps(ohne[0]) + 1);
    EXPECT_EQ(view->DruckRechteck().left, DruckSeitenRechteck(platform::RecordingDC::a4Printer()).left);
    EXPECT_EQ(view->DruckRechteck().bottom, DruckSeitenRechteck(platform::RecordingDC::a4Printer()).bottom);
}

// The protocol-number flag written by the overview's settings dialog while a job runs counts
// from the next page.
TEST_F(DruckenTest, ASettingChangedMeanwhileCountsFromTheNextPage)
{
    waehleProtokolle({"M1", "M3"});
    const std::vector<std::string> seiten = drucke("PDF", [](int seite) {
        if (seite == 2) {
            ASSERT_TRUE(common::CRegistryDword(kNummerDrucken, 1, true).WriteStatus(0).ok());
        }
    });
    ASSERT_GE(seiten.size(), 2u);
    // The measure's prefix "1234" and the number, "1234-0022", as long as numbers are printed.
    EXPECT_NE(seiten[0].find("\"1234-00"), std::string::npos) << seiten[0];
    for (std::size_t i = 1; i < seiten.size(); ++i) {
        EXPECT_EQ(seiten[i].find("\"1234-00"), std::string::npos) << i << seiten[i];
    }
    EXPECT_FALSE(common::g_pfade.m_protokollnrDrucken);
}

} // namespace
} // namespace browser::ui
