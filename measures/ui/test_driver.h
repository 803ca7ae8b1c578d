#pragma once

// Remote control of the running program for the end-to-end tests. Exists only while the
// environment variable LOR_TEST_DRIVER is set; a user never meets it.
#include <memory>

namespace platform {
class MessageWindow;
}

namespace measures::ui {

class CMassnahmenApp;

// Registers an invisible message window of class "lor_test_driver" and title "lor" that takes
// "uebersicht <row>" (open the protocol overview of that list row as the user does) and
// "befehl <row> <command>" with scripted answers (a command of the view on that row). Does
// nothing without LOR_TEST_DRIVER. The window lives as long as the app keeps it.
std::unique_ptr<platform::MessageWindow> StartTestDriver(CMassnahmenApp& app);

} // namespace measures::ui
