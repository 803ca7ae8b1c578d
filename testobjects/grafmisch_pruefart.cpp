// The comparison of grain-size or Proctor curves (1018): its test object, by variant.
#include "testobjects/versuche.h"

namespace testobjects {

void registerGrafmischPruefart()
{
    registerVersuch(1018,
                    [](int variante, const SeitenVorlagen&) { return std::make_unique<CV_Grafikmisch>(variante); });
}

} // namespace testobjects
