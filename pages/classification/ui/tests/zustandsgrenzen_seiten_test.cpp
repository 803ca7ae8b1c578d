/*
 * Drives the two linked consistency-limits pages directly, without starting a program. Typed
 * masses, blow counts and over-size figures go into the entry page, whose calculation fills its
 * own fields and those of the results page it was given. Storing from the entry page also writes
 * the results page's chart data into the protocol both point to. Protocol and results page are
 * attached before create, because opening the pages already reads and evaluates stored values.
 */
#include "common/caption_table.h"
#include "common/testsupport/dateien.h"
#include "pages/classification/ui/pp_zustandsgrenzen1.h"
#include "pages/classification/ui/pp_zustandsgrenzen2.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace pages::classification::ui {
namespace {

// The two pages on a consistency-limits protocol, as the view sets them up.
class ZustandsgrenzenSeitenTest : public ::testing::Test {
protected:
    ZustandsgrenzenSeitenTest()
    {
        eingabe.m_pVersuch = &versuch;
        ergebnis.m_pVersuch = &versuch;
        eingabe.SetErgebnisSeite(&ergebnis);
    }

    void erstelle()
    {
        ASSERT_TRUE(eingabe.create(nullptr));
        ASSERT_TRUE(ergebnis.create(nullptr));
    }

    // Fills the three masses of one column, from which the page takes w = (wet - dry) / (dry -
    // tare): column 0 of the example gives (45.3 - 37.5) / (37.5 - 20) = 0.446. The example uses
    // columns 0 to 3 for the liquid limit, 7 and 8 for the natural water content and 10 to 12 for
    // the plastic limit.
    void spalte(int c, const char* tara, const char* feucht, const char* trocken)
    {
        eingabe.setItemText(CPP_Zustandsgrenzen1::MasseId(c, kZgTara), tara);
        eingabe.setItemText(CPP_Zustandsgrenzen1::MasseId(c, kZgTaraFeucht), feucht);
        eingabe.setItemText(CPP_Zustandsgrenzen1::MasseId(c, kZgTaraTrocken), trocken);
    }

    // The clay of the evaluation's hand-worked example, typed into the page.
    void tippeBeispiel()
    {
        spalte(0, "20", "45,3", "37.5");
        spalte(1, "21.5", "48.2", "40.1");
        spalte(2, "19.8", "44.9", "37.4");
        spalte(3, "20.4", "46.1", "38.6");
        // Blow counts are held as whole numbers, so 15.4 is shown and stored as 15.
        const char* schlaege[] = {"15.4", "22", "29", "36"};
        for (int k = 0; k < 4; ++k)
            eingabe.setItemText(CPP_Zustandsgrenzen1::SchlagzahlId(k), schlaege[k]);
        spalte(7, "30", "80", "70");
        spalte(8, "31.2", "85.7", "74.6");
        spalte(10, "10", "18.5", "17.1");
        spalte(11, "10.5", "19.3", "17.85");
        spalte(12, "11", "20.4", "18.8");
        eingabe.setItemText(40812, "500");
        eingabe.setItemText(40912, "50");
        eingabe.setItemText(41012, "0,05");
        eingabe.CalcZustandsgrenzen();
    }

    // Dark pixels of a chart as painted now.
    static int dunklePunkte(QWidget* w, const char* umgebung)
    {
        // grab() renders the widget into an image although the page is never shown on screen. Grey
        // values below 128 count as dark.
        const QImage bild = w->grab().toImage();
        if (const char* ziel = std::getenv(umgebung)) // for a look by eye
            bild.save(QString::fromLocal8Bit(ziel));
        int dunkel = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
        return dunkel;
    }

    static const common::CCaptionTable* captions()
    {
        // Loaded once, on the first call, and shared by the fixtures; static storage keeps the
        // pointer valid for as long as a page may use it.
        static const common::CCaptionTable tabelle = [] {
            common::CCaptionTable t;
            (void)t.Load();
            return t;
        }();
        return &tabelle;
    }

    // Declared before the pages, so it is destroyed after them and outlives their pointers to it.
    testobjects::CV_zustandsgrenzen versuch;
    CPP_Zustandsgrenzen1 eingabe{captions()};
    CPP_Zustandsgrenzen2 ergebnis{captions()};
};

TEST_F(ZustandsgrenzenSeitenTest, TypedValuesAreEvaluatedShownAndStored)
{
    erstelle();
    tippeBeispiel();
    // Entries normalised, w of every column, the mean, the share and the corrected value.
    EXPECT_EQ(eingabe.itemText(40303), "45.30");
    EXPECT_EQ(eingabe.itemText(40603), "15");
    EXPECT_EQ(eingabe.itemText(41012), "0.050");
    EXPECT_EQ(eingabe.itemText(30503), "0.446");
    EXPECT_EQ(eingabe.itemText(30506), "0.412");
    EXPECT_EQ(eingabe.itemText(30513), "0.256");
    EXPECT_EQ(eingabe.itemText(31605), "0.205");
    // Mean of columns 7 and 8: (0.250 + 0.256) / 2 = 0.253.
    EXPECT_EQ(eingabe.itemText(30612), "0.253");
    // Over-size share 50 / 500.
    EXPECT_EQ(eingabe.itemText(31112), "0.100");
    // The over-size grains with their own water content of 0.05 are taken out: (0.253 - 0.100 *
    // 0.050) / (1 - 0.100) = 0.276.
    EXPECT_EQ(eingabe.itemText(31212), "0.276");
    // The results page: w, wL, wp, Ip, Ic, IL and the empty spare row.
    const char* ergebnisse[] = {"0.253", "0.429", "0.200", "0.229", "0.668", "0.332", ""};
    // Ip = 0.429 - 0.200 = 0.229. Ic and IL rest on the corrected 0.276, not on the 0.253 shown as
    // w: (0.429 - 0.276) / 0.229 = 0.668 and (0.276 - 0.200) / 0.229 = 0.332.
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(ergebnis.itemText(30204 + 100 * r), ergebnisse[r]) << r;

    eingabe.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellWert(2, 4), "15@22@29@36");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 8), "0.429");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 11), "0.668");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 19), "0.276");
    // Only the entry page is told to store, yet the results page's chart string must arrive in the
    // protocol too.
    EXPECT_EQ(versuch.GetSpeziellFeld(5), ergebnis.m_strGrafik);
    EXPECT_EQ(versuch.GetSpeziellWert(5, 5), "0.429");

    // The three charts of the entry page and the plasticity chart draw something.
    EXPECT_GT(dunklePunkte(eingabe.item(kFliessgrenzeDiagramm), "LOR_ZG_FLIESSKURVE"), 300);
    EXPECT_GT(dunklePunkte(eingabe.item(kAusrollgrenzeDiagramm), "LOR_ZG_AUSROLLGRENZE"), 100);
    EXPECT_GT(dunklePunkte(eingabe.item(kKonsistenzDiagramm), "LOR_ZG_KONSISTENZ"), 100);
    EXPECT_GT(dunklePunkte(ergebnis.item(kPlastizitaetDiagramm), "LOR_ZG_PLASTIZITAET"), 300);
    if (const char* ziel = std::getenv("LOR_ZG_SEITE1"))
        eingabe.grab().save(QString::fromLocal8Bit(ziel));
    if (const char* ziel = std::getenv("LOR_ZG_SEITE2"))
        ergebnis.grab().save(QString::fromLocal8Bit(ziel));
}

TEST_F(ZustandsgrenzenSeitenTest, StoredProtocolOpensWithItsResults)
{
    // The position in the @ list is the column number, so the empty places for columns 4 to 6 and
    // 9 must stay; without them the later masses would slide into other columns.
    versuch.SetSpeziellWertListe(2, 0, "20.00@21.50@19.80@20.40@@@@30.00@31.20@@10.00@10.50@11.00");
    versuch.SetSpeziellWertListe(2, 1, "45.30@48.20@44.90@46.10@@@@80.00@85.70@@18.50@19.30@20.40");
    versuch.SetSpeziellWertListe(2, 2, "37.50@40.10@37.40@38.60@@@@70.00@74.60@@17.10@17.85@18.80");
    versuch.SetSpeziellWertListe(2, 4, "15@22@29@36");
    versuch.SetSpeziellWert(2, 5, "500.00");
    versuch.SetSpeziellWert(2, 6, "50.00");
    versuch.SetSpeziellWert(2, 7, "0.050");
    erstelle();
    EXPECT_EQ(eingabe.itemText(40412), "70.00");
    // Column 14 lies past the 13 stored entries and stays empty.
    EXPECT_EQ(eingabe.itemText(41507), "");
    // No calculation is called here: opening the pages has to produce the results.
    EXPECT_EQ(ergebnis.itemText(30604), "0.668");
    EXPECT_EQ(ergebnis.itemText(30704), "0.332");
}

// The 17 status fields colour a share below 0 white on red and one above 1 black on orange.
TEST_F(ZustandsgrenzenSeitenTest, StatusColoursOfTheWaterContents)
{
    erstelle();
    spalte(0, "20", "10", "30");  // -2.000
    spalte(7, "20", "60", "30");  // 3.000
    spalte(10, "10", "12", "11"); // 0.000
    eingabe.setItemText(40812, "10");
    eingabe.setItemText(40912, "-1"); // ü -0.100
    eingabe.CalcZustandsgrenzen();
    EXPECT_EQ(eingabe.itemText(30503), "-2.000");
    EXPECT_EQ(eingabe.itemText(30512), "3.000");
    // Column 7 is the only complete one of its group, so the mean equals its 3.000 and takes the
    // same colour.
    EXPECT_EQ(eingabe.itemText(30612), "3.000");
    EXPECT_EQ(eingabe.itemText(31112), "-0.100");

    // Reads the colour as painted, one pixel in from the left edge at half height.
    const auto farben = [this](int id) {
        auto* w = eingabe.item(id);
        const QImage bild = w->grab().toImage();
        return bild.pixelColor(1, bild.height() / 2);
    };
    EXPECT_EQ(farben(30503), QColor(255, 0, 0));
    EXPECT_EQ(farben(31112), QColor(255, 0, 0));
    EXPECT_EQ(farben(30512), QColor(255, 185, 63));
    EXPECT_EQ(farben(30612), QColor(255, 185, 63));
    // Column 10 gives (12 - 11) / (11 - 10) = 1.000, exactly on the upper limit, which is not
    // above 1 and so stays uncoloured.
    EXPECT_NE(farben(31603), QColor(255, 0, 0));
    EXPECT_NE(farben(31603), QColor(255, 185, 63));
}

TEST_F(ZustandsgrenzenSeitenTest, ClipboardFileCarriesTheMassesAndBlowCounts)
{
    testsupport::TempFolder ordner;
    // The folder is set on the class, not on a page, so the second page below reads the file the
    // first one writes.
    base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path());
    versuch.SetPruefunterartKuerzel("ZG");
    erstelle();
    tippeBeispiel();
    eingabe.CopyZwischenablage();

    testobjects::CV_zustandsgrenzen anderer;
    anderer.SetPruefunterartKuerzel("ZG");
    CPP_Zustandsgrenzen1 neu;
    CPP_Zustandsgrenzen2 neuErgebnis;
    neu.m_pVersuch = &anderer;
    neu.SetErgebnisSeite(&neuErgebnis);
    ASSERT_TRUE(neu.create(nullptr));
    ASSERT_TRUE(neuErgebnis.create(nullptr));
    // The clipboard file leaves out the over-size figures, so they are typed here; the Ic of 0.668
    // needs them and also shows that pasting keeps them.
    neu.setItemText(40812, "500");
    neu.setItemText(40912, "50");
    neu.setItemText(41012, "0.05");
    neu.PasteZwischenablage();
    EXPECT_EQ(neu.itemText(40306), "46.10");
    EXPECT_EQ(neu.itemText(40606), "36");
    EXPECT_EQ(neu.itemText(41505), "18.80");
    EXPECT_EQ(neu.itemText(40413), "74.60");
    // Pasting evaluates by itself and passes the results on to the linked page.
    EXPECT_EQ(neuErgebnis.itemText(30604), "0.668");

    // A file that is not there changes nothing and says so.
    base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path() / "fehlt");
    platform::ModalScript script;
    // The answer is set before the paste, which opens the message box.
    script.answerMessageBox(platform::IDOK);
    neu.setItemText(40303, "99");
    neu.PasteZwischenablage();
    // Still 99 and not 99.00: the failed paste does not even normalise the entry.
    EXPECT_EQ(neu.itemText(40303), "99");
    EXPECT_EQ(script.records().size(), 1u);
}

} // namespace
} // namespace pages::classification::ui
