#include "platform/paint/printing.h"

#include "platform/core/atomic_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/files.h"
#include "platform/paint/painter_dc.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <sys/statvfs.h>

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
    if (std::find(names.begin(), names.end(), kPdfDeviceName) == names.end())
        names.emplace_back(kPdfDeviceName);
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

namespace {

// The page loop on the printer as it is set up.
Result<int> runPages(QPrinter& printer, PrintClient& client, PrintInfo& info)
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
        return makeError(EIO, std::string(kPrinterNotOpened), fromQt(printer.printerName()));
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
        return makeError(EIO, std::string(kJobNotFinished), caps.deviceName);
    }
    return printed;
}

Error pdfFileError(int code, const std::filesystem::path& file)
{
    return makeError(code, std::string(kPdfFileNotWritten), file.string());
}

// Whether the bytes are a whole PDF document: "%PDF" at its start, and at its end "startxref" with
// the offset of the cross-reference table, which stands there, and "%%EOF". A document cut off
// or with bytes missing between (writes that failed and were dropped) does not pass.
bool isWholePdf(std::string_view bytes)
{
    if (bytes.substr(0, 5) != "%PDF-")
        return false;
    const std::size_t end = bytes.find_last_not_of("\r\n \t");
    constexpr std::string_view kEof = "%%EOF";
    if (end == std::string_view::npos || end + 1 < kEof.size() ||
        bytes.substr(end + 1 - kEof.size(), kEof.size()) != kEof)
        return false;
    const std::size_t marker = bytes.rfind("startxref");
    if (marker == std::string_view::npos)
        return false;
    std::size_t pos = marker + 9;
    while (pos < bytes.size() && (bytes[pos] == '\r' || bytes[pos] == '\n' || bytes[pos] == ' '))
        ++pos;
    std::uint64_t offset = 0;
    const std::size_t digits = pos;
    while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9' && offset < bytes.size())
        offset = offset * 10 + std::uint64_t(bytes[pos++] - '0');
    return pos > digits && offset < bytes.size() && bytes.substr(std::size_t(offset), 4) == "xref";
}

// Moves the document the printer wrote into temp over the chosen file, once it is whole; a job of
// no pages or a failed one leaves the chosen file as it was.
Result<int> finishPdfFile(const std::filesystem::path& temp, const std::filesystem::path& file, Result<int> printed)
{
    std::error_code ignored;
    if (!printed || printed.value() == 0) {
        std::filesystem::remove(temp, ignored);
        return printed;
    }
    Result<std::string> bytes = readBinaryFile(temp);
    std::filesystem::remove(temp, ignored);
    if (!bytes) {
        return pdfFileError(bytes.error().code, file);
    }
    if (!isWholePdf(bytes.value())) {
        // The printer does not say why; a disk without free room is the usual reason.
        struct statvfs disk {};
        const bool full =
            ::statvfs(file.parent_path().empty() ? "." : file.parent_path().c_str(), &disk) == 0 && disk.f_bavail == 0;
        return pdfFileError(full ? ENOSPC : EIO, file);
    }
    if (Result<void> written = writeFileAtomic(file, bytes.value()); !written) {
        return pdfFileError(written.error().code, file);
    }
    return printed;
}

} // namespace

Result<int> runPageLoop(QPrinter& printer, PrintClient& client, PrintInfo& info)
{
    // Qt's PDF printer empties the chosen file as the job opens and drops its write errors: on a
    // full disk the old document would be gone and a cut-off one counted as printed. It writes
    // into a temporary file beside the chosen one instead, which takes the name once it is whole.
    // (The preview draws on a printer of its own kind, which writes no file.)
    const QString chosen = printer.outputFileName();
    const QPaintEngine* engine = printer.paintEngine();
    if (chosen.isEmpty() || !engine || engine->type() != QPaintEngine::Pdf) {
        return runPages(printer, client, info);
    }
    const std::filesystem::path file(QFile::encodeName(chosen).toStdString());
    const Result<std::filesystem::path> temp = createTemporaryFile(file);
    if (!temp) {
        return pdfFileError(temp.error().code, file);
    }
    printer.setOutputFileName(QFile::decodeName(temp.value().c_str()));
    Result<int> printed = runPages(printer, client, info);
    printer.setOutputFileName(chosen);
    return finishPdfFile(temp.value(), file, std::move(printed));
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
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QFile::decodeName(file.c_str()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(defaults.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    return runPageLoop(printer, client, info);
}

} // namespace platform
