/*
 * Checks the text handling behind a measure's master data: turning stored values into display
 * text, joining entered fields into a map of named values, and detecting changed defaults. Stored
 * values pack their parts with separators, "|" in most and the bytes 0xb5 or 0xbf in others, so
 * many cases pin what happens to empty or missing parts. The address list tests need real files
 * and write them into the fixture's folder, while the others work on strings in memory.
 */
#include "measures/massnahmedaten.h"
#include "measures/tests/test_support.h"

#include <gtest/gtest.h>

namespace measures {
namespace {

using testing::TempFolderTest;
using testing::writeBytes;

TEST(MassnahmedatenTest, FooterIsShownWithoutItsFontCodeAndWithSlashes)
{
    struct Fall {
        const char* wert;
        const char* anzeige;
    };
    // A longer value loses its last two characters, the "|" and the font code, before each
    // remaining "|" becomes " / ". So "||||0" shrinks to "|||" and shows three slashes around
    // empty lines.
    const Fall faelle[] = {
        {"Zeile 1|Zeile 2|0", "Zeile 1 / Zeile 2"},
        {"a|b|c|d|1", "a / b / c / d"},
        {"||||0", " /  /  / "},
        {"a|", "a / "}, // two characters or fewer: only the "|" replaced
        {"|", " / "},
        {"ab", "ab"},
        {"", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FusstextAnzeige(f.wert), f.anzeige) << f.wert;
}

TEST(MassnahmedatenTest, FooterValueComesFromTheChosenListRecord)
{
    // Key, the lines separated by "µ", the font code.
    EXPECT_EQ(FusstextAusSatz("7|Erdbaulabor\xb5Musterstr. 1\xb5\xb5Tel. 0|1"), "Erdbaulabor|Musterstr. 1||Tel. 0|1");
    EXPECT_EQ(FusstextAnzeige(FusstextAusSatz("7|Zeile 1\xb5Zeile 2|0")), "Zeile 1 / Zeile 2");
    // With only a key, the lines and the font code are both empty, but the "|" between them stays.
    EXPECT_EQ(FusstextAusSatz("7"), "|");
}

TEST(MassnahmedatenTest, SignatureIsShownUpToItsSeparator)
{
    // The literal is split because a hex escape swallows every hex digit after it, and the "D" of
    // "Drucker" is one.
    EXPECT_EQ(UnterschriftAnzeige("/db/unterschriften/m.bmp\xbf"
                                  "Drucker 1\xbf"
                                  "x"),
              "/db/unterschriften/m.bmp");
    EXPECT_EQ(UnterschriftAnzeige("/db/u.bmp"), "/db/u.bmp");
    EXPECT_EQ(UnterschriftAnzeige(""), "");
}

TEST(MassnahmedatenTest, EintragenCleansEveryFieldAndJoinsTheParties)
{
    MassnahmeFelder felder;
    felder[0] = "  Stadt | Nord  ";
    felder[1] = "Hauptstr.\t1\r\n";
    felder[2] = "Neustadt";
    felder[3] = "|12345|";
    felder[4] = "Bau GmbH";
    felder[8] = " A-17 ";
    felder[9] = "01.02.2024";
    felder[10] = "\v\f";
    felder[11] = "kept by nobody";
    const auto map = MassnahmedatenMap("  Notiz \n", "\t B 27 ", felder);
    EXPECT_EQ(map.at("notiz"), "Notiz");
    EXPECT_EQ(map.at("bezeichnung"), "B 27");
    // The blanks around a "|" stay; the "|" becomes one blank, outer white space goes.
    EXPECT_EQ(map.at("auftraggeber"), "Stadt   Nord|Hauptstr.\t1|Neustadt|12345");
    // Fields 5 to 7 are empty but keep their places, hence three trailing bars.
    EXPECT_EQ(map.at("ausfueFirma"), "Bau GmbH|||");
    EXPECT_EQ(map.at("auftragnr"), "A-17");
    EXPECT_EQ(map.at("datumAngelegt"), "01.02.2024");
    EXPECT_EQ(map.at("datumBeendet"), "");
    EXPECT_EQ(map.size(), 7u);
    EXPECT_EQ(felder[11], "kept by nobody");
    EXPECT_TRUE(IstMassnahmedatenErgebnis(map));
    EXPECT_FALSE(IstMassnahmedatenErgebnis({}));
}

TEST(MassnahmedatenTest, DefaultsChangeTextByText)
{
    const std::vector<std::string> vorher{"Abschnitt 1", "Planum"};
    EXPECT_FALSE(VorgabenGeaendert(vorher, vorher));
    // Joined, both read "Abschnitt 1Planum".
    EXPECT_TRUE(VorgabenGeaendert(vorher, {"Abschnitt ", "1Planum"}));
    // An added empty text counts as a change, though the joined text would be equal.
    EXPECT_TRUE(VorgabenGeaendert(vorher, {"Abschnitt 1", "Planum", ""}));
}

class AdresslisteTest : public TempFolderTest {};

TEST_F(AdresslisteTest, RecordsAreTheBracketedLinesAndCommentsAreSkipped)
{
    // Only records 1 and 3 count: the indented "[2", the empty "[]" and the unbracketed line are
    // dropped.
    writeBytes(dir() / "ag.db", "; Auftraggeber\r\n[1|Stadt Neustadt|Rathausplatz 1|12345|Neustadt]\r\n"
                                "  [2|eingerueckt|x|y|z]\r\n[]\r\n[3|Nur Name]\r\nText\r\n");
    const auto zeilen = LeseAdressliste(dir() / "ag.db");
    ASSERT_TRUE(zeilen.ok());
    ASSERT_EQ(zeilen.value().size(), 2u);
    EXPECT_EQ(AdressAnzeige(zeilen.value()[0]), "Stadt Neustadt, 12345 Neustadt");
    // Missing postcode and town read as empty, leaving the comma and both blanks.
    EXPECT_EQ(AdressAnzeige(zeilen.value()[1]), "Nur Name,  ");
    const Adresse a = AdresseAusZeile(zeilen.value()[0]);
    EXPECT_EQ(a.strasse, "Rathausplatz 1");
    EXPECT_EQ(a.plz, "12345");
    EXPECT_EQ(a.ort, "Neustadt");

    writeBytes(dir() / "an.db", "; nur Kommentare\r\n");
    // A file without records succeeds with an empty list, whereas a missing file is an error.
    EXPECT_TRUE(LeseAdressliste(dir() / "an.db").value().empty());
    EXPECT_FALSE(LeseAdressliste(dir() / "fehlt.db").ok());
}

} // namespace
} // namespace measures
