#include "browser/druckseiten_verwaltung.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/virt_versuch.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace browser {
namespace {

// A test object that notes the pages it is asked to print and its own destruction.
class SeitenVersuch : public testobjects::CVirtVersuch {
public:
    SeitenVersuch(std::string name, std::string seitenanzahl, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log)
    {
        if (!seitenanzahl.empty()) {
            EXPECT_TRUE(SetAllgemeinWert(3, 0, seitenanzahl));
        }
    }
    ~SeitenVersuch() override { m_log.push_back("~" + m_name); }

    void PrintSeite(int seite, platform::DeviceContext*, platform::Rect rect) override
    {
        m_log.push_back(m_name + ":" + std::to_string(seite) + "@" + std::to_string(rect.left));
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(DruckseitenVerwaltungTest, NumbersThePagesOfEveryTestObjectInTurnAndOwnsThem)
{
    std::vector<std::string> log;
    CDruckseitenVerwaltung verwaltung;
    EXPECT_EQ(verwaltung.GetSeitenanzahl(), 0);

    // No stored page count means one page.
    verwaltung.AddVersuch(std::make_unique<SeitenVersuch>("A", "", log));
    verwaltung.AddVersuch(std::make_unique<SeitenVersuch>("B", "3", log));
    verwaltung.AddVersuch(std::make_unique<SeitenVersuch>("C", "2", log));
    ASSERT_EQ(verwaltung.GetSeitenanzahl(), 6);

    platform::RecordingDC dc;
    for (int seite = 1; seite <= 6; ++seite) {
        verwaltung.PrintSeite(seite, &dc, platform::Rect{seite * 100, 0, 0, 0});
    }
    // Pages outside the count print nothing.
    verwaltung.PrintSeite(0, &dc, {});
    verwaltung.PrintSeite(7, &dc, {});
    EXPECT_EQ(log, (std::vector<std::string>{"A:1@100", "B:1@200", "B:2@300", "B:3@400", "C:1@500", "C:2@600"}));

    log.clear();
    verwaltung.RemoveAll();
    EXPECT_EQ(verwaltung.GetSeitenanzahl(), 0);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"~A", "~B", "~C"}));

    // Refilled after clearing; the destructor frees what is left.
    verwaltung.AddVersuch(std::make_unique<SeitenVersuch>("D", "2", log));
    EXPECT_EQ(verwaltung.GetSeitenanzahl(), 2);
}

TEST(DruckseitenVerwaltungTest, ATestObjectWithoutPagesAddsNone)
{
    std::vector<std::string> log;
    {
        CDruckseitenVerwaltung verwaltung;
        verwaltung.AddVersuch(std::make_unique<SeitenVersuch>("A", "0", log));
        verwaltung.AddVersuch(nullptr);
        EXPECT_EQ(verwaltung.GetSeitenanzahl(), 0);
    }
    // Still owned, and freed with the manager.
    EXPECT_EQ(log, (std::vector<std::string>{"~A"}));
}

TEST(DruckseitenVerwaltungTest, ADamagedPageCountIsBoundedByTheLongestPrintedNote)
{
    std::vector<std::string> log;
    CDruckseitenVerwaltung verwaltung;
    verwaltung.AddVersuch(std::make_unique<SeitenVersuch>("A", "99999999", log));
    EXPECT_EQ(verwaltung.GetSeitenanzahl(), 99);
    verwaltung.AddVersuch(std::make_unique<SeitenVersuch>("B", "-5", log));
    verwaltung.AddVersuch(std::make_unique<SeitenVersuch>("C", "99", log));
    EXPECT_EQ(verwaltung.GetSeitenanzahl(), 198);
}

} // namespace
} // namespace browser
