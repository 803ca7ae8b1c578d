#pragma once

#include "common/pfade.h"
#include "common/testsupport/dateien.h"
#include "common/testsupport/programm_umgebung.h"
#include "common/testsupport/uebergaben.h"
#include "platform/core/files.h"
#include "platform/ui/modal_script.h"
#include "platform/xml/xml_document.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace editor::testing {

namespace fs = std::filesystem;

using testsupport::kTitelbaum;
using testsupport::protokollXml;
using testsupport::readBytes;
using testsupport::writeBytes;

// A hand-over file of the sample measure as the browser writes it.
inline std::string uebergabeXml(const std::string& pruefart, const std::string& aktion, const std::string& protokoll,
                                const std::string& dateipfad = "/daten/massnahmen/Strasse.lor{PC7_mueller}")
{
    return testsupport::protokollUebergabeDatei(
        testsupport::protokollUebergabe(pruefart, aktion, protokoll, dateipfad));
}

// A program folder with logo and "datapfad.dat", a data folder with runtime and lock folders,
// and per-test settings and runtime folders.
class EditorUmgebung : public testsupport::ProgrammUmgebung {
public:
    // Writes a hand-over file into the runtime folder; its name.
    std::string uebergabe(const std::string& text, const std::string& name = "240131093015_1.pue2pp.xml")
    {
        return runtimeDatei(name, text);
    }
};

} // namespace editor::testing
