/*
 * Runs the record container for measure files against files laid down byte by byte. satz builds
 * the expected bytes without the container, so a shared mistake in writing and reading cannot
 * hide. The usual path is to write raw bytes or append through the container, close it, and then
 * compare the file's bytes or the live records a fresh container loads. Later tests cover damaged
 * files, exclusive opening, and a compaction whose atomic replace is made to fail, where the
 * target must keep its old content.
 */
#include "common/massnahmen_datei.h"
#include "common/tests/services_fixture.h"

#include <gtest/gtest.h>

namespace {

using common::CheckMassnahmenDatei;
using common::CMassnahmenDatei;
using common::CompactMassnahmenDatei;
using common::SatzBesucher;

// One record as it stands on disk: four bytes of text length, lowest byte first, one byte type,
// one byte flag, then the text. The header takes 6 bytes, so satz(1, "P1:x") is 10 bytes long and
// starts with 04 00 00 00 01 00. Flag 1 marks a record as deleted or replaced.
std::string satz(int typ, const std::string& text, int flag = 0)
{
    std::string out;
    const auto n = std::uint32_t(text.size());
    out += char(n & 0xFF);
    out += char((n >> 8) & 0xFF);
    out += char((n >> 16) & 0xFF);
    out += char((n >> 24) & 0xFF);
    out += char(typ);
    out += char(flag);
    return out + text;
}

// Type-1 texts in these tests are "key:content"; the owner's key extraction.
std::string keyOf(const std::string& text)
{
    // Without a colon find gives npos, and the whole text is the key.
    return text.substr(0, text.find(':'));
}

class MassnahmenDateiTest : public common::services_test::ServicesTest {
protected:
    std::filesystem::path file() const { return dir() / "bau.lor"; }

    // Loads the file into a fresh container with its key index built.
    static void loadInto(CMassnahmenDatei& datei, const std::filesystem::path& path)
    {
        // The order matters: the path is needed to load, and the key index is built from the
        // loaded texts. A failed ASSERT leaves this helper but not the calling test, which goes on
        // with an unloaded container.
        datei.SetPfad(path);
        ASSERT_TRUE(datei.Load());
        datei.BuildKeyIndex(keyOf);
    }
    std::vector<std::string> liveProtocols(const std::filesystem::path& path)
    {
        // A fresh container sees what is on disk and nothing the writing container still
        // remembers. EXPECT is used since ASSERT needs a function returning void.
        CMassnahmenDatei datei;
        datei.SetPfad(path);
        EXPECT_TRUE(datei.Load());
        std::vector<std::string> texts;
        for (const auto& [offset, text] : datei.GetTextIndex())
            texts.push_back(text);
        return texts;
    }
};

TEST_F(MassnahmenDateiTest, EmptyFileLoadsEmptyAndPassesCheck)
{
    // A file of zero bytes is valid and holds no records. The offset -1 stands for "no such
    // record", as 0 is a real position.
    writeBytes(file(), "");
    CMassnahmenDatei datei;
    datei.SetPfad(file());
    ASSERT_TRUE(datei.Load());
    EXPECT_TRUE(datei.GetTextIndex().empty());
    EXPECT_EQ(datei.GetMetadatenOffset(), -1);
    EXPECT_EQ(datei.GetTitelListeOffset(), -1);
    EXPECT_EQ(datei.GetVorgabedatenOffset(), -1);
    EXPECT_FALSE(datei.IsBeschaedigt());
    EXPECT_TRUE(CheckMassnahmenDatei(file()));
}

TEST_F(MassnahmenDateiTest, MissingFileFailsEveryOpeningOperation)
{
    // A missing file is an error here, unlike an empty one. The compaction must fail before it
    // creates its target.
    CMassnahmenDatei datei;
    datei.SetPfad(file());
    EXPECT_FALSE(datei.Load());
    EXPECT_FALSE(datei.OpenRead());
    EXPECT_FALSE(CheckMassnahmenDatei(file()));
    EXPECT_FALSE(CompactMassnahmenDatei(file(), dir() / "ziel.lor"));
    EXPECT_FALSE(std::filesystem::exists(dir() / "ziel.lor"));
}

TEST_F(MassnahmenDateiTest, NewFileWritesHeaderAndSpecialRecordsReadBack)
{
    // OpenWrite creates the missing file, so the first record lands at offset 0, which AppendSatz
    // returns.
    CMassnahmenDatei datei;
    datei.SetPfad(file());
    ASSERT_TRUE(datei.OpenWrite());
    EXPECT_EQ(datei.AppendSatz(common::kSatzKopf, "[1]Kopf\r\n"), 0);
    ASSERT_TRUE(datei.WriteMetadaten("<metadaten/>"));
    ASSERT_TRUE(datei.WriteTitelListe("<titel_liste/>"));
    ASSERT_TRUE(datei.WriteVorgabedaten("<vorgabedaten/>"));
    ASSERT_TRUE(datei.AppendProtokoll("P1", "P1:eins"));
    datei.Close();

    EXPECT_EQ(readBytes(file()), satz(0, "[1]Kopf\r\n") + satz(2, "<metadaten/>") + satz(3, "<titel_liste/>") +
                                     satz(6, "<vorgabedaten/>") + satz(1, "P1:eins"));
    CMassnahmenDatei leser;
    loadInto(leser, file());
    ASSERT_TRUE(leser.OpenRead());
    EXPECT_EQ(leser.ReadMetadaten(), "<metadaten/>");
    EXPECT_EQ(leser.ReadTitelListe(), "<titel_liste/>");
    EXPECT_EQ(leser.ReadVorgabedaten(), "<vorgabedaten/>");
    leser.Close();
    // Offsets count the 6 header bytes of each record in front: 9 + 6 = 15 for the head, then 18,
    // 20 and 21, which puts P1 at 74.
    EXPECT_EQ(leser.GetKeyIndex().at("P1"), 15 + 18 + 20 + 21);
}

TEST_F(MassnahmenDateiTest, SavingTwiceLeavesOneLiveRecordAndCompactsToOne)
{
    // An update appends the new text and flags the earlier record instead of overwriting it, so
    // the file grows with each save. P1 saved three times leaves v1 and v2 flagged and v3 live at
    // the end.
    CMassnahmenDatei datei;
    datei.SetPfad(file());
    ASSERT_TRUE(datei.OpenWrite());
    ASSERT_TRUE(datei.AppendProtokoll("P1", "P1:v1"));
    ASSERT_TRUE(datei.AppendProtokoll("P2", "P2:anderes"));
    ASSERT_TRUE(datei.UpdateProtokoll("P1", "P1:v2"));
    ASSERT_TRUE(datei.UpdateProtokoll("P1", "P1:v3"));
    datei.Close();

    EXPECT_EQ(readBytes(file()), satz(1, "P1:v1", 1) + satz(1, "P2:anderes") + satz(1, "P1:v2", 1) + satz(1, "P1:v3"));
    EXPECT_EQ(liveProtocols(file()), (std::vector<std::string>{"P2:anderes", "P1:v3"}));

    // Compaction leaves out the flagged records and copies the others in their order, so P2 now
    // comes first.
    const auto ziel = dir() / "kompakt.lor";
    ASSERT_TRUE(CompactMassnahmenDatei(file(), ziel));
    EXPECT_EQ(readBytes(ziel), satz(1, "P2:anderes") + satz(1, "P1:v3"));
    EXPECT_TRUE(CheckMassnahmenDatei(ziel));
}

TEST_F(MassnahmenDateiTest, InterruptedSaveKeepsProtocolAndNextWriteRetiresTheEarlierRecord)
{
    // What an interruption between append and mark leaves: both records of P1 live.
    writeBytes(file(), satz(1, "P1:alt") + satz(1, "P1:neu") + satz(1, "P2:x"));
    CMassnahmenDatei datei;
    loadInto(datei, file());
    // The first record takes 6 + 6 = 12 bytes, so the second P1 starts at 12. Of two live records
    // with one key, the later one goes into the index.
    const std::int32_t neu = std::int32_t(satz(1, "P1:alt").size());
    EXPECT_EQ(datei.GetKeyIndex().at("P1"), neu);

    // The update has to flag both live P1 records, not just the indexed one at 12. Otherwise
    // "P1:alt" would still be loaded next to the new text.
    ASSERT_TRUE(datei.OpenWrite());
    ASSERT_TRUE(datei.UpdateProtokoll("P1", "P1:neuer"));
    datei.Close();
    EXPECT_EQ(liveProtocols(file()), (std::vector<std::string>{"P2:x", "P1:neuer"}));

    // Once deleted, a key is gone from the open container as well: a second delete fails, and so
    // does an update of a key that was not there.
    CMassnahmenDatei zweite;
    loadInto(zweite, file());
    ASSERT_TRUE(zweite.OpenWrite());
    ASSERT_TRUE(zweite.DeleteProtokoll("P1"));
    EXPECT_FALSE(zweite.DeleteProtokoll("P1"));
    EXPECT_FALSE(zweite.UpdateProtokoll("P9", "P9:unbekannt"));
    zweite.Close();
    EXPECT_EQ(liveProtocols(file()), (std::vector<std::string>{"P2:x"}));
}

TEST_F(MassnahmenDateiTest, DuplicateLiveRecordsAreAllFlaggedByDelete)
{
    // Flagging the indexed record alone would bring "P1:b" back on the next load, so a delete has
    // to reach each live record of the key.
    writeBytes(file(), satz(1, "P1:a") + satz(1, "P1:b") + satz(1, "P1:c"));
    CMassnahmenDatei datei;
    loadInto(datei, file());
    ASSERT_TRUE(datei.OpenWrite());
    ASSERT_TRUE(datei.DeleteProtokoll("P1"));
    datei.Close();
    EXPECT_TRUE(liveProtocols(file()).empty());
}

TEST_F(MassnahmenDateiTest, LatestLiveSpecialRecordIsCurrent)
{
    // Each special record exists once per type, so a write flags its predecessor: m1 and m2 end up
    // flagged, m3 live.
    CMassnahmenDatei datei;
    datei.SetPfad(file());
    ASSERT_TRUE(datei.OpenWrite());
    for (const char* text : {"m1", "m2", "m3"})
        ASSERT_TRUE(datei.WriteMetadaten(text));
    datei.Close();
    EXPECT_EQ(readBytes(file()), satz(2, "m1", 1) + satz(2, "m2", 1) + satz(2, "m3"));

    // The replaced record not yet flagged: the later one counts.
    writeBytes(file(), satz(3, "t1") + satz(3, "t2") + satz(6, "v1") + satz(3, "t3", 1));
    // t3 comes last but is flagged, and t1 and t2 are both live, so the later live one, t2, is
    // current. A type without a record reads as empty text.
    CMassnahmenDatei leser;
    loadInto(leser, file());
    ASSERT_TRUE(leser.OpenRead());
    EXPECT_EQ(leser.ReadTitelListe(), "t2");
    EXPECT_EQ(leser.ReadVorgabedaten(), "v1");
    EXPECT_EQ(leser.ReadMetadaten(), "");
}

TEST_F(MassnahmenDateiTest, OtherTypesAreSkippedByLoadAndKeptByCompaction)
{
    // Types the container has no use for do not stop a load. Compaction carries them over
    // unchanged, except "fuenf", which is flagged and dropped like any other record.
    writeBytes(file(), satz(4, "vier") + satz(5, "fuenf", 1) + satz(1, "P1:x") + satz(9, "neun"));
    EXPECT_EQ(liveProtocols(file()), (std::vector<std::string>{"P1:x"}));
    const auto ziel = dir() / "ziel.lor";
    ASSERT_TRUE(CompactMassnahmenDatei(file(), ziel));
    EXPECT_EQ(readBytes(ziel), satz(4, "vier") + satz(1, "P1:x") + satz(9, "neun"));
}

TEST_F(MassnahmenDateiTest, ReadSatzReadsDeletedRecordsAndRefusesBadOffsets)
{
    // "P1:weg" takes 12 bytes, so "meta" starts at 12. Reading by offset ignores the flag, which
    // lets a caller still fetch a deleted text.
    writeBytes(file(), satz(1, "P1:weg", 1) + satz(2, "meta"));
    CMassnahmenDatei datei;
    datei.SetPfad(file());
    std::string text = "alt";
    EXPECT_FALSE(datei.ReadSatz(0, text)) << "not opened";
    ASSERT_TRUE(datei.OpenRead());
    EXPECT_TRUE(datei.ReadSatz(0, text));
    EXPECT_EQ(text, "P1:weg");
    EXPECT_TRUE(datei.ReadSatz(12, text));
    EXPECT_EQ(text, "meta");
    // From 13 the four length bytes are 00 00 00 02, which makes 33554432. The refused read also
    // empties the text, so the caller is not left with the previous record.
    EXPECT_FALSE(datei.ReadSatz(13, text)) << "inside a record: a length far over the limit";
    EXPECT_EQ(text, "");
    EXPECT_FALSE(datei.ReadSatz(100, text));
    EXPECT_FALSE(datei.ReadSatz(-1, text));
}

TEST_F(MassnahmenDateiTest, TextAtTheLimitRoundTripsAndLongerTextIsRefused)
{
    // Three key bytes plus the rest make exactly kMaxSatzLaenge bytes, the longest text allowed.
    // The filler is a byte above 0x7F, so it would show if bytes were changed on the way.
    const std::string grenze = "P1:" + std::string(common::kMaxSatzLaenge - 3, '\xE4');
    CMassnahmenDatei datei;
    datei.SetPfad(file());
    ASSERT_TRUE(datei.OpenWrite());
    ASSERT_TRUE(datei.AppendProtokoll("P1", grenze));
    const auto vorher = std::filesystem::file_size(file());

    // One byte more is refused before anything is written: the size stays the same, and the live
    // record shows that the failed update did not flag the old text either.
    auto refused = datei.tryAppendSatz(1, grenze + "x");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, common::kFehlerSatzZuLang);
    EXPECT_FALSE(datei.UpdateProtokoll("P1", grenze + "x"));
    EXPECT_EQ(datei.WriteSpezialSatz(2, std::string(20000, 'm'), -1), -1);
    datei.Close();
    EXPECT_EQ(std::filesystem::file_size(file()), vorher);

    EXPECT_EQ(liveProtocols(file()), std::vector<std::string>{grenze});
    const auto ziel = dir() / "ziel.lor";
    ASSERT_TRUE(CompactMassnahmenDatei(file(), ziel));
    EXPECT_EQ(readBytes(ziel), readBytes(file()));
}

TEST_F(MassnahmenDateiTest, CheckDetectsEveryMismatchOfRecordsAndSize)
{
    const std::string gut = satz(0, "[1]") + satz(1, "P1:x") + satz(2, "m");
    struct Fall {
        const char* name;
        std::string bytes;
        bool sound;
    };
    // Both length fields match their texts here, so adding up the sizes finds nothing wrong. Only
    // the check of each length against the limit rejects this file.
    std::string ueberLang = satz(1, "P1:x");
    ueberLang += satz(1, std::string(16384, 'y'));
    const Fall faelle[] = {
        {"sound", gut, true},
        {"one byte appended", gut + "x", false},
        {"last record cut short", gut.substr(0, gut.size() - 1), false},
        {"length field cut short", gut + std::string("\x05\x00", 2), false},
        {"record over the limit even though the sizes add up", ueberLang, false},
    };
    for (const auto& fall : faelle) {
        writeBytes(file(), fall.bytes);
        EXPECT_EQ(CheckMassnahmenDatei(file()), fall.sound) << fall.name;
    }
}

TEST_F(MassnahmenDateiTest, DamagedFileIsReportedAndNeverWrittenOrCompacted)
{
    // The intact part is 10 + 13 = 23 bytes long, and 23 is the damage offset expected below.
    // "P2:hinten" is whole but lies behind the damage, where the walk no longer gets.
    const std::string vorn = satz(2, "meta") + satz(1, "P1:vorn");
    const std::string bytes = vorn + satz(1, std::string(16384, 'z')) + satz(1, "P2:hinten");
    struct Fall {
        const char* name;
        std::string bytes;
    };
    // The cut record announces 9 bytes of text, but after its 6 header bytes only 2 follow.
    const Fall faelle[] = {
        {"record over the limit", bytes},
        {"record cut short", vorn + satz(1, "P2:hinten").substr(0, 8)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        writeBytes(file(), fall.bytes);
        const auto ziel = dir() / "massnahme.lor";
        // A good earlier target, which the refused compaction must leave as it is.
        writeBytes(ziel, satz(1, "P0:gut"));

        CMassnahmenDatei datei;
        datei.SetPfad(file());
        auto result = datei.tryLoad();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, common::kFehlerBeschaedigt);
        EXPECT_TRUE(datei.IsBeschaedigt());
        EXPECT_EQ(datei.GetSchadensOffset(), std::int32_t(vorn.size()));
        // What lies in front of the damage stays readable.
        ASSERT_EQ(datei.GetTextIndex().size(), 1u);
        EXPECT_EQ(datei.GetTextIndex().begin()->second, "P1:vorn");
        EXPECT_EQ(datei.GetMetadatenOffset(), 0);
        // A walk with a visitor, over the file or its bytes, hands over the same live records
        // and keeps no text.
        for (const bool ausBytes : {false, true}) {
            // A new container for each round, so neither walk can lean on what the other found.
            // With a visitor the texts are handed over instead of being stored, which is why the
            // text index stays empty.
            CMassnahmenDatei besucht;
            besucht.SetPfad(file());
            std::vector<std::string> gesehen;
            const SatzBesucher besucher = [&](int typ, std::int32_t offset, std::string_view text) {
                gesehen.push_back(std::to_string(typ) + "@" + std::to_string(offset) + ":" + std::string(text));
            };
            const auto r = ausBytes ? besucht.loadBytes(fall.bytes, besucher) : besucht.tryLoad(besucher);
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(besucht.IsBeschaedigt());
            EXPECT_EQ(gesehen, (std::vector<std::string>{"2@0:meta", "1@10:P1:vorn"}));
            EXPECT_TRUE(besucht.GetTextIndex().empty());
        }

        // A load stops at the damage, so a record appended behind it would not be found again.
        // That is why a damaged file is not opened for writing.
        EXPECT_FALSE(datei.OpenWrite());
        EXPECT_FALSE(CompactMassnahmenDatei(file(), ziel));
        EXPECT_EQ(readBytes(ziel), satz(1, "P0:gut"));
        EXPECT_EQ(readBytes(file()), fall.bytes);
    }
}

TEST_F(MassnahmenDateiTest, FileIsOpenedWithoutSharing)
{
    // An open writer shuts out each other opening, even from a container in the same process.
    // After Close the refused container can simply try again.
    writeBytes(file(), satz(1, "P1:x"));
    CMassnahmenDatei schreiber;
    schreiber.SetPfad(file());
    ASSERT_TRUE(schreiber.OpenWrite());

    CMassnahmenDatei andere;
    andere.SetPfad(file());
    EXPECT_FALSE(andere.Load());
    EXPECT_FALSE(andere.OpenRead());
    EXPECT_FALSE(CheckMassnahmenDatei(file()));
    EXPECT_FALSE(CompactMassnahmenDatei(file(), dir() / "ziel.lor"));
    EXPECT_FALSE(CompactMassnahmenDatei(dir() / "quelle.lor", file()));

    schreiber.Close();
    EXPECT_TRUE(andere.Load());
}

// Fails one step of the atomic replace.
class FailingOps : public platform::FileOps {
public:
    enum class Step { Write, Fsync, Rename };
    explicit FailingOps(Step step) : m_step(step) {}

    // The bytes that did get through leave a partial file behind, which the caller has to clear
    // away when it sees the error.
    platform::Result<void> write(int fd, std::string_view bytes) override
    {
        if (m_step == Step::Write) {
            // Half the bytes reach the disk, then the disk is full.
            (void)platform::FileOps::write(fd, bytes.substr(0, bytes.size() / 2));
            return platform::makeError(ENOSPC, "disk full");
        }
        return platform::FileOps::write(fd, bytes);
    }
    platform::Result<void> fsync(int fd) override
    {
        if (m_step == Step::Fsync)
            return platform::makeError(EIO, "fsync failed");
        return platform::FileOps::fsync(fd);
    }
    // By now the new file is complete and flushed, so this failure tests that it is removed again
    // and the old target still stands.
    platform::Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        if (m_step == Step::Rename)
            return platform::makeError(EXDEV, "rename failed");
        return platform::FileOps::rename(from, to);
    }

private:
    Step m_step;
};

// Pairs the failing step with the error code that must come back from the compaction unchanged.
class FailedCompactionTest : public MassnahmenDateiTest,
                             public ::testing::WithParamInterface<std::pair<FailingOps::Step, int>> {};

TEST_P(FailedCompactionTest, LeavesThePreviousMeasureFileWhole)
{
    writeBytes(file(), satz(1, "P1:neu") + satz(1, "P2:weg", 1));
    const auto ziel = dir() / "massnahme.lor";
    // Differs from what the compaction would write, so a replaced target would be noticed.
    const std::string alt = satz(0, "[1]") + satz(1, "P1:alt");
    writeBytes(ziel, alt);

    FailingOps ops(GetParam().first);
    auto result = common::tryCompactMassnahmenDatei(file(), ziel, ops);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, GetParam().second);
    EXPECT_EQ(readBytes(ziel), alt);
    // Nothing but the two files is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir()), {}), 2);
}

// Gives each case a readable name in the test list. Rename leaves the switch and takes the return
// at the end, so the function returns a value on every path.
std::string stepName(const ::testing::TestParamInfo<std::pair<FailingOps::Step, int>>& info)
{
    switch (info.param.first) {
    case FailingOps::Step::Write:
        return "Write";
    case FailingOps::Step::Fsync:
        return "Fsync";
    case FailingOps::Step::Rename:
        break;
    }
    return "Rename";
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedCompactionTest,
                         ::testing::Values(std::pair{FailingOps::Step::Write, ENOSPC},
                                           std::pair{FailingOps::Step::Fsync, EIO},
                                           std::pair{FailingOps::Step::Rename, EXDEV}),
                         stepName);

} // namespace
