#pragma once

#include "common/uebergabe_datei.h"

#include <filesystem>
#include <string>
#include <string_view>

// The hand-over of one protocol from the browser to the editor: a file
// "<stamp><suffix>.pue2pp.xml" of the runtime folder, root "protokoll4protokollprogramm" with the
// test type, the action, the measure's values, its title tree and the protocol XML. This is the
// one writer (used by lor1) and the one reader (used by lor2) of the format. Windows-1252.
namespace common {

inline constexpr std::string_view kProtokollUebergabeEndung = ".pue2pp.xml";
inline constexpr std::string_view kAktionAendern = "AENDERN";
inline constexpr std::string_view kAktionNeuanlage = "NEUANLAGE";

struct ProtokollUebergabe {
    std::string pruefart_ID;
    std::string pruefart_VER;          // as text; the editor reads its leading number
    std::string protokolluebersichtID; // the browser instance; the editor records it in its lock
    std::string aktion;                // kAktionAendern or kAktionNeuanlage
    Massnahmeninfos infos;
    std::string massnahme_baum; // the element "titelbaum" of the measure's hand-over
    std::string protokoll;      // the protocol XML (CProtokoll::WriteXml)
};

// The document without declaration, byte for byte as the editor expects it.
std::string BuildProtokollUebergabe(const ProtokollUebergabe& uebergabe);

// Writes declaration and document into a new file "<stamp><suffix>.pue2pp.xml" of the folder
// (suffix "_3" for an opened protocol of row 3, empty for a new one; see WriteUebergabeDatei);
// the file's name without the folder.
platform::Result<std::string> WriteProtokollUebergabe(const std::filesystem::path& ordner, std::string_view suffix,
                                                      const ProtokollUebergabe& uebergabe,
                                                      const platform::Clock& clock = platform::systemClock());

// Reads the file's text as a text file (CR LF as LF). kUebergabeKeinXml when it is no XML;
// kUebergabeOhneElement without the root. Each measure value is looked for from the first child
// on, so a missing one stays empty and hides nothing; without "massnahmeninfos" or "protokoll"
// those stay empty.
platform::Result<ProtokollUebergabe> ParseProtokollUebergabe(std::string_view bytes);
// The file (see ReadUebergabeDatei), then ParseProtokollUebergabe.
platform::Result<ProtokollUebergabe> ReadProtokollUebergabe(const std::filesystem::path& pfad);

} // namespace common
