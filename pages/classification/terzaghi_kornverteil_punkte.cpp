#include "pages/classification/terzaghi_kornverteil_punkte.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"

namespace pages::classification {

KornverteilPunkte LeseKornverteilPunkte(std::string_view spez)
{
    KornverteilPunkte p;
    const auto hinzu = [&p](std::string groesse, std::string durchgang) {
        p.punkte[static_cast<std::size_t>(p.anzahl++)] = {std::move(groesse), std::move(durchgang)};
    };
    const std::string a = common::GetDatenWert(spez, 5, 10);
    const std::string b = common::GetDatenWert(spez, 5, 12);
    for (int u = common::CountTokens(a, '@') - 1; u >= 0 && p.anzahl < kKornverteilPunkte; --u) {
        std::string groesse = common::GetToken(a, '@', u);
        std::string durchgang = groesse.empty() ? std::string() : common::GetToken(b, '@', u);
        if (!groesse.empty() && !durchgang.empty())
            hinzu(std::move(groesse), std::move(durchgang));
    }
    const bool ersteQuelle = p.anzahl >= 2;
    if (!ersteQuelle) {
        p.punkte = {};
        p.anzahl = 0;
    }
    for (int j = 0; j < 16 && p.anzahl < kKornverteilPunkte; ++j) {
        std::string groesse = common::GetDatenUnterwert(spez, 2, 0, j);
        if (ersteQuelle && common::ParseDouble(groesse) <= 0.125)
            continue;
        hinzu(std::move(groesse), common::GetDatenUnterwert(spez, 4, 3, j + 1));
    }
    p.d15 = common::GetDatenUnterwert(spez, 4, 15, 11);
    p.d50 = common::GetDatenUnterwert(spez, 4, 15, 14);
    p.d85 = common::GetDatenUnterwert(spez, 4, 15, 16);
    return p;
}

} // namespace pages::classification
