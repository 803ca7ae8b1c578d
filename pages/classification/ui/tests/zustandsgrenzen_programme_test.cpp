#include "pages/base/ui/tests/programme_lauf.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

// The three programs as a user runs them, each a real process on a fresh data folder: the
// overview opens a measure in the protocol overview, a new consistency-limits protocol is created
// there and entered in the editor, saved through the overview into the measure file, listed with
// its key data in the protocol overview and printed. The programs are steered through their test
// drivers.
namespace pages::classification {
namespace {

using namespace programme;

class ZustandsgrenzenProgrammeTest : public programme::ProgrammeTest {};

TEST_F(ZustandsgrenzenProgrammeTest, NewProtocolGoesFromTheBrowserThroughTheEditorIntoTheMeasureAndOntoPaper)
{
    ASSERT_NO_FATAL_FAILURE(oeffneMassnahme());
    // The determinations as the user types them (the clay of the evaluation's worked example):
    // liquid limit tare, tare + wet, tare + dry and blow count, natural water content, plastic
    // limit and the over-size grains.
    const std::string neu = erfasse(
        "1006", feldSchritte({{40203, "20"},   {40303, "45,3"}, {40403, "37.5"},  {40603, "15"},   {40204, "21.5"},
                              {40304, "48.2"}, {40404, "40.1"}, {40604, "22"},    {40205, "19.8"}, {40305, "44.9"},
                              {40405, "37.4"}, {40605, "29"},   {40206, "20.4"},  {40306, "46.1"}, {40406, "38.6"},
                              {40606, "36"},   {40212, "30"},   {40312, "80"},    {40412, "70"},   {40213, "31.2"},
                              {40313, "85.7"}, {40413, "74.6"}, {41303, "10"},    {41403, "18.5"}, {41503, "17.1"},
                              {41304, "10.5"}, {41404, "19.3"}, {41504, "17.85"}, {41305, "11"},   {41405, "20.4"},
                              {41505, "18.8"}, {40812, "500"},  {40912, "50"},    {41012, "0,05"}}));
    ASSERT_FALSE(neu.empty());
    EXPECT_NE(neu.find("pruefart_ID=\"1006\""), std::string::npos) << neu;
    EXPECT_NE(neu.find("15@22@29@36"), std::string::npos) << neu;
    // w, wL, wp, Ip, Ic, IL as the editor evaluated them.
    EXPECT_NE(neu.find("|0.253|0.429|0.200|0.229|0.668|0.332|"), std::string::npos) << neu;
    EXPECT_EQ(neu.find("nan"), std::string::npos) << neu;

    // The protocol overview lists the test with its key data.
    const Messungen m = messungen("1006");
    ASSERT_EQ(std::count(m.text.begin(), m.text.end(), '\n'), 2) << m.text;
    ASSERT_EQ(m.zeilen.size(), 1u) << m.text;
    ASSERT_EQ(common::CountTokens(m.kopf, '|'), common::CountTokens(m.zeilen[0], '|')) << m.text;
    EXPECT_EQ(m.wert(m.zeilen[0], "wl"), "0.429") << m.text;
    EXPECT_EQ(m.wert(m.zeilen[0], "wp"), "0.200") << m.text;
    EXPECT_EQ(m.wert(m.zeilen[0], "Ic"), "0.668") << m.text;

    drucke("zustandsgrenzen");
}

} // namespace
} // namespace pages::classification
