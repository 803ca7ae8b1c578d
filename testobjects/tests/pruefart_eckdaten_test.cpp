/*
 * Checks that a test record returns the right key value for a test type and a numeric kind. Each
 * table row packs a few values into one data string, hands it to a new CProtokoll of that type and
 * compares the text from GetEckdatum. The row measurement is empty there, so the data string is
 * the only source. A last block fills both sources to show which one wins.
 */
#include "common/feld_strings.h"
#include "common/protokoll.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The key data that the test types keep in their own data, read through the readers their
// testobjects/<name>_pruefart.cpp register.
namespace testobjects {
namespace {

class PruefartEckdatenTest : public ::testing::Test {
protected:
    // The readers have to be registered before a record is asked for key data.
    void SetUp() override { registerPruefarten(); }
};

TEST_F(PruefartEckdatenTest, EachTypeReadsItsKindsFromItsOwnPlaces)
{
    struct Wert {
        // feld and teil address one slot of the data string; text may itself hold several values
        // separated by @.
        int feld;
        int teil;
        const char* text;
    };
    struct Case {
        const char* pruefart;
        std::vector<Wert> werte;
        int art;
        const char* expected;
    };
    // Counted from 0 at each @, a is piece 0, b piece 2, f piece 6, d10 piece 10 and phi piece 17;
    // the empty pieces keep the later ones in place.
    const std::vector<Wert> kv = {{4, 15, "a@@b@c@d@e@f@@@@d10@d15@d17@d30@d50@d60@d85@phi"}};
    // The two lists differ only in slot 2/7. Without it the values answer to kinds 21 and 22, with
    // it to 34 and 35, and the other pair stays empty.
    const std::vector<Wert> pvOhneUe = {{4, 19, "1.95@x"}, {4, 20, "12.5"}};
    const std::vector<Wert> pvMitUe = {{2, 7, "8"}, {4, 19, "1.95@x"}, {4, 20, "12.5"}};
    const std::vector<Wert> zg = {{4, 5, "w"},   {4, 8, "wl"},  {4, 9, "wp"}, {4, 10, "lp"},
                                  {4, 11, "ic"}, {4, 12, "il"}, {4, 18, "ue"}};
    const std::vector<Wert> bv = {{2, 0, "prnr"}, {2, 2, "wopt"}, {2, 3, "rpr"}, {2, 4, "wnat"},
                                  {2, 6, "Kalk"}, {2, 7, "3"},    {2, 8, "25"},  {2, 9, "wz"}};
    const std::vector<Wert> ba = {{2, 0, "lp"}, {2, 2, "ev2"}, {2, 3, "soll"}, {4, 6, "40"}};
    // Kind 43 takes piece 5 of slot 2/5, so b@@@@@k2 gives k2.
    const std::vector<Wert> ft = {{2, 4, "a@@@@@k1"}, {2, 5, "b@@@@@k2"}, {2, 6, "c@@@@@k3"}};
    const Case cases[] = {
        {"1000", kv, 45, "a"},
        {"1000", kv, 46, "b"},
        {"1000", kv, 58, "f"},
        {"1000", kv, 50, "d10"},
        {"1000", kv, 56, "d85"},
        {"1000", kv, 59, "phi"},
        {"1000", {{2, 0, "@1@2@@"}}, 57, "2"},
        {"1000", {{2, 0, "x"}}, 57, ""},
        {"1001", pvOhneUe, 21, "1.95"},
        {"1001", pvOhneUe, 22, "12.5"},
        {"1001", pvOhneUe, 35, ""},
        {"1001", pvMitUe, 34, "1.95"},
        {"1001", pvMitUe, 35, "12.5"},
        {"1001", pvMitUe, 22, ""},
        {"1001", pvMitUe, 36, "8"},
        {"1006", zg, 25, "w"},
        {"1006", zg, 62, "wl"},
        {"1006", zg, 65, "ue"},
        {"1006", zg, 67, "il"},
        {"1008", {{4, 9, "2.65"}}, 40, "2.65"},
        {"1009", bv, 68, " Kalk"},
        {"1009", bv, 23, "prnr"},
        {"1009", bv, 37, "wz"},
        {"1009", bv, 70, "25"},
        {"1010", ba, 39, "40"},
        {"1010", ba, 38, "lp"},
        {"1010", ba, 30, "soll"},
        {"1013", {{4, 9, "5.1"}}, 61, "5.1"},
        {"1016", {{4, 12, "12.3"}}, 60, "12.3"},
        {"1017", {{4, 27, "1e-7@x"}}, 41, "1e-7"},
        {"1015", ft, 43, "k2"},
        {"1020", {{4, 1, "Betreff"}}, 71, "Betreff"},
        {"1005", {{4, 1, "Betreff"}}, 71, ""},
    };
    const common::MESSUNG leer;
    for (const Case& c : cases) {
        std::string speziell;
        for (const Wert& w : c.werte) {
            // Each call gets the string built so far, so earlier slots are kept.
            speziell = common::setDatenWert(speziell, w.feld, w.teil, w.text);
        }
        common::CProtokoll p;
        p.Init("I", "T", c.pruefart);
        p.SetDaten("", speziell);
        std::string text;
        std::string sort;
        p.GetEckdatum("", c.art, leer, text, sort);
        EXPECT_EQ(text, c.expected) << c.pruefart << " kind " << c.art;
    }

    // A measured value in the row comes first; kind 29 stays empty for Proctor tests.
    common::CProtokoll p;
    p.Init("I", "T", "1001");
    p.SetDaten("", common::setDatenWert("", 4, 20, "12.5"));
    common::MESSUNG m;
    m.lfdNr = "1";
    // The row's 11.0 must win over the 12.5 stored in slot 4/20.
    m.text = "[WOPT|11.0][VERDR|0.9]";
    EXPECT_EQ(p.GetEckdatenWert(19, m), "11.0");
    std::string text;
    std::string sort;
    p.GetEckdatum("", 29, m, text, sort);
    EXPECT_EQ(text, "");
}

} // namespace
} // namespace testobjects
