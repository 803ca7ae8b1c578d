#pragma once

#include "platform/paint/printing.h"

// The print dialog and the print preview window of the programs, through the one modal hook:
// under a ModalScript the print dialog takes its scripted answer (a PDF file to print into, or
// cancel) and the preview draws its pages into the scripted PDF file instead of showing a
// window; without a script they are Qt's own.
namespace platform {

PrintDialogs& printDialogs();

} // namespace platform
