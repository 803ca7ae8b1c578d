#pragma once

#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "measures/massnahme.h"
#include "platform/core/files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>

namespace measures::testing {

namespace fs = std::filesystem;

inline const Workstation kRechnerA{"WS-A", "meier"};
inline const Workstation kRechnerB{"WS-B", "schulz"};

inline fs::path testData(const std::string& name)
{
    return fs::path(LOR_TEST_DATA) / name;
}

inline std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_dir = fs::temp_directory_path() / ("measures_test_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    const fs::path& dir() const { return m_dir; }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

private:
    fs::path m_dir;
};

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
