/*
 * Runs the plate load page, its load stage, device and axis dialogs and its two file imports
 * without a user. Text is put into controls by number, the page is made to read it by a focus
 * notification or by Aktualisieren, and results are read back from controls, from the chart text
 * m_grafik or, after StoreVersuchDaten, from the protocol object. Modal windows are served by a
 * ModalScript, whose answers must be queued in the order the windows open and before the call that
 * opens them. The program path is a global that tests redirect to a fresh folder and put back at
 * their end.
 */
#include "common/caption_table.h"
#include "common/pfade.h"
#include "common/registry_values.h"
#include "common/testsupport/dateien.h"
#include "common/text_helpers.h"
#include "pages/compaction/ui/plattendruck_dialoge.h"
#include "pages/compaction/ui/pp_plattendruck1.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QImage>
#include <QScrollBar>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace pages::compaction::ui {
namespace {

using platform::Dialog;
using platform::ModalScript;

// A fresh folder with the files a test puts there.
class TempOrdner {
public:
    // Writes the content and returns the full path, so a call can stand directly where a dialog
    // path or a file answer is expected.
    std::filesystem::path datei(const std::string& name, const std::string& inhalt) const
    {
        m_temp.put(name, inhalt);
        return m_temp / name;
    }
    const std::filesystem::path& pfad() const { return m_temp.path(); }

private:
    testsupport::TempFolder m_temp;
};

const common::CCaptionTable& captions()
{
    // Loaded on the first call and then shared. Pages keep working with the address they are
    // given, and a static object outlives the fixtures that pass it on.
    static const common::CCaptionTable tabelle = [] {
        common::CCaptionTable t;
        (void)t.Load();
        return t;
    }();
    return tabelle;
}

// The page on a plate load protocol, as the view sets it up.
class PlattendruckSeiteTest : public ::testing::Test {
protected:
    // The protocol is attached before create, which fills the controls from it.
    PlattendruckSeiteTest() : seite(&captions()) { seite.m_pVersuch = &versuch; }
    // Creation is a separate step so that a test can first put values, paths or a type
    // abbreviation in place that the page finds when it opens.
    void erstelle() { ASSERT_TRUE(seite.create(nullptr)); }
    // Types into an edit and leaves it.
    void tippe(int id, const std::string& text)
    {
        // Setting the text alone leaves it as typed; the focus notification makes the page read,
        // reformat and evaluate it. Tests that want unread text in an edit call setItemText
        // directly.
        seite.setItemText(id, text);
        seite.notifyFrom(platform::NotifyInfo{id, platform::Notification::KillFocus});
    }

    // Declared before the page that points to it, so it is constructed first and destroyed last.
    testobjects::CV_plattendruck versuch;
    CPP_Plattendruck1 seite;
};

TEST_F(PlattendruckSeiteTest, NewProtocolShowsDefaults)
{
    erstelle();
    EXPECT_EQ(seite.itemText(40102), "1.00");
    EXPECT_EQ(seite.itemText(40202), "");
    EXPECT_EQ(seite.itemText(40105), "Sand");
    EXPECT_EQ(seite.itemText(40501), "");
    // The chart text starts with the x ticks, then the y ticks, joined by @ and closed by |.
    // Without readings the axes run to 0.2 and 100; the 21 characters cover just these two fields.
    EXPECT_EQ(seite.m_grafik.substr(0, 21), "0.0@0.1@0.2|0@50@100|");
    for (int id : {30011, 1040, 1041}) {
        EXPECT_TRUE(seite.item(id)->isEnabled()) << id;
    }
    // ">=" and "<=" stand bold in dark blue.
    for (int id : {1065, 1066}) {
        QWidget* label = seite.item(id);
        ASSERT_NE(label, nullptr) << id;
        EXPECT_TRUE(label->font().bold()) << id;
        // The colour is judged on painted pixels. Blue above 90 with red and green below 60 rules
        // out black text as well as a white or grey ground, and more than three hits keep a stray
        // pixel from passing.
        const QImage bild = label->grab().toImage();
        int blau = 0;
        for (int y = 0; y < bild.height(); ++y) {
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                blau += c.blue() > 90 && c.red() < 60 && c.green() < 60 ? 1 : 0;
            }
        }
        EXPECT_GT(blau, 3) << id;
    }
}

TEST_F(PlattendruckSeiteTest, TypedValuesAreNormalisedAndEvaluated)
{
    erstelle();
    // The decimal comma becomes a point and each edit gets its own number of decimals: two for the
    // factor, three for the load. Row 1 then shows the reading times the factor, 200 * 1.5 = 300,
    // in 30503.
    tippe(40102, "1,5");
    tippe(40501, "0,5");
    tippe(40502, "200");
    EXPECT_EQ(seite.itemText(40102), "1.50");
    EXPECT_EQ(seite.itemText(40501), "0.500");
    EXPECT_EQ(seite.itemText(30503), "300");
    // The factor edit warns outside 1 to 2, the diameter edit outside 300 to 762.
    tippe(40102, "2.5");
    tippe(40202, "250");
    const auto* faktor = seite.control<platform::EditControl>(40102);
    const auto* durchmesser = seite.control<platform::EditControl>(40202);
    EXPECT_EQ(faktor->palette().color(QPalette::Base), QColor(255, 185, 63));
    EXPECT_EQ(durchmesser->palette().color(QPalette::Base), QColor(255, 185, 63));
    // A value back inside 1 to 2 must also take the warning colour away again.
    tippe(40102, "1.25");
    EXPECT_NE(faktor->palette().color(QPalette::Base), QColor(255, 185, 63));

    // The worked example in the grids: Ev1 15.0, Ev2 50.0, Ev2/Ev1 3.33.
    tippe(40102, "1");
    // The diameter enters the moduli as the radius of 150 mm. With the factor back at 1 the
    // corrected settlements equal the readings.
    tippe(40202, "300");
    // The readings, in hundredths of a millimetre, lie exactly on s = 10 p + 10 p², for instance
    // 1.0 + 0.1 = 1.10 mm at 0.1. With a largest load of 0.5 this gives Ev1 = 1.5 * 150 / (10 + 10
    // * 0.5) = 15.0.
    const char* erst[][2] = {{"0.1", "110"}, {"0.2", "240"}, {"0.3", "390"}, {"0.4", "560"}, {"0.5", "750"}};
    for (int r = 0; r < 5; ++r) {
        // Rows lie 100 control numbers apart, so row 5 of the first loading is 40901 and 40902. No
        // focus change is sent here; Aktualisieren below takes in the grids in one go.
        seite.setItemText(40501 + 100 * r, erst[r][0]);
        seite.setItemText(40502 + 100 * r, erst[r][1]);
    }
    // The unloading ends at load 0 with 3.00 mm left, which is the constant term of the second
    // loading curve.
    seite.setItemText(41601, "0");
    seite.setItemText(41602, "300");
    // These lie on s = 3 + 2 p + 5 p², for instance 3 + 0.2 + 0.05 = 3.25 mm at 0.1. Ev2 also uses
    // the largest load of the first loading, 0.5, though this column stops at 0.4: 225 / (2 + 2.5)
    // = 50.0. The ratio is 50 / 15 = 3.33.
    const char* zweit[][2] = {{"0.1", "325"}, {"0.2", "360"}, {"0.3", "405"}, {"0.4", "460"}};
    for (int r = 0; r < 4; ++r) {
        seite.setItemText(40504 + 100 * r, zweit[r][0]);
        seite.setItemText(40505 + 100 * r, zweit[r][1]);
    }
    seite.Aktualisieren();
    EXPECT_EQ(seite.itemText(31806), "10.000");
    EXPECT_EQ(seite.itemText(31808), "15.0");
    EXPECT_EQ(seite.itemText(31908), "50.0");
    EXPECT_EQ(seite.itemText(31810), "3.33");

    // The chart paints what it was given.
    const QImage bild = seite.item(kPlattendruckDiagramm)->grab().toImage();
    int dunkel = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dunkel, 500);
    // The variable holds the target file name. When it is unset nothing is written, and the checks
    // do not depend on it.
    if (const char* ziel = std::getenv("LOR_PLATTENDRUCK_BILD")) { // for a look by eye
        seite.grab().save(QString::fromLocal8Bit(ziel));
    }

    // Storing carries the evaluated results as well as the input. A column travels as one text
    // joined by @ in the page's three-decimal form, and the empty rows below the fifth leave no
    // separators behind.
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellWert(3, 1), "50.0");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 1), "0.100@0.200@0.300@0.400@0.500");
    EXPECT_EQ(versuch.GetSpeziellWert(6, 0), "Ev2/Ev1:_3.33");
}

TEST_F(PlattendruckSeiteTest, TargetsLoseCommaAndBlanks)
{
    erstelle();
    // Targets are cleaned but not given fixed decimals: 45 stays 45, unlike a load, which would
    // gain three decimals.
    tippe(1067, " 45 ");
    tippe(1064, " 2,3 ");
    EXPECT_EQ(seite.itemText(1064), "2.3");
    EXPECT_EQ(seite.itemText(1067), "45");
    seite.StoreVersuchDaten();
    // The same target must arrive twice, as the stored value and under its tag in the text for the
    // measure.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 26), "2.3");
    EXPECT_NE(versuch.FormatMesswerte(0).find("[EV2EV1_SOLL|2.3]"), std::string::npos);
}

TEST_F(PlattendruckSeiteTest, ScrollingShowsTheRowsOfOneBlock)
{
    // Filled before erstelle, because the page takes its rows from the protocol on creation. Row r
    // gets the reading r + 1, so a displayed reading tells which row is in view.
    for (int r = 0; r < kLastPZeilen; ++r) {
        versuch.SetSpeziellUnterwert(2, 4, r, common::FormatDouble(0.001 * (r + 1), 3));
        versuch.SetSpeziellUnterwert(2, 5, r, std::to_string(r + 1));
    }
    erstelle();
    // The scroll value is the index, counted from 0, of the row shown at the top: at 95 the first
    // of the four visible rows has index 95 and reading 96.
    seite.control<QScrollBar>(1040)->setValue(95);
    EXPECT_EQ(seite.Position(kEntlastung), 95);
    // Rows 96 to 99 of the unloading, counted from 1.
    EXPECT_EQ(seite.itemText(41602), "96");
    EXPECT_EQ(seite.itemText(41902), "99");
    // The first loading has its own position and rows, so scrolling the unloading leaves it empty.
    EXPECT_EQ(seite.itemText(40502), "");
    // A typed value goes to the row shown, and stays there when scrolling back.
    seite.setItemText(41902, "5");
    // Neither a focus change nor Aktualisieren comes before this, so the scrolling itself has to
    // take in the visible edits before it shows other rows. Otherwise the 5 would be lost or land
    // in the wrong row.
    seite.control<QScrollBar>(1040)->setValue(0);
    // Index 98 is the last row: top row 95 plus the fourth visible line, offset 3.
    EXPECT_EQ(seite.block(kEntlastung)[98].ablesung, "5");
    EXPECT_EQ(seite.itemText(41602), "1");
    // The maximum is the number of rows less the visible ones: 99 - 4 = 95 for the unloading and
    // 99 - 10 = 89 for the first loading.
    EXPECT_EQ(seite.control<QScrollBar>(1040)->maximum(), 95);
    EXPECT_EQ(seite.control<QScrollBar>(30011)->maximum(), 89);
}

TEST_F(PlattendruckSeiteTest, CopyAndPasteThroughTheClipboardFile)
{
    TempOrdner ordner;
    // Set on the class and not on a page, so the copying page and the pasting page below use the
    // same folder.
    base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.pfad());
    // The abbreviation leads to the file name lp.dza, so the second protocol must carry the same
    // one to find what was copied.
    versuch.SetPruefunterartKuerzel("LP");
    erstelle();
    seite.setItemText(40501, "0.1");
    seite.setItemText(40502, "50");
    // Row 2 is left out on purpose: the gap has to survive as an empty field in the file and as an
    // empty row after pasting.
    seite.setItemText(40701, "0.3");
    seite.setItemText(40702, "120");
    seite.Aktualisieren();
    seite.CopyZwischenablage();
    std::ifstream datei(ordner.pfad() / "lp.dza", std::ios::binary);
    const std::string inhalt((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    // The file holds loads with three decimals and a decimal comma; the two bars in a row are the
    // empty second load.
    EXPECT_NE(inhalt.find("\"0,100||0,300|\""), std::string::npos) << inhalt;

    CPP_Plattendruck1 andere;
    testobjects::CV_plattendruck v2;
    v2.SetPruefunterartKuerzel("LP");
    andere.m_pVersuch = &v2;
    ASSERT_TRUE(andere.create(nullptr));
    // Typed into a header edit and not yet read by the page: the clipboard does not carry it,
    // and the paste keeps it.
    andere.setItemText(40205, "Zusatz 12");
    // Only the page's data were copied here, so the readings must arrive while a header text typed
    // but not yet read is left standing.
    andere.PasteZwischenablage();
    EXPECT_EQ(andere.itemText(40701), "0.300");
    EXPECT_EQ(andere.itemText(40601), "");
    EXPECT_EQ(andere.itemText(40702), "120");
    EXPECT_EQ(andere.itemText(40205), "Zusatz 12");
}

// What the page stores comes back as it was when the protocol is opened again, and storing the
// reopened page without an edit changes nothing and raises no changed flag.
TEST_F(PlattendruckSeiteTest, StoredProtocolOpensAgainUnchanged)
{
    erstelle();
    const std::vector<std::pair<int, std::string>> eingaben{
        {40102, "1.5"},  {40202, "300"}, {40105, "Kies"}, {40205, "12"},  {40108, "Typ A"}, {40208, "4711"},
        {40110, "Uhr"},  {40210, "8"},   {1067, "45"},    {1064, "2.3"},  {40501, "0"},     {40502, "10"},
        {40601, "0.1"},  {40602, "60"},  {40701, "0.3"},  {40702, "150"}, {40801, "0.5"},   {40802, "220"},
        {41601, "0.25"}, {41602, "180"}, {40504, "0.1"},  {40505, "140"}, {40604, "0.3"},   {40605, "170"},
        {40704, "0.4"},  {40705, "180"}};
    // Entered with a focus change so that the edits hold the normalised form; the comparison
    // further down is made against these texts.
    for (const auto& [id, text] : eingaben) {
        tippe(id, text);
    }
    seite.StoreVersuchDaten();
    const std::string gespeichert = versuch.GetDatenSpeziell();

    CPP_Plattendruck1 wieder(&captions());
    wieder.m_pVersuch = &versuch;
    // Cleared before the second page is created, so that the check at the end covers opening as
    // well as storing.
    versuch.ResetGeaendert();
    ASSERT_TRUE(wieder.create(nullptr));
    // The first page stays open as the reference. Besides the typed fields the list holds 31808,
    // 31908 and 31810, so the evaluation must also run on opening.
    for (int id :
         {40102, 40202, 40105, 40205, 40108, 40208, 40110, 40210, 1067,  1064,  40501, 40502, 40601, 40602, 40701,
          40702, 40801, 40802, 41601, 41602, 40504, 40505, 40604, 40605, 40704, 40705, 31808, 31908, 31810}) {
        EXPECT_EQ(wieder.itemText(id), seite.itemText(id)) << id;
    }
    wieder.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetDatenSpeziell(), gespeichert);
    EXPECT_FALSE(versuch.IsGeaendert());
}

TEST_F(PlattendruckSeiteTest, LoadStagesFillTheLoadColumns)
{
    erstelle();
    seite.setItemText(40502, "77");
    // The lists go to first loading, unloading and second loading in this order. An empty entry
    // leaves its row empty, while a 0 is a real stage and becomes 0.000. The old reading 77 must
    // vanish, as it belonged to another load.
    seite.SetzeLaststufen({"0.08", "0.16", "0.25", "0.33", "0.42", "0.5", "0.45", "", "", ""},
                          {"0.25", "0.125", "0", ""},
                          {"0.08", "0.16", "0.25", "0.33", "0.42", "0.5", "0.45", "", "", ""});
    EXPECT_EQ(seite.itemText(40501), "0.080");
    EXPECT_EQ(seite.itemText(40502), "");
    EXPECT_EQ(seite.itemText(41101), "0.450");
    EXPECT_EQ(seite.itemText(41201), "");
    EXPECT_EQ(seite.itemText(41601), "0.250");
    EXPECT_EQ(seite.itemText(41801), "0.000");
    EXPECT_EQ(seite.itemText(41104), "0.450");
}

TEST_F(PlattendruckSeiteTest, LoadStagesFromTheCatalogue)
{
    TempOrdner ordner;
    std::filesystem::create_directories(ordner.pfad() / "db");
    // The catalogue entry is a bracket with number and name, then one bracket per load column. The
    // stream is a temporary, so the file is closed at the end of this statement, before the page
    // reads it.
    std::ofstream(ordner.pfad() / "db" / "laststufen.db", std::ios::binary)
        << "\n[999|DIN 18134 Sand][0.08|0.16|0.25|0.33|0.42|0.5|0.45||||][0.25|0.125|0||]"
           "[0.08|0.16|0.25|0.33|0.42|0.5|0.45||||]\n";
    // The path is shared by the whole process and therefore kept here and put back at the end of
    // the test.
    const std::string programm = common::g_pfade.m_programmpfad;
    common::g_pfade.m_programmpfad = ordner.pfad().string();
    erstelle();
    seite.setItemText(40502, "77");
    ModalScript script;
    script.answerDialog([](Dialog& d) { // nothing chosen: the dialog stays
        // Command 203 takes over the selected row. Without a selection the dialog remains open, so
        // the returned IDCANCEL is what closes it and the 77 stays.
        d.command(203);
        return platform::IDCANCEL;
    });
    seite.OnButton4();
    EXPECT_EQ(seite.itemText(40502), "77");
    script.answerDialog([](Dialog& d) {
        d.control<platform::ReportListControl>(11300)->setSelectedItem(0);
        // With a row selected this command ends the dialog with success, so the IDCANCEL returned
        // afterwards no longer counts.
        d.command(203);
        return platform::IDCANCEL;
    });
    seite.OnButton4();
    EXPECT_EQ(seite.itemText(40501), "0.080");
    EXPECT_EQ(seite.itemText(40502), "");
    EXPECT_EQ(seite.itemText(41101), "0.450");
    EXPECT_EQ(seite.itemText(41201), "");
    EXPECT_EQ(seite.itemText(41801), "0.000");
    EXPECT_EQ(seite.itemText(41901), "");
    EXPECT_EQ(seite.itemText(41104), "0.450");
    EXPECT_TRUE(script.failures().empty());
    common::g_pfade.m_programmpfad = programm;
}

// --- device table

const std::string kPlattendruckGeraete = "[1|PD klein|1.25|300|PDG 3|0815|Messuhr|M-4]\r\n"
                                         "Kommentar\r\n"
                                         "[]\r\n"
                                         "[2|nur Faktor|1.5]\r\n";

TEST(PlattendruckgeraetDlgTest, ListsThePlateLoadDevicesAndReturnsTheLine)
{
    TempOrdner ordner;
    CPlattendruckgeraetDlg dlg;
    // Of the four lines two are devices: the plain text line and the empty brackets are passed
    // over. The leading number is no column, so eight fields give seven columns, and fields absent
    // from a short line read as empty.
    dlg.m_strDateipfad = ordner.datei("gd_plattendruck.db", kPlattendruckGeraete);
    dlg.m_strKopf = "DIN 18134";
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        auto* liste = d.control<platform::ReportListControl>(11300);
        EXPECT_EQ(d.itemText(211), "DIN 18134");
        EXPECT_EQ(liste->columnCount(), 7);
        EXPECT_EQ(liste->getItemCount(), 2);
        EXPECT_EQ(liste->getItemText(0, 0), "PD klein");
        EXPECT_EQ(liste->getItemText(0, 6), "M-4");
        EXPECT_EQ(liste->getItemText(1, 2), "");
        d.command(203); // nothing selected: the dialog stays
        EXPECT_TRUE(d.isVisible() || d.result() == 0);
        liste->setSelectedItem(1);
        d.command(203);
        return platform::IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), platform::IDOK);
    // The result is the line as it stands in the file, without brackets but with its leading
    // number and without padding for the absent fields.
    EXPECT_EQ(dlg.m_strErgebnis, "2|nur Faktor|1.5");
}

TEST(PlattendruckgeraetDlgTest, CallerColumnsAndAMissingFile)
{
    TempOrdner ordner;
    CPlattendruckgeraetDlg dlg;
    dlg.m_strDateipfad = ordner.datei("gd_Araeometer.db", "[1|A 1|0.995|1.030]\n");
    dlg.m_strSpalten = "Bezeichnung|von|bis";
    // Two widths for three captions: the column without one must still exist, with width 0, and
    // still hold its text.
    dlg.m_strBreiten = "120|60";
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        auto* liste = d.control<platform::ReportListControl>(11300);
        EXPECT_EQ(liste->columnCount(), 3);
        EXPECT_EQ(liste->getColumnWidth(0), 120);
        EXPECT_EQ(liste->getColumnWidth(2), 0); // a caption without a width
        EXPECT_EQ(liste->getItemText(0, 2), "1.030");
        return platform::IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);

    CPlattendruckgeraetDlg fehlt;
    // In a folder whose name the file system spells in UTF-8; the message shows it as text.
    fehlt.m_strDateipfad = ordner.pfad() / "M\u00fcller Ger\u00e4te" / "gd_plattendruck.db";
    // The message box comes first; the dialog then opens all the same with an empty list, so two
    // answers are queued in this order.
    script.answerMessageBox(platform::IDOK);
    script.answerDialog([](Dialog& d) {
        EXPECT_EQ(d.control<platform::ReportListControl>(11300)->getItemCount(), 0);
        return platform::IDCANCEL;
    });
    EXPECT_EQ(fehlt.DoModal(), platform::IDCANCEL);
    // Record 0 is the first dialog of this test, record 1 the message box, so the index depends on
    // the calls above.
    const auto& meldung = script.records().at(1);
    const std::string gezeigt = (ordner.pfad() / cp1252<"Müller Geräte"> / "gd_plattendruck.db").string();
    EXPECT_EQ(meldung.text, GeraetetabelleNichtGeoeffnet(gezeigt));
    EXPECT_EQ(meldung.caption, cp1252<"Geräteauswahl">);
}

TEST_F(PlattendruckSeiteTest, DeviceDataFromTheTable)
{
    TempOrdner ordner;
    std::filesystem::create_directories(ordner.pfad() / "db");
    std::ofstream(ordner.pfad() / "db" / "gd_plattendruck.db", std::ios::binary) << kPlattendruckGeraete;
    const std::string programm = common::g_pfade.m_programmpfad;
    common::g_pfade.m_programmpfad = ordner.pfad().string();
    // This general value of the protocol is what the page passes on as the heading of the device
    // dialog, checked through kopf.
    versuch.SetAllgemeinWert(0, 1, "DIN 18134");
    erstelle();
    // Not part of a device line, so it has to outlast both selections below.
    seite.setItemText(40105, "Kies");
    ModalScript script;
    script.answerDialog([](Dialog& d) { // cancelled: nothing changes
        return platform::IDCANCEL;
    });
    seite.OnButton2();
    EXPECT_EQ(seite.itemText(40102), "1.00");
    std::string kopf;
    // The heading is copied out while the dialog exists; kopf may be captured by reference because
    // the answer runs inside OnButton2.
    script.answerDialog([&kopf](Dialog& d) {
        kopf = d.itemText(211);
        d.control<platform::ReportListControl>(11300)->setSelectedItem(0);
        d.command(203);
        return platform::IDCANCEL;
    });
    seite.OnButton2();
    EXPECT_EQ(kopf, "DIN 18134");
    EXPECT_EQ(seite.itemText(40102), "1.25");
    EXPECT_EQ(seite.itemText(40202), "300");
    EXPECT_EQ(seite.itemText(40108), "PDG 3");
    EXPECT_EQ(seite.itemText(40208), "0815");
    EXPECT_EQ(seite.itemText(40110), "Messuhr");
    EXPECT_EQ(seite.itemText(40210), "M-4");
    EXPECT_EQ(seite.itemText(40105), "Kies");
    // A device with a name and a factor only empties the other values.
    script.answerDialog([](Dialog& d) {
        d.control<platform::ReportListControl>(11300)->setSelectedItem(1);
        d.command(203);
        return platform::IDCANCEL;
    });
    seite.OnButton2();
    EXPECT_EQ(seite.itemText(40102), "1.50");
    EXPECT_EQ(seite.itemText(40202), "");
    EXPECT_EQ(seite.itemText(40210), "");
    EXPECT_TRUE(script.failures().empty());
    common::g_pfade.m_programmpfad = programm;
}

// --- chart axes

std::function<int(Dialog&)> plattendruckAchsen(int modus, const char* x, const char* y, std::string* zustand = nullptr)
{
    // The arguments are copied, but as pointers: the texts are literals, and the string behind
    // zustand must live until the dialog has been answered.
    return [=](Dialog& d) {
        // Recorded before anything is touched, so it shows how the page opened the dialog: the
        // mode, whether the x edit is enabled, and both limits.
        if (zustand) {
            *zustand = std::string(d.isButtonChecked(1018) ? "auto" : "") +
                       (d.item(1010)->isEnabled() ? " an" : " aus") + " [" + d.itemText(1010) + "|" + d.itemText(1011) +
                       "]";
        }
        d.checkRadioButton(1018, 1019, modus ? 1019 : 1018);
        // checkRadioButton only moves the mark; the command makes the dialog react to the new
        // mode.
        d.command(modus ? 1019 : 1018);
        d.setItemText(1010, x);
        d.notifyFrom(platform::NotifyInfo{1010, platform::Notification::KillFocus});
        d.setItemText(1011, y);
        d.notifyFrom(platform::NotifyInfo{1011, platform::Notification::KillFocus});
        d.command(platform::IDOK);
        return platform::IDCANCEL;
    };
}

TEST_F(PlattendruckSeiteTest, ChartAxesByHandAndBack)
{
    erstelle();
    ModalScript script;
    std::string zustand;
    script.answerDialog(plattendruckAchsen(1, "0.6", "400", &zustand));
    seite.OnButton1();
    EXPECT_EQ(zustand, "auto aus [|]");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 21), "1");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 22), "0.6");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 23), "400");
    // The given limits become the last ticks, with steps of 0.1 and 50 as in the automatic axes.
    EXPECT_EQ(common::GetToken(seite.m_grafik, '|', 0), "0.0@0.1@0.2@0.3@0.4@0.5@0.6");
    EXPECT_EQ(common::GetToken(seite.m_grafik, '|', 1), "0@50@100@150@200@250@300@350@400");

    script.answerDialog(plattendruckAchsen(0, "", "", &zustand));
    seite.OnButton1();
    EXPECT_EQ(zustand, " an [0.6|400]");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 21), "0");
    // Going back to automatic changes the mode alone. The limits by hand remain stored although
    // the answer emptied both edits, and the axes return to their default range.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 22), "0.6");
    EXPECT_EQ(common::GetToken(seite.m_grafik, '|', 0), "0.0@0.1@0.2");
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(PlattendruckSeiteTest, ChartAxesOutsideTheRangesAreRefused)
{
    erstelle();
    ModalScript script;
    script.answerDialog([](Dialog& d) {
        d.checkRadioButton(1018, 1019, 1019);
        d.command(1019);
        d.setItemText(1010, "0.04");
        d.notifyFrom(platform::NotifyInfo{1010, platform::Notification::KillFocus});
        // Leaving the edit rounds to one decimal, so 0.04 turns into 0.0, which is then refused as
        // an x limit.
        EXPECT_EQ(d.itemText(1010), "0.0");
        d.setItemText(1011, "400");
        d.command(platform::IDOK); // refused
        d.setItemText(1010, "25000");
        d.command(platform::IDOK); // refused
        d.setItemText(1010, "0.6");
        d.setItemText(1011, "40");
        d.command(platform::IDOK); // refused
        d.setItemText(1011, "1200");
        d.command(platform::IDOK); // refused
        return platform::IDCANCEL;
    });
    // The boxes open while the dialog answer is running, so their four answers have to be waiting
    // before OnButton1 is called.
    for (int i = 0; i < 4; ++i) {
        script.answerMessageBox(platform::IDOK);
    }
    seite.OnButton1();
    ASSERT_EQ(script.records().size(), 5u);
    // Record 0 is the dialog. The first two refusals concern x, with 0.0 and 25000; the last two
    // concern y, with 40 and 1200, once x is valid.
    EXPECT_EQ(script.records()[1].text, kXAchsenWertUnzulaessig);
    EXPECT_EQ(script.records()[2].text, kXAchsenWertUnzulaessig);
    EXPECT_EQ(script.records()[3].text, kYAchsenWertUnzulaessig);
    EXPECT_EQ(script.records()[4].caption, "Fehler");
    // Not even the mode may be stored, since no OK was accepted before the dialog was cancelled.
    EXPECT_EQ(versuch.GetSpeziellWert(2, 21), "");
}

// --- device imports

TEST_F(PlattendruckSeiteTest, FreundlImportAndItsRememberedFolder)
{
    TempOrdner ordner;
    const auto datei = ordner.datei("versuch.dat", "MVF=1.52\r\nLPD=300\r\nPTU=Schotter\r\n"
                                                   "VMW=0 0\r\nVMW=0.08 45\r\nVMW=0.16 88\r\nVMW=0.25 131\r\n"
                                                   "VMW=0.1 100\r\n");
    erstelle();
    ModalScript script;
    script.answerFile(datei);
    seite.ImportFreundl();
    EXPECT_EQ(seite.itemText(40102), "1.52");
    EXPECT_EQ(seite.itemText(40105), "Schotter");
    // The starting point 0 0 takes no row, so 0.08 is row 1 and 0.16 row 2. Its corrected value is
    // 88 * 1.52 = 133.76, shown as 134. The load falling from 0.25 to 0.1 opens the unloading,
    // which is why 0.1 stands in 41601.
    EXPECT_EQ(seite.itemText(40601), "0.160");
    EXPECT_EQ(seite.itemText(30603), "134");
    EXPECT_EQ(seite.itemText(41601), "0.100");
    EXPECT_EQ(common::CRegistryString("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\A\\freundlpfad", "", true).Get(),
              datei.string());

    // A file without readings changes nothing.
    const auto leer = ordner.datei("leer.dat", "MVF=2\r\n");
    script.answerFile(leer);
    script.answerMessageBox(platform::IDOK);
    seite.ImportFreundl();
    EXPECT_EQ(script.records().at(2).text, kKeineBelastungsdaten);
    EXPECT_EQ(script.records().at(2).caption, kKeineBelastungsdatenTitel);
    // The factor 2 in the second file must not get through: the page may change only when readings
    // were found.
    EXPECT_EQ(seite.itemText(40102), "1.52");
    EXPECT_EQ(seite.itemText(40601), "0.160");
}

// One AX 01 record with number: lever ratio 1.25, plate 300 mm, the starting point and three
// first-loading steps; the loads are offset by the record number so that records differ.
std::string ax01Satz(int nummer, std::size_t anfang)
{
    std::string b;
    // Appends a 16-bit number with the high byte first.
    const auto wort = [&b](int w) {
        b.push_back(static_cast<char>((w >> 8) & 0xFF));
        b.push_back(static_cast<char>(w & 0xFF));
    };
    b.push_back(0x22);
    // Holds the place for the position of the next record, which is known only when the record is
    // complete and is filled in at the end.
    wort(0);
    // The date is packed as year since 2000, month and day, and the time as hour, minute and half
    // seconds: 24, 7, 15 and 13, 5, 10 read back as 2024-07-15 13:05:20.
    wort((24 << 9) | (7 << 5) | 15);
    wort((13 << 11) | (5 << 5) | 10);
    wort(0);
    wort(nummer);
    wort(0);
    // The diameter is given in tenths of a millimetre, 3000 for 300.0, and the lever ratio in
    // hundredths, 125 for 1.25. The 4 counts the points that follow, starting point included.
    wort(3000);
    wort(125);
    wort(4);
    for (const auto& [last, setzung] :
         std::vector<std::pair<int, int>>{{0, 0}, {1000 + nummer, 125}, {2000 + nummer, 250}, {3000 + nummer, 375}}) {
        wort(last);
        wort(setzung);
    }
    wort(0);
    wort((13 << 11) | (47 << 5));
    b.push_back(1);
    wort(3);
    b.append(20, '\0');
    b.push_back(0);
    // The position counts from the start of the file, so the caller must pass the length written
    // so far as anfang.
    const std::size_t naechster = anfang + b.size();
    b[1] = static_cast<char>(naechster >> 8);
    b[2] = static_cast<char>(naechster & 0xFF);
    return b;
}

TEST_F(PlattendruckSeiteTest, AX01ImportTakesTheChosenRecord)
{
    TempOrdner ordner;
    // The length is given because the text contains zero bytes, at which a plain conversion would
    // stop.
    std::string bytes("AX01\0\0\0\0", 8);
    bytes += ax01Satz(7, bytes.size());
    bytes += ax01Satz(8, bytes.size());
    // This byte stands where another record would begin and ends the list; the empty file below
    // has it directly after the header.
    bytes.push_back(static_cast<char>(0xFF));
    const auto datei = ordner.datei("messung.bin", bytes);
    erstelle();
    seite.setItemText(40501, "0.9");
    seite.setItemText(40502, "9");

    // Cancelled in the choice: nothing changes.
    ModalScript script;
    script.answerFile(datei);
    std::vector<std::string> zeilen;
    script.answerDialog([&zeilen](Dialog& d) {
        auto* liste = d.control<platform::ReportListControl>(11300);
        for (int r = 0; r < liste->getItemCount(); ++r) {
            zeilen.push_back(liste->getItemText(r, 0) + "|" + liste->getItemText(r, 1) + "|" +
                             liste->getItemText(r, 2));
        }
        return platform::IDCANCEL;
    });
    seite.ImportAX01();
    EXPECT_EQ(zeilen, (std::vector<std::string>{"7|2024-07-15 13:05:20|13:47:00", "8|2024-07-15 13:05:20|13:47:00"}));
    // Still as typed and not 0.900, so a cancelled import does not even reformat the page.
    EXPECT_EQ(seite.itemText(40501), "0.9");
    EXPECT_EQ(seite.itemText(40102), "1.00");

    script.answerFile(datei);
    script.answerDialog([](Dialog& d) {
        d.control<platform::ReportListControl>(11300)->setSelectedItem(1);
        d.command(203);
        return platform::IDCANCEL;
    });
    seite.ImportAX01();
    EXPECT_EQ(seite.itemText(40102), "1.25");
    EXPECT_EQ(seite.itemText(40202), "300.0");
    // Loads come in ten-thousandths: 1008 of record 8 is 0.1008, shown as 0.101. The file holds
    // the corrected settlement 125, so the reading is 125 / 1.25 = 100. The starting point gets no
    // row, which leaves row 4 empty.
    EXPECT_EQ(seite.itemText(40501), "0.101");
    EXPECT_EQ(seite.itemText(40502), "100");
    EXPECT_EQ(seite.itemText(30503), "125");
    EXPECT_EQ(seite.itemText(40801), "");
    EXPECT_EQ(common::CRegistryString("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\A\\anixpfad", "", true).Get(),
              datei.string());

    // A file without records is reported and changes nothing.
    script.answerFile(ordner.datei("leer.bin", std::string("AX01\0\0\0\0\xff", 9)));
    script.answerMessageBox(platform::IDOK);
    seite.ImportAX01();
    EXPECT_EQ(script.records().back().text, kKeineDatensaetze);
    EXPECT_EQ(script.records().back().caption, kKeineDatensaetzeTitel);
    EXPECT_EQ(seite.itemText(40501), "0.101");
    EXPECT_TRUE(script.failures().empty());
}

} // namespace
} // namespace pages::compaction::ui
