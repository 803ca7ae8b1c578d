// The static plate load test (1005): its test object.
#include "testobjects/versuche.h"

namespace testobjects {

void registerPlattendruckPruefart()
{
    registerVersuch(1005, [](int, const SeitenVorlagen&) { return std::make_unique<CV_plattendruck>(); });
}

} // namespace testobjects
