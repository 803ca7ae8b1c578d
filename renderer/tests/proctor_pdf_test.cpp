#include "common/dib.h"
#include "common/testsupport/bilder.h"
#include "common/testsupport/dateien.h"
#include "platform/paint/font_mapper.h"
#include "platform/paint/printing.h"
#include "renderer/proctor_seite.h"
#include "renderer/protokoll_druck.h"
#include "renderer/tests/proctor_beispiel.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace renderer {
namespace {

namespace fs = std::filesystem;

class ProctorClient : public platform::PrintClient {
public:
    bool preparePrinting(platform::PrintInfo& info) override
    {
        info.maxPage = 1;
        return true;
    }
    void printPage(platform::DeviceContext& dc, platform::PrintInfo&) override
    {
        // The page rectangle the editor's view hands down.
        const platform::DeviceCaps caps = dc.deviceCaps();
        const platform::Rect seite{1500, -500, caps.horzSizeMm * 100 - 500, 400 - caps.vertSizeMm * 100};
        auto versuch = testing::proctorBeispiel();
        versuch->PrintSeite(1, &dc, seite);
    }
};

TEST(ProctorPdfTest, PrintsTheProctorPageToPdf)
{
    platform::FontMapper::loadApplicationFonts();
    const testsupport::TempFolder temp;
    const fs::path& ordner = temp.path();
    common::CDib logo;
    ASSERT_GT(logo.ReadFromGlobal(testsupport::logoVerlauf(400, 30)), 0u);

    const auto vorher = testobjects::setProtokollRendererFactory({});
    registerRenderer({&logo, nullptr, nullptr});
    registerProctorSeite();
    ProctorClient client;
    const fs::path pdf = ordner / "proctor.pdf";
    const auto result = platform::printToPdf(pdf, platform::PrinterDefaults{}, client);
    testobjects::setProtokollRendererFactory(vorher);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result.value(), 1);
    EXPECT_GT(fs::file_size(pdf), 1000u);

    // For a person to look at: set LOR_PROCTOR_PAGE_PNG to the PNG file wanted.
    if (const char* ziel = std::getenv("LOR_PROCTOR_PAGE_PNG");
        ziel != nullptr && std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        const std::string cmd =
            "pdftoppm -r 110 -singlefile -png '" + pdf.string() + "' '" + (ordner / "seite").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        fs::copy_file(ordner / "seite.png", ziel, fs::copy_options::overwrite_existing);
    }
}

} // namespace
} // namespace renderer
