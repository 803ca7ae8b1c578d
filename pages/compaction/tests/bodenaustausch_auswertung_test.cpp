#include "pages/compaction/bodenaustausch_auswertung.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::compaction {
namespace {

// The statements from the nomogram P(x, y) = (8e-6 x^2 + 4e-5 x - 1.6804) y + (0.00811 - 2e-5 x)
// y^2 + 1.267e-5 x^3 - 0.00822 x^2 + 1.68053 x (x required Ev2, y subgrade Ev2, P thickness in
// cm), worked by hand: P(120, 86) = -134.19 + 42.23 + 105.19 = 13.23, so 13 cm; on a subgrade of
// 86 even 180 MN/m2 need less than 50 cm (">180"); the first subgrade Ev2 y with 50 > round(P(120,
// y)) is 43, so 42.
struct BodenaustauschFall {
    const char* name;
    std::string ev1, ev2, soll, dicke;
    std::string ev1Norm, ev2Norm, sollNorm, dickeNorm;
    std::string verhaeltnis, aussage1, aussage2, aussage3;
};

TEST(BodenaustauschAuswertungTest, StatementsTable)
{
    const std::vector<BodenaustauschFall> faelle = {
        {"first example", "", "86", "120", "50", "", "86.0", "120", "50", "", "13", ">180", "42"},
        {"second example", "", "40", "100", "30", "", "40.0", "100", "30", "", "44", "74", "54"},
        {"ratio", "45", "100", "", "", "45.0", "100.0", "", "", "2.22", "", "", ""},
        {"Ev1 of 0", "0", "100", "", "", "0.0", "100.0", "", "", "", "", "", ""},
        {"Ev1 of blanks", "   ", " 100 ", "", "", "", "100.0", "", "", "", "", "", ""},
        {"typed with comma", "22,44", "45,06", "45,4", "19,6", "22.4", "45.1", "45", "20", "2.01", "0", "68", "27"},
        // A subgrade above the target needs no layer (P(45, 100) = -33): "0".
        {"subgrade reaches target", "", "100", "45", "20", "", "100.0", "45", "20", "", "0", ">180", "27"},
        // Zero inputs: the routines' 5 is not shown.
        {"required 0", "", "40", "0", "30", "", "40.0", "0", "30", "", "", "74", ""},
        {"thickness 0", "", "40", "100", "0", "", "40.0", "100", "0", "", "44", "", ""},
        {"subgrade 0", "", "0", "100", "30", "", "0.0", "100", "30", "", "", "", "54"},
        // Beyond the nomogram's subgrade range (120): statements 1 and 2 stay empty.
        {"subgrade 250", "", "250", "100", "50", "", "250.0", "100", "50", "", "", "", "35"},
        // Any subgrade suffices (statement 3 answers -1): "0"; none up to 120 does: ">120".
        {"any subgrade", "", "", "30", "100", "", "", "30", "100", "", "", "", "0"},
        {"no subgrade", "", "", "150", "3", "", "", "150", "3", "", "", "", ">120"},
        // 0 as a real answer: 43 cm on a subgrade of 0 need round(P(30, 0)) = 43, not enough;
        // on 1 round(P(30, 1)) = 42 < 43.
        {"real 0", "", "", "30", "43", "", "", "30", "43", "", "", "", "0"},
        {"real 1", "", "", "30", "42", "", "", "30", "42", "", "", "", "1"},
    };
    for (const BodenaustauschFall& f : faelle) {
        SCOPED_TRACE(f.name);
        BodenaustauschDaten d;
        d.referenz = "3";
        d.ev1 = f.ev1;
        d.ev2 = f.ev2;
        d.sollEv2 = f.soll;
        d.dicke = f.dicke;
        d.dickeNoetig = "x";
        BerechneBodenaustausch(d);
        EXPECT_EQ(d.ev1, f.ev1Norm);
        EXPECT_EQ(d.ev2, f.ev2Norm);
        EXPECT_EQ(d.sollEv2, f.sollNorm);
        EXPECT_EQ(d.dicke, f.dickeNorm);
        EXPECT_EQ(d.verhaeltnis, f.verhaeltnis);
        EXPECT_EQ(d.dickeNoetig, f.aussage1);
        EXPECT_EQ(d.ev2Erwartet, f.aussage2);
        EXPECT_EQ(d.ev2Unterlage, f.aussage3);
        EXPECT_EQ(d.referenz, "3");
        EXPECT_EQ(d.grafik, "||" + f.ev2Norm + "|" + f.dickeNorm);
    }
}

TEST(BodenaustauschAuswertungTest, StoreLoadAndReference)
{
    testobjects::CV_bodenaustauschdicke versuch;
    BodenaustauschDaten d;
    UebernimmBezugsplattendruck(d, "0003-LP", "15.0|50.0|3.33|||||");
    EXPECT_EQ(d.referenz, "0003-LP");
    d.sollEv2 = "120";
    d.dicke = "50";
    BerechneBodenaustausch(d);
    SpeichereBodenaustausch(d, versuch);
    EXPECT_EQ(versuch.GetSpeziellFeld(2), "0003-LP|15.0|50.0|120|50");
    EXPECT_EQ(versuch.GetSpeziellFeld(4), "0003-LP|15.0|50.0|120|50|3.33|41|169|42");
    EXPECT_EQ(versuch.GetSpeziellFeld(5), "||50.0|50");

    // "[kein Bezug]" empties the number and keeps the values.
    UebernimmBezugsplattendruck(d, "", "|||||||");
    EXPECT_EQ(d.referenz, "");
    EXPECT_EQ(d.ev1, "15.0");

    BodenaustauschDaten geladen;
    geladen.verhaeltnis = "9";
    LadeBodenaustausch(versuch, geladen);
    EXPECT_EQ(geladen.referenz, "0003-LP");
    EXPECT_EQ(geladen.ev2, "50.0");
    EXPECT_EQ(geladen.dicke, "50");

    // A new protocol stores four empty chart items.
    testobjects::CV_bodenaustauschdicke neu;
    BodenaustauschDaten leer;
    LadeBodenaustausch(neu, leer);
    BerechneBodenaustausch(leer);
    SpeichereBodenaustausch(leer, neu);
    EXPECT_EQ(neu.GetSpeziellFeld(5), "");
    EXPECT_EQ(neu.GetSpeziellFeld(4), "||||||||");
}

} // namespace
} // namespace pages::compaction
