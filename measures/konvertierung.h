#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The conversion of a measure of an earlier release (one XML document "*.m.xml") into a measure
// file. Texts are Windows-1252.
namespace measures {

inline constexpr std::string_view kKonvertierungXmlFehler = "xmldoc.SetDoc() fehlgeschlagen";

// Converts the old file once: the records go into a new file that takes the measure file's
// name only when it is complete, so an interrupted or failed conversion never puts a half-filled
// measure into the list. The new name is the old one with ".lor" for ".m.xml", or, when that
// exists, "[" zeitstempel "].lor" in place of ".lor"; when both exist nothing happens. After
// success the old file is kept as old path + "_ALT_" + zeitstempel and removed. True when
// converted and moved away. meldung gets the one failure that is reported to the user (a
// document that cannot be parsed).
bool KonvertiereAlteMassnahme(const std::filesystem::path& alt, const std::string& zeitstempel,
                              const std::function<void(std::string_view)>& meldung = {});

// Converts every "*.m.xml" file of the measure folder; the number converted.
int KonvertiereAlteMassnahmen(const std::filesystem::path& massnahmenOrdner, const std::string& zeitstempel,
                              const std::function<void(std::string_view)>& meldung = {});

} // namespace measures
