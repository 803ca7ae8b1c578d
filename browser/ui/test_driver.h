#pragma once

// Remote control of the running program for the end-to-end tests. Exists only while the
// environment variable LOR_TEST_DRIVER is set; a user never meets it.
#include <memory>

namespace platform {
class MessageWindow;
}

namespace browser::ui {

class CVersucheApp;

// Registers an invisible message window of class "lor_test_driver" and title "lor1" that takes
// "neues_protokoll <test type>" (a new protocol of that type, as through the button and its
// choice dialog), "liste <file>" (writes the protocol list's rows, one a line, the columns
// joined by "|") and "messungen <test type> <file>" (fills the measurement list of that type
// and writes its column captions, then its rows, alike). Gives nothing without LOR_TEST_DRIVER. The window lives as
// long as the app keeps it. The window lives as long as the app keeps it.
std::unique_ptr<platform::MessageWindow> StartTestDriver(CVersucheApp& app);

} // namespace browser::ui
