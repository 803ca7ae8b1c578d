#pragma once

#include "testobjects/druck_daten.h"
#include "testobjects/kurven_numerik.h"

#include <array>
#include <string>
#include <string_view>

// Grain-size curves and their evaluation. Sizes are kept as log10 of the size in mm, passing
// values in percent (0 to 100); data texts are Windows-1252 "|" items of "@" lists.
namespace testobjects {

// One grain-size curve: the measured points followed by two spare points (-2, 0) that the
// interpolation reads, and the resampled or interpolated curve.
struct SIEBLINIE {
    Werte x;
    Werte y;
    Werte xKurve;
    Werte yKurve;
    int anzahl = 0;
    double xErster = 0;
    double xLetzter = 0;

    // Sizes in mm and passing values as "@" lists. Sizes not larger than the one before are
    // skipped, and so are sizes of 0 or below and values that are not finite numbers. With
    // nullpunkt the curve is anchored at (0.00099 mm, 0 %) below a first size above 0.001 mm.
    void LoadSieblinie(std::string_view groessen, std::string_view durchgaenge, bool nullpunkt);
};

// The grain-size results; -1 means not determined.
struct KORNKENNWERTE {
    double d10 = -1, d15 = -1, d17 = -1, d30 = -1, d50 = -1, d60 = -1, d85 = -1;
    double kBeyer = -1;
    double kHazen = -1;
    double U = -1;
    double Cc = -1;
    double p0002 = -1, p001 = -1, p02 = -1, p2 = -1, p63 = -1;
    double p0063 = -1;
    double tonanteil = -1;
    double schluffanteil = -1;
    double sandanteil = -1;
    double kiesanteil = -1;
    double steinanteil = -1;
    double langHuder = -1;
    // One per d-value, d10 .. d85: the grain-size page marks values it shows with a "*".
    std::array<bool, 7> sternFlags{};

    // One step of the curve from (logD1, pUnten) to (logD2, pOben): every one of the percentages
    // 10 .. 85 inside [pUnten, pOben] gets its diameter, every fraction limit inside [logD1, logD2)
    // its passing value.
    void CalcKornkennwerteAbschnitt(double logD1, double logD2, double pUnten, double pOben);
    // Shares of the soil fractions and the Lang & Huder value from the passing values.
    void CalcKornanteile();
};

// Items 10 and 12 of a grain-size data text (the sedimentation diameters and their passing
// values, stored from the largest diameter down) in reverse order, each element followed by "@".
void GetSieblinie(const CDruckDaten& daten, std::string& groessen, std::string& durchgaenge);

// Evaluates a grain-size data text: sieve sizes and passing in items 2 and 3, sedimentation
// diameters and passing in items 10 and 12.
void CalcKornkennwerte(std::string_view daten, KORNKENNWERTE* ergebnis);

} // namespace testobjects
