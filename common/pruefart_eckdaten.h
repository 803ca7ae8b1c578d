#pragma once

#include <span>
#include <string>
#include <vector>

// The key data a test type keeps in its own data (daten_speziell) rather than in the named
// values of its measurement rows. A type with such key data registers its reader at program
// start, from its testobjects/<name>_pruefart.cpp; CProtokoll::GetPruefartEckdatum asks the
// reader of the protocol's type, and a type without one has no such key data. Texts are
// Windows-1252.
namespace common {

class CVersuchData;

// The text of a key-data kind read from a protocol's test-type data; empty for a kind the type has
// none of. It sees the data texts only.
using EckdatenLeser = std::string (*)(const CVersuchData& daten, int art);

struct PruefartEckdaten {
    EckdatenLeser wert = nullptr;
    // Kinds of measured values that the type never takes from a measurement row: they come from
    // wert alone.
    std::vector<int> ohneMesswert;
};

// Registers the reader of the test type over any before; a null reader removes it.
void registerEckdaten(int pruefart, EckdatenLeser wert, std::vector<int> ohneMesswert = {});
// The reader of the test type, or null.
const PruefartEckdaten* FindEckdaten(int pruefart);
// The test types with a registered reader, ascending.
std::vector<int> registrierteEckdaten();

// Kinds 17 to 27, 29 to 36, 60 and 61: first the named value of the measurement row.
bool IstMesswertArt(int art);

// Where a kind stands in the test-type data: item teil of field feld or, with unterteil >= 0,
// that "@"-separated part of the item.
struct EckdatenStelle {
    int art;
    int feld;
    int teil;
    int unterteil = -1;
};
// The kind's text from its place among the places; empty when none is the kind's. The readers of
// most types are no more than their list of places.
std::string EckdatumAnStelle(const CVersuchData& daten, int art, std::span<const EckdatenStelle> stellen);
// The reader of a type whose key data are no more than their places:
// registerEckdaten(nr, &EckdatumAn<kStellen>).
template <const auto& Stellen> std::string EckdatumAn(const CVersuchData& daten, int art)
{
    return EckdatumAnStelle(daten, art, Stellen);
}

} // namespace common
