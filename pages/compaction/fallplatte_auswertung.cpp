/*
 * Evaluates falling weight test points held as texts and converts them to and from clipboard
 * lines. Reading the clipboard fills only the raw values, so BerechneFallplatte has to follow
 * before mean and Evd fit them.
 */
#include "pages/compaction/fallplatte_auswertung.h"

#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"

namespace pages::compaction {

namespace {

// Strips spaces only; tabs stay. A text of nothing but spaces becomes empty.
std::string getrimmt(std::string_view text)
{
    const std::size_t erstes = text.find_first_not_of(' ');
    if (erstes == std::string_view::npos) {
        return {};
    }
    const std::size_t letztes = text.find_last_not_of(' ');
    return std::string(text.substr(erstes, letztes - erstes + 1));
}

// Rows s1, s2, s3 and tv of a point, in the order of the clipboard lines.
template <class Punkt> auto& wert(Punkt& p, int reihe)
{
    // The deduced return type follows the constness of the point, so one function serves both
    // writing the clipboard lines and reading them back.
    switch (reihe) {
    case 0:
        return p.s1;
    case 1:
        return p.s2;
    case 2:
        return p.s3;
    default:
        return p.tv;
    }
}

} // namespace

void BerechneFallplattePunkt(FallplattePunkt& punkt, bool fallgewicht15kg)
{
    punkt.mittel.clear();
    punkt.evd.clear();
    const double s1 = common::ParseZahl(punkt.s1, 3);
    const double s2 = common::ParseZahl(punkt.s2, 3);
    const double s3 = common::ParseZahl(punkt.s3, 3);
    // Called only to normalise the text in place; tv enters no result, and a missing tv does not
    // prevent one.
    common::ParseZahl(punkt.tv, 2);
    // A text that is no finite number normalises to an empty text as well.
    if (punkt.s1.empty() || punkt.s2.empty() || punkt.s3.empty()) {
        return;
    }
    punkt.mittel = common::FormatDouble((s1 + s2 + s3) / 3.0, 3);
    if (punkt.mittel.empty()) {
        return;
    }
    // Evd follows from the mean as written, rounded to three decimals.
    const double mittel = common::ParseDouble(punkt.mittel);
    // Also keeps the division away from zero. A mean of 0.500 gives an Evd of 45.0 with 10 kg and
    // 67.5 with 15 kg.
    if (mittel > 0.001) {
        const double c = fallgewicht15kg ? kFallplatteKonstante15kg : kFallplatteKonstante10kg;
        punkt.evd = common::FormatDouble(c / mittel, 1);
    }
}

void BerechneFallplatte(FallplattePunkte& punkte, bool fallgewicht15kg)
{
    for (FallplattePunkt& p : punkte) {
        BerechneFallplattePunkt(p, fallgewicht15kg);
    }
}

std::string NormalisiereEvdSoll(std::string_view soll)
{
    // A typed " 45,0 " becomes "45.0".
    return getrimmt(common::ReplaceTextCopy(soll, ",", "."));
}

std::string FallplatteAusgleichsmaterial(std::string_view gespeichert)
{
    return gespeichert.empty() ? std::string(kFallplatteAusgleichsmaterial) : std::string(gespeichert);
}

std::vector<std::string> FallplatteZwischenablageZeilen(const FallplattePunkte& punkte)
{
    std::vector<std::string> zeilen;
    for (int block = 0; block < 2; ++block) {
        for (int reihe = 0; reihe < 4; ++reihe) {
            std::string zeile;
            for (int c = 0; c < 5; ++c) {
                if (c > 0) {
                    zeile += '|';
                }
                // Block 1 with c = 2 addresses column 7.
                zeile += base::ZwischenablageWert(wert(punkte[static_cast<std::size_t>(5 * block + c)], reihe));
            }
            zeilen.push_back(std::move(zeile));
        }
    }
    return zeilen;
}

bool LeseFallplatteZwischenablage(const std::vector<std::string>& zeilen, FallplattePunkte& punkte)
{
    if (zeilen.size() < 10) {
        return false;
    }
    for (int block = 0; block < 2; ++block) {
        for (int reihe = 0; reihe < 4; ++reihe) {
            const std::string& zeile = zeilen[static_cast<std::size_t>(2 + 4 * block + reihe)];
            for (int c = 0; c < 5; ++c) {
                wert(punkte[static_cast<std::size_t>(5 * block + c)], reihe) = common::GetToken(zeile, '|', c);
            }
        }
    }
    return true;
}

} // namespace pages::compaction
