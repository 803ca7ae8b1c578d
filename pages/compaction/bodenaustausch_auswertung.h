#pragma once

#include <string>
#include <string_view>

namespace common {
class CVersuchData;
}

// The soil replacement thickness recommendation (test type 1010): from the Ev1 and Ev2 of a
// reference plate load test on the subgrade, the required Ev2 and the planned layer thickness,
// the three statements of the soil-replacement nomogram. Numbers are held as the texts the page
// shows; texts are Windows-1252.
namespace pages::compaction {

struct BodenaustauschDaten {
    // Inputs, field 2 items 0 to 4.
    std::string referenz; // number of the reference plate load protocol
    std::string ev1;      // MN/m2, 1 decimal
    std::string ev2;      // Ev2 of the subgrade, MN/m2, 1 decimal
    std::string sollEv2;  // required Ev2, MN/m2, 0 decimals
    std::string dicke;    // planned layer thickness, cm, 0 decimals
    // Results, field 4 items 5 to 8.
    std::string verhaeltnis;  // Ev2/Ev1, 2 decimals
    std::string dickeNoetig;  // statement 1: thickness needed for the required Ev2 on the subgrade
    std::string ev2Erwartet;  // statement 2: Ev2 to be expected with the planned thickness
    std::string ev2Unterlage; // statement 3: subgrade Ev2 needed for the required Ev2
    // The chart text: "||<subgrade Ev2>|<planned thickness>".
    std::string grafik;
};

// Field 4 items of the results.
inline constexpr int kBaVerhaeltnisItem = 5;
inline constexpr int kBaDickeNoetigItem = 6;
inline constexpr int kBaEv2ErwartetItem = 7;
inline constexpr int kBaEv2UnterlageItem = 8;

// The statements as shown: a thickness below zero (the subgrade already reaches the target) is
// "0"; an Ev2 beyond 180 is ">180"; a subgrade Ev2 of any size is "0" and none up to 120 ">120".
// A zero input and a subgrade Ev2 above the nomogram (120) leave the statement empty.
std::string AussageDickeNoetig(double sollEv2, double ev2Unterlage);
std::string AussageEv2Erwartet(double ev2Unterlage, double dicke);
std::string AussageEv2Unterlage(double sollEv2, double dicke);

// Normalises the inputs and computes the ratio, the statements and the chart text.
void BerechneBodenaustausch(BodenaustauschDaten& daten);

void LadeBodenaustausch(const common::CVersuchData& versuch, BodenaustauschDaten& daten);
// Fields 2, 4 and 5.
void SpeichereBodenaustausch(const BodenaustauschDaten& daten, common::CVersuchData& versuch);

// The reference plate load choice: the number as returned; Ev1 and Ev2 (values 0 and 1 of werte,
// joined by "|") only when a protocol was chosen.
void UebernimmBezugsplattendruck(BodenaustauschDaten& daten, std::string_view protNr, std::string_view werte);

} // namespace pages::compaction
