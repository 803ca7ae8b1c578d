#pragma once

// The printed page of the sedimentation (print code 10141): the title, the constants of the
// hydrometer and the sample, and the twelve readings. Captions come from the print table of the
// test object (built from the page's template 5102), values from field 4 of daten_speziell:
// item 0 the constants (sub-items as the header of the page), items 1 to 12 the readings (hours,
// minutes, R', R, T, d, C_T, R + C_T, a). Texts are Windows-1252.
namespace renderer {

class DruckKontext;

void DrawSedimentation(DruckKontext& seite);

// Registers the layout under its print code (called by the generated registerLayoutGroups).
void registerSedimentationSeite();

} // namespace renderer
