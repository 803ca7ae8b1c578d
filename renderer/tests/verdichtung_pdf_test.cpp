#include "renderer/tests/pdf_druck.h"
#include "renderer/tests/verdichtung_beispiel.h"
#include "renderer/verdichtung_seite.h"

#include <gtest/gtest.h>

namespace renderer {
namespace {

TEST(VerdichtungPdfTest, PrintsThePageToPdf)
{
    registerVerdichtungSeite();
    auto versuch = testing::verdichtungBeispiel();
    // For a person to look at: set LOR_VERDICHTUNG_PAGE_PNG to the PNG file wanted.
    EXPECT_EQ(testing::druckePdf(*versuch, "LOR_VERDICHTUNG_PAGE_PNG"), 1);
}

} // namespace
} // namespace renderer
