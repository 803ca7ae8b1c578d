#pragma once

#include "platform/draw/device_context.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace common {
class CCaptionTable;
}

// The chart of a comparison protocol: up to six grading curves (with the comparison's grading
// band) or six Proctor curves of other protocols on the axes of one of them, each curve in its
// own colour and marker kind. Each curve is the chart text of its protocol (Windows-1252, "|"
// items of "@" lists as the grain-size or Proctor chart reads it); the text of column 0 carries
// the chart settings and the grading band of the whole comparison. Coordinates are logical
// units with y upward (0.01 mm); pens and fonts belong to the caller.
namespace testobjects {

inline constexpr int kGrafmischKurven = 6;

using GrafmischTexte = std::array<std::string, kGrafmischKurven>;
using GrafmischFarben = std::array<platform::Color, kGrafmischKurven>;

// A colour as the comparison stores it: "0x%lx" of the COLORREF value, and back (as the C
// library reads "0x%lx": blanks, the literal "0x", then hexadecimal digits). None for a text
// that holds no such number (an empty one included).
std::string GrafmischFarbeText(platform::Color farbe);
std::optional<platform::Color> GrafmischFarbe(std::string_view text);

// Whether a chart text holds the axis items the frame is drawn from: items 0 and 1 (the two
// axis lists), which the grain-size chart completes with item 8 (the diagram head).
bool GrafmischHatAchsen(std::string_view text);
// Column 0 carries the axes for the whole chart. When its text lacks them, they are copied
// from the first other column whose text has them (grain size: items 0, 1 and 8; Proctor:
// items 0 and 1); true when column 0 changed.
bool GrafmischAchsenErgaenzen(GrafmischTexte& texte, bool proctor);
// The same from one given chart text (a protocol just chosen for a column).
bool GrafmischAchsenUebernehmen(std::string& spalte0, std::string_view quelle, bool proctor);

// Whether column text takes part in the chart: on screen every text that is not empty, on
// paper a grain-size text only when it is longer than eight characters.
bool GrafmischKurveZeichnen(std::string_view text, bool proctor, bool druck);

// The whole chart into plot: the frame and axes from the first text that takes part, then the
// curve of every text that takes part with a solid pen of width 20 in its colour and the marker
// kind of its column. Nothing but the frame's axes is drawn from a text whose axes give no
// scale; no curve is drawn without a scale.
void DrawGrafmischDiagramm(platform::DeviceContext* dc, platform::Rect plot, const GrafmischTexte& texte,
                           const GrafmischFarben& farben, bool proctor, const common::CCaptionTable* captions,
                           const platform::Pen* stift, const platform::Pen* stiftPunkt, const platform::Font* schrift,
                           const platform::Font* schriftSenkrecht, bool bildschirm, bool druck);

} // namespace testobjects

namespace testobjects {

// The line sample of column art in a swatch control of the client rectangle r (pixels, y
// downward): a line with the markers of the charts, pen of width 2 in farbe, across the middle
// of r and a third of its height in from either end.
void DrawGrafmischLinienmuster(platform::DeviceContext& dc, platform::Rect r, int art, platform::Color farbe);

} // namespace testobjects
