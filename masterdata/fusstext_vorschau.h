#pragma once

#include "platform/draw/device_context.h"

#include <array>
#include <string>

// The preview of a footer as it is printed at the foot of the protocol pages: a strip 170 mm
// wide and 12 mm high, open at the top, with a band 2 mm high and a divider 129 mm from its
// left end; the two lines of the left part and the two of the right part in Arial or Courier.
// Drawn in 0.01 mm with y upward; texts are Windows-1252.
namespace masterdata {

// The preview fonts: Arial (font 0) and Courier (font 1), cell heights in 0.01 mm.
platform::Font VorschauFont(int schrift);

// Draws into an area of the given size in device pixels, white behind the strip.
void ZeichneFusstextVorschau(platform::DeviceContext& dc, platform::Size flaechePixel,
                             const std::array<std::string, 4>& texte, int schrift);

} // namespace masterdata
