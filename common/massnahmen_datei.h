#pragma once

#include "platform/core/atomic_file.h"
#include "platform/core/files.h"
#include "platform/core/result.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Record types of a measure file.
inline constexpr int kSatzKopf = 0;
inline constexpr int kSatzProtokoll = 1;
inline constexpr int kSatzMetadaten = 2;
inline constexpr int kSatzTitelListe = 3;
inline constexpr int kSatzVorgabedaten = 6;

// Longest text a record may carry; readers refuse anything longer.
inline constexpr std::size_t kMaxSatzLaenge = 16383;
// Length field, type byte, deleted flag.
inline constexpr std::size_t kSatzKopfLaenge = 6;

// Error codes of the container besides errno values.
inline constexpr int kFehlerSatzZuLang = EFBIG;    // a text over kMaxSatzLaenge was to be written
inline constexpr int kFehlerBeschaedigt = EBADMSG; // a record that cannot be read (too long, cut short)

// A live record as a walk of the file meets it: type, offset, text (valid during the call).
using SatzBesucher = std::function<void(int typ, std::int32_t offset, std::string_view text)>;

// The container of typed text records that every measure file (".lor") is: records of
// [length:4 LE][type:1][deleted:1][text] one after another, Windows-1252 text. Append-only:
// a change appends a record and flips the deleted flag of the old one; compaction copies
// the live records into a fresh file. The file is opened without sharing.
class CMassnahmenDatei {
public:
    CMassnahmenDatei() = default;
    ~CMassnahmenDatei();
    CMassnahmenDatei(const CMassnahmenDatei&) = delete;
    CMassnahmenDatei& operator=(const CMassnahmenDatei&) = delete;

    bool SetPfad(const std::filesystem::path& pfad);
    const std::filesystem::path& GetPfad() const { return m_pfad; }

    // Walks the whole file. False when the file cannot be opened or is damaged; a damaged
    // file keeps everything in front of the damage readable (see IsBeschaedigt).
    bool Load(bool unbenutzt = false);
    // The same with the reason of a failure (kFehlerBeschaedigt with the record's offset in
    // the message, or the errno of the failed open). With a visitor every live record goes to
    // it as it is read, and the protocols' texts are not kept in the text index: a reader that
    // parses them as they come holds no text after the walk.
    platform::Result<void> tryLoad(const SatzBesucher& besucher = {});
    // The same walk over the file's bytes read whole beforehand (the file is not opened); the
    // bytes must be what the file holds.
    platform::Result<void> loadBytes(std::string_view bytes, const SatzBesucher& besucher = {});
    // A record that could not be read was met by Load; the file must not be written to or
    // compacted into a measure file.
    bool IsBeschaedigt() const { return m_beschaedigt; }
    // Offset of the unreadable record, -1 when the file is sound.
    std::int32_t GetSchadensOffset() const { return m_schadensOffset; }

    bool OpenRead();
    bool OpenWrite();
    // Flushes what was written (unless SetFlush(false)) and closes.
    bool Close();
    // A file rebuilt from another at every start (a working copy) need not be flushed to disk
    // after each append.
    void SetFlush(bool flush) { m_flush = flush; }

    // Text of the record at the offset, whatever its type and flag. False with an empty text
    // for a record over the limit, one cut short or an offset beyond the file.
    bool ReadSatz(std::int32_t offset, std::string& text);
    std::string ReadMetadaten();
    std::string ReadTitelListe();
    std::string ReadVorgabedaten();

    // Every write refuses a text over kMaxSatzLaenge. The offset results are -1 on failure.
    std::int32_t AppendSatz(int typ, const std::string& text);
    platform::Result<std::int32_t> tryAppendSatz(int typ, const std::string& text);
    bool AppendProtokoll(const std::string& key, const std::string& text);
    // Appends the new record first and only then marks the old one (and any earlier live
    // record of the same key) deleted, so an interruption never loses the protocol.
    bool UpdateProtokoll(const std::string& key, const std::string& text);
    bool DeleteProtokoll(const std::string& key);
    std::int32_t WriteSpezialSatz(int typ, const std::string& text, std::int32_t ersetzterOffset);
    bool WriteMetadaten(const std::string& text);
    bool WriteTitelListe(const std::string& text);
    bool WriteVorgabedaten(const std::string& text);

    // Live type-1 records as Load found them: offset -> text.
    const std::map<std::int32_t, std::string>& GetTextIndex() const { return m_textIndex; }
    // Key -> offset of the current record of that protocol.
    const std::map<std::string, std::int32_t>& GetKeyIndex() const { return m_keyIndex; }
    // Enters a protocol read from the file. When two live records carry the same key, the
    // later one counts; the earlier one is flagged deleted by the next write of that key.
    void SetKey(const std::string& key, std::int32_t offset);
    // Fills the key index from the text index in file order; keyOf gives a text's key
    // (an empty key is skipped).
    void BuildKeyIndex(const std::function<std::string(const std::string&)>& keyOf);

    std::int32_t GetMetadatenOffset() const { return m_metadatenOffset; }
    std::int32_t GetTitelListeOffset() const { return m_titelListeOffset; }
    std::int32_t GetVorgabedatenOffset() const { return m_vorgabedatenOffset; }

private:
    // Notes a live record read at offset: a protocol's text in the index, the others' offsets.
    void merkeSatz(int typ, std::int32_t offset, std::string_view text, const SatzBesucher& besucher);
    bool markDeleted(std::int32_t offset);
    std::string readSpecial(std::int32_t offset);

    std::filesystem::path m_pfad;
    platform::ExclusiveFile m_file;
    std::map<std::int32_t, std::string> m_textIndex;
    std::map<std::string, std::int32_t> m_keyIndex;
    // Earlier live records of a key that the next write of the key flags deleted.
    std::map<std::string, std::vector<std::int32_t>> m_veralteteOffsets;
    std::int32_t m_metadatenOffset = -1;
    std::int32_t m_titelListeOffset = -1;
    std::int32_t m_vorgabedatenOffset = -1;
    bool m_schreibend = false;
    bool m_flush = true;
    bool m_beschaedigt = false;
    std::int32_t m_schadensOffset = -1;
};

// Writes the live records of the source, in their order, into the target, which is replaced
// atomically (temporary file, flush, rename): a failure leaves an existing target as it was.
// Both files are held without sharing meanwhile. False when either cannot be opened and when
// the source is damaged (a record over the limit or cut short).
bool CompactMassnahmenDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel);
platform::Result<void> tryCompactMassnahmenDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                                                 platform::FileOps& ops = platform::defaultFileOps());

// A measure file read whole: its bytes and where its live records stand in them, in file order.
struct MassnahmenInhalt {
    struct Satz {
        int typ = 0;
        std::size_t text = 0;     // offset of the text in bytes
        std::uint32_t laenge = 0; // of the text
    };
    std::string bytes;
    std::vector<Satz> lebend;

    std::string_view Text(const Satz& s) const { return std::string_view(bytes).substr(s.text, s.laenge); }
};

// Reads an opened measure file whole. kFehlerBeschaedigt (with the offset) for a record over the
// limit or cut short, or a file that has outgrown its 32-bit record offsets; the errno of a
// failed read.
platform::Result<MassnahmenInhalt> readMassnahmenInhalt(platform::ExclusiveFile& datei,
                                                        const std::filesystem::path& pfad);
// Walks an opened measure file from its start through a bounded buffer; every live record goes to
// the visitor as it is read. kFehlerBeschaedigt (with the offset, also in schadensOffset) for a
// record over the limit or cut short, or one beyond the 32-bit record offsets; the errno of a failed
// read. The records in front of a damaged one have been handed over.
platform::Result<void> walkMassnahmenDatei(platform::ExclusiveFile& datei, const std::filesystem::path& pfad,
                                           const SatzBesucher& besucher, std::int32_t* schadensOffset = nullptr);
// The text of the record at the offset of a measure file's bytes; empty for an offset that is not
// one of a whole record.
std::string_view SatzText(std::string_view bytes, std::int32_t offset);
// Appends one live record (head and text) to the bytes of a measure file being built; false
// when the text is over the limit.
bool appendSatzBytes(std::string& out, int typ, std::string_view text);

// True when the records of the file add up exactly to its size and none is over the limit.
bool CheckMassnahmenDatei(const std::filesystem::path& pfad);

// Whether a measure file can be one at all, looked at before anything of it is read or copied:
// a regular file under 2^31 bytes (record offsets are 32-bit) without a hole (a file with a hole
// was never written whole; copying a large sparse one would take minutes and fill the disk).
// EFBIG for the size, ENODATA for a hole, EINVAL for no regular file, else the errno.
platform::Result<void> PruefeMassnahmenDateiUmfang(const std::filesystem::path& pfad);

// A measure file or working copy opened for reading. The overview holds it without sharing for a
// moment while it writes it (and a browser while it reads it): waited for, 50 ms apart, up to 5 s.
platform::Result<platform::ExclusiveFile> OeffneMassnahmenDateiWartend(const std::filesystem::path& pfad);

// The text of a protocol as the measure file holds it now, read-only: the measure file beside the
// working copy given (its name without the workstation marker; a measure file given itself is
// read as it is), the live record of the identifier written last. Nothing when the file cannot
// be read, is damaged or holds no such protocol. Another workstation may have saved the protocol
// since the working copy was taken.
std::optional<std::string> LeseGespeichertenProtokollText(const std::filesystem::path& arbeitskopie,
                                                          const std::string& id);

// The protocol numbers of the protocols the measure file beside the working copy given holds
// now, read as that function reads it: another workstation may have given numbers since this
// one wrote its side file of numbers. Nothing when the file cannot be read or is damaged.
std::optional<std::set<std::string>> LeseGespeicherteProtokollnummern(const std::filesystem::path& arbeitskopie);

} // namespace common
