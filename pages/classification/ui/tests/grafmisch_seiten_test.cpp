/*
 * Runs the choice dialog and the two pages for comparing grading or Proctor curves inside the test
 * process. Umgebung writes a small measure file and a band list into temporary folders. The choice
 * dialog reads the protocols of that measure, the table page takes the chosen one into a column,
 * and the chart page works on the table's data through a pointer to that page. Both pages point to
 * the same versuch, where the comparison is stored. The dialogs are modal, so a test queues its
 * answers in a ModalScript before it gives the command that opens one.
 */
#include "common/feld_strings.h"
#include "common/massnahmen_datei.h"
#include "common/pfade.h"
#include "common/testsupport/dateien.h"
#include "common/testsupport/uebergaben.h"
#include "common/text_helpers.h"
#include "pages/classification/kornverteilung_baender.h"
#include "pages/classification/ui/kornverteil_auswahl_dlg.h"
#include "pages/classification/ui/pp_grafmisch1.h"
#include "pages/classification/ui/pp_grafmisch2.h"
#include "pages/classification/ui/pp_kornverteilung2.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::classification::ui {
namespace {

using platform::Dialog;
using platform::ModalScript;
namespace fs = std::filesystem;

// daten_speziell of a grain-size protocol: four sieves (field 2 item 0, passing in field 4
// item 3 from sub-item 1), joined points in field 5 items 10 and 12, d15/d50/d85 in 4.15.
std::string kornSpeziell(const std::string& punkteGroessen, const std::string& punkteDurchgang)
{
    // Braces enclose fields, '|' separates items and '@' sub-items, each counted from 0. The
    // filler numbers in item 15 of field 4 keep the three values at sub-items 11, 14 and 16. Field
    // 5 begins with the two axes, the sieves and their passing; its item 4 (8@2) is a band of the
    // protocol's own, which a comparison must not take over.
    return "{}{}{0.063@0.25@2@8}{}{|||x@10@30@60@90||||||||||||0@1@2@3@4@5@6@7@8@9@10@0.07@12@13@0.9@15@4.1}"
           "{0.001@0.01@0.1@1@10@100|0@20@40@60@80@100|0.063@0.25@2@8|10@30@60@90|8@2|100@50|0.063@2|5@20|1||" +
           punkteGroessen + "||" + punkteDurchgang + "}";
}

// A data folder with a measure of two grain-size protocols and a Proctor protocol, and a program
// folder with the band list.
class Umgebung {
public:
    // The global program path has to be set before a dialog looks for the band list, so a test
    // creates its Umgebung ahead of the pages and dialogs.
    Umgebung()
    {
        fs::create_directories(m_programm / "db");
        m_vorher = common::g_pfade.m_programmpfad;
        common::g_pfade.m_programmpfad = m_programm.path().string();
        // An entry's name and its two size limits are joined for display, so band 1 reads
        // "Frostschutz 0/32 0/32". The number after each GW is a grain size: 0.063, 2 and 8 here
        // come back as "0.063@2@8" in item 4 of chart column 0.
        m_programm.put("db/kornsummenanford.db", "[1|Frostschutz 0/32|0|32|GW@0.063@@5|GW@2@15@55|GW@8@35@80]\r\n"
                                                 "[2|Schotter 0/45|0|45|GW@0.063@@3|GW@2@10@40]\r\n");
        common::CMassnahmenDatei datei;
        datei.SetPfad(massnahme());
        EXPECT_TRUE(datei.OpenWrite());
        const auto schreibe = [&datei](const common::CProtokoll& p) {
            EXPECT_TRUE(datei.AppendProtokoll(p.GetID(), p.WriteXml()));
        };
        // The second group supplies what the tests look for later: "Grube Nord", the number 0001,
        // shown as P-0001 with the prefix P, and the date 20240315, shown as 15.03.2024.
        schreibe(testsupport::protokoll("1000", "20240101000001",
                                        "{ Kornverteilung}{Bereich A|0+100|Planum|links|GW|Grube Nord|||0001|20240315}",
                                        kornSpeziell("0.002@0.006@0.02", "2@4@8"), "KV"));
        schreibe(testsupport::protokoll("1000", "20240101000002", "{ Kornverteilung}{Bereich B|0+200||||||||0002|}",
                                        kornSpeziell("0.002", "3"), "KV"));
        // The w and rho stand at the same sub-items 11 and 14 as the first two diameters of a
        // grain-size protocol, so the dialog's m_strWert1 and m_strWert2 can be checked in both
        // modes. Items 4 to 7 of field 5 are filled so that a test can see them left out of the
        // comparison.
        schreibe(testsupport::protokoll("1001", "20240101000003", "{ Proctor}{Bereich C|0+300|||||||0003|20230101}",
                                        "{}{}{}{}{|||||||||||||||0@1@2@3@4@5@6@7@8@9@10@w@12@13@rho@15@x}"
                                        "{0.04@0.06@0.08@0.10@0.12@0.14|1.80@1.85@1.90@1.95@2.00|0.06@0.08@0.10|"
                                        "1.85@1.95@1.90|0.07|1.8|0@0.2@0.3|2.65@1.7@1.5}",
                                        "PV"));
        datei.Close();
    }
    // The path is global to the process; without this, later tests in the same binary would keep
    // pointing to this object's folder.
    ~Umgebung() { common::g_pfade.m_programmpfad = m_vorher; }

    fs::path massnahme() const { return m_daten / "Strasse.lor"; }

private:
    testsupport::TempFolder m_programm;
    testsupport::TempFolder m_daten;
    std::string m_vorher;
};

std::vector<std::string> eintraege(Dialog& d, int id)
{
    std::vector<std::string> t;
    // A null box gives an empty list, so a missing control shows up as a failed comparison where
    // entries are expected, not as a crash.
    auto* box = d.control<platform::ListBoxControl>(id);
    for (int i = 0; box && i < box->getCount(); ++i) {
        t.push_back(box->getText(i));
    }
    return t;
}

TEST(KornverteilAuswahlDlgTest, ListsTheGrainSizeProtocolsAndTakesOnlyTheSelectedRow)
{
    Umgebung u;
    ModalScript script;
    script.answerDialog([&](Dialog& d) {
        // The cast to a reference throws std::bad_cast if some other dialog has opened, so the
        // checks below cannot run on the wrong one.
        auto& dlg = dynamic_cast<CKornverteilAuswahlDlg&>(d);
        auto* liste = d.control<platform::ReportListControl>(CKornverteilAuswahlDlg::kListe);
        EXPECT_EQ(liste->getItemCount(), 2);
        EXPECT_EQ(d.itemText(CKornverteilAuswahlDlg::kTitel), " Vergleich");
        EXPECT_EQ(d.itemText(CKornverteilAuswahlDlg::kSiebweiteText), "Siebweite");
        EXPECT_EQ(d.defaultId(), CKornverteilAuswahlDlg::kAbbrechen);
        // Nothing selected: "Eintragen" is not offered and does nothing.
        EXPECT_FALSE(d.item(CKornverteilAuswahlDlg::kEintragen)->isEnabled());
        d.command(CKornverteilAuswahlDlg::kEintragen);
        EXPECT_EQ(dlg.m_strProtNr, "");
        // The second protocol has a single joined point: all four sieve rows, then empty ones.
        liste->setSelectedItem(1);
        EXPECT_EQ(eintraege(d, CKornverteilAuswahlDlg::kSiebweite).size(), 16u);
        // The first: its joined points backwards, then the sieves above 0.125.
        liste->setSelectedItem(0);
        // Joined points 0.002, 0.006 and 0.02 with 2, 4 and 8 percent appear in reverse. Of the
        // sieves 0.063, 0.25, 2 and 8 the first is not above 0.125 and drops out, which leaves six
        // rows.
        EXPECT_EQ(eintraege(d, CKornverteilAuswahlDlg::kSiebweite),
                  (std::vector<std::string>{"0.02", "0.006", "0.002", "0.25", "2", "8"}));
        EXPECT_EQ(eintraege(d, CKornverteilAuswahlDlg::kDSumme),
                  (std::vector<std::string>{"8", "4", "2", "30", "60", "90"}));
        EXPECT_TRUE(d.item(CKornverteilAuswahlDlg::kEintragen)->isEnabled());
        // A deselection is no choice.
        liste->clearSelection();
        EXPECT_FALSE(d.item(CKornverteilAuswahlDlg::kEintragen)->isEnabled());
        d.command(CKornverteilAuswahlDlg::kEintragen);
        EXPECT_EQ(dlg.m_strProtNr, "");
        liste->setSelectedItem(0);
        d.command(CKornverteilAuswahlDlg::kEintragen);
        // The command above has already ended the dialog, and DoModal below reports IDOK; the 0
        // does not replace that result. To cancel, other answers return IDCANCEL here.
        return 0;
    });
    CKornverteilAuswahlDlg dlg(nullptr, false);
    dlg.m_strTitel = " Vergleich";
    dlg.m_strMassnahmeDatei = u.massnahme().string();
    dlg.m_strProtNrPraefix = "P";
    ASSERT_EQ(dlg.DoModal(), platform::IDOK);
    EXPECT_TRUE(script.failures().empty());
    EXPECT_EQ(dlg.m_strProtNr, "P-0001");
    EXPECT_EQ(dlg.m_protokoll.GetID(), "20240101000001");
    EXPECT_EQ(dlg.m_strPunkte[0], "0.02");
    // Six sizes and six passings fill the entries 0 to 11, so 12 is the first empty one.
    EXPECT_EQ(dlg.m_strPunkte[11], "90");
    EXPECT_EQ(dlg.m_strPunkte[12], "");
    // The three values come from item 15 of field 4, sub-items 11, 14 and 16.
    EXPECT_EQ(dlg.m_strWert1, "0.07");
    EXPECT_EQ(dlg.m_strWert2, "0.9");
    EXPECT_EQ(dlg.m_strWert3, "4.1");
}

TEST(KornverteilAuswahlDlgTest, ProctorModeListsProctorProtocolsWithoutPoints)
{
    Umgebung u;
    ModalScript script;
    script.answerDialog([&](Dialog& d) {
        auto* liste = d.control<platform::ReportListControl>(CKornverteilAuswahlDlg::kListe);
        EXPECT_EQ(liste->getItemCount(), 1);
        EXPECT_EQ(d.windowTitle().toStdString(), " Vergleich");
        EXPECT_EQ(d.itemText(CKornverteilAuswahlDlg::kUeberschrift), "Proctorversuche:");
        EXPECT_EQ(d.itemText(CKornverteilAuswahlDlg::kSiebweiteText), "");
        EXPECT_EQ(d.itemText(CKornverteilAuswahlDlg::kDSummeText), "");
        liste->setSelectedItem(0);
        EXPECT_TRUE(eintraege(d, CKornverteilAuswahlDlg::kSiebweite).empty());
        d.command(CKornverteilAuswahlDlg::kEintragen);
        return 0;
    });
    CKornverteilAuswahlDlg dlg(nullptr, true);
    dlg.m_strTitel = " Vergleich";
    // Proctor mode takes both the constructor flag and this test type. The grain-size test leaves
    // the type unset and still gets the protocols of type 1000.
    dlg.m_strPruefart = "1001";
    dlg.m_strMassnahmeDatei = u.massnahme().string();
    dlg.m_strProtNrPraefix = "P";
    ASSERT_EQ(dlg.DoModal(), platform::IDOK);
    EXPECT_EQ(dlg.m_strProtNr, "P-0003");
    EXPECT_EQ(dlg.m_strPunkte[0], "");
    EXPECT_EQ(dlg.m_strWert1, "w");
    EXPECT_EQ(dlg.m_strWert2, "rho");
}

TEST(KornverteilAuswahlDlgTest, ColumnWidthsAndOrderTheUserSetAreThereAtTheNextChoice)
{
    Umgebung u;
    testsupport::TempFolder einstellungen;
    // Sends the stored settings to a temporary folder, so the user's own are neither read nor
    // changed. It must outlive both openings below, since the second reads what the first one
    // saved.
    testsupport::ScopedEnv config("XDG_CONFIG_HOME", einstellungen.path().string());
    const auto oeffne = [&u](const std::function<void(platform::ReportListControl&)>& pruefe) {
        ModalScript script;
        script.answerDialog([&](Dialog& d) {
            pruefe(*d.control<platform::ReportListControl>(CKornverteilAuswahlDlg::kListe));
            return platform::IDCANCEL;
        });
        // Each call builds a new dialog, so a width or order seen in the second call can only come
        // from the stored settings. Both calls end with a cancel, which therefore has to save the
        // layout too.
        CKornverteilAuswahlDlg dlg(nullptr, false);
        dlg.m_strMassnahmeDatei = u.massnahme().string();
        EXPECT_EQ(dlg.DoModal(), platform::IDCANCEL);
        EXPECT_TRUE(script.allAnswered());
    };
    // The user widens the test-type column and drags "Bodenart" (7) before "Titel" (2).
    oeffne([](platform::ReportListControl& liste) {
        liste.setColumnWidth(1, 250);
        std::vector<int> ordnung = liste.getColumnOrder();
        // Relies on the columns still being in their initial order, with column 7 at position 7: 0
        // 1 2 3 ... 7 becomes 0 1 7 2 3 and so on.
        ordnung.erase(ordnung.begin() + 7);
        ordnung.insert(ordnung.begin() + 2, 7);
        liste.setColumnOrder(ordnung);
    });
    oeffne([](platform::ReportListControl& liste) {
        EXPECT_EQ(liste.getColumnWidth(1), 250);
        EXPECT_EQ(liste.getColumnWidth(2), 163);
        const std::vector<int> ordnung = liste.getColumnOrder();
        // ASSERT leaves just this lambda, not the test, but it keeps begin() + 4 below within the
        // vector.
        ASSERT_GE(ordnung.size(), 4u);
        EXPECT_EQ((std::vector<int>(ordnung.begin(), ordnung.begin() + 4)), (std::vector<int>{0, 1, 7, 2}));
    });
}

// Chooses row `zeile` in the next choice dialog.
void waehle(ModalScript& script, int zeile)
{
    // Only queues the answer, so call this before the command that opens the dialog. The row is
    // captured by value because the lambda runs after waehle has returned.
    script.answerDialog([zeile](Dialog& d) {
        d.control<platform::ReportListControl>(CKornverteilAuswahlDlg::kListe)->setSelectedItem(zeile);
        d.command(CKornverteilAuswahlDlg::kEintragen);
        return 0;
    });
}

class GrafmischSeitenTest : public ::testing::Test {
protected:
    // Variant 1 compares grading curves and variant 2 Proctor curves. The protocol's version and
    // the flags of both pages are derived from this one number and have to agree.
    explicit GrafmischSeitenTest(int variante = 1)
        : versuch(variante), tabelle(variante == 2, u.massnahme().string(), "P"),
          grafik(&tabelle, nullptr, variante == 2)
    {
        versuch.SetPruefartVER(variante);
        versuch.SetAllgemeinWert(0, 1, " Vergleich");
        tabelle.m_pVersuch = &versuch;
        grafik.m_pVersuch = &versuch;
    }

    void erstelle()
    {
        // A failed ASSERT ends this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(tabelle.create(nullptr));
        ASSERT_TRUE(grafik.create(nullptr));
    }

    // The declaration order matters: tabelle needs the measure path from u, and grafik keeps the
    // address of tabelle. Destruction runs in reverse, so grafik goes first.
    Umgebung u;
    testobjects::CV_Grafikmisch versuch;
    CPP_Grafmisch1 tabelle;
    CPP_Grafmisch2 grafik;
};

TEST_F(GrafmischSeitenTest, NewProtocolShowsEmptyColumnsDefaultColoursAndAnEmptyChart)
{
    erstelle();
    EXPECT_EQ(tabelle.m_daten.farben[0], platform::rgb(255, 0, 0));
    EXPECT_EQ(tabelle.m_daten.farben[5], platform::rgb(0, 0, 160));
    EXPECT_EQ(tabelle.itemText(CPP_Grafmisch1::TextId(0, 1)), "");
    EXPECT_FALSE(tabelle.KnopfBedient(1));
    // No axes to adjust before a protocol is chosen: "Grafik anpassen" is not offered.
    EXPECT_FALSE(grafik.KnopfBedient(1));
    EXPECT_TRUE(grafik.KnopfBedient(2));
    // The swatch shows its colour.
    QWidget* muster = tabelle.item(CPP_Grafmisch1::kMuster);
    muster->resize(60, 18);
    const QImage bild = muster->grab().toImage();
    bool rot = false;
    // Scans the whole pixel row at half of the 18 pixel height, so a frame or margin around the
    // colour does not matter.
    for (int x = 0; x < bild.width(); ++x) {
        rot = rot || bild.pixelColor(x, 9) == QColor(255, 0, 0);
    }
    EXPECT_TRUE(rot);
    // "Grafik anpassen" has no axes to adjust yet: nothing opens.
    ModalScript script;
    // Called directly, past the button that is not offered, so the method itself has to notice the
    // missing axes. No answer is queued, and the empty records show that no dialog came up.
    grafik.OnButton1();
    EXPECT_TRUE(script.records().empty());
}

TEST_F(GrafmischSeitenTest, ChoosingTheFourthColumnGivesColumnZeroTheAxes)
{
    erstelle();
    tabelle.setItemText(CPP_Grafmisch1::TextId(3, 9), "mein Kommentar");
    ModalScript script;
    waehle(script, 0);
    // The command ids run on by column, so + 3 is the fourth. Column 0 has no protocol of its own
    // here and still receives the axes, because the chart takes them from there.
    tabelle.command(CPP_Grafmisch1::kAuswaehlen + 3);
    EXPECT_TRUE(script.failures().empty());
    EXPECT_EQ(tabelle.itemText(CPP_Grafmisch1::TextId(3, 1)), "P-0001");
    EXPECT_EQ(tabelle.itemText(CPP_Grafmisch1::TextId(3, 2)), "15.03.2024");
    EXPECT_EQ(tabelle.itemText(CPP_Grafmisch1::TextId(3, 8)), "Grube Nord");
    EXPECT_EQ(tabelle.itemText(CPP_Grafmisch1::TextId(3, 9)), "mein Kommentar");
    const auto& g = tabelle.m_daten.grafik;
    EXPECT_EQ(common::GetToken(g[0], '|', 0), "0.001@0.01@0.1@1@10@100");
    EXPECT_EQ(common::GetToken(g[0], '|', 8), "1");
    EXPECT_TRUE(grafik.KnopfBedient(1));
    EXPECT_EQ(common::GetToken(g[3], '|', 4), ""); // its own band is not shown

    // The colour of the fourth column.
    script.answerColor(platform::rgb(1, 2, 3));
    tabelle.command(CPP_Grafmisch1::kFarbe + 3);
    EXPECT_EQ(tabelle.m_daten.farben[3], platform::rgb(1, 2, 3));
    // An empty answer stands for a cancelled colour dialog, which must leave the colour as it was.
    script.answerColor(std::nullopt);
    tabelle.command(CPP_Grafmisch1::kFarbe + 3);
    EXPECT_EQ(tabelle.m_daten.farben[3], platform::rgb(1, 2, 3));

    // Entering the chart tab stores the comparison.
    grafik.OnEnterTab();
    // A column's texts are stored in field 2 at item 4 + column, with the table row as sub-item:
    // column 3, row 9 gives (2, 7, 9).
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 7, 9), "mein Kommentar");
    // Colours are stored in item 1 by column, as hexadecimal with blue in the high and red in the
    // low byte: (1, 2, 3) becomes 0x30201, and the untouched red of column 0 becomes 0xff.
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 1, 3), "0x30201");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 1, 0), "0xff");
    // The chart is painted (white ground, curves) without a failure.
    QWidget* diagramm = grafik.item(kDiagramm);
    diagramm->resize(500, 300);
    EXPECT_FALSE(diagramm->grab().toImage().isNull());
}

TEST_F(GrafmischSeitenTest, BandSurvivesColumnChoicesAndCancelRestoresIt)
{
    erstelle();
    ModalScript script;
    // Choose "Frostschutz" with OK.
    script.answerDialog([](Dialog& d) {
        d.control<platform::ReportListControl>(CKornsummenGrenzwerteDlg::kBaender)->setSelectedItem(0);
        d.command(CKornsummenGrenzwerteDlg::kOK);
        return 0;
    });
    grafik.OnButton2();
    EXPECT_EQ(tabelle.m_daten.grenzName, "Frostschutz 0/32 0/32");
    EXPECT_EQ(common::GetToken(tabelle.m_daten.grafik[0], '|', 4), "0.063@2@8");
    // The band is already in versuch once the dialog has closed with OK, before StoreVersuchDaten
    // is called. The 18 characters are "1|" and the 16 of the name.
    EXPECT_EQ(BandAusGespeichert(versuch.GetSpeziellWert(2, 12)).substr(0, 18), "1|Frostschutz 0/32");
    // A new protocol for column 0 keeps the comparison's band.
    waehle(script, 0);
    tabelle.command(CPP_Grafmisch1::kAuswaehlen);
    EXPECT_EQ(common::GetToken(tabelle.m_daten.grafik[0], '|', 2), "0.063@0.25@2@8");
    // The chosen protocol brings 8@2 as its own item 4; the sizes of the comparison's band must
    // stand there instead.
    EXPECT_EQ(common::GetToken(tabelle.m_daten.grafik[0], '|', 4), "0.063@2@8");
    // Another band is previewed, then cancelled: Frostschutz again.
    script.answerDialog([&](Dialog& d) {
        d.control<platform::ReportListControl>(CKornsummenGrenzwerteDlg::kBaender)->setSelectedItem(1);
        // Selecting a row changes the table page's data at once, while the dialog is still open.
        // Cancelling therefore has to put the earlier band back.
        EXPECT_EQ(tabelle.m_daten.grenzName, "Schotter 0/45 0/45");
        return platform::IDCANCEL;
    });
    grafik.OnButton2();
    EXPECT_EQ(tabelle.m_daten.grenzName, "Frostschutz 0/32 0/32");

    // Stored and opened again: the band is still carried.
    tabelle.StoreVersuchDaten();
    // A second page on the same versuch has nothing but the stored fields to load from, so equal
    // data proves that storing and loading match. It must be created after StoreVersuchDaten.
    CPP_Grafmisch1 wieder(false, u.massnahme().string(), "P");
    wieder.m_pVersuch = &versuch;
    ASSERT_TRUE(wieder.create(nullptr));
    EXPECT_EQ(wieder.m_daten.grenzkurve, tabelle.m_daten.grenzkurve);
    EXPECT_EQ(wieder.m_daten.grafik, tabelle.m_daten.grafik);
    EXPECT_EQ(wieder.itemText(CPP_Grafmisch1::TextId(0, 1)), "P-0001");
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(GrafmischSeitenTest, CancelWithoutAnEarlierBandRemovesIt)
{
    erstelle();
    ModalScript script;
    script.answerDialog([&](Dialog& d) {
        d.control<platform::ReportListControl>(CKornsummenGrenzwerteDlg::kBaender)->setSelectedItem(0);
        // The preview reaches column 0 even though no protocol has been chosen yet.
        EXPECT_EQ(common::GetToken(tabelle.m_daten.grafik[0], '|', 4), "0.063@2@8");
        return platform::IDCANCEL;
    });
    grafik.OnButton2();
    // With no band, the empty name and limits leave just the separators: " /" for display and
    // "|||" for the stored curve.
    EXPECT_EQ(tabelle.m_daten.grenzName, " /");
    EXPECT_EQ(common::GetToken(tabelle.m_daten.grafik[0], '|', 4), "");
    EXPECT_EQ(tabelle.m_daten.grenzkurve, "|||");
}

class GrafmischProctorSeitenTest : public GrafmischSeitenTest {
protected:
    // GoogleTest creates a fixture through its default constructor, so the variant has to be
    // passed on by a class of its own.
    GrafmischProctorSeitenTest() : GrafmischSeitenTest(2) {}
};

TEST_F(GrafmischProctorSeitenTest, ProctorCurvesWithoutBand)
{
    erstelle();
    EXPECT_FALSE(grafik.KnopfBedient(2));
    ModalScript script;
    grafik.OnButton2(); // nothing opens
    EXPECT_TRUE(script.records().empty());
    waehle(script, 0);
    tabelle.command(CPP_Grafmisch1::kAuswaehlen + 1);
    EXPECT_EQ(tabelle.itemText(CPP_Grafmisch1::TextId(1, 1)), "P-0003");
    // A Proctor column keeps items 0 to 3, the axes and the points, and empties items 4 to 7,
    // where the protocol holds 0.07, 1.8 and two lists. Column 0 below gets the axes alone, as the
    // protocol was chosen for column 1.
    EXPECT_EQ(tabelle.m_daten.grafik[1], "0.04@0.06@0.08@0.10@0.12@0.14|1.80@1.85@1.90@1.95@2.00|0.06@0.08@0.10|"
                                         "1.85@1.95@1.90||||");
    EXPECT_EQ(tabelle.m_daten.grafik[0], "0.04@0.06@0.08@0.10@0.12@0.14|1.80@1.85@1.90@1.95@2.00||||||");
    // "Grafik anpassen" adjusts column 0's axes (the Proctor axis dialog, manual ranges).
    script.answerDialog([](Dialog& d) {
        d.command(platform::IDOK);
        return 0;
    });
    grafik.OnButton1();
    // The records still hold the choice dialog from before, so the last one is the axis dialog.
    EXPECT_EQ(script.records().back().dialogId, 3068);
    EXPECT_TRUE(script.failures().empty());
}

} // namespace
} // namespace pages::classification::ui
