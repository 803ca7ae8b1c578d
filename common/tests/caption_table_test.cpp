/*
 * Checks caption lookups by key and item number against a fixed list of expected texts, first on
 * an empty table and then on a loaded one.
 */
#include "common/caption_table.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(CaptionTable, LookupsByKeyAndItem)
{
    CCaptionTable t;
    // Before Load a lookup answers "FEHLER", even for a key that the loaded table knows.
    EXPECT_EQ(t.GetItem("DICHTE_TROCKEN", 0), "FEHLER");
    ASSERT_TRUE(t.Load());
    struct Case {
        const char* key;
        int item;
        const char* expected;
    };
    // An item that is blank under a known key gives "", while an unknown key gives "FEHLER". The
    // lower-case key shows that case matters, and keys with umlauts are looked up in Windows-1252.
    const Case cases[] = {
        {"DICHTE_TROCKEN", 1, "<fs>r<fn><t>d"},
        {"DICHTE_TROCKEN", 3, "%.1f"},
        {"DICHTE_TROCKEN", 2, cp1252<"[g/cm³]">},
        {"DIN_Proctor", 0, " Proctorversuch nach DIN 18127"},
        {"DIN_Fallplatte15kg", 0, " Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3 (15kg)"},
        {"KOPFBLOCK1", 7, ""},
        {"KOPFBLOCK1", 8, "Protokoll Nr."},
        {"KOPFBLOCK1", 12, cp1252<"Prüfer">},
        {"KOPFBLOCK1", 16, ""},
        {"KOPFBLOCK1", 20, ""},
        {"KOPFBLOCK0", 0, cp1252<"Baumaßnahme">},
        {"DIA_ACHS_BESCHR_WASSDLK", 2, "Zeit [ h ]"},
        {"DIA_ACHS_BESCHR_WASSDLK", 3, ""},
        {"DIA_ACHS_BESCHR_RAMMSONDE", 0, cp1252<"Schläge für 0,1m Eindringtiefe  N10">},
        {"DIA_ACHS_BESCHR_PLATTENDR", 0, cp1252<"Normalspannung [MN/m²]">},
        {"UEBERKORN_ANTEIL", 1, cp1252<"ü">},
        {cp1252<"LÄNGE">, 0, cp1252<"Länge">},
        {cp1252<"SÄTTIGUNGSZAHL">, 3, "%.1f"},
        {"dichte_trocken", 0, "FEHLER"},
        {"", 0, "FEHLER"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.GetItem(c.key, c.item), c.expected) << c.key << " " << c.item;
    }
}

} // namespace
} // namespace common
