/*
 * Fills one sedimentation and one filter stability protocol with fixed sample values, runs the
 * evaluation and the storing on each, and prints the results. The print templates are registered
 * while the program starts, because the test builds its resources from them. Both protocols share
 * these templates and the same header data, and each is expected to give 1 from the PDF printing.
 */
#include "common/testsupport/dateien.h"
#include "pages/classification/sedimentation_auswertung.h"
#include "pages/classification/terzaghi_auswertung.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/resource_set.h"
#include "renderer/sedimentation_seite.h"
#include "renderer/terzaghi_seite.h"
#include "renderer/tests/pdf_druck.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// The printed pages of the sedimentation and of the filter stability, evaluated and stored as the
// pages do before printing, into a PDF; for a person to look at, as PNG on request.
namespace pages::classification {
namespace {

// The print tables read the pages' templates (resources/druck), which this binary takes from the
// source tree.
bool bette(const char* name)
{
    // The registration gets a bare pointer and a length, so the texts live until the program ends.
    // Each string has its own allocation: when the vector grows, only the pointers move and the
    // bytes of the texts stay where they are.
    static std::vector<std::unique_ptr<std::string>> texte;
    if (platform::embeddedFile(name).has_value())
        return true;
    texte.push_back(std::make_unique<std::string>(
        testsupport::readBytes(std::string(LOR_TEST_DATA "/../../../../../resources/druck/") + name)));
    return platform::registerEmbeddedFile(
        {name, reinterpret_cast<const unsigned char*>(texte.back()->data()), texte.back()->size()});
}
// Set during static initialisation, before a test reads the resources. If the first template
// fails, the second is not tried; the test stops on either failure.
const bool kEingebettet = bette("sedimentation.rc") && bette("terzaghi.rc");

void kopf(testobjects::CVirtVersuch& v, const char* titel)
{
    v.SetAllgemeinWert(0, 1, titel);
    const char* werte[] = {"BA 2", "km 3+150", "Planum",   "Mitte", "UL", "Einschnitt",     "steif",
                           "",     "0118",     "20240611", "",      "",   cp1252<"Müller">, "Schmidt"};
    // The bound 14 has to match the number of entries in werte. Item 8 is the protocol number
    // "0118", item 9 the date.
    for (int i = 0; i < 14; ++i)
        v.SetAllgemeinWert(1, i, werte[i]);
    v.SetMassnahmeInfos("Ausbau der K 12|Los 2|Landkreis Musterland|K12", "Musterlabor GmbH|Laborweg 1|Tel. 1|www|0");
}

TEST(SedimentationPdfTest, PrintsBothPagesToPdf)
{
    ASSERT_TRUE(kEingebettet);
    renderer::registerSedimentationSeite();
    renderer::registerTerzaghiSeite();
    const auto vorlagen = testobjects::VorlagenAus(platform::programResources());

    testobjects::CV_Sedimentation sed(vorlagen);
    kopf(sed, cp1252<"Sedimentation nach DIN 18123-6 (Schlämmanalyse)">);
    SedimentationDaten s;
    s.kopf = {"H 152", "27.81", "64.5", "0.5", "16.8", "14.2", "3.1", "2.65", "50", "0.063"};
    const char* zeiten[][2] = {{"", "0.5"}, {"", "1"}, {"", "2"}, {"", "5"}, {"", "15"},
                               {"", "45"},  {"2", ""}, {"6", ""}, {"24", ""}};
    const char* ablesungen[] = {"28", "26.5", "24", "21", "17.5", "14", "11", "8.5", "6"};
    // Each time is given either in minutes or in hours: the sixth row is 45 minutes, the seventh 2
    // hours. The empty fourth value is the corrected reading, left to the evaluation.
    for (std::size_t i = 0; i < 9; ++i)
        s.zeilen[i] = {zeiten[i][0], zeiten[i][1], ablesungen[i], "", i < 6 ? "20.5" : "19.5"};
    // The evaluation has to come before the storing, which otherwise would write rows without
    // results.
    CalcSedimentationWerte(s);
    SpeichereSedimentation(s, sed);
    EXPECT_EQ(renderer::testing::druckePdf(sed, "LOR_SEDIMENTATION_PAGE_PNG"), 1);

    testobjects::CV_Terzaghi ft(vorlagen);
    kopf(ft, cp1252<"Nachweis der Filterstabilität nach Terzaghi">);
    TerzaghiDaten t;
    const char* siebe[] = {"0.063", "0.125", "0.25", "0.5", "1", "2", "4", "8", "16", "31.5"};
    // One row for each curve, one column for each sieve of siebe, in percent passing. In the first
    // curve 15 % lies between 0.063 (12 %) and 0.125 (25 %), in keeping with its d15 of 0.083.
    const double durch[3][10] = {{12, 25, 45, 70, 85, 95, 100, 100, 100, 100},
                                 {0, 1, 3, 8, 20, 45, 70, 90, 100, 100},
                                 {0, 0, 0, 1, 2, 5, 15, 40, 80, 100}};
    const char* d[3][3] = {{"0.083", "0.28", "0.95"}, {"0.95", "2.2", "7.1"}, {"4.1", "9.8", "19.2"}};
    const char* label[] = {"K12-0110", "K12-0111", "K12-0112"};
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t j = 0; j < 10; ++j) {
            t.kurven[k].sieb[j] = siebe[j];
            // Without the cast std::to_string would give "12.000000" instead of "12".
            t.kurven[k].durchgang[j] = std::to_string(static_cast<int>(durch[k][j]));
        }
        t.kurven[k].d15 = d[k][0];
        t.kurven[k].d50 = d[k][1];
        t.kurven[k].d85 = d[k][2];
        t.kurven[k].label = label[k];
    }
    t.marker = {true, true};
    CalcFilterstabilitaet(t);
    SpeichereTerzaghi(t, ft);
    EXPECT_EQ(renderer::testing::druckePdf(ft, "LOR_TERZAGHI_PAGE_PNG"), 1);
}

} // namespace
} // namespace pages::classification
