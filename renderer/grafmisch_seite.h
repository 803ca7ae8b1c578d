#pragma once

// The printed page of the comparison of grain-size or Proctor curves (test type 1018, print
// code 10181): the curves of up to six protocols in one chart and below it a legend of their
// line samples and header data. It reads what the comparison's table page stores in
// daten_speziell: field 2 (item 1: the colours "0x%lx", items 4 to 9: the texts of columns 0 to
// 5) and field 6 (items 0 to 5: the chart texts). Texts are Windows-1252.
namespace renderer {

class DruckKontext;

void DrawGrafikmisch(DruckKontext& seite);

// Registers the layout under its print code (called by the generated registerLayoutGroups).
void registerGrafmischSeite();

} // namespace renderer
