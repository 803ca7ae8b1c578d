// The lime content (1016): its test object, whose print table reads the templates, and its key
// data, the mean lime content.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

constexpr common::EckdatenStelle kKalkgehaltStellen[] = {{60, 4, 12}};

} // namespace

void registerKalkgehaltPruefart()
{
    registerVersuch(1016,
                    [](int, const SeitenVorlagen& vorlagen) { return std::make_unique<CV_Kalkgehalt>(vorlagen); });
    common::registerEckdaten(1016, &common::EckdatumAn<kKalkgehaltStellen>);
}

} // namespace testobjects
