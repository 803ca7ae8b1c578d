#pragma once

// Remote control of the running program for the end-to-end tests. Exists only while the
// environment variable LOR_TEST_DRIVER is set; a user never meets it.
#include <memory>

namespace platform {
class MessageWindow;
}

namespace editor {

class CPrufexApp;

// Registers an invisible message window of class "lor_test_driver" and title "lor2" that takes
// "feld <page> <control> <text>" (types the text into the control and leaves it),
// "speichern" (saves as the button does, confirming the proposed number, the title and the
// notice), "knopf <201 to 204>" (presses a view button, answering its questions Yes) and
// "drucken <file>" (prints the protocol into a PDF file; answers the page count).
// Nothing without LOR_TEST_DRIVER; the window lives as long as the app keeps it.
std::unique_ptr<platform::MessageWindow> StartTestDriver(CPrufexApp& app);

} // namespace editor
