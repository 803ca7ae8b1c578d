#include "pages/classification/notiz_auswertung.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// The note's stored texts and the browser's file of remembered numbers come from outside: any
// text. The page count stays within its bounds, the remembered numbers are added once each.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t mitte = text.size() / 2;
    const NotizSeiten s = NotizSeitenzahl(text.substr(0, mitte), text.substr(mitte));
    if (s.seiten < 1 || s.seiten > static_cast<int>(size / 6) + 2)
        std::abort();
    const auto nummern = NotizVorgemerkteNummern(text);
    std::string anlagen = NotizDekodieren(text.substr(mitte));
    NotizAnlagenEinfuegen(anlagen, nummern);
    const std::string einmal = anlagen;
    if (NotizAnlagenEinfuegen(anlagen, nummern) != 0 || anlagen != einmal)
        std::abort();
    (void)NotizDatumGueltig(text);
    return 0;
}
