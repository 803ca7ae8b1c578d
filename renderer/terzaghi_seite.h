#pragma once

// The printed page of the filter stability after Terzaghi (print code 10151): the title, the
// grain-size chart of the three curves with a legend, the sieve data of the soil and the two
// filters, their characteristic diameters and the two pairs of filter conditions. Captions come
// from the print table of the test object (built from the page's template 5103); values from
// field 4 of daten_speziell (items 0 to 5 the sieve sizes and passing sums of the three curves,
// items 6 to 8 d15, d50, d85, marker flag, A, A' and label of each, item 14 the four results)
// and the chart from field 5. Texts are Windows-1252.
namespace renderer {

class DruckKontext;

void DrawTerzaghi(DruckKontext& seite);

// Registers the layout under its print code (called by the generated registerLayoutGroups).
void registerTerzaghiSeite();

} // namespace renderer
