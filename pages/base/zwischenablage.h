#pragma once

#include "platform/core/cp1252_literal.h"
#include "platform/core/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The program's own clipboard: small text files "<name>.dza" in the folder "zwischenablage" of
// the program folder, through which a page hands measured values to a page of another protocol.
// Every line is a value in double quotes; the first holds the format version 1. Windows-1252.
namespace pages::base {

inline constexpr const char* kZwischenablageOrdner = "zwischenablage";
// What ZwischenablageMeldung says of a missing and of a short clipboard file.
inline constexpr const char* kZwischenablageLeer = "Keine Daten in der Zwischenablage gefunden!";
inline constexpr const char* kZwischenablageZuKurzMeldung =
    cp1252<"Fataler Fehler!\nDie Zwischenablagedatei enthält zuwenig Zeilen!">;
inline constexpr int kZwischenablageVersion = 1;

enum ZwischenablageErgebnis : int {
    kZwischenablageGeschrieben = 0,
    kZwischenablageGelesen = 1,
    kZwischenablageFehlt = 2,    // reading: no file; writing: the file could not be created
    kZwischenablageVersion2 = 3, // wrong format version
    kZwischenablageZuKurz = 4,   // fewer lines than the reader needs
};

// "<folder>/<name in lower case>.dza"; empty for a name with a path separator.
std::filesystem::path ZwischenablagePfad(const std::filesystem::path& ordner, const std::string& name);

// Line 1 becomes the version; every "." becomes "," except in the two exempt lines (-1 none).
// A file that could not be written in an existing folder gives its reason in fehler.
int WriteZwischenablageDatei(const std::filesystem::path& datei, std::vector<std::string>& zeilen, int ausnahme1 = -1,
                             int ausnahme2 = -1, platform::Error* fehler = nullptr);
// The lines without their quotes; the result as above (no message).
int ReadZwischenablageDatei(const std::filesystem::path& datei, int minZeilen, std::vector<std::string>& zeilen);

// A value as a clipboard line holds it, cleaned as the protocol stores a value ("|" and "@" as
// "#", braces as parentheses): the values of a line are joined by "|", and one typed into an edit
// that still has the focus when the copy command comes would split the value there and move
// every later value of the line into its neighbour's place on paste. Every line builder writes
// each value through it; the version line, a type code and the separators stay as they are.
std::string ZwischenablageWert(std::string_view wert);

// The message of a failed read (empty for a successful one).
std::string ZwischenablageMeldung(int ergebnis);

// Said, with the reason behind it, when the folder is there but the file could not be written.
inline constexpr const char* kZwischenablageNichtGeschrieben =
    "Die Messdaten konnten nicht in die Lor-Zwischenablage kopiert werden!\n";

} // namespace pages::base
