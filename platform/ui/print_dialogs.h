#pragma once

#include "platform/paint/printing.h"

#include <functional>
#include <string>

// The print dialog and the print preview window of the programs, through the one modal hook:
// under a ModalScript the print dialog takes its scripted answer (a PDF file to print into, or
// cancel) and the preview draws its pages into the scripted PDF file instead of showing a
// window; without a script they are Qt's own.
namespace platform {

PrintDialogs& printDialogs();

// The opening of the message of a print job that failed; the reason follows.
inline constexpr const char* kDruckFehlgeschlagen = "Der Druck ist fehlgeschlagen: ";
// The reason when the PDF file (its path as shown) could not be written; the program's words for
// why follow on the next line.
std::string PdfNichtGeschrieben(const std::string& pfad);

// The program's German words for the reason of a failed file operation (a full disk, a missing
// right, ...), said after a PDF file that could not be written.
using FehlerGrund = std::function<std::string(const Error&)>;

// A program's print command: the print dialog, then the client's pages; a job that fails after
// the dialog is reported in a message box.
void printCommand(QWidget* parent, PrinterDefaults& defaults, PrintClient& client, const FehlerGrund& grund);

// A program's print preview; printing from the preview window that fails is reported in a
// message box, as the print command reports it.
void previewCommand(QWidget* parent, PrinterDefaults& defaults, PrintClient& client, const FehlerGrund& grund);

// A program's printer set-up: the print dialog on the defaults; the printer and orientation
// chosen become the defaults of the next jobs. False when cancelled.
bool printerSetupCommand(QWidget* parent, PrinterDefaults& defaults);

} // namespace platform
