#pragma once

#include "common/dib.h"
#include "common/testsupport/dateien.h"
#include "platform/paint/font_mapper.h"
#include "platform/paint/printing.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/renderer_seam.h"
#include "testobjects/virt_versuch.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A test type's printed page through Qt into a PDF file, as the editor's view prints it: the
// PDF test of a type (<name>_pdf_test.cpp) is a short call of druckePdf.
namespace renderer::testing {

// Prints page 1 of each protocol, one page each, into a PDF file of a temporary folder (the
// firm's logo on them when one is given); a file that holds less than a page's worth fails the
// test. For a person to look at, the pages are also rendered to PNG when the environment
// variable pngVariable names a file and pdftoppm exists: the first page to that file, page n to
// "<file>-<n>.png". The number of pages printed; -1 when printing failed.
inline int druckePdf(const std::vector<testobjects::CVirtVersuch*>& versuche, const char* pngVariable,
                     const common::CDib* logo = nullptr)
{
    class Client : public platform::PrintClient {
    public:
        explicit Client(const std::vector<testobjects::CVirtVersuch*>& v) : m_v(v) {}
        bool preparePrinting(platform::PrintInfo& info) override
        {
            info.maxPage = static_cast<int>(m_v.size());
            return true;
        }
        void printPage(platform::DeviceContext& dc, platform::PrintInfo& info) override
        {
            const platform::DeviceCaps caps = dc.deviceCaps();
            m_v[static_cast<std::size_t>(info.currentPage - 1)]->PrintSeite(
                1, &dc, platform::Rect{1500, -500, caps.horzSizeMm * 100 - 500, 400 - caps.vertSizeMm * 100});
        }

    private:
        const std::vector<testobjects::CVirtVersuch*>& m_v;
    };
    platform::FontMapper::loadApplicationFonts();
    const auto vorher = testobjects::setProtokollRendererFactory({});
    registerRenderer({logo, nullptr, nullptr});
    const testsupport::TempFolder temp;
    const std::filesystem::path pdf = temp / "seite.pdf";
    Client client(versuche);
    const auto result = platform::printToPdf(pdf, platform::PrinterDefaults{}, client);
    testobjects::setProtokollRendererFactory(vorher);
    if (!result.ok())
        return -1;
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    if (const char* ziel = std::getenv(pngVariable);
        ziel != nullptr && std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        const auto stamm = pdf.parent_path() / (pdf.stem().string() + "-seite");
        const bool eine = versuche.size() == 1;
        const std::string cmd = std::string("pdftoppm -r 110 ") + (eine ? "-singlefile " : "") + "-png '" +
                                pdf.string() + "' '" + stamm.string() + "'";
        if (std::system(cmd.c_str()) == 0) {
            for (std::size_t n = 1; n <= versuche.size(); ++n) {
                const std::string png =
                    eine ? stamm.string() + ".png" : stamm.string() + "-" + std::to_string(n) + ".png";
                const std::string nach =
                    n == 1 ? std::string(ziel) : std::string(ziel) + "-" + std::to_string(n) + ".png";
                std::filesystem::copy_file(png, nach, std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
    return result.value();
}

inline int druckePdf(testobjects::CVirtVersuch& versuch, const char* pngVariable, const common::CDib* logo = nullptr)
{
    return druckePdf(std::vector<testobjects::CVirtVersuch*>{&versuch}, pngVariable, logo);
}

} // namespace renderer::testing
