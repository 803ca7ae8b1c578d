#pragma once

#include "platform/core/cp1252_literal.h"

#include <array>
#include <string>
#include <string_view>

// Dynamic probing without windows: the 90 depth steps of 10 cm (step k from k/10 m to
// (k+1)/10 m), the window of three metres the entry page shows, the chart text of the blow
// counts and the program clipboard line. Texts are Windows-1252.
namespace pages::compaction {

inline constexpr int kRammsondierungSchritte = 90;
inline constexpr int kRammsondierungMeter = 9;
// The entry page shows three metres; its first metre runs from 0 to 6.
inline constexpr int kRammsondierungGruppen = 3;
inline constexpr int kRammsondierungErsterMeterMax = 6;
inline constexpr std::size_t kRammsondierungBemerkungMax = 15;

inline constexpr const char* kRammsondierungBemerkungMeldung =
    cp1252<"Maximal 15 Zeichen sind nur möglich. Bemerkungstext wurde gekürzt.">;
inline constexpr const char* kRammsondierungBemerkungTitel = "Bemerkungstext zu lang";

using RammsondierungSchlaege = std::array<std::string, kRammsondierungSchritte>;

// The step that row r of group g shows while the window begins at metre f.
int RammsondierungSchritt(int ersterMeter, int gruppe, int zeile);
// The depth label of that row: the lower end of the step with a decimal comma ("0,1" ...
// "0,9", then "1,0").
std::string RammsondierungTiefenLabel(int ersterMeter, int gruppe, int zeile);

enum class RammsondierungScroll { ZeileLinks, SeiteLinks, ZeileRechts, SeiteRechts, Ziehen, Sonst };
// The first metre after a scroll message: a line or page move steps one metre within 0 to 6,
// dragging takes the thumb position (kept within 0 to 6), anything else keeps the position.
int RammsondierungScrollPosition(int position, RammsondierungScroll code, int daumen);

// Cuts a remark longer than 15 characters to its first 15; true when it was cut.
bool KuerzeRammsondierungBemerkung(std::string& bemerkung);

// The items of the chart text.
std::string RammsondierungSchlagAchse();   // "0@5@...@50"
std::string RammsondierungTiefenAchse();   // "0@0.1@...@9.0", 91 values
std::string RammsondierungSchrittTiefen(); // "0.1@...@9.0", 90 values
// The blow counts joined by "@" with the trailing run of "@" removed; each count as the
// protocol stores it ("|" and "@" become "#"), so that each stays at its own depth.
std::string RammsondierungSchlagListe(const RammsondierungSchlaege& schlaege);
// The whole chart text, "%s|%s|%s|%s|%s" of the five items (the last is "12"). The store
// builds it from the blow counts it stores, so the stored chart never lags behind them.
std::string RammsondierungDiagrammText(const RammsondierungSchlaege& schlaege);

// Line 1 of the clipboard file: every blow count, as stored, followed by "|".
std::string RammsondierungZwischenablageZeile(const RammsondierungSchlaege& schlaege);
// The blow counts from that line; a missing item reads empty.
RammsondierungSchlaege LeseRammsondierungZwischenablage(std::string_view zeile);

} // namespace pages::compaction
