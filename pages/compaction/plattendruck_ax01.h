#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The measurement files of the AX 01 plate load device (".crd", ".bin"): an 8-byte header, then
// records that each name the file offset of the next; two-byte numbers are big-endian. One
// record is one plate load test with its date, times, plate diameter, lever ratio, points
// (load in 0.0001 MN/m2, settlement) and the end indices of its three branches. The reader
// never reads outside the file: a record cut short, a next offset that does not lead forward
// or an end index beyond the points ends the reading, and the records read before are kept.
namespace pages::compaction {

// One measurement of an AX 01 file as texts by key: "datensatz_nr", "datum", "uhrzeit",
// "uhrzeit_messende", "plattendurchmesser", "hebelverhaeltnis", "spann_0" .. "spann_2" and
// "setz_0" .. "setz_2" (the loads and readings of each branch, "|"-separated).
class CAnixPlattendruckMessung {
public:
    virtual ~CAnixPlattendruckMessung() = default;

    // The text under the key; empty when absent.
    std::string Lookup(std::string_view key) const;
    void SetAt(std::string_view key, std::string value);

private:
    std::map<std::string, std::string, std::less<>> m_werte;
};

using AnixMessungen = std::vector<std::unique_ptr<CAnixPlattendruckMessung>>;

// "20%02d-%02d-%02d" of year (bits 15 to 9), month (8 to 5) and day (4 to 0).
std::string FormatAnixDatum(std::uint16_t wort);
// "%02d:%02d:%02d" of hour (bits 15 to 11), minute (10 to 5) and twice bits 4 to 0.
std::string FormatAnixUhrzeit(std::uint16_t wort);

// Appends one record per measurement of the file's bytes, in file order.
void ReadAX01Daten(std::span<const std::uint8_t> daten, AnixMessungen& messungen);
// The same for a file; a file that cannot be read, or anything but a file (a folder, a FIFO),
// gives no records.
void ReadAX01Datei(const std::filesystem::path& pfad, AnixMessungen& messungen);

class LastPDaten;

// Puts factor, diameter and the three branches of a measurement into the page's rows; every
// row of every block is replaced (at most 99 readings per branch are taken).
void UebernimmAnixMessung(const CAnixPlattendruckMessung& messung, LastPDaten& daten);

} // namespace pages::compaction
