/*
 * Reads the curve points and three values of a protocol out of its daten_speziell text and keeps
 * no state between calls. LeseKornverteilPunkte() fills one fixed array through fuegeAn(), first
 * from the joined points and then from the sieve rows. The sieve rows and LeseKornverteilWerte()
 * get their cells through GetTabellenZelle().
 */
#include "pages/classification/kornverteil_auswahl.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"

namespace pages::classification {

namespace {

constexpr int kSiebZeilen = 16;
constexpr double kFeinGrenze = 0.125;

// Needs anzahl below kKornverteilPaare, which both calling loops test first. With anzahl at 3 the
// point goes to slots 6 and 7.
void fuegeAn(KornverteilPunkte& p, std::string weite, std::string durchgang)
{
    const auto k = static_cast<std::size_t>(p.anzahl);
    p.punkte[2 * k] = std::move(weite);
    p.punkte[2 * k + 1] = std::move(durchgang);
    ++p.anzahl;
}

} // namespace

std::string GetTabellenZelle(std::string_view daten, int feld, int zeile, int spalte)
{
    return common::GetDatenUnterwert(daten, feld, zeile, spalte);
}

KornverteilPunkte LeseKornverteilPunkte(std::string_view datenSpeziell)
{
    KornverteilPunkte p;
    // The joined points (sedimentation and sieving), stored from the finest size upwards.
    const std::string groessen = common::GetDatenWert(datenSpeziell, 5, 10);
    const std::string durchgaenge = common::GetDatenWert(datenSpeziell, 5, 12);
    for (int u = common::CountTokens(groessen, '@') - 1; u >= 0 && p.anzahl < kKornverteilPaare; --u) {
        std::string weite = common::GetToken(groessen, '@', u);
        if (weite.empty()) {
            continue;
        }
        std::string durchgang = common::GetToken(durchgaenge, '@', u);
        if (!durchgang.empty()) {
            fuegeAn(p, std::move(weite), std::move(durchgang));
        }
    }
    // A single point is no curve.
    const bool verbunden = p.anzahl >= 2;
    // Dropping a lone point also sets anzahl back to 0, so the sieve rows start at pair 0 and none
    // is filtered by size.
    if (!verbunden) {
        p = KornverteilPunkte{};
    }
    for (int j = 0; j < kSiebZeilen && p.anzahl < kKornverteilPaare; ++j) {
        std::string weite = GetTabellenZelle(datenSpeziell, 2, 0, j);
        if (verbunden && common::ParseDouble(weite) <= kFeinGrenze) {
            continue;
        }
        // Sub-item 0 of the print table belongs to the pan, so sieve j has its passing at j + 1.
        fuegeAn(p, std::move(weite), GetTabellenZelle(datenSpeziell, 4, 3, j + 1));
    }
    return p;
}

std::array<std::string, 3> LeseKornverteilWerte(std::string_view datenSpeziell)
{
    return {GetTabellenZelle(datenSpeziell, 4, 15, 11), GetTabellenZelle(datenSpeziell, 4, 15, 14),
            GetTabellenZelle(datenSpeziell, 4, 15, 16)};
}

} // namespace pages::classification
