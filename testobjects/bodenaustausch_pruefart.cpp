// The soil replacement thickness (1010): its test object and its key data, the plate load test it
// starts from and the thickness.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

constexpr common::EckdatenStelle kBodenaustauschStellen[] = {{18, 2, 2}, {30, 2, 3}, {38, 2, 0}, {39, 4, 6}};

} // namespace

void registerBodenaustauschPruefart()
{
    registerVersuch(1010, [](int, const SeitenVorlagen&) { return std::make_unique<CV_bodenaustauschdicke>(); });
    common::registerEckdaten(1010, &common::EckdatumAn<kBodenaustauschStellen>);
}

} // namespace testobjects
