/*
 * Drives the grain-size filter pages without a user: curves are injected through a replaceable
 * chooser, the calculation page judges the conditions, and the graph page holds the chart text
 * that both pages work on as partners. Results are read from page cells, from the '|' separated
 * chart text and from the protocol object after storing. Further tests reopen stored protocols,
 * pick a curve from a measure file through a scripted dialog and compare a printed page with a
 * golden record. Pages need their protocol and partner set before create, and a dialog answer has
 * to be queued before the call that opens the dialog.
 */
#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "common/testsupport/dateien.h"
#include "common/text_helpers.h"
#include "pages/base/ui/test_seiten.h"
#include "pages/classification/ui/pp_kornverteilung2.h"
#include "pages/classification/ui/pp_terzaghi.h"
#include "pages/classification/ui/terzaghi_seiten.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "platform/resources/resource_set.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "renderer/protokoll_druck.h"
#include "renderer/terzaghi_seite.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::classification::ui {
namespace {

const std::string& terzaghiVorlage()
{
    // A function-local static is filled on first use, so it is ready even when another
    // namespace-scope initialiser calls this function. It also keeps the bytes alive until the
    // program ends, which matters because the registration below passes a pointer into them.
    static const std::string text = testsupport::readBytes(LOR_TEST_DATA "/../../../../../resources/druck/terzaghi.rc");
    return text;
}
// Runs during static initialisation, before a test body starts. If the template is already
// embedded, the || stops there and nothing is registered twice. A failed registration leaves
// false, which the tests assert on before they build pages.
const bool kTerzaghiVorlageEingebettet =
    platform::embeddedFile("terzaghi.rc").has_value() ||
    platform::registerEmbeddedFile(
        {"terzaghi.rc", reinterpret_cast<const unsigned char*>(terzaghiVorlage().data()), terzaghiVorlage().size()});

// Builds the answer a user's choice in the grain-size dialog would give. The passing values are
// made up as 10.0, 20.0 and so on, so row 4 reads 50.0; an empty d15 stands for a curve without
// that value. punkte may be at most 8, the length of the sieve array.
KornverteilWahl wahl(const char* label, const char* d15, const char* d50, const char* d85, int punkte)
{
    KornverteilWahl w;
    w.label = label;
    w.punkte.d15 = d15;
    w.punkte.d50 = d50;
    w.punkte.d85 = d85;
    const char* siebe[] = {"0.063", "0.125", "0.25", "0.5", "1", "2", "4", "8"};
    for (int i = 0; i < punkte; ++i)
        w.punkte.punkte[static_cast<std::size_t>(i)] = {siebe[i], common::FormatDouble(10.0 * (i + 1), 1)};
    w.punkte.anzahl = punkte;
    return w;
}

// The protocol is declared before the two pages, so it is destroyed after them and their raw
// pointers stay valid for their whole life.
class TerzaghiSeiteTest : public ::testing::Test {
protected:
    TerzaghiSeiteTest()
    {
        berechnung.m_pVersuch = &versuch;
        grafik.m_pVersuch = &versuch;
        // The link is needed in both directions: a calculation updates the chart text held by the
        // graph page, and the axis chosen there must survive the next calculation.
        berechnung.SetPartner(&grafik);
        grafik.SetPartner(&berechnung);
    }

    // Replaces the chooser dialog by a function that returns w, then runs the page's own load
    // handler for that curve. An empty optional is the answer of a cancelled dialog.
    void lade(int kurve, std::optional<KornverteilWahl> w)
    {
        berechnung.SetKornverteilAuswahl([w](QWidget*, const std::string&) { return w; });
        berechnung.OnKornverteilungLaden(kurve);
    }

    testobjects::CV_Terzaghi versuch{testobjects::VorlagenAus(platform::programResources())};
    CPP_Terzaghi1 berechnung;
    CPP_Terzaghi2 grafik{nullptr};
};

TEST_F(TerzaghiSeiteTest, LoadedCurvesDecideTheConditions)
{
    ASSERT_TRUE(kTerzaghiVorlageEingebettet);
    ASSERT_TRUE(grafik.create(nullptr));
    ASSERT_TRUE(berechnung.create(nullptr));
    // Nothing loaded: no A or A', no results.
    EXPECT_EQ(berechnung.itemText(TerzaghiWertId(0, 3)), "");
    // Column 4 holds four times d85, as the later checks show; without a curve it stays empty and
    // is not shown as zero.
    EXPECT_EQ(berechnung.itemText(TerzaghiWertId(2, 4)), "");
    EXPECT_EQ(berechnung.itemText(TerzaghiBedingungId(0, 2)), "");

    // The soil without d15: its permeability is not judged.
    lade(0, wahl("BV-1", "", "0.1", "0.25", 5));
    // With d15 = 1 this curve sits exactly on the limit given by the first one: 4 × 0.25 = 1.000.
    lade(1, wahl("BV-2", "1", "2", "3.1", 8));
    EXPECT_EQ(berechnung.itemText(TerzaghiLabelId(0)), "BV-1");
    EXPECT_EQ(berechnung.itemText(TerzaghiSiebId(0, 4)), "1");
    EXPECT_EQ(berechnung.itemText(TerzaghiDurchgangId(0, 4)), "50.0");
    // Five points were loaded, so the sixth row has to be empty.
    EXPECT_EQ(berechnung.itemText(TerzaghiSiebId(0, 5)), "");
    // Four times d85 of the first curve: 4 × 0.25.
    EXPECT_EQ(berechnung.itemText(TerzaghiWertId(0, 4)), "1.000");
    EXPECT_EQ(berechnung.itemText(TerzaghiBedingungId(0, 0)), "1.000");
    EXPECT_EQ(berechnung.itemText(TerzaghiBedingungId(0, 1)), "1.000");
    // The page texts are cp1252 bytes, hence the literal helper around each text with an umlaut.
    EXPECT_EQ(berechnung.itemText(TerzaghiBedingungId(0, 2)), cp1252<"Bedingung erfüllt">); // equal meets it
    // This condition needs four times d15 of the first curve. That d15 is empty, so neither a
    // number nor a verdict appears.
    EXPECT_EQ(berechnung.itemText(TerzaghiBedingungId(1, 0)), "");
    EXPECT_EQ(berechnung.itemText(TerzaghiBedingungId(1, 2)), "");
    // With no third curve loaded, the third condition has nothing to compare.
    EXPECT_EQ(berechnung.itemText(TerzaghiBedingungId(2, 2)), "");

    // Cancelling the choice keeps the curve.
    lade(1, std::nullopt);
    EXPECT_EQ(berechnung.itemText(TerzaghiLabelId(1)), "BV-2");
    // A shorter curve replaces all rows.
    lade(1, wahl("BV-3", "1.2", "2", "3", 2));
    // The previous curve had eight points and the new one has two. A leftover text in row 2 would
    // mix the two curves.
    EXPECT_EQ(berechnung.itemText(TerzaghiSiebId(1, 2)), "");
    // The new d15 of 1.2 exceeds the unchanged limit of 1.000, so the verdict flips.
    EXPECT_EQ(berechnung.itemText(TerzaghiBedingungId(0, 2)), cp1252<"Bedingung nicht erfüllt">);

    // checkButton sets the mark only; the command that follows delivers the click, so that the
    // page carries the marker into the chart text.
    berechnung.checkButton(TerzaghiMarkerId(0), 1);
    berechnung.command(TerzaghiMarkerId(0));
    // Each bracket holds marker, 4 × d15 and 4 × d85 of one curve. The first has its marker set
    // and no d15; the second gives 4 × 1.2 = 4.800 and 4 × 3 = 12.000; the third was not loaded.
    EXPECT_EQ(common::GetToken(grafik.m_strKurve, '|', 9), "(1@@1.000),(0@4.800@12.000),(0@@)");
    // The sieve sizes per curve, with five, two and no entries; the empty bracket keeps the third
    // curve's place.
    EXPECT_EQ(common::GetToken(grafik.m_strKurve, '|', 2), "(0.063@0.125@0.25@0.5@1),(0.063@0.125),()");

    berechnung.StoreVersuchDaten();
    // Field 2 keeps the inputs with one entry per curve: the marker is read here from entry 4 for
    // the first curve, the label from entry 5 for the second.
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 4, 4), "1");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 5, 5), "BV-3");
    // The stored verdict is the short form, without the word "Bedingung" that the page shows.
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 14, 0), cp1252<"nicht erfüllt">);
    // Storing the calculation page alone is enough to bring the chart text into field 5.
    EXPECT_EQ(versuch.GetSpeziellFeld(5), grafik.m_strKurve);

    // A second opening shows the same.
    CPP_Terzaghi1 wieder;
    // Fresh page objects share only the protocol with the first pair, so what they show can come
    // from nowhere else.
    CPP_Terzaghi2 wiederGrafik{nullptr};
    wieder.m_pVersuch = &versuch;
    wieder.SetPartner(&wiederGrafik);
    ASSERT_TRUE(wiederGrafik.create(nullptr));
    ASSERT_TRUE(wieder.create(nullptr));
    EXPECT_EQ(wieder.isButtonChecked(TerzaghiMarkerId(0)), 1);
    EXPECT_EQ(wieder.itemText(TerzaghiLabelId(1)), "BV-3");
    EXPECT_EQ(wiederGrafik.m_strKurve, grafik.m_strKurve);
}

TEST_F(TerzaghiSeiteTest, AxisDialogSetsTheLabels)
{
    ASSERT_TRUE(grafik.create(nullptr));
    ASSERT_TRUE(berechnung.create(nullptr));
    platform::ModalScript script;
    script.answerDialog([](platform::Dialog& d) {
        // The dialog opens with the default range 0.02 to 90.
        EXPECT_EQ(d.itemText(CKornsumGrafikAnpassenDlg::kVon), "0.02");
        EXPECT_EQ(d.itemText(CKornsumGrafikAnpassenDlg::kBis), "90");
        d.setItemText(CKornsumGrafikAnpassenDlg::kVon, "0.06");
        d.setItemText(CKornsumGrafikAnpassenDlg::kBis, "20");
        d.command(platform::IDOK);
        return d.result();
    });
    grafik.OnButton1();
    EXPECT_TRUE(script.allAnswered());
    // The limits become the first and last label, and of the fixed sizes just those between them
    // remain: 0.063 to 8 for a range of 0.06 to 20.
    EXPECT_EQ(common::GetToken(grafik.m_strKurve, '|', 0), "0.06@0.063@0.125@0.25@0.5@1@2@4@8@20");
    // The calculation keeps the axis.
    berechnung.CalcFilterstabilitaet();
    EXPECT_EQ(common::GetToken(grafik.m_strKurve, '|', 0), "0.06@0.063@0.125@0.25@0.5@1@2@4@8@20");
}

// The loaded curves, a marker choice and the axis range come back when the protocol is opened
// again, and storing the reopened pages unchanged marks nothing as changed.
TEST_F(TerzaghiSeiteTest, ReopenedProtocolShowsWhatWasStoredAndStaysUnchanged)
{
    ASSERT_TRUE(berechnung.create(nullptr));
    ASSERT_TRUE(grafik.create(nullptr));
    lade(0, wahl("P-1", "0.010", "0.100", "0.300", 5));
    lade(1, wahl("P-2", "1.000", "2.000", "4.000", 8));
    berechnung.checkButton(TerzaghiMarkerId(1), 1);
    berechnung.command(TerzaghiMarkerId(1));
    platform::ModalScript script;
    script.answerDialog([](platform::Dialog& d) {
        d.setItemText(1007, "0.06");
        d.setItemText(1008, "20");
        d.command(platform::IDOK);
        return 0;
    });
    grafik.OnButton1();
    EXPECT_TRUE(script.failures().empty());
    // Both pages are stored before reopening, since the marker and curves belong to one page and
    // the axis range is entered on the other.
    berechnung.StoreVersuchDaten();
    grafik.StoreVersuchDaten();

    // Gathers the ids of the label, sieve, passing, value and condition cells, so that the
    // comparison below covers the whole table and a failure names the cell.
    std::vector<int> ids;
    for (int k = 0; k < kTerzaghiKurven; ++k) {
        ids.push_back(TerzaghiLabelId(k));
        for (int j = 0; j < kTerzaghiZeilen; ++j) {
            ids.push_back(TerzaghiSiebId(k, j));
            ids.push_back(TerzaghiDurchgangId(k, j));
        }
        for (int w = 0; w < 5; ++w) {
            ids.push_back(TerzaghiWertId(k, w));
        }
    }
    for (int b = 0; b < kTerzaghiBedingungen; ++b) {
        for (int zelle = 0; zelle < 3; ++zelle) {
            ids.push_back(TerzaghiBedingungId(b, zelle));
        }
    }
    // Clears the change mark left by the first pair's storing. It must happen before the new pages
    // exist, so that the final check sees only what they do.
    versuch.ResetGeaendert();
    CPP_Terzaghi1 berechnung2;
    CPP_Terzaghi2 grafik2{nullptr};
    berechnung2.m_pVersuch = &versuch;
    grafik2.m_pVersuch = &versuch;
    berechnung2.SetPartner(&grafik2);
    grafik2.SetPartner(&berechnung2);
    ASSERT_TRUE(berechnung2.create(nullptr));
    ASSERT_TRUE(grafik2.create(nullptr));
    for (int id : ids) {
        // The first pages are still alive and serve as the expected values.
        EXPECT_EQ(berechnung2.itemText(id), berechnung.itemText(id)) << id;
    }
    EXPECT_EQ(berechnung2.isButtonChecked(TerzaghiMarkerId(0)), 0);
    EXPECT_EQ(berechnung2.isButtonChecked(TerzaghiMarkerId(1)), 1);
    EXPECT_EQ(common::GetToken(grafik2.m_strKurve, '|', 0), "0.06@0.063@0.125@0.25@0.5@1@2@4@8@20");
    EXPECT_EQ(grafik2.m_strKurve, grafik.m_strKurve);

    berechnung2.StoreVersuchDaten();
    grafik2.StoreVersuchDaten();
    // Storing must write back texts identical to those read; a different number of decimals would
    // already count as a change.
    EXPECT_FALSE(versuch.IsGeaendert());
}

TEST(TerzaghiAuswahlTest, GrainSizeProtocolsOfTheMeasure)
{
    testsupport::TempFolder ordner;
    const auto massnahme = ordner.path() / "m.lor";
    {
        // The inner block ends, and the file is closed, before the dialog function opens the same
        // path for reading.
        common::CMassnahmenDatei datei;
        datei.SetPfad(massnahme);
        ASSERT_TRUE(datei.OpenWrite());
        ASSERT_GE(datei.AppendSatz(common::kSatzKopf, "Kopfsatz"), 0);
        common::CProtokoll p;
        (void)p.Init("240131120010", "2", "1000");
        // Sieve rows 0.063, 0.25, 1 with passing 8, 23, 48; d15 0.1264, d50 1.1, d85 11.8.
        p.SetDaten("{}{||||||||0003|20240131}{}", "{}{}{0.063@0.25@1}{}{|||@8.0@23.0@48.0|||||||||||"
                                                  "|@@@@@@@@@@@0.1264@@@1.1@@11.8}");
        ASSERT_GE(datei.AppendSatz(common::kSatzProtokoll, p.WriteXml()), 0);
        datei.Close();
    }
    platform::ModalScript script;
    script.answerDialog([](platform::Dialog& d) {
        auto* liste = d.control<platform::ReportListControl>(CTerzaghiKornverteilAuswahlDlg::kListe);
        EXPECT_EQ(liste->getItemCount(), 1);
        EXPECT_EQ(liste->getItemText(0, 1), cp1252<"  Korngrößenverteilung">);
        // Selecting the protocol fills the sieve list that is checked next.
        liste->setSelectedItem(0);
        auto* siebe = d.control<platform::ListBoxControl>(CTerzaghiKornverteilAuswahlDlg::kLinks);
        EXPECT_EQ(siebe->getCount(), 16); // every sieve row, also the empty ones
        EXPECT_EQ(d.itemText(CTerzaghiKornverteilAuswahlDlg::kTitelRechts), "D-Summe");
        d.command(CTerzaghiKornverteilAuswahlDlg::kEintragen);
        return d.result();
    });
    const auto w = TerzaghiKornverteilungWaehlen(nullptr, "Kopf", {massnahme.string(), "BV12", false, ""});
    ASSERT_TRUE(w);
    // The label joins the "BV12" passed in the call with the "0003" from the protocol's own data.
    EXPECT_EQ(w->label, "BV12-0003");
    EXPECT_EQ(w->punkte.punkte[1].first, "0.25");
    EXPECT_EQ(w->punkte.punkte[1].second, "23.0");
    EXPECT_EQ(w->punkte.d15, "0.1264");
    EXPECT_EQ(w->punkte.d85, "11.8");
}

// The printed page: chart, legend, the three sieve columns, the characteristic values with an
// empty "Anzeigen" row and the conditions.
TEST_F(TerzaghiSeiteTest, PrintedPageMatchesGolden)
{
    ASSERT_TRUE(kTerzaghiVorlageEingebettet);
    // Makes sure the print template was loaded with its 12 rows before a page is printed from it.
    ASSERT_EQ(versuch.GetDruckDaten().GetZeilenAnzahl(), 12);
    TerzaghiDaten d;
    const char* siebe[] = {"0.063", "0.125", "0.25", "0.5", "1", "2"};
    for (std::size_t j = 0; j < 6; ++j) {
        d.kurven[0].sieb[j] = siebe[j];
        d.kurven[0].durchgang[j] = common::FormatDouble(15.0 * (j + 1), 1);
        d.kurven[1].sieb[j] = siebe[j];
        d.kurven[1].durchgang[j] = common::FormatDouble(2.0 * (j + 1), 1);
    }
    d.kurven[0].label = "BV12-0003";
    d.kurven[1].label = "BV12-0004";
    d.kurven[0].d15 = "0.063";
    d.kurven[0].d85 = "0.5";
    // Chosen so that one condition fails and one holds: 2.5 is above 4 × 0.5 = 2.000, and also
    // above 4 × 0.063 = 0.252.
    d.kurven[1].d15 = "2.5";
    d.kurven[1].d85 = "3";
    d.marker = {true, false};
    // The conditions have to be calculated before storing, as the printed page is made from the
    // stored protocol.
    CalcFilterstabilitaet(d);
    SpeichereTerzaghi(d, versuch);
    versuch.SetAllgemeinWert(0, 1, cp1252<"Nachweis der Filterstabilität nach Terzaghi">);

    // The renderer factory is shared by the test program. The previous one is kept here and put
    // back after the second print.
    const auto vorher = testobjects::setProtokollRendererFactory({});
    renderer::registerRenderer({});
    renderer::registerTerzaghiSeite();
    const auto drucke = [this] {
        auto dc = std::make_unique<platform::RecordingDC>();
        dc->setMapMode(platform::MapMode::HiMetric);
        // HiMetric counts hundredths of a millimetre with y pointing up, so the page runs into
        // negative y: 190 mm wide and 288 mm high.
        versuch.PrintSeite(1, dc.get(), platform::Rect{1500, -500, 20500, -29300});
        return dc;
    };
    const auto dc = drucke();
    const auto ok = platform::matchGolden(dc->dump(), LOR_TEST_DATA "/terzaghi_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;

    // Joins the texts in drawing order, so that the checks below do not depend on where a text was
    // placed.
    std::string alles;
    for (const auto& r : dc->records())
        if (r.kind == platform::RecordingDC::Kind::Text)
            alles += r.text;
    for (const char* t : {"BV12-0003", "Siebweite", "Sperrbed.", "Durchfl.", cp1252<"nicht erfüllt">, "0.252", "2.000"})
        EXPECT_NE(alles.find(t), std::string::npos) << t;
    // The row caption must be gone because the row is empty, and no template markup may reach the
    // paper.
    EXPECT_EQ(alles.find("Anzeigen"), std::string::npos);
    EXPECT_EQ(alles.find("<t>"), std::string::npos);

    // Without item 9 of the chart text no legend is drawn: fewer markers, the same texts.
    std::string feld5 = versuch.GetSpeziellFeld(5);
    common::SetToken(feld5, '|', 9, "");
    versuch.SetSpeziellFeld(5, feld5);
    const auto ohne = drucke();
    testobjects::setProtokollRendererFactory(vorher);
    EXPECT_LT(ohne->records().size(), dc->records().size());
    std::string texte;
    for (const auto& r : ohne->records())
        if (r.kind == platform::RecordingDC::Kind::Text)
            texte += r.text;
    EXPECT_EQ(texte, alles);
}

} // namespace
} // namespace pages::classification::ui
