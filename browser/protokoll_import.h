#pragma once

#include "common/protokoll.h"
#include "common/protokollnummern.h"
#include "platform/core/cp1252_literal.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The import of protocols from another measure file: the measure files offered as sources, the
// protocols read from a source (read-only, every record bounded; a damaged or foreign file gives
// an empty list), and the sending of the chosen protocols to the overview as new protocols of
// this measure. Windows-1252 throughout.
namespace browser {

// The import's message when every chosen protocol was taken over.
inline constexpr const char* kAlleImportiert = "Protokolle wurden importiert!";
// Added to it when the overview found the chosen title removed.
inline constexpr const char* kImportTitelFehlt =
    cp1252<"\nDer Titel existiert in der Maßnahme nicht mehr. Bitte wählen Sie einen anderen Titel.">;

// A measure file offered as a source.
struct ImportMassnahme {
    std::filesystem::path pfad;
    std::string praefix;
    std::string bezeichnung;
    std::string auftraggeber; // the whole client text; the list shows its first "|" item
};

// "bezeichnung", "protNrPraefix" and "auftraggeber" of a "metadaten" record (empty when missing).
struct ImportMetadaten {
    std::string bezeichnung;
    std::string praefix;
    std::string auftraggeber;
};
ImportMetadaten LeseImportMetadaten(std::string_view metadaten);

// The measure files of the folder whose names end in exactly ".lor" (working copies, whose names
// go on behind it, and "*.LOR" are left out), sound and loadable, sorted by prefix.
std::vector<ImportMassnahme> SucheImportMassnahmen(const std::filesystem::path& ordner);

struct ImportProtokoll {
    common::CProtokoll protokoll;
    std::string titelPfad; // in the source measure; "(Fehler)" for a title missing there
};

struct ImportQuelle {
    bool geladen = false; // false: no measure file (missing, damaged, foreign); nothing listed
    std::string bezeichnung;
    std::string praefix;
    std::vector<ImportProtokoll> protokolle; // in file order
};

// Reads any file as a source; never writes it.
ImportQuelle LeseImportQuelle(const std::filesystem::path& pfad);
// The same on the bytes of a file.
ImportQuelle LeseImportQuelleAusBytes(std::string_view bytes);

// One protocol chosen for the import with the number reserved for it in this measure.
struct ImportZeile {
    common::CProtokoll protokoll;
    std::string neueNummer; // "nnnn-KK" as the number dialog builds it
};

// What the import needs of its surroundings.
struct ImportZiel {
    std::string massnahmeID;
    std::string titelID;
    // The one time stamp of the import; the protocols get it followed by 0, 1, 2, ...
    std::string zeitstempel;
    // Sends an action text to the overview: its answer, nothing when it could not be sent.
    std::function<std::optional<int>(const std::string&)> senden;
    // Reserves a protocol identifier against the other workstations: the identifier reserved
    // (the given one or a later free one) and a release; nothing when none could be reserved.
    // Tests may leave it empty (every identifier then counts as free).
    std::function<std::optional<std::string>(const std::string& id, std::function<void()>& freigeben)> reservieren;
};

struct ImportErgebnis {
    int uebernommen = 0;
    std::vector<std::string> ids;                    // identifiers of the protocols taken over
    std::vector<std::string> zurueckgegebeneNummern; // numbers of the others, given back
    // Sent, but the overview ended before it answered: perhaps taken over; the numbers stay.
    std::vector<std::string> ungewisseNummern;
    // Refused because another protocol of the measure carries the number (saved meanwhile on
    // another workstation): the numbers stay taken.
    std::vector<std::string> vergebeneNummern;
    // The overview refused the target title: the measure no longer has it.
    bool titelFehlt = false;

    // How many protocols were sent or given back: every chosen one.
    int gewaehlt() const
    {
        return uebernommen +
               static_cast<int>(zurueckgegebeneNummern.size() + ungewisseNummern.size() + vergebeneNummern.size());
    }
};

// Sends each chosen protocol as NEUANLAGE with its new number, the target title and the
// identifier zeitstempel + running counter. An identifier taken meanwhile (answer 2) is
// replaced by the next free one and the protocol sent again. The numbers of protocols the
// overview did not take over are removed from the number file; that of a protocol sent without
// an answer (kAktionOhneAntwort) stays, as it may be in the measure now, and so does one the
// overview refused as carried by another protocol (kAktionNummerVergeben). After a send that could
// not be made at all (the overview is not running) or was not answered, or once the overview
// refused the target title (removed meanwhile; it would refuse every other protocol too), the
// rest is not sent.
ImportErgebnis ImportiereProtokolle(std::vector<ImportZeile> zeilen, const ImportZiel& ziel,
                                    common::CProtokollnummern* nummern);

// The identifier to try after a reserved or taken one: the next second of its time stamp, the
// running counter kept.
std::string NaechsteImportID(const std::string& id);

// The message after the import.
std::string ImportMeldung(const ImportErgebnis& ergebnis, int gewaehlt);

} // namespace browser
