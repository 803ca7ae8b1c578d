#include "common/testsupport/programm_umgebung.h"

#include "common/dib.h"

#include <cstdint>

namespace testsupport {

std::string logoBytes()
{
    std::string bmp("BM", 2);
    auto le32 = [&bmp](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [&bmp](std::uint16_t v) {
        bmp.push_back(static_cast<char>(v & 0xFF));
        bmp.push_back(static_cast<char>(v >> 8));
    };
    // File header: size, reserved, offset of the pixels; info header: 1 x 1, one plane, 24 bits.
    le32(58), le32(0), le32(54);
    le32(40), le32(1), le32(1), le16(1), le16(24);
    le32(0), le32(4), le32(2835), le32(2835), le32(0), le32(0);
    bmp += std::string("\x10\x20\x30\x00", 4);
    common::XorScrambleBuffer(bmp);
    return bmp;
}

ProgrammUmgebung::ProgrammUmgebung()
{
    m_config = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (root() / "config").string());
    m_runtime = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", (root() / "xdg").string());
    fs::create_directories(root() / "xdg");
    fs::create_directories(programm() / "db");
    for (const char* ordner : {"runtime", "lock/p", "tmp", "massnahmen"})
        fs::create_directories(daten() / ordner);
    writeBytes(programm() / "datapfad.dat", daten().string() + "\r\n");
    writeBytes(programm() / "lor.sys", logoBytes());
}

ProgrammUmgebung::~ProgrammUmgebung() = default;

std::string ProgrammUmgebung::runtimeDatei(const std::string& name, std::string_view bytes) const
{
    writeBytes(runtime() / name, bytes);
    return name;
}

} // namespace testsupport
