#pragma once

#include "common/massnahmen_uebergabe.h"
#include "common/protokoll.h"
#include "common/protokoll_uebergabe.h"

#include <filesystem>
#include <string>
#include <vector>

// Protocols and hand-over files for tests, built through the formats' own writers so that they
// are exactly what the programs write.
namespace testsupport {

// A protocol record of the test type with the identifier, title "2", the sub-type code and the
// general data; the special data and the rows as given.
common::CProtokoll protokoll(const std::string& pruefart, const std::string& id, const std::string& allgemein,
                             const std::string& speziell = {}, const std::string& kuerzel = "PV");
// Its XML.
std::string protokollXml(const std::string& pruefart, const std::string& id, const std::string& allgemein,
                         const std::string& kuerzel = "PV");

// The title tree of the sample measure: "Damm" (1) > "Lage 1" (2), "Brücke" (1).
extern const std::string kTitelbaum;

// The values of a sample measure "Straße" (identifier "M1", prefix "P", client "Stadt [Nord]",
// footer "Fuss", path "Abschnitt 1", file "Strasse.lor") at the working copy dateipfad.
common::Massnahmeninfos beispielMassnahme(const std::string& dateipfad = "/daten/massnahmen/Strasse.lor{PC7_mueller}");

// The hand-over of a protocol of the sample measure, from browser instance "4711".
common::ProtokollUebergabe
protokollUebergabe(const std::string& pruefart, const std::string& aktion, const std::string& protokollXml,
                   const std::string& dateipfad = "/daten/massnahmen/Strasse.lor{PC7_mueller}");
// The bytes of its file: declaration and document, as the browser writes them.
std::string protokollUebergabeDatei(const common::ProtokollUebergabe& uebergabe);
// The bytes of a measure hand-over file, as the overview writes them.
std::string massnahmenUebergabeDatei(const common::MassnahmenUebergabe& uebergabe);

// A protocol record as a measure file holds it: the file's name, the record's text and the
// protocol read from it.
struct GespeichertesProtokoll {
    std::string datei;
    std::string text;
    common::CProtokoll protokoll;
};
// Every protocol record of the measure files ("*.lor") in the folder, file by file in the folder's
// order, each file's records in file order; the test fails on a file that cannot be loaded.
std::vector<GespeichertesProtokoll> protokolleDerMassnahmen(const std::filesystem::path& ordner);

} // namespace testsupport
