/*
 * Drives the binder page without the editor: a protocol is written as XML, read into a test object
 * and handed to the page. The tests then set edits, report the loss of focus and compare the
 * controls, the page's data and the stored fields. The paths are global, so the fixture turns them
 * to its own folder and restores them afterwards. Answers to modal dialogs are queued before the
 * button handler is called, because the handler returns only when the dialogs are done.
 */
#include "common/pfade.h"
#include "common/protokoll.h"
#include "common/system_helpers.h"
#include "common/testsupport/dateien.h"
#include "pages/base/ui/bezug_auswahl_dlg.h"
#include "pages/compaction/ui/pp_bindemittel1.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QImage>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::compaction::ui {
namespace {

using platform::Dialog;
using platform::ModalScript;

// The binder page on a binder protocol as the editor reads it, in a program and data folder of
// its own.
class BindemittelSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorher = common::g_pfade;
        common::g_pfade.m_datenpfad = m_ordner.path().string();
        common::g_pfade.m_programmpfad = m_ordner.path().string();
        std::filesystem::create_directories(m_ordner.path() / "runtime");
        std::filesystem::create_directories(m_ordner.path() / "db");
        common::CProtokoll p;
        (void)p.Init("240131120000", "2", "1009");
        // The first field's DIN 4093 comes back as the heading of the binder dialog.
        p.SetDaten("{04010500|DIN 4093}{}", m_speziell);
        ASSERT_TRUE(versuch.ReadXml(p.WriteXml(), false));
        seite.m_pVersuch = &versuch;
        // The file name selects the side file bezugsProctor.[m.lor]; M1 becomes the prefix of a
        // chosen number, as in M1-0002.
        seite.SetMassnahme("m.lor", "M1");
    }
    void TearDown() override { common::g_pfade = m_vorher; }

    // Left to the tests, so that one can put its files in place before the page is created.
    void erstelle() { ASSERT_TRUE(seite.create(nullptr)); }
    // Setting the text changes only the control; the kill-focus notice is what makes the page
    // normalise the value and calculate.
    void tippe(int text, const std::string& wert)
    {
        seite.setItemText(BindemittelEdit(text), wert);
        seite.notifyFrom(platform::NotifyInfo{BindemittelEdit(text), platform::Notification::KillFocus});
    }
    std::string zeigt(int text) const { return seite.itemText(BindemittelEdit(text)); }
    void datei(const std::string& name, const std::string& inhalt) { m_ordner.put(name, inhalt); }

    testsupport::TempFolder m_ordner;
    common::CPfade m_vorher;
    std::string m_speziell;
    testobjects::CV_bindemittelmenge versuch;
    // Holds a plain pointer to versuch. Declared after it, the page is destroyed first and never
    // outlives the object it points to.
    CPP_Bindemittelmenge1 seite;
};

TEST_F(BindemittelSeiteTest, NewProtocolAndTypedValues)
{
    erstelle();
    for (int i = 0; i < kBindemittelTexte; ++i)
        EXPECT_EQ(zeigt(i), "") << i;
    // Tab passes the binder and the results by, between the temperature and the water addition.
    for (int i = 0; i < kBindemittelTexte; ++i) {
        const bool stop = i != kBmBindemittel && i != kBmZugabeProzent && i != kBmZugabeMasse;
        EXPECT_EQ(static_cast<bool>(seite.item(BindemittelEdit(i))->focusPolicy() & Qt::TabFocus), stop) << i;
    }
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellFeld(5), "0@100@10|0@100@5");

    // Typed values are normalised when the field is left; the results follow the inputs.
    struct Schritt {
        int text;
        const char* wert;
        const char* gezeigt;
        const char* prozent;
        const char* masse;
    };
    // The factor has no edit of its own and otherwise comes with the chosen binder; 0.40 is the
    // value that choosing Zement brings.
    seite.m_daten.faktor = "0.40";
    // The steps build on each other, so their order matters. With 1.850, 0.120 and 0.180 the
    // quantity is 3.27 %, and 1.850 * 10 * 3.27 = 60.5 is shown as 60. At 13 degrees 3.28 gives
    // 60.7, so 61; 30 of water raises it to 4.12, which gives 76. Where the percentage edit shows
    // a message instead of a number, the mass stays empty.
    for (const Schritt& s : std::vector<Schritt>{{kBmProctordichte, "0,9", "0.900", "", ""},
                                                 {kBmWopt, "0,12", "0.120", "", ""},
                                                 {kBmProctordichte, "1,85", "1.850", "Wnat?", ""},
                                                 {kBmWnat, "0,18", "0.180", "3.27", "60"},
                                                 {kBmTemperatur, "-1", "-1", "zu kalt!", ""},
                                                 {kBmTemperatur, "12,6", "13", "3.28", "61"},
                                                 {kBmTemperatur, "", "", "3.27", "60"},
                                                 {kBmWasser, "30", "30", "4.12", "76"}}) {
        tippe(s.text, s.wert);
        SCOPED_TRACE(s.wert);
        EXPECT_EQ(zeigt(s.text), s.gezeigt);
        EXPECT_EQ(zeigt(kBmZugabeProzent), s.prozent);
        EXPECT_EQ(zeigt(kBmZugabeMasse), s.masse);
    }
    // The reference number does not evaluate when left; the next store does.
    seite.setItemText(BindemittelEdit(kBmWnat), "0.200");
    // Leaving the reference edit keeps 4.12 although the water content was changed to 0.200
    // without a notice; this shows that the recalculation comes from the store.
    tippe(kBmReferenz, "P 7");
    EXPECT_EQ(zeigt(kBmZugabeProzent), "4.12");
    seite.StoreVersuchDaten();
    EXPECT_EQ(zeigt(kBmZugabeProzent), "5.05");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 0), "P 7");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 7), "5.05");
    // The last two items are the mass, 1.850 * 10 * 5.05 = 93.4 shown as 93, and the typed water,
    // 30.
    EXPECT_EQ(versuch.GetSpeziellFeld(5), "0@100@10|0@100@5|93|30");
    EXPECT_EQ(versuch.FormatMesswerte(0), "[OPT1|30][PRNR|P 7][RPR|1.850][WNAT|0.200][WOPT|0.120]");

    // The chart paints the binder line.
    const QImage bild = seite.item(kBindemittelDiagramm)->grab().toImage();
    // Counting pixels with a grey value below 128 detects a drawn chart without tying the test to
    // exact positions or a reference picture.
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dunkel, 500);
    if (const char* ziel = std::getenv("LOR_BINDEMITTEL_PNG")) // for a look by eye
        seite.grab().save(QString::fromStdString(ziel));
}

TEST_F(BindemittelSeiteTest, BinderChoiceOffersTheBuiltInRowsAlsoWithoutTheFile)
{
    erstelle();
    ModalScript script;
    // The answers are used in this order: the message about the file that cannot be opened comes
    // before the dialog.
    script.answerMessageBox(platform::IDOK).answerDialog([](Dialog& d) {
        auto* liste = d.control<platform::ReportListControl>(CBindemittelAuswahlDlg::kListe);
        EXPECT_EQ(d.itemText(CBindemittelAuswahlDlg::kKopf), "DIN 4093");
        // The built-in rows take the indices 0 to 10, so the first row of a file gets index 11.
        EXPECT_EQ(liste->getItemCount(), 11);
        EXPECT_EQ(liste->getItemText(0, 0), "Zement" + std::string(36, ' '));
        EXPECT_EQ(liste->getItemText(10, 1), "1.00");
        d.command(CBindemittelAuswahlDlg::kEintragen); // nothing selected: the dialog stays
        liste->setSelectedItem(0);
        d.command(CBindemittelAuswahlDlg::kEintragen);
        return platform::IDCANCEL;
    });
    seite.OnButton2();
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[0].text, common::DateiNichtGeoeffnet("bindemittel.db"));
    EXPECT_EQ(script.records()[0].caption, "bindemittel.db");
    // The page takes a different text from the one listed: the list pads Zement to 42 characters,
    // this one to 26. The file row below differs likewise, listed as Kalk 95 and entered as Kalk.
    EXPECT_EQ(zeigt(kBmBindemittel), "Zement" + std::string(20, ' '));
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellWert(2, kBmBindemittel), "Zement" + std::string(20, ' '));
    EXPECT_EQ(versuch.GetSpeziellWert(2, kBmFaktorItem), "0.40");

    // The file's rows follow the built-in ones; a cancelled choice changes nothing.
    datei("db/bindemittel.db", "Kalke\r\n[7|Kalk 95|Kalk|0.95]\r\n");
    // No message box is answered this time, since the file now exists. Its heading line adds no
    // row, so 11 + 1 = 12.
    script.answerDialog([](Dialog& d) {
        auto* liste = d.control<platform::ReportListControl>(CBindemittelAuswahlDlg::kListe);
        EXPECT_EQ(liste->getItemCount(), 12);
        EXPECT_EQ(liste->getItemText(11, 0), "Kalk 95");
        liste->setSelectedItem(11);
        d.command(CBindemittelAuswahlDlg::kEintragen);
        return platform::IDCANCEL;
    });
    seite.OnButton2();
    EXPECT_EQ(zeigt(kBmBindemittel), "Kalk");
    EXPECT_EQ(seite.m_daten.faktor, "0.95");
    script.answerDialog([](Dialog& d) {
        d.command(CBindemittelAuswahlDlg::kAbbrechen);
        return platform::IDCANCEL;
    });
    seite.OnButton2();
    EXPECT_EQ(seite.m_daten.faktor, "0.95");
    // Catches a queued answer whose dialog never opened, which the comparisons of values alone
    // could miss.
    EXPECT_TRUE(script.allAnswered());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(BindemittelSeiteTest, ReferenceKindsTakeTheirValues)
{
    // The row holds two pairs: 0,081 with 2,05 is uncorrected, 0,079 with 2,10 corrected for
    // over-size. The grain density taken from it is 2,70. Commas become points and the densities
    // get three decimals on the page.
    datei("runtime/bezugsProctor.[m.lor]",
          "[0002][Nord|km 1|Planum|links|GW|Grube|feucht||0002|20240301|||Huber|||][1,0|12,5|2,65|2,70|0,081|2,05|"
          "0,079|2,10]\r\n");
    erstelle();
    // Differs from the file's 2,70, so the edit shows whether the choice replaced the grain
    // density or left it.
    tippe(kBmKorndichte, "2.6");
    ModalScript script;
    // Kind 3: grain density only: wopt and density without over-size correction.
    script.answerDialog([](Dialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Bezugsproctor");
        d.control<platform::ReportListControl>(base::ui::CBezugsAuswahlDlg::kListe)->setSelectedItem(1);
        // Clearing the over-size box leaves the grain density as the only option, which gives kind
        // 3.
        d.checkButton(base::ui::CBezugsproctorAuswahlDlg::kUeberkorn, 0);
        d.command(base::ui::CBezugsAuswahlDlg::kEintragen);
        return platform::IDCANCEL;
    });
    seite.OnButton1();
    EXPECT_EQ(seite.m_nBezugsArt, 3);
    EXPECT_EQ(zeigt(kBmReferenz), "M1-0002");
    EXPECT_EQ(zeigt(kBmWopt), "0.081");
    EXPECT_EQ(zeigt(kBmProctordichte), "2.050");
    EXPECT_EQ(zeigt(kBmKorndichte), "2.700");
    // Kind 2: over-size only: the corrected values, the grain density stays.
    tippe(kBmKorndichte, "2.6");
    script.answerDialog([](Dialog& d) {
        d.control<platform::ReportListControl>(base::ui::CBezugsAuswahlDlg::kListe)->setSelectedItem(1);
        d.checkButton(base::ui::CBezugsproctorAuswahlDlg::kKorndichte, 0);
        d.command(base::ui::CBezugsAuswahlDlg::kEintragen);
        return platform::IDCANCEL;
    });
    seite.OnButton1();
    EXPECT_EQ(seite.m_nBezugsArt, 2);
    EXPECT_EQ(zeigt(kBmWopt), "0.079");
    EXPECT_EQ(zeigt(kBmProctordichte), "2.100");
    EXPECT_EQ(zeigt(kBmKorndichte), "2.600");
    // No reference: the number goes, the values stay.
    script.answerDialog([](Dialog& d) {
        // Row 0 stands for no reference, which is why the file's only row was selected with index
        // 1 above.
        d.control<platform::ReportListControl>(base::ui::CBezugsAuswahlDlg::kListe)->setSelectedItem(0);
        d.command(base::ui::CBezugsAuswahlDlg::kEintragen);
        return platform::IDCANCEL;
    });
    seite.OnButton1();
    EXPECT_EQ(zeigt(kBmReferenz), "");
    // Still the corrected value of the kind 2 choice.
    EXPECT_EQ(zeigt(kBmWopt), "0.079");
    EXPECT_TRUE(script.allAnswered());
    EXPECT_TRUE(script.failures().empty());
}

} // namespace
} // namespace pages::compaction::ui
