#include "pages/classification/terzaghi_kornverteil_punkte.h"

namespace pages::classification {

TerzaghiKornverteilung LeseTerzaghiKornverteilung(std::string_view spez)
{
    const KornverteilPunkte gelesen = LeseKornverteilPunkte(spez);
    TerzaghiKornverteilung kurve;
    kurve.anzahl = gelesen.anzahl;
    for (int k = 0; k < gelesen.anzahl; ++k) {
        const auto i = static_cast<std::size_t>(k);
        kurve.punkte[i] = {gelesen.punkte[2 * i], gelesen.punkte[2 * i + 1]};
    }
    std::array<std::string, 3> werte = LeseKornverteilWerte(spez);
    kurve.d15 = std::move(werte[0]);
    kurve.d50 = std::move(werte[1]);
    kurve.d85 = std::move(werte[2]);
    return kurve;
}

} // namespace pages::classification
