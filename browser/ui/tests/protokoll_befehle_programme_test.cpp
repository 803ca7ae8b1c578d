#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "pages/base/ui/tests/programme_lauf.h"
#include "platform/core/files.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// The three programs as a user runs them, each a real process on a fresh data folder: protocols
// of a second measure are imported into the measure open in the browser, then one is renumbered,
// one re-dated and one deleted there. Every change goes through the running overview into the
// measure file; the browser's driver answers 1 only when its own record or list shows the change
// the overview forwarded.
namespace browser::ui {
namespace {

namespace fs = std::filesystem;
using namespace pages::programme;

class ProtokollBefehleProgrammeTest : public ProgrammeTest {
protected:
    fs::path massnahmen() const { return m_prog / "data" / "massnahmen"; }

    // The protocols of a measure file by identifier.
    std::map<std::string, common::CProtokoll> protokolle(const fs::path& datei)
    {
        std::map<std::string, common::CProtokoll> alle;
        for (const auto& [pfad, texte] : protokollTexte(massnahmen()))
            if (pfad == datei)
                for (const std::string& t : texte) {
                    common::CProtokoll p;
                    EXPECT_TRUE(p.ReadXml(t));
                    alle[p.GetID()] = p;
                }
        return alle;
    }
    int zeilen()
    {
        const fs::path datei = m_root / "liste.txt";
        EXPECT_EQ(befehl("lor1", "liste " + datei.string()), 1);
        return common::CountTokens(platform::readBinaryFile(datei).valueOr(std::string()), '\n') - 1;
    }
};

TEST_F(ProtokollBefehleProgrammeTest, ImportRenumberRedateAndDeleteThroughTheOverview)
{
    ASSERT_NO_FATAL_FAILURE(starteLor());
    ASSERT_EQ(befehl("lor", "uebersicht 0"), 1);
    const int vorher = zeilen();
    // The source: a measure with protocols other than the one open in the browser.
    const fs::path quelle = massnahmen() / (vorher == 3 ? "B27_Ortsumgehung.lor" : "Gewerbegebiet_Nord.lor");
    const std::size_t quellAnzahl = protokolle(quelle).size();
    ASSERT_GT(quellAnzahl, 0u);
    std::map<fs::path, std::size_t> anzahl;
    for (const auto& [pfad, texte] : protokollTexte(massnahmen()))
        anzahl[pfad] = texte.size();

    EXPECT_EQ(befehl("lor1", "importieren " + quelle.string()), static_cast<int>(quellAnzahl));
    EXPECT_EQ(zeilen(), vorher + static_cast<int>(quellAnzahl));
    // The target: the one measure file that grew; the source is unchanged.
    fs::path ziel;
    for (const auto& [pfad, texte] : protokollTexte(massnahmen()))
        if (texte.size() == anzahl[pfad] + quellAnzahl)
            ziel = pfad;
    ASSERT_FALSE(ziel.empty());
    ASSERT_NE(ziel, quelle);
    EXPECT_EQ(protokolle(quelle).size(), quellAnzahl);
    std::vector<std::string> neu;
    for (const auto& [id, p] : protokolle(ziel))
        if (id.size() == 13) // time stamp and the running counter
            neu.push_back(id);
    ASSERT_EQ(neu.size(), quellAnzahl);
    ASSERT_GE(neu.size(), 3u);
    std::sort(neu.begin(), neu.end());
    EXPECT_EQ(neu[0].substr(0, 12), neu[2].substr(0, 12));
    EXPECT_EQ(neu[0].back(), '0');
    EXPECT_EQ(neu[2].back(), '2');

    EXPECT_EQ(befehl("lor1", "nummer " + neu[0] + " 0077"), 1);
    EXPECT_EQ(protokolle(ziel).at(neu[0]).GetProtokollNr().rfind("0077-", 0), 0u);
    EXPECT_EQ(befehl("lor1", "datum " + neu[1] + " 20250303"), 1);
    EXPECT_EQ(protokolle(ziel).at(neu[1]).GetPruefdatum(), "20250303");
    EXPECT_EQ(befehl("lor1", "loeschen " + neu[2]), 1);
    EXPECT_EQ(protokolle(ziel).count(neu[2]), 0u);
    EXPECT_EQ(zeilen(), vorher + static_cast<int>(quellAnzahl) - 1);
}

} // namespace
} // namespace browser::ui
