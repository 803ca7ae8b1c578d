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
    std::vector<std::vector<std::string>> messungen; // station, schicht, lage
};

struct BeispielMassnahme {
    std::string dateiname; // "name.lor"
    std::string bezeichnung, praefix, auftraggeber, baufirma, auftragnr, angelegt, notiz;
    std::vector<BeispielTitel> titel; // in tree order
    std::vector<BeispielProtokoll> protokolle;
};

// Writes a new measure file into the folder (which must not hold it yet). False on failure.
bool SchreibeBeispielMassnahme(const std::filesystem::path& ordner, const BeispielMassnahme& massnahme);

// The measures of the demo data folder: a road, a building site and a small job.
std::vector<BeispielMassnahme> DemoMassnahmen();

// The file by which a data folder shows that lor-demo wrote it.
inline constexpr const char* kDemoMarke = "lor-demo.txt";

// Prepares the data folder of a program folder (folders, "datapfad.dat" is not written: the
// data folder is the program folder's "data") with the demo measures, the marker file kDemoMarke,
// and the master data the demo protocols need in "db" (the Proctor moulds). False on failure,
// with the reason in fehler.
bool LegeDemoDatenAn(const std::filesystem::path& programmOrdner, std::string& fehler);

} // namespace measures
