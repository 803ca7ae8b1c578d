#pragma once

#include "common/massnahmen_datei.h"
#include "common/sperrdatei.h"
#include "platform/core/atomic_file.h"
#include "platform/core/result.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One change of a measure file as every workstation makes it: under the measure's lock, on the
// file as it is now. Many workstations write one measure file; each change reads the current
// file, applies itself and replaces the file atomically, so no change of another workstation is
// lost. Every save writes a new file: readers that take no lock see either the old or the new
// file whole. Texts are Windows-1252.
namespace measures {

namespace fs = std::filesystem;

// Which file stands at a path: a measure file is only ever replaced by a rename, so another
// file, size or time means another workstation wrote it.
struct DateiZustand {
    unsigned long long geraet = 0;
    unsigned long long knoten = 0;
    long long groesse = 0;
    long long sekunden = 0;
    long nanosekunden = 0;
    bool operator==(const DateiZustand&) const = default;
};
// Nothing when there is no file at the path.
std::optional<DateiZustand> ZustandVon(const std::string& pfad);

// Extension of the lock of a measure file in the lock folder; no scan of the lock folder
// matches it.
inline constexpr const char* kMassnahmenSperrEndung = ".massnahmensperre";

// The wait for the measure lock ended while another workstation held it: nothing was written.
inline constexpr int kFehlerSperre = EBUSY;
// The lock was taken over (its holder was thought gone) before the write: nothing was written.
inline constexpr int kFehlerSperreVerloren = ENOLCK;

// Where and how a change is written.
struct SchreibUmgebung {
    // Empty: the data folder's "lock" when the measure lies in its "massnahmen" folder, else the
    // measure's own folder.
    fs::path lockOrdner;
    common::SperrZeiten zeiten = common::sperrZeiten(); // the lock's intervals
    platform::FileOps* ops = nullptr;                   // null: the real file system
};

// The lock file of a measure file.
fs::path MassnahmenSperrPfad(const fs::path& datei, const SchreibUmgebung& umgebung);

// The live records of a measure file as a change sees them; the change edits them here and the
// result is written compacted (live records only, in order; a replaced record moves to the end).
// The records come from bytes in memory, or from the held measure file itself: then only where
// they stand is kept, a text is read when it is asked for, and the writing copies them from the
// file through a bounded buffer, so a large measure file is never held in memory whole.
class MassnahmenBild {
public:
    explicit MassnahmenBild(common::MassnahmenInhalt inhalt = {});
    // Walks the held file (see common::walkMassnahmenDatei); the file must stay open and unchanged
    // while the image is used.
    static platform::Result<MassnahmenBild> AusDatei(platform::ExclusiveFile& datei, const fs::path& pfad);

    // The current record of a protocol (the last live one with that identifier), -1 when none.
    int FindeProtokoll(const std::string& id);
    // The text of a record; valid as long as the image.
    std::string_view Text(int index) const;
    // Drops every live record of the identifier and appends the text as its record.
    void ErsetzeProtokoll(const std::string& id, std::string text);
    void HaengeProtokollAn(const std::string& id, std::string text);
    // Drops the records of these identifiers in one pass; how many were dropped.
    std::size_t LoescheProtokolle(const std::unordered_set<std::string>& ids);
    // Whether a live protocol record is filed under the title (its "titel_ID").
    bool HatProtokollUnterTitel(const std::string& titelID) const;
    // Whether the current record of a protocol other than the one of the identifier carries the
    // protocol number (compared without outer blanks). A held file is read once more from its
    // start, through a bounded buffer; only records whose text holds the number are parsed.
    bool NummerBeiAnderemProtokoll(const std::string& nummer, const std::string& ausserID);

    // The text of the live record of a type 2, 3 or 6 (the last one); empty when there is none.
    std::string Spezial(int typ) const;
    // Drops the live records of the type and appends the text as its record.
    void SetzeSpezial(int typ, std::string text);
    // Replaces every record by the live records of another file.
    void SetzeInhalt(common::MassnahmenInhalt inhalt);

    bool Geaendert() const { return m_geaendert; }
    // For what is derived from the protocol records (the reference files): the file the records
    // were read from as it stood then (none for records from bytes, or once the whole content was
    // replaced); the identifiers whose records the change dropped or appended; and the records it
    // appended that are still live, in order, with their identifiers.
    const std::optional<DateiZustand>& Gelesen() const { return m_gelesenerStand; }
    const std::unordered_set<std::string>& GeaenderteProtokolle() const { return m_geaenderteIDs; }
    std::vector<std::pair<std::string, std::string_view>> NeueProtokolle() const;
    // Whether the file held no live record at all (an emptied file; a new one holds its header).
    bool OhneSaetze() const;
    // The measure file that holds the records now, in order, all live. An error when a text is
    // over the limit or the file would outgrow its 32-bit record offsets.
    platform::Result<std::string> Bytes() const;
    // The same bytes handed to the sink piece by piece (runs of records kept as they were read go
    // out as they stand in the bytes or the file read); nothing is handed over when Pruefe fails.
    platform::Result<void> Schreibe(const platform::ByteSink& sink) const;
    // Whether the records make a measure file: no text over the limit, the last record at an offset
    // the 32-bit record offsets reach.
    platform::Result<void> Pruefe() const;

private:
    static constexpr std::size_t kKeiner = static_cast<std::size_t>(-1);
    struct Eintrag {
        int typ = 0;
        std::size_t text = 0; // in the bytes or the file read, or in m_neu when neu is set
        std::uint32_t laenge = 0;
        bool neu = false;
        bool weg = false;
        std::size_t vorher = kKeiner; // the entry before it with the same protocol identifier
    };
    void baueIndex();
    void weg(std::size_t index);
    void haengeAn(int typ, std::string text);
    void merkeProtokoll(std::string id, std::size_t index);

    common::MassnahmenInhalt m_inhalt;
    platform::ExclusiveFile* m_datei = nullptr; // the file the records stand in, when not in m_inhalt
    fs::path m_pfad;
    // Texts read from the file when they were asked for, and the special records' texts.
    mutable std::unordered_map<std::size_t, std::string> m_gelesen;
    std::vector<std::string> m_neu;
    std::vector<Eintrag> m_eintraege;
    // Protocol identifier -> its last entry (the entries before it are chained by vorher).
    std::unordered_map<std::string, std::size_t> m_index;
    bool m_indexGebaut = false;
    bool m_geaendert = false;
    std::optional<DateiZustand> m_gelesenerStand;
    std::unordered_set<std::string> m_geaenderteIDs;
    std::vector<std::pair<std::string, std::size_t>> m_angehaengt; // identifier, entry
};

// Applies a change to the measure file: takes its lock (waiting up to umgebung.zeiten.warten),
// reads the current file, lets aendern change the image, and when aendern reports a change
// writes the compacted result to a new file in the measures folder, flushed, and puts it in the
// measure file's place only while the lock is still held, the folder flushed; then releases the
// lock. The version replaced is kept under a name of its own until the lock is found still held
// after the rename: a holder that stood still longer than the stale bound and was taken over
// may have replaced what the new holder saved meanwhile, and those records are brought into the
// measure file under the lock again (aendern runs again then) before the change counts as
// written. The measure file is opened only under the lock and closed before it is released.
// Errors: kFehlerSperre when the wait ended, kFehlerSperreVerloren when the lock was taken over
// before the rename (nothing written) or during it (the file may hold the change; it counts as
// not written), common::kFehlerBeschaedigt for a damaged file, ENOENT for a missing one, EDEADLK
// when called while a measure lock is already held (never two at once); nothing is written then.
// nachher, when given, receives the measure file's stand as the lock left it after a success (the
// file written, or the one read when nothing was to be written); none otherwise.
platform::Result<void> AendereMassnahmenDatei(const fs::path& datei, const SchreibUmgebung& umgebung,
                                              const std::function<bool(MassnahmenBild&)>& aendern,
                                              std::optional<DateiZustand>* nachher = nullptr);

// Gives the new file von the measure file's name ziel unless a file has that name already
// (EEXIST then): by a link, which never replaces a file, and where the folder knows no links (a
// network share) by a rename under the measure lock, which every workstation holds when it names
// or changes a measure file. von is gone afterwards when it took the name.
platform::Result<void> BenenneMassnahmenDatei(const fs::path& von, const fs::path& ziel,
                                              const SchreibUmgebung& umgebung = {});

// Clears up what saves of the measure file left behind when their programs ended or were taken
// over in the middle (their new versions, the versions they replaced), under the measure lock,
// which is tried once: a measure file missing between the two renames of such a save gets its
// last version back. Nothing to do is the usual case and costs a look at the folder.
platform::Result<void> RaeumeMassnahmeAuf(const fs::path& datei, const SchreibUmgebung& umgebung = {});
// The same for every measure file of the folder that has such leftovers (missing ones included).
void RaeumeMassnahmenOrdnerAuf(const fs::path& ordner, const SchreibUmgebung& umgebung = {});

} // namespace measures
