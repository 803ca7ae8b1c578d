#pragma once

// The printed page of the soil replacement thickness recommendation (print code 10101, old code
// 29): the plate load values of the subgrade, the required and planned values, the three
// statements of the nomogram and the nomogram chart, as the soil replacement page stored them in
// field 4 (items 0 to 4 its inputs, 5 Ev2/Ev1, 6 to 8 the statements) and field 5 (the chart
// text). Texts are Windows-1252.
namespace renderer {

class DruckKontext;

void DrawBodenaustausch(DruckKontext& seite);

// Registers the layout under its print code and the old one (called by the generated
// registerLayoutGroups).
void registerBodenaustauschSeite();

} // namespace renderer
