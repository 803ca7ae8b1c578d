#pragma once

#include <string>
#include <utility>
#include <vector>

// The side files the overview keeps for lor2 in the runtime folder, as lor2 reads them: the
// defaults of a measure ("vorgabedaten." + measure ID) and its reference protocols
// ("bezugsProctor.[" / "bezugsPlattendruck.[" + measure file name + "]").
namespace common {

// The defaults of the lines of a defaults side file: for each line holding a key ("[BEREICH|"
// header line 0, "[SCHICHT|" line 2, "[PRUEFER|" line 12; the first key found counts), every
// non-empty "|"-separated value of its record after the key, as (header line, value) in file
// order. The record is the text from the line's first "[" to its last "]"; a line without a
// closing bracket holds none.
std::vector<std::pair<int, std::string>> VorgabenAusZeilen(const std::vector<std::string>& zeilen);

// The rows of a reference side file: its lines that begin with "[", in file order.
std::vector<std::string> BezugsZeilen(const std::vector<std::string>& zeilen);

} // namespace common
