#pragma once

#include <string>

// What a built program holds of the test types. When the environment variable LOR_INVENTAR is
// set, lor1 and lor2 write it to standard output and end before anything else; a test on the
// built programs compares it with the test-type table (the linker drops object files nobody
// calls, so only the built programs can tell).
namespace pages::base {

inline constexpr const char* kInventarVariable = "LOR_INVENTAR";

// One line per fact:
//   "layout <print code>"                          a registered printed layout
//   "versuch <type> <variant>"                      a row of the test-type table with a test object
//   "eckdaten <type>"                               a registered reader of a type's own key data
//   "vorlage <type> <variant> <dialog id> da|fehlt" a template a test object's print table reads
//   "skriptfehler <message>"                        embedded resource scripts that do not fit
std::string DruckInventar();

} // namespace pages::base
