// The nuclear gauge density test (1007): its test object.
#include "testobjects/versuche.h"

namespace testobjects {

void registerTroxlerPruefart()
{
    registerVersuch(1007, [](int, const SeitenVorlagen&) { return std::make_unique<CV_troxler>(); });
}

} // namespace testobjects
