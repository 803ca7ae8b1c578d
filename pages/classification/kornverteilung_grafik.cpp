/*
 * Moves the axis bounds and the head flag between a grading-curve text and the values a dialog
 * edits. KornsumGrafikAusText reads them out, BereinigeGrenze and PruefeGrenzen work on what was
 * typed, and KornsumGrafikAnwenden writes them back with an axis list rebuilt by KornsumAchse.
 * PruefeGrenzen may change the lower bound, so it belongs before the writing.
 */
#include "pages/classification/kornverteilung_grafik.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

#include <array>

namespace pages::classification {

namespace {

// Must stay ascending: KornsumAchse takes the first match as the start of the axis and the last as
// its largest size. The texts go into the list as they stand here.
constexpr std::array<const char*, 13> kStandardGroessen{"0.02", "0.063", "0.125", "0.25", "0.5", "1", "2",
                                                        "4",    "8",     "22.4",  "32",   "63",  "90"};

std::string letztesElement(const std::string& liste)
{
    const auto at = liste.rfind('@');
    return at == std::string::npos ? liste : liste.substr(at + 1);
}

} // namespace

KornsumGrafik KornsumGrafikAusText(const std::string& kurvenText)
{
    const std::string achse = common::GetToken(kurvenText, '|', 0);
    KornsumGrafik g;
    g.von = common::GetToken(achse, '@', 0);
    g.bis = letztesElement(achse);
    g.kopf = common::GetToken(kurvenText, '|', 8) == "1";
    return g;
}

std::string KornsumAchse(const std::string& von, const std::string& bis)
{
    const double untere = common::ParseDouble(von);
    const double obere = common::ParseDouble(bis);
    // The small margin lets a bound that equals a standard size count as inside despite the strict
    // comparisons.
    const double lo = untere - 0.00001;
    const double hi = obere + 0.00001;
    std::string liste;
    for (const char* groesse : kStandardGroessen) {
        const double v = common::ParseDouble(groesse);
        if (lo < v && v < hi) {
            if (liste.empty() && v - untere > 0.0001) {
                liste = von + "@";
            }
            liste += groesse;
            liste += '@';
        }
    }
    // Bounds with no standard size between them: the axis runs from the one to the other
    // (rather than from an empty first value, which would start it at 0.001 mm).
    if (liste.empty()) {
        liste = von;
    }
    // The loop leaves a trailing "@", with which letztesElement would return an empty text in the
    // comparison below.
    while (!liste.empty() && liste.back() == '@') {
        liste.pop_back();
    }
    // For 0.001 to 200 the last standard size is 90, so "@200" is added; an upper bound of 63 is
    // already the last entry.
    if (obere - common::ParseDouble(letztesElement(liste)) > 0.001) {
        liste += "@" + bis;
    }
    return liste;
}

bool KornsumGrafikAnwenden(std::string& kurvenText, const KornsumGrafik& grafik)
{
    // Both results are taken before they are combined, because a direct || would skip writing the
    // head once the axis had changed.
    const bool achse = common::SetToken(kurvenText, '|', 0, KornsumAchse(grafik.von, grafik.bis));
    const bool kopf = common::SetToken(kurvenText, '|', 8, grafik.kopf ? "1" : "0");
    return achse || kopf;
}

std::string BereinigeGrenze(const std::string& text)
{
    const std::string punkt = common::ReplaceTextCopy(text, ",", ".");
    // "0,063 mm" becomes "0.063"; a text that starts with a letter becomes empty.
    const auto ende = punkt.find_first_not_of("0123456789.");
    return ende == std::string::npos ? punkt : punkt.substr(0, ende);
}

std::string PruefeGrenzen(KornsumGrafik& grafik)
{
    const double von = common::ParseDouble(grafik.von);
    const double bis = common::ParseDouble(grafik.bis);
    // Written as a negation so that equal bounds and a value that is not a number are refused too.
    if (!(von < bis)) {
        return kBisNichtUeberVon;
    }
    if (bis >= 1000.0) {
        return kBisZuGross;
    }
    if (von < 0.0000001) {
        grafik.von = "0.00001";
    }
    return {};
}

bool KopfBrauchtStandard(const KornsumGrafik& grafik)
{
    // The bounds are compared as texts, so "200.0" counts as different from the standard "200".
    return grafik.kopf && (grafik.von != kStandardVon || grafik.bis != kStandardBis);
}

std::string KopfFrage()
{
    return std::string("Der Diagrammkopf kann nur bei der Standardskalierung der\nx-Achse (von ") + kStandardVon +
           " mm bis " + kStandardBis + " mm)  dargestellt werden.\nSollen die Standardwerte gesetzt werden?";
}

} // namespace pages::classification
