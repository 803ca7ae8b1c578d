#pragma once

#include "platform/core/clock.h"
#include "platform/core/result.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace common {
class CProtokoll;
}

// The hand-over file of one protocol from the browser to the editor (".pue2pp.xml", root
// "protokoll4protokollprogramm"): the measure's values, its title tree and the protocol.
// Windows-1252; every hand-over begins with the XML declaration and CR LF CR LF.
namespace browser {

class CProtokolle;

inline constexpr std::string_view kXmlDeklaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n";
inline constexpr std::string_view kUebergabeEndung = ".pue2pp.xml";
inline constexpr std::string_view kAktionAendern = "AENDERN";
inline constexpr std::string_view kAktionNeuanlage = "NEUANLAGE";

struct UebergabeKopf {
    std::string pruefartID;
    std::string pruefartVER;
    std::string uebersichtID; // the browser instance; the editor records it in its lock
    std::string aktion;       // kAktionAendern or kAktionNeuanlage
};

// The whole file text, declaration included.
std::string BuildProtokollUebergabe(const CProtokolle& protokolle, const common::CProtokoll& protokoll,
                                    const UebergabeKopf& kopf);

// Writes the text into a new file "<time stamp><suffix>.pue2pp.xml" of the folder (suffix "_3" for
// an opened protocol of row 3, empty for a new one) and gives its name without the folder. The
// file is created exclusively: when the name is taken (two hand-overs in one second), the next
// second's stamp is tried, so no hand-over ever replaces another. A failed write leaves no file.
platform::Result<std::string> WriteProtokollUebergabe(const std::filesystem::path& ordner, std::string_view suffix,
                                                      std::string_view text,
                                                      const platform::Clock& clock = platform::systemClock());

// The identifier of a new protocol: the current time stamp, or the first later second that
// neither a protocol of the measure nor an earlier new protocol of this browser carries. The
// identifier given is added to vergeben.
std::string NeueProtokollID(const CProtokolle& protokolle, std::set<std::string>& vergeben,
                            const platform::Clock& clock = platform::systemClock());

} // namespace browser
