/*
 * Checks CRegistryDword and CRegistryString, which hold one registry value with a default, and the
 * splitting of their full path into key and value name. The store is a file in the test's folder,
 * and each call of store() opens it anew, so a value passes from one object to another only
 * through that file. The flag before the store forces access: with it a Get reads again and an
 * assignment writes even an unchanged value.
 */
#include "common/registry_values.h"
#include "common/tests/services_fixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace common;

constexpr const char* kKey = "Software\\Dalvo Pemrit GmbH\\Lor2011.n";
// The full path must stay kKey plus the value name, as the tests write through the two parts and
// read through the joined path.
constexpr const char* kZahl = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\anteilAlsProzent";
constexpr const char* kText = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\A\\anixpfad";

class RegistryValuesTest : public services_test::ServicesTest {
protected:
    platform::RegistryStore store() const { return platform::RegistryStore(dir() / "registry"); }
    void set(const char* key, const char* name, const platform::RegValue& value)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(store().setValue(key, name, value).ok());
    }
};

TEST(RegistryPfadTest, SplitsKeyPathAndValueName)
{
    struct Fall {
        const char* full;
        const char* key;
        const char* name;
    };
    // Backslashes at the start and before the name go, even when doubled, while a doubled one
    // inside the key stays. A path ending in a backslash has an empty name.
    const Fall faelle[] = {
        {kText, "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\A", "anixpfad"},
        {"\\Software\\X\\", "Software\\X", ""},
        {"\\\\Software\\\\X\\\\wert", "Software\\\\X", "wert"},
        {"wert", "", "wert"},
    };
    for (const auto& fall : faelle) {
        std::string key, name;
        SplitRegistryPfad(fall.full, key, name);
        EXPECT_EQ(key, fall.key) << fall.full;
        EXPECT_EQ(name, fall.name) << fall.full;
    }
}

TEST_F(RegistryValuesTest, NumbersReadAnyValueOfAtMostFourBytes)
{
    EXPECT_EQ(CRegistryDword(kZahl, 7, true, store()).Get(), 7u) << "missing value";
    set(kKey, "anteilAlsProzent", platform::regDword(3));
    EXPECT_EQ(CRegistryDword(kZahl, 7, true, store()).Get(), 3u);
    set(kKey, "anteilAlsProzent", platform::regString("1"));
    // '1' is 0x31, the low byte, and the closing zero adds nothing: 49.
    EXPECT_EQ(CRegistryDword(kZahl, 7, true, store()).Get(), 49u) << "the bytes '1' and 0";
    set(kKey, "anteilAlsProzent", platform::RegValue{platform::RegType::Qword, std::string(8, '\0')});
    // All eight bytes are zero, so reading just the first four would give 0 instead of the default
    // 7.
    EXPECT_EQ(CRegistryDword(kZahl, 7, true, store()).Get(), 7u) << "eight bytes read as missing";
}

TEST_F(RegistryValuesTest, WithoutForceTheFirstReadIsKept)
{
    set(kKey, "anteilAlsProzent", platform::regDword(1));
    // Both objects are made while the value is 1; the unforced one has read it by then and keeps
    // it.
    CRegistryDword frei(kZahl, 0, false, store());
    CRegistryDword erzwungen(kZahl, 0, true, store());
    set(kKey, "anteilAlsProzent", platform::regDword(2));
    EXPECT_EQ(frei.Get(), 1u);
    EXPECT_EQ(erzwungen.Get(), 2u);
}

TEST_F(RegistryValuesTest, AssignmentsWriteOnlyChangesUnlessForced)
{
    CRegistryString text(kText, "", false, store());
    text = "/mnt/anix";
    EXPECT_EQ(CRegistryString(kText, "", false, store()).Get(), "/mnt/anix");
    // Changed from outside; assigning the cached text again must not write it back.
    set("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\A", "anixpfad", platform::regString("/anders"));
    text = "/mnt/anix";
    EXPECT_EQ(CRegistryString(kText, "", false, store()).Get(), "/anders");

    CRegistryString erzwungen(kText, "", true, store());
    erzwungen = "/anders";
    set("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\A", "anixpfad", platform::regString("/dritter"));
    // The cached text is already "/anders", so only the forced write can replace "/dritter" in the
    // store.
    erzwungen = "/anders";
    EXPECT_EQ(erzwungen.Get(), "/anders");

    CRegistryDword zahl(kZahl, 5, true, store());
    // Zero must be stored like any other number; were it taken for missing, the new object would
    // return its default 5.
    zahl = 0;
    EXPECT_EQ(CRegistryDword(kZahl, 5, true, store()).Get(), 0u);
}

TEST_F(RegistryValuesTest, TheExplicitWriteReportsWhatTheAssignmentKeepsToItself)
{
    CRegistryDword zahl(kZahl, 0, false, store());
    EXPECT_TRUE(zahl.WriteStatus(0).ok()) << "an unchanged value is written all the same";
    EXPECT_TRUE(store().queryValue(kKey, "anteilAlsProzent").has_value());

    // A damaged store is never written over: the assignment says nothing, the explicit write says so.
    {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the store is read.
        std::ofstream(dir() / "registry", std::ios::binary | std::ios::trunc) << "kein Registry-Text\n";
    }
    CRegistryDword kaputt(kZahl, 0, true, store());
    kaputt = 1;
    EXPECT_FALSE(kaputt.WriteStatus(1).ok());
    EXPECT_EQ(kaputt.Get(), 0u) << "the default, as the value cannot be read";
}

TEST_F(RegistryValuesTest, TextsEndAtTheFirstZeroByte)
{
    set("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\A", "anixpfad",
        platform::RegValue{platform::RegType::Binary, std::string("ab\0cd", 5)});
    // The explicit length 5 put the bytes after the zero into the store, so it is the read that
    // cuts the text to "ab".
    EXPECT_EQ(CRegistryString(kText, "x", false, store()).Get(), "ab");
    EXPECT_EQ(CRegistryString("Software\\fehlt\\wert", "vorgabe", false, store()).Get(), "vorgabe");
}

} // namespace
