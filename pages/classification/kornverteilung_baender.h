#pragma once

#include "platform/core/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Grading bands: named limits of percent passing at some sieve sizes, one per line of the
// master-data list "kornsummenanford.db" (Windows-1252). A band line holds "|" items:
// 0 identifier, 1 name, 2 lower and 3 upper nominal sieve, from 4 on requirements of which
// "GW@<sieve>@<min>@<max>" is the limit of passing at one sieve (an empty side: no limit).
namespace pages::classification {

inline constexpr const char* kKornsummenDatei = "kornsummenanford.db";

// The file in the "db" folder of the paths object, whatever the case of its name.
std::filesystem::path KornsummenDatei();

// The band lines of the file in file order: the text between "[" and the next "]" of every
// line that begins with "[", empty ones left out; other lines are comments.
platform::Result<std::vector<std::string>> ReadKornsummenBaender(const std::filesystem::path& datei);

// A band line as a protocol keeps it in one plain item ("|" as "\xb2", "@" as "\xb3"), and back.
std::string BandGespeichert(std::string_view zeile);
std::string BandAusGespeichert(std::string_view gespeichert);

// The second column of the band list: "<lower>/<upper>", empty without a lower sieve.
std::string BandSiebe(const std::string& zeile);
// "%s %s/%s" of name, lower and upper sieve, as the pages show the chosen band.
std::string BandAnzeige(const std::string& zeile);

// The sizes, minima and maxima of the "GW" items in line order (empty parts kept).
struct Grenzwerte {
    std::vector<std::string> siebe;
    std::vector<std::string> minima;
    std::vector<std::string> maxima;
};
Grenzwerte GrenzwertEintraege(const std::string& zeile);

// "%s|%s|%s|%s" of the sizes with a maximum, the maxima, the sizes with a minimum and the
// minima, each "@"-joined: the arrows of the band on the grain-size chart.
std::string BuildGrenzkurven(const std::string& zeile);

} // namespace pages::classification
