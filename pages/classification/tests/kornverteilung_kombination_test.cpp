#include "common/text_helpers.h"
#include "pages/classification/kornverteilung_auswertung.h"
#include "pages/classification/kornverteilung_baender.h"
#include "pages/classification/kornverteilung_kombination.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The sieve page's record in the protocol, the band taken from it, the program clipboard and
// the combination with a sedimentation protocol, each through the test object as the pages
// use it.
namespace pages::classification {
namespace {

using V = std::vector<std::string>;

// A band with limits at 0.063 mm (max 15), 2 mm (min 40, max 80) and 0,063 written with a
// comma, which matches no row.
const std::string kUebernommenesBand = "7|Frostschutz 0/32|0|32|GW@0.063@@15|GW@2@40@80|XY@4@1@2|GW@0,063@1@2";

// Sieves 0.063, 0.25, 2, 8 with 20, 30, 30, 10 g of 100 g: passing 10, 30, 60, 90.
Siebanalyse probe()
{
    Siebanalyse s;
    const char* weiten[] = {"0.063", "0.25", "2", "8"};
    const char* massen[] = {"20", "30", "30", "10"};
    for (int r = 0; r < 4; ++r) {
        s.zeilen[static_cast<std::size_t>(r)].weite = weiten[r];
        s.zeilen[static_cast<std::size_t>(r)].masse[0] = massen[r];
    }
    s.einwaage = "100";
    s.arbeitsweise = "Nasssiebung";
    s.druckFlags[6] = true;
    s.druckFlags[10] = true;
    return s;
}

TEST(SiebanalyseSpeicherTest, StoreWritesTheRecordThePrintTableAndTheCurve)
{
    testobjects::CV_kornsummenlinie v;
    Siebanalyse s = probe();
    s.BandUebernehmen(v, kUebernommenesBand);
    const SiebAnzeige a = s.CalcSieblinie(siebUmfeld(v, "", kStandardGrenzkorn));
    s.Store(v, a.kurvenText);

    EXPECT_EQ(v.GetSpeziellWert(0, 0), "2");
    EXPECT_EQ(v.GetSpeziellWert(2, 0), "0.063@0.25@2@8");
    EXPECT_EQ(v.GetSpeziellWert(2, 13), "20.0@30.0@30.0@10.0");
    EXPECT_EQ(v.GetSpeziellWert(2, 14), "");
    EXPECT_EQ(v.GetSpeziellWert(2, 3), "100.0");
    EXPECT_EQ(v.GetSpeziellWert(2, 4), "1");
    EXPECT_EQ(v.GetSpeziellWert(2, 5), "Nasssiebung");
    EXPECT_EQ(v.GetSpeziellWert(2, 6), "0@0@0@0@0@0@1@0@0@0@1@0@0@0@0@0@0@0");
    EXPECT_EQ(v.GetSpeziellWert(2, 7), "Frostschutz 0/32");
    EXPECT_EQ(v.GetSpeziellWert(2, 8), "0");
    EXPECT_EQ(v.GetSpeziellWert(2, 9), "32");
    EXPECT_EQ(v.GetSpeziellWert(2, 10), "@@@40");
    EXPECT_EQ(v.GetSpeziellWert(2, 11), "@15@@80");
    EXPECT_EQ(v.GetSpeziellWert(2, 12), BandGespeichert(kUebernommenesBand));

    // Pan 10 g = 10.0 %, then each sieve at sub-item r + 1.
    EXPECT_EQ(v.GetSpeziellWert(4, 0), "@0.063@0.25@2@8");
    EXPECT_EQ(v.GetSpeziellWert(4, 1), "10.0@20.0@30.0@30.0@10.0");
    EXPECT_EQ(v.GetSpeziellWert(4, 2), "10.0@20.0@30.0@30.0@10.0");
    EXPECT_EQ(v.GetSpeziellWert(4, 3), "@10.0@30.0@60.0@90.0");
    EXPECT_EQ(v.GetSpeziellWert(4, 4), "@@@40");
    EXPECT_EQ(v.GetSpeziellWert(4, 5), "@15@@80");
    // 10.0 % passing at 0.063 mm against a maximum of 15: inside; 60.0 at 2 mm: inside.
    EXPECT_EQ(v.GetSpeziellWert(4, 6), "");
    EXPECT_EQ(v.GetSpeziellWert(4, 7), "100.0");
    EXPECT_EQ(v.GetSpeziellWert(4, 8), "");
    EXPECT_EQ(v.GetSpeziellWert(4, 9), "Nasssiebung");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 12, 6), cp1252<"Ungleichförmigkeitsgrad">);
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 12, 10), "Siebweite bei 10% Durchgang");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 12, 7), "");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 13, 17), "<fs>j<fn><t>o");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 14, 17), cp1252<"°">);
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 14, 8), "m/s");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 15, 10), s.ergebnisse[10]);
    EXPECT_FALSE(s.ergebnisse[10].empty());
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 16, 7), cp1252<"Krümmungszahl">);
    EXPECT_EQ(v.GetSpeziellWert(4, 17), "Frostschutz 0/32");
    EXPECT_EQ(v.GetSpeziellWert(4, 18), "0");
    EXPECT_EQ(v.GetSpeziellWert(4, 19), "32");

    EXPECT_EQ(v.GetSpeziellFeld5(), a.kurvenText);
    // Arrows of the band: every "GW" item, whether a row matches it or not.
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 4), "0.063@2@0,063");
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 5), "15@80@2");
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 6), "2@0,063");
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 7), "40@1");
}

TEST(SiebanalyseSpeicherTest, LoadAndStoreAgainChangesNothing)
{
    testobjects::CV_kornsummenlinie v;
    {
        Siebanalyse s = probe();
        s.schaleBerechnet = false;
        s.schale = {"10", "0.5", ""};
        s.zeilen[1].masse[1] = "1.5";
        s.BandUebernehmen(v, kUebernommenesBand);
        s.Store(v, s.CalcSieblinie(siebUmfeld(v, "0.001@2@200|x|||||||1", kStandardGrenzkorn)).kurvenText);
    }
    const std::string vorher = v.GetDatenSpeziell();
    v.ResetGeaendert();

    Siebanalyse s;
    const std::string kurve = s.Load(v);
    s.UpdateSchaleninhalt();
    const SiebAnzeige a = s.CalcSieblinie(siebUmfeld(v, kurve, kStandardGrenzkorn));
    EXPECT_FALSE(s.schaleBerechnet);
    EXPECT_EQ(s.schale[1], "0.5");
    EXPECT_EQ(s.sieblinienbereich, "Frostschutz 0/32 0/32");
    // Axis and head flag stay as the graph page set them.
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 0), "0.001@2@200");
    EXPECT_EQ(common::GetToken(a.kurvenText, '|', 8), "1");
    s.Store(v, a.kurvenText);
    EXPECT_EQ(v.GetDatenSpeziell(), vorher);
    EXPECT_FALSE(v.IsGeaendert());
}

TEST(SiebanalyseSpeicherTest, VersionOneRecordsHoldOneMassPerSieve)
{
    testobjects::CV_kornsummenlinie v;
    v.SetSpeziellWert(2, 0, "0.063@0.25@2", true);
    v.SetSpeziellWert(2, 1, "20@60@", true);
    v.SetSpeziellWert(2, 2, "7");
    v.SetSpeziellWert(2, 3, "100");
    v.SetSpeziellWert(2, 4, "2");
    v.SetSpeziellWert(2, 13, "99@99@99", true);

    Siebanalyse s;
    s.Load(v);
    EXPECT_EQ(s.zeilen[0].masse[0], "20");
    EXPECT_EQ(s.zeilen[1].masse[0], "60");
    EXPECT_EQ(s.zeilen[0].masse[1], "");
    EXPECT_EQ(s.schale[0], "7");
    EXPECT_FALSE(s.schaleBerechnet);
    s.CalcSieblinie({});
    // Weighed: 7 + 80 = 87 g of 100 g, loss 13.0.
    EXPECT_EQ(s.siebverlust, "13.0");

    s.Store(v, "");
    EXPECT_EQ(v.GetSpeziellWert(0, 0), "2");
    EXPECT_EQ(v.GetSpeziellWert(2, 13), "20.0@60.0");
    EXPECT_EQ(v.GetSpeziellWert(2, 16), "7.0");
}

TEST(SiebanalyseSpeicherTest, LimitsMatchSieveSizesAsWritten)
{
    testobjects::CV_kornsummenlinie v;
    Siebanalyse s = probe();
    s.zeilen[0].abweichung = "alt";
    s.BandUebernehmen(v, kUebernommenesBand);
    EXPECT_EQ(s.zeilen[0].minimum, "");
    EXPECT_EQ(s.zeilen[0].maximum, "15");
    EXPECT_EQ(s.zeilen[0].abweichung, "");
    EXPECT_EQ(s.zeilen[2].minimum, "40");
    EXPECT_EQ(s.zeilen[2].maximum, "80");
    EXPECT_EQ(s.zeilen[1].maximum, "");

    // A band without limits clears them all.
    s.BandUebernehmen(v, "1|Leer|||XY@1");
    for (const SiebZeile& z : s.zeilen) {
        EXPECT_EQ(z.minimum, "");
        EXPECT_EQ(z.maximum, "");
    }
    EXPECT_EQ(s.sieblinienbereich, "Leer /");
}

// The clipboard file carries decimal commas in every line; the pasted sizes get their points
// back, so the band's limits find their rows again.
TEST(SiebanalyseSpeicherTest, CopyAndPasteKeepTheBandLimits)
{
    testobjects::CV_kornsummenlinie v;
    v.SetSpeziellWert(2, 12, BandGespeichert(kUebernommenesBand));
    Siebanalyse quelle = probe();
    quelle.CalcSieblinie({});
    std::vector<std::string> datei = quelle.ZwischenablageZeilen();
    ASSERT_EQ(datei.size(), 4u);
    EXPECT_EQ(datei[1], "100.0||");
    for (std::string& zeile : datei) {
        common::ReplaceText(zeile, ".", ",", true);
    }

    Siebanalyse ziel;
    ziel.zeilen[0].masse[1] = "5";
    ASSERT_TRUE(ziel.ZwischenablageEinfuegen(datei));
    ziel.LoadGrenzwerte(v);
    ziel.CalcSieblinie({});
    EXPECT_EQ(ziel.zeilen[0].weite, "0.063");
    EXPECT_EQ(ziel.zeilen[0].masse[0], "20.0");
    EXPECT_EQ(ziel.zeilen[0].masse[1], "5.0");
    EXPECT_EQ(ziel.einwaage, "100.0");
    EXPECT_EQ(ziel.zeilen[0].maximum, "15");
    EXPECT_EQ(ziel.zeilen[2].minimum, "40");

    // Two or three lines pass the file check but hold no sizes or masses: nothing changes.
    EXPECT_FALSE(ziel.ZwischenablageEinfuegen({"1", "50|"}));
    EXPECT_FALSE(ziel.ZwischenablageEinfuegen({"1", "50|", "1|2|"}));
    EXPECT_EQ(ziel.einwaage, "100.0");
    EXPECT_EQ(ziel.zeilen[1].weite, "0.25");
}

TEST(SiebanalyseSpeicherTest, AttachedSedimentationNamesTheFineShare)
{
    testobjects::CV_kornsummenlinie v;
    Siebanalyse s = probe();
    s.UpdateFeinanteilText(v);
    EXPECT_EQ(s.feinanteilText, "Anteil < 0.063");
    EXPECT_FALSE(s.feinanteilFest);
    EXPECT_FALSE(s.druckFlags[1]);

    v.SetSpeziellUnterwert(5, 9, 1, "A-12");
    s.UpdateFeinanteilText(v);
    EXPECT_EQ(s.feinanteilText, "Ant. < 0.063 n. A-12");
    EXPECT_TRUE(s.feinanteilFest);
    EXPECT_TRUE(s.druckFlags[1]);
    s.Store(v, s.CalcSieblinie(siebUmfeld(v, "", kStandardGrenzkorn)).kurvenText);
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 12, 1), "Ant. < 0.063 n. A-12");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 16, 1), "Anteil < 0.063");
}

SedimentationsAuswahl auswahl()
{
    SedimentationsAuswahl a;
    const char* d[] = {"0.05", "0.02", "0.01", "0.005", "0.002"};
    const char* anteile[] = {"90", "70", "50", "30", "10"};
    for (int i = 0; i < 5; ++i) {
        a.d[static_cast<std::size_t>(i)] = d[i];
        a.a[static_cast<std::size_t>(i)] = anteile[i];
    }
    a.protokollNummer = "A-7";
    a.groesstesKorn = "0.063";
    return a;
}

TEST(KornkombinationTest, SharesScaledByTheBoundaryPassing)
{
    Kornkombination k;
    k.a[0] = "50";
    k.d[0] = "0.05";
    k.d[1] = "0.02";
    std::string f = "40";
    k.CalcKombination(f);
    EXPECT_EQ(f, "40.00");
    EXPECT_EQ(k.a[0], "50.00");
    EXPECT_EQ(k.d[0], "0.0500");
    EXPECT_EQ(k.atot[0], "20.00");
    EXPECT_EQ(k.atot[1], "");
    EXPECT_EQ(k.grenzAnzeige, "40.00");

    std::string null = "0";
    k.CalcKombination(null);
    EXPECT_EQ(k.atot[0], "");
    EXPECT_EQ(k.grenzAnzeige, "");
    std::string leer;
    k.CalcKombination(leer);
    EXPECT_EQ(leer, "");
    EXPECT_EQ(k.atot[0], "");
}

TEST(KornkombinationTest, NewProtocolStartsAtTheStandardBoundarySize)
{
    testobjects::CV_kornsummenlinie v;
    Kornkombination k;
    k.Load(v);
    EXPECT_EQ(k.grenzkorn, "0.125");
    EXPECT_EQ(k.protokollNummer, "");
    for (const std::string& d : k.d) {
        EXPECT_EQ(d, "");
    }
}

// "Laden" leaves the protocol as a store would: the curve carries the sedimentation, the
// results are evaluated from it and the fine share names the sedimentation protocol, without
// a tab change in between.
TEST(KornkombinationTest, LoadingASedimentationStoresMatchingResults)
{
    testobjects::CV_kornsummenlinie v;
    Siebanalyse s = probe();
    std::string kurve = s.CalcSieblinie(siebUmfeld(v, "", kStandardGrenzkorn)).kurvenText;
    s.Store(v, kurve);
    const std::string ohneSedimentation = s.ergebnisse[0];

    Kornkombination k;
    k.Load(v);
    k.Uebernehmen(auswahl());
    kurve = k.Anwenden(s, v, kurve).kurvenText;

    // Passing 10.0 at 0.063 mm: the boundary passing there, atot = 10 % of a.
    EXPECT_EQ(s.grenzDurchgang, "10.00");
    EXPECT_EQ(k.atot[0], "9.00");
    EXPECT_EQ(k.atot[4], "1.00");
    EXPECT_EQ(v.GetSpeziellWert(5, 9), "10.00@A-7");
    EXPECT_EQ(v.GetSpeziellWert(5, 10), "0.063@0.0500@0.0200@0.0100@0.0050@0.0020");
    EXPECT_EQ(v.GetSpeziellWert(5, 11), "@90.00@70.00@50.00@30.00@10.00");
    EXPECT_EQ(v.GetSpeziellWert(5, 12), "10.00@9.00@7.00@5.00@3.00@1.00");
    EXPECT_EQ(common::GetToken(kurve, '|', 12), "10.00@9.00@7.00@5.00@3.00@1.00");
    EXPECT_EQ(s.feinanteilText, "Ant. < 0.063 n. A-7");

    // The clay share now comes from the sedimentation curve (1 % at 0.002 mm).
    EXPECT_EQ(s.ergebnisse[0], "1.0");
    EXPECT_NE(s.ergebnisse[0], ohneSedimentation);

    s.Store(v, kurve);
    testobjects::KORNKENNWERTE e;
    testobjects::CalcKornkennwerte(v.GetSpeziellFeld5(), &e);
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 15, 0), KennwertText(0, e));
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 15, 10), KennwertText(10, e));
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 12, 1), "Ant. < 0.063 n. A-7");
}

// A mass changed after the sedimentation was taken over: the sieve page's store lets the
// combination write its shares at the new boundary passing first, so the results it stores are
// those of the stored curve.
TEST(KornkombinationTest, StoreAfterAChangedMassKeepsResultsAndCurveTogether)
{
    testobjects::CV_kornsummenlinie v;
    Siebanalyse s = probe();
    std::string kurve = s.CalcSieblinie(siebUmfeld(v, "", kStandardGrenzkorn)).kurvenText;
    Kornkombination k;
    k.Load(v);
    k.Uebernehmen(auswahl());
    kurve = k.Anwenden(s, v, kurve).kurvenText;

    // 30 g on 0.063 mm of 110 g: 10 g in the pan, 9.1 % passing at the boundary size 0.063 mm,
    // and 9.10 % of 90 % is 8.19 %.
    s.zeilen[0].masse[0] = "30";
    s.einwaage = "110";
    kurve = k.Anwenden(s, v, kurve).kurvenText;
    s.Store(v, kurve);
    k.Store(v, s.grenzDurchgang);

    EXPECT_EQ(s.grenzDurchgang, "9.10");
    EXPECT_EQ(v.GetSpeziellUnterwert(5, 12, 1), "8.19");
    testobjects::KORNKENNWERTE e;
    testobjects::CalcKornkennwerte(v.GetSpeziellFeld5(), &e);
    for (int kw = 0; kw < kKennwerte; ++kw) {
        EXPECT_EQ(v.GetSpeziellUnterwert(4, 15, kw), KennwertText(kw, e)) << kw;
    }
}

TEST(KornkombinationTest, ClearingLeavesNoBoundaryPassing)
{
    testobjects::CV_kornsummenlinie v;
    Siebanalyse s = probe();
    std::string kurve = s.CalcSieblinie(siebUmfeld(v, "", kStandardGrenzkorn)).kurvenText;
    Kornkombination k;
    k.Load(v);
    k.Uebernehmen(auswahl());
    kurve = k.Anwenden(s, v, kurve).kurvenText;

    k.Loeschen();
    kurve = k.Anwenden(s, v, kurve).kurvenText;
    EXPECT_EQ(k.grenzkorn, "");
    EXPECT_EQ(s.grenzDurchgang, "");
    EXPECT_EQ(k.grenzAnzeige, "");
    EXPECT_EQ(v.GetSpeziellWert(5, 9), "");
    EXPECT_EQ(v.GetSpeziellWert(5, 10), "");
    EXPECT_EQ(v.GetSpeziellWert(5, 12), "");
    EXPECT_EQ(s.feinanteilText, "Anteil < 0.063");
    EXPECT_FALSE(s.feinanteilFest);
    EXPECT_EQ(common::GetToken(kurve, '|', 10), "");

    // The next load starts at the standard boundary size again.
    Kornkombination neu;
    neu.Load(v);
    EXPECT_EQ(neu.grenzkorn, "0.125");
}

} // namespace
} // namespace pages::classification
