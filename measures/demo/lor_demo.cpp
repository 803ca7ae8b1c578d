// Prepares a program folder for a first look: its data folder with a few sample measures,
// titles and protocols, the master data they need, and the default firm logo.
#include "measures/beispieldaten.h"
#include "platform/core/cp1252.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

const char* const kAufruf = "Aufruf: lor-demo <Programmordner>\n"
                            "Legt im Programmordner den Datenordner \"data\" mit Beispielmaßnahmen an\n"
                            "und in \"db\" die Stammdaten, die deren Protokolle brauchen.\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kAufruf, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(kAufruf, stderr);
        return 2;
    }
    std::string fehler;
    if (!measures::LegeDemoDatenAn(std::filesystem::absolute(argv[1]), fehler)) {
        std::fprintf(stderr, "%s\n", platform::cp1252ToUtf8(fehler).c_str());
        return 1;
    }
    return 0;
}
