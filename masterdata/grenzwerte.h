#pragma once

#include <array>
#include <string>
#include <vector>

// The limit curves of grain size, "kornsummenanford.db": a fixed comment header, the entry
// "[0|(keine Grenzwerte)]", then one curve per line "[" ID "|" name "|" lower nominal size "|"
// upper nominal size "|" requirements "]"; a requirement is "GW@" sieve "@" lower "@" upper
// (percentages passing, an empty limit meaning none on that side). Windows-1252.
namespace masterdata {

// The comment header, lines 1 to 16 joined by line feeds (474 characters).
extern const std::string kGrenzwertKopf;
inline constexpr const char* kKeineGrenzwerte = "[0|(keine Grenzwerte)]";
inline constexpr int kGrenzwertZeilen = 15;

// The curves of the file's lines: every line that begins with "[" but not with "[0|", as the
// text up to the next "]"; empty ones are left out.
std::vector<std::string> LeseGrenzwertSaetze(const std::vector<std::string>& zeilen);
// The whole file: header, the no-requirements entry, the curves, a closing empty line (LF).
std::string GrenzwertDateiText(const std::vector<std::string>& saetze);

// Column 1 of the catalogue: the nominal sizes as "lower/upper"; after loading only when the
// lower one is given, for a curve just edited or copied always.
std::string GrenzwertNennkorn(const std::string& satz, bool immer);

struct Grenzwert {
    std::string sieb;
    std::string unten;
    std::string oben;
};

// The requirements of a curve as the catalogue shows them (every "GW" field from field 4 on).
std::vector<Grenzwert> GrenzwertAnforderungen(const std::string& satz);

// One curve as the curve editor holds it: fields 0 to 3 and the fifteen requirement rows of
// fields 4 to 18 (a field that is no "GW" requirement gives an empty row).
struct KornsummenKurve {
    std::string id;
    std::string name;
    std::string unten;
    std::string oben;
    std::array<Grenzwert, kGrenzwertZeilen> zeilen;
};
KornsummenKurve LeseKurve(const std::string& satz);
// Every "," of both nominal sizes and of the lower limits becomes ".".
void KommaZuPunkt(KornsummenKurve& kurve);
// The record the curve editor stores: the texts cleaned of "[", "]", "|" and "@" and trimmed,
// the rows sorted by the value of their sieve size (an empty one counting as 0, equal ones
// keeping their order), rows without a size left out, no "|" at the end.
std::string BaueGrenzwertSatz(KornsummenKurve kurve);

} // namespace masterdata
