#include "common/testsupport/dateien.h"
#include "pages/base/ui/tests/programme_lauf.h"
#include "pages/compaction/ui/tests/proctor_programme.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The three programs as a user runs them: in a measure with a saved Proctor test and a saved
// plate load test, a binder quantity and a soil replacement protocol are created in the
// protocol overview, take their references from the side files the overview keeps, are saved
// through the overview, listed with their key data and printed.
namespace pages::compaction {
namespace {

using namespace programme;

class EmpfehlungProgrammeTest : public programme::ProgrammeTest {
protected:
    // The number ("0007-PV") of a saved protocol of the sub-type.
    static std::string nummer(const std::string& protokoll, const std::string& kuerzel)
    {
        const auto p = protokoll.find("-" + kuerzel + "|");
        return p == std::string::npos || p < 4 ? std::string() : protokoll.substr(p - 4, 7);
    }
    // The value of the column of that caption in the measurement list of the type, in the row
    // of the protocol.
    std::string messwert(const std::string& pruefart, const std::string& protokollNr, const std::string& caption)
    {
        const Messungen m = messungen(pruefart);
        EXPECT_GE(spalte(m.kopf, caption), 0) << m.kopf;
        const std::string zeile = m.zeileMit(protokollNr);
        if (zeile.empty())
            ADD_FAILURE() << protokollNr << " not listed: " << m.text;
        return zeile.empty() ? std::string() : m.wert(zeile, caption);
    }
};

TEST_F(EmpfehlungProgrammeTest, BinderAndSoilReplacementTakeTheirReferencesAndAreSavedListedAndPrinted)
{
    // The laboratory's own binders follow the built-in ones.
    testsupport::writeBytes(m_prog / "db" / "bindemittel.db", "Eigene\r\n[1|Kalk 95|Kalk|0.95]\r\n");
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());

    // A Proctor test (wopt 0.120, 1.840 g/cm3, grain density 2.650) ...
    const std::string proctor = nummer(erfasse("1001", proctorSchritte()), "PV");
    lasseEditor();
    ASSERT_FALSE(proctor.empty());

    // ... and a plate load test (Ev1 15.0, Ev2 50.0).
    std::vector<std::string> schritte = feldSchritte({{40102, "1"}, {40202, "300"}});
    const char* erst[][2] = {{"0.1", "110"}, {"0.2", "240"}, {"0.3", "390"}, {"0.4", "560"}, {"0.5", "750"}};
    for (int r = 0; r < 5; ++r)
        for (const std::string& f : feldSchritte({{40501 + 100 * r, erst[r][0]}, {40502 + 100 * r, erst[r][1]}}))
            schritte.push_back(f);
    for (const std::string& f : feldSchritte({{41601, "0"}, {41602, "300"}}))
        schritte.push_back(f);
    const char* zweit[][2] = {{"0.1", "325"}, {"0.2", "360"}, {"0.3", "405"}, {"0.4", "460"}};
    for (int r = 0; r < 4; ++r)
        for (const std::string& f : feldSchritte({{40504 + 100 * r, zweit[r][0]}, {40505 + 100 * r, zweit[r][1]}}))
            schritte.push_back(f);
    const std::string platte = erfasse("1005", schritte);
    lasseEditor();
    ASSERT_NE(platte.find("{15.0|50.0|3.33"), std::string::npos) << platte;
    const std::string plattenNr = nummer(platte, "LP");

    // The binder quantity: the Proctor values with the grain density, wnat typed, cement chosen.
    // wopt 0.120 against o = 0.180: left(v) = 0.120 - 0.0004 v^2 + 0.015 v, right(v) = 0.180 -
    // (0.0027 + 0.00162 v^2 + 0.00552 v) * 0.40; first coarse step 3.3, fine 3.27 %; 1.84 * 10 *
    // 3.27 = 60.17, so 60 kg/m3.
    const std::string zeilen = liste();
    const std::size_t p = zeilen.find("-" + proctor + "|");
    ASSERT_NE(p, std::string::npos) << zeilen;
    const std::string praefix = zeilen.substr(zeilen.rfind('|', p) + 1, p - zeilen.rfind('|', p) - 1);
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1009"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1\twahl 11300 " + praefix + "-" + proctor + "\tbefehl 201"), 1);
    tue(feldSchritte({{40503, "0,18"}}));
    ASSERT_EQ(befehl("lor2", "dialog 0 2\twahl 11300 Zement" + std::string(36, ' ') + "\tbefehl 203"), 1);
    const std::string binder = speichere();
    drucke("bindemittel");
    lasseEditor();
    ASSERT_NE(binder.find("pruefart_ID=\"1009\""), std::string::npos) << binder;
    EXPECT_NE(binder.find("{" + praefix + "-" + proctor + "|1.840|0.120|2.650|0.180||Zement" + std::string(20, ' ') +
                          "|3.27|60||0.40}"),
              std::string::npos)
        << binder;
    EXPECT_NE(binder.find("[PRNR|" + praefix + "-" + proctor + "]"), std::string::npos) << binder;
    const std::string binderNr = nummer(binder, "BV");
    EXPECT_EQ(messwert("1009", binderNr, "Zugabe [M%]"), "3.27");

    // The soil replacement on the plate load test: 120 MN/m2 required, 50 cm planned. On a
    // subgrade of 50: P(120, 50) = -78.02 + 14.28 + 105.19 = 41.44, so 41 cm; 50 cm reach 169;
    // the subgrade needs 42.
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1010"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1\twahl 11300 " + plattenNr + "\tbefehl 201"), 1);
    tue(feldSchritte({{40106, "120"}, {40206, "50"}}));
    const std::string boden = speichere();
    drucke("bodenaustausch");
    ASSERT_NE(boden.find("pruefart_ID=\"1010\""), std::string::npos) << boden;
    EXPECT_NE(boden.find("{" + plattenNr + "|15.0|50.0|120|50}{}{" + plattenNr +
                         "|15.0|50.0|120|50|3.33|41|169|42}"
                         "{||50.0|50}"),
              std::string::npos)
        << boden;
    EXPECT_EQ(messwert("1010", nummer(boden, "BA"), "Dicke BA"), "41");
}

} // namespace
} // namespace pages::compaction
