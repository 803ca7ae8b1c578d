#pragma once

#include <string>

// The test pages lor2 holds, for its inventory (pages/base/inventar.h): one line
// "seiten <type> <variant> <page count>" per registered type and row of the test-type table,
// and "seitenvorlage <type> <dialog id> da|fehlt" for the template of each page.
namespace pages::base::ui {

std::string SeitenInventar();

} // namespace pages::base::ui
