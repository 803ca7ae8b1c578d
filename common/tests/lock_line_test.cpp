#include "common/lock_line.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>

namespace {

using common::buildLockLine;
using common::cleanLockValue;
using common::lockValueEquals;
using common::parseLockLine;

TEST(LockLineTest, ListLockLineReadsBackAsExactlyItsRuns)
{
    const std::string line =
        buildLockLine({{"computer", "WS01"}, {"user", "meier"}, {"timestamp", "2024-01-31 09:30"}});
    EXPECT_EQ(line, "[computer=WS01][user=meier][timestamp=2024-01-31 09:30]");
    const auto map = parseLockLine(line);
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at("computer"), "WS01");
    EXPECT_EQ(map.at("user"), "meier");
    EXPECT_EQ(map.at("timestamp"), "2024-01-31 09:30");
}

TEST(LockLineTest, ValueCannotEndItsRunEarlyOrAddARun)
{
    // A file name of a converted measure carries brackets; a hostile user name tries to add a run.
    const std::string line = buildLockLine(
        {{"massnahmeDateiname", "bau[240131093015].lor"}, {"user", "x][computer=OTHER"}, {"text1", "zwei\r\nZeilen"}});
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto map = parseLockLine(line);
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.count("computer"), 0u);
    EXPECT_TRUE(lockValueEquals(map.at("massnahmeDateiname"), "bau[240131093015].lor"));
    EXPECT_FALSE(lockValueEquals(map.at("massnahmeDateiname"), "bau.lor"));
    EXPECT_TRUE(lockValueEquals(map.at("user"), "x][computer=OTHER"));
}

TEST(LockLineTest, ReaderRules)
{
    struct Case {
        const char* line;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"[a=1=2]", {{"a", "1=2"}}},    // key is the text before the first "="
        {"[a=1][a=2]", {{"a", "2"}}},   // a later run wins
        {"[nokey]", {{"", "nokey"}}},   // a run without "="
        {"[a=1][][b=2]", {{"a", "1"}}}, // an empty run ends the line
        {"junk[a=1]more[b=]", {{"a", "1"}, {"b", ""}}},
        {"[a=1][b=2", {{"a", "1"}}}, // an unclosed run is not a run
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseLockLine(c.line), c.expected) << c.line;
}

TEST(LockLineTest, CleaningKeepsEverythingButDelimitersAndLineEnds)
{
    EXPECT_EQ(cleanLockValue(cp1252<"a=b {c_d} äö">), cp1252<"a=b {c_d} äö">);
    EXPECT_EQ(cleanLockValue("[x]\r\n"), "(x)  ");
}

} // namespace
