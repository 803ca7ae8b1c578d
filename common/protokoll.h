#pragma once

#include "common/feld_strings.h"
#include "common/spalten_texte.h"
#include "platform/core/result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The light record of one protocol (identity, test type, data texts, measurement rows) and its
// XML form (root "protokoll"), Windows-1252 throughout; plus the key data the protocol lists
// show per measurement row.
namespace common {

// One measurement row. text is a run of "[KEY|value]" pairs.
struct MESSUNG {
    std::string lfdNr;
    int lfdNrWert = 0;
    std::string station;
    std::string schicht;
    std::string lage;
    std::string text;

    bool operator==(const MESSUNG&) const = default;
};

// The measurement rows of a protocol, kept compactly: the five texts of every row one after
// another in one string, and per row the value of its running number and where its texts end.
// A protocol of a large measure holds a few hundred bytes of rows, not a vector of strings each.
class MessungsSpeicher {
public:
    enum Feld { kLfdNr, kStation, kSchicht, kLage, kText, kFelder };

    std::size_t size() const { return m_zeilen.size(); }
    bool empty() const { return m_zeilen.empty(); }
    void clear()
    {
        m_texte.clear();
        m_zeilen.clear();
    }
    void push_back(const MESSUNG& m);
    void push_back(const std::array<std::string_view, kFelder>& texte, int lfdNrWert);
    // The row as a record; the index must lie in 0 .. size - 1.
    MESSUNG operator[](std::size_t zeile) const;
    std::string_view Sicht(std::size_t zeile, Feld feld) const;
    int LfdNrWert(std::size_t zeile) const { return m_zeilen[zeile].lfdNrWert; }
    // The rows of another store, in memory of exactly their size.
    void KopiereGenau(const MessungsSpeicher& andere);

    bool operator==(const MessungsSpeicher&) const = default;

private:
    struct Zeile {
        int lfdNrWert = 0;
        std::array<std::uint32_t, kFelder> ende{}; // where each text ends in m_texte

        bool operator==(const Zeile&) const = default;
    };
    std::string m_texte;
    std::vector<Zeile> m_zeilen;
};

// Caption set of a key-data group: headings 0-7, captions 8-22 of the key-data columns 17-31,
// their units 23-37. Captions may hold the inline tags of printed texts.
struct EckdatenSpalten {
    int gruppe = 0;
    std::array<std::string, 38> texte;
};

// One value kind of the key-data columns.
struct EckdatenArt {
    const char* key;     // KEY of the row's "[KEY|value]" pairs; empty when not a measured value
    const char* caption; // list caption
    const char* unit;
    int width; // default list column width
    int flag;  // 0 text (left-aligned), 2 number (right-aligned)
};

inline constexpr int kEckdatenArten = 72;
inline constexpr int kEckdatenSpaltenAnzahl = 36;
inline constexpr int kEckdatenGruppen = 12;

// The kind of a column of a group (group >= 12 reads as 0, column outside 0-35 as column 0).
int GetEckdatenArtVonSpalte(int gruppe, int spalte);
// The value kind; kinds outside 0-71 read as kind 0.
const EckdatenArt& GetEckdatenArt(int art);

// Value of the first "[key|value]" pair of a row text whose key equals key exactly.
std::string GetMesswert(std::string_view zeile, std::string_view key);
// Sort form of a station: numeric stations ("1+250", "1,5") as "%010.4f", others unchanged.
std::string MakeStationSortKey(std::string_view station);

// The identifier of a protocol record read from its start tag alone (the "ID" attribute of the
// root element "protokoll"; empty when the attribute is missing), without parsing the rest.
// Nothing when the text does not begin with a "protokoll" element.
std::optional<std::string> ProtokollIDVon(std::string_view xml);
class CProtokoll;

// The one reader of the protocol XML: the record, or why the text is none (EBADMSG: no XML;
// ENOMSG: no element "protokoll"). Version "0.0.1" general data come upgraded to the current
// form. Every program and the test objects read protocols through it.
platform::Result<CProtokoll> ReadProtokollXml(std::string_view xml);

// Of protocols read in file order, keeps each identifier's last one, in its place: a change cut
// short between appending a protocol's new record and flagging its old one leaves both live, and
// the later one is the protocol. Protocols without an identifier are all kept.
template <typename T, typename IdOf> void BehalteLetzteJeID(std::vector<T>& gelesen, IdOf idOf)
{
    std::unordered_map<std::string, std::size_t> letzter;
    for (std::size_t i = 0; i < gelesen.size(); ++i)
        letzter[idOf(gelesen[i])] = i;
    if (letzter.size() == gelesen.size())
        return;
    std::size_t ziel = 0;
    for (std::size_t i = 0; i < gelesen.size(); ++i) {
        const std::string id = idOf(gelesen[i]);
        if (!id.empty() && letzter[id] != i)
            continue;
        if (ziel != i)
            gelesen[ziel] = std::move(gelesen[i]);
        ++ziel;
    }
    gelesen.resize(ziel);
}

class CProtokoll : public CVersuchData {
public:
    CProtokoll() = default;
    CProtokoll(const CProtokoll& other) { *this = other; }
    CProtokoll& operator=(const CProtokoll& other);
    CProtokoll(CProtokoll&&) noexcept = default;
    CProtokoll& operator=(CProtokoll&&) noexcept = default;

    bool Init(const std::string& id, const std::string& titelId, const std::string& pruefartId);
    // false when the text is no XML or has no "protokoll" element (both data texts are then
    // empty, the rest as it was).
    [[nodiscard]] bool ReadXml(std::string_view xml);
    // The one writer of the protocol XML (no declaration); it cannot fail.
    std::string WriteXml() const;

    std::string GetDatenAllgemein() const { return daten_allgemein; }
    std::string GetDatenSpeziell() const { return daten_speziell; }
    std::string GetSpezielleDaten() const { return daten_speziell; }
    std::string GetVersion() const { return m_kennung[kVersion]; }
    std::string GetID() const { return m_kennung[kID]; }
    std::string GetTitelID() const { return m_kennung[kTitelID]; }
    std::string GetPruefartID() const { return m_kennung[kPruefartID]; }
    int GetPruefart() const { return m_pruefart; }
    int GetPruefartVER() const { return m_pruefartVer; }
    int GetEckdatenGruppe() const { return m_eckdatenGruppe; }
    std::string GetPruefunterartKuerzel() const { return m_kennung[kKuerzel]; }

    void SetDaten(const std::string& allgemein, const std::string& speziell);
    void SetID(const std::string& id) { m_kennung.Set(kID, id); }
    void SetTitelID(const std::string& titelId) { m_kennung.Set(kTitelID, titelId); }
    void SetPruefunterartKuerzel(const std::string& kuerzel) { m_kennung.Set(kKuerzel, kuerzel); }
    void SetVersion(const std::string& version) { m_kennung.Set(kVersion, version); }
    void SetPruefartVER(int variante) { m_pruefartVer = variante; }

    std::string GetProtokollNr() const { return GetAllgemeinWert(1, 8); }
    std::string GetPruefdatum() const { return GetAllgemeinWert(1, 9); }
    std::string GetPruefdatumText() const;
    std::string GetBezugsZeile() const;
    // Stored as given: the values are not cleaned.
    void SetProtokollNr(const std::string& nummer);
    void SetPruefdatum(const std::string& datum);

    void RemoveAllMessungen() { m_messungen.clear(); }
    void AddMessung(const MESSUNG& messung) { m_messungen.push_back(messung); }
    // The index must lie in 0 .. count - 1; any other gives an empty row.
    void GetMessung(int index, MESSUNG& messung) const;
    int GetMessungenCount() const { return static_cast<int>(m_messungen.size()); }
    // The same count under the names the browser and the editor use.
    int GetMessungCount() const { return GetMessungenCount(); }
    int GetMessungAnzahl() const { return GetMessungenCount(); }

    void SetEckdatenGruppe();
    void GetEckdatenSpalten(EckdatenSpalten& spalten) const;
    std::string GetEckdatenWert(int spalte, const MESSUNG& messung) const;
    // The line of the measurement with that running number for an export or a printed list:
    // number, test date, area, station, layer, position, soil type, origin and state, test
    // abbreviation, then key-data columns 17 to 31, each followed by "|". For the clipboard the
    // date reads day.month.year and each value has the user's decimal separator. A running
    // number no measurement carries gives the protocol's values with empty measurement cells.
    // A protocol may carry a running number more than once (an older program, a file edited by
    // hand): davor picks the measurement after that many others of the number, in stored order.
    std::string GetMessungsZeile(const std::string& lfdNr, bool zwischenablage, int davor = 0) const;
    // Of the measurements with the running number of measurement index, how many come before it.
    int GetGleicheNummerDavor(int index) const;
    void GetEckdatum(const std::string& prefix, int art, const MESSUNG& messung, std::string& text,
                     std::string& sort) const;
    void GetPruefartEckdatum(int art, const MESSUNG& messung, std::string& text) const;

    // Version "0.0.1" general data in the current form: exactly 20 fields, the protocol number
    // without its old prefix ("K-0042" -> "0042"), no empty items at the end of field 1.
    static std::string UpgradeDatenAllgemein(std::string_view alt);

private:
    friend class ProtokollXmlLeser;

    // Version, identifier, title, test type and test abbreviation, in one block: a protocol of a
    // large measure takes a pointer for them, not five strings.
    enum Kennung { kVersion, kID, kTitelID, kPruefartID, kKuerzel, kKennungen };
    SpaltenTexte m_kennung;
    int m_pruefart = 0;
    int m_eckdatenGruppe = 0;
    int m_pruefartVer = 0;
    MessungsSpeicher m_messungen;
};

} // namespace common
