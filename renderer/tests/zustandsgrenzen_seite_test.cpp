#include "common/pfade.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "platform/paint/font_mapper.h"
#include "renderer/druck_kontext.h"
#include "renderer/tests/druck_breiten_dc.h"
#include "renderer/zustandsgrenzen_seite.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

using platform::RecordingDC;

// Field 4 of a clay as the entry page stores it (masses, w per column, blow counts, the mean,
// the seven results, the over-size values) and its chart text.
const std::string kZustandsgrenzenFeld4 =
    "20.00@21.50@19.80@20.40@@@@30.00@31.20@@10.00@10.50@11.00|"
    "45.30@48.20@44.90@46.10@@@@80.00@85.70@@18.50@19.30@20.40|"
    "37.50@40.10@37.40@38.60@@@@70.00@74.60@@17.10@17.85@18.80|"
    "0.446@0.435@0.426@0.412@@@@0.250@0.256@@0.197@0.197@0.205|"
    "15@22@29@36|0.253||0.253|0.429|0.200|0.229|0.668|0.332|||500.00|50.00|0.050|0.100|0.276";
const std::string kZustandsgrenzenFeld5 = "15@20@25@30@35@40|0.41@0.42@0.43@0.44@0.45|15.000@22.000@29.000@36.000|"
                                          "0.446@0.435@0.426@0.412|15.000@0.448@40.000@0.411|0.429||"
                                          "0@10@20@30@40@50@60@70@80@90@100|0.200|0.429|0.229||"
                                          "2.0@1.75@1.5@1.25@1.0@0.75@0.5@0.25@0@-0.25@-0.5|0.668||0.429|0.229";
const std::string kTitel = " Zustandsgrenzen nach DIN 18122 Teil 1";

class ZustandsgrenzenSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorher = common::g_pfade.m_anteilAlsProzent;
        common::g_pfade.m_anteilAlsProzent = false;
        dc.setMapMode(platform::MapMode::HiMetric);
        seite.CreateFonts();
    }
    void TearDown() override { common::g_pfade.m_anteilAlsProzent = m_vorher; }

    static void zeichne(DruckKontext& s, RecordingDC& ziel, const std::string& feld4, const std::string& feld5)
    {
        s.InitSeite(&ziel);
        s.feld4 = feld4;
        s.feld5 = feld5;
        s.titel = kTitel;
        DrawZustandsgrenzen(s);
    }

    void drucke(const std::string& feld4, const std::string& feld5)
    {
        dc.clear();
        zeichne(seite, dc, feld4, feld5);
    }

    std::vector<std::string> texte() const
    {
        std::vector<std::string> t;
        for (const auto& r : dc.records())
            if (r.kind == RecordingDC::Kind::Text)
                t.push_back(r.text);
        return t;
    }
    std::size_t anzahl(const std::string& text) const
    {
        const auto t = texte();
        return static_cast<std::size_t>(std::count(t.begin(), t.end(), text));
    }
    // The text drawn at a grid point (anchor 6: centred, 0.5 mm above the point).
    std::string textBei(double x, double y) const
    {
        const int gx = seite.raster.MapX(x);
        const int gy = seite.raster.MapY(y) + 50;
        for (const auto& r : dc.records())
            if (r.kind == RecordingDC::Kind::Text && r.reference == platform::Point{gx, gy})
                return r.text;
        return "<nichts>";
    }

    DruckKontext seite;
    RecordingDC dc;

private:
    bool m_vorher = false;
};

TEST_F(ZustandsgrenzenSeiteTest, WholePageMatchesGolden)
{
    drucke(kZustandsgrenzenFeld4, kZustandsgrenzenFeld5);
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/zustandsgrenzen_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;

    // Spot checks that a golden rewritten by mistake would lose.
    seite.raster.SetOffset(0, 17);
    EXPECT_EQ(textBei(6, 2), "20.00");  // liquid limit, tare of column 0
    EXPECT_EQ(textBei(12, 5), "0.412"); // w of column 3
    EXPECT_EQ(textBei(12, 6), "36");    // its blow count
    seite.raster.SetOffset(0, 34);
    EXPECT_EQ(textBei(6, 2), "10.00"); // plastic limit, column 10
    EXPECT_EQ(textBei(10, 5), "0.205");
    seite.raster.SetOffset(19, 17);
    EXPECT_EQ(textBei(8, 5), "0.256"); // natural, column 8
    EXPECT_EQ(textBei(8, 6), "0.253"); // the mean
    seite.raster.SetOffset(19, 23);
    EXPECT_EQ(textBei(6.2, 2.25), "500.00");
    EXPECT_EQ(textBei(6.2, 5.25), "0.100");
    EXPECT_EQ(textBei(8, 6.25), "0.276");
    seite.raster.SetOffset(19, 45);
    EXPECT_EQ(textBei(9, 2.25), "0.253");
    EXPECT_EQ(textBei(9, 6.25), "0.668");
    EXPECT_EQ(textBei(9, 7.25), "0.332");
    EXPECT_EQ(textBei(6, 7.25), "IL");
    // The charts drew from field 5.
    EXPECT_EQ(anzahl("wl = 0.429"), 1u);
    EXPECT_EQ(anzahl("wp = 0.200"), 1u);
    EXPECT_EQ(anzahl("Ic = (wl - w<0,4)/Ip  = 0.668"), 1u);
    EXPECT_EQ(anzahl(cp1252<"ausgeprägtplastisch">), 1u);
}

TEST_F(ZustandsgrenzenSeiteTest, TitlePrintedTwice)
{
    drucke(kZustandsgrenzenFeld4, kZustandsgrenzenFeld5);
    EXPECT_EQ(anzahl(kTitel), 2u);
    // In the title band in the bold 3.35 mm font and as the bold heading of the results.
    std::vector<platform::Font> fonts;
    for (const auto& r : dc.records())
        if (r.kind == RecordingDC::Kind::Text && r.text == kTitel)
            fonts.push_back(r.font);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0], *seite.font(3));
    EXPECT_EQ(fonts[1], *seite.font(1));
}

TEST_F(ZustandsgrenzenSeiteTest, EmptyProtocolPrintsFramesCaptionsAndUnits)
{
    drucke("", "");
    for (const char* t :
         {cp1252<"Fließgrenze">, "Ausrollgrenze wp", "mT (Taramasse)", "Schlagzahl", "[Stk]", cp1252<"Überkorn [<25%]">,
          cp1252<"Plastizitätszahl">, "Konsistenzzahl", cp1252<"Liquiditätszahl">, "wl", "IL"})
        EXPECT_GE(anzahl(t), 1u) << t;
    EXPECT_EQ(anzahl("[g]"), 3u + 3u + 3u + 2u);
    EXPECT_EQ(anzahl("[-]"), 1u + 1u + 2u + 3u + 6u);
    // No value cell is printed: every text is a caption, a unit or the title.
    seite.raster.SetOffset(0, 17);
    EXPECT_EQ(textBei(6, 2), "<nichts>");
    seite.raster.SetOffset(19, 45);
    EXPECT_EQ(textBei(9, 2.25), "<nichts>");
    // The charts are called with the empty text: the liquid-limit and consistency charts draw
    // nothing, the plastic-limit chart (no axis labels) its frame only, the plasticity chart its
    // fixed axes, lines and words without a point.
    EXPECT_EQ(anzahl("Eingabefehler: wp > wl"), 0u);
    EXPECT_EQ(anzahl("wl = "), 0u);
    EXPECT_EQ(anzahl("leichtplastisch"), 1u);
    std::size_t ellipsen = 0;
    for (const auto& r : dc.records())
        ellipsen += r.kind == RecordingDC::Kind::Ellipse;
    EXPECT_EQ(ellipsen, 0u);
    // The four chart frames stand whatever the charts draw: each a rectangle of the grid.
    const auto rahmen = [this](double dx, double dy, double x1, double y1) {
        seite.raster.SetOffset(dx, dy);
        const platform::Point start{seite.raster.MapX(x1), seite.raster.MapY(y1)};
        return std::count_if(dc.records().begin(), dc.records().end(), [&](const auto& r) {
            return r.kind == RecordingDC::Kind::Line && r.points.front() == start && r.pen == *seite.pen(1);
        });
    };
    EXPECT_GE(rahmen(0, 23, 0, 0.25), 1);
    EXPECT_GE(rahmen(0, 39, 0, 0.25), 1);
    EXPECT_GE(rahmen(15, 39, 0.2, 0.25), 1);
    EXPECT_GE(rahmen(0, 45, 0, 0.25), 1);
}

TEST_F(ZustandsgrenzenSeiteTest, SharesAsPercentIndicesAsStored)
{
    common::g_pfade.m_anteilAlsProzent = true;
    std::string feld4 = kZustandsgrenzenFeld4;
    feld4.replace(feld4.find("0.446"), 5, "0.285");
    drucke(feld4, kZustandsgrenzenFeld5);
    seite.raster.SetOffset(0, 17);
    EXPECT_EQ(textBei(6, 5), "28.5");
    EXPECT_EQ(textBei(4.55, 5), "[%]");
    EXPECT_EQ(textBei(4.55, 2), "[g]");
    EXPECT_EQ(textBei(6, 2), "20.00"); // masses as stored
    EXPECT_EQ(textBei(6, 6), "15");    // blow counts as stored
    seite.raster.SetOffset(19, 45);
    EXPECT_EQ(textBei(9, 2.25), "25.3");
    EXPECT_EQ(textBei(9, 5.25), "22.9");
    EXPECT_EQ(textBei(4.55, 5.25), "[%]");
    EXPECT_EQ(textBei(9, 6.25), "0.668");
    EXPECT_EQ(textBei(9, 7.25), "0.332");
    EXPECT_EQ(textBei(4.55, 6.25), "[-]");
    EXPECT_EQ(textBei(4.55, 7.25), "[-]");
    seite.raster.SetOffset(19, 23);
    EXPECT_EQ(textBei(6.2, 2.25), "500.00");
    EXPECT_EQ(textBei(6.2, 4.25), "5.0");
    EXPECT_EQ(textBei(8, 6.25), "27.6");
    // The charts on paper: shares with " %", the consistency index never.
    EXPECT_EQ(anzahl("wl = 42.9 %"), 1u);
    EXPECT_EQ(anzahl("Ic = (wl - w<0,4)/Ip  = 0.668"), 1u);
}

TEST_F(ZustandsgrenzenSeiteTest, LiquidLimitTextKeepsClearOfThePageFrame)
{
    // "wl = " ends 2.5 mm right of the flow chart's left edge; in percent it is wider than the
    // two grid columns to the page frame and must not run into it. A fraction keeps its place.
    platform::FontMapper::loadApplicationFonts();
    struct Fall {
        bool prozent;
        const char* wl;
        const char* text;
    };
    for (const Fall& f : {Fall{false, "0.429", "wl = 0.429"}, Fall{true, "0.429", "wl = 42.9 %"},
                          Fall{true, "1.053", "wl = 105.3 %"}}) {
        SCOPED_TRACE(f.text);
        common::g_pfade.m_anteilAlsProzent = f.prozent;
        std::string feld5 = kZustandsgrenzenFeld5;
        feld5.replace(feld5.find("0.411|0.429") + 6, 5, f.wl);
        testing::DruckBreitenDC mess;
        DruckKontext s;
        s.CreateFonts();
        zeichne(s, mess, kZustandsgrenzenFeld4, feld5);
        const RecordingDC::Record* wl = nullptr;
        for (const auto& r : mess.records())
            if (r.kind == RecordingDC::Kind::Text && r.text == f.text)
                wl = &r;
        ASSERT_TRUE(wl);
        s.raster.SetOffset(0, 23);
        const int rahmen = s.raster.MapX(0); // the frame of the flow chart, the page's left border
        EXPECT_GT(wl->points.front().x, rahmen + 50);
        if (!f.prozent) {
            EXPECT_EQ(wl->reference.x, s.raster.MapX(2) + 250);
        }
    }
}

TEST_F(ZustandsgrenzenSeiteTest, OnlyTheColumnsOfEachTable)
{
    // Values in every one of 16 sub-items: column 15 is never printed, columns 7 to 9 only in
    // the natural water content table, 10 to 14 only in the plastic-limit table.
    std::string zeile;
    for (int s = 0; s < 16; ++s)
        zeile += (s ? "@" : "") + std::string("c") + std::to_string(s);
    drucke(zeile + "|" + zeile + "|" + zeile + "|" + zeile + "|" + zeile, kZustandsgrenzenFeld5);
    for (int s = 0; s < 15; ++s)
        EXPECT_EQ(anzahl("c" + std::to_string(s)), s < 7 ? 5u : 4u) << s;
    EXPECT_EQ(anzahl("c15"), 0u);
}

} // namespace
} // namespace renderer
