/*
 * Covers the logic behind a grain-size graph's x axis, from the two bounds a user enters to the
 * curve text that stores them. One text with items split by "|" carries the settings: the axis
 * list is item 0 and the head flag item 8, so reading and applying must agree on these places.
 * Sizes are compared as strings, which makes their exact spelling part of each expectation.
 */
#include "common/text_helpers.h"
#include "pages/classification/kornverteilung_grafik.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>
#include <string>

namespace pages::classification {
namespace {

struct AchsenCase {
    const char* name;
    std::string von;
    std::string bis;
    std::string liste;
};

class KornsumAchseTest : public ::testing::TestWithParam<AchsenCase> {};

TEST_P(KornsumAchseTest, AxisListFromTheBounds)
{
    EXPECT_EQ(KornsumAchse(GetParam().von, GetParam().bis), GetParam().liste);
}

// Each bound stands at its end of the list as written, and only standard sizes strictly between
// them are added, so a bound that is itself a standard size appears once. From 0.1 to 10 that adds
// 0.125 up to 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, KornsumAchseTest,
    ::testing::Values(
        AchsenCase{"Standard", "0.001", "200", "0.001@0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90@200"},
        AchsenCase{"OnStandardSizes", "0.063", "63", "0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63"},
        AchsenCase{"LowerBoundFromOk", "0.00001", "90", "0.00001@0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90"},
        AchsenCase{"BetweenSizes", "0.1", "10", "0.1@0.125@0.25@0.5@1@2@4@8@10"},
        // No standard size between the bounds: the axis runs from the one to the other.
        AchsenCase{"NoStandardSizeBetween", "0.03", "0.05", "0.03@0.05"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KornsumGrafikTest, DialogValuesFromTheCurveText)
{
    // The bounds are the first and last size of item 0; the 1 between them is ignored.
    const KornsumGrafik g = KornsumGrafikAusText("0.063@1@63|0@100|||||||1|x");
    EXPECT_EQ(g.von, "0.063");
    EXPECT_EQ(g.bis, "63");
    EXPECT_TRUE(g.kopf);
    // A text without item 8 shows the head flag clear.
    EXPECT_FALSE(KornsumGrafikAusText("0.063@63|0@100").kopf);
}

TEST(KornsumGrafikTest, ApplyingAddsItemsUpToTheHeadFlag)
{
    // Applying rebuilds item 0 from the bounds, keeps 0@100 and pads items 2 to 7 so the flag
    // lands at item 8. The result tells whether the text changed, hence false for the repeated
    // call.
    std::string text = "0.063@63|0@100";
    EXPECT_TRUE(KornsumGrafikAnwenden(text, {"0.063", "63", false}));
    EXPECT_EQ(text, "0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63|0@100|||||||0");
    EXPECT_FALSE(KornsumGrafikAnwenden(text, {"0.063", "63", false}));
    EXPECT_TRUE(KornsumGrafikAnwenden(text, {"0.063", "63", true}));
    EXPECT_EQ(common::GetToken(text, '|', 8), "1");
}

TEST(KornsumGrafikTest, BoundEditsAreCleanedWhenLeft)
{
    // A decimal comma becomes a point and the trailing letter is dropped, while a leading blank
    // empties the whole entry.
    EXPECT_EQ(BereinigeGrenze("0,5a"), "0.5");
    EXPECT_EQ(BereinigeGrenze(" 2"), "");
    EXPECT_EQ(BereinigeGrenze("63"), "63");
}

TEST(KornsumGrafikTest, OkRefusesWrongBounds)
{
    // The check may rewrite its argument, so g is not const: a lower bound of 0 passes but becomes
    // 0.00001. An empty result means the bounds are accepted.
    KornsumGrafik g{"10", "5", false};
    EXPECT_EQ(PruefeGrenzen(g), kBisNichtUeberVon);
    g = {"0.001", "1000", false};
    EXPECT_EQ(PruefeGrenzen(g), kBisZuGross);
    g = {"0", "90", false};
    EXPECT_EQ(PruefeGrenzen(g), "");
    EXPECT_EQ(g.von, "0.00001");
    g = {"0.001", "200", true};
    EXPECT_EQ(PruefeGrenzen(g), "");
    EXPECT_EQ(g.von, "0.001");
}

TEST(KornsumGrafikTest, HeadNeedsTheStandardAxis)
{
    // The question arises only when the head is wanted and the bounds differ from 0.001 and 200.
    EXPECT_TRUE(KopfBrauchtStandard({"0.063", "63", true}));
    EXPECT_FALSE(KopfBrauchtStandard({"0.063", "63", false}));
    EXPECT_FALSE(KopfBrauchtStandard({"0.001", "200", true}));
    EXPECT_EQ(KopfFrage(),
              "Der Diagrammkopf kann nur bei der Standardskalierung der\nx-Achse (von 0.001 mm bis 200 mm)  "
              "dargestellt werden.\nSollen die Standardwerte gesetzt werden?");
}

} // namespace
} // namespace pages::classification
