#pragma once

#include "measures/massnahme.h"
#include "platform/core/result.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The measures the overview hides: the list file "ausgeblMassn.db" in the master-data folder
// (one line "[" file name "]" per hidden measure file), and what the show-and-hide dialog lists
// of the measure folder. Texts are Windows-1252.
namespace measures {

namespace fs = std::filesystem;

inline constexpr const char* kAusgeblendeteDatei = "ausgeblMassn.db";
// The lock in the lock folder while the list file is rewritten.
inline constexpr const char* kAusgeblendeteSperre = "ausgeblMassn.lock";

// The text of the last live metadata record (type 2) of a measure file read from the stream;
// empty when there is none. The walk ends at the end of the stream, at a record head cut short
// and at a record whose length exceeds the record limit or what is left of the stream.
std::string LetzterMetadatensatz(std::istream& in);
// The row text of a metadata record: name, prefix, client, contractor (each followed by "@",
// the missing ones as "@" alone), then the file name; empty when the record does not parse. An
// "@" inside a text is kept apart from the separators; the columns give it back.
std::string MassnahmeInfoAusMetadaten(const std::string& metadaten, const std::string& dateiname);
// The row text of a measure file of the folder; empty when it cannot be read or has no
// readable metadata.
std::string ReadMassnahmeInfo(const fs::path& massnahmenOrdner, const std::string& dateiname);
// The row texts of every measure file of the folder, in the order of the file search: names
// ending in ".lor" exactly, passing the size check, with metadata.
std::vector<std::string> LeseMassnahmenInfos(const fs::path& massnahmenOrdner);

// The shown columns of a row text: 0 name, 1 client, 2 contractor, 3 prefix, 4 file name.
using EinAusSpalten = std::array<std::string, 5>;
EinAusSpalten EinAusSpaltenAusInfo(std::string_view info);
// An address of a measure ("name|street|town|postcode") as a column: name ", " town, trailing
// commas and blanks removed.
std::string AdressSpalte(std::string_view adresse);
// The sort key of a row: the five columns joined by "@", in upper case.
std::string EinAusSortKey(const EinAusSpalten& spalten);
// The comparison of two sort keys by column c = parameter (ascending), or by column
// parameter - 100 (descending) when the parameter is 100 or more; byte-wise.
int CompareEinAus(std::string_view a, std::string_view b, int parameter);

// The names in the list file, in file order; none when it does not exist; an error when it
// exists but cannot be read.
platform::Result<std::vector<std::string>> LeseAusgeblendete(const fs::path& datei);

// One listed measure file at OK: hidden or not, and whether the user changed that.
struct EinAusWahl {
    std::string dateiname;
    bool ausgeblendet = false;
    bool geaendert = false;
};

// How the list file is written.
struct AusgeblendeteSchreiben {
    fs::path lockOrdner;
    Workstation workstation;
    int versuche = 10; // attempts at the lock, 200 ms apart (a writer holds it for moments)
    std::chrono::milliseconds pause{200};
};

// Rewrites the list file under its lock, on the file as it is now: a listed measure is hidden
// when the user hid it, shown when the user showed it, and left as the file has it when the
// user did not change it; a name the dialog did not list stays while its file still lies in the
// measure folder (a file that could not be read) and is dropped when it is gone. Written
// atomically, lines ended by CR LF. Errors: EBUSY (message: the holder) when another
// workstation held the lock throughout, EIO when the lock file cannot be made, the read error of a list file that
// cannot be read, the write error; the file is unchanged then.
platform::Result<void> SchreibeAusgeblendete(const fs::path& datei, const fs::path& massnahmenOrdner,
                                             const std::vector<EinAusWahl>& wahl,
                                             const AusgeblendeteSchreiben& schreiben);

} // namespace measures
