/*
 * Runs the registry store against real files in a temporary folder. What one store object writes
 * is read back through the same object, through a second object on the same path, or as raw file
 * bytes, so both the answers and the file format are pinned. The file is a header line followed by
 * tab-separated entries: K for a key, V for a value with its name, type and hex data. Locking is
 * tested with a lock taken by hand and with several processes writing to one file.
 */
#include "common/testsupport/dateien.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/registry_store.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

using testsupport::ScopedEnv;
using TestFolder = testsupport::TempFolder;

// The expected file text in MissingFileIsAnEmptyStoreAndIsCreatedOnWrite spells this key out, so a
// change here must be made there too.
constexpr const char* kLor = "Software\\Dalvo Pemrit GmbH\\Lor2011.n";

bool sameValue(const std::optional<RegValue>& a, const RegValue& b)
{
    // A missing value compares unequal instead of being dereferenced. The type counts as well as
    // the bytes, so a Binary with the four bytes of a Dword is not the same value.
    return a && a->type == b.type && a->data == b.data;
}

TEST(RegistryStoreTest, ValueTypesRoundTripWithTheirRawBytes)
{
    TestFolder dir;
    RegistryStore store(dir / "registry");
    std::string allBytes;
    // Covers zero, tab, newline and the bytes from 0x80 up, which a text format could lose or take
    // for separators.
    for (int i = 0; i < 256; ++i)
        allBytes += static_cast<char>(i);
    // The names matter as much as the data: the empty one is the default value of the key, and the
    // odd one holds a tab, a percent sign, a newline and high bytes, which collide with the
    // separators and the escape sign unless they are escaped. The qword gives its length of 8
    // because a plain literal would end at its first zero.
    const std::pair<std::string, RegValue> values[] = {
        {"anteilAlsProzent", regDword(0x01020304)},
        {"text", regString(cp1252<"C:\\Daten\\Maßnahmen ä">)},
        {"eins", regString("1")},
        {"qword", RegValue{RegType::Qword, std::string("\1\0\0\0\0\0\0\0", 8)}},
        {"binary", RegValue{RegType::Binary, allBytes}},
        {"", regString("default value of the key")},
        {std::string("odd\tname%20\n\x80\xFF"), RegValue{RegType::Binary, ""}},
    };
    for (const auto& [name, value] : values)
        ASSERT_TRUE(store.setValue(kLor, name, value)) << name;

    // Numbers are kept little-endian, so 0x01020304 becomes 04 03 02 01. Texts keep their closing
    // zero, so "1" takes two bytes.
    EXPECT_EQ(regDword(0x01020304).data, std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(regString("1").data, std::string("1\0", 2));
    // A second object has no memory of the writes above, so its answers must come from the file.
    const RegistryStore reread(dir / "registry");
    for (const auto& [name, value] : values)
        EXPECT_TRUE(sameValue(reread.queryValue(kLor, name), value)) << name;
}

TEST(RegistryStoreTest, KeysAndNamesCompareWithoutCase)
{
    TestFolder dir;
    RegistryStore store(dir / "registry");
    // Backslashes at either end of a key are dropped: the value is found below without them.
    ASSERT_TRUE(store.setValue("\\Software\\Firma\\A\\", "anixPfad", regString("x")));
    EXPECT_TRUE(sameValue(store.queryValue("SOFTWARE\\firma\\a", "ANIXPFAD"), regString("x")));
    ASSERT_TRUE(store.setValue("software\\FIRMA\\a", "AnixPfad", regString("y"))); // replaces
    EXPECT_TRUE(sameValue(store.queryValue("Software\\Firma\\A", "anixpfad"), regString("y")));
    EXPECT_FALSE(store.queryValue("Software\\Firma", "anixpfad"));

    // A key exists as soon as something lies below it, but only whole path parts count:
    // "Software\Fir" is a mere text prefix of "Software\Firma" and is no key.
    EXPECT_TRUE(store.keyExists("software\\firma"));
    EXPECT_TRUE(store.keyExists("Software\\Firma\\A\\"));
    EXPECT_FALSE(store.keyExists("Software\\Fir"));
    EXPECT_FALSE(store.keyExists("Software\\Firma\\A\\B"));

    ASSERT_TRUE(store.deleteValue("Software\\Firma\\A", "ANIXPFAD"));
    EXPECT_FALSE(store.queryValue("Software\\Firma\\A", "anixpfad"));
    EXPECT_TRUE(store.keyExists("Software\\Firma\\A")); // the key outlives its last value
    // Deleting what is not there is reported as an error, not passed over as success.
    EXPECT_EQ(store.deleteValue("Software\\Firma\\A", "anixpfad").error().code, ENOENT);
}

TEST(RegistryStoreTest, MissingFileIsAnEmptyStoreAndIsCreatedOnWrite)
{
    TestFolder dir;
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    RegistryStore store = RegistryStore::currentUser();
    EXPECT_EQ(store.file(), dir / "config/lor/registry");
    EXPECT_FALSE(store.queryValue(kLor, "anteilAlsProzent"));
    EXPECT_FALSE(store.keyExists(kLor));
    // The folders above the file are not there yet either, so the write has to create them. The
    // dword 1 appears in the file as 01000000, lowest byte first.
    ASSERT_TRUE(store.setValue(kLor, "anteilAlsProzent", regDword(1)));
    EXPECT_EQ(dir.get("config/lor/registry"),
              "lor-registry 1\nV\tSoftware\\Dalvo Pemrit GmbH\\Lor2011.n\tanteilAlsProzent\tdword\t01000000\n");
}

TEST(RegistryStoreTest, DamagedFileReadsAsEmptyAndIsNeverOverwritten)
{
    TestFolder dir;
    const std::string damaged = "lor-registry 1\nV\tSoftware\\X\tv\tdword\t0100000\n"; // odd hex
    dir.put("registry", damaged);
    RegistryStore store(dir / "registry");
    EXPECT_FALSE(store.queryValue("Software\\X", "v"));
    EXPECT_FALSE(store.keyExists("Software\\X"));
    EXPECT_EQ(store.profileInt("lor", "Settings", "x", 7), 7);
    // Writing rewrites the stored content. If a damaged file counted as empty here as it does for
    // reads, one new value would replace everything that could still be rescued from it, so each
    // kind of change must fail.
    EXPECT_FALSE(store.setValue("Software\\X", "w", regDword(2)));
    EXPECT_FALSE(store.deleteValue("Software\\X", "v"));
    EXPECT_FALSE(store.writeProfileString("lor", "Settings", "x", "y"));
    EXPECT_EQ(dir.get("registry"), damaged);
}

// A program that holds the store's lock and does not let go (hung, stopped) does not stop the
// others: after a bounded wait the store counts as unreadable and unwritable, later calls do
// not wait again, and once the lock is free everything works as before.
TEST(RegistryStoreTest, AStuckLockIsWaitedForOnlyOnce)
{
    TestFolder dir;
    RegistryStore store(dir / "registry");
    // This first write also creates registry.lock. The open below has no O_CREAT and relies on it.
    ASSERT_TRUE(store.setValue("Software\\X", "v", regDword(1)));
    const std::string vorher = dir.get("registry");
    const int fd = ::open((dir / "registry.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // A flock belongs to the open file, not to the process, so this lock shuts out the store
    // although both live in the same program.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    // This call takes the one long wait. The clock starts after it, so that only the later calls
    // are measured.
    EXPECT_FALSE(store.queryValue("Software\\X", "v"));
    const auto start = std::chrono::steady_clock::now();
    const Result<void> geschrieben = store.setValue("Software\\X", "v", regDword(2));
    ASSERT_FALSE(geschrieben);
    EXPECT_EQ(geschrieben.error().code, EBUSY);
    EXPECT_EQ(store.profileInt("lor", "Settings", "x", 7), 7);
    // Only the first call waited (a generous bound: it is the wait of several seconds that must
    // not come again).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(dir.get("registry"), vorher);

    ::close(fd);
    // Closing the descriptor gave up the lock. The value is still 1, so the refused write of 2
    // left no trace and is not made up for later.
    EXPECT_TRUE(sameValue(store.queryValue("Software\\X", "v"), regDword(1)));
    EXPECT_TRUE(store.setValue("Software\\X", "v", regDword(2)));
    EXPECT_TRUE(sameValue(store.queryValue("Software\\X", "v"), regDword(2)));
}

TEST(RegistryStoreTest, ParserRefusesWhatItDidNotWrite)
{
    // The other parts of a line are kept valid where possible, so that the intended rule does the
    // refusing: "4G00" has an even number of digits and fails only for its G, and "Soft%4" lacks
    // the second digit of its escape.
    const char* broken[] = {
        "lor-registry 2\n",
        "K\tSoftware\n",                                   // no header
        "lor-registry 1\nX\tSoftware\n",                   // unknown entry
        "lor-registry 1\nK\tSoftware\textra\n",            // wrong field count
        "lor-registry 1\nV\tSoftware\tv\tdword\n",         // missing data
        "lor-registry 1\nV\tSoftware\tv\treg_dword\t00\n", // unknown type
        "lor-registry 1\nV\tSoftware\tv\tsz\t4G00\n",      // not hex
        "lor-registry 1\nK\tSoft%4\n",                     // escape cut short
        "lor-registry 1\nK\tSoft%zzware\n",                // bad escape
        "lor-registry 1\nK\tSoft\xE4ware\n",               // raw byte that the writer escapes
        "lor-registry 1\r\nK\tSoftware\r\n",               // line ends changed on the way
    };
    for (const char* text : broken)
        EXPECT_FALSE(parseRegistryText(text)) << text;
    // The lower limits that are still accepted: no text at all, a header without its line end, and
    // a key with an empty name.
    EXPECT_TRUE(parseRegistryText(""));
    EXPECT_TRUE(parseRegistryText("lor-registry 1"));
    EXPECT_TRUE(parseRegistryText("lor-registry 1\nK\t\n"));
}

TEST(RegistryStoreTest, WritersInSeveralProcessesLoseNothing)
{
    TestFolder dir;
    constexpr int kWriters = 4;
    constexpr int kValues = 15;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            // Each child opens its own store after the fork, so no lock or descriptor is shared
            // with the others.
            RegistryStore store(dir / "registry");
            for (int v = 0; v < kValues; ++v) {
                // Every value has a name of its own, such as "2_14", so none can replace another.
                // A value can only get lost if two processes read the same old content and the
                // later one writes it back without the other's addition.
                if (!store.setValue("Software\\Race", std::to_string(w) + "_" + std::to_string(v), regDword(1)))
                    _exit(1);
            }
            // Leaving by _exit skips the destructors; a normal return would delete the test folder
            // while the other writers still use it.
            _exit(0);
        }
        children.push_back(pid);
    }
    // All children must have ended before the count below, and a nonzero status means that a write
    // was refused.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    RegistryStore store(dir / "registry");
    for (int w = 0; w < kWriters; ++w) {
        for (int v = 0; v < kValues; ++v)
            EXPECT_TRUE(store.queryValue("Software\\Race", std::to_string(w) + "_" + std::to_string(v))) << w << v;
    }
}

TEST(RegistryStoreTest, ProfileReadsAsTheFrameworkDoes)
{
    TestFolder dir;
    RegistryStore store(dir / "registry");
    ASSERT_TRUE(store.writeProfileInt("lor", "Liste", "Zeile", -3));
    ASSERT_TRUE(store.writeProfileString("lor", "Liste", "Spalten", "120,80"));
    EXPECT_EQ(store.profileInt("lor", "liste", "zeile", 0), -3);
    EXPECT_EQ(store.profileString("lor", "Liste", "Spalten"), "120,80");
    // A profile entry is an ordinary value under the program's and the section's name. The -3 is
    // stored as the unsigned dword 0xFFFFFFFD and turns negative again on reading.
    EXPECT_TRUE(sameValue(store.queryValue("Software\\Dalvo Pemrit GmbH\\lor\\Liste", "Zeile"),
                          regDword(static_cast<std::uint32_t>(-3))));
    EXPECT_EQ(store.profileString("lor", "Liste", "fehlt", "vorgabe"), "vorgabe");
    EXPECT_EQ(store.profileInt("lor1", "Liste", "Zeile", 5), 5); // another program's profile

    // The type plays no part: a text "1" is the number 49, an 8-byte value is missing,
    // and a text read stops at its first zero byte.
    const std::string key = "Software\\Dalvo Pemrit GmbH\\lor\\Liste";
    ASSERT_TRUE(store.setValue(key, "text", regString("1")));
    ASSERT_TRUE(store.setValue(key, "qword", RegValue{RegType::Qword, std::string(8, '\1')}));
    ASSERT_TRUE(store.setValue(key, "zeros", RegValue{RegType::Binary, std::string("ab\0cd", 5)}));
    // The text "1" is stored as the bytes 31 00, which read as a little-endian number give 0x31,
    // that is 49.
    EXPECT_EQ(store.profileInt("lor", "Liste", "text", 0), 49);
    EXPECT_EQ(store.profileInt("lor", "Liste", "qword", 11), 11);
    EXPECT_EQ(store.profileString("lor", "Liste", "zeros"), "ab");
}

} // namespace
} // namespace platform
