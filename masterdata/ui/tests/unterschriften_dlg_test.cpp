/*
 * Runs the signature dialog against a made-up printer list and a settings store in the test's
 * temporary folder. Each test sets m_strUnterschrift, works the path field and the ticks while the
 * dialog is up, and compares the text afterwards. That text is the bitmap path followed by the
 * byte 0xBF and a name for each ticked printer.
 */
#include "masterdata/ui/tests/ui_fixture.h"
#include "masterdata/ui/unterschriften_dlg.h"
#include "masterdata/unterschrift.h"
#include "platform/core/cp1252_literal.h"

#include <QApplication>
#include <QKeyEvent>

namespace masterdata::ui {
namespace {

class UnterschriftenDlgTest : public test::StammdatenUiTest {
public:
    void SetUp() override
    {
        StammdatenUiTest::SetUp();
        // The function reads m_drucker each time a printer list is built, so a test can change the
        // member before it opens the next dialog.
        CEnumPrinters::SetQuelle([this] { return m_drucker; });
    }
    void TearDown() override
    {
        // The source is static and outlives the fixture, while the function in it holds this
        // fixture's pointer. It has to be removed before the object goes away.
        CEnumPrinters::SetQuelle({});
        StammdatenUiTest::TearDown();
    }
    // Each call makes a new store on the same path beside the "db" folder, inside the temporary
    // directory.
    platform::RegistryStore store() const { return platform::RegistryStore(m_db.parent_path() / "registry"); }

    std::vector<std::string> m_drucker{"HP", "HP Laser", "Canon"};
};

// One entry per row, 1 if ticked, in the order of the printer list.
std::vector<int> haken(platform::ReportListControl* l)
{
    std::vector<int> r;
    for (int i = 0; i < l->getItemCount(); ++i)
        r.push_back(l->getCheck(i) ? 1 : 0);
    return r;
}

TEST_F(UnterschriftenDlgTest, TicksTheNamedPrintersAndBuildsTheTextFromTheTicks)
{
    struct Fall {
        const char* name;
        std::string vorher;
        std::vector<int> haken;
        std::function<void(CUnterschriftenBMPDlg&)> tun;
        std::string nachher;
    };
    // "Canon" stands in a literal of its own because C and a are hex digits and would be read as
    // part of the escape \xbf. "HP" needs no such split.
    const Fall faelle[] = {
        {"both printers named",
         "/u/a.bmp\xbfHP Laser\xbf"
         "Canon",
         {0, 1, 1},
         {},
         "/u/a.bmp\xbfHP Laser\xbf"
         "Canon"},
        {"a printer whose name begins another's is not ticked",
         "/u/a.bmp\xbfHP Laser",
         {0, 1, 0},
         {},
         "/u/a.bmp\xbfHP Laser"},
        {"a vanished printer is dropped",
         "/u/a.bmp\xbfWeg\xbf"
         "Canon",
         {0, 0, 1},
         {},
         "/u/a.bmp\xbf"
         "Canon"},
        {"path cleared with one ticked printer",
         "/u/a.bmp\xbf"
         "Canon",
         {0, 0, 1},
         [](CUnterschriftenBMPDlg& d) { d.command(CUnterschriftenBMPDlg::kLoeschen); },
         "\xbf"
         "Canon"},
        {"ticks changed",
         "/u/a.bmp",
         {0, 0, 0},
         [](CUnterschriftenBMPDlg& d) {
             d.ListCtrl()->setCheck(0, true);
             d.ListCtrl()->setCheck(2, true);
         },
         "/u/a.bmp\xbfHP\xbf"
         "Canon"},
    };
    for (const Fall& f : faelle) {
        CUnterschriftenBMPDlg dlg(m_db, store());
        dlg.m_strUnterschrift = f.vorher;
        const int r = zeige<CUnterschriftenBMPDlg>(dlg, [&](CUnterschriftenBMPDlg& d) {
            EXPECT_EQ(d.itemText(CUnterschriftenBMPDlg::kPfad), UnterschriftBitmap(f.vorher)) << f.name;
            EXPECT_EQ(haken(d.ListCtrl()), f.haken) << f.name;
            // With LOR_SCREENSHOT_DIR set, the dialog is also saved as a picture. It is shown and
            // its events are processed first so that it is laid out and painted; each case
            // overwrites the same file.
            if (const char* ordner = std::getenv("LOR_SCREENSHOT_DIR")) {
                d.show();
                QApplication::processEvents();
                d.grab().save(QString::fromLocal8Bit(ordner) + "/unterschriften_3076.png");
            }
            // An empty function means the dialog is confirmed without any change.
            if (f.tun)
                f.tun(d);
            d.command(platform::IDOK);
        });
        EXPECT_EQ(r, platform::IDOK) << f.name;
        EXPECT_EQ(dlg.m_strUnterschrift, f.nachher) << f.name;
    }
}

TEST_F(UnterschriftenDlgTest, EscapeAndCancelKeepTheTextAndNoPrinterGivesThePathAlone)
{
    for (bool escape : {false, true}) {
        CUnterschriftenBMPDlg dlg(m_db, store());
        dlg.m_strUnterschrift = "/u/a.bmp\xbfHP";
        const int r = zeige<CUnterschriftenBMPDlg>(dlg, [&](CUnterschriftenBMPDlg& d) {
            // Both the path and the only tick are changed first, so the unchanged text afterwards
            // shows that neither edit leaks out without OK.
            d.command(CUnterschriftenBMPDlg::kLoeschen);
            d.ListCtrl()->setCheck(0, false);
            if (escape) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&d, &esc);
            } else {
                d.command(platform::IDCANCEL);
            }
        });
        EXPECT_EQ(r, platform::IDCANCEL);
        EXPECT_EQ(dlg.m_strUnterschrift, "/u/a.bmp\xbfHP");
    }
    // Without printers there are no rows to tick, so the name HP is lost on OK and only the path
    // remains, with no separator behind it.
    m_drucker.clear();
    CUnterschriftenBMPDlg dlg(m_db, store());
    dlg.m_strUnterschrift = "/u/a.bmp\xbfHP";
    zeige<CUnterschriftenBMPDlg>(dlg, [&](CUnterschriftenBMPDlg& d) {
        EXPECT_EQ(d.ListCtrl()->getItemCount(), 0);
        d.command(platform::IDOK);
    });
    EXPECT_EQ(dlg.m_strUnterschrift, "/u/a.bmp");
    CEnumPrinters liste;
    EXPECT_EQ(liste.GetPrinterName(0), "Error");
}

TEST_F(UnterschriftenDlgTest, TheFileChoiceStartsInTheSignatureFolderThenWhereTheLastChoiceWas)
{
    CUnterschriftenBMPDlg dlg(m_db, store());
    // The file name also occurs as a folder name in the path. The folder must therefore be cut off
    // at the end: the expected result keeps the first "a.bmp" and drops only the last.
    const std::filesystem::path gewaehlt = "/daten/a.bmp/unterschriften/a.bmp";
    zeige<CUnterschriftenBMPDlg>(dlg, [&](CUnterschriftenBMPDlg& d) {
        // The trailing slash counts, since two paths that differ only in it compare as unequal.
        EXPECT_EQ(d.StartOrdner(), std::filesystem::path((m_db / "unterschriften").string() + "/"));
        m_script.answerFile(std::nullopt);
        d.command(CUnterschriftenBMPDlg::kAuswaehlen);
        EXPECT_EQ(d.itemText(CUnterschriftenBMPDlg::kPfad), "");
        EXPECT_EQ(d.StartOrdner(), std::filesystem::path((m_db / "unterschriften").string() + "/"))
            << "a cancelled choice changes nothing";
        m_script.answerFile(gewaehlt);
        d.command(CUnterschriftenBMPDlg::kAuswaehlen);
        EXPECT_EQ(d.itemText(CUnterschriftenBMPDlg::kPfad), gewaehlt.string());
        // The folder is remembered as soon as a file is chosen, before OK.
        EXPECT_EQ(d.StartOrdner(), std::filesystem::path("/daten/a.bmp/unterschriften/"));
        d.command(platform::IDOK);
    });
    EXPECT_EQ(dlg.m_strUnterschrift, gewaehlt.string());
    // Finds the first file dialog on record, which is the cancelled one, and checks its title and
    // filter.
    const auto datei = std::find_if(m_script.records().begin(), m_script.records().end(),
                                    [](const auto& r) { return r.kind == platform::ModalKind::FileOpen; });
    ASSERT_NE(datei, m_script.records().end());
    EXPECT_EQ(datei->caption, cp1252<"Unterschriften-Bitmap auswählen">);
    EXPECT_EQ(datei->text, "Windows-Bitmap (*.bmp)|*.bmp||");
}

TEST_F(UnterschriftenDlgTest, AChosenFileWithUmlautsBecomesWindows1252TextAndTheNextChoiceStartsInItsFolder)
{
    // The file dialog names the file in UTF-8; the signature text and the remembered folder are
    // Windows-1252 like every text of the system, and the folder is handed back in UTF-8.
    const std::filesystem::path gewaehlt = "/daten/B\xc3\xbcro \xe2\x82\xac/M\xc3\xbcller.bmp";
    CUnterschriftenBMPDlg dlg(m_db, store());
    zeige<CUnterschriftenBMPDlg>(dlg, [&](CUnterschriftenBMPDlg& d) {
        m_script.answerFile(gewaehlt);
        d.command(CUnterschriftenBMPDlg::kAuswaehlen);
        EXPECT_EQ(d.itemText(CUnterschriftenBMPDlg::kPfad), cp1252<"/daten/Büro €/Müller.bmp">);
        EXPECT_EQ(d.StartOrdner(), std::filesystem::path("/daten/B\xc3\xbcro \xe2\x82\xac/"));
        d.command(platform::IDOK);
    });
    EXPECT_EQ(dlg.m_strUnterschrift, cp1252<"/daten/Büro €/Müller.bmp">);
}

} // namespace
} // namespace masterdata::ui
