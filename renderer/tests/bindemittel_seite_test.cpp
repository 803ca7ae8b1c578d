/*
 * Prints whole pages through CProtokollDruck into a recording device context and examines the
 * recorded texts. Each test first compares the full dump with an expected file, then checks single
 * texts and positions, and prints again with other settings or data. The fixture registers the
 * layouts and sets the global print options that the pages depend on. The recorder is shared by
 * all prints of a test and emptied before each one.
 */
#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/bindemittel_seite.h"
#include "renderer/bodenaustausch_seite.h"
#include "renderer/protokoll_druck.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The printed pages of the two recommendations: binder quantity and soil replacement thickness.
namespace renderer {
namespace {

using platform::RecordingDC;

// As the binder page stores them: a cement recommendation of 3.27 % (60 kg/m3) and 30 l/m3.
const std::string kBindemittel = "2701-0001-PV|1.850|0.120|2.650|0.180|15|Zement                    |3.27|60|30";
const std::string kBindemittelGrafik = "0@100@10|0@100@5|60|30";
// As the soil replacement page stores them: 120/86/50 gives 13, ">180" and 42.
const std::string kBodenaustausch = "0003-LP|40.0|86.0|120|50|2.15|13|>180|42";
const std::string kBodenaustauschGrafik = "||86.0|50";

// Holds the recorder and the saved values of two global options, so that a test can switch them
// freely without affecting the tests that run after it.
class EmpfehlungSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorherNr = common::g_pfade.m_protokollnrDrucken;
        m_vorherProzent = common::g_pfade.m_anteilAlsProzent;
        common::g_pfade.m_protokollnrDrucken = true;
        common::g_pfade.m_anteilAlsProzent = false;
        // Coordinates are in 0.01 mm with y growing upward, which the position checks rely on.
        dc.setMapMode(platform::MapMode::HiMetric);
        registerBindemittelSeite();
        registerBodenaustauschSeite();
    }
    // Runs even when an ASSERT has ended the test body early, so the options are restored in that
    // case too.
    void TearDown() override
    {
        common::g_pfade.m_protokollnrDrucken = m_vorherNr;
        common::g_pfade.m_anteilAlsProzent = m_vorherProzent;
    }

    // Prints one page into the emptied recorder. Field 4 goes into texte[1] and field 5 into
    // texte[2]. The renderer is created anew for each call because one object serves one page.
    void druckeSeite(int code, const std::string& feld4, const std::string& feld5)
    {
        dc.clear();
        CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        std::vector<std::string> texte{"|BA 3@km 12+400", feld4, feld5};
        // The page lies below the origin, hence the negative y values: the rectangle is 190 mm
        // wide and 288 mm high. The texts need a named vector because DrawSeite takes them by
        // non-const reference.
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, code, texte, "Neubau|Bemerkung|AG|OU24",
                        "a|b|c|d|0", " Empfehlung");
    }

    // Finds the first recorded text that equals t exactly, spaces included, or returns null. The
    // pointer leads into the recorder's own records, so it must not be used after the next
    // druckeSeite, which clears them.
    const RecordingDC::Record* text(const std::string& t) const
    {
        const auto& r = dc.records();
        const auto it = std::find_if(r.begin(), r.end(), [&t](const RecordingDC::Record& rec) {
            return rec.kind == RecordingDC::Kind::Text && rec.text == t;
        });
        return it == r.end() ? nullptr : &*it;
    }

    RecordingDC dc;
    bool m_vorherNr = true;
    bool m_vorherProzent = false;
};

TEST_F(EmpfehlungSeiteTest, BinderPageMatchesGolden)
{
    druckeSeite(10091, kBindemittel, kBindemittelGrafik);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/bindemittel_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    const auto* nummer = text("Werte lt. Proctorversuch");
    const auto* dichte = text("Proctordichte");
    const auto* wnat = text("wnat");
    // The pointers are dereferenced below, so a missing text has to end the test here.
    ASSERT_TRUE(nummer && dichte && wnat && text("2701-0001-PV") && text(cp1252<"Kg/m³">) && text("60"));
    // With y upward, the smaller value is the lower row: the density stands below the number.
    EXPECT_LT(dichte->reference.y, nummer->reference.y);
    EXPECT_EQ(wnat->reference.y, nummer->reference.y);
    // The value ends 1 mm left of its column, the unit starts 1 mm right of it.
    const auto* wert = text("1.850");
    const auto* einheit = text(cp1252<"g/cm³">);
    ASSERT_TRUE(wert && einheit);
    EXPECT_EQ(einheit->reference.x - wert->reference.x, 200);
    // Right alignment makes reference.x the right end of the value, so the 200 units above are the
    // gap between the two texts, 2 mm.
    EXPECT_EQ(wert->flags & platform::kTaRight, platform::kTaRight);

    // Without protocol numbers the first line is missing and the density moves up to its row.
    const int zeile18 = nummer->reference.y;
    common::g_pfade.m_protokollnrDrucken = false;
    druckeSeite(28, kBindemittel, kBindemittelGrafik);
    EXPECT_FALSE(text("Werte lt. Proctorversuch"));
    EXPECT_FALSE(text("2701-0001-PV"));
    ASSERT_TRUE(text("Proctordichte"));
    EXPECT_EQ(text("Proctordichte")->reference.y, zeile18);

    // Shares as percent with their unit; an empty binder leaves its place empty.
    common::g_pfade.m_anteilAlsProzent = true;
    std::string ohneBinder = kBindemittel;
    // Removes the name together with its padding, 26 characters, but keeps the separators, so the
    // items behind it stay in place and 3.27 is still found.
    ohneBinder.replace(ohneBinder.find("Zement"), 26, "");
    druckeSeite(10091, ohneBinder, kBindemittelGrafik);
    // The stored shares 0.120 and 0.180 appear multiplied by 100.
    EXPECT_TRUE(text("12.0"));
    EXPECT_TRUE(text("18.0"));
    EXPECT_TRUE(text(" %"));
    EXPECT_TRUE(text("Bindemittel"));
    EXPECT_TRUE(text("3.27"));
}

TEST_F(EmpfehlungSeiteTest, SoilReplacementPageMatchesGolden)
{
    druckeSeite(10101, kBodenaustausch, kBodenaustauschGrafik);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/bodenaustausch_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    EXPECT_TRUE(text("Plattendruckversuch Nr."));
    EXPECT_TRUE(text(cp1252<"wäre eine Einbaustärke von   13   cm notwendig.">));
    // A result may be a text such as ">180" and has to reach the sentence unchanged.
    EXPECT_TRUE(text(cp1252<"wäre ein Ev2-Wert von   >180   MN/m² zu erwarten.">));
    EXPECT_TRUE(text(cp1252<"wäre ein Ev2 - Wert der Unterlage von   42   MN/m² notwendig.">));
    EXPECT_TRUE(text(cp1252<"Zum Erreichen eines Ev2-Wertes von 120 MN/m²  bei der Tragfähigkeit der Unterlage von Ev2 "
                            " = 86.0  MN/m²">));
    ASSERT_TRUE(text("2.15"));
    const int zeile18 = text("Plattendruckversuch Nr.")->reference.y;

    // Empty items leave gaps; the sentences stand anyway. Without numbers Ev1 is on row 18.
    common::g_pfade.m_protokollnrDrucken = false;
    // Both fields are empty here, so every item the layout asks for is missing.
    druckeSeite(29, "", "");
    EXPECT_FALSE(text("Plattendruckversuch Nr."));
    ASSERT_TRUE(text("Ev1"));
    EXPECT_EQ(text("Ev1")->reference.y, zeile18);
    // Three spaces stand on each side of the number; with an empty item they join to six.
    EXPECT_TRUE(text(cp1252<"wäre eine Einbaustärke von      cm notwendig.">));
}

} // namespace
} // namespace renderer
