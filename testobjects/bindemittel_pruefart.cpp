// The binder quantity (1009): its test object and its key data, the Proctor values it starts from
// and the binder added.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

constexpr common::EckdatenStelle kBindemittelStellen[] = {
    {21, 2, 2}, {22, 2, 3}, {23, 2, 0}, {25, 2, 4}, {37, 2, 9}, {69, 2, 7}, {70, 2, 8},
};

std::string bindemittelEckdatum(const common::CVersuchData& daten, int art)
{
    // The binder's name stands a space off the column's edge, as the list has always shown it.
    if (art == 68)
        return " " + daten.GetSpeziellWert(2, 6);
    return common::EckdatumAnStelle(daten, art, kBindemittelStellen);
}

} // namespace

void registerBindemittelPruefart()
{
    registerVersuch(1009, [](int, const SeitenVorlagen&) { return std::make_unique<CV_bindemittelmenge>(); });
    common::registerEckdaten(1009, &bindemittelEckdatum);
}

} // namespace testobjects
