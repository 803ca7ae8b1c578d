/*
 * Builds a complete grain size protocol in memory and prints it to PDF through the registered page
 * renderer. The example passes through the same steps as the pages: sieve analysis with grading
 * band, then the sedimentation joined to its curve, then the store into the test object. The
 * renderer gets nothing but that object, so whatever is to appear on paper must have been stored
 * before.
 */
#include "pages/classification/kornverteilung_auswertung.h"
#include "pages/classification/kornverteilung_kombination.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/kornverteilung_seite.h"
#include "renderer/tests/pdf_druck.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>

namespace pages::classification {
namespace {

// A sandy gravel of twelve sieves with a grading band and a sedimentation below 0.063 mm,
// evaluated and stored by the sieve analysis as before printing.
std::unique_ptr<testobjects::CV_kornsummenlinie> beispiel()
{
    auto v = std::make_unique<testobjects::CV_kornsummenlinie>();
    v->SetAllgemeinWert(0, 1, cp1252<" Bestimmung der Korngrößenverteilung nach DIN 18123">);
    const char* kopf[] = {"BA 2", "km 3+150", "Frostschutzschicht", "Mitte", "GW", "Lieferwerk Nord", "erdfeucht",
                          "",     "0117",     "20240611",           "",      "",   cp1252<"Müller">,  "Schmidt"};
    for (int i = 0; i < 14; ++i) {
        v->SetAllgemeinWert(1, i, kopf[i]);
    }
    v->SetMassnahmeInfos("Ausbau der K 12|Los 2|Landkreis Musterland|K12", "Musterlabor GmbH|Laborweg 1|Tel. 1|www|0");

    Siebanalyse s;
    const char* weiten[] = {"0.063", "0.125", "0.25", "0.5", "1", "2", "4", "8", "11.2", "16", "22.4", "31.5"};
    // The masses add up to 914.0 g, so 36.0 g of the 950.0 g sample are on no sieve. The empty
    // last entry means no residue on 31.5 mm.
    const char* massen[] = {"21.4",  "18.2",  "40.5", "75.8", "96.1", "120.4",
                            "160.2", "150.9", "80.3", "90.0", "60.2", ""};
    for (int r = 0; r < 12; ++r) {
        s.zeilen[static_cast<std::size_t>(r)].weite = weiten[r];
        s.zeilen[static_cast<std::size_t>(r)].masse[0] = massen[r];
    }
    s.einwaage = "950.0";
    s.arbeitsweise = "Nasssiebung";
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 13, 14, 15, 16, 17}) {
        s.druckFlags[static_cast<std::size_t>(k)] = true;
    }
    // A limit reads GW@size@minimum@maximum. At 0.063 mm the minimum is empty, which leaves only
    // the upper limit of 5 %.
    s.BandUebernehmen(*v, "3|Frostschutz 0/32|0|32|GW@0.063@@5|GW@2@15@55|GW@8@35@80|GW@16@55@92|GW@31.5@90@100");
    std::string kurve = s.CalcSieblinie(siebUmfeld(*v, "", kStandardGrenzkorn)).kurvenText;
    Kornkombination k;
    k.Load(*v);
    SedimentationsAuswahl sed;
    const char* d[] = {"0.058", "0.042", "0.030", "0.019", "0.011", "0.0079", "0.0056", "0.0040", "0.0028", "0.0014"};
    const char* a[] = {"92.0", "81.5", "70.2", "58.8", "47.0", "40.1", "33.3", "27.9", "22.0", "15.2"};
    for (int i = 0; i < 10; ++i) {
        sed.d[static_cast<std::size_t>(i)] = d[i];
        sed.a[static_cast<std::size_t>(i)] = a[i];
    }
    // The largest grain equals the finest sieve, the size at which the two curves meet.
    sed.protokollNummer = "K12-0116";
    sed.groesstesKorn = "0.063";
    k.Uebernehmen(sed);
    // The combined curve replaces the sieve curve, so that Store writes the one with the
    // sedimentation branch.
    kurve = k.Anwenden(s, *v, kurve).kurvenText;
    s.Store(*v, kurve);
    return v;
}

TEST(KornverteilungPdfTest, PrintsTheGrainSizePageToPdf)
{
    // The renderer has to be registered before anything is printed.
    renderer::registerKornverteilungSeite();
    auto versuch = beispiel();
    // For a person to look at: set LOR_KORNVERTEILUNG_PAGE_PNG to the PNG file wanted.
    EXPECT_EQ(renderer::testing::druckePdf(*versuch, "LOR_KORNVERTEILUNG_PAGE_PNG"), 1);
}

} // namespace
} // namespace pages::classification
