/*
 * Decides which measurements the list shows by testing cell texts against one text definition per
 * column. MessungsZeilen walks protocols and measurements; for each, BestehtFilter takes the
 * definitions that are set, fetches the cell through FilterZelle and passes both to CheckFilter,
 * which evaluates two conditions with CheckBedingung. MakeFilterDefinition puts the values in
 * upper case and FilterZelle the cells, so the byte-wise comparisons ignore case; changing only
 * one side would break the match. Nothing is kept between calls except the constant table of
 * operator texts.
 */
#include "browser/spalten_filter.h"

#include "browser/protokolle.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"

#include <cstdlib>
#include <optional>
#include <set>

namespace browser {

namespace {

// The result is a view into the caller's text and lives no longer than that text; blank text gives
// an empty view.
std::string_view ohneRand(std::string_view text)
{
    const auto anfang = text.find_first_not_of(" \t\r\n");
    if (anfang == std::string_view::npos)
        return {};
    const auto ende = text.find_last_not_of(" \t\r\n");
    return text.substr(anfang, ende - anfang + 1);
}

// A sign, digits and at most one decimal point ("," or "."), at least one digit.
std::optional<double> alsZahl(std::string_view text)
{
    text = ohneRand(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool ziffer = false;
    bool punkt = false;
    // A second point ends the attempt: "1.234,5" is no number, and VergleicheFilterWert then falls
    // back to bytes.
    for (; i < text.size(); ++i) {
        if (common::IstZiffer(text[i]))
            ziffer = true;
        else if ((text[i] == '.' || text[i] == ',') && !punkt)
            punkt = true;
        else
            return std::nullopt;
    }
    if (!ziffer)
        return std::nullopt;
    return common::ParseDouble(text);
}

int zahlVon(std::string_view ziffern)
{
    int wert = 0;
    for (char c : ziffern)
        wert = wert * 10 + (c - '0');
    return wert;
}

bool nurZiffern(std::string_view text)
{
    // Without this "1.2." would pass with an empty year, which counts as 0 and becomes 2000.
    if (text.empty())
        return false;
    for (char c : text)
        if (!common::IstZiffer(c))
            return false;
    return true;
}

// Test dates are stored as eight digits and typed as day.month.year: both become yyyymmdd. A
// year typed with one or two digits lies in 1930 to 2029, as in the program's date fields.
std::optional<int> alsDatum(std::string_view text)
{
    text = ohneRand(text);
    int jahr = 0;
    int monat = 0;
    int tag = 0;
    if (text.size() == 8 && nurZiffern(text)) {
        jahr = zahlVon(text.substr(0, 4));
        monat = zahlVon(text.substr(4, 2));
        tag = zahlVon(text.substr(6, 2));
    } else {
        const auto p1 = text.find('.');
        const auto p2 = p1 == std::string_view::npos ? p1 : text.find('.', p1 + 1);
        if (p2 == std::string_view::npos)
            return std::nullopt;
        const std::string_view t = text.substr(0, p1);
        const std::string_view m = text.substr(p1 + 1, p2 - p1 - 1);
        const std::string_view j = text.substr(p2 + 1);
        if (!nurZiffern(t) || !nurZiffern(m) || !nurZiffern(j) || t.size() > 2 || m.size() > 2 || j.size() == 3 ||
            j.size() > 4)
            return std::nullopt;
        jahr = zahlVon(j);
        // "5.1.29" gives 20290105 and "5.1.30" gives 19300105; a year of four digits stays as
        // typed.
        if (j.size() <= 2)
            jahr += jahr < 30 ? 2000 : 1900;
        monat = zahlVon(m);
        tag = zahlVon(t);
    }
    // Only ranges are checked, so 31.2.2024 becomes 20240231 and still orders before March. Eight
    // digits such as 12345678 fail here with month 56 and can then be compared as a number.
    if (monat < 1 || monat > 12 || tag < 1 || tag > 31)
        return std::nullopt;
    return jahr * 10000 + monat * 100 + tag;
}

template <typename T> int ordnung(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// A text's position is the operator number that CheckBedingung switches on, so the order here and
// the cases there must change together.
const std::array<const char*, kFilterOperatoren>& FilterOperatorTexte()
{
    static const std::array<const char*, kFilterOperatoren> texte = {cp1252<"enthält">, cp1252<"enthält nicht">,
                                                                     cp1252<"größer">,  cp1252<"größer gleich">,
                                                                     "kleiner",         "kleiner gleich"};
    return texte;
}

int VergleicheFilterWert(std::string_view zelle, std::string_view wert)
{
    // Dates go first: "5.1.2024" has two points and is no number, yet it must equal the stored
    // 20240105.
    const auto datumZelle = alsDatum(zelle);
    const auto datumWert = alsDatum(wert);
    if (datumZelle && datumWert)
        return ordnung(*datumZelle, *datumWert);
    // A stored date against a year (or a year and month) typed as digits orders by that part of
    // the date: as whole numbers 20240105 would be later than every year.
    const std::string_view zellText = ohneRand(zelle);
    const std::string_view wertText = ohneRand(wert);
    // With the value 2024 the cell 20240105 is cut to "2024" and compares equal, so operator 3
    // keeps that whole year and operator 2 drops it. Equal lengths make the order of the digit
    // texts the order of the numbers.
    if (datumZelle && zellText.size() == 8 && nurZiffern(zellText) && nurZiffern(wertText) && wertText.size() < 8)
        return ordnung(zellText.substr(0, wertText.size()), wertText);
    const auto zahlZelle = alsZahl(zelle);
    const auto zahlWert = alsZahl(wert);
    if (zahlZelle && zahlWert)
        return ordnung(*zahlZelle, *zahlWert);
    // Reached when at least one side is no number and the date rules did not apply. The texts are
    // compared untrimmed, and the result is reduced to its sign because compare may return any
    // magnitude.
    const int r = zelle.compare(wert);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool CheckBedingung(int op, const std::string& wert, const std::string& zelle)
{
    // Has to come before the switch: every text contains the empty text, so operator 1 would
    // otherwise reject every cell.
    if (wert.empty())
        return true;
    switch (op) {
    case 0:
        return zelle.find(wert) != std::string::npos;
    case 1:
        return zelle.find(wert) == std::string::npos;
    case 2:
        return VergleicheFilterWert(zelle, wert) > 0;
    case 3:
        return VergleicheFilterWert(zelle, wert) >= 0;
    case 4:
        return VergleicheFilterWert(zelle, wert) < 0;
    case 5:
        return VergleicheFilterWert(zelle, wert) <= 0;
    default:
        return false;
    }
}

bool CheckFilter(const std::string& definition, const std::string& zelle)
{
    if (definition.empty())
        return true;
    // The fields are join, operator, value, operator, value: "0|2|100|5|200" lets the cell 150
    // through, as it is greater than 100 and at most 200.
    const bool r1 = CheckBedingung(common::leadingInt(common::GetToken(definition, '|', 1)),
                                   common::GetToken(definition, '|', 2), zelle);
    const bool r2 = CheckBedingung(common::leadingInt(common::GetToken(definition, '|', 3)),
                                   common::GetToken(definition, '|', 4), zelle);
    return common::GetToken(definition, '|', 0) == "1" ? (r1 || r2) : (r1 && r2);
}

FilterDefinition ParseFilterDefinition(const std::string& definition)
{
    FilterDefinition d;
    d.oder = common::GetToken(definition, '|', 0) == "1" ? 1 : 0;
    d.op1 = common::leadingInt(common::GetToken(definition, '|', 1));
    d.wert1 = common::GetToken(definition, '|', 2);
    d.op2 = common::leadingInt(common::GetToken(definition, '|', 3));
    d.wert2 = common::GetToken(definition, '|', 4);
    return d;
}

std::string MakeFilterDefinition(int oder, int op1, std::string_view wert1, int op2, std::string_view wert2)
{
    const std::string w1 = platform::upper1252(ohneRand(wert1));
    const std::string w2 = platform::upper1252(ohneRand(wert2));
    // The result must be wholly empty here, because IstFilterAktiv and MakeFilterSpalten count any
    // non-empty definition as a filter.
    if (w1.empty() && w2.empty())
        return {};
    return std::to_string(oder) + "|" + std::to_string(op1) + "|" + w1 + "|" + std::to_string(op2) + "|" + w2;
}

std::string MakeFilterSpalten(const FilterListe& filter)
{
    std::string marken;
    // An entry's position is its column, so unfiltered ones need their "|" too: the marks for a
    // filter on column 2 alone begin "||1|".
    for (const std::string& f : filter)
        marken += f.empty() ? "|" : "1|";
    return marken;
}

bool IstFilterAktiv(const FilterListe& filter)
{
    for (const std::string& f : filter)
        if (!f.empty())
            return true;
    return false;
}

std::string FilterSpaltenTitel(int spalte)
{
    if (spalte == 0)
        return "LEER";
    if (spalte == 1)
        return "ART";
    // The columns of the protocol list: the value kinds of the same numbers, up to the editor;
    // columns 17 and 18 have no caption.
    if (spalte >= 2 && spalte <= 16)
        return common::GetEckdatenArt(spalte).caption;
    return {};
}

namespace {

std::string kopfItem(const common::CProtokoll& protokoll, int item)
{
    return common::GetToken(common::GetFeld(protokoll.GetDatenAllgemein(), '{', '}', 1), '|', item);
}

} // namespace

std::vector<std::string> FilterVorschlaege(const CProtokolle& protokolle, int spalte)
{
    std::set<std::string> werte;
    if (spalte < 2)
        return {};
    for (int i = 0; i < protokolle.GetProtokollAnzahl(); ++i) {
        const common::CProtokoll& p = *protokolle.GetProtokoll(i);
        // Columns 4 to 6 offer header items 1 to 3, whereas FilterZelle tests the measurement's
        // own values there. The texts keep their stored case; MakeFilterDefinition raises a chosen
        // one.
        std::string text = spalte == 2 ? protokolle.GetTitelPfad(p.GetTitelID()) : kopfItem(p, spalte - 3);
        if (!text.empty())
            werte.insert(std::move(text));
    }
    return {werte.begin(), werte.end()};
}

std::string FilterZelle(const CProtokolle& protokolle, const common::CProtokoll& protokoll,
                        const common::MESSUNG& messung, int spalte)
{
    switch (spalte) {
    case 2:
        return platform::upper1252(protokolle.GetTitelPfad(protokoll.GetTitelID()));
    case 4:
        return platform::upper1252(messung.station);
    case 5:
        return platform::upper1252(messung.schicht);
    case 6:
        return platform::upper1252(messung.lage);
    default:
        // Header items belong to the protocol, so on these columns all its measurements pass or
        // fail together.
        return spalte >= 3 ? platform::upper1252(kopfItem(protokoll, spalte - 3)) : std::string();
    }
}

bool BestehtFilter(const CProtokolle& protokolle, const common::CProtokoll& protokoll, const common::MESSUNG& messung,
                   const FilterListe& filter)
{
    // Definitions in columns 0 and 1 are not tested: FilterZelle has no text for them.
    for (int c = 2; c < kFilterAnzahl; ++c) {
        const std::string& definition = filter[static_cast<std::size_t>(c)];
        if (!definition.empty() && !CheckFilter(definition, FilterZelle(protokolle, protokoll, messung, c)))
            return false;
    }
    return true;
}

std::vector<std::pair<int, int>> MessungsZeilen(const CProtokolle& protokolle, const std::string& pruefartID,
                                                const FilterListe* filter)
{
    const bool filtern = filter && IstFilterAktiv(*filter);
    std::vector<std::pair<int, int>> zeilen;
    for (int i = 0; i < protokolle.GetProtokollAnzahl(); ++i) {
        const common::CProtokoll& p = *protokolle.GetProtokoll(i);
        if (!pruefartID.empty() && pruefartID != p.GetPruefartID())
            continue;
        for (int m = 0; m < p.GetMessungAnzahl(); ++m) {
            if (filtern) {
                common::MESSUNG messung;
                p.GetMessung(m, messung);
                if (!BestehtFilter(protokolle, p, messung, *filter))
                    continue;
            }
            // The pairs are positions, not identifiers, and go stale once protocols or
            // measurements are removed, reordered or inserted before them.
            zeilen.emplace_back(i, m);
        }
    }
    return zeilen;
}

} // namespace browser
