/*
 * Checks that CMetameta keeps one value per key, the last one set, answers an absent key with an
 * empty string and writes its map back as XML.
 */
#include "measures/metameta.h"

#include <gtest/gtest.h>

namespace measures {
namespace {

TEST(MetametaTest, ParseKeepsTheLastValueOfAKeyAndIgnoresBadText)
{
    CMetameta m;
    EXPECT_TRUE(m.ParseXml("<info key=\"a\" value=\"1\"/><info key=\"a\" value=\"2\"/><info key=\"b\"/>"));
    EXPECT_EQ(m.GetWert("a"), "2");
    EXPECT_EQ(m.GetWert("b"), "");
    EXPECT_EQ(m.GetWert("fehlt"), "");
    // The result is true although key c is not taken over, so true does not prove that values were
    // read.
    EXPECT_TRUE(m.ParseXml("<info key=\"c\" value=\"3\">")); // not well-formed
    EXPECT_EQ(m.GetWert("c"), "");
    EXPECT_EQ(m.GetWert("a"), "2"); // the map is not emptied
}

TEST(MetametaTest, XmlHasOneElementPerKey)
{
    CMetameta m;
    EXPECT_EQ(m.GetXml(), "<metameta/>\r\n");
    m.SetWert("tiefe", "2 < 3");
    m.SetWert("tiefe", "4");
    EXPECT_EQ(m.GetXml(), "<metameta>\r\n<tiefe>4</tiefe>\r\n</metameta>\r\n");
}

} // namespace
} // namespace measures
