#include "common/testsupport/dateien.h"
#include "platform/core/files.h"
#include "platform/draw/tests/sample_page.h"
#include "platform/paint/printing.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Prints the sample page a given number of times and notes what the loop handed it.
class SampleClient : public PrintClient {
public:
    int pages = 2;
    bool refuse = false;
    bool knowsCount = true;
    int begun = 0;
    int ended = 0;
    std::vector<int> printed;
    DeviceCaps caps;
    PrintInfo lastInfo;

    bool preparePrinting(PrintInfo& info) override
    {
        if (knowsCount) {
            info.maxPage = pages;
        }
        return !refuse;
    }
    void beginPrinting(DeviceContext& dc, PrintInfo&) override
    {
        ++begun;
        caps = dc.deviceCaps();
    }
    void printPage(DeviceContext& dc, PrintInfo& info) override
    {
        EXPECT_EQ(dc.mapMode(), MapMode::HiMetric);
        printed.push_back(info.currentPage);
        lastInfo = info;
        testing::drawSamplePage(dc);
    }
    void endPrinting(DeviceContext&, PrintInfo&) override { ++ended; }
};

class PrintingTest : public ::testing::Test {
protected:
    static int pdfPageCount(const fs::path& pdf)
    {
        const Result<std::string> bytes = readBinaryFile(pdf);
        if (!bytes) {
            return -1;
        }
        int count = 0;
        const std::string& s = bytes.value();
        for (std::size_t pos = s.find("/Type /Page"); pos != std::string::npos; pos = s.find("/Type /Page", pos + 1)) {
            count += s.compare(pos, 12, "/Type /Pages") != 0 ? 1 : 0;
        }
        return count;
    }

    testsupport::TempFolder m_temp;
    fs::path m_dir{m_temp.path()};
};

TEST_F(PrintingTest, PrintsPagesToPdfInTenthsOfMillimetres)
{
    SampleClient client;
    const fs::path pdf = m_dir / "sample.pdf";
    const Result<int> result = printToPdf(pdf, PrinterDefaults{}, client);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result.value(), 2);
    EXPECT_EQ(client.printed, (std::vector<int>{1, 2}));
    EXPECT_EQ(client.begun, 1);
    EXPECT_EQ(client.ended, 1);
    EXPECT_EQ(client.caps.horzSizeMm, 210);
    EXPECT_EQ(client.caps.vertSizeMm, 297);
    EXPECT_EQ(client.caps.deviceName, "PDF");
    EXPECT_EQ(client.lastInfo.printerName, "PDF");
    // The PDF output is one of the printers by that name (a signature can be set for it).
    const std::vector<std::string> drucker = availablePrinters();
    ASSERT_FALSE(drucker.empty());
    EXPECT_EQ(drucker.back(), "PDF");
    // The printable area from its top left corner, y upward.
    EXPECT_EQ(client.lastInfo.drawRect.left, 0);
    EXPECT_EQ(client.lastInfo.drawRect.top, 0);
    EXPECT_NEAR(client.lastInfo.drawRect.right, 21000, 15); // A4 is 595 x 842 points in a PDF
    EXPECT_NEAR(client.lastInfo.drawRect.bottom, -29700, 15);
    EXPECT_EQ(pdfPageCount(pdf), 2);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        files.push_back(entry.path());
    }
    EXPECT_EQ(files, std::vector<fs::path>{pdf}); // no temporary file left

    // For a person to look at: the first page as PNG, when poppler's pdftoppm is there.
    if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        const fs::path png = m_dir / "sample";
        const std::string cmd =
            "pdftoppm -r 60 -f 1 -l 1 -png -singlefile '" + pdf.string() + "' '" + png.string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_TRUE(fs::exists(m_dir / "sample.png"));
        if (const char* keep = std::getenv("LOR_SAMPLE_PAGE_PNG")) {
            fs::copy_file(m_dir / "sample.png", keep, fs::copy_options::overwrite_existing);
        }
    }
}

TEST_F(PrintingTest, LandscapeDefaultsTurnTheSheet)
{
    SampleClient client;
    client.pages = 1;
    PrinterDefaults defaults;
    defaults.orientation = PageOrientation::Landscape;
    ASSERT_TRUE(printToPdf(m_dir / "quer.pdf", defaults, client).ok());
    EXPECT_EQ(client.caps.horzSizeMm, 297);
    EXPECT_EQ(client.caps.vertSizeMm, 210);
    EXPECT_GT(client.caps.horzRes, client.caps.vertRes);
}

TEST_F(PrintingTest, RefusedJobWritesNothing)
{
    SampleClient client;
    client.refuse = true;
    const Result<int> result = printToPdf(m_dir / "none.pdf", PrinterDefaults{}, client);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), 0);
    EXPECT_EQ(client.begun, 0);
    EXPECT_FALSE(fs::exists(m_dir / "none.pdf"));
}

TEST_F(PrintingTest, WithoutAPageCountOnlyTheFirstPagePrints)
{
    SampleClient client;
    client.knowsCount = false;
    const Result<int> result = printToPdf(m_dir / "one.pdf", PrinterDefaults{}, client);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), 1);
    EXPECT_EQ(client.printed, (std::vector<int>{1}));
}

TEST_F(PrintingTest, UnwritableFolderIsAnError)
{
    SampleClient client;
    const Result<int> result = printToPdf(m_dir / "missing" / "x.pdf", PrinterDefaults{}, client);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
}

// Lets the process write files of a few kilobytes at most while it lives, as a disk with little
// room left does: a write beyond fails (EFBIG) instead of ending the process.
class SmallFiles {
public:
    SmallFiles()
    {
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = m_before;
        small.rlim_cur = 4096;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~SmallFiles()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    bool ok() const { return m_ok; }

private:
    struct rlimit m_before {};
    void (*m_handler)(int) = nullptr;
    bool m_ok = false;
};

// A PDF that cannot be written whole is an error, and the document that was there stays as it
// was, with nothing left beside it: Qt's printer empties the file it is given and drops its write
// errors, which counted a cut-off document as printed. So through the dialog and without it.
TEST_F(PrintingTest, APdfThatCannotBeWrittenWholeLeavesTheOldOne)
{
    const fs::path pdf = m_dir / "alt.pdf";
    const std::string alt = "%PDF-1.4 vorher\n";
    ASSERT_TRUE(writeBinaryFile(pdf, alt).ok());
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog);
        SampleClient client;
        Result<int> result = 0;
        {
            SmallFiles small;
            ASSERT_TRUE(small.ok());
            if (dialog) {
                class PdfDialogs : public PrintDialogs {
                public:
                    fs::path file;
                    bool choosePrinter(QWidget*, QPrinter& printer) override
                    {
                        printer.setOutputFormat(QPrinter::PdfFormat);
                        printer.setOutputFileName(QString::fromStdString(file.string()));
                        return true;
                    }
                } dialogs;
                dialogs.file = pdf;
                PrinterDefaults defaults;
                result = printWithDialog(nullptr, defaults, client, dialogs);
            } else {
                result = printToPdf(pdf, PrinterDefaults{}, client);
            }
        }
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().message, kPdfFileNotWritten);
        EXPECT_EQ(result.error().path, pdf.string());
        EXPECT_EQ(readBinaryFile(pdf).valueOr(""), alt);
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(m_dir))
            files.push_back(entry.path());
        EXPECT_EQ(files, std::vector<fs::path>{pdf});
    }
    // With room again the same job replaces it.
    SampleClient client;
    ASSERT_TRUE(printToPdf(pdf, PrinterDefaults{}, client).ok());
    EXPECT_EQ(pdfPageCount(pdf), 2);
}

// Answers the print dialog by choosing a PDF file, or cancels it.
class ScriptedDialogs : public PrintDialogs {
public:
    fs::path pdf;
    bool accept = true;
    int asked = 0;
    int previewPages = -1;

    bool choosePrinter(QWidget*, QPrinter& printer) override
    {
        ++asked;
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        printer.setPageOrientation(QPageLayout::Portrait);
        return accept;
    }
    bool setupPrinter(QWidget* parent, QPrinter& printer) override
    {
        ++setUp;
        return choosePrinter(parent, printer);
    }
    int setUp = 0;
    void showPreview(QPrintPreviewDialog& preview) override
    {
        auto* widget = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        widget->updatePreview();
        previewPages = widget->pageCount();
    }
};

TEST_F(PrintingTest, DialogChoiceIsKeptAsTheProgramsDefault)
{
    SampleClient client;
    ScriptedDialogs dialogs;
    dialogs.pdf = m_dir / "chosen.pdf";
    PrinterDefaults defaults;
    defaults.orientation = PageOrientation::Landscape;
    const Result<int> result = printWithDialog(nullptr, defaults, client, dialogs);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result.value(), 2);
    EXPECT_EQ(pdfPageCount(dialogs.pdf), 2);
    EXPECT_TRUE(defaults.toPdf);
    EXPECT_EQ(defaults.pdfFile, dialogs.pdf);
    EXPECT_EQ(defaults.orientation, PageOrientation::Portrait);
}

TEST_F(PrintingTest, CancelledDialogPrintsNothing)
{
    SampleClient client;
    ScriptedDialogs dialogs;
    dialogs.accept = false;
    dialogs.pdf = m_dir / "cancelled.pdf";
    PrinterDefaults defaults;
    defaults.orientation = PageOrientation::Landscape;
    const Result<int> result = printWithDialog(nullptr, defaults, client, dialogs);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), 0);
    EXPECT_EQ(dialogs.asked, 1);
    EXPECT_TRUE(client.printed.empty());
    EXPECT_EQ(defaults.orientation, PageOrientation::Landscape);
}

// The printer set-up prints nothing: it asks through the set-up dialog, captioned
// "Druckereinrichtung" and confirmed with "OK" rather than the print dialog's "Drucken", and its
// choice becomes the programs' default.
TEST_F(PrintingTest, PrinterSetUpIsNoPrintDialog)
{
    ScriptedDialogs dialogs;
    dialogs.pdf = m_dir / "eingerichtet.pdf";
    PrinterDefaults defaults;
    defaults.orientation = PageOrientation::Landscape;
    EXPECT_TRUE(printerSetup(nullptr, defaults, dialogs));
    EXPECT_EQ(dialogs.setUp, 1);
    EXPECT_EQ(defaults.pdfFile, dialogs.pdf);
    EXPECT_FALSE(fs::exists(dialogs.pdf));

    QPrinter printer;
    QPrintDialog dialog(&printer);
    SetupDialogTexte(dialog);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Druckereinrichtung");
    auto* knoepfe = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(knoepfe, nullptr);
    ASSERT_NE(knoepfe->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_EQ(knoepfe->button(QDialogButtonBox::Ok)->text().toStdString(), "OK");
    dialog.hide();
}

TEST_F(PrintingTest, PreviewShowsEveryPage)
{
    SampleClient client;
    client.pages = 3;
    ScriptedDialogs dialogs;
    PrinterDefaults defaults;
    defaults.toPdf = true;
    defaults.pdfFile = m_dir / "preview.pdf";
    printPreview(nullptr, defaults, client, dialogs);
    EXPECT_EQ(dialogs.previewPages, 3);
    EXPECT_TRUE(client.lastInfo.preview);
    EXPECT_FALSE(fs::exists(defaults.pdfFile));
}

// A client that finds no page to print (a count of 0 learnt when the job begins, or a page range
// beyond its pages) opens no job: neither a file nor a blank sheet comes out.
TEST_F(PrintingTest, JobOfNoPagesPrintsNothing)
{
    class CountsWhenBegun : public SampleClient {
    public:
        void beginPrinting(DeviceContext& dc, PrintInfo& info) override
        {
            SampleClient::beginPrinting(dc, info);
            // Measuring works before the job opens, as a client counting lines needs it.
            Font font;
            font.face = "Arial";
            font.height = 335;
            dc.setMapMode(MapMode::HiMetric);
            dc.selectFont(font);
            widthBefore = dc.textExtent("Messungen").cx;
            info.maxPage = 0;
        }
        int widthBefore = 0;
    };
    CountsWhenBegun client;
    const Result<int> result = printToPdf(m_dir / "leer.pdf", PrinterDefaults{}, client);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result.value(), 0);
    EXPECT_EQ(client.begun, 1);
    EXPECT_EQ(client.ended, 1);
    EXPECT_TRUE(client.printed.empty());
    EXPECT_GT(client.widthBefore, 1000);
    EXPECT_FALSE(fs::exists(m_dir / "leer.pdf"));

    // The same through the print dialog, which names the file itself.
    SampleClient leer;
    leer.pages = 0;
    ScriptedDialogs dialogs;
    dialogs.pdf = m_dir / "gewaehlt.pdf";
    PrinterDefaults defaults;
    defaults.orientation = PageOrientation::Landscape;
    const Result<int> gedruckt = printWithDialog(nullptr, defaults, leer, dialogs);
    ASSERT_TRUE(gedruckt.ok()) << gedruckt.error().message;
    EXPECT_EQ(gedruckt.value(), 0);
    EXPECT_FALSE(fs::exists(dialogs.pdf));
}

} // namespace
} // namespace platform
