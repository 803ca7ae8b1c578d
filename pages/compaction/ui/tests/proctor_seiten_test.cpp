/*
 * Checks the Proctor axis dialog and the two Proctor pages against exact texts, stored values and
 * colours. Dialog tests queue their answers in a ModalScript before the call that opens the
 * dialog, because that call returns only once the dialog is closed. Page tests share one protocol
 * between entry page and chart page: values go into the protocol, erstelle() builds the pages from
 * it, punkt() types columns, and CalcProctor or StoreVersuchDaten evaluates them and writes
 * results back.
 */
#include "common/testsupport/dateien.h"
#include "common/text_helpers.h"
#include "pages/base/diagramm_dc.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/ui/pp_proctor1.h"
#include "pages/compaction/ui/pp_proctor2.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace pages::compaction::ui {
namespace {

using platform::Dialog;
using platform::ModalScript;

// One set of axis limits as typed, with the code PruefeAchsen must return: 0 for accepted, 1 for a
// bad water content range, 2 for a bad density range.
struct AchsenFall {
    const char* wVon;
    const char* wBis;
    const char* rhoVon;
    const char* rhoBis;
    int erwartet;
};

class ProctorAchsenPruefungTest : public ::testing::TestWithParam<AchsenFall> {};

TEST_P(ProctorAchsenPruefungTest, RefusesRangesOutsideTheRules)
{
    const AchsenFall& f = GetParam();
    EXPECT_EQ(CProctorGrafikAnpassenDlg::PruefeAchsen(f.wVon, f.wBis, f.rhoVon, f.rhoBis), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ProctorAchsenPruefungTest,
    ::testing::Values(AchsenFall{"0.00", "0.30", "1.40", "2.10", 0}, AchsenFall{"-0.01", "0.30", "1.40", "2.10", 1},
                      AchsenFall{"0.00", "1.05", "1.40", "2.10", 1}, AchsenFall{"0.10", "0.11", "1.40", "2.10", 1},
                      AchsenFall{"0.00", "1.00", "1.40", "10.50", 2}, AchsenFall{"0.00", "0.30", "1.80", "1.81", 2},
                      AchsenFall{"0.00", "0.30", "0.00", "10.00", 0}));

// Types into the four axis edits and presses OK.
std::function<int(Dialog&)> proctorAchsen(int modus, const char* a, const char* b, const char* c, const char* d,
                                          std::string* modusAktiv = nullptr)
{
    // The lambda copies the pointers, not the texts, so the strings and modusAktiv must outlive
    // the dialog call.
    return [=](Dialog& dlg) {
        if (modusAktiv)
            *modusAktiv = dlg.item(1018)->isEnabled() ? "an" : "aus";
        dlg.checkRadioButton(1018, 1019, modus ? 1019 : 1018);
        dlg.setItemText(1007, a);
        dlg.setItemText(1008, b);
        dlg.setItemText(1009, c);
        dlg.setItemText(1010, d);
        dlg.command(platform::IDOK);
        // Matters only when OK left the dialog open: with an accepted range AdjustProctorGrafik
        // still returns true.
        return platform::IDCANCEL;
    };
}

TEST(ProctorGrafikAnpassenTest, ManualAxesAreWrittenToTextAndProtocol)
{
    testobjects::CV_proctor versuch;
    std::string grafik = "0.08@0.10|1.70@1.75|p|q|r|s|t|u";
    ModalScript script;
    script.answerDialog(proctorAchsen(1, "0", "0,3", "1.4", "2.1"));
    ASSERT_TRUE(AdjustProctorGrafik(grafik, &versuch));
    // Water content labels are 0.02 apart, so 0.00 to 0.30 gives 15 steps and 16 labels; density
    // labels are 0.05 apart, so 1.40 to 2.10 gives 14 steps and 15 labels.
    EXPECT_EQ(common::CountTokens(common::GetToken(grafik, '|', 0), '@'), 16);
    EXPECT_EQ(common::CountTokens(common::GetToken(grafik, '|', 1), '@'), 15);
    EXPECT_EQ(common::GetToken(grafik, '|', 2), "p");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 26), "1");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 28), "0.30");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 29), "1.40");

    // Back to automatic: the text stays, the stored range too.
    const std::string vorher = grafik;
    // These limits differ from the stored ones, so taking them over in automatic mode would show
    // in item 27, which has to stay 0.00.
    script.answerDialog(proctorAchsen(0, "0.1", "0.2", "1.5", "1.6"));
    ASSERT_TRUE(AdjustProctorGrafik(grafik, &versuch));
    EXPECT_EQ(grafik, vorher);
    EXPECT_EQ(versuch.GetSpeziellWert(2, 26), "0");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 27), "0.00");
    EXPECT_TRUE(script.failures().empty());
}

TEST(ProctorGrafikAnpassenTest, InvalidRangeIsRefusedWithItsMessage)
{
    testobjects::CV_proctor versuch;
    std::string grafik = "||||||";
    ModalScript script;
    // One dialog gets OK twice: 0.10 to 0.11 is too narrow, then 0.30 cures that and 10.5 breaks
    // the density limit. Both refusals open a message box while the dialog runs, so those answers
    // are queued before the call too.
    script.answerDialog([](Dialog& dlg) {
        dlg.checkRadioButton(1018, 1019, 1019);
        dlg.setItemText(1007, "0.10");
        dlg.setItemText(1008, "0.11");
        dlg.setItemText(1009, "1.4");
        dlg.setItemText(1010, "2.1");
        dlg.command(platform::IDOK); // refused: the dialog stays
        dlg.setItemText(1008, "0.30");
        dlg.setItemText(1010, "10.5");
        dlg.command(platform::IDOK);
        return platform::IDCANCEL;
    });
    script.answerMessageBox(platform::IDOK);
    script.answerMessageBox(platform::IDOK);
    EXPECT_FALSE(AdjustProctorGrafik(grafik, &versuch));
    // Record 0 is the dialog itself; records 1 and 2 are the message boxes in the order of the
    // refusals.
    ASSERT_EQ(script.records().size(), 3u);
    EXPECT_EQ(script.records()[1].text, pages::base::kXAchsenWerteUnzulaessig);
    EXPECT_EQ(script.records()[2].text, pages::base::kYAchsenWerteUnzulaessig);
    EXPECT_EQ(script.records()[2].caption, "Fehler");
    EXPECT_EQ(grafik, "||||||");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 26), "");
}

TEST(ProctorGrafikAnpassenTest, WithoutProtocolOnlyTheLabelsChange)
{
    std::string grafik = "0.08@0.10@0.12|1.70@1.80|a|b|c|d|e|f";
    std::string modusAktiv;
    std::string vonW;
    ModalScript script;
    script.answerDialog([&](Dialog& dlg) {
        vonW = dlg.itemText(1007);
        return proctorAchsen(1, "0.10", "0.14", "1.60", "1.70", &modusAktiv)(dlg);
    });
    ASSERT_TRUE(AdjustProctorGrafik(grafik, nullptr));
    // With no protocol to read a range from, the dialog starts from the first label of the chart
    // text and disables the automatic choice.
    EXPECT_EQ(vonW, "0.08");
    EXPECT_EQ(modusAktiv, "aus");
    EXPECT_EQ(grafik, "0.10@0.12@0.14|1.60@1.65@1.70|a|b|c|d|e|f");
}

// The two pages on a Proctor protocol, as the view sets them up.
class ProctorSeitenTest : public ::testing::Test {
protected:
    // The pages need their protocol before create, and the entry page needs the chart page so that
    // CalcProctor can pass results on to it.
    ProctorSeitenTest()
    {
        eingabe.m_pVersuch = &versuch;
        grafik.m_pVersuch = &versuch;
        eingabe.SetGrafikSeite(&grafik);
    }

    // Types one column, c counting from 0; an edit's id is the id of its row's first column plus
    // c.
    void punkt(int c, const char* tara, const char* trocken, const char* feucht, const char* hoehe,
               const char* zylFeucht)
    {
        eingabe.setItemText(40404 + c, tara);
        eingabe.setItemText(40504 + c, trocken);
        eingabe.setItemText(40604 + c, feucht);
        eingabe.setItemText(40904 + c, hoehe);
        eingabe.setItemText(41104 + c, zylFeucht);
    }

    // Kept apart from the constructor because create loads the protocol's values into the fields,
    // so a test has to set them before this call.
    void erstelle()
    {
        ASSERT_TRUE(eingabe.create(nullptr));
        ASSERT_TRUE(grafik.create(nullptr));
    }

    // Declared before the pages that point to it, so it is destroyed after them.
    testobjects::CV_proctor versuch;
    CPP_Proctor1 eingabe;
    CPP_Proctor2 grafik;
};

TEST_F(ProctorSeitenTest, NewProtocolStoresEmptyKeyValues)
{
    erstelle();
    eingabe.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellFeld(3), "|||||||");
    // Item 22 is the entry mode: 0 computes the water contents from masses, 1 takes them as typed.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 22), "0");
    EXPECT_FALSE(grafik.m_bHatDaten);
    EXPECT_TRUE(grafik.itemText(30303).empty());
}

TEST_F(ProctorSeitenTest, EnteredValuesAreEvaluatedAndStored)
{
    versuch.SetSpeziellWert(2, 11, "A");
    versuch.SetSpeziellWert(2, 12, "4000");
    versuch.SetSpeziellWert(2, 13, "100");
    versuch.SetSpeziellWert(2, 14, "120");
    versuch.SetSpeziellWert(2, 10, "2.65");
    erstelle();
    EXPECT_EQ(eingabe.itemText(40804), "4000.0");
    // Points (0.08, 1.70), (0.10, 1.80), (0.12, 1.84), (0.14, 1.80), (0.16, 1.70) from masses.
    punkt(0, "0", "100", "108", "120", "5730.4");
    // A mould of 100 mm diameter filled 120 mm high holds pi/4 * 10 * 10 * 12 = 942.5 cm3. The
    // moist density is (5866.1 - 4000) / 942.5 = 1.980, the water content (110 - 100) / (100 - 0)
    // = 0.10, and so the dry density 1.980 / 1.10 = 1.80.
    punkt(1, "0", "100", "110", "120", "5866.1");
    punkt(2, "0", "100", "112", "120", "5942.3");
    punkt(3, "0", "100", "114", "120", "5933.9");
    punkt(4, "0", "100", "116", "120", "5858.6");
    eingabe.CalcProctor();
    EXPECT_EQ(eingabe.itemText(40704), "0.080");
    EXPECT_EQ(eingabe.itemText(31004), "942.5");
    EXPECT_FALSE(grafik.itemText(30303).empty());
    EXPECT_TRUE(grafik.m_bHatDaten);
    // The automatic range went into the protocol for the axis dialog.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 27), "0.08");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 28), "0.16");

    // Painting the chart draws it and rebuilds the stored chart text.
    versuch.SetSpeziellFeld(5, "");
    // grab() renders the widget at once, without a visible window, and so runs the paint code.
    // Field 5 was emptied just before, so its later content comes from that paint.
    const QImage bild = grafik.item(kProctorDiagramm)->grab().toImage();
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dunkel, 500);
    if (const char* ziel = std::getenv("LOR_PROCTOR_BILD")) // for a look by eye
        bild.save(QString::fromLocal8Bit(ziel));
    // Has to come before StoreVersuchDaten, which writes field 5 itself and would hide a paint
    // that did not.
    EXPECT_FALSE(versuch.GetSpeziellFeld(5).empty());
    eingabe.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 3, 2), "0.120");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 10, 0), eingabe.itemText(31304));
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 20, 0), grafik.itemText(30303));
    EXPECT_EQ(versuch.GetSpeziellWert(4, 28), "942.5");
    EXPECT_EQ(versuch.GetSpeziellWert(3, 5), grafik.itemText(30303));
    EXPECT_EQ(common::GetToken(versuch.GetSpeziellFeld(5), '|', 0), "0.08@0.10@0.12@0.14@0.16");
    EXPECT_NE(versuch.FormatMesswerte(0).find("[VERDR|" + eingabe.itemText(31304) + "]"), std::string::npos);
    EXPECT_EQ(versuch.GetSpeziellFeld(5).find("nan"), std::string::npos);
}

// A protocol saved without its chart ever shown keeps the chart text of its readings (other
// protocols, the printed page and the comparison of curves draw from it).
TEST_F(ProctorSeitenTest, StoreWritesTheChartTextOfTheReadingsWithoutAPaint)
{
    versuch.SetSpeziellWert(2, 11, "A");
    versuch.SetSpeziellWert(2, 13, "100");
    versuch.SetSpeziellWert(2, 14, "120");
    versuch.SetSpeziellWert(2, 12, "4000");
    erstelle();
    punkt(0, "0", "100", "108", "120", "5730.4");
    punkt(1, "0", "100", "110", "120", "5866.1");
    punkt(2, "0", "100", "112", "120", "5942.3");
    // Neither CalcProctor nor a paint comes before this, so storing has to evaluate the typed
    // columns itself.
    eingabe.StoreVersuchDaten();
    EXPECT_EQ(common::GetToken(versuch.GetSpeziellFeld(5), '|', 2), "0.080@0.100@0.120");
    EXPECT_FALSE(common::GetToken(versuch.GetSpeziellFeld(5), '|', 0).empty());
}

// The program clipboard: the masses and heights of the ten columns, each followed by "|", then
// the four single values, every "." written as ","; a paste into another protocol brings them
// back with points, and a file of fewer than six lines changes nothing.
TEST_F(ProctorSeitenTest, CopyAndPasteThroughTheClipboardFile)
{
    testsupport::TempFolder ordner;
    // The folder is static, so the second page below pastes from it without being given it.
    base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path());
    versuch.SetPruefunterartKuerzel("PV");
    erstelle();
    punkt(0, "10.5", "100", "108", "120", "5730.4");
    // Column 1 stays empty between two filled ones and must keep its place as an empty item;
    // 101.25 comes out rounded as 101,3.
    punkt(2, "11", "101.25", "110", "120.5", "5866.1");
    eingabe.setItemText(41404, "0.12");
    eingabe.setItemText(41504, "0.01");
    eingabe.setItemText(41604, "2.6");
    eingabe.setItemText(41904, "2.65");
    eingabe.CalcProctor();
    eingabe.CopyZwischenablage();
    EXPECT_EQ(testsupport::readBytes(ordner.path() / "pv.dza"),
              "\"1\"\r\n\"10,5||11,0||||||||\"\r\n\"100,0||101,3||||||||\"\r\n\"108,0||110,0||||||||\"\r\n"
              "\"120,0||120,5||||||||\"\r\n\"5730,4||5866,1||||||||\"\r\n\"0,120\"\r\n\"0,010\"\r\n\"2,600\"\r\n"
              "\"2,650\"\r\n");

    testobjects::CV_proctor v2;
    CPP_Proctor1 andere;
    andere.m_pVersuch = &v2;
    ASSERT_TRUE(andere.create(nullptr));
    andere.PasteZwischenablage();
    // 40506 is column 2 of the dry masses, and 40505 is the empty column 1, which the paste must
    // not close up.
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{{40404, "10.5"},
                                                                           {40406, "11.0"},
                                                                           {40505, ""},
                                                                           {40506, "101.3"},
                                                                           {40904, "120.0"},
                                                                           {41106, "5866.1"},
                                                                           {41404, "0.120"},
                                                                           {41504, "0.010"},
                                                                           {41604, "2.600"},
                                                                           {41904, "2.650"}}) {
        EXPECT_EQ(andere.itemText(id), text) << id;
    }
    // The 9 would show up at 40404 if this two-line file were taken; the paste opens a message box
    // instead and the old tare stays.
    testsupport::writeBytes(ordner.path() / "pv.dza", "\"1\"\r\n\"9||\"\r\n");
    platform::ModalScript script;
    script.answerMessageBox(platform::IDOK);
    andere.PasteZwischenablage();
    EXPECT_EQ(andere.itemText(40404), "10.5");
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProctorSeitenTest, ManualModeKeepsTypedWaterContentsAndStoresNoMasses)
{
    erstelle();
    // The tare comes off the dry mass: (132.5 - 120) / (120 - 20) = 0.125. Without a height the
    // water content still has to come out.
    punkt(0, "20", "120", "132.5", "", "");
    eingabe.CalcProctor();
    EXPECT_EQ(eingabe.itemText(40704), "0.125");
    // Tab passes the mould record and masses by always, the water contents while they are computed.
    EXPECT_FALSE(eingabe.item(30201)->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(eingabe.item(40804)->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(eingabe.item(40704)->focusPolicy() & Qt::TabFocus);
    eingabe.command(kManuell);
    EXPECT_FALSE(eingabe.item(40404)->isEnabled());
    EXPECT_TRUE(eingabe.item(40704)->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(eingabe.item(40804)->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(eingabe.item(40904)->focusPolicy() & Qt::TabFocus);
    eingabe.setItemText(40704, "0,3");
    eingabe.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellWert(2, 22), "1");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 3, 0), "0.300");
    // The tare of 20 was typed before the switch, yet manual mode stores it empty.
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 0, 0), "");
}

TEST_F(ProctorSeitenTest, SortMovesEmptyColumnsBehindAndKeepsTheMouldRow)
{
    versuch.SetSpeziellWert(2, 12, "4000");
    erstelle();
    // Column 0 is empty and the others stand in descending order, 0.12 before 0.08, so sorting
    // must both reorder and close the gap.
    punkt(0, "", "", "", "", "");
    punkt(1, "0", "100", "112", "120", "5900");
    punkt(2, "0", "100", "108", "121", "5800");
    eingabe.CalcProctor();
    ModalScript script;
    script.answerMessageBox(platform::IDYES);
    eingabe.OnButton4();
    EXPECT_EQ(eingabe.itemText(40704), "0.080");
    EXPECT_EQ(eingabe.itemText(40904), "121.0");
    EXPECT_EQ(eingabe.itemText(40705), "0.120");
    EXPECT_EQ(eingabe.itemText(40706), "");
    // The mould mass does not take part in the sort: it stays in column 0 although the empty
    // column from there moved behind.
    EXPECT_EQ(eingabe.itemText(40804), "4000.0");
    EXPECT_EQ(script.records().at(0).caption, "Sortieren");
}

// The limits of the entry page: water content red below 0 and orange above 0.5, dry density
// orange outside 1.0 .. 3.0, air-void share red below 0 and orange above 0.5; no text, no colour.
TEST_F(ProctorSeitenTest, EntryColoursFollowTheLimits)
{
    versuch.SetSpeziellWert(2, 12, "4000");
    versuch.SetSpeziellWert(2, 13, "100");
    versuch.SetSpeziellWert(2, 10, "2.65");
    erstelle();
    // The volume is again 942.5 cm3: 1764.4 / 942.5 / 1.56 = 1.200, and na = 1 - 1.200 / 2.65 -
    // 0.560 * 1.200 = -0.125.
    punkt(0, "0", "100", "156", "120", "5764.4");   // w 0.560, rho_d 1.200, na -0.125
    // n = 1 - 3.150 / 2.65 = -0.189.
    punkt(1, "0", "100", "110", "120", "7265.8");   // rho_d 3.150, n below 0: no na
    punkt(2, "0", "100", "111", "120", "4993.9");   // rho_d 0.950, na 0.537
    punkt(3, "0", "100", "118.4", "120", "6008.7"); // na -0.010
    punkt(4, "0", "100", "112", "120", "5942.3");   // w 0.120, rho_d 1.840, na 0.085
    punkt(5, "0", "100", "95", "", "");             // w -0.050
    eingabe.CalcProctor();
    ASSERT_EQ(eingabe.itemText(31305), "3.150");
    ASSERT_EQ(eingabe.itemText(32106), "0.537");
    ASSERT_EQ(eingabe.itemText(32107), "-0.010");
    // GetFarbe gives a colour or nothing, which tests as false. The ids count columns as in
    // punkt(), so 40709 is column 5 with its -0.050.
    EXPECT_EQ(eingabe.GetFarbe(40704), base::ui::kOrange);
    EXPECT_EQ(eingabe.GetFarbe(40709), base::ui::kRot);
    EXPECT_FALSE(eingabe.GetFarbe(40708));
    EXPECT_EQ(eingabe.GetFarbe(31305), base::ui::kOrange);
    EXPECT_EQ(eingabe.GetFarbe(31306), base::ui::kOrange);
    EXPECT_FALSE(eingabe.GetFarbe(31304));
    EXPECT_FALSE(eingabe.GetFarbe(31308));
    EXPECT_EQ(eingabe.GetFarbe(32104), base::ui::kRot);
    EXPECT_EQ(eingabe.GetFarbe(32106), base::ui::kOrange);
    EXPECT_EQ(eingabe.GetFarbe(32107), base::ui::kRot);
    // Two ways to have no colour: 32105 has no text, while 32108 holds 0.085, which lies within
    // the limits.
    EXPECT_FALSE(eingabe.GetFarbe(32105));
    EXPECT_FALSE(eingabe.GetFarbe(32108));

    // A column that loses its height loses its densities and their colours.
    eingabe.setItemText(40905, "");
    eingabe.CalcProctor();
    EXPECT_EQ(eingabe.itemText(31305), "");
    EXPECT_FALSE(eingabe.GetFarbe(31305));
}

TEST_F(ProctorSeitenTest, ResultColoursFollowTheLimits)
{
    erstelle();
    // The results are put straight into m_ergebnisse without a reading, so ZeigeErgebnisse alone
    // has to fill the fields and choose the colours.
    grafik.m_ergebnisse.w[0] = "0.520";
    grafik.m_ergebnisse.rho[0] = "3.100";
    grafik.m_ergebnisse.rho[1] = "0.980";
    grafik.m_ergebnisse.n[0] = "-0.500";
    grafik.m_ergebnisse.na[0] = "-0.010";
    grafik.ZeigeErgebnisse();
    EXPECT_EQ(grafik.GetFarbe(30203), base::ui::kOrange);
    EXPECT_EQ(grafik.GetFarbe(30303), base::ui::kOrange);
    EXPECT_EQ(grafik.GetFarbe(30305), base::ui::kRot);
    EXPECT_EQ(grafik.GetFarbe(30503), base::ui::kRot);
    EXPECT_FALSE(grafik.GetFarbe(30403));
    EXPECT_FALSE(grafik.GetFarbe(30304));
}

} // namespace
} // namespace pages::compaction::ui
