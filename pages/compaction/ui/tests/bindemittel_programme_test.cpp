#include "common/testsupport/dateien.h"
#include "common/text_helpers.h"
#include "pages/base/ui/tests/programme_lauf.h"
#include "platform/core/files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The three programs as a user runs them: in a measure with a saved Proctor test and a saved
// plate load test, a binder quantity and a soil replacement protocol are created in the
// protocol overview, take their references from the side files the overview keeps, are saved
// through the overview, listed with their key data and printed.
namespace pages::compaction {
namespace {

namespace fs = std::filesystem;
using namespace programme;

class EmpfehlungProgrammeTest : public programme::ProgrammeTest {
protected:
    // Types the texts into page 0 of the editor in front.
    void tippe(const std::vector<std::pair<int, std::string>>& felder)
    {
        for (const auto& [id, text] : felder)
            ASSERT_EQ(befehl("lor2", "feld 0 " + std::to_string(id) + " " + text), 1) << id;
    }
    // The protocol the last save added to the measure files.
    std::string neuesProtokoll(const std::map<fs::path, std::vector<std::string>>& vorher) const
    {
        for (const auto& [datei, texte] : protokollTexte(m_prog / "data" / "massnahmen"))
            for (const std::string& t : texte) {
                const auto alt = vorher.find(datei);
                if (alt == vorher.end() || std::find(alt->second.begin(), alt->second.end(), t) == alt->second.end())
                    return t;
            }
        return {};
    }
    // Saves the editor in front and leaves it running aside; the new protocol's text.
    std::string speichere()
    {
        const auto vorher = protokollTexte(m_prog / "data" / "massnahmen");
        EXPECT_EQ(befehl("lor2", "speichern"), 1);
        if (const auto editor = treiber("lor2"))
            m_alteEditoren.insert(editor->record.processId);
        return neuesProtokoll(vorher);
    }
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
        const fs::path liste = m_root / "messungen.txt";
        EXPECT_EQ(befehl("lor1", "messungen " + pruefart + " " + liste.string()), 1);
        const std::string text = platform::readBinaryFile(liste).valueOr(std::string());
        const std::string kopf = text.substr(0, text.find('\n'));
        const int s = spalte(kopf, caption);
        EXPECT_GE(s, 0) << kopf;
        for (std::size_t a = text.find('\n') + 1; a < text.size();) {
            const std::size_t e = text.find('\n', a);
            const std::string z = text.substr(a, e - a);
            if (z.find(protokollNr) != std::string::npos)
                return common::GetToken(z, '|', s);
            a = e + 1;
        }
        ADD_FAILURE() << protokollNr << " not listed: " << text;
        return {};
    }
    void drucke(const std::string& name)
    {
        const fs::path pdf = m_root / (name + ".pdf");
        EXPECT_GE(befehl("lor2", "drucken " + pdf.string()), 1);
        ASSERT_TRUE(fs::exists(pdf));
        EXPECT_GT(fs::file_size(pdf), 1000u);
        EXPECT_EQ(platform::readBinaryFile(pdf).valueOr(std::string()).substr(0, 5), "%PDF-");
        const std::string variable = "LOR_" + name + "_PDF"; // for a look by eye
        if (const char* ziel = std::getenv(variable.c_str()))
            fs::copy_file(pdf, ziel, fs::copy_options::overwrite_existing);
    }
};

TEST_F(EmpfehlungProgrammeTest, BinderAndSoilReplacementTakeTheirReferencesAndAreSavedListedAndPrinted)
{
    // The laboratory's own binders follow the built-in ones.
    std::ofstream(m_prog / "db" / "bindemittel.db", std::ios::binary) << "Eigene\r\n[1|Kalk 95|Kalk|0.95]\r\n";
    ASSERT_NO_FATAL_FAILURE(starteLor());
    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);

    // A Proctor test (wopt 0.120, 1.840 g/cm3, grain density 2.650) ...
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1001"), 1);
    tippe({{30201, "A"},
           {30202, "4000"},
           {30203, "100"},
           {30204, "120"},
           {30205, "300"},
           {30206, "2500"},
           {30207, "3"},
           {30208, "25"},
           {30209, "20"},
           {30210, "0.1"},
           {41904, "2,65"}});
    const char* feucht[] = {"108", "110", "112", "114", "116"};
    const char* zylinderFeucht[] = {"5730.4", "5866.1", "5942.3", "5933.9", "5858.6"};
    for (int c = 0; c < 5; ++c)
        tippe({{40404 + c, "0"},
               {40504 + c, "100"},
               {40604 + c, feucht[c]},
               {40804 + c, "4000"},
               {40904 + c, "120"},
               {41104 + c, zylinderFeucht[c]}});
    const std::string proctor = nummer(speichere(), "PV");
    ASSERT_FALSE(proctor.empty());

    // ... and a plate load test (Ev1 15.0, Ev2 50.0).
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1005"), 1);
    tippe({{40102, "1"}, {40202, "300"}});
    const char* erst[][2] = {{"0.1", "110"}, {"0.2", "240"}, {"0.3", "390"}, {"0.4", "560"}, {"0.5", "750"}};
    for (int r = 0; r < 5; ++r)
        tippe({{40501 + 100 * r, erst[r][0]}, {40502 + 100 * r, erst[r][1]}});
    tippe({{41601, "0"}, {41602, "300"}});
    const char* zweit[][2] = {{"0.1", "325"}, {"0.2", "360"}, {"0.3", "405"}, {"0.4", "460"}};
    for (int r = 0; r < 4; ++r)
        tippe({{40504 + 100 * r, zweit[r][0]}, {40505 + 100 * r, zweit[r][1]}});
    const std::string platte = speichere();
    ASSERT_NE(platte.find("{15.0|50.0|3.33"), std::string::npos) << platte;
    const std::string plattenNr = nummer(platte, "LP");

    // The binder quantity: the Proctor values with the grain density, wnat typed, cement chosen.
    // wopt 0.120 against o = 0.180: left(v) = 0.120 - 0.0004 v^2 + 0.015 v, right(v) = 0.180 -
    // (0.0027 + 0.00162 v^2 + 0.00552 v) * 0.40; first coarse step 3.3, fine 3.27 %; 1.84 * 10 *
    // 3.27 = 60.17, so 60 kg/m3.
    const fs::path liste = m_root / "liste.txt";
    ASSERT_EQ(befehl("lor1", "liste " + liste.string()), 1);
    const std::string zeilen = platform::readBinaryFile(liste).valueOr(std::string());
    const std::size_t p = zeilen.find("-" + proctor + "|");
    ASSERT_NE(p, std::string::npos) << zeilen;
    const std::string praefix = zeilen.substr(zeilen.rfind('|', p) + 1, p - zeilen.rfind('|', p) - 1);
    ASSERT_EQ(befehl("lor1", "neues_protokoll 1009"), 1);
    ASSERT_EQ(befehl("lor2", "dialog 0 1\twahl 11300 " + praefix + "-" + proctor + "\tbefehl 201"), 1);
    tippe({{40503, "0,18"}});
    ASSERT_EQ(befehl("lor2", "dialog 0 2\twahl 11300 Zement" + std::string(36, ' ') + "\tbefehl 203"), 1);
    ASSERT_EQ(befehl("lor2", "speichern"), 1);
    drucke("BINDEMITTEL");
    if (const auto editor = treiber("lor2"))
        m_alteEditoren.insert(editor->record.processId);
    std::string binder;
    for (const std::string& t : alleProtokollTexte(m_prog / "data" / "massnahmen"))
        if (t.find("pruefart_ID=\"1009\"") != std::string::npos)
            binder = t;
    ASSERT_FALSE(binder.empty());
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
    tippe({{40106, "120"}, {40206, "50"}});
    ASSERT_EQ(befehl("lor2", "speichern"), 1);
    drucke("BODENAUSTAUSCH");
    std::string boden;
    for (const std::string& t : alleProtokollTexte(m_prog / "data" / "massnahmen"))
        if (t.find("pruefart_ID=\"1010\"") != std::string::npos)
            boden = t;
    ASSERT_FALSE(boden.empty());
    EXPECT_NE(boden.find("{" + plattenNr + "|15.0|50.0|120|50}{}{" + plattenNr +
                         "|15.0|50.0|120|50|3.33|41|169|42}"
                         "{||50.0|50}"),
              std::string::npos)
        << boden;
    EXPECT_EQ(messwert("1010", nummer(boden, "BA"), "Dicke BA"), "41");
}

} // namespace
} // namespace pages::compaction
