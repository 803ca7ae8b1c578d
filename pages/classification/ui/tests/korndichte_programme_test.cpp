#include "common/system_helpers.h"
#include "common/testsupport/dateien.h"
#include "pages/base/ui/tests/programme_lauf.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: a grain
// density, a loss-on-ignition, a lime-content protocol and a file note are created in the
// protocol overview, entered in the editor (the note takes the protocol numbers the overview
// remembered), saved through the overview, listed with their key data and printed.
namespace pages::classification {
namespace {

using namespace programme;

class KleinePruefartenProgrammeTest : public programme::ProgrammeTest {
protected:
    // A new protocol of the type in lor1, its fields typed and the buttons pressed in lor2, saved
    // and printed; the editor is then left alone (the next protocol opens another one).
    std::string erfasseKlein(const std::string& pruefart, const std::vector<std::pair<int, std::string>>& felder,
                             const std::vector<int>& knoepfe = {})
    {
        std::vector<std::string> schritte = feldSchritte(felder);
        for (int knopf : knoepfe)
            schritte.push_back("knopf " + std::to_string(knopf));
        return erfasseUndDrucke(pruefart, schritte);
    }

    // The value of the column of that caption in the first measurement of the type's list.
    std::string listenwert(const std::string& pruefart, const std::string& caption)
    {
        const Messungen m = messungen(pruefart);
        EXPECT_GE(spalte(m.kopf, caption), 0) << "no column " << caption << " in " << m.text;
        return m.zeilen.empty() ? std::string() : m.wert(m.zeilen[0], caption);
    }
};

TEST_F(KleinePruefartenProgrammeTest, FourTypesAreEnteredSavedListedAndPrinted)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());

    // Grain density: 50 / (50 - 31 / 0.998205) = 2.639.
    const std::string korndichte = erfasseKlein(
        "1008", {{40304, "K1"}, {40404, "30"}, {40504, "50"}, {40704, "20"}, {40904, "80"}, {41004, "111"}});
    EXPECT_NE(korndichte.find("|2.639||2.639}"), std::string::npos) << korndichte;
    EXPECT_EQ(listenwert("1008", "Dichte i.M."), "2.639");

    // Loss on ignition: 0.5 / 7 and 0.5 / 9, mean 0.063.
    const std::string glueverlust = erfasseKlein("1013", {{40302, "T1"},
                                                          {40404, "10"},
                                                          {40504, "17"},
                                                          {40604, "16,5"},
                                                          {40303, "T2"},
                                                          {40405, "10"},
                                                          {40505, "19"},
                                                          {40605, "18.5"}});
    EXPECT_NE(glueverlust.find("[GLVERL|0.063]"), std::string::npos) << glueverlust;
    EXPECT_EQ(listenwert("1013", "Vgl i.M."), "0.063");

    // Lime content: 1.7 % and 1.4 %, mean 1.55.
    std::vector<std::pair<int, std::string>> kalk;
    for (int c = 0; c < 2; ++c)
        for (const auto& [zeile, text] : {std::pair<int, std::string>{40204, c ? "12" : "10"},
                                          {40304, "20"},
                                          {40404, "101.3"},
                                          {40504, "30"},
                                          {40604, "40"}})
            kalk.emplace_back(zeile + c, text);
    const std::string kalkgehalt = erfasseKlein("1016", kalk);
    EXPECT_NE(kalkgehalt.find("[KALKGEH|1.55]"), std::string::npos) << kalkgehalt;
    EXPECT_EQ(listenwert("1016", "Vca i.M."), "1.55");

    // The file note with the numbers the overview remembered.
    testsupport::writeBytes(m_prog / "data" / "runtime" / common::ProtNrFuerAktennotizName(),
                            "[0012-PV]\r\n[0013-KD]\r\n");
    const std::string notiz =
        erfasseKlein("1020", {{40402, "Verdichtung"}, {1070, "Die Proben wurden am Vormittag entnommen."}}, {204});
    EXPECT_NE(notiz.find("|Die Proben wurden am Vormittag entnommen.|0012-PV#CRLF#0013-KD|0||1||Aktennotiz"),
              std::string::npos)
        << notiz;
}

} // namespace
} // namespace pages::classification
