#pragma once

#include "editor/virt_property_page.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// How the test pages of a test type reach the view: each page group registers a factory for
// its test types at program start. The view asks it once, at its initial update, for the pages
// in tab order; for a test type without a factory it shows empty page frames under the tabs
// the type will have.
namespace editor {

class CAllgemeineDatenPP;
class CPrufexApp;

inline constexpr int kLeereSeite = 3999;

struct SeitenKontext {
    CPrufexApp& app;
    testobjects::CVirtVersuch* versuch;
    CAllgemeineDatenPP* allgemein; // its window exists when the factory runs
    int pruefart;
    int variante;
};

struct TestSeite {
    std::string label;
    std::unique_ptr<CVirtPropertyPage> seite; // its window is created by the view
    bool nurWennErstellt = false;             // placed only when its window was created
};

using SeitenFabrik = std::function<std::vector<TestSeite>(SeitenKontext&)>;

void RegisterTestSeiten(int pruefart, SeitenFabrik fabrik);
// The registered factory, or null.
const SeitenFabrik* TestSeitenFabrik(int pruefart);
// The tab labels of a test type's pages, in tab order (empty for types without pages).
std::vector<std::string> TestSeitenLabels(int pruefart);

} // namespace editor
