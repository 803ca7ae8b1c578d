#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace masterdata::test {

// A fresh folder per test, removed afterwards, with byte-exact file helpers.
class TempOrdnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string muster = (std::filesystem::temp_directory_path() / "lor_masterdata_XXXXXX").string();
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        m_ordner = muster;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::permissions(m_ordner, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_ordner, ec);
    }

    const std::filesystem::path& ordner() const { return m_ordner; }
    void schreibe(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_ordner / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string lies(const std::string& name) const
    {
        std::ifstream in(m_ordner / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::string fixture(const std::string& name)
    {
        std::ifstream in(std::filesystem::path(LOR_TEST_DATA) / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path m_ordner;
};

} // namespace masterdata::test
