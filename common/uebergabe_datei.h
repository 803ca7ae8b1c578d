#pragma once

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/result.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

// What the two hand-over files of the runtime folder share: the measure's values, the XML
// declaration, the time-stamped exclusive create and the careful read. The overview hands a
// measure to the protocol browser (".m2p.xml", massnahmen_uebergabe.h), the browser hands one
// protocol to the editor (".pue2pp.xml", protokoll_uebergabe.h). Texts are Windows-1252.
namespace common {

// The declaration and the two line ends in front of every hand-over document (47 bytes).
inline constexpr std::string_view kXmlDeklaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n";

// Error codes of the hand-over readers besides those of the file system (ENOENT, ELOOP for a
// link, EINVAL for a FIFO, device or anything else that is no regular file).
inline constexpr int kUebergabeKeinXml = EBADMSG;    // the text is no XML document
inline constexpr int kUebergabeOhneElement = ENOMSG; // an element the format requires is missing

// The measure's values, as both hand-overs carry them.
struct Massnahmeninfos {
    std::string massnahme_ID;
    std::string massnahme_bezeichnung;
    std::string massnahme_protNrPraefix;
    std::string massnahme_auftraggeber;
    std::string massnahme_fusstext;
    std::string massnahme_unterschrift;
    std::string massnahme_pfad;
    std::string massnahme_dateiname;
    std::string massnahme_dateipfad;
    std::string metameta;

    bool operator==(const Massnahmeninfos&) const = default;
};

struct MassnahmeninfoFeld {
    const char* name;
    std::string Massnahmeninfos::*wert;
};

// The element names and their members, in the order of both files.
const std::array<MassnahmeninfoFeld, 10>& MassnahmeninfoFelder();
// The value of the element name; an empty text for any other name.
std::string GetMassnahmeninfo(const Massnahmeninfos& infos, std::string_view name);
// False, and nothing changed, for a name that is no element of the values.
bool SetMassnahmeninfo(Massnahmeninfos& infos, std::string_view name, std::string wert);

// Creates "<stamp><suffix><endung>" in the folder exclusively with the bytes; stamp is the
// clock's local time "%y%m%d%H%M%S". When the name is taken (by this or another workstation
// within one second) the next second is tried, so no file named so ever replaces another. The
// file's name without the folder. A failed write leaves no file. The bytes are flushed unless
// the file only reserves its name (platform::FlushBytes::No).
platform::Result<std::string> LegeZeitgestempeltAn(const std::filesystem::path& ordner, std::string_view suffix,
                                                   std::string_view endung, std::string_view bytes,
                                                   const platform::Clock& clock,
                                                   platform::FlushBytes flush = platform::FlushBytes::Yes);

// A time stamp ("%y%m%d%H%M%S") that names one running program among all workstations, reserved
// in the runtime folder, which they share, by creating "<stamp><endung>" exclusively (the file
// names the workstation and user): a taken second moves on to the next one. When the folder
// cannot be written, the clock's time stamp. With platform::FlushBytes::No the program need not wait
// for the disk: the name is taken all the same.
std::string ReserviereZeitstempel(const std::filesystem::path& runtimeOrdner, std::string_view endung,
                                  const platform::Clock& clock, platform::FlushBytes flush = platform::FlushBytes::Yes);

// LegeZeitgestempeltAn with the declaration in front of the document: a hand-over never replaces
// another.
platform::Result<std::string> WriteUebergabeDatei(const std::filesystem::path& ordner, std::string_view suffix,
                                                  std::string_view endung, std::string_view dokument,
                                                  const platform::Clock& clock);

// The bytes of a hand-over file. The runtime folder is shared by every workstation, so only a
// regular file is read: a link is refused and a FIFO or device is neither waited on nor read.
platform::Result<std::string> ReadUebergabeDatei(const std::filesystem::path& pfad);

// ReadUebergabeDatei, then the parser of the hand-over's document; a parse error names the file.
template <typename Uebergabe>
platform::Result<Uebergabe> ReadUebergabe(const std::filesystem::path& pfad,
                                          platform::Result<Uebergabe> (*parse)(std::string_view))
{
    auto text = ReadUebergabeDatei(pfad);
    if (!text)
        return text.error();
    auto gelesen = parse(text.value());
    if (!gelesen) {
        platform::Error fehler = gelesen.error();
        fehler.path = pfad.string();
        return fehler;
    }
    return gelesen;
}

} // namespace common
