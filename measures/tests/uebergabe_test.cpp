#include "measures/tests/test_support.h"
#include "measures/uebergabe.h"

#include <ctime>
#include <gtest/gtest.h>

namespace measures {
namespace {

using namespace measures::testing;

class FesteUhr : public platform::Clock {
public:
    std::chrono::system_clock::time_point now() const override { return t; }
    std::chrono::system_clock::time_point t;
};

class UebergabeTest : public TempFolderTest {};

TEST_F(UebergabeTest, HandOverIsDeclarationAndDocumentAsBytes)
{
    FesteUhr uhr;
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 2;
    tm.tm_mday = 1;
    tm.tm_hour = 8;
    tm.tm_min = 15;
    tm.tm_sec = 59;
    tm.tm_isdst = -1;
    uhr.t = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    const std::string dokument = "<protokolle4uebersicht>\r\n<a>x\ny</a></protokolle4uebersicht>";

    auto erste = SchreibeUebergabeDatei(dir(), dokument, uhr);
    ASSERT_TRUE(erste) << erste.error().message;
    EXPECT_EQ(erste.value().filename(), "240301081559.m2p.xml");
    EXPECT_EQ(kUebergabeKopf.size(), 47u);
    EXPECT_EQ(readBytes(erste.value()), std::string(kUebergabeKopf) + dokument);

    // A second opening in the same second must not replace the first one's file.
    auto zweite = SchreibeUebergabeDatei(dir(), "<zwei/>", uhr);
    ASSERT_TRUE(zweite);
    EXPECT_EQ(zweite.value().filename(), "240301081600.m2p.xml");
    EXPECT_EQ(readBytes(erste.value()), std::string(kUebergabeKopf) + dokument);

    EXPECT_FALSE(SchreibeUebergabeDatei(dir() / "fehlt", "<x/>", uhr));
}

} // namespace
} // namespace measures
