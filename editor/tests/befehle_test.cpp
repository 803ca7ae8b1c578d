#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "editor/tests/editor_test_support.h"
#include "pages/base/ui/test_seiten.h"
#include "platform/ui/print_dialogs.h"
#include "platform/ui/tests/tote_befehle.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShortcut>

#include <gtest/gtest.h>
#include <map>
#include <memory>

// The editor's commands as a user meets them: what is shown works, what the protocol's test
// type does not serve yet (its pages are empty frames) is disabled.
namespace editor {
namespace {

using namespace editor::testing;
using pages::base::ui::CVirtPropertyPage;
using pages::base::ui::RegisterTestSeiten;
using pages::base::ui::SeitenKontext;
using pages::base::ui::TestSeite;

const std::string kAllgemeinBefehle = "{00000000|Norm}{Damm|km 1|L1|links|SE|Grube|feucht||0003-PV|20240131|||||}{|}";

// A built page in place of a type's real ones; it follows the view's size as the graph pages do.
class GrafikSeite : public CVirtPropertyPage {
public:
    GrafikSeite() : CVirtPropertyPage(3052) {}
    void OnViewSize(int breite, int hoehe) override
    {
        SetzeSeitenRand(hoehe - 2, breite - 8);
        SetzeControlRand(302, hoehe - 110, breite - 14);
    }
};

class BefehleTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (int art : m_registriert)
            RegisterTestSeiten(art, {});
    }
    CMainFrame* starte(const std::string& art)
    {
        m_app = std::make_unique<CPrufexApp>(StartUmgebung{umgebung.programm()});
        const std::string name =
            umgebung.uebergabe(uebergabeXml(art, kAendern, protokollXml(art, "240101120000", kAllgemeinBefehle)));
        if (!m_app->InitInstance(name))
            return nullptr;
        return m_app->GetMainFrame();
    }
    // The type's pages: built ones, each of the given class.
    void baueSeiten(int art, int anzahl)
    {
        m_registriert.push_back(art);
        RegisterTestSeiten(art, [anzahl](SeitenKontext&) {
            std::vector<TestSeite> seiten;
            for (int i = 0; i < anzahl; ++i)
                seiten.push_back(TestSeite{std::make_unique<GrafikSeite>()});
            return seiten;
        });
    }
    static std::map<int, bool> zustand(QMenuBar* bar)
    {
        platform::updateMenuCommands(bar);
        std::map<int, bool> z;
        for (const platform::MenuCommand& c : platform::menuCommands(bar))
            z[c.id] = c.enabled;
        return z;
    }

    EditorUmgebung umgebung;
    platform::ModalScript script;
    std::unique_ptr<CPrufexApp> m_app;
    std::vector<int> m_registriert;
};

TEST_F(BefehleTest, CommandsOfTypesWithoutPagesAreDisabled)
{
    std::filesystem::create_directories(umgebung.programm() / "zwischenablage");
    CMainFrame* frame = starte("1005");
    ASSERT_NE(frame, nullptr);
    CPrufexView& view = *frame->GetView();
    EXPECT_EQ(
        platform::testing::toteMenuEintraege(frame->menuBar(), [&](int id) { return frame->IsCommandEnabled(id); }),
        std::vector<std::string>{});
    EXPECT_EQ(platform::testing::toteKnoepfe(view), std::vector<std::string>{});
    const auto menu = zustand(frame->menuBar());
    for (int id : {57607, 57609, 57606, 57665, 32773, 57664})
        EXPECT_TRUE(menu.at(id)) << id;
    // Clipboard and device imports need the plate-load pages; the general and the type's own
    // settings their dialogs.
    for (int id : {32774, 32787, 32780, 32781, 32771, 32772})
        EXPECT_FALSE(menu.at(id)) << id;
    // The page buttons of an empty frame do nothing, so they are disabled; on the general-data
    // tab "Kopfzeilen" serves, the buttons without a caption do not.
    for (int id : {201, 202, 203, 204})
        EXPECT_FALSE(view.item(id)->isEnabled()) << id;
    // The frame's button without a caption serves nothing.
    EXPECT_FALSE(view.item(102)->isEnabled());
    view.Tabs()->setCurSel(0);
    view.ZeigeTab();
    EXPECT_TRUE(view.item(201)->isEnabled());
    for (int id : {202, 203, 204})
        EXPECT_FALSE(view.item(id)->isEnabled()) << id;
    m_app->ExitInstance();
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(BefehleTest, BuiltPagesServeClipboardImportsAndButtons)
{
    std::filesystem::create_directories(umgebung.programm() / "zwischenablage");
    baueSeiten(1000, 3);
    baueSeiten(1005, 1);
    for (const char* art : {"1000", "1005"}) {
        SCOPED_TRACE(art);
        CMainFrame* frame = starte(art);
        ASSERT_NE(frame, nullptr);
        const auto menu = zustand(frame->menuBar());
        const bool plattendruck = std::string(art) == "1005";
        EXPECT_TRUE(menu.at(32774));
        EXPECT_TRUE(menu.at(32787));
        if (plattendruck) {
            EXPECT_TRUE(menu.at(32780));
            EXPECT_TRUE(menu.at(32781));
        }
        // The grain-size settings come with their dialog.
        EXPECT_FALSE(menu.at(32772));
        // Pages that serve every button: those with a caption are enabled.
        for (int id : {201, 202, 203, 204})
            EXPECT_EQ(frame->GetView()->item(id)->isEnabled(), !frame->GetView()->itemText(id).empty()) << id;
        EXPECT_TRUE(frame->GetView()->item(201)->isEnabled());
        m_app->ExitInstance();
    }
    EXPECT_TRUE(script.failures().empty());
}

// Pages that grow with the view follow its size: the graph pages' edges and their graph.
TEST_F(BefehleTest, PagesFollowTheViewSizeThroughTheirHook)
{
    baueSeiten(1017, 3);
    CMainFrame* frame = starte("1017");
    ASSERT_NE(frame, nullptr);
    CPrufexView& view = *frame->GetView();
    QResizeEvent groesse(QSize(900, 700), view.size());
    QCoreApplication::sendEvent(&view, &groesse);
    const int W = 900 - 4;
    const int H = 700 - 1;
    EXPECT_EQ(view.Tabs()->geometry().right() + 1, W);
    EXPECT_EQ(view.Tabs()->geometry().bottom() + 1, H);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CVirtPropertyPage* seite = view.Seite(i);
        EXPECT_EQ(seite->geometry().bottom() + 1, H - 2);
        EXPECT_EQ(seite->geometry().right() + 1, W - 8);
        EXPECT_EQ(seite->item(302)->geometry().bottom() + 1, H - 110);
        EXPECT_EQ(seite->item(302)->geometry().right() + 1, W - 14);
    }
    // A page without the hook keeps its place: the general-data page.
    const QRect allgemein = view.AllgemeineDaten().geometry();
    QResizeEvent kleiner(QSize(800, 600), view.size());
    QCoreApplication::sendEvent(&view, &kleiner);
    EXPECT_EQ(view.AllgemeineDaten().geometry(), allgemein);
    m_app->ExitInstance();
}

// The print dialog goes through the modal hook: printing a protocol from the menu and by its
// key Ctrl+P, which the menu shows beside "Drucken...".
TEST_F(BefehleTest, PrintFromTheMenuGoesThroughTheHook)
{
    CMainFrame* frame = starte("1001");
    ASSERT_NE(frame, nullptr);
    const auto pdf = umgebung.programm() / "druck.pdf";
    script.answerPrint(pdf);
    frame->OnCommand(57607);
    EXPECT_EQ(platform::readBinaryFile(pdf).valueOr("").rfind("%PDF", 0), 0u);
    std::vector<QShortcut*> strgP;
    for (QShortcut* s : frame->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::CTRL | Qt::Key_P) && s->isEnabled())
            strgP.push_back(s);
    ASSERT_EQ(strgP.size(), 1u);
    const auto taste = umgebung.programm() / "taste.pdf";
    script.answerPrint(taste);
    emit strgP.front()->activated();
    EXPECT_EQ(platform::readBinaryFile(taste).valueOr("").rfind("%PDF", 0), 0u);
    script.answerPrint(std::nullopt);
    frame->OnCommand(57607);
    EXPECT_TRUE(script.allAnswered());

    // A file that cannot be written is reported, from the print dialog and from the preview.
    const auto unerreichbar = umgebung.programm() / "fehlt" / "druck.pdf";
    for (int befehl : {57607, 57609}) {
        SCOPED_TRACE(befehl);
        if (befehl == 57607)
            script.answerPrint(unerreichbar);
        else
            script.answerPreview(unerreichbar);
        script.answerMessageBox(platform::IDOK);
        frame->OnCommand(befehl);
        EXPECT_TRUE(script.allAnswered());
        ASSERT_FALSE(script.records().empty());
        EXPECT_EQ(script.records().back().kind, platform::ModalKind::MessageBox);
        EXPECT_EQ(script.records().back().text.rfind(platform::kDruckFehlgeschlagen, 0), 0u);
    }
    m_app->ExitInstance();
}

} // namespace
} // namespace editor
