#include "browser/protokoll_uebergabe.h"
#include "browser/protokolle.h"
#include "browser/tests/browser_test_support.h"
#include "platform/core/files.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace browser {
namespace {

using testing::MassnahmeFixture;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

class FesteUhr : public platform::Clock {
public:
    std::chrono::system_clock::time_point now() const override { return zeit; }
    std::chrono::system_clock::time_point zeit = std::chrono::system_clock::from_time_t(1722950000);
};

std::string stempel(const platform::Clock& uhr, int sekunden = 0)
{
    return platform::formatLocalTime(uhr.now() + std::chrono::seconds(sekunden), "%y%m%d%H%M%S");
}

// Compares with a golden file; LOR_UPDATE_GOLDEN=1 rewrites it instead.
void vergleicheMitVorlage(const std::string& text, const std::string& name)
{
    const auto pfad = std::filesystem::path(LOR_TEST_DATA) / name;
    if (std::getenv("LOR_UPDATE_GOLDEN"))
        writeBytes(pfad, text);
    EXPECT_EQ(text, readBytes(pfad)) << name;
}

class UebergabeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(temp.path() / "u.m2p.xml", fixture.uebergabe("B", false));
        ASSERT_TRUE(protokolle.LoadUebersicht(temp.path() / "u.m2p.xml"));
        // The working copy's real path lies in the temp folder; the golden files need a fixed one.
        protokolle.SetMassnahmeninfo("massnahme_dateipfad", "/daten/massnahmen/test.lor{WS-A_meier}");
    }

    // The bytes of the file the browser writes for the hand-over.
    std::string geschrieben(const common::ProtokollUebergabe& uebergabe)
    {
        const auto ordner = temp.path() / "runtime";
        std::filesystem::create_directories(ordner);
        auto name = common::WriteProtokollUebergabe(ordner, "_1", uebergabe, uhr);
        EXPECT_TRUE(name);
        EXPECT_EQ(name.value(), stempel(uhr) + "_1.pue2pp.xml");
        return readBytes(ordner / name.value());
    }

    TempFolder temp;
    MassnahmeFixture fixture{temp.path() / "massnahmen"};
    CProtokolle protokolle;
    FesteUhr uhr;
};

TEST_F(UebergabeTest, OpenedProtocolMatchesTheFormatByteForByte)
{
    common::CProtokoll* p = protokolle.FindProtokoll("PB1");
    ASSERT_NE(p, nullptr);
    common::MESSUNG m;
    m.lfdNr = "1";
    m.station = "0+125";
    m.text = "[EV2|45,2]";
    p->AddMessung(m);
    const auto uebergabe = ProtokollUebergabeFuer(
        protokolle, *p, {p->GetPruefartID(), std::to_string(p->GetPruefartVER()), "240806101010", "AENDERN"});
    vergleicheMitVorlage(geschrieben(uebergabe), "uebergabe_aendern.pue2pp.xml");
}

TEST_F(UebergabeTest, NewProtocolMatchesTheFormatByteForByte)
{
    common::CProtokoll neu;
    ASSERT_TRUE(neu.Init("240806101011", "B", "1017"));
    // The header carries the dialog's variant text, the record its own number 0.
    const auto uebergabe = ProtokollUebergabeFuer(protokolle, neu, {"1017", "2", "240806101010", "NEUANLAGE"});
    vergleicheMitVorlage(geschrieben(uebergabe), "uebergabe_neu.pue2pp.xml");
}

TEST_F(UebergabeTest, NewIdentifiersStayUniqueWithinTheMeasure)
{
    std::set<std::string> vergeben;
    const std::string erste = NeueProtokollID(protokolle, vergeben, uhr);
    const std::string zweite = NeueProtokollID(protokolle, vergeben, uhr);
    EXPECT_EQ(erste, stempel(uhr));
    EXPECT_EQ(zweite, stempel(uhr, 1));
    // A protocol of the measure that already carries the next stamp is skipped as well.
    protokolle.AddProtokoll(testing::makeProtokoll(stempel(uhr, 2), "B", "1001", ""));
    EXPECT_EQ(NeueProtokollID(protokolle, vergeben, uhr), stempel(uhr, 3));
}

} // namespace
} // namespace browser
