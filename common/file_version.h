#pragma once

#include <cstdint>
#include <string>

// The four-part file version (major.minor.build.revision) of the running program or of a
// program file of ours.
namespace common {

class CFileVersion {
public:
    // The running program.
    CFileVersion();
    // A named file; a null name gives an invalid version.
    explicit CFileVersion(const char* fileName);

    // Reads the four numbers of the file; the valid flag keeps its value.
    bool ReadVersion(const char* fileName);
    // "%i.%i.%i.%i"; false, text untouched, when not valid.
    bool ToString(std::string& text) const;
    // The four numbers through the caller's printf format, in the order major, minor, build,
    // revision. Only integer conversions are accepted (at most four); any other format, a
    // null one or an invalid version gives false.
    bool Format(const char* format, std::string& text) const;

    bool operator==(const CFileVersion& other) const;
    bool operator<(const CFileVersion& other) const;
    bool operator>(const CFileVersion& other) const;

    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t build = 0;
    std::uint16_t revision = 0;
    bool valid = false;
};

} // namespace common
