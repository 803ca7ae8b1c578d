#include "common/pruefarten.h"
#include "common/text_helpers.h"
#include "common/versuchsarten.h"

#include <gtest/gtest.h>
#include <set>

namespace common {
namespace {

TEST(PruefartenTest, ARowForEachOfTheThirtyTestTypesAndForEachCatalogueRow)
{
    std::set<int> arten;
    for (const Pruefart& zeile : Pruefarten()) {
        arten.insert(zeile.pruefart);
        EXPECT_LE(zeile.tabs.size(), 3u) << zeile.pruefart;
        EXPECT_LE(zeile.buttons.size(), 12u) << zeile.pruefart;
        EXPECT_LT(zeile.zwischenablageSeite, int(zeile.tabs.size())) << zeile.pruefart;
    }
    std::set<int> erwartet;
    for (int art = 1000; art <= 1018; ++art)
        erwartet.insert(art);
    erwartet.insert(1020);
    for (int art = 9001; art <= 9010; ++art)
        erwartet.insert(art);
    // Every type of the system has its row (a row of a type added later does not hurt).
    for (int art : erwartet)
        EXPECT_EQ(arten.count(art), 1u) << art;

    // Every row of the catalogue finds the row of its own type and variant.
    CVersuchsarten katalog;
    ASSERT_TRUE(katalog.Load());
    for (int i = 0; i < katalog.GetCount(); ++i) {
        const int art = PruefartNummer(katalog.GetIdAt(i));
        const Pruefart* zeile = FindPruefart(art, leadingInt(katalog.GetVarianteAt(i)));
        ASSERT_NE(zeile, nullptr) << art;
        EXPECT_EQ(zeile->pruefart, art);
    }
    EXPECT_EQ(FindPruefart(1019), nullptr);
    EXPECT_EQ(FindPruefart(4711), nullptr);
    EXPECT_EQ(FindPruefart(PruefartNummer("")), nullptr);
}

TEST(PruefartenTest, VariantRowsAndTheirFallBack)
{
    // The comparison's graph page has the grading-band button except for the Proctor variant.
    EXPECT_EQ(FindPruefart(1018, 1)->Button(5), "Sieblinienbereich");
    EXPECT_EQ(FindPruefart(1018, 2)->Button(5), "");
    EXPECT_EQ(FindPruefart(1018, 2)->Button(4), "Grafik anpassen");
    // Variant 0 and unknown variants take the first row of the type; one-row types ignore it.
    EXPECT_EQ(FindPruefart(1018, 0), FindPruefart(1018, 1));
    EXPECT_EQ(FindPruefart(1018, 3), FindPruefart(1018, 1));
    EXPECT_EQ(FindPruefart(1005, 7), FindPruefart(1005));
    EXPECT_EQ(FindPruefart(1017, 2), FindPruefart(1017, 1));
    EXPECT_EQ(FindPruefart(1001)->Button(12), "");
    EXPECT_EQ(FindPruefart(1001)->Button(-1), "");
}

// What the programs used to switch on, row by row: key-data group, clipboard page, print
// code of page 0.
struct Erwartung {
    int art;
    int eckdatenGruppe;
    int zwischenablageSeite;
    int druckCodeBasis;
};

TEST(PruefartenTest, KeyDataGroupClipboardPageAndPrintCodeOfEveryType)
{
    const Erwartung tabelle[] = {
        {1000, 7, 0, 10000},  {1001, 1, 0, 10010},  {1002, 1, 0, 10020}, {1003, 0, 0, 10030},  {1004, 0, 0, 10040},
        {1005, 0, 0, 10050},  {1006, 10, 0, 10060}, {1007, 1, 0, 10070}, {1008, 4, 0, 10080},  {1009, 2, -1, 10090},
        {1010, 3, -1, 10100}, {1011, 0, 0, 10110},  {1012, 0, 0, 10120}, {1013, 9, 0, 10130},  {1014, 0, 0, 10140},
        {1015, 6, -1, 10150}, {1016, 8, 0, 10160},  {1017, 5, 1, 10170}, {1018, 0, -1, 10180}, {1020, 11, -1, 10200},
        {9001, 0, -1, 0},     {9010, 0, -1, 0},
    };
    for (const Erwartung& e : tabelle) {
        SCOPED_TRACE(e.art);
        const Pruefart* zeile = FindPruefart(e.art);
        ASSERT_NE(zeile, nullptr);
        EXPECT_EQ(zeile->eckdatenGruppe, e.eckdatenGruppe);
        EXPECT_EQ(zeile->zwischenablageSeite, e.zwischenablageSeite);
        EXPECT_EQ(zeile->druckCodeBasis, e.druckCodeBasis);
    }
}

} // namespace
} // namespace common
