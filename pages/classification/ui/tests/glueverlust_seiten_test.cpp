/*
 * The tests drive the loss-on-ignition page through its controls and check the displayed texts,
 * the colours, the stored fields and the clipboard file. The fixture connects the page to a real
 * test object and redirects the clipboard to a temporary folder. Each test creates the window
 * first, since the entries go into its controls.
 */
#include "common/testsupport/dateien.h"
#include "pages/classification/ui/pp_glueverlust1.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>

namespace pages::classification::ui {
namespace {

class GlueverlustSeiteTest : public ::testing::Test {
protected:
    GlueverlustSeiteTest()
    {
        seite.m_pVersuch = &versuch;
        base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path());
    }

    // Sets texts without any focus change, so a test must call CalcGlueverlust itself before it
    // looks at results.
    void tiegel(int c, const char* nr, const char* m1, const char* m2, const char* m3)
    {
        seite.setItemText(GlueverlustId(kGvTiegel, c), nr);
        seite.setItemText(GlueverlustId(kGvM1, c), m1);
        seite.setItemText(GlueverlustId(kGvM2, c), m2);
        seite.setItemText(GlueverlustId(kGvM3, c), m3);
    }

    testsupport::TempFolder ordner;
    // Declared before the page, which holds a pointer to it, and therefore destroyed after it.
    testobjects::CV_Glueverlust versuch;
    CPP_Glueverlust1 seite;
};

TEST_F(GlueverlustSeiteTest, UntouchedPageStoresEmptyResults)
{
    ASSERT_TRUE(seite.create(nullptr));
    seite.StoreVersuchDaten();
    EXPECT_EQ(seite.itemText(kGlueverlustMittelwertId), "");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 9), "");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 4), "");
    EXPECT_EQ(versuch.FormatMesswerte(0), ""); // an empty value leaves no key in the row
}

TEST_F(GlueverlustSeiteTest, EnteredMassesAreEvaluatedMarkedAndStored)
{
    ASSERT_TRUE(seite.create(nullptr));
    // A decimal comma is used here and a point in the next row: both must be read, and both come
    // back with a point and two decimals.
    tiegel(0, "T1", "10", "17", "16,5");
    tiegel(1, "T2", "10", "19", "18.5");
    tiegel(2, "T3", "10", "17", "17.5"); // m3 above m2: negative, red
    tiegel(3, "T4", "10", "17", "17");   // no loss: 0.00 and 0.000
    seite.CalcGlueverlust();
    EXPECT_EQ(seite.itemText(GlueverlustId(kGvM3, 0)), "16.50");
    // 17 - 16.5 = 0.5 lost from 17 - 10 = 7 gives 0.0714, shown as 0.071.
    EXPECT_EQ(seite.itemText(GlueverlustId(kGvVgl, 0)), "0.071");
    EXPECT_EQ(seite.itemText(GlueverlustId(kGvM4, 3)), "0.00");
    EXPECT_EQ(seite.itemText(GlueverlustId(kGvVgl, 3)), "0.000");
    EXPECT_EQ(seite.GetFarbe(GlueverlustId(kGvM4, 2)), base::ui::kRot);
    EXPECT_EQ(seite.GetFarbe(GlueverlustId(kGvVgl, 2)), base::ui::kRot);
    // Neither a normal loss nor a loss of exactly zero is coloured; only the negative one is.
    EXPECT_FALSE(seite.GetFarbe(GlueverlustId(kGvVgl, 0)));
    EXPECT_FALSE(seite.GetFarbe(GlueverlustId(kGvM4, 3)));
    // (0.0714 + 0.0556 - 0.0714 + 0) / 4 = 0.0139
    EXPECT_EQ(seite.itemText(kGlueverlustMittelwertId), "0.014");
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellWert(2, 0), "T1@T2@T3@T4");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 3), "16.50@18.50@17.50@17.00");
    // Field 2 holds the inputs only; the computed losses appear in field 4.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 4), "");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 4), "0.50@0.50@-0.50@0.00");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 5), "0.071@0.056@-0.071@0.000");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 9), "0.014");
    EXPECT_EQ(versuch.FormatMesswerte(0), "[GLVERL|0.014]");
}

TEST_F(GlueverlustSeiteTest, ClipboardKeepsCrucibleNumbers)
{
    ASSERT_TRUE(seite.create(nullptr));
    tiegel(0, "T1", "10", "17", "16.5");
    seite.CalcGlueverlust();
    seite.CopyZwischenablage();
    // The file uses decimal commas and has one line per mass with five places, four of them empty
    // here. Crucible numbers are not written.
    EXPECT_EQ(testsupport::readBytes(ordner.path() / "gv.dza"),
              "\"1\"\r\n\"GV\"\r\n\"10,00||||\"\r\n\"17,00||||\"\r\n\"16,50||||\"\r\n");
    seite.setItemText(GlueverlustId(kGvTiegel, 0), "neu");
    // Emptying this mass shows that the paste really restores it: without 10 the ratio 0.071 could
    // not be computed again.
    seite.setItemText(GlueverlustId(kGvM1, 0), "");
    seite.PasteZwischenablage();
    EXPECT_EQ(seite.itemText(GlueverlustId(kGvTiegel, 0)), "neu");
    EXPECT_EQ(seite.itemText(GlueverlustId(kGvVgl, 0)), "0.071");

    // This file has two mass lines instead of three. It must be refused with exactly one message
    // box, and the tare must stay 10.00 instead of becoming 1.00.
    testsupport::writeBytes(ordner.path() / "gv.dza", "\"1\"\r\n\"GV\"\r\n\"1\"\r\n\"2\"\r\n");
    platform::ModalScript script;
    script.answerMessageBox(platform::IDOK);
    seite.PasteZwischenablage();
    EXPECT_EQ(script.records().size(), 1u);
    EXPECT_EQ(seite.itemText(GlueverlustId(kGvM1, 0)), "10.00");
}

} // namespace
} // namespace pages::classification::ui
