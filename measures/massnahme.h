#pragma once

#include "common/massnahmen_datei.h"
#include "common/massnahmen_uebergabe.h"
#include "common/sperrdatei.h"
#include "common/workstation.h"
#include "measures/massnahmen_aenderung.h"
#include "platform/core/atomic_file.h"
#include "platform/core/result.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace common {
class CProtokoll;
}

namespace measures {

// The checksum, stored when a working copy was written, of the bytes written: "crc length" of the
// measure file the copy was taken from. Removed whenever the copy is written to, so a copy whose
// stored checksum matches the measure file holds exactly its bytes.
inline std::string ArbeitskopiePruefsummenPfad(const std::string& kopie)
{
    return kopie + ".pruefsumme";
}

// The identifier, name, level and note of a title entry "ID|name|level|note". The note is the
// rest of the entry, any "|" it holds included (identifier, name and level hold none); missing
// items are empty. The one reader of title entries.
std::array<std::string, 4> TitelTeile(const std::string& eintrag);
// A title entry of its parts (TitelTeile's reverse).
std::string TitelEintrag(const std::array<std::string, 4>& teile);
// The level of a title entry; 0 when it is not a number.
int TitelEbene(const std::string& eintrag);

class MassnahmenBild;
struct GeleseneSaetze;
using common::CMassnahmenDatei;
using common::CProtokoll;

using common::Workstation;

// How changes reach the measure file: the lock folder and the lock's intervals, and the file
// operations of the atomic replace (tests put failing ones in).
struct WriteBackSettings {
    platform::FileOps* ops = nullptr; // null: the real file system
    std::filesystem::path lockOrdner; // empty: see SchreibUmgebung
    common::SperrZeiten zeiten = common::sperrZeiten();
};

// The answer to a new protocol: it was stored (or the same protocol stood there already), it was
// not stored, or its identifier belongs to another protocol of the measure.
// TitelFehlt: the protocol names a title that the measure file's title list does not hold (removed
// meanwhile); it would be filed where no list shows it, so nothing is written.
enum class NeuanlageErgebnis { Gespeichert, NichtGespeichert, IDVergeben, TitelFehlt, NummerVergeben };

// One construction measure in the overview: metadata, title list, defaults and the owned
// protocols, read from the workstation's working copy of the measure file (or from the measure
// file itself for a measure created in this run). Every change is applied at once to the
// measure file as it is now, under its lock, field by field (see massnahmen_aenderung.h), and
// appended to the working copy, which the protocol overviews of this workstation read. A change
// of the overview's own (a note, a title, the measure data, the defaults) that cannot be written
// is kept in the working copy with a note of its fields and written again with the next change
// or at the next start. All texts are Windows-1252.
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
    // The same for a file whose bytes were just read whole (at the start, when its checksum was
    // taken): the records are indexed from those bytes, the file is not read again. The bytes
    // must be what the file at path holds.
    bool OpenGelesen(const std::string& path, std::string_view bytes);
    // A measure just created by the overview: opens folder "/" map["dateiname"] and empties
    // the title list. Always true.
    bool OpenNeu(const std::map<std::string, std::string>& parameter, const std::string& folder);
    bool Load(const std::map<std::string, std::string>& parameter, const std::string& folder)
    {
        return OpenNeu(parameter, folder);
    }
    bool Parse();
    // Whether Open or OpenGelesen read the file as a measure: false when its metadata or title
    // record is there but cannot be read, or when it holds no record at all. A file merely
    // without such a record is read (an empty row under its run identifier).
    bool IstLesbar() const { return m_lesbar; }
    // New type-2, -3 and -6 records. False when the record file could not be written.
    bool WriteMetadaten();
    bool WriteTitelListe();
    bool WriteVorgabedaten();
    // The metadata, the title list and the defaults as held here each fit into one record.
    bool SaetzePassen() const;

    std::string GetMetadatum(const std::string& name) const;
    // The metadatum "ID" without a look-up (an action is matched against every measure listed).
    const std::string& GetMetadatumID() const { return m_id; }
    void SetMetadatum(const std::string& name, const std::string& text);
    bool IsNotizGeaendert() const;
    std::string GetVorgabe(const std::string& key) const;
    void SetVorgabe(const std::string& key, const std::string& text);
    const std::map<std::string, std::string>& GetVorgaben() const { return m_vorgaben; }
    // Whole sets, to take back a change tried in memory only.
    const std::map<std::string, std::string>& GetMetadatenAlle() const { return m_metadaten; }
    void SetMetadatenAlle(std::map<std::string, std::string> werte)
    {
        m_metadaten = std::move(werte);
        merkeID();
    }
    void SetVorgabenAlle(std::map<std::string, std::string> werte) { m_vorgaben = std::move(werte); }
    const std::string& GetPfad() const { return m_strPfad; }
    const std::string& GetDateipfad() const { return m_strPfad; }
    // The measure file's own name, without folder and without the workstation marker.
    std::string GetDateiname() const;
    void GetProtokollNummern(std::vector<std::string>& nummern) const;

    int GetProtokollCount() const { return static_cast<int>(m_protokolle.size()); }
    const CProtokoll& GetProtokoll(int index) const { return *m_protokolle.at(index); }
    const CMassnahmenDatei& GetDatei() const { return m_datei; }

    // --- protocol changes -------------------------------------------------------------------
    // Each is applied to the measure file under its lock; memory and working copy change only
    // after the write succeeded.
    // A new protocol: appended when its identifier is not in the measure file; nothing written
    // when the same protocol (byte for byte as written by the protocol record) stands there, and
    // IDVergeben when another protocol carries the identifier, NummerVergeben (nothing written) when
    // another protocol carries its protocol number (saved meanwhile on another workstation).
    NeuanlageErgebnis NeuanlageAnwenden(std::unique_ptr<CProtokoll> protokoll);
    // The same as a flag: stored, or already there.
    bool AddProtokoll(std::unique_ptr<CProtokoll> protokoll);
    // The received protocol's data, rows and sub-type code into the protocol of that identifier as
    // the measure file holds it now (which keeps its version, identifier, title and test type).
    // A new protocol number that another protocol carries is not taken (nummerVergeben set,
    // nothing written); a number kept as it was is never refused.
    bool ReplaceProtokoll(const std::string& id, const CProtokoll& empfangen, bool* nummerVergeben = nullptr);
    // Why the last change of the measure file failed: none when it was written, or when there
    // was nothing to write.
    const std::optional<platform::Error>& LetzterSchreibfehler() const { return m_schreibfehler; }
    // Deletes the protocols; an identifier the measure file no longer holds counts as deleted.
    // The identifiers deleted (all of them), or nothing when the measure file was not written.
    std::optional<std::vector<std::string>> LoescheProtokolle(const std::vector<std::string>& ids);
    bool DeleteProtokoll(const std::string& id) { return LoescheProtokolle({id}).has_value(); }
    // Moves the protocols to the title; the identifiers moved (those the measure file holds), or
    // nothing when it was not written. A title that the measure file's title list does not hold
    // takes no protocol: none is moved, and titelFehlt is set.
    std::optional<std::vector<std::string>>
    VerschiebeProtokolle(const std::vector<std::string>& ids, const std::string& titelID, bool* titelFehlt = nullptr);
    bool SetProtokollTitel(const std::string& id, const std::string& titelID)
    {
        const auto r = VerschiebeProtokolle({id}, titelID);
        return r && r->size() == 1;
    }

    // --- the overview's own changes ------------------------------------------------------------
    // Writes what this object holds of the metadata, title list and defaults and differs from the
    // measure file as last seen (or is noted as not yet written) into the measure file, field by
    // field: the changed metadata elements, the changed items of a title entry (a title added,
    // removed or moved as a whole), the changed defaults. Other workstations' changes to other
    // fields stay. kFehlerSperre and the other errors of AendereMassnahmenDatei when it could not
    // be written; the fields then stay noted in the working copy and go with the next change.
    platform::Result<void> CommitWorkingCopyResult();
    bool CommitWorkingCopy() { return CommitWorkingCopyResult().ok(); }
    // Takes the metadata, title list and defaults the measure file holds now (another
    // workstation may have written them since this object last saw it), so that what is shown
    // for editing is not older than the file; own fields not yet written go with it. The errors
    // of CommitWorkingCopyResult; this object then keeps what it held.
    platform::Result<void> HoleStand();
    // Fields changed here that the measure file does not hold yet.
    bool HasPendingChanges() const { return !OffeneFelder().empty(); }
    // Whether those fields stand in the working copy and in its note of them, so that the next
    // start writes them; false while they could not be put there (a full disk), when they live
    // in memory only.
    bool AenderungenGesichert() const { return m_felderGesichert; }
    std::set<std::string> OffeneFelder() const;
    // The measure file: the path without the workstation marker.
    std::string GetZielPfad() const;
    // Works on a working copy (and not on the measure file itself).
    bool HatArbeitskopie() const { return GetZielPfad() != m_strPfad; }
    // The note of the fields not yet written, beside the working copy.
    std::string GetOffenPfad() const { return m_strPfad + ".offen"; }
    // The checksum of the measure file the working copy was written from, beside the copy.
    std::string GetPruefsummenPfad() const { return ArbeitskopiePruefsummenPfad(m_strPfad); }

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
    // The reference file is one for every workstation (named by the measure file): once this
    // object has changed the measure file, where other workstations save too, its protocols are
    // taken from the measure file as it stands, and the file is written again when the measure
    // file was replaced meanwhile. While the measure file cannot be read, an existing reference
    // file stays (false). Kinds 1 (Proctor) and 5 (plate load); another kind gets an empty file.
    bool WriteBezugsdatei(int art, const std::string& path) const;
    // Several at once, the measure file read once for all of them; false when one was not written.
    bool WriteBezugsdateien(const std::vector<std::pair<int, std::string>>& dateien) const;
    // The measure file's stand taken before this object's protocols were read from it: once the
    // file stands otherwise (another workstation saved while the overview loaded), the reference
    // files are taken from the measure file too. protokolleAusDatei: the protocols were read from
    // the measure file's own bytes (not from a working copy kept with changes of its own), so that
    // while the file stands so, its reference lines are those of this object's protocols.
    void SetGelesenerZustand(const std::optional<DateiZustand>& stand, bool protokolleAusDatei = false)
    {
        m_gelesenerZustand = stand;
        m_protokolleWieDatei = protokolleAusDatei;
    }

private:
    bool ParseTexte(GeleseneSaetze& saetze);
    CProtokoll* FindProtokoll(const std::string& id) const;
    bool SchreibeSatz(int typ, const std::string& text);
    // nurAbbild: what is written mirrors what the measure file holds already.
    bool OeffneSchreibend(bool nurAbbild = false);
    void SchliesseSchreibend();
    // Applies a change (may be empty) together with every own field not yet written, under the
    // measure lock; afterwards this object takes the measure file's metadata, titles and
    // defaults as its basis.
    platform::Result<void> Anwenden(const std::function<bool(MassnahmenBild&)>& aenderung);
    // unlesbar: the file's metadata or title record, which the fields change, cannot be read;
    // nothing is changed then.
    bool WendeFelderAn(MassnahmenBild& bild, const std::set<std::string>& felder, bool& unlesbar) const;
    bool SichereFelder(const std::set<std::string>& felder);
    void UebernimmStand(const std::string& metadaten, const std::string& titel, const std::string& vorgaben);
    void MerkeBasis();
    void LadeOffeneFelder();
    void LadeDateiNeu();
    void KopieProtokolle(const std::vector<const CProtokoll*>& protokolle);

    Workstation m_workstation;
    WriteBackSettings m_writeBack;
    std::string m_strLaufID;
    bool m_bTitelGeaendert = false;
    CMassnahmenDatei m_datei;
    std::string m_strNotizGeladen;
    std::string m_strPfad;
    std::map<std::string, std::string> m_vorgaben;
    std::map<std::string, std::string> m_metadaten;
    std::string m_id; // m_metadaten["ID"], kept by SetMetadatum and merkeID()
    void merkeID();
    std::vector<std::string> m_titel;
    std::vector<std::string> m_baumlinien;
    std::vector<std::unique_ptr<CProtokoll>> m_protokolle;
    // Protocols per title identifier, counted once after each change of the protocols (the list
    // asks for every measure after every action).
    const std::unordered_map<std::string, int>& AnzahlJeTitel() const;
    void ProtokolleGeaendert() { m_anzahlGueltig = false; }
    mutable std::unordered_map<std::string, int> m_anzahlJeTitel;
    mutable bool m_anzahlGueltig = false;
    // The metadata, titles and defaults as the measure file held them when last read or written;
    // what differs from them here is this workstation's own change.
    std::map<std::string, std::string> m_metadatenBasis;
    std::vector<std::string> m_titelBasis;
    std::map<std::string, std::string> m_vorgabenBasis;
    // Fields noted as not yet written by an earlier run (from the side file of the working copy).
    std::set<std::string> m_offeneFelder;
    std::optional<platform::Error> m_schreibfehler; // of the last Anwenden
    // A change of the measure file was made since opening: the file may hold protocols of other
    // workstations that this object does not.
    bool m_dateiGeaendert = false;
    std::optional<DateiZustand> m_gelesenerZustand;
    bool m_protokolleWieDatei = false;
    // The lines of the reference files (for the Proctor and the plate load tests: identifier and
    // line, in file order) of the measure file at a stand: what the last reading of the file found, or what this
    // object's last change left in it. A change derives the next from them and the change itself,
    // and the reference files are written from them while the file stands so, without reading it
    // again. None when not known.
    using BezugsZeilen = std::array<std::vector<std::pair<std::string, std::string>>, 2>;
    struct Bezug {
        DateiZustand stand;
        BezugsZeilen zeilen;
    };
    mutable std::optional<Bezug> m_bezug;
    BezugsZeilen BezugAusProtokollen() const;
    // What a change did to the reference lines: the identifiers whose lines go, and the lines of
    // the records it appended.
    struct BezugsAenderung {
        std::unordered_set<std::string> ids;
        BezugsZeilen neu;
    };
    static BezugsAenderung BezugsAenderungVon(const MassnahmenBild& bild);
    static void WendeAn(BezugsZeilen& zeilen, BezugsAenderung aenderung);
    bool m_felderGesichert = true;
    bool m_lesbar = false;
};

} // namespace measures
