#include "common/protokollnummern.h"
#include "common/text_helpers.h"
#include "measures/aktionslog.h"
#include "measures/massnahme.h"
#include "measures/tests/test_support.h"

#include <gtest/gtest.h>

namespace measures {
namespace {

using namespace measures::testing;

class DokumenteTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_copy = path("massnahme.lor" + kRechnerA.marker());
        fs::copy_file(testData("massnahme.lor"), m_copy);
        m.SetLaufID("240131093015_11");
        ASSERT_TRUE(m.Open(m_copy));
    }
    // The fixture text with the temp folder put in for the placeholder of the copy's path.
    std::string expected(const std::string& name)
    {
        std::string text = readBytes(testData(name));
        const std::string placeholder = "@KOPIE@";
        const auto pos = text.find(placeholder);
        if (pos != std::string::npos)
            text.replace(pos, placeholder.size(), m_copy);
        return text;
    }
    CMassnahme m{kRechnerA};
    std::string m_copy;
};

TEST_F(DokumenteTest, HandOverForTheWholeMeasureIsByteExact)
{
    EXPECT_EQ(m.WriteUebersichtXml("0", false), expected("uebersicht_alles.xml"));
}

TEST_F(DokumenteTest, HandOverForATitleWithAndWithoutSubTitles)
{
    EXPECT_EQ(m.WriteUebersichtXml("T11", false), expected("uebersicht_t11.xml"));
    // One title alone: no chosen title, and only that title's own protocols.
    const std::string alone = m.WriteUebersichtXml("T1", true);
    EXPECT_NE(alone.find("<gewaehlteTitel/>"), std::string::npos);
    const auto offsets = m.GetDatei().GetKeyIndex();
    EXPECT_NE(alone.find("<protokoll_pos>" + std::to_string(offsets.at("P1")) + "</protokoll_pos>"), std::string::npos);
    EXPECT_EQ(alone.find("<protokoll_pos>" + std::to_string(offsets.at("P2"))), std::string::npos);
}

TEST_F(DokumenteTest, WholeMeasureListsProtocolsOfTitlesNoLongerThereLast)
{
    createMeasureFile(dir(), "alt.lor", 2); // P0 under T1, P1 under T2
    {
        // Older data: a protocol filed under a title removed since.
        common::CMassnahmenDatei datei;
        datei.SetPfad(path("alt.lor"));
        ASSERT_TRUE(datei.OpenWrite());
        ASSERT_TRUE(datei.AppendProtokoll("P7", makeProtokoll("P7", "weg", "1001")->WriteXml()));
        datei.Close();
    }
    CMassnahme alt{kRechnerA};
    ASSERT_TRUE(alt.Open(path("alt.lor")));
    const auto& keys = alt.GetDatei().GetKeyIndex();
    const auto positionen = [&](const std::vector<std::string>& ids) {
        std::vector<std::int32_t> p;
        for (const std::string& id : ids)
            p.push_back(keys.at(id));
        return p;
    };
    EXPECT_EQ(alt.GetUebersicht("0", false).protokollPositionen, positionen({"P0", "P1", "P7"}));
    // Not with a title, nor with the measure's own protocols alone.
    EXPECT_EQ(alt.GetUebersicht("0", true).protokollPositionen, positionen({}));
    EXPECT_EQ(alt.GetUebersicht("T1", false).protokollPositionen, positionen({"P0"}));
}

TEST_F(DokumenteTest, ClientIsNameAndTown)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"Name|Str|Ort|1", "Name, Ort"}, {"Name|Str||1", "Name"}, {"", ""}, {"|Str|Ort", ", Ort"}};
    for (const auto& c : cases) {
        m.SetMetadatum("auftraggeber", c.stored);
        EXPECT_NE(m.WriteUebersichtXml("0", true).find(std::string("<massnahme_auftraggeber") +
                                                       (*c.shown ? std::string(">") + c.shown : std::string("/>"))),
                  std::string::npos)
            << c.stored;
    }
}

TEST_F(DokumenteTest, SideFilesAreByteExact)
{
    ASSERT_TRUE(m.WriteVorgabedatenDatei(path("vorgabedaten.x")));
    EXPECT_EQ(readBytes(path("vorgabedaten.x")), readBytes(testData("vorgabedaten.expected")));
    ASSERT_TRUE(m.WriteBezugsdatei(1, path("bezugsProctor.x")));
    EXPECT_EQ(readBytes(path("bezugsProctor.x")), readBytes(testData("bezugsProctor.expected")));
    ASSERT_TRUE(m.WriteBezugsdatei(5, path("bezugsPlattendruck.x")));
    EXPECT_EQ(readBytes(path("bezugsPlattendruck.x")), "[77-0002][a|b|c|d|e|f|g|h|77-0002][S3 P2]\r\n");
    ASSERT_TRUE(m.WriteBezugsdatei(7, path("leer.x")));
    EXPECT_EQ(readBytes(path("leer.x")), "");
    ASSERT_TRUE(WriteProtNrnDatei(m, dir()));
    EXPECT_EQ(readBytes(path("protNrn.240131093015_11")), "[77-0001]\r\n[77-0002]\r\n");
}

// Every workstation writes the one reference file of a measure; after a change it lists what the
// measure file holds, not only what this workstation saw.
TEST_F(DokumenteTest, ReferenceFileAfterAChangeListsWhatTheMeasureFileHolds)
{
    createMeasureFile(dir(), "bau.lor"); // Proctor tests P0 and P1
    CMassnahme a(kRechnerA), b(kRechnerB);
    a.SetLaufID("a_11");
    b.SetLaufID("b_11");
    ASSERT_TRUE(a.Open(makeWorkingCopy(path("bau.lor"), kRechnerA)));
    ASSERT_TRUE(b.Open(makeWorkingCopy(path("bau.lor"), kRechnerB)));
    const std::string proctor = path("bezugsProctor.[bau.lor]");
    const auto zeilen = [&] {
        std::vector<std::string> nummern;
        for (const std::string& z : common::GetTokens(readBytes(proctor), '\n'))
            if (!z.empty())
                nummern.push_back(z.substr(1, z.find(']') - 1));
        return nummern;
    };

    ASSERT_TRUE(b.AddProtokoll(makeProtokoll("P9", "T1", "1001", "1234-0009")));
    ASSERT_TRUE(b.DeleteProtokoll("P0"));
    ASSERT_TRUE(b.WriteBezugsdatei(1, proctor));
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"1234-0001", "1234-0009"}));
    ASSERT_TRUE(a.AddProtokoll(makeProtokoll("P8", "T2", "1001", "1234-0008")));
    ASSERT_TRUE(a.WriteBezugsdatei(1, proctor));
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"1234-0001", "1234-0009", "1234-0008"}));

    // A measure file that cannot be read leaves the file as it is.
    writeBytes(path("bau.lor"), std::string("\xff\xff\xff\x7f\x01\x00", 6));
    EXPECT_FALSE(a.WriteBezugsdatei(1, proctor));
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"1234-0001", "1234-0009", "1234-0008"}));
}

// An editor of the measure has reserved a number for a protocol it has not saved yet; the
// overview rewrites the file after the measure lost a protocol.
TEST_F(DokumenteTest, NumbersReservedByAnEditorOutliveTheOverviewsRewrite)
{
    const fs::path datei = path("protNrn.240131093015_11");
    writeBytes(datei, "[77-0001]\r\n[77-0002]\r\n[77-0004]\r\n");
    common::CProtokollnummern editor;
    editor.OpenDatei(datei);
    ASSERT_TRUE(editor.Assign("77-0003", ""));

    const std::vector<std::string> vorher = {"77-0001", "77-0002", "77-0004"};
    ASSERT_TRUE(WriteProtNrnDatei(m, dir(), &vorher));
    EXPECT_EQ(readBytes(datei), "[77-0001]\r\n[77-0002]\r\n[77-0003]\r\n");
    common::CProtokollnummern zweiter;
    zweiter.OpenDatei(datei);
    EXPECT_FALSE(zweiter.IsFrei("77-0003"));
    EXPECT_TRUE(zweiter.IsFrei("77-0004"));
    EXPECT_FALSE(fs::exists(editor.GetSperrPfad()));

    // A run identifier just given has no editors: the measure's numbers alone.
    ASSERT_TRUE(WriteProtNrnDatei(m, dir()));
    EXPECT_EQ(readBytes(datei), "[77-0001]\r\n[77-0002]\r\n");
}

TEST_F(DokumenteTest, SideFilesOfAnEmptyMeasure)
{
    CMassnahme leer(kRechnerA);
    leer.SetLaufID("1_11");
    (void)leer.OpenNeu({{"dateiname", "leer.lor"}}, dir().string());
    leer.SetMetadatum("ID", "1_11");
    ASSERT_TRUE(leer.WriteVorgabedatenDatei(path("v")));
    EXPECT_EQ(readBytes(path("v")), "");
    ASSERT_TRUE(leer.WriteBezugsdatei(1, path("b")));
    EXPECT_EQ(readBytes(path("b")), "");
    ASSERT_TRUE(WriteProtNrnDatei(leer, dir()));
    EXPECT_EQ(readBytes(path("protNrn.1_11")), "[1000]\r\n");
    EXPECT_FALSE(leer.WriteBezugsdatei(1, path("fehlt/b")));
}

} // namespace
} // namespace measures
