#include "browser/titel_verwaltung.h"

#include <gtest/gtest.h>

namespace browser {
namespace {

std::string liste(std::initializer_list<const char*> eintraege)
{
    std::string text = "<titel_liste>";
    for (const char* e : eintraege)
        text += std::string("<titel>") + e + "</titel>";
    return text + "</titel_liste>";
}

TEST(TitelVerwaltungTest, PathsFollowTheDepths)
{
    CTitelVerwaltung v;
    ASSERT_TRUE(v.ParseTitelListe(liste({"A|Achse|1|", "B|Bau|2|n", "C|Consol|3|", "D|Damm|2|", "E|Ende|1|"})));
    EXPECT_EQ(v.GetTitelPfad("A"), "Achse");
    EXPECT_EQ(v.GetTitelPfad("B"), "Achse -> Bau");
    EXPECT_EQ(v.GetTitelPfad("C"), "Achse -> Bau -> Consol");
    EXPECT_EQ(v.GetTitelPfad("D"), "Achse -> Damm");
    EXPECT_EQ(v.GetTitelPfad("E"), "Ende");
    EXPECT_EQ(v.GetTitelPfad("X"), "(Fehler)");
}

TEST(TitelVerwaltungTest, TrailingDashesAndBlanksEndOnlyTheOwnPath)
{
    CTitelVerwaltung v;
    ASSERT_TRUE(v.ParseTitelListe(liste({"A|Bau - |1|", "B|Teil|2|"})));
    EXPECT_EQ(v.GetTitelPfad("A"), "Bau");
    EXPECT_EQ(v.GetTitelPfad("B"), "Bau -  -> Teil");
}

TEST(TitelVerwaltungTest, EmptyListAndWrongDocument)
{
    CTitelVerwaltung v;
    EXPECT_TRUE(v.ParseTitelListe("<titel_liste/>"));
    EXPECT_FALSE(v.ParseTitelListe("<andere/>"));
    EXPECT_FALSE(v.ParseTitelListe("kein xml <"));
    EXPECT_EQ(v.GetTitelPfad("A"), "(Fehler)");
    // A list that skips depths or starts too deep loses nothing but its ancestors.
    EXPECT_TRUE(v.ParseTitelListe(liste({"A|Tief|3|", "B|Flach|1|"})));
    EXPECT_EQ(v.GetTitelPfad("A"), "Tief");
    EXPECT_EQ(v.GetTitelPfad("B"), "Flach");
}

} // namespace
} // namespace browser
