/*
 * Tests the falling weight page for the 10 kg and the 15 kg protocol without an editor.
 * FallplatteSeite pairs a record with a page; tests type into the ten test point columns, and
 * leaving an edit makes the page format the text and work out mean and Evd. Storing writes the
 * inputs to special field 2, a print table to field 4 and one measurement row per located point.
 * Further tests cover the clipboard files, kept apart by weight, and the device dialog, which
 * reads its table from the db folder below the global program path.
 */
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/testsupport/dateien.h"
#include "common/text_helpers.h"
#include "pages/compaction/ui/fallplatte_geraet_dlg.h"
#include "pages/compaction/ui/fallplatte_seiten.h"
#include "pages/compaction/ui/pp_fallplatte1.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace pages::compaction::ui {
namespace {

using platform::Dialog;
using platform::ModalScript;

// The record type and the page's m_b15kg must agree on the weight; FallplatteSeite derives both
// from the same flag.
std::unique_ptr<testobjects::CVirtVersuch> versuchVon(bool fuenfzehn)
{
    if (fuenfzehn)
        return std::make_unique<testobjects::CV_lastplatte15kg>();
    return std::make_unique<testobjects::CV_lastplatte>();
}

// The page on a falling weight protocol of 10 kg or 15 kg, as the editor sets it up.
class FallplatteSeite {
public:
    explicit FallplatteSeite(bool fuenfzehn, const std::string& speziell = "") : versuch(versuchVon(fuenfzehn))
    {
        // Field 2 has to be filled before create, because create loads the page from the record.
        if (!speziell.empty())
            versuch->SetSpeziellFeld(2, speziell);
        seite.m_pVersuch = versuch.get();
        seite.m_b15kg = fuenfzehn;
        EXPECT_TRUE(seite.create(nullptr));
    }
    // Types into an edit and leaves it.
    void tippe(int id, const std::string& text)
    {
        seite.setItemText(id, text);
        // Leaving the edit is what triggers formatting and evaluation; tests that need a
        // half-typed value call setItemText without this step.
        seite.notifyFrom(platform::NotifyInfo{id, platform::Notification::KillFocus});
    }
    // All three readings are needed: if one is empty, the column shows neither mean nor Evd.
    void punkt(int j, const std::string& s1, const std::string& s2, const std::string& s3)
    {
        tippe(FallplatteId(kLfgZeileS1, j), s1);
        tippe(FallplatteId(kLfgZeileS2, j), s2);
        tippe(FallplatteId(kLfgZeileS3, j), s3);
    }
    std::string text(int zeile, int j) const { return seite.itemText(FallplatteId(zeile, j)); }

    // Declared before the page, which holds only a raw pointer to it, so the record is destroyed
    // after the page.
    std::unique_ptr<testobjects::CVirtVersuch> versuch;
    CPP_Fallplatte1 seite;
};

TEST(FallplatteSeiteTest, EvdPerTestPointForBothWeights)
{
    // Evd is 22.5 (10 kg) or 33.75 (15 kg) divided by the mean rounded to three decimals: 1.53 / 3
    // = 0.510 gives 44.1 and 66.2. A mean of 0.002 still gives a value, 0.001 and 0 give none.
    // Semicolon and colon count as decimal signs and "abc" as 0, so the fifth case is 0.8 / 3 =
    // 0.267 and 22.5 / 0.267 = 84.3. An empty reading is not taken as 0.
    const struct {
        const char *s1, *s2, *s3;
        const char *s1Gezeigt, *mittel, *evd10, *evd15;
    } faelle[] = {
        {"0,52", "0,50", "0,51", "0.520", "0.510", "44.1", "66.2"},
        // The mean is rounded before the division: 0.002 mm, not 0.00167.
        {"0.002", "0.001", "0.002", "0.002", "0.002", "11250.0", "16875.0"},
        {"0.001", "0.001", "0.001", "0.001", "0.001", "", ""},
        {"0", "0", "0", "0.000", "0.000", "", ""},
        {" 0;4 ", "0:4", "abc", "0.400", "0.267", "84.3", "126.4"},
        {"0.5", "0.5", "", "0.500", "", "", ""},
    };
    for (bool fuenfzehn : {false, true}) {
        FallplatteSeite s(fuenfzehn);
        // The index picks both the case and the column, so the sixth case also covers the first
        // column of the lower grid.
        for (int j = 0; j < 6; ++j) {
            const auto& f = faelle[j];
            SCOPED_TRACE(std::string(f.s1) + " " + f.s2 + " " + f.s3 + (fuenfzehn ? " 15 kg" : " 10 kg"));
            // Columns 0 to 4 and 5 of the lower grid.
            s.punkt(j, f.s1, f.s2, f.s3);
            EXPECT_EQ(s.text(kLfgZeileS1, j), f.s1Gezeigt);
            EXPECT_EQ(s.text(kLfgZeileMittel, j), f.mittel);
            EXPECT_EQ(s.text(kLfgZeileEvd, j), fuenfzehn ? f.evd15 : f.evd10);
        }
        s.tippe(FallplatteId(kLfgZeileTv, 9), "12,345");
        // tv is rounded to two decimals, unlike the readings with three.
        EXPECT_EQ(s.text(kLfgZeileTv, 9), "12.35");
    }
}

TEST(FallplatteSeiteTest, ControlIdsOfBothGrids)
{
    // Columns 0 to 4 lie in the upper grid and 5 to 9 in the lower. Within a grid row the ids are
    // consecutive and end in 3 to 7, so S3 of column 4 is 41003 + 4 = 41007.
    EXPECT_EQ(FallplatteId(kLfgZeileStation, 0), 40503);
    EXPECT_EQ(FallplatteId(kLfgZeileS3, 4), 41007);
    EXPECT_EQ(FallplatteId(kLfgZeileStation, 5), 41303);
    EXPECT_EQ(FallplatteId(kLfgZeileEvd, 9), 32007);
    EXPECT_EQ(FallplatteId(kLfgZeileTv, 4), 42107);
    EXPECT_EQ(FallplatteId(kLfgZeileTv, 5), 42203);
    // Targets go up in steps of two from 1063, as each is followed by the id of its ">=" label:
    // 1063 + 2 * 9 = 1081, label 1082.
    EXPECT_EQ(FallplatteSollId(9), 1081);
    EXPECT_EQ(FallplatteGroesserId(9), 1082);
}

TEST(FallplatteSeiteTest, LoadsTheProtocolWithSandAsDefaultMaterial)
{
    // In the stored form "|" separates the values, "@" the columns within a value and "#CRLF#"
    // stands for a line break. Value 17, counted from 0, is the material and is empty here, so the
    // page falls back to "Sand".
    FallplatteSeite s(false, "0+100#CRLF#links@|Planum#CRLF#|Achse|0.520|0.500|0.510|45|12.50||LFG 1|10|72|300|A-17|15|"
                             "70|2||Zusatz|");
    EXPECT_EQ(s.text(kLfgZeileStation, 0), "0+100\r\nlinks");
    EXPECT_EQ(s.text(kLfgZeileSchicht, 0), "Planum\r\n");
    EXPECT_EQ(s.text(kLfgZeileStation, 1), "\r\n"); // every two-line cell holds a line break
    // Field 2 holds no Evd; loading works it out from the three readings: 22.5 / 0.510.
    EXPECT_EQ(s.text(kLfgZeileEvd, 0), "44.1");
    EXPECT_EQ(s.seite.itemText(FallplatteSollId(0)), "45");
    EXPECT_EQ(s.text(kLfgZeileTv, 0), "12.50");
    EXPECT_EQ(s.seite.itemText(40103), "LFG 1");
    EXPECT_EQ(s.seite.itemText(40406), "2");
    EXPECT_EQ(s.seite.itemText(40208), "Sand");
    EXPECT_EQ(s.seite.itemText(40308), "Zusatz");
    // Stored at the next store.
    s.seite.StoreVersuchDaten();
    EXPECT_EQ(s.versuch->GetSpeziellWert(2, 17), "Sand");
    EXPECT_EQ(s.versuch->GetSpeziellWert(4, 17), "Sand");
    // ">=" stands bold beside every target edit.
    for (int j = 0; j < kFallplatteSpalten; ++j) {
        QWidget* groesser = s.seite.item(FallplatteGroesserId(j));
        ASSERT_NE(groesser, nullptr);
        EXPECT_TRUE(groesser->font().bold()) << j;
    }
}

TEST(FallplatteSeiteTest, StoreWritesInputsPrintTableAndRows)
{
    FallplatteSeite s(true);
    // Blanks are trimmed from each of the two lines separately, which the stored
    // "0+100#CRLF#links" below shows.
    s.tippe(FallplatteId(kLfgZeileStation, 0), "  0+100 \r\nlinks ");
    s.tippe(FallplatteId(kLfgZeileSchicht, 0), "Planum");
    s.seite.setItemText(FallplatteId(kLfgZeileLage, 0), "Achse");
    s.punkt(0, "0,52", "0,50", "0,51");
    s.tippe(FallplatteId(kLfgZeileTv, 0), "12.5");
    s.punkt(6, "1", "1", "1");
    s.tippe(FallplatteId(kLfgZeileStation, 6), "km 2");
    // A target still being typed: the store takes it as the page shows it afterwards.
    s.seite.setItemText(FallplatteSollId(0), " 60,5 ");
    // A target that is no number is kept as text, also in the measurement row.
    s.seite.setItemText(FallplatteSollId(6), "viel");
    s.seite.setItemText(40103, "LFG 7");
    s.seite.StoreVersuchDaten();
    EXPECT_EQ(s.seite.itemText(FallplatteSollId(0)), "60.5");

    const testobjects::CVirtVersuch& v = *s.versuch;
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 0, 0), "0+100#CRLF#links");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 1, 0), "Planum#CRLF#");
    // A column nobody typed in still stores the line break of its two-line cell.
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 0, 1), "#CRLF#");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 2, 0), "Achse");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 3, 0), "0.520");
    // This is the third reading, which happens to equal the mean; field 2 has no mean.
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 5, 0), "0.510");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 6, 0), "60.5");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 6, 6), "viel");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 7, 0), "12.50");
    EXPECT_EQ(v.GetSpeziellWert(2, 8), "");
    EXPECT_EQ(v.GetSpeziellWert(2, 9), "LFG 7");
    // Field 4: the print table with mean and Evd, the target at 8 and tv at 20.
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 0, 0), "0+100#CRLF#links");
    // Field 4 puts mean and Evd at 6 and 7 behind the readings. That moves the target from 6 to 8
    // and tv from 7 to 20, while the device still starts at 9.
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 6, 0), "0.510");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 7, 0), "66.2");
    // 33.75 / 1.000 = 33.75, rounded to one decimal.
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 7, 6), "33.8");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 8, 0), "60.5");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 9, 0), "LFG 7");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 20, 0), "12.50");
    // The rows: one per point with a location, the two lines joined by a blank.
    EXPECT_EQ(v.FormatMesswerte(0), "[EVD|66.2][EVD_SOLL|60.5]");
    // The index is the column of the point, not a running row number: columns 1 to 5 have no
    // location, yet this point stays at 6.
    EXPECT_EQ(v.FormatMesswerte(6), "[EVD|33.8][EVD_SOLL|viel]");
    const std::string xml = s.versuch->WriteXml();
    EXPECT_NE(xml.find("0+100 links"), std::string::npos) << xml;
    EXPECT_NE(xml.find("km 2"), std::string::npos) << xml;
}

TEST(FallplatteSeiteTest, TargetsTakeAPointWhenTheFocusLeaves)
{
    FallplatteSeite s(false);
    s.tippe(FallplatteSollId(3), "80,5 ");
    // A number loses its blanks and gets a decimal point; other text is only trimmed.
    EXPECT_EQ(s.seite.itemText(FallplatteSollId(3)), "80.5");
    s.tippe(FallplatteSollId(4), " hoch ");
    EXPECT_EQ(s.seite.itemText(FallplatteSollId(4)), "hoch");
}

// --- clipboard

std::string liesFallplattenAblage(const std::filesystem::path& datei)
{
    // Binary mode keeps the bytes as written. A file that cannot be opened yields an empty string.
    std::ifstream f(datei, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(FallplatteSeiteTest, ClipboardFilesOfTheTwoWeightsAreApart)
{
    testsupport::TempFolder ordner;
    // The folder is a static setting of the page base class, so this one call before the first
    // copy serves all three pages below.
    base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path());
    FallplatteSeite zehn(false);
    zehn.punkt(0, "0.52", "0.5", "0.51");
    zehn.punkt(7, "1", "2", "3");
    zehn.tippe(FallplatteId(kLfgZeileTv, 7), "9");
    zehn.tippe(FallplatteId(kLfgZeileStation, 0), "nicht kopiert");
    zehn.seite.CopyZwischenablage();
    ASSERT_TRUE(std::filesystem::exists(ordner.path() / "ld.dza"));
    const std::string inhalt = liesFallplattenAblage(ordner.path() / "ld.dza");
    EXPECT_NE(inhalt.find("LD"), std::string::npos) << inhalt;
    // The file holds formatted values with decimal commas; pasting turns them back into points.
    EXPECT_NE(inhalt.find("0,520||||"), std::string::npos) << inhalt;
    EXPECT_NE(inhalt.find("||9,00||"), std::string::npos) << inhalt;
    EXPECT_EQ(inhalt.find("nicht kopiert"), std::string::npos) << inhalt;

    // A 15 kg page reads its own file, l5.dza: there is none yet.
    FallplatteSeite fuenfzehn(true);
    ModalScript script;
    // The missing file is reported in a message box, so its answer must be queued before the
    // paste.
    script.answerMessageBox(platform::IDOK);
    fuenfzehn.seite.PasteZwischenablage();
    EXPECT_EQ(fuenfzehn.text(kLfgZeileS1, 0), "");
    EXPECT_EQ(script.records().size(), 1u);
    fuenfzehn.punkt(2, "0.3", "0.3", "0.3");
    fuenfzehn.seite.CopyZwischenablage();
    EXPECT_TRUE(std::filesystem::exists(ordner.path() / "l5.dza"));

    // Pasting on another 10 kg page replaces the readings of all columns and evaluates them.
    FallplatteSeite andere(false);
    // Column 1 is empty in the copied page, so these readings must be gone after the paste rather
    // than mixed with the pasted ones.
    andere.punkt(1, "7", "7", "7");
    andere.seite.PasteZwischenablage();
    EXPECT_EQ(andere.text(kLfgZeileS1, 0), "0.520");
    EXPECT_EQ(andere.text(kLfgZeileEvd, 0), "44.1");
    EXPECT_EQ(andere.text(kLfgZeileS1, 1), "");
    EXPECT_EQ(andere.text(kLfgZeileS3, 7), "3.000");
    EXPECT_EQ(andere.text(kLfgZeileTv, 7), "9.00");
    // The location is not part of the copy and keeps its empty two-line cell.
    EXPECT_EQ(andere.text(kLfgZeileStation, 0), "\r\n");
    EXPECT_TRUE(script.failures().empty());
}

// --- device choice

const std::string kFallplattenGeraete = "Kommentar\r\n"
                                        "[999|HMP LFG 10|LFG 1|10|72|300|A-17|15|70|2]\r\n"
                                        "[]\r\n"
                                        "[999|Zorn kurz|Z 5|10]\r\n";

// Redirects the global program path to a temporary folder with an empty db folder. Each test
// writes just the device table it needs, so a missing table can be tested too.
class FallplatteGeraetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(ordner.path() / "db");
        programm = common::g_pfade.m_programmpfad;
        common::g_pfade.m_programmpfad = ordner.path().string();
    }
    void TearDown() override { common::g_pfade.m_programmpfad = programm; }
    void tabelle(const std::string& name) const
    {
        // The stream is a temporary and closes at the end of the statement, so the table is
        // complete on disk before a dialog reads it.
        std::ofstream(ordner.path() / "db" / name, std::ios::binary) << kFallplattenGeraete;
    }
    // Chooses list entry eintrag in the dialog and ends it with button knopf.
    static std::function<int(Dialog&)> waehle(int eintrag, int knopf)
    {
        // Captured by value, because the script runs the handler only after waehle has returned.
        return [eintrag, knopf](Dialog& d) {
            auto* liste = d.control<platform::ListBoxControl>(CLfgGeraetDlg::kListe);
            // The comment line and the empty "[]" of the table make no entries: two devices plus
            // "(keine Auswahl)" are three.
            EXPECT_EQ(liste->getCount(), 3);
            EXPECT_EQ(liste->getText(0), "(keine Auswahl)");
            EXPECT_EQ(liste->getText(1), "HMP LFG 10");
            liste->setCurSel(eintrag);
            // Sent by hand after setCurSel, as a click in the list would, so the dialog takes up
            // the entry before the button ends it.
            d.notifyFrom(platform::NotifyInfo{CLfgGeraetDlg::kListe, platform::Notification::SelChange});
            d.command(knopf);
            return platform::IDCANCEL;
        };
    }

    testsupport::TempFolder ordner;
    std::string programm;
};

TEST_F(FallplatteGeraetTest, ChoiceFillsTheEightDeviceValuesOnly)
{
    tabelle("gd_lfg.db");
    FallplatteSeite s(false);
    // The dialog shows this general value in its title control, checked in the third answer below.
    s.versuch->SetAllgemeinWert(0, 1, "TP BF-StB B 8.3");
    s.seite.setItemText(40208, "Kies");
    s.seite.setItemText(40308, "eigen");
    // Marks the device fields, so an unwanted change by the first two dialogs would show.
    s.seite.setItemText(40103, "alt");
    ModalScript script;
    // "(keine Auswahl)" with OK, then Cancel: nothing changes.
    script.answerDialog(waehle(0, CLfgGeraetDlg::kOk));
    s.seite.OnButton1();
    script.answerDialog(waehle(1, CLfgGeraetDlg::kAbbrechen));
    s.seite.OnButton1();
    EXPECT_EQ(s.seite.itemText(40103), "alt");
    script.answerDialog([](Dialog& d) {
        EXPECT_EQ(d.itemText(CLfgGeraetDlg::kTitel), "TP BF-StB B 8.3");
        d.control<platform::ListBoxControl>(CLfgGeraetDlg::kListe)->setCurSel(1);
        d.notifyFrom(platform::NotifyInfo{CLfgGeraetDlg::kListe, platform::Notification::SelChange});
        // The dialog previews the chosen device under the same control ids as the page.
        EXPECT_EQ(d.itemText(40406), "2");
        d.command(CLfgGeraetDlg::kOk);
        return platform::IDCANCEL;
    });
    s.seite.OnButton1();
    // These are items 2 to 9 of the record, counted from 0; the first two, 999 and the list name,
    // are not copied to the page.
    const std::array<const char*, 8> werte{"LFG 1", "10", "72", "300", "A-17", "15", "70", "2"};
    for (std::size_t i = 0; i < werte.size(); ++i)
        EXPECT_EQ(s.seite.itemText(kFallplatteKopfIds[i]), werte[i]) << i;
    EXPECT_EQ(s.seite.itemText(40208), "Kies");
    EXPECT_EQ(s.seite.itemText(40308), "eigen");
    // A record with missing items gives empty values.
    script.answerDialog(waehle(2, CLfgGeraetDlg::kOk));
    s.seite.OnButton1();
    // This record stops after "10"; values of the device chosen before must not remain in the
    // other fields.
    EXPECT_EQ(s.seite.itemText(40103), "Z 5");
    EXPECT_EQ(s.seite.itemText(40303), "");
    EXPECT_TRUE(script.failures().empty());
}

// The 15 kg table as lor's master-data editor names it is found; the 10 kg one is not used.
TEST_F(FallplatteGeraetTest, FifteenKiloTableIsFoundWhateverTheCase)
{
    // Only the 15 kg table exists, so asking for the 10 kg name would end in a message instead of
    // a filled page.
    tabelle("gd_lfg15KG.db");
    FallplatteSeite s(true);
    ModalScript script;
    script.answerDialog(waehle(1, CLfgGeraetDlg::kOk));
    s.seite.OnButton1();
    EXPECT_EQ(s.seite.itemText(40103), "LFG 1");
    EXPECT_TRUE(script.failures().empty());

    // No 10 kg table: the message names it, the dialog closes cancelled, nothing changes.
    FallplatteSeite zehn(false);
    script.answerMessageBox(platform::IDOK);
    zehn.seite.OnButton1();
    // The first record is the dialog of the 15 kg page, the second this message; the 10 kg dialog
    // closes itself and adds none.
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[1].text, common::DateiNichtGeoeffnet("gd_lfg.db"));
    EXPECT_EQ(script.records()[1].caption, "Dateifehler");
    EXPECT_EQ(zehn.seite.itemText(40103), "");
    EXPECT_TRUE(script.failures().empty());
}

} // namespace
} // namespace pages::compaction::ui
