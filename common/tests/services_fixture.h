/*
 * Lets tests derived from ServicesTest write and read whole files as bytes, handing the work to
 * testsupport, so that they can compare a file's exact content, line ends included.
 */
#pragma once

#include "common/testsupport/dateien.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace common::services_test {

// A fresh temporary folder per test, removed afterwards.
class ServicesTest : public testsupport::TempFolderTest {
protected:
    static void writeBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        testsupport::writeBytes(path, bytes);
    }
    static std::string readBytes(const std::filesystem::path& path) { return testsupport::readBytes(path); }
};

} // namespace common::services_test
