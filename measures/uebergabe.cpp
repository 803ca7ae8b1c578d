#include "measures/uebergabe.h"

#include "platform/core/files.h"

#include <cerrno>
#include <chrono>
#include <string>

namespace measures {

namespace fs = std::filesystem;

namespace {

// More openings than this within one second are not made by hand.
constexpr int kHoechstensSekunden = 600;

} // namespace

platform::Result<fs::path> SchreibeUebergabeDatei(const fs::path& runtimeOrdner, std::string_view dokument,
                                                  const platform::Clock& clock)
{
    std::string bytes(kUebergabeKopf);
    bytes += dokument;
    const auto jetzt = clock.now();
    for (int s = 0; s < kHoechstensSekunden; ++s) {
        const fs::path pfad =
            runtimeOrdner / (platform::formatLocalTime(jetzt + std::chrono::seconds(s), "%y%m%d%H%M%S") +
                             std::string(kUebergabeEndung));
        platform::Result<void> r = platform::createExclusive(pfad, bytes);
        if (r)
            return pfad;
        if (r.error().code != EEXIST)
            return r.error();
    }
    return platform::makeError(EEXIST, "kein freier Name fuer die Uebergabedatei", runtimeOrdner.string());
}

} // namespace measures
