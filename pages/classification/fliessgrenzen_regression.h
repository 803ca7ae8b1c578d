#pragma once

#include <vector>

// The flow curve of the liquid-limit test: the straight line w = a + b * log10(N) fitted by
// least squares through pairs of blow count N and water content w (w in the unit given,
// percent on the consistency-limits page). Holds only the two coefficients.
namespace pages::classification {

class CFliessgrenzenRegression {
public:
    // Fits the line through the pairs (N[i], w[i]) for every blow count; w must hold at least
    // as many values. False, with a and b unchanged, for fewer than two pairs, (nearly) equal
    // blow counts, a blow count of zero or below, too few water contents or values that give
    // no finite line.
    bool Calc(const std::vector<double>& schlagzahlen, const std::vector<double>& wassergehalte);

    // The water content at a blow count; the liquid limit at N = 25. Valid after a fit.
    double GetWassergehalt(double schlagzahl) const;
    // The blow count at a water content, 10^((w - a) / b). Valid after a fit with b != 0.
    double GetSchlagzahl(double wassergehalt) const;

    double a = 0;
    double b = 0;
};

} // namespace pages::classification
