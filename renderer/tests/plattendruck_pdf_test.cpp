#include "common/dib.h"
#include "common/testsupport/bilder.h"
#include "renderer/plattendruck_seite.h"
#include "renderer/tests/pdf_druck.h"
#include "renderer/tests/plattendruck_beispiel.h"

#include <gtest/gtest.h>

// The printed page with the firm's logo through Qt into a PDF file.
namespace renderer {
namespace {

TEST(PlattendruckPdfTest, PrintsThePlateLoadPageToPdf)
{
    common::CDib logo;
    ASSERT_GT(logo.ReadFromGlobal(testsupport::logoVerlauf(400, 30)), 0u);
    registerPlattendruckSeite();
    auto versuch = testing::plattendruckBeispiel();
    // For a person to look at: set LOR_PLATTENDRUCK_PAGE_PNG to the PNG file wanted.
    EXPECT_EQ(testing::druckePdf(*versuch, "LOR_PLATTENDRUCK_PAGE_PNG", &logo), 1);
}

} // namespace
} // namespace renderer
