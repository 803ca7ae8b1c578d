#include "common/caption_table.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(CaptionTable, LookupsByKeyAndItem)
{
    CCaptionTable t;
    EXPECT_EQ(t.GetItem("DICHTE_TROCKEN", 0), "FEHLER");
    ASSERT_TRUE(t.Load());
    struct Case {
        const char* key;
        int item;
        const char* expected;
    };
    const Case cases[] = {
        {"DICHTE_TROCKEN", 1, "<fs>r<fn><t>d"},
        {"DICHTE_TROCKEN", 3, "%.1f"},
        {"DICHTE_TROCKEN", 2, "[g/cm\xb3]"},
        {"DIN_Proctor", 0, " Proctorversuch nach DIN 18127"},
        {"DIN_Fallplatte15kg", 0, " Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3 (15kg)"},
        {"KOPFBLOCK1", 7, ""},
        {"KOPFBLOCK1", 8, "Protokoll Nr."},
        {"KOPFBLOCK1", 12,
         "Pr\xfc"
         "fer"},
        {"KOPFBLOCK1", 16, ""},
        {"KOPFBLOCK1", 20, ""},
        {"KOPFBLOCK0", 0, "Bauma\xdfnahme"},
        {"DIA_ACHS_BESCHR_WASSDLK", 2, "Zeit [ h ]"},
        {"DIA_ACHS_BESCHR_WASSDLK", 3, ""},
        {"DIA_ACHS_BESCHR_RAMMSONDE", 0, "Schl\xe4ge f\xfcr 0,1m Eindringtiefe  N10"},
        {"DIA_ACHS_BESCHR_PLATTENDR", 0, "Normalspannung [MN/m\xb2]"},
        {"UEBERKORN_ANTEIL", 1, "\xfc"},
        {"L\xc4NGE", 0, "L\xe4nge"},
        {"S\xc4TTIGUNGSZAHL", 3, "%.1f"},
        {"dichte_trocken", 0, "FEHLER"},
        {"", 0, "FEHLER"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.GetItem(c.key, c.item), c.expected) << c.key << " " << c.item;
    }
}

} // namespace
} // namespace common
