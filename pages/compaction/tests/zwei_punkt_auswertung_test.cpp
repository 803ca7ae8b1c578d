/*
 * Runs the two-point calculation on plain text data and follows its result into the stored fields
 * and back. The table test feeds typed coordinates to BerechneDistanz, which rewrites them in
 * place and sets the distance. The second test stores first an incomplete and then a complete pair
 * of points, then loads into a fresh object to show which values come back.
 */
#include "common/feld_strings.h"
#include "pages/compaction/zwei_punkt_auswertung.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::compaction {
namespace {

// Items 0 and 1 are the first point, 2 and 3 the second: in "negative", -3|0 and 0|4 differ by 3
// and 4, hence 5.00.
struct ZweiPunktFall {
    const char* name;
    std::array<std::string, 4> eingabe;
    std::array<std::string, 4> gezeigt;
    std::string distanz;
};

TEST(ZweiPunktAuswertungTest, DistanceTable)
{
    const std::vector<ZweiPunktFall> faelle = {
        {"3-4-5", {"0", "0", "3", "4"}, {"0.0", "0.0", "3.0", "4.0"}, "5.00"},
        {"commas", {"1,5", "2", "4,5", "6"}, {"1.5", "2.0", "4.5", "6.0"}, "5.00"},
        // Rounded to one decimal before the distance is formed.
        {"rounded first", {"0,04", "0", "3", "4"}, {"0.0", "0.0", "3.0", "4.0"}, "5.00"},
        {"equal points", {"2", "2", "2", "2"}, {"2.0", "2.0", "2.0", "2.0"}, "0.00"},
        {"negative", {"-3", "0", "0", "4"}, {"-3.0", "0.0", "0.0", "4.0"}, "5.00"},
        {"one empty", {"1", "", "3", "4"}, {"1.0", "", "3.0", "4.0"}, ""},
        {"blanks are empty", {"1", "  ", "3", "4"}, {"1.0", "", "3.0", "4.0"}, ""},
        {"not a number", {"abc", "0", "3", "4"}, {"0.0", "0.0", "3.0", "4.0"}, "5.00"},
        // sqrt(2) = 1.414; the typed 0.15 becomes 0.2 first, so sqrt(0.01 + 0.04) = 0.224.
        {"diagonal", {"0", "0", "1", "1"}, {"0.0", "0.0", "1.0", "1.0"}, "1.41"},
        {"0.15 rounded up", {"0", "0", "0.1", "0.15"}, {"0.0", "0.0", "0.1", "0.2"}, "0.22"},
    };
    for (const ZweiPunktFall& f : faelle) {
        SCOPED_TRACE(f.name);
        ZweiPunktDaten d;
        d.koordinaten = f.eingabe;
        // A leftover distance, so that the cases expecting "" prove that the calculation clears
        // it.
        d.distanz = "9";
        BerechneDistanz(d);
        EXPECT_EQ(d.koordinaten, f.gezeigt);
        EXPECT_EQ(d.distanz, f.distanz);
    }
}

TEST(ZweiPunktAuswertungTest, StoreWritesBothFieldsLoadReadsField2)
{
    common::CVersuchData versuch; // a plain data object: these types have no test object
    ZweiPunktDaten d;
    d.koordinaten = {"1.5", "2.0", "4.5", ""};
    BerechneDistanz(d);
    SpeichereZweiPunkt(d, versuch);
    EXPECT_EQ(versuch.GetSpeziellFeld(2), "1.5|2.0|4.5");
    // Field 4 keeps its five places even when the last coordinate and the distance are empty,
    // while field 2 ends here after the last filled coordinate.
    EXPECT_EQ(versuch.GetSpeziellFeld(4), "1.5|2.0|4.5||");
    d.koordinaten[3] = "6";
    BerechneDistanz(d);
    SpeichereZweiPunkt(d, versuch);
    EXPECT_EQ(versuch.GetSpeziellFeld(4), "1.5|2.0|4.5|6.0|5.00");
    // Makes the distance in field 4 differ from the calculated 5.00. Loading yields neither of the
    // two, so the distance has to be calculated again after a load.
    versuch.SetSpeziellWert(4, 4, "7.77");
    ZweiPunktDaten geladen;
    LadeZweiPunkt(versuch, geladen);
    EXPECT_EQ(geladen.koordinaten, d.koordinaten);
    EXPECT_EQ(geladen.distanz, "");
}

} // namespace
} // namespace pages::compaction
