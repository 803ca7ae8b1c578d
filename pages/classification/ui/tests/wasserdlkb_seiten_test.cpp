/*
 * Exercises the three permeability pages (characteristics, readings, graph) on one protocol
 * object, for constant head (variant 1) and falling head (variant 2). A test fills cells like a
 * user, then triggers calculation, storing, clipboard or a tab change and checks cells, colours
 * and stored fields. Inputs go to field 2, values with results to field 4 and the chart text to
 * field 5, from which the graph is drawn. The variant must be set before the pages are created,
 * and readings have to be stored before the graph page can use them.
 */
#include "common/caption_table.h"
#include "common/testsupport/dateien.h"
#include "pages/base/diagramm_dc.h"
#include "pages/classification/ui/pp_wasserdlkb1.h"
#include "pages/classification/ui/pp_wasserdlkb2.h"
#include "pages/classification/ui/pp_wasserdlkb3.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/resource_set.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QImage>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace pages::classification::ui {
namespace {

// The entry templates live with the print-table templates that lor1 and lor2 embed
// (resources/druck); this test binary embeds the editor's scripts only, so it takes that one
// script from the source tree before the program's resources are first read.
const std::string& wasserdlkbVorlage()
{
    // Kept as a static because the registration below hands over a pointer into this text; it has
    // to stay valid until the program ends.
    static const std::string text =
        testsupport::readBytes(LOR_TEST_DATA "/../../../../../resources/druck/wasserdlkb.rc");
    return text;
}
// Evaluated during static initialisation. A template that is already embedded is left alone;
// otherwise the text is registered, and false records a failure that erstelle asserts on.
const bool kWasserdlkbVorlageEingebettet =
    platform::embeddedFile("wasserdlkb.rc").has_value() ||
    platform::registerEmbeddedFile({"wasserdlkb.rc", reinterpret_cast<const unsigned char*>(wasserdlkbVorlage().data()),
                                    wasserdlkbVorlage().size()});

// Each test gets a new fixture and with it a new protocol and folder. The graph page holds raw
// pointers to the calculation page and the captions; both are declared before it, so they are
// destroyed after it.
class WasserdlkbSeitenTest : public ::testing::Test {
protected:
    // The clipboard folder is static and shared by the page classes, so it is pointed at this
    // fixture's own temporary folder each time.
    WasserdlkbSeitenTest() { base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path()); }

    // The three pages of the variant on the test object, with their windows.
    void erstelle(int variante)
    {
        // ASSERT_TRUE returns from the function on failure, which is why erstelle returns void.
        ASSERT_TRUE(kWasserdlkbVorlageEingebettet);
        // Comes first so that the protocol already has the variant when the pages load from it.
        versuch.SetPruefartVER(variante);
        kennwerte = std::make_unique<CPP_Wasserdlkb1>();
        berechnung = std::make_unique<CPP_Wasserdlkb2>(variante);
        // The graph page is built last because it takes the calculation page as an argument.
        grafik = std::make_unique<CPP_Wasserdlkb3>(variante, berechnung.get(), &captions);
        for (base::ui::CVirtPropertyPage* s : {static_cast<base::ui::CVirtPropertyPage*>(kennwerte.get()),
                                               static_cast<base::ui::CVirtPropertyPage*>(berechnung.get()),
                                               static_cast<base::ui::CVirtPropertyPage*>(grafik.get())}) {
            // create reads the protocol into the cells, so the pointer must be set before it.
            s->m_pVersuch = &versuch;
            ASSERT_TRUE(s->create(nullptr));
        }
    }
    // Types one reading row. The first five cells are written even when the text is empty, which
    // clears them; the sixth is skipped when empty, so its old text stays. Falling-head rows use
    // this to leave that cell alone.
    void zeile(int i, const char* a, const char* b, const char* c, const char* d, const char* t, const char* v = "")
    {
        const char* zellen[] = {a, b, c, d, t, v};
        for (int k = 0; k < 6; ++k)
            if (*zellen[k] || k != 5)
                berechnung->setItemText(WasserdlkbZellId(i, k), zellen[k]);
    }
    std::string zelle(int i, int k) const { return berechnung->itemText(WasserdlkbZellId(i, k)); }
    bool nurLesen(int id) const { return berechnung->control<platform::EditControl>(id)->isReadOnly(); }

    testsupport::TempFolder ordner;
    common::CCaptionTable captions;
    testobjects::CV_Wasserdlkb versuch{1, testobjects::VorlagenAus(platform::programResources())};
    std::unique_ptr<CPP_Wasserdlkb1> kennwerte;
    std::unique_ptr<CPP_Wasserdlkb2> berechnung;
    std::unique_ptr<CPP_Wasserdlkb3> grafik;
    platform::ModalScript script;
};

TEST_F(WasserdlkbSeitenTest, CharacteristicsAreShownAndStoredAsTyped)
{
    // Set before the pages are created, to show that opening a page loads existing values.
    versuch.SetSpeziellUnterwert(2, 0, 0, "Sonderprobe");
    versuch.SetSpeziellUnterwert(2, 9, 0, "25 kPa");
    erstelle(1);
    EXPECT_EQ(kennwerte->itemText(WasserdlkbKennwertId(0)), "Sonderprobe");
    EXPECT_EQ(kennwerte->itemText(WasserdlkbKennwertId(9)), "25 kPa");
    kennwerte->setItemText(WasserdlkbKennwertId(3), "2,65 ");
    kennwerte->StoreVersuchDaten();
    // Characteristics are free text: the decimal comma and the trailing blank survive, and the
    // same text goes into both fields.
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 3, 0), "2,65 ");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 3, 0), "2,65 ");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 9, 0), "25 kPa");
    // The two rows below the characteristics are not stored, so they take no typing.
    for (int id : {41203, 41303})
        EXPECT_TRUE(kennwerte->control<platform::EditControl>(id)->isReadOnly()) << id;
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(kennwerte->control<platform::EditControl>(WasserdlkbKennwertId(i))->isReadOnly()) << i;
}

TEST_F(WasserdlkbSeitenTest, ConstantHeadReadingsAreEvaluatedMarkedAndStored)
{
    erstelle(1);
    // An empty apparatus text gets the standard apparatus.
    EXPECT_EQ(berechnung->itemText(kWdGeraetId), "TX-DE-ST-SB-2");
    // Samples the first row, one in the middle and the last of the 16. Row 0 is only the starting
    // time, so it alone takes no volume.
    for (int i : {0, 5, 15}) {
        EXPECT_TRUE(nurLesen(WasserdlkbZellId(i, kWdAbsolut)));
        EXPECT_TRUE(nurLesen(WasserdlkbZellId(i, kWdK10)));
        EXPECT_FALSE(nurLesen(WasserdlkbZellId(i, kWdDatum)));
        // Written as a comparison so that one line checks both cases: locked in row 0, open in the
        // others.
        EXPECT_EQ(nurLesen(WasserdlkbZellId(i, kWdVolumen)), i == 0);
    }
    berechnung->setItemText(kWdKopfwertId, "10");
    berechnung->setItemText(kWdLaengeId, "12");
    // Typed with a comma on purpose; the stored value further down has a point.
    berechnung->setItemText(kWdQuerschnittId, "78,54");
    zeile(0, "1.3.24", "8.00", "", "", "");
    zeile(1, "1.3.24", "10:00", "", "", "20", "100");
    zeile(2, "1.3.24", "10:00", "", "", "20", "100");   // not after the last valid reading: red
    zeile(3, "32.13.24", "11:00", "", "", "20", "100"); // no calendar date: red
    zeile(4, "01.03.2024", "12:00", "", "", "20", "150");
    berechnung->CalcDurchlaessigkeit();
    // The calculation also rewrites valid dates and times in full form: 1.3.24 becomes 01.03.2024
    // and 8.00 becomes 08:00.
    EXPECT_EQ(zelle(0, kWdDatum), "01.03.2024");
    EXPECT_EQ(zelle(0, kWdUhrzeit), "08:00");
    EXPECT_EQ(zelle(1, kWdAbsolut), "2.00");
    // 100 cm³ × 12 cm / (78.54 cm² × 10 cm × 7200 s) is 2.12e-06 m/s; the factor of about 0.771
    // for 20 degrees C brings it to 1.64e-06.
    EXPECT_EQ(zelle(1, kWdK10), "1.64e-06");
    EXPECT_EQ(zelle(2, kWdK10), "");
    EXPECT_EQ(zelle(3, kWdK10), "");
    // A rejected date stays as typed, so the user can see and correct it.
    EXPECT_EQ(zelle(3, kWdDatum), "32.13.24");
    EXPECT_EQ(zelle(4, kWdAbsolut), "4.00");
    // The difference is taken from the last valid reading at 10:00, skipping the two red rows,
    // while the absolute time counts from the start at 08:00.
    EXPECT_EQ(zelle(4, kWdDelta), "2.00");
    EXPECT_EQ(zelle(4, kWdK10), "2.46e-06");
    // The result is the last k10, not the mean.
    EXPECT_EQ(berechnung->itemText(kWdErgebnisId), "2.46e-06");
    for (int i : {2, 3}) {
        EXPECT_EQ(berechnung->GetFarbe(WasserdlkbZellId(i, kWdDatum)), base::ui::kRot) << i;
        EXPECT_EQ(berechnung->GetFarbe(WasserdlkbZellId(i, kWdUhrzeit)), base::ui::kRot) << i;
    }
    // Colour is set only on faulty cells; a valid one returns no colour at all.
    EXPECT_FALSE(berechnung->GetFarbe(WasserdlkbZellId(4, kWdDatum)));
    EXPECT_FALSE(berechnung->GetFarbe(kWdQuerschnittId));

    berechnung->StoreVersuchDaten();
    // Entry 10 joins apparatus, head, length and area, with the numbers brought to two decimals.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 10), "TX-DE-ST-SB-2@10.00@12.00@78.54");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 10), "TX-DE-ST-SB-2@10.00@12.00@78.54");
    // Row i is stored in entry 11 + i, so row 4 is found in entry 15 and row 1 in entry 12.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 15), "01.03.2024@12:00@4.00@2.00@20.0@150.0@2.46e-06");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 12), "01.03.2024@10:00@2.00@2.00@20.0@100.0@1.64e-06");
    // The result follows the 16 rows: 11 + 16 = 27. It is written to field 4 only, since field 2
    // keeps what was entered.
    EXPECT_EQ(versuch.GetSpeziellWert(4, 27), "2.46e-06");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 27), "");
    EXPECT_EQ(versuch.FormatMesswerte(0), "[WASSERDLKB|2.46e-06]");

    // A zero cross-section: red, and no k10.
    berechnung->setItemText(kWdQuerschnittId, "0");
    berechnung->CalcDurchlaessigkeit();
    EXPECT_EQ(berechnung->GetFarbe(kWdQuerschnittId), base::ui::kRot);
    // Dividing by a zero area is avoided by giving no result, and the earlier 2.46e-06 must not
    // remain on the page.
    EXPECT_EQ(berechnung->itemText(kWdErgebnisId), "");
}

TEST_F(WasserdlkbSeitenTest, DiameterModeShowsTheDiameterAndStoresTheArea)
{
    erstelle(1);
    berechnung->setItemText(kWdQuerschnittId, "78.54");
    // The button switches the meaning of the same input cell, along with its caption, symbol and
    // unit.
    berechnung->command(kWdDurchmesserKnopf);
    EXPECT_EQ(berechnung->itemText(kWdDurchmesserKnopf), "Durchmesser");
    EXPECT_EQ(berechnung->itemText(40403), "d");
    EXPECT_EQ(berechnung->itemText(40404), "[ cm ]");
    // The root of 4 × 78.54 / π is 10.0000.
    EXPECT_EQ(berechnung->itemText(kWdQuerschnittId), "10.0000");
    berechnung->setItemText(kWdQuerschnittId, "10");
    berechnung->StoreVersuchDaten();
    // Storing formats the diameter with three decimals, whereas the switch shows four.
    EXPECT_EQ(berechnung->itemText(kWdQuerschnittId), "10.000");
    // Whatever the page displays, the protocol receives the area: π / 4 × 10² = 78.54.
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 10, 3), "78.54");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 10, 3), "78.54");
    berechnung->command(kWdDurchmesserKnopf);
    // Switching back converts again and shows the area, not the typed 10.
    EXPECT_EQ(berechnung->itemText(kWdQuerschnittId), "78.54");
    EXPECT_EQ(berechnung->itemText(kWdDurchmesserKnopf), cp1252<"Querschnittsfläche">);
    EXPECT_EQ(berechnung->itemText(40404), cp1252<"[ cm² ]">);
}

TEST_F(WasserdlkbSeitenTest, FallingHeadCarriesSecondsAndAveragesTheReadings)
{
    erstelle(2);
    // In this variant the cell that held the head takes the cross-section of the standpipe
    // instead.
    EXPECT_EQ(berechnung->itemText(40201), " Standrohrquerschnitt");
    // The factor is worked out from the temperature, so only the temperature can be typed.
    EXPECT_TRUE(nurLesen(WasserdlkbZellId(0, kWdFaktor)));
    EXPECT_FALSE(nurLesen(WasserdlkbZellId(0, kWdTemperatur)));
    berechnung->setItemText(kWdKopfwertId, "0.5");
    berechnung->setItemText(kWdLaengeId, "12");
    berechnung->setItemText(kWdQuerschnittId, "78.54");
    // 75 seconds are more than a minute: the calculation turns 1 min 75 s into 2 min 15 s, and 135
    // s enter the formula.
    zeile(0, "1", "75", "1", "0.8", "20");
    zeile(1, "3", "0", "1", "0.75", "10");
    zeile(2, "3", "0", "1", "", "10"); // without h2: the factor, no k10
    berechnung->CalcDurchlaessigkeit();
    EXPECT_EQ(zelle(0, kWdMinuten), "2");
    EXPECT_EQ(zelle(0, kWdSekunden), "15");
    EXPECT_EQ(zelle(0, kWdFaktor), "0.771");
    // 0.5 × 12 / (78.54 × 135) × ln(1 / 0.8) gives 1.26e-06 m/s, and times 0.771 this is 9.74e-07.
    EXPECT_EQ(zelle(0, kWdK10), "9.74e-07");
    EXPECT_EQ(zelle(1, kWdK10), "1.22e-06");
    // At 10 degrees C the factor is exactly one, the reference temperature of the result.
    EXPECT_EQ(zelle(2, kWdFaktor), "1.000");
    EXPECT_EQ(zelle(2, kWdK10), "");
    // The mean of 9.74e-07 and 1.22e-06. The row without k10 is not counted; dividing by three
    // would give 7.3e-07.
    EXPECT_EQ(berechnung->itemText(kWdErgebnisId), "1.10e-06");
    berechnung->StoreVersuchDaten();
    // The standpipe area keeps three decimals, unlike the head of the other variant with two.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 10), "TX-DE-ST-SB-2@0.500@12.00@78.54");
    EXPECT_EQ(versuch.FormatMesswerte(0), "[WASSERDLKB|1.10e-06]");
}

TEST_F(WasserdlkbSeitenTest, ClipboardFilesCarryTheInputsOfEitherVariant)
{
    erstelle(1);
    berechnung->setItemText(kWdKopfwertId, "10");
    berechnung->setItemText(kWdLaengeId, "12");
    berechnung->setItemText(kWdQuerschnittId, "78.54");
    zeile(0, "01.03.2024", "08:00", "", "", "");
    zeile(1, "01.03.2024", "10:00", "", "", "20.5", "100");
    berechnung->CopyZwischenablage();
    // A value followed by 14 bars makes 15 items: the readings after the start row, whose date and
    // time have a line of their own.
    const std::string leer14 = "||||||||||||||";
    // The file is written by column with decimal commas and CRLF line ends. It holds inputs only,
    // so times, differences and k10 have to be calculated again after pasting.
    EXPECT_EQ(testsupport::readBytes(ordner.path() / "wdkhg.dza"),
              "\"1\"\r\n\"KHG\"\r\n\"10,00|12,00|78,54\"\r\n\"01.03.2024|08:00\"\r\n\"01.03.2024" + leer14 +
                  "\"\r\n\"10:00" + leer14 + "\"\r\n\"20,5" + leer14 + "\"\r\n\"100,0" + leer14 + "\"\r\n");
    // Empties the typed cells, and the next lines also clear the length and switch to the
    // diameter, so that pasting has something to restore.
    zeile(1, "", "", "", "", "", "");
    berechnung->setItemText(kWdLaengeId, "");
    berechnung->command(kWdDurchmesserKnopf);
    berechnung->PasteZwischenablage();
    EXPECT_EQ(berechnung->itemText(kWdLaengeId), "12.00");
    EXPECT_EQ(berechnung->itemText(kWdQuerschnittId), "78.54");
    // Pasting returns to area mode, because the file carries an area. Left in diameter mode, 78.54
    // would be taken as a diameter.
    EXPECT_EQ(berechnung->itemText(40403), "A");
    EXPECT_EQ(zelle(1, kWdTemperatur), "20.5");
    // Slightly below the 1.64e-06 of 20 degrees C, since the factor falls as the temperature
    // rises.
    EXPECT_EQ(zelle(1, kWdK10), "1.62e-06");

    // The falling-head file: 16 items a line, from the first reading on.
    erstelle(2);
    // The standpipe area has three decimals, in the file too.
    berechnung->setItemText(kWdKopfwertId, "0.785");
    // The seconds are carried before the file is written, so it contains 2 and 15. Length and area
    // were left empty and appear as empty items.
    zeile(0, "1", "75", "1", "0.8", "20");
    berechnung->CopyZwischenablage();
    const std::string leer15 = "|||||||||||||||";
    EXPECT_EQ(testsupport::readBytes(ordner.path() / "wdvhg.dza"),
              "\"1\"\r\n\"VHG\"\r\n\"0,785||\"\r\n\"2" + leer15 + "\"\r\n\"15" + leer15 + "\"\r\n\"1,00" + leer15 +
                  "\"\r\n\"0,80" + leer15 + "\"\r\n\"20,0" + leer15 + "\"\r\n");
    // A short file is refused with a message and changes nothing.
    testsupport::writeBytes(ordner.path() / "wdvhg.dza", "\"1\"\r\n\"VHG\"\r\n\"1|2|3\"\r\n");
    // Queued before pasting, because the message box opens inside that call.
    script.answerMessageBox(platform::IDOK);
    berechnung->PasteZwischenablage();
    // The file's third line would have put 1 here; the old value shows that nothing was taken over
    // in part.
    EXPECT_EQ(berechnung->itemText(kWdKopfwertId), "0.785");
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(WasserdlkbSeitenTest, GraphPageRebuildsTheChartFromTheStoredReadings)
{
    erstelle(1);
    // Opened without readings: the default axes.
    EXPECT_EQ(versuch.GetSpeziellFeld(5), "0.00@10.00@20.00@30.00@40.00@50.00@60.00@70.00@80.00|"
                                          "1.00e-10@1.00e-8@1.00e-6@1.00e-4@1.00e-2@1.00e+0|||1");
    berechnung->setItemText(kWdKopfwertId, "10");
    berechnung->setItemText(kWdLaengeId, "12");
    berechnung->setItemText(kWdQuerschnittId, "78.54");
    zeile(0, "01.03.2024", "08:00", "", "", "");
    zeile(1, "01.03.2024", "10:00", "", "", "20", "100");
    zeile(2, "01.03.2024", "12:00", "", "", "20", "150");
    // Saved without a visit to the graph page: the view stores the pages in tab order.
    kennwerte->StoreVersuchDaten();
    // The calculation page has to be stored before the graph page, which builds its chart from the
    // readings found in the protocol.
    berechnung->StoreVersuchDaten();
    grafik->StoreVersuchDaten();
    // The tail of the chart text, the same for automatic and manual axes: times, k10 values and a
    // last item that is 1 for constant head and 0 for falling head.
    const std::string punkte = "|2.00@4.00|1.64e-06@2.46e-06|1";
    // 2 to 4 h and k10 from 1.64e-06 to 2.46e-06: the axes 2 to 4 h by 0.5 and 1e-6 up by decades.
    const std::string automatisch = "2.00@2.50@3.00@3.50@4.00|1.00e-6@1.00e-5@1.00e-4" + punkte;
    EXPECT_EQ(versuch.GetSpeziellFeld(5), automatisch);

    // Manual axes: a range below 0.02 is refused and the dialog stays open.
    script.answerDialog([](platform::Dialog& d) {
        d.checkRadioButton(CWasserdlkbGrafikAnpassenDlg::kAutomatisch, CWasserdlkbGrafikAnpassenDlg::kManuell,
                           CWasserdlkbGrafikAnpassenDlg::kManuell);
        // Setting the radio buttons alone does not run the dialog's handler; this command does,
        // and it enables the four range fields.
        d.command(CWasserdlkbGrafikAnpassenDlg::kManuell);
        EXPECT_TRUE(d.item(1007)->isEnabled());
        d.setItemText(1007, "5");
        d.setItemText(1008, "5.01");
        // The range of 5 to 5.01 is refused here, so the lines below work on the same open dialog
        // and its second OK closes it.
        d.command(platform::IDOK);
        d.setItemText(1008, "6");
        d.setItemText(1009, "0.00000001");
        d.setItemText(1010, "0.00001");
        d.command(platform::IDOK);
        return 0;
    });
    // Queued after the dialog although it is shown while the dialog is open; the dialog is
    // therefore record 0 and the message record 1.
    script.answerMessageBox(platform::IDOK);
    grafik->OnButton1();
    ASSERT_TRUE(script.allAnswered());
    ASSERT_GE(script.records().size(), 2u);
    EXPECT_EQ(script.records()[1].text, pages::base::kXAchsenWerteUnzulaessig);
    EXPECT_EQ(script.records()[1].caption, "Fehler");
    // Entry 30 says whether the axes are manual, and entries 31 to 34 hold the limits of x and
    // then y.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 30), "1");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 31), "5.0");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 32), "6.0");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 33), "1.00e-8");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 34), "1.00e-5");
    // One hour is divided in steps of 0.2, and y runs by decades. The points at 2 and 4 h stay in
    // the text although they lie outside this range.
    EXPECT_EQ(versuch.GetSpeziellFeld(5), "5.00@5.20@5.40@5.60@5.80@6.00|1.00e-8@1.00e-7@1.00e-6@1.00e-5" + punkte);

    // Cancel changes nothing; back to automatic axes after OK.
    script.answerDialog([](platform::Dialog&) { return platform::IDCANCEL; });
    grafik->OnButton1();
    EXPECT_EQ(versuch.GetSpeziellWert(2, 30), "1");
    script.answerDialog([](platform::Dialog& d) {
        // The dialog opens in the stored manual mode, so the range fields are enabled before the
        // switch.
        EXPECT_FALSE(d.item(1007)->isEnabled() == false);
        d.checkRadioButton(CWasserdlkbGrafikAnpassenDlg::kAutomatisch, CWasserdlkbGrafikAnpassenDlg::kManuell,
                           CWasserdlkbGrafikAnpassenDlg::kAutomatisch);
        d.command(CWasserdlkbGrafikAnpassenDlg::kAutomatisch);
        EXPECT_FALSE(d.item(1007)->isEnabled());
        d.command(platform::IDOK);
        return 0;
    });
    grafik->OnButton1();
    EXPECT_EQ(versuch.GetSpeziellWert(2, 30), "0");
    // The automatic axes are derived from the readings again, and the manual limits no longer have
    // an effect.
    EXPECT_EQ(versuch.GetSpeziellFeld(5), automatisch);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(WasserdlkbSeitenTest, ChartIsPaintedAndFollowsTheViewSize)
{
    // Loaded before the graph page is created, since that page draws with this caption table.
    ASSERT_TRUE(captions.Load());
    erstelle(2);
    berechnung->setItemText(kWdKopfwertId, "0.5");
    berechnung->setItemText(kWdLaengeId, "12");
    berechnung->setItemText(kWdQuerschnittId, "78.54");
    zeile(0, "1", "75", "1", "0.8", "20");
    zeile(1, "3", "0", "1", "0.75", "10");
    // Same order as a real tab change: leaving the calculation page evaluates and passes on the
    // readings, then entering the graph page builds the chart from them.
    berechnung->OnLeaveTab();
    grafik->OnEnterTab();
    // The smallest k10 (9.74e-07) lies below 1e-6: the axis starts a decade lower, so its point
    // stays on the chart.
    EXPECT_EQ(versuch.GetSpeziellFeld(5), "1@1@1@2@2@2|1.00e-7@1.00e-6@1.00e-5|1@2|9.74e-07@1.22e-06|0");

    grafik->setGeometry(2, 20, 700, 450);
    grafik->OnViewSize(900, 600);
    // QRect::right() is left + width − 1, hence the + 1 here and below. The page ends 8 units
    // short of the view's width and 2 short of its height.
    EXPECT_EQ(grafik->geometry().right() + 1, 892);
    EXPECT_EQ(grafik->geometry().bottom() + 1, 598);
    const QRect d = grafik->item(kWasserdlkbDiagramm)->geometry();
    EXPECT_EQ(d.right() + 1, 886);
    EXPECT_EQ(d.bottom() + 1, 490);
    berechnung->setGeometry(2, 20, 700, 450);
    berechnung->OnViewSize(900, 600);
    EXPECT_EQ(berechnung->geometry().bottom() + 1, 598);
    // The calculation page follows the height only: its right edge stays at 2 + 700 = 702.
    EXPECT_EQ(berechnung->geometry().right() + 1, 702);
    if (const char* ziel = std::getenv("LOR_WASSERDLKB_SEITE")) { // for a look by eye
        berechnung->resize(900, 620);
        berechnung->grab().toImage().save(QString::fromLocal8Bit(ziel));
    }

    const QImage bild = grafik->item(kWasserdlkbDiagramm)->grab().toImage();
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
    // A coarse check that something was drawn: an empty chart has hardly any dark pixels, and a
    // count does not depend on exact fonts or line smoothing.
    EXPECT_GT(dunkel, 500);
    if (const char* ziel = std::getenv("LOR_WASSERDLKB_BILD")) // for a look by eye
        bild.save(QString::fromLocal8Bit(ziel));
}

} // namespace
} // namespace pages::classification::ui
