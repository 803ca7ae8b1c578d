// The Proctor test (1001): its test object and its key data, the Proctor values with or without
// the oversize share.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

std::string proctorEckdatum(const common::CVersuchData& daten, int art)
{
    // The oversize share decides which pair of Proctor values a row shows.
    const bool mitUeberkorn = !daten.GetSpeziellWert(2, 7).empty();
    if (art == 21 || art == 34)
        return mitUeberkorn == (art == 34) ? daten.GetSpeziellUnterwert(4, 19, 0) : std::string();
    if (art == 22 || art == 35)
        return mitUeberkorn == (art == 35) ? daten.GetSpeziellUnterwert(4, 20, 0) : std::string();
    if (art == 36)
        return daten.GetSpeziellWert(2, 7);
    return {};
}

} // namespace

void registerProctorPruefart()
{
    registerVersuch(1001, [](int, const SeitenVorlagen&) { return std::make_unique<CV_proctor>(); });
    // A Proctor test lists no RD (kind 29), whatever a measurement row names.
    common::registerEckdaten(1001, &proctorEckdatum, {29});
}

} // namespace testobjects
