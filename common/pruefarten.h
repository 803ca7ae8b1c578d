#pragma once

#include <string>
#include <vector>

// How the three programs treat each test type: one row per test type, and one per variant where
// the programs treat the variants apart. Everything that used to be a switch on the test type
// (tab labels, button captions, clipboard and import commands, print codes, key-data group)
// is read from here. The test type is an integer only for these look-ups; the protocol's
// pruefart_ID text is stored and handed over as it was read. Texts are Windows-1252.
//
// A new test type changes its own row only: when its pages are registered it sets `seiten`,
// when its printed layout is registered it sets `layout` (a test on the built programs then
// checks both).
namespace common {

struct Pruefart {
    int pruefart = 0;
    // 0: the row serves every variant; otherwise only this variant (other variants fall back
    // to the first row of the type).
    int variante = 0;
    // The tab labels of the test pages, in tab order (at most three).
    std::vector<std::string> tabs;
    // The captions of the view's buttons 201 to 204 on test page 1 (0 to 3), page 2 (4 to 7)
    // and page 3 (8 to 11); missing ones are empty.
    std::vector<std::string> buttons;
    // The view shows no general-data tab; the test pages start at tab 0.
    bool ohneAllgemeinTab = false;
    // Station, layer and position are entered per measurement, not on the general-data page.
    bool stationJeMessung = false;
    // Controls of the general-data page that are disabled and taken out of the tab order.
    std::vector<int> gesperrteAllgemeinFelder;
    // The test page (0 to 2) that serves the clipboard commands; -1: the commands are disabled.
    int zwischenablageSeite = -1;
    // The device imports (AX 01, Freundl) go to test page 1.
    bool geraeteImport = false;
    // The test-type settings command goes to test page 1.
    bool einstellungen = false;
    // Button 204 on the general-data tab acts as button 204 of test page 1.
    bool allgemeinButton4AufSeite1 = false;
    // Print code of page 0 (page n prints with this + n); 0 for types that print nothing.
    int druckCodeBasis = 0;
    // The layout of the key data in the protocol and measurement lists (0: none).
    int eckdatenGruppe = 0;
    // The test pages are built and registered in lor2.
    bool seiten = false;
    // The printed layout of page 1 is built and registered in lor1 and lor2.
    bool layout = false;

    // Button caption n (0 to 11), empty when the row has none.
    std::string Button(int n) const;
};

// Every row, in the order of the test types.
const std::vector<Pruefart>& Pruefarten();
// The row of the test type and variant, or null for an unknown test type.
const Pruefart* FindPruefart(int pruefart, int variante = 0);
// The test type of a pruefart_ID text (its leading digits), for the look-ups above.
int PruefartNummer(const std::string& pruefartId);

} // namespace common
