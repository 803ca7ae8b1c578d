#include "common/control_texts.h"
#include "common/registry_values.h"
#include "common/system_helpers.h"
#include "common/testsupport/dateien.h"
#include "measures/beispieldaten.h"
#include "measures/massnahme.h"
#include "measures/startup.h"
#include "measures/ui/dialoge.h"
#include "measures/ui/label_m.h"
#include "measures/ui/main_frame.h"
#include "measures/ui/massnahmen_app.h"
#include "measures/ui/massnahmen_list_ctrl.h"
#include "measures/ui/massnahmen_view.h"
#include "measures/ui/tabellen_static.h"
#include "measures/ui/titel_dialoge.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ipc/message_window.h"
#include "platform/ui/modal_script.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace measures::ui {
namespace {

namespace fs = std::filesystem;

std::uint32_t refColor(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

class OverviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_prog);
        std::string fehler;
        ASSERT_TRUE(LegeDemoDatenAn(m_prog, fehler)) << fehler;
        fs::remove(m_prog / "lor.sys");
        m_script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
    }
    // Fresh settings per test.
    platform::RegistryStore store() const { return platform::RegistryStore(m_prog / "registry"); }
    fs::path lockOrdner() const { return m_prog / "data" / "lock"; }

    testsupport::TempFolder m_temp;
    fs::path m_prog{m_temp / "prog"};
    platform::ModalScript m_script;
};

TEST_F(OverviewTest, StartsShowsTheMeasuresAndKeepsListStateAcrossRestarts)
{
    std::string hauptsperre;
    {
        CMassnahmenApp app(m_prog, store());
        ASSERT_TRUE(app.InitInstance());
        hauptsperre = app.frame()->hauptsperre();
        EXPECT_TRUE(fs::exists(hauptsperre));
        EXPECT_TRUE(fs::exists(m_prog / "lor.sys"));
        EXPECT_TRUE(fs::is_directory(lockOrdner() / "p"));
        CMassnahmenView& v = *app.view();
        auto* list = v.listCtrl().list();
        ASSERT_EQ(list->getItemCount(), 3);
        EXPECT_EQ(list->getItemText(0, 0), "0|13|B 27 Ortsumgehung Neustadt");
        v.ToggleAufgeklappt(0);
        ASSERT_EQ(list->getItemCount(), 8);
        list->setSelectedItem(3);
        v.AuswahlTimer();
        EXPECT_EQ(app.view()->tabelle().GetZellenText(1, 0), cp1252<"Landesbetrieb Straßenbau">);
        EXPECT_EQ(app.view()->tabelle().GetZellenText(3, 1), "12.03.2024");
        EXPECT_EQ(v.itemText(213), " --> Abschnitt 1 --> Planum");
        EXPECT_EQ(v.itemText(212), " B 27 Ortsumgehung Neustadt");
        EXPECT_TRUE(v.liste().GetInfo(3).markiert);
        std::vector<std::string> anzeigen;
        for (const QLabel* l : app.frame()->statusBar()->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                anzeigen.push_back(l->text().toStdString());
        EXPECT_EQ(anzeigen, (std::vector<std::string>{"UF", "NUM", "RF"}));
        if (const char* bild = std::getenv("LOR_SCREENSHOT")) {
            app.frame()->resize(1100, 640);
            app.frame()->grab().save(QString::fromLocal8Bit(bild));
        }
        EXPECT_TRUE(app.frame()->CheckProgrammeGeschlossen());
    }
    EXPECT_FALSE(fs::exists(hauptsperre));
    CMassnahmenApp wieder(m_prog, store());
    ASSERT_TRUE(wieder.InitInstance());
    EXPECT_EQ(wieder.view()->listCtrl().list()->getItemCount(), 8);
    EXPECT_EQ(wieder.view()->selectedRow(), 3);
    EXPECT_EQ(wieder.view()->itemText(213), " --> Abschnitt 1 --> Planum");
    EXPECT_TRUE(wieder.frame()->CheckProgrammeGeschlossen());
    EXPECT_TRUE(m_script.failures().empty());
}

// Enter and Escape in the overview, on its list or in a field, neither close nor hide the view.
TEST_F(OverviewTest, EnterAndEscapeKeepTheView)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    app.frame()->show();
    CMassnahmenView& v = *app.view();
    std::vector<QWidget*> ziele{&v, v.listCtrl().list()};
    for (QWidget* w : v.findChildren<QLineEdit*>())
        ziele.push_back(w);
    for (QWidget* ziel : ziele)
        for (int taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            SCOPED_TRACE(ziel->metaObject()->className() + std::string(" ") + std::to_string(taste));
            QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
            QApplication::sendEvent(ziel, &druck);
            EXPECT_TRUE(v.isVisible());
            EXPECT_TRUE(app.frame()->isVisible());
        }
    EXPECT_TRUE(m_script.records().empty());
}

// A window smaller than the form scrolls it, so that every button stays reachable; a larger one
// gives the list the room.
TEST_F(OverviewTest, ASmallWindowScrollsTheFormALargeOneGrowsTheList)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    CMassnahmenView& v = *app.view();
    const QSize form = v.minimumSize();
    auto* flaeche = qobject_cast<QScrollArea*>(app.frame()->centralWidget());
    ASSERT_NE(flaeche, nullptr);
    app.frame()->show();
    app.frame()->resize(500, 300);
    QApplication::processEvents();
    EXPECT_EQ(v.size(), form);
    EXPECT_TRUE(flaeche->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(flaeche->verticalScrollBar()->isVisible());
    EXPECT_GT(flaeche->verticalScrollBar()->maximum(), 0);

    app.frame()->resize(form.width() + 300, form.height() + 300);
    QApplication::processEvents();
    EXPECT_FALSE(flaeche->verticalScrollBar()->isVisible());
    EXPECT_EQ(v.width(), flaeche->viewport()->width());
    EXPECT_EQ(v.listCtrl().list()->width(), v.width() - 8);
    EXPECT_TRUE(app.frame()->CheckProgrammeGeschlossen());
}

TEST_F(OverviewTest, RefusesAMissingDataFolder)
{
    // The folder's name as "datapfad.dat" holds it (a UTF-8 name, as the file system keeps it)
    // and as the message shows it.
    const struct {
        std::string name;
        std::string gezeigt;
    } faelle[] = {
        {"fehlt", "fehlt"},
        {"Pr\xc3\xbc"
         "fstelle S\xc3\xbc"
         "d",
         cp1252<"Prüfstelle Süd">},
        {"Labor Gr\xc3\xb6\xc3\x9f"
         "e",
         cp1252<"Labor Größe">},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gezeigt);
        (void)platform::writeTextFile(m_prog / "datapfad.dat", (m_prog / fall.name).string() + "\n");
        platform::ModalScript script;
        script.answerMessageBox(platform::IDOK);
        CMassnahmenApp app(m_prog, store());
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(script.records().size(), 1u);
        EXPECT_EQ(script.records()[0].caption, kKeinZugriffTitel);
        EXPECT_EQ(script.records()[0].text,
                  KeinZugriffAufDatenOrdner(platform::nativeToCp1252(m_prog.string()) + "/" + fall.gezeigt));
    }
}

// A relative data folder in "datapfad.dat" lies in the program folder, wherever the program was
// started from: the start checks and prepares the folder that the run and the other two
// programs use.
TEST_F(OverviewTest, RelativeDataFolderLiesInTheProgramFolder)
{
    fs::rename(m_prog / "data", m_prog / "labor");
    (void)platform::writeTextFile(m_prog / "datapfad.dat", "labor\n");
    fs::create_directories(m_temp / "woanders");
    fs::current_path(m_temp / "woanders");
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(m_script.records().empty());
    EXPECT_TRUE(fs::is_directory(m_prog / "labor" / "lock" / "p"));
    EXPECT_TRUE(fs::exists(m_prog / "labor" / "aktuelle_version"));
    EXPECT_TRUE(fs::is_empty(m_temp / "woanders"));
    EXPECT_EQ(app.view()->listCtrl().list()->getItemCount(), 3);
    app.frame()->CheckProgrammeGeschlossen();
}

// Another user's runtime folder (or a link, or one open to others) would let that user read
// and send the texts between the programs: the start ends before anything is opened.
TEST_F(OverviewTest, RefusesAnUnsafeRuntimeFolder)
{
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", (m_temp / "run").string());
    fs::create_directories(m_temp / "run" / "ziel");
    fs::create_directory_symlink(m_temp / "run" / "ziel", m_temp / "run" / "lor");
    m_script.answerMessageBox(platform::IDOK);
    CMassnahmenApp app(m_prog, store());
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(m_script.records().size(), 1u);
    EXPECT_EQ(m_script.records()[0].caption, "Fehler");
    EXPECT_NE(m_script.records()[0].text.find("Er ist ein Verweis"), std::string::npos) << m_script.records()[0].text;
    EXPECT_TRUE(fs::is_empty(m_temp / "run" / "ziel"));
    EXPECT_TRUE(platform::findFiles(lockOrdner(), "*.main_lock").empty());
}

// A list of hidden measures that cannot be read ends the start before any window or lock, with
// a message that names the file and why; standard error names it too.
TEST_F(OverviewTest, UnreadableHiddenMeasureListEndsTheStartWithAMessage)
{
    fs::create_directories(m_prog / "db" / "ausgeblMassn.db");
    CMassnahmenApp app(m_prog, store());
    m_script.answerMessageBox(platform::IDOK);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app.InitInstance());
    const std::string fehler = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(fehler.find("ausgeblMassn.db cannot be read"), std::string::npos) << fehler;
    ASSERT_EQ(m_script.records().size(), 1u);
    EXPECT_EQ(m_script.records()[0].text,
              AusgeblendeteNichtGelesen((m_prog / "db" / "ausgeblMassn.db").string(), common::kGrundOrdner));
    EXPECT_EQ(m_script.records()[0].type, unsigned(platform::MB_OK | platform::MB_ICONERROR));
    EXPECT_TRUE(m_script.failures().empty());
    EXPECT_TRUE(platform::findFiles(lockOrdner(), "*.main_lock").empty());
}

TEST_F(OverviewTest, OutdatedVersionAsksAndLeavesTheStoredVersion)
{
    const fs::path datei = m_prog / "data" / "aktuelle_version";
    (void)platform::writeTextFile(datei, "99_01_06_000\n");
    for (int antwort : {platform::IDCANCEL, platform::IDOK}) {
        std::string eigene, neuere;
        m_script.answerDialog([&](platform::Dialog& d) {
            eigene = d.itemText(1117);
            neuere = d.itemText(1118);
            return antwort;
        });
        CMassnahmenApp app(m_prog, store());
        EXPECT_EQ(app.InitInstance(), antwort == platform::IDOK);
        EXPECT_EQ(neuere, "99.1.6.0");
        EXPECT_FALSE(eigene.empty());
        EXPECT_EQ(platform::readFirstLine(datei).value(), "99_01_06_000");
        if (app.frame())
            app.frame()->CheckProgrammeGeschlossen();
    }
}

TEST_F(OverviewTest, CloseIsRefusedWhileAProtocolOverviewOfThisDesktopIsOpen)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    (void)platform::writeTextFile(lockOrdner() / "x.protokollliste_lock", "[computer=A]");
    {
        platform::MessageWindow lor1(std::string(common::kBrowserWindowClass), "Lor Protokolle - B 27");
        ASSERT_TRUE(lor1.open());
        m_script.answerMessageBox(platform::IDOK);
        EXPECT_FALSE(app.frame()->CheckProgrammeGeschlossen());
        ASSERT_EQ(m_script.records().size(), 1u);
        EXPECT_EQ(m_script.records()[0].caption, "Achtung!");
        EXPECT_NE(m_script.records()[0].text.find(cp1252<"Protokollübersichten: 1">), std::string::npos);
    }
    // Locks of other workstations alone do not hold the program.
    EXPECT_TRUE(app.frame()->CheckProgrammeGeschlossen());
}

// A change that could be kept neither in the measure file nor in the working copy lives only in
// this run: the end asks first, and "Nein" keeps the program open with the change.
TEST_F(OverviewTest, EndAsksBeforeChangesKeptNowhereAreLost)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    CMassnahme* m = app.view()->liste().GetMassnahmen().at(0);
    const fs::path ziel = m->GetZielPfad();
    const std::string heil = testsupport::readBytes(ziel);
    fs::remove(ziel);
    fs::create_directory(ziel);
    fs::create_directory(m->GetOffenPfad());
    m->SetMetadatum("notiz", "nur hier");

    m_script.answerMessageBox(platform::IDNO);
    EXPECT_FALSE(app.frame()->CheckProgrammeGeschlossen());
    ASSERT_EQ(m_script.records().size(), 1u);
    EXPECT_EQ(m_script.records()[0].text, BeendenTrotzVerlustFrage({m->GetDateiname()}));
    // Enter keeps the program and the change.
    EXPECT_NE(m_script.records()[0].type & platform::MB_DEFBUTTON2, 0u);
    EXPECT_TRUE(m->HasPendingChanges());
    EXPECT_EQ(app.view()->liste().GetMassnahmen().at(0), m);

    // The folder is writable again: the end writes the change and asks nothing.
    fs::remove(ziel);
    fs::remove(m->GetOffenPfad());
    testsupport::writeBytes(ziel, heil);
    EXPECT_TRUE(app.frame()->CheckProgrammeGeschlossen());
    EXPECT_EQ(m_script.records().size(), 1u);
    CMassnahme gelesen;
    ASSERT_TRUE(gelesen.Open(ziel.string()));
    EXPECT_EQ(gelesen.GetMetadatum("notiz"), "nur hier");
}

TEST_F(OverviewTest, SecondInstanceIsRefused)
{
    CMassnahmenApp first(m_prog, store());
    ASSERT_TRUE(first.InitInstance());
    CMassnahmenApp second(m_prog, store());
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(second.frame(), nullptr);
    first.frame()->CheckProgrammeGeschlossen();
}

TEST_F(OverviewTest, SortOrderIsStoredOnlyWhenChanged)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    auto waehle = [](int index) {
        return [index](platform::Dialog& d) {
            d.control<platform::ComboBoxControl>(1085)->setCurSel(index);
            d.command(platform::IDOK);
            return platform::IDOK;
        };
    };
    m_script.answerDialog(waehle(4)).answerMessageBox(platform::IDOK);
    app.view()->command(32833);
    m_script.answerDialog(waehle(4));
    app.view()->command(32833);
    ASSERT_EQ(m_script.records().size(), 3u);
    EXPECT_EQ(m_script.records()[1].caption, "Sortierung");
    EXPECT_EQ(
        common::CRegistryDword("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\lor.exe\\sortierungMassn", 0, false, store())
            .Get(),
        4u);

    // A store that cannot be written: reported, never announced as taking effect.
    testsupport::writeBytes(m_prog / "registry", "kein Einstellungstext\n");
    m_script.answerDialog(waehle(1)).answerMessageBox(platform::IDOK);
    app.view()->command(32833);
    ASSERT_EQ(m_script.records().size(), 5u);
    // With the reason: the user can tell a damaged file from a full disk.
    EXPECT_EQ(m_script.records()[4].text.rfind(
                  kSortierungNichtGespeichert + std::string(common::kGrundBeschaedigt) + "\n", 0),
              0u)
        << m_script.records()[4].text;
    EXPECT_EQ(testsupport::readBytes(m_prog / "registry"), "kein Einstellungstext\n");
    app.frame()->CheckProgrammeGeschlossen();
}

TEST(ControlsTest, GradientAndTableGeometry)
{
    auto schmal = GradientBands(0, 40, 0x000000, 0xFFFFFF, 100);
    EXPECT_EQ(schmal.size(), 40u);
    auto eins = GradientBands(5, 6, 0x123456, 0xFFFFFF, 100);
    ASSERT_EQ(eins.size(), 1u);
    EXPECT_EQ(eins[0].colorref, 0x123456u);
    EXPECT_EQ(GradientBands(0, 1000, 0, 0xFF, 100).back().right, 1000);
    const TabellenGeometrie g = BerechneGeometrie(640, 24);
    EXPECT_EQ(g.x, (std::array<int, 7>{0, 83, 313, 380, 460, 531, 640}));
    EXPECT_EQ(BerechneGeometrie(320, 24).x, (std::array<int, 7>{0, 41, 156, 190, 230, 265, 320}));
    EXPECT_EQ(g.y, (std::array<int, 3>{0, 13, 25}));
}

// Each cell: a grey caption part and a navy value part, also when the value is empty; a caption
// longer than its part is cut at the part's border; grey frame lines at the top and between rows.
TEST(ControlsTest, TablePaintsItsCellsAndCutsLongTexts)
{
    CTabellenStatic tabelle;
    tabelle.SetZellenText(4, 0, std::string(60, 'W'));
    QImage bild(640, 24, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    tabelle.Paint(p, QRect(0, 0, 640, 24));
    p.end();
    const QColor navy(0, 0, 128), grau(222, 222, 222), linie(132, 132, 132);
    EXPECT_EQ(bild.pixelColor(5, 0), linie);
    EXPECT_EQ(bild.pixelColor(5, 13), linie);
    EXPECT_EQ(bild.pixelColor(82, 2), grau);
    EXPECT_EQ(bild.pixelColor(83, 2), navy);
    EXPECT_EQ(bild.pixelColor(500, 20), grau) << "an empty caption";
    EXPECT_EQ(bild.pixelColor(600, 20), navy) << "an empty value";
    for (int x = 531; x < 640; ++x)
        for (int y = 1; y < 13; ++y)
            ASSERT_EQ(bild.pixelColor(x, y), navy) << "the long caption ends at its part, " << x << "," << y;
}

TEST(ControlsTest, BlinkingTextFallsBackToBlackAndLinksOpenTheirTarget)
{
    CLabelM label;
    label.SetTextColor(0x0000FF);
    label.FlashText(true);
    EXPECT_EQ(label.AktuelleTextfarbe(), 0u); // off phase, no plain background chosen
    label.SetBkColor(0x00FF00);
    EXPECT_EQ(label.AktuelleTextfarbe(), 0x00FF00u);
    label.FlashText(false);
    EXPECT_EQ(label.AktuelleTextfarbe(), 0x0000FFu);

    platform::StaticControl st(0, nullptr);
    st.setWindowText("info@example.org");
    label.Attach(&st);
    std::string geoeffnet;
    label.setOpener([&](const std::string& z) { geoeffnet = z; });
    label.SetLink(true, false);
    label.Click();
    EXPECT_EQ(geoeffnet, "info@example.org");
    label.SetMailtoLink(true, false);
    label.Click();
    EXPECT_EQ(geoeffnet, "mailto:info@example.org");
}

// Edges, cursor, font and the system colours of the label.
TEST(ControlsTest, LabelEdgesCursorFontAndSystemColours)
{
    QWidget eltern;
    platform::StaticControl st(0, &eltern);
    st.resize(60, 20);
    CLabelM label;
    label.Attach(&st);
    label.SetBkColor(0x00FFFF); // yellow, so that the edges stand out
    const auto male = [&] {
        QImage bild(st.size(), QImage::Format_RGB32);
        bild.fill(Qt::magenta);
        st.render(&bild);
        return bild;
    };
    EXPECT_EQ(male().pixelColor(0, 0), QColor(255, 255, 0));
    label.SetBorder(true);
    EXPECT_TRUE(st.style() & platform::WS_BORDER);
    QImage bild = male();
    EXPECT_EQ(bild.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(bild.pixelColor(59, 19), QColor(0, 0, 0));
    EXPECT_EQ(bild.pixelColor(1, 1), QColor(255, 255, 0));
    label.SetSunken(true); // the static edge inside the border: shadow top left, light bottom right
    bild = male();
    const QPalette pal = QApplication::palette();
    EXPECT_EQ(bild.pixel(1, 1), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(bild.pixel(58, 18), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(bild.pixelColor(2, 2), QColor(255, 255, 0));
    label.SetBorder(false).SetSunken(false);
    EXPECT_FALSE(st.style() & platform::WS_BORDER);
    EXPECT_EQ(male().pixelColor(0, 0), QColor(255, 255, 0));

    label.SetLinkCursor(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(st.cursor().shape(), Qt::PointingHandCursor);
    QFont schrift(QStringLiteral("Liberation Serif"));
    schrift.setPixelSize(17);
    schrift.setItalic(true);
    label.SetLogFont(schrift);
    EXPECT_EQ(label.Schrift(), schrift);

    // The default background follows the button face colour when the system colours change.
    const QPalette vorher = QApplication::palette();
    QPalette neu = vorher;
    neu.setColor(QPalette::Button, QColor(10, 20, 30));
    QApplication::setPalette(neu);
    QCoreApplication::processEvents();
    EXPECT_EQ(label.Flaechenfarbe(), 0x001E140Au);
    QApplication::setPalette(vorher);
    QCoreApplication::processEvents();
    EXPECT_EQ(label.Flaechenfarbe(), refColor(vorher.color(QPalette::Button)));
}

// The only row of the list with the given texts, drawn by the control into an image 600 pixels
// wide and one row high.
QImage zeichneZeile(platform::ReportListControl& list, CMassnahmenListCtrl& ctrl, ZEILENINFO& info,
                    const std::string& text0, const char* text1 = nullptr)
{
    list.deleteAllItems();
    list.insertItem(0, text0);
    if (text1)
        list.setItemText(0, 1, text1);
    list.setItemData(0, reinterpret_cast<std::uint64_t>(&info));
    QRect r = list.rowRect(0);
    r.moveTop(0);
    QImage bild(600, r.height(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    ctrl.DrawItem(p, {0, r, false});
    return bild;
}

// A title row of level 2 under a through line and a corner, with its count box and an empty
// column of direct protocols; the count box is empty for no protocols.
TEST(ControlsTest, TitleRowDrawsItsTreeLinesCountBoxAndColumns)
{
    QWidget eltern;
    eltern.resize(600, 200);
    platform::ReportListControl list(0, &eltern);
    list.resize(600, 200);
    list.insertColumn(0, "Titel", 320);
    list.insertColumn(1, "Anz.", 100);
    ZEILENINFO info;
    info.ebene = 2;
    info.baumlinien = "12";
    CMassnahmenListCtrl ctrl;
    ctrl.Attach(&list);
    const auto zeichne = [&](const std::string& text0) { return zeichneZeile(list, ctrl, info, text0, "0"); };
    const QImage bild = zeichne("2|12|Planum");
    const int y = bild.height() / 2;
    EXPECT_EQ(bild.pixelColor(23, 1), Qt::black) << "the line passing through";
    EXPECT_EQ(bild.pixelColor(23, bild.height() - 1), Qt::black);
    EXPECT_EQ(bild.pixelColor(43, 1), Qt::black) << "the corner from above";
    EXPECT_EQ(bild.pixelColor(48, y), Qt::black) << "and across at mid-height";
    EXPECT_EQ(bild.pixelColor(43, bild.height() - 1), Qt::white) << "a corner ends there";
    EXPECT_EQ(bild.pixelColor(55, 0), QColor(0xBF, 0xBF, 0x00)) << "the count box at 15 + 40";
    EXPECT_EQ(bild.pixelColor(54, y), Qt::white);
    const auto gelb = [](const QImage& b, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 1; y < b.height() - 1; ++y)
                if (b.pixelColor(x, y) != QColor(0xFF, 0xFF, 0x3F))
                    return false;
        return true;
    };
    EXPECT_FALSE(gelb(bild, 56, 84)) << "12 protocols are shown in the box";
    EXPECT_TRUE(gelb(zeichne("2|0|Planum"), 56, 84)) << "none: an empty box";
    for (int x = 322; x < 420; ++x)
        for (int yy = 0; yy < bild.height(); ++yy)
            ASSERT_EQ(bild.pixelColor(x, yy), Qt::white) << "column 1 shows no 0 at " << x << "," << yy;
}

// A measure's name may hold a "|": the row shows it whole, not cut at the bar.
TEST(ControlsTest, MeasureRowDrawsANameWithABarWhole)
{
    QWidget eltern;
    eltern.resize(600, 200);
    platform::ReportListControl list(0, &eltern);
    list.resize(600, 200);
    list.insertColumn(0, cp1252<"Maßnahme">, 320);
    ZEILENINFO info;
    CMassnahmenListCtrl ctrl;
    ctrl.Attach(&list);
    const auto zeichne = [&](const std::string& text0) { return zeichneZeile(list, ctrl, info, text0); };
    EXPECT_NE(zeichne("0|0|Halle 3|Nord"), zeichne("0|0|Halle 3"));
    EXPECT_EQ(zeichne("0|0|Halle 3"), zeichne("0|0|Halle 3")) << "the same text draws the same";
}

TEST_F(OverviewTest, ListDrawsPlusForCollapsedAndMinusForExpandedMeasures)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    CMassnahmenView& v = *app.view();
    auto* list = v.listCtrl().list();
    auto zeichne = [&](int zeile) {
        QImage bild(600, 40, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        const QRect rect = list->rowRect(zeile);
        p.translate(0, -rect.top());
        v.listCtrl().DrawItem(p, {zeile, rect, false});
        p.end();
        const int y = rect.height() / 2;
        const int x = rect.left() + 2 + 3;
        return std::pair<bool, bool>{bild.pixelColor(x + 1, y - 2) == Qt::black,
                                     bild.pixelColor(x + 1, y) == Qt::black};
    };
    EXPECT_EQ(zeichne(0), (std::pair<bool, bool>{true, true})); // plus
    v.ToggleAufgeklappt(0);
    EXPECT_EQ(zeichne(0), (std::pair<bool, bool>{false, true}));  // minus
    EXPECT_EQ(zeichne(7), (std::pair<bool, bool>{false, false})); // no titles: no sign
    app.frame()->CheckProgrammeGeschlossen();
}

// The chosen row is navy while the list has the focus; when the focus is elsewhere (the note,
// a button, a dialog) it stays visible as the marked row, blue with white text.
TEST_F(OverviewTest, ChosenRowIsNavyWithTheFocusAndBlueWithout)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    CMassnahmenView& v = *app.view();
    auto* list = v.listCtrl().list();
    app.frame()->show();
    QApplication::setActiveWindow(app.frame());
    list->setCurrentItem(list->topLevelItem(1));
    v.AuswahlTimer();
    ASSERT_TRUE(v.liste().GetInfo(1).markiert);
    const auto farbe = [&] {
        const QRect rect = list->rowRect(1);
        QImage bild(600, 40, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.translate(0, -rect.top());
        v.listCtrl().DrawItem(p, {1, rect, true}); // the list reports the row as selected
        p.end();
        return bild.pixelColor(rect.left() + 300, 1); // behind the name, above the text
    };
    list->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(farbe(), QColor(0, 0, 128));
    if (auto* notiz = v.item(112))
        notiz->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(list->hasFocus());
    EXPECT_EQ(farbe(), QColor(0, 0, 255));
    app.frame()->CheckProgrammeGeschlossen();
}

// The rows below the chosen row are marked with it; a rebuild of the list (expanding the measure,
// a new title) makes new title rows, and they are marked again, so the chosen part of the tree
// stays visible when the list loses the focus.
TEST_F(OverviewTest, RowsBuiltAgainStayMarkedWithTheChosenRow)
{
    CMassnahmenApp app(m_prog, store());
    ASSERT_TRUE(app.InitInstance());
    CMassnahmenView& v = *app.view();
    auto* list = v.listCtrl().list();
    list->setSelectedItem(0);
    v.AuswahlTimer();
    ASSERT_TRUE(v.liste().GetInfo(0).markiert);
    v.ToggleAufgeklappt(0); // B 27 with its five titles
    ASSERT_EQ(list->getItemCount(), 8);
    for (int zeile = 0; zeile < 8; ++zeile)
        EXPECT_EQ(v.liste().GetInfo(zeile).markiert, zeile < 6) << zeile;

    list->setSelectedItem(3); // Planum
    v.AuswahlTimer();
    m_script.answerDialog([](platform::Dialog& d) {
        d.setItemText(CTitelnamenAendernDlg::kName, "Frostschutz");
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    v.OnTitelHinzufuegen();
    ASSERT_EQ(list->getItemCount(), 9);
    ASSERT_EQ(v.selectedRow(), 3);
    EXPECT_EQ(list->getItemText(4, 0), "3|0|Frostschutz");
    for (int zeile = 0; zeile < 9; ++zeile)
        EXPECT_EQ(v.liste().GetInfo(zeile).markiert, zeile == 3 || zeile == 4) << zeile;
    app.frame()->CheckProgrammeGeschlossen();
    EXPECT_TRUE(m_script.failures().empty());
}

} // namespace
} // namespace measures::ui
