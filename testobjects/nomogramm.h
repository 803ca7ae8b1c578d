#pragma once

#include <string>
#include <string_view>

// The soil-replacement relation between the Ev2 to be reached on a replacement layer, the Ev2
// of the subgrade (both MN/m²) and the layer's thickness (cm), and the binder recommendation for
// soil stabilisation. Free functions without state; texts are Windows-1252.
namespace testobjects {

// Required thickness in cm for the target Ev2 x on a subgrade Ev2 y.
double BodenaustauschRelation(double ev2Soll, double ev2Unterlage);

// The thickness, rounded to whole cm. False (out untouched) when an input is not above 1e-7 or
// no thickness can be computed.
[[nodiscard]] bool CalcEinbaustaerke(double ev2Soll, double ev2Unterlage, int* einbaustaerke);

// The target Ev2 a layer of that thickness reaches; 5 for an input not above 1e-7; -999 when
// even 180 MN/m² are reached.
int CalcEv2Soll(double ev2Unterlage, double einbaustaerke);

// The subgrade Ev2 needed under a layer of that thickness; 5 for an input not above 1e-7; 0
// when none up to 120 MN/m² fits.
int CalcEv2Unterlage(double ev2Soll, double einbaustaerke);

// The binder addition in percent ("%.2f") or one of the answers "", "Wnat?", "zu kalt!",
// "Wasserzugabe!", "nicht anwendbar". The three texts are the page's inputs as typed.
std::string CalcBindemittelmenge(double rhoPr, double wOpt, std::string_view wNat, std::string_view temperatur,
                                 std::string_view wasserzugabe, double faktor);

} // namespace testobjects
