#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The conversion of a measure of an earlier release (one XML document "*.m.xml") into a measure
// file. Texts are Windows-1252.
namespace measures {

inline constexpr std::string_view kKonvertierungXmlFehler = "xmldoc.SetDoc() fehlgeschlagen";

// Told when an old file that is no unparsable document is left unconverted: it is then in no
// list, and the user would take the measure for lost.
std::string NichtUmgewandeltText(const std::filesystem::path& alt);

// Converts the old file once: the records go into a new file that takes the measure file's
// name only when it is complete, so an interrupted or failed conversion never puts a half-filled
// measure into the list. The new name is the old one with ".lor" for ".m.xml", or, when that
// exists, "[" zeitstempel "].lor" in place of ".lor"; when both exist nothing happens. After
// success the old file is kept as old path + "_ALT_" + zeitstempel and removed. True when
// converted and moved away. meldung gets the text of a failure for the user: a document that
// cannot be parsed, or an old file that stays unconverted (unreadable, incomplete, a record over
// the measure file's limit, a new file that cannot be written). Not told: both names taken, or
// another workstation converting the same file at the same moment. A measure file that already
// holds exactly the old file's records (under either name; a conversion cut off before the old
// file was moved, or another workstation's) is taken as the conversion. vorDemWegraeumen, for
// tests, runs after the new file took its name and before the old file is moved away.
bool KonvertiereAlteMassnahme(const std::filesystem::path& alt, const std::string& zeitstempel,
                              const std::function<void(std::string_view)>& meldung = {},
                              const std::function<void()>& vorDemWegraeumen = {});

// Converts every "*.m.xml" file of the measure folder; the number converted.
int KonvertiereAlteMassnahmen(const std::filesystem::path& massnahmenOrdner, const std::string& zeitstempel,
                              const std::function<void(std::string_view)>& meldung = {});

} // namespace measures
