#include "pages/base/ui/tests/programme_lauf.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// The permeability test as a user runs the three programs, each a real process on a fresh data
// folder: a constant-head and a falling-head protocol are created in the protocol overview,
// entered in the editor, saved through the overview, listed with their k10 and printed.
namespace pages::classification {
namespace {

using namespace programme;

class WasserdlkbProgrammeTest : public programme::ProgrammeTest {
protected:
    // A new protocol of the variant in lor1, its fields (page, id, text) typed in lor2, saved and
    // printed. The protocol text as the overview stored it.
    std::string erfasseWasserdlkb(int variante, const std::vector<std::pair<std::pair<int, int>, std::string>>& felder)
    {
        std::vector<std::string> schritte;
        for (const auto& [ort, text] : felder)
            schritte.push_back(feldSchritte({{ort.second, text}}, ort.first).front());
        const std::string v = std::to_string(variante);
        return erfasseUndDrucke("1017 " + v, schritte, "wasserdlkb" + v);
    }

    // The values of the column of that caption in the type's measurement list.
    std::vector<std::string> spaltenWerte(const std::string& caption)
    {
        const Messungen m = messungen("1017");
        EXPECT_GE(spalte(m.kopf, caption), 0) << "no column " << caption << " in " << m.text;
        std::vector<std::string> werte;
        for (const std::string& zeile : m.zeilen)
            werte.push_back(m.wert(zeile, caption));
        return werte;
    }
};

TEST_F(WasserdlkbProgrammeTest, ConstantAndFallingHeadAreEnteredSavedListedAndPrinted)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());

    // Constant head, h 10 cm, l 12 cm, A 78.54 cm2: 100 and 150 cm3 at 20 degrees C in two hours
    // each give 1.64e-06 and 2.46e-06; the result is the last.
    const std::string konstant = erfasseWasserdlkb(1, {{{0, 40203}, "Sonderprobe"},
                                                       {{1, 40205}, "10"},
                                                       {{1, 40305}, "12"},
                                                       {{1, 40405}, "78,54"},
                                                       {{1, 40801}, "1.3.24"},
                                                       {{1, 40802}, "8.00"},
                                                       {{1, 40901}, "01.03.2024"},
                                                       {{1, 40902}, "10:00"},
                                                       {{1, 40905}, "20"},
                                                       {{1, 40906}, "100"},
                                                       {{1, 41001}, "01.03.2024"},
                                                       {{1, 41002}, "12:00"},
                                                       {{1, 41005}, "20"},
                                                       {{1, 41006}, "150"}});
    EXPECT_NE(konstant.find("[WASSERDLKB|2.46e-06]"), std::string::npos) << konstant;
    // The chart data reach the protocol without a visit to the graph page.
    EXPECT_NE(konstant.find("|2.00@4.00|1.64e-06@2.46e-06|1"), std::string::npos) << konstant;

    // Falling head, a 0.5 cm2: 135 s (typed as 1 min 75 s) from 1.00 to 0.80 m at 20 degrees C
    // and 180 s from 1.00 to 0.75 m at 10 degrees C: 9.74e-07 and 1.22e-06, mean 1.10e-06.
    const std::string veraenderlich = erfasseWasserdlkb(2, {{{1, 40205}, "0.5"},
                                                            {{1, 40305}, "12"},
                                                            {{1, 40405}, "78.54"},
                                                            {{1, 40801}, "1"},
                                                            {{1, 40802}, "75"},
                                                            {{1, 40803}, "1"},
                                                            {{1, 40804}, "0.8"},
                                                            {{1, 40805}, "20"},
                                                            {{1, 40901}, "3"},
                                                            {{1, 40902}, "0"},
                                                            {{1, 40903}, "1"},
                                                            {{1, 40904}, "0.75"},
                                                            {{1, 40905}, "10"}});
    EXPECT_NE(veraenderlich.find("[WASSERDLKB|1.10e-06]"), std::string::npos) << veraenderlich;
    EXPECT_NE(veraenderlich.find("2@15@1.00@0.80@20.0@0.771@9.74e-07"), std::string::npos) << veraenderlich;

    auto k10 = spaltenWerte("k10");
    std::sort(k10.begin(), k10.end());
    EXPECT_EQ(k10, (std::vector<std::string>{"1.10e-06", "2.46e-06"}));
}

} // namespace
} // namespace pages::classification
