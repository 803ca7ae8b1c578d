#pragma once

#include "pages/base/ui/tests/programme_lauf.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// The Proctor test as the end-to-end tests type it, in their own and in other types' runs (the
// references of field density and binder quantity, the comparison of curves).
namespace pages::programme {

// Mould A (4000 g, 100 mm, 120 mm, ...), then five specimens column by column: tare 0, 100 g,
// wet 108 to 116 g, mould 4000 g, height 120 mm and the wet masses of mould and specimen given;
// then the grain density 2,65 when asked. With the default masses the dry densities 1.70, 1.80,
// 1.84, 1.80, 1.70 peak at w = 0.120: rho_Pr 1.840.
inline std::vector<std::string>
proctorSchritte(const std::array<std::string, 5>& zylinderFeucht = {"5730.4", "5866.1", "5942.3", "5933.9", "5858.6"},
                bool mitKorndichte = true)
{
    std::vector<std::string> schritte = feldSchritte({{30201, "A"},
                                                      {30202, "4000"},
                                                      {30203, "100"},
                                                      {30204, "120"},
                                                      {30205, "300"},
                                                      {30206, "2500"},
                                                      {30207, "3"},
                                                      {30208, "25"},
                                                      {30209, "20"},
                                                      {30210, "0.1"}});
    const char* feucht[] = {"108", "110", "112", "114", "116"};
    for (int c = 0; c < 5; ++c) {
        const auto spalte = feldSchritte({{40404 + c, "0"},
                                          {40504 + c, "100"},
                                          {40604 + c, feucht[c]},
                                          {40804 + c, "4000"},
                                          {40904 + c, "120"},
                                          {41104 + c, zylinderFeucht[static_cast<std::size_t>(c)]}});
        schritte.insert(schritte.end(), spalte.begin(), spalte.end());
    }
    if (mitKorndichte)
        schritte.push_back("feld 0 41904 2,65");
    return schritte;
}

} // namespace pages::programme
