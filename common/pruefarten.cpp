/*
 * Answers what the programs need to know about a test type from one fixed table in memory.
 * Pruefarten hands out the whole table, while FindPruefart picks one row by number and variant,
 * and Button reads a caption from the row found. A caller that holds a protocol's pruefart_ID text
 * turns it into a number with PruefartNummer first, then looks the row up with it. The table is
 * not changed after it is built, so the rows can be shared by reference or pointer and need no
 * release.
 */
#include "common/pruefarten.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

namespace common {

namespace {

// One row per test type; 1018 has a row per variant because the view's captions differ.
// Each row names only what differs from the defaults of Pruefart.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const std::vector<Pruefart>& zeilen()
{
    // Built on the first call, so code running at program start in another source file can already
    // look rows up. The initializers must name the members in the order Pruefart declares them. A
    // caption's place is its index, so "" holds a place free: in the first row "Grafik anpassen"
    // is entry 4, button 201 of page 2, and "Laden" is entry 8, the same button of page 3. Taking
    // out an "" would move the later captions to other buttons. Captions with umlauts go through
    // cp1252<...>; plain ASCII text has the same bytes in Windows-1252 and needs no conversion.
    static const std::vector<Pruefart> kPruefarten = {
        {
            .pruefart = 1000,
            .tabs = {"Auswaagetabelle", "Sieblinie", "Sedimentation"},
            .buttons = {"Siebturm", "Sieblinienbereich", "Arbeitsweise", "", "Grafik anpassen", "Sieblinienbereich", "",
                        "", "Laden", cp1252<"Löschen">},
            .zwischenablageSeite = 0,
            .einstellungen = true,
            .druckCodeBasis = 10000,
            .eckdatenGruppe = 7,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1001,
            .tabs = {"Messwerte", "Grafik"},
            .buttons = {cp1252<"Gerätedaten">, "", "", "Sortieren...", "Grafik anpassen"},
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10010,
            .eckdatenGruppe = 1,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1002,
            .tabs = {"Messwerte Teil 1", "Messwerte Teil 2"},
            .buttons = {"", "", "", cp1252<"Prüfmethode">},
            .stationJeMessung = true,
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10020,
            .eckdatenGruppe = 1,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1003,
            .tabs = {"Messwerte"},
            .buttons = {cp1252<"Gerätedaten">},
            .stationJeMessung = true,
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10030,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1004,
            .tabs = {"Messwerte", "Grafiken"},
            .buttons = {cp1252<"Gerätedaten">},
            .zwischenablageSeite = 0,
            .allgemeinButton4AufSeite1 = true,
            .druckCodeBasis = 10040,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1005,
            .tabs = {"Messwerte"},
            .buttons = {"Grafik anpassen", cp1252<"Gerätedaten">, "", "Laststufen"},
            .zwischenablageSeite = 0,
            .geraeteImport = true,
            .druckCodeBasis = 10050,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1006,
            .tabs = {"Messwerte Teil 1", "Messwerte Teil 2"},
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10060,
            .eckdatenGruppe = 10,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1007,
            .tabs = {"Messwerte Teil 1", "Messwerte Teil 2"},
            .buttons = {cp1252<"Gerätedaten">, "Eingabemodus"},
            .stationJeMessung = true,
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10070,
            .eckdatenGruppe = 1,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1008,
            .tabs = {"Berechnung"},
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10080,
            .eckdatenGruppe = 4,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1009,
            .tabs = {"Berechnung"},
            .buttons = {"Proctorversuch", "Bindemittel"},
            .druckCodeBasis = 10090,
            .eckdatenGruppe = 2,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1010,
            .tabs = {"Berechnung", "Grafik"},
            .buttons = {"Plattendruckvers."},
            .druckCodeBasis = 10100,
            .eckdatenGruppe = 3,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1011,
            .tabs = {"Berechnung"},
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10110,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1012,
            .tabs = {"Messwerte"},
            .buttons = {cp1252<"Gerätedaten">},
            .stationJeMessung = true,
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10120,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1013,
            .tabs = {"Berechnung"},
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10130,
            .eckdatenGruppe = 9,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1014,
            .tabs = {"Berechnung"},
            .buttons = {cp1252<"Gerätedaten">},
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10140,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1015,
            .tabs = {"Berechnung", "Sieblinie"},
            .buttons = {"", "", "", "", "Grafik anpassen"},
            .druckCodeBasis = 10150,
            .eckdatenGruppe = 6,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1016,
            .tabs = {"Berechnung"},
            .zwischenablageSeite = 0,
            .druckCodeBasis = 10160,
            .eckdatenGruppe = 8,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1017,
            .tabs = {"Kennwerte", "Berechnung", "Grafik"},
            .buttons = {"", "", "", "", "", "", "", "", "Grafik anpassen"},
            .zwischenablageSeite = 1,
            .druckCodeBasis = 10170,
            .eckdatenGruppe = 5,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1018,
            .variante = 1,
            .tabs = {"Zusammenstellung", "Grafik"},
            .buttons = {"", "", "", "", "Grafik anpassen", "Sieblinienbereich"},
            .gesperrteAllgemeinFelder = {40602, 40702, 40802, 40902, 41002, 1033, 1034, 1035, 40704, 40904, 41004},
            .druckCodeBasis = 10180,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1018,
            .variante = 2,
            .tabs = {"Zusammenstellung", "Grafik"},
            .buttons = {"", "", "", "", "Grafik anpassen"},
            .gesperrteAllgemeinFelder = {40602, 40702, 40802, 40902, 41002, 1033, 1034, 1035, 40704, 40904, 41004},
            .druckCodeBasis = 10180,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 1020,
            .tabs = {"Aktennotiz"},
            .buttons = {"", "", "", "Anlagen"},
            .ohneAllgemeinTab = true,
            .druckCodeBasis = 10200,
            .eckdatenGruppe = 11,
            .seiten = true,
            .layout = true,
        },
        {
            .pruefart = 9001,
            .tabs = {"ABC", "XYZ"},
            .buttons = {"a", "b", "c", "d", "e", "f", "g", "h"},
            .seiten = true,
        },
        {
            .pruefart = 9002,
            .tabs = {"ABC", "XYZ"},
            .buttons = {"a", "b", "c", "d", "e", "f", "g", "h"},
            .seiten = true,
        },
        {
            .pruefart = 9003,
            .tabs = {"ABC", "XYZ"},
            .buttons = {"a", "b", "c", "d", "e", "f", "g", "h"},
            .seiten = true,
        },
        {
            .pruefart = 9004,
            .tabs = {"ABC", "XYZ"},
            .buttons = {"a", "b", "c", "d", "e", "f", "g", "h"},
            .seiten = true,
        },
        {
            .pruefart = 9005,
            .tabs = {"ABC", "XYZ"},
            .buttons = {"a", "b", "c", "d", "e", "f", "g", "h"},
            .seiten = true,
        },
        {
            .pruefart = 9006,
            .tabs = {"ABC", "XYZ"},
            .buttons = {"a", "b", "c", "d", "e", "f", "g", "h"},
            .seiten = true,
        },
        {
            .pruefart = 9007,
            .tabs = {"ABC", "XYZ"},
            .buttons = {"a", "b", "c", "d", "e", "f", "g", "h"},
            .seiten = true,
        },
        {
            .pruefart = 9008,
            .tabs = {"ABC", "XYZ"},
            .buttons = {"a", "b", "c", "d", "e", "f", "g", "h"},
            .seiten = true,
        },
        {
            .pruefart = 9009,
            .tabs = {"ABC", "XYZ"},
            .buttons = {"a", "b", "c", "d", "e", "f", "g", "h"},
            .seiten = true,
        },
        {
            .pruefart = 9010,
            .tabs = {"ABC", "XYZ"},
            .buttons = {"a", "b", "c", "d", "e", "f", "g", "h"},
            .seiten = true,
        },
    };
    // Returned by reference because FindPruefart gives out pointers into this vector; with a copy
    // they would dangle as soon as the look-up ends. In the rows from 1000 to 1020 the print code
    // base is 10000 + 10 * (type - 1000), so 1004 starts at 10040 and its page 2 prints with
    // 10042. That leaves ten codes to a type before the next one's begin.
    return kPruefarten;
}
#pragma GCC diagnostic pop

} // namespace

// The index runs through the pages in blocks of four: button 201 + b of test page p (counted from
// 0) is entry 4 * p + b. For 1017, "Grafik anpassen" is entry 8, so p = 2 and b = 0, which is
// button 201 on its third page.
std::string Pruefart::Button(int n) const
{
    // Rows list captions just as far as the last one they need, so an index past the end is normal
    // and gives an empty text, as a stored "" does. The test for n >= 0 has to come before the
    // cast, which would turn a negative number into a huge index.
    return n >= 0 && n < int(buttons.size()) ? buttons[std::size_t(n)] : std::string();
}

// Type 1018 appears twice here, once per variant, so a caller that wants a list of distinct types
// must skip the repeat. The rows 9001 to 9010 are included too; they have pages but keep the
// defaults for print code, key-data group and layout.
const std::vector<Pruefart>& Pruefarten()
{
    return zeilen();
}

// Takes the first row that fits the type and is either open to all variants or made for the one
// asked for. FindPruefart(1018, 2) passes over the row of variant 1 and returns the second;
// FindPruefart(1018, 3) and FindPruefart(1018) match neither and get the row of variant 1. A
// number without a row, such as 1019, gives null, so callers must test the pointer before using
// it.
const Pruefart* FindPruefart(int pruefart, int variante)
{
    // Remembers the type's first row in case no row fits the variant; it stays null while no row
    // of the type has been met.
    const Pruefart* erste = nullptr;
    for (const Pruefart& zeile : zeilen()) {
        if (zeile.pruefart != pruefart)
            continue;
        // A row with variant 0 ends the search at once. If a type ever gets both kinds of row, the
        // ones for single variants must stand before the general one, or they are never reached.
        if (zeile.variante == 0 || zeile.variante == variante)
            return &zeile;
        // Set once, so the order of a type's rows in the table decides which one serves as
        // fallback.
        if (!erste)
            erste = &zeile;
    }
    return erste;
}

// The number is not checked against the table; whether the type exists shows when FindPruefart
// returns a row or null for it.
int PruefartNummer(const std::string& pruefartId)
{
    return leadingInt(pruefartId);
}

} // namespace common
