#include "common/system_helpers.h"
#include "common/testsupport/dateien.h"
#include "measures/beispieldaten.h"
#include "measures/ui/dialoge.h"
#include "measures/ui/main_frame.h"
#include "measures/ui/massnahme_metadaten_dlg.h"
#include "measures/ui/massnahmen_app.h"
#include "measures/ui/massnahmen_view.h"
#include "platform/core/files.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/tests/tote_befehle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QShortcutEvent>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

// The commands of the overview program as a user meets them: what is shown works, what no part
// of the program serves yet is disabled.
namespace measures::ui {
namespace {

namespace fs = std::filesystem;

class BefehleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_prog);
        std::string fehler;
        ASSERT_TRUE(LegeDemoDatenAn(m_prog, fehler)) << fehler;
        m_script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
        app = std::make_unique<CMassnahmenApp>(m_prog, platform::RegistryStore(m_prog / "registry"));
        ASSERT_TRUE(app->InitInstance());
    }
    void TearDown() override
    {
        if (app && app->frame())
            app->frame()->CheckProgrammeGeschlossen();
        app.reset();
    }
    std::map<int, bool> menuZustand(QWidget* menu) const
    {
        platform::updateMenuCommands(menu);
        std::map<int, bool> z;
        for (const platform::MenuCommand& c : platform::menuCommands(menu))
            z[c.id] = c.enabled;
        return z;
    }
    bool hatHandler(int id) const { return id == 57664 || id == 32829 || app->view()->hasCommand(id); }
    std::size_t uebergaben() const { return platform::findFiles(m_prog / "data" / "runtime", "*.m2p.xml").size(); }
    // Press, release and double click at x in the middle of a row, as the mouse does.
    void doppelklick(int zeile, int x)
    {
        auto* list = app->view()->listCtrl().list();
        const QPoint p(x, list->rowRect(zeile).center().y());
        for (QEvent::Type typ : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                 QEvent::MouseButtonRelease}) {
            QMouseEvent e(typ, QPointF(p), list->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                          typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &e);
        }
    }

    testsupport::TempFolder m_temp;
    fs::path m_prog{m_temp / "befehle"};
    platform::ModalScript m_script;
    std::unique_ptr<CMassnahmenApp> app;
};

TEST_F(BefehleTest, NothingShownIsDeadAndUnservedCommandsAreDisabled)
{
    CMainFrame& frame = *app->frame();
    CMassnahmenView& view = *app->view();
    EXPECT_EQ(platform::testing::toteMenuEintraege(frame.menuBar(), [&](int id) { return hatHandler(id); }),
              std::vector<std::string>{});
    EXPECT_EQ(platform::testing::toteKnoepfe(view), std::vector<std::string>{});
    QMenu* kontext = view.KontextMenu();
    ASSERT_NE(kontext, nullptr);
    EXPECT_EQ(platform::testing::toteMenuEintraege(kontext, [&](int id) { return hatHandler(id); }),
              std::vector<std::string>{});

    const auto menu = menuZustand(frame.menuBar());
    // Show or hide measures is enabled although its menu resource marks it inactive.
    for (int id : {57607, 57609, 103, 32833, 32819, 57664, 32829, 32807})
        EXPECT_TRUE(menu.at(id)) << id;
    // The buttons of the chosen row wait for one; a new measure and the end need none.
    for (int id : {101, 103})
        EXPECT_TRUE(view.item(id)->isEnabled()) << id;
    // The title commands of the list's context menu; re-sorting needs a measure row.
    const auto kontextZustand = menuZustand(kontext);
    EXPECT_EQ(kontextZustand.size(), 5u);
    for (const auto& [id, aktiv] : kontextZustand)
        EXPECT_EQ(aktiv, id != 32834) << id;
    delete kontext;
    view.listCtrl().list()->setSelectedItem(0);
    for (int id : {101, 102, 103, 104, 105, 107})
        EXPECT_TRUE(view.item(id)->isEnabled()) << id;
}

// The menus by their texts and keys, and the status-bar text of a command that has one.
TEST_F(BefehleTest, MenusCarryTheirTextsAndStatusTexts)
{
    QStringList titel;
    QAction* siebweiten = nullptr;
    for (QAction* a : app->frame()->menuBar()->actions()) {
        titel << a->text();
        if (a->menu())
            for (QAction* b : a->menu()->actions())
                for (QAction* c : b->menu() ? b->menu()->actions() : QList<QAction*>{b})
                    if (c->data().toInt() == 32821)
                        siebweiten = c;
    }
    EXPECT_EQ(titel.join('|').toStdString(), "&Datei|&Ansicht|&Wertelisten|Ein&stellungen|&?");
    ASSERT_NE(siebweiten, nullptr);
    EXPECT_EQ(siebweiten->text().toStdString(), "Siebweitenkatalog");
    EXPECT_EQ(siebweiten->statusTip().toStdString(), "Bearbeiten des Siebweitenkatalogs");
}

TEST_F(BefehleTest, AboutBoxShowsTheVersionAndOpensItsLinks)
{
    std::vector<std::string> geoeffnet;
    m_script.answerDialog([&](platform::Dialog& d) {
        auto& about = dynamic_cast<CAboutDlg&>(d);
        EXPECT_EQ(d.templateId(), 100);
        EXPECT_EQ(d.itemText(1111), "Version 4.1.5.0");
        for (CLabelM* link : {&about.m_webLink, &about.m_mailLink}) {
            EXPECT_EQ(link->control()->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_TRUE(link->control()->style() & platform::SS_NOTIFY);
            EXPECT_TRUE(link->Schrift().underline());
            EXPECT_EQ(link->AktuelleTextfarbe(), 0x00FF0000u); // blue
            link->setOpener([&](const std::string& ziel) { geoeffnet.push_back(ziel); });
            QMouseEvent klick(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(link->control(), &klick);
        }
        if (const char* bild = std::getenv("LOR_SCREENSHOT_ABOUT")) {
            // The overview with its about box in front, for a look by eye.
            app->frame()->resize(1100, 640);
            QImage gesamt = app->frame()->grab().toImage();
            const QImage box = d.grab().toImage();
            QPainter p(&gesamt);
            p.drawImage((gesamt.width() - box.width()) / 2, (gesamt.height() - box.height()) / 3, box);
            p.end();
            gesamt.save(QString::fromLocal8Bit(bild));
        }
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    app->frame()->command(57664);
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(geoeffnet[0], "https://www.example.org/lor");
    EXPECT_EQ(geoeffnet[1], "mailto:lor@example.org");
    EXPECT_TRUE(m_script.allAnswered());
}

// Printing the overview gives an empty page, from the menu, from Ctrl+P and in the preview.
TEST_F(BefehleTest, PrintAndPreviewGiveEmptyPages)
{
    const auto seiten = [](const fs::path& pdf) {
        const std::string text = platform::readBinaryFile(pdf).valueOr("");
        std::size_t n = 0;
        for (std::size_t p = text.find("/Type /Page"); p != std::string::npos; p = text.find("/Type /Page", p + 1))
            if (text.compare(p, 12, "/Type /Pages") != 0)
                ++n;
        return n;
    };
    const fs::path druck = m_prog / "druck.pdf";
    m_script.answerPrint(druck);
    app->frame()->command(57607);
    EXPECT_EQ(seiten(druck), 1u);

    const fs::path taste = m_prog / "taste.pdf";
    m_script.answerPrint(taste);
    bool gefunden = false;
    for (QShortcut* s : app->view()->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::CTRL | Qt::Key_P)) {
            emit s->activated();
            gefunden = true;
        }
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(seiten(taste), 1u);

    const fs::path vorschau = m_prog / "vorschau.pdf";
    m_script.answerPreview(vorschau);
    app->frame()->command(57609);
    EXPECT_EQ(seiten(vorschau), 1u);

    m_script.answerPrint(std::nullopt); // cancelled: nothing printed
    app->frame()->command(57607);
    EXPECT_TRUE(m_script.allAnswered());
    ASSERT_EQ(m_script.records().size(), 4u);
    EXPECT_EQ(m_script.records()[0].kind, platform::ModalKind::Print);
    EXPECT_EQ(m_script.records()[2].kind, platform::ModalKind::Preview);
}

// Alt and the underlined letter of a button presses it, also the letter that the menu "&Ansicht"
// shares with "B&auabschnitte von": Qt hands such a shortcut to the button and to the menu bar in
// turn, and both press the button, as the letter of a form's control comes first on Windows.
TEST_F(BefehleTest, ButtonLetterSharedWithAMenuPressesTheButton)
{
    app->view()->listCtrl().list()->setSelectedItem(0);
    QWidget* knopf = app->view()->item(107);
    ASSERT_NE(knopf, nullptr);
    for (QWidget* ziel : {knopf, static_cast<QWidget*>(app->frame()->menuBar()), knopf}) {
        m_script.answerDialog([](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), CMassnahmeMetadatenDlg::IDD);
            return platform::IDCANCEL;
        });
        QShortcutEvent taste(QKeySequence(Qt::ALT | Qt::Key_A), 0, true);
        QCoreApplication::sendEvent(ziel, &taste);
    }
    EXPECT_TRUE(m_script.allAnswered());
    EXPECT_EQ(m_script.records().size(), 3u);
    // A letter no button carries stays the menu's.
    QShortcutEvent datei(QKeySequence(Qt::ALT | Qt::Key_D), 0, true);
    QCoreApplication::sendEvent(app->frame()->menuBar(), &datei);
    EXPECT_EQ(m_script.records().size(), 3u);
    QCoreApplication::processEvents();
    if (QWidget* offen = QApplication::activePopupWidget())
        offen->close();
}

TEST_F(BefehleTest, GeheZuOpensTheSwitcherWhenThisWorkstationHasProgramsOpen)
{
    app->frame()->command(32819); // only the main lock: nothing to switch to, nothing shown
    EXPECT_TRUE(m_script.records().empty());
    ASSERT_TRUE(platform::writeBinaryFile(m_prog / "data" / "lock" / "240301081500.protokollliste_lock",
                                          "[obersterTitelID=0][massnahmeID=1][text1=B 27][computer=" +
                                              common::GetRechnerName() + "][user=anna][m_nThreadID=7]"));
    m_script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), 10169);
        return platform::IDCANCEL;
    });
    app->frame()->command(32819);
    EXPECT_TRUE(m_script.allAnswered());
}

// The first 12 pixels of a row are the tree's sign: a double click there opens nothing, a
// title no more than a measure.
TEST_F(BefehleTest, DoubleClickOnTheTreeSignOpensNothing)
{
    app->frame()->resize(1100, 640);
    app->frame()->show();
    CMassnahmenView& view = *app->view();
    view.ToggleAufgeklappt(0);
    ASSERT_GT(view.liste().GetInfo(1).ebene, 0);
    doppelklick(1, 5);
    EXPECT_EQ(uebergaben(), 0u);
    EXPECT_TRUE(m_script.records().empty());
    // Further right the title opens (the protocol overview program is missing here).
    m_script.answerMessageBox(platform::IDOK);
    doppelklick(1, 60);
    EXPECT_EQ(uebergaben(), 1u);
    EXPECT_TRUE(m_script.allAnswered());
    // On a measure row the sign expands or collapses once and opens nothing.
    const int zeilen = view.listCtrl().list()->getItemCount();
    doppelklick(0, 5);
    EXPECT_LT(view.listCtrl().list()->getItemCount(), zeilen);
    EXPECT_EQ(uebergaben(), 1u);
    // A right click on the sign neither expands nor collapses.
    auto* list = view.listCtrl().list();
    const int jetzt = list->getItemCount();
    const QPoint p(5, list->rowRect(0).center().y());
    for (QEvent::Type typ : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(typ, QPointF(p), list->viewport()->mapToGlobal(QPointF(p)), Qt::RightButton,
                      typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &e);
    }
    EXPECT_EQ(list->getItemCount(), jetzt);
}

} // namespace
} // namespace measures::ui
