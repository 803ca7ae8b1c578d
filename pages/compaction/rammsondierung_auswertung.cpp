/*
 * Turns the blow counts of a probing into the stored chart text and into a clipboard line that can
 * be read back, and works out the step, label and first metre for the entry page's window. Nothing
 * is kept between calls. A count's array index is its depth step, so both lists hold an empty
 * place for a missing count that has later ones after it.
 */
#include "pages/compaction/rammsondierung_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"

#include <algorithm>

namespace pages::compaction {

namespace {

// Tenths of a metre as the depth axis writes them: "0", then one decimal ("0.1", "1.0").
std::string zehntel(int z)
{
    // Without this case the axis would start with "0.0".
    if (z == 0) {
        return "0";
    }
    return std::to_string(z / 10) + "." + std::to_string(z % 10);
}

// A blow count as the protocol stores it: a typed "|" or "@" would split the chart text there and
// move every later count to the wrong depth (the clipboard line cleans its values alike).
std::string gespeichert(const std::string& schlag)
{
    return common::cleanDatenWert(schlag);
}

} // namespace

// The result is an index into the counts: first metre 2, group 1, row 3 gives 33. The largest
// window position, 6 with group 2 and row 9, gives 89, the last valid index.
int RammsondierungSchritt(int ersterMeter, int gruppe, int zeile)
{
    return 10 * ersterMeter + 10 * gruppe + zeile;
}

std::string RammsondierungTiefenLabel(int ersterMeter, int gruppe, int zeile)
{
    const int meter = ersterMeter + gruppe;
    // The tenth row ends on the next full metre, so metre 2 gives "3,0" and not "2,10".
    if (zeile >= 9) {
        return std::to_string(meter + 1) + ",0";
    }
    return std::to_string(meter) + "," + std::to_string(zeile + 1);
}

int RammsondierungScrollPosition(int position, RammsondierungScroll code, int daumen)
{
    switch (code) {
    case RammsondierungScroll::ZeileLinks:
    case RammsondierungScroll::SeiteLinks:
        return position > 0 ? position - 1 : position;
    case RammsondierungScroll::ZeileRechts:
    case RammsondierungScroll::SeiteRechts:
        return position < kRammsondierungErsterMeterMax ? position + 1 : position;
    case RammsondierungScroll::Ziehen:
        return std::clamp(daumen, 0, kRammsondierungErsterMeterMax);
    case RammsondierungScroll::Sonst:
        break;
    }
    return position;
}

bool KuerzeRammsondierungBemerkung(std::string& bemerkung)
{
    if (bemerkung.size() <= kRammsondierungBemerkungMax) {
        return false;
    }
    // Only reached when the text is too long, since resize would pad a shorter one with null
    // characters.
    bemerkung.resize(kRammsondierungBemerkungMax);
    return true;
}

std::string RammsondierungSchlagAchse()
{
    std::string achse;
    for (int n = 0; n <= 50; n += 5) {
        achse += (n > 0 ? "@" : "") + std::to_string(n);
    }
    return achse;
}

std::string RammsondierungTiefenAchse()
{
    std::string achse;
    // Both ends count, so there is one label more than there are steps.
    for (int z = 0; z <= kRammsondierungSchritte; ++z) {
        achse += (z > 0 ? "@" : "") + zehntel(z);
    }
    return achse;
}

std::string RammsondierungSchrittTiefen()
{
    std::string tiefen;
    for (int z = 1; z <= kRammsondierungSchritte; ++z) {
        tiefen += (z > 1 ? "@" : "") + zehntel(z);
    }
    return tiefen;
}

std::string RammsondierungSchlagListe(const RammsondierungSchlaege& schlaege)
{
    std::string liste;
    for (const std::string& n : schlaege) {
        liste += gespeichert(n);
        liste += '@';
    }
    // Only the end is trimmed: "3", empty, "5" and then nothing but empty counts give "3@@5", and
    // all empty gives an empty text.
    while (!liste.empty() && liste.back() == '@') {
        liste.pop_back();
    }
    return liste;
}

std::string RammsondierungDiagrammText(const RammsondierungSchlaege& schlaege)
{
    return RammsondierungSchlagAchse() + "|" + RammsondierungTiefenAchse() + "|" + RammsondierungSchlagListe(schlaege) +
           "|" + RammsondierungSchrittTiefen() + "|12";
}

std::string RammsondierungZwischenablageZeile(const RammsondierungSchlaege& schlaege)
{
    std::string zeile;
    // Trailing empty counts keep their separator here, unlike in the chart list.
    for (const std::string& n : schlaege) {
        zeile += base::ZwischenablageWert(n);
        zeile += '|';
    }
    return zeile;
}

RammsondierungSchlaege LeseRammsondierungZwischenablage(std::string_view zeile)
{
    // One item more than there are counts: it takes the rest of the line, which is not read.
    std::array<std::string, kRammsondierungSchritte + 1> items;
    common::SplitTokens(zeile, '|', items);
    RammsondierungSchlaege schlaege;
    std::move(items.begin(), items.begin() + kRammsondierungSchritte, schlaege.begin());
    return schlaege;
}

} // namespace pages::compaction
