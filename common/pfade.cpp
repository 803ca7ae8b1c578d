/*
 * Resolves the program and data folders and formats shares for display. Init runs through
 * ReadDatenpfad into readDatenpfadFrom, which sets both path members. GetPfad merely joins fixed
 * subfolder names to them, so it depends on that call having come first. The display flags are
 * loaded separately by ReadSettings, and FormatAnteil goes by the state last loaded.
 */
#include "common/pfade.h"

#include "common/registry_values.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252.h"
#include "platform/core/files.h"

namespace common {

CPfade g_pfade;

namespace {

constexpr const char* kAnteilAlsProzent = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\anteilAlsProzent";
constexpr const char* kProtokollnrDrucken = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\protokollnrDrucken";
constexpr const char* kLeerzeichen = " \t\r\n\v\f";

void trimTrailingSlashes(std::string& text, bool auchBackslash = false)
{
    // The root "/" becomes empty too, so joining "/db" to it still gives "/db" and not "//db".
    while (!text.empty() && (text.back() == '/' || (auchBackslash && text.back() == '\\')))
        text.pop_back();
}

} // namespace

void CPfade::Init()
{
    ReadDatenpfad();
}

bool CPfade::ReadDatenpfad()
{
    std::string programm;
    if (!GetProgrammPfad(programm))
        programm.clear();
    return readDatenpfadFrom(programm);
}

bool CPfade::readDatenpfadFrom(const std::filesystem::path& programmOrdner)
{
    m_programmpfad = programmOrdner.string();
    trimTrailingSlashes(m_programmpfad);
    const auto datei = platform::findFileNoCase(m_programmpfad, "datapfad.dat");
    // A file that was not found becomes an error result, so it takes the same fallback below as
    // one that cannot be read.
    auto zeile = datei ? platform::readFirstLine(*datei) : platform::Result<std::string>(platform::Error{});
    if (zeile) {
        std::string pfad = zeile.value();
        // On a blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is
        // erased.
        pfad.erase(pfad.find_last_not_of(kLeerzeichen) + 1);
        // A line written on Windows ends its folder with backslashes; they go as well.
        trimTrailingSlashes(pfad, true);
        // The file may be Windows-1252 text, as every text file of the system, or written in
        // UTF-8 by an editor here: either names the folder the file system calls by UTF-8.
        m_datenpfad = platform::cp1252ToNative(pfad);
    } else {
        m_datenpfad = m_programmpfad + "/data";
    }
    return true;
}

std::string CPfade::GetPfad(int kind) const
{
    switch (kind) {
    case kPfadMassnahmen:
        return m_datenpfad + "/massnahmen";
    case kPfadRuntime:
        return m_datenpfad + "/runtime";
    case kPfadLock:
        return m_datenpfad + "/lock";
    case kPfadTmp:
        return m_datenpfad + "/tmp";
    case kPfadDb:
        return m_programmpfad + "/db";
    case kPfadDaten:
        return m_datenpfad;
    default:
        return {};
    }
}

void CPfade::ReadSettings()
{
    readSettingsFrom(platform::RegistryStore::currentUser());
}

void CPfade::readSettingsFrom(const platform::RegistryStore& store)
{
    m_anteilAlsProzent = CRegistryDword(kAnteilAlsProzent, 0, true, store).Get() != 0;
    m_protokollnrDrucken = CRegistryDword(kProtokollnrDrucken, 1, true, store).Get() != 0;
}

std::string CPfade::FormatAnteil(const std::string& text) const
{
    if (!m_anteilAlsProzent)
        return text;
    const auto first = text.find_first_not_of(kLeerzeichen);
    // Blank text has to leave here, since substr would throw with npos as its start.
    if (first == std::string::npos)
        return text;
    std::string trimmed = text.substr(first, text.find_last_not_of(kLeerzeichen) - first + 1);
    // One digit anywhere makes the text a number: 0.125 becomes 12.5, while a unit such as "[-]"
    // goes on to the loop and becomes "[%]".
    if (trimmed.find_first_of("0123456789") != std::string::npos)
        return formatFixed(ParseDouble(text) * 100.0, 1);
    for (char& c : trimmed)
        if (c == '-')
            c = '%';
    return trimmed;
}

} // namespace common
