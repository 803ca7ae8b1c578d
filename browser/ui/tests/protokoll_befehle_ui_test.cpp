#include "browser/protokoll_befehle.h"
#include "browser/tests/browser_test_support.h"
#include "browser/tests/spalten_titel.h"
#include "browser/ui/import_dlg.h"
#include "browser/ui/protokoll_dialoge.h"
#include "browser/ui/tests/browser_liste_fixture.h"
#include "browser/ui/versuche_view.h"
#include "common/lock_line.h"
#include "common/massnahmen_datei.h"
#include "common/protokoll_aktion.h"
#include "common/protokoll_uebergabe.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "common/testsupport/prozesse.h"
#include "common/text_helpers.h"
#include "common/ui/massnahmen_baum_dlg.h"
#include "common/ui/protokollnummer_dlg.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/text.h"
#include "platform/xml/xml_document.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

// The browser's commands that change protocols through the overview, remember numbers, export
// measurements and import protocols, driven headless; a fake overview answers and forwards.
namespace browser::ui {
namespace {

using browser::testing::readBytes;
using browser::testing::writeBytes;
using V = std::vector<std::string>;

class ProtokollBefehleTest : public BrowserListeTest {
protected:
    void SetUp() override
    {
        starte();
        script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
        // The overview: answers, and forwards an applied action before the send returns.
        view->SetAktionsSender([this](const std::string& text) -> std::optional<int> {
            gesendet.push_back(text);
            if (antwort && *antwort == common::kAktionAngewendet)
                view->ApplyProtokollAktion(text);
            return antwort;
        });
    }
    void sperre(const std::string& id)
    {
        writeBytes(umgebung.lock() / "p" / id, "[ID=" + id + "][computer=" + common::GetRechnerName() + "]");
        view->ScanProtokollLocks();
    }
    void waehleMehrere(const V& ids)
    {
        protokolle->clearSelection();
        for (const auto& id : ids)
            protokolle->topLevelItem(zeile(id))->setSelected(true);
    }
    static std::string kind(const std::string& text, const char* name)
    {
        platform::XmlDocument xml;
        if (!xml.setDoc(text) || !xml.findElem("protokoll_aktion") || !xml.findChildElem(name))
            return "?";
        return name == std::string("protokoll") ? xml.getChildSubDoc() : xml.getChildData();
    }
    std::string protNrn() const { return readBytes(umgebung.runtime() / "protNrn.240131093015"); }
    void tab(int t)
    {
        view->control<platform::TabControl>(1000)->setCurSel(t);
        view->SwitchTab();
    }

    std::vector<std::string> gesendet;
    std::optional<int> antwort = common::kAktionAngewendet;
};

TEST_F(ProtokollBefehleTest, DeleteSendsTheRowsInListOrderAndTheListsFollowTheForwardedAction)
{
    // The refusals.
    protokolle->clearSelection();
    script.answerMessageBox(platform::IDOK);
    view->command(kIdLoeschen);
    sperre("PA");
    waehle("PA");
    script.answerMessageBox(platform::IDOK);
    view->command(kIdLoeschenKontext);
    waehleMehrere({"PA", "PB1"});
    script.answerMessageBox(platform::IDOK);
    view->DeleteProtokolle();
    ASSERT_EQ(script.records().size(), 3u);
    EXPECT_EQ(script.records()[0].caption, cp1252<"Löschen">);
    EXPECT_EQ(script.records()[0].text, kKeinProtokollGewaehlt);
    EXPECT_EQ(script.records()[1].caption, cp1252<"Protokoll löschen">);
    EXPECT_EQ(script.records()[1].text, kLoeschenGesperrt);
    EXPECT_NE(script.records()[2].text.find("Mindestens eines der markierten Protokolle"), std::string::npos);
    EXPECT_TRUE(gesendet.empty());

    // Three selected, one opened in an editor while the question is shown.
    waehleMehrere({"M1", "M2", "PD"});
    std::vector<std::string> liste;
    for (int row = 0; row < protokolle->getItemCount(); ++row)
        if (protokolle->topLevelItem(row)->isSelected())
            liste.push_back(view->ProtokollListe().GetZeilensatz(row)->id);
    script.answerMessageBox(platform::IDNO);
    view->DeleteProtokolle();
    EXPECT_TRUE(gesendet.empty());
    // The question counts three; while it is shown M2 is opened in an editor.
    script.answerMessageBox(platform::IDYES);
    writeBytes(umgebung.lock() / "p" / "M2", "[ID=M2][computer=" + common::GetRechnerName() + "]");
    view->DeleteProtokolle();
    ASSERT_EQ(script.records().size(), 5u);
    EXPECT_EQ(script.records()[4].text, LoeschenFrage(3));
    EXPECT_EQ(script.records()[4].type, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    ASSERT_EQ(gesendet.size(), 1u);
    std::string erwartet;
    for (const auto& id : liste)
        if (id != "M2")
            erwartet += "[" + id + "]";
    EXPECT_EQ(kind(gesendet[0], "aktion"), "LOESCHEN");
    EXPECT_EQ(kind(gesendet[0], "protokoll_IDs"), erwartet);
    EXPECT_EQ(zeile("M1"), -1);
    EXPECT_EQ(zeile("PD"), -1);
    EXPECT_NE(zeile("M2"), -1);
    EXPECT_EQ(messungsZeilen(), (V{"M2/1", "M3/1"}));
}

TEST_F(ProtokollBefehleTest, DeleteAndMoveThatTheOverviewRefusesAreReported)
{
    const auto verschieben = [this](bool meldung) {
        script.answerDialog([](platform::Dialog& d) {
            EXPECT_TRUE(static_cast<common::ui::CMassnahmenBaumDlg&>(d).SelectTitel("0"));
            d.command(platform::IDOK);
            return platform::IDOK;
        });
        if (meldung)
            script.answerMessageBox(platform::IDOK);
        view->MoveProtokolle();
    };
    const std::string nichtGespeichert = kAenderungNichtUebernommen;
    // The measure file is held by another workstation: the rows stay and the user is told why;
    // a refusal without a reason is told as such.
    antwort = common::SchreibfehlerAntwort(EBUSY);
    waehle("M1");
    script.answerMessageBox(platform::IDYES).answerMessageBox(platform::IDOK);
    view->DeleteProtokolle();
    antwort = common::kAktionNichtAngewendet;
    verschieben(true);
    ASSERT_EQ(gesendet.size(), 2u);
    EXPECT_EQ(kind(gesendet[1], "aktion"), "VERSCHIEBEN");
    EXPECT_EQ(kind(gesendet[1], "protokoll_IDs"), "[M1]");
    // The records: question, refusal, title dialog, refusal.
    ASSERT_EQ(script.records().size(), 4u);
    EXPECT_EQ(script.records()[1].text,
              nichtGespeichert +
                  "\n\nGrund: Die Datei ist gerade von einem anderen Programm oder Arbeitsplatz gesperrt.");
    EXPECT_EQ(script.records()[3].text, nichtGespeichert);
    EXPECT_NE(zeile("M1"), -1);

    // The chosen title was removed in the overview meanwhile: the user is told to choose another.
    antwort = common::kAktionTitelFehlt;
    verschieben(true);
    ASSERT_EQ(script.records().size(), 6u);
    EXPECT_EQ(script.records()[5].text, kAenderungTitelFehlt);
    EXPECT_NE(zeile("M1"), -1);

    // Not running (the frame has said so) or taken over: nothing more is said.
    antwort = std::nullopt;
    waehle("M2");
    verschieben(false);
    antwort = common::kAktionAngewendet;
    script.answerMessageBox(platform::IDYES);
    view->DeleteProtokolle();
    EXPECT_EQ(gesendet.size(), 5u);
    EXPECT_EQ(script.records().size(), 8u); // the dialog and the question only
    EXPECT_EQ(zeile("M2"), -1);
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokollBefehleTest, MoveLeavesOutProtocolsOpenedWhileTheTitleDialogWasShown)
{
    waehleMehrere({"M1", "M2"});
    script.answerDialog([this](platform::Dialog& d) {
        writeBytes(umgebung.lock() / "p" / "M2", "[ID=M2][computer=" + common::GetRechnerName() + "]");
        EXPECT_TRUE(static_cast<common::ui::CMassnahmenBaumDlg&>(d).SelectTitel("0"));
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view->MoveProtokolle();
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(kind(gesendet[0], "titel_ID"), "0");
    EXPECT_EQ(kind(gesendet[0], "protokoll_IDs"), "[M1]");
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokollBefehleTest, NewNumberTakesTheOldOnesPlaceOnlyWhenTheOverviewTookItOver)
{
    writeBytes(umgebung.runtime() / "protNrn.240131093015", "[0020-]\n[0021-]\n[0022-]\n");
    app->Protokolle().FindProtokoll("M1")->SetProtokollNr("0020-"); // the stored form
    const auto nummer = [this](const std::string& text) {
        script.answerDialog([text](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), 5110);
            d.setItemText(11003, text);
            d.command(platform::IDOK);
            return platform::IDOK;
        });
    };
    // lor does not take it over: the browser's record stays, the new number is given back.
    antwort = common::kAktionNichtAngewendet;
    waehle("M1");
    nummer("0042");
    script.answerMessageBox(platform::IDOK);
    view->command(kIdProtokollnummer);
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(kind(gesendet[0], "aktion"), "AENDERN");
    EXPECT_NE(kind(gesendet[0], "protokoll").find("0042-"), std::string::npos);
    EXPECT_EQ(app->Protokolle().FindProtokoll("M1")->GetProtokollNr(), "0020-");
    EXPECT_EQ(protNrn(), "[0020-]\r\n[0021-]\r\n[0022-]\r\n");
    // lor not running (the frame has said so): the same without a second message.
    antwort = std::nullopt;
    nummer("0043");
    view->command(kIdProtokollnummer);
    EXPECT_EQ(protNrn(), "[0020-]\r\n[0021-]\r\n[0022-]\r\n");
    // Carried by a protocol another workstation saved meanwhile: said so, and it stays taken.
    antwort = common::kAktionNummerVergeben;
    nummer("0045");
    script.answerMessageBox(platform::IDOK);
    view->command(kIdProtokollnummer);
    EXPECT_NE(script.records().back().text.find(common::ui::kNummerVergeben), std::string::npos);
    EXPECT_EQ(app->Protokolle().FindProtokoll("M1")->GetProtokollNr(), "0020-");
    EXPECT_EQ(protNrn(), "[0020-]\r\n[0021-]\r\n[0022-]\r\n[0045-]\r\n");

    // Taken over: the list shows the forwarded number, the new number replaces the old one.
    antwort = common::kAktionAngewendet;
    nummer("0044");
    view->command(kIdProtokollnummer);
    EXPECT_EQ(app->Protokolle().FindProtokoll("M1")->GetProtokollNr(), "0044-");
    EXPECT_EQ(protokolle->getItemText(zeile("M1"), 11), "1234-0044-");
    EXPECT_EQ(protNrn(), "[0021-]\r\n[0022-]\r\n[0044-]\r\n[0045-]\r\n");

    // Opened in an editor while the dialog was shown: refused, the number given back.
    waehle("M3");
    script.answerDialog([this](platform::Dialog& d) {
        writeBytes(umgebung.lock() / "p" / "M3", "[ID=M3][computer=" + common::GetRechnerName() + "]");
        d.setItemText(11003, "0050");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    script.answerMessageBox(platform::IDOK);
    view->command(kIdProtokollnummer);
    EXPECT_EQ(gesendet.size(), 4u);
    EXPECT_EQ(protNrn(), "[0021-]\r\n[0022-]\r\n[0044-]\r\n[0045-]\r\n");

    // In use: refused, nothing sent.
    sperre("M2");
    waehle("M2");
    script.answerMessageBox(platform::IDOK);
    view->command(kIdProtokollnummer);
    EXPECT_EQ(script.records().back().text, kVorherSchliessen);
    EXPECT_EQ(gesendet.size(), 4u);
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokollBefehleTest, NewNumberPassesOverANumberAnotherWorkstationSavedMeanwhile)
{
    // This workstation's overview wrote the side file; an editor of another workstation that
    // outlived its browser has since saved "0042-" into the measure file.
    writeBytes(umgebung.runtime() / "protNrn.240131093015", "[0020-]\n[0021-]\n[0022-]\n");
    app->Protokolle().FindProtokoll("M1")->SetProtokollNr("0020-");
    common::CProtokoll fremd;
    ASSERT_TRUE(fremd.Init("X9", "0", "1001"));
    fremd.SetProtokollNr("0042-");
    std::string bytes;
    ASSERT_TRUE(common::appendSatzBytes(bytes, common::kSatzProtokoll, fremd.WriteXml()));
    writeBytes(umgebung.massnahmen() / "test.lor", bytes);
    waehle("M1");
    script.answerDialog([](platform::Dialog& d) {
        d.setItemText(11003, "0042");
        d.command(platform::IDOK);
        return platform::IDCANCEL;
    });
    script.answerMessageBox(platform::IDOK);
    view->command(kIdProtokollnummer);
    EXPECT_TRUE(gesendet.empty());
    const auto& records = script.records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const auto& r) { return r.text == common::ui::kNummerVergeben; }));
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokollBefehleTest, ALockLeftByAKilledEditorKeepsNoCommandFromItsProtocol)
{
    const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
    if (ich.maschine.empty())
        GTEST_SKIP() << "no machine id: no lock can be told to be this machine's";
    // The lock of an editor of this machine killed since the last scan: the row shows it in use,
    // but no editor holds the protocol, so there is nothing the user could close first.
    const auto toterLock = [&](const std::string& id) {
        writeBytes(umgebung.lock() / "p" / id, testsupport::toteSperrzeile({{"ID", id}}));
    };
    for (const char* id : {"M1", "M2", "M3"})
        sperre(id);
    for (const char* id : {"M1", "M2", "M3"})
        toterLock(id);
    ASSERT_TRUE(view->ProtokollListe().GetZeilensatz(zeile("M2"))->offen);

    waehle("M2");
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), 5110);
        d.setItemText(11003, "0042");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view->command(kIdProtokollnummer);
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(kind(gesendet[0], "aktion"), "AENDERN");

    waehle("M3");
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_TRUE(static_cast<common::ui::CMassnahmenBaumDlg&>(d).SelectTitel("0"));
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view->MoveProtokolle();
    ASSERT_EQ(gesendet.size(), 2u);
    EXPECT_EQ(kind(gesendet[1], "protokoll_IDs"), "[M3]");

    waehle("M1");
    script.answerMessageBox(platform::IDYES);
    view->DeleteProtokolle();
    ASSERT_EQ(gesendet.size(), 3u);
    EXPECT_EQ(kind(gesendet[2], "protokoll_IDs"), "[M1]");
    // The dialogs and the question only: no refusal.
    EXPECT_EQ(script.records().size(), 3u);
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokollBefehleTest, TestDateDialogAndCommand)
{
    struct Fall {
        std::string gespeichert;
        std::optional<QDate> picken;
        std::optional<std::string> gesendet; // the date sent, none when nothing is sent
        QDate angezeigt;
    };
    const QDate heute = QDate::currentDate();
    const Fall faelle[] = {
        {"20240229", QDate(2025, 3, 3), "20250303", QDate(2024, 2, 29)},
        {"20240229", std::nullopt, std::nullopt, QDate(2024, 2, 29)},            // unchanged: nothing sent
        {"20230229", std::nullopt, std::nullopt, heute},                         // no date, nothing picked
        {"20230229", QDate(2024, 1, 2), "20240102", heute},                      // no date, one picked
        {"2024", std::nullopt, heute.toString("yyyyMMdd").toStdString(), heute}, // short: today
        {"01500101", std::nullopt, std::nullopt, heute},                         // before the picker's first day
        {"01500101", QDate(2024, 1, 2), "20240102", heute},
    };
    for (const Fall& f : faelle) {
        gesendet.clear();
        common::CProtokoll* p = app->Protokolle().FindProtokoll("M3");
        p->SetPruefdatum(f.gespeichert);
        waehle("M3");
        script.answerDialog([&f](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), 152);
            auto* picker = d.control<platform::DateTimePickerControl>(1033);
            EXPECT_EQ(picker->getTime()->date(), f.angezeigt) << f.gespeichert;
            EXPECT_EQ(static_cast<CPruefdatumAendernDlg&>(d).m_gueltig, f.gespeichert != "20230229");
            if (f.picken)
                picker->editor()->setDate(*f.picken);
            d.command(platform::IDOK);
            return platform::IDOK;
        });
        view->command(kIdPruefdatum);
        if (!f.gesendet) {
            EXPECT_TRUE(gesendet.empty()) << f.gespeichert;
            continue;
        }
        ASSERT_EQ(gesendet.size(), 1u) << f.gespeichert;
        common::CProtokoll empfangen;
        ASSERT_TRUE(empfangen.ReadXml(kind(gesendet[0], "protokoll")));
        EXPECT_EQ(empfangen.GetPruefdatum(), *f.gesendet);
        EXPECT_EQ(app->Protokolle().FindProtokoll("M3")->GetPruefdatum(), *f.gesendet); // forwarded
    }
    // A stored text that is no date, and only a year typed, not yet left, when OK is pressed:
    // the year shown is the one sent.
    gesendet.clear();
    app->Protokolle().FindProtokoll("M3")->SetPruefdatum("20230229");
    script.answerDialog([](platform::Dialog& d) {
        auto* picker = d.control<platform::DateTimePickerControl>(1033);
        picker->editor()->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(picker->editor(), QStringLiteral("24"));
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view->command(kIdPruefdatum);
    ASSERT_EQ(gesendet.size(), 1u);
    {
        common::CProtokoll empfangen;
        ASSERT_TRUE(empfangen.ReadXml(kind(gesendet[0], "protokoll")));
        const QDate erwartet(2024, heute.month(), std::min(heute.day(), QDate(2024, heute.month(), 1).daysInMonth()));
        EXPECT_EQ(empfangen.GetPruefdatum(), erwartet.toString("yyyyMMdd").toStdString());
    }
    // Cancel changes nothing.
    gesendet.clear();
    script.answerDialog([](platform::Dialog&) { return platform::IDCANCEL; });
    view->command(kIdPruefdatum);
    EXPECT_TRUE(gesendet.empty());
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokollBefehleTest, DateAndNumberChangesGoOutOnTheProtocolAsTheMeasureFileHoldsIt)
{
    // Another workstation has saved M3 since this browser read it: the measure file beside the
    // working copy holds the newer record last.
    const std::filesystem::path datei = umgebung.fixture.pfad().parent_path() / "test.lor";
    std::filesystem::copy_file(umgebung.fixture.pfad(), datei);
    common::CProtokoll neuer = *app->Protokolle().FindProtokoll("M3");
    neuer.SetDaten(neuer.GetDatenAllgemein(), "{von Rechner B}");
    {
        common::CMassnahmenDatei d;
        d.SetPfad(datei);
        ASSERT_TRUE(d.OpenWrite());
        ASSERT_GE(d.AppendSatz(common::kSatzProtokoll, neuer.WriteXml()), 0);
        d.Close();
    }
    const auto gesendetesProtokoll = [this] {
        common::CProtokoll p;
        EXPECT_TRUE(p.ReadXml(kind(gesendet.back(), "protokoll")));
        return p;
    };
    waehle("M3");
    script.answerDialog([](platform::Dialog& d) {
        d.control<platform::DateTimePickerControl>(1033)->editor()->setDate(QDate(2025, 3, 3));
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view->command(kIdPruefdatum);
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(gesendetesProtokoll().GetDatenSpeziell(), "{von Rechner B}");
    EXPECT_EQ(gesendetesProtokoll().GetPruefdatum(), "20250303");
    EXPECT_EQ(app->Protokolle().FindProtokoll("M3")->GetDatenSpeziell(), "{von Rechner B}"); // forwarded

    // Without a readable measure file the held record goes out.
    std::filesystem::remove(datei);
    app->Protokolle().FindProtokoll("M3")->SetDaten(neuer.GetDatenAllgemein(), "{gehalten}");
    script.answerDialog([](platform::Dialog& d) {
        d.setItemText(11003, "0077");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view->command(kIdProtokollnummer);
    ASSERT_EQ(gesendet.size(), 2u);
    EXPECT_EQ(gesendetesProtokoll().GetDatenSpeziell(), "{gehalten}");
    EXPECT_NE(gesendetesProtokoll().GetProtokollNr().find("0077"), std::string::npos);
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokollBefehleTest, AFileNoteTakesNewNumberAndDateIntoWhatItPrints)
{
    // A note prints number and date from the print data its page wrote (field 4, items 3, 4).
    common::CProtokoll notiz;
    (void)notiz.Init("N1", "0", "1020");
    notiz.SetPruefunterartKuerzel("AN");
    notiz.SetDaten("{|Aktennotiz}{||||||||0006-AN|20240322}{|}",
                   "{}{}{|1|2|3}{}{|Betreff|hier|0006-AN|20240322|Bearbeiter|Text}{}");
    view->ApplyProtokollAktion(
        BuildProtokollAktion(app->Protokolle().GetMassnahmeninfo("massnahme_ID"), common::kAktionNeuanlage, notiz));
    ASSERT_GE(zeile("N1"), 0);
    const auto druckdaten = [this] {
        common::CProtokoll p;
        EXPECT_TRUE(p.ReadXml(kind(gesendet.back(), "protokoll")));
        return common::GetDatenFeld(p.GetDatenSpeziell(), 4);
    };
    waehle("N1");
    script.answerDialog([](platform::Dialog& d) {
        d.setItemText(11003, "0009");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view->command(kIdProtokollnummer);
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(druckdaten(), "|Betreff|hier|0009-AN|20240322|Bearbeiter|Text");
    script.answerDialog([](platform::Dialog& d) {
        d.control<platform::DateTimePickerControl>(1033)->editor()->setDate(QDate(2024, 4, 2));
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view->command(kIdPruefdatum);
    ASSERT_EQ(gesendet.size(), 2u);
    EXPECT_EQ(druckdaten(), "|Betreff|hier|0009-AN|20240402|Bearbeiter|Text");
    EXPECT_EQ(app->Protokolle().FindProtokoll("N1")->GetPruefdatum(), "20240402");
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokollBefehleTest, MenuOffersNumberAndDateForExactlyOneRow)
{
    protokolle->clearSelection();
    EXPECT_FALSE(view->isCommandEnabled(kIdProtokollnummer));
    EXPECT_FALSE(view->isCommandEnabled(kIdPruefdatum));
    waehle("M1");
    EXPECT_TRUE(view->isCommandEnabled(kIdProtokollnummer));
    EXPECT_TRUE(view->isCommandEnabled(kIdPruefdatum));
    waehleMehrere({"M1", "M2"});
    EXPECT_FALSE(view->isCommandEnabled(kIdPruefdatum));
    EXPECT_TRUE(view->isCommandEnabled(kIdLoeschen));
    EXPECT_TRUE(view->isCommandEnabled(kIdImportieren));
    EXPECT_FALSE(view->isCommandEnabled(kIdMessungenExportieren));
    tab(1);
    EXPECT_FALSE(view->isCommandEnabled(kIdLoeschen));
    EXPECT_FALSE(view->isCommandEnabled(kIdImportieren));
    EXPECT_TRUE(view->isCommandEnabled(kIdMessungenExportieren));
    EXPECT_TRUE(view->isCommandEnabled(kIdLoeschenKontext));
    EXPECT_TRUE(view->isCommandEnabled(kIdNummernMerken));
}

// Opened for title B alone (the overview's F10): no chosen title to import into.
class EinTitelAlleinTest : public BrowserListeTest {
protected:
    void SetUp() override { starte("B", true, true); }
};

TEST_F(EinTitelAlleinTest, ImportIsNotOfferedWithoutATargetTitle)
{
    ASSERT_TRUE(app->Protokolle().GetErstenGewaehltenTitel().empty());
    EXPECT_TRUE(view->isCommandEnabled(kIdLoeschen));
    EXPECT_FALSE(view->isCommandEnabled(kIdImportieren));
    script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
    view->command(kIdImportieren); // no dialog
    EXPECT_TRUE(script.records().empty());
}

TEST_F(ProtokollBefehleTest, RememberedNumbersOnePerProtocol)
{
    const auto datei = umgebung.runtime() / common::ProtNrFuerAktennotizName();
    // Nothing selected: the message, the file stays as it was.
    writeBytes(datei, "alt");
    protokolle->clearSelection();
    script.answerMessageBox(platform::IDOK);
    view->command(kIdNummernMerken);
    EXPECT_EQ(script.records().back().caption, kKeineAuswahlMerkenTitel);
    EXPECT_EQ(readBytes(datei), "alt");

    // Protocols tab: in list order.
    waehleMehrere({"M1", "M3"});
    std::string erwartet;
    for (int row = 0; row < protokolle->getItemCount(); ++row)
        if (protokolle->topLevelItem(row)->isSelected())
            erwartet +=
                "\r\n[" +
                app->Protokolle().FindProtokoll(view->ProtokollListe().GetZeilensatz(row)->id)->GetProtokollNr() + "]";
    script.answerMessageBox(platform::IDOK);
    view->command(kIdNummernMerken);
    EXPECT_EQ(readBytes(datei), erwartet);
    EXPECT_EQ(script.records().back().text, GemerktMeldung(2));
    EXPECT_EQ(script.records().back().type, platform::MB_OK | platform::MB_ICONINFORMATION);

    // Measurements tab: M1's two measurements give one number.
    tab(1);
    messungen->clearSelection();
    for (int row = 0; row < messungen->getItemCount(); ++row)
        if (view->MessungsListe().GetZeilensatz(row)->id == "M1")
            messungen->topLevelItem(row)->setSelected(true);
    script.answerMessageBox(platform::IDOK);
    view->command(kIdNummernMerken);
    EXPECT_EQ(readBytes(datei), "\r\n[0020]");
    EXPECT_TRUE(script.allAnswered());
}

// A file that cannot be written says so, with the folder's umlauts as the file system names them
// (UTF-8) shown in the program's own characters.
TEST_F(ProtokollBefehleTest, RememberedNumbersThatCannotBeWrittenNameTheFile)
{
    const std::string datenpfad = common::g_pfade.m_datenpfad;
    const std::filesystem::path daten = umgebung.runtime().parent_path() / "Pr\xc3\xbc"
                                                                           "fstelle";
    std::filesystem::create_directories(daten / "runtime" / common::ProtNrFuerAktennotizName());
    common::g_pfade.m_datenpfad = daten.string();
    waehleMehrere({"M1"});
    script.answerMessageBox(platform::IDOK);
    view->command(kIdNummernMerken);
    common::g_pfade.m_datenpfad = datenpfad;
    const platform::ModalRecord& r = script.records().back();
    EXPECT_EQ(r.caption, "Protokollnummern merken");
    EXPECT_EQ(r.text.rfind(kNummernNichtGemerkt + platform::nativeToCp1252(daten.string()) + "/runtime/", 0), 0u)
        << r.text;
    EXPECT_EQ(r.type, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

TEST_F(ProtokollBefehleTest, ExportToClipboardAndFile)
{
    common::SetDezimaltrenner(',');
    tab(1);
    messungen->clearSelection();
    // Ctrl+E and the command with nothing selected: nothing happens.
    QKeyEvent leer(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::sendEvent(messungen, &leer);
    EXPECT_TRUE(script.records().empty());

    const int row = view->MessungsListe().FindZeile("M1", "2");
    messungen->topLevelItem(row)->setSelected(true);
    messungen->topLevelItem(view->MessungsListe().FindZeile("M3", "1"))->setSelected(true);
    platform::setClipboardText("vorher");
    QKeyEvent kopieren(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(messungen, &kopieren);
    const std::string ablage = platform::clipboardText();
    const V zeilen{common::GetToken(ablage, '\n', 0), common::GetToken(ablage, '\n', 1)};
    ASSERT_EQ(common::CountTokens(ablage, '\n'), 2) << ablage;
    for (const std::string& z : zeilen) {
        EXPECT_EQ(z.find('|'), std::string::npos);
        EXPECT_EQ(common::CountTokens(z, '\t'), 26) << z;
    }
    const std::string m1 = zeilen[0].rfind("1234-0020", 0) == 0 ? zeilen[0] : zeilen[1];
    EXPECT_EQ(m1.rfind("1234-0020\t05.01.2024\tDamm\t0+300\t", 0), 0u) << m1;

    // The file: the stored forms, quoted rows, CR LF; the command through the save dialog.
    const auto datei = umgebung.root() / "export.messungen";
    script.answerFile(datei);
    view->command(kIdMessungenExportieren);
    const std::string text = readBytes(datei);
    ASSERT_EQ(common::CountTokens(text, '\n'), 3) << text; // two lines and the empty rest
    EXPECT_NE(text.find("\"1234-0020|20240105|Damm|0+300|"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "|\"\r\n");

    // A file that cannot be written is said, its name as the screen shows text (the file system
    // names it in UTF-8).
    script.answerFile(umgebung.root() / "fehlt M\u00fcller" / "x.messungen");
    script.answerMessageBox(platform::IDOK);
    QKeyEvent datei2(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
    QCoreApplication::sendEvent(messungen, &datei2);
    EXPECT_EQ(script.records().back().text.rfind(kExportFehler, 0), 0u);
    EXPECT_NE(script.records().back().text.find(cp1252<"fehlt Müller/x.messungen">), std::string::npos)
        << script.records().back().text;
    EXPECT_TRUE(script.allAnswered());
    common::SetDezimaltrenner('.');
}

// A protocol that carries one running number twice (a file of an older program, or edited by
// hand): Ctrl+C, Ctrl+E and the summary sheet give each measurement the list shows once, in the
// list's order, and a row gives the measurement it shows however the list is sorted.
class DoppelteNummerTest : public ProtokollBefehleTest {
protected:
    void SetUp() override
    {
        umgebung.fixture.addMitMessungen("D", "B", "1001", "Damm|0+999|S|links|||||0030|20240110",
                                         {{"1", "0+200"}, {"0", "0+220"}, {"1", "0+250"}});
        ProtokollBefehleTest::SetUp();
    }
    // The station of each line (the first field being the protocol number, its fourth).
    static V stationen(const std::string& text, char zeilen, char felder)
    {
        V r;
        for (int i = 0; i < common::CountTokens(text, zeilen); ++i)
            if (const std::string z = common::GetToken(text, zeilen, i); !z.empty())
                r.push_back(common::GetToken(z, felder, 3));
        return r;
    }
    void taste(Qt::Key key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(messungen, &e);
    }
};

TEST_F(DoppelteNummerTest, EachListedMeasurementIsExportedAndPrintedOnceInListOrder)
{
    common::SetDezimaltrenner(',');
    tab(1);
    const auto datei = umgebung.root() / "export.messungen";
    for (const int sortierung : {4, 104}) { // by station, ascending and descending
        view->MessungsListe().SortItems(sortierung);
        SCOPED_TRACE(sortierung);
        messungen->clearSelection();
        V gezeigt;
        for (int row = 0; row < messungen->getItemCount(); ++row)
            if (view->MessungsListe().GetZeilensatz(row)->id == "D") {
                messungen->topLevelItem(row)->setSelected(true);
                gezeigt.push_back(messungen->getItemText(row, 4));
            }
        ASSERT_EQ(gezeigt.size(), 3u);
        taste(Qt::Key_C);
        EXPECT_EQ(stationen(platform::clipboardText(), '\n', '\t'), gezeigt);
        script.answerFile(datei);
        taste(Qt::Key_E);
        EXPECT_EQ(stationen(readBytes(datei), '\n', '|'), gezeigt);
        view->CollectMessungenDruck();
        V gedruckt;
        for (int i = 0; i < view->MessungsDruck().GetZeilenAnzahl(); ++i)
            gedruckt.push_back(common::GetToken(view->MessungsDruck().GetZeile(i), '|', 3));
        EXPECT_EQ(gedruckt, gezeigt);
    }
    // The second measurement of running number 1 alone.
    messungen->clearSelection();
    for (int row = 0; row < messungen->getItemCount(); ++row)
        if (messungen->getItemText(row, 4) == "0+250")
            messungen->topLevelItem(row)->setSelected(true);
    taste(Qt::Key_C);
    EXPECT_EQ(stationen(platform::clipboardText(), '\n', '\t'), V{"0+250"});
    EXPECT_TRUE(script.allAnswered());
    common::SetDezimaltrenner('.');
}

// "Alles markieren" leaves the focus in the list. Ctrl+C and Ctrl+E export wherever the focus is
// while the measurements tab is current (marked text in a text field is copied as such); on the
// protocols tab Ctrl+E exports nothing.
TEST_F(ProtokollBefehleTest, ExportKeysWorkWhereverTheFocusIsOnTheMeasurementsTab)
{
    QWidget* fenster = app->GetMainFrame();
    QApplication::setActiveWindow(fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    const auto taste = [](QWidget* ziel, Qt::Key k) {
        ziel->setFocus();
        QKeyEvent druck(QEvent::KeyPress, k, Qt::ControlModifier);
        QCoreApplication::sendEvent(ziel, &druck);
    };
    tab(1);
    QWidget* knopf = view->Page3().item(1060);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), messungen);
    const int zeilen = messungen->getItemCount();
    ASSERT_GT(zeilen, 1);
    for (QWidget* ziel : {knopf, view->item(1000), view->Page3().item(1051), static_cast<QWidget*>(messungen)}) {
        SCOPED_TRACE(ziel->metaObject()->className());
        platform::setClipboardText("vorher");
        taste(ziel, Qt::Key_C);
        EXPECT_EQ(common::CountTokens(platform::clipboardText(), '\n'), zeilen);
    }
    const auto datei = umgebung.root() / "tasten.messungen";
    script.answerFile(datei);
    taste(view->Page3().item(1051), Qt::Key_E);
    EXPECT_EQ(common::CountTokens(readBytes(datei), '\n'), zeilen + 1); // the lines and the empty rest

    auto* notiz = view->control<platform::MultiLineEditControl>(112);
    notiz->setPlainText("Notiz zum Protokoll");
    notiz->selectAll();
    taste(notiz, Qt::Key_C);
    EXPECT_EQ(platform::clipboardText(), "Notiz zum Protokoll");

    tab(0);
    const std::size_t vorher = script.records().size();
    taste(protokolle, Qt::Key_E);
    taste(view->item(1000), Qt::Key_E);
    EXPECT_EQ(script.records().size(), vorher);
    EXPECT_TRUE(script.allAnswered());
}

// --- import ---

void schreibeQuelle(const std::filesystem::path& pfad, const std::string& name, int anzahl)
{
    common::CMassnahmenDatei datei;
    ASSERT_TRUE(datei.SetPfad(pfad));
    ASSERT_TRUE(datei.OpenWrite());
    ASSERT_GE(datei.AppendSatz(common::kSatzKopf, "Kopfsatz"), 0);
    ASSERT_TRUE(datei.WriteMetadaten("<metadaten><bezeichnung>" + name +
                                     "</bezeichnung><protNrPraefix>QP</protNrPraefix><auftraggeber>Amt|Stadt</"
                                     "auftraggeber></metadaten>"));
    ASSERT_TRUE(datei.WriteTitelListe("<titel_liste><titel>A|Achse|1|</titel></titel_liste>"));
    for (int i = 0; i < anzahl; ++i) {
        const std::string id = "Q" + std::to_string(i);
        auto p = browser::testing::makeProtokoll(id, "A", "1000",
                                                 "Feld " + id + "|||||||x|000" + std::to_string(i) + "-PV|20240105");
        p->SetPruefunterartKuerzel("PV");
        ASSERT_TRUE(datei.AppendProtokoll(id, p->WriteXml()));
    }
    ASSERT_TRUE(datei.Close());
}

class ImportTest : public ProtokollBefehleTest {
protected:
    void SetUp() override
    {
        ProtokollBefehleTest::SetUp();
        schreibeQuelle(umgebung.massnahmen() / "a.lor", "Quelle A", 3);
        schreibeQuelle(umgebung.massnahmen() / "a.lor{PC_user}", "Kopie", 1);
        schreibeQuelle(umgebung.massnahmen() / "B.LOR", "Gross", 1);
        writeBytes(umgebung.runtime() / "protNrn.240131093015", "[0001-PV]\n");
    }
    // Answers the source choice with the first row of the list.
    void waehleQuelle(std::vector<std::string>* angeboten = nullptr)
    {
        script.answerDialog([angeboten](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), 154);
            auto* liste = d.control<platform::ReportListControl>(11300);
            for (int row = 0; angeboten && row < liste->getItemCount(); ++row)
                angeboten->push_back(liste->getItemText(row, 0) + "|" + liste->getItemText(row, 1) + "|" +
                                     liste->getItemText(row, 2));
            liste->setSelectedItem(0);
            d.command(platform::IDOK);
            return platform::IDOK;
        });
    }
    void nummer(const std::string& text)
    {
        script.answerDialog([text](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), 5110);
            d.setItemText(11003, text);
            d.command(platform::IDOK);
            return platform::IDOK;
        });
    }
};

TEST_F(ImportTest, NumbersAreGivenBackOnUntickReplaceAndCancel)
{
    std::vector<std::string> angeboten;
    waehleQuelle(&angeboten);
    script.answerDialog([this](platform::Dialog& d) {
        auto& dlg = static_cast<CImportDlg&>(d);
        EXPECT_EQ(d.itemText(1065), "Quelle A");
        EXPECT_EQ(d.itemText(1066), (umgebung.massnahmen() / "a.lor").string());
        CImportListCtrl& liste = dlg.Liste();
        // The columns of the protocol list, with the target's and the source's number in place
        // of the protocol number.
        std::vector<std::string> titel{"", "Ziel-Protokoll-Nr.", "Quell-Protokoll-Nr.", cp1252<"Prüfart">};
        for (const std::string& t : browser::testing::gemeinsameSpaltenTitel())
            if (t != "Protokoll-Nr.")
                titel.push_back(t);
        titel.push_back("interne Notiz");
        EXPECT_EQ(liste.GetList()->columnCount(), CImportListCtrl::kSpalten);
        for (int c = 0; c < std::min(liste.GetList()->columnCount(), CImportListCtrl::kSpalten); ++c)
            EXPECT_EQ(platform::fromQt(liste.GetList()->headerItem()->text(c)), titel[static_cast<std::size_t>(c)])
                << c;
        EXPECT_EQ(liste.GetAnzahl(), 3);
        EXPECT_EQ(liste.GetList()->getItemText(0, 2).rfind("QP-000", 0), 0u);
        EXPECT_EQ(liste.GetList()->getItemText(0, 4), "Achse");
        // A ticked row asks for its number; an unticked one shows none.
        EXPECT_EQ(liste.GetList()->getItemText(0, 1), "");
        // "Importieren" waits for a ticked protocol.
        EXPECT_FALSE(d.item(platform::IDOK)->isEnabled());
        for (int row = 0; row < 3; ++row)
            liste.SetAngehakt(row, true);
        EXPECT_TRUE(d.item(platform::IDOK)->isEnabled());
        EXPECT_EQ(liste.GetList()->getItemText(0, 1), cp1252<"       <- Protokoll-Nr. wählen">);
        EXPECT_EQ(d.itemText(1064), "3");
        nummer("0005");
        liste.WaehleProtokollNr(0);
        EXPECT_EQ(liste.GetList()->getItemText(0, 1), "      1234-0005-PV");
        nummer("0006");
        liste.WaehleProtokollNr(0); // replaces 0005, which is free again
        nummer("0007");
        liste.WaehleProtokollNr(1);
        nummer("0008");
        liste.WaehleProtokollNr(2);
        EXPECT_EQ(protNrn(), "[0001-PV]\r\n[0006-PV]\r\n[0007-PV]\r\n[0008-PV]\r\n");
        liste.SetAngehakt(2, false); // unticked: 0008 back
        EXPECT_EQ(liste.GetList()->getItemText(2, 1), "");
        EXPECT_EQ(protNrn(), "[0001-PV]\r\n[0006-PV]\r\n[0007-PV]\r\n");
        EXPECT_EQ(d.itemText(1064), "2");
        EXPECT_TRUE(d.item(platform::IDOK)->isEnabled());
        liste.SetAngehakt(0, false);
        liste.SetAngehakt(1, false);
        EXPECT_FALSE(d.item(platform::IDOK)->isEnabled());
        d.command(platform::IDCANCEL);
        return platform::IDCANCEL;
    });
    view->command(kIdImportieren);
    EXPECT_EQ(angeboten, V{"QP|Quelle A|Amt"}); // a.lor alone
    EXPECT_EQ(protNrn(), "[0001-PV]\r\n");      // cancelled: all given back
    EXPECT_TRUE(gesendet.empty());
    EXPECT_TRUE(script.allAnswered());
}

// The list draws itself: a box per row that a click ticks, the button of a ticked row that a
// click on it opens the number dialog with, the red prompt whole beside it, rows alternately
// white and light grey, grey lines between the columns.
TEST_F(ImportTest, TheListIsDrawnWithTickBoxesAndNumberButtonsAndTheWholePrompt)
{
    waehleQuelle();
    script.answerDialog([this](platform::Dialog& d) {
        CImportListCtrl& liste = static_cast<CImportDlg&>(d).Liste();
        platform::ReportListControl* l = liste.GetList();
        l->resize(900, 300);
        const auto bild = [&]() {
            QImage b(900, 300, QImage::Format_ARGB32);
            b.fill(Qt::black);
            QPainter painter(&b);
            for (int row = 0; row < l->getItemCount(); ++row)
                liste.DrawItem(painter, row, l->rowRect(row), false);
            return b;
        };
        // The pixels of a rectangle that are not the row's background.
        const auto gezeichnet = [](const QImage& b, const QRect& r, const QColor& hintergrund) {
            int n = 0;
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    n += b.pixelColor(x, y) != hintergrund ? 1 : 0;
            return n;
        };
        const QColor weiss(255, 255, 255);
        const QColor grau(239, 239, 239);
        const QColor linie(191, 191, 191);
        const QRect zeile0 = l->rowRect(0);
        const auto knopf = [&](int row) {
            const QRect c = l->cellRect(row, 1);
            return QRect(c.left() + 4, c.top() + 2, 12, 10);
        };
        const auto kasten = [&](int row) {
            const QRect c = l->cellRect(row, 0);
            return QRect(c.left() + 4, c.top() + 2, 12, 10);
        };

        const QImage vorher = bild();
        const QRect ende2 = l->cellRect(1, 2);
        EXPECT_EQ(vorher.pixelColor(l->cellRect(0, 2).right() - 2, zeile0.center().y()), weiss);
        EXPECT_EQ(vorher.pixelColor(ende2.right() - 2, ende2.center().y()), grau);
        EXPECT_EQ(vorher.pixelColor(ende2.left(), ende2.center().y()), linie);
        EXPECT_GT(gezeichnet(vorher, kasten(0), weiss), 0); // the empty box
        EXPECT_EQ(gezeichnet(vorher, knopf(0), weiss), 0);  // no button while unticked

        // A click in the box ticks the row; one beside it in another column does nothing.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(l->cellRect(0, 3).center()));
        EXPECT_FALSE(liste.GetZeile(0)->angehakt);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(zeile0.left() + 10, zeile0.center().y()));
        EXPECT_TRUE(liste.GetZeile(0)->angehakt);
        EXPECT_EQ(d.itemText(1064), "1");

        const QImage nachher = bild();
        EXPECT_NE(nachher.copy(kasten(0)), vorher.copy(kasten(0))); // the ticked box
        EXPECT_GT(gezeichnet(nachher, knopf(0), weiss), 0);         // the button
        // The prompt in red, whole: its column is wide enough, and its last letters are drawn.
        const QRect c1 = l->cellRect(0, 1);
        const int hinweis =
            l->fontMetrics().horizontalAdvance(platform::toQt(cp1252<"       <- Protokoll-Nr. wählen">));
        EXPECT_GE(c1.width(), liste.HinweisBreite());
        EXPECT_GE(liste.HinweisBreite(), hinweis + 3);
        int rechts = 0;
        for (int x = c1.left(); x <= c1.right(); ++x)
            for (int y = c1.top(); y <= c1.bottom(); ++y)
                if (nachher.pixelColor(x, y).red() > 200 && nachher.pixelColor(x, y).green() < 100)
                    rechts = x;
        EXPECT_GT(rechts, c1.left() + 3 + hinweis - 12);

        // A click on the button chooses the number, which then stands there instead.
        nummer("0005");
        const QRect k = knopf(0);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, k.center());
        EXPECT_EQ(l->getItemText(0, 1), "      1234-0005-PV");
        // A click in the box again unticks the row and gives the number back.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(zeile0.left() + 10, zeile0.center().y()));
        EXPECT_FALSE(liste.GetZeile(0)->angehakt);
        EXPECT_EQ(protNrn(), "[0001-PV]\r\n");

        // A selected row is blue with white text.
        QImage blau(900, 300, QImage::Format_ARGB32);
        QPainter painter(&blau);
        liste.DrawItem(painter, 0, zeile0, true);
        painter.end();
        EXPECT_EQ(blau.pixelColor(l->cellRect(0, 2).right() - 2, zeile0.center().y()), QColor(0, 0, 255));
        d.command(platform::IDCANCEL);
        return platform::IDCANCEL;
    });
    view->command(kIdImportieren);
    EXPECT_TRUE(script.allAnswered());
}

// An editor of another workstation saved "0042-PV" into the target measure since this
// workstation's overview opened it: the import does not offer it as free.
TEST_F(ImportTest, NumbersSavedMeanwhileOnAnotherWorkstationAreTaken)
{
    std::string bytes;
    for (const char* nummer : {"0042-PV", "0042-"}) { // whichever kind the first row is
        common::CProtokoll fremd;
        ASSERT_TRUE(fremd.Init(std::string("X") + nummer, "0", "1000"));
        fremd.SetProtokollNr(nummer);
        ASSERT_TRUE(common::appendSatzBytes(bytes, common::kSatzProtokoll, fremd.WriteXml()));
    }
    writeBytes(umgebung.massnahmen() / "test.lor", bytes);
    waehleQuelle();
    script.answerDialog([this](platform::Dialog& d) {
        EXPECT_EQ(protNrn(), "[0001-PV]\r\n[0042-]\r\n[0042-PV]\r\n");
        CImportListCtrl& liste = static_cast<CImportDlg&>(d).Liste();
        liste.SetAngehakt(0, true);
        script.answerDialog([](platform::Dialog& n) {
            n.setItemText(11003, "0042");
            n.command(platform::IDOK);
            return platform::IDCANCEL;
        });
        script.answerMessageBox(platform::IDOK);
        liste.WaehleProtokollNr(0);
        EXPECT_EQ(liste.GetList()->getItemText(0, 1).find("0042"), std::string::npos);
        d.command(platform::IDCANCEL);
        return platform::IDCANCEL;
    });
    view->command(kIdImportieren);
    const auto& records = script.records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const auto& r) { return r.text == common::ui::kNummerVergeben; }));
    EXPECT_TRUE(gesendet.empty());
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ImportTest, ImportedProtocolsGetTheTimeStampIdentifiersAndAppearWhenForwarded)
{
    waehleQuelle();
    script.answerDialog([this](platform::Dialog& d) {
        CImportListCtrl& liste = static_cast<CImportDlg&>(d).Liste();
        for (int row = 0; row < 3; ++row)
            liste.SetAngehakt(row, true);
        // A ticked row without number is refused.
        script.answerMessageBox(platform::IDOK);
        d.command(platform::IDOK);
        EXPECT_EQ(script.records().back().text.rfind(kImportOhneNummer, 0), 0u);
        for (int row = 0; row < 3; ++row) {
            nummer("001" + std::to_string(row));
            liste.WaehleProtokollNr(row);
        }
        script.answerMessageBox(platform::IDYES);
        script.answerMessageBox(platform::IDOK); // the message after the import
        d.command(platform::IDOK);
        EXPECT_EQ(script.records()[script.records().size() - 1].text, ImportFrage(3));
        return platform::IDOK;
    });
    // The second send is refused by the overview: its number comes back, the message says so.
    // The third one's number was saved meanwhile on another workstation: it stays taken, and the
    // message names it.
    int n = 0;
    view->SetAktionsSender([&](const std::string& text) -> std::optional<int> {
        gesendet.push_back(text);
        if (n++ == 1)
            return common::kAktionNichtAngewendet;
        if (n == 3)
            return common::kAktionNummerVergeben;
        view->ApplyProtokollAktion(text);
        return common::kAktionAngewendet;
    });
    const std::string vorher = common::GetTimestampCompact();
    view->command(kIdImportieren);
    ASSERT_EQ(gesendet.size(), 3u);
    std::string stempel;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(kind(gesendet[i], "aktion"), "NEUANLAGE");
        common::CProtokoll p;
        ASSERT_TRUE(p.ReadXml(kind(gesendet[i], "protokoll")));
        if (i == 0)
            stempel = p.GetID().substr(0, 12);
        EXPECT_EQ(p.GetID(), stempel + std::to_string(i));
        EXPECT_EQ(p.GetTitelID(), "0");
        EXPECT_EQ(p.GetProtokollNr().substr(0, 3), "001");
    }
    EXPECT_GE(stempel, vorher);
    EXPECT_NE(zeile(stempel + "0"), -1);
    EXPECT_EQ(zeile(stempel + "1"), -1);
    EXPECT_EQ(zeile(stempel + "2"), -1);
    const platform::ModalRecord& meldung = script.records().back();
    EXPECT_EQ(meldung.text.rfind("1 von 3 Protokollen wurden importiert.", 0), 0u) << meldung.text;
    EXPECT_NE(meldung.text.find("zwischenzeitlich vergeben"), std::string::npos) << meldung.text;
    EXPECT_NE(meldung.type & platform::MB_ICONEXCLAMATION, 0u);
    // The refused protocol's number is free again; the others stay reserved.
    common::CProtokoll zweites;
    ASSERT_TRUE(zweites.ReadXml(kind(gesendet[1], "protokoll")));
    EXPECT_EQ(protNrn().find(zweites.GetProtokollNr()), std::string::npos);
    EXPECT_EQ(common::CountTokens(protNrn(), '\n'), 4);
    // No reservation lock is left behind.
    EXPECT_FALSE(std::filesystem::exists(umgebung.lock() / "p" / (stempel + "0")));
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ImportTest, ADamagedSourceListsNothing)
{
    writeBytes(umgebung.root() / "kaputt.lor", std::string("\x08\x00\x00\x00\x00\x00", 6) + "Kopfsatz" +
                                                   std::string("\xff\xff\x00\x00\x01\x00", 6) + "<protokoll/>");
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), 154);
        d.command(1067); // "Durchsuchen"
        return platform::IDOK;
    });
    script.answerFile(umgebung.root() / "kaputt.lor");
    script.answerMessageBox(platform::IDOK);
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(static_cast<CImportDlg&>(d).Liste().GetAnzahl(), 0);
        EXPECT_FALSE(d.item(platform::IDOK)->isEnabled()); // nothing to import
        d.command(platform::IDOK);                         // does nothing on an empty list
        return platform::IDCANCEL;
    });
    view->command(kIdImportieren);
    EXPECT_EQ(script.records()[2].text.rfind(kKeineMassnahmendatei, 0), 0u);
    EXPECT_TRUE(gesendet.empty());
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ImportTest, ASourceChosenElsewhereIsNamedWithTheUmlautsOfItsPath)
{
    // The file system spells the folder in UTF-8; the dialog shows text in Windows-1252.
    const auto ordner = umgebung.root() / "Labor M\u00fcller";
    std::filesystem::create_directories(ordner);
    schreibeQuelle(ordner / "alt.lor", cp1252<"Alte Maßnahme">, 2);
    writeBytes(ordner / "kaputt.lor", cp1252<"kein Maßnahmendatei">);
    const std::string gezeigt = (umgebung.root() / cp1252<"Labor Müller">).string();
    for (const char* name : {"alt.lor", "kaputt.lor"}) {
        SCOPED_TRACE(name);
        const bool heil = name == std::string("alt.lor");
        script.answerDialog([](platform::Dialog& d) {
            d.command(1067); // "Durchsuchen"
            return platform::IDOK;
        });
        script.answerFile(ordner / name);
        if (!heil)
            script.answerMessageBox(platform::IDOK);
        script.answerDialog([&](platform::Dialog& d) {
            EXPECT_EQ(static_cast<CImportDlg&>(d).Liste().GetAnzahl(), heil ? 2 : 0);
            EXPECT_EQ(d.itemText(1066), heil ? gezeigt + "/alt.lor" : "");
            d.command(platform::IDCANCEL);
            return platform::IDCANCEL;
        });
        view->command(kIdImportieren);
        const std::string meldung = kKeineMassnahmendatei + gezeigt + "/kaputt.lor";
        EXPECT_EQ(std::count_if(script.records().begin(), script.records().end(),
                                [&](const platform::ModalRecord& r) { return r.text == meldung; }),
                  heil ? 0 : 1);
    }
    EXPECT_TRUE(gesendet.empty());
    EXPECT_TRUE(script.allAnswered());
}

// --- dialogs nothing opens ---

TEST_F(ProtokollBefehleTest, TestDataAndTextFilterDialogs)
{
    CTestdatenAendernDlg test;
    test.m_testdaten = "alt";
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.itemText(1038), "alt");
        d.setItemText(1038, "neu");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    EXPECT_EQ(test.DoModal(), platform::IDOK);
    EXPECT_EQ(test.m_testdaten, "neu");
    script.answerDialog([](platform::Dialog& d) {
        d.setItemText(1038, "anders");
        d.command(platform::IDCANCEL);
        return platform::IDCANCEL;
    });
    EXPECT_EQ(test.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(test.m_testdaten, "neu");

    CTextfilterDlg filter;
    filter.m_texte[1] = "Damm";
    script.answerDialog([](platform::Dialog& d) {
        d.setItemText(1042, "  Damm ");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    EXPECT_EQ(filter.DoModal(), platform::IDCANCEL); // trimmed, nothing changed
    script.answerDialog([](platform::Dialog& d) {
        d.setItemText(1068, " x ");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    EXPECT_EQ(filter.DoModal(), platform::IDOK);
    EXPECT_EQ(filter.m_texte[16], "x");

    CTextfilterStatic leer;
    leer.setText(QStringLiteral("nichts"));
    leer.resize(40, 20);
    const QImage bild = leer.grab().toImage();
    EXPECT_EQ(bild.pixelColor(5, 5), bild.pixelColor(30, 15));
    EXPECT_TRUE(script.allAnswered());
}

} // namespace
} // namespace browser::ui
