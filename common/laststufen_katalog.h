#pragma once

#include "platform/core/result.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The load-stage catalogue of the static plate load test, "laststufen.db": one set per line,
// "[" ID "|" name "][" first loading "][" unloading "][" second loading "]", the plate pressures in
// MN/m² each followed by "|" (10, 4 and 10 stages; an empty stage is an empty item). Windows-1252.
namespace common {

inline constexpr const char* kLaststufenDatei = "laststufen.db";
inline constexpr const char* kLaststufenNeu = "[999|<unbenannt>][][][]";

struct Laststufen {
    std::array<std::string, 10> erst;
    std::array<std::string, 4> ent;
    std::array<std::string, 10> zweit;
};

// Item 1 of the first brackets.
std::string LaststufenName(const std::string& zeile);
// The stages of a set line (missing ones empty).
Laststufen LeseLaststufen(const std::string& zeile);
// "[999|" name "][" ... "]" with every stage followed by "|"; the name as given.
std::string BaueLaststufenZeile(const std::string& name, const Laststufen& stufen);
// A typed pressure with three decimals and "." ("," ":" ";" count as the point); empty stays
// empty, a text that is no number becomes 0.000.
std::string NormalisiereLaststufe(const std::string& text);
void NormalisiereLaststufen(Laststufen& stufen);

// The set lines among the lines of the file: every non-empty line beginning with "[".
std::vector<std::string> LaststufenSaetze(std::vector<std::string> zeilen);
// The file: an empty line, the set lines, a closing empty line (LF).
std::string LaststufenKatalogText(const std::vector<std::string>& zeilen);

} // namespace common
