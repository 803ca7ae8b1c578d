#include "common/control_texts.h"

#include <gtest/gtest.h>
#include <ostream>

namespace common {
namespace {

TEST(ControlTextsTest, BuildsBareBracketedTexts)
{
    EXPECT_EQ(inDenVordergrund("4711"), "IN_DEN_VORDERGRUND[4711]");
    EXPECT_EQ(unbedingtesSchliessen({"P1", "P2"}), "UNBEDINGTES_SCHLIESSEN[P1][P2]");
    EXPECT_EQ(unbedingtesSchliessen({}), "UNBEDINGTES_SCHLIESSEN");
}

TEST(ControlTextsTest, MainProgramTakesOnlyTheBareText)
{
    EXPECT_TRUE(isMainToFront("IN_DEN_VORDERGRUND"));
    EXPECT_FALSE(isMainToFront("IN_DEN_VORDERGRUND ")); // a protocol action then
    EXPECT_FALSE(isMainToFront("IN_DEN_VORDERGRUND[1]"));
    EXPECT_FALSE(isMainToFront(std::string_view("IN_DEN_VORDERGRUND\0", 19)));
    EXPECT_FALSE(isMainToFront("in_den_vordergrund"));
}

struct BrowserCase {
    const char* text;
    bool routedAsControl; // else handed to the view as a protocol action
    bool toFront;
};

std::ostream& operator<<(std::ostream& out, const BrowserCase& c)
{
    return out << c.text;
}

class BrowserControlTest : public testing::TestWithParam<BrowserCase> {};

TEST_P(BrowserControlTest, ComparesTheFirstBracketWithItsThread)
{
    const BrowserCase& c = GetParam();
    EXPECT_EQ(beginsWithInDenVordergrund(c.text), c.routedAsControl) << c.text;
    EXPECT_EQ(isBrowserToFront(c.text, "4711"), c.toFront) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrowserControlTest,
                         testing::Values(BrowserCase{"IN_DEN_VORDERGRUND[4711]", true, true},
                                         BrowserCase{"IN_DEN_VORDERGRUND[4712]", true, false},
                                         BrowserCase{"IN_DEN_VORDERGRUND", true, false},
                                         BrowserCase{"IN_DEN_VORDERGRUND[47", true, false},
                                         BrowserCase{"IN_DEN_VORDERGRUND[1][4711]", true, false},
                                         BrowserCase{"IN_DEN_VORDERGRUND[4711][1]", true, true},
                                         BrowserCase{"x IN_DEN_VORDERGRUND[4711]", false, false}));

struct EditorCase {
    const char* text;
    EditorControl expected;
};

std::ostream& operator<<(std::ostream& out, const EditorCase& c)
{
    return out << c.text;
}

class EditorControlTest : public testing::TestWithParam<EditorCase> {};

TEST_P(EditorControlTest, LooksForItsBracketedProtocolId)
{
    EXPECT_EQ(editorControl(GetParam().text, "P-17"), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorControlTest,
                         testing::Values(EditorCase{"UNBEDINGTES_SCHLIESSEN[P-17]", EditorControl::Close},
                                         EditorCase{"UNBEDINGTES_SCHLIESSEN[P-1][P-17][P-3]", EditorControl::Close},
                                         EditorCase{"UNBEDINGTES_SCHLIESSEN[P-1]", EditorControl::None},
                                         EditorCase{"UNBEDINGTES_SCHLIESSEN[P-170]", EditorControl::None},
                                         EditorCase{"UNBEDINGTES_SCHLIESSEN", EditorControl::None},
                                         EditorCase{"IN_DEN_VORDERGRUND[P-17]", EditorControl::ToFront},
                                         EditorCase{"IN_DEN_VORDERGRUND", EditorControl::None},
                                         EditorCase{"IN_DEN_VORDERGRUND[P-1]", EditorControl::None},
                                         EditorCase{"<protokoll_aktion>[P-17]", EditorControl::None},
                                         EditorCase{"unbedingtes_schliessen[P-17]", EditorControl::None}));

} // namespace
} // namespace common
