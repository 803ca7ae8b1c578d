/*
 * Checks a table with built-in rows that is empty until Load. Rows can be read by index, or Select
 * makes one of them current by id and variant, and the getters without an index then answer from
 * it.
 */
#include "common/versuchsarten.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(Versuchsarten, LoadFillsTheBuiltInRowsOnce)
{
    CVersuchsarten v;
    EXPECT_EQ(v.GetCount(), 0);
    EXPECT_TRUE(v.Load());
    // Loading again succeeds but must not append the rows a second time; the count stays at 22.
    EXPECT_TRUE(v.Load());
    ASSERT_EQ(v.GetCount(), 22);
    EXPECT_EQ(v.GetIdAt(0), "1000");
    EXPECT_EQ(v.GetKuerzelAt(0), "KV");
    EXPECT_EQ(v.GetTitelAt(0), cp1252<"Bestimmung der Korngrößenverteilung">);
    EXPECT_EQ(v.GetIdAt(17), "1017");
    EXPECT_EQ(v.GetVarianteAt(17), "1");
    EXPECT_EQ(v.GetDruckTitelAt(17), cp1252<"Bestimmung des Wasserdurchlässigkeitsbeiw.">);
    // An index is not the id minus 1000: 1017 has two rows and 1019 none, so the last row, 21,
    // holds 1020. One index further gives an empty text.
    EXPECT_EQ(v.GetIdAt(21), "1020");
    EXPECT_EQ(v.GetIdAt(22), "");
    ASSERT_TRUE(v.Select("1017", 1));
    EXPECT_EQ(v.GetName(), cp1252<"Wasserdurchlässigkeitsbeiwert k">);
}

TEST(Versuchsarten, SelectNarrowsByVariantOnlyForTheTwoVariantTypes)
{
    struct Case {
        const char* id;
        int variante;
        bool found;
        const char* kuerzel;
        const char* name;
        const char* variantText;
    };
    // For 1017 the variant decides: 2 gives the second row, 0 falls back to variant 1, and 3 finds
    // nothing. 1005 ignores the variant, so 7 still finds its row with "1".
    const Case cases[] = {
        {"1017", 2, true, "WD", cp1252<"Wasserdurchlässigkeitsbeiwert v">, "2"},
        {"1017", 0, true, "WD", cp1252<"Wasserdurchlässigkeitsbeiwert k">, "1"},
        {"1017", 1, true, "WD", cp1252<"Wasserdurchlässigkeitsbeiwert k">, "1"},
        {"1017", 3, false, "", "", ""},
        {"1018", 2, true, "GP", "Proctorversuche vergleichen", "2"},
        {"1005", 7, true, "LP", "Lastplatte", "1"},
        {"1002", 0, true, "D_", "Verdichtung", "1"},
        {"1013", 1, true, "GV", cp1252<"Glühverlust">, "1"},
        {"9001", 1, false, "", "", ""},
        {"1019", 0, false, "", "", ""},
        {"", 0, false, "", "", ""},
    };
    CVersuchsarten v;
    ASSERT_TRUE(v.Load());
    for (const Case& c : cases) {
        // A failed selection after a good one leaves nothing of the earlier row.
        ASSERT_TRUE(v.Select("1000", 1));
        EXPECT_EQ(v.Select(c.id, c.variante), c.found) << c.id << "/" << c.variante;
        EXPECT_EQ(v.GetKuerzel(), c.kuerzel) << c.id;
        EXPECT_EQ(v.GetName(), c.name) << c.id;
        EXPECT_EQ(v.GetVariante(), c.variantText) << c.id;
        EXPECT_EQ(v.GetId(), c.found ? c.id : "") << c.id;
    }
}

} // namespace
} // namespace common
