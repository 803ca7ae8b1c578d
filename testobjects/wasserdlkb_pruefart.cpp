// The permeability (1017): its test object, whose print table reads the templates, and its key
// data, k10.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

constexpr common::EckdatenStelle kWasserdlkbStellen[] = {{41, 4, 27, 0}};

} // namespace

void registerWasserdlkbPruefart()
{
    registerVersuch(1017, [](int variante, const SeitenVorlagen& vorlagen) {
        return std::make_unique<CV_Wasserdlkb>(variante, vorlagen);
    });
    common::registerEckdaten(1017, &common::EckdatumAn<kWasserdlkbStellen>);
}

} // namespace testobjects
