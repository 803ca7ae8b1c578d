#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace common {
class CVersuchData;
}
namespace testobjects {
class CVirtVersuch;
}

// The binder quantity recommendation (test type 1009): from the values of a reference Proctor
// test, the natural water content, the outside temperature, the water to be added and the
// factor of the chosen binder, the binder addition in percent and in kg/m3, and the chart text
// of binder and water per square metre over the layer thickness. Numbers are held as the texts
// the page shows; texts are Windows-1252.
namespace pages::compaction {

// The page's ten texts, in the order of field 2 (items 0 to 9) and of its edits.
enum BindemittelText : int {
    kBmReferenz = 0,  // number of the reference Proctor protocol
    kBmProctordichte, // g/cm3, 3 decimals
    kBmWopt,          // optimum water content, 3 decimals
    kBmKorndichte,    // g/cm3, 3 decimals
    kBmWnat,          // natural water content, 3 decimals
    kBmTemperatur,    // outside temperature in degrees C, 0 decimals
    kBmBindemittel,   // short name of the binder, blanks kept
    kBmZugabeProzent, // result: binder addition in %, or a message
    kBmZugabeMasse,   // result: binder addition in kg/m3
    kBmWasser,        // water addition in l/m3, 0 decimals
    kBindemittelTexte
};

// Field 2 item of the binder factor.
inline constexpr int kBmFaktorItem = 10;

struct BindemittelDaten {
    std::array<std::string, kBindemittelTexte> texte;
    std::string faktor; // item 3 of the chosen binder row, as stored there
    std::string grafik; // the chart text: "0@100@10|0@100@5|<kg/m3>|<l/m3>"
};

// Normalises the inputs, computes both results and the chart text. A recommendation below zero
// is shown as "0.00" % and 0 kg/m3.
void BerechneBindemittel(BindemittelDaten& daten);

// The binder per cubic metre, "%.0f" of density (g/cm3) x 1000 / 100 x percent.
std::string BindemittelKgProM3(std::string_view dichte, std::string_view prozent);

// Texts and factor from field 2 (a new protocol has none: everything empty).
void LadeBindemittel(const common::CVersuchData& versuch, BindemittelDaten& daten);
// Field 2 (with the named values of measurement 0), field 4 and field 5 from the texts.
void SpeichereBindemittel(const BindemittelDaten& daten, testobjects::CVirtVersuch& versuch);

// The reference Proctor choice: art 0 (no reference) empties the reference number only; arts 1
// to 4 set the number as prefix "-" number and take density and wopt with (arts 2 and 4) or
// without over-size correction, arts 3 and 4 also the grain density. werte holds the eight
// reference values joined by "|".
void UebernimmBezugsproctor(BindemittelDaten& daten, std::string_view praefix, std::string_view protNr, int art,
                            std::string_view werte);
// The binder choice: short name (item 2, blanks kept) and factor (item 3) of the row.
void UebernimmBindemittel(BindemittelDaten& daten, std::string_view zeile);

// The eleven built-in binder rows ("id|name|short name|factor"), in list order.
const std::array<std::string, 11>& BindemittelStandardZeilen();
// The rows of "bindemittel.db": a line that is empty or begins with "[" gives the text between
// its first "[" and the next "]" when that is not empty; every other line is a comment.
std::vector<std::string> BindemittelDateiZeilen(const std::vector<std::string>& zeilen);

} // namespace pages::compaction
