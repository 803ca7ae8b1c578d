#include "measures/massnahme.h"
#include "measures/tests/test_support.h"

#include <gtest/gtest.h>

namespace measures {
namespace {

using namespace measures::testing;

class TitelTest : public TempFolderTest {
protected:
    // A measure on an empty file with the given titles (inserted in list order).
    std::unique_ptr<CMassnahme> withTitles(const std::vector<std::string>& eintraege)
    {
        auto m = std::make_unique<CMassnahme>(kRechnerA);
        (void)m->OpenNeu({{"dateiname", "t.lor"}}, dir().string());
        for (auto it = eintraege.rbegin(); it != eintraege.rend(); ++it) {
            const auto bar1 = it->find('|');
            const auto bar2 = it->find('|', bar1 + 1);
            m->InsertTitel("0", it->substr(0, bar1), it->substr(bar1 + 1, bar2 - bar1 - 1), it->substr(bar2 + 1), "");
        }
        return m;
    }
};

TEST_F(TitelTest, LineCodes)
{
    struct Case {
        std::vector<std::string> titel;
        std::vector<std::string> prefixes;
    };
    const Case cases[] = {
        {{"A|A|1", "A1|A1|2", "A2|A2|2", "B|B|1"}, {"3", "13", "12", "2"}},
        {{"A|A|1", "A1|A1|2", "A11|A11|3", "B|B|1"}, {"3", "12", "102", "2"}},
        {{"A|A|1", "A1|A1|2", "A11|A11|3"}, {"2", "02", "002"}},
        {{"X|X|16"}, {"000000000000000"}}, // deeper than 15 columns: no node
    };
    for (const Case& c : cases) {
        auto m = withTitles(c.titel);
        m->BuildBaumlinien();
        for (std::size_t i = 0; i < c.prefixes.size(); ++i) {
            const std::string code = m->GetBaumlinien(static_cast<int>(i));
            ASSERT_EQ(code.size(), 15u);
            EXPECT_EQ(code, c.prefixes[i] + std::string(15 - c.prefixes[i].size(), '0')) << c.titel[i];
        }
    }
}

TEST_F(TitelTest, InsertFindRenameAndPaths)
{
    auto m = withTitles({"A|Abschnitt A|1", "A1|Damm|2", "A11|Lage 1|3", "B|Abschnitt B|1"});
    m->InsertTitel("A", "A0", "Neu", "2", "");
    m->InsertTitel("fehlt", "Z", "Z", "2", "");
    EXPECT_EQ(m->GetTitelListe()[1], "A0|Neu|2|");
    EXPECT_EQ(m->GetTitelCount(), 5);

    // The note is the rest of the entry, with every "|" and blank it holds.
    m->SetTitel("A0", "Neu2", "2", " Lage 1|2|");
    EXPECT_EQ(m->GetTitelListe()[1], "A0|Neu2|2| Lage 1|2|");
    std::string id, name, level, notiz = "unberuehrt";
    ASSERT_TRUE(m->FindTitel("A0", name, level, notiz));
    EXPECT_EQ(name + "/" + level + "/" + notiz, "Neu2/2/ Lage 1|2|");
    EXPECT_FALSE(m->FindTitel("fehlt", name, level, notiz));
    EXPECT_EQ(notiz, " Lage 1|2|");
    m->GetTitel(1, id, name, level, notiz);
    EXPECT_EQ(id + "/" + name + "/" + level + "/" + notiz, "A0/Neu2/2/ Lage 1|2|");

    std::vector<std::string> pfad;
    m->GetTitelPfad("A11", pfad);
    EXPECT_EQ(pfad, (std::vector<std::string>{"Abschnitt A", "Damm", "Lage 1"}));
    m->GetTitelPfad("B", pfad);
    EXPECT_EQ(pfad, (std::vector<std::string>{"Abschnitt B"}));
    m->GetTitelPfad("0", pfad);
    EXPECT_TRUE(pfad.empty());

    std::vector<std::string> unter;
    EXPECT_TRUE(m->GetUntertitel("A", unter));
    EXPECT_EQ(unter, (std::vector<std::string>{"A0", "A1", "A11"}));
    unter.clear();
    EXPECT_TRUE(m->GetUntertitel("B", unter));
    EXPECT_TRUE(unter.empty());
    EXPECT_FALSE(m->GetUntertitel("fehlt", unter));
    EXPECT_TRUE(m->GetUntertitel("0", unter));
    EXPECT_EQ(unter.size(), 5u);
}

TEST_F(TitelTest, CountsAndRemoval)
{
    createMeasureFile(dir(), "m.lor", 0);
    {
        // Older data: a protocol filed under a title the list does not hold (no longer taken now).
        common::CMassnahmenDatei datei;
        datei.SetPfad(path("m.lor"));
        ASSERT_TRUE(datei.OpenWrite());
        ASSERT_TRUE(datei.AppendProtokoll("P3", makeProtokoll("P3", "verwaist", "1001")->WriteXml()));
        datei.Close();
    }
    auto m = std::make_unique<CMassnahme>(kRechnerA);
    ASSERT_TRUE(m->Open(path("m.lor")));
    m->InsertTitel("T1", "T11", "Sohle", "2", "");
    ASSERT_TRUE(m->AddProtokoll(makeProtokoll("P1", "T11", "1001")));
    ASSERT_TRUE(m->AddProtokoll(makeProtokoll("P2", "0", "1001")));
    EXPECT_FALSE(m->AddProtokoll(makeProtokoll("P4", "verwaist", "1001")));

    EXPECT_EQ(m->CountProtokolle("T1"), 0);
    EXPECT_EQ(m->CountProtokolleUnterTitel("T1"), 1);
    EXPECT_EQ(m->CountProtokolleUnterTitel("0"), 2); // the orphan counts nowhere
    EXPECT_FALSE(m->RemoveTitel("T1"));              // its sub-title holds a protocol
    EXPECT_FALSE(m->RemoveTitel("T11"));             // holds a protocol
    EXPECT_FALSE(m->RemoveTitel("0"));
    EXPECT_FALSE(m->RemoveTitel("fehlt"));
    EXPECT_TRUE(m->RemoveTitel("T2"));
    EXPECT_EQ(m->GetTitelListe(), (std::vector<std::string>{"T1|Lager|1|", "T11|Sohle|2|"}));

    // A new order of the same titles is stored at once; another length is ignored.
    m->SetTitelListe({"T1|Lager|1|", "T11|Sohle neu|2|"});
    m->SetTitelListe({"T1|Lager|1|"});
    CMassnahme back(kRechnerA);
    ASSERT_TRUE(back.Open(path("m.lor")));
    EXPECT_EQ(back.GetTitelListe(), (std::vector<std::string>{"T1|Lager|1|", "T11|Sohle neu|2|"}));
}

} // namespace
} // namespace measures
