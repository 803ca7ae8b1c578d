// The field density test (1002): its test object.
#include "testobjects/versuche.h"

namespace testobjects {

void registerVerdichtungPruefart()
{
    registerVersuch(1002, [](int, const SeitenVorlagen&) { return std::make_unique<CV_verdichtung>(); });
}

} // namespace testobjects
