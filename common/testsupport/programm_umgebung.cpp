/*
 * Sets up a complete folder tree with data path file and logo for a program under test, and points
 * the XDG variables into it.
 */
#include "common/testsupport/programm_umgebung.h"

#include "common/dib.h"
#include "common/testsupport/bilder.h"

namespace testsupport {

std::string logoBytes()
{
    // The explicit length keeps the zero byte: three colour bytes and one of padding fill the row.
    std::string bild = bmpBild(1, 1, 24, {}, std::string("\x10\x20\x30\x00", 4));
    common::XorScrambleBuffer(bild);
    return bild;
}

ProgrammUmgebung::ProgrammUmgebung()
{
    m_config = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (root() / "config").string());
    m_runtime = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", (root() / "xdg").string());
    fs::create_directories(root() / "xdg");
    fs::create_directories(programm() / "db");
    for (const char* ordner : {"runtime", "lock/p", "tmp", "massnahmen"})
        fs::create_directories(daten() / ordner);
    // Comes after the folders, because writeBytes creates none.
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
