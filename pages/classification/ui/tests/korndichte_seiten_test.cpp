/*
 * Drives the grain density page without a user: text is put into its cells by id, evaluated,
 * stored into a test object and read back. A page is tied to its object through m_pVersuch before
 * create(), so a second page created on the same object shows what the first one stored. Stored
 * rows hold one part per determination, joined by '@', and an empty cell keeps its place. Dialogs
 * and message boxes are answered by a ModalScript that must be filled before the call that opens
 * them.
 */
#include "common/pfade.h"
#include "common/testsupport/dateien.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "pages/classification/ui/pp_korndichte1.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace pages::classification::ui {
namespace {

// The folder is declared first and so destroyed last, and the object outlives the page that points
// to it. Keep this order when adding members.
class KorndichteSeiteTest : public ::testing::Test {
protected:
    KorndichteSeiteTest()
    {
        seite.m_pVersuch = &versuch;
        // The setting is static and holds for all pages, so in the clipboard test a second page
        // reads the kd.dza written by the first one.
        base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path());
    }

    // Inputs of determination c: m1, V, temperature, m2, m3.
    void spalte(int c, const char* m1, const char* v, const char* t, const char* m2, const char* m3)
    {
        seite.setItemText(KorndichteId(4, c), m1);
        seite.setItemText(KorndichteId(5, c), v);
        // Row 8 is skipped because the page computes it: it is the water density belonging to this
        // temperature.
        seite.setItemText(KorndichteId(7, c), t);
        seite.setItemText(KorndichteId(9, c), m2);
        seite.setItemText(KorndichteId(10, c), m3);
    }

    testsupport::TempFolder ordner;
    testobjects::CV_korndichte versuch;
    CPP_Korndichte1 seite;
};

TEST_F(KorndichteSeiteTest, EnteredValuesAreEvaluatedShownAndStored)
{
    ASSERT_TRUE(seite.create(nullptr));
    seite.setItemText(KorndichteId(3, 0), "K 7");
    // With water at 0.998205 the grain volume is 50 - (111 - 80) / 0.998205 = 18.944, and (80 -
    // 30) / 18.944 gives 2.639.
    spalte(0, "30", "50", "20", "80", "111");
    // A decimal comma is accepted and shown again as 30.50. Without m3 there is no grain density,
    // but the water density still appears because it needs only the temperature.
    spalte(1, "30,5", "50", "10", "80", "");
    // A flask heavier than m2 gives (80 - 90) / 18.944 = -0.528. The negative value is not
    // suppressed and enters the mean, while the empty second determination is not counted.
    spalte(2, "90", "50", "20", "80", "111");
    seite.CalcKorndichte();
    EXPECT_EQ(seite.itemText(KorndichteId(8, 0)), "0.998205");
    EXPECT_EQ(seite.itemText(KorndichteId(11, 0)), "2.639");
    EXPECT_EQ(seite.itemText(KorndichteId(4, 1)), "30.50");
    EXPECT_EQ(seite.itemText(KorndichteId(8, 1)), "0.999701");
    EXPECT_EQ(seite.itemText(KorndichteId(11, 1)), "");
    EXPECT_EQ(seite.itemText(KorndichteId(11, 2)), "-0.528");
    EXPECT_EQ(seite.itemText(kKorndichteMittelwertId), "1.056"); // (2.6393 - 0.5279) / 2
    // Tab passes the computed rows by (water density, grain densities, mean).
    for (int c = 0; c < kKorndichteSpalten; ++c) {
        EXPECT_FALSE(seite.item(KorndichteId(8, c))->focusPolicy() & Qt::TabFocus) << c;
        EXPECT_FALSE(seite.item(KorndichteId(11, c))->focusPolicy() & Qt::TabFocus) << c;
        EXPECT_TRUE(seite.item(KorndichteId(9, c))->focusPolicy() & Qt::TabFocus) << c;
    }
    EXPECT_FALSE(seite.item(kKorndichteMittelwertId)->focusPolicy() & Qt::TabFocus);
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellWert(2, 0), "K 7");
    // The stored text is the formatted one: masses and volume with two decimals, the temperature
    // with one.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 1), "30.00@30.50@90.00");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 3), "20.0@10.0@20.0");
    // The missing m3 leaves an empty part between the two '@', so the third value is not taken for
    // the second.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 5), "111.00@@111.00");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 4), "0.998205@0.999701@0.998205");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 6), "111.00@@111.00");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 7), "2.639@@-0.528");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 9), "1.056");
    // The measurement entry carries the mean alone, not the single determinations.
    EXPECT_EQ(versuch.FormatMesswerte(0), "[VERDR|1.056]");

    // Opened again, the inputs come back and the results are computed anew.
    CPP_Korndichte1 wieder;
    // The object must be attached before create(), which loads the inputs and evaluates them
    // without a call of CalcKorndichte.
    wieder.m_pVersuch = &versuch;
    ASSERT_TRUE(wieder.create(nullptr));
    EXPECT_EQ(wieder.itemText(KorndichteId(3, 0)), "K 7");
    EXPECT_EQ(wieder.itemText(KorndichteId(11, 0)), "2.639");
    EXPECT_EQ(wieder.itemText(kKorndichteMittelwertId), "1.056");
}

TEST_F(KorndichteSeiteTest, PycnometerChoiceFillsFlaskMassAndVolume)
{
    // The device table in the program's "db" folder.
    const common::CPfade vorher = common::g_pfade;
    common::g_pfade.m_programmpfad = ordner.path().string();
    std::filesystem::create_directories(ordner.path() / "db");
    testsupport::writeBytes(ordner.path() / "db" / "gd_pyknometer.db", "[0|Pyknometer 3|P3|31,25|50,1]\r\n");
    ASSERT_TRUE(seite.create(nullptr));
    platform::ModalScript script;
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), base::ui::CPyknometerDlg::IDD);
        // The answer sets the chosen record directly instead of selecting a row in the list. Its
        // parts 2, 3 and 4 go into the rows 3, 4 and 5 of the determination.
        static_cast<base::ui::CGeraetauswahlDlg&>(d).m_strDatensatz = "0|Pyknometer 3|P3|31.25|50.10";
        return platform::IDOK;
    });
    // The offset 2 selects the button of the third determination, and the first one must stay
    // empty.
    seite.command(kKorndichteAuswahl + 2);
    EXPECT_EQ(seite.itemText(KorndichteId(3, 2)), "P3");
    EXPECT_EQ(seite.itemText(KorndichteId(4, 2)), "31.25");
    EXPECT_EQ(seite.itemText(KorndichteId(5, 2)), "50.10");
    EXPECT_EQ(seite.itemText(KorndichteId(3, 0)), "");

    // Cancelled: nothing changes.
    script.answerDialog([](platform::Dialog&) { return platform::IDCANCEL; });
    seite.command(kKorndichteAuswahl + 2);
    EXPECT_EQ(seite.itemText(KorndichteId(3, 2)), "P3");
    // What the script collected, such as an unanswered dialog, fails the test only when it is
    // passed on here.
    for (const auto& f : script.failures())
        ADD_FAILURE() << f;
    common::g_pfade = vorher;
}

TEST_F(KorndichteSeiteTest, ClipboardCarriesTheInputsButNotTheFlaskNumbers)
{
    ASSERT_TRUE(seite.create(nullptr));
    seite.setItemText(KorndichteId(3, 0), "K 7");
    spalte(0, "30", "50", "20", "80", "111");
    seite.CalcKorndichte();
    seite.CopyZwischenablage();
    // After the two head lines follow m1, V, temperature, m2 and m3, each with five places and
    // decimal commas. The flask number "K 7" is not among them.
    EXPECT_EQ(
        testsupport::readBytes(ordner.path() / "kd.dza"),
        "\"1\"\r\n\"KD\"\r\n\"30,00||||\"\r\n\"50,00||||\"\r\n\"20,0||||\"\r\n\"80,00||||\"\r\n\"111,00||||\"\r\n");

    CPP_Korndichte1 ziel;
    testobjects::CV_korndichte zielVersuch;
    ziel.m_pVersuch = &zielVersuch;
    ASSERT_TRUE(ziel.create(nullptr));
    ziel.PasteZwischenablage();
    // Pasting also evaluates: the density is there without a call of CalcKorndichte.
    EXPECT_EQ(ziel.itemText(KorndichteId(11, 0)), "2.639");
    EXPECT_EQ(ziel.itemText(KorndichteId(3, 0)), "");

    // Six lines are too few: reported, nothing changes.
    testsupport::writeBytes(ordner.path() / "kd.dza", "\"1\"\r\n\"KD\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n");
    platform::ModalScript script;
    script.answerMessageBox(platform::IDOK);
    ziel.PasteZwischenablage();
    EXPECT_EQ(script.records().size(), 1u);
    // The value of the successful paste is still there, so the short file was refused before any
    // cell was written.
    EXPECT_EQ(ziel.itemText(KorndichteId(4, 0)), "30.00");
}

} // namespace
} // namespace pages::classification::ui
