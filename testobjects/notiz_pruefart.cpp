// The file note (1020): its test object and its key data, the subject.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

constexpr common::EckdatenStelle kNotizStellen[] = {{71, 4, 1}};

} // namespace

void registerNotizPruefart()
{
    registerVersuch(1020, [](int, const SeitenVorlagen&) { return std::make_unique<CV_Notiz>(); });
    common::registerEckdaten(1020, &common::EckdatumAn<kNotizStellen>);
}

} // namespace testobjects
