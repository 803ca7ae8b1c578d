/*
 * Checks the way of hydrometer readings from the input page through evaluation and storage to the
 * printed page, and their handover to the grain-size protocol by a selection dialog. One fixture
 * joins a page to a protocol and works through the page's items; the other writes a small measure
 * file for the dialog to read. Dialogs are answered by a ModalScript, which has to hold its answer
 * before the call that opens the dialog. The print test skips the input page and puts the
 * evaluated text straight into field 4.
 */
#include "common/caption_table.h"
#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "common/testsupport/dateien.h"
#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/kornverteilung_seiten.h"
#include "pages/classification/ui/pp_kornverteilung3.h"
#include "pages/classification/ui/pp_sedimentation1.h"
#include "pages/classification/ui/sedimentation_auswahl_dlg.h"
#include "pages/classification/ui/sedimentation_seiten.h"
#include "pages/compaction/ui/plattendruck_dialoge.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "platform/resources/resource_set.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "renderer/protokoll_druck.h"
#include "renderer/sedimentation_seite.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>

namespace pages::classification::ui {
namespace {

// The page's template lives with the print-table templates (resources/druck), which this test
// binary does not embed: it takes that script from the source tree before the resources are read.
const std::string& sedimentationVorlage()
{
    // Read at the first call, so the initialiser of the constant below can use it whatever the
    // order of static objects elsewhere. The string lives until the program ends, which keeps the
    // pointer given to the registration valid.
    static const std::string text =
        testsupport::readBytes(LOR_TEST_DATA "/../../../../../resources/druck/sedimentation.rc");
    return text;
}
// If the template is already embedded, the source tree is not read and nothing is registered a
// second time. Tests that print or evaluate assert this value first, so a missing template shows
// as such and not as a wrong result.
const bool kSedimentationVorlageEingebettet =
    platform::embeddedFile("sedimentation.rc").has_value() ||
    platform::registerEmbeddedFile({"sedimentation.rc",
                                    reinterpret_cast<const unsigned char*>(sedimentationVorlage().data()),
                                    sedimentationVorlage().size()});

// The page keeps a plain pointer to the protocol. The protocol is declared before the page and is
// therefore destroyed after it; keep that order when adding members.
class SedimentationSeiteTest : public ::testing::Test {
protected:
    SedimentationSeiteTest()
    {
        seite.m_pVersuch = &versuch;
        // The clipboard folder is a static setting shared by the pages, so each test points it at
        // its own temporary folder and finds its clipboard file there.
        base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path());
    }

    // Types the ten header items in the order of their ids, from the designation at 0 through the
    // cylinder area at 1 to Dmax at 9. Nothing is evaluated until the test calls
    // CalcSedimentation.
    void kopf(const std::array<const char*, 10>& werte)
    {
        for (int i = 0; i < 10; ++i)
            seite.setItemText(SedimentationKopfId(i), werte[static_cast<std::size_t>(i)]);
    }
    // Types only the four cells a user can fill in row r, counted from 0 to 11. The computed cells
    // keep what they showed until the next evaluation.
    void ablesung(int r, const char* h, const char* min, const char* ablesung, const char* t)
    {
        seite.setItemText(SedimentationZellenId(r, kSeStunden), h);
        seite.setItemText(SedimentationZellenId(r, kSeMinuten), min);
        seite.setItemText(SedimentationZellenId(r, kSeAblesung), ablesung);
        seite.setItemText(SedimentationZellenId(r, kSeTemperatur), t);
    }
    std::string zelle(int r, int c) const { return seite.itemText(SedimentationZellenId(r, c)); }

    testsupport::TempFolder ordner;
    // Built for each test, thus after the static registration of the template that its print data
    // is read from.
    testobjects::CV_Sedimentation versuch{testobjects::VorlagenAus(platform::programResources())};
    CPP_Sedimentation1 seite;
};

TEST_F(SedimentationSeiteTest, ReadingsAreEvaluatedAndStored)
{
    ASSERT_TRUE(kSedimentationVorlageEingebettet);
    // Group 0 of a field is the header, so row r of the page is stored as group r + 1. This value
    // belongs to page row 2, whose cell nevertheless comes up empty when the page is created.
    versuch.SetSpeziellUnterwert(2, 3, kSeAtot, "55.0");
    ASSERT_TRUE(seite.create(nullptr));
    EXPECT_EQ(seite.itemText(SedimentationKopfId(kSeDmax)), "0.125"); // an existing protocol
    EXPECT_EQ(zelle(2, kSeAtot), "");
    kopf({"H 1", "27,5", "65", "0.5", "16.5", "14.25", "3", "2.65", "50", "0.063"});
    ablesung(0, "", "1", "25", "20");
    // 90 minutes are carried over into the hours cell: 90 = 1 * 60 + 30. The reading 18 plus the
    // 0.5 of the header gives 18.5, and with the temperature correction of 0.28 for 21.5 degrees
    // the 18.78 checked in field 2 below.
    ablesung(1, "0", "90", "18", "21.5");
    // A reading without a time is not evaluated: its minutes stay empty and no diameter appears.
    ablesung(2, "", "", "25", "20");
    seite.CalcSedimentation();
    EXPECT_EQ(seite.itemText(SedimentationKopfId(kSeAz)), "27.50");
    EXPECT_EQ(zelle(0, kSeD), "0.0514");
    EXPECT_EQ(zelle(0, kSeCT), "0.00");
    EXPECT_EQ(zelle(0, kSeA), "81.90");
    EXPECT_EQ(zelle(1, kSeStunden), "1");
    EXPECT_EQ(zelle(1, kSeMinuten), "30");
    EXPECT_EQ(zelle(1, kSeA), "60.30");
    EXPECT_EQ(zelle(2, kSeMinuten), "");
    EXPECT_EQ(zelle(2, kSeD), "");
    EXPECT_TRUE(seite.control<platform::EditControl>(SedimentationZellenId(0, kSeD))->isReadOnly());
    // Tab passes the computed cells by: from R' to T and on to the next reading.
    for (int c : {kSeR, kSeD, kSeCT, kSeRCT, kSeA, kSeAtot})
        EXPECT_FALSE(seite.item(SedimentationZellenId(11, c))->focusPolicy() & Qt::TabFocus) << c;
    EXPECT_TRUE(seite.item(SedimentationZellenId(11, kSeTemperatur))->focusPolicy() & Qt::TabFocus);

    // A value is put in beforehand, so that the empty row checked at the end shows that storing
    // cleared it.
    versuch.SetMesswert(0, "SEDIMT", "12.5");
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 0, kSeBezeichnung), "H 1");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 0, kSeDmax), "0.063");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 2, kSeRCT), "18.78");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 1, kSeA), "81.90");
    // "SEDIMT" is written empty, so the row holds no value.
    EXPECT_EQ(versuch.FormatMesswerte(0), "");
}

TEST_F(SedimentationSeiteTest, NewProtocolGetsTheFineDmax)
{
    // The page as the factory builds it when the editor creates the protocol.
    registerSedimentationSeiten();
    common::CCaptionTable captions;
    // The page the fixture builds itself shows 0.125 for a protocol without Dmax. The finer 0.063
    // comes with the factory and its context, here with true where the measure of the selection
    // tests has false.
    base::ui::SeitenKontext k{captions, &versuch, nullptr, 1014, 0, {"", "", true, ""}};
    auto seiten = (*base::ui::TestSeitenFabrik(1014))(k);
    ASSERT_EQ(seiten.size(), 1u);
    auto& neu = *seiten[0].seite;
    // The protocol has to be attached before create, which already fills the items.
    neu.m_pVersuch = &versuch;
    ASSERT_TRUE(neu.create(nullptr));
    EXPECT_EQ(neu.itemText(SedimentationKopfId(kSeDmax)), "0.063");
}

TEST_F(SedimentationSeiteTest, ClipboardCarriesHeaderAndReadings)
{
    ASSERT_TRUE(seite.create(nullptr));
    kopf({"H 1", "27.5", "65", "0.5", "16.5", "14.25", "3", "2.65", "50", "0.063"});
    ablesung(0, "", "1", "25", "20");
    // The last row is filled as well as the first, so that the empty rows between them have to
    // keep their places in the file.
    ablesung(11, "24", "", "3", "19");
    seite.CalcSedimentation();
    seite.CopyZwischenablage();
    // The file holds columns, not rows: after the header come hours, minutes, readings and
    // temperatures, one line each with twelve entries. Numbers are written with a decimal comma,
    // and the minutes left empty beside 24 hours are written as 0.
    EXPECT_EQ(testsupport::readBytes(ordner.path() / "se.dza"),
              "\"1\"\r\n\"H 1|27,50|65,00|0,5|16,5|14,25|3,0|2,650|50,00|0,063\"\r\n\"\"\r\n"
              "\"|||||||||||24\"\r\n\"1|||||||||||0\"\r\n\"25,0|||||||||||3,0\"\r\n\"20,00|||||||||||19,00\"\r\n");
    for (int r : {0, 11})
        ablesung(r, "", "", "", "");
    // The header is emptied so that the area can only come from the file, where it stands as
    // "27,50"; pasting turns the comma back into a point.
    kopf({"", "", "", "", "", "", "", "", "", ""});
    seite.PasteZwischenablage();
    EXPECT_EQ(seite.itemText(SedimentationKopfId(kSeAz)), "27.50");
    EXPECT_EQ(zelle(0, kSeD), "0.0514");
    EXPECT_EQ(zelle(11, kSeStunden), "24");
}

TEST_F(SedimentationSeiteTest, HydrometerFromTheDeviceTable)
{
    ASSERT_TRUE(seite.create(nullptr));
    platform::ModalScript script;
    script.answerDialog([](platform::Dialog& d) {
        // The cast is unchecked and relies on OnButton1 opening just this dialog.
        auto& dlg = static_cast<compaction::ui::CPlattendruckgeraetDlg&>(d);
        EXPECT_EQ(dlg.m_strDateipfad.filename(), "gd_Araeometer.db");
        EXPECT_EQ(dlg.m_strBreiten, "150|100|100|110|120|120|120");
        // The leading "3" does not reach the header: the seven values behind it do, one for each
        // column width above. Decimal commas become points, as in 27,81 to 27.81.
        dlg.m_strErgebnis = "3|H 152|27,81|64,5|0,5|16,8|14,2|3,1";
        return platform::IDOK;
    });
    seite.OnButton1();
    EXPECT_TRUE(script.allAnswered());
    EXPECT_EQ(seite.itemText(SedimentationKopfId(kSeBezeichnung)), "H 152");
    EXPECT_EQ(seite.itemText(SedimentationKopfId(kSeAz)), "27.81");
    EXPECT_EQ(seite.itemText(SedimentationKopfId(kSeSkala)), "14.2");
    EXPECT_EQ(seite.itemText(SedimentationKopfId(kSeH0)), "3.1");
}

// A measure file with two sedimentation protocols and a grain-size protocol.
class SedimentationAuswahlTest : public ::testing::Test {
protected:
    // The file is written and closed before a dialog opens it. The checks are EXPECT_ because the
    // ASSERT_ macros of gtest cannot stand in a constructor.
    SedimentationAuswahlTest()
    {
        common::CMassnahmenDatei datei;
        datei.SetPfad(massnahme);
        EXPECT_TRUE(datei.OpenWrite());
        EXPECT_GE(datei.AppendSatz(common::kSatzKopf, "Kopfsatz"), 0);
        // In the third pair of braces the first group is the header, with Dmax as its tenth item.
        // In the groups after it, item 5 (counted from 0) is the diameter and item 8 the
        // percentage. The second reading is left empty on purpose for the dialog test.
        schreibe(datei, "240131120010", "1014", "0007",
                 "{}{}{@@@@@@@@@0.063|@@@@@0.0514@@@81.90||@@@@@0.0101@@@40.00}");
        schreibe(datei, "240131120011", "1000", "0008", "{}{}{}");
        schreibe(datei, "240131120012", "1014", "0009", "{}{}{|@@@@@0.0600@@@90.00}");
        datei.Close();
    }

    static void schreibe(common::CMassnahmenDatei& datei, const std::string& id, const char* art, const char* nr,
                         const std::string& speziell)
    {
        common::CProtokoll p;
        (void)p.Init(id, "2", art);
        // Eight separators put the number at item 8 and the date at item 9.
        p.SetDaten(std::string("{}{||||||||") + nr + "|20240131}{}", speziell);
        EXPECT_GE(datei.AppendSatz(common::kSatzProtokoll, p.WriteXml()), 0);
    }

    testsupport::TempFolder ordner;
    // This path and the environment after it are initialised from the members before them, so the
    // order of the three declarations matters.
    std::filesystem::path massnahme = ordner.path() / "m.lor";
    base::ui::MassnahmeUmfeld umfeld{massnahme.string(), "BV12", false, ""};
};

TEST_F(SedimentationAuswahlTest, ChosenProtocolIsHandedToTheGrainSizePage)
{
    // The grain-size pages as their factory builds them: "Laden" of the sedimentation page
    // chooses among the protocols of the open protocol's measure.
    registerKornverteilungSeiten();
    common::CCaptionTable captions;
    base::ui::SeitenKontext k{captions, nullptr, nullptr, 1000, 0, umfeld};
    const auto seiten = (*base::ui::TestSeitenFabrik(1000))(k);
    ASSERT_EQ(seiten.size(), 3u);
    // Shows only that the third page answers its first button. The dialog itself is opened further
    // down by calling SedimentationAuswaehlen directly.
    ASSERT_TRUE(seiten[2].seite->KnopfBedient(1));
    platform::ModalScript script;
    script.answerDialog([](platform::Dialog& d) {
        auto& dlg = static_cast<CSedimentationAuswahlDlg&>(d);
        auto* liste = dlg.control<platform::ReportListControl>(CSedimentationAuswahlDlg::kListe);
        EXPECT_EQ(dlg.itemText(CSedimentationAuswahlDlg::kKopf), "Kopf");
        EXPECT_EQ(liste->getItemCount(), 2); // the sedimentation protocols only
        // The test-type column names the type from the editor's catalogue.
        EXPECT_EQ(liste->getItemText(0, 1), "  Sedimentation");
        EXPECT_EQ(liste->getItemText(0, 11), "BV12-0007");
        // "&Eintragen" without a chosen protocol is grayed and does not close.
        EXPECT_FALSE(dlg.item(CSedimentationAuswahlDlg::kEintragen)->isEnabled());
        // Sends the command although the button is disabled; the result of 0 shows that the dialog
        // is still open.
        dlg.command(CSedimentationAuswahlDlg::kEintragen);
        EXPECT_EQ(dlg.result(), 0);
        liste->setSelectedItem(0);
        EXPECT_TRUE(dlg.item(CSedimentationAuswahlDlg::kEintragen)->isEnabled());
        auto* d15 = dlg.control<platform::ListBoxControl>(CSedimentationAuswahlDlg::kLinks);
        auto* a = dlg.control<platform::ListBoxControl>(CSedimentationAuswahlDlg::kRechts);
        EXPECT_EQ(d15->getCount(), 12); // empty pairs keep their lines
        EXPECT_EQ(d15->getText(0), "0.0514");
        EXPECT_EQ(a->getText(0), "81.90");
        EXPECT_EQ(d15->getText(1), "");
        EXPECT_EQ(d15->getText(2), "0.0101");
        // The second line is protocol 0009, since the grain-size protocol 0008 between the two is
        // left out. Both value lists follow the new selection.
        liste->setSelectedItem(1);
        EXPECT_EQ(d15->getText(0), "0.0600");
        dlg.command(CSedimentationAuswahlDlg::kEintragen);
        // Passes on what the command set, so the choice counts only if "&Eintragen" really closed
        // the dialog with success.
        return dlg.result();
    });
    const auto auswahl = SedimentationAuswaehlen(nullptr, "Kopf", umfeld);
    EXPECT_TRUE(script.allAnswered());
    ASSERT_TRUE(auswahl);
    // The number is put together from the "BV12" of the environment and the "0009" of the
    // protocol.
    EXPECT_EQ(auswahl->protokollNummer, "BV12-0009");
    EXPECT_EQ(auswahl->d[0], "0.0600");
    EXPECT_EQ(auswahl->a[0], "90.00");
    EXPECT_EQ(auswahl->groesstesKorn, "0.123"); // the protocol has no Dmax
}

TEST_F(SedimentationAuswahlTest, CancelGivesNothing)
{
    // The file does hold protocols to choose from, so the empty result comes from the cancelling
    // alone.
    platform::ModalScript script;
    script.answerDialog([](platform::Dialog&) { return platform::IDCANCEL; });
    EXPECT_FALSE(SedimentationAuswaehlen(nullptr, "Kopf", umfeld));
}

TEST_F(SedimentationAuswahlTest, ColumnWidthsTheUserSetAreThereAtTheNextChoice)
{
    testsupport::TempFolder einstellungen;
    // Keeps the settings of the person running the tests out of it. Declared after the folder, so
    // the variable is restored before the folder is removed.
    testsupport::ScopedEnv config("XDG_CONFIG_HOME", einstellungen.path().string());
    int breite = 0;
    // The first pass sets the width to 240, the second sets nothing and only reads.
    for (const int neu : {240, 0}) {
        platform::ModalScript script;
        script.answerDialog([&](platform::Dialog& d) {
            auto* liste = d.control<platform::ReportListControl>(CSedimentationAuswahlDlg::kListe);
            // Read before the change, so after the loop breite holds the width the second dialog
            // opened with. Both dialogs are cancelled: the width is kept all the same.
            breite = liste->getColumnWidth(3);
            if (neu)
                liste->setColumnWidth(3, neu);
            return platform::IDCANCEL;
        });
        EXPECT_FALSE(SedimentationAuswaehlen(nullptr, "Kopf", umfeld));
    }
    EXPECT_EQ(breite, 240);
}

// The printed page: constants, readings (twelve at most), captions from the template.
TEST_F(SedimentationSeiteTest, PrintedPageMatchesGolden)
{
    ASSERT_TRUE(kSedimentationVorlageEingebettet);
    versuch.SetAllgemeinWert(0, 1, cp1252<"Sedimentation nach DIN 18123-6 (Schlämmanalyse)">);
    ASSERT_EQ(versuch.GetDruckDaten().GetZeilenAnzahl(), 13);
    std::string feld4 = "H 1@27.50@65.00@0.5@16.5@14.25@3.0@2.650@50.00@0.063";
    feld4 += "|@1@25.0@25.5@20.00@0.0514@0.00@25.50@81.90@";
    feld4 += "|1@30@18.0@18.5@21.50@0.0053@0.28@18.78@60.30@";
    // Readings 3 to 12 are empty rows, the thirteenth is full of nines. As no other row has such
    // values, the search for "99.99" below tells whether it was drawn.
    for (int i = 3; i <= 13; ++i) // the thirteenth is not printed
        feld4 += i == 13 ? "|9@9@99.9@99.9@99.99@9.9999@9.99@99.99@99.99@" : "|";
    versuch.SetSpeziellFeld(4, feld4);
    // The factory is shared by the whole test program. The previous one is put back right after
    // printing, before any check, so that later tests find it unchanged.
    const auto vorher = testobjects::setProtokollRendererFactory({});
    renderer::registerRenderer({});
    renderer::registerSedimentationSeite();
    platform::RecordingDC dc;
    // One unit is 0.01 mm and y grows upwards, hence the negative y values: the page area is 190
    // mm wide and 288 mm high.
    dc.setMapMode(platform::MapMode::HiMetric);
    versuch.PrintSeite(1, &dc, platform::Rect{1500, -500, 20500, -29300});
    testobjects::setProtokollRendererFactory(vorher);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/sedimentation_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;

    // The pieces are joined without a separator, so that a text drawn character by character is
    // still found as a whole.
    std::string alles;
    for (const auto& r : dc.records())
        if (r.kind == platform::RecordingDC::Kind::Text)
            alles += r.text;
    for (const char* t : {cp1252<"Querschnittsfläche Zylinder">, "Max Korndurchmesser", "Masseanteile", "Stunden",
                          "0.0514", "81.90", "60.30", "0.063"})
        EXPECT_NE(alles.find(t), std::string::npos) << t;
    EXPECT_EQ(alles.find("99.99"), std::string::npos);
    // Markup of the template must be interpreted, not drawn as text.
    EXPECT_EQ(alles.find("<t>"), std::string::npos);
    // Dmax is centred in its value column, 26.5 to 30 (x 2500 + 28.25 * 560).
    bool dmax = false;
    for (const auto& r : dc.records())
        if (r.kind == platform::RecordingDC::Kind::Text && r.text == "0.063") {
            EXPECT_EQ(r.reference.x, 18320);
            dmax = true;
        }
    // Without this flag the loop would also pass if no text "0.063" had been drawn on its own.
    EXPECT_TRUE(dmax);
    // The hydrometer designation (rich text, drawn character by character) is cut at its cell
    // from x 9 to 16 (2500 + 9 * 560 to 2500 + 16 * 560); the captions are not cut.
    bool bezeichnung = false;
    for (const auto& r : dc.records()) {
        if (r.kind != platform::RecordingDC::Kind::Text)
            continue;
        // The letter alone could come from another text, so the clipping and both edges of the
        // cell have to match too.
        if (r.text == "H" && r.clipped && r.rect.left == 7540 && r.rect.right == 11460)
            bezeichnung = true;
        if (r.text == "Max Korndurchmesser") {
            EXPECT_FALSE(r.clipped);
        }
    }
    EXPECT_TRUE(bezeichnung);
}

} // namespace
} // namespace pages::classification::ui
