#pragma once

#include "platform/core/registry_store.h"

#include <filesystem>
#include <string>

// The data folder and the program folder of a program, the folders of each kind under them,
// and the two display settings that printed protocols read. Paths without trailing "/".
namespace common {

// Folder kinds of CPfade::GetPfad.
inline constexpr int kPfadMassnahmen = 0;
inline constexpr int kPfadRuntime = 1;
inline constexpr int kPfadLock = 2;
inline constexpr int kPfadTmp = 3;
inline constexpr int kPfadDb = 4;
inline constexpr int kPfadDaten = 6;

class CPfade {
public:
    CPfade() = default;
    virtual ~CPfade() = default;

    // Once at start, before any file is touched.
    void Init();
    // Program folder of the running program; data folder from the first line of its
    // "datapfad.dat", else its subfolder "data".
    bool ReadDatenpfad();
    bool readDatenpfadFrom(const std::filesystem::path& programmOrdner);

    // The folder of a kind; empty for an unknown kind.
    std::string GetPfad(int kind) const;

    // Both display flags from the user's registry store; read before every print.
    void ReadSettings();
    void readSettingsFrom(const platform::RegistryStore& store);

    // With anteilAlsProzent: a number as percent with one decimal, a unit or caption with
    // every "-" made "%"; otherwise the text unchanged.
    std::string FormatAnteil(const std::string& text) const;
    // The unit after a share: " %" with anteilAlsProzent (as last read), else nothing.
    std::string GetProzentEinheit() const { return m_anteilAlsProzent ? " %" : ""; }

    std::string m_datenpfad;
    std::string m_programmpfad;
    bool m_anteilAlsProzent = false;
    bool m_protokollnrDrucken = true;
};

// The one paths object of the program.
extern CPfade g_pfade;

} // namespace common
