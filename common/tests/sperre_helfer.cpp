// A second process for the lock tests: a holder that can be killed or stopped while it holds.
//
//   sperre_helfer zaehlen <lock> <counter file> <m>
//       m times: takes the lock, reads the number in the counter file, writes it plus one
//       (atomically, renamed only while the lock is still held), releases; prints "ok <n>" for
//       each write that succeeded, "weg" for one refused because the lock was lost.
//   sperre_helfer halten <lock>
//       takes the lock, prints "gehalten" and waits until it is ended.
//   sperre_helfer schreiben <lock> <file> <text>
//       takes the lock and writes the text into the file as a guarded change does; prints "ok"
//       or "weg" (the lock was lost before the rename, nothing written).
//
// In a test run (LOR_TEST_DRIVER) the lock's intervals and its stopping point come from the
// environment, as in the programs.
#include "common/sperrdatei.h"
#include "platform/core/atomic_file.h"
#include "platform/core/files.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The change a lock guards: write, flush, and rename only while the lock is still ours.
bool schreibeGeschuetzt(const common::Sperrdatei& sperre, const std::filesystem::path& datei, const std::string& text)
{
    auto r = platform::writeFileAtomic(datei, text, platform::defaultFileOps(), [&]() -> platform::Result<void> {
        if (!sperre.istNochUnsere())
            return platform::makeError(ENOLCK, "lock lost");
        return {};
    });
    return r.ok();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string modus = argv[1];
    const std::filesystem::path pfad = argv[2];
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    if (modus == "zaehlen" && argc == 5) {
        const int m = std::atoi(argv[4]);
        for (int i = 0; i < m; ++i) {
            auto sperre = common::Sperrdatei::nehmen(pfad, {{"test", "zaehlen"}});
            if (!sperre) {
                std::printf("besetzt %s\n", sperre.error().message.c_str());
                return 1;
            }
            const std::string alt = platform::readBinaryFile(argv[3]).valueOr("0");
            const long n = std::strtol(alt.c_str(), nullptr, 10) + 1;
            if (schreibeGeschuetzt(sperre.value(), argv[3], std::to_string(n)))
                std::printf("ok %ld\n", n);
            else
                std::printf("weg\n");
        }
        return 0;
    }
    if (modus == "halten") {
        auto sperre = common::Sperrdatei::nehmen(pfad, {{"test", "halten"}});
        if (!sperre)
            return 1;
        std::printf("gehalten\n");
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (modus == "schreiben" && argc == 5) {
        auto sperre = common::Sperrdatei::nehmen(pfad, {{"test", "schreiben"}});
        if (!sperre)
            return 1;
        std::printf("gehalten\n");
        std::printf(schreibeGeschuetzt(sperre.value(), argv[3], argv[4]) ? "ok\n" : "weg\n");
        return 0;
    }
    return 2;
}
