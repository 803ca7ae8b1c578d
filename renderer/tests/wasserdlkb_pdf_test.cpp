#include "renderer/tests/pdf_druck.h"
#include "renderer/tests/wasserdlkb_beispiel.h"
#include "renderer/wasserdlkb_seite.h"

#include <gtest/gtest.h>

namespace renderer {
namespace {

// Both variants, one page each.
TEST(WasserdlkbPdfTest, PrintsBothVariantsToPdf)
{
    registerWasserdlkbSeite();
    auto konstant = testing::wasserdlkbBeispiel(1);
    auto veraenderlich = testing::wasserdlkbBeispiel(2);
    // For a person to look at: set LOR_WASSERDLKB_PAGE_PNG to the PNG file wanted (first page;
    // the second next to it with "-2").
    EXPECT_EQ(testing::druckePdf({konstant.get(), veraenderlich.get()}, "LOR_WASSERDLKB_PAGE_PNG"), 2);
}

} // namespace
} // namespace renderer
