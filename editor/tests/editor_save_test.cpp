#include "common/control_texts.h"
#include "common/massnahmen_datei.h"
#include "common/protokoll_aktion.h"
#include "common/protokollnummern.h"
#include "common/system_helpers.h"
#include "common/ui/massnahmen_baum_dlg.h"
#include "common/ui/protokollnummer_dlg.h"
#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "editor/tests/editor_test_support.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/base/zwischenablage.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/message_window.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/dialog.h"

#include <QTest>

#include <cerrno>
#include <gtest/gtest.h>
#include <memory>

namespace editor {
namespace {

using namespace editor::testing;
using namespace pages::base::ui;
using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

const std::string kIDSpeichern = "240101120000";
const std::string kAllgemeinSpeichern = "{0|Norm}{Damm||||||||0003-PV|20240131|||||}{}";

class EditorSaveTest : public ::testing::Test {
protected:
    void start(const std::string& aktion, const std::string& allgemein = kAllgemeinSpeichern)
    {
        const std::string name =
            umgebung.uebergabe(uebergabeXml("1001", aktion, protokollXml("1001", kIDSpeichern, allgemein)));
        writeBytes(umgebung.daten() / "runtime" / "protNrn.M1", "[0003-PV]\r\n[0004-PV]\r\n");
        editor = std::make_unique<CPrufexApp>(StartUmgebung{umgebung.programm()});
        ASSERT_TRUE(editor->InitInstance(name));
    }
    CPrufexView& view() { return *editor->GetMainFrame()->GetView(); }
    CMainFrame& frame() { return *editor->GetMainFrame(); }
    void aendern() { view().AllgemeineDaten().setItemText(40302, cp1252<"Brücke">); }
    // Number dialog confirmed as proposed, then title 3 in the title dialog.
    void nummerUndTitel(bool mitNummer = true)
    {
        if (mitNummer)
            script.answerDialog([](platform::Dialog& d) {
                EXPECT_EQ(d.templateId(), 5110);
                d.command(IDOK);
                return 0;
            });
        script.answerDialog([](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), 5111);
            EXPECT_EQ(d.itemText(11049), cp1252<"Maßnahme -> Damm -> Lage 1">); // the current title
            EXPECT_TRUE(static_cast<common::ui::CMassnahmenBaumDlg&>(d).SelectTitel("3"));
            d.command(IDOK);
            return 0;
        });
    }
    // The number dialog and the title dialog confirmed as they open.
    void nummerUndTitelWieVorgeschlagen()
    {
        for (int dialog : {5110, 5111})
            script.answerDialog([dialog](platform::Dialog& d) {
                EXPECT_EQ(d.templateId(), dialog);
                d.command(IDOK);
                return 0;
            });
    }
    // "Speichern als neues Protokoll", the number as proposed, title 3, then the message box.
    void alsNeuSpeichernWaehlen()
    {
        speichernWahl(kIdSpeichernAlsNeu);
        script.answerDialog([](platform::Dialog& d) {
            d.command(IDOK);
            return 0;
        });
        nummerUndTitel(false);
        script.answerMessageBox(IDOK);
    }
    void speichernWahl(int knopf)
    {
        script.answerDialog([knopf](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), kSpeichernDlg);
            // Enter presses the focused button: the one that saves the changes.
            EXPECT_EQ(d.focusWidget(), d.item(kIdAenderungenSpeichern));
            d.command(knopf);
            return IDCANCEL;
        });
    }

    EditorUmgebung umgebung;
    platform::ModalScript script;
    std::unique_ptr<CPrufexApp> editor;
};

TEST_F(EditorSaveTest, NewProtocolGetsNumberAndTitleThenOverwrites)
{
    LorAttrappe lor;
    start(kNeuanlage, "{|Norm}{Damm|||||||||20240131|||||}{}");
    nummerUndTitel();
    script.answerMessageBox(IDOK);
    ASSERT_TRUE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kGespeichert);
    EXPECT_EQ(script.records().back().caption, "Speichern");
    EXPECT_EQ(lor.letzteAktion(), kNeuanlage);
    ASSERT_EQ(lor.texte.size(), 1u);
    EXPECT_EQ(lor.texte[0].rfind(
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<protokoll_aktion version=\"0.0.1\">", 0),
              0u);
    EXPECT_NE(lor.texte[0].find("<massnahme_ID>M1</massnahme_ID>"), std::string::npos);
    EXPECT_NE(lor.texte[0].find("titel_ID=\"3\""), std::string::npos);
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 8), "0005-PV");
    EXPECT_EQ(editor->m_strProtokollNr, "0005-PV");
    EXPECT_EQ(editor->aktion, kAendern);
    EXPECT_FALSE(editor->Versuch()->IsGeaendert());
    EXPECT_EQ(view().itemText(113), "P-0005-PV");
    EXPECT_NE(readBytes(umgebung.lockP() / kIDSpeichern).find("[protID=0005-PV]"), std::string::npos);
    EXPECT_NE(readBytes(umgebung.daten() / "runtime" / "protNrn.M1").find("[0005-PV]"), std::string::npos);

    // The second save offers the choice of an opened protocol.
    aendern();
    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDYES).answerMessageBox(IDOK);
    EXPECT_TRUE(view().Speichern());
    EXPECT_EQ(lor.letzteAktion(), kAendern);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, NewNumberPassesOverNumbersAnotherWorkstationGaveMeanwhile)
{
    // The side file is the one this workstation's overview wrote (0003, 0004); another
    // workstation has since saved 0005 and 0006 into the measure file. This editor outlived the
    // browser that started it, so nothing told it.
    LorAttrappe lor;
    const std::filesystem::path datei = umgebung.massnahmen() / "Strasse.lor";
    std::string bytes;
    for (const char* nummer : {"0005-PV", "0006-PV"})
        ASSERT_TRUE(
            common::appendSatzBytes(bytes, common::kSatzProtokoll,
                                    protokollXml("1001", std::string("24010111000") + nummer[3],
                                                 std::string("{0|Norm}{Damm||||||||") + nummer + "|20240131|||||}{}")));
    std::filesystem::create_directories(datei.parent_path());
    writeBytes(datei, bytes);
    const std::filesystem::path nummern = umgebung.daten() / "runtime" / "protNrn.M1";
    writeBytes(nummern, "[0003-PV]\r\n[0004-PV]\r\n");
    editor = std::make_unique<CPrufexApp>(StartUmgebung{umgebung.programm()});
    ASSERT_TRUE(editor->InitInstance(umgebung.uebergabe(
        uebergabeXml("1001", kNeuanlage, protokollXml("1001", kIDSpeichern, "{|Norm}{Damm|||||||||20240131|||||}{}"),
                     datei.string() + common::GetRechnerBenutzerKennung()))));
    nummerUndTitel();
    script.answerMessageBox(IDOK);
    ASSERT_TRUE(view().Speichern());
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 8), "0007-PV");
    const std::string seitenDatei = readBytes(nummern);
    for (const char* nummer : {"[0004-PV]", "[0006-PV]", "[0007-PV]"})
        EXPECT_NE(seitenDatei.find(nummer), std::string::npos) << nummer << seitenDatei;
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, CancelledTitleReleasesTheNumber)
{
    LorAttrappe lor;
    start(kNeuanlage, "{|Norm}{}{}");
    script.answerDialog([](platform::Dialog& d) {
        d.command(IDOK);
        return 0;
    });
    script.answerDialog([](platform::Dialog&) { return IDCANCEL; });
    EXPECT_FALSE(view().Speichern());
    EXPECT_EQ(readBytes(umgebung.daten() / "runtime" / "protNrn.M1").find("0005-PV"), std::string::npos);
    EXPECT_TRUE(lor.texte.empty());
    EXPECT_EQ(editor->aktion, kNeuanlage);

    // "Nicht speichern" in the number dialog lets the close go on without saving.
    script.answerDialog([](platform::Dialog& d) {
        d.command(common::ui::kIdNichtSpeichern);
        return 0;
    });
    EXPECT_TRUE(view().PruefeSpeichern());
    EXPECT_TRUE(lor.texte.empty());
}

TEST_F(EditorSaveTest, ProtocolThatCannotBeSavedCanStillBeClosedWhenTheUserSaysSo)
{
    // A new protocol that has its number: closing goes straight to the title, and the main
    // program no longer takes it (it ended, or knows the measure no more).
    LorAttrappe lor;
    lor.antwort = common::kAktionNichtAngewendet;
    start(kNeuanlage);
    aendern();
    const auto titelUndNichtGespeichert = [&] {
        script.answerDialog([](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), 5111);
            d.command(IDOK);
            return 0;
        });
        script.answerMessageBox(IDOK); // "NICHT gespeichert"
    };
    titelUndNichtGespeichert();
    script.answerMessageBox(IDNO);
    frame().close();
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(script.records().back().text, kTrotzdemSchliessenFrage);
    EXPECT_EQ(script.records()[script.records().size() - 2].text, kNichtGespeichert);

    // A cancelled title is the user's own choice: no question, the window stays.
    const std::size_t vorher = script.records().size();
    script.answerDialog([](platform::Dialog&) { return IDCANCEL; });
    frame().close();
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(script.records().size(), vorher + 1);

    titelUndNichtGespeichert();
    script.answerMessageBox(IDYES);
    frame().close();
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(lor.texte.size(), 2u);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, NewProtocolRefusedForARemovedTitleIsSavedUnderTheTitleChosenNext)
{
    // The title was removed in the overview after this editor was opened.
    LorAttrappe lor;
    lor.antwort = common::kAktionTitelFehlt;
    start(kNeuanlage, "{|Norm}{Damm|||||||||20240131|||||}{}");
    nummerUndTitel();
    script.answerMessageBox(IDOK);
    EXPECT_FALSE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kTitelFehlt);
    EXPECT_EQ(editor->aktion, kNeuanlage);

    // The next save asks for the title again and sends the protocol anew.
    lor.antwort = common::kAktionAngewendet;
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), 5111);
        d.command(IDOK);
        return 0;
    });
    script.answerMessageBox(IDOK);
    EXPECT_TRUE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kGespeichert);
    ASSERT_EQ(lor.texte.size(), 2u);
    EXPECT_EQ(lor.letzteAktion(), kNeuanlage);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, NewProtocolRefusedForANumberSavedMeanwhileAsksForANumberAgain)
{
    // Another workstation saved a protocol with the chosen number after the dialog offered it.
    LorAttrappe lor;
    lor.antwort = common::kAktionNummerVergeben;
    start(kNeuanlage, "{|Norm}{Damm|||||||||20240131|||||}{}");
    nummerUndTitel();
    script.answerMessageBox(IDOK);
    EXPECT_FALSE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kNummerVergebenGespeichert);
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 8), "");
    EXPECT_EQ(editor->aktion, kNeuanlage);

    // The next save offers the number dialog again and sends the protocol anew.
    lor.antwort = common::kAktionAngewendet;
    nummerUndTitelWieVorgeschlagen();
    script.answerMessageBox(IDOK);
    EXPECT_TRUE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kGespeichert);
    ASSERT_EQ(lor.texte.size(), 2u);
    EXPECT_EQ(lor.letzteAktion(), kNeuanlage);
    EXPECT_NE(editor->Versuch()->GetAllgemeinWert(1, 8), "");
    EXPECT_TRUE(script.failures().empty());
}

// The same after "als neues Protokoll": the copy, with its own identifier, is saved as a new
// protocol next, never as a change under the number of the protocol it was copied from.
TEST_F(EditorSaveTest, CopyRefusedForANumberSavedMeanwhileIsSavedAsANewProtocolNext)
{
    LorAttrappe lor;
    lor.antwort = common::kAktionNummerVergeben;
    start(kAendern);
    aendern();
    alsNeuSpeichernWaehlen();
    EXPECT_FALSE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kNummerVergebenGespeichert);
    EXPECT_NE(editor->Versuch()->GetID(), kIDSpeichern);
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 8), "");

    lor.antwort = common::kAktionAngewendet;
    nummerUndTitelWieVorgeschlagen();
    script.answerMessageBox(IDOK);
    EXPECT_TRUE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kGespeichert);
    EXPECT_EQ(lor.letzteAktion(), kNeuanlage);
    EXPECT_NE(editor->Versuch()->GetAllgemeinWert(1, 8), "");
    EXPECT_EQ(editor->aktion, kAendern);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, NotAppliedOrUnreachableMainProgramKeepsTheData)
{
    start(kAendern);
    aendern();
    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDYES).answerMessageBox(IDOK);
    EXPECT_FALSE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kLorNichtGefunden);
    EXPECT_TRUE(editor->Versuch()->IsGeaendert());

    LorAttrappe lor;
    lor.antwort = common::kAktionNichtAngewendet;
    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDYES).answerMessageBox(IDOK);
    EXPECT_FALSE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kNichtGespeichert);
    EXPECT_TRUE(editor->Versuch()->IsGeaendert());
    EXPECT_EQ(lor.texte.size(), 1u);

    // A measure file the overview could not write: the message says why.
    lor.antwort = common::SchreibfehlerAntwort(ENOSPC);
    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDYES).answerMessageBox(IDOK);
    EXPECT_FALSE(view().Speichern());
    EXPECT_EQ(script.records().back().text,
              std::string(kNichtGespeichert) + "\n\nGrund: " + common::kGrundDatentraegerVoll);
    EXPECT_TRUE(editor->Versuch()->IsGeaendert());
    EXPECT_EQ(lor.texte.size(), 2u);

    // No to the overwrite question sends nothing.
    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDNO);
    EXPECT_FALSE(view().Speichern());
    EXPECT_EQ(lor.texte.size(), 2u);
    EXPECT_TRUE(script.failures().empty());
}

// Another editor took the protocol over while this one's lock went untouched (the share away for
// a while): this editor's save would overwrite unseen what that one saved. It is refused, naming
// the holder; saved as a new protocol the data are kept, and the other's lock stays.
TEST_F(EditorSaveTest, SaveOfAProtocolAnotherEditorTookOverIsRefusedNamingTheHolder)
{
    LorAttrappe lor;
    start(kAendern);
    aendern();
    const std::string fremd = "[ID=" + kIDSpeichern + "][computer=PC7][user=anna][token=neu][zeit=2024-03-01 08:15]";
    writeBytes(umgebung.lockP() / "ersatz", fremd);
    std::filesystem::rename(umgebung.lockP() / "ersatz", umgebung.lockP() / kIDSpeichern);

    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDYES).answerMessageBox(IDOK);
    EXPECT_FALSE(view().Speichern());
    EXPECT_TRUE(lor.texte.empty());
    EXPECT_EQ(script.records().back().text,
              std::string(kUebernommen) + "\n\nRechner:    PC7\nBenutzer:    anna\nseit:    2024-03-01 08:15");
    EXPECT_TRUE(editor->Versuch()->IsGeaendert());

    alsNeuSpeichernWaehlen();
    EXPECT_TRUE(view().Speichern());
    EXPECT_EQ(lor.letzteAktion(), kNeuanlage);
    EXPECT_NE(editor->Versuch()->GetID(), kIDSpeichern);
    EXPECT_EQ(readBytes(umgebung.lockP() / kIDSpeichern), fremd);
    EXPECT_TRUE(script.failures().empty());
}

// A protocol longer than a record of the measure file can never be stored: nothing is sent, and
// the user learns what to shorten rather than that the main program did not take it.
TEST_F(EditorSaveTest, AProtocolTooLongForTheMeasureFileIsNotSent)
{
    LorAttrappe lor;
    start(kAendern);
    view().AllgemeineDaten().setItemText(41402, std::string(8200, '<'));
    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDYES).answerMessageBox(IDOK);
    EXPECT_FALSE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kProtokollZuLang);
    EXPECT_TRUE(lor.texte.empty());
    EXPECT_TRUE(editor->Versuch()->IsGeaendert());

    // Shortened, it is saved.
    view().AllgemeineDaten().setItemText(41402, std::string(200, '<'));
    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDYES).answerMessageBox(IDOK);
    EXPECT_TRUE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kGespeichert);
    EXPECT_EQ(lor.texte.size(), 1u);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, SaveAsNewMovesTheLock)
{
    LorAttrappe lor;
    start(kAendern);
    aendern();
    speichernWahl(kIdSpeichernAlsNeu);
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(static_cast<common::ui::CProtokollnummerDlg&>(d).m_strStart, "0003-PV");
        d.command(IDOK);
        return 0;
    });
    nummerUndTitel(false);
    script.answerMessageBox(IDOK);
    ASSERT_TRUE(view().Speichern());
    const std::string neueID = editor->Versuch()->GetID();
    EXPECT_NE(neueID, kIDSpeichern);
    EXPECT_FALSE(std::filesystem::exists(umgebung.lockP() / kIDSpeichern));
    EXPECT_TRUE(std::filesystem::exists(umgebung.lockP() / neueID));
    EXPECT_EQ(lor.letzteAktion(), kNeuanlage);
    EXPECT_EQ(editor->aktion, kAendern);
    EXPECT_EQ(editor->m_strProtokollNr, "0005-PV");
    // The head line names the new protocol too.
    EXPECT_EQ(view().itemText(113), "P-0005-PV");

    // Control texts now have to name the new protocol.
    EXPECT_EQ(frame().OnCopyData(common::unbedingtesSchliessen({kIDSpeichern})), 0);
    EXPECT_FALSE(frame().IsSchliessenAngefordert());
    frame().OnCopyData(common::unbedingtesSchliessen({neueID}));
    EXPECT_TRUE(frame().IsSchliessenAngefordert());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, SaveAsNewWithoutANewIdentifierLeavesTheOpenedProtocolAsItWas)
{
    LorAttrappe lor;
    start(kAendern);
    aendern();
    const std::string nummerVorher = editor->Versuch()->GetAllgemeinWert(1, 8);
    const std::string titelVorher = editor->Versuch()->GetTitelID();
    // The protocol lock folder takes no new lock.
    const std::filesystem::path gehalten = umgebung.lockP().string() + ".weg";
    std::filesystem::rename(umgebung.lockP(), gehalten);
    writeBytes(umgebung.lockP(), "kein Ordner");
    alsNeuSpeichernWaehlen();
    EXPECT_FALSE(view().Speichern());
    // Not sent at all: the message names the lock and why, not the main program.
    EXPECT_EQ(script.records().back().text,
              std::string(kKeineNeueID) + "\n\nGrund: Ein Teil des Pfades ist kein Ordner.");
    EXPECT_TRUE(lor.texte.empty());
    EXPECT_EQ(editor->Versuch()->GetID(), kIDSpeichern);
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 8), nummerVorher);
    EXPECT_EQ(editor->Versuch()->GetTitelID(), titelVorher);
    // The number the dialog took is free again.
    EXPECT_EQ(readBytes(umgebung.daten() / "runtime" / "protNrn.M1").find("0005"), std::string::npos);
    std::filesystem::remove(umgebung.lockP());
    std::filesystem::rename(gehalten, umgebung.lockP());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, RefusedSaveAsNewIsSavedAsNewAgainByTheNextOverwrite)
{
    LorAttrappe lor;
    lor.antwort = common::kAktionNichtAngewendet;
    start(kAendern);
    aendern();
    alsNeuSpeichernWaehlen();
    EXPECT_FALSE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kNichtGespeichert);
    const std::string neueID = editor->Versuch()->GetID();
    ASSERT_NE(neueID, kIDSpeichern);

    // The main program holds no protocol of the new identifier: overwriting it would change
    // nothing, so the next save brings it in as new.
    lor.antwort = common::kAktionAngewendet;
    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDYES).answerMessageBox(IDOK);
    EXPECT_TRUE(view().Speichern());
    EXPECT_EQ(script.records().back().text, kGespeichert);
    EXPECT_EQ(lor.letzteAktion(), kNeuanlage);
    EXPECT_EQ(editor->Versuch()->GetID(), neueID);

    // From then on it is in the measure and is overwritten.
    aendern();
    view().AllgemeineDaten().setItemText(40302, "Damm");
    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDYES).answerMessageBox(IDOK);
    EXPECT_TRUE(view().Speichern());
    EXPECT_EQ(lor.letzteAktion(), kAendern);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, ForcedCloseAsksOnlyWhenChanged)
{
    start(kAendern);
    view().StoreAlleSeiten();
    editor->Versuch()->ResetGeaendert();
    // Through the window directory as the browser sends it: found by "Titel:".
    EXPECT_EQ(platform::sendTextToTitled(common::kEditorTitleText, common::unbedingtesSchliessen({"999"})), 1);
    EXPECT_FALSE(frame().IsSchliessenAngefordert());
    EXPECT_EQ(platform::sendTextToTitled(common::kEditorTitleText, common::unbedingtesSchliessen({"1", kIDSpeichern})),
              1);
    EXPECT_TRUE(frame().IsSchliessenAngefordert());
    EXPECT_TRUE(script.records().empty());
    frame().OnTimer(); // the 500 ms are up: closes without a question
    EXPECT_FALSE(frame().isVisible());
    EXPECT_TRUE(script.records().empty());
}

TEST_F(EditorSaveTest, ForcedCloseOfChangedProtocolCanBeCancelled)
{
    start(kAendern);
    aendern();
    speichernWahl(IDCANCEL);
    frame().OnCopyData(common::unbedingtesSchliessen({kIDSpeichern}));
    EXPECT_FALSE(frame().IsSchliessenAngefordert());
    EXPECT_TRUE(frame().isVisible());
    // The user's own close asks as well, and "Nicht Speichern" closes.
    speichernWahl(kIdNichtSpeichern);
    view().command(103);
    EXPECT_FALSE(frame().isVisible());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, ForcedCloseArrivingDuringASaveWaitsForIt)
{
    LorAttrappe lor;
    start(kAendern);
    // lor1 asks the editor to close while lor is still storing the protocol: the wait for lor's
    // answer serves incoming texts.
    lor.fenster.setTextHandler([&](const std::string& text) {
        lor.texte.push_back(text);
        if (lor.texte.size() == 1)
            frame().OnCopyData(common::unbedingtesSchliessen({kIDSpeichern}));
        return int(common::kAktionAngewendet);
    });
    aendern();
    speichernWahl(kIdAenderungenSpeichern);
    script.answerMessageBox(IDYES).answerMessageBox(IDOK);
    EXPECT_TRUE(view().Speichern());
    EXPECT_EQ(lor.texte.size(), 1u); // no second save from the close request
    EXPECT_TRUE(frame().isVisible());

    // Once the save is over the request comes again; the protocol is saved, so no question.
    QTest::qWait(3 * kSchliessenMillis);
    EXPECT_FALSE(frame().isVisible());
    EXPECT_EQ(lor.texte.size(), 1u);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorSaveTest, ToFrontOnlyForItsOwnProtocol)
{
    start(kAendern);
    EXPECT_EQ(frame().OnCopyData(common::inDenVordergrund(kIDSpeichern)), 0);
    EXPECT_EQ(frame().OnCopyData(std::string(common::kInDenVordergrund)), 0);
    EXPECT_EQ(frame().OnCopyData("IN_DEN_VORDERGRUND[4711]"), 0);
    EXPECT_FALSE(frame().IsSchliessenAngefordert());
    EXPECT_TRUE(script.records().empty());
}

// A damaged page count must not make a print job of a hundred thousand pages.
TEST_F(EditorSaveTest, PrintsNoMorePagesThanAFileNoteHas)
{
    start(kAendern);
    editor->Versuch()->SetAllgemeinWert(3, 0, "100000");
    platform::PrinterDefaults vorgaben;
    const platform::Result<int> seiten = platform::printToPdf(umgebung.root() / "seiten.pdf", vorgaben, view());
    ASSERT_TRUE(seiten.ok());
    EXPECT_EQ(seiten.valueOr(0), 99);
}

TEST_F(EditorSaveTest, PrintsAFramePageToPdf)
{
    start(kAendern);
    const auto pdf = umgebung.root() / "seite.pdf";
    platform::PrinterDefaults vorgaben;
    const platform::Result<int> seiten = platform::printToPdf(pdf, vorgaben, view());
    ASSERT_TRUE(seiten.ok());
    EXPECT_EQ(seiten.valueOr(0), editor->Versuch()->GetSeitenanzahl());
    EXPECT_EQ(readBytes(pdf).substr(0, 4), "%PDF");
    const platform::Rect r = view().DruckRechteck();
    EXPECT_EQ(r.left, 1500);
    EXPECT_EQ(r.top, -500);
    EXPECT_GT(r.right, 15000);
    EXPECT_LT(r.bottom, -25000);
    EXPECT_FALSE(UnterschriftDrucken);
}

TEST(DruckerMitUnterschriftTest, ExactDeviceNamesOnly)
{
    const std::string zeile = "C:\\sig.bmp\xbfLaser 12\xbfPDF";
    EXPECT_TRUE(DruckerMitUnterschrift(zeile, "Laser 12"));
    EXPECT_TRUE(DruckerMitUnterschrift(zeile, "PDF"));
    EXPECT_FALSE(DruckerMitUnterschrift(zeile, "Laser 1"));
    EXPECT_FALSE(DruckerMitUnterschrift("\xbfPDF", "PDF")); // at position 0: no bitmap path before it
}

class PageBaseTest : public ::testing::Test {
protected:
    PageBaseTest() : seite(107)
    {
        ordner = umgebung.root() / "zwischenablage";
        std::filesystem::create_directories(ordner);
        CVirtPropertyPage::SetZwischenablageOrdner(ordner);
        EXPECT_TRUE(seite.create(nullptr));
    }
    EditorUmgebung umgebung;
    platform::ModalScript script;
    std::filesystem::path ordner;
    CVirtPropertyPage seite;
};

TEST_F(PageBaseTest, ColoursKeepAndReplaceTheirBrush)
{
    seite.MarkRot(40302, true);
    const int pinsel = seite.FarbEintrag(40302)->pinselNummer;
    seite.ClearFarbe(40302);
    EXPECT_FALSE(seite.GetFarbe(40302).has_value());
    seite.MarkRot(40302, true);
    EXPECT_EQ(seite.FarbEintrag(40302)->pinselNummer, pinsel);
    seite.MarkOrange(40302, true);
    EXPECT_NE(seite.FarbEintrag(40302)->pinselNummer, pinsel);
    EXPECT_EQ(seite.GetFarbe(40302), kOrange);
    seite.SetOrClearFarbe(40302, -1);
    EXPECT_FALSE(seite.GetFarbe(40302).has_value());
    seite.ClearFarbe(40402); // no entry: nothing
    EXPECT_EQ(seite.FarbEintrag(40402), nullptr);
}

TEST_F(PageBaseTest, LimitChecksTreatLimitsAsInside)
{
    struct Fall {
        const char* text;
        std::optional<COLORREF> farbe;
    };
    const Fall faelle[] = {
        {"1,0", std::nullopt}, {"2.0", std::nullopt}, {"0,99", kRot}, {"2,01", kOrange}, {"", std::nullopt}};
    for (const Fall& f : faelle) {
        seite.setItemText(40302, f.text);
        seite.CheckGrenzwerteRotOrange(40302, std::nullopt, 1.0, 2.0);
        EXPECT_EQ(seite.GetFarbe(40302), f.farbe) << f.text;
    }
    seite.CheckGrenzwerteRot(40402, std::string("3"), 1.0, 2.0);
    EXPECT_EQ(seite.GetFarbe(40402), kRot);
}

TEST_F(PageBaseTest, ClipboardFilesByCodeAndName)
{
    std::vector<std::string> zeilen{"", "", "1.5"};
    EXPECT_EQ(seite.WriteZwischenablage(zeilen, std::string("Proctor")), 0);
    EXPECT_TRUE(std::filesystem::exists(ordner / "proctor.dza"));
    std::vector<std::string> gelesen;
    EXPECT_EQ(seite.ReadZwischenablage(3, gelesen, std::string("proctor")), 1);
    EXPECT_EQ(gelesen[2], "1,5");
    EXPECT_TRUE(script.records().empty());

    script.answerMessageBox(IDOK).answerMessageBox(IDOK);
    EXPECT_EQ(seite.ReadZwischenablage(3, gelesen, std::string("fehlt")), 2);
    EXPECT_EQ(seite.ReadZwischenablage(9, gelesen, std::string("proctor")), 4);
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[0].text, pages::base::kZwischenablageLeer);
    EXPECT_EQ(script.records()[0].caption, "Zwischenablage");
    EXPECT_EQ(script.records()[0].type, unsigned(platform::MB_OK | platform::MB_ICONEXCLAMATION));

    CVirtPropertyPage::SetZwischenablageOrdner(umgebung.root() / "fehlt");
    EXPECT_EQ(seite.WriteZwischenablage(zeilen, std::string("x")), 2);
    EXPECT_TRUE(script.failures().empty());
}

// A clipboard file that cannot be written in its folder (here its name is taken by a folder; a
// full disk or a folder without the right to write fail alike) is said with its reason: the file
// a paste reads would otherwise still hold what was copied before, taken for these values.
TEST_F(PageBaseTest, AClipboardFileThatCannotBeWrittenIsSaid)
{
    std::filesystem::create_directories(ordner / "proctor.dza");
    std::vector<std::string> zeilen{"", "", "1.5"};
    script.answerMessageBox(IDOK);
    EXPECT_EQ(seite.WriteZwischenablage(zeilen, std::string("Proctor")), 2);
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].text,
              std::string(pages::base::kZwischenablageNichtGeschrieben) + common::kGrundOrdner);
    EXPECT_EQ(script.records()[0].caption, "Zwischenablage");
    EXPECT_EQ(script.records()[0].type, unsigned(platform::MB_OK | platform::MB_ICONEXCLAMATION));
    const auto eintraege = std::distance(std::filesystem::directory_iterator(ordner), {});
    EXPECT_EQ(eintraege, 1); // no temporary file left beside it
    EXPECT_TRUE(script.failures().empty());
}

// A hand-over action other than "NEUANLAGE" opens the protocol as an existing one; its changes
// are saved as those of one (overwritten with "AENDERN"), and a close asks before it drops them.
TEST_F(EditorSaveTest, OtherHandOverActionSavesAsAnOpenedProtocol)
{
    for (const char* aktion : {"", "aendern"}) {
        SCOPED_TRACE(aktion);
        LorAttrappe lor;
        start(aktion);
        aendern();
        speichernWahl(IDCANCEL);
        view().command(103);
        EXPECT_TRUE(frame().isVisible());
        speichernWahl(kIdAenderungenSpeichern);
        script.answerMessageBox(IDYES).answerMessageBox(IDOK);
        EXPECT_TRUE(view().Speichern());
        EXPECT_EQ(lor.letzteAktion(), kAendern);
        EXPECT_TRUE(script.failures().empty());
        editor.reset();
    }
}

} // namespace
} // namespace editor
