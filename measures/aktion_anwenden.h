#pragma once

#include "measures/massnahme.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RegistryStore;
}

// Applies a "protokoll_aktion" text that the protocol editor or a protocol overview sent: a new
// or changed protocol, deleted protocols, or protocols moved to another title. The overview is
// the only writer of measure files; this is where their protocols change. Texts are
// Windows-1252.
namespace measures {

struct AktionsOrdner {
    std::filesystem::path runtime; // side files of the other programs
    std::filesystem::path tmp;     // the log of received actions
};

struct AktionsErgebnis {
    // The text was a complete action (well-formed, root, measure, action and the elements the
    // action needs). Only then the list and the reference files are brought up to date.
    bool gelesen = false;
    // common::ProtokollAktionErgebnis: applied means every change of the action stands in the
    // measure file now.
    int ergebnis = 0;
    // The text for the protocol overviews, empty when nothing was applied: the received text, or
    // for a deletion or move of which only some identifiers were applied a text listing exactly
    // those. The overview forwards it after the measure lock was released.
    std::string weiterleiten;
    // The listed measure the action named, null when none: only its protocols can have changed.
    CMassnahme* massnahme = nullptr;
};

// The "protokoll_aktion" text of a deletion or move of these identifiers.
std::string BuildWeiterleitung(const std::string& massnahmeID, const std::string& aktion, const std::string& titelID,
                               const std::vector<std::string>& ids);

// The identifiers of a text of runs "[id]", up to the first empty one, in one pass. An empty run followed by
// further identifiers ends the list all the same (the protocol overviews read it so); ignoriert
// then counts the identifiers left out.
std::vector<std::string> ProtokollIDs(std::string_view text, int* ignoriert = nullptr);

// Logs a well-formed text as "last.xml" of the tmp folder, finds the measure by its run
// identifier among the given ones (the list's measures in list order) and applies the action
// to the measure file under its lock. A deletion or move of several protocols is one change;
// an identifier already deleted counts as deleted. A new protocol whose identifier another
// protocol carries is answered common::kAktionIDVergeben; a new protocol or a move to a title
// the measure file's title list does not hold (removed meanwhile) common::kAktionTitelFehlt.
AktionsErgebnis ApplyProtokollAktion(std::string_view text, const std::vector<CMassnahme*>& massnahmen,
                                     const AktionsOrdner& ordner, platform::RegistryStore& profil);

// Rewrites "bezugsProctor.[name]" and "bezugsPlattendruck.[name]" in the runtime folder for
// every measure, in the given order; a file that says what it would say already stays.
void WriteBezugsdateien(const std::vector<CMassnahme*>& massnahmen, const std::filesystem::path& runtimeOrdner);

// After an action applied to the measure: its reference files and its defaults file, which the
// action's reading of the measure file may have brought another workstation's defaults to (each
// written only when it changed).
void WriteSeitendateienNachAktion(const CMassnahme& massnahme, const std::filesystem::path& runtimeOrdner);

// Sets the time of the side files of the listed measures in the runtime folder ("protNrn.",
// "vorgabedaten.", "bezugsProctor.", "bezugsPlattendruck.") and of their runs' reservations
// ("<stamp>.lauf") to now. The start of the overview on any workstation deletes the runtime
// files not written for a day, and side files are written only when they change: a running
// overview confirms its own now and then, so that its editors keep finding them.
void BeruehreSeitendateien(const std::vector<CMassnahme*>& massnahmen, const std::filesystem::path& runtimeOrdner);

} // namespace measures
