// The permeability page prints fields 4 and 5 of a stored protocol: any bytes in either must print
// without a crash, and printing twice gives the same page.
#include "platform/draw/recording_dc.h"
#include "renderer/protokoll_druck.h"
#include "renderer/wasserdlkb_seite.h"
#include "testobjects/renderer_seam.h"
#include "testobjects/versuche.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool einmal = [] {
        renderer::registerRenderer({});
        renderer::registerWasserdlkbSeite();
        return true;
    }();
    (void)einmal;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t teil = text.find('\n');
    testobjects::CV_Wasserdlkb versuch(1, testobjects::SeitenVorlagen{});
    versuch.SetPruefartVER(size % 3);
    versuch.SetSpeziellFeld(4, text.substr(0, teil));
    versuch.SetSpeziellFeld(5, teil == std::string::npos ? std::string() : text.substr(teil + 1));
    platform::RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    versuch.PrintSeite(1, &dc, platform::Rect{1500, -500, 20500, -29300});
    const std::string erst = dc.dump();
    dc.clear();
    versuch.PrintSeite(1, &dc, platform::Rect{1500, -500, 20500, -29300});
    if (dc.dump() != erst)
        std::abort();
    return 0;
}
