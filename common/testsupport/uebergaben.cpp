/*
 * Builds sample protocols and hand-over files in memory and reads stored protocols back from
 * measure files. The values nest: protokoll makes the record, protokollXml its text, and
 * protokollUebergabe wraps such a text together with beispielMassnahme and kTitelbaum. The two
 * functions ending in Datei turn a hand-over into file bytes, while protokolleDerMassnahmen works
 * in the other direction, from a folder to parsed records.
 */
#include "common/testsupport/uebergaben.h"

#include "common/massnahmen_datei.h"
#include "platform/core/cp1252_literal.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace testsupport {

// The last number of each title is its depth: 1, 2, 1 puts "Lage 1" under "Damm" and "Brücke"
// beside it. The string is built at program start, so namespace-scope objects of other files must
// not read it in their own initialisation.
const std::string kTitelbaum =
    cp1252<"<titelbaum><titel>1|Damm|1</titel><titel>2|Lage 1|2</titel><titel>3|Brücke|1</titel></titelbaum>">;

common::CProtokoll protokoll(const std::string& pruefart, const std::string& id, const std::string& allgemein,
                             const std::string& speziell, const std::string& kuerzel)
{
    common::CProtokoll p;
    (void)p.Init(id, "2", pruefart); // always true
    p.SetPruefunterartKuerzel(kuerzel);
    p.SetDaten(allgemein, speziell);
    return p;
}

std::string protokollXml(const std::string& pruefart, const std::string& id, const std::string& allgemein,
                         const std::string& kuerzel)
{
    // The empty braces fill speziell, so that kuerzel lands in the fifth place.
    return protokoll(pruefart, id, allgemein, {}, kuerzel).WriteXml();
}

common::Massnahmeninfos beispielMassnahme(const std::string& dateipfad)
{
    common::Massnahmeninfos infos;
    infos.massnahme_ID = "M1";
    infos.massnahme_bezeichnung = cp1252<"Straße">;
    infos.massnahme_protNrPraefix = "P";
    infos.massnahme_auftraggeber = "Stadt [Nord]";
    infos.massnahme_fusstext = "Fuss";
    infos.massnahme_pfad = "Abschnitt 1";
    infos.massnahme_dateiname = "Strasse.lor";
    infos.massnahme_dateipfad = dateipfad;
    return infos;
}

common::ProtokollUebergabe protokollUebergabe(const std::string& pruefart, const std::string& aktion,
                                              const std::string& protokollXml, const std::string& dateipfad)
{
    common::ProtokollUebergabe u;
    u.pruefart_ID = pruefart;
    u.pruefart_VER = "0";
    u.protokolluebersichtID = "4711";
    u.aktion = aktion;
    u.infos = beispielMassnahme(dateipfad);
    u.massnahme_baum = kTitelbaum;
    // The parameter hides the function protokollXml here; its text is taken over unparsed, so a
    // test can also pass a malformed one.
    u.protokoll = protokollXml;
    return u;
}

std::string protokollUebergabeDatei(const common::ProtokollUebergabe& uebergabe)
{
    return std::string(common::kXmlDeklaration) + common::BuildProtokollUebergabe(uebergabe);
}

std::string massnahmenUebergabeDatei(const common::MassnahmenUebergabe& uebergabe)
{
    return std::string(common::kXmlDeklaration) + common::BuildMassnahmenUebergabe(uebergabe);
}

std::vector<GespeichertesProtokoll> protokolleDerMassnahmen(const std::filesystem::path& ordner)
{
    // Directory iteration has no fixed order, so the paths are collected and sorted first. The
    // extension must be exactly ".lor": a working copy such as "Strasse.lor{PC7_mueller}" has the
    // extension ".lor{PC7_mueller}" and is passed over.
    std::vector<std::filesystem::path> dateien;
    for (const auto& e : std::filesystem::directory_iterator(ordner))
        if (e.path().extension() == ".lor")
            dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    std::vector<GespeichertesProtokoll> protokolle;
    for (const auto& pfad : dateien) {
        common::CMassnahmenDatei datei;
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void; after a
        // failure the loop goes on.
        EXPECT_TRUE(datei.SetPfad(pfad) && datei.Load()) << pfad;
        for (const auto& [offset, text] : datei.GetTextIndex()) {
            auto gelesen = common::ReadProtokollXml(text);
            if (gelesen) // not the header record
                protokolle.push_back({pfad.filename().string(), text, std::move(gelesen.value())});
        }
    }
    return protokolle;
}

} // namespace testsupport
