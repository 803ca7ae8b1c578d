#include "browser/uebersicht_lock.h"

#include "browser/protokolle.h"
#include "common/lock_line.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"

#include <set>
#include <sys/stat.h>
#include <system_error>

namespace browser {

common::SperrRuns UebersichtLockRuns(const CProtokolle& protokolle, const LockAngaben& angaben)
{
    return {
        {"obersterTitelID", common::GetToken(protokolle.GetErstenGewaehltenTitel(), '|', 0)},
        {"massnahmeID", protokolle.GetMassnahmeninfo("massnahme_ID")},
        {"text1",
         protokolle.GetMassnahmeninfo("massnahme_bezeichnung") + protokolle.GetMassnahmeninfo("massnahme_pfad")},
        {"computer", angaben.rechner},
        {"user", angaben.benutzer},
        {"m_nThreadID", angaben.threadID},
        {"timestamp", angaben.zeitpunkt},
        {"massnahmeDateiname", GetMassnahmeDateiname(protokolle.GetMassnahmeninfo("massnahme_dateipfad"))},
    };
}

std::string BuildUebersichtLockZeile(const CProtokolle& protokolle, const LockAngaben& angaben)
{
    return common::buildLockLine(UebersichtLockRuns(protokolle, angaben));
}

UebersichtLock WriteUebersichtLockDatei(const std::filesystem::path& lockOrdner, const common::SperrRuns& runs,
                                        const platform::Clock& clock)
{
    UebersichtLock lock;
    std::error_code ec;
    if (!std::filesystem::is_directory(lockOrdner, ec))
        return lock;
    const std::string endung = "." + std::string(kUebersichtLockEndung);
    // A name another browser took in the same second moves on to the next second.
    const auto naechste = [&](const std::string& name) {
        return common::naechsteSekunde(name.substr(0, name.size() - endung.size())) + endung;
    };
    const std::string erster = common::GetTimestampCompact(clock) + endung;
    auto r = common::reserviereID(lockOrdner, erster, naechste, [&](const std::string&) { return runs; });
    if (!r) {
        lock.pfad = (lockOrdner / erster).string();
        return lock;
    }
    lock.pfad = (lockOrdner / r.value().id).string();
    lock.sperre = std::move(r.value().sperre);
    return lock;
}

ProtokollLocks ScanProtokollLocks(const std::filesystem::path& lockOrdner, std::string_view rechner)
{
    ProtokollLocks locks;
    const std::filesystem::path ordner = lockOrdner / "p";
    const common::SperrKennung& ich = common::SperrKennung::dieserProzess();
    for (const std::string& name : platform::findFiles(ordner, "*.")) {
        // One read per lock file: its computer and, for this machine, whether its holder still runs.
        const common::SperrInhaber inhaber = common::leseSperre(ordner / name);
        const bool woanders = !rechner.empty() && !common::lockValueEquals(inhaber.computer(), rechner);
        // An editor of this machine that ended abnormally left its lock behind, or one that runs
        // gave it up (its time set back): the protocol is in use nowhere, as opening and the
        // commands already treat it.
        if (!woanders && common::istVonDieserMaschine(inhaber, ich) &&
            !common::programmSperreStehtNoch(ordner / name, inhaber))
            continue;
        locks.offen.push_back(name);
        if (woanders)
            locks.woanders.push_back(name);
    }
    return locks;
}

bool ProtokollNochGesperrt(const std::filesystem::path& lockOrdner, const std::string& protokollID)
{
    if (!common::IstEinfacherDateiname(protokollID))
        return true;
    // Another machine's lock ages out. Were it held until its file is gone, a workstation whose
    // editor ended abnormally would keep the protocol from every other workstation for good: the
    // open command starts no editor for a protocol in use, so none could take the lock over.
    return common::programmSperreStehtNoch(lockOrdner / "p" / protokollID);
}

std::vector<std::string> EigeneProtokollLocks(const std::filesystem::path& lockOrdner, std::string_view uebersichtID)
{
    const std::string schluessel = "[protuebID=" + common::cleanLockValue(uebersichtID) + "]";
    std::vector<std::string> zeilen;
    const std::filesystem::path ordner = lockOrdner / "p";
    for (const std::string& name : platform::findFiles(ordner, "*.")) {
        auto zeile = platform::readFirstLine(ordner / name, platform::Links::Refuse);
        // An editor that ended abnormally left its lock: there is nothing to close.
        if (zeile && zeile.value().find(schluessel) != std::string::npos && common::sperreStehtNoch(ordner / name))
            zeilen.push_back(zeile.value());
    }
    return zeilen;
}

std::string BracketedIDs(const std::vector<std::string>& lockZeilen)
{
    std::string ids;
    for (const std::string& zeile : lockZeilen)
        ids += "[" + common::GetKlammerWert(zeile, "ID") + "]";
    return ids;
}

} // namespace browser
