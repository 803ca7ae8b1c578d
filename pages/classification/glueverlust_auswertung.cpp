#include "pages/classification/glueverlust_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"

#include <cmath>

namespace pages::classification {

void CalcGlueverlustWerte(GlueverlustDaten& d)
{
    using common::ParseDouble;
    d.mittelwert.clear();
    int anzahl = 0;
    double summe = 0.0;
    for (auto& s : d.werte) {
        for (int z : {kGvM1, kGvM2, kGvM3})
            s[z] = common::NormalizeZahl(s[z], 2);
        const double m1 = ParseDouble(s[kGvM1]);
        const double m2 = ParseDouble(s[kGvM2]);
        const double m3 = ParseDouble(s[kGvM3]);
        const double m4 = m2 - m3;
        const double md = m2 - m1;
        // m4 = 0.00 (m2 equal to m3) is a result like any other.
        s[kGvM4] = !s[kGvM2].empty() && !s[kGvM3].empty() ? common::FormatErgebnis(m4, 2) : std::string();
        s[kGvVgl].clear();
        if (s[kGvM1].empty() || s[kGvM2].empty() || s[kGvM3].empty() || std::abs(md) < 0.0001)
            continue;
        const double vgl = m4 / md;
        if (!std::isfinite(vgl))
            continue;
        s[kGvVgl] = common::FormatErgebnis(vgl, 3);
        summe += vgl;
        ++anzahl;
    }
    if (anzahl > 0)
        d.mittelwert = common::FormatErgebnis(summe / anzahl, 3);
}

void LadeGlueverlust(GlueverlustDaten& d, std::string_view speziell)
{
    for (int c = 0; c < kGlueverlustSpalten; ++c)
        for (int z = kGvTiegel; z <= kGvM3; ++z)
            d.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(z)] =
                common::GetDatenUnterwert(speziell, 2, z, c);
}

std::vector<std::string> GlueverlustZwischenablage(const GlueverlustDaten& d)
{
    std::vector<std::string> zeilen{"1", ""};
    for (int z : {kGvM1, kGvM2, kGvM3}) {
        std::string zeile;
        for (int c = 0; c < kGlueverlustSpalten; ++c)
            zeile += (c ? "|" : "") +
                     base::ZwischenablageWert(d.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(z)]);
        zeilen.push_back(zeile);
    }
    return zeilen;
}

void GlueverlustEinfuegen(GlueverlustDaten& d, const std::vector<std::string>& zeilen)
{
    if (zeilen.size() < 5)
        return;
    for (int z : {kGvM1, kGvM2, kGvM3})
        for (int c = 0; c < kGlueverlustSpalten; ++c)
            d.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(z)] =
                common::GetToken(zeilen[static_cast<std::size_t>(1 + z)], '|', c);
}

} // namespace pages::classification
