#pragma once

#include "common/protokoll.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The browser's commands that change protocols through the overview (delete, new number, new
// test date), the numbers remembered for a file note and the export of measurements: the texts
// they show, the actions they send and the files they write. Windows-1252 throughout.
namespace browser {

// --- protocol actions ---

// A selected row of the protocol list: its protocol and whether an editor has it open.
struct GewaehlteZeile {
    std::string id;
    bool offen = false;
};

inline constexpr const char* kKeinProtokollGewaehlt = cp1252<"Es muss vorher mind. ein Protokoll ausgewählt werden!">;
inline constexpr const char* kVorherSchliessen = cp1252<"Das gewählte Protokoll muss vorher geschlossen werden!">;
// Deleting protocols of which one (or more) is open in an editor; the question before one is deleted.
inline constexpr const char* kLoeschenGesperrt =
    cp1252<"Löschen nicht möglich!\nDas Protokoll wird zur Zeit bearbeitet.">;
inline constexpr const char* kLoeschenGesperrtMehrere =
    cp1252<"Löschen nicht möglich!\nMindestens eines der markierten Protokolle wird zur Zeit bearbeitet.">;
inline constexpr const char* kLoeschenFrage =
    cp1252<"Wollen Sie das markierte Protokoll tatsächlich unwiderruflich löschen?">;
// The protocol numbers to remember could not be written (the file and the reason follow).
inline constexpr const char* kNummernNichtGemerkt = "Die Protokollnummern konnten nicht gemerkt werden:\n";

// The refusal when a selected protocol is open (n selected rows).
std::string LoeschenVerweigert(int n);
// The question before n protocols are deleted.
std::string LoeschenFrage(int n);
// The identifiers of the rows that are not open, in list order.
std::vector<std::string> LoeschIDs(const std::vector<GewaehlteZeile>& zeilen);

// The LOESCHEN action: "protokoll_IDs" holds "[a][b]..." in the given order.
std::string BuildLoeschenAktion(const std::string& massnahmeID, const std::vector<std::string>& ids);
// An action carrying a whole protocol (AENDERN, NEUANLAGE).
std::string BuildProtokollAktion(const std::string& massnahmeID, std::string_view aktion,
                                 const common::CProtokoll& protokoll);

// A new protocol number or test date given outside the editor (number and date commands,
// import). A file note prints both from the print data its page writes at every save, so they
// change there too; otherwise the printed note would keep the old number and date until it is
// saved again in the editor. A note without print data (never saved by its page) keeps none.
void SetzeProtokollNr(common::CProtokoll& protokoll, const std::string& nummer);
void SetzePruefdatum(common::CProtokoll& protokoll, const std::string& datum);

// The protocol as the measure file holds it now, read-only: the measure file beside the working
// copy the browser was opened on (its name without the workstation marker), the live record of
// the identifier written last. Nothing when the file cannot be read, is damaged or holds no such
// protocol. Another workstation may have saved the protocol since this browser read it, and a
// number or date change sends the protocol whole.
std::optional<common::CProtokoll> LeseGespeichertesProtokoll(const std::filesystem::path& arbeitskopie,
                                                             const std::string& id);

// --- test date ---

struct Kalenderdatum {
    int jahr = 0;
    int monat = 0;
    int tag = 0;
};

// A stored test date of exactly eight characters, read as year (4), month (2) and day (2) with
// the leading digits of each part; nothing when that is no calendar date.
std::optional<Kalenderdatum> LesePruefdatum(std::string_view text);
bool IstKalenderdatum(int jahr, int monat, int tag);
// The eight digits of a date, "%04d%02d%02d".
std::string FormatPruefdatum(const Kalenderdatum& datum);

// What the test-date dialog returns on OK: the picked date; when the stored text is eight
// characters that make no calendar date and nothing was picked, the stored text unchanged.
std::string PruefdatumNachOK(const std::string& gespeichert, const Kalenderdatum& angezeigt, bool gewaehlt);

// --- remembered protocol numbers ---

inline constexpr const char* kKeineAuswahlMerken =
    cp1252<"Es müssen vorher Protokolle bzw. Messungen ausgewählt werden!">;
inline constexpr const char* kKeineAuswahlMerkenTitel = cp1252<"Keine Protokolle/Messungen ausgewählt">;

// The numbers to remember: on the measurements tab each number once, on the protocols tab as
// selected (nummern: the selected rows' numbers in list order; missing protocols left out).
std::vector<std::string> MerkNummern(const std::vector<std::string>& nummern, bool messungen);
// The file text: CR LF "[" number "]" for each number.
std::string ProtNrFuerAktennotizText(const std::vector<std::string>& nummern);
// The message after the numbers were remembered.
std::string GemerktMeldung(int anzahl);
// Writes the file of this workstation in the runtime folder, replacing it whole.
platform::Result<void> SchreibeProtNrFuerAktennotiz(const std::filesystem::path& runtimeOrdner,
                                                    const std::vector<std::string>& nummern);

// --- export of measurements ---

// One more than the index of the last filled item among the first n items of the text split at
// the separator; 0 when none of them is filled.
int GetGefuellteAnzahl(std::string_view text, char trenner, int n);

// The part behind the key-data columns for a test-type abbreviation (empty for most types);
// it begins with its own "|".
std::string ExportAnhang(const common::CProtokoll& protokoll, bool zwischenablage);

// One export row: prefix, "-", the measurement line, the type's part. davor: which of several
// measurements with the running number (see CProtokoll::GetMessungsZeile).
std::string ExportZeile(const common::CProtokoll& protokoll, const std::string& praefix, const std::string& lfdNr,
                        bool zwischenablage, int davor = 0);

// The rows for the clipboard (joined by LF, "|" turned into TAB) or for a file (each row in one
// pair of quotes, its fields as they are, ended by CR LF).
std::string ExportText(const std::vector<std::string>& zeilen, bool zwischenablage);

inline constexpr const char* kExportFehler = "Die Datei konnte nicht geschrieben werden:\n";

} // namespace browser
