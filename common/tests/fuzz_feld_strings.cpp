// Any bytes as a data text, a row text and a typed number or date.
#include "common/feld_strings.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    const int feld = data[0] % 24;
    const int teil = data[1] % 24;
    const int unterteil = data[2] % 8;
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

    (void)common::GetDatenUnterwert(text, feld, teil, unterteil);
    (void)common::GetKopfdatenFeld(text);
    const std::string neu = common::SetDatenItem(text, feld, teil, "v");
    if (neu.find("42234Ende34432") != std::string::npos && text.find("42234Ende34432") == std::string::npos) {
        __builtin_trap();
    }
    const std::string zwanzig = common::setDatenUnterwert(text, feld, teil, unterteil, common::cleanDatenWert(text));
    (void)common::setDatenWert(zwanzig, feld, teil, text);

    std::string zahl = text;
    (void)common::ParseZahl(zahl, unterteil - 1);
    (void)common::formatDoubleFmt(text, common::ParseDouble(text));
    (void)common::MakeStationSortKey(text);
    (void)common::GetMesswert(text, "EV2");
    std::string datum = text;
    common::Datum d;
    common::ParseDatum(datum, d);
    std::string zeit = text;
    (void)common::ParseZeit(zeit);
    std::string t = text;
    common::ConvertDezimaltrenner(t, true);
    (void)common::ReplaceTextNoCase(t, "a", "bb", true);
    return 0;
}
