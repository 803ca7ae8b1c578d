/*
 * Gives tests raw file access, a folder that cleans up after itself, and environment variables
 * that return to their former state. Both classes do their work in the constructor and undo it in
 * the destructor.
 */
#include "common/testsupport/dateien.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

std::string readBytes(const fs::path& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& pfad, std::string_view bytes)
{
    std::ofstream out(pfad, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the file only on closing, so the state is checked afterwards.
    out.close();
    EXPECT_TRUE(out.good()) << "cannot write " << pfad;
}

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X in place, hence the writable text and the path taken from it only
    // afterwards.
    std::string muster = (fs::temp_directory_path() / "lor-test-XXXXXX").string();
    if (::mkdtemp(muster.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_pfad = muster;
}

TempFolder::~TempFolder()
{
    if (std::getenv("LOR_TEST_BEHALTEN"))
        return;
    // The error code overloads keep file system errors from throwing out of the destructor. Links
    // are skipped, since permissions would follow them to folders elsewhere.
    std::error_code ec;
    // Folders a test made unreadable or unwritable are opened up first, so that nothing stays.
    for (auto it = fs::recursive_directory_iterator(m_pfad, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_pfad, ec);
}

void TempFolder::put(std::string_view name, std::string_view bytes) const
{
    writeBytes(m_pfad / name, bytes);
}

std::string TempFolder::get(std::string_view name) const
{
    return readBytes(m_pfad / name);
}

ScopedEnv::ScopedEnv(const char* name, const char* wert) : m_name(name)
{
    if (const char* alt = std::getenv(name)) {
        // Copied before setenv, which may invalidate the pointer. The flag tells an empty variable
        // from an unset one.
        m_alt = alt;
        m_hatteAlt = true;
    }
    if (wert)
        ::setenv(name, wert, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_hatteAlt)
        ::setenv(m_name.c_str(), m_alt.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

} // namespace testsupport
