/*
 * Runs the two linked soil replacement pages against a temporary data folder: the first takes the
 * inputs and shows a ratio and three statements, the second draws the case. A test creates both
 * pages with erstelle, then types through tippe, and the first page passes Ev2 and the thickness
 * on to the second. Results are read back from the controls and, after a store, from the special
 * fields of the record both pages share. The second test fills the inputs from a reference test
 * picked in a scripted dialog.
 */
#include "common/pfade.h"
#include "common/protokoll.h"
#include "common/testsupport/dateien.h"
#include "pages/base/ui/bezug_auswahl_dlg.h"
#include "pages/compaction/ui/pp_bodenaustausch.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::compaction::ui {
namespace {

using platform::Dialog;
using platform::ModalScript;
using Seite = CPP_Bodenaustauschdicke1;

// Both pages on a soil replacement protocol, linked as the editor links them.
class BodenaustauschSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The paths are a global of the process, so the old value is kept here and put back in
        // TearDown.
        m_vorher = common::g_pfade;
        common::g_pfade.m_datenpfad = m_ordner.path().string();
        std::filesystem::create_directories(m_ordner.path() / "runtime");
        common::CProtokoll p;
        (void)p.Init("240131120000", "2", "1010");
        // Loading the XML of a freshly initialised protocol gives the record the state of a new
        // one before the pages point to it.
        ASSERT_TRUE(versuch.ReadXml(p.WriteXml(), true));
        seite.m_pVersuch = &versuch;
        grafik.m_pVersuch = &versuch;
        // The measure name selects the reference list: the second test puts its file under a name
        // ending in "[m.lor]".
        seite.SetMassnahme("m.lor");
    }
    void TearDown() override { common::g_pfade = m_vorher; }

    void erstelle()
    {
        ASSERT_TRUE(seite.create(nullptr));
        ASSERT_TRUE(grafik.create(nullptr));
    }
    void tippe(int id, const std::string& wert)
    {
        seite.setItemText(id, wert);
        seite.notifyFrom(platform::NotifyInfo{id, platform::Notification::KillFocus});
    }
    // Nine texts in three groups, each made of two inputs followed by the result drawn from them.
    std::vector<std::string> aussagen() const
    {
        std::vector<std::string> t;
        for (int id : {Seite::kAussage1Soll, Seite::kAussage1Unterlage, Seite::kAussage1Ergebnis, Seite::kAussage2Dicke,
                       Seite::kAussage2Unterlage, Seite::kAussage2Ergebnis, Seite::kAussage3Soll, Seite::kAussage3Dicke,
                       Seite::kAussage3Ergebnis})
            t.push_back(seite.itemText(id));
        return t;
    }

    testsupport::TempFolder m_ordner;
    common::CPfade m_vorher;
    testobjects::CV_bodenaustauschdicke versuch;
    CPP_Bodenaustauschdicke2 grafik;
    // Members are destroyed in reverse order, so this page goes before the graph page it points
    // to, and the record outlives both.
    Seite seite{&grafik};
};

TEST_F(BodenaustauschSeiteTest, StatementsFollowTheInputs)
{
    erstelle();
    EXPECT_EQ(aussagen(), std::vector<std::string>(9));
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellFeld(5), "");

    tippe(Seite::kSollEv2, "120");
    tippe(Seite::kEv2, "86");
    tippe(Seite::kDicke, "50");
    EXPECT_EQ(aussagen(), (std::vector<std::string>{"120", "86.0", "13", "50", "86.0", ">180", "120", "50", "42"}));
    tippe(Seite::kSollEv2, "100");
    tippe(Seite::kEv2, "40");
    tippe(Seite::kDicke, "30");
    tippe(Seite::kEv1, "  ");
    // Target 100, subgrade 40, thickness 30: statement 1 turns target and subgrade into 44,
    // statement 2 thickness and subgrade into 74, statement 3 target and thickness into 54.
    EXPECT_EQ(aussagen(), (std::vector<std::string>{"100", "40.0", "44", "30", "40.0", "74", "100", "30", "54"}));
    EXPECT_EQ(seite.itemText(Seite::kEv1), "");
    EXPECT_EQ(seite.itemText(Seite::kVerhaeltnis), "");
    tippe(Seite::kEv1, "18");
    // 40 / 18 = 2.222, shown with two decimals.
    EXPECT_EQ(seite.itemText(Seite::kVerhaeltnis), "2.22");
    // Tab passes the computed ratio by, between Ev2 and the required Ev2.
    EXPECT_FALSE(seite.item(Seite::kVerhaeltnis)->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(seite.item(Seite::kEv2)->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(grafik.m_grafik, "||40.0|30");

    // The reference number alone does not evaluate; the store does, and writes all three fields.
    tippe(Seite::kReferenz, "0003-LP");
    // Set without leaving the edit, so statement 2 keeps the 74 belonging to thickness 30 until
    // the store evaluates.
    seite.setItemText(Seite::kDicke, "0");
    tippe(Seite::kReferenz, "0003-LP");
    EXPECT_EQ(seite.itemText(Seite::kAussage2Ergebnis), "74");
    seite.StoreVersuchDaten();
    grafik.StoreVersuchDaten();
    EXPECT_EQ(seite.itemText(Seite::kAussage2Ergebnis), "");
    EXPECT_EQ(versuch.GetSpeziellFeld(2), "0003-LP|18.0|40.0|100|0");
    // The five inputs of field 2, then the ratio and the three results; with thickness 0 only
    // statement 1, which does not use it, still has one.
    EXPECT_EQ(versuch.GetSpeziellFeld(4), "0003-LP|18.0|40.0|100|0|2.22|44||");
    EXPECT_EQ(versuch.GetSpeziellFeld(5), "||40.0|0");

    // The graph marks the case: more dark pixels with a point than without.
    const auto dunkel = [this] {
        const QImage bild = grafik.item(kBodenaustauschDiagramm)->grab().toImage();
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                n += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    };
    // Thickness is still 0 from the store above, so this picture has no point; leaving the edit
    // with 30 redraws it with one.
    const int ohne = dunkel();
    tippe(Seite::kDicke, "30");
    EXPECT_GT(dunkel(), ohne);
    if (const char* ziel = std::getenv("LOR_BODENAUSTAUSCH_PNG")) { // for a look by eye
        seite.grab().save(QString::fromStdString(ziel));
        grafik.grab().save(QString::fromStdString(std::string(ziel) + ".grafik.png"));
    }
}

TEST_F(BodenaustauschSeiteTest, ReferenceTakesEv1AndEv2WithoutPrefix)
{
    // The last group holds Ev1, Ev2 and their ratio with decimal commas; the page shows them with
    // points.
    m_ordner.put("runtime/bezugsPlattendruck.[m.lor]",
                 cp1252<"[0007][Süd|km 3|Planum|Mitte|GW|Grube|nass||0007|20240305|||Huber|||][45,2|120,3|2,66]\r\n">);
    erstelle();
    tippe(Seite::kSollEv2, "150");
    tippe(Seite::kDicke, "20");
    ModalScript script;
    // The dialog is modal, so its answer is queued before the button opens it. The fields fill
    // although the handler returns IDCANCEL: the kEintragen command has already decided the
    // outcome.
    script.answerDialog([](Dialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Bezugsplattendruckversuch");
        d.control<platform::ReportListControl>(base::ui::CBezugsAuswahlDlg::kListe)->setSelectedItem(1);
        d.command(base::ui::CBezugsAuswahlDlg::kEintragen);
        return platform::IDCANCEL;
    });
    seite.OnButton1();
    EXPECT_EQ(seite.itemText(Seite::kReferenz), "0007");
    EXPECT_EQ(seite.itemText(Seite::kEv1), "45.2");
    EXPECT_EQ(seite.itemText(Seite::kEv2), "120.3");
    EXPECT_EQ(seite.itemText(Seite::kVerhaeltnis), "2.66");
    // A subgrade above the nomogram's 120: statements 1 and 2 stay empty.
    EXPECT_EQ(seite.itemText(Seite::kAussage1Ergebnis), "");
    EXPECT_EQ(seite.itemText(Seite::kAussage2Ergebnis), "");
    script.answerDialog([](Dialog& d) {
        d.control<platform::ReportListControl>(base::ui::CBezugsAuswahlDlg::kListe)->setSelectedItem(0);
        d.command(base::ui::CBezugsAuswahlDlg::kEintragen);
        return platform::IDCANCEL;
    });
    seite.OnButton1();
    // Entry 0 stands for no reference: it clears the number but leaves the values taken over
    // before.
    EXPECT_EQ(seite.itemText(Seite::kReferenz), "");
    EXPECT_EQ(seite.itemText(Seite::kEv2), "120.3");
    EXPECT_TRUE(script.allAnswered());
    EXPECT_TRUE(script.failures().empty());
}

} // namespace
} // namespace pages::compaction::ui
