#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "platform/paint/font_mapper.h"
#include "platform/paint/painter_dc.h"
#include "renderer/protokoll_druck.h"
#include "renderer/tests/verdichtung_beispiel.h"
#include "renderer/verdichtung_seite.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

// The printed page of field density on the recording context.
class VerdichtungSeiteTest : public testing::DruckSeiteTest {
protected:
    void SetUp() override
    {
        DruckSeiteTest::SetUp();
        registerVerdichtungSeite();
    }
};

TEST_F(VerdichtungSeiteTest, WholePageMatchesGolden)
{
    auto v = testing::verdichtungBeispiel("3004");
    drucke(*v);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/verdichtung_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    EXPECT_EQ(anzahl("Bestimmung der Dichte des Bodens durch Ersatzverfahren"), 1u);
    // Two lines of a station; the third is not printed.
    EXPECT_EQ(anzahl("0+100"), 1u);
    EXPECT_EQ(anzahl("Achse links"), 1u);
    EXPECT_EQ(anzahl("dritte Zeile"), 0u);
    EXPECT_EQ(anzahl("-0,3 m"), 1u);
    // The tare + wet mass of the soil sample is item 34; the dry mass (12) is not printed.
    EXPECT_EQ(anzahl("2500.0"), 1u);
    EXPECT_EQ(anzahl("1600.0"), 0u);
    EXPECT_EQ(anzahl("OU24-0017"), 1u);
    // Water content, dry density of the soil sample and degree of compaction found are bold.
    for (const char* wert : {"0.250", "0.234", "1.524", "1.521", "79.9", "85.5"})
        EXPECT_TRUE(fett(wert)) << wert;
    for (const char* wert : {"1.905", "97", "2.650", "1050.0"})
        EXPECT_FALSE(fett(wert)) << wert;
}

// Station, layer and position of a test point are cut at its column (page rows 19 to 25), so a
// long one cannot run over the next test point; the captions are not cut.
TEST_F(VerdichtungSeiteTest, TestPointTextsAreCutAtTheirColumn)
{
    auto v = testing::verdichtungBeispiel("3004");
    drucke(*v);
    for (const auto& [text, spalte] : {std::pair{"0+100", 0}, {"0+150", 1}, {"-0,3 m", 1}, {"Mitte", 1}}) {
        const auto* r = record(text);
        ASSERT_NE(r, nullptr) << text;
        EXPECT_TRUE(r->clipped) << text;
        EXPECT_EQ(r->rect, gitter(10 + 4 * spalte, 19, 14 + 4 * spalte, 25)) << text;
    }
    ASSERT_NE(record("Station / Profil"), nullptr);
    EXPECT_FALSE(record("Station / Profil")->clipped);
    EXPECT_FALSE(record("1.905")->clipped);
}

TEST_F(VerdichtungSeiteTest, ProcedureChoosesHeadingAndVolumeCaptions)
{
    struct Fall {
        const char* code;
        const char* ueberschrift;
        std::vector<std::string> da, fehlt;
    };
    const Fall faelle[] = {
        {"3001",
         "Bestimmung der Dichte des Bodens durch Ausmessen",
         {cp1252<"Länge">, "Breite", cp1252<"Höhe">},
         {"Ablesung"}},
        {"3002",
         "Bestimmung der Dichte des Bodens mit Ausstechzylinder",
         {"Zylinderdurchmesser", cp1252<"Zylinderhöhe">},
         {"Volumenausgleich", cp1252<"Länge">}},
        {"3003", "Bestimmung der Dichte des Bodens durch Ballonverfahren", {"Ablesung", "Volumenausgleich"}, {}},
        {"3004",
         "Bestimmung der Dichte des Bodens durch Ersatzverfahren",
         {"Dichte Ersatz", "Masse Ersatz"},
         {"Volumenausgleich"}},
        {"3005", "Bestimmung der Dichte des Bodens durch Ersatzverfahren", {"Dichte Ersatz", "Masse Ersatz"}, {}},
        {"3006", "Bestimmung der Dichte des Bodens", {}, {"Dichte Ersatz", cp1252<"Länge">, cp1252<"Zylinderhöhe">}},
        {"", "Bestimmung der Dichte des Bodens", {}, {"Dichte Ersatz", "Ablesung"}},
        {"DA", "Bestimmung der Dichte des Bodens", {}, {cp1252<"Länge">}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        auto v = testing::verdichtungBeispiel(f.code);
        drucke(*v);
        EXPECT_EQ(anzahl(f.ueberschrift), 1u);
        for (const auto& t : f.da)
            EXPECT_GE(anzahl(t), 1u) << t;
        for (const auto& t : f.fehlt)
            EXPECT_EQ(anzahl(t), 0u) << t;
        // The third reading is printed whatever its caption.
        EXPECT_EQ(anzahl("45.0"), 1u);
    }
}

TEST_F(VerdichtungSeiteTest, ProtocolNumberOnlyWithTheSetting)
{
    common::g_pfade.m_protokollnrDrucken = false;
    auto v = testing::verdichtungBeispiel();
    drucke(*v);
    EXPECT_EQ(anzahl("Proctorversuch Nr."), 0u);
    EXPECT_EQ(anzahl("OU24-0017"), 0u);
    EXPECT_EQ(anzahl("Proctordichte"), 1u);
}

TEST_F(VerdichtungSeiteTest, SharesAsPercent)
{
    common::g_pfade.m_anteilAlsProzent = true;
    auto v = testing::verdichtungBeispiel();
    drucke(*v);
    // w, n, na, nw, wopt, ü, wü, wopt' as percent.
    for (const char* prozent : {"25.0", "23.4", "42.5", "4.4", "-0.1", "38.1", "12.0", "20.0", "2.0", "10.0"})
        EXPECT_GE(anzahl(prozent), 1u) << prozent;
    // Void ratio, degree of saturation and densities as stored.
    for (const char* wert : {"0.739", "0.897", "1.003", "1.908", "2.600"})
        EXPECT_EQ(anzahl(wert), 1u) << wert;
    EXPECT_EQ(anzahl("0.250"), 0u);
    EXPECT_EQ(anzahl("[%]"), 2u + 8u);
    EXPECT_EQ(anzahl("[-]"), 2u);
}

// The symbol of the required degree of compaction ends before its unit begins: measured in the
// printed font, "DPr SOLL >=" at the symbol column would run into "[%]" (as "DPr SOLL >[%]").
TEST_F(VerdichtungSeiteTest, RequiredDegreeDoesNotRunIntoItsUnit)
{
    platform::FontMapper::loadApplicationFonts();
    auto v = testing::verdichtungBeispiel();
    drucke(*v);
    const auto* symbol = record("DPr SOLL >=");
    ASSERT_TRUE(symbol);
    const platform::RecordingDC::Record* einheit = nullptr;
    for (const auto& rec : dc.records())
        if (rec.kind == platform::RecordingDC::Kind::Text && rec.text == "[%]" &&
            rec.reference.y == symbol->reference.y)
            einheit = &rec;
    ASSERT_TRUE(einheit);

    QImage bild(100, 100, QImage::Format_RGB32);
    bild.setDotsPerMeterX(11811);
    bild.setDotsPerMeterY(11811);
    QPainter painter(&bild);
    platform::PainterDC messung(painter);
    messung.setMapMode(platform::MapMode::HiMetric);
    messung.selectFont(platform::Font{"Tahoma", 300, 0, 0, 0, 400});
    const int symbolEnde = symbol->reference.x + messung.textExtent("DPr SOLL >=").cx;
    const int einheitAnfang = einheit->reference.x - messung.textExtent("[%]").cx / 2; // centred
    EXPECT_LT(symbolEnde, einheitAnfang);
}

} // namespace
} // namespace renderer
