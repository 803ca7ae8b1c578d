#pragma once

// The printed page of the grain size distribution (print code 10001, old code 6) and the old
// grain-size chart page (code 24), drawn from field 4 (the print table the sieve analysis page
// stores) and field 5 (the grading-curve text). Texts are Windows-1252.
namespace renderer {
class DruckKontext;
}

namespace pages::classification {

void DrawKornverteilung(renderer::DruckKontext& seite);
void DrawKornverteilungDiagrammSeite(renderer::DruckKontext& seite);

// Registers both layouts under their print codes (called by registerLayoutGroups).
void registerLayouts();

} // namespace pages::classification
