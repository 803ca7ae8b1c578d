#include "pages/classification/kalkgehalt_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"

#include <cmath>

namespace pages::classification {

namespace {

constexpr std::array<int, 5> kEingabeStellen{2, 1, 2, 2, 2};

std::string zahl(double wert, int stellen)
{
    return common::FormatErgebnis(wert, stellen);
}

} // namespace

void CalcKalkgehaltWerte(KalkgehaltDaten& d)
{
    using common::ParseDouble;
    d.mittelwert.clear();
    double summe = 0.0;
    int anzahl = 0;
    for (auto& s : d.werte) {
        for (int k = kCaTrockenmasse; k <= kCaAblesungEnde; ++k)
            s[k] = common::NormalizeZahl(s[k], kEingabeStellen[static_cast<std::size_t>(k)]);
        for (int k = kCaV0; k < kKalkgehaltZeilen; ++k)
            s[k].clear();
        const auto da = [&s](int k) { return !s[static_cast<std::size_t>(k)].empty(); };
        const double md = ParseDouble(s[kCaTrockenmasse]);
        const double t = ParseDouble(s[kCaTemperatur]);
        const double p = ParseDouble(s[kCaLuftdruck]);
        const double teiler = (t + 273) * 100;
        if (!da(kCaTemperatur) || !da(kCaLuftdruck) || teiler == 0.0)
            continue;

        // The final reading: all carbonate.
        const bool ende = da(kCaAblesungEnde);
        const double v0 = ParseDouble(s[kCaAblesungEnde]) * p * 268.4 / teiler;
        const double mCa = v0 * 0.001977 * 2.274;
        if (ende) {
            s[kCaV0] = zahl(v0, 2);
            s[kCaMasseKarbonat] = zahl(mCa, 3);
        }

        // The reading after 30 s: calcite.
        if (!da(kCaAblesung30) || !da(kCaTrockenmasse) || md == 0.0)
            continue;
        const double v0Strich = ParseDouble(s[kCaAblesung30]) * p * 268.4 / teiler;
        const double mCaStrich = v0Strich * 0.001977 * 2.274;
        const double kalzit = mCaStrich / md;
        s[kCaV0Strich] = zahl(v0Strich, 2);
        s[kCaMasseKalzit] = zahl(mCaStrich, 3);
        s[kCaKalzitanteil] = zahl(kalzit, 3);
        if (!ende)
            continue;
        const double kalk = mCa * 100 / md;
        s[kCaDolomitanteil] = zahl(kalk / 100 - kalzit, 3);
        s[kCaKalkgehalt] = zahl(kalk, 1);
        if (s[kCaKalkgehalt].empty())
            continue;
        summe += ParseDouble(s[kCaKalkgehalt]);
        ++anzahl;
    }
    if (anzahl > 0)
        d.mittelwert = zahl(summe / anzahl, 2);
}

void LadeKalkgehalt(KalkgehaltDaten& d, std::string_view speziell)
{
    for (int c = 0; c < kKalkgehaltSpalten; ++c)
        for (int k = 0; k < kKalkgehaltZeilen; ++k)
            d.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] =
                common::GetDatenUnterwert(speziell, 2, k, c);
}

std::vector<std::string> KalkgehaltZwischenablage(const KalkgehaltDaten& d)
{
    std::vector<std::string> zeilen{"1", ""};
    for (int k = kCaTrockenmasse; k <= kCaAblesungEnde; ++k) {
        std::string zeile;
        for (int c = 0; c < kKalkgehaltSpalten; ++c)
            zeile += (c ? "|" : "") +
                     base::ZwischenablageWert(d.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)]);
        zeilen.push_back(zeile);
    }
    return zeilen;
}

void KalkgehaltEinfuegen(KalkgehaltDaten& d, const std::vector<std::string>& zeilen)
{
    if (zeilen.size() < 7)
        return;
    for (int k = kCaTrockenmasse; k <= kCaAblesungEnde; ++k)
        for (int c = 0; c < kKalkgehaltSpalten; ++c)
            d.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] =
                common::GetToken(zeilen[static_cast<std::size_t>(2 + k)], '|', c);
}

} // namespace pages::classification
