#pragma once

#include "platform/core/result.h"

#include <filesystem>
#include <string>
#include <vector>

// The regulation names of one test type: "vorschriftenbezeichnungen_<type>.db", one row per
// line "[" number "|" name "|" remark "|" default flag "]". Lines that are not rows are kept
// where they are when the file is written.
namespace common {

class CVorschriftenBezVerwaltung {
public:
    // Reads the file of the "db" folder of the paths object, or of the given folder. A
    // missing file gives no rows. Always true.
    bool Load(const std::string& pruefart);
    bool loadFrom(const std::string& pruefart, const std::filesystem::path& dbOrdner);

    int GetAnzahl() const { return int(m_zeilen.size()); }
    // The row content at the index; empty outside the rows.
    std::string GetZeile(int index) const;
    // Field 1 of the last row whose field 3 is "1".
    const std::string& GetVorgabe() const { return m_vorgabe; }
    void SetVorgabeIndex(int index) { m_vorgabeIndex = index; }

    // Rewrites every row as "[999|name|remark|flag]" with the flag 1 only for the row of the
    // default index, and replaces the file atomically; false when it cannot be written (the
    // old file then stays whole).
    bool Save();
    platform::Result<void> trySave();

private:
    std::filesystem::path m_datei;
    std::string m_pruefart;
    std::string m_vorgabe;
    std::vector<std::string> m_zeilen;
    std::vector<std::string> m_dateiZeilen; // the whole file as read, for the rewrite
    int m_vorgabeIndex = -1;
};

} // namespace common
