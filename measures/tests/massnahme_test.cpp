#include "measures/massnahme.h"
#include "measures/tests/test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace measures {
namespace {

using namespace measures::testing;

class MassnahmeTest : public TempFolderTest {};

TEST_F(MassnahmeTest, ReadsMeasureFileWithMetadataTitlesDefaultsAndProtocols)
{
    const std::string copy = path("massnahme.lor" + kRechnerA.marker());
    fs::copy_file(testData("massnahme.lor"), copy);
    CMassnahme m(kRechnerA);
    m.SetLaufID("240131093015_11");
    ASSERT_TRUE(m.Open(copy));

    EXPECT_EQ(m.GetMetadatum("ID"), "240131093015_11");        // the run identifier, not the stored one
    EXPECT_EQ(m.GetMetadatum("bezeichnung"), "Halle 3 & Hof"); // the live record, not the deleted one
    EXPECT_EQ(m.GetMetadatum("auftraggeber"), "Stadt M\xfcnster|Markt 1|M\xfcnster|48143");
    EXPECT_EQ(m.GetMetadatum("fusstext"), "Fuss");
    EXPECT_EQ(m.GetMetadatum("unterschrift"), ""); // missing element
    EXPECT_EQ(m.GetMetadatum("gibtsnicht"), "");
    EXPECT_FALSE(m.IsNotizGeaendert());
    m.SetMetadatum("notiz", "N2");
    EXPECT_TRUE(m.IsNotizGeaendert());

    ASSERT_EQ(m.GetTitelCount(), 3);
    std::string id, name, level, notiz;
    m.GetTitel(1, id, name, level, notiz);
    EXPECT_EQ(id + "|" + name + "|" + level + "|" + notiz, "T11|Sohle|2|a{{{CR}}}{{{LF}}}b");

    EXPECT_EQ(m.GetVorgabe("BEREICH"), "Achse 1\r\nAchse 2");
    EXPECT_EQ(m.GetVorgabe("PRUEFER"), "Huber");

    // The unreadable record and the one that is no protocol are skipped and stay in the file.
    ASSERT_EQ(m.GetProtokollCount(), 3);
    EXPECT_EQ(m.GetProtokoll(0).GetID(), "P1");
    EXPECT_EQ(m.GetProtokoll(1).GetID(), "P2");
    EXPECT_EQ(m.GetDatei().GetKeyIndex().size(), 3u);
    EXPECT_EQ(m.GetDateiname(), "massnahme.lor");
    EXPECT_EQ(m.GetZielPfad(), path("massnahme.lor"));

    std::vector<std::string> nummern;
    m.GetProtokollNummern(nummern);
    EXPECT_EQ(nummern, (std::vector<std::string>{"77-0001", "77-0002"}));
}

TEST_F(MassnahmeTest, MetadataAreReadForwardOnly)
{
    // "notiz" before "bezeichnung": bezeichnung is found, notiz is behind the position.
    common::CMassnahmenDatei datei;
    datei.SetPfad(path("m.lor"));
    ASSERT_TRUE(datei.OpenWrite());
    ASSERT_TRUE(datei.WriteMetadaten("<metadaten><notiz>N</notiz><bezeichnung>B</bezeichnung>"
                                     "<fusstext>F</fusstext></metadaten>"));
    datei.Close();
    CMassnahme m(kRechnerA);
    ASSERT_TRUE(m.Open(path("m.lor")));
    EXPECT_EQ(m.GetMetadatum("bezeichnung"), "B");
    EXPECT_EQ(m.GetMetadatum("notiz"), "");
    EXPECT_EQ(m.GetMetadatum("fusstext"), "F");
    EXPECT_EQ(m.GetTitelCount(), 0); // no title list: nothing further is read
}

TEST_F(MassnahmeTest, WrittenMeasureReadsBackTheSame)
{
    createMeasureFile(dir(), "neu.lor");
    CMassnahme m(kRechnerA);
    m.SetLaufID("240201120000_12");
    ASSERT_TRUE(m.Open(path("neu.lor")));
    EXPECT_EQ(m.GetMetadatum("bezeichnung"), "B 27 Ortsumgehung");
    EXPECT_EQ(m.GetMetadatum("ID"), "240201120000_12");
    EXPECT_EQ(m.GetTitelListe(), (std::vector<std::string>{"T1|Lager|1|", "T2|Damm|1|"}));
    EXPECT_EQ(m.GetVorgabe("PRUEFER"), "Huber");
    EXPECT_EQ(m.GetProtokollCount(), 2);

    // Every writer appends and retires the previous record of its type.
    m.SetMetadatum("notiz", "a < b & c");
    m.SetVorgabe("BEREICH", "Zeile 1\r\nZeile 2");
    ASSERT_TRUE(m.WriteMetadaten());
    ASSERT_TRUE(m.WriteVorgabedaten());
    CMassnahme again(kRechnerA);
    again.SetLaufID("x");
    ASSERT_TRUE(again.Open(path("neu.lor")));
    EXPECT_EQ(again.GetMetadatum("notiz"), "a < b & c");
    EXPECT_EQ(again.GetMetadatum("ID"), "x");
    EXPECT_EQ(again.GetVorgabe("BEREICH"), "Zeile 1\r\nZeile 2");
    EXPECT_EQ(again.GetVorgabe("PRUEFER"), "Huber");
}

TEST_F(MassnahmeTest, OpenFailsOnMissingOrDamagedFile)
{
    CMassnahme missing(kRechnerA);
    EXPECT_FALSE(missing.Open(path("fehlt.lor")));
    fs::copy_file(testData("broken_abgeschnitten.lor"), path("b.lor"));
    CMassnahme broken(kRechnerA);
    EXPECT_FALSE(broken.Open(path("b.lor")));
}

TEST_F(MassnahmeTest, GetDateinameRemovesTheWorkstationMarker)
{
    CMassnahme m(kRechnerA);
    (void)m.Open(path("bau[240131].lor" + kRechnerA.marker()));
    EXPECT_EQ(m.GetDateiname(), "bau[240131].lor");
    CMassnahme plain(kRechnerA);
    (void)plain.Open(path("bau.lor"));
    EXPECT_EQ(plain.GetDateiname(), "bau.lor");
}

// --- protocol changes and the write-back ------------------------------------------------------

class WorkingCopyTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        createMeasureFile(dir(), "m.lor");
        m_measure = path("m.lor");
        m_copy = makeWorkingCopy(m_measure, kRechnerA);
        m_settings.sleep = [this](std::chrono::milliseconds) { ++m_pauses; };
    }
    std::unique_ptr<CMassnahme> open(const std::string& file)
    {
        auto m = std::make_unique<CMassnahme>(kRechnerA);
        m->SetLaufID("240131093015_11");
        m->SetWriteBackSettings(m_settings);
        EXPECT_TRUE(m->Open(file));
        return m;
    }
    std::unique_ptr<CMassnahme> reopenMeasureFile() { return open(m_measure); }

    std::string m_measure;
    std::string m_copy;
    WriteBackSettings m_settings;
    int m_pauses = 0;
};

TEST_F(WorkingCopyTest, ProtocolChangesReachTheMeasureFileOnCommit)
{
    auto m = open(m_copy);
    ASSERT_TRUE(m->AddProtokoll(makeProtokoll("P9", "T2", "1005", "1234-0009")));

    auto q = makeProtokoll("P0", "T2", "1001");
    q->SetDaten("{neu}", "{speziell}");
    q->SetPruefunterartKuerzel("KV");
    common::MESSUNG messung;
    messung.lfdNr = "1";
    messung.text = "[WNAT|0.12]";
    q->AddMessung(messung);
    ASSERT_TRUE(m->ReplaceProtokoll("P0", *q));
    ASSERT_TRUE(m->ReplaceProtokoll("P0", *q));
    ASSERT_TRUE(m->SetProtokollTitel("P1", "T1"));
    ASSERT_TRUE(m->DeleteProtokoll("P9"));
    EXPECT_FALSE(m->ReplaceProtokoll("fehlt", *q));
    EXPECT_FALSE(m->DeleteProtokoll("fehlt"));
    EXPECT_FALSE(m->SetProtokollTitel("fehlt", "T1"));
    EXPECT_TRUE(m->HasPendingChanges());

    ASSERT_TRUE(m->CommitWorkingCopy());
    EXPECT_FALSE(m->HasPendingChanges());
    EXPECT_TRUE(common::CheckMassnahmenDatei(m_measure));

    auto back = reopenMeasureFile();
    ASSERT_EQ(back->GetProtokollCount(), 2);
    const common::CProtokoll& p0 =
        back->GetProtokoll(0).GetID() == "P0" ? back->GetProtokoll(0) : back->GetProtokoll(1);
    EXPECT_EQ(p0.GetDatenAllgemein(), "{neu}");
    EXPECT_EQ(p0.GetPruefunterartKuerzel(), "KV");
    EXPECT_EQ(p0.GetTitelID(), "T1"); // the stored title stays on AENDERN
    EXPECT_EQ(p0.GetMessungenCount(), 1);
    EXPECT_EQ(back->CountProtokolle("T1"), 2);

    // The copy keeps every record (two replaced P0 retired); the measure file only live ones.
    common::CMassnahmenDatei copy;
    copy.SetPfad(m_copy);
    ASSERT_TRUE(copy.Load());
    EXPECT_EQ(copy.GetTextIndex().size(), 2u);
    EXPECT_GT(fs::file_size(m_copy), fs::file_size(m_measure));
}

TEST_F(WorkingCopyTest, CommitLeavesTheMeasureFileAloneWhenNothingIsDue)
{
    const std::string before = readBytes(m_measure);
    auto unchanged = open(m_copy);
    EXPECT_TRUE(unchanged->CommitWorkingCopy()); // nothing written since opening
    EXPECT_FALSE(unchanged->DeleteProtokoll("fehlt"));
    EXPECT_TRUE(unchanged->CommitWorkingCopy());
    EXPECT_EQ(readBytes(m_measure), before);

    // Opened on the measure file itself: there is no copy to write back.
    auto direct = open(m_measure);
    ASSERT_TRUE(direct->AddProtokoll(makeProtokoll("P7", "0", "1001")));
    const std::string after = readBytes(m_measure);
    EXPECT_TRUE(direct->CommitWorkingCopy());
    EXPECT_EQ(readBytes(m_measure), after);
}

TEST_F(WorkingCopyTest, ChangedTitleNoteIsWrittenByTheCommit)
{
    auto m = open(m_copy);
    m->SetTitel("T1", "Lager", "1", "Hinweis");
    m->SetTitelGeaendert(true);
    ASSERT_TRUE(m->CommitWorkingCopy());
    std::string name, level, notiz;
    ASSERT_TRUE(reopenMeasureFile()->FindTitel("T1", name, level, notiz));
    EXPECT_EQ(notiz, "Hinweis");
}

TEST_F(WorkingCopyTest, DamagedWorkingCopyIsNeverWrittenBack)
{
    auto m = open(m_copy);
    ASSERT_TRUE(m->AddProtokoll(makeProtokoll("P9", "T2", "1001")));
    const std::string before = readBytes(m_measure);
    // A record running past the end of the copy, as a cut write leaves it.
    std::string bytes = readBytes(m_copy);
    bytes += std::string("\x40\x00\x00\x00\x01\x00<proto", 13);
    writeBytes(m_copy, bytes);

    platform::Result<void> r = m->CommitWorkingCopyResult();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, common::kFehlerBeschaedigt);
    EXPECT_EQ(readBytes(m_measure), before);
    EXPECT_TRUE(m->HasPendingChanges());
    EXPECT_EQ(readBytes(m_copy), bytes); // the copy is kept for inspection
}

TEST_F(WorkingCopyTest, AddProtokollReportsWhenNothingWasStored)
{
    auto m = open(m_copy);
    fs::remove(m_copy);
    fs::create_directory(m_copy); // cannot be opened for writing any more
    EXPECT_FALSE(m->AddProtokoll(makeProtokoll("P9", "T2", "1001")));
    EXPECT_EQ(m->GetProtokollCount(), 2);
    EXPECT_FALSE(m->WriteMetadaten());
    EXPECT_FALSE(m->DeleteProtokoll("P0"));
    EXPECT_EQ(m->GetProtokollCount(), 2);
}

// Fails one step of the atomic replace: the n-th write, the fsync or the rename.
class FailingOps : public platform::FileOps {
public:
    enum class Step { Write, Fsync, Rename };
    explicit FailingOps(Step step, int failures = 1000) : m_step(step), m_failures(failures) {}
    platform::Result<void> write(int fd, std::string_view bytes) override
    {
        if (m_step == Step::Write && fail())
            return platform::makeError(ENOSPC, "injected");
        return platform::FileOps::write(fd, bytes);
    }
    platform::Result<void> fsync(int fd) override
    {
        if (m_step == Step::Fsync && fail())
            return platform::makeError(EIO, "injected");
        return platform::FileOps::fsync(fd);
    }
    platform::Result<void> rename(const fs::path& from, const fs::path& to) override
    {
        if (m_step == Step::Rename && fail())
            return platform::makeError(EACCES, "injected");
        return platform::FileOps::rename(from, to);
    }

private:
    bool fail() { return m_failures-- > 0; }
    Step m_step;
    int m_failures;
};

TEST_F(WorkingCopyTest, FailedWriteBackKeepsOldMeasureFileAndTheChanges)
{
    for (FailingOps::Step step : {FailingOps::Step::Write, FailingOps::Step::Fsync, FailingOps::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        FailingOps ops(step);
        m_settings.ops = &ops;
        m_pauses = 0;
        auto m = open(m_copy);
        const std::string before = readBytes(m_measure);
        ASSERT_TRUE(m->AddProtokoll(makeProtokoll("X" + std::to_string(static_cast<int>(step)), "T2", "1001")));
        const std::string copyBytes = readBytes(m_copy);

        EXPECT_FALSE(m->CommitWorkingCopy());
        EXPECT_EQ(m_pauses, 4); // five attempts
        EXPECT_EQ(readBytes(m_measure), before);
        EXPECT_EQ(readBytes(m_copy), copyBytes);
        EXPECT_TRUE(m->HasPendingChanges());
        for (const auto& entry : fs::directory_iterator(dir()))
            EXPECT_EQ(entry.path().filename().string().find("m.lor."), std::string::npos) << entry.path();

        // The next commit, once the share answers again, carries the change over.
        m_settings.ops = nullptr;
        m->SetWriteBackSettings(m_settings);
        EXPECT_TRUE(m->CommitWorkingCopy());
        EXPECT_EQ(reopenMeasureFile()->GetProtokollCount(), m->GetProtokollCount());
    }
}

TEST_F(WorkingCopyTest, RetriesUntilTheShareAnswers)
{
    FailingOps ops(FailingOps::Step::Rename, 2);
    m_settings.ops = &ops;
    auto m = open(m_copy);
    ASSERT_TRUE(m->AddProtokoll(makeProtokoll("P9", "T2", "1001")));
    EXPECT_TRUE(m->CommitWorkingCopy());
    EXPECT_EQ(m_pauses, 2);
    EXPECT_EQ(reopenMeasureFile()->GetProtokollCount(), 3);
}

// Ends the process in the middle of the write-back, as a power cut or a kill would.
class KillingOps : public platform::FileOps {
public:
    explicit KillingOps(int killAt) : m_killAt(killAt) {}
    platform::Result<void> write(int fd, std::string_view bytes) override
    {
        step();
        if (bytes.size() > 1) { // leave half the bytes behind before dying
            (void)platform::FileOps::write(fd, bytes.substr(0, bytes.size() / 2));
            step();
            return platform::FileOps::write(fd, bytes.substr(bytes.size() / 2));
        }
        return platform::FileOps::write(fd, bytes);
    }
    platform::Result<void> fsync(int fd) override
    {
        step();
        auto r = platform::FileOps::fsync(fd);
        step();
        return r;
    }
    platform::Result<void> rename(const fs::path& from, const fs::path& to) override
    {
        step();
        auto r = platform::FileOps::rename(from, to);
        step();
        return r;
    }
    int steps() const { return m_step; }

private:
    void step()
    {
        if (m_step++ == m_killAt)
            _exit(7);
    }
    int m_killAt;
    int m_step = 0;
};

TEST_F(WorkingCopyTest, KillAtAnyPointLeavesOldOrNewMeasureFileWhole)
{
    auto m = open(m_copy);
    ASSERT_TRUE(m->AddProtokoll(makeProtokoll("P9", "T2", "1001")));
    const std::string oldBytes = readBytes(m_measure);

    // A dry run on a scratch target counts the steps and gives the new image.
    KillingOps counter(-1);
    ASSERT_TRUE(common::compactMassnahmenDatei(m_copy, path("neu.lor"), counter).ok());
    const std::string newBytes = readBytes(path("neu.lor"));
    ASSERT_NE(newBytes, oldBytes);
    ASSERT_GT(counter.steps(), 3);

    for (int killAt = 0; killAt <= counter.steps(); ++killAt) {
        SCOPED_TRACE(killAt);
        writeBytes(m_measure, oldBytes);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            KillingOps ops(killAt);
            WriteBackSettings s;
            s.ops = &ops;
            s.attempts = 1;
            m->SetWriteBackSettings(s);
            _exit(m->CommitWorkingCopy() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        const std::string now = readBytes(m_measure);
        EXPECT_TRUE(now == oldBytes || now == newBytes);
        if (WEXITSTATUS(status) == 0) {
            EXPECT_EQ(now, newBytes);
        }
    }
}

} // namespace
} // namespace measures
