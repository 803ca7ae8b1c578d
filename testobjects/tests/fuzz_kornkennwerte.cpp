// Grain-size and Proctor chart texts come from stored protocols: any bytes must evaluate without
// a crash, and nothing that comes out may be infinite or not a number.
#include "common/text_helpers.h"
#include "testobjects/diagramm_helfer.h"
#include "testobjects/kurven_numerik.h"
#include "testobjects/siebkurve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void endlich(double v)
{
    if (!std::isfinite(v))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    testobjects::KORNKENNWERTE e;
    testobjects::CalcKornkennwerte(text, &e);
    for (double v : {e.d10,           e.d15,        e.d17,        e.d30,         e.d50,      e.d60,
                     e.d85,           e.kBeyer,     e.kHazen,     e.U,           e.Cc,       e.p0002,
                     e.p001,          e.p02,        e.p2,         e.p63,         e.p0063,    e.tonanteil,
                     e.schluffanteil, e.sandanteil, e.kiesanteil, e.steinanteil, e.langHuder})
        endlich(v);

    const platform::Rect plot{1000, 9000, 11000, 1000};
    testobjects::PROCTORSKALA skala;
    if (testobjects::ReadProctorKurve(&plot, text, &skala)) {
        endlich(skala.xScale);
        endlich(skala.yScale);
    }

    // Items 2 and 3 as the points of a Proctor curve, with the spare element the callers add.
    const int n = std::min(common::CountTokens(common::GetToken(text, '|', 2), '@'), 64);
    std::vector<double> w(static_cast<std::size_t>(n) + 1, 0), rho(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i) {
        w[i] = common::ParseDouble(common::GetItemSubItem(text, 2, i));
        rho[i] = common::ParseDouble(common::GetItemSubItem(text, 3, i));
    }
    std::vector<double> x, y;
    testobjects::InterpolateProctorKurve(w, rho, 0, n, 320, 6, x, y);
    if (x.size() != 321 || y.size() != 321)
        std::abort();
    for (std::size_t i = 0; i < x.size(); ++i) {
        endlich(x[i]);
        endlich(y[i]);
    }
    double a0 = 0, a1 = 0, a2 = 0;
    if (testobjects::FitParabel(w, rho, 0, n, &a0, &a1, &a2)) {
        endlich(a0);
        endlich(a1);
        endlich(a2);
    }
    std::vector<double> x1, y1, x2, y2;
    int strecken = 0;
    testobjects::ClipPolylinie(0.1, 0.2, 1.8, 2.1, x, y, 321, x1, y1, x2, y2, strecken);
    for (int k = 1; k <= strecken; ++k) {
        endlich(x1[k]);
        endlich(y1[k]);
        endlich(x2[k]);
        endlich(y2[k]);
    }
    return 0;
}
