#pragma once

// The printed page of the binder quantity recommendation (print code 10091, old code 28): the
// soil values the recommendation starts from, the binder chart and the recommended binder and
// water additions, as the binder page stored them in field 4 (the ten texts of its edits, in the
// order of pages::compaction::BindemittelText) and field 5 (the chart text). Texts are
// Windows-1252.
namespace renderer {

class DruckKontext;

void DrawBindemittel(DruckKontext& seite);

// Registers the layout under its print code and the old one (called by the generated
// registerLayoutGroups).
void registerBindemittelSeite();

} // namespace renderer
