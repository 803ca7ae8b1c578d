// The grain density (1008): its test object and its key data, the mean density.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

constexpr common::EckdatenStelle kKorndichteStellen[] = {{40, 4, 9}};

} // namespace

void registerKorndichtePruefart()
{
    registerVersuch(1008, [](int, const SeitenVorlagen&) { return std::make_unique<CV_korndichte>(); });
    common::registerEckdaten(1008, &common::EckdatumAn<kKorndichteStellen>);
}

} // namespace testobjects
