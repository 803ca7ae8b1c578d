#pragma once

#include "browser/protokolle.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/draw_types.h"
#include "testobjects/versuche.h"

#include <memory>
#include <string>
#include <vector>

// What a print job of the browser prints and where on the sheet: the selected protocols of the
// protocols tab as the pages of their test objects, or the selected measurements of any other tab
// as the rows of the summary sheet. No windows here: the view hands in its selection in list
// order. Texts are Windows-1252.
namespace browser {

inline constexpr const char* kDruckenTitel = "Drucken";
inline constexpr const char* kProtokolleZumDruckenWaehlen =
    cp1252<"Die zu druckenden Protokolle müssen vorher ausgewählt werden!">;
inline constexpr const char* kMessungenZumDruckenWaehlen =
    cp1252<"Die zu druckenden Messungen müssen vorher ausgewählt werden!">;

// The refusal of a print job started on a tab (0 protocols, any other the measurements) with so
// many selected rows in that tab's list; empty when the job may go on.
std::string DruckVerweigerung(int tab, int gewaehlteZeilen);

// The summary sheet of the measurements is printed across the sheet, protocols upright.
inline bool DruckImQuerformat(int tab)
{
    return tab != 0;
}

// The rectangle handed to every page, in 0.01 mm with y upward (top and bottom negative): 10 mm in
// from the sheet's top left corner, less the printer's unprintable margin, to the printable
// width, and down to 1 mm above the bottom of the printable height.
platform::Rect DruckSeitenRechteck(const platform::DeviceCaps& caps);

// The measure's data as a protocol's pages print them in their header: name, an empty item,
// client and protocol-number prefix, separated by "|".
std::string DruckMassnahmeInfos(const CProtokolle& protokolle);

// The test object that prints a protocol: of its test type (and variant), with the print-table
// templates, the protocol read and the measure's data and footer set. Null for a test type
// without a test object, whose protocol is then left out of the print.
std::unique_ptr<testobjects::CVirtVersuch> DruckVersuch(const common::CProtokoll& protokoll,
                                                        const CProtokolle& protokolle,
                                                        const testobjects::SeitenVorlagen& vorlagen);

// The test objects of the selected protocols (identifiers in list order); identifiers no longer
// listed and test types without a test object are left out.
std::vector<std::unique_ptr<testobjects::CVirtVersuch>> DruckVersuche(const CProtokolle& protokolle,
                                                                      const std::vector<std::string>& ids,
                                                                      const testobjects::SeitenVorlagen& vorlagen);

// A selected measurement: its protocol's identifier, its running number and, of several
// measurements with that number, how many come before it.
struct GewaehlteMessung {
    std::string id;
    std::string lfdNr;
    int davor = 0;
};

// One row of the summary sheet: the measurement's line in the stored form and its protocol.
struct MessungsDruckZeile {
    std::string zeile;
    const common::CProtokoll* protokoll = nullptr;
};

// The rows of the selected measurements in list order; measurements of protocols no longer
// listed are left out.
std::vector<MessungsDruckZeile> MessungsDruckZeilen(const CProtokolle& protokolle,
                                                    const std::vector<GewaehlteMessung>& messungen);

} // namespace browser
