/*
 * Turns error codes into German sentences for the user, builds and cuts names that carry a
 * workstation marker or a time stamp, and reads [key=value] runs. The error texts form a chain:
 * AktionsFehlerGrund takes the code out of an answer, MassnahmenFehlerGrund words two codes itself
 * and hands the rest to FehlerGrund, which the messages on the runtime folder and the catalogues
 * use as well. Literals with umlauts or other non-ASCII characters go through cp1252<...>, so that
 * joined messages stay in one encoding; a new text with such characters needs the same. No state
 * is kept between calls.
 */
#include "common/system_helpers.h"

#include "common/massnahmen_datei.h"
#include "common/protokoll_aktion.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/core/system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

namespace common {

std::string GetRechnerName()
{
    return platform::computerName();
}

std::string GetBenutzerName()
{
    return platform::userName();
}

// Accepts both separators, so a path written with backslashes is cut as well. For
// "x/A1.lor{PC1_meier}" the last component is "A1.lor{PC1_meier}", ".lor{" is found at 2 and the
// name is cut to 2 + 4 = 6 characters, "A1.lor"; the 4 keeps ".lor" and drops the brace.
std::string GetMassnahmeDateiname(std::string_view pfad)
{
    const std::size_t trenner = pfad.find_last_of("/\\");
    std::string name(trenner == std::string_view::npos ? pfad : pfad.substr(trenner + 1));
    if (const std::size_t lor = name.find(".lor{"); lor != std::string::npos)
        name.resize(lor + 4);
    return name;
}

std::string PruefeRuntimeOrdner()
{
    const auto ordner = platform::privateRuntimeFolder();
    if (ordner)
        return {};
    const platform::Error& fehler = ordner.error();
    std::fprintf(stderr, "lor: runtime folder %s refused: %s\n", fehler.path.c_str(), fehler.message.c_str());
    std::string grund;
    // EPERM and EACCES get separate sentences about owner and rights here, where FehlerGrund has
    // one sentence for both; a code without a case of its own falls back to FehlerGrund.
    switch (fehler.code) {
    case ELOOP:
        grund = "Er ist ein Verweis auf einen anderen Ort.";
        break;
    case EPERM:
        grund = cp1252<"Er gehört einem anderen Benutzer.">;
        break;
    case EACCES:
        grund = cp1252<"Andere Benutzer haben Zugriff darauf (erlaubt sind nur Rechte für den Besitzer).">;
        break;
    case ENOTDIR:
        grund = "Er ist kein Ordner.";
        break;
    default:
        grund = "Er kann nicht angelegt werden: " + FehlerGrund(fehler);
        break;
    }
    return "FEHLER:\nDer Ordner \"" + fehler.path +
           cp1252<"\", über den die Lor-Programme Nachrichten austauschen, ist nicht sicher.\n"> + grund +
           "\nDas Programm wird beendet.";
}

std::string GetRechnerBenutzerKennung()
{
    return "{" + GetRechnerName() + "_" + GetBenutzerName() + "}";
}

std::string ProtNrFuerAktennotizName()
{
    return "ProtNrFuerAktennotiz" + GetRechnerBenutzerKennung();
}

// An empty folder is the sign of failure, tested before the assignment so that the caller's text
// survives it.
bool GetProgrammPfad(std::string& pfad)
{
    const auto folder = platform::programFolder();
    if (folder.empty())
        return false;
    pfad = folder.string();
    return true;
}

// Twelve digits without separators, to the second: 3 May 2024, 14:07:09 gives "240503140709". Two
// calls within one second give the same text, which is why WriteZeitstempelDatei has to expect a
// taken name.
std::string GetTimestampCompact(const platform::Clock& clock)
{
    return platform::formatLocalTime(clock.now(), "%y%m%d%H%M%S");
}

std::string GetTimestamp(const platform::Clock& clock)
{
    return platform::formatLocalTime(clock.now(), "%Y-%m-%d %H:%M");
}

// The loop has no limit on its tries: it ends with a created file or with an error other than
// EEXIST, and a taken name is left behind only because the clock moves on. A clock passed in must
// therefore advance. With the default pause of 500 ms a name is formed about twice per second, so
// the wait for a new stamp is short.
bool WriteZeitstempelDatei(const std::filesystem::path& ordner, std::string_view extension, std::string& pfad,
                           std::string_view text, const platform::Clock& clock, std::chrono::milliseconds pause)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(ordner, ec))
        return false;
    const std::string bytes = platform::toTextMode(text);
    for (;;) {
        pfad = (ordner / (GetTimestampCompact(clock) + "." + std::string(extension))).string();
        // Only a look that spares a useless create; the exclusive create decides who gets the
        // name. If the look itself fails, exists returns false and the create then reports the
        // error that ends the loop.
        if (!std::filesystem::exists(pfad, ec)) {
            auto created = platform::createExclusive(pfad, bytes);
            if (created)
                return true;
            // Another writer took the name between our look and our create.
            if (created.error().code != EEXIST)
                return false;
        }
        std::this_thread::sleep_for(pause);
    }
}

std::string FehlerGrund(const platform::Error& fehler)
{
    switch (fehler.code) {
    case ENOENT:
        return kGrundNichtVorhanden;
    case EACCES:
    case EPERM:
        return kGrundKeineBerechtigung;
    case ENOSPC:
        return kGrundDatentraegerVoll;
    case EDQUOT:
        return cp1252<"Der zugeteilte Speicherplatz ist erschöpft.">;
    case EROFS:
        return kGrundSchreibgeschuetzt;
    case EIO:
        return cp1252<"Der Datenträger meldet einen Lese- oder Schreibfehler.">;
    case EEXIST:
        return "Eine Datei dieses Namens ist schon vorhanden.";
    case ENAMETOOLONG:
        return "Der Name ist zu lang.";
    case EISDIR:
        return kGrundOrdner;
    case EILSEQ:
        return kGrundBeschaedigt;
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Ordner.";
    case ELOOP:
        return "Der Name ist ein Verweis auf einen anderen Ort.";
    case EFBIG:
        return cp1252<"Die Datei würde zu groß.">;
    case EBUSY:
        return "Die Datei ist gerade von einem anderen Programm oder Arbeitsplatz gesperrt.";
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENOTCONN:
        return "Der Netzwerkordner ist nicht erreichbar.";
    // The name lookup gives null for numbers the C library does not know, such as codes the
    // programs define themselves; those fall through to the message the error carries.
    default:
        // A code of the system's own: its text, in the language the system speaks.
        if (fehler.code > 0 && ::strerrorname_np(fehler.code) != nullptr)
            return "Systemfehler " + std::to_string(fehler.code) + " (" + platform::errnoText(fehler.code) + ").";
        return fehler.message;
    }
}

bool IstEinfacherDateiname(std::string_view name)
{
    if (name.empty() || name.find("..") != std::string_view::npos || name == ".")
        return false;
    // The bytes are taken as unsigned: as signed char, the umlauts of Windows-1252 (0x80 and
    // above) would be negative, count as below 0x20 and be refused.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20)
            return false;
    }
    return true;
}

// The argument arrives in the system's encoding and is converted before it is joined with the
// Windows-1252 text around it.
std::string KeinUebergabeName(const std::string& argument)
{
    return "FEHLER:\n\"" + platform::nativeToCp1252(argument) +
           cp1252<"\" ist kein Name einer Übergabedatei im Laufzeitordner.">;
}

std::string MassnahmenFehlerGrund(int code)
{
    // Both codes must be caught before FehlerGrund, which has no case for ENOLCK and would answer
    // with the system's text.
    if (code == kFehlerBeschaedigt)
        return kGrundMassnahmendateiBeschaedigt;
    if (code == ENOLCK) // the measure lock was taken over while the file was written
        return cp1252<"Ein anderer Arbeitsplatz hat die Sperre der Maßnahmendatei übernommen.">;
    // Only the code is known here, so the error has no message: a code FehlerGrund cannot name
    // yields an empty text.
    return FehlerGrund(platform::Error{code, {}, {}});
}

std::string DateiNichtGeoeffnet(std::string_view name)
{
    return " Die Datei \"" + std::string(name) + cp1252<"\" konnte nicht geöffnet werden">;
}

std::string KatalogNichtGespeichert(const std::string& katalog, const platform::Error* fehler)
{
    return "Der " + katalog + " konnte nicht gespeichert werden!\n" +
           (fehler ? FehlerGrund(*fehler) : std::string(cp1252<"Er konnte beim Öffnen nicht gelesen werden.">));
}

std::string KatalogInzwischenGeaendert(const std::string& katalog)
{
    return "Der " + katalog +
           cp1252<" wurde inzwischen von einem anderen Programm geändert.\n"
                  "Ihre Änderung wurde nicht gespeichert; der Katalog wird neu eingelesen.">;
}

// The blank line belongs to the result, so a caller can append it without asking whether there is
// a reason.
std::string AktionsFehlerGrund(int antwort)
{
    const int code = SchreibfehlerCode(antwort);
    if (code == 0)
        return {};
    return "\n\nGrund: " + MassnahmenFehlerGrund(code);
}

// The opening bracket is part of the search, so "user" is not found inside a longer key. In
// "[computer=PC1][user=meier]" the run for "user" begins at 14, its value at 20, and the bracket
// at 25 ends it: "meier". A value cannot contain "]" itself.
std::string GetKlammerWert(std::string_view text, std::string_view key)
{
    const std::string needle = "[" + std::string(key) + "=";
    const auto at = text.find(needle);
    if (at == std::string_view::npos)
        return {};
    const auto start = text.find('=', at) + 1;
    const auto end = text.find(']', start);
    if (end == std::string_view::npos)
        return {};
    return std::string(text.substr(start, end - start));
}

// A readable file without the key gives true and an empty value, so callers that need the value
// must test both; on false the value keeps what it held before.
bool ReadKlammerWert(const std::filesystem::path& pfad, std::string_view key, std::string& wert)
{
    auto line = platform::readFirstLine(pfad, platform::Links::Refuse);
    if (!line)
        return false;
    wert = GetKlammerWert(line.value(), key);
    return true;
}

} // namespace common
