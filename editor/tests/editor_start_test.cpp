#include "common/dib.h"
#include "common/lock_line.h"
#include "common/pruefarten.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "editor/allgemeine_daten_pp.h"
#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "editor/tests/editor_test_support.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/resource_set.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/text.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace editor {
namespace {

using namespace editor::testing;
using platform::IDOK;
using platform::MB_ICONERROR;

const std::string kAllgemeinStart =
    "{00000000|Norm [alt]}{Damm|km 1|L1|links|SE|Grube|feucht||0003-PV|20240131|08:15|0930|"
    "Meier|Schulz||}{Notiz|Bemerkung}";

class EditorStartTest : public ::testing::Test {
protected:
    std::unique_ptr<CPrufexApp> app() { return std::make_unique<CPrufexApp>(StartUmgebung{umgebung.programm()}); }
    std::string handover(const std::string& art, const std::string& aktion = kAendern,
                         const std::string& allgemein = kAllgemeinStart)
    {
        return umgebung.uebergabe(uebergabeXml(art, aktion, protokollXml(art, "240101120000", allgemein)));
    }
    std::vector<std::string> locks() const { return platform::findFiles(umgebung.lockP(), "*"); }

    EditorUmgebung umgebung;
    platform::ModalScript script;
};

TEST_F(EditorStartTest, StartsForEveryTestTypeWithItsTabs)
{
    for (int art = 1000; art <= 1020; ++art) {
        if (art == 1019)
            continue;
        SCOPED_TRACE(art);
        auto editor = app();
        ASSERT_TRUE(editor->InitInstance(handover(std::to_string(art))));
        ASSERT_TRUE(std::filesystem::exists(umgebung.lockP() / "240101120000"));
        CPrufexView* view = editor->GetMainFrame()->GetView();
        const std::vector<std::string> labels = common::FindPruefart(art)->tabs;
        platform::TabControl* tabs = view->Tabs();
        ASSERT_NE(tabs, nullptr);
        if (art == 1020) {
            EXPECT_EQ(tabs->getItemCount(), 1);
            EXPECT_EQ(platform::fromQt(tabs->bar()->tabText(0)), "Aktennotiz");
            EXPECT_EQ(view->AktuellerTab(), 1);
            EXPECT_TRUE(view->item(105)->isHidden());
        } else {
            ASSERT_EQ(tabs->getItemCount(), int(labels.size()) + 1);
            EXPECT_EQ(platform::fromQt(tabs->bar()->tabText(0)), "Kopfzeilen");
            EXPECT_EQ(platform::fromQt(tabs->bar()->tabText(1)), labels[0]);
            EXPECT_EQ(tabs->getCurSel(), 1);
            // The first test page is shown, each as an empty frame until its pages exist.
            ASSERT_NE(view->Seite(0), nullptr);
            EXPECT_FALSE(view->Seite(0)->isHidden());
            EXPECT_TRUE(view->AllgemeineDaten().isHidden());
        }
        EXPECT_NE(
            editor->GetMainFrame()->GetTitel().find(cp1252<"Titel:  Straße Abschnitt 1   Auftraggeber:  Stadt [Nord]">),
            std::string::npos);
        editor->ExitInstance();
        EXPECT_TRUE(locks().empty());
    }
    EXPECT_TRUE(script.failures().empty());
}

// The regulation name and the page buttons lie on the tab control's pane: what is drawn at their
// centres is they themselves, not the pane that the form declares before them.
TEST_F(EditorStartTest, RegulationNameAndPageButtonsAreDrawnAboveTheTabs)
{
    for (const char* art : {"1001", "1020"}) {
        SCOPED_TRACE(art);
        auto editor = app();
        ASSERT_TRUE(editor->InitInstance(handover(art)));
        CPrufexView* view = editor->GetMainFrame()->GetView();
        const auto oben = [view](QPoint p) -> QWidget* {
            const QObjectList& stapel = view->children();
            for (auto it = stapel.rbegin(); it != stapel.rend(); ++it) {
                auto* w = qobject_cast<QWidget*>(*it);
                if (w && !w->isWindow() && w->isVisibleTo(view) && w->geometry().contains(p))
                    return w;
            }
            return nullptr;
        };
        const int vorschrift = std::string(art) == "1020" ? 211 : 105;
        for (int id : {vorschrift, 201, 202, 203, 204}) {
            QWidget* w = view->item(id);
            ASSERT_NE(w, nullptr) << id;
            EXPECT_EQ(oben(w->geometry().center()), w) << id;
        }
        editor->ExitInstance();
    }
}

// The frame fits the form: the menu bar comes on top of it, so the page area (static 1001, where
// every page is placed) shows to its last row and the chart of a tall page is not cut off.
TEST_F(EditorStartTest, FrameShowsTheWholeForm)
{
    auto editor = app();
    ASSERT_TRUE(editor->InitInstance(handover("1005")));
    CMainFrame* frame = editor->GetMainFrame();
    QCoreApplication::processEvents();
    CPrufexView* view = frame->GetView();
    ASSERT_GT(frame->menuBar()->height(), 0);
    const QWidget* seitenBereich = view->item(1001);
    ASSERT_NE(seitenBereich, nullptr);
    EXPECT_LE(seitenBereich->geometry().bottom(), view->height() - 1);
    EXPECT_LE(seitenBereich->geometry().right(), view->width() - 1);
    EXPECT_LE(view->geometry().bottom(), frame->height() - 1);
    editor->ExitInstance();
}

// No box, no lock: the reason goes to standard error alone.
TEST_F(EditorStartTest, TypesWithoutTestObjectEndSilently)
{
    std::vector<std::string> arten = {"1019", "4711"};
    for (int art = 9001; art <= 9010; ++art)
        arten.push_back(std::to_string(art));
    for (const std::string& art : arten) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(app()->InitInstance(handover(art))) << art;
        const std::string fehler = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(fehler.find("lor2: test type \"" + art + "\" has no editor"), std::string::npos) << fehler;
    }
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(script.records().empty());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorStartTest, ProtocolOfAnotherTestTypeThanTheHandOverEndsTheStartSilently)
{
    // A damaged hand-over: a Proctor editor on a file note, and the other way round, would write
    // the fields of its pages over the protocol at the next save.
    for (const auto& [uebergabe, protokoll] : {std::pair{"1001", "1020"}, std::pair{"1020", "1001"}}) {
        umgebung.uebergabe(uebergabeXml(uebergabe, kAendern, protokollXml(protokoll, "240101120000", kAllgemeinStart)));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(app()->InitInstance("240131093015_1.pue2pp.xml")) << uebergabe;
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("test type"), std::string::npos);
    }
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(script.records().empty());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorStartTest, LockLineIsCleanedAndHasNoLineEnd)
{
    auto editor = app();
    ASSERT_TRUE(editor->InitInstance(handover("1001")));
    const std::string zeile = readBytes(umgebung.lockP() / "240101120000");
    const std::string anfang = "[protuebID=4711][ID=240101120000][protID=0003-PV][text1=Norm (alt)][computer=" +
                               common::cleanLockValue(common::GetRechnerName()) +
                               "][user=" + common::cleanLockValue(common::GetBenutzerName()) +
                               "][massnahmeID=M1][massnahmeDateiname=Strasse.lor]";
    EXPECT_EQ(zeile.substr(0, anfang.size()), anfang);
    // Then who holds it, so that others can tell whether it still runs, and its token.
    const auto werte = common::parseLockLine(zeile.substr(anfang.size()));
    for (const char* key : {"maschine", "boot", "pidns", "pid", "start", "token", "zeit"})
        EXPECT_EQ(werte.count(key), 1u) << key;
    EXPECT_EQ(werte.at("pid"), std::to_string(::getpid()));
    EXPECT_EQ(zeile.find_first_of("\r\n"), std::string::npos);
}

TEST_F(EditorStartTest, CommandLineMustNameAPlainFileOfTheRuntimeFolder)
{
    const std::string text = uebergabeXml("1001", kAendern, protokollXml("1001", "240101120000", kAllgemeinStart));
    // Blanks belong to the name.
    umgebung.uebergabe(text, "mit blank.pue2pp.xml");
    EXPECT_TRUE(app()->InitInstance("mit blank.pue2pp.xml"));
    umgebung.uebergabe(text);
    for (const char* name : {"../runtime/240131093015_1.pue2pp.xml", "/etc/passwd", "..", ""}) {
        script.answerMessageBox(IDOK);
        EXPECT_FALSE(app()->InitInstance(name)) << name;
        EXPECT_EQ(script.records().back().type & MB_ICONERROR, unsigned(MB_ICONERROR));
    }
    // The argument is named as the user typed it (a UTF-8 name shown in the program's code page).
    script.answerMessageBox(IDOK);
    EXPECT_FALSE(app()->InitInstance("../Pr\xc3\xbc"
                                     "fung.pue2pp.xml"));
    EXPECT_EQ(script.records().back().text,
              cp1252<"FEHLER:\n\"../Prüfung.pue2pp.xml\" ist kein Name einer Übergabedatei im Laufzeitordner.">);
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(script.failures().empty());
}

// Whatever stands in the runtime folder under the hand-over's name and is no plain file (a FIFO
// used to block the start for ever, a link could lead anywhere) ends the start at once, as a
// missing file does: silently for the user, with the reason on standard error.
TEST_F(EditorStartTest, HandOverThatIsNoPlainFileEndsTheStartAtOnce)
{
    const auto runtime = umgebung.daten() / "runtime";
    ASSERT_EQ(::mkfifo((runtime / "fifo.pue2pp.xml").c_str(), 0600), 0);
    const std::string echt = handover("1001");
    std::filesystem::create_symlink(runtime / echt, runtime / "verweis.pue2pp.xml");
    std::filesystem::create_directory(runtime / "ordner.pue2pp.xml");
    for (const char* name : {"fifo.pue2pp.xml", "verweis.pue2pp.xml", "ordner.pue2pp.xml", "fehlt.pue2pp.xml"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(app()->InitInstance(name)) << name;
        const std::string fehler = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(fehler.find(name), std::string::npos) << fehler;
    }
    EXPECT_TRUE(script.records().empty());
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(app()->InitInstance(echt));
    EXPECT_TRUE(script.failures().empty());
}

// The runtime folder carries the texts the programs send each other: a link there, or a folder
// others may enter, ends the start with a message.
TEST_F(EditorStartTest, UnsafeRuntimeFolderEndsTheStart)
{
    const auto lor = umgebung.root() / "xdg" / "lor";
    std::filesystem::create_directories(umgebung.root() / "woanders");
    std::filesystem::create_directory_symlink(umgebung.root() / "woanders", lor);
    script.answerMessageBox(IDOK);
    EXPECT_FALSE(app()->InitInstance(handover("1001")));
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_NE(script.records()[0].text.find("ist nicht sicher"), std::string::npos) << script.records()[0].text;
    EXPECT_NE(script.records()[0].text.find(lor.string()), std::string::npos);
    EXPECT_EQ(script.records()[0].type & MB_ICONERROR, unsigned(MB_ICONERROR));
    EXPECT_TRUE(std::filesystem::is_empty(umgebung.root() / "woanders"));

    std::filesystem::remove(lor);
    std::filesystem::create_directory(lor);
    std::filesystem::permissions(lor, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                          std::filesystem::perms::group_exec);
    script.answerMessageBox(IDOK);
    EXPECT_FALSE(app()->InitInstance(handover("1001")));
    EXPECT_NE(script.records().back().text.find("Andere Benutzer haben Zugriff"), std::string::npos);
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorStartTest, LogoBrokenAndMissingHandOver)
{
    const auto runtime = umgebung.daten() / "runtime";
    writeBytes(runtime / "kaputt.pue2pp.xml", "<protokoll4protokollprogramm>");
    writeBytes(runtime / "leer.pue2pp.xml", "<anderes/>");
    // An identifier that would lead out of the lock folder gets no lock, so no start.
    const std::string weg = umgebung.uebergabe(
        uebergabeXml("1001", kAendern, protokollXml("1001", "../../weg", kAllgemeinStart)), "weg.pue2pp.xml");
    // Only a text that is no XML shows its plain message; the other ends are silent, with the
    // reason on standard error.
    const std::pair<std::string, const char*> faelle[] = {
        {"fehlt.pue2pp.xml", "fehlt.pue2pp.xml"},
        {"kaputt.pue2pp.xml", nullptr},
        {"leer.pue2pp.xml", "leer.pue2pp.xml"},
        {weg, "../../weg"},
    };
    for (const auto& [name, grund] : faelle) {
        const std::size_t vorher = script.records().size();
        if (!grund)
            script.answerMessageBox(IDOK);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(app()->InitInstance(name)) << name;
        const std::string fehler = ::testing::internal::GetCapturedStderr();
        if (grund) {
            EXPECT_EQ(script.records().size(), vorher) << name;
            EXPECT_NE(fehler.find(grund), std::string::npos) << fehler;
        } else {
            ASSERT_EQ(script.records().size(), vorher + 1);
            EXPECT_EQ(script.records().back().text, kSetDocFehler);
            EXPECT_EQ(script.records().back().type, 0u);
        }
    }

    std::filesystem::remove(umgebung.programm() / "lor.sys");
    script.answerMessageBox(IDOK);
    EXPECT_FALSE(app()->InitInstance(handover("1001")));
    EXPECT_EQ(script.records().back().text, common::kLogoFehler);
    EXPECT_EQ(script.records().back().type & MB_ICONERROR, unsigned(MB_ICONERROR));
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(EditorStartTest, HandOverValuesAndNewProtocolFlag)
{
    auto editor = app();
    ASSERT_TRUE(editor->InitInstance(handover("1000", kNeuanlage, "{|Norm}{}{}")));
    EXPECT_EQ(editor->massnahme_ID, "M1");
    EXPECT_EQ(editor->massnahme_baum, kTitelbaum);
    EXPECT_EQ(editor->protokolluebersichtID, "4711");
    // A new protocol is stamped with the editor's version.
    EXPECT_FALSE(editor->Versuch()->GetAllgemeinWert(0, 0).empty());
    EXPECT_EQ(editor->Buttonbeschriftung[1], "Sieblinienbereich");
    EXPECT_EQ(editor->Buttonbeschriftung[5], "Sieblinienbereich");
    EXPECT_EQ(GetMassnahmeDateiname("/daten/massnahmen/Strasse.lor{PC7_mueller}"), "Strasse.lor");
    EXPECT_EQ(GetMassnahmeDateiname("Strasse.lor"), "Strasse.lor");
}

TEST_F(EditorStartTest, EmptyRegulationNameTakesTheDefaultRow)
{
    writeBytes(umgebung.programm() / "db" / "vorschriftenbezeichnungen_1001.db",
               "; Kommentar\r\n[999|DIN 18127|alt|0]\r\n[999|DIN 18127:2012|neu|1]\r\n");
    auto editor = app();
    ASSERT_TRUE(editor->InitInstance(handover("1001", kAendern, "{0|}{}{}")));
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(0, 1), "DIN 18127:2012");
    EXPECT_EQ(editor->GetMainFrame()->GetView()->itemText(105), "DIN 18127:2012");
}

class AllgemeineDatenTest : public EditorStartTest {
protected:
    CAllgemeineDatenPP& seite() { return editor->GetMainFrame()->GetView()->AllgemeineDaten(); }
    CPrufexView& view() { return *editor->GetMainFrame()->GetView(); }
    std::unique_ptr<CPrufexApp> editor;
};

// The measure line holds the user's measure name and title path: an "&" there is no mnemonic.
TEST_F(AllgemeineDatenTest, TheMeasureLineShowsAnAmpersandAsItIs)
{
    editor = app();
    ASSERT_TRUE(editor->InitInstance(handover("1001")));
    seite().setItemText(30100, cp1252<"Kanal & Straße --> T&U">);
    const auto* zeile = seite().control<QLabel>(30100);
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->text(), QString::fromUtf8("Kanal & Straße --> T&U"));
}

TEST_F(AllgemeineDatenTest, ShowsAndStoresHeaderDateAndTimes)
{
    editor = app();
    ASSERT_TRUE(editor->InitInstance(handover("1001")));
    EXPECT_EQ(seite().itemText(40302), "Damm");
    EXPECT_EQ(seite().itemText(40304), "P-0003-PV");
    EXPECT_EQ(seite().itemText(30100), cp1252<"Straße Abschnitt 1">);
    EXPECT_EQ(seite().itemText(41402), "Bemerkung");
    EXPECT_EQ(view().itemText(113), "P-0003-PV");
    EXPECT_EQ(view().itemText(115), "31.01.2024");
    EXPECT_EQ(view().itemText(112), "Notiz");

    seite().setItemText(40702, "Kies");
    view().StoreAlleSeiten();
    testobjects::CVirtVersuch& v = *editor->Versuch();
    EXPECT_EQ(v.GetAllgemeinWert(1, 4), "Kies");
    EXPECT_EQ(v.GetAllgemeinWert(1, 9), "20240131");
    EXPECT_EQ(v.GetAllgemeinWert(1, 10), "08:15");
    EXPECT_EQ(v.GetAllgemeinWert(1, 11), "09:30"); // "0930": first two and last two characters
    EXPECT_EQ(v.GetAllgemeinWert(1, 8), "0003-PV");

    // Changing the date updates the head line at once.
    seite().control<platform::DateTimePickerControl>(1033)->editor()->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(view().itemText(115), "29.02.2024");
}

TEST_F(AllgemeineDatenTest, NewProtocolGetsTodayAndEmptyTimes)
{
    editor = app();
    ASSERT_TRUE(editor->InitInstance(handover("1001", kNeuanlage, "{|N}{||||||||||||||||}{}")));
    EXPECT_FALSE(seite().control<platform::DateTimePickerControl>(1034)->getTime().has_value());
    EXPECT_EQ(view().itemText(113), "P-");
    view().StoreAlleSeiten();
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 9), QDate::currentDate().toString("yyyyMMdd").toStdString());
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 10), "");
}

TEST_F(AllgemeineDatenTest, InvalidStoredTimeIsKeptUntilChanged)
{
    editor = app();
    ASSERT_TRUE(editor->InitInstance(handover("1001", kAendern, "{|N}{|||||||||20241399|25:00|||||}{}")));
    view().StoreAlleSeiten();
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 9), "20241399");
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 10), "25:00");

    // Only a year typed, still in the picker when the protocol is stored (a menu command takes
    // no focus): the date shown is stored.
    auto* datum = seite().control<platform::DateTimePickerControl>(1033);
    const QDate vorher = datum->getTime()->date();
    datum->editor()->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(datum->editor(), QStringLiteral("25"));
    view().StoreAlleSeiten();
    const QDate gezeigt(2025, vorher.month(), std::min(vorher.day(), QDate(2025, vorher.month(), 1).daysInMonth()));
    EXPECT_EQ(datum->getTime()->date(), gezeigt);
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 9), gezeigt.toString("yyyyMMdd").toStdString());
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 10), "25:00");
}

// Typed dates: every key is taken at once, as a fast typist sends them, and the stored date is
// what was typed.
TEST_F(AllgemeineDatenTest, TypedTestDateIsStoredAsTyped)
{
    struct Fall {
        const char* getippt;
        QDate erwartet;
    };
    const Fall faelle[] = {
        {"15.12.2026", QDate(2026, 12, 15)}, {"15.12.26", QDate(2026, 12, 15)},   {"1.2.26", QDate(2026, 2, 1)},
        {"15122026", QDate(2026, 12, 15)},   {"28.11.2025", QDate(2025, 11, 28)},
    };
    editor = app();
    ASSERT_TRUE(editor->InitInstance(handover("1001")));
    view().Tabs()->setCurSel(0);
    view().ZeigeTab();
    auto* datum = seite().control<platform::DateTimePickerControl>(1033);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        datum->editor()->setFocus();
        datum->editor()->setCurrentSectionIndex(0);
        datum->editor()->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(datum->editor(), QString::fromLatin1(f.getippt));
        QTest::keyClick(datum->editor(), Qt::Key_Tab);
        view().StoreAlleSeiten();
        EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 9), f.erwartet.toString("yyyyMMdd").toStdString());
        EXPECT_EQ(view().itemText(115), f.erwartet.toString("dd.MM.yyyy").toStdString());
    }
}

TEST_F(AllgemeineDatenTest, StationPerMeasurementTypes)
{
    for (const char* art : {"1002", "1003", "1007", "1012"}) {
        SCOPED_TRACE(art);
        editor = app();
        ASSERT_TRUE(editor->InitInstance(handover(art)));
        for (int id : {40402, 40502, 40602}) {
            EXPECT_FALSE(seite().item(id)->isEnabled());
            EXPECT_EQ(seite().itemText(id), kEingabeBeiMessungen);
        }
        view().StoreAlleSeiten();
        for (int i : {1, 2, 3})
            EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, i), "");
        EXPECT_EQ(seite().itemText(40402), kEingabeBeiMessungen);
        editor.reset();
    }
}

TEST_F(AllgemeineDatenTest, HeaderLineDialogSeam)
{
    editor = app();
    ASSERT_TRUE(editor->InitInstance(handover("1002")));
    seite().SetKopfzeilenDialog([](CAllgemeineDatenPP& s) -> std::optional<std::string> {
        EXPECT_EQ(s.m_strKopf[0], "Damm");
        return std::string(cp1252<"A|B|C|D|E|F|G|H|X|Y|Z|W|Prüfer|I|J|K">);
    });
    view().OnButton(201); // on the general-data tab
    view().Tabs()->setCurSel(0);
    view().ZeigeTab();
    EXPECT_EQ(view().itemText(201), "Kopfzeilen");
    view().OnButton(201);
    seite().SetKopfzeilenDialog({});
    EXPECT_EQ(seite().itemText(40302), "A");
    EXPECT_EQ(seite().itemText(40402), kEingabeBeiMessungen); // station lines untouched
    EXPECT_EQ(seite().itemText(40704), cp1252<"Prüfer">);
    // The number comes from the dialog too; the test object gets it only from a save.
    EXPECT_EQ(seite().m_strKopf[8], "X");
    EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 8), "0003-PV");
}

// A "|" typed into a header line reaches the header-line dialog as "#" (as it is stored), and
// every other line keeps its place.
TEST(KopfzeilenWerteTest, ALineWithABarStaysOneLine)
{
    std::array<std::string, 16> kopf{};
    kopf[0] = "A|B";
    kopf[1] = "km 1";
    kopf[12] = cp1252<"Prüfer">;
    const std::string werte = KopfzeilenWerte(kopf);
    EXPECT_EQ(werte, cp1252<"A#B|km 1|||||||||||Prüfer||||">);
    EXPECT_EQ(common::GetToken(werte, '|', 12), cp1252<"Prüfer">);
}

// A test page that counts the hooks the view calls on it.
class ZaehlSeite : public CVirtPropertyPage {
public:
    ZaehlSeite() : CVirtPropertyPage(pages::base::ui::kLeereSeite) {}
    void CopyZwischenablage() override { ++kopieren; }
    void PasteZwischenablage() override { ++einfuegen; }
    void ImportAX01() override { ++importe; }
    void ImportFreundl() override { ++importe; }
    void OnEinstellungen() override { ++einstellungen; }
    void OnButton4() override { ++button4; }
    void OnViewSize(int breite, int hoehe) override { groesse = {hoehe, breite}; }
    int kopieren = 0, einfuegen = 0, importe = 0, einstellungen = 0, button4 = 0;
    std::pair<int, int> groesse{};
};

// Clipboard, imports, settings and button 204 of the general-data tab go to the page the type's
// row names, and nowhere for the other types.
TEST_F(AllgemeineDatenTest, CommandsReachThePageTheRowNames)
{
    struct Fall {
        const char* art;
        int zwischenablageSeite;
        bool importe;
        bool einstellungen;
        bool button4;
    };
    for (const Fall& f : {Fall{"1017", 1, false, false, false}, Fall{"1005", 0, true, false, false},
                          Fall{"1000", 0, false, true, false}, Fall{"1004", 0, false, false, true},
                          Fall{"1009", -1, false, false, false}}) {
        SCOPED_TRACE(f.art);
        const int art = std::atoi(f.art);
        pages::base::ui::RegisterTestSeiten(art, [](pages::base::ui::SeitenKontext& k) {
            std::vector<pages::base::ui::TestSeite> seiten;
            for (std::size_t i = 0; i < common::FindPruefart(k.pruefart)->tabs.size(); ++i)
                seiten.push_back(pages::base::ui::TestSeite{std::make_unique<ZaehlSeite>()});
            return seiten;
        });
        editor = app();
        ASSERT_TRUE(editor->InitInstance(handover(f.art)));
        ASSERT_NE(dynamic_cast<ZaehlSeite*>(view().Seite(0)), nullptr);
        view().OnZwischenablage(true);
        view().OnZwischenablage(false);
        view().OnImport(true);
        view().OnImport(false);
        view().OnEinstellungen();
        view().Tabs()->setCurSel(0);
        view().ZeigeTab();
        view().OnButton(204);
        view().resize(900, 700);
        for (int i = 0; i < 3; ++i) {
            auto* seite = dynamic_cast<ZaehlSeite*>(view().Seite(i));
            if (!seite)
                continue;
            SCOPED_TRACE(i);
            EXPECT_EQ(seite->kopieren, i == f.zwischenablageSeite ? 1 : 0);
            EXPECT_EQ(seite->einfuegen, i == f.zwischenablageSeite ? 1 : 0);
            EXPECT_EQ(seite->importe, i == 0 && f.importe ? 2 : 0);
            EXPECT_EQ(seite->einstellungen, i == 0 && f.einstellungen ? 1 : 0);
            EXPECT_EQ(seite->button4, i == 0 && f.button4 ? 1 : 0);
            EXPECT_EQ(seite->groesse, (std::pair<int, int>{699, 896}));
        }
        editor.reset();
        pages::base::ui::RegisterTestSeiten(art, {});
    }
}

TEST(EditorMenuTest, ClipboardItemsImportsAndSettings)
{
    const platform::RcMenu* menu = platform::programResources().menu(128);
    ASSERT_NE(menu, nullptr);
    const platform::RcMenu ohne = EditorMenu(*menu, false, 1001);
    EXPECT_EQ(ohne.items[0].children[0].id, 57607);
    const platform::RcMenu mit = EditorMenu(*menu, true, 1005);
    EXPECT_EQ(mit.items[0].children[0].id, 32774);
    EXPECT_TRUE(mit.items[0].children[2].separator);
    auto finde = [](const platform::RcMenu& m, int id) -> const platform::RcMenuItem* {
        std::function<const platform::RcMenuItem*(const std::vector<platform::RcMenuItem>&)> suche =
            [&](const std::vector<platform::RcMenuItem>& items) -> const platform::RcMenuItem* {
            for (const auto& i : items) {
                if (i.id == id)
                    return &i;
                if (const auto* k = suche(i.children))
                    return k;
            }
            return nullptr;
        };
        return suche(m.items);
    };
    EXPECT_NE(finde(mit, 32780), nullptr);
    EXPECT_EQ(finde(mit, 32785), nullptr);
    EXPECT_EQ(finde(ohne, 32780), nullptr);
    EXPECT_NE(finde(ohne, 32785), nullptr);
    EXPECT_TRUE(finde(EditorMenu(*menu, true, 1009), 32787)->grayed);
    EXPECT_FALSE(finde(EditorMenu(*menu, true, 1017), 32787)->grayed);
    EXPECT_FALSE(finde(EditorMenu(*menu, true, 1000), 32772)->grayed);
    EXPECT_TRUE(finde(mit, 32772)->grayed);
}

// A stored test date whose year the picker cannot show (two digits, or before the picker's first
// year), or one in another form than eight digits, is kept as stored, and the head line shows no
// date, until the user sets one; it must become neither the picker's first day nor today's date
// at the next store.
TEST_F(AllgemeineDatenTest, StoredDateThePickerCannotShowIsKept)
{
    for (const char* datum : {"00240315", "15000101", "17520913", "31.01.2024", "2024131"}) {
        SCOPED_TRACE(datum);
        editor = app();
        ASSERT_TRUE(
            editor->InitInstance(handover("1001", kAendern, std::string("{|N}{|||||||||") + datum + "||||||}{}")));
        view().StoreAlleSeiten();
        EXPECT_EQ(editor->Versuch()->GetAllgemeinWert(1, 9), datum);
        EXPECT_EQ(view().itemText(115), "");
        editor.reset();
    }
}

} // namespace
} // namespace editor
