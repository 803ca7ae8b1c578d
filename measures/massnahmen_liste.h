#pragma once

#include "measures/massnahme.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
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
    Workstation workstation = Workstation::current();
};

// The working copy of a measure file: its path + the workstation marker.
fs::path ArbeitskopiePfad(const fs::path& massnahmenDatei, const Workstation& workstation);

// Replaces the working copy by a fresh copy of the measure file, never losing changes that a
// left-behind copy holds: when its live records differ from the measure file's and the measure
// file is still the one the copy was taken from, the copy is written back first; when the
// measure file has changed meanwhile, the copy is kept under another name and hinweis says so.
// False when there is no usable copy (the measure is then left out).
bool ErneuereArbeitskopie(const fs::path& massnahmenDatei, const Workstation& workstation, const fs::path& tmpOrdner,
                          const std::string& zeitstempel, std::string& hinweis);

// Records that the working copy now matches the measure file as it is (after it was taken or
// written back), so that a later refresh can tell whether others have written it meanwhile.
void MerkeDateiStand(const fs::path& kopie, const fs::path& massnahmenDatei);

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

    // Before a protocol overview reads the measure: brings the changes made here (notes kept in
    // memory included) into the working copy, renews the copy from the measure file by the rules
    // of ErneuereArbeitskopie and reopens the measure on it, keeping its run identifier. Every row
    // of the old measure then refers to the new one, and its side files (protocol numbers,
    // defaults) are rewritten. A missing measure file leaves the copy as it is. Null when the
    // copy could not be renewed; the old measure then stays. hinweis: a copy kept aside.
    CMassnahme* ErneuereMassnahme(CMassnahme* alt, const fs::path& runtimeOrdner, const std::string& zeitstempel,
                                  std::string& hinweis);
    // The measures in list order.
    std::vector<CMassnahme*> GetMassnahmen() const;
    // Why measure files of the last load or renewal were left out before anything was copied
    // (too large for the record offsets, or with a hole), one text for the user each.
    const std::vector<std::string>& NichtGeladen() const { return m_nichtGeladen; }

    // At the end: stores changed notes and writes every working copy back. The measures whose
    // write-back failed, by file name.
    std::vector<std::string> SchliesseAlle();

private:
    std::vector<std::unique_ptr<CMassnahme>> m_massnahmen;
    std::vector<Zeile> m_zeilen;
    std::vector<std::string> m_nichtGeladen;
};

// Columns 2 and 3: items 0 and 2 of an address joined by ", ", trailing "," and blanks removed.
std::string NameUndOrt(const std::string& adresse);

} // namespace measures
