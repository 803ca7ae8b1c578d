#include "common/file_version.h"

#include "platform/core/system.h"

#include <cstdio>
#include <cstring>
#include <tuple>

namespace common {

namespace {

// A printf format is safe for four int arguments when every conversion is an integer one
// and there are at most four of them.
bool isIntegerFormat(const char* format)
{
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        if (!*p || !std::strchr("diuxXo", *p))
            return false;
        ++conversions;
    }
    return conversions <= 4;
}

} // namespace

CFileVersion::CFileVersion()
{
    const auto numbers = platform::programVersion();
    major = numbers.parts[0];
    minor = numbers.parts[1];
    build = numbers.parts[2];
    revision = numbers.parts[3];
    valid = true;
}

CFileVersion::CFileVersion(const char* fileName)
{
    valid = fileName && ReadVersion(fileName);
}

bool CFileVersion::ReadVersion(const char* fileName)
{
    if (!fileName)
        return false;
    const auto numbers = platform::readFileVersion(fileName);
    if (!numbers)
        return false;
    major = numbers->parts[0];
    minor = numbers->parts[1];
    build = numbers->parts[2];
    revision = numbers->parts[3];
    return true;
}

bool CFileVersion::ToString(std::string& text) const
{
    return Format("%i.%i.%i.%i", text);
}

bool CFileVersion::Format(const char* format, std::string& text) const
{
    if (!format || !valid || !isIntegerFormat(format))
        return false;
    const int n = std::snprintf(nullptr, 0, format, int(major), int(minor), int(build), int(revision));
    if (n < 0)
        return false;
    std::string out(std::size_t(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, int(major), int(minor), int(build), int(revision));
    out.resize(std::size_t(n));
    text = std::move(out);
    return true;
}

bool CFileVersion::operator==(const CFileVersion& other) const
{
    return std::tie(major, minor, build, revision) == std::tie(other.major, other.minor, other.build, other.revision);
}

bool CFileVersion::operator<(const CFileVersion& other) const
{
    return std::tie(major, minor, build, revision) < std::tie(other.major, other.minor, other.build, other.revision);
}

bool CFileVersion::operator>(const CFileVersion& other) const
{
    return other < *this;
}

} // namespace common
