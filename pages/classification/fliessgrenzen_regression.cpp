#include "pages/classification/fliessgrenzen_regression.h"

#include <cmath>

namespace pages::classification {

bool CFliessgrenzenRegression::Calc(const std::vector<double>& schlagzahlen, const std::vector<double>& wassergehalte)
{
    const std::size_t n = schlagzahlen.size();
    if (n < 2 || wassergehalte.size() < n) {
        return false;
    }
    double sx = 0, sw = 0, sxx = 0, sxw = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // A count of zero or below has no logarithm: the line would not be finite.
        if (!(schlagzahlen[i] > 0)) {
            return false;
        }
        const double x = std::log10(schlagzahlen[i]);
        const double w = wassergehalte[i];
        sx += x;
        sw += w;
        sxx += x * x;
        sxw += x * w;
    }
    const double anzahl = static_cast<double>(n);
    const double d = anzahl * sxx - sx * sx;
    if (std::fabs(d) < 0.00001) {
        return false;
    }
    const double neuB = (anzahl * sxw - sx * sw) / d;
    const double neuA = sw / anzahl - (neuB * sx) / anzahl;
    if (!std::isfinite(neuA) || !std::isfinite(neuB)) {
        return false;
    }
    a = neuA;
    b = neuB;
    return true;
}

double CFliessgrenzenRegression::GetWassergehalt(double schlagzahl) const
{
    return a + b * std::log10(schlagzahl);
}

double CFliessgrenzenRegression::GetSchlagzahl(double wassergehalt) const
{
    return std::pow(10.0, (wassergehalt - a) / b);
}

} // namespace pages::classification
