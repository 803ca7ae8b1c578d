// The light falling weight tests, 10 kg (1003) and 15 kg (1012): their test objects.
#include "testobjects/versuche.h"

namespace testobjects {

void registerFallplattePruefart()
{
    registerVersuch(1003, [](int, const SeitenVorlagen&) { return std::make_unique<CV_lastplatte>(); });
    registerVersuch(1012, [](int, const SeitenVorlagen&) { return std::make_unique<CV_lastplatte15kg>(); });
}

} // namespace testobjects
