#pragma once

#include "platform/core/clock.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/result.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

// Names of the workstation and the user, the program folder, the time stamps that name
// hand-over and lock files, and the readers of the [key=value] runs of lock files.
namespace common {

std::string GetRechnerName();
std::string GetBenutzerName();
// "{" computer "_" user "}": names a workstation's working copy of a measure file.
std::string GetRechnerBenutzerKennung();
// The runtime file of the protocol numbers the browser remembered for a file note:
// "ProtNrFuerAktennotiz" followed by the workstation's marker, so that a note takes only the
// numbers remembered at its own desk.
std::string ProtNrFuerAktennotizName();
// The opening of the messages on these numbers, before their count: the browser's after it
// remembered them, the file note's question before it takes them.
inline constexpr const char* kAnzahlGemerkt = "Anzahl der sich gemerkten Protokollnummern: ";
// The measure file name of a working-copy path: the last path component cut behind the first
// ".lor" that is followed by "{" (the whole component when there is none).
std::string GetMassnahmeDateiname(std::string_view pfad);
// Folder of the running program without trailing separator; false, text untouched, when it
// cannot be read.
bool GetProgrammPfad(std::string& pfad);

// Checks the private runtime folder through which the three programs talk (the sockets and
// window records of platform::privateRuntimeFolder). Empty when it is safe; otherwise the text
// that ends the start (also written to standard error): a folder another user owns or may
// enter, or a link, would let that user read or steer what the programs send each other.
std::string PruefeRuntimeOrdner();

// Reasons FehlerGrund and MassnahmenFehlerGrund give.
inline constexpr const char* kGrundNichtVorhanden = "Die Datei oder der Ordner ist nicht vorhanden.";
inline constexpr const char* kGrundKeineBerechtigung = "Die Berechtigung fehlt.";
inline constexpr const char* kGrundDatentraegerVoll = cp1252<"Der Datenträger ist voll.">;
inline constexpr const char* kGrundSchreibgeschuetzt = cp1252<"Der Datenträger ist schreibgeschützt.">;
inline constexpr const char* kGrundOrdner = "Der Name ist der eines Ordners.";
inline constexpr const char* kGrundBeschaedigt = cp1252<"Der Inhalt der Datei ist beschädigt.">;
inline constexpr const char* kGrundMassnahmendateiBeschaedigt = cp1252<"Die Maßnahmendatei ist beschädigt.">;

// Why a file operation failed, in German for the user's message (the error's own text is the
// platform's English, for logs): one sentence by the error code, the system's text only for a
// code without one.
std::string FehlerGrund(const platform::Error& fehler);
// A name that stays inside its folder (a hand-over argument, a protocol identifier used as a lock
// file's name): not empty, not ".", no "..", no folder separator, no control byte.
bool IstEinfacherDateiname(std::string_view name);
// The message that ends a start whose argument is no such name of a hand-over file.
std::string KeinUebergabeName(const std::string& argument);
// " Die Datei "<name>" konnte nicht geöffnet werden": a file the programs read that could not be
// opened, by its name (where the message ends in "!", the caller adds it).
std::string DateiNichtGeoeffnet(std::string_view name);
// "Der <katalog> konnte nicht gespeichert werden!" and why: the write's error, or (no error given)
// that the file could not be read when the editor opened, so it is never written over.
std::string KatalogNichtGespeichert(const std::string& katalog, const platform::Error* fehler);
// "Der <katalog> wurde inzwischen von einem anderen Programm geändert." and that the change made
// here was not saved: the catalogue editors' refusal to write over another program's save.
std::string KatalogInzwischenGeaendert(const std::string& katalog);
// Why a measure file could not be changed: FehlerGrund, and for a damaged measure file or a
// measure lock taken over during the write a sentence of their own.
std::string MassnahmenFehlerGrund(int code);
// The reason the overview program gave for a protocol action it could not write (an answer of
// protokoll_aktion.h), as a paragraph to add to the sender's message; empty when it gave none.
std::string AktionsFehlerGrund(int antwort);

// "%y%m%d%H%M%S" and "%Y-%m-%d %H:%M" of the current local time.
std::string GetTimestampCompact(const platform::Clock& clock = platform::systemClock());
std::string GetTimestamp(const platform::Clock& clock = platform::systemClock());

// Writes the text (text mode) into a new file "<folder>/<time stamp>.<extension>". While the
// name is taken it waits and forms the name again from the new time. The file is created
// exclusively, so two writers on a shared folder never share a name. False when the folder is
// missing or the file cannot be written; pfad holds the last name formed.
bool WriteZeitstempelDatei(const std::filesystem::path& ordner, std::string_view extension, std::string& pfad,
                           std::string_view text, const platform::Clock& clock = platform::systemClock(),
                           std::chrono::milliseconds pause = std::chrono::milliseconds(500));

// The value of the first "[key=value]" run of the key; empty when absent or unterminated.
std::string GetKlammerWert(std::string_view text, std::string_view key);
// GetKlammerWert of the first line of a lock file; false only when the file cannot be read (a
// link or anything but a plain file is not read).
bool ReadKlammerWert(const std::filesystem::path& pfad, std::string_view key, std::string& wert);

} // namespace common
