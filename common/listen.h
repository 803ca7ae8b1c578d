#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The input-help lists of "listen.db": one list per line, "[" name "][" entries "]" with the
// entries separated by "|". The first line of a name counts; names compare exactly.
namespace common {

// The second bracket field of the first line whose first field is the name; nothing when no
// line carries it.
std::optional<std::string> FindListe(const std::vector<std::string>& lines, std::string_view name);

class CLorTools {
public:
    // Lists of the "db" folder of the paths object, or of the given folder.
    CLorTools() = default;
    explicit CLorTools(std::filesystem::path dbOrdner) : m_dbOrdner(std::move(dbOrdner)) {}

    // The entries still joined by "|"; empty when the file or the list is missing.
    std::string ReadListe(const std::string& name) const;
    // Every entry, empty ones included; nothing when the file or the list is missing.
    void ReadListeItems(const std::string& name, std::vector<std::string>& items) const;

private:
    std::optional<std::string> find(const std::string& name) const;

    std::filesystem::path m_dbOrdner;
};

} // namespace common
