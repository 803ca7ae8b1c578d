// The water content (1011): its test object.
#include "testobjects/versuche.h"

namespace testobjects {

void registerWassergehaltPruefart()
{
    registerVersuch(1011, [](int, const SeitenVorlagen&) { return std::make_unique<CV_wassergehalt>(); });
}

} // namespace testobjects
