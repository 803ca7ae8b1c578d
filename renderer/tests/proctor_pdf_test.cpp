#include "common/dib.h"
#include "common/testsupport/bilder.h"
#include "renderer/proctor_seite.h"
#include "renderer/tests/pdf_druck.h"
#include "renderer/tests/proctor_beispiel.h"

#include <gtest/gtest.h>

// The printed page with the firm's logo through Qt into a PDF file.
namespace renderer {
namespace {

TEST(ProctorPdfTest, PrintsTheProctorPageToPdf)
{
    common::CDib logo;
    ASSERT_GT(logo.ReadFromGlobal(testsupport::logoVerlauf(400, 30)), 0u);
    registerProctorSeite();
    auto versuch = testing::proctorBeispiel();
    // For a person to look at: set LOR_PROCTOR_PAGE_PNG to the PNG file wanted.
    EXPECT_EQ(testing::druckePdf(*versuch, "LOR_PROCTOR_PAGE_PNG", &logo), 1);
}

} // namespace
} // namespace renderer
