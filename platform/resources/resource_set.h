#pragma once

#include "platform/core/result.h"
#include "platform/resources/embedded_file.h"
#include "platform/resources/rc_script.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The resources of one program: several scripts merged, looked up by id. Binary dialog
// templates are built on first use and stay at the same address for the life of the set.
namespace platform {

class ResourceSet {
public:
    ResourceSet() = default;
    ResourceSet(const ResourceSet&) = delete;
    ResourceSet& operator=(const ResourceSet&) = delete;

    // Adds a parsed script; an id that another script already uses is an error.
    Result<void> add(RcScript script, std::string_view scriptName);
    // Parses a script and adds it.
    Result<void> addScript(std::string_view text, std::string_view scriptName, const RcIncludeResolver& resolver = {});

    const RcDialog* dialog(int id) const;
    // The binary template of a dialog, or null when there is no such dialog.
    const std::vector<std::uint8_t>* dialogTemplate(int id) const;
    const RcMenu* menu(int id) const;
    const RcAcceleratorTable* accelerators(int id) const;
    // The string table entry, Windows-1252; nothing when there is none.
    std::optional<std::string> string(int id) const;
    std::optional<std::string> bitmapFile(int id) const;
    std::optional<std::string> iconFile(int id) const;

    const std::vector<RcScript>& scripts() const { return m_scripts; }

private:
    std::vector<RcScript> m_scripts;
    mutable std::mutex m_mutex;
    mutable std::map<int, std::unique_ptr<std::vector<std::uint8_t>>> m_templates;
};

// The embedded file of that name (the file name without folders), or nothing.
std::optional<std::string_view> embeddedFile(std::string_view name);
std::vector<std::string> embeddedFileNames();

// When the environment variable LOR_EINGEBETTETE_DATEIEN names a folder, the program writes
// every file compiled into it there and ends (with the returned exit code) before anything
// else: tests walk the dialog templates of the built programs so, whatever scripts they link.
// Nothing when the variable is not set.
inline constexpr const char* kEingebetteteDateienVariable = "LOR_EINGEBETTETE_DATEIEN";
std::optional<int> exportEmbeddedFilesOnRequest();

// The scripts compiled into the running program, parsed on first use. A script that does not
// parse is left out and reported on standard error (the resource tests catch that earlier).
const ResourceSet& programResources();
// Parses every embedded script; the first error, if any.
Result<void> checkEmbeddedScripts();

} // namespace platform
