/*
 * Drives the two dynamic probing pages through typing, scrolling, loading, storing, painting,
 * clipboard and probe choice. The entry page keeps its steps of 0.1 m in arrays but shows a window
 * of three metres, so the tests compare visible edits with array entries and move the window
 * between the two. RammsondierungSeiten links both pages to one protocol, and changes on the entry
 * page are followed into the chart text of the other page. Message boxes and dialogs are answered
 * by a ModalScript queued beforehand.
 */
#include "common/pfade.h"
#include "common/testsupport/dateien.h"
#include "common/text_helpers.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "pages/compaction/ui/pp_rammsondierung1.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QImage>
#include <QScrollBar>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace pages::compaction::ui {
namespace {

using platform::Dialog;
using platform::ModalScript;

// Both probing pages on a protocol, linked as the editor links them.
class RammsondierungSeiten {
public:
    // speziell becomes field 2 as it stands, and has to be there before create, which loads the
    // pages from it. EXPECT_TRUE is used because googletest's ASSERT macros cannot be used in a
    // constructor.
    explicit RammsondierungSeiten(const std::string& speziell = "")
    {
        if (!speziell.empty())
            versuch.SetSpeziellFeld(2, speziell);
        eingabe.m_pVersuch = &versuch;
        grafik.m_pVersuch = &versuch;
        eingabe.SetGrafikSeite(&grafik);
        grafik.SetEingabeSeite(&eingabe);
        EXPECT_TRUE(eingabe.create(nullptr));
        EXPECT_TRUE(grafik.create(nullptr));
    }
    // Types as a user does who then leaves the edit. The KillFocus notice makes the page act on
    // the text; tests that call setItemText alone cover input whose edit was not left.
    void tippe(int id, const std::string& text)
    {
        eingabe.setItemText(id, text);
        eingabe.notifyFrom(platform::NotifyInfo{id, platform::Notification::KillFocus});
    }
    // Goes through the scroll bar, whose setValue already clamps to its range; positions outside
    // it are tested with eingabe.Scrolle instead.
    void scrolle(int position) { eingabe.control<QScrollBar>(kRammsondierungScroll)->setValue(position); }
    // g is the metre's place in the window, 0 to 2, not its depth: after scrolling to metre 6,
    // drehbar(0) shows rating 6.
    platform::ComboBoxControl* drehbar(int g) const
    {
        return eingabe.control<platform::ComboBoxControl>(kRammsondierungDrehbar + g);
    }

    testobjects::CV_rammsondierung versuch;
    CPP_Rammsondierung1 eingabe;
    CPP_Rammsondierung2 grafik;
};

TEST(RammsondierungSeiteTest, WindowShowsThreeMetresAndScrollsWithinZeroToSix)
{
    RammsondierungSeiten s;
    EXPECT_EQ(s.eingabe.itemText(RammsondierungTiefeId(0, 0)), "0,1");
    EXPECT_EQ(s.eingabe.itemText(RammsondierungTiefeId(0, 9)), "1,0");
    EXPECT_EQ(s.eingabe.itemText(RammsondierungTiefeId(2, 9)), "3,0");
    const auto* sb = s.eingabe.control<QScrollBar>(kRammsondierungScroll);
    EXPECT_EQ(sb->minimum(), 0);
    // The window covers three of the nine metres, so the last first metre is 6.
    EXPECT_EQ(sb->maximum(), 6);

    // At metre 4, row 9 of group 2 is step 69 (6.9 to 7.0 m).
    s.scrolle(4);
    EXPECT_EQ(s.eingabe.ErsterMeter(), 4);
    EXPECT_EQ(s.eingabe.itemText(RammsondierungTiefeId(2, 9)), "7,0");
    // A step's index is (first metre + group) * 10 + row, here (4 + 2) * 10 + 9 = 69, and its
    // depth label is the step's lower end, (69 + 1) * 0.1 = 7,0.
    s.tippe(RammsondierungSchlagId(2, 9), "17");
    EXPECT_EQ(s.eingabe.m_schlaege[69], "17");

    // Scrolling stays within 0 to 6; a value typed survives scrolling away and back.
    s.tippe(RammsondierungBemerkungId(0, 0), "Kies");
    s.eingabe.Scrolle(9);
    EXPECT_EQ(s.eingabe.ErsterMeter(), 6);
    EXPECT_EQ(sb->value(), 6);
    EXPECT_EQ(s.eingabe.itemText(RammsondierungTiefeId(0, 0)), "6,1");
    s.eingabe.Scrolle(-1);
    EXPECT_EQ(s.eingabe.ErsterMeter(), 0);
    s.scrolle(4);
    EXPECT_EQ(s.eingabe.itemText(RammsondierungSchlagId(2, 9)), "17");
    EXPECT_EQ(s.eingabe.itemText(RammsondierungBemerkungId(0, 0)), "Kies");
    EXPECT_EQ(s.eingabe.m_bemerkungen[40], "Kies");
}

TEST(RammsondierungSeiteTest, LoadsStepsRatingsAndHeader)
{
    // 89 separators make 90 items, one for each step. The 35 separators kept between the two
    // counts put the 9 at index 35.
    std::string schlaege(89, '@');
    schlaege = "4" + schlaege.substr(0, 35) + "9" + schlaege.substr(35);
    // Metre 2's rating in other case ("Schwer", hand-edited or from another program) is found
    // as a drop-down list finds its entries, by their start in any case: it is not lost.
    RammsondierungSeiten s(schlaege + "|Mutterboden|leicht@@Schwer@@@@mittel|DPL 5|10|35.7|10|50|AP 1|112.4|2.1|0.8|"
                                      "0.5|1.2");
    EXPECT_EQ(s.eingabe.itemText(RammsondierungSchlagId(0, 0)), "4");
    EXPECT_EQ(s.eingabe.itemText(RammsondierungBemerkungId(0, 0)), "Mutterboden");
    EXPECT_EQ(s.eingabe.m_schlaege[35], "9");
    // The empty rating of metre 1 selects the empty entry, not "leicht".
    EXPECT_EQ(s.drehbar(0)->windowText(), "leicht");
    EXPECT_EQ(s.drehbar(1)->getCurSel(), 0);
    EXPECT_EQ(s.drehbar(2)->windowText(), "schwer");
    // The empty entry comes first, then leicht, mittel and schwer, so index 0 means no rating.
    EXPECT_EQ(s.drehbar(0)->getCount(), 4);
    s.scrolle(6);
    EXPECT_EQ(s.drehbar(0)->windowText(), "mittel");
    for (std::size_t i = 0; i < kRammsondierungKopfIds.size(); ++i)
        EXPECT_EQ(s.eingabe.itemText(kRammsondierungKopfIds[i]),
                  common::GetToken("DPL 5|10|35.7|10|50|AP 1|112.4|2.1|0.8|0.5|1.2", '|', int(i)));
    // The chart page got the chart text at once.
    EXPECT_EQ(common::GetTokenStr(s.grafik.Grafik(), "|", 2), "4" + std::string(35, '@') + "9");
}

TEST(RammsondierungSeiteTest, LongRemarksAreCutWithAMessage)
{
    // Counts are empty here; the 40 separators put the remark at step 40, outside the first window
    // of steps 0 to 29.
    RammsondierungSeiten s("|" + std::string(40, '@') + "zwanzig Zeichen lang");
    ModalScript script;
    // Typing 20 characters into a visible remark: cut to 15 when the focus leaves.
    script.answerMessageBox(platform::IDOK);
    s.tippe(RammsondierungBemerkungId(1, 3), "12345678901234567890");
    EXPECT_EQ(s.eingabe.itemText(RammsondierungBemerkungId(1, 3)), "123456789012345");
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].text, kRammsondierungBemerkungMeldung);
    EXPECT_EQ(script.records()[0].caption, kRammsondierungBemerkungTitel);
    EXPECT_EQ(script.records()[0].type, unsigned(platform::MB_OK | platform::MB_ICONEXCLAMATION));
    // The long loaded remark of step 40 stays until it is visible when a remark edit is left.
    EXPECT_EQ(s.eingabe.m_bemerkungen[40], "zwanzig Zeichen lang");
    s.scrolle(4);
    EXPECT_EQ(s.eingabe.itemText(RammsondierungBemerkungId(0, 0)), "zwanzig Zeichen lang");
    script.answerMessageBox(platform::IDOK);
    s.tippe(RammsondierungBemerkungId(2, 2), "kurz");
    // Leaving one remark edit checks the other visible ones too: "kurz" was typed in group 2, but
    // the long text in group 0 is cut.
    EXPECT_EQ(s.eingabe.itemText(RammsondierungBemerkungId(0, 0)), "zwanzig Zeichen");
    EXPECT_EQ(script.records().size(), 2u);
    // Short remarks give no message.
    s.tippe(RammsondierungBemerkungId(2, 2), "Sand");
    EXPECT_EQ(script.records().size(), 2u);
    EXPECT_TRUE(script.failures().empty());
}

TEST(RammsondierungSeiteTest, StoreWritesBothFieldsAndTheChartOfWhatIsTyped)
{
    RammsondierungSeiten s;
    for (int r = 0; r < 5; ++r)
        s.tippe(RammsondierungSchlagId(0, r), std::to_string(r + 2));
    s.tippe(RammsondierungBemerkungId(0, 0), "Sand");
    // Entry 2 of the list is "mittel", and group 1 of the unscrolled window is metre 1.
    s.drehbar(1)->setCurSel(2);
    s.eingabe.setItemText(40102, "DPL 5");
    s.eingabe.setItemText(41905, "1.2");
    // A count still being typed when the protocol is saved: no focus left its edit.
    s.eingabe.setItemText(RammsondierungSchlagId(1, 0), "11");
    // Storing has to read the visible window first, or the 11 would be missing from the fields and
    // the chart.
    s.eingabe.StoreVersuchDaten();

    const testobjects::CVirtVersuch& v = s.versuch;
    for (int feld : {2, 4}) {
        EXPECT_EQ(v.GetSpeziellUnterwert(feld, 0, 4), "6") << feld;
        EXPECT_EQ(v.GetSpeziellUnterwert(feld, 0, 10), "11") << feld;
        EXPECT_EQ(v.GetSpeziellUnterwert(feld, 1, 0), "Sand") << feld;
        EXPECT_EQ(v.GetSpeziellUnterwert(feld, 2, 1), "mittel") << feld;
        EXPECT_EQ(v.GetSpeziellWert(feld, 3), "DPL 5") << feld;
        EXPECT_EQ(v.GetSpeziellWert(feld, 13), "1.2") << feld;
    }
    EXPECT_EQ(v.GetSpeziellWert(5, 0), "0@5@10@15@20@25@30@35@40@45@50");
    // The counts 2 to 6 fill steps 0 to 4; six separators then lead to step 10 with its 11, and
    // nothing follows the last count.
    EXPECT_EQ(v.GetSpeziellWert(5, 2), "2@3@4@5@6@@@@@@11");
    // This list starts at depth 0, so index 90 is 9.0; the list in item 3 starts at 0.1.
    EXPECT_EQ(common::GetToken(v.GetSpeziellWert(5, 1), '@', 90), "9.0");
    EXPECT_EQ(common::GetToken(v.GetSpeziellWert(5, 3), '@', 0), "0.1");
    EXPECT_EQ(v.GetSpeziellWert(5, 4), "12");
    EXPECT_EQ(s.grafik.Grafik(), v.GetSpeziellFeld(5));
    // Without counts the chart item is empty.
    RammsondierungSeiten leer;
    leer.eingabe.StoreVersuchDaten();
    EXPECT_EQ(leer.versuch.GetSpeziellWert(5, 2), "");
    EXPECT_EQ(leer.versuch.GetSpeziellWert(5, 4), "12");
}

TEST(RammsondierungSeiteTest, ChartPageDrawsTheThreeSections)
{
    RammsondierungSeiten s;
    for (int r = 0; r < 10; ++r)
        s.tippe(RammsondierungSchlagId(0, r), "60");
    for (int id : {1005, 1006, 1007}) {
        QWidget* feld = s.grafik.item(id);
        ASSERT_NE(feld, nullptr);
        // The fixed size keeps the pixel limits below meaningful, whatever size the layout gave
        // the field.
        feld->resize(260, 400);
        const QImage bild = feld->grab().toImage();
        int grau = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                grau += bild.pixelColor(x, y) == QColor(0xB4, 0xB4, 0xB4) ? 1 : 0;
        // Only the section of 0 to 3 m has bars (a few pixels of the grey of the bars may come
        // from smoothed lines elsewhere).
        if (id == 1005)
            EXPECT_GT(grau, 500) << id;
        else
            EXPECT_LT(grau, 20) << id;
    }
}

// --- clipboard and probe choice

std::string liesRammsondierungsAblage(const std::filesystem::path& datei)
{
    // Binary mode keeps the line ends as they were written.
    std::ifstream f(datei, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(RammsondierungSeiteTest, PasteReplacesAllCountsAndKeepsRemarksAndRatings)
{
    testsupport::TempFolder ordner;
    base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path());
    RammsondierungSeiten quelle;
    quelle.tippe(RammsondierungSchlagId(0, 0), "15");
    quelle.tippe(RammsondierungSchlagId(0, 1), "7");
    quelle.tippe(RammsondierungBemerkungId(0, 0), "nicht kopiert");
    quelle.eingabe.CopyZwischenablage();
    const std::string inhalt = liesRammsondierungsAblage(ordner.path() / "rs.dza");
    // Each of the 90 counts is followed by a separator, so 88 more come after the two filled ones.
    EXPECT_NE(inhalt.find("15|7|" + std::string(88, '|')), std::string::npos) << inhalt;
    EXPECT_EQ(inhalt.find("nicht kopiert"), std::string::npos);

    RammsondierungSeiten ziel;
    ziel.tippe(RammsondierungSchlagId(1, 5), "99");
    ziel.scrolle(3);
    // With metre 3 first this is step 30, which is out of sight once the paste has returned to
    // metre 0; it has to be cleared as well.
    ziel.tippe(RammsondierungSchlagId(0, 0), "33");
    // Typed into the window and not yet saved by any move: kept all the same.
    ziel.eingabe.setItemText(RammsondierungBemerkungId(0, 1), "Ton");
    ziel.drehbar(0)->setCurSel(3);
    // The paste must read the window before it jumps back to metre 0, or the remark at step 31 and
    // the rating of metre 3, set without leaving an edit, would be lost.
    ziel.eingabe.PasteZwischenablage();
    EXPECT_EQ(ziel.eingabe.ErsterMeter(), 0);
    EXPECT_EQ(ziel.eingabe.control<QScrollBar>(kRammsondierungScroll)->value(), 0);
    EXPECT_EQ(ziel.eingabe.itemText(RammsondierungSchlagId(0, 0)), "15");
    EXPECT_EQ(ziel.eingabe.itemText(RammsondierungSchlagId(1, 5)), "");
    EXPECT_EQ(ziel.eingabe.m_schlaege[30], "");
    EXPECT_EQ(ziel.eingabe.m_bemerkungen[31], "Ton");
    EXPECT_EQ(ziel.eingabe.m_drehbar[3], "schwer");
    EXPECT_EQ(common::GetTokenStr(ziel.grafik.Grafik(), "|", 2), "15@7");
}

TEST(RammsondierungSeiteTest, ProbeChoiceFillsTheProbeDataOnly)
{
    testsupport::TempFolder ordner;
    std::filesystem::create_directories(ordner.path() / "db");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the dialog reads it.
    std::ofstream(ordner.path() / "db" / "gd_rammsondierung.db", std::ios::binary)
        << "[999|Leichte Sonde|DPL 5|10|35.7|10|50]\r\n";
    // The program path is global to the process, so it is kept here and put back at the end for
    // later tests.
    const std::string programm = common::g_pfade.m_programmpfad;
    common::g_pfade.m_programmpfad = ordner.path().string();
    RammsondierungSeiten s;
    s.versuch.SetAllgemeinWert(0, 1, "DIN 4094");
    // Typed before the choice and not yet read by the page: kept.
    s.eingabe.setItemText(40104, "Bohrpunkt 3");
    ModalScript script;
    script.answerDialog([](Dialog&) { return platform::IDCANCEL; });
    s.eingabe.OnButton1();
    EXPECT_EQ(s.eingabe.itemText(40102), "");
    script.answerDialog([](Dialog& d) {
        EXPECT_EQ(d.itemText(211), "DIN 4094");
        // The first row is the record written above; its last five values go to the probe fields
        // checked below, while its number and name are not among them.
        d.control<platform::ReportListControl>(base::ui::CGeraetauswahlDlg::kListe)->setSelectedItem(0);
        d.command(base::ui::CGeraetauswahlDlg::kEintragen);
        return platform::IDCANCEL;
    });
    s.eingabe.OnButton1();
    EXPECT_EQ(s.eingabe.itemText(40102), "DPL 5");
    EXPECT_EQ(s.eingabe.itemText(40203), "10");
    EXPECT_EQ(s.eingabe.itemText(40303), "35.7");
    EXPECT_EQ(s.eingabe.itemText(40206), "10");
    EXPECT_EQ(s.eingabe.itemText(40306), "50");
    EXPECT_EQ(s.eingabe.itemText(40104), "Bohrpunkt 3");
    EXPECT_TRUE(script.failures().empty());
    common::g_pfade.m_programmpfad = programm;
}

} // namespace
} // namespace pages::compaction::ui
