/*
 * Gives tests a temporary folder with byte-exact file access and a scoped change of an environment
 * variable; the destructors undo both.
 */
#include "platform/core/tests/test_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace platform::test {

TestFolder::TestFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lor-core-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    // mkdtemp has replaced the X characters in place, so only now is this the real path.
    m_path = pattern;
}

TestFolder::~TestFolder()
{
    std::error_code ec;
    // With the error code a failed removal cannot throw out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

void TestFolder::put(std::string_view name, std::string_view bytes) const
{
    std::ofstream out(m_path / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestFolder::get(std::string_view name) const
{
    std::ifstream in(m_path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : m_name(name)
{
    if (const char* old = std::getenv(name)) {
        // Copied, because setenv may invalidate the pointer from getenv.
        m_old = old;
        m_hadOld = true;
    }
    ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    // Keeps a variable that was empty apart from one that was unset.
    if (m_hadOld)
        ::setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

} // namespace platform::test
