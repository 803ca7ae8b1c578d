#include "browser/protokoll_uebergabe.h"
#include "browser/ui/neues_protokoll_dlg.h"
#include "browser/ui/tests/browser_liste_fixture.h"
#include "browser/ui/versuche_view.h"
#include "common/control_texts.h"
#include "common/lock_line.h"
#include "common/protokoll_aktion.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "common/testsupport/prozesse.h"
#include "common/ui/massnahmen_baum_dlg.h"
#include "common/ui/tests/vorlagen_pruefung.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ipc/message_window.h"

#include <QAbstractItemModel>
#include <QItemSelection>

#include <optional>

namespace browser::ui {
namespace {

using browser::testing::readBytes;
using browser::testing::writeBytes;
using V = std::vector<std::string>;

class ProtokolleOeffnenTest : public BrowserListeTest {
protected:
    void SetUp() override { starte(); }
    void sperre(const std::string& id)
    {
        writeBytes(umgebung.lock() / "p" / id, "[ID=" + id + "][computer=" + common::GetRechnerName() + "]");
        view->ScanProtokollLocks();
    }
    std::string inhalt(const std::string& name) const { return readBytes(umgebung.daten() / "runtime" / name); }
};

TEST_F(ProtokolleOeffnenTest, OpenedProtocolIsHandedOverAndTheEditorStartedByAbsolutePath)
{
    waehle("PB1");
    view->command(kIdOeffnen);
    const V namen = uebergaben();
    ASSERT_EQ(namen.size(), 1u);
    EXPECT_TRUE(namen[0].ends_with("_" + std::to_string(zeile("PB1")) + ".pue2pp.xml")) << namen[0];
    ASSERT_EQ(gestartet.size(), 1u);
    EXPECT_TRUE(gestartet[0].first.is_absolute());
    EXPECT_EQ(gestartet[0].first.filename(), "lor2");
    EXPECT_EQ(gestartet[0].second, namen[0]);
    const std::string text = inhalt(namen[0]);
    EXPECT_EQ(text, std::string(kXmlDeklaration) + common::BuildProtokollUebergabe(ProtokollUebergabeFuer(
                                                       app->Protokolle(), *app->Protokolle().FindProtokoll("PB1"),
                                                       {"1001", "0", app->GetUebersichtID(), "AENDERN"})));
}

// A hand-over file that cannot be written (a full or write-protected data folder) starts no
// editor and says why, instead of a double-click that does nothing.
TEST_F(ProtokolleOeffnenTest, AHandOverThatCannotBeWrittenStartsNoEditorAndSaysWhy)
{
    const auto runtime = umgebung.daten() / "runtime";
    std::filesystem::rename(runtime, umgebung.daten() / "runtime.weg");
    writeBytes(runtime, "kein Ordner");
    waehle("PB1");
    script.answerMessageBox(platform::IDOK);
    view->command(kIdOeffnen);
    EXPECT_TRUE(gestartet.empty());
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].text,
              std::string(kUebergabeNichtGeschrieben) + "\nEin Teil des Pfades ist kein Ordner.");
    std::filesystem::remove(runtime);
    std::filesystem::rename(umgebung.daten() / "runtime.weg", runtime);
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(ProtokolleOeffnenTest, AnOpenEditorComesToTheFrontInsteadOfASecondOne)
{
    std::vector<std::string> empfangen;
    platform::MessageWindow editor(std::string(common::kEditorWindowClass), "Titel:  PV 0010");
    editor.setTextHandler([&](const std::string& t) {
        empfangen.push_back(t);
        return 0;
    });
    ASSERT_TRUE(editor.open());
    sperre("PB1");
    waehle("PB1");
    view->OnProtokollOeffnen();
    EXPECT_TRUE(uebergaben().empty());
    EXPECT_TRUE(gestartet.empty());
    EXPECT_EQ(empfangen, V{"IN_DEN_VORDERGRUND[PB1]"});
}

TEST_F(ProtokolleOeffnenTest, ALockLeftByAKilledEditorOrGoneSinceTheScanDoesNotBlockOpening)
{
    const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
    if (ich.maschine.empty())
        GTEST_SKIP() << "no machine id: no lock can be told to be this machine's";
    // The lock of an editor of this machine killed since the last scan: no window answers a
    // request to come to the front, so the protocol is handed to a new editor, which takes the
    // lock over.
    sperre("PB1");
    writeBytes(umgebung.lock() / "p" / "PB1", testsupport::toteSperrzeile({{"ID", "PB1"}}));
    waehle("PB1");
    ASSERT_TRUE(view->ProtokollListe().GetZeilensatz(zeile("PB1"))->offen);
    view->OnProtokollOeffnen();
    ASSERT_EQ(uebergaben().size(), 1u);
    EXPECT_EQ(gestartet.size(), 1u);
    // The next scan no longer marks it as in use.
    view->ScanProtokollLocks();
    EXPECT_FALSE(view->ProtokollListe().GetZeilensatz(zeile("PB1"))->offen);

    // An editor closed since the last scan: its row is still flagged, its lock has gone.
    sperre("PC");
    std::filesystem::remove(umgebung.lock() / "p" / "PC");
    waehle("PC");
    view->OnProtokollOeffnen();
    EXPECT_EQ(uebergaben().size(), 2u);
    EXPECT_EQ(gestartet.size(), 2u);
}

TEST_F(ProtokolleOeffnenTest, SeveralSelectedSkipTheOpenOnesOrReportAllOpen)
{
    sperre("PA");
    protokolle->clearSelection();
    for (const char* id : {"PA", "PC", "PD"})
        protokolle->topLevelItem(zeile(id))->setSelected(true);
    script.answerMessageBox(platform::IDYES);
    view->OnProtokollOeffnen();
    EXPECT_NE(script.records().at(0).text.find("Sie haben  3  Protokolle"), std::string::npos);
    EXPECT_EQ(uebergaben().size(), 2u);
    EXPECT_EQ(gestartet.size(), 2u);

    sperre("PC");
    sperre("PD");
    script.answerMessageBox(platform::IDYES).answerMessageBox(platform::IDOK);
    view->OnProtokollOeffnen();
    EXPECT_EQ(script.records().back().text, kAlleSchonOffen);
    EXPECT_EQ(uebergaben().size(), 2u);

    // "No" to the question opens nothing; nothing selected is refused.
    script.answerMessageBox(platform::IDNO).answerMessageBox(platform::IDOK);
    view->OnProtokollOeffnen();
    protokolle->clearSelection();
    view->OnProtokollOeffnen();
    EXPECT_EQ(script.records().back().caption, cp1252<"Öffnen">);
    EXPECT_EQ(gestartet.size(), 2u);
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokolleOeffnenTest, TwoMeasurementsOfOneProtocolOpenItOnce)
{
    auto* tab = view->control<platform::TabControl>(1000);
    tab->setCurSel(1);
    view->SwitchTab();
    auto& liste = view->MessungsListe();
    const int erste = std::min(liste.FindZeile("M1", "1"), liste.FindZeile("M1", "2"));
    messungen->topLevelItem(liste.FindZeile("M1", "1"))->setSelected(true);
    messungen->topLevelItem(liste.FindZeile("M1", "2"))->setSelected(true);
    view->command(kIdOeffnen);
    const V namen = uebergaben();
    ASSERT_EQ(namen.size(), 1u);
    EXPECT_TRUE(namen[0].ends_with("_" + std::to_string(erste) + ".pue2pp.xml"));
    // "Neu" belongs to the protocol tab.
    view->command(kIdNeu);
    EXPECT_EQ(uebergaben().size(), 1u);
}

TEST_F(ProtokolleOeffnenTest, ADoubleClickOnARowOfEitherTabOpensItsProtocolOnce)
{
    waehle("M2");
    emit protokolle->itemDoubleClicked(protokolle->topLevelItem(zeile("M2")), 2);
    EXPECT_EQ(uebergaben().size(), 1u);
    EXPECT_EQ(gestartet.size(), 1u);

    auto* tab = view->control<platform::TabControl>(1000);
    tab->setCurSel(1);
    view->SwitchTab();
    const int row = view->MessungsListe().FindZeile("M3", "1");
    messungen->clearSelection();
    messungen->topLevelItem(row)->setSelected(true);
    emit messungen->itemDoubleClicked(messungen->topLevelItem(row), 2);
    EXPECT_EQ(uebergaben().size(), 2u);
    EXPECT_EQ(gestartet.size(), 2u);
}

TEST_F(ProtokolleOeffnenTest, NewProtocolCarriesTheChosenTypeAndTitle)
{
    writeBytes(umgebung.daten() / "tmp" / "versuchsarten_zel.db",
               "[1001|PX|Proctor Spezial|Werksnorm|3|Werk|Proctor]\r\n[1019|XX|unbekannt|x|1||x]\r\n");
    std::string titel;
    script.answerDialog([&](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CNeuesProtokollDlg&>(d);
        titel = dlg.m_titelID + "|" + dlg.m_titelName;
        auto* liste = d.control<platform::ReportListControl>(11300);
        EXPECT_EQ(liste->getItemCount(), 23);
        EXPECT_EQ(common::ui::testing::spaltenPassenNicht(*liste), V{});
        d.command(platform::IDOK);  // nothing chosen: refused, the dialog stays
        liste->setSelectedItem(18); // 1017, variable gradient
        EXPECT_EQ(d.itemText(11147), "2");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    script.answerMessageBox(platform::IDOK);
    protokolle->clearSelection();
    view->command(101);
    EXPECT_EQ(titel, "0|");
    EXPECT_EQ(script.records().at(1).text, kPruefartWaehlen);
    const V namen = uebergaben();
    ASSERT_EQ(namen.size(), 1u);
    EXPECT_EQ(namen[0].size(), std::string("240806101010.pue2pp.xml").size());
    const std::string text = inhalt(namen[0]);
    EXPECT_NE(text.find("pruefart_ID=\"1017\" pruefart_VER=\"2\""), std::string::npos);
    EXPECT_NE(text.find("aktion=\"NEUANLAGE\""), std::string::npos);
    EXPECT_NE(text.find("titel_ID=\"0\" pruefart_ID=\"1017\" pruefart_VER=\"0\""), std::string::npos);

    // With a selected row the title is that protocol's.
    script.answerDialog([&](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CNeuesProtokollDlg&>(d);
        titel = dlg.m_titelID + "|" + dlg.m_titelName;
        EXPECT_EQ(dlg.Zeilen().back(), "1001|PX|Proctor Spezial|Werksnorm|3|Werk|Proctor");
        d.command(platform::IDCANCEL);
        return platform::IDCANCEL;
    });
    waehle("PC");
    view->NewProtokoll();
    EXPECT_EQ(titel, "C|Consol");
    EXPECT_EQ(uebergaben().size(), 1u);
}

// The built-in permeability rows show their variant names; the hidden button 1044 chooses the
// title in the title tree and shows it in 1043.
TEST_F(ProtokolleOeffnenTest, NewProtocolDialogShowsVariantNamesAndChoosesTheTitle)
{
    std::string titel;
    script.answerDialog([&](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CNeuesProtokollDlg&>(d);
        auto* liste = d.control<platform::ReportListControl>(11300);
        EXPECT_EQ(liste->getItemText(17, 3), cp1252<"konstantes Gefälle">);
        EXPECT_EQ(liste->getItemText(18, 3), cp1252<"veränderliches Gefälle">);
        liste->setSelectedItem(18);
        EXPECT_EQ(d.itemText(11146), cp1252<"veränderliches Gefälle">);
        liste->setSelectedItem(17);
        EXPECT_EQ(d.itemText(11146), cp1252<"konstantes Gefälle">);
        EXPECT_EQ(d.itemText(11147), "1");

        EXPECT_TRUE(d.item(1044)->isHidden());
        EXPECT_EQ(d.itemText(1043), "Bauwerk    (B)");
        script.answerDialog([](platform::Dialog& baum) {
            auto& b = dynamic_cast<common::ui::CMassnahmenBaumDlg&>(baum);
            EXPECT_EQ(b.m_typ, 1);
            EXPECT_EQ(b.PfadText(), cp1252<"Maßnahme -> Achse -> Bauwerk">); // the current title preselected
            EXPECT_TRUE(b.SelectTitel("D"));
            b.command(platform::IDOK);
            return platform::IDOK;
        });
        d.command(1044);
        EXPECT_EQ(d.itemText(1043), "Damm    (D)");
        titel = dlg.m_titelID + "|" + dlg.m_titelName;
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    waehle("PB1");
    view->NewProtokoll();
    EXPECT_EQ(titel, "D|Damm");
    const V namen = uebergaben();
    ASSERT_EQ(namen.size(), 1u);
    EXPECT_NE(inhalt(namen[0]).find("titel_ID=\"D\" pruefart_ID=\"1017\""), std::string::npos);
    EXPECT_TRUE(script.allAnswered());
}

// The actions the overview forwards, as its text arrives.
std::string aktion(const std::string& massnahme, const std::string& art, const std::string& rest)
{
    return std::string(kXmlDeklaration) + "<protokoll_aktion version=\"0.0.1\">\r\n<massnahme_ID>" + massnahme +
           "</massnahme_ID>\r\n<aktion>" + art + "</aktion>\r\n" + rest + "</protokoll_aktion>\r\n";
}

std::string mitMessungen(const std::string& id, const std::string& titel, const std::string& art, int n)
{
    auto p = browser::testing::makeProtokoll(id, titel, art, "Neu|0+500|||||||0030|20240601");
    for (int i = 1; i <= n; ++i) {
        common::MESSUNG m;
        m.lfdNr = std::to_string(i);
        m.station = "9+00" + std::to_string(i);
        p->AddMessung(m);
    }
    return p->WriteXml();
}

TEST_F(ProtokolleOeffnenTest, ARowAddedWhileTheQuestionIsShownDoesNotChangeWhichProtocolsOpen)
{
    protokolle->clearSelection();
    for (const char* id : {"PA", "PC", "PD"})
        protokolle->topLevelItem(zeile(id))->setSelected(true);
    // The overview forwards a new protocol while the user reads the question: it takes row 0.
    script.answerMessageBox([this] {
        EXPECT_TRUE(
            view->ApplyProtokollAktion(aktion("240131093015", "NEUANLAGE", mitMessungen("N1", "B", "1001", 1))));
        return platform::IDYES;
    });
    view->OnProtokollOeffnen();
    std::vector<std::string> geoeffnet;
    for (const std::string& name : uebergaben()) {
        const auto u = common::ReadProtokollUebergabe(umgebung.daten() / "runtime" / name);
        ASSERT_TRUE(u) << name;
        common::CProtokoll p;
        ASSERT_TRUE(p.ReadXml(u.value().protokoll));
        geoeffnet.push_back(p.GetID());
        EXPECT_TRUE(name.ends_with("_" + std::to_string(zeile(p.GetID())) + ".pue2pp.xml")) << name;
    }
    std::sort(geoeffnet.begin(), geoeffnet.end());
    EXPECT_EQ(geoeffnet, (V{"PA", "PC", "PD"}));
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokolleOeffnenTest, ListsFollowTheForwardedActions)
{
    const std::string mid = "240131093015";
    // Another measure's action changes nothing.
    EXPECT_FALSE(view->ApplyProtokollAktion(aktion("999", "LOESCHEN", "<protokoll_IDs>[M1]</protokoll_IDs>")));
    EXPECT_EQ(messungsZeilen().size(), 4u);

    // NEUANLAGE: the new row stands at the top, its measurements are listed.
    view->ApplyProtokollAktion(aktion(mid, "NEUANLAGE", mitMessungen("N1", "B", "1001", 2)));
    EXPECT_EQ(view->ProtokollListe().GetZeilensatz(0)->id, "N1");
    EXPECT_EQ(protokolle->getItemCount(), 10);
    EXPECT_EQ(messungsZeilen().size(), 6u);
    // Again for the same identifier: updated, not listed twice.
    view->ApplyProtokollAktion(aktion(mid, "NEUANLAGE", mitMessungen("N1", "B", "1001", 3)));
    EXPECT_EQ(protokolle->getItemCount(), 10);
    EXPECT_EQ(app->Protokolle().FindProtokoll("N1")->GetMessungAnzahl(), 3);
    EXPECT_EQ(messungsZeilen().size(), 7u);

    // AENDERN: one more measurement for M2, shown as a new row; the held record has it too.
    view->ApplyProtokollAktion(aktion(mid, "AENDERN", mitMessungen("M2", "C", "1002", 2)));
    EXPECT_EQ(app->Protokolle().FindProtokoll("M2")->GetMessungAnzahl(), 2);
    EXPECT_EQ(view->MessungsListe().GetZeilensatz(0)->id, "M2");
    EXPECT_EQ(messungsZeilen().size(), 8u);
    EXPECT_EQ(view->Page3().itemText(1068), "8");
    // A sub-type code changed in the editor (the compaction page sets it with the procedure) is
    // held as the measure file holds it: a later number or date change sends the record whole.
    {
        auto p = browser::testing::makeProtokoll("M2", "B", "1002", "Neu|0+500|||||||0030|20240601");
        p->SetPruefunterartKuerzel("DPH");
        view->ApplyProtokollAktion(aktion(mid, "AENDERN", p->WriteXml()));
        EXPECT_EQ(app->Protokolle().FindProtokoll("M2")->GetPruefunterartKuerzel(), "DPH");
        EXPECT_EQ(app->Protokolle().FindProtokoll("M2")->GetTitelID(), "C"); // the title stays
        view->ApplyProtokollAktion(aktion(mid, "AENDERN", mitMessungen("M2", "C", "1002", 2)));
    }
    // AENDERN of a protocol the browser does not hold adds nothing.
    view->ApplyProtokollAktion(aktion(mid, "AENDERN", mitMessungen("FREMD", "B", "1001", 1)));
    EXPECT_EQ(protokolle->getItemCount(), 10);

    // LOESCHEN up to the first empty brackets.
    view->ApplyProtokollAktion(aktion(mid, "LOESCHEN", "<protokoll_IDs>[M1][][M3]</protokoll_IDs>\r\n"));
    EXPECT_EQ(zeile("M1"), -1);
    EXPECT_NE(zeile("M3"), -1);
    EXPECT_EQ(app->Protokolle().FindProtokoll("M1"), nullptr);
    EXPECT_EQ(messungsZeilen(), (V{"M2/1", "M2/2", "M3/1", "N1/1", "N1/2", "N1/3"}));
    EXPECT_EQ(view->Page3().itemText(1068), "6"); // "Aufgelistete Messungen" follows each action

    // VERSCHIEBEN to a shown title changes the title column of both lists.
    view->ApplyProtokollAktion(
        aktion(mid, "VERSCHIEBEN", "<titel_ID>D</titel_ID>\r\n<protokoll_IDs>[M2]</protokoll_IDs>\r\n"));
    EXPECT_EQ(protokolle->getItemText(zeile("M2"), 2), "Damm");
    EXPECT_EQ(messungen->getItemText(view->MessungsListe().FindZeile("M2", "2"), 2), "Damm");
    EXPECT_EQ(app->Protokolle().FindProtokoll("M2")->GetTitelID(), "D");
}

TEST_F(ProtokolleOeffnenTest, MoveUnderATitleFilterListsTheMeasurementsTheFilterLets)
{
    const std::string mid = "240131093015";
    view->Page3().m_filter[2] = "0|0|BAUWERK|0|";
    view->Page3().RefillMessungen();
    ASSERT_EQ(messungsZeilen(), (V{"M1/1", "M1/2", "M2/1"})); // B and C below it
    // Moved away from the filtered title: its rows go.
    view->ApplyProtokollAktion(
        aktion(mid, "VERSCHIEBEN", "<titel_ID>D</titel_ID>\r\n<protokoll_IDs>[M1]</protokoll_IDs>\r\n"));
    EXPECT_EQ(messungsZeilen(), V{"M2/1"});
    // Moved into it: listed.
    view->ApplyProtokollAktion(
        aktion(mid, "VERSCHIEBEN", "<titel_ID>B</titel_ID>\r\n<protokoll_IDs>[M1][M3]</protokoll_IDs>\r\n"));
    EXPECT_EQ(messungsZeilen(), (V{"M1/1", "M1/2", "M2/1", "M3/1"}));
    EXPECT_EQ(view->Page3().itemText(1068), "4");
}

class TitelBTest : public BrowserListeTest {
protected:
    void SetUp() override { starte("B"); } // B and C are shown
};

// A forwarded deletion or move out of the shown titles takes rows away: each row goes while the
// protocol it shows is still held. The list reads a row's protocol while it removes the row (when
// the row was the current one it lays itself out again for the next), and a protocol deleted
// first was read after it was gone: the browser ended with std::bad_alloc.
TEST_F(TitelBTest, RowsGoWhileTheirProtocolsAreStillHeld)
{
    std::vector<std::string> ohneProtokoll;
    QObject::connect(protokolle->model(), &QAbstractItemModel::rowsAboutToBeRemoved,
                     [&](const QModelIndex&, int erste, int letzte) {
                         for (int row = erste; row <= letzte; ++row) {
                             const auto* satz = view->ProtokollListe().GetZeilensatz(row);
                             if (satz && !app->Protokolle().FindProtokoll(satz->id))
                                 ohneProtokoll.push_back(satz->id);
                         }
                     });
    const std::string mid = "240131093015";
    protokolle->setCurrentItem(protokolle->topLevelItem(zeile("M1")));
    view->ApplyProtokollAktion(aktion(mid, "LOESCHEN", "<protokoll_IDs>[M1]</protokoll_IDs>\r\n"));
    view->ApplyProtokollAktion(
        aktion(mid, "VERSCHIEBEN", "<titel_ID>D</titel_ID>\r\n<protokoll_IDs>[M2]</protokoll_IDs>\r\n"));
    EXPECT_EQ(zeile("M1"), -1);
    EXPECT_EQ(zeile("M2"), -1);
    EXPECT_EQ(app->Protokolle().FindProtokoll("M1"), nullptr);
    EXPECT_EQ(ohneProtokoll, std::vector<std::string>{});
}

TEST_F(TitelBTest, MovingOutOfTheShownTitlesRemovesTheProtocols)
{
    ASSERT_NE(zeile("M2"), -1);
    view->ApplyProtokollAktion(
        aktion("240131093015", "VERSCHIEBEN", "<titel_ID>D</titel_ID>\r\n<protokoll_IDs>[M2]</protokoll_IDs>\r\n"));
    EXPECT_EQ(zeile("M2"), -1);
    EXPECT_EQ(messungsZeilen(), (V{"M1/1", "M1/2"}));
    // A new protocol of a title not shown is ignored.
    view->ApplyProtokollAktion(aktion("240131093015", "NEUANLAGE", mitMessungen("N2", "D", "1001", 1)));
    EXPECT_EQ(zeile("N2"), -1);
}

// Opened for title B alone (no chosen title): a new protocol is filed under B, which the
// overview accepts, and a protocol created or moved into B belongs in its lists.
class TitelBAlleinTest : public BrowserListeTest {
protected:
    void SetUp() override { starte("B", true, true); }
};

TEST_F(TitelBAlleinTest, NewAndMovedProtocolsOfItsOwnTitle)
{
    ASSERT_EQ(app->Protokolle().GetErstenGewaehltenTitel(), "");
    std::string titel;
    script.answerDialog([&](platform::Dialog& d) {
        auto& dlg = dynamic_cast<CNeuesProtokollDlg&>(d);
        titel = dlg.m_titelID + "|" + dlg.m_titelName;
        d.control<platform::ReportListControl>(11300)->setSelectedItem(0);
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    protokolle->clearSelection();
    view->NewProtokoll();
    EXPECT_EQ(titel, "B|Bauwerk");
    const V namen = uebergaben();
    ASSERT_EQ(namen.size(), 1u);
    const auto u = common::ReadProtokollUebergabe(umgebung.daten() / "runtime" / namen[0]);
    ASSERT_TRUE(u);
    common::CProtokoll neu;
    ASSERT_TRUE(neu.ReadXml(u.value().protokoll));
    EXPECT_EQ(neu.GetTitelID(), "B");

    const std::string mid = "240131093015";
    view->ApplyProtokollAktion(aktion(mid, "NEUANLAGE", mitMessungen("N1", "B", "1001", 1)));
    EXPECT_EQ(view->ProtokollListe().GetZeilensatz(0)->id, "N1");
    view->ApplyProtokollAktion(aktion(mid, "NEUANLAGE", mitMessungen("N2", "C", "1001", 1)));
    EXPECT_EQ(zeile("N2"), -1); // its sub-titles are not shown
    // Moved within its own title the protocol stays; moved to a sub-title it goes.
    view->ApplyProtokollAktion(
        aktion(mid, "VERSCHIEBEN", "<titel_ID>B</titel_ID>\r\n<protokoll_IDs>[M1]</protokoll_IDs>\r\n"));
    EXPECT_NE(zeile("M1"), -1);
    EXPECT_EQ(messungsZeilen(), (V{"M1/1", "M1/2", "N1/1"}));
    view->ApplyProtokollAktion(
        aktion(mid, "VERSCHIEBEN", "<titel_ID>C</titel_ID>\r\n<protokoll_IDs>[M1]</protokoll_IDs>\r\n"));
    EXPECT_EQ(zeile("M1"), -1);
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(ProtokolleOeffnenTest, MoveIsRefusedWithoutSelectionOrWhileInUse)
{
    script.answerMessageBox(platform::IDOK).answerMessageBox(platform::IDOK);
    protokolle->clearSelection();
    view->MoveProtokolle();
    sperre("PA");
    waehle("PA");
    view->MoveProtokolle();
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[0].caption, "Zuordnen");
    EXPECT_EQ(script.records()[1].text, kNeuzuordnenGesperrt);
}

// A large measure: hundreds of protocols with three measurements each, both lists filled, most of
// them moved and deleted at once. (Both lists are now changed in one pass per command; searching
// them once per protocol froze the browser for seconds at 10,000 protocols.)
class GrosseMassnahmeTest : public BrowserListeTest {
protected:
    static constexpr int kAnzahl = 600;
    void SetUp() override
    {
        for (int i = 0; i < kAnzahl; ++i)
            umgebung.fixture.addMitMessungen("G" + std::to_string(i), "B", "1001",
                                             cp1252<"Groß|0+100|||||||"> + std::to_string(1000 + i) + "|20240105",
                                             {{"1", "0+100"}, {"2", "0+200"}, {"3", "0+300"}});
        starte();
        // The overview takes every action over and forwards it before the send returns.
        view->SetAktionsSender([this](const std::string& text) -> std::optional<int> {
            ++gesendet;
            view->ApplyProtokollAktion(text);
            return common::kAktionAngewendet;
        });
    }
    // Selects the rows of the protocols G<von> to G<bis - 1>.
    void waehle(int von, int bis)
    {
        QItemSelection auswahl;
        for (int row = 0; row < protokolle->getItemCount(); ++row) {
            const std::string& id = view->ProtokollListe().GetZeilensatz(row)->id;
            if (id.starts_with("G") && std::stoi(id.substr(1)) >= von && std::stoi(id.substr(1)) < bis) {
                const QModelIndex index = protokolle->model()->index(row, 0);
                auswahl.select(index, index);
            }
        }
        protokolle->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    int gesendet = 0;
};

TEST_F(GrosseMassnahmeTest, MovingAndDeletingManyProtocolsChangesBothListsAndKeepsTheRestChosen)
{
    const int protokolleVorher = protokolle->getItemCount();
    const int messungenVorher = messungen->getItemCount();
    ASSERT_EQ(messungenVorher - 3 * kAnzahl, 4); // M1 (two), M2 and M3
    const std::string titelM1 = protokolle->getItemText(zeile("M1"), 2);

    waehle(0, kAnzahl);
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_TRUE(static_cast<common::ui::CMassnahmenBaumDlg&>(d).SelectTitel("D"));
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view->MoveProtokolle();
    for (const std::string id : {"G0", "G499", "G599"}) {
        EXPECT_EQ(protokolle->getItemText(zeile(id), 2), "Damm") << id;
        EXPECT_EQ(messungen->getItemText(view->MessungsListe().FindZeile(id, "3"), 2), "Damm") << id;
        EXPECT_EQ(app->Protokolle().FindProtokoll(id)->GetTitelID(), "D") << id;
    }
    EXPECT_EQ(protokolle->getItemText(zeile("M1"), 2), titelM1); // not chosen
    EXPECT_EQ(messungen->getItemText(view->MessungsListe().FindZeile("M1", "2"), 2), titelM1);

    constexpr int kGeloescht = kAnzahl - 100;
    waehle(0, kGeloescht);
    script.answerMessageBox(platform::IDYES);
    view->DeleteProtokolle();
    EXPECT_EQ(gesendet, 2);
    EXPECT_TRUE(script.allAnswered());
    EXPECT_EQ(protokolle->getItemCount(), protokolleVorher - kGeloescht);
    EXPECT_EQ(messungen->getItemCount(), messungenVorher - 3 * kGeloescht);
    EXPECT_EQ(zeile("G0"), -1);
    EXPECT_EQ(zeile("G499"), -1);
    EXPECT_EQ(app->Protokolle().FindProtokoll("G499"), nullptr);
    EXPECT_EQ(view->MessungsListe().FindZeile("G499", "1"), -1);
    EXPECT_NE(zeile("G500"), -1);
    EXPECT_NE(view->MessungsListe().FindZeile("G500", "3"), -1);
    EXPECT_EQ(view->Page3().itemText(1068), std::to_string(messungenVorher - 3 * kGeloescht));

    // The selected rows that a forwarded deletion leaves stay selected, and only they.
    waehle(kGeloescht, kAnzahl);
    ASSERT_TRUE(view->ApplyProtokollAktion(
        aktion("240131093015", "LOESCHEN", "<protokoll_IDs>[G500][M1]</protokoll_IDs>\r\n")));
    EXPECT_EQ(protokolle->selectedItems().size(), 99);
    EXPECT_TRUE(protokolle->topLevelItem(zeile("G501"))->isSelected());
    EXPECT_TRUE(protokolle->topLevelItem(zeile("G599"))->isSelected());
    EXPECT_FALSE(protokolle->topLevelItem(zeile("M2"))->isSelected());
}

} // namespace
} // namespace browser::ui
