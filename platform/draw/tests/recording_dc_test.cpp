#include "common/testsupport/dateien.h"
#include "platform/core/files.h"
#include "platform/draw/recording_dc.h"
#include "platform/draw/tests/sample_page.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

TEST(RecordingDCTest, SamplePageMatchesGolden)
{
    RecordingDC dc;
    testing::drawSamplePage(dc);
    const Result<void> match = matchGolden(dc.dump(), std::string(LOR_TEST_DATA) + "/sample_page.expected");
    EXPECT_TRUE(match.ok()) << match.error().message;
}

TEST(RecordingDCTest, SamplePageKeepsCoordinatesFontsAndSymbolText)
{
    RecordingDC dc;
    testing::drawSamplePage(dc);
    bool sawRho = false;
    bool sawTurned = false;
    bool sawBitmap = false;
    for (const auto& r : dc.records()) {
        if (r.kind == RecordingDC::Kind::Text && r.font.face == "Symbol" && r.text == "r") {
            sawRho = true;
            EXPECT_EQ(r.reference, (Point{2500, -3000}));
            EXPECT_NE(RecordingDC::describe(r).find("\"ρ\""), std::string::npos);
        }
        if (r.kind == RecordingDC::Kind::Text && r.font.escapement == 900) {
            sawTurned = true;
            EXPECT_EQ(r.points.front(), (Point{3000, -22000}));
        }
        if (r.kind == RecordingDC::Kind::Bitmap) {
            sawBitmap = true;
            EXPECT_EQ(r.rect, (Rect{12000, -14000, 18000, -17000}));
            EXPECT_EQ(r.bitmapSize, (Size{40, 20}));
        }
    }
    EXPECT_TRUE(sawRho);
    EXPECT_TRUE(sawTurned);
    EXPECT_TRUE(sawBitmap);
}

TEST(RecordingDCTest, GoldenMismatchNamesTheLine)
{
    if (const char* update = std::getenv("LOR_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
        GTEST_SKIP() << "golden files are being rewritten";
    }
    const testsupport::TempFolder temp;
    const auto& dir = temp.path();
    const auto file = dir / "x.expected";
    ASSERT_TRUE(writeBinaryFile(file, "a\nb\nc\n").ok());
    const Result<void> r = matchGolden("a\nB\nc\n", file);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("line 2"), std::string::npos) << r.error().message;
    EXPECT_FALSE(matchGolden("a\n", dir / "missing.expected").ok());
}

} // namespace
} // namespace platform
