/*
 * Checks that CResourceFile reads embedded data with a position like a file, that ownership of the
 * bytes is kept straight when copying, detaching and attaching, and that the demo data include a
 * company logo that loads.
 */
#include "common/dib.h"
#include "measures/beispieldaten.h"
#include "measures/resource_file.h"
#include "measures/tests/test_support.h"

#include <gtest/gtest.h>

namespace measures {
namespace {

TEST(ResourceFileTest, ReadsTheEmbeddedDefaultLogoLikeAFile)
{
    CResourceFile missing;
    EXPECT_EQ(missing.Open(nullptr, "GIBTS_NICHT", "BINARY"), 0);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Read(nullptr, 0), 0u);
    EXPECT_EQ(missing.Seek(0, 0), -1);

    CResourceFile f;
    ASSERT_EQ(f.Open(nullptr, "IDU_BINARY_DEFAULT_SYS", "BINARY"), 1);
    // Without a buffer, Read reports the size and leaves the position alone.
    const std::size_t size = f.Read(nullptr, 0);
    EXPECT_GT(size, 10u);
    EXPECT_EQ(f.GetPosition(), 0u);
    unsigned char buf[10];
    // The result is the full size, not the ten bytes that fit into the buffer, and the position
    // moves to the end.
    EXPECT_EQ(f.Read(buf, sizeof buf), size);
    EXPECT_EQ(f.GetPosition(), size);
    // One past the end is refused and the position stays.
    EXPECT_EQ(f.Seek(1, 1), -1);
    EXPECT_EQ(f.GetPosition(), size);
    EXPECT_EQ(f.Seek(3, 0), 3);
    EXPECT_EQ(f.Seek(-1, 1), 2);
    EXPECT_EQ(f.SeekToEnd(), static_cast<long>(size));

    // Bytes the object owns are duplicated; attached ones, as below, are shared, so they must
    // outlive both objects.
    CResourceFile copy(f);
    EXPECT_EQ(copy.GetPosition(), 0u);
    EXPECT_NE(copy.GetData(), f.GetData());
    std::uint8_t* detached = f.Detach();
    f.Close(); // must not free the detached bytes
    EXPECT_EQ(detached[0], copy.GetData()[0]);
    delete[] detached;

    std::uint8_t mine[4] = {1, 2, 3, 4};
    CResourceFile borrowed;
    borrowed.Attach(mine, 4);
    CResourceFile shared(borrowed);
    EXPECT_EQ(shared.GetData(), mine);
}

TEST(ResourceFileTest, DefaultLogoIsAReadableScrambledBitmap)
{
    const testsupport::TempFolder temp;
    const auto& dir = temp.path();
    std::string fehler;
    ASSERT_TRUE(LegeDemoDatenAn(dir, fehler)) << fehler;
    common::CDib logo;
    EXPECT_TRUE(common::LoadFirmenlogo(logo, dir));
    EXPECT_GT(logo.GetWidth(), 100);
    EXPECT_EQ(std::filesystem::file_size(dir / "data" / "massnahmen" / "B27_Ortsumgehung.lor") > 12892, true);
}

} // namespace
} // namespace measures
