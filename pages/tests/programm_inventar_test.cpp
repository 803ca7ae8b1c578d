#include "common/protokoll.h"
#include "common/pruefart_eckdaten.h"
#include "common/pruefarten.h"
#include "pages/base/inventar.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The built lor1 and lor2 against the test-type table: a type whose row says its pages or its
// printed layout exist must have them in the programs, with every dialog template they read,
// and the programs hold nothing the table does not announce. A type that prints has every piece
// docs/adding-a-test-type.md asks for. Registration the linker dropped, a registering file left
// out or a template left out of a program shows here and nowhere else.
namespace pages {
namespace {

struct Inventar {
    std::set<int> layouts;
    std::map<int, int> seitenAnzahl;                  // type -> pages (variant 0 or the first row)
    std::vector<std::string> fehlendeVorlagen;        // "<type> <id>" of missing templates
    std::map<int, std::vector<std::string>> vorlagen; // type -> "<id> da|fehlt" of its print tables
    std::set<std::pair<int, int>> versuche;           // (type, variant) of the rows with a test object
    std::set<int> eckdaten;                           // types with a reader of their own key data
    std::vector<std::string> skriptfehler;
    bool gelesen = false;
};

Inventar lies(const char* programm)
{
    Inventar inventar;
    ::setenv(base::kInventarVariable, "1", 1);
    FILE* aus = ::popen((std::string("'") + programm + "'").c_str(), "r");
    ::unsetenv(base::kInventarVariable);
    if (!aus)
        return inventar;
    std::string text;
    char puffer[4096];
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, aus)) > 0;)
        text.append(puffer, n);
    inventar.gelesen = ::pclose(aus) == 0;
    std::istringstream zeilen(text);
    for (std::string zeile; std::getline(zeilen, zeile);) {
        std::istringstream in(zeile);
        std::string art;
        in >> art;
        if (art == "layout") {
            int code = 0;
            in >> code;
            inventar.layouts.insert(code);
        } else if (art == "seiten") {
            int pruefart = 0, variante = 0, anzahl = 0;
            in >> pruefart >> variante >> anzahl;
            inventar.seitenAnzahl.emplace(pruefart, anzahl);
        } else if (art == "seitenvorlage") {
            int pruefart = 0, id = 0;
            std::string da;
            in >> pruefart >> id >> da;
            if (da != "da")
                inventar.fehlendeVorlagen.push_back(std::to_string(pruefart) + " " + std::to_string(id));
        } else if (art == "vorlage") {
            int pruefart = 0, variante = 0, id = 0;
            std::string da;
            in >> pruefart >> variante >> id >> da;
            inventar.vorlagen[pruefart].push_back(std::to_string(id) + " " + da);
        } else if (art == "versuch") {
            int pruefart = 0, variante = 0;
            in >> pruefart >> variante;
            inventar.versuche.emplace(pruefart, variante);
        } else if (art == "eckdaten") {
            int pruefart = 0;
            in >> pruefart;
            inventar.eckdaten.insert(pruefart);
        } else if (art == "skriptfehler") {
            inventar.skriptfehler.push_back(zeile);
        }
    }
    return inventar;
}

class ProgrammInventarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        lor1 = new Inventar(lies(LOR_PROGRAMM_LOR1));
        lor2 = new Inventar(lies(LOR_PROGRAMM_LOR2));
    }
    static void TearDownTestSuite()
    {
        delete lor1;
        delete lor2;
    }
    static Inventar* lor1;
    static Inventar* lor2;
};

Inventar* ProgrammInventarTest::lor1 = nullptr;
Inventar* ProgrammInventarTest::lor2 = nullptr;

// The row whose print codes hold the code, for codes of the current numbering.
const common::Pruefart* zeileDesCodes(int code)
{
    for (const common::Pruefart& zeile : common::Pruefarten())
        if (zeile.druckCodeBasis > 0 && code > zeile.druckCodeBasis && code < zeile.druckCodeBasis + 10)
            return &zeile;
    return nullptr;
}

// The key-data group lists a kind that neither the general data nor a measurement row give: only
// the type's own reader fills that column.
bool gruppeBrauchtLeser(int gruppe)
{
    for (int spalte = 17; spalte < common::kEckdatenSpaltenAnzahl; ++spalte) {
        const int art = common::GetEckdatenArtVonSpalte(gruppe, spalte);
        if (art != 0 && !common::IstMesswertArt(art))
            return true;
    }
    return false;
}

TEST_F(ProgrammInventarTest, BothProgramsAnswerAndTheirScriptsFit)
{
    ASSERT_TRUE(lor1->gelesen);
    ASSERT_TRUE(lor2->gelesen);
    EXPECT_TRUE(lor1->skriptfehler.empty()) << lor1->skriptfehler.front();
    EXPECT_TRUE(lor2->skriptfehler.empty()) << lor2->skriptfehler.front();
}

TEST_F(ProgrammInventarTest, TypesWithPagesHaveThemInLor2AndNoOthers)
{
    for (const common::Pruefart& zeile : common::Pruefarten()) {
        SCOPED_TRACE(zeile.pruefart);
        const auto it = lor2->seitenAnzahl.find(zeile.pruefart);
        EXPECT_EQ(it != lor2->seitenAnzahl.end(), zeile.seiten);
        if (zeile.seiten && it != lor2->seitenAnzahl.end()) {
            EXPECT_EQ(it->second, int(zeile.tabs.size())) << "one page under each tab";
        }
    }
    // The templates of the pages themselves.
    EXPECT_TRUE(lor2->fehlendeVorlagen.empty()) << lor2->fehlendeVorlagen.front();
    EXPECT_TRUE(lor1->seitenAnzahl.empty());
}

TEST_F(ProgrammInventarTest, TypesWithALayoutHaveItInLor1AndLor2AndNoOthers)
{
    for (const common::Pruefart& zeile : common::Pruefarten()) {
        if (zeile.druckCodeBasis == 0)
            continue;
        SCOPED_TRACE(zeile.pruefart);
        const int code = zeile.druckCodeBasis + 1;
        EXPECT_EQ(lor1->layouts.count(code) == 1, zeile.layout) << "lor1";
        EXPECT_EQ(lor2->layouts.count(code) == 1, zeile.layout) << "lor2";
    }
    for (const Inventar* programm : {lor1, lor2})
        for (int code : programm->layouts) {
            const common::Pruefart* zeile = zeileDesCodes(code);
            if (zeile) {
                EXPECT_TRUE(zeile->layout) << "layout " << code << " of a type whose row says it has none";
            }
        }
    EXPECT_EQ(lor1->layouts, lor2->layouts);
}

TEST_F(ProgrammInventarTest, PrintTablesOfTypesWithPagesFindTheirTemplatesInBothPrograms)
{
    for (const common::Pruefart& zeile : common::Pruefarten()) {
        if (!zeile.seiten)
            continue;
        SCOPED_TRACE(zeile.pruefart);
        for (const Inventar* programm : {lor1, lor2}) {
            const auto it = programm->vorlagen.find(zeile.pruefart);
            if (it == programm->vorlagen.end())
                continue;
            for (const std::string& vorlage : it->second)
                EXPECT_EQ(vorlage.substr(vorlage.size() - 3), " da")
                    << (programm == lor1 ? "lor1" : "lor2") << " lacks template " << vorlage;
        }
    }
}

// A type that prints (a print code in its row) is one lor2 opens: both programs make its test
// object, lor2 has its pages, both have the layout of its page 1, and lor1 lists the key data
// its group shows from the type's own data. A type that prints nothing has no test object.
TEST_F(ProgrammInventarTest, TypesThatPrintHaveEveryPieceOfTheRecipe)
{
    for (const common::Pruefart& zeile : common::Pruefarten()) {
        SCOPED_TRACE(std::to_string(zeile.pruefart) + " variant " + std::to_string(zeile.variante));
        const bool druckt = zeile.druckCodeBasis > 0;
        const std::pair<int, int> art{zeile.pruefart, zeile.variante};
        EXPECT_EQ(lor2->versuche.count(art) == 1, druckt) << "lor2: the test object (testobjects/<name>_pruefart.cpp)";
        EXPECT_EQ(lor1->versuche.count(art) == 1, druckt) << "lor1: the test object";
        if (!druckt)
            continue;
        EXPECT_TRUE(zeile.seiten) << "the pages, registered in lor2";
        EXPECT_TRUE(zeile.layout) << "the printed layout of page 1";
        if (gruppeBrauchtLeser(zeile.eckdatenGruppe)) {
            EXPECT_EQ(lor1->eckdaten.count(zeile.pruefart), 1u)
                << "the reader of key-data group " << zeile.eckdatenGruppe << " (common::registerEckdaten)";
        }
    }
    for (int pruefart : lor1->eckdaten) {
        const common::Pruefart* zeile = common::FindPruefart(pruefart);
        EXPECT_TRUE(zeile && zeile->druckCodeBasis > 0) << "key data of " << pruefart << ", a type lor2 never opens";
    }
    EXPECT_EQ(lor1->eckdaten, lor2->eckdaten);
}

} // namespace
} // namespace pages
