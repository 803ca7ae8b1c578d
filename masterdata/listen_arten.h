#pragma once

#include "common/list_lock.h"

#include <string>
#include <vector>

// The master-data lists of the overview program: which command opens which list file under which
// list lock, and how the generic table editor shows it. Texts are Windows-1252.
namespace masterdata {

// The kinds of the generic table editor.
enum ListenArt {
    kArtLfg = 1,
    kArtPlattendruck = 2,
    kArtRammsondierung = 3,
    kArtStechzylinder = 4,
    kArtProctor = 5,
    kArtTroxler = 6,
    kArtBindemittel = 7,
    kArtPyknometer = 8,
    kArtFusstext = 9,
    kArtVorschriften = 10,
    kArtAraeometer = 11,
};

// The kinds of the address editor.
inline constexpr int kArtAuftraggeber = 1;
inline constexpr int kArtBaufirma = 2;

// One menu command that opens a table editor on a list file.
struct ListenBefehl {
    int befehl;
    int art;
    bool adressen; // the address editor instead of the generic one
    const char* datei;
    const char* sperre;
    const char* spalten; // column titles separated by "|"
    const char* breiten; // column widths in pixels separated by "|"
};

// The thirteen table commands (eleven device and text lists, two address lists).
const std::vector<ListenBefehl>& ListenBefehle();
// The command's entry, or null.
const ListenBefehl* FindeListenBefehl(int befehl);

// The commands of the other editors and their list locks.
inline constexpr int kBefehlGrenzwerte = 32810;
inline constexpr int kBefehlLaststufen = 32828;
inline constexpr int kBefehlEinfacheListen = 146;
inline constexpr int kBefehlSiebtuerme = 32818;
inline constexpr int kBefehlSiebweiten = 32821;
inline constexpr int kBefehlVorschriften = 32836;

inline constexpr const char* kSperreGrenzwerte = "grenzw_korngr_verteilung.lock";
inline constexpr const char* kSperreLaststufen = "laststufen_katalog.lock";
inline constexpr const char* kSperreListen = "listenverwaltung.lock";
inline constexpr const char* kSperreSiebtuerme = "siebturm_definition.lock";
inline constexpr const char* kSperreSiebweiten = common::kSperreSiebweiten;
// The regulation-name lists have no lock of their own: they share the binders' one.
inline constexpr const char* kSperreVorschriften = common::kSperreVorschriften;

// The settings of the regulation-name lists (kind 10), opened from the chooser.
inline constexpr const char* kVorschriftenSpalten = "Vorschriftenbezeichnung|interne Bemerkung|Vorgabe";
inline constexpr const char* kVorschriftenBreiten = "350|220|70";

// The caption the editor shows for a kind ("" keeps the template's).
std::string TabellenTitel(int art);
// The texts of a row's columns for a kind; spalten is the number of columns.
std::vector<std::string> ZeilenTexte(int art, const std::string& datensatz, int spalten);
// The texts of the address editor's four columns.
std::vector<std::string> AdressZeilenTexte(const std::string& datensatz, int spalten);

} // namespace masterdata
