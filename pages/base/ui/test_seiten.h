#pragma once

#include "pages/base/ui/virt_property_page.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace common {
class CCaptionTable;
}

// How the test pages of a test type reach the view: each type's pages/<group>/ui/<name>_seiten.cpp
// registers a factory at program start (through the generated registerPageGroups). The view asks it
// once, at its initial update, for the pages in tab order and labels them from the type's row
// of the test-type table; for a test type without a factory it shows empty page frames under
// the tabs the type will have.
namespace pages::base::ui {

class AllgemeineDaten;

// The application title under which the editor keeps its settings in the user's profile; the
// pages and their dialogs keep theirs there too.
inline constexpr const char* kEditorProfil = "Lor Protokoll";

// The template of the empty page frame.
inline constexpr int kLeereSeite = 3999;

// The measure of the open protocol as the editor's hand-over names it. The factories hand it to
// the pages and to the choice dialogs that choose among the measure's other protocols.
struct MassnahmeUmfeld {
    std::string dateipfad;     // the measure file
    std::string protNrPraefix; // the measure's protocol-number prefix
    bool neuanlage = false;    // the editor was started to create the protocol
    std::string dateiname;     // the measure file's name, which names the measure's reference lists
};

// What a factory gets: no more of the editor than its pages may use.
struct SeitenKontext {
    const common::CCaptionTable& captions;
    testobjects::CVirtVersuch* versuch;
    AllgemeineDaten* allgemein; // the general-data page; its window exists when the factory runs
    int pruefart;
    int variante; // pruefart_VER of the hand-over
    MassnahmeUmfeld massnahme = {};
};

struct TestSeite {
    std::unique_ptr<CVirtPropertyPage> seite; // its window is created by the view
    bool nurWennErstellt = false;             // placed only when its window was created
};

using SeitenFabrik = std::function<std::vector<TestSeite>(SeitenKontext&)>;

void RegisterTestSeiten(int pruefart, SeitenFabrik fabrik);
// The registered factory, or null.
const SeitenFabrik* TestSeitenFabrik(int pruefart);
// The test types with a registered factory, in ascending order.
std::vector<int> RegistrierteTestSeiten();

} // namespace pages::base::ui
