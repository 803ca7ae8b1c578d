#include "measures/konvertierung.h"
#include "measures/kopfsatz.h"
#include "measures/massnahmen_liste.h"
#include "measures/tests/test_support.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>

namespace measures {
namespace {

using namespace measures::testing;

constexpr const char* kZeit = "240301081500";

class KonvertierungTest : public TempFolderTest {
protected:
    fs::path alteDatei(const std::string& name, std::string text = {})
    {
        if (text.empty())
            text = readBytes(testData("alt_bau.m.xml"));
        writeBytes(dir() / name, text);
        return dir() / name;
    }
};

TEST_F(KonvertierungTest, OldMeasureBecomesMeasureFileOnceAndOldFileIsKept)
{
    const std::string alt = readBytes(testData("alt_bau.m.xml"));
    const fs::path pfad = alteDatei("Bau.m.xml");
    EXPECT_TRUE(KonvertiereAlteMassnahme(pfad, kZeit));
    EXPECT_FALSE(fs::exists(pfad));
    EXPECT_EQ(readBytes(dir() / "Bau.m.xml_ALT_240301081500"), alt);
    ASSERT_TRUE(fs::exists(dir() / "Bau.lor"));

    CMassnahme m(kRechnerA);
    m.SetLaufID("L_11");
    ASSERT_TRUE(m.Open((dir() / "Bau.lor").string()));
    EXPECT_EQ(m.GetMetadatum("bezeichnung"), "B 27 Ortsumgehung");
    EXPECT_EQ(m.GetMetadatum("fusstext"), cp1252<"Fußtext">);
    EXPECT_EQ(m.GetMetadatum("auftragnr"), "A-17");
    EXPECT_EQ(m.GetTitelCount(), 2);
    ASSERT_EQ(m.GetProtokollCount(), 2);
    EXPECT_EQ(m.GetProtokoll(1).GetTitelID(), "T2");
    EXPECT_EQ(m.GetVorgabe("PRUEFER"), "Huber");
    // The header record comes first and is the fixed block of every new measure file.
    common::CMassnahmenDatei d;
    d.SetPfad(dir() / "Bau.lor");
    ASSERT_TRUE(d.Load());
    ASSERT_TRUE(d.OpenRead());
    std::string kopf;
    ASSERT_TRUE(d.ReadSatz(0, kopf));
    EXPECT_EQ(kopf, KopfsatzText());

    // Nothing is left to convert at the next start.
    EXPECT_EQ(KonvertiereAlteMassnahmen(dir(), "240301090000"), 0);
}

TEST_F(KonvertierungTest, ExistingMeasureFileGivesTimeStampedName)
{
    writeBytes(dir() / "Bau.lor", "vorhanden");
    EXPECT_TRUE(KonvertiereAlteMassnahme(alteDatei("Bau.m.xml"), kZeit));
    EXPECT_EQ(readBytes(dir() / "Bau.lor"), "vorhanden");
    EXPECT_TRUE(fs::exists(dir() / "Bau[240301081500].lor"));
    // Both names taken by other measures: nothing happens.
    std::string anderer = readBytes(testData("alt_bau.m.xml"));
    anderer.replace(anderer.find("B 27"), 4, "B 28");
    EXPECT_FALSE(KonvertiereAlteMassnahme(alteDatei("Bau.m.xml", anderer), kZeit));
    EXPECT_TRUE(fs::exists(dir() / "Bau.m.xml"));
}

// Killed after the measure file took its name and before the old file was moved away: the next
// start finds the old file again. Its conversion stands whole in the measure file, so only the
// move is left; converting again would list the measure twice.
TEST_F(KonvertierungTest, ConversionCutOffBeforeTheOldFileMovedIsFinishedNotRepeated)
{
    const fs::path pfad = alteDatei("Bau.m.xml");
    ASSERT_TRUE(KonvertiereAlteMassnahme(pfad, kZeit));
    const std::string lor = readBytes(dir() / "Bau.lor");
    fs::rename(dir() / "Bau.m.xml_ALT_240301081500", pfad);

    EXPECT_TRUE(KonvertiereAlteMassnahme(pfad, "240301090000"));
    EXPECT_FALSE(fs::exists(pfad));
    EXPECT_TRUE(fs::exists(dir() / "Bau.m.xml_ALT_240301090000"));
    EXPECT_FALSE(fs::exists(dir() / "Bau[240301090000].lor"));
    EXPECT_EQ(readBytes(dir() / "Bau.lor"), lor);

    // A measure file that has changed since is another measure: the old file gets its own.
    writeBytes(dir() / "Bau.lor", lor + "x");
    EXPECT_TRUE(KonvertiereAlteMassnahme(alteDatei("Bau.m.xml"), "240301100000"));
    EXPECT_EQ(readBytes(dir() / "Bau[240301100000].lor"), lor);
}

// The same under the time-stamped name (a measure file of that name was there before): the next
// start has another time stamp, and converting again would list the measure twice.
TEST_F(KonvertierungTest, TimeStampedConversionCutOffBeforeTheOldFileMovedIsFinishedNotRepeated)
{
    writeBytes(dir() / "Bau.lor", "vorhanden");
    const fs::path pfad = alteDatei("Bau.m.xml");
    ASSERT_TRUE(KonvertiereAlteMassnahme(pfad, kZeit));
    const std::string lor = readBytes(dir() / "Bau[240301081500].lor");
    fs::rename(dir() / "Bau.m.xml_ALT_240301081500", pfad);

    EXPECT_TRUE(KonvertiereAlteMassnahme(pfad, "240301090000"));
    EXPECT_FALSE(fs::exists(pfad));
    EXPECT_TRUE(fs::exists(dir() / "Bau.m.xml_ALT_240301090000"));
    EXPECT_FALSE(fs::exists(dir() / "Bau[240301090000].lor"));
    EXPECT_EQ(readBytes(dir() / "Bau[240301081500].lor"), lor);
    EXPECT_EQ(readBytes(dir() / "Bau.lor"), "vorhanden");
}

// Two workstations convert the same old file in different seconds while "Bau.lor" is taken: each
// writes its own time-stamped file, and whichever moves the old file away first stands for it.
TEST_F(KonvertierungTest, TimeStampedConversionsOfTwoWorkstationsLeaveOneMeasure)
{
    writeBytes(dir() / "Bau.lor", "vorhanden");
    const fs::path pfad = alteDatei("Bau.m.xml");
    const fs::path unsere = dir() / "Bau[240301081500].lor";
    const fs::path andere = dir() / "Bau[240301081459].lor";

    // The other workstation wrote its own file and moved the old one away before us: ours goes.
    EXPECT_FALSE(KonvertiereAlteMassnahme(pfad, kZeit, {}, [&] {
        fs::copy_file(unsere, andere);
        fs::rename(pfad, dir() / "Bau.m.xml_ALT_240301081459");
    }));
    EXPECT_FALSE(fs::exists(unsere));
    EXPECT_TRUE(common::CheckMassnahmenDatei(andere));
    EXPECT_EQ(readBytes(dir() / "Bau.lor"), "vorhanden");

    // The other workstation took our file as the conversion and moved the old one away: ours stays.
    fs::remove(andere);
    fs::rename(dir() / "Bau.m.xml_ALT_240301081459", pfad);
    EXPECT_FALSE(
        KonvertiereAlteMassnahme(pfad, kZeit, {}, [&] { fs::rename(pfad, dir() / "Bau.m.xml_ALT_240301081501"); }));
    EXPECT_TRUE(common::CheckMassnahmenDatei(unsere));
}

TEST_F(KonvertierungTest, ConversionOfAnotherWorkstationAtTheSameMomentIsLeftAlone)
{
    // Files that another workstation's conversion of the same old file is writing.
    const std::vector<std::string> fremde = {"Bau.lor.konvertierung", "Bau.lor.konvertierung.WS-B.4242"};
    for (const std::string& name : fremde)
        writeBytes(dir() / name, "in Arbeit");
    ASSERT_TRUE(KonvertiereAlteMassnahme(alteDatei("Bau.m.xml"), kZeit));
    EXPECT_TRUE(common::CheckMassnahmenDatei(dir() / "Bau.lor"));
    std::size_t dateien = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir()))
        ++dateien;
    EXPECT_EQ(dateien, fremde.size() + 2); // Bau.lor and Bau.m.xml_ALT_...: nothing of ours left over
    for (const std::string& name : fremde)
        EXPECT_EQ(readBytes(dir() / name), "in Arbeit") << name;
}

TEST_F(KonvertierungTest, CrLfAndLfFilesGiveTheSameRecords)
{
    std::string crlf;
    for (char c : readBytes(testData("alt_bau.m.xml"))) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    fs::create_directories(dir() / "a");
    fs::create_directories(dir() / "b");
    writeBytes(dir() / "a" / "x.m.xml", readBytes(testData("alt_bau.m.xml")));
    writeBytes(dir() / "b" / "x.m.xml", crlf);
    ASSERT_EQ(KonvertiereAlteMassnahmen(dir() / "a", kZeit), 1);
    ASSERT_EQ(KonvertiereAlteMassnahmen(dir() / "b", kZeit), 1);
    EXPECT_EQ(readBytes(dir() / "a" / "x.lor"), readBytes(dir() / "b" / "x.lor"));
}

TEST_F(KonvertierungTest, ForwardSearchLosesAnElementWrittenTooEarly)
{
    std::string text = readBytes(testData("alt_bau.m.xml"));
    // "bezeichnung" in front of "ID": the search for it starts behind "ID".
    text.replace(text.find("<ID>"), 0, "<bezeichnung>vorn</bezeichnung>\n");
    text.erase(text.find("<bezeichnung>B 27"), std::string("<bezeichnung>B 27 Ortsumgehung</bezeichnung>").size());
    ASSERT_TRUE(KonvertiereAlteMassnahme(alteDatei("Bau.m.xml", text), kZeit));
    CMassnahme m(kRechnerA);
    ASSERT_TRUE(m.Open((dir() / "Bau.lor").string()));
    EXPECT_EQ(m.GetMetadatum("bezeichnung"), "");
    EXPECT_EQ(m.GetMetadatum("protNrPraefix"), "0815");
}

TEST_F(KonvertierungTest, IncompleteOrBrokenOldFileLeavesNoMeasureFileAndIsNamedToTheUser)
{
    const std::string alt = readBytes(testData("alt_bau.m.xml"));
    std::string ohneProtokolle = alt;
    ohneProtokolle.erase(ohneProtokolle.find("<protokolle>"),
                         ohneProtokolle.find("</protokolle>") + 13 - ohneProtokolle.find("<protokolle>"));
    // A protocol beyond the measure file's record limit cannot become a record.
    std::string zuGross = alt;
    const auto ende = zuGross.find("</protokoll>");
    zuGross.insert(ende, "<zusatz>" + std::string(17000, 'x') + "</zusatz>");
    const std::string nichtUmgewandelt = NichtUmgewandeltText(dir() / "Bau.m.xml");
    EXPECT_NE(nichtUmgewandelt.find("\"Bau.m.xml\""), std::string::npos);
    struct Fall {
        std::string text;
        std::string meldung;
    };
    const Fall faelle[] = {
        {ohneProtokolle, nichtUmgewandelt},
        {"<massnahme><ID>1</ID>", std::string(kKonvertierungXmlFehler)},
        {"<anderes><ID>1</ID></anderes>", nichtUmgewandelt}, // no measure document
        {zuGross, nichtUmgewandelt},
        {"", nichtUmgewandelt},
    };
    for (const Fall& f : faelle) {
        const fs::path pfad = alteDatei("Bau.m.xml", f.text);
        if (f.text.empty())
            writeBytes(pfad, "");
        std::vector<std::string> meldungen;
        EXPECT_FALSE(KonvertiereAlteMassnahme(pfad, kZeit, [&](std::string_view t) { meldungen.emplace_back(t); }));
        EXPECT_EQ(meldungen, std::vector<std::string>{f.meldung}) << f.text.substr(0, 40);
        EXPECT_EQ(readBytes(pfad), f.text);
        // Nothing half-filled for the measure list to pick up.
        for (const auto& e : fs::directory_iterator(dir()))
            EXPECT_EQ(e.path().filename(), "Bau.m.xml");
    }
}

TEST_F(KonvertierungTest, BothNamesTakenIsNotToldAndTheNextStartConverts)
{
    // Both names taken: nothing is tried and nothing told; the next start has another time stamp.
    writeBytes(dir() / "Bau.lor", "vorhanden");
    writeBytes(dir() / ("Bau[" + std::string(kZeit) + "].lor"), "vorhanden");
    int meldungen = 0;
    EXPECT_FALSE(KonvertiereAlteMassnahme(alteDatei("Bau.m.xml"), kZeit, [&](std::string_view) { ++meldungen; }));
    EXPECT_EQ(meldungen, 0);
    EXPECT_TRUE(KonvertiereAlteMassnahme(dir() / "Bau.m.xml", "240301090000", [&](std::string_view) { ++meldungen; }));
    EXPECT_EQ(meldungen, 0);
}

} // namespace
} // namespace measures
