#pragma once

#include "platform/core/result.h"

#include <filesystem>
#include <string>
#include <vector>

// A master-data table as the generic editors keep it: the records of a list file ("[" record
// "]" per line, Windows-1252) in file order, each with the lines that are no records and stood
// behind it, and the lines before the first record. Empty lines belong to the file's frame and
// are not kept.
namespace masterdata {

// The error code of a save refused because another program changed the file since it was read.
inline constexpr int kListeGeaendert = -100;
// The error code of a save refused because the file could not be read when the editor opened
// (what it holds was never shown, so it is not written over).
inline constexpr int kListeUngelesen = -101;

class CStammdatenListe {
public:
    // The records of the lines; a line counts as a record when it begins with "[" and holds a
    // non-empty text up to the next "]".
    static CStammdatenListe ausZeilen(const std::vector<std::string>& zeilen);

    int anzahl() const { return int(m_zeilen.size()); }
    // The record of a row; empty outside the rows.
    std::string datensatz(int zeile) const;
    std::vector<std::string> datensaetze() const;

    // Inserts a record before the row (at the end for anzahl()); the lines that followed the row
    // above stay with it.
    void einfuegen(int zeile, std::string datensatz);
    void ersetzen(int zeile, std::string datensatz);
    // The lines that followed the deleted record stay where they stood: behind the row above, or
    // at the top.
    void loeschen(int zeile);

    // The file text with LF line ends: an empty line, the lines before the first record, each
    // record in brackets followed by its lines, and a closing empty line. A list without such
    // lines gives exactly the frame the editors have always written.
    std::string text() const;

private:
    struct Zeile {
        std::string datensatz;
        std::vector<std::string> folgend; // the lines that are no records behind it
    };
    std::vector<std::string> m_oben;
    std::vector<Zeile> m_zeilen;
};

// A list file as an editor sees it: read at the start, replaced as a whole by every save. A save
// fails with kListeGeaendert, leaving the file alone, when the file's bytes are no longer those
// read or written last (another program wrote it meanwhile).
class CListenDatei {
public:
    explicit CListenDatei(std::filesystem::path datei) : m_datei(std::move(datei)) {}

    const std::filesystem::path& pfad() const { return m_datei; }
    // The lines of the file; an Error when it cannot be read.
    platform::Result<std::vector<std::string>> lesen();
    // Through "<file>~" copied over the file (the save procedure of every list).
    platform::Result<void> schreiben(const std::string& text);

private:
    std::filesystem::path m_datei;
    std::string m_stand; // the bytes read or written last
    bool m_gelesen = false;
};

} // namespace masterdata
