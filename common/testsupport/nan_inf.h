#pragma once

#include <string_view>

// Header only, for the tests and the fuzz targets alike (which link no test framework).
namespace testsupport {

// Whether a text shows "nan" or "inf" anywhere, as the C library prints a number that is not
// finite: what a value the programs compute must never show.
inline bool zeigtNanOderInf(std::string_view text)
{
    return text.find("nan") != std::string_view::npos || text.find("inf") != std::string_view::npos;
}

} // namespace testsupport
