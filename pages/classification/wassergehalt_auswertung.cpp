/*
 * Turns the stored texts of an oven-drying test into water contents and moves its masses to and
 * from the clipboard. LadeWassergehalt fills the inputs, CalcWassergehaltWerte then rewrites them
 * in normalised form and derives the results from them. Loading and pasting leave the computed
 * texts untouched, so the calculation has to run after either one.
 */
#include "pages/classification/wassergehalt_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"
#include "platform/core/cp1252_literal.h"

#include <cmath>

namespace pages::classification {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kGespeichert = "#CRLF#";
constexpr std::size_t kZeilenLaenge = 250;

std::string ohneRaender(const std::string& text)
{
    const std::size_t a = text.find_first_not_of(" \t\r\n\v\f");
    if (a == std::string::npos)
        return {};
    const std::size_t b = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(a, b - a + 1);
}

} // namespace

// An index outside 0 to 2 is clamped to the nearest column, so the array access stays in range.
const std::string& WassergehaltStandardUeberschrift(int spalte)
{
    static const std::array<std::string, kWassergehaltTexte> kStandard{"Station / Profil", cp1252<"Schicht / Höhe">,
                                                                       "Lage zur Achse"};
    return kStandard[static_cast<std::size_t>(spalte < 0 ? 0 : spalte > 2 ? 2 : spalte)];
}

std::string ZweiZeilig(const std::string& text)
{
    // The lines as the edit counts them: a line ends at CR LF (or a lone LF).
    std::array<std::string, 2> zeilen;
    std::size_t start = 0;
    // A text ending in LF puts start exactly at text.size(), where find and substr are still valid
    // and give an empty second line.
    for (std::size_t i = 0; i < zeilen.size() && start <= text.size(); ++i) {
        const std::size_t ende = text.find('\n', start);
        std::string zeile = text.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        // The cut comes before the trimming, so leading blanks count towards the 250 characters.
        zeilen[i] = ohneRaender(zeile.substr(0, kZeilenLaenge));
        if (ende == std::string::npos)
            break;
        start = ende + 1;
    }
    std::string ergebnis = zeilen[0] + kCrLf + zeilen[1];
    const std::size_t b = ergebnis.find_last_not_of(" \t\r\n\v\f");
    // With an empty second line this also removes the CR LF just added. An empty first line keeps
    // its break, so the second text stays on line two.
    ergebnis.erase(b == std::string::npos ? 0 : b + 1);
    return ergebnis;
}

std::string ZeilenumbruchSpeichern(const std::string& text)
{
    return common::ReplaceTextCopy(text, kCrLf, kGespeichert);
}

std::string ZeilenumbruchLaden(const std::string& text)
{
    return common::ReplaceTextCopy(text, kGespeichert, kCrLf);
}

void LadeWassergehalt(WassergehaltDaten& d, std::string_view speziell)
{
    for (int i = 0; i < kWassergehaltTexte; ++i) {
        std::string& u = d.ueberschriften[static_cast<std::size_t>(i)];
        // Items 0 to 5 of the field are cell lists with one entry per row; the headings follow as
        // single values from item 6.
        u = common::GetDatenWert(speziell, 2, 6 + i);
        if (u.empty())
            u = WassergehaltStandardUeberschrift(i);
    }
    for (int r = 0; r < kWassergehaltZeilen; ++r) {
        WassergehaltZeile& z = d.zeilen[static_cast<std::size_t>(r)];
        const auto zelle = [&speziell, r](int c) {
            return ZeilenumbruchLaden(common::GetDatenUnterwert(speziell, 2, c, r));
        };
        for (int c = 0; c < kWassergehaltTexte; ++c)
            z.texte[static_cast<std::size_t>(c)] = zelle(c);
        z.tara = zelle(3);
        z.feucht = zelle(4);
        z.trocken = zelle(5);
    }
}

void CalcWassergehaltWerte(WassergehaltDaten& d)
{
    using common::ParseDouble;
    d.mittelwert.clear();
    int anzahl = 0;
    double summe = 0.0;
    for (WassergehaltZeile& z : d.zeilen) {
        z.w.clear();
        for (std::string& t : z.texte)
            t = ZweiZeilig(t);
        // Rounding before parsing makes the result agree with the masses shown.
        for (std::string* masse : {&z.tara, &z.feucht, &z.trocken})
            *masse = common::NormalizeZahl(*masse, 1);
        if (z.tara.empty() || z.feucht.empty() || z.trocken.empty())
            continue;
        const double tara = ParseDouble(z.tara);
        const double mf = ParseDouble(z.feucht) - tara;
        const double md = ParseDouble(z.trocken) - tara;
        // The negated comparison also rejects NaN, and a dry mass of practically zero never
        // becomes a divisor.
        if (!(std::abs(md) > 0.00001))
            continue;
        // Masses 10.0, 32.0 and 30.0 give mf = 22 and md = 20, hence w = 2 / 20 = 0.1.
        const double w = (mf - md) / md;
        if (!std::isfinite(w))
            continue;
        z.w = common::FormatErgebnis(w, 3);
        // Skipped rows never get here, so they don't pull the mean towards zero.
        ++anzahl;
        summe += w;
    }
    if (anzahl > 0)
        d.mittelwert = common::FormatErgebnis(summe / anzahl, 3);
}

std::vector<std::string> WassergehaltZwischenablage(const WassergehaltDaten& d)
{
    std::vector<std::string> zeilen{"1", "", "", ""}; // the format version
    for (int r = 0; r < kWassergehaltZeilen; ++r) {
        const WassergehaltZeile& z = d.zeilen[static_cast<std::size_t>(r)];
        const char* trenner = r ? "|" : "";
        zeilen[1] += trenner + base::ZwischenablageWert(z.tara);
        zeilen[2] += trenner + base::ZwischenablageWert(z.feucht);
        zeilen[3] += trenner + base::ZwischenablageWert(z.trocken);
    }
    return zeilen;
}

void WassergehaltEinfuegen(WassergehaltDaten& d, const std::vector<std::string>& zeilen)
{
    if (zeilen.size() < 4)
        return;
    for (int r = 0; r < kWassergehaltZeilen; ++r) {
        WassergehaltZeile& z = d.zeilen[static_cast<std::size_t>(r)];
        z.tara = common::GetToken(zeilen[1], '|', r);
        z.feucht = common::GetToken(zeilen[2], '|', r);
        z.trocken = common::GetToken(zeilen[3], '|', r);
    }
}

} // namespace pages::classification
