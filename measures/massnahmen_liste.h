#pragma once

#include "measures/massnahme.h"
#include "platform/core/clock.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The measure list of the overview without its window: loading every measure of the measure
// folder on a fresh working copy, the sort order, the rows (one per measure and per title of an
// expanded measure) with their texts, expanding and collapsing, the marked rows, what the
// selection shows and the list state kept between runs. Texts are Windows-1252.
namespace measures {

namespace fs = std::filesystem;

inline constexpr int kSpalten = 9;

// The record behind one list row.
struct ZEILENINFO {
    CMassnahme* massnahme = nullptr;
    std::uint8_t aufgeklappt = 0;
    std::uint8_t markiert = 0;
    std::int32_t ebene = 0;
    std::string titelID;    // "0" for the measure row
    std::string baumlinien; // one digit per level column: 1 through, 2 corner, 3 junction
};

struct Zeile {
    std::array<std::string, kSpalten> texte;
    std::unique_ptr<ZEILENINFO> info;
};

// What the upper part of the overview shows for the selected row.
struct Auswahl {
    bool titelNotizBeschreibbar = false;
    std::string titelNotiz;
    std::string titelPfad;
    std::string massnahmeName;
    std::string auftraggeber, baufirma, auftragsnr, angelegt;
    std::string notiz;
};

struct LadeOptionen {
    fs::path massnahmenOrdner;
    fs::path runtimeOrdner;
    fs::path lockOrdner;     // the shared lock files, read before a measure is opened
    fs::path tmpOrdner;      // the log of received protocol actions
    fs::path programmOrdner; // where the protocol overview program lies
    std::set<std::string> ausgeblendet;
    std::uint32_t sortierung = 0;
    std::string zeitstempel; // "%y%m%d%H%M%S" of this load
    // Run identifiers that running windows of an earlier run know, by measure file name
    // (LaufIDsLaufenderFenster): such a measure keeps its identifier instead of a new one.
    std::map<std::string, std::string> laufIDs;
    common::SperrZeiten zeiten = common::sperrZeiten(); // of the measure locks
    Workstation workstation = Workstation::current();
};

// The time stamp ("%y%m%d%H%M%S") of the run identifiers of one load or of a measure created in
// this run, reserved as "<stamp>.lauf" (common::ReserviereZeitstempel): two workstations that
// load or create measures within one second would otherwise name their side files alike and read
// each other's.
std::string ReserviereLaufZeitstempel(const fs::path& runtimeOrdner,
                                      const platform::Clock& clock = platform::systemClock());

// Whether a failed read or write of a measure file or its copy may succeed a moment later: the
// file held by another program (a share reports another client's hold as busy too), or a file
// handle of a network share gone stale under a rename. A full or write-protected disk or missing
// rights stay as they are; waiting for them would only keep the user from the list.
bool IstVoruebergehenderFehler(int fehler);

// The working copy of a measure file: its path + the workstation marker.
fs::path ArbeitskopiePfad(const fs::path& massnahmenDatei, const Workstation& workstation);

// Replaces the working copy by a fresh copy of the measure file. Own changes noted as not yet
// written in the copy are written into the measure file first (field by field, under its lock);
// while that is not possible the copy stays as it is and hinweis says so. A copy left by an
// earlier version of the program with changes not in the measure file is written back when the
// measure file is still the one it was taken from, else kept under another name (hinweis says
// so). Changes of other workstations never count as unsaved. False when there is no usable
// copy (the measure is then left out).
// The measure file is read once, whole; a copy whose checksum, stored when it was written, is
// that of the bytes read holds them already and is not written again. When gelesen is given it
// receives those bytes, which the copy now holds; it stays empty when the copy was kept as it was
// (own changes not yet written). With ordnerSpaeter the folder is not flushed after a copy is
// replaced: the caller flushes it once after bringing many copies up to date. When nichtGeladen
// is given, a copy that cannot be brought up to date (nothing unsaved in it) is reported there
// rather than in hinweis, which then speaks only of unsaved changes.
// When lade is given it gets the bytes read before anything is written: bytes it refuses (a
// damaged measure file) give false with neither a copy nor a checksum written, and an existing
// copy stays as it was; the caller says why.
using LadePruefung = std::function<bool(const std::string& bytes)>;
bool ErneuereArbeitskopie(const fs::path& massnahmenDatei, const Workstation& workstation, const fs::path& tmpOrdner,
                          const std::string& zeitstempel, std::string& hinweis, const WriteBackSettings& schreiben = {},
                          std::optional<std::string>* gelesen = nullptr, bool ordnerSpaeter = false,
                          std::string* nichtGeladen = nullptr, const LadePruefung& lade = {});

// Loads, sorts and lists the measures and rebuilds rows from them. Owns the measures.
class CMassnahmenListe {
public:
    CMassnahmenListe() = default;
    ~CMassnahmenListe();
    CMassnahmenListe(const CMassnahmenListe&) = delete;
    CMassnahmenListe& operator=(const CMassnahmenListe&) = delete;

    // Loads every measure file of the folder (see the loader rules); the notes about kept
    // working copies, for the user, in hinweise. Replaces what was loaded before.
    void LoadMassnahmen(const LadeOptionen& optionen, std::vector<std::string>& hinweise);
    // Rebuilds all rows from the measure rows and their expanded flags.
    void FillMassnahmenListe();
    // Brings the texts of one measure's rows up to date after its protocols changed (its titles
    // and everything else stay as they were): the rows whose texts were set, or nothing when the
    // rows no longer match the measure's titles and FillMassnahmenListe is needed.
    std::optional<std::vector<int>> AktualisiereMassnahme(const CMassnahme* massnahme);
    // Flips the expanded flag of the measure row and rebuilds; false for a title row.
    bool ToggleAufgeklappt(int zeile);

    int GetZeilenCount() const { return static_cast<int>(m_zeilen.size()); }
    const Zeile& GetZeile(int zeile) const { return m_zeilen.at(zeile); }
    ZEILENINFO& GetInfo(int zeile) { return *m_zeilen.at(zeile).info; }
    int GetMassnahmenCount() const { return static_cast<int>(m_massnahmen.size()); }
    CMassnahme& GetMassnahme(int index) { return *m_massnahmen.at(index); }

    // Marks the row and the rows below it of greater level; clears every other mark. -1 clears
    // all. Returns the rows whose mark changed.
    std::vector<int> Markiere(int zeile);
    Auswahl GetAuswahl(int zeile) const;

    // The stable key of a measure across runs (the run identifier changes with every start):
    // the measure file's name.
    static std::string Kennung(const CMassnahme& massnahme) { return massnahme.GetDateiname(); }
    // "key|key|" of the expanded measures in list order.
    std::string GetAufgeklappte() const;
    // Expands the measures named in the text (whole "|"-separated items).
    void SetAufgeklappte(const std::string& text);
    // "key|titleID" of the row, empty for -1.
    std::string GetEintrag(int zeile) const;
    // The row of "key|titleID" (expanding its measure when needed), or -1.
    int FindEintrag(const std::string& eintrag);

    // Before a protocol overview reads the measure: writes the changes made here (notes typed and
    // not yet written included) into the measure file, renews the copy from the measure file and
    // reopens the measure on it, keeping its run identifier. Every row of the old measure then
    // refers to the new one, and its side files (protocol numbers, defaults) are rewritten. A
    // missing measure file leaves the copy as it is. When the changes cannot be written, the old
    // measure and its copy stay and hinweis says so. Null when the copy could not be renewed or
    // the renewed copy cannot be read (a damaged measure file, named in NichtGeladen); the rows
    // then keep the old measure.
    CMassnahme* ErneuereMassnahme(CMassnahme* alt, const fs::path& runtimeOrdner, const std::string& zeitstempel,
                                  std::string& hinweis);
    // A measure created in this run: its collapsed row goes to the end of the list. The row.
    int FuegeMassnahmeAn(std::unique_ptr<CMassnahme> massnahme);
    // The measures in list order.
    std::vector<CMassnahme*> GetMassnahmen() const;
    // Why measure files of the last load or renewal were left out without anything unsaved (too
    // large for the record offsets, with a hole, damaged, or no working copy could be written),
    // one text for the user each.
    const std::vector<std::string>& NichtGeladen() const { return m_nichtGeladen; }

    // At the end: writes what was changed here and not yet written. The measures whose changes
    // could not be written, by file name, each with whether they stay noted in the working copy
    // (CMassnahme::AenderungenGesichert) or are lost with the end.
    struct NichtGeschrieben {
        std::string name;
        bool gesichert = true;
    };
    // Without schreiben, for changes that SchreibeAlle tried just before: nothing is written
    // twice (a measure held by another workstation is not waited for again).
    std::vector<NichtGeschrieben> SchliesseAlle(bool schreiben = true);
    // The same writing without closing: asked before the end, so that changes that would be lost
    // can still be kept by not ending.
    std::vector<NichtGeschrieben> SchreibeAlle();

private:
    std::vector<std::unique_ptr<CMassnahme>> m_massnahmen;
    std::vector<Zeile> m_zeilen;
    std::vector<std::string> m_nichtGeladen;
};

// Columns 2 and 3: items 0 and 2 of an address joined by ", ", trailing "," and blanks removed.
std::string NameUndOrt(const std::string& adresse);

} // namespace measures
