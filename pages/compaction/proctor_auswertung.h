#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The Proctor evaluation without windows: the texts of the entry page in, normalised in place,
// and every computed text out (volumes, densities, porosities, the curve's maximum, the water
// contents of the 98, 97 and 95 % levels, the chart lists). Texts are Windows-1252 with "." as
// decimal point; masses in g, heights and diameters in mm, volumes in cm3, densities in g/cm3,
// water contents and shares as fractions. A value that cannot be formed stays an empty text.
namespace pages::compaction {

inline constexpr int kProctorSpalten = 10;

// Rows of the readings.
enum ProctorZeile {
    kTara = 0,
    kTaraTrocken = 1,
    kTaraFeucht = 2,
    kWassergehalt = 3,
    kZylinder = 4,
    kHoehe = 5,
    kZylinderFeucht = 6,
    kProctorZeilen = 7
};

// Items of the mould record.
enum ProctorZylinder { kForm = 0, kMasse = 1, kDurchmesser = 2, kZylinderHoehe = 3, kZylinderFelder = 10 };

using SpaltenTexte = std::array<std::string, kProctorSpalten>;

// The 22 result texts of the graph page: water contents (wopt, then dry/wet side of 98, 97 and
// 95 %), densities and porosities (100, 98, 97, 95 %), air-void shares (as the water contents).
struct ProctorErgebnisse {
    std::array<std::string, 7> w;
    std::array<std::string, 4> rho;
    std::array<std::string, 4> n;
    std::array<std::string, 7> na;
};

// The chart lists the evaluation hands to the graph page, each joined by "@".
struct ProctorKurvendaten {
    std::string achseW;
    std::string achseRho;
    std::string punkteW;
    std::string punkteRho;
    std::string unkorrigiertW;
    std::string unkorrigiertRho;
    std::string saettigungW;
    std::string saettigungRho;
};

struct ProctorDaten {
    // In (normalised by the evaluation).
    std::array<SpaltenTexte, kProctorZeilen> messwerte;
    std::string ueberkorn;    // u
    std::string wUeberkorn;   // wu
    std::string rhoUeberkorn; // rho_su
    std::string korndichte;   // rho_s
    std::array<std::string, kZylinderFelder> zylinder;
    bool manuellerWassergehalt = false;

    // Out, per column.
    SpaltenTexte volumen, feuchtdichte, trockendichte, porenanteil, luftporen;
    SpaltenTexte wKorrigiert, rhoKorrigiert, zylinderTrocken;
    bool korrektur = false;

    // Out, results.
    ProctorErgebnisse ergebnisse;
    ProctorKurvendaten kurve; // left as it was when no column gives a point
    bool hatPunkte = false;

    // Key values: the four inputs of every evaluation, and the four results of the maximum it
    // found (wopt and rho_Pr uncorrected, then corrected; none without a maximum).
    double keyUeberkorn = 0, keyWUeberkorn = 0, keyRhoUeberkorn = 0, keyKorndichte = 0;
    std::optional<double> wOpt, rhoPr, wOptKorrigiert, rhoPrKorrigiert;
};

// Runs the whole evaluation on the texts.
void CalcProctorWerte(ProctorDaten& daten);

// Axis labels "%.2f" joined by "@": water content in steps of 0.02, dry density in steps of 0.05.
void MakeProctorAchseW(std::string& text, double von, double bis);
void MakeProctorAchseRho(std::string& text, double von, double bis);

// The eight items of the stored chart text.
std::string ProctorGrafikText(const ProctorKurvendaten& k);

// The eight key values "%.3f" (empty when not above 0), as field 3 stores them.
std::array<std::string, 8> ProctorKennwerte(const ProctorDaten& daten);

// The clipboard lines of the page: the format version, the tare, dry, wet, height and wet mould
// rows, each value followed by "|", then u, wu, rho_su and rho_s one a line.
std::vector<std::string> ProctorZwischenablage(const ProctorDaten& daten);
// Takes the lines back; a file of six to nine lines leaves the single values it lacks empty.
void ProctorEinfuegen(std::vector<std::string> zeilen, ProctorDaten& daten);

// The mould volume of the printed header, "%.1f" of 3.14159 (d1/2)^2 h1 / 1000.
std::string ProctorZylinderVolumen(const std::string& d1, const std::string& h1);

} // namespace pages::compaction
