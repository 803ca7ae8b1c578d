#pragma once

#include "platform/core/result.h"
#include "platform/draw/device_context.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPrintDialog;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace platform {

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// The program's default printer settings, kept for the whole run as a program keeps its printer
// choice: which printer (empty = the system's default, else a name from availablePrinters()) and
// the orientation. A print dialog starts from them and stores the user's choice back.
struct PrinterDefaults {
    std::string printerName;
    PageOrientation orientation = PageOrientation::Portrait;
    // File written when the chosen "printer" is a PDF file.
    std::filesystem::path pdfFile;
    bool toPdf = false;
};

// The printers a job can go to, by the name its pages see (PrintInfo::printerName): the system's
// (the default one first), then the output into a PDF file, which the print dialog always offers,
// as "PDF". A choice by printer (the signature's printers) can so name every output.
std::vector<std::string> availablePrinters();

// The state of one print job as its pages are drawn.
struct PrintInfo {
    int minPage = 1;
    int maxPage = 0xFFFF; // set by the client once it knows its page count
    int currentPage = 1;
    bool preview = false;
    bool continuePrinting = true; // a client without a page count clears it after its last page
    std::string printerName;      // the device name of the printer chosen for the job
    Rect drawRect;                // the printable area in logical units of the page's mapping
};

// What a view implements to be printed. The page loop calls, in order: preparePrinting (false
// refuses the job, before any dialog), beginPrinting once with the job's device context,
// prepareDC and printPage for each page, and endPrinting. The device context is in 0.01 mm with
// y upward by default, its origin at the top left corner of the printable area.
class PrintClient {
public:
    virtual ~PrintClient() = default;
    virtual bool preparePrinting(PrintInfo& info) { return true; }
    virtual void beginPrinting(DeviceContext& dc, PrintInfo& info) {}
    virtual void prepareDC(DeviceContext& dc, PrintInfo& info) { dc.setMapMode(MapMode::HiMetric); }
    virtual void printPage(DeviceContext& dc, PrintInfo& info) = 0;
    virtual void endPrinting(DeviceContext& dc, PrintInfo& info) {}
};

// The modal parts of printing, so that a program can route them through its dialog hook and tests
// can answer them. The default shows Qt's print dialog and preview window.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Lets the user choose printer, pages and orientation on printer; false = cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer);
    // The same choice for the printer set-up, which prints nothing: the dialog is captioned
    // "Druckereinrichtung" and confirmed with "OK" (SetupDialogTexte).
    virtual bool setupPrinter(QWidget* parent, QPrinter& printer);
    // Shows the preview window until the user closes it.
    virtual void showPreview(QPrintPreviewDialog& preview);
};

PrintDialogs& defaultPrintDialogs();

// Turns Qt's print dialog into the printer set-up: its caption and its confirming button, which
// would read "Drucken" although the set-up prints nothing.
void SetupDialogTexte(QPrintDialog& dialog);

// Prints with the print dialog. Returns the number of pages printed; 0 when the client refused
// or the user cancelled.
Result<int> printWithDialog(QWidget* parent, PrinterDefaults& defaults, PrintClient& client,
                            PrintDialogs& dialogs = defaultPrintDialogs());

// The printer set-up: the print dialog on the defaults, whose choice (printer or PDF file,
// orientation) is stored back into them. False when the user cancelled.
bool printerSetup(QWidget* parent, PrinterDefaults& defaults, PrintDialogs& dialogs = defaultPrintDialogs());

// Shows the print preview of the client's pages on the default printer settings. The preview
// window also prints; a run of the pages that fails there is handed to fehlgeschlagen.
void printPreview(QWidget* parent, PrinterDefaults& defaults, PrintClient& client,
                  PrintDialogs& dialogs = defaultPrintDialogs(),
                  const std::function<void(const Error&)>& fehlgeschlagen = {});

// Prints into a PDF file without any dialog (for tests and for saving protocols as files), on an
// A4 sheet in the orientation of the defaults, without unprintable margins.
Result<int> printToPdf(const std::filesystem::path& file, const PrinterDefaults& defaults, PrintClient& client);

// A printer set up from the defaults, and the device values of a printer as the pages read them.
void applyDefaults(QPrinter& printer, const PrinterDefaults& defaults);
DeviceCaps printerCaps(QPrinter& printer);

// The page loop itself on a printer that is set up already; used by all of the above. A PDF file
// is replaced only by a whole document, as a file is replaced atomically (see writeFileAtomic).
Result<int> runPageLoop(QPrinter& printer, PrintClient& client, PrintInfo& info);

// The messages of a failed job's Error, so that a program can say in its own words what failed:
// the printer could not be opened, the job could not be finished, or the PDF file could not be
// written (its path the file, its code the system's reason: a full disk, a missing right, ...).
inline constexpr std::string_view kPrinterNotOpened = "the printer could not be opened";
inline constexpr std::string_view kJobNotFinished = "the print job could not be finished";
inline constexpr std::string_view kPdfFileNotWritten = "the PDF file could not be written";

} // namespace platform
