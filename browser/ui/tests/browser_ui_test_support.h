#pragma once

#include "browser/tests/browser_test_support.h"
#include "common/testsupport/programm_umgebung.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace browser::testing {

// A program folder with logo and "datapfad.dat", a data folder with the fixture measure and its
// hand-over file, and per-test settings and runtime folders.
class BrowserUmgebung : public testsupport::ProgrammUmgebung {
public:
    // The test objects and key data of the test types, which lor1 registers at start.
    BrowserUmgebung() { testobjects::registerPruefarten(); }

    // Writes the hand-over file of a title into the runtime folder; its name.
    std::string uebergabe(const std::string& titelID = "0", bool allein = false)
    {
        return runtimeDatei("240131093015.m2p.xml", fixture.uebergabe(titelID, allein));
    }

    MassnahmeFixture fixture{massnahmen()};
};

} // namespace browser::testing
