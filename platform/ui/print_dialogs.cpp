#include "platform/ui/print_dialogs.h"

#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/program_end.h"
#include "platform/ui/text.h"

#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace platform {

namespace {

// A printer dialog (the print dialog or the printer set-up) captioned so. Under a script it takes
// the script's answer: a PDF file to print into, or cancel; else the dialog is shown.
template <typename Zeigen> bool gescriptetOderGezeigt(const char* caption, QPrinter& printer, Zeigen&& zeigen)
{
    if (ProgramEnd::requested())
        return false;
    const ModalRecord record{ModalKind::Print, caption, {}};
    ModalScript* script = ModalScript::active();
    if (!script) {
        refuseHeadlessWait(record);
        return zeigen();
    }
    const auto answer = script->take(record);
    const bool drucken = answer && answer->path;
    script->recordResult(drucken ? IDOK : IDCANCEL);
    if (!drucken)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(answer->path->string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    return true;
}

class HookedPrintDialogs : public PrintDialogs {
public:
    bool choosePrinter(QWidget* parent, QPrinter& printer) override
    {
        return gescriptetOderGezeigt("Drucken", printer, [&] { return PrintDialogs::choosePrinter(parent, printer); });
    }

    bool setupPrinter(QWidget* parent, QPrinter& printer) override
    {
        return gescriptetOderGezeigt("Druckereinrichtung", printer,
                                     [&] { return PrintDialogs::setupPrinter(parent, printer); });
    }

    void showPreview(QPrintPreviewDialog& preview) override
    {
        if (ProgramEnd::requested())
            return;
        const ModalRecord record{ModalKind::Preview, fromQt(preview.windowTitle()), {}};
        if (ModalScript* script = ModalScript::active()) {
            const auto answer = script->take(record);
            script->recordResult(answer ? IDOK : IDCANCEL);
            if (answer && answer->path) {
                // The pages the preview window would show.
                QPrinter pdf(QPrinter::HighResolution);
                pdf.setOutputFormat(QPrinter::PdfFormat);
                pdf.setOutputFileName(QString::fromStdString(answer->path->string()));
                pdf.setPageSize(QPageSize(QPageSize::A4));
                // In the orientation the preview window would show.
                pdf.setPageOrientation(preview.printer()->pageLayout().orientation());
                emit preview.paintRequested(&pdf);
            }
            return;
        }
        refuseHeadlessWait(record);
        PrintDialogs::showPreview(preview);
    }
};

} // namespace

PrintDialogs& printDialogs()
{
    static HookedPrintDialogs dialogs;
    return dialogs;
}

std::string PdfNichtGeschrieben(const std::string& pfad)
{
    return "Die PDF-Datei \"" + pfad + "\" konnte nicht geschrieben werden.";
}

namespace {

void druckFehlgeschlagen(QWidget* parent, const Error& fehler, const FehlerGrund& grund)
{
    std::string text = kDruckFehlgeschlagen;
    if (fehler.message == kPdfFileNotWritten) {
        text += PdfNichtGeschrieben(nativeToCp1252(fehler.path));
        if (grund)
            text += "\n" + grund(fehler);
    } else if (fehler.message == kJobNotFinished) {
        text += "Der Druckauftrag konnte nicht abgeschlossen werden.";
    } else {
        text += cp1252<"Der Drucker konnte nicht geöffnet werden.">;
    }
    messageBox(parent, text, "Drucken", MB_ICONEXCLAMATION);
}

} // namespace

void printCommand(QWidget* parent, PrinterDefaults& defaults, PrintClient& client, const FehlerGrund& grund)
{
    const Result<int> printed = printWithDialog(parent, defaults, client, printDialogs());
    if (!printed)
        druckFehlgeschlagen(parent, printed.error(), grund);
}

void previewCommand(QWidget* parent, PrinterDefaults& defaults, PrintClient& client, const FehlerGrund& grund)
{
    printPreview(parent, defaults, client, printDialogs(),
                 [parent, grund](const Error& fehler) { druckFehlgeschlagen(parent, fehler, grund); });
}

bool printerSetupCommand(QWidget* parent, PrinterDefaults& defaults)
{
    return printerSetup(parent, defaults, printDialogs());
}

} // namespace platform
