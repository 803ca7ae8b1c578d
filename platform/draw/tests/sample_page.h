#pragma once

#include "platform/draw/device_context.h"

namespace platform::testing {

// A small bitmap whose orientation shows: blue top rows, green bottom rows, a red diagonal from
// the top left corner.
Bitmap sampleBitmap();

// One page in 0.01 mm with what printed protocols use: frame and grid lines, a dotted line,
// aligned, rotated and Symbol texts, a word-broken text block, shapes and a stretched bitmap.
void drawSamplePage(DeviceContext& dc);

} // namespace platform::testing
