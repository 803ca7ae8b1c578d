/*
 * Forwards to the shared test helpers with the test's own folder as base, so that tests name their
 * files relative to it.
 */
#pragma once

#include "common/testsupport/dateien.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace masterdata::test {

// A fresh folder per test, removed afterwards, with byte-exact file helpers.
class TempOrdnerTest : public testsupport::TempFolderTest {
protected:
    const std::filesystem::path& ordner() const { return dir(); }
    void schreibe(const std::string& name, const std::string& bytes) const
    {
        testsupport::writeBytes(dir() / name, bytes);
    }
    std::string lies(const std::string& name) const { return testsupport::readBytes(dir() / name); }
    // Reads from LOR_TEST_DATA and not from the temporary folder, hence static.
    static std::string fixture(const std::string& name)
    {
        return testsupport::readBytes(std::filesystem::path(LOR_TEST_DATA) / name);
    }
};

} // namespace masterdata::test
