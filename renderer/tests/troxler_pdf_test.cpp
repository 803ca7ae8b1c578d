#include "common/testsupport/dateien.h"
#include "renderer/tests/pdf_druck.h"
#include "renderer/tests/verdichtung_beispiel.h"
#include "renderer/troxler_seite.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace renderer {
namespace {

TEST(TroxlerPdfTest, PrintsThePageToPdf)
{
    const testsupport::TempFolder temp;
    registerTroxlerSeite();
    auto versuch = testing::troxlerBeispiel();
    const auto pdf = temp.path() / "troxler.pdf";
    // For a person to look at: set LOR_TROXLER_PAGE_PNG to the PNG file wanted.
    EXPECT_EQ(testing::druckePdf(*versuch, pdf, "LOR_TROXLER_PAGE_PNG"), 1);
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

} // namespace
} // namespace renderer
