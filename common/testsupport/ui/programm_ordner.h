#pragma once

#include "common/testsupport/dateien.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>

namespace testsupport {

// A test of built programs in a program folder "prog" of a fresh temporary folder, as a user's:
// copies of the programs and the data folder with the master data lor-demo makes.
class ProgrammOrdnerTest : public ::testing::Test {
protected:
    // Copies, not links: each program finds its folder and its peers through its own path. Fails
    // the test when lor-demo fails.
    void legeProgrammOrdnerAn(std::initializer_list<fs::path> programme, const fs::path& demo);

    TempFolder m_root;
    fs::path m_prog{m_root / "prog"};
};

} // namespace testsupport
