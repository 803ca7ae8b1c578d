#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "common/pruefarten.h"
#include "common/testsupport/dateien.h"
#include "common/testsupport/uebergaben.h"
#include "common/text_helpers.h"
#include "measures/beispieldaten.h"
#include "measures/massnahme.h"
#include "measures/massnahmedaten.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>

// The demo data folder as a new user meets it: protocols in the forms the programs store, the
// master data they need, and a marker that lets the run command replace it (and nothing else).
namespace measures {
namespace {

namespace fs = std::filesystem;

TEST(DemoTest, ProtocolsAreStoredInTheFormsOfTheProgramsWithTheMasterDataTheyNeed)
{
    const testsupport::TempFolder temp;
    std::string fehler;
    ASSERT_TRUE(LegeDemoDatenAn(temp.path(), fehler)) << fehler;
    int protokolle = 0;
    bool proctorMitWerten = false;
    for (const auto& [datei, text, p] : testsupport::protokolleDerMassnahmen(temp.path() / "data" / "massnahmen")) {
        SCOPED_TRACE(datei + " " + p.GetPruefartID() + " " + p.GetID());
        ++protokolle;
        const std::string kuerzel = p.GetPruefunterartKuerzel();
        EXPECT_FALSE(kuerzel.empty());
        EXPECT_TRUE(std::regex_match(p.GetAllgemeinWert(1, 8), std::regex("[0-9]{4}-" + kuerzel)))
            << p.GetAllgemeinWert(1, 8);
        EXPECT_TRUE(std::regex_match(p.GetAllgemeinWert(1, 9), std::regex("20[0-9]{2}(0[1-9]|1[0-2])[0-3][0-9]")))
            << p.GetAllgemeinWert(1, 9);
        EXPECT_FALSE(p.GetAllgemeinWert(0, 1).empty()) << "no title line";
        const common::Pruefart* art = common::FindPruefart(common::PruefartNummer(p.GetPruefartID()), 0);
        if (art && !art->stationJeMessung && p.GetMessungenCount() > 0) {
            common::MESSUNG zeile;
            p.GetMessung(0, zeile);
            EXPECT_EQ(p.GetMessungenCount(), 1);
            EXPECT_EQ(p.GetAllgemeinWert(1, 1), zeile.station);
        }
        if (p.GetPruefartID() == "1001")
            proctorMitWerten = !p.GetSpeziellWert(2, 0).empty();
        // The probing page cuts a longer remark, with a message, as soon as any remark is edited.
        if (p.GetPruefartID() == "1004") {
            const std::string bemerkungen = p.GetSpeziellWert(2, 1);
            ASSERT_NE(bemerkungen.find('@'), std::string::npos);
            for (int i = 0; i < 90; ++i)
                EXPECT_LE(common::GetToken(bemerkungen, '@', i).size(), 15u) << common::GetToken(bemerkungen, '@', i);
        }
    }
    EXPECT_GE(protokolle, 9);
    // The overview lists every protocol of every demo measure, also of one without titles.
    for (const BeispielMassnahme& b : DemoMassnahmen()) {
        CMassnahme m;
        ASSERT_TRUE(m.Open((temp.path() / "data" / "massnahmen" / b.dateiname).string()));
        EXPECT_EQ(m.CountProtokolleUnterTitel("0"), static_cast<int>(b.protokolle.size())) << b.dateiname;
    }
    EXPECT_TRUE(proctorMitWerten);
    // The Proctor moulds the demo's Proctor tests need, form A first.
    const auto zylinder = platform::readBinaryFile(temp.path() / "db" / "gd_proctor.db");
    ASSERT_TRUE(zylinder);
    EXPECT_NE(zylinder.value().find("[1|Form A, 100 mm|100|120|300|2500|3|25|20||4250||||0]"), std::string::npos);
    EXPECT_TRUE(fs::exists(temp.path() / "data" / kDemoMarke));
    // The program folder as installed, with the clipboard folder lor2's copy and paste need.
    EXPECT_TRUE(fs::is_directory(temp.path() / "zwischenablage"));
}

// The permeability test has one regulation-name list for its constant-head and its falling-head
// variant: the default title line of a new protocol names the standard, so that a falling-head
// protocol is not headed "DIN 18130 k".
TEST(DemoTest, TheDefaultTitleLineOfThePermeabilityTestFitsBothVariants)
{
    const testsupport::TempFolder temp;
    std::string fehler;
    ASSERT_TRUE(LegeDemoDatenAn(temp.path(), fehler)) << fehler;
    const std::string liste =
        platform::readBinaryFile(temp.path() / "db" / "vorschriftenbezeichnungen_1017.db").valueOr("");
    std::smatch vorgabe;
    ASSERT_TRUE(std::regex_search(liste, vorgabe, std::regex("\\[[^|\\]]*\\|([^|\\]]*)\\|[^|\\]]*\\|1\\]"))) << liste;
    EXPECT_EQ(vorgabe[1].str(), cp1252<"Bestimmung des Wasserdurchlässigkeitsbeiwertes nach DIN 18130">);
}

// The demo footer has the four texts and the font code that the footer dialog writes: a measure
// that chooses it prints its two lines on the left and two on the right in Arial, and never its
// font code as a fourth line in Courier.
TEST(DemoTest, TheFooterPrintsItsFourTextsInItsFont)
{
    const testsupport::TempFolder temp;
    std::string fehler;
    ASSERT_TRUE(LegeDemoDatenAn(temp.path(), fehler)) << fehler;
    const std::string liste = platform::readBinaryFile(temp.path() / "db" / "fusstext.db").valueOr("");
    const std::size_t auf = liste.find('[');
    ASSERT_NE(auf, std::string::npos) << liste;
    const std::string satz = liste.substr(auf + 1, liste.find(']', auf) - auf - 1);
    const std::string fusstext = FusstextAusSatz(satz);
    EXPECT_EQ(common::GetToken(fusstext, '|', 0), "Erdbaulabor Neustadt GmbH");
    EXPECT_EQ(common::GetToken(fusstext, '|', 2), "Tel. 07121 4711-0");
    EXPECT_NE(common::GetToken(fusstext, '|', 3), "0");
    EXPECT_EQ(common::GetToken(fusstext, '|', 4), "0");
}

// A data folder the demo did not write gets no marker (the run command would replace it), and
// a mould table already there is the laboratory's own.
TEST(DemoTest, AFolderItDidNotWriteIsNeverMarkedAndOwnMasterDataStay)
{
    const testsupport::TempFolder temp;
    fs::create_directories(temp.path() / "data");
    fs::create_directories(temp.path() / "db");
    std::ofstream(temp.path() / "db" / "gd_proctor.db") << "[7|eigene Form|100]\r\n";
    std::string fehler;
    ASSERT_TRUE(LegeDemoDatenAn(temp.path(), fehler)) << fehler;
    EXPECT_FALSE(fs::exists(temp.path() / "data" / kDemoMarke));
    EXPECT_EQ(platform::readBinaryFile(temp.path() / "db" / "gd_proctor.db").valueOr(""), "[7|eigene Form|100]\r\n");
}

// "lor-demo --help" prints its usage, exits 0 and creates nothing.
TEST(DemoTest, HelpPrintsTheUsageAndCreatesNothing)
{
    const testsupport::TempFolder temp;
    const fs::path ausgabe = temp.path() / "ausgabe.txt";
    const std::string befehl =
        "cd '" + temp.path().string() + "' && '" + LOR_PROGRAMM_DEMO + "' --help > '" + ausgabe.string() + "'";
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    EXPECT_NE(platform::readBinaryFile(ausgabe).valueOr("").find("Aufruf: lor-demo <Programmordner>"),
              std::string::npos);
    int eintraege = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(temp.path()))
        ++eintraege;
    EXPECT_EQ(eintraege, 1); // the captured output only
}

} // namespace
} // namespace measures
