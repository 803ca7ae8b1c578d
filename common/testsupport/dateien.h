#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

// Temporary folders, file bytes and environment variables for tests, written and read without
// the code under test.
namespace testsupport {

namespace fs = std::filesystem;

// The file's bytes as they are; missing or unreadable: an empty text.
std::string readBytes(const fs::path& pfad);
// Writes the bytes as they are, replacing the file; the test fails when that is not possible.
void writeBytes(const fs::path& pfad, std::string_view bytes);

// A fresh folder (mode 0700) in the system's temporary folder, removed with everything in it
// when the object goes (kept for a look afterwards while LOR_TEST_BEHALTEN is set).
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return m_pfad; }
    fs::path operator/(std::string_view name) const { return m_pfad / name; }
    // writeBytes / readBytes of a file of the folder.
    void put(std::string_view name, std::string_view bytes) const;
    std::string get(std::string_view name) const;

private:
    fs::path m_pfad;
};

// A test with a fresh temporary folder.
class TempFolderTest : public ::testing::Test {
protected:
    const fs::path& dir() const { return m_temp.path(); }
    std::string path(std::string_view name) const { return (m_temp.path() / name).string(); }

private:
    TempFolder m_temp;
};

// Sets (or, for nullptr, removes) an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* wert);
    ScopedEnv(const char* name, const std::string& wert) : ScopedEnv(name, wert.c_str()) {}
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_alt;
    bool m_hatteAlt = false;
};

} // namespace testsupport
