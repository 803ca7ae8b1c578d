#pragma once

#include "common/master_data_file.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The records the record dialogs of the master-data tables write: fields separated by "|", field
// 0 the record number "999" for every record a dialog wrote (Windows-1252).
namespace masterdata {

using common::CleanFeld;

// "999|", then every field cleaned and followed by "|", then every "|" at the end removed.
std::string BaueDatensatz(const std::vector<std::string>& felder);

// Proctor moulds: ten data fields (name, d1, h1, drop height, rammer mass, layers, blows,
// largest grain, largest oversize share, mould mass), three empty ones and the form index.
inline constexpr int kProctorFelder = 10;
// The standard values of fields 2 to 9 for the forms A, B and C.
const std::array<std::string, 8>& ProctorFormWerte(int form);
// d1 and h1 with one decimal, the drop height without decimals (fields 2 to 4, index 1 to 3).
void NormalisiereProctorMasse(std::array<std::string, kProctorFelder>& felder);
// "999|", the ten cleaned fields each followed by "|", then "|||" and the form index.
std::string BaueProctorSatz(const std::array<std::string, kProctorFelder>& felder, int form);

// The binder factor lies between 0.1 and 1.500001 (both included); empty counts as 0.
bool BindemittelFaktorZulaessig(const std::string& faktor);

// Footers: four texts joined by "µ" in field 1, the font (0 Arial, 1 Courier) in field 2. The
// texts lose the characters that would split or cut the record: "[" becomes "(", "]" ")",
// "|" ";" and "µ" a blank, and so does a line end; "@" and blanks stay.
std::string BereinigeFusstext(std::string text);
std::string BaueFusstextSatz(const std::array<std::string, 4>& texte, int schrift);
// The four texts of a footer record (missing ones empty) and its font.
std::array<std::string, 4> FusstextTexte(const std::string& datensatz);
int FusstextSchrift(const std::string& datensatz);
// Field 1 with every "µ" shown as "/".
std::string FusstextAnzeige(const std::string& datensatz);
// Field 2 as the list shows it: "Arial" for "0", otherwise "Courier".
std::string FusstextFont(const std::string& datensatz);

// Regulation names: "999|name|remark|flag", nothing trimmed at the end.
std::string BaueVorschriftSatz(const std::string& name, const std::string& bemerkung, bool vorgabe);
// The record rewritten without the default flag.
std::string VorschriftOhneVorgabe(const std::string& datensatz);
// The copy of a regulation-name record never carries the default flag.
std::string VorschriftKopie(const std::string& datensatz);
bool IstVorgabe(const std::string& datensatz);
// The built-in default name of a test type; empty for types without one.
std::string VorschriftVorgabeName(const std::string& pruefart);
// The list file of a test type's regulation names.
std::string VorschriftenDateiname(const std::string& pruefart);
// The list of a test type in the folder; when there is none yet it is created with the one
// record "999", the built-in default name, "Standard", "1". A list that cannot be created is
// not reported here: the editor then reports that it cannot open it.
std::filesystem::path LegeVorschriftenListeAn(const std::filesystem::path& dbOrdner, const std::string& pruefart);

} // namespace masterdata
