#pragma once

#include <array>
#include <string>
#include <vector>

namespace common {
class CVersuchData;
}

// The evaluation of the consistency limits (liquid limit by the blow-count method, plastic
// limit, natural water content with its over-size correction, Ip, Ic and IL) without windows:
// the texts of the entry page in, normalised in place, and every computed text out, including
// the 17-item chart text the four charts draw from. Texts are Windows-1252 with "." as decimal
// point; masses in g, water contents, limits, Ip and the over-size share as fractions, Ic and IL
// as plain indices. A value that cannot be formed stays an empty text.
namespace pages::classification {

// Determination columns: 0 to 6 liquid limit, 7 to 9 natural water content, 10 to 14 plastic
// limit.
inline constexpr int kZgSpalten = 15;
inline constexpr int kZgFliessErste = 0;
inline constexpr int kZgFliessAnzahl = 7;
inline constexpr int kZgNatErste = 7;
inline constexpr int kZgNatAnzahl = 3;
inline constexpr int kZgAusrollErste = 10;
inline constexpr int kZgAusrollAnzahl = 5;

// The rows of one determination column.
enum ZgZeile { kZgTara = 0, kZgTaraFeucht = 1, kZgTaraTrocken = 2, kZgW = 3, kZgZeilen = 4 };

// The result rows of the results page.
enum ZgErgebnis { kZgErgW = 0, kZgErgWl, kZgErgWp, kZgErgIp, kZgErgIc, kZgErgIl, kZgErgReserve, kZgErgebnisse };

// Items of the chart text.
inline constexpr int kZgGrafikItems = 17;

struct ZustandsgrenzenDaten {
    // In, normalised by the evaluation (the row kZgW is computed).
    std::array<std::array<std::string, kZgZeilen>, kZgSpalten> spalten;
    std::array<std::string, kZgFliessAnzahl> schlagzahlen;
    std::string md;  // dry mass of the whole sample
    std::string mue; // dry mass of the grains > 0.4 mm
    std::string wue; // water content of those grains

    // Out.
    std::string ue;          // over-size share
    std::string wKorrigiert; // natural water content of the fraction < 0.4 mm
    std::string wMittel;     // mean natural water content
    std::array<std::string, kZgGrafikItems> grafik;
    std::array<std::string, kZgErgebnisse> ergebnisse; // w, wL, wp, Ip, Ic, IL, spare (always empty)
};

// Runs the whole evaluation on the texts.
void CalcZustandsgrenzen(ZustandsgrenzenDaten& daten);

// The chart text: the 17 items joined by "|".
std::string ZustandsgrenzenGrafikText(const ZustandsgrenzenDaten& daten);

// The inputs as field 2 of daten_speziell holds them (the only part read back).
void LadeZustandsgrenzen(const common::CVersuchData& versuch, ZustandsgrenzenDaten& daten);
// Fields 2 (inputs), 4 (the printed values) and 5 (the chart text) of an evaluated set.
void SpeichereZustandsgrenzen(const ZustandsgrenzenDaten& daten, common::CVersuchData& versuch);

// The 11 lines of the program clipboard file; line 0 stands for the format version.
std::vector<std::string> ZustandsgrenzenZwischenablage(const ZustandsgrenzenDaten& daten);
// Takes the masses and blow counts back from at least 11 such lines (the over-size inputs stay).
void ZustandsgrenzenAusZwischenablage(const std::vector<std::string>& zeilen, ZustandsgrenzenDaten& daten);

} // namespace pages::classification
