// The consistency limits (1006): its test object and its key data, the limits and indices of the
// evaluation.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

constexpr common::EckdatenStelle kZustandsgrenzenStellen[] = {
    {25, 4, 5}, {62, 4, 8}, {63, 4, 9}, {64, 4, 10}, {65, 4, 18}, {66, 4, 11}, {67, 4, 12},
};

} // namespace

void registerZustandsgrenzenPruefart()
{
    registerVersuch(1006, [](int, const SeitenVorlagen&) { return std::make_unique<CV_zustandsgrenzen>(); });
    common::registerEckdaten(1006, &common::EckdatumAn<kZustandsgrenzenStellen>);
}

} // namespace testobjects
