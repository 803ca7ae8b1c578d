#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// The measurement files of the Freundl plate load device (".dat"): one test per text file,
// one "key=value" entry per line (Windows-1252). The readings are the lines with the key
// "VMW", each holding a load in MN/m2 and a dial reading; they are numbered in file order and
// kept under "VMW00", "VMW01", ...
namespace pages::compaction {

class LastPDaten;
struct PlattendruckKopf;

using FreundlWerte = std::map<std::string, std::string, std::less<>>;

// The entries of the file's bytes: per line, trailing "\xae", CR and LF and then blanks
// removed; the key is the text before the first "=" as it stands, the value the rest with the
// blanks at both ends removed; lines without "=" are ignored. A key other than "VMW" that
// occurs twice keeps its last value.
void ReadFreundlDaten(std::string_view text, FreundlWerte& werte);
// The same for a file; a file that cannot be opened, or anything but a file (a folder, a FIFO),
// leaves the map empty.
void ReadFreundlDatei(const std::filesystem::path& pfad, FreundlWerte& werte);

// The value under the key, or an empty text.
std::string LookupWert(const FreundlWerte& werte, std::string_view key);

// What an import does to the page: false, and nothing changed, when the file holds no reading
// ("VMW00" empty, or no entry that gives a load and a reading to take). Otherwise the three blocks are emptied, factor
// ("MVF"), diameter ("LPD") and subgrade ("PTU") are taken when given, layer ("BOA") and remark ("BEM") are written
// into the general-data texts only where those are still empty (the flags tell which), and the readings are split into
// the branches by the direction of the load: a falling load ends the first loading, a rising one the unloading. Zero
// loads among the first three readings are the starting readings and are skipped; no branch takes more than its 99
// rows.
struct FreundlAllgemein {
    std::string* schicht = nullptr;
    std::string* bemerkung = nullptr;
    bool schichtGesetzt = false;
    bool bemerkungGesetzt = false;
};
bool UebernimmFreundlDaten(const FreundlWerte& werte, LastPDaten& daten, PlattendruckKopf& kopf,
                           FreundlAllgemein& allgemein);

} // namespace pages::compaction
