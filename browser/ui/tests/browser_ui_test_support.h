#pragma once

#include "browser/tests/browser_test_support.h"
#include "common/dib.h"
#include "platform/ui/modal_script.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace browser::testing {

// A program folder with logo and "datapfad.dat", a data folder with the measure and its
// hand-over file, and per-test settings and runtime folders.
class BrowserUmgebung {
public:
    BrowserUmgebung()
    {
        setenv("XDG_CONFIG_HOME", (temp.path() / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (temp.path() / "xdg").c_str(), 1);
        std::filesystem::create_directories(temp.path() / "xdg");
        std::filesystem::create_directories(programm());
        for (const char* ordner : {"runtime", "lock/p", "tmp", "massnahmen"})
            std::filesystem::create_directories(daten() / ordner);
        writeBytes(programm() / "datapfad.dat", daten().string() + "\r\n");
        schreibeLogo();
    }

    void schreibeLogo()
    {
        // A 1 x 1 bitmap of 24 bits, scrambled as logo files are.
        std::string bmp("BM", 2);
        auto le32 = [&bmp](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        auto le16 = [&bmp](std::uint16_t v) {
            bmp.push_back(static_cast<char>(v & 0xFF));
            bmp.push_back(static_cast<char>(v >> 8));
        };
        le32(58);
        le32(0);
        le32(54);
        le32(40);
        le32(1);
        le32(1);
        le16(1);
        le16(24);
        le32(0);
        le32(4);
        le32(2835);
        le32(2835);
        le32(0);
        le32(0);
        bmp += std::string("\x10\x20\x30\x00", 4);
        common::XorScrambleBuffer(bmp);
        writeBytes(programm() / "lor.sys", bmp);
    }

    std::filesystem::path programm() const { return temp.path() / "programm"; }
    std::filesystem::path daten() const { return temp.path() / "daten"; }
    std::filesystem::path lock() const { return daten() / "lock"; }

    // Writes the hand-over file of a title into the runtime folder; its name.
    std::string uebergabe(const std::string& titelID = "0", bool allein = false)
    {
        const std::string name = "240131093015.m2p.xml";
        writeBytes(daten() / "runtime" / name, fixture.uebergabe(titelID, allein));
        return name;
    }

    TempFolder temp;
    MassnahmeFixture fixture{temp.path() / "daten" / "massnahmen"};
};

} // namespace browser::testing
