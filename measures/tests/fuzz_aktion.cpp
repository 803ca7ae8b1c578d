// Applies arbitrary bytes as a received protocol action to a small measure: whatever arrives
// from another program must be refused or applied, never crash or damage the measure file.
#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "common/tests/fuzz_temp_folder.h"
#include "measures/aktion_anwenden.h"
#include "measures/kopfsatz.h"
#include "platform/core/registry_store.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string lies(const fs::path& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void schreibe(const fs::path& pfad, const std::string& bytes)
{
    std::ofstream out(pfad, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The measure every input is applied to. It is made once, in the fuzzing process's folder; its
// files are put back and the measure opened again only after an input that got as far as
// applying something. Most inputs are refused by the reader and cost no file work.
class Umgebung {
public:
    Umgebung()
    {
        m_ordner = common::services_test::fuzzFolder() / "aktion";
        fs::create_directories(m_ordner);
        m_datei = m_ordner / "m.lor";
        m_kopie = m_datei.string() + m_ws.marker();
        if (!measures::SchreibeNeueMassnahmenDatei(m_datei))
            std::abort();
        {
            // Two titles with a protocol each, for the seed actions to change, move and delete.
            measures::CMassnahme neu(m_ws);
            neu.SetLaufID("fuzz_11");
            if (!neu.OpenNeu({{"dateiname", "m.lor"}}, m_ordner.string()) || !neu.WriteMetadaten())
                std::abort();
            neu.InsertTitel("0", "T1", "Lager", "1", "");
            neu.InsertTitel("0", "T2", "Damm", "1", "");
            if (!neu.WriteTitelListe())
                std::abort();
            for (const char* id : {"P0", "P1"}) {
                auto protokoll = std::make_unique<common::CProtokoll>();
                if (!protokoll->Init(id, id[1] == '0' ? "T1" : "T2", "1001"))
                    std::abort();
                protokoll->SetDaten("{x}{a|b|c|d|e|f|g|h|}{}", "{s0}{s1}{s2}{s3}");
                if (!neu.AddProtokoll(std::move(protokoll)))
                    std::abort();
            }
        }
        m_dateiBytes = lies(m_datei);
        m_profil = std::make_unique<platform::RegistryStore>(m_ordner / "registry");
        zuruecksetzen();
    }

    void anwenden(const std::string& text)
    {
        if (m_veraendert)
            zuruecksetzen();
        const auto ergebnis =
            measures::ApplyProtokollAktion(text, {m_massnahme.get()}, {m_ordner, m_ordner}, *m_profil);
        m_veraendert = ergebnis.gelesen;
    }

private:
    // The measure file and this workstation's working copy as made, the measure opened anew.
    void zuruecksetzen()
    {
        schreibe(m_datei, m_dateiBytes);
        schreibe(m_kopie, m_dateiBytes);
        m_massnahme = std::make_unique<measures::CMassnahme>(m_ws);
        m_massnahme->SetLaufID("fuzz_11");
        // A lock that cannot be had is not waited for long.
        measures::WriteBackSettings kurz;
        kurz.zeiten.warten = std::chrono::milliseconds(100);
        m_massnahme->SetWriteBackSettings(kurz);
        if (!m_massnahme->Open(m_kopie.string()))
            std::abort();
        m_veraendert = false;
    }

    const measures::Workstation m_ws{"FUZZ", "user"};
    fs::path m_ordner;
    fs::path m_datei;
    fs::path m_kopie;
    std::string m_dateiBytes;
    std::unique_ptr<platform::RegistryStore> m_profil;
    std::unique_ptr<measures::CMassnahme> m_massnahme;
    bool m_veraendert = true;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Umgebung umgebung;
    umgebung.anwenden(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
