#include "pages/classification/korndichte_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"

#include <cmath>
#include <optional>

namespace pages::classification {

namespace {

// Stored item of field 2 for each row; -1 for the computed rows.
constexpr std::array<int, kKorndichteZeilen> kFeld2Item{0, 1, 2, 3, -1, 4, 5, -1};
// The rows that travel through the clipboard, in line order.
constexpr std::array<int, 5> kZwischenablageZeilen{kKdMasseKolben, kKdVolumen, kKdTemperatur, kKdMasseProbe,
                                                   kKdMasseWasser};

// Whether the denominator V - (m3 - m2) / rhoW is exactly zero, that is V * rhoW = m3 - m2. V, m2
// and m3 have two decimals and rhoW six, so this is decided in whole numbers; the quotient in
// floating point leaves some 1e-14 where the sample takes no volume, which would give a grain
// density of 1e15 and more, counted in the mean. No answer when a value is no such number.
std::optional<bool> nennerExaktNull(double v, double m2, double m3, double rhoW)
{
    const auto v100 = common::GanzeEinheiten(v, 2);
    const auto m2100 = common::GanzeEinheiten(m2, 2);
    const auto m3100 = common::GanzeEinheiten(m3, 2);
    const auto r = common::GanzeEinheiten(rhoW, 6);
    if (!v100 || !m2100 || !m3100 || !r)
        return std::nullopt;
    __extension__ typedef __int128 Ganz;
    return Ganz(*v100) * *r == (Ganz(*m3100) - *m2100) * 1000000;
}

} // namespace

double KorndichteWasserdichte(double t)
{
    return 0.999847509725 + 0.00006253924 * t - 0.000008211847 * t * t + 0.00000004894 * t * t * t;
}

void CalcKorndichteWerte(KorndichteDaten& d)
{
    using common::ParseDouble;
    d.mittelwert.clear();
    int anzahl = 0;
    double summe = 0.0;
    for (auto& s : d.werte) {
        for (int z : {kKdMasseKolben, kKdVolumen, kKdMasseProbe, kKdMasseWasser})
            s[z] = common::NormalizeZahl(s[z], 2);
        s[kKdTemperatur] = common::NormalizeZahl(s[kKdTemperatur], 1);
        s[kKdWasserdichte].clear();
        s[kKdDichte].clear();
        const double t = ParseDouble(s[kKdTemperatur]);
        if (!(t >= 0.001))
            continue;
        s[kKdWasserdichte] = common::FormatDouble(KorndichteWasserdichte(t), 6);
        const double rhoW = ParseDouble(s[kKdWasserdichte]);
        if (s[kKdMasseKolben].empty() || s[kKdVolumen].empty() || s[kKdMasseProbe].empty() ||
            s[kKdMasseWasser].empty() || rhoW == 0.0)
            continue;
        const double m1 = ParseDouble(s[kKdMasseKolben]);
        const double m2 = ParseDouble(s[kKdMasseProbe]);
        const double m3 = ParseDouble(s[kKdMasseWasser]);
        const double v = ParseDouble(s[kKdVolumen]);
        const double nenner = v - (m3 - m2) / rhoW;
        // A zero denominator has no grain density; it stays out of the mean.
        const std::optional<bool> exaktNull = nennerExaktNull(v, m2, m3, rhoW);
        if (nenner == 0.0 || !std::isfinite(nenner) || exaktNull.value_or(false))
            continue;
        const double rho = (m2 - m1) / nenner;
        if (!std::isfinite(rho))
            continue;
        s[kKdDichte] = common::FormatDouble(rho, 3);
        ++anzahl;
        summe += rho;
    }
    if (anzahl > 0)
        d.mittelwert = common::FormatDouble(summe / anzahl, 3);
}

void LadeKorndichte(KorndichteDaten& d, std::string_view speziell)
{
    for (int c = 0; c < kKorndichteSpalten; ++c)
        for (int z = 0; z < kKorndichteZeilen; ++z)
            if (kFeld2Item[z] >= 0)
                d.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(z)] =
                    common::GetDatenUnterwert(speziell, 2, kFeld2Item[z], c);
}

std::vector<std::string> KorndichteZwischenablage(const KorndichteDaten& d)
{
    std::vector<std::string> zeilen{"1", ""};
    for (int z : kZwischenablageZeilen) {
        std::string zeile;
        for (int c = 0; c < kKorndichteSpalten; ++c)
            zeile += (c ? "|" : "") +
                     base::ZwischenablageWert(d.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(z)]);
        zeilen.push_back(zeile);
    }
    return zeilen;
}

void KorndichteEinfuegen(KorndichteDaten& d, const std::vector<std::string>& zeilen)
{
    if (zeilen.size() < 2 + kZwischenablageZeilen.size())
        return;
    for (std::size_t i = 0; i < kZwischenablageZeilen.size(); ++i)
        for (int c = 0; c < kKorndichteSpalten; ++c)
            d.werte[static_cast<std::size_t>(c)][static_cast<std::size_t>(kZwischenablageZeilen[i])] =
                common::GetToken(zeilen[2 + i], '|', c);
}

} // namespace pages::classification
