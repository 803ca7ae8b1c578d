#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The permeability evaluation without windows: the coefficient k10 (reduced to 10 degrees C)
// after DIN 18130 from a constant-head test (variant 1, readings by date and time) or a
// falling-head test (variant 2, readings by minutes and seconds), per reading and as the result,
// and the chart data the graph page stores. Texts are Windows-1252 with "." as decimal point;
// lengths in cm, areas in cm2, volumes in cm3, heads h1/h2 in m, temperatures in degrees C,
// k10 in m/s. A value that cannot be formed stays an empty text.
namespace pages::classification {

inline constexpr int kWdZeilen = 16;
inline constexpr int kWdZellen = 7;

// Cells of a reading. Variant 1: date, time, absolute and delta hours, T, Vw, k10.
// Variant 2: minutes, seconds, h1, h2, T, factor, k10.
enum WdZelle {
    kWdDatum = 0,
    kWdUhrzeit = 1,
    kWdAbsolut = 2,
    kWdDelta = 3,
    kWdTemperatur = 4,
    kWdVolumen = 5,
    kWdK10 = 6,
    kWdMinuten = 0,
    kWdSekunden = 1,
    kWdH1 = 2,
    kWdH2 = 3,
    kWdFaktor = 5
};

using WdZeile = std::array<std::string, kWdZellen>;

struct WasserdlkbDaten {
    bool veraenderlich = false; // variant 2 (falling head)

    // In (normalised by the evaluation).
    std::string geraet;      // apparatus text
    std::string kopfwert;    // variant 1: h [cm]; variant 2: a [cm2]
    std::string laenge;      // l [cm]
    std::string querschnitt; // A [cm2], or d [cm] in diameter mode
    bool durchmesser = false;
    std::array<WdZeile, kWdZeilen> zeilen;

    // Out.
    std::string ergebnis;                  // k10 "%.2e", empty when none
    std::array<bool, kWdZeilen> gueltig{}; // false: date and time shown on red
    bool querschnittGueltig = true;        // false: the cross-section is 0 (shown on red)
};

// Runs the evaluation of the variant on the texts.
void CalcWasserdlkb(WasserdlkbDaten& daten);

// The cross-section area A in cm2 of the field (from the diameter in diameter mode).
double WasserdlkbFlaeche(const WasserdlkbDaten& daten);

// The area as stored (2 decimals), whatever the page shows.
std::string WasserdlkbFlaecheText(const WasserdlkbDaten& daten);

// Toggles the diameter mode and converts the field: to the diameter 2 sqrt(A / pi) with 4
// decimals, or back to the area d^2 pi / 4 with 2 decimals.
void WasserdlkbDurchmesserUmschalten(WasserdlkbDaten& daten);

// The inputs and rows from field 2 of a stored daten_speziell (item 10, items 11 to 26).
void LadeWasserdlkb(WasserdlkbDaten& daten, std::string_view datenSpeziell);

// How a date or time cell of a constant-head reading reads.
enum class WdLesung { leer, gueltig, ungueltig };

// A date "d.m.y" (a year below 100 lies in 2000 to 2099): a valid calendar date is rewritten
// "dd.mm.yyyy"; a text without three numbers is emptied; a date that does not exist (32.13.24)
// stays as typed and reads as ungueltig.
WdLesung LeseWdDatum(std::string& text, int& jahr, int& monat, int& tag);

// A time of day "h:m", "h.m", "h" or ":m": a valid one is rewritten "hh:mm"; a text without a
// number is emptied; hours outside 0 to 23 or minutes outside 0 to 59 stay as typed and read as
// ungueltig.
WdLesung LeseWdUhrzeit(std::string& text, int& stunde, int& minute);

// The instant of a local date and time by the system's time-zone rules (seconds since the
// epoch), or none when it cannot be formed.
std::optional<std::time_t> WdZeitpunkt(int jahr, int monat, int tag, int stunde, int minute);

// The axis settings of the graph page (field 2, items 30 to 34).
struct WdAchsen {
    bool manuell = false;
    std::string xVon, xBis, yVon, yBis;
};

WdAchsen LadeWdAchsen(std::string_view datenSpeziell);

// The check of the axis dialog's OK: normalises x to 1 decimal and y to "%.2e" with short
// exponent; with manual axes x must run from -0.00001 up, to 200 at most, over 0.02 at least, and
// y from 1e-10 up, to 1 at most, over 1e-11 at least. The message for the first range refused,
// or empty.
std::string WdAchsenPruefen(WdAchsen& achsen);

// The five items of the chart data (field 5): x labels, y labels, x values, y values of the
// points, "1" for the time axis (variant 1) or "0" for the reading number (variant 2).
using WdGrafik = std::array<std::string, 5>;

// From the rows as stored (field 4 items 11 to 26, k10 in cell 6) and the axis settings.
WdGrafik WasserdlkbGrafik(const std::array<WdZeile, kWdZeilen>& zeilen, bool veraenderlich, const WdAchsen& achsen);

// The same from a stored daten_speziell (rows of field 4, axes of field 2).
WdGrafik WasserdlkbGrafikAusDaten(std::string_view datenSpeziell, bool veraenderlich);

// The chart data joined by "|", as field 5 stores them.
std::string WasserdlkbGrafikText(const WdGrafik& grafik);

// The axis rules: labels "@"-joined, linear ("%.2f" or, for the reading number, "%.0f") and
// logarithmic ("%.2e" with short exponent); with rounding for the automatic axes.
std::string WdAchseLinear(double minimum, double maximum, bool runden, bool zeitachse);
std::string WdAchseLog(double minimum, double maximum, bool runden);

} // namespace pages::classification
