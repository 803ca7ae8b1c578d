#include "common/testsupport/dateien.h"
#include "platform/paint/font_mapper.h"
#include "platform/paint/printing.h"
#include "renderer/protokoll_druck.h"
#include "renderer/tests/wasserdlkb_beispiel.h"
#include "renderer/wasserdlkb_seite.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace renderer {
namespace {

namespace fs = std::filesystem;

// Both variants, one page each, as the editor's view hands the page rectangle down.
class WasserdlkbClient : public platform::PrintClient {
public:
    bool preparePrinting(platform::PrintInfo& info) override
    {
        info.maxPage = 2;
        return true;
    }
    void printPage(platform::DeviceContext& dc, platform::PrintInfo& info) override
    {
        const platform::DeviceCaps caps = dc.deviceCaps();
        const platform::Rect seite{1500, -500, caps.horzSizeMm * 100 - 500, 400 - caps.vertSizeMm * 100};
        auto versuch = testing::wasserdlkbBeispiel(info.currentPage == 1 ? 1 : 2);
        versuch->PrintSeite(1, &dc, seite);
    }
};

TEST(WasserdlkbPdfTest, PrintsBothVariantsToPdf)
{
    platform::FontMapper::loadApplicationFonts();
    const testsupport::TempFolder temp;
    const auto vorher = testobjects::setProtokollRendererFactory({});
    registerRenderer({});
    registerWasserdlkbSeite();
    WasserdlkbClient client;
    const fs::path pdf = temp.path() / "wasserdlkb.pdf";
    const auto result = platform::printToPdf(pdf, platform::PrinterDefaults{}, client);
    testobjects::setProtokollRendererFactory(vorher);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result.value(), 2);
    EXPECT_GT(fs::file_size(pdf), 1000u);

    // For a person to look at: set LOR_WASSERDLKB_PAGE_PNG to the PNG file wanted (first page;
    // the second next to it with "-2").
    if (const char* ziel = std::getenv("LOR_WASSERDLKB_PAGE_PNG");
        ziel != nullptr && std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        const std::string cmd =
            "pdftoppm -r 110 -png '" + pdf.string() + "' '" + (temp.path() / "seite").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        fs::copy_file(temp.path() / "seite-1.png", ziel, fs::copy_options::overwrite_existing);
        fs::copy_file(temp.path() / "seite-2.png", std::string(ziel) + "-2.png", fs::copy_options::overwrite_existing);
    }
}

} // namespace
} // namespace renderer
