// The grain-size test (1000): its test object and its key data, the grain-size results of the
// evaluation and the largest sieve diameter D100.
#include "common/pruefart_eckdaten.h"
#include "testobjects/versuche.h"

namespace testobjects {

namespace {

// The grain-size results, sub-items of item 15 of field 4.
constexpr common::EckdatenStelle kKornverteilungStellen[] = {
    {45, 4, 15, 0},  {46, 4, 15, 2},  {47, 4, 15, 3},  {48, 4, 15, 4},  {49, 4, 15, 5},
    {58, 4, 15, 6},  {50, 4, 15, 10}, {51, 4, 15, 11}, {52, 4, 15, 12}, {53, 4, 15, 13},
    {54, 4, 15, 14}, {55, 4, 15, 15}, {56, 4, 15, 16}, {59, 4, 15, 17},
};

std::string kornverteilungEckdatum(const common::CVersuchData& daten, int art)
{
    if (art == 57) {
        // D100: the last non-empty one of the sub-items of item 0 of field 2.
        std::string text;
        for (int sieb = 15; sieb >= 1 && text.empty(); --sieb)
            text = daten.GetSpeziellUnterwert(2, 0, sieb);
        return text;
    }
    return common::EckdatumAnStelle(daten, art, kKornverteilungStellen);
}

} // namespace

void registerKornverteilungPruefart()
{
    registerVersuch(1000, [](int, const SeitenVorlagen&) { return std::make_unique<CV_kornsummenlinie>(); });
    common::registerEckdaten(1000, &kornverteilungEckdatum);
}

} // namespace testobjects
