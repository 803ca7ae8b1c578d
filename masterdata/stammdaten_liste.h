#pragma once

#include "common/master_data_file.h"
#include "platform/core/result.h"

#include <filesystem>
#include <string>
#include <vector>

// A master-data table as the generic editors keep it: the records of a list file ("[" record
// "]" per line, Windows-1252) in file order, each with the lines that are no records and stood
// behind it, and the lines before the first record. Empty lines belong to the file's frame and
// are not kept.
namespace masterdata {

using common::CListenDatei;
using common::kListeGeaendert;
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

} // namespace masterdata
