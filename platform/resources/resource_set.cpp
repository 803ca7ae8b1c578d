/*
 * Collects parsed resource scripts into one set that is searched by numeric id, and keeps the list
 * of files built into the program. Registered files whose names end in .rc are parsed into the
 * set, and their includes are looked up in that same list by base name. Lookups walk the scripts
 * in the order they were added and return the first match. Registration has to come before the
 * first use of the shared program set, which is filled only once.
 */
#include "platform/resources/resource_set.h"

#include "platform/core/files.h"
#include "platform/resources/dialog_template.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

std::string idText(const RcId& id)
{
    return id.isNumber() ? std::to_string(id.number) : id.name;
}

// The list is passed as a pointer to member, so one search serves dialogs, menus and accelerator
// tables. A resource identified by a name never matches, because the id compared against has an
// empty name.
template <typename T>
const T* findById(const std::vector<RcScript>& scripts, int id, const std::vector<T> RcScript::*list)
{
    for (const auto& s : scripts)
        for (const auto& item : s.*list)
            if (item.id == RcId{id, {}})
                return &item;
    return nullptr;
}

} // namespace

// All checks run before the script is stored, so a clash leaves the set unchanged. Only scripts
// already in the set are compared, not entries within the new script. Bitmaps and icons are not
// compared; for them the script added first wins.
Result<void> ResourceSet::add(RcScript script, std::string_view scriptName)
{
    auto clash = [&](const char* what, const std::string& id) {
        return makeError(EEXIST, std::string(what) + " " + id + " of " + std::string(scriptName) +
                                     " is already defined by another script");
    };
    for (const auto& other : m_scripts) {
        for (const auto& d : script.dialogs)
            if (other.dialog(d.id))
                return clash("dialog", idText(d.id));
        for (const auto& m : script.menus)
            for (const auto& om : other.menus)
                if (om.id == m.id)
                    return clash("menu", idText(m.id));
        for (const auto& a : script.accelerators)
            for (const auto& oa : other.accelerators)
                if (oa.id == a.id)
                    return clash("accelerator table", idText(a.id));
        for (const auto& [id, text] : script.strings)
            if (other.strings.count(id))
                return clash("string", std::to_string(id));
    }
    m_scripts.push_back(std::move(script));
    return {};
}

Result<void> ResourceSet::addScript(std::string_view text, std::string_view scriptName,
                                    const RcIncludeResolver& resolver)
{
    auto parsed = parseRcScript(text, scriptName, resolver);
    if (!parsed)
        return parsed.error();
    return add(std::move(parsed).value(), scriptName);
}

const RcDialog* ResourceSet::dialog(int id) const
{
    return findById(m_scripts, id, &RcScript::dialogs);
}

const std::vector<std::uint8_t>* ResourceSet::dialogTemplate(int id) const
{
    const RcDialog* d = dialog(id);
    if (!d)
        return nullptr;
    // Held while building too, so concurrent callers share one template per id. The dialog is
    // looked up first so that an unknown id leaves no empty slot behind.
    std::lock_guard lock(m_mutex);
    auto& slot = m_templates[id];
    if (!slot)
        slot = std::make_unique<std::vector<std::uint8_t>>(buildDialogTemplate(*d));
    // The bytes belong to the slot's unique_ptr, so their address stays the same when other
    // templates are added.
    return slot.get();
}

const RcMenu* ResourceSet::menu(int id) const
{
    return findById(m_scripts, id, &RcScript::menus);
}

const RcAcceleratorTable* ResourceSet::accelerators(int id) const
{
    return findById(m_scripts, id, &RcScript::accelerators);
}

std::optional<std::string> ResourceSet::string(int id) const
{
    for (const auto& s : m_scripts)
        if (const auto it = s.strings.find(id); it != s.strings.end())
            return it->second;
    return std::nullopt;
}

std::optional<std::string> ResourceSet::bitmapFile(int id) const
{
    for (const auto& s : m_scripts)
        if (const auto it = s.bitmaps.find(RcId{id, {}}); it != s.bitmaps.end())
            return it->second;
    return std::nullopt;
}

std::optional<std::string> ResourceSet::iconFile(int id) const
{
    for (const auto& s : m_scripts)
        if (const auto it = s.icons.find(RcId{id, {}}); it != s.icons.end())
            return it->second;
    return std::nullopt;
}

namespace {

// A function-local static is created on first use, so registration works even from static
// initialisers in other source files, whatever their order.
std::vector<EmbeddedFile>& embeddedFiles()
{
    static std::vector<EmbeddedFile> files;
    return files;
}

// Accepts both separators: "res/app.rc" has its last one at index 3, so the result is "app.rc".
std::string_view baseName(std::string_view name)
{
    const auto slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

RcIncludeResolver embeddedResolver()
{
    return [](std::string_view name) -> Result<std::string> {
        if (const auto f = embeddedFile(name))
            return std::string(*f);
        return makeError(ENOENT, "not embedded", std::string(name));
    };
}

bool isScript(std::string_view name)
{
    return name.size() > 3 && (name.ends_with(".rc") || name.ends_with(".RC"));
}

} // namespace

bool registerEmbeddedFile(const EmbeddedFile& file)
{
    embeddedFiles().push_back(file);
    return true;
}

// Folders are ignored on both sides and case matters; among equal base names the first registered
// wins. The view points at the registered bytes, without a copy.
std::optional<std::string_view> embeddedFile(std::string_view name)
{
    const auto wanted = baseName(name);
    for (const auto& f : embeddedFiles())
        if (baseName(f.name) == wanted)
            return std::string_view(reinterpret_cast<const char*>(f.data), f.size);
    return std::nullopt;
}

std::vector<std::string> embeddedFileNames()
{
    std::vector<std::string> names;
    for (const auto& f : embeddedFiles())
        names.emplace_back(f.name);
    return names;
}

// Returns nullopt when the variable is not set, 0 when every file was written, and 1 at the first
// failure, with earlier files left in place.
std::optional<int> exportEmbeddedFilesOnRequest()
{
    const char* ordner = std::getenv(kEingebetteteDateienVariable);
    if (!ordner)
        return std::nullopt;
    for (const auto& f : embeddedFiles()) {
        const auto r = writeBinaryFile(std::filesystem::path(ordner) / std::string(baseName(f.name)),
                                       std::string_view(reinterpret_cast<const char*>(f.data), f.size));
        if (!r) {
            std::fprintf(stderr, "%s: %s\n", f.name, r.error().message.c_str());
            return 1;
        }
    }
    return 0;
}

const ResourceSet& programResources()
{
    // Initialised once, even with concurrent first calls, and never deleted, so the set remains
    // usable during static destruction. Files registered later are not picked up.
    static const ResourceSet* set = [] {
        auto* s = new ResourceSet;
        for (const auto& f : embeddedFiles()) {
            if (!isScript(f.name))
                continue;
            const auto r = s->addScript(std::string_view(reinterpret_cast<const char*>(f.data), f.size), f.name,
                                        embeddedResolver());
            // A script that fails is reported and left out, while the rest still load.
            if (!r)
                std::fprintf(stderr, "resource script %s: %s\n", f.name, r.error().message.c_str());
        }
        return s;
    }();
    return *set;
}

// Loads the scripts into a temporary set and returns the first error, including id clashes between
// scripts, where programResources would only print it.
Result<void> checkEmbeddedScripts()
{
    ResourceSet s;
    for (const auto& f : embeddedFiles()) {
        if (!isScript(f.name))
            continue;
        auto r =
            s.addScript(std::string_view(reinterpret_cast<const char*>(f.data), f.size), f.name, embeddedResolver());
        if (!r)
            return r.error();
    }
    return {};
}

} // namespace platform
