#pragma once

#include "common/massnahmen_datei.h"
#include "common/massnahmen_uebergabe.h"
#include "platform/core/atomic_file.h"
#include "platform/core/result.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace common {
class CProtokoll;
}

namespace measures {

using common::CMassnahmenDatei;
using common::CProtokoll;

// The computer and user a working copy belongs to; injected so that tests can play two
// workstations on one data folder.
struct Workstation {
    std::string computer;
    std::string user;

    // "{" computer "_" user "}", appended to the measure file's name to name the working copy.
    std::string marker() const { return "{" + computer + "_" + user + "}"; }
    // This machine and login.
    static Workstation current();
};

// How the write-back replaces the measure file; tests inject failing file operations and a
// pause that does not sleep.
struct WriteBackSettings {
    platform::FileOps* ops = nullptr; // null: the real file system
    int attempts = 5;
    std::chrono::milliseconds pause{200};
    std::function<void(std::chrono::milliseconds)> sleep; // empty: std::this_thread::sleep_for
};

// One construction measure in the overview: metadata, title list, defaults and the owned
// protocols, read from the record file it works on (the workstation's working copy, or the
// measure file itself for a measure created in this run) and written back record by record.
// All texts are Windows-1252.
class CMassnahme {
public:
    // The 13 metadata elements in the order in which they are written and read.
    static const std::vector<std::string>& MetadatenNamen();

    explicit CMassnahme(Workstation workstation = Workstation::current());
    virtual ~CMassnahme();
    CMassnahme(const CMassnahme&) = delete;
    CMassnahme& operator=(const CMassnahme&) = delete;

    // The run identifier; the creator sets it before opening.
    void SetLaufID(const std::string& laufID) { m_strLaufID = laufID; }
    const std::string& GetLaufID() const { return m_strLaufID; }
    void SetWriteBackSettings(WriteBackSettings settings) { m_writeBack = std::move(settings); }
    const WriteBackSettings& GetWriteBackSettings() const { return m_writeBack; }
    const Workstation& GetWorkstation() const { return m_workstation; }

    // --- measure file --------------------------------------------------------------------
    bool Open(const std::string& path);
    // A measure just created by the overview: opens folder "/" map["dateiname"] and empties
    // the title list. Always true.
    bool OpenNeu(const std::map<std::string, std::string>& parameter, const std::string& folder);
    bool Load(const std::map<std::string, std::string>& parameter, const std::string& folder)
    {
        return OpenNeu(parameter, folder);
    }
    bool Parse();
    // New type-2, -3 and -6 records. False when the record file could not be written.
    bool WriteMetadaten();
    bool WriteTitelListe();
    bool WriteTitelliste() { return WriteTitelListe(); }
    bool WriteVorgabedaten();

    std::string GetMetadatum(const std::string& name) const;
    void SetMetadatum(const std::string& name, const std::string& text);
    bool IsNotizGeaendert() const;
    std::string GetVorgabe(const std::string& key) const;
    void SetVorgabe(const std::string& key, const std::string& text);
    const std::map<std::string, std::string>& GetVorgaben() const { return m_vorgaben; }
    const std::string& GetPfad() const { return m_strPfad; }
    const std::string& GetDateipfad() const { return m_strPfad; }
    // The measure file's own name, without folder and without the workstation marker.
    std::string GetDateiname() const;
    void GetProtokollNummern(std::vector<std::string>& nummern) const;

    int GetProtokollCount() const { return static_cast<int>(m_protokolle.size()); }
    const CProtokoll& GetProtokoll(int index) const { return *m_protokolle.at(index); }
    const CMassnahmenDatei& GetDatei() const { return m_datei; }

    // --- protocol changes and write-back ------------------------------------------------------
    // Stores a new protocol. On success the measure owns it; when nothing could be stored the
    // result is false and the protocol is freed here (the caller never frees it).
    bool AddProtokoll(std::unique_ptr<CProtokoll> protokoll);
    bool ReplaceProtokoll(const std::string& id, const CProtokoll& empfangen);
    bool DeleteProtokoll(const std::string& id);
    bool SetProtokollTitel(const std::string& id, const std::string& titelID);
    // Writes the title list when it was changed, then writes the working copy back over the
    // measure file (atomically). False when the write-back was due and failed; the working
    // copy then keeps its changes and HasPendingChanges() stays true.
    bool CommitWorkingCopy();
    // The same with the reason of a failure.
    platform::Result<void> CommitWorkingCopyResult();
    // The working copy holds changes that are not yet in the measure file; the overview must
    // not replace it by a fresh copy of the measure file then.
    bool HasPendingChanges() const { return m_bAenderungenOffen; }
    // The measure file that the write-back replaces: the path without the workstation marker.
    std::string GetZielPfad() const;

    // --- title list ----------------------------------------------------------------------------
    int GetTitelCount() const { return static_cast<int>(m_titel.size()); }
    const std::vector<std::string>& GetTitelListe() const { return m_titel; }
    void GetTitel(int index, std::string& id, std::string& name, std::string& level, std::string& notiz) const;
    bool FindTitel(const std::string& id, std::string& name, std::string& level, std::string& notiz) const;
    bool GetTitel(const std::string& id, std::string& name, std::string& level, std::string& notiz) const
    {
        return FindTitel(id, name, level, notiz);
    }
    void InsertTitel(const std::string& parentID, const std::string& id, const std::string& name,
                     const std::string& level, const std::string& notiz);
    void SetTitel(const std::string& id, const std::string& name, const std::string& level, const std::string& notiz);
    void SetTitelListe(const std::vector<std::string>& eintraege);
    void SetTitelliste(const std::vector<std::string>& eintraege) { SetTitelListe(eintraege); }
    bool RemoveTitel(const std::string& id);
    bool GetUntertitel(const std::string& id, std::vector<std::string>& ids) const;
    void GetTitelPfad(const std::string& id, std::vector<std::string>& namen) const;
    int CountProtokolle(const std::string& titelID) const;
    int CountProtokolleUnterTitel(const std::string& titelID) const;
    int CountProtokolleRekursiv(const std::string& titelID) const { return CountProtokolleUnterTitel(titelID); }
    void BuildBaumlinien();
    std::string GetBaumlinien(int index) const;
    void SetTitelGeaendert(bool geaendert) { m_bTitelGeaendert = geaendert; }
    bool IsTitelGeaendert() const { return m_bTitelGeaendert; }

    // --- documents and side files ----------------------------------------------------------
    // What the hand-over to the protocol overview carries for the title (and the titles below it
    // unless nurGewaehlterTitel), read from the working copy this object works on.
    common::MassnahmenUebergabe GetUebersicht(const std::string& titelID, bool nurGewaehlterTitel) const;
    // That hand-over's document, without XML declaration.
    void WriteUebersichtXml(std::string& out, const std::string& titelID, bool nurGewaehlterTitel) const;
    std::string WriteUebersichtXml(const std::string& titelID, bool nurGewaehlterTitel) const
    {
        std::string out;
        WriteUebersichtXml(out, titelID, nurGewaehlterTitel);
        return out;
    }
    // Side files; false when the file could not be written (the old file then stays).
    bool WriteVorgabedatenDatei(const std::string& path) const;
    bool WriteBezugsdatei(int art, const std::string& path) const;

private:
    CProtokoll* FindProtokoll(const std::string& id) const;
    bool SchreibeSatz(int typ, const std::string& text);
    bool OeffneSchreibend();
    void SchliesseSchreibend();

    Workstation m_workstation;
    WriteBackSettings m_writeBack;
    std::string m_strLaufID;
    bool m_bTitelGeaendert = false;
    bool m_bGeschrieben = false; // the record file was opened for writing since opening
    bool m_bAenderungenOffen = false;
    CMassnahmenDatei m_datei;
    std::string m_strNotizGeladen;
    std::string m_strPfad;
    std::map<std::string, std::string> m_vorgaben;
    std::map<std::string, std::string> m_metadaten;
    std::vector<std::string> m_titel;
    std::vector<std::string> m_baumlinien;
    std::vector<std::unique_ptr<CProtokoll>> m_protokolle;
};

} // namespace measures
