// The loss on ignition (1013): its test object and its key data, the mean loss.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

constexpr common::EckdatenStelle kGlueverlustStellen[] = {{61, 4, 9}};

} // namespace

void registerGlueverlustPruefart()
{
    registerVersuch(1013, [](int, const SeitenVorlagen&) { return std::make_unique<CV_Glueverlust>(); });
    common::registerEckdaten(1013, &common::EckdatumAn<kGlueverlustStellen>);
}

} // namespace testobjects
