#include "browser/ui/tests/browser_liste_fixture.h"
#include "common/ui/shortcut_dlg.h"
#include "platform/ui/tests/tote_befehle.h"

#include <QMenu>
#include <QMenuBar>

#include <map>

// The browser's commands as a user meets them: what is shown works, what no part of the
// browser serves yet is disabled.
namespace browser::ui {
namespace {

class BefehleTest : public BrowserListeTest {
protected:
    void SetUp() override
    {
        starte();
        script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
        frame = app->GetMainFrame();
    }
    bool hatHandler(int id) const { return id == 57664 || id == 57665 || view->hasCommand(id); }

    CMainFrame* frame = nullptr;
};

TEST_F(BefehleTest, NothingShownIsDeadAndUnservedCommandsAreDisabled)
{
    const auto handler = [this](int id) { return hatHandler(id); };
    EXPECT_EQ(platform::testing::toteMenuEintraege(frame->menuBar(), handler), std::vector<std::string>{});
    EXPECT_EQ(platform::testing::toteKnoepfe(*view), std::vector<std::string>{});
    QMenu* kontext = view->Page1().KontextMenu();
    ASSERT_NE(kontext, nullptr);
    EXPECT_EQ(platform::testing::toteMenuEintraege(kontext, handler), std::vector<std::string>{});

    const auto menu = platform::testing::befehlsZustand(frame->menuBar());
    for (int id : {57600, 57601, 32784, 32785, 32794, 32790, 32797, 32788, 57664, 57665, 57606, 57607, 57609})
        EXPECT_TRUE(menu.at(id)) << id;
    const auto kontextMenu = platform::testing::befehlsZustand(kontext);
    EXPECT_TRUE(kontextMenu.at(32783));
    EXPECT_TRUE(kontextMenu.at(32787));
    for (int id : {32793, 32792}) // number and date only for exactly one selected protocol
        EXPECT_FALSE(kontextMenu.at(id)) << id;
    for (int id : {101, 102, 103, 104})
        EXPECT_TRUE(view->item(id)->isEnabled()) << id;
    delete kontext;

    // New protocols and moves only on the protocols tab.
    view->control<platform::TabControl>(1000)->setCurSel(1);
    view->SwitchTab();
    const auto messungen = platform::testing::befehlsZustand(frame->menuBar());
    EXPECT_FALSE(messungen.at(57600));
    EXPECT_FALSE(messungen.at(32785));
    EXPECT_FALSE(messungen.at(32784));
    EXPECT_FALSE(messungen.at(32794));
    EXPECT_TRUE(messungen.at(32790));
    EXPECT_TRUE(messungen.at(32797));
}

// "&Schließen" closes the browser through the question which of the protocols opened from it
// are to be closed; cancelling it keeps the browser open.
TEST_F(BefehleTest, CloseButtonAsksForTheOwnEditorsFirst)
{
    frame->show();
    browser::testing::writeBytes(umgebung.lock() / "p" / "P1",
                                 "[protuebID=" + app->GetUebersichtID() + "][ID=P1][protID=0001-PV][text1=Proctor]");
    script.answerDialog([](platform::Dialog& dlg) {
        EXPECT_EQ(dlg.templateId(), 144);
        return platform::IDCANCEL;
    });
    view->command(kIdSchliessen);
    EXPECT_TRUE(frame->isVisible());
    script.answerDialog([](platform::Dialog& dlg) {
        dlg.command(platform::IDOK);
        return platform::IDOK;
    });
    view->command(kIdSchliessen);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(BefehleTest, CloseButtonClosesAtOnceWithoutOwnEditors)
{
    frame->show();
    view->command(kIdSchliessen);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(script.records().empty());
}

// "Gehe zu..." shows the window switcher; the browser's own lock file is one entry of it.
TEST_F(BefehleTest, GeheZuOpensTheSwitcher)
{
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), 10169);
        auto& dlg = dynamic_cast<common::ui::CShortCutDlg&>(d);
        EXPECT_EQ(dlg.protokolllisteLocks().size(), 1u);
        return platform::IDCANCEL;
    });
    frame->OnCommand(kIdGeheZu);
    EXPECT_TRUE(script.allAnswered());
}

} // namespace
} // namespace browser::ui
