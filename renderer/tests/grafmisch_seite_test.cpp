#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/grafmisch_seite.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The printed comparison of curves: the chart of up to six curves and the legend below it.
namespace renderer {
namespace {

using platform::RecordingDC;
using Kind = RecordingDC::Kind;

constexpr const char* kKornAchsen = "0.001@0.01@0.1@1@10@100#0@20@40@60@80@100";

class GrafmischSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.setMapMode(platform::MapMode::HiMetric);
        registerGrafmischSeite();
    }

    // field 2 and field 6 of daten_speziell as the table page stores them.
    void drucke(int variante, const std::string& feld2, const std::string& feld6)
    {
        testobjects::CV_Grafikmisch versuch(variante);
        versuch.SetPruefartVER(variante);
        versuch.SetSpeziellFeld(2, feld2);
        versuch.SetSpeziellFeld(6, feld6);
        CProtokollDruck druck;
        druck.CreateFonts(&versuch);
        std::vector<std::string> texte{"|BA 3@km 12+400", "", ""};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, 10181, texte, "Neubau|Bemerkung|AG|OU24",
                        "a|b|c|d|0", " Kornverteilungen vergleichen");
    }

    std::vector<const RecordingDC::Record*> mit(Kind kind, const std::string& text) const
    {
        std::vector<const RecordingDC::Record*> r;
        for (const auto& rec : dc.records()) {
            if (rec.kind == kind && rec.text == text) {
                r.push_back(&rec);
            }
        }
        return r;
    }
    int linienMit(const platform::Pen& pen) const
    {
        int n = 0;
        for (const auto& rec : dc.records()) {
            n += rec.kind == Kind::Line && rec.pen == pen;
        }
        return n;
    }

    RecordingDC dc;
};

// Columns 1 and 2 hold curves (column 2 with an empty colour), column 0 the axes and a band.
const std::string kFeld2 = std::string("|@0x408000@@@@|") + "0.063@2#5@50#2#20|Frostschutz 0/32|" +
                           "|1000@PR-0001@15.03.2024@Bereich A@0+100@Planum@links@GW@Grube@erste|" +
                           "1000@PR-0002@@Bereich B@0+200@Planum@rechts@SW@Grube@zweite|||";
const std::string kFeld6 = std::string(kKornAchsen) + "###0.063@2#5@50#2#20#0|" + kKornAchsen +
                           "#0.063@0.5@2@8#10@30@60@90#####0|" + kKornAchsen + "#0.063@0.25@1@4#5@20@45@80#####0|||";

TEST_F(GrafmischSeiteTest, TwoCurvesTwoLegendColumns)
{
    drucke(1, kFeld2, kFeld6);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/grafmisch_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
    // One frame of axes, the title, the row captions.
    EXPECT_EQ(mit(Kind::Text, "Siebweite [mm]").size(), 1u);
    EXPECT_EQ(mit(Kind::Text, " Kornverteilungen vergleichen").size(), 1u);
    for (const char* z : {"Linie", "Protokoll Nr.", cp1252<"Prüfdatum">, "Lage zur Achse", "Kommentar"}) {
        EXPECT_EQ(mit(Kind::DrawText, z).size(), 1u) << z;
    }
    // The legend columns 2 and 3 (curves 1 and 2) carry their data, centred; the others nothing.
    const auto nr = mit(Kind::DrawText, "PR-0002");
    ASSERT_EQ(nr.size(), 1u);
    EXPECT_NE(nr[0]->flags & platform::kDtCenter, 0u);
    EXPECT_EQ(mit(Kind::DrawText, "zweite").size(), 1u);
    EXPECT_EQ(mit(Kind::DrawText, "15.03.2024").size(), 1u);
    // Curve 1 and its sample in its colour; curve 2, whose colour is empty, in black.
    EXPECT_GT(linienMit(platform::Pen{platform::PenStyle::Solid, 20, platform::rgb(0, 128, 64)}), 4);
    EXPECT_EQ(linienMit(platform::Pen{platform::PenStyle::Solid, 40, platform::rgb(0, 128, 64)}), 1);
    EXPECT_GT(linienMit(platform::Pen{platform::PenStyle::Solid, 20, 0}), 4);
    // The samples of the empty columns too, in black with their marker kinds: column 6 has
    // filled squares (kind 5).
    int gefuellt = 0;
    for (const auto& rec : dc.records()) {
        gefuellt += rec.kind == Kind::FillRect && rec.brush.color == 0;
    }
    EXPECT_EQ(gefuellt, 2);
}

TEST_F(GrafmischSeiteTest, AxesFromTheFirstCurveThatExists)
{
    // A Proctor comparison stored without columns 0 and 1: curve 2 scales the axes.
    const std::string achsen = "0.04@0.06@0.08@0.10@0.12@0.14#1.80@1.85@1.90@1.95@2.00";
    drucke(2, "|@@0xff|||||1001@P-3", "||" + achsen + "#0.06@0.08@0.10#1.85@1.95@1.90####|||");
    EXPECT_EQ(mit(Kind::Text, "1.80").size(), 1u);
    EXPECT_EQ(mit(Kind::Text, "2.00").size(), 1u);
    EXPECT_GT(linienMit(platform::Pen{platform::PenStyle::Solid, 20, platform::rgb(255, 0, 0)}), 4);
    EXPECT_EQ(mit(Kind::DrawText, "P-3").size(), 1u);
}

TEST_F(GrafmischSeiteTest, AnEmptyComparisonPrintsFrameAndLegendOnly)
{
    drucke(1, "", "");
    EXPECT_EQ(mit(Kind::Text, "Siebweite [mm]").size(), 0u);
    EXPECT_EQ(mit(Kind::DrawText, "Bodenherkunft").size(), 1u);
}

} // namespace
} // namespace renderer
