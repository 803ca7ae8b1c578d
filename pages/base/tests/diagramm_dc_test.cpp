/*
 * Checks the chart context against a recording device that stores the drawing calls instead of
 * showing them. The fixture gives that device screen resolution, and each test builds a
 * CDiagrammDC over it and reads back its records, selected tools and plot rectangle. The last test
 * also draws a Proctor chart through the context, twice, and compares the two recordings.
 */
#include "common/caption_table.h"
#include "pages/base/diagramm_dc.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/proctor_diagramm.h"

#include <gtest/gtest.h>

namespace pages::base {
namespace {

using platform::RecordingDC;

// A screen at 96 dpi: one pixel is 2540/96 = 26.46 units of 0.01 mm.
RecordingDC::Record ersterSatz(RecordingDC& dc)
{
    // Needs at least one record, so the caller asserts the count first.
    return dc.records().front();
}

class DiagrammDCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from the printer's capabilities and changes only what makes it a screen here: the
        // printer flag and the resolution.
        platform::DeviceCaps bildschirm = RecordingDC::a4Printer();
        bildschirm.isPrinter = false;
        bildschirm.logPixelsX = 96;
        bildschirm.logPixelsY = 96;
        dc.setDeviceCaps(bildschirm);
    }
    RecordingDC dc;
};

TEST_F(DiagrammDCTest, WhiteFramedBackgroundToolsAndPlotArea)
{
    // Unusual tools, so that a restored default could not pass for them at the end.
    const platform::Pen stiftVorher{platform::PenStyle::Dash, 3, platform::rgb(1, 2, 3)};
    const platform::Brush pinselVorher = platform::solidBrush(platform::rgb(9, 9, 9));
    dc.selectPen(stiftVorher);
    dc.selectBrush(pinselVorher);
    {
        CDiagrammDC d(dc, platform::Size{600, 400});
        EXPECT_EQ(dc.mapMode(), platform::MapMode::HiMetric);
        EXPECT_EQ(d.m_fenster, dc.devicePixelsToHiMetric(platform::Size{600, 400}));
        // 600 pixels * 2540 / 96 = 15875; the tolerance of 1 leaves room for rounding.
        EXPECT_NEAR(d.m_fenster.cx, 15875, 1);
        ASSERT_EQ(dc.records().size(), 1u);
        const auto r = ersterSatz(dc);
        EXPECT_EQ(r.kind, RecordingDC::Kind::Rectangle);
        EXPECT_EQ(r.rect, (platform::Rect{0, 0, d.m_fenster.cx, -d.m_fenster.cy}));
        EXPECT_EQ(r.pen, (platform::Pen{platform::PenStyle::Solid, 0, 0}));
        EXPECT_EQ(r.brush, platform::solidBrush(platform::rgb(255, 255, 255)));
        EXPECT_EQ(d.m_rechteck, (platform::Rect{800, -650, d.m_fenster.cx - 500, 1000 - d.m_fenster.cy}));
        EXPECT_EQ(d.m_schrift, (platform::Font{"Tahoma", 300, 0, 1, 1, 400}));
        EXPECT_EQ(d.m_schriftSenkrecht, (platform::Font{"Tahoma", 300, 0, 2700, 1, 400}));
        EXPECT_EQ(d.m_stift, (platform::Pen{platform::PenStyle::Solid, 20, 0}));
        EXPECT_EQ(d.m_stiftPunkt, (platform::Pen{platform::PenStyle::Dot, 1, platform::rgb(160, 160, 160)}));
        // Leaves another tool selected when the scope ends, so the destructor has to put back the
        // earlier pen over a changed selection.
        dc.selectPen(d.m_stift);
    }
    EXPECT_EQ(dc.pen(), stiftVorher);
    EXPECT_EQ(dc.brush(), pinselVorher);
}

TEST_F(DiagrammDCTest, TinyControlStillGetsItsBackground)
{
    // 20 by 30 pixels are about 529 by 794 units: right is 529 - 500 = 29, less than left at 800,
    // and bottom is 1000 - 794 = 206, above top at -650.
    CDiagrammDC d(dc, platform::Size{20, 30});
    EXPECT_LT(d.m_rechteck.right, d.m_rechteck.left);
    EXPECT_GT(d.m_rechteck.bottom, d.m_rechteck.top);
    ASSERT_EQ(dc.records().size(), 1u);
    EXPECT_EQ(dc.records().front().kind, RecordingDC::Kind::Rectangle);
}

TEST_F(DiagrammDCTest, EveryRepaintDrawsTheSameChart)
{
    common::CCaptionTable captions;
    ASSERT_TRUE(captions.Load());
    const char* text = "0.04@0.09@0.14|1.80@1.90@2.00|0.06@0.08@0.11|1.85@1.95@1.88|0.06@0.08@0.11|1.85@1.95@1.88||";
    std::string bilder[2];
    for (std::string& bild : bilder) {
        // Drops the records of the previous pass; otherwise the second dump would hold both
        // drawings.
        dc.clear();
        CDiagrammDC d(dc, platform::Size{700, 500});
        d.m_rechteck = platform::Rect{1500, -500, d.m_fenster.cx - 500, 1300 - d.m_fenster.cy};
        testobjects::DrawProctorDiagramm(d.m_dc, d.m_rechteck, text, &captions, &d.m_stift, 0, &d.m_stiftPunkt,
                                         &d.m_schrift, &d.m_schriftSenkrecht, true);
        bild = dc.dump();
    }
    // Two empty recordings would also be equal, so the size shows first that a chart was drawn.
    EXPECT_GT(bilder[0].size(), 1000u);
    EXPECT_EQ(bilder[0], bilder[1]);
}

} // namespace
} // namespace pages::base
