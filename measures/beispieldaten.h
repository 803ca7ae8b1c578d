#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Sample measures written with the program's own model: the demo data folder of a new
// installation, and inputs for tests and benchmarks. Texts are Windows-1252.
namespace measures {

struct BeispielTitel {
    std::string id, name, level, notiz;
};

struct BeispielProtokoll {
    std::string id, titelID, pruefart, nummer, datum;
    std::string datenSpeziell;                       // empty: a minimal text
    std::vector<std::vector<std::string>> messungen; // station, schicht, lage, key data ("[KEY|value]...")
    int variante = 0;                                // 1017 and 1018: the variant
    std::string boden;                               // header lines 4 to 6: soil, origin, state ("|"-separated)
    std::string kuerzel{}; // the sub-type code the page set (the field density's procedure); empty: the type's
};

struct BeispielMassnahme {
    std::string dateiname; // "name.lor"
    std::string bezeichnung, praefix, auftraggeber, baufirma, auftragnr, angelegt, notiz;
    std::string pruefer = "K. Schneider"; // the examiner preset and header line 12 of every protocol
    std::vector<BeispielTitel> titel;     // in tree order
    std::vector<BeispielProtokoll> protokolle;
};

// Writes a new measure file into the folder (which must not hold it yet). False on failure.
bool SchreibeBeispielMassnahme(const std::filesystem::path& ordner, const BeispielMassnahme& massnahme);

// The measures of the demo data folder: a road, a building site and a small job.
std::vector<BeispielMassnahme> DemoMassnahmen();

// The master-data files the demo writes into the program folder's "db": file name and content.
struct BeispielStammdatei {
    const char* name;
    std::string text;
};
std::vector<BeispielStammdatei> DemoStammdaten();

// The file by which a data folder shows that lor-demo wrote it.
inline constexpr const char* kDemoMarke = "lor-demo.txt";

// Prepares the data folder of a program folder (folders, "datapfad.dat" is not written: the
// data folder is the program folder's "data") with the demo measures, the marker file kDemoMarke,
// and the master data the demo protocols and their choice dialogs need in "db" (moulds, devices,
// binders, sieves, load stages, limit curves, lists, regulation names, addresses, footers); a
// file already there is the laboratory's own and stays. False on failure, with the reason in
// fehler.
bool LegeDemoDatenAn(const std::filesystem::path& programmOrdner, std::string& fehler);

} // namespace measures
