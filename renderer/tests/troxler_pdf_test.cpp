#include "renderer/tests/pdf_druck.h"
#include "renderer/tests/verdichtung_beispiel.h"
#include "renderer/troxler_seite.h"

#include <gtest/gtest.h>

namespace renderer {
namespace {

TEST(TroxlerPdfTest, PrintsThePageToPdf)
{
    registerTroxlerSeite();
    auto versuch = testing::troxlerBeispiel();
    // For a person to look at: set LOR_TROXLER_PAGE_PNG to the PNG file wanted.
    EXPECT_EQ(testing::druckePdf(*versuch, "LOR_TROXLER_PAGE_PNG"), 1);
}

} // namespace
} // namespace renderer
