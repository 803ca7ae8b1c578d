#pragma once

#include "measures/massnahme.h"
#include "platform/core/cp1252_literal.h"

#include <filesystem>
#include <map>
#include <string>

// The checks the overview makes against the lock files of the shared lock folder before it
// changes the structure of measures and titles or opens a measure in a protocol overview.
// They read the folder afresh on every call and keep no state. Texts are Windows-1252.
namespace measures {

// The heads of the two refusals; the holders follow.
inline constexpr const char* kAndereLorProgramme =
    cp1252<"Für diese Aktion darf netzwerkweit kein weiteres Lor-Programm laufen.\nVersuchen Sie es später "
           "nochmal!\n\n\nAuf folgenden Rechnern läuft Lor zur Zeit:\n">;
inline constexpr const char* kMassnahmeAnderswoInArbeit =
    cp1252<"Die Maßnahme wird zur Zeit von einem anderen Rechner aus bearbeitet.\n\nVersuchen Sie es später "
           "nochmal!\n\n\n\nInfos zum Rechner, der gerade die Maßnahme bearbeitet:\nRechner:    ">;

// True when no main lock of another overview program lies in the lock folder. Otherwise false,
// and meldung holds the refusal listing every other holder (computer, user, since when).
bool CheckMainLocks(const std::filesystem::path& lockOrdner, const Workstation& workstation, std::string& meldung);

// True when the measure file (its name in the measure folder) may be opened here. False, with the
// refusal naming the holder in meldung, when a protocol overview of another computer or user
// shows it.
bool CheckMassnahmeGesperrt(const std::filesystem::path& lockOrdner, const std::string& dateiname,
                            const Workstation& workstation, std::string& meldung);

// True when a running protocol overview shows the measure (run identifier) under the top title;
// threadID then holds the identifier that overview answers to.
bool FindeProtokollUebersicht(const std::filesystem::path& lockOrdner, const std::string& massnahmeID,
                              const std::string& obersterTitelID, std::string& threadID);

// True when any protocol overview or any protocol editor (on any computer, this one included)
// names the measure: its working copy is being read and must stay as it is.
bool IsMassnahmeInBearbeitung(const std::filesystem::path& lockOrdner, const std::string& massnahmeID);

// The run identifiers that running protocol overviews and editors of this workstation (this
// machine, computer and user) name, by measure file name as lock lines hold it (cleaned of
// brackets, common::cleanLockValue). An overview program that ended
// abnormally leaves them running with identifiers of its own run; the next start gives each
// measure back the identifier its windows know, so that their saves, moves and deletions still
// reach it and the measure counts as in work. A file named with two identifiers keeps the later
// one; an identifier named for two files is left out.
std::map<std::string, std::string> LaufIDsLaufenderFenster(const std::filesystem::path& lockOrdner,
                                                           const Workstation& workstation);

} // namespace measures
