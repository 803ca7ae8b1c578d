#pragma once

#include "common/control_texts.h"
#include "common/pfade.h"
#include "common/protokoll_aktion.h"
#include "common/testsupport/dateien.h"
#include "common/testsupport/programm_umgebung.h"
#include "common/testsupport/uebergaben.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ipc/message_window.h"
#include "platform/ui/modal_script.h"
#include "platform/xml/xml_document.h"
#include "testobjects/versuche.h"

#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
    // The test objects of the test types, which lor2 registers at start.
    EditorUmgebung() { testobjects::registerPruefarten(); }

    // Writes a hand-over file into the runtime folder; its name.
    std::string uebergabe(const std::string& text, const std::string& name = "240131093015_1.pue2pp.xml")
    {
        return runtimeDatei(name, text);
    }
};

// A registered window standing in for the measure overview: keeps every text it is sent and the
// protocols of the protocol actions among them, and answers each with the next of its answers,
// then with antwort.
struct LorAttrappe {
    LorAttrappe() : fenster(std::string(common::kMainWindowClass), cp1252<"Lor2011 Maßnahmen">)
    {
        fenster.setTextHandler([this](const std::string& text) {
            texte.push_back(text);
            platform::XmlDocument xml;
            if (xml.setDoc(text) && xml.findElem("protokoll_aktion") && xml.findChildElem("protokoll"))
                protokolle.push_back(xml.getChildSubDoc());
            if (antworten.empty())
                return antwort;
            const int a = antworten.front();
            antworten.pop_front();
            return a;
        });
        EXPECT_TRUE(fenster.open());
    }
    // The action ("AENDERN", ...) of the last text; empty when none came.
    std::string letzteAktion() const
    {
        if (texte.empty())
            return {};
        platform::XmlDocument xml;
        EXPECT_TRUE(xml.setDoc(texte.back()));
        xml.findElem("protokoll_aktion");
        return xml.findChildElem("aktion") ? xml.getChildData() : std::string();
    }
    platform::MessageWindow fenster;
    std::vector<std::string> texte;
    std::vector<std::string> protokolle;
    std::deque<int> antworten;
    int antwort = common::kAktionAngewendet;
};

} // namespace editor::testing
