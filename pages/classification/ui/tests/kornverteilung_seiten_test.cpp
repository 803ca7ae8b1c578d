/*
 * Tests the three grain size pages together on one protocol: sieve analysis, graph and
 * sedimentation. The sieve page holds the analysis in m_s, and the other two work on it through
 * the pointer they get on construction, while SetPartner gives the sieve page the way back. Tests
 * fill the test object first, then create the pages, which load from it, then type into cells by
 * id, evaluate and store. Modal dialogs are answered by steps queued in a ModalScript before the
 * button is pressed. The band list and sieve catalogue come from a temporary program folder.
 */
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/testsupport/dateien.h"
#include "common/text_helpers.h"
#include "common/ui/siebturm_dlg.h"
#include "pages/classification/kornverteilung_baender.h"
#include "pages/classification/ui/kornverteilung_dialoge.h"
#include "pages/classification/ui/kornverteilung_grenzwerte_dlg.h"
#include "pages/classification/ui/pp_kornverteilung1.h"
#include "pages/classification/ui/pp_kornverteilung2.h"
#include "pages/classification/ui/pp_kornverteilung3.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace pages::classification::ui {
namespace {

using platform::Dialog;
using platform::ModalScript;
namespace fs = std::filesystem;

// Ids of sieve row r and of the pan.
int masse(int r, int spalte = 0)
{
    // Row 0 gives 40603, and the columns 0 to 2 are the three mass cells of a row, so masse(1, 1)
    // is 40704. The pan is the row before the first sieve, 40503 to 40505.
    return 40000 + 100 * (r + 6) + 3 + spalte;
}
int weite(int r)
{
    return 40000 + 100 * (r + 6) + 1;
}
int durchgang(int r)
{
    // Computed cells are in the 30000 range: row 0 gives 30604, and the cell one id lower holds
    // the share retained on the sieve.
    return 30000 + 100 * (r + 6) + 4;
}
constexpr int kEinwaage = 40202;
constexpr int kSiebverlust = 40102;
constexpr int kSchaleAnteil = 30503;
constexpr int kSchaleSumme = 40502;

// A program folder with the band list and the sieve catalogue in its "db" folder.
class ProgrammOrdner {
public:
    ProgrammOrdner()
    {
        // The old path is kept before it is replaced and returns in the destructor, so one test's
        // folder does not leak into the next.
        fs::create_directories(m_ordner / "db");
        m_vorher = common::g_pfade.m_programmpfad;
        common::g_pfade.m_programmpfad = m_ordner.path().string();
        // The third band has no GW entry and so no limits, yet it counts as a row of the list.
        m_ordner.put("db/kornsummenanford.db", "; Sieblinienbereiche\r\n"
                                               "[1|Frostschutz 0/32|0|32|GW@0.063@@5|GW@2@15@55|GW@8@35@80]\r\n"
                                               "[2|Schotter 0/45|0|45|GW@0.063@@3|GW@2@10@40]\r\n"
                                               "[3|Ohne Grenzen|||XY@1@2]\r\n");
        m_ordner.put("db/siebweiten.db", "[0.063|0.125|0.25|0.5|1|2|4|8|16|31.5|63]\r\n");
    }
    ~ProgrammOrdner() { common::g_pfade.m_programmpfad = m_vorher; }

    void put(const std::string& name, const std::string& inhalt) { m_ordner.put(name, inhalt); }

private:
    testsupport::TempFolder m_ordner;
    std::string m_vorher;
};

// The three pages on one protocol, as the view sets them up.
class KornverteilungSeitenTest : public ::testing::Test {
protected:
    // The sieve page is declared before the two pages that receive its address, so it is alive as
    // long as they are. The program folder comes first and stays in place until all pages are
    // gone.
    KornverteilungSeitenTest() : grafik(&sieb, nullptr), sedimentation(&sieb)
    {
        sieb.m_pVersuch = &versuch;
        grafik.m_pVersuch = &versuch;
        sedimentation.m_pVersuch = &versuch;
        // Needed because the sieve page is constructed before its partners and cannot take them in
        // its constructor.
        sieb.SetPartner(&grafik, &sedimentation);
    }

    void erstelle()
    {
        ASSERT_TRUE(sieb.create(nullptr));
        ASSERT_TRUE(grafik.create(nullptr));
        ASSERT_TRUE(sedimentation.create(nullptr));
    }

    // Sieves 0.063, 0.25, 2, 8 with 20, 30, 30, 10 g of 100 g: passing 10, 30, 60, 90 %.
    void probe()
    {
        // Call this before erstelle(), since the pages read the object when they are created. The
        // sieves hold 90 g, the remaining 10 g belong to the pan, and passing at a sieve is the
        // pan plus all finer sieves: at 2 mm 10 + 20 + 30 = 60 %.
        versuch.SetSpeziellWert(0, 0, "2");
        versuch.SetSpeziellWert(2, 0, "0.063@0.25@2@8", true);
        versuch.SetSpeziellWert(2, 13, "20@30@30@10", true);
        versuch.SetSpeziellWert(2, 3, "100");
    }

    ProgrammOrdner ordner;
    testobjects::CV_kornsummenlinie versuch;
    CPP_Kornverteilung1 sieb;
    CPP_Kornverteilung2 grafik;
    CPP_Kornverteilung3 sedimentation;
};

// A click into a read-only cell (the pan masses of the computed pan) takes the focus there, where
// typing changes nothing: the keys never go on into the field the user left (a sample mass of
// 2500 g became 25007 g).
TEST_F(KornverteilungSeitenTest, TypingAfterAClickIntoAReadOnlyCellChangesNothing)
{
    erstelle();
    sieb.show();
    auto* schale = sieb.control<platform::EditControl>(40503);
    ASSERT_TRUE(schale->isReadOnly());
    QWidget* einwaage = sieb.item(kEinwaage);
    einwaage->setFocus();
    QTest::keyClicks(einwaage, "2500");
    QTest::mouseClick(schale, Qt::LeftButton);
    // The window's own focus widget is asked, which works even when the test window is not the
    // active one.
    QWidget* ziel = sieb.window()->focusWidget();
    EXPECT_EQ(ziel, schale);
    // If nothing had the focus, the key goes to the sample mass, so that the checks below still
    // have something to catch.
    QTest::keyClicks(ziel ? ziel : einwaage, "7");
    EXPECT_EQ(schale->text(), QString());
    // Only the first four characters count, because leaving the field may add a decimal place.
    EXPECT_EQ(sieb.itemText(kEinwaage).substr(0, 4), "2500");
    EXPECT_EQ(sieb.itemText(kEinwaage).find("25007"), std::string::npos);
    // Tab passes it by, as a cell without a tab stop.
    EXPECT_FALSE(schale->focusPolicy() & Qt::TabFocus);
}

// The masses are typed row by row with Tab: the sieve sizes and the sums between them are no stops.
TEST_F(KornverteilungSeitenTest, TabGoesFromMassToMassAndRowToRow)
{
    erstelle();
    sieb.show();
    sieb.activateWindow();
    QWidget* feld = sieb.item(40603); // first mass of the first sieve row
    feld->setFocus();
    // After the third mass of a row, 40605, Tab goes to 40703, the first mass of the next row, and
    // skips the size cell 40701.
    for (const int erwartet : {40604, 40605, 40703, 40704, 40705, 40803}) {
        QTest::keyClick(sieb.window()->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(sieb.window()->focusWidget(), sieb.item(erwartet)) << erwartet;
    }
    // In the header the sieve loss, the second method line and the grading band are no stops.
    sieb.item(40202)->setFocus(); // sample mass
    // From the sample mass Tab reaches the method, then the first of the check boxes beside the
    // results.
    for (const int erwartet : {40106, 404}) {
        QTest::keyClick(sieb.window()->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(sieb.window()->focusWidget(), sieb.item(erwartet)) << erwartet;
    }
}

TEST_F(KornverteilungSeitenTest, NewProtocolOpensComputedWithAnEmptyPan)
{
    erstelle();
    EXPECT_EQ(sieb.itemText(kSchaleSumme), "0.0");
    // Without a sample mass there is nothing to take a percentage of, so the share is empty rather
    // than 0.0.
    EXPECT_EQ(sieb.itemText(kSchaleAnteil), "");
    EXPECT_EQ(sieb.itemText(kSiebverlust), "");
    EXPECT_TRUE(sieb.m_s.schaleBerechnet);
    EXPECT_EQ(sieb.itemText(1093), " Anteil < 0.063");
    EXPECT_EQ(sieb.itemText(404), cp1252<"Ungleichförmigkeitsgrad">);
    // Results are listed from row 4 on, with the name in column 8 and the value in column 10.
    // Position 1 is therefore 30508.
    EXPECT_EQ(sieb.itemText(30000 + 100 * 5 + 8), "d10");
    EXPECT_EQ(sedimentation.itemText(1004), "0.125");
    EXPECT_EQ(sedimentation.itemText(40704), "< 0.125");
}

TEST_F(KornverteilungSeitenTest, TypedMassesAreEvaluatedOnLeavingAndStored)
{
    probe();
    erstelle();
    EXPECT_EQ(sieb.itemText(durchgang(0)), "10.0");
    EXPECT_EQ(sieb.itemText(durchgang(3)), "90.0");
    sieb.setItemText(masse(1), "35");
    sieb.setItemText(kEinwaage, "105");
    sieb.CalcSieblinie();
    EXPECT_EQ(sieb.itemText(masse(1)), "35.0");
    EXPECT_EQ(sieb.itemText(kEinwaage), "105.0");
    // The sieves now hold 95 g of 105 g, which leaves 10 g for the pan. The shares are rounded
    // before they are added: 9.5 + 19.0 = 28.5, whereas 30 / 105 taken directly would round to
    // 28.6.
    EXPECT_EQ(sieb.itemText(durchgang(1)), "28.5");
    // The d-values and U go to the screen positions 0 to 7.
    EXPECT_FALSE(sieb.itemText(30000 + 100 * 4 + 10).empty());
    // Screen position and result index differ: the first line on the screen shows result 6.
    EXPECT_EQ(sieb.itemText(30000 + 100 * 4 + 10), sieb.m_s.ergebnisse[6]);

    sieb.checkButton(404, 1);
    if (const char* ziel = std::getenv("LOR_KORNVERTEILUNG_SEITE")) { // for a look by eye
        sieb.grab().save(QString::fromLocal8Bit(ziel));
    }
    sieb.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 13, 1), "35.0");
    // Box 404 is the first on the screen but is stored under index 6, the same index as its name
    // and value.
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 6, 6), "1");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 12, 6), cp1252<"Ungleichförmigkeitsgrad">);
    // The stored table starts with the pan, so part 2 is the second sieve.
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 3, 2), "28.5");
    EXPECT_EQ(common::GetToken(versuch.GetSpeziellFeld5(), '|', 2), "0.063@0.25@2@8");
}

TEST_F(KornverteilungSeitenTest, OverfullSampleAndLargeLossAreMarked)
{
    probe();
    erstelle();
    // The sieves now hold 101 g of a 100 g sample. The computed pan becomes -1.0 g, which is shown
    // as -1.0 % in red instead of being cut off at zero.
    sieb.setItemText(masse(3), "21");
    sieb.CalcSieblinie();
    EXPECT_EQ(sieb.itemText(kSchaleAnteil), "-1.0");
    EXPECT_EQ(sieb.GetFarbe(kSchaleAnteil), base::ui::kRot);

    // Weighed, with 100.1 g lost.
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        d.control<platform::ComboBoxControl>(CEinstKornverteilungDlg::kSchaleninhalt)->setCurSel(1);
        d.command(platform::IDOK);
        return 0;
    });
    // With a weighed pan its mass is an input, so the cell must become writable.
    sieb.OnEinstellungen();
    EXPECT_FALSE(sieb.m_s.schaleBerechnet);
    EXPECT_FALSE(sieb.control<platform::EditControl>(40503)->isReadOnly());
    sieb.setItemText(40503, "0");
    // 201.1 g less 101 g on the sieves and 0 g in the pan leaves a loss of 100.1 g. The difference
    // now counts as sieve loss and no longer as pan content, so the pan share loses its colour.
    sieb.setItemText(kEinwaage, "201.1");
    sieb.CalcSieblinie();
    EXPECT_EQ(sieb.itemText(kSiebverlust), "100.1");
    EXPECT_EQ(sieb.GetFarbe(kSiebverlust), base::ui::kOrange);
    EXPECT_FALSE(sieb.GetFarbe(kSchaleAnteil));
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(KornverteilungSeitenTest, SettingsBringBackTheWeighedPanMasses)
{
    probe();
    // This value makes the protocol open with a weighed pan, whose mass is stored separately in
    // the next line.
    versuch.SetSpeziellWert(2, 4, "2");
    versuch.SetSpeziellWert(2, 16, "12.5");
    erstelle();
    EXPECT_EQ(sieb.itemText(40503), "12.5");
    ModalScript script;
    const auto waehle = [](int index) {
        return [index](Dialog& d) {
            auto* combo = d.control<platform::ComboBoxControl>(CEinstKornverteilungDlg::kSchaleninhalt);
            EXPECT_EQ(combo->getCount(), 2);
            combo->setCurSel(index);
            d.command(platform::IDOK);
            return 0;
        };
    };
    script.answerDialog(waehle(0));
    sieb.OnEinstellungen();
    // The weighed mass disappears from the cell while the pan is computed as 100 - 90 = 10.0 g,
    // but it is kept for switching back.
    EXPECT_EQ(sieb.itemText(40503), "");
    EXPECT_EQ(sieb.itemText(kSchaleSumme), "10.0");
    script.answerDialog(waehle(1));
    sieb.OnEinstellungen();
    EXPECT_EQ(sieb.itemText(40503), "12.5");
    // 90 g on the sieves and 12.5 g in the pan exceed the 100 g sample by 2.5 g. A negative loss
    // is not shown.
    EXPECT_EQ(sieb.itemText(kSiebverlust), "");
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(KornverteilungSeitenTest, ResidueOnTheTopSieveIsNoticedOnce)
{
    probe();
    erstelle();
    // The sample starts with 10 g on the top sieve. The cell is emptied and evaluated first, so
    // that the residue typed below is a new one.
    sieb.setItemText(masse(3), "");
    sieb.CalcSieblinie();
    ModalScript script;
    script.answerMessageBox(platform::IDOK);
    sieb.setItemText(masse(3), "10");
    sieb.CalcSieblinie();
    // The second evaluation finds the same residue and must stay silent. A second box would have
    // no answer and add a record.
    sieb.CalcSieblinie();
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].text, kRueckstandHinweis);
    EXPECT_EQ(script.records()[0].caption, "Achtung!");
}

TEST_F(KornverteilungSeitenTest, TowerAndBandFillTheRowsAndLimits)
{
    probe();
    erstelle();
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        auto& turm = static_cast<common::ui::CSiebturmDlg&>(d);
        // The dialog gets sixteen places, each closed by a bar: four sizes and twelve empty ones.
        EXPECT_EQ(turm.m_strSiebe, "0.063|0.25|2|8|" + std::string(12, '|'));
        // The new size 0.125 lands between two existing ones. Masses follow their sieve and not
        // their row, so the 30 g of 0.25 mm move from row 1 to row 2 and the new row gets 0.0.
        turm.ApplySiebauswahl("0.063|0.125|0.25|2|8");
        d.command(common::ui::CSiebturmDlg::kEintragen);
        return 0;
    });
    sieb.OnButton1();
    EXPECT_EQ(sieb.itemText(weite(1)), "0.125");
    EXPECT_EQ(sieb.itemText(masse(1)), "0.0");
    EXPECT_EQ(sieb.itemText(masse(2)), "30.0");

    script.answerDialog([](Dialog& d) {
        auto& band = static_cast<CKornsummenGrenzwerteDlg&>(d);
        EXPECT_EQ(band.Zeilen().size(), 3u);
        d.control<platform::ReportListControl>(CKornsummenGrenzwerteDlg::kBaender)->setSelectedItem(0);
        // The selected band has three limits, and the second list shows one size for each.
        EXPECT_EQ(d.control<platform::ListBoxControl>(CKornsummenGrenzwerteDlg::kSiebweiten)->getCount(), 3);
        d.command(CKornsummenGrenzwerteDlg::kOK);
        return 0;
    });
    sieb.OnButton2();
    // The name is followed by the range from the smallest and largest grain of the entry, hence
    // 0/32 twice.
    EXPECT_EQ(sieb.itemText(40205), "Frostschutz 0/32 0/32");
    EXPECT_EQ(sieb.m_s.zeilen[3].minimum, "15");
    // The band is in the object without a store of the page. It is kept there in a converted form,
    // so it is turned back before comparing.
    EXPECT_EQ(BandAusGespeichert(versuch.GetSpeziellWert(2, 12)).substr(0, 18), "1|Frostschutz 0/32");
    // 60.0 % at 2 mm against 15 to 55: +5.0.
    EXPECT_EQ(sieb.m_s.zeilen[3].abweichung, "+5.0");
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(KornverteilungSeitenTest, BandPreviewOnTheGraphPageAndCancelRestores)
{
    probe();
    erstelle();
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        auto* liste = d.control<platform::ReportListControl>(CKornsummenGrenzwerteDlg::kBaender);
        // Each selection takes effect at once as a preview. The last one before OK has to win.
        liste->setSelectedItem(1);
        liste->setSelectedItem(0);
        d.command(CKornsummenGrenzwerteDlg::kOK);
        return 0;
    });
    grafik.OnButton2();
    EXPECT_EQ(sieb.m_s.bandName, "Frostschutz 0/32");
    const std::string gewaehlt = versuch.GetSpeziellWert(2, 12);

    std::string vorschau;
    script.answerDialog([&](Dialog& d) {
        d.control<platform::ReportListControl>(CKornsummenGrenzwerteDlg::kBaender)->setSelectedItem(1);
        // Read while the dialog is still open, as cancelling takes the preview back.
        vorschau = sieb.m_s.bandName;
        return platform::IDCANCEL;
    });
    grafik.OnButton2();
    EXPECT_EQ(vorschau, "Schotter 0/45");
    EXPECT_EQ(sieb.m_s.bandName, "Frostschutz 0/32");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 12), gewaehlt);
    // The graph page's curve text carries the sizes of the limits in part 4. They must be those of
    // the restored band, since the previewed one has no limit at 8 mm.
    EXPECT_EQ(common::GetToken(grafik.m_strKurve, '|', 4), "0.063@2@8");
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(KornverteilungSeitenTest, MissingBandFileIsReported)
{
    fs::remove(fs::path(common::g_pfade.GetPfad(common::kPfadDb)) / "kornsummenanford.db");
    erstelle();
    ModalScript script;
    // The message comes while the dialog opens; OK on the empty list ends it as Cancel.
    script.answerMessageBox(platform::IDOK);
    script.answerDialog([](Dialog& d) {
        d.command(CKornsummenGrenzwerteDlg::kOK);
        return 0;
    });
    sieb.OnButton2();
    // Both the message and the dialog leave a record. The message is finished first and therefore
    // stands first.
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[0].text, common::DateiNichtGeoeffnet("kornsummenanford.db"));
    EXPECT_EQ(script.records()[0].caption, "kornsummenanford.db");
    EXPECT_EQ(script.records()[1].result, platform::IDCANCEL);
    EXPECT_EQ(sieb.m_s.bandName, "");
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(KornverteilungSeitenTest, MethodChoiceOffersTheDefaultsWithoutAList)
{
    // The program folder of the fixture has no listen.db, so the two built-in methods are offered.
    erstelle();
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        auto* liste = d.control<platform::ListBoxControl>(CKornsumArbeitsweiseDlg::kListe);
        EXPECT_EQ(liste->getCount(), 2);
        // Nothing selected: "&Eintragen" is grayed and does not close.
        EXPECT_FALSE(d.item(CKornsumArbeitsweiseDlg::kEintragen)->isEnabled());
        // The command is sent although the button is disabled. If it closed the dialog, the method
        // chosen below would not reach the page.
        d.command(CKornsumArbeitsweiseDlg::kEintragen);
        liste->setCurSel(1);
        EXPECT_TRUE(d.item(CKornsumArbeitsweiseDlg::kEintragen)->isEnabled());
        d.command(CKornsumArbeitsweiseDlg::kEintragen);
        return 0;
    });
    sieb.OnButton3();
    EXPECT_EQ(sieb.itemText(40106), "Trockensiebung");
}

TEST_F(KornverteilungSeitenTest, MethodChoiceOffersTheDefaultsForAListWithoutEntries)
{
    // The list editor writes a list the laboratory has not filled yet with an empty field.
    const struct {
        const char* zeile;
        std::vector<std::string> angeboten;
    } faelle[] = {
        {"[KorngroessenverteilungArbeitsweise][]", {"Nasssiebung", "Trockensiebung"}},
        {"[KorngroessenverteilungArbeitsweise][nass|trocken|Teilmenge]", {"nass", "trocken", "Teilmenge"}},
        {"[KorngroessenverteilungArbeitsweise][|nass]", {"", "nass"}},
    };
    erstelle();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        // The file is rewritten for each case while the page stays the same, so the list has to be
        // read anew on each press of the button.
        ordner.put("db/listen.db", std::string("[allgKopfdaten00][]\r\n") + fall.zeile + "\r\n");
        ModalScript script;
        std::vector<std::string> angeboten;
        script.answerDialog([&angeboten](Dialog& d) {
            auto* liste = d.control<platform::ListBoxControl>(CKornsumArbeitsweiseDlg::kListe);
            for (int i = 0; i < liste->getCount(); ++i)
                angeboten.push_back(liste->getText(i));
            d.command(CKornsumArbeitsweiseDlg::kAbbrechen);
            return 0;
        });
        sieb.OnButton3();
        EXPECT_EQ(angeboten, fall.angeboten);
        EXPECT_TRUE(script.failures().empty());
    }
}

TEST_F(KornverteilungSeitenTest, PasteTakesTheFourLinesOfTheCopy)
{
    probe();
    erstelle();
    const testsupport::TempFolder ablageOrdner;
    const fs::path ablage = ablageOrdner.path();
    // The folder is static and would outlast this test, therefore it is reset at the end.
    base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ablage);
    sieb.CopyZwischenablage();
    const std::string inhalt = ablageOrdner.get("kv.dza");
    // The clipboard file uses decimal commas, unlike the cells.
    EXPECT_NE(inhalt.find("\"0,063|0,25|2|8|"), std::string::npos);

    CPP_Kornverteilung1 ziel;
    testobjects::CV_kornsummenlinie zielVersuch;
    // The target has a band of its own, which is not part of the copy. It must survive the paste
    // and be applied to the new sieves: 10.0 % against at most 5 gives +5.0.
    zielVersuch.SetSpeziellWert(2, 12, BandGespeichert("1|B|0|8|GW@0.063@@5"));
    ziel.m_pVersuch = &zielVersuch;
    ASSERT_TRUE(ziel.create(nullptr));
    ziel.PasteZwischenablage();
    EXPECT_EQ(ziel.itemText(weite(0)), "0.063");
    EXPECT_EQ(ziel.itemText(masse(0)), "20.0");
    EXPECT_EQ(ziel.m_s.zeilen[0].maximum, "5");
    EXPECT_EQ(ziel.m_s.zeilen[0].abweichung, "+5.0");

    // A file of two lines passes the version check but holds no sieves: refused.
    ablageOrdner.put("kv.dza", "\"1\"\n\"50|\"\n");
    ModalScript script;
    script.answerMessageBox(platform::IDOK);
    ziel.PasteZwischenablage();
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].caption, "Zwischenablage");
    EXPECT_EQ(ziel.itemText(weite(0)), "0.063");
    base::ui::CVirtPropertyPage::SetZwischenablageOrdner({});
}

TEST_F(KornverteilungSeitenTest, LoadingASedimentationShowsItAtOnce)
{
    probe();
    erstelle();
    // Loading is offered only once a choice function has been installed.
    EXPECT_FALSE(sedimentation.KnopfBedient(1));
    sedimentation.OnButton1(); // no choice installed: nothing happens
    EXPECT_EQ(sedimentation.itemText(40604), "");

    // The function stands in for the selection dialog. An empty optional would mean that nothing
    // was chosen.
    sedimentation.SetSedimentationAuswahl([](QWidget*, const std::string&) {
        SedimentationsAuswahl a;
        a.d[0] = "0.05";
        a.a[0] = "80";
        a.d[1] = "0.002";
        a.a[1] = "10";
        a.protokollNummer = "X-4";
        a.groesstesKorn = "0.063";
        return std::optional<SedimentationsAuswahl>(a);
    });
    sedimentation.OnButton1();
    EXPECT_EQ(sedimentation.itemText(40604), "X-4");
    // The sedimentation covers only the part below 0.063 mm, of which 10 % of the sample passes.
    // Its percentages are scaled to that: 80 % becomes 8.00 and 10 % becomes 1.00.
    EXPECT_EQ(sedimentation.itemText(40803), "10.00");
    EXPECT_EQ(sedimentation.itemText(40903), "8.00");
    // The label now names the protocol the fine part comes from, and box 412 is locked until the
    // sedimentation is removed.
    EXPECT_EQ(sieb.itemText(1093), " Ant. < 0.063 n. X-4");
    EXPECT_FALSE(sieb.item(412)->isEnabled());
    // A store right away keeps results that match the stored curve.
    sieb.StoreVersuchDaten();
    // Stored after the sieve page, in the order of the tabs.
    sedimentation.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 12, 1), "Ant. < 0.063 n. X-4");
    EXPECT_EQ(common::GetToken(versuch.GetSpeziellFeld5(), '|', 12), "10.00@8.00@1.00");

    // A changed mass changes the boundary passing; the stores in page order keep the results
    // those of the stored curve.
    sieb.setItemText(masse(0), "30");
    sieb.setItemText(kEinwaage, "110");
    sieb.CalcSieblinie();
    sieb.StoreVersuchDaten();
    sedimentation.StoreVersuchDaten();
    EXPECT_EQ(common::GetToken(versuch.GetSpeziellFeld5(), '|', 12), "9.10@7.28@0.91");
    testobjects::KORNKENNWERTE e;
    // The characteristic values are computed again from the stored curve and must agree with the
    // stored texts. A store that mixed old results with a new curve would show up here.
    testobjects::CalcKornkennwerte(versuch.GetSpeziellFeld5(), &e);
    for (int k = 0; k < kKennwerte; ++k) {
        EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 15, k), KennwertText(k, e)) << k;
    }

    // Removing the sedimentation undoes the label and the lock on the sieve page too.
    sedimentation.OnButton2();
    EXPECT_EQ(sedimentation.itemText(40604), "");
    EXPECT_EQ(sedimentation.itemText(40803), "");
    EXPECT_EQ(sieb.itemText(1093), " Anteil < 0.063");
    EXPECT_TRUE(sieb.item(412)->isEnabled());
}

TEST_F(KornverteilungSeitenTest, AxisDialogAsksBeforeTheHeadAndChecksTheBounds)
{
    probe();
    erstelle();
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        EXPECT_EQ(d.itemText(CKornsumGrafikAnpassenDlg::kVon), "0.02");
        EXPECT_EQ(d.itemText(CKornsumGrafikAnpassenDlg::kBis), "90");
        d.setItemText(CKornsumGrafikAnpassenDlg::kVon, "0.063");
        d.setItemText(CKornsumGrafikAnpassenDlg::kBis, "63");
        // checkButton sets only the state, and the command that follows acts as the click and
        // brings up the question.
        d.checkButton(CKornsumGrafikAnpassenDlg::kKopf, 1);
        d.command(CKornsumGrafikAnpassenDlg::kKopf); // No: the box is cleared again
        EXPECT_EQ(d.isButtonChecked(CKornsumGrafikAnpassenDlg::kKopf), 0);
        // Leaving the field turns the comma into a point and drops the trailing letter. The result
        // 0.01 is below the lower bound 0.063, which makes the first OK fail.
        d.setItemText(CKornsumGrafikAnpassenDlg::kBis, "0,01a");
        static_cast<CKornsumGrafikAnpassenDlg&>(d).OnGrenzeVerlassen();
        EXPECT_EQ(d.itemText(CKornsumGrafikAnpassenDlg::kBis), "0.01");
        d.command(platform::IDOK); // refused: bis <= von
        d.setItemText(CKornsumGrafikAnpassenDlg::kBis, "63");
        d.command(platform::IDOK);
        return 0;
    });
    // The answers are used in order: No to the question about the head, OK to the message about
    // the bounds.
    script.answerMessageBox(platform::IDNO);
    script.answerMessageBox(platform::IDOK);
    grafik.OnButton1();
    // Only the axis marks from 0.063 to 63 remain, both bounds included.
    EXPECT_EQ(common::GetToken(grafik.m_strKurve, '|', 0), "0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63");
    // The dialog itself is record 0, followed by the two messages.
    ASSERT_EQ(script.records().size(), 3u);
    EXPECT_EQ(script.records()[1].caption, "Diagrammkopf");
    EXPECT_EQ(script.records()[2].text, kBisNichtUeberVon);

    // With the head the chart draws below the fraction bands.
    script.answerDialog([](Dialog& d) {
        d.command(CKornsumGrafikAnpassenDlg::kStandard);
        d.checkButton(CKornsumGrafikAnpassenDlg::kKopf, 1);
        d.command(CKornsumGrafikAnpassenDlg::kKopf);
        // With the head the axis range is fixed, so the bound cannot be edited.
        EXPECT_TRUE(d.control<platform::EditControl>(CKornsumGrafikAnpassenDlg::kVon)->isReadOnly());
        d.command(platform::IDOK);
        return 0;
    });
    grafik.OnButton1();
    // Part 8 of the curve text says whether the head is drawn.
    EXPECT_EQ(common::GetToken(grafik.m_strKurve, '|', 8), "1");
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(KornverteilungSeitenTest, ChartIsPaintedAndFollowsTheViewSize)
{
    probe();
    erstelle();
    grafik.setGeometry(2, 20, 700, 450);
    grafik.OnViewSize(900, 600);
    // QRect::right() is the last column inside, hence the + 1. The page ends 8 and 2 pixels before
    // the view's edges, the chart 14 and 110.
    EXPECT_EQ(grafik.geometry().right() + 1, 892);
    EXPECT_EQ(grafik.geometry().bottom() + 1, 598);
    const QRect d = grafik.item(kDiagramm)->geometry();
    EXPECT_EQ(d.right() + 1, 886);
    EXPECT_EQ(d.bottom() + 1, 490);

    const QImage bild = grafik.item(kDiagramm)->grab().toImage();
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    // A coarse count of dark pixels shows that lines and text were drawn, without tying the test
    // to fonts or exact positions.
    EXPECT_GT(dunkel, 500);
    if (const char* ziel = std::getenv("LOR_KORNVERTEILUNG_BILD")) { // for a look by eye
        bild.save(QString::fromLocal8Bit(ziel));
    }
}

// Everything a user sets on the three pages comes back when the protocol is opened again, and
// storing the reopened pages unchanged marks nothing as changed (closing asks nothing).
TEST_F(KornverteilungSeitenTest, ReopenedProtocolShowsWhatWasStoredAndStaysUnchanged)
{
    probe();
    erstelle();
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        d.control<platform::ReportListControl>(CKornsummenGrenzwerteDlg::kBaender)->setSelectedItem(0);
        d.command(CKornsummenGrenzwerteDlg::kOK);
        return 0;
    });
    sieb.OnButton2();
    script.answerDialog([](Dialog& d) {
        // A weighed pan is chosen so that its three masses are inputs and have to come back as
        // typed.
        d.control<platform::ComboBoxControl>(CEinstKornverteilungDlg::kSchaleninhalt)->setCurSel(1);
        d.command(platform::IDOK);
        return 0;
    });
    sieb.OnEinstellungen();
    sieb.setItemText(40106, "Nasssiebung");
    // Values go into the second and third mass columns as well, one with a comma, so that all
    // columns pass through the store.
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {masse(1, 1), "3,5"}, {masse(2, 2), "4"}, {40503, "5"}, {40504, "6"}, {40505, "7"}, {kEinwaage, "120"}}) {
        sieb.setItemText(id, text);
    }
    sieb.checkButton(404, 1);
    sieb.checkButton(419, 1);
    sieb.CalcSieblinie();
    sieb.StoreVersuchDaten();
    sedimentation.StoreVersuchDaten();
    EXPECT_TRUE(script.failures().empty());

    // The cells are compared with the first set of pages and not with fixed texts, so computed
    // cells are covered too.
    std::vector<int> ids{40106, kEinwaage, 40503, 40504, 40505, kSchaleSumme, kSchaleAnteil, kSiebverlust, 40205};
    for (int r = 0; r < 16; ++r) {
        for (int id : {masse(r, 0), masse(r, 1), masse(r, 2), weite(r), durchgang(r) - 1, durchgang(r)}) {
            ids.push_back(id);
        }
    }
    for (int p = 0; p < 18; ++p) {
        ids.push_back(30000 + 100 * (p + 4) + 10); // the results
    }
    const std::vector<int> boxen{404, 405, 406, 407, 408, 409, 410, 411, 412,
                                 413, 414, 415, 416, 417, 418, 402, 403, 419};
    // Clears the mark left by the first stores. From here on only the reopened pages can set it.
    versuch.ResetGeaendert();
    // The first pages stay alive on the same object because their cells are what the new ones are
    // compared with.
    CPP_Kornverteilung1 sieb2;
    CPP_Kornverteilung2 grafik2(&sieb2, nullptr);
    CPP_Kornverteilung3 sedimentation2(&sieb2);
    // The casts give the list one common element type, which a range over a braced list needs.
    for (base::ui::CVirtPropertyPage* seite :
         {static_cast<base::ui::CVirtPropertyPage*>(&sieb2), static_cast<base::ui::CVirtPropertyPage*>(&grafik2),
          static_cast<base::ui::CVirtPropertyPage*>(&sedimentation2)}) {
        seite->m_pVersuch = &versuch;
    }
    sieb2.SetPartner(&grafik2, &sedimentation2);
    ASSERT_TRUE(sieb2.create(nullptr));
    ASSERT_TRUE(grafik2.create(nullptr));
    ASSERT_TRUE(sedimentation2.create(nullptr));
    for (int id : ids) {
        EXPECT_EQ(sieb2.itemText(id), sieb.itemText(id)) << id;
    }
    for (int id : boxen) {
        EXPECT_EQ(sieb2.isButtonChecked(id), sieb.isButtonChecked(id)) << id;
    }
    EXPECT_FALSE(sieb2.m_s.schaleBerechnet);
    EXPECT_EQ(sieb2.itemText(40503), "5.0");
    EXPECT_EQ(sieb2.m_s.zeilen[2].minimum + "|" + sieb2.m_s.zeilen[2].maximum, "15|55"); // the band at 2 mm
    EXPECT_EQ(grafik2.m_strKurve, grafik.m_strKurve);

    // Storing writes the formatted texts back. Any difference from what was loaded, even in a
    // decimal place, would mark the protocol as changed.
    sieb2.StoreVersuchDaten();
    grafik2.StoreVersuchDaten();
    sedimentation2.StoreVersuchDaten();
    EXPECT_FALSE(versuch.IsGeaendert());
}

TEST(MinMaxStaticTest, ColumnsOfTheLimitDisplay)
{
    // The bare dialog template is enough here: the display attaches itself to control 1047 without
    // a page or a protocol.
    platform::Dialog seite(kSiebanalyse);
    ASSERT_TRUE(seite.create(nullptr));
    CMinMaxStatic anzeige;
    ASSERT_TRUE(anzeige.SubclassDlgItem(1047, seite));
    anzeige.SetText("10|90");
    EXPECT_EQ(anzeige.m_strMin, "10");
    EXPECT_EQ(anzeige.m_strMax, "90");
    // The text has only two parts, and the missing third leaves the deviation empty.
    EXPECT_EQ(anzeige.m_strAbw, "");
    for (int breite : {70, 75}) {
        QWidget* w = seite.item(1047);
        // The grab makes the control paint at its new width before the columns are read.
        w->resize(breite, 16);
        (void)w->grab();
        EXPECT_EQ(anzeige.m_spalten[1] - anzeige.m_spalten[0], 20) << breite;
        EXPECT_EQ(anzeige.m_spalten[2] - anzeige.m_spalten[1], 20) << breite;
        // The first two columns keep 20 pixels and the last takes the rest: 30 at a width of 70,
        // 35 at 75.
        EXPECT_EQ(anzeige.m_spalten[3] - anzeige.m_spalten[2], breite - 40) << breite;
    }
}

} // namespace
} // namespace pages::classification::ui
