/*
 * Tests importing protocols from another measure file, from finding the files to the message shown
 * at the end. The first tests write real files into a temporary folder and check what
 * SucheImportMassnahmen and LeseImportQuelle make of good, damaged and unsuitable ones. The
 * sending tests use a fixture whose senden callback stands in for the overview: it records what
 * arrives and returns a prepared answer. They then compare the messages sent, the result lists,
 * the number file and the text of ImportMeldung, since these four must agree on what became of
 * each protocol number.
 */
#include "browser/protokoll_aktionen.h"
#include "browser/protokoll_import.h"
#include "browser/tests/browser_test_support.h"
#include "common/massnahmen_datei.h"
#include "common/protokoll_aktion.h"
#include "common/protokollnummern.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace browser {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// A measure file with metadata, a title list and protocols (identifier, title, number).
void schreibeMassnahme(const std::filesystem::path& pfad, const std::string& praefix, const std::string& name,
                       const std::vector<std::tuple<std::string, std::string, std::string>>& protokolle)
{
    // An ASSERT ends only the function it stands in. If a step fails here the test is marked as
    // failed, but the calling test goes on.
    common::CMassnahmenDatei datei;
    ASSERT_TRUE(datei.SetPfad(pfad));
    ASSERT_TRUE(datei.OpenWrite());
    ASSERT_GE(datei.AppendSatz(common::kSatzKopf, "Kopfsatz"), 0);
    ASSERT_TRUE(datei.WriteMetadaten("<metadaten><ID>1</ID><bezeichnung>" + name + "</bezeichnung><protNrPraefix>" +
                                     praefix + "</protNrPraefix><auftraggeber>Land|Amt</auftraggeber></metadaten>"));
    // The third item is the level, so B lies below A and its path reads "Achse -> Bauwerk".
    ASSERT_TRUE(
        datei.WriteTitelListe("<titel_liste><titel>A|Achse|1|</titel><titel>B|Bauwerk|2|</titel></titel_liste>"));
    for (const auto& [id, titel, nummer] : protokolle) {
        auto p = testing::makeProtokoll(id, titel, "1000", "Damm|||||||x|" + nummer + "|20240105");
        ASSERT_TRUE(datei.AppendProtokoll(id, p->WriteXml()));
    }
    ASSERT_TRUE(datei.Close());
}

TEST(ProtokollImportTest, OffersMeasureFilesEndingInLorOnly)
{
    TempFolder ordner;
    schreibeMassnahme(ordner / "a.lor", "Z9", "Alpha", {{"P1", "A", "0001"}});
    schreibeMassnahme(ordner / "b.lor", "A1", "Beta", {});
    // This name does not end in ".lor" because of the appended workstation part. The next one
    // fails on its capital letters, since the ending is compared exactly.
    schreibeMassnahme(ordner / "a.lor{PC_user}", "Z9", "Alpha", {});
    schreibeMassnahme(ordner / "B.LOR", "B2", "Gross", {});
    // The record announces far more than the three bytes that follow it. Such a file is left out
    // without spoiling the search for the others.
    writeBytes(ordner / "kaputt.lor", std::string("\xff\xff\xff\x7f\x01\x00", 6) + "abc");
    std::filesystem::create_directory(ordner / "ordner.lor");
    const auto liste = SucheImportMassnahmen(ordner.path());
    ASSERT_EQ(liste.size(), 2u);
    // The order comes from the prefix: A1 stands before Z9, although a.lor would come first by
    // name.
    EXPECT_EQ(liste[0].pfad, ordner / "b.lor"); // sorted by prefix
    EXPECT_EQ(liste[0].praefix, "A1");
    EXPECT_EQ(liste[1].bezeichnung, "Alpha");
    EXPECT_EQ(liste[1].auftraggeber, "Land|Amt");
    EXPECT_TRUE(SucheImportMassnahmen(ordner / "fehlt").empty());
}

TEST(ProtokollImportTest, ReadsProtocolsWithTheirTitlePaths)
{
    TempFolder ordner;
    // Each title covers one case: B has a parent, X is missing from the title list, and "0" is the
    // measure itself.
    schreibeMassnahme(ordner / "q.lor", "Q", "Quelle",
                      {{"P1", "B", "0001"}, {"P2", "X", "0002"}, {"P3", "A", "0003"}, {"P4", "0", "0004"}});
    {
        // A deleted protocol is not listed; a record that is no protocol is skipped.
        common::CMassnahmenDatei datei;
        ASSERT_TRUE(datei.SetPfad(ordner / "q.lor"));
        ASSERT_TRUE(datei.Load());
        // DeleteProtokoll is given an identifier, so the records are loaded and indexed by theirs
        // first. A text without an identifier gets an empty key.
        datei.BuildKeyIndex([](const std::string& t) { return common::ProtokollIDVon(t).value_or(""); });
        ASSERT_TRUE(datei.OpenWrite());
        ASSERT_TRUE(datei.DeleteProtokoll("P3"));
        ASSERT_GE(datei.AppendSatz(common::kSatzProtokoll, "<kein/>"), 0);
        ASSERT_TRUE(datei.Close());
    }
    const std::string vorher = readBytes(ordner / "q.lor");
    const ImportQuelle quelle = LeseImportQuelle(ordner / "q.lor");
    ASSERT_TRUE(quelle.geladen);
    EXPECT_EQ(quelle.bezeichnung, "Quelle");
    EXPECT_EQ(quelle.praefix, "Q");
    // Four protocols were written and one was deleted; the appended record that is no protocol
    // does not count.
    ASSERT_EQ(quelle.protokolle.size(), 3u);
    EXPECT_EQ(quelle.protokolle[0].protokoll.GetID(), "P1");
    // The path names the parents from the top down. A title the list does not know gives
    // "(Fehler)" instead of dropping the protocol.
    EXPECT_EQ(quelle.protokolle[0].titelPfad, "Achse -> Bauwerk");
    EXPECT_EQ(quelle.protokolle[1].titelPfad, "(Fehler)");
    // Filed under the measure itself, as a new protocol or an import into the whole measure
    // files it: no title, and no error either.
    EXPECT_EQ(quelle.protokolle[2].protokoll.GetID(), "P4");
    EXPECT_EQ(quelle.protokolle[2].titelPfad, "");
    EXPECT_EQ(readBytes(ordner / "q.lor"), vorher); // never written
}

TEST(ProtokollImportTest, ChangeCutShortListsTheProtocolOnceAsLastWritten)
{
    // A change interrupted between appending the new record and flagging the old one leaves
    // both live: only the later one is the protocol.
    TempFolder ordner;
    schreibeMassnahme(ordner / "q.lor", "Q", "Quelle", {{"P1", "A", "0001"}, {"P2", "A", "0002"}});
    {
        common::CMassnahmenDatei datei;
        ASSERT_TRUE(datei.SetPfad(ordner / "q.lor"));
        ASSERT_TRUE(datei.OpenWrite());
        auto neu = testing::makeProtokoll("P1", "B", "1000", "Damm|||||||x|0009|20240105");
        // Appending directly leaves the old record of P1 unflagged, which is the state after an
        // interrupted change.
        ASSERT_GE(datei.AppendSatz(common::kSatzProtokoll, neu->WriteXml()), 0);
        ASSERT_TRUE(datei.Close());
    }
    const ImportQuelle quelle = LeseImportQuelle(ordner / "q.lor");
    ASSERT_TRUE(quelle.geladen);
    ASSERT_EQ(quelle.protokolle.size(), 2u);
    // P1 takes the place of its later record, so it now follows P2. Three live records give two
    // protocols.
    EXPECT_EQ(quelle.protokolle[0].protokoll.GetID(), "P2");
    EXPECT_EQ(quelle.protokolle[1].protokoll.GetID(), "P1");
    EXPECT_EQ(quelle.protokolle[1].protokoll.GetProtokollNr(), "0009");
    EXPECT_EQ(quelle.protokolle[1].titelPfad, "Achse -> Bauwerk");
}

TEST(ProtokollImportTest, AnyOtherFileListsNothing)
{
    TempFolder ordner;
    schreibeMassnahme(ordner / "q.lor", "Q", "Quelle", {{"P1", "B", "0001"}, {"P2", "A", "0002"}});
    const std::string ganz = readBytes(ordner / "q.lor");
    // The cut hits only the end of the file, yet the intact records before it are not offered
    // either: a source loads whole or not at all.
    writeBytes(ordner / "abgeschnitten.lor", ganz.substr(0, ganz.size() - 5));
    // The first record is sound, with a head that matches the eight characters of "Kopfsatz". The
    // second announces more than the text after it holds.
    writeBytes(ordner / "laenge.lor", std::string("\x08\x00\x00\x00\x00\x00", 6) + "Kopfsatz" +
                                          std::string("\xff\xff\x00\x00\x01\x00", 6) + "<protokoll/>");
    writeBytes(ordner / "text.txt", "Hallo Welt");
    writeBytes(ordner / "leer.lor", "");
    ::mkfifo((ordner / "fifo.lor").c_str(), 0600);
    // The named pipe has no writer. An ordinary open for reading would wait for one, so a loader
    // that did this would hang here instead of failing.
    for (const char* name : {"abgeschnitten.lor", "laenge.lor", "text.txt", "fifo.lor", "fehlt.lor"}) {
        const ImportQuelle q = LeseImportQuelle(ordner / name);
        EXPECT_FALSE(q.geladen) << name;
        EXPECT_TRUE(q.protokolle.empty()) << name;
    }
    // An empty file is a measure without protocols.
    EXPECT_TRUE(LeseImportQuelle(ordner / "leer.lor").protokolle.empty());
    EXPECT_FALSE(LeseImportQuelle(ordner.path()).geladen); // a folder
}

class ImportSendenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lines end in a plain line feed on purpose. Giving numbers back rewrites the file
        // with CR LF, so the line ends also show whether it was written at all.
        writeBytes(ordner / "protNrn.M1", "[0001-PV]\n[0007-PV]\n[0008-PV]\n[0009-PV]\n");
        nummern.OpenDatei(ordner / "protNrn.M1");
        for (const char* id : {"P1", "P2", "P3"}) {
            auto p = testing::makeProtokoll(id, "Q", "1000", "Damm|||||||x|0001|20240105");
            // The size is read before the row is added, so the three rows get 0007-PV, 0008-PV and
            // 0009-PV, the numbers already reserved in the file.
            zeilen.push_back({*p, std::string("000") + std::to_string(7 + static_cast<int>(zeilen.size())) + "-PV"});
        }
        ziel.massnahmeID = "M1";
        ziel.titelID = "0";
        ziel.zeitstempel = "261214093015";
        // Plays the overview: it unpacks the message as the receiver would and notes identifier,
        // title and number. An attempt is noted even if the prepared answer says that the overview
        // was not reached.
        ziel.senden = [this](const std::string& text) -> std::optional<int> {
            const auto aktion = ParseProtokollAktion(text);
            EXPECT_TRUE(aktion && aktion->aktion == "NEUANLAGE");
            common::CProtokoll p;
            EXPECT_TRUE(p.ReadXml(aktion->protokoll));
            gesendet.push_back(p.GetID() + "/" + p.GetTitelID() + "/" + p.GetProtokollNr());
            const auto it = antworten.find(p.GetID());
            // A missing entry means applied. An entry that holds no value means the overview could
            // not be reached, so the two cases must not be merged.
            return it == antworten.end() ? std::optional<int>(common::kAktionAngewendet) : it->second;
        };
    }

    TempFolder ordner;
    common::CProtokollnummern nummern;
    std::vector<ImportZeile> zeilen;
    ImportZiel ziel;
    std::vector<std::string> gesendet;
    // Answers by the identifier sent, not by the one in the source file, because the import gives
    // every protocol a new one.
    std::map<std::string, std::optional<int>> antworten;
};

TEST_F(ImportSendenTest, IdentifiersFollowTheOneTimeStamp)
{
    const ImportErgebnis e = ImportiereProtokolle(zeilen, ziel, &nummern);
    // The identifier is the time stamp followed by the row's index from 0, and the title is the
    // target's "0" instead of the source's Q.
    EXPECT_EQ(gesendet, (std::vector<std::string>{"2612140930150/0/0007-PV", "2612140930151/0/0008-PV",
                                                  "2612140930152/0/0009-PV"}));
    EXPECT_EQ(e.uebernommen, 3);
    EXPECT_EQ(ImportMeldung(e, 3), kAlleImportiert);
    // Nothing was refused, so all four numbers stay in the list.
    EXPECT_EQ(nummern.GetEintraege().size(), 4u);
}

TEST_F(ImportSendenTest, TakenIdentifierIsSentAgainAndRefusedNumbersComeBack)
{
    antworten["2612140930151"] = common::kAktionIDVergeben; // another workstation has it
    antworten["2612140930152"] = std::nullopt;              // the overview is not running
    const ImportErgebnis e = ImportiereProtokolle(zeilen, ziel, &nummern);
    // Three rows need four sends. The taken identifier is retried with the stamp raised by one,
    // 261214093016 with index 1, while the third row goes back to the original stamp.
    EXPECT_EQ(gesendet, (std::vector<std::string>{"2612140930150/0/0007-PV", "2612140930151/0/0008-PV",
                                                  "2612140930161/0/0008-PV", "2612140930152/0/0009-PV"}));
    EXPECT_EQ(e.uebernommen, 2);
    EXPECT_EQ(e.ids, (std::vector<std::string>{"2612140930150", "2612140930161"}));
    EXPECT_EQ(e.zurueckgegebeneNummern, std::vector<std::string>{"0009-PV"});
    // 0008-PV stays because the second attempt succeeded under the same number; only 0009-PV is
    // removed.
    EXPECT_EQ(readBytes(ordner / "protNrn.M1"), "[0001-PV]\r\n[0007-PV]\r\n[0008-PV]\r\n");
    const std::string meldung = ImportMeldung(e, 3);
    EXPECT_EQ(meldung.rfind("2 von 3 Protokollen wurden importiert.", 0), 0u) << meldung;
    EXPECT_NE(meldung.find("\n0009-PV"), std::string::npos);
}

TEST_F(ImportSendenTest, NothingMoreIsSentOnceTheOverviewCannotBeReached)
{
    antworten["2612140930151"] = std::nullopt;
    const ImportErgebnis e = ImportiereProtokolle(zeilen, ziel, &nummern);
    // The second attempt finds no overview, so the third row is not tried. Its number comes back
    // together with that of the second.
    EXPECT_EQ(gesendet.size(), 2u);
    EXPECT_EQ(e.uebernommen, 1);
    EXPECT_EQ(e.zurueckgegebeneNummern, (std::vector<std::string>{"0008-PV", "0009-PV"}));
    EXPECT_EQ(readBytes(ordner / "protNrn.M1"), "[0001-PV]\r\n[0007-PV]\r\n");
}

// The overview took the text and ended before it answered: the protocol may be in the measure
// now, so its number stays taken and the message says that it is unknown, not that it failed.
TEST_F(ImportSendenTest, AnUnansweredSendIsNeitherTakenNorRefused)
{
    antworten["2612140930151"] = common::kAktionOhneAntwort;
    const ImportErgebnis e = ImportiereProtokolle(zeilen, ziel, &nummern);
    EXPECT_EQ(gesendet.size(), 2u);
    EXPECT_EQ(e.uebernommen, 1);
    // The three numbers end differently: 0007-PV is used, 0008-PV is uncertain and stays in the
    // file, and 0009-PV was never sent and becomes free.
    EXPECT_EQ(e.ungewisseNummern, std::vector<std::string>{"0008-PV"});
    EXPECT_EQ(e.zurueckgegebeneNummern, std::vector<std::string>{"0009-PV"});
    EXPECT_EQ(readBytes(ordner / "protNrn.M1"), "[0001-PV]\r\n[0007-PV]\r\n[0008-PV]\r\n");
    const std::string meldung = ImportMeldung(e, 3);
    EXPECT_EQ(
        meldung.rfind(
            cp1252<
                "1 von 3 Protokollen wurden importiert.\nDie Maßnahmenübersicht wurde beendet, bevor sie antwortete">,
            0),
        0u)
        << meldung;
    // Both numbers appear in the message, so their order is checked as well: the uncertain one
    // must stand before the paragraph about free numbers, or it would read as free.
    const auto ungewiss = meldung.find("\n0008-PV");
    const auto frei = meldung.find("wieder frei:\n0009-PV");
    ASSERT_NE(ungewiss, std::string::npos) << meldung;
    ASSERT_NE(frei, std::string::npos) << meldung;
    EXPECT_LT(ungewiss, frei);
}

// Another workstation saved a protocol with the number meanwhile: the number stays taken, and
// the message asks for another one instead of calling it free.
TEST_F(ImportSendenTest, ANumberSavedMeanwhileStaysTakenAndIsNamed)
{
    antworten["2612140930151"] = common::kAktionNummerVergeben;
    const ImportErgebnis e = ImportiereProtokolle(zeilen, ziel, &nummern);
    // A taken number concerns one protocol only, so the import goes on and the third row is still
    // sent.
    EXPECT_EQ(gesendet.size(), 3u);
    EXPECT_EQ(e.uebernommen, 2);
    EXPECT_EQ(e.vergebeneNummern, std::vector<std::string>{"0008-PV"});
    EXPECT_TRUE(e.zurueckgegebeneNummern.empty());
    // The plain line feeds are still there: with no number to give back, the file is not
    // rewritten.
    EXPECT_EQ(readBytes(ordner / "protNrn.M1"), "[0001-PV]\n[0007-PV]\n[0008-PV]\n[0009-PV]\n");
    EXPECT_EQ(ImportMeldung(e, 3), "2 von 3 Protokollen wurden importiert.\nDiese Protokollnummern sind "
                                   "zwischenzeitlich vergeben worden; bitte importieren Sie diese Protokolle noch "
                                   "einmal mit anderen Nummern:\n0008-PV");
}

TEST_F(ImportSendenTest, ARemovedTargetTitleEndsTheImportAndIsNamed)
{
    // The title was removed in the overview after this browser was opened.
    antworten["2612140930151"] = common::kAktionTitelFehlt;
    const ImportErgebnis e = ImportiereProtokolle(zeilen, ziel, &nummern);
    // Every row goes to the same title, so once that title is missing the third row is not sent,
    // and both open numbers come back.
    EXPECT_EQ(gesendet.size(), 2u);
    EXPECT_EQ(e.uebernommen, 1);
    EXPECT_EQ(e.zurueckgegebeneNummern, (std::vector<std::string>{"0008-PV", "0009-PV"}));
    EXPECT_EQ(readBytes(ordner / "protNrn.M1"), "[0001-PV]\r\n[0007-PV]\r\n");
    const std::string meldung = ImportMeldung(e, 3);
    EXPECT_NE(meldung.find(kImportTitelFehlt), std::string::npos) << meldung;
}

TEST_F(ImportSendenTest, AFileNotePrintsTheNumberItGetsHere)
{
    // A note prints its number from the print data its page wrote (field 4, item 3); one that
    // its page never saved has none and gets none.
    std::vector<std::string> druckdaten;
    // Replaces the fixture's sender to record the print data next to the protocol number, which
    // shows whether the two agree. It accepts everything, so the import can run without a number
    // list.
    ziel.senden = [&](const std::string& text) -> std::optional<int> {
        common::CProtokoll p;
        EXPECT_TRUE(p.ReadXml(ParseProtokollAktion(text)->protokoll));
        druckdaten.push_back(common::GetDatenFeld(p.GetDatenSpeziell(), 4) + "/" + p.GetProtokollNr());
        return common::kAktionAngewendet;
    };
    std::vector<ImportZeile> notizen;
    // The first note has print data with the old number 0006-AN; the second has an empty field, as
    // if its page had never been saved.
    for (const char* feld4 : {"Bereich|Betreff|hier|0006-AN|20240322|Bearbeiter|Text", ""}) {
        auto p = testing::makeProtokoll("N", "Q", "1020", "||||||||0006-AN|20240322");
        p->SetDaten(p->GetDatenAllgemein(), std::string("{}{}{}{}{") + feld4 + "}{}");
        notizen.push_back({*p, "0002-AN"});
    }
    auto kv = testing::makeProtokoll("K", "Q", "1000", "||||||||0005-KV|20240322");
    // A protocol of another type with a number in the same place. Its print data must stay as it
    // is, although the protocol itself gets the new number.
    kv->SetDaten(kv->GetDatenAllgemein(), "{}{}{}{}{a|b|c|0005-KV|d}{}");
    notizen.push_back({*kv, "0003-KV"});
    (void)ImportiereProtokolle(notizen, ziel, nullptr);
    // Counting from 0, item 3 of the first note changes to 0002-AN. The empty field stays empty,
    // and the KV protocol keeps 0005-KV in its print data beside its new number 0003-KV.
    EXPECT_EQ(druckdaten, (std::vector<std::string>{"Bereich|Betreff|hier|0002-AN|20240322|Bearbeiter|Text/0002-AN",
                                                    "/0002-AN", "a|b|c|0005-KV|d/0003-KV"}));
}

TEST_F(ImportSendenTest, ReservedIdentifiersAreSkippedAndReleased)
{
    std::vector<std::string> freigegeben;
    // The callback may return another identifier than the one asked for, and the import has to
    // send the returned one. It also hands back a function that releases the reservation.
    ziel.reservieren = [&](const std::string& id, std::function<void()>& frei) -> std::optional<std::string> {
        const std::string genommen = id == "2612140930150" ? "2612140930160" : id;
        // The identifier is captured by value, because the local variable is gone by the time the
        // release is called.
        frei = [&freigegeben, genommen] { freigegeben.push_back(genommen); };
        return genommen;
    };
    antworten["2612140930152"] = common::kAktionNichtAngewendet;
    const ImportErgebnis e = ImportiereProtokolle(zeilen, ziel, &nummern);
    EXPECT_EQ(e.ids, (std::vector<std::string>{"2612140930160", "2612140930151"}));
    // Every reservation is released, including that of the refused third row, whose identifier
    // does not appear among the imported ones.
    EXPECT_EQ(freigegeben, (std::vector<std::string>{"2612140930160", "2612140930151", "2612140930152"}));
    EXPECT_EQ(e.zurueckgegebeneNummern, std::vector<std::string>{"0009-PV"});
}

} // namespace
} // namespace browser
