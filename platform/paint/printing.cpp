#include "platform/paint/printing.h"

#include "platform/core/atomic_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/files.h"
#include "platform/paint/painter_dc.h"

#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kUnknownPageCount = 0xFFFF;
constexpr const char* kPdfDeviceName = "PDF";

QString toQt(std::string_view cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

std::string fromQt(const QString& text)
{
    return utf8ToCp1252(text.toStdString());
}

void storeBack(const QPrinter& printer, PrinterDefaults& defaults)
{
    defaults.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                                        : PageOrientation::Portrait;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        defaults.toPdf = true;
        defaults.pdfFile = printer.outputFileName().toStdString();
    } else {
        defaults.toPdf = false;
        defaults.printerName = fromQt(printer.printerName());
    }
}

} // namespace

std::vector<std::string> availablePrinters()
{
    std::vector<std::string> names;
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (!standard.isNull()) {
        names.push_back(fromQt(standard.printerName()));
    }
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        if (info.printerName() != standard.printerName()) {
            names.push_back(fromQt(info.printerName()));
        }
    }
    return names;
}

bool PrintDialogs::choosePrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintDialogs::setupPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    SetupDialogTexte(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void SetupDialogTexte(QPrintDialog& dialog)
{
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    if (auto* knoepfe = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = knoepfe->button(QDialogButtonBox::Ok)) {
            ok->setText(QStringLiteral("OK"));
            ok->setIcon(QIcon());
        }
    }
}

void PrintDialogs::showPreview(QPrintPreviewDialog& preview)
{
    preview.exec();
}

PrintDialogs& defaultPrintDialogs()
{
    static PrintDialogs dialogs;
    return dialogs;
}

void applyDefaults(QPrinter& printer, const PrinterDefaults& defaults)
{
    if (defaults.toPdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(defaults.pdfFile.string()));
        printer.setPageSize(QPageSize(QPageSize::A4));
    } else if (!defaults.printerName.empty()) {
        printer.setPrinterName(toQt(defaults.printerName));
    }
    printer.setPageOrientation(defaults.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait);
}

DeviceCaps printerCaps(QPrinter& printer)
{
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRect paint = layout.paintRectPixels(resolution);
    const QRect full = layout.fullRectPixels(resolution);
    const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);

    DeviceCaps caps;
    caps.horzSizeMm = static_cast<int>(paintMm.width());
    caps.vertSizeMm = static_cast<int>(paintMm.height());
    caps.horzRes = paint.width();
    caps.vertRes = paint.height();
    caps.logPixelsX = resolution;
    caps.logPixelsY = resolution;
    caps.physicalWidth = full.width();
    caps.physicalHeight = full.height();
    caps.physicalOffsetX = paint.left() - full.left();
    caps.physicalOffsetY = paint.top() - full.top();
    caps.isPrinter = true;
    caps.deviceName = printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty()
                          ? std::string(kPdfDeviceName)
                          : fromQt(printer.printerName());
    return caps;
}

Result<int> runPageLoop(QPrinter& printer, PrintClient& client, PrintInfo& info)
{
    // The client counts its pages before the job is opened (measuring on the printer): a job
    // opened and closed without a page still feeds a blank sheet, so a job of no pages is never
    // opened.
    QPainter painter;
    const DeviceCaps caps = printerCaps(printer);
    PainterDC dc(painter, caps, printer);
    info.printerName = caps.deviceName;
    client.beginPrinting(dc, info);

    int from = info.minPage;
    int to = info.maxPage;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(from, printer.fromPage());
        to = std::min(to, printer.toPage());
    }
    if (from > to) {
        client.endPrinting(dc, info);
        return 0;
    }
    if (!painter.begin(&printer)) {
        return makeError(EIO, "the printer could not be opened", fromQt(printer.printerName()));
    }
    dc.beginPainting();
    int printed = 0;
    for (int page = from; page <= to; ++page) {
        info.currentPage = page;
        // Without a page count only the first page is printed unless the client asks for more.
        if (info.maxPage == kUnknownPageCount) {
            info.continuePrinting = page == from;
        }
        const int level = dc.saveDC();
        client.prepareDC(dc, info);
        if (!info.continuePrinting) {
            dc.restoreDC(level);
            break;
        }
        if (printed > 0 && !printer.newPage()) {
            dc.restoreDC(level);
            break;
        }
        const Point topLeft = dc.deviceToLogical(Point{0, 0});
        const Point bottomRight = dc.deviceToLogical(Point{caps.horzRes, caps.vertRes});
        info.drawRect = Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        client.printPage(dc, info);
        dc.restoreDC(level);
        ++printed;
    }
    client.endPrinting(dc, info);
    if (!painter.end()) {
        return makeError(EIO, "the print job could not be finished", caps.deviceName);
    }
    return printed;
}

Result<int> printWithDialog(QWidget* parent, PrinterDefaults& defaults, PrintClient& client, PrintDialogs& dialogs)
{
    PrintInfo info;
    if (!client.preparePrinting(info)) {
        return 0;
    }
    QPrinter printer(QPrinter::HighResolution);
    applyDefaults(printer, defaults);
    if (!dialogs.choosePrinter(parent, printer)) {
        return 0;
    }
    storeBack(printer, defaults);
    return runPageLoop(printer, client, info);
}

bool printerSetup(QWidget* parent, PrinterDefaults& defaults, PrintDialogs& dialogs)
{
    QPrinter printer(QPrinter::HighResolution);
    applyDefaults(printer, defaults);
    if (!dialogs.setupPrinter(parent, printer)) {
        return false;
    }
    storeBack(printer, defaults);
    return true;
}

void printPreview(QWidget* parent, PrinterDefaults& defaults, PrintClient& client, PrintDialogs& dialogs,
                  const std::function<void(const Error&)>& fehlgeschlagen)
{
    PrintInfo info;
    info.preview = true;
    if (!client.preparePrinting(info)) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    applyDefaults(printer, defaults);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        PrintInfo pageInfo = info;
        const Result<int> printed = runPageLoop(*target, client, pageInfo);
        if (!printed && fehlgeschlagen)
            fehlgeschlagen(printed.error());
    });
    dialogs.showPreview(preview);
}

Result<int> printToPdf(const std::filesystem::path& file, const PrinterDefaults& defaults, PrintClient& client)
{
    PrintInfo info;
    if (!client.preparePrinting(info)) {
        return 0;
    }
    // The printer writes where it likes; the file itself is replaced atomically afterwards.
    std::filesystem::path temp = file;
    temp += ".printing." + std::to_string(::getpid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(temp.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(defaults.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    Result<int> printed = runPageLoop(printer, client, info);
    std::error_code ignored;
    if (!printed || printed.value() == 0) {
        std::filesystem::remove(temp, ignored);
        return printed;
    }
    Result<std::string> bytes = readBinaryFile(temp);
    std::filesystem::remove(temp, ignored);
    if (!bytes) {
        return bytes.error();
    }
    Result<void> written = writeFileAtomic(file, bytes.value());
    if (!written) {
        return written.error();
    }
    return printed;
}

} // namespace platform
