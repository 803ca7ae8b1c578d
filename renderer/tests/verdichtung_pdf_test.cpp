#include "common/testsupport/dateien.h"
#include "renderer/tests/pdf_druck.h"
#include "renderer/tests/verdichtung_beispiel.h"
#include "renderer/verdichtung_seite.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace renderer {
namespace {

TEST(VerdichtungPdfTest, PrintsThePageToPdf)
{
    const testsupport::TempFolder temp;
    registerVerdichtungSeite();
    auto versuch = testing::verdichtungBeispiel();
    const auto pdf = temp.path() / "verdichtung.pdf";
    // For a person to look at: set LOR_VERDICHTUNG_PAGE_PNG to the PNG file wanted.
    EXPECT_EQ(testing::druckePdf(*versuch, pdf, "LOR_VERDICHTUNG_PAGE_PNG"), 1);
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

} // namespace
} // namespace renderer
