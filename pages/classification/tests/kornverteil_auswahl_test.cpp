/*
 * Checks how grain size points and characteristic values are picked out of one nested text record.
 * A helper builds that record from "@"-joined lists, the reading functions under test take it
 * apart, and a second helper turns the flat point array into size and passing pairs for
 * comparison. The expected lists pin down order as well as content: joined points come first, from
 * last to first, followed by sieve rows in their stored order.
 */
#include "pages/classification/kornverteil_auswahl.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace pages::classification {
namespace {

using Paare = std::vector<std::pair<std::string, std::string>>;

// daten_speziell with sieve sizes (2.0), passing (4.3 from sub-item 1 on) and the joined points
// (5.10 sizes, 5.12 passing).
std::string spez(const std::string& siebe, const std::string& durchgang, const std::string& groessen,
                 const std::string& durchgaenge, const std::string& kennwerte = "")
{
    // Positions matter here: the sieve sizes fill brace group 2, passing is item 3 and the
    // characteristic values item 15 of group 4, and the joined sizes and passings are items 10 and
    // 12 of group 5.
    return "{}{}{" + siebe + "}{}{|||" + durchgang + "||||||||||||" + kennwerte + "}{||||||||||" + groessen + "||" +
           durchgaenge + "}";
}

Paare paare(const KornverteilPunkte& p)
{
    Paare out;
    for (int k = 0; k < p.anzahl; ++k) {
        // Point k occupies two neighbouring texts, size at 2k and passing at 2k + 1.
        out.emplace_back(p.punkte[2 * static_cast<std::size_t>(k)], p.punkte[2 * static_cast<std::size_t>(k) + 1]);
    }
    // Behind the last point every text is empty.
    for (std::size_t i = 2 * static_cast<std::size_t>(p.anzahl); i < p.punkte.size(); ++i) {
        EXPECT_TRUE(p.punkte[i].empty()) << i;
    }
    return out;
}

std::string liste(int von, int bis, const char* praefix)
{
    std::string s;
    for (int i = von; i <= bis; ++i) {
        // The number is appended as text, so prefix "0.00" with 30 gives "0.0030", not 0.03.
        s += (i == von ? "" : "@") + std::string(praefix) + std::to_string(i);
    }
    return s;
}

struct PunkteFall {
    const char* name;
    std::string spez;
    Paare erwartet;
};

TEST(KornverteilAuswahlTest, PointsOfAGrainSizeProtocol)
{
    const std::string siebe = "63@31.5@8@2@0.25@0.125@0.063@@@@@@@@@";
    const std::string durchgang = "x@100@98@70@40@12@8@5@@@@@@@@@@"; // sub-item 0 is not a row
    // At least two complete joined points are needed before they replace the fine sieve rows; the
    // row at exactly 0.125 then drops out too.
    const std::vector<PunkteFall> faelle = {
        {"joined points backwards, then sieve rows above 0.125",
         spez(siebe, durchgang, "0.002@0.01@0.06", "3@6@9"),
         {{"0.06", "9"},
          {"0.01", "6"},
          {"0.002", "3"},
          {"63", "100"},
          {"31.5", "98"},
          {"8", "70"},
          {"2", "40"},
          {"0.25", "12"}}},
        {"a joined point without size or passing is skipped",
         spez(siebe, durchgang, "0.002@@0.06@0.07", "3@4@@7"),
         {{"0.07", "7"}, {"0.002", "3"}, {"63", "100"}, {"31.5", "98"}, {"8", "70"}, {"2", "40"}, {"0.25", "12"}}},
        {"one joined point counts as none: all sixteen rows, empty ones too",
         spez(siebe, durchgang, "0.002@@0.06", "3@4@"),
         {{"63", "100"},
          {"31.5", "98"},
          {"8", "70"},
          {"2", "40"},
          {"0.25", "12"},
          {"0.125", "8"},
          {"0.063", "5"},
          {"", ""},
          {"", ""},
          {"", ""},
          {"", ""},
          {"", ""},
          {"", ""},
          {"", ""},
          {"", ""},
          {"", ""}}},
        {"no data: sixteen empty rows", "", Paare(16, {"", ""})},
    };
    for (const PunkteFall& f : faelle) {
        EXPECT_EQ(paare(LeseKornverteilPunkte(f.spez)), f.erwartet) << f.name;
    }
}

TEST(KornverteilAuswahlTest, AtMostThirtyTwoPairs)
{
    // 30 joined points and 16 sieve rows above 0.125: the first 32 in list order.
    const std::string d = spez(liste(1, 16, "1"), "@" + liste(1, 16, "p"), liste(1, 30, "0.00"), liste(1, 30, "s"));
    // The leading "@" leaves sub-item 0 of the passing empty, so size "11" pairs with "p1".
    const Paare p = paare(LeseKornverteilPunkte(d));
    // Must stop the test on failure, since the fixed indices below would otherwise read past the
    // end.
    ASSERT_EQ(p.size(), 32u);
    EXPECT_EQ(p[0], (std::pair<std::string, std::string>{"0.0030", "s30"}));
    EXPECT_EQ(p[29], (std::pair<std::string, std::string>{"0.001", "s1"}));
    EXPECT_EQ(p[30], (std::pair<std::string, std::string>{"11", "p1"}));
    EXPECT_EQ(p[31], (std::pair<std::string, std::string>{"12", "p2"}));
    // 40 joined points alone: the last 32 of them, backwards.
    const Paare q = paare(LeseKornverteilPunkte(spez("", "", liste(1, 40, "1"), liste(1, 40, "s"))));
    ASSERT_EQ(q.size(), 32u);
    EXPECT_EQ(q.front().second, "s40");
    // Counting back 32 points from 40 ends at 40 - 32 + 1 = 9.
    EXPECT_EQ(q.back().second, "s9");
}

TEST(KornverteilAuswahlTest, ValuesAndCells)
{
    // Sub-items 11, 14 and 16 carry the wanted values; the others hold their own index, so a wrong
    // pick names its position.
    const std::string kennwerte = "0@1@2@3@4@5@6@7@8@9@10@d15@12@13@d50@15@d85@17";
    const std::string d = spez("", "", "", "", kennwerte);
    EXPECT_EQ(LeseKornverteilWerte(d), (std::array<std::string, 3>{"d15", "d50", "d85"}));
    EXPECT_EQ(LeseKornverteilWerte(""), (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(GetTabellenZelle(d, 4, 15, 0), "0");
    // A sub-item or group past the end yields an empty text.
    EXPECT_EQ(GetTabellenZelle(d, 4, 15, 99), "");
    EXPECT_EQ(GetTabellenZelle(d, 9, 0, 0), "");
}

} // namespace
} // namespace pages::classification
