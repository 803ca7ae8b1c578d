// Starts like the main program: the single-instance guard first, then the main window.
//
//   common_ui_single_peer <marker file> [nowindow]
//
// Prints "first" and runs while it is the first instance (its window writes the marker file
// when asked to come to the front); a second start ends at once with exit code 10.
#include "common/ui/single_instance.h"
#include "platform/ipc/message_window.h"

#include <QCoreApplication>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const std::string marker = argv[1];
    const bool withWindow = !(argc > 2 && std::string(argv[2]) == "nowindow");

    common::ui::CSingleInstance guard;
    if (!guard.Create(128))
        return 10;

    std::unique_ptr<platform::MessageWindow> window;
    if (withWindow) {
        window = std::make_unique<platform::MessageWindow>(guard.GetName(), "Lor2011");
        window->setFrontHandler([marker] { std::ofstream(marker) << "front"; });
        if (!window->open())
            return 1;
    }
    std::printf("first\n");
    std::fflush(stdout);
    return app.exec();
}
