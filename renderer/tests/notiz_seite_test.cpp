#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/notiz_seite.h"
#include "renderer/protokoll_druck.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

using platform::RecordingDC;

std::string zeilen(const char* wort, int n)
{
    std::string t;
    for (int i = 0; i < n; ++i)
        t += (i ? "#CRLF#" : "") + std::string(wort) + " " + std::to_string(i);
    return t;
}

// A note of 120 lines on three pages with seven attachments after its text.
const std::string kNotiz = cp1252<"Abschnitt 2|Verdichtung|Dammschüttung|0007|20240322|Müller|"> +
                           zeilen("Zeile", 120) + "|" + zeilen("Anlage", 7) + "|0||3||Aktennotiz";

class NotizSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorherNr = common::g_pfade.m_protokollnrDrucken;
        common::g_pfade.m_protokollnrDrucken = true;
        dc.setMapMode(platform::MapMode::HiMetric);
        registerNotizSeite();
    }
    void TearDown() override { common::g_pfade.m_protokollnrDrucken = m_vorherNr; }

    void druckeSeite(int seite, const std::string& feld4)
    {
        dc.clear();
        CProtokollDruck druck;
        druck.CreateFonts(nullptr);
        std::vector<std::string> texte{"|", feld4, ""};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, 10200 + seite, texte,
                        "Neubau|Bemerkung|AG|OU24", "a|b|c|d|0", "Aktennotiz");
    }

    const RecordingDC::Record* text(const std::string& t) const
    {
        const auto& r = dc.records();
        const auto it = std::find_if(r.begin(), r.end(), [&t](const RecordingDC::Record& rec) {
            return rec.kind == RecordingDC::Kind::Text && rec.text == t;
        });
        return it == r.end() ? nullptr : &*it;
    }

    RecordingDC dc;

private:
    bool m_vorherNr = true;
};

TEST_F(NotizSeiteTest, HundredTwentyLinesOverThreePagesWithTheAttachmentsOnTheLast)
{
    druckeSeite(1, kNotiz);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/notiz_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    EXPECT_TRUE(text("Zeile 0") && text("Zeile 49") && !text("Zeile 50"));
    EXPECT_TRUE(text("Seite 1 von 3"));
    EXPECT_TRUE(text("OU24-0007"));
    EXPECT_TRUE(text("22.03.2024"));
    EXPECT_FALSE(text("Anlagen:"));

    druckeSeite(2, kNotiz);
    EXPECT_TRUE(text("Zeile 50") && text("Zeile 99") && !text("Zeile 100"));
    EXPECT_TRUE(text("Seite 2 von 3"));
    EXPECT_FALSE(text("Anlagen:"));

    druckeSeite(3, kNotiz);
    EXPECT_TRUE(text("Zeile 100") && text("Zeile 119"));
    // "Anlagen:" two rows below the last line (19 of this page); columns of 3, 3 and 1.
    const auto* letzte = text("Zeile 119");
    const auto* kopf = text("Anlagen:");
    ASSERT_TRUE(letzte && kopf);
    EXPECT_NEAR(letzte->reference.y - kopf->reference.y, 2 * 388, 2);
    const auto* a0 = text("Anlage 0");
    const auto* a2 = text("Anlage 2");
    const auto* a3 = text("Anlage 3");
    const auto* a6 = text("Anlage 6");
    ASSERT_TRUE(a0 && a2 && a3 && a6);
    EXPECT_EQ(a0->reference.x, a2->reference.x);        // 0, 1, 2 in the first column
    EXPECT_EQ(a3->reference.x - a0->reference.x, 4480); // 3 starts the second, 8 columns on
    EXPECT_EQ(a6->reference.y, a0->reference.y);        // 6 heads the third
}

TEST_F(NotizSeiteTest, AttachmentsNeedAPageCountAndTheNumberCanBeLeftOff)
{
    // Item 10 empty: no page is the last one.
    std::string ohneZahl = kNotiz;
    ohneZahl.replace(ohneZahl.find("|0||3||"), 7, "|0||||");
    druckeSeite(3, ohneZahl);
    EXPECT_FALSE(text("Anlagen:"));

    // An empty page places the attachments at row 2 of the body; without the number setting
    // the note number is missing.
    common::g_pfade.m_protokollnrDrucken = false;
    druckeSeite(1, "||||||||0||1||Notiz");
    EXPECT_FALSE(text("Notiz-Nr."));
    EXPECT_TRUE(text("Datum"));
    EXPECT_FALSE(text("Anlagen:"));
    druckeSeite(1, "|||||||A 1#CRLF#A 2#CRLF#A 3|0||1||Notiz");
    EXPECT_TRUE(text("Anlagen:"));
    const auto* a1 = text("A 1");
    const auto* a3 = text("A 3");
    ASSERT_TRUE(a1 && a3);
    EXPECT_EQ(a1->reference.y, a3->reference.y); // one row of three
}

TEST_F(NotizSeiteTest, PagesBeyondTheNinthPrintWithTheNoteLayout)
{
    const std::string lang = "||||||" + zeilen("Zeile", 600) + "|A|0||12||Lang";
    druckeSeite(12, lang);
    EXPECT_TRUE(text("Zeile 550"));
    EXPECT_TRUE(text("Zeile 599"));
    EXPECT_TRUE(text("Seite 12 von 12"));
    EXPECT_TRUE(text("Anlagen:"));
}

} // namespace
} // namespace renderer
