// Prepares a program folder for a first look: its data folder with a few sample measures,
// titles and protocols, and the default firm logo.
#include "measures/beispieldaten.h"
#include "platform/core/cp1252.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: lor-demo <Programmordner>\n");
        return 2;
    }
    std::string fehler;
    if (!measures::LegeDemoDatenAn(std::filesystem::absolute(argv[1]), fehler)) {
        std::fprintf(stderr, "%s\n", platform::cp1252ToUtf8(fehler).c_str());
        return 1;
    }
    return 0;
}
