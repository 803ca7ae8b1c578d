#pragma once

#include "platform/core/result.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The values of the dialogs in which a measure is described: its data (name, prefix, client,
// contractor, order number, dates, footer, signature), the address lists they are chosen from,
// and its defaults. Texts are Windows-1252.
namespace measures {

// Blank, tab, CR, LF, vertical tab and form feed, as the dialogs trim them.
inline constexpr const char* kWeissraum = " \t\r\n\v\f";
std::string TrimWeiss(std::string_view text);
std::string TrimWeissRechts(std::string_view text);

// The footer value of a measure: its lines joined by "|", then "|" and the one-digit font code.
// Shown without the last two characters (when it has more than two), every "|" as " / ".
std::string FusstextAnzeige(std::string_view fusstext);
// The footer value from a record of "fusstext.db" (key "|" lines separated by "µ" "|" font).
std::string FusstextAusSatz(std::string_view satz);
// The signature choice as shown: its part before the first "¿" (the bitmap's path).
std::string UnterschriftAnzeige(std::string_view unterschrift);

// The sixteen fields of the measure data: 0-3 client name, street, town, postcode; 4-7 the
// contractor's; 8 order number; 9 start date; 10 end date; 11-15 unused.
inline constexpr int kMassnahmeFelder = 16;
using MassnahmeFelder = std::array<std::string, kMassnahmeFelder>;

// A field as "Eintragen" stores it: every "|" a blank, outer white space removed.
std::string BereinigeFeld(std::string_view feld);

// What "Eintragen" hands to the caller: "notiz", "bezeichnung" (both trimmed), "auftraggeber"
// and "ausfueFirma" (four cleaned fields each, joined by "|"), "auftragnr", "datumAngelegt",
// "datumBeendet". The fields are cleaned in place.
std::map<std::string, std::string> MassnahmedatenMap(const std::string& notiz, const std::string& name,
                                                     MassnahmeFelder& felder);
// The keys the caller stores from that map, in its order; a map without them is no result.
const std::vector<std::string>& MassnahmedatenSchluessel();
bool IstMassnahmedatenErgebnis(const std::map<std::string, std::string>& map);

// One row of an address list ("ag.db", "an.db"): "key|name|street|postcode|town".
struct Adresse {
    std::string name, strasse, plz, ort;
};
Adresse AdresseAusZeile(std::string_view zeile);
// How the choice lists show an address row: "name, postcode town".
std::string AdressAnzeige(std::string_view zeile);
// The address rows of a list file: of every line beginning with "[" its first text between "["
// and "]", when not empty; other lines are comments. An error when the file cannot be read.
platform::Result<std::vector<std::string>> LeseAdressliste(const std::filesystem::path& datei);

// The defaults dialog's change test, text by text: the texts after OK (trailing white space
// removed) against those it was given.
bool VorgabenGeaendert(const std::vector<std::string>& vorher, const std::vector<std::string>& nachher);

} // namespace measures
