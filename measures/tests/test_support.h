#pragma once

#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "common/testsupport/dateien.h"
#include "measures/massnahme.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace measures::testing {

namespace fs = std::filesystem;

using testsupport::readBytes;
using testsupport::TempFolderTest;
using testsupport::writeBytes;

inline const Workstation kRechnerA{"WS-A", "meier"};
inline const Workstation kRechnerB{"WS-B", "schulz"};

inline fs::path testData(const std::string& name)
{
    return fs::path(LOR_TEST_DATA) / name;
}

inline std::unique_ptr<common::CProtokoll> makeProtokoll(const std::string& id, const std::string& titelID,
                                                         const std::string& pruefart, const std::string& nr = {})
{
    auto p = std::make_unique<common::CProtokoll>();
    (void)p->Init(id, titelID, pruefart);
    p->SetDaten("{x}{a|b|c|d|e|f|g|h|}{}", "{s0}{s1}{s2}{s3}");
    if (!nr.empty())
        p->SetProtokollNr(nr);
    return p;
}

// A measure file "name" in the folder with metadata, two titles, one default and protocols,
// written as the overview writes a new measure.
inline void createMeasureFile(const fs::path& folder, const std::string& name, int protokolle = 2)
{
    {
        common::CMassnahmenDatei kopf;
        kopf.SetPfad(folder / name);
        ASSERT_TRUE(kopf.OpenWrite());
        ASSERT_GE(kopf.AppendSatz(common::kSatzKopf, "Kopfsatz"), 0);
        kopf.Close();
    }
    CMassnahme m(kRechnerA);
    m.SetLaufID("240131093015_11");
    ASSERT_TRUE(m.OpenNeu({{"dateiname", name}}, folder.string()));
    m.SetMetadatum("bezeichnung", "B 27 Ortsumgehung");
    m.SetMetadatum("protNrPraefix", "1234");
    m.SetMetadatum("notiz", "Notiz");
    m.SetMetadatum("auftraggeber", "Land|Hauptstr. 1|Stadt|12345");
    ASSERT_TRUE(m.WriteMetadaten());
    m.InsertTitel("0", "T2", "Damm", "1", "");
    m.InsertTitel("0", "T1", "Lager", "1", "");
    ASSERT_TRUE(m.WriteTitelListe());
    m.SetVorgabe("PRUEFER", "Huber");
    ASSERT_TRUE(m.WriteVorgabedaten());
    for (int i = 0; i < protokolle; ++i)
        ASSERT_TRUE(m.AddProtokoll(
            makeProtokoll("P" + std::to_string(i), i % 2 ? "T2" : "T1", "1001", "1234-000" + std::to_string(i))));
}

// The working copy of the measure file for a workstation, fresh from the measure file.
inline std::string makeWorkingCopy(const fs::path& measureFile, const Workstation& ws)
{
    const std::string copy = measureFile.string() + ws.marker();
    fs::copy_file(measureFile, copy, fs::copy_options::overwrite_existing);
    return copy;
}

} // namespace measures::testing
