#include "common/text_helpers.h"
#include "measures/massnahme.h"
#include "measures/massnahmen_aenderung.h"
#include "measures/tests/test_support.h"
#include "platform/core/cp1252_literal.h"

#include <functional>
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
    EXPECT_EQ(m.GetMetadatum("auftraggeber"), cp1252<"Stadt Münster|Markt 1|Münster|48143">);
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
    // Each record was parsed as it was read: no record text stays in memory.
    EXPECT_TRUE(m.GetDatei().GetTextIndex().empty());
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

// --- protocol changes, own changes and the working copy ----------------------------------------

class WorkingCopyTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        createMeasureFile(dir(), "m.lor");
        m_measure = path("m.lor");
        m_copy = makeWorkingCopy(m_measure, kRechnerA);
    }
    std::unique_ptr<CMassnahme> open(const std::string& file, const Workstation& ws = kRechnerA)
    {
        auto m = std::make_unique<CMassnahme>(ws);
        m->SetLaufID("240131093015_11");
        m->SetWriteBackSettings(m_settings);
        EXPECT_TRUE(m->Open(file));
        return m;
    }
    std::unique_ptr<CMassnahme> reopenMeasureFile() { return open(m_measure); }
    const common::CProtokoll* find(const CMassnahme& m, const std::string& id)
    {
        for (int i = 0; i < m.GetProtokollCount(); ++i)
            if (m.GetProtokoll(i).GetID() == id)
                return &m.GetProtokoll(i);
        return nullptr;
    }

    std::string m_measure;
    std::string m_copy;
    WriteBackSettings m_settings;
};

TEST_F(WorkingCopyTest, ProtocolChangesReachTheMeasureFileAtOnce)
{
    auto m = open(m_copy);
    ASSERT_TRUE(m->AddProtokoll(makeProtokoll("P9", "T2", "1005", "1234-0009")));
    EXPECT_NE(find(*reopenMeasureFile(), "P9"), nullptr);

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
    EXPECT_FALSE(m->SetProtokollTitel("fehlt", "T1"));
    // Deleting what is not there (any more) leaves the measure file as it says: deleted.
    EXPECT_TRUE(m->DeleteProtokoll("fehlt"));
    EXPECT_FALSE(m->HasPendingChanges());
    EXPECT_TRUE(common::CheckMassnahmenDatei(m_measure));

    auto back = reopenMeasureFile();
    ASSERT_EQ(back->GetProtokollCount(), 2);
    const common::CProtokoll* p0 = find(*back, "P0");
    ASSERT_NE(p0, nullptr);
    EXPECT_EQ(p0->GetDatenAllgemein(), "{neu}");
    EXPECT_EQ(p0->GetPruefunterartKuerzel(), "KV");
    EXPECT_EQ(p0->GetTitelID(), "T1"); // the stored title stays on AENDERN
    EXPECT_EQ(p0->GetMessungenCount(), 1);
    EXPECT_EQ(back->CountProtokolle("T1"), 2);
    EXPECT_EQ(m->CountProtokolle("T1"), 2);

    // The copy, which the protocol overviews read by offsets, is only appended to; the measure
    // file holds the live records alone.
    common::CMassnahmenDatei copy;
    copy.SetPfad(m_copy);
    ASSERT_TRUE(copy.Load());
    EXPECT_EQ(copy.GetTextIndex().size(), 2u);
    EXPECT_GT(fs::file_size(m_copy), fs::file_size(m_measure));
}

TEST_F(WorkingCopyTest, ChangesOfTwoWorkstationsBothStay)
{
    // Two workstations opened the measure at the same time; each changes it after the other.
    makeWorkingCopy(m_measure, kRechnerB);
    auto a = open(m_copy);
    auto b = open(m_measure + kRechnerB.marker(), kRechnerB);
    ASSERT_TRUE(a->AddProtokoll(makeProtokoll("PA", "T1", "1001")));
    ASSERT_TRUE(b->AddProtokoll(makeProtokoll("PB", "T2", "1001")));
    auto q = makeProtokoll("PA", "T1", "1001");
    q->SetDaten("{von B}", "{}");
    ASSERT_TRUE(b->ReplaceProtokoll("PA", *q)); // B's memory never held PA
    ASSERT_TRUE(a->SetProtokollTitel("PB", "T1"));
    ASSERT_TRUE(a->DeleteProtokoll("P0"));
    // Own changes, field by field: A's note and B's client, A's title name and B's title note.
    a->SetMetadatum("notiz", "von A");
    b->SetMetadatum("auftraggeber", "Bund|Allee 2|Stadt|12345");
    a->SetTitel("T1", "Lagerhalle", "1", "");
    b->SetTitel("T1", "Lager", "1", "Notiz B");
    b->SetTitel("T2", "Damm", "1", "zweite");
    b->SetVorgabe("SCHICHT", "oben");
    ASSERT_TRUE(a->CommitWorkingCopy());
    ASSERT_TRUE(b->CommitWorkingCopy());

    auto back = reopenMeasureFile();
    EXPECT_EQ(back->GetProtokollCount(), 3);
    ASSERT_NE(find(*back, "PA"), nullptr);
    EXPECT_EQ(find(*back, "PA")->GetDatenAllgemein(), "{von B}");
    ASSERT_NE(find(*back, "PB"), nullptr);
    EXPECT_EQ(find(*back, "PB")->GetTitelID(), "T1");
    EXPECT_EQ(find(*back, "P0"), nullptr);
    EXPECT_EQ(back->GetMetadatum("notiz"), "von A");
    EXPECT_EQ(back->GetMetadatum("auftraggeber"), "Bund|Allee 2|Stadt|12345");
    EXPECT_EQ(back->GetMetadatum("bezeichnung"), "B 27 Ortsumgehung");
    EXPECT_EQ(back->GetTitelListe(), (std::vector<std::string>{"T1|Lagerhalle|1|Notiz B", "T2|Damm|1|zweite"}));
    EXPECT_EQ(back->GetVorgabe("PRUEFER"), "Huber");
    EXPECT_EQ(back->GetVorgabe("SCHICHT"), "oben");
    // Each takes the other's fields as it writes: what B shows now is the measure file.
    EXPECT_EQ(b->GetMetadatum("notiz"), "von A");
    EXPECT_FALSE(a->HasPendingChanges());
}

// Each workstation's editors choose numbers from what their overview saw: two can choose the same
// one. The measure file decides: a protocol number is taken by the first protocol saved with it.
TEST_F(WorkingCopyTest, AProtocolNumberSavedMeanwhileOnAnotherWorkstationIsNotTakenTwice)
{
    makeWorkingCopy(m_measure, kRechnerB);
    auto a = open(m_copy);
    auto b = open(m_measure + kRechnerB.marker(), kRechnerB);
    ASSERT_TRUE(b->AddProtokoll(makeProtokoll("PB", "T2", "1011", "0003-WG")));
    const std::string vorher = testsupport::readBytes(m_measure);

    // A new protocol with it is refused, also with blanks around it; nothing is written.
    for (const char* nummer : {"0003-WG", " 0003-WG "}) {
        EXPECT_EQ(a->NeuanlageAnwenden(makeProtokoll("PA", "T1", "1011", nummer)), NeuanlageErgebnis::NummerVergeben);
        EXPECT_EQ(testsupport::readBytes(m_measure), vorher);
    }
    EXPECT_EQ(find(*a, "PA"), nullptr);
    // Another number goes in, and a text holding the number elsewhere takes nothing.
    auto frei = makeProtokoll("PA", "T1", "1011", "0004-WG");
    frei->SetDaten("{x}{a|b|c|d|e|f|g|h|0004-WG}{0003-WG|0005-WG|}", "{}");
    EXPECT_EQ(a->NeuanlageAnwenden(std::move(frei)), NeuanlageErgebnis::Gespeichert);
    EXPECT_EQ(a->NeuanlageAnwenden(makeProtokoll("PC", "T1", "1011", "0005-WG")), NeuanlageErgebnis::Gespeichert);
    // A protocol of data version 0.0.1 carries its number behind an old prefix ("AB-0007-PD" reads
    // as "0007-PD"): it is found all the same.
    std::string alt = makeProtokoll("PO", "T1", "1009", "AB-0007-PD")->WriteXml();
    const auto version = alt.find("\"0.0.2\"");
    ASSERT_NE(version, std::string::npos);
    alt.replace(version, 7, "\"0.0.1\"");
    ASSERT_TRUE(AendereMassnahmenDatei(m_measure, SchreibUmgebung{}, [&](MassnahmenBild& bild) {
        bild.HaengeProtokollAn("PO", alt);
        return true;
    }));
    EXPECT_EQ(a->NeuanlageAnwenden(makeProtokoll("PD", "T1", "1009", "0007-PD")), NeuanlageErgebnis::NummerVergeben);
    // Sent again unchanged (an answer that never came), it is the same protocol, not a second one.
    auto nochmal = makeProtokoll("PB", "T2", "1011", "0003-WG");
    EXPECT_EQ(b->NeuanlageAnwenden(std::move(nochmal)), NeuanlageErgebnis::Gespeichert);

    // A change to a taken number is refused; a change that keeps the number is not, even one
    // that two protocols of an old file share.
    bool vergeben = false;
    auto umnummeriert = makeProtokoll("P0", "T1", "1001", "0003-WG");
    EXPECT_FALSE(a->ReplaceProtokoll("P0", *umnummeriert, &vergeben));
    EXPECT_TRUE(vergeben);
    ASSERT_TRUE(AendereMassnahmenDatei(m_measure, SchreibUmgebung{}, [](MassnahmenBild& bild) {
        bild.ErsetzeProtokoll("P1", makeProtokoll("P1", "T2", "1001", "1234-0000")->WriteXml());
        return true;
    }));
    auto geaendert = makeProtokoll("P1", "T2", "1001");
    geaendert->SetDaten("{x}{a|b|c|d|e|f|g|h|1234-0000}{neu}", "{}");
    EXPECT_TRUE(a->ReplaceProtokoll("P1", *geaendert, &vergeben));
    EXPECT_FALSE(vergeben);
    auto back = reopenMeasureFile();
    EXPECT_EQ(find(*back, "P0")->GetProtokollNr(), "1234-0000");
    EXPECT_EQ(find(*back, "P1")->GetDatenAllgemein(), "{x}{a|b|c|d|e|f|g|h|1234-0000}{neu}");
    EXPECT_EQ(back->GetProtokollCount(), 6);
}

TEST_F(WorkingCopyTest, TitlesAddedRemovedAndMovedStayApartFromOtherTitleChanges)
{
    auto a = open(m_copy);
    makeWorkingCopy(m_measure, kRechnerB);
    auto b = open(m_measure + kRechnerB.marker(), kRechnerB);
    a->InsertTitel("T1", "T3", "Sohle", "2", "");
    ASSERT_TRUE(a->CommitWorkingCopy());
    b->InsertTitel("0", "T4", "Neu", "1", "n");
    b->SetTitel("T2", "Damm", "1", "zweite|mit Strich");
    ASSERT_TRUE(b->CommitWorkingCopy());
    ASSERT_TRUE(a->RemoveTitel("T3"));
    ASSERT_TRUE(a->CommitWorkingCopy());
    EXPECT_EQ(reopenMeasureFile()->GetTitelListe(),
              (std::vector<std::string>{"T4|Neu|1|n", "T1|Lager|1|", "T2|Damm|1|zweite|mit Strich"}));
    EXPECT_EQ(a->GetTitelListe(), reopenMeasureFile()->GetTitelListe());
}

// A title added or removed here changes the predecessor of the title after it; that title did not
// move, and must not be moved in the measure file: a sub-title standing there in between (added by
// another workstation, or removed here but kept because a protocol was filed under it meanwhile)
// would then follow it and change its parent. A new order chosen here and written onto a tree the
// other workstation changed meanwhile leaves no title more than one level below the one before it
// (nor a first title below the top level), and every title keeps its parent.
TEST_F(WorkingCopyTest, TitleMergeKeepsPlacesParentsAndLevels)
{
    // A adds the sub-title T11 below T1 (before the title T2); then B changes the titles.
    struct Fall {
        const char* name;
        bool bKenntT11; // B took the measure file's titles after A's change
        std::function<void(CMassnahme& a, CMassnahme& b)> danach;
        std::vector<std::string> erwartet;
    };
    const Fall faelle[] = {
        {"B adds a sub-title to the same title",
         false,
         [](CMassnahme&, CMassnahme& b) { b.InsertTitel("T1", "T12", "Rand", "2", ""); },
         {"T1|Lager|1|", "T12|Rand|2|", "T11|Sohle|2|", "T2|Damm|1|"}},
        {"B removes the sub-title, which A filed a protocol under",
         true,
         [](CMassnahme& a, CMassnahme& b) {
             ASSERT_TRUE(a.AddProtokoll(makeProtokoll("P9", "T11", "1001")));
             ASSERT_TRUE(b.RemoveTitel("T11"));
         },
         {"T1|Lager|1|", "T11|Sohle|2|", "T2|Damm|1|"}},
        {"B raises the title below which A files a sub-title",
         true,
         [](CMassnahme& a, CMassnahme& b) {
             b.SetTitelListe({"T1|Lager|1|", "T11|Sohle|1|", "T2|Damm|1|"});
             a.InsertTitel("T11", "X1", "Fuss", "3", "");
             ASSERT_TRUE(a.CommitWorkingCopy());
         },
         {"T1|Lager|1|", "T11|Sohle|1|", "X1|Fuss|2|", "T2|Damm|1|"}},
        {"B puts the title one level deeper that A moves first",
         true,
         [](CMassnahme& a, CMassnahme& b) {
             b.SetTitelListe({"T1|Lager|1|", "T11|Sohle|2|", "T2|Damm|2|"});
             a.SetTitelListe({"T2|Damm|1|", "T1|Lager|1|", "T11|Sohle|2|"});
             ASSERT_TRUE(a.CommitWorkingCopy());
         },
         {"T2|Damm|1|", "T1|Lager|1|", "T11|Sohle|2|"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove(m_measure);
        createMeasureFile(dir(), "m.lor");
        auto a = open(makeWorkingCopy(m_measure, kRechnerA));
        auto b = open(makeWorkingCopy(m_measure, kRechnerB), kRechnerB);
        a->InsertTitel("T1", "T11", "Sohle", "2", "");
        ASSERT_TRUE(a->CommitWorkingCopy());
        if (f.bKenntT11) {
            ASSERT_TRUE(b->HoleStand());
        }
        f.danach(*a, *b);
        ASSERT_TRUE(b->CommitWorkingCopy());
        EXPECT_EQ(reopenMeasureFile()->GetTitelListe(), f.erwartet);
        EXPECT_EQ(b->GetTitelListe(), f.erwartet);
    }
}

TEST_F(WorkingCopyTest, TitleRemovedHereStaysWhenAnotherWorkstationFiledUnderItMeanwhile)
{
    // A removes a title that was empty when it loaded the measure; B filed into it since.
    struct Fall {
        const char* name;
        std::function<void(CMassnahme&)> b;
    };
    const Fall faelle[] = {
        {"a new protocol", [](CMassnahme& b) { ASSERT_TRUE(b.AddProtokoll(makeProtokoll("PB", "T3", "1001"))); }},
        {"a moved protocol", [](CMassnahme& b) { ASSERT_TRUE(b.SetProtokollTitel("P1", "T3")); }},
        {"a sub-title",
         [](CMassnahme& b) {
             b.InsertTitel("T3", "T31", "Krone", "2", "");
             ASSERT_TRUE(b.CommitWorkingCopy());
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove(m_measure);
        createMeasureFile(dir(), "m.lor");
        auto a = open(makeWorkingCopy(m_measure, kRechnerA));
        a->InsertTitel("0", "T3", "Sohle", "1", "");
        ASSERT_TRUE(a->CommitWorkingCopy());
        auto b = open(makeWorkingCopy(m_measure, kRechnerB), kRechnerB);
        f.b(*b);
        ASSERT_TRUE(a->RemoveTitel("T3"));
        ASSERT_TRUE(a->CommitWorkingCopy());
        const auto back = reopenMeasureFile();
        const auto titel = back->GetTitelListe();
        EXPECT_NE(std::find_if(titel.begin(), titel.end(), [](const std::string& e) { return e.rfind("T3|", 0) == 0; }),
                  titel.end());
        EXPECT_EQ(a->GetTitelListe(), titel) << "A shows the title again";
        EXPECT_FALSE(a->HasPendingChanges());
    }
    // Nobody filed into it: it goes.
    fs::remove(m_measure);
    createMeasureFile(dir(), "m.lor");
    auto a = open(makeWorkingCopy(m_measure, kRechnerA));
    a->InsertTitel("0", "T3", "Sohle", "1", "");
    ASSERT_TRUE(a->CommitWorkingCopy());
    ASSERT_TRUE(a->RemoveTitel("T3"));
    ASSERT_TRUE(a->CommitWorkingCopy());
    EXPECT_EQ(reopenMeasureFile()->GetTitelListe(), (std::vector<std::string>{"T1|Lager|1|", "T2|Damm|1|"}));
}

TEST_F(WorkingCopyTest, TitlesAddedHereNeverLandBelowATitleTheyWereNotAddedTo)
{
    // A adds sub-titles that reach the measure file only later (its write was cut off and goes
    // with the next start); B meanwhile removes the parent, which it saw empty. The titles A added
    // go to the top level, and no title of the file changes its parent or its place.
    struct Fall {
        const char* name;
        std::vector<std::string> vorher;  // A's titles written before B opens, parent and entry
        std::vector<std::string> spaeter; // A's titles not yet written
        const char* entferntB;
        std::vector<std::string> erwartet;
    };
    const Fall faelle[] = {
        {"the parent of two new levels",
         {"0|T3|Sohle|1"},
         {"T3|T31|Krone|2", "T31|T311|Fuss|3"},
         "T3",
         {"T1|Lager|1|", "T2|Damm|1|", "T31|Krone|1|", "T311|Fuss|2|"}},
        {"a parent that a title of the file follows",
         {"T1|T12|Rand|2", "T1|T11|Sohle|2"},
         {"T11|T111|Fuss|3"},
         "T11",
         {"T1|Lager|1|", "T12|Rand|2|", "T2|Damm|1|", "T111|Fuss|1|"}},
    };
    const auto einfuegen = [](CMassnahme& m, const std::string& s) {
        const auto teile = common::GetTokens(s, '|');
        m.InsertTitel(teile.at(0), teile.at(1), teile.at(2), teile.at(3), "");
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::remove(m_measure);
        createMeasureFile(dir(), "m.lor");
        auto a = open(makeWorkingCopy(m_measure, kRechnerA));
        for (const std::string& t : f.vorher) {
            einfuegen(*a, t);
            ASSERT_TRUE(a->CommitWorkingCopy());
        }
        auto b = open(makeWorkingCopy(m_measure, kRechnerB), kRechnerB);
        for (const std::string& t : f.spaeter)
            einfuegen(*a, t);
        ASSERT_TRUE(b->RemoveTitel(f.entferntB));
        ASSERT_TRUE(b->CommitWorkingCopy());
        ASSERT_TRUE(a->CommitWorkingCopy());
        EXPECT_EQ(reopenMeasureFile()->GetTitelListe(), f.erwartet);
        EXPECT_EQ(a->GetTitelListe(), f.erwartet);
    }
}

TEST_F(WorkingCopyTest, ResortedTitleTreeReachesTheMeasureFileAsChosen)
{
    // T1 and T2 with sub-titles; each new order moves whole blocks, as the move dialog does.
    const std::vector<std::string> start = {"T1|Lager|1|", "T11|Sohle|2|", "T12|Wand|2|", "T2|Damm|1|", "T21|Krone|2|"};
    const std::vector<std::vector<std::string>> orders = {
        {"T2|Damm|1|", "T21|Krone|2|", "T1|Lager|1|", "T11|Sohle|2|", "T12|Wand|2|"},
        {"T1|Lager|1|", "T12|Wand|2|", "T11|Sohle|2|", "T2|Damm|1|", "T21|Krone|2|"},
        {"T1|Lager|1|", "T11|Sohle|2|", "T2|Damm|1|", "T21|Krone|2|", "T12|Wand|1|"},
        {"T1|Lager|1|", "T11|Sohle|2|", "T12|Wand|2|", "T2|Damm|2|", "T21|Krone|3|"},
    };
    {
        auto m = open(m_copy);
        m->InsertTitel("T1", "T12", "Wand", "2", "");
        m->InsertTitel("T1", "T11", "Sohle", "2", "");
        m->InsertTitel("T2", "T21", "Krone", "2", "");
        ASSERT_TRUE(m->CommitWorkingCopy());
        ASSERT_EQ(reopenMeasureFile()->GetTitelListe(), start);
    }
    for (const auto& order : orders) {
        // Each new order, then back to the start: both are re-sorts.
        for (const auto& liste : {order, start}) {
            auto m = open(m_copy);
            m->SetTitelListe(liste);
            ASSERT_TRUE(m->CommitWorkingCopy());
            EXPECT_EQ(reopenMeasureFile()->GetTitelListe(), liste);
            EXPECT_EQ(m->GetTitelListe(), liste);
        }
    }
}

TEST_F(WorkingCopyTest, CommitLeavesTheMeasureFileAloneWhenNothingIsDue)
{
    const std::string before = readBytes(m_measure);
    auto unchanged = open(m_copy);
    EXPECT_TRUE(unchanged->CommitWorkingCopy());
    EXPECT_TRUE(unchanged->DeleteProtokoll("fehlt"));
    EXPECT_EQ(readBytes(m_measure), before);

    // Opened on the measure file itself (a measure created in this run): changes go into it, under
    // the same lock, and the object follows the file.
    auto direct = open(m_measure);
    ASSERT_TRUE(direct->AddProtokoll(makeProtokoll("P7", "0", "1001")));
    ASSERT_TRUE(direct->AddProtokoll(makeProtokoll("P8", "0", "1001")));
    EXPECT_EQ(direct->GetDatei().GetKeyIndex().size(), 4u);
    const std::string after = readBytes(m_measure);
    EXPECT_TRUE(direct->CommitWorkingCopy());
    EXPECT_EQ(readBytes(m_measure), after);
    EXPECT_EQ(reopenMeasureFile()->GetProtokollCount(), 4);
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

TEST_F(WorkingCopyTest, OwnChangeTooLongForItsRecordNeverKeepsProtocolsOut)
{
    const std::string lang(common::kMaxSatzLaenge, 'x');
    struct Fall {
        const char* name;
        std::function<void(CMassnahme&, const std::string&)> setze;
        std::function<std::string(const CMassnahme&)> lies;
    };
    const Fall faelle[] = {
        {"note", [](CMassnahme& m, const std::string& t) { m.SetMetadatum("notiz", t); },
         [](const CMassnahme& m) { return m.GetMetadatum("notiz"); }},
        {"title", [](CMassnahme& m, const std::string& t) { m.SetTitel("T1", t, "1", ""); },
         [](const CMassnahme& m) {
             std::string name, level, notiz;
             m.FindTitel("T1", name, level, notiz);
             return name;
         }},
        {"default", [](CMassnahme& m, const std::string& t) { m.SetVorgabe("PRUEFER", t); },
         [](const CMassnahme& m) { return m.GetVorgabe("PRUEFER"); }},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto m = open(m_copy);
        const std::string vorher = f.lies(*reopenMeasureFile());
        f.setze(*m, lang);
        const auto r = m->CommitWorkingCopyResult();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().code, common::kFehlerSatzZuLang);

        // Protocols of lor2 and lor1 are still stored; the change stays noted, unwritten.
        const std::string id = "PL" + std::to_string(n++);
        ASSERT_TRUE(m->AddProtokoll(makeProtokoll(id, "T2", "1005", "1234-009" + std::to_string(n))));
        ASSERT_TRUE(m->SetProtokollTitel(id, "T1"));
        auto back = reopenMeasureFile();
        ASSERT_NE(find(*back, id), nullptr);
        EXPECT_EQ(find(*back, id)->GetTitelID(), "T1");
        EXPECT_EQ(f.lies(*back), vorher);
        EXPECT_TRUE(m->HasPendingChanges());
        EXPECT_EQ(f.lies(*m), lang);

        // Shortened, it is written with the next commit.
        f.setze(*m, "kurz");
        ASSERT_TRUE(m->CommitWorkingCopy());
        EXPECT_EQ(f.lies(*reopenMeasureFile()), "kurz");
        EXPECT_FALSE(m->HasPendingChanges());
    }
}

// The measure file's metadata or title record broken by another tool after the load (the records
// still add up): a note or a title change does not replace it by a record built from this
// workstation's fields alone, which would lose the name, client and other titles it held. The
// change waits with the message of a damaged file; protocols are still stored.
TEST_F(WorkingCopyTest, OwnChangesNeverReplaceARecordThatCannotBeRead)
{
    struct Fall {
        const char* name;
        int typ;
        std::function<void(CMassnahme&)> setze;
    };
    const Fall faelle[] = {
        {"note", common::kSatzMetadaten, [](CMassnahme& m) { m.SetMetadatum("notiz", "neu"); }},
        {"title", common::kSatzTitelListe, [](CMassnahme& m) { m.SetTitel("T1", "Lager neu", "1", ""); }},
    };
    const std::string messung = readBytes(m_measure);
    const std::string kopie = readBytes(m_copy);
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        writeBytes(m_measure, messung);
        writeBytes(m_copy, kopie);
        auto m = open(m_copy);
        {
            common::CMassnahmenDatei datei;
            datei.SetPfad(m_measure);
            ASSERT_TRUE(datei.Load());
            ASSERT_TRUE(datei.OpenWrite());
            ASSERT_TRUE(f.typ == common::kSatzMetadaten ? datei.WriteMetadaten("<metadaten><ID>1</ID><bezeich")
                                                        : datei.WriteTitelListe("<titel_liste><titel>T1|La"));
            datei.Close();
        }
        const std::string damaged = readBytes(m_measure);
        f.setze(*m);
        const auto r = m->CommitWorkingCopyResult();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().code, common::kFehlerBeschaedigt);
        EXPECT_EQ(readBytes(m_measure), damaged);
        EXPECT_TRUE(m->HasPendingChanges());

        // A protocol of lor2 (filed under the measure itself) is still stored; the broken record
        // stays as it is.
        const std::string id = "PU" + std::to_string(n++);
        ASSERT_TRUE(m->AddProtokoll(makeProtokoll(id, "0", "1005", "1234-019" + std::to_string(n))));
        const std::string nachher = readBytes(m_measure);
        EXPECT_NE(nachher.find("ID=\"" + id + "\""), std::string::npos);
        EXPECT_NE(nachher.find(f.typ == common::kSatzMetadaten ? "<bezeich" : "T1|La"), std::string::npos);
        EXPECT_TRUE(m->HasPendingChanges());
        std::error_code ec;
        fs::remove(m->GetOffenPfad(), ec);
    }
}

TEST_F(WorkingCopyTest, NewProtocolIsAnsweredByWhatTheMeasureFileHolds)
{
    auto m = open(m_copy);
    auto p = makeProtokoll("P5", "T1", "1001");
    const std::string text = p->WriteXml();
    EXPECT_EQ(m->NeuanlageAnwenden(std::make_unique<common::CProtokoll>(*p)), NeuanlageErgebnis::Gespeichert);
    const std::string nachher = readBytes(m_measure);
    // Sent again (its answer was lost): the same protocol stands there, nothing is written.
    EXPECT_EQ(m->NeuanlageAnwenden(std::make_unique<common::CProtokoll>(*p)), NeuanlageErgebnis::Gespeichert);
    EXPECT_EQ(readBytes(m_measure), nachher);
    // Another protocol under that identifier: refused, nothing written.
    p->SetDaten("{anders}", "{}");
    EXPECT_EQ(m->NeuanlageAnwenden(std::move(p)), NeuanlageErgebnis::IDVergeben);
    EXPECT_EQ(m->NeuanlageAnwenden(makeProtokoll("P0", "T1", "1001")), NeuanlageErgebnis::IDVergeben);
    EXPECT_EQ(readBytes(m_measure), nachher);
    auto back = reopenMeasureFile();
    ASSERT_NE(find(*back, "P5"), nullptr);
    EXPECT_EQ(find(*back, "P5")->WriteXml(), text);
    EXPECT_EQ(m->GetProtokollCount(), 3);
}

TEST_F(WorkingCopyTest, DamagedMeasureFileIsNeverWritten)
{
    auto m = open(m_copy);
    // A record running past the end of the measure file, as a cut write would leave it.
    std::string bytes = readBytes(m_measure);
    bytes += std::string("\x40\x00\x00\x00\x01\x00<proto", 13);
    writeBytes(m_measure, bytes);
    EXPECT_FALSE(m->AddProtokoll(makeProtokoll("P9", "T2", "1001")));
    m->SetMetadatum("notiz", "neu");
    platform::Result<void> r = m->CommitWorkingCopyResult();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, common::kFehlerBeschaedigt);
    EXPECT_EQ(readBytes(m_measure), bytes);
    EXPECT_EQ(m->GetProtokollCount(), 2);
    EXPECT_TRUE(m->HasPendingChanges());
}

TEST_F(WorkingCopyTest, NothingStoredWhenTheMeasureFileCannotBeRead)
{
    auto m = open(m_copy);
    const std::string daten = find(*m, "P0")->GetDatenAllgemein();
    fs::remove(m_measure);
    fs::create_directory(m_measure);
    EXPECT_FALSE(m->AddProtokoll(makeProtokoll("P9", "T2", "1001")));
    EXPECT_EQ(m->GetProtokollCount(), 2);
    EXPECT_FALSE(m->DeleteProtokoll("P0"));
    EXPECT_EQ(m->GetProtokollCount(), 2);
    auto q = makeProtokoll("P0", "T2", "1001");
    q->SetDaten("{neu}", "{}");
    EXPECT_FALSE(m->ReplaceProtokoll("P0", *q));
    EXPECT_FALSE(m->SetProtokollTitel("P0", "0"));
    // Memory changes only after the write.
    EXPECT_EQ(find(*m, "P0")->GetDatenAllgemein(), daten);
    EXPECT_EQ(find(*m, "P0")->GetTitelID(), "T1");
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
    platform::Result<void> exchange(const fs::path& a, const fs::path& b) override
    {
        if (m_step == Step::Rename && fail())
            return platform::makeError(EACCES, "injected");
        return platform::FileOps::exchange(a, b);
    }

private:
    bool fail() { return m_failures-- > 0; }
    Step m_step;
    int m_failures;
};

TEST_F(WorkingCopyTest, FailedWriteKeepsTheOldMeasureFileAndTheOwnChanges)
{
    for (FailingOps::Step step : {FailingOps::Step::Write, FailingOps::Step::Fsync, FailingOps::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        FailingOps ops(step);
        m_settings.ops = &ops;
        auto m = open(m_copy);
        const std::string before = readBytes(m_measure);
        const std::string copyBefore = readBytes(m_copy);
        EXPECT_FALSE(m->AddProtokoll(makeProtokoll("X" + std::to_string(static_cast<int>(step)), "T2", "1001")));
        EXPECT_EQ(m->GetProtokollCount(), 2);
        EXPECT_EQ(readBytes(m_copy), copyBefore);
        // An own change that cannot be written stays in the working copy, noted as not written.
        m->SetMetadatum("notiz", "neu " + std::to_string(static_cast<int>(step)));
        EXPECT_FALSE(m->CommitWorkingCopy());
        EXPECT_EQ(readBytes(m_measure), before);
        EXPECT_TRUE(m->HasPendingChanges());
        EXPECT_TRUE(fs::exists(m->GetOffenPfad()));
        for (const auto& entry : fs::directory_iterator(dir()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

        // A later run finds it noted and writes it.
        m_settings.ops = nullptr;
        auto later = open(m_copy);
        EXPECT_TRUE(later->HasPendingChanges());
        EXPECT_TRUE(later->CommitWorkingCopy());
        EXPECT_FALSE(fs::exists(later->GetOffenPfad()));
        EXPECT_EQ(reopenMeasureFile()->GetMetadatum("notiz"), "neu " + std::to_string(static_cast<int>(step)));
        m_copy = makeWorkingCopy(m_measure, kRechnerA);
    }
}

// A full disk may take the change into the working copy but not the new file that notes it: the
// next start would then copy the measure file over it. The change is not called kept there.
TEST_F(WorkingCopyTest, AChangeIsKeptOnlyWhenTheWorkingCopyNotesIt)
{
    FailingOps ops(FailingOps::Step::Write);
    m_settings.ops = &ops;
    auto m = open(m_copy);
    m->SetMetadatum("notiz", "neu");
    EXPECT_FALSE(m->CommitWorkingCopy());
    EXPECT_TRUE(m->AenderungenGesichert());

    fs::remove(m->GetOffenPfad());
    fs::create_directory(m->GetOffenPfad());
    m->SetMetadatum("notiz", "neuer");
    EXPECT_FALSE(m->CommitWorkingCopy());
    EXPECT_TRUE(m->HasPendingChanges());
    EXPECT_FALSE(m->AenderungenGesichert());

    // Written at last: nothing is left to keep.
    fs::remove(m->GetOffenPfad());
    m_settings.ops = nullptr;
    m->SetWriteBackSettings(m_settings);
    EXPECT_TRUE(m->CommitWorkingCopy());
    EXPECT_TRUE(m->AenderungenGesichert());
    EXPECT_EQ(reopenMeasureFile()->GetMetadatum("notiz"), "neuer");
}

// Ends the process in the middle of the replace, as a power cut or a kill would.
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
    platform::Result<void> exchange(const fs::path& a, const fs::path& b) override
    {
        step();
        auto r = platform::FileOps::exchange(a, b);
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
    const std::string oldBytes = readBytes(m_measure);
    // A dry run on a copy of the folder counts the steps and gives the new image.
    const fs::path probe = dir() / "probe";
    fs::create_directories(probe);
    fs::copy_file(m_measure, probe / "m.lor");
    KillingOps counter(-1);
    m_settings.ops = &counter;
    ASSERT_TRUE(open((probe / "m.lor").string())->AddProtokoll(makeProtokoll("P9", "T2", "1001")));
    const std::string newBytes = readBytes(probe / "m.lor");
    ASSERT_NE(newBytes, oldBytes);
    ASSERT_GT(counter.steps(), 3);

    for (int killAt = 0; killAt <= counter.steps(); ++killAt) {
        SCOPED_TRACE(killAt);
        writeBytes(m_measure, oldBytes);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            KillingOps ops(killAt);
            m_settings.ops = &ops;
            auto m = open(m_copy);
            _exit(m->AddProtokoll(makeProtokoll("P9", "T2", "1001")) ? 0 : 1);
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
