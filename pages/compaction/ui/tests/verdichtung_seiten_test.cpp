/*
 * Runs the two field density pages against one protocol, from the choice of procedure to stored,
 * copied and reopened values. Page 1 turns weighings and volume readings into water content,
 * volume and densities; page 2 takes over water content and dry density and derives pore shares
 * and the degree of compaction. The fixture links protocol and pages first, and a test calls
 * erstelle before it touches a cell. Dialogs and messages are answered from the script, which must
 * be filled before the call that opens them.
 */
#include "common/pfade.h"
#include "common/testsupport/dateien.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "pages/base/zwischenablage.h"
#include "pages/compaction/ui/pp_verdichtung1.h"
#include "pages/compaction/ui/pp_verdichtung2.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::compaction::ui {
namespace {

using platform::ModalScript;

// Both field density pages on one protocol, linked and created as the view does.
class VerdichtungSeitenTest : public ::testing::Test {
protected:
    // The links are set here and the controls built later in erstelle, so a test can still prepare
    // files in between, as the cylinder test does with its table. The clipboard folder is
    // redirected to keep copies inside the test's own folder.
    void SetUp() override
    {
        base::ui::CVirtPropertyPage::SetZwischenablageOrdner(m_temp.path());
        dichte.m_pVersuch = &versuch;
        grad.m_pVersuch = &versuch;
        dichte.SetPartner(&grad);
        grad.SetPartner(&dichte);
    }
    void erstelle()
    {
        ASSERT_TRUE(dichte.create(nullptr));
        ASSERT_TRUE(grad.create(nullptr));
    }
    // Types into an edit of a page and leaves it.
    static void tippe(platform::Dialog& seite, int id, const std::string& text)
    {
        seite.setItemText(id, text);
        seite.notifyFrom(platform::NotifyInfo{id, platform::Notification::KillFocus});
    }
    // Chooses the procedure of list entry zeile (-1: none) in the procedure dialog.
    void waehleVerfahren(int zeile)
    {
        // The list has four entries; the tests use 1 for the cutting cylinder (DZ) and 3 for the
        // replacement method (DE). The answer is queued first because OnButton4 runs the dialog
        // before it returns.
        script.answerDialog([zeile](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), CAuswahlVerdichtungPruefverfahrenDlg::IDD);
            auto* liste = d.control<platform::ListBoxControl>(CAuswahlVerdichtungPruefverfahrenDlg::kListe);
            EXPECT_EQ(liste->getCount(), 4);
            // A negative row clears the selection, which lets a test confirm the dialog with
            // nothing chosen.
            if (zeile >= 0)
                liste->setCurSel(zeile);
            else
                liste->setCurrentRow(-1);
            d.command(platform::IDOK);
            return platform::IDOK;
        });
        dichte.OnButton4();
    }
    // The example of column 0: replacement method, w 0.250, V 1050.0, rho_f 1.905, rho_d 1.524.
    void beispiel()
    {
        // The procedure comes first, since it decides what the volume cells mean. w = (300 - 260)
        // / (260 - 100) = 0.250; V = 1500 / 1.5 + 50 = 1050.0; rho_f = (2500 - 500) / 1050 =
        // 1.905; rho_d = 1.905 / 1.250 = 1.524.
        waehleVerfahren(3);
        tippe(dichte, 40704, "100");
        tippe(dichte, 40804, "300");
        tippe(dichte, 40904, "260");
        tippe(dichte, 41204, "1,5");
        tippe(dichte, 41304, "1500");
        tippe(dichte, 41404, "50");
        tippe(dichte, 41704, "500");
        tippe(dichte, 41709, "2500");
    }

    testsupport::TempFolder m_temp;
    // Declared before the pages, so it is destroyed after them; both pages hold a pointer to it.
    testobjects::CV_verdichtung versuch;
    CPP_Verdichtung1 dichte;
    CPP_Verdichtung2 grad;
    ModalScript script;
};

TEST_F(VerdichtungSeitenTest, ProcedureIsChosenOnceAndSetsCaptions)
{
    erstelle();
    // Without a procedure the heading names none, button 1006 is on view and the column button
    // 1022 is hidden. Choosing the cutting cylinder hides 1006 again.
    EXPECT_EQ(dichte.itemText(30101), "Bestimmung der Dichte des Bodens");
    EXPECT_TRUE(dichte.item(1006)->isVisibleTo(&dichte));
    EXPECT_FALSE(dichte.item(1022)->isVisibleTo(&dichte));

    // Confirmed without a choice: still no procedure, and the choice stays open.
    waehleVerfahren(-1);
    // OK without a selection must not count as a choice: the code stays "D?", and the next call
    // still opens the dialog.
    EXPECT_EQ(dichte.m_verfahren, kKeinVerfahren);
    EXPECT_EQ(versuch.GetPruefunterartKuerzel(), "D?");

    waehleVerfahren(1);
    EXPECT_EQ(dichte.m_verfahren, kAusstechzylinder);
    EXPECT_EQ(versuch.GetPruefunterartKuerzel(), "DZ");
    EXPECT_EQ(dichte.itemText(30101), "Bestimmung der Dichte des Bodens mit Ausstechzylinder (DZ)");
    // The same cells serve several procedures. With the cutting cylinder row 412 is the diameter
    // in cm, while the replacement method has 1.5 there as a divisor; the third volume row is not
    // needed, so it loses its caption and is disabled.
    EXPECT_EQ(dichte.itemText(31201), "  Zylinderdurchm.");
    EXPECT_EQ(dichte.itemText(31203), "[cm]  ");
    EXPECT_EQ(dichte.itemText(31401), "");
    EXPECT_FALSE(dichte.item(1006)->isVisibleTo(&dichte));
    EXPECT_TRUE(dichte.item(1039)->isVisibleTo(&dichte));
    EXPECT_FALSE(dichte.item(41404)->isEnabled());
    tippe(dichte, 41204, "10");
    tippe(dichte, 41304, "12");
    EXPECT_EQ(dichte.itemText(41204), "10.00");
    // Volume of the cylinder: pi / 4 * 10² * 12 = 942.5.
    EXPECT_EQ(dichte.itemText(41504), "942.5");
    // The second page names the procedure too.
    grad.OnEnterTab();
    EXPECT_EQ(grad.itemText(30101), "Bestimmung der Dichte des Bodens mit Ausstechzylinder (DZ)");

    // A second choice is refused with the code.
    script.answerMessageBox(platform::IDOK);
    dichte.OnButton4();
    // Three records: the two procedure dialogs and this message. A third dialog instead of the
    // message would show up in the text check.
    ASSERT_EQ(script.records().size(), 3u);
    EXPECT_EQ(script.records().back().text,
              cp1252<"Prüfmethode \"DZ\" (Bestimmung des Volumens) ist bereits bestimmt worden!">);
    EXPECT_EQ(dichte.m_verfahren, kAusstechzylinder);
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(VerdichtungSeitenTest, CuttingCylinderFillsItsColumn)
{
    // The cylinder table in the program's "db" folder.
    const common::CPfade vorher = common::g_pfade;
    common::g_pfade.m_programmpfad = m_temp.path().string();
    std::filesystem::create_directories(m_temp.path() / "db");
    // Number, name, diameter, height and tare, with decimal commas as the file has them. The page
    // shows them with points.
    testsupport::writeBytes(m_temp.path() / "db" / "gd_stechzylinder.db", "[4|Zylinder 4|10,00|12,00|450,0]\r\n");
    erstelle();
    // Without the cutting cylinder the buttons do nothing.
    dichte.command(1024);
    waehleVerfahren(1);
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), base::ui::CStechzylGeraetauswahlDlg::IDD);
        auto& dlg = static_cast<base::ui::CGeraetauswahlDlg&>(d);
        // The heading counts columns from 1, the cells from 0: button 1024 belongs to the third
        // column, whose cells end in 06 where the first column's end in 04.
        EXPECT_EQ(dlg.m_strKopf, cp1252<"Gerätedaten für die 3. Spalte">);
        dlg.m_strDatensatz = "4|Zylinder 4|10,00|12,00|450,0";
        return platform::IDOK;
    });
    dichte.command(1024);
    EXPECT_EQ(dichte.itemText(41206), "10.00");
    EXPECT_EQ(dichte.itemText(41306), "12.00");
    EXPECT_EQ(dichte.itemText(41706), "450.0");
    // The volume is calculated right after the choice, without leaving a cell: pi / 4 * 10² * 12 =
    // 942.5. The first column stays empty.
    EXPECT_EQ(dichte.itemText(41506), "942.5");
    EXPECT_EQ(dichte.itemText(41204), "");
    EXPECT_TRUE(script.allAnswered());
    for (const auto& f : script.failures())
        ADD_FAILURE() << f;
    common::g_pfade = vorher;
}

TEST_F(VerdichtungSeitenTest, ExampleThroughBothPagesAndStore)
{
    erstelle();
    beispiel();
    EXPECT_EQ(dichte.itemText(41004), "0.250");
    EXPECT_EQ(dichte.itemText(41504), "1050.0");
    EXPECT_EQ(dichte.itemText(41904), "1.905");
    EXPECT_EQ(dichte.itemText(42004), "1.524");
    EXPECT_EQ(dichte.itemText(41204), "1.500");

    // With grain density 2.65 and reference 1.8: n = 1 - 1.524 / 2.65 = 0.425, nw = 1.524 * 0.250
    // = 0.381, na = 0.425 - 0.381 = 0.044, e = 2.65 / 1.524 - 1 = 0.739 and DPr = 1.524 / 1.8 =
    // 84.7 %.
    tippe(grad, 40404, "2.65");
    tippe(grad, 41204, "1.8");
    EXPECT_EQ(grad.itemText(40204), "0.250");
    EXPECT_EQ(grad.itemText(40304), "1.524");
    EXPECT_EQ(grad.itemText(40504), "0.425");
    EXPECT_EQ(grad.itemText(40604), "0.044");
    EXPECT_EQ(grad.itemText(40704), "0.381");
    EXPECT_EQ(grad.itemText(40804), "0.739");
    // Shows that page 2 works with the rounded dry density: 0.381 / 0.4249 = 0.897 from 1.524,
    // whereas the unrounded 1.52381 would give 0.896.
    EXPECT_EQ(grad.itemText(40904), "0.897");
    EXPECT_EQ(grad.itemText(41904), "84.7");
    // Correction for a share of 0.2 oversize grain: the density becomes 0.8 * 1.8 + 0.9 * 0.2 *
    // 2.6 = 1.908, the water content 0.8 * 0.12 + 0.2 * 0.02 = 0.100. The degree of compaction
    // then refers to the corrected density: 1.524 / 1.908 = 79.9 %.
    tippe(grad, 41304, "0.12");
    tippe(grad, 41404, "0.2");
    tippe(grad, 41504, "0.02");
    tippe(grad, 41604, "2.6");
    EXPECT_EQ(grad.itemText(41704), "1.908");
    EXPECT_EQ(grad.itemText(41804), "0.100");
    EXPECT_EQ(grad.itemText(41904), "79.9");
    // A normal corrected optimum water content shows no warning colour.
    EXPECT_FALSE(grad.GetFarbe(41804).has_value());
    tippe(grad, 42004, "97");

    // Changing page 1 recalculates page 2 at once.
    tippe(dichte, 41709, "2600");
    EXPECT_EQ(grad.itemText(40304), dichte.itemText(42004));
    EXPECT_NE(grad.itemText(41904), "79.9");
    tippe(dichte, 41709, "2500");

    // Leaving the station cell trims each line and keeps the first two; the third is dropped.
    dichte.setItemText(40301, "  0+100 \r\n links \r\nweg");
    dichte.notifyFrom(platform::NotifyInfo{40301, platform::Notification::KillFocus});
    EXPECT_EQ(dichte.itemText(40301), "0+100\r\nlinks");
    dichte.StoreVersuchDaten();
    grad.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellWert(2, 23), "3004");
    // A line break is stored as #CRLF# and turned back into a real one when the pages are opened
    // again.
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 0, 0), "0+100#CRLF#links");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 32, 0), "79.9");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 33, 0), "97");
    // The corrected reference values RPR_X and WOPT_X stand beside the typed RPR and WOPT, and
    // VERDGRAD is the one based on RPR_X.
    EXPECT_EQ(versuch.FormatMesswerte(0), "[N|0.425][NA|0.044][RPR|1.800][RPR_X|1.908][UE|0.200][VERDGRAD|79.9]"
                                          "[VERDGRAD_SOLL|97][VERDR|1.524][WNAT|0.250][WOPT|0.120][WOPT_X|0.100]");

    // Opened again: the same texts.
    CPP_Verdichtung1 dichte2;
    CPP_Verdichtung2 grad2;
    dichte2.m_pVersuch = grad2.m_pVersuch = &versuch;
    dichte2.SetPartner(&grad2);
    grad2.SetPartner(&dichte2);
    ASSERT_TRUE(dichte2.create(nullptr));
    ASSERT_TRUE(grad2.create(nullptr));
    EXPECT_EQ(dichte2.itemText(30101), "Bestimmung der Dichte des Bodens durch Ersatzverfahren (DE)");
    EXPECT_EQ(dichte2.itemText(40301), "0+100\r\nlinks");
    EXPECT_EQ(dichte2.itemText(42004), "1.524");
    EXPECT_EQ(grad2.itemText(41904), "79.9");
    EXPECT_EQ(grad2.itemText(42004), "97");
    // For a look by eye: set LOR_SEITEN_PNG to a folder.
    if (const char* ordner = std::getenv("LOR_SEITEN_PNG")) {
        dichte2.grab().save(QString::fromStdString(std::string(ordner) + "/verdichtung1.png"));
        grad2.grab().save(QString::fromStdString(std::string(ordner) + "/verdichtung2.png"));
    }
}

TEST_F(VerdichtungSeitenTest, ColourMarks)
{
    erstelle();
    beispiel();
    // w = (300 - 200) / (200 - 100) = 1.0: orange; w < 0: red; clearing clears.
    tippe(dichte, 40904, "200");
    EXPECT_EQ(dichte.GetFarbe(41004), base::ui::kOrange);
    // Dry weight above moist weight: (300 - 310) / (310 - 100) = -0.048.
    tippe(dichte, 40904, "310");
    EXPECT_EQ(dichte.GetFarbe(41004), base::ui::kRot);
    tippe(dichte, 40904, "");
    EXPECT_FALSE(dichte.GetFarbe(41004).has_value());
    // Densities below 1.0 orange.
    tippe(dichte, 41304, "5000");
    EXPECT_EQ(dichte.GetFarbe(41904), base::ui::kOrange);
}

TEST_F(VerdichtungSeitenTest, ColourMarksOfTheDegreeOfCompaction)
{
    erstelle();
    beispiel();
    // na = n - nw with nw = 1.524 * 0.250 = 0.381: n = 1 - 1.524 / 1.8 = 0.153 gives -0.228 (red),
    // n = 1 - 1.524 / 20 = 0.924 gives 0.543 (orange), n = 0.425 gives 0.044 (no mark).
    tippe(grad, 40404, "1.8");
    EXPECT_EQ(grad.itemText(40604), "-0.228");
    EXPECT_EQ(grad.GetFarbe(40604), base::ui::kRot);
    tippe(grad, 40404, "20");
    EXPECT_EQ(grad.itemText(40604), "0.543");
    EXPECT_EQ(grad.GetFarbe(40604), base::ui::kOrange);
    // Back to the usual grain density: a mark must go away once the value is normal again.
    tippe(grad, 40404, "2.65");
    EXPECT_FALSE(grad.GetFarbe(40604).has_value());
    // wopt' = 0.5 * 0.12 + 0.5 * 1.2 = 0.660 (orange); with wü -1: 0.06 - 0.5 = -0.440 (red).
    tippe(grad, 41204, "1.8");
    tippe(grad, 41304, "0.12");
    tippe(grad, 41404, "0.5");
    tippe(grad, 41504, "1.2");
    tippe(grad, 41604, "2.6");
    EXPECT_EQ(grad.itemText(41804), "0.660");
    EXPECT_EQ(grad.GetFarbe(41804), base::ui::kOrange);
    tippe(grad, 41504, "-1");
    EXPECT_EQ(grad.itemText(41804), "-0.440");
    EXPECT_EQ(grad.GetFarbe(41804), base::ui::kRot);
    // The dry density taken over: 1600.0 / (5000 / 1.5 + 50) = 0.473 (orange).
    tippe(dichte, 41304, "5000");
    EXPECT_EQ(grad.itemText(40304), "0.473");
    EXPECT_EQ(grad.GetFarbe(40304), base::ui::kOrange);
    // The water content of the sample: md = 2000 / (1 + 1.0) = 1000.0, w = 2000 / 1000.0 - 1 (orange).
    tippe(dichte, 40904, "200");
    EXPECT_EQ(grad.itemText(40204), "1.000");
    EXPECT_EQ(grad.GetFarbe(40204), base::ui::kOrange);
}

TEST_F(VerdichtungSeitenTest, ReferenceKindsMakeCellsReadOnly)
{
    erstelle();
    // Which cells each reference kind locks: 1 the Proctor values, 2 these and the oversize grain,
    // 3 these and the grain density, 4 all three groups, 0 none.
    struct Fall {
        int art;
        bool proctor, ueberkorn, korndichte;
    };
    for (const Fall& f : {Fall{0, false, false, false}, Fall{1, true, false, false}, Fall{2, true, true, false},
                          Fall{3, true, false, true}, Fall{4, true, true, true}}) {
        SCOPED_TRACE(f.art);
        // Sets the kind directly instead of through the reference dialog; ZeigeSpalten then
        // applies it to the cells. Index 2 is the column whose cells end in 06. Kind 0 runs first,
        // so the later kinds start from unlocked cells.
        grad.m_spalten[2].art = f.art;
        grad.ZeigeSpalten();
        const auto nurLesen = [this](int id) { return grad.control<platform::EditControl>(id)->isReadOnly(); };
        EXPECT_EQ(nurLesen(41106), f.proctor);
        EXPECT_EQ(nurLesen(41206), f.proctor);
        EXPECT_EQ(nurLesen(41306), f.proctor);
        EXPECT_EQ(nurLesen(41406), f.ueberkorn);
        EXPECT_EQ(nurLesen(41606), f.ueberkorn);
        EXPECT_EQ(nurLesen(40406), f.korndichte);
        EXPECT_FALSE(nurLesen(41105)); // other columns keep theirs
        // A taken-over reference cell is no tab stop; a typed one is.
        EXPECT_EQ(static_cast<bool>(grad.item(41206)->focusPolicy() & Qt::TabFocus), !f.proctor);
        EXPECT_EQ(static_cast<bool>(grad.item(40406)->focusPolicy() & Qt::TabFocus), !f.korndichte);
    }
}

// The readings are typed with Tab: the computed rows of both pages are no stops.
TEST_F(VerdichtungSeitenTest, TabPassesTheComputedRowsBy)
{
    erstelle();
    // The focus policy is a set of flags, so the Tab bit is tested rather than the whole value.
    const auto halt = [](platform::Dialog& seite, int id) {
        return static_cast<bool>(seite.item(id)->focusPolicy() & Qt::TabFocus);
    };
    // Every column is checked, since the row ids hold for column 0 and k is added to reach the
    // others.
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        SCOPED_TRACE(k);
        for (int zeile : {41004, 41504, 41904, 42004}) // w, V, rho_f, rho_d
            EXPECT_FALSE(halt(dichte, zeile + k)) << zeile;
        for (int zeile : {40904, 41204, 41704}) // tare + dry, first reading, sample tare
            EXPECT_TRUE(halt(dichte, zeile + k)) << zeile;
        for (int zeile : {40204, 40304, 40504, 40604, 40704, 40804, 40904, 41704, 41804, 41904})
            EXPECT_FALSE(halt(grad, zeile + k)) << zeile;
        for (int zeile : {40404, 41104, 41604, 42004}) // grain density, reference, target
            EXPECT_TRUE(halt(grad, zeile + k)) << zeile;
    }
}

TEST_F(VerdichtungSeitenTest, ClipboardCopyAndPaste)
{
    erstelle();
    beispiel();
    tippe(grad, 40404, "2.65");
    tippe(grad, 42004, "97");
    dichte.setItemText(40301, "0+100");
    dichte.CopyZwischenablage();
    std::vector<std::string> zeilen;
    ASSERT_EQ(base::ReadZwischenablageDatei(m_temp.path() / "d_.dza", 1, zeilen), base::kZwischenablageGelesen);
    ASSERT_EQ(zeilen.size(), 21u);
    EXPECT_EQ(zeilen[1], "DE");
    EXPECT_EQ(zeilen[2], "|||||");
    EXPECT_EQ(zeilen[5], "100,0|||||");
    EXPECT_EQ(zeilen[13], "2,650|||||");
    EXPECT_EQ(zeilen[20], "97|||||");

    // Into a new protocol: the values and the procedure; the station stays.
    testobjects::CV_verdichtung andere;
    CPP_Verdichtung1 d2;
    CPP_Verdichtung2 g2;
    d2.m_pVersuch = g2.m_pVersuch = &andere;
    d2.SetPartner(&g2);
    g2.SetPartner(&d2);
    ASSERT_TRUE(d2.create(nullptr));
    ASSERT_TRUE(g2.create(nullptr));
    d2.setItemText(40301, "bleibt");
    // The paste brings the procedure along and calculates both pages, so results appear without
    // leaving a cell. The protocol's short code changes with it.
    d2.PasteZwischenablage();
    EXPECT_EQ(d2.m_verfahren, kErsatz);
    EXPECT_EQ(andere.GetPruefunterartKuerzel(), "DE");
    EXPECT_EQ(d2.itemText(40301), "bleibt");
    EXPECT_EQ(d2.itemText(42004), "1.524");
    EXPECT_EQ(g2.itemText(40404), "2.650");
    EXPECT_EQ(g2.itemText(42004), "97");

    // A code other than the four stops the paste; an empty one keeps the procedure.
    zeilen[1] = "XX";
    // The weight is changed together with the code, so a paste that went through would show as
    // 111.0. With "XX" the cell keeps 100.0; with an empty code the same line is taken and the
    // procedure stays DE.
    zeilen[5] = "111,0|||||";
    ASSERT_EQ(base::WriteZwischenablageDatei(m_temp.path() / "d_.dza", zeilen), base::kZwischenablageGeschrieben);
    d2.PasteZwischenablage();
    EXPECT_EQ(d2.itemText(40704), "100.0");
    zeilen[1] = "";
    ASSERT_EQ(base::WriteZwischenablageDatei(m_temp.path() / "d_.dza", zeilen), base::kZwischenablageGeschrieben);
    d2.PasteZwischenablage();
    EXPECT_EQ(d2.itemText(40704), "111.0");
    EXPECT_EQ(d2.m_verfahren, kErsatz);
    EXPECT_EQ(andere.GetPruefunterartKuerzel(), "DE");
}

} // namespace
} // namespace pages::compaction::ui
