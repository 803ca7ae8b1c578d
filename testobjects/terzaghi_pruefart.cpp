// The filter stability after Terzaghi (1015): its test object, whose print table reads the
// templates, and its key data, the numbers of the three grain-size tests it compares.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

constexpr common::EckdatenStelle kTerzaghiStellen[] = {{42, 2, 4, 5}, {43, 2, 5, 5}, {44, 2, 6, 5}};

} // namespace

void registerTerzaghiPruefart()
{
    registerVersuch(1015, [](int, const SeitenVorlagen& vorlagen) { return std::make_unique<CV_Terzaghi>(vorlagen); });
    common::registerEckdaten(1015, &common::EckdatumAn<kTerzaghiStellen>);
}

} // namespace testobjects
