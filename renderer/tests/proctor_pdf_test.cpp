#include "common/dib.h"
#include "common/testsupport/bilder.h"
#include "common/testsupport/dateien.h"
#include "renderer/proctor_seite.h"
#include "renderer/tests/pdf_druck.h"
#include "renderer/tests/proctor_beispiel.h"

#include <filesystem>
#include <gtest/gtest.h>

// The printed page with the firm's logo through Qt into a PDF file.
namespace renderer {
namespace {

TEST(ProctorPdfTest, PrintsTheProctorPageToPdf)
{
    const testsupport::TempFolder temp;
    common::CDib logo;
    ASSERT_GT(logo.ReadFromGlobal(testsupport::logoVerlauf(400, 30)), 0u);
    registerProctorSeite();
    auto versuch = testing::proctorBeispiel();
    const auto pdf = temp.path() / "proctor.pdf";
    // For a person to look at: set LOR_PROCTOR_PAGE_PNG to the PNG file wanted.
    EXPECT_EQ(testing::druckePdf(*versuch, pdf, "LOR_PROCTOR_PAGE_PNG", &logo), 1);
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

} // namespace
} // namespace renderer
