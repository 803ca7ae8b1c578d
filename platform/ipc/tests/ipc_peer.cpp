// A second process for the message tests.
//
//   platform_ipc_peer <window folder> answer <class> <title> <result> <hold ms> <out file>
//       registers a window; each text is written to <out file> and answered with <result>
//       after <hold ms> spent in a nested loop (as under a modal question); the text "die"
//       ends the process before it answers, and so does every text when <result> is -9 (after
//       writing it, as a program that did the work and ended before it could answer);
//       "bring to front" writes <out file>.front.
//   platform_ipc_peer <window folder> nested <class> <title> <back class>
//       registers a window; each text is first sent on as "back:" + text to the window of
//       <back class>, and answered with that window's result + 1000.
//   platform_ipc_peer <window folder> send <class> <text>
//       sends the text to the window of <class>, prints "ready" and the result, and ends.
//
// Prints "ready" once its window is registered.
#include "platform/ipc/message_sender.h"
#include "platform/ipc/message_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    platform::WindowDirectory directory(argv[1]);
    const std::string mode = argv[2];
    if (mode == "send") {
        auto target = directory.findByClass(argv[3]);
        if (!target)
            return 1;
        std::printf("ready\n");
        std::fflush(stdout);
        auto answered = platform::sendText(*target, argv[4], directory);
        std::printf("%d\n", answered ? answered.value() : -1);
        return 0;
    }
    if (argc < 6)
        return 2;
    platform::MessageWindow window(argv[3], argv[4], directory);

    if (mode == "answer" && argc == 8) {
        const int result = std::atoi(argv[5]);
        const int holdMs = std::atoi(argv[6]);
        const std::string outFile = argv[7];
        window.setTextHandler([=](const std::string& bytes) {
            if (bytes == "die")
                ::_exit(3);
            writeFile(outFile, bytes);
            if (result == -9)
                ::_exit(3);
            if (holdMs > 0) {
                QEventLoop hold;
                QTimer::singleShot(holdMs, &hold, &QEventLoop::quit);
                hold.exec();
            }
            return result;
        });
        window.setFrontHandler([=] { writeFile(outFile + ".front", "front"); });
    } else if (mode == "nested") {
        const std::string backClass = argv[5];
        window.setTextHandler([=](const std::string& bytes) {
            auto back = directory.findByClass(backClass);
            if (!back)
                return -1;
            auto answered = platform::sendText(*back, "back:" + bytes, directory);
            return answered ? answered.value() + 1000 : -2;
        });
    } else {
        return 2;
    }

    if (!window.open())
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
