#pragma once

#include "measures/massnahme.h"
#include "platform/core/cp1252_literal.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

// The title commands of the overview without their windows: identifiers and names of new
// titles, the checks before a title is removed, and the moves of the title move dialog on a
// list of title entries ("ID|name|level|note" in tree order). Texts are Windows-1252.
namespace measures {

// The name a new title carries until it is renamed.
inline constexpr const char* kUnbenannterTitel = " <unbenannt>";

// The messages of the title commands.
inline constexpr const char* kTitelEntfernenCaption = "Titel entfernen";
inline constexpr const char* kTitelUmbenennenCaption = "Titel umbenennen";
inline constexpr const char* kMassnahmeNichtEntfernbar =
    cp1252<"Maßnahmen können nicht aus dem Programm heraus entfernt werden!">;
inline constexpr const char* kTitelHatProtokolle =
    "Der Titel kann nicht entfernt werden,\nda der Titel und/oder untergeordnete Titel noch Protokolle enthalten!";
inline constexpr const char* kTitelHatUntertitel =
    "Der Titel kann nicht entfernt werden, da noch untergeordnete Titel existieren!";
inline constexpr const char* kTitelEntfernenFrage = cp1252<"Wollen Sie den gewählten Titel wirklich entfernen?">;
inline constexpr const char* kMassnahmeUmbenennen =
    cp1252<"Den Namen der Maßnahme bitte über den Button \"Maßnahmedaten\" ändern!">;
inline constexpr const char* kUebersichtenSchliessen =
    cp1252<"Bitte vorher alle Protokollübersichten und Protokolle schließen!">;
inline constexpr const char* kZweiTitelNoetig = cp1252<"Mindestens 2 Titel sind nötig!">;

// The time stamp "%y%m%d%H%M%S" one second later (calendar arithmetic, no time zone); empty
// when the text is not such a time stamp.
std::string FolgeSekunde(const std::string& zeitstempel);
// The identifier of a new title: the time stamp, or while that is a title identifier of the
// measure already, the next free second.
std::string FreieTitelID(const CMassnahme& massnahme, std::string zeitstempel);
// A title name as stored: trimmed; "|" would shift the fields of the entry and becomes a blank.
std::string BereinigeTitelname(std::string_view name);
// Why the title cannot be removed (the message), or empty when it can.
std::string TitelEntfernenVerweigert(const CMassnahme& massnahme, const std::string& titelID);

// The entry list of the move dialog and its operations.
namespace titelbaum {

// The entries of the measure's titles, "%s|%s|%s|%s" of identifier, name, level and note.
std::vector<std::string> Eintraege(const CMassnahme& massnahme);
// Each move changes the list in place and gives the index at which the moved title stands
// now, or -1 (list unchanged) when there is nothing to do.
int MitGeschwisterDrueber(std::vector<std::string>& liste, int s);
int MitGeschwisterDrunter(std::vector<std::string>& liste, int s);
int EbeneHoeher(std::vector<std::string>& liste, int s);
int EbeneTiefer(std::vector<std::string>& liste, int s);
// The identifiers of the entries.
std::set<std::string> IDs(const std::vector<std::string>& liste);
// Whether the list holds exactly the identifiers given, each once.
bool GleicheTitel(const std::vector<std::string>& liste, const std::set<std::string>& ids);
// How the move list shows an entry: (level - 1) * 7 blanks, the middle dot and the name.
std::string Anzeige(const std::string& eintrag);

} // namespace titelbaum

} // namespace measures
