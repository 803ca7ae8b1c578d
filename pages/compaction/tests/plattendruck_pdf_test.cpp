/*
 * Prints one sample plate load protocol to a PDF and checks the page count and a minimum file
 * size, not the drawn content. The sample readings are evaluated and stored in a test object,
 * which the print client builds when a page is requested and draws on the printer's device
 * context. The logo and the layouts have to be registered before printing starts. The renderer
 * factory is shared beyond this test, so the test swaps it and puts it back.
 */
#include "common/dib.h"
#include "common/testsupport/dateien.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "pages/compaction/plattendruck_seite.h"
#include "pages/compaction/tests/proctor_beispiel.h"
#include "platform/paint/font_mapper.h"
#include "platform/paint/printing.h"
#include "renderer/protokoll_druck.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace pages::compaction {
namespace {

using renderer::CProtokollDruck;
using renderer::registerRenderer;

namespace fs = std::filesystem;

// A 24-bit BMP file image with a colour ramp, standing in for the firm logo.
std::string logoBild(int w, int h)
{
    // BMP rows are padded to a multiple of 4 bytes: w = 5 needs 15 bytes and takes 16, w = 400
    // takes exactly 1200.
    const int zeile = (w * 3 + 3) / 4 * 4;
    const auto pixel = static_cast<std::uint32_t>(zeile * h);
    std::string b = "BM";
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    // Pixel data starts after the 14-byte file header and the 40-byte info header; 400 x 30 pixels
    // give 54 + 36000 = 36054 bytes.
    u32(54 + pixel);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(w));
    u32(static_cast<std::uint32_t>(h));
    u16(1);
    u16(24);
    // Zero in these six fields means uncompressed, no stated image size or resolution, and no
    // palette.
    for (int i = 0; i < 6; ++i) {
        u32(0);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < zeile; ++x) {
            // Bytes are in blue, green, red order. Green climbs from 120 to 219 at w = 400, so it
            // stays within a byte; padding bytes run through the same formula.
            const int px = x / 3;
            b.push_back(static_cast<char>(x % 3 == 0 ? 200 : x % 3 == 1 ? 120 + 100 * px / w : 40));
        }
    }
    return b;
}

// A plate load test as the page stores it: eight first-loading steps from 0, an unloading of
// three steps, four second-loading steps, device data and targets.
std::unique_ptr<testobjects::CV_plattendruck> plattendruckBeispiel()
{
    auto versuch = std::make_unique<testobjects::CV_plattendruck>();
    versuch->SetAllgemeinWert(0, 1, " Plattendruckversuch nach DIN 18134");
    for (int i = 0; i < 16; ++i) {
        versuch->SetAllgemeinWert(1, i, testing::kKopfdaten[i]);
    }
    versuch->SetAllgemeinWert(2, 1, "Planum, Schotter 0/32 eingebaut");
    LastPDaten d;
    d.m_faktor = "1.0";
    d.m_durchmesser = "300";
    const char* erst[][2] = {{"0", "0"},      {"0.08", "62"},  {"0.16", "118"}, {"0.24", "168"},
                             {"0.32", "212"}, {"0.40", "250"}, {"0.45", "272"}, {"0.5", "292"}};
    for (int r = 0; r < 8; ++r) {
        d.block(kErstbelastung)[static_cast<std::size_t>(r)] = {erst[r][0], erst[r][1], ""};
    }
    const char* ent[][2] = {{"0.25", "240"}, {"0.125", "215"}, {"0", "175"}};
    for (int r = 0; r < 3; ++r) {
        d.block(kEntlastung)[static_cast<std::size_t>(r)] = {ent[r][0], ent[r][1], ""};
    }
    const char* zweit[][2] = {{"0.08", "190"}, {"0.16", "203"}, {"0.25", "218"}, {"0.40", "245"}};
    for (int r = 0; r < 4; ++r) {
        d.block(kZweitbelastung)[static_cast<std::size_t>(r)] = {zweit[r][0], zweit[r][1], ""};
    }
    // CalcEv has to run before storing, because it fills the results in d that are saved along
    // with the readings.
    d.CalcEv(versuch.get());
    SpeicherePlattendruck(d, PlattendruckKopf{"Schotter 0/32", "", "PDG 3", "0815", "Messuhr", "M-4", "120", "2.5"},
                          *versuch);
    // The literals are split after \xdf because a hex escape takes in every hex digit that
    // follows, and the next letter is an "e".
    versuch->SetMassnahmeInfos("Neubau der Ortsumgehung Musterstadt|km 12+400|Landesbetrieb Stra\xdf"
                               "enbau|OU24",
                               "Musterlabor GmbH|Laborstra\xdf"
                               "e 1, 12345 Musterstadt|Tel. 0123 45670|www.musterlabor.de|0");
    return versuch;
}

class PlattendruckClient : public platform::PrintClient {
public:
    bool preparePrinting(platform::PrintInfo& info) override
    {
        info.maxPage = 1;
        return true;
    }
    void printPage(platform::DeviceContext& dc, platform::PrintInfo&) override
    {
        const platform::DeviceCaps caps = dc.deviceCaps();
        // Hundredths of a millimetre with y negative downwards: a sheet of 210 x 297 mm gives
        // right = 21000 - 500 = 20500 and bottom = 400 - 29700 = -29300.
        const platform::Rect seite{1500, -500, caps.horzSizeMm * 100 - 500, 400 - caps.vertSizeMm * 100};
        plattendruckBeispiel()->PrintSeite(1, &dc, seite);
    }
};

TEST(PlattendruckPdfTest, PrintsThePlateLoadPageToPdf)
{
    platform::FontMapper::loadApplicationFonts();
    const testsupport::TempFolder temp;
    const fs::path& ordner = temp.path();
    common::CDib logo;
    ASSERT_GT(logo.ReadFromGlobal(logoBild(400, 30)), 0u);

    // Keeps the previous factory for restoring; the renderer registered next is given the address
    // of the local logo.
    const auto vorher = testobjects::setProtokollRendererFactory({});
    registerRenderer({&logo, nullptr, nullptr});
    registerLayouts();
    PlattendruckClient client;
    const fs::path pdf = ordner / "plattendruck.pdf";
    const auto result = platform::printToPdf(pdf, platform::PrinterDefaults{}, client);
    // Restored before the assertion, since a failing ASSERT_TRUE returns at once and would leave
    // the factory changed for later tests.
    testobjects::setProtokollRendererFactory(vorher);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result.value(), 1);
    EXPECT_GT(fs::file_size(pdf), 1000u);

    // For a person to look at: set LOR_PLATTENDRUCK_PAGE_PNG to the PNG file wanted.
    if (const char* ziel = std::getenv("LOR_PLATTENDRUCK_PAGE_PNG");
        ziel != nullptr && std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        // With -singlefile pdftoppm adds no page number, so the output is exactly seite.png, the
        // name copied below.
        const std::string cmd =
            "pdftoppm -r 110 -singlefile -png '" + pdf.string() + "' '" + (ordner / "seite").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        fs::copy_file(ordner / "seite.png", ziel, fs::copy_options::overwrite_existing);
    }
}

} // namespace
} // namespace pages::compaction
