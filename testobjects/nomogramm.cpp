#include "testobjects/nomogramm.h"

#include "common/text_helpers.h"

#include <climits>
#include <cmath>

namespace testobjects {

namespace {

bool eingabeGueltig(double wert)
{
    return std::isfinite(wert) && wert > 1e-7;
}

} // namespace

double BodenaustauschRelation(double ev2Soll, double ev2Unterlage)
{
    const double x = ev2Soll;
    const double y = ev2Unterlage;
    return (8e-6 * x * x + 4e-5 * x - 1.6804) * y + (0.00811 - 2e-5 * x) * y * y +
           (1.267e-5 * x * x * x - 0.00822 * x * x + 1.68053 * x);
}

bool CalcEinbaustaerke(double ev2Soll, double ev2Unterlage, int* einbaustaerke)
{
    if (!eingabeGueltig(ev2Soll) || !eingabeGueltig(ev2Unterlage)) {
        return false;
    }
    const double dicke = std::trunc(BodenaustauschRelation(ev2Soll, ev2Unterlage) + 0.5);
    if (!std::isfinite(dicke) || dicke < INT_MIN || dicke > INT_MAX) {
        return false;
    }
    *einbaustaerke = static_cast<int>(dicke);
    return true;
}

int CalcEv2Soll(double ev2Unterlage, double einbaustaerke)
{
    if (!eingabeGueltig(ev2Unterlage) || !eingabeGueltig(einbaustaerke)) {
        return 5;
    }
    for (int x = 0; x <= 180; ++x) {
        if (BodenaustauschRelation(x, ev2Unterlage) > einbaustaerke) {
            return x - 1;
        }
    }
    return -999;
}

int CalcEv2Unterlage(double ev2Soll, double einbaustaerke)
{
    if (!eingabeGueltig(ev2Soll) || !eingabeGueltig(einbaustaerke)) {
        return 5;
    }
    for (int y = 0; y <= 120; ++y) {
        if (einbaustaerke > std::trunc(BodenaustauschRelation(ev2Soll, y) + 0.5)) {
            return y - 1;
        }
    }
    return 0;
}

std::string CalcBindemittelmenge(double rhoPr, double wOpt, std::string_view wNat, std::string_view temperatur,
                                 std::string_view wasserzugabe, double faktor)
{
    if (rhoPr < 1) {
        return {};
    }
    if (wNat.empty()) {
        return "Wnat?";
    }
    const double wn = common::ParseDouble(wNat);
    const double t = temperatur.empty() ? 15.0 : common::ParseDouble(temperatur);
    if (t < 0) {
        return "zu kalt!";
    }
    const double w = wasserzugabe.empty() ? 0.0 : common::ParseDouble(wasserzugabe);
    const double o = wn + w * 0.001 / rhoPr;
    if (wOpt >= o) {
        return "Wasserzugabe!";
    }
    const double gebunden = wn * 0.001 * t;
    // left: the optimum water content with binder; right: the water content left after the
    // binder has bound its share.
    auto links = [&](double v) { return wOpt - 0.0004 * v * v + 0.015 * v; };
    auto rechts = [&](double v) { return o - (gebunden + 0.009 * wn * v * v + 0.003 * rhoPr * v) * faktor; };

    for (int k = 0; k <= 250; ++k) {
        const double v = k / 10.0;
        if (links(v) > rechts(v)) {
            for (int j = 0; j <= 100; ++j) {
                const double fein = (v - 0.1) + j / 100.0;
                if (links(fein) > rechts(fein)) {
                    return common::formatFixed(fein, 2);
                }
            }
            return "nicht anwendbar";
        }
    }
    return "nicht anwendbar";
}

} // namespace testobjects
