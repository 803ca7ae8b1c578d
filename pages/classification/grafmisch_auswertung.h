#pragma once

#include "testobjects/grafmisch_diagramm.h"

#include <array>
#include <cstdint>
#include <string>

namespace common {
class CProtokoll;
class CVersuchData;
} // namespace common

// The comparison of grain-size or Proctor curves (test type 1018) without windows: the six
// chosen protocols with their header data, their chart texts and line colours, and the
// comparison's grading band, as read from and stored into the protocol's daten_speziell.
// Texts are Windows-1252.
namespace pages::classification {

inline constexpr int kGrafmischSpalten = testobjects::kGrafmischKurven;
inline constexpr int kGrafmischSpaltenTexte = 10;

// Texts of a column.
enum GrafmischText : int {
    kGmPruefart = 0,    // pruefart_ID of the chosen protocol
    kGmProtokollNr = 1, // "<prefix>-<number>"
    kGmPruefdatum = 2,
    kGmBereich = 3,
    kGmStation = 4,
    kGmSchicht = 5,
    kGmAchsenabstand = 6,
    kGmBodenart = 7,
    kGmHerkunft = 8,
    kGmKommentar = 9, // typed on the page
};

// Where daten_speziell keeps the comparison.
inline constexpr int kGmFeld = 2;         // the page's own record
inline constexpr int kGmFarben = 1;       // 2.1.c: "0x%lx" per column
inline constexpr int kGmGrenzkurve = 2;   // 2.2: the band's arrows, items as "#"
inline constexpr int kGmGrenzName = 3;    // 2.3
inline constexpr int kGmSpaltenTexte = 4; // 2.(4 + c).k
inline constexpr int kGmBand = 12;        // 2.12: the band line as stored ("\xb2", "\xb3")
inline constexpr int kGmGrafikFeld = 6;   // 6.c: chart text of column c, items as "#"

// The 16 custom colours of the colour dialog, shared by every colour choice of the run. The
// first six are the default line colours of the columns.
using Benutzerfarben = std::array<std::uint32_t, 16>;
inline constexpr Benutzerfarben kBenutzerfarbenStart{
    platform::rgb(255, 0, 0),
    platform::rgb(128, 0, 0),
    platform::rgb(0, 255, 128),
    platform::rgb(0, 128, 64),
    platform::rgb(0, 128, 255),
    platform::rgb(0, 0, 160),
    platform::rgb(0, 128, 192),
    platform::rgb(255, 128, 0),
    platform::rgb(255, 255, 120),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
};
Benutzerfarben& GrafmischBenutzerfarben();

struct Grafmisch {
    bool proctor = false;
    std::array<std::array<std::string, kGrafmischSpaltenTexte>, kGrafmischSpalten> texte;
    testobjects::GrafmischTexte grafik;
    testobjects::GrafmischFarben farben{};
    std::string grenzkurve; // four items: sizes and passing of the upper arrows, of the lower
    std::string grenzName;  // "%s %s/%s" of the band; stored, shown nowhere

    // Reads the stored comparison; a column without a readable colour takes its default.
    // Column 0 gets the axis items from the first column that has them when it lacks them.
    void Laden(const common::CVersuchData& daten, const Benutzerfarben& standard);
    // Writes it back: 2.2, 2.3, then per column 2.(4 + c).0 to 9, 6.c and 2.1.c.
    void Speichern(common::CVersuchData& daten) const;
    // Keeps the band and puts its items 0 to 3 into items 4 to 7 of column 0's chart text.
    void SetSieblinienbereich(const std::string& kurve, const std::string& name);
    // The protocol chosen for column c: its header texts (the comment stays), its chart text
    // without its own band (items 4 to 7), the comparison's band put back into column 0, and
    // column 0 given the axes of this text when it has none.
    void SpalteWaehlen(int c, const common::CProtokoll& protokoll, const std::string& protNr);
};

} // namespace pages::classification
