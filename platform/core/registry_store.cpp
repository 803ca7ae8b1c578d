#include "platform/core/registry_store.h"

#include "platform/core/atomic_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "lor-registry 1";
constexpr std::string_view kProfileRoot = "Software\\Dalvo Pemrit GmbH\\";
constexpr char kHex[] = "0123456789ABCDEF";

struct TypeName {
    RegType type;
    std::string_view name;
};
constexpr TypeName kTypeNames[] = {
    {RegType::Dword, "dword"}, {RegType::String, "sz"}, {RegType::Qword, "qword"}, {RegType::Binary, "binary"}};

std::string_view typeName(RegType type)
{
    for (const auto& t : kTypeNames) {
        if (t.type == type)
            return t.name;
    }
    return "binary";
}

std::optional<RegType> typeFromName(std::string_view name)
{
    for (const auto& t : kTypeNames) {
        if (t.name == name)
            return t.type;
    }
    return std::nullopt;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F || c == '%') {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b >= 0x7F)
            return std::nullopt;
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int hi = hexDigit(text[i + 1]);
        const int lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string toHex(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

std::optional<std::string> fromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]);
        const int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        line.remove_prefix(tab + 1);
    }
    return fields;
}

// The registry ignores leading and trailing separators of a key path.
std::string normalizeKey(std::string_view keyPath)
{
    while (!keyPath.empty() && keyPath.front() == '\\')
        keyPath.remove_prefix(1);
    while (!keyPath.empty() && keyPath.back() == '\\')
        keyPath.remove_suffix(1);
    return std::string(keyPath);
}

// keyPath is the key or one below it.
bool isAtOrBelow(std::string_view keyPath, std::string_view key)
{
    if (key.empty())
        return true;
    if (keyPath.size() < key.size() || !equalsNoCase1252(keyPath.substr(0, key.size()), key))
        return false;
    return keyPath.size() == key.size() || keyPath[key.size()] == '\\';
}

Error damaged(std::size_t lineNumber, std::string_view why)
{
    return makeError(EILSEQ, "line " + std::to_string(lineNumber) + ": " + std::string(why));
}

void noteOnce(const fs::path& file, const std::string& message)
{
    static std::mutex mutex;
    static std::set<std::string> noted;
    std::lock_guard lock(mutex);
    if (noted.insert(file.string()).second)
        std::fprintf(stderr, "lor: settings file %s is damaged and is not used (%s)\n", file.c_str(), message.c_str());
}

std::string profileKey(std::string_view app, std::string_view section)
{
    std::string key(kProfileRoot);
    key += app;
    key += '\\';
    key += section;
    return key;
}

// A store lock held longer than this by another program is taken as stuck (a program of the
// user that hangs or is stopped, a stale lock on a network home folder): the store is then used
// as one that cannot be read or written, instead of the program waiting for ever without a
// window. Once stuck, later calls of the process try only once until the lock comes free.
constexpr auto kStoreLockWait = std::chrono::seconds(5);
std::atomic<bool> g_storeLockStuck{false};

// The lock of a store file. Writers hold it alone: read, change and write back must not
// interleave between two programs of the user, or one change would be lost. Readers share it, so
// that they read the store as one writer left it. Without a lock file (a folder that cannot take
// one) the store is used unlocked.
class StoreLock {
public:
    enum class Mode { Read, Write };
    StoreLock(const fs::path& store, Mode mode)
    {
        const fs::path lockFile = fs::path(store).concat(".lock");
        m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        const int operation = (mode == Mode::Write ? LOCK_EX : LOCK_SH) | LOCK_NB;
        const auto end = std::chrono::steady_clock::now() +
                         (g_storeLockStuck ? std::chrono::steady_clock::duration::zero() : kStoreLockWait);
        while (::flock(m_fd, operation) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return;
            if (std::chrono::steady_clock::now() >= end) {
                m_blocked = true;
                if (!g_storeLockStuck.exchange(true))
                    std::fprintf(stderr,
                                 "lor: settings file %s is locked by another program; settings are not read "
                                 "or written meanwhile\n",
                                 store.c_str());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        g_storeLockStuck = false;
    }
    ~StoreLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    // Another program held the lock beyond the wait.
    bool blocked() const { return m_blocked; }

private:
    int m_fd = -1;
    bool m_blocked = false;
};

// The content of the store file: a missing file is an empty store; a damaged or unreadable
// one is an Error, noted on standard error once. When read is given it receives the bytes read
// (stays empty for a missing file).
Result<RegistryContent> loadStore(const fs::path& file, std::optional<std::string>* read = nullptr)
{
    auto bytes = readBinaryFile(file);
    if (!bytes) {
        if (bytes.error().code == ENOENT)
            return RegistryContent{};
        noteOnce(file, bytes.error().message);
        return bytes.error();
    }
    auto content = parseRegistryText(bytes.value());
    if (read)
        *read = std::move(bytes.value());
    if (!content) {
        Error error = content.error();
        error.path = file.string();
        noteOnce(file, error.message);
        return error;
    }
    return content;
}

RegistryContent::Value* findValue(RegistryContent& content, std::string_view key, std::string_view name)
{
    for (auto& v : content.values) {
        if (equalsNoCase1252(v.keyPath, key) && equalsNoCase1252(v.name, name))
            return &v;
    }
    return nullptr;
}

// Read, change and write back under the writers' lock; a damaged file is left alone.
// Profile values (counters, column widths, the last choice) are not flushed to disk and not
// written when the file says so already: a power cut may only lose their newest value.
template <typename Change> Result<void> changeStore(const fs::path& file, Change change, bool flush = true)
{
    StoreLock lock(file, StoreLock::Mode::Write);
    if (lock.blocked())
        return makeError(EBUSY, "the settings file is locked by another program", file.string());
    std::optional<std::string> read;
    auto content = loadStore(file, &read);
    if (!content)
        return content.error();
    if (auto changed = change(content.value()); !changed)
        return changed;
    if (!flush) {
        // Compared with the bytes just read under the lock: nobody else wrote them since.
        if (auto r = writeFileIfChanged(file, formatRegistryText(content.value()), read ? &*read : nullptr); !r)
            return r.error();
        return {};
    }
    return writeFileAtomic(file, formatRegistryText(content.value()));
}

} // namespace

RegValue regDword(std::uint32_t value)
{
    RegValue v;
    v.type = RegType::Dword;
    for (int i = 0; i < 4; ++i)
        v.data += static_cast<char>((value >> (8 * i)) & 0xFF);
    return v;
}

RegValue regString(std::string_view text)
{
    RegValue v;
    v.type = RegType::String;
    v.data.assign(text);
    v.data += '\0';
    return v;
}

Result<RegistryContent> parseRegistryText(std::string_view text)
{
    RegistryContent content;
    if (text.empty())
        return content;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (lineNumber == 1) {
            if (line != kHeader)
                return damaged(lineNumber, "unknown header");
            continue;
        }
        const auto fields = splitTabs(line);
        if (fields[0] == "K" && fields.size() == 2) {
            auto key = unescape(fields[1]);
            if (!key)
                return damaged(lineNumber, "bad key");
            content.keys.push_back(normalizeKey(*key));
        } else if (fields[0] == "V" && fields.size() == 5) {
            auto key = unescape(fields[1]);
            auto name = unescape(fields[2]);
            const auto type = typeFromName(fields[3]);
            auto data = fromHex(fields[4]);
            if (!key || !name || !type || !data)
                return damaged(lineNumber, "bad value");
            RegistryContent::Value value{normalizeKey(*key), std::move(*name), RegValue{*type, std::move(*data)}};
            // Our writer never repeats a value; should a hand-edited file do so, the last wins.
            if (auto* existing = findValue(content, value.keyPath, value.name))
                *existing = std::move(value);
            else
                content.values.push_back(std::move(value));
        } else {
            return damaged(lineNumber, "unknown entry");
        }
    }
    return content;
}

std::string formatRegistryText(const RegistryContent& content)
{
    std::string out(kHeader);
    out += '\n';
    for (const auto& key : content.keys) {
        out += "K\t";
        out += escape(key);
        out += '\n';
    }
    for (const auto& v : content.values) {
        out += "V\t";
        out += escape(v.keyPath);
        out += '\t';
        out += escape(v.name);
        out += '\t';
        out += typeName(v.value.type);
        out += '\t';
        out += toHex(v.value.data);
        out += '\n';
    }
    return out;
}

RegistryStore RegistryStore::currentUser()
{
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        config = fs::path(home) / ".config";
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        config = fs::path(pw->pw_dir) / ".config";
    } else {
        config = "/tmp";
    }
    return RegistryStore(config / "lor" / "registry");
}

RegistryStore::RegistryStore(fs::path file) : m_file(std::move(file)) {}

std::optional<RegValue> RegistryStore::queryValue(std::string_view keyPath, std::string_view valueName) const
{
    const StoreLock lock(m_file, StoreLock::Mode::Read);
    if (lock.blocked())
        return std::nullopt;
    auto content = loadStore(m_file);
    if (!content)
        return std::nullopt;
    if (const auto* v = findValue(content.value(), normalizeKey(keyPath), valueName))
        return v->value;
    return std::nullopt;
}

bool RegistryStore::keyExists(std::string_view keyPath) const
{
    const std::string key = normalizeKey(keyPath);
    if (key.empty())
        return true;
    const StoreLock lock(m_file, StoreLock::Mode::Read);
    if (lock.blocked())
        return false;
    auto content = loadStore(m_file);
    if (!content)
        return false;
    const auto& c = content.value();
    return std::any_of(c.keys.begin(), c.keys.end(), [&](const std::string& k) { return isAtOrBelow(k, key); }) ||
           std::any_of(c.values.begin(), c.values.end(),
                       [&](const RegistryContent::Value& v) { return isAtOrBelow(v.keyPath, key); });
}

namespace {

// Stores the value that make gives for the value there now (null when there is none).
Result<void> storeValueFrom(const fs::path& file, std::string_view keyPath, std::string_view valueName,
                            const std::function<RegValue(const RegValue*)>& make, bool flush)
{
    if (auto made = makePath(file.parent_path()); !made)
        return made;
    return changeStore(
        file,
        [&](RegistryContent& c) -> Result<void> {
            const std::string key = normalizeKey(keyPath);
            if (auto* existing = findValue(c, key, valueName))
                existing->value = make(&existing->value);
            else
                c.values.push_back({key, std::string(valueName), make(nullptr)});
            return {};
        },
        flush);
}

Result<void> storeValue(const fs::path& file, std::string_view keyPath, std::string_view valueName,
                        const RegValue& value, bool flush)
{
    return storeValueFrom(
        file, keyPath, valueName, [&](const RegValue*) { return value; }, flush);
}

} // namespace

Result<void> RegistryStore::setValue(std::string_view keyPath, std::string_view valueName, const RegValue& value)
{
    return storeValue(m_file, keyPath, valueName, value, true);
}

Result<void> RegistryStore::deleteValue(std::string_view keyPath, std::string_view valueName)
{
    return changeStore(m_file, [&](RegistryContent& c) -> Result<void> {
        const std::string key = normalizeKey(keyPath);
        auto* existing = findValue(c, key, valueName);
        if (existing == nullptr)
            return makeError(ENOENT, "no such value", m_file.string());
        c.values.erase(c.values.begin() + (existing - c.values.data()));
        // The key outlives its last value, as in the registry.
        if (std::none_of(c.keys.begin(), c.keys.end(), [&](const std::string& k) { return equalsNoCase1252(k, key); }))
            c.keys.push_back(key);
        return {};
    });
}

std::string RegistryStore::profileString(std::string_view app, std::string_view section, std::string_view entry,
                                         std::string_view fallback) const
{
    const auto value = queryValue(profileKey(app, section), entry);
    if (!value)
        return std::string(fallback);
    return value->data.substr(0, value->data.find('\0'));
}

namespace {

// As the framework reads a profile number: at most four bytes, whatever the type; longer is
// missing.
int profileNumber(const RegValue* value, int fallback)
{
    if (!value || value->data.size() > 4)
        return fallback;
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < value->data.size(); ++i)
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(value->data[i])) << (8 * i);
    return static_cast<int>(number);
}

} // namespace

int RegistryStore::profileInt(std::string_view app, std::string_view section, std::string_view entry,
                              int fallback) const
{
    const auto value = queryValue(profileKey(app, section), entry);
    return profileNumber(value ? &*value : nullptr, fallback);
}

Result<void> RegistryStore::updateProfileInt(std::string_view app, std::string_view section, std::string_view entry,
                                             int fallback, const std::function<int(int)>& next)
{
    return storeValueFrom(
        m_file, profileKey(app, section), entry,
        [&](const RegValue* now) { return regDword(static_cast<std::uint32_t>(next(profileNumber(now, fallback)))); },
        false);
}

Result<void> RegistryStore::writeProfileString(std::string_view app, std::string_view section, std::string_view entry,
                                               std::string_view value)
{
    return storeValue(m_file, profileKey(app, section), entry, regString(value), false);
}

Result<void> RegistryStore::writeProfileInt(std::string_view app, std::string_view section, std::string_view entry,
                                            int value)
{
    return storeValue(m_file, profileKey(app, section), entry, regDword(static_cast<std::uint32_t>(value)), false);
}

} // namespace platform
