// The sedimentation (1014): its test object, whose print table reads the templates.
#include "testobjects/versuche.h"

namespace testobjects {

void registerSedimentationPruefart()
{
    registerVersuch(1014,
                    [](int, const SeitenVorlagen& vorlagen) { return std::make_unique<CV_Sedimentation>(vorlagen); });
}

} // namespace testobjects
