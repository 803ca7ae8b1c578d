#include "common/testsupport/dateien.h"
#include "pages/classification/ui/pp_kalkgehalt1.h"
#include "platform/draw/recording_dc.h"
#include "platform/resources/resource_set.h"
#include "platform/ui/modal_script.h"
#include "renderer/kalkgehalt_seite.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>

namespace pages::classification::ui {
namespace {

// The page's template lives with the print-table templates that lor1 and lor2 embed
// (resources/druck); this test binary embeds the editor's scripts only, so it takes that one
// script from the source tree before the program's resources are first read.
const std::string& kalkgehaltVorlage()
{
    static const std::string text =
        testsupport::readBytes(LOR_TEST_DATA "/../../../../../resources/druck/kalkgehalt.rc");
    return text;
}
const bool kKalkgehaltVorlageEingebettet =
    platform::embeddedFile("kalkgehalt.rc").has_value() ||
    platform::registerEmbeddedFile({"kalkgehalt.rc", reinterpret_cast<const unsigned char*>(kalkgehaltVorlage().data()),
                                    kalkgehaltVorlage().size()});

class KalkgehaltSeiteTest : public ::testing::Test {
protected:
    KalkgehaltSeiteTest()
    {
        seite.m_pVersuch = &versuch;
        base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path());
    }

    // m_d, T, p, V'G, VG of column c.
    void spalte(int c, const char* md, const char* t, const char* p, const char* v30, const char* vg)
    {
        const char* werte[] = {md, t, p, v30, vg};
        for (int k = 0; k < 5; ++k)
            seite.setItemText(KalkgehaltId(k, c), werte[k]);
    }

    testsupport::TempFolder ordner;
    testobjects::CV_Kalkgehalt versuch{testobjects::VorlagenAus(platform::programResources())};
    CPP_Kalkgehalt1 seite;
};

TEST_F(KalkgehaltSeiteTest, EnteredReadingsAreEvaluatedMarkedAndStored)
{
    ASSERT_TRUE(kKalkgehaltVorlageEingebettet);
    ASSERT_TRUE(seite.create(nullptr));
    spalte(0, "10", "20", "101,3", "30", "40");
    spalte(1, "12", "20", "101.3", "30", "40");
    spalte(2, "10", "20", "101.3", "40", "30");   // end below 30 s: negative dolomite share
    spalte(3, "0,01", "20", "101.3", "30", "40"); // far too little dry mass: above 100 %
    seite.CalcKalkgehalt();
    EXPECT_EQ(seite.itemText(KalkgehaltId(kCaLuftdruck, 0)), "101.30");
    EXPECT_EQ(seite.itemText(KalkgehaltId(kCaV0, 0)), "37.12");
    EXPECT_EQ(seite.itemText(KalkgehaltId(kCaKalkgehalt, 0)), "1.7");
    EXPECT_EQ(seite.itemText(KalkgehaltId(kCaKalkgehalt, 1)), "1.4");
    EXPECT_EQ(seite.itemText(KalkgehaltId(kCaDolomitanteil, 2)), "-0.004");
    EXPECT_EQ(seite.itemText(KalkgehaltId(kCaKalkgehalt, 3)), "1668.7");
    EXPECT_EQ(seite.GetFarbe(KalkgehaltId(kCaDolomitanteil, 2)), base::ui::kRot);
    EXPECT_EQ(seite.GetFarbe(KalkgehaltId(kCaKalkgehalt, 3)), base::ui::kRot);
    EXPECT_FALSE(seite.GetFarbe(KalkgehaltId(kCaKalkgehalt, 0)));
    EXPECT_FALSE(seite.GetFarbe(KalkgehaltId(kCaDolomitanteil, 0)));
    // (1.7 + 1.4 + 1.3 + 1668.7) / 4
    EXPECT_EQ(seite.itemText(kKalkgehaltMittelwertId), "418.28");
    spalte(3, "", "", "", "", "");
    seite.StoreVersuchDaten();
    EXPECT_EQ(seite.itemText(kKalkgehaltMittelwertId), "1.47"); // (1.7 + 1.4 + 1.3) / 3
    EXPECT_EQ(versuch.GetSpeziellWert(2, 0), "10.00@12.00@10.00");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 11), "1.7@1.4@1.3");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 5), "37.12@37.12@27.84");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 12), "1.47");
    EXPECT_EQ(versuch.FormatMesswerte(0), "[KALKGEH|1.47]");
}

TEST_F(KalkgehaltSeiteTest, ClipboardCarriesTheFiveInputRows)
{
    ASSERT_TRUE(seite.create(nullptr));
    spalte(0, "10", "20", "101.3", "30", "40");
    seite.CalcKalkgehalt();
    seite.CopyZwischenablage();
    EXPECT_EQ(testsupport::readBytes(ordner.path() / "ca.dza"), "\"1\"\r\n\"CA\"\r\n\"10,00||||\"\r\n\"20,0||||\"\r\n"
                                                                "\"101,30||||\"\r\n\"30,00||||\"\r\n\"40,00||||\"\r\n");
    spalte(0, "", "", "", "", "");
    seite.PasteZwischenablage();
    EXPECT_EQ(seite.itemText(KalkgehaltId(kCaKalkgehalt, 0)), "1.7");

    testsupport::writeBytes(ordner.path() / "ca.dza", "\"1\"\r\n\"CA\"\r\n\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n");
    platform::ModalScript script;
    script.answerMessageBox(platform::IDOK);
    seite.PasteZwischenablage();
    EXPECT_EQ(script.records().size(), 1u);
    EXPECT_EQ(seite.itemText(KalkgehaltId(kCaTrockenmasse, 0)), "10.00");
}

// The printed table is built from the page's template: captions from its statics, values from
// field 4, the mean across columns 3 to 7.
TEST_F(KalkgehaltSeiteTest, PrintedTableFromTheTemplateMatchesGolden)
{
    versuch.SetAllgemeinWert(0, 1, "Bestimmung des Kalkgehaltes nach DIN 18129");
    ASSERT_EQ(versuch.GetDruckDaten().GetZeilenAnzahl(), 14);
    versuch.SetSpeziellFeld(4, "10.00@12.00|20.0@20.0|101.30@101.30|30.00@30.00|40.00@40.00|37.12@37.12|"
                               "0.167@0.167|27.84@27.84|0.125@0.125|0.013@0.010|0.004@0.003|1.7@1.4|1.55");
    const auto vorher = testobjects::setProtokollRendererFactory({});
    renderer::registerRenderer({});
    renderer::registerKalkgehaltSeite();
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    versuch.PrintSeite(1, &dc, platform::Rect{1500, -500, 20500, -29300});
    testobjects::setProtokollRendererFactory(vorher);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/kalkgehalt_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;

    // Cells print letter by letter (rich text); their letters follow each other in the records.
    std::string alles;
    for (const auto& r : dc.records())
        if (r.kind == platform::RecordingDC::Kind::Text)
            alles += r.text;
    for (const char* t : {"Trockenmasse", "Ablesung nach Versuchsende", "Kalkgehalt ( i.M.)", "[ kPa ]", "1.55",
                          "37.12", "0.167", "1.71.4"})
        EXPECT_NE(alles.find(t), std::string::npos) << t;
    // Tagged captions print without their tags (m with the subscript d, CO with the 2 below).
    EXPECT_EQ(alles.find("<t>"), std::string::npos);
    EXPECT_NE(alles.find("CO2 - Gas"), std::string::npos);
}

} // namespace
} // namespace pages::classification::ui
