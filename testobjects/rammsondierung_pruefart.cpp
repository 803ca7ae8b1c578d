// The dynamic probing (1004): its test object.
#include "testobjects/versuche.h"

namespace testobjects {

void registerRammsondierungPruefart()
{
    registerVersuch(1004, [](int, const SeitenVorlagen&) { return std::make_unique<CV_rammsondierung>(); });
}

} // namespace testobjects
