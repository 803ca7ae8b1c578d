#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/protokoll_druck.h"
#include "renderer/tests/wasserdlkb_beispiel.h"
#include "renderer/wasserdlkb_seite.h"
#include "testobjects/renderer_seam.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// The printed permeability page on the recording context: both tables with the captions of the
// page templates, the values of field 4 and the chart of field 5.
namespace renderer {
namespace {

using platform::RecordingDC;
using testing::wasserdlkbBeispiel;

const platform::Rect kSeite{1500, -500, 20500, -29300};

class WasserdlkbSeiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorher = testobjects::setProtokollRendererFactory({});
        registerRenderer({});
        registerWasserdlkbSeite();
        dc.setMapMode(platform::MapMode::HiMetric);
    }
    void TearDown() override { testobjects::setProtokollRendererFactory(vorher); }

    std::string drucke(testobjects::CV_Wasserdlkb& versuch)
    {
        dc.clear();
        versuch.PrintSeite(1, &dc, kSeite);
        return dc.dump();
    }
    std::vector<const RecordingDC::Record*> texte(const std::string& t) const
    {
        std::vector<const RecordingDC::Record*> gefunden;
        for (const auto& r : dc.records())
            if (r.kind == RecordingDC::Kind::Text && r.text == t)
                gefunden.push_back(&r);
        return gefunden;
    }
    // Table cells print as tagged text, one run per character: the runs on one baseline, in the
    // order drawn, with a blank between runs that do not touch.
    std::vector<std::pair<int, std::string>> zeilen() const
    {
        std::vector<std::pair<int, std::string>> z;
        for (const auto& r : dc.records()) {
            if (r.kind != RecordingDC::Kind::Text)
                continue;
            if (z.empty() || z.back().first != r.reference.y)
                z.emplace_back(r.reference.y, std::string());
            z.back().second += r.text + "\n";
        }
        return z;
    }
    bool hat(const std::string& t) const
    {
        if (!texte(t).empty())
            return true;
        std::string runs;
        for (char c : t)
            runs += std::string(1, c) + "\n";
        for (const auto& [y, zeile] : zeilen())
            if (zeile.find(runs) != std::string::npos)
                return true;
        return false;
    }
    // The baseline of the last line holding the text.
    int hoehe(const std::string& t) const
    {
        std::string runs;
        for (char c : t)
            runs += std::string(1, c) + "\n";
        int y = 0;
        for (const auto& [zeileY, zeile] : zeilen())
            if (zeile.find(runs) != std::string::npos)
                y = zeileY;
        return y;
    }

    testobjects::ProtokollRendererFactory vorher;
    RecordingDC dc;
};

TEST_F(WasserdlkbSeiteTest, BothVariantsMatchGoldenAndPrintTwiceTheSame)
{
    auto konstant = wasserdlkbBeispiel(1);
    auto veraenderlich = wasserdlkbBeispiel(2);
    const std::string k1 = drucke(*konstant);
    const std::string v1 = drucke(*veraenderlich);
    // Preview, then print: the rows of the readings do not pile up in the print table.
    EXPECT_EQ(drucke(*konstant), k1);
    EXPECT_EQ(drucke(*veraenderlich), v1);
    EXPECT_EQ(konstant->GetDruckDaten().GetZeilenAnzahl(), 11);
    const auto ok = platform::matchGolden("constant head\n" + k1 + "falling head\n" + v1,
                                          LOR_TEST_DATA "/wasserdlkb_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;
}

TEST_F(WasserdlkbSeiteTest, VariantChoosesTheTableOfReadings)
{
    struct Fall {
        int variante;
        bool veraenderlich;
    };
    for (const Fall f : {Fall{0, false}, Fall{1, false}, Fall{2, true}, Fall{3, true}}) {
        auto versuch = wasserdlkbBeispiel(f.veraenderlich ? 2 : 1);
        versuch->SetPruefartVER(f.variante);
        drucke(*versuch);
        EXPECT_EQ(hat(cp1252<"Versuch mit veränderlichem hydraulischen Gefälle">), f.veraenderlich) << f.variante;
        EXPECT_EQ(hat(cp1252<"Versuch mit konstantem hydraulischen Gefälle">), !f.veraenderlich) << f.variante;
        EXPECT_EQ(hat(cp1252<"Wasserüberlauf">), !f.veraenderlich) << f.variante;
        EXPECT_EQ(hat("Korrekturbeiwert"), f.veraenderlich) << f.variante;
        // The characteristics come first in either variant.
        EXPECT_TRUE(hat("Kennwerte")) << f.variante;
        EXPECT_TRUE(hat(cp1252<"Dichte des Probekörpers ">)) << f.variante;
    }
}

TEST_F(WasserdlkbSeiteTest, ValuesStandInTheirCellsAndTheResultBesideItsCaption)
{
    auto versuch = wasserdlkbBeispiel(1);
    // A value behind the result is no reading and is not printed.
    versuch->SetSpeziellFeld(4, testing::kWdKonstantFeld4 + "|9.99e-09");
    drucke(*versuch);
    for (const char* t : {"Sonderprobe", "25 kPa", "TX-DE-ST-SB-2", "10.00", "12.00", "78.54", "01.03.2024", "08:00",
                          "1.64e-06", "150.0"})
        EXPECT_TRUE(hat(t)) << t;
    EXPECT_FALSE(hat("9.99e-09"));
    // The result stands in the last row, below the last reading.
    EXPECT_LT(hoehe("2.46e-06"), hoehe("01.03.2024"));
    // The chart: time axis with its caption and both points' labels.
    EXPECT_TRUE(hat("Zeit [ h ]"));
    EXPECT_TRUE(hat("4.00"));
    EXPECT_TRUE(hat("1.00e-5"));
}

} // namespace
} // namespace renderer
