#pragma once

#include "platform/core/result.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Rules shared by every master-data list (".db" in the "db" folder): names are looked up
// case-insensitively, a rewrite keeps the lines that are not records, and a failed write
// keeps the old file.
namespace common {

// The file of that name in the folder, whatever the case of its letters; folder / name when
// there is none.
std::filesystem::path findMasterDataFile(const std::filesystem::path& folder, std::string_view name);

// The old lines with their record lines replaced, in order, by the new records; further new
// records go behind the last record line (at the end when there was none). Lines that are not
// records stay where they were.
std::vector<std::string> replaceRecordLines(const std::vector<std::string>& oldLines,
                                            const std::vector<std::string>& newRecords,
                                            const std::function<bool(const std::string&)>& isRecord);

// A typed field of a list record without the characters of the list format: "[" and "]"
// become round brackets, "|" a ";", "@" is dropped, a line end becomes a blank, outer white
// space is trimmed.
std::string CleanFeld(std::string text);

// Lines joined with line ends.
std::string joinLines(const std::vector<std::string>& lines);

// Whether a failed read met a list that is there but could not be read (anything but a missing
// file). An editor that shows such a list empty must not write over it: that would drop every
// record the file still holds.
bool isUnreadableList(const platform::Error& error);

// The list procedure: the text goes into "<file>~" and that is copied over the file (five
// tries, 200 ms apart); both steps replace their target atomically, so a failure leaves the
// old list whole. The "~" file stays.
platform::Result<void> writeMasterDataFile(const std::filesystem::path& file, std::string_view text);

// The error code of a save refused because another program changed the file since it was read.
inline constexpr int kListeGeaendert = -100;

// A list file as an editor sees it: read when the editor opens, replaced as a whole by every
// save. The list lock keeps other workstations out, but a program of the same computer and user
// shares that lock; so a save fails with kListeGeaendert, leaving the file alone, when the file's
// bytes are no longer those read or written last (or a file that was missing is there now).
class CListenDatei {
public:
    explicit CListenDatei(std::filesystem::path datei) : m_datei(std::move(datei)) {}

    const std::filesystem::path& pfad() const { return m_datei; }
    // The lines of the file; an Error when it cannot be read.
    platform::Result<std::vector<std::string>> lesen();
    // Whether the file is no longer as it was read or written last.
    bool geaendert() const;
    // Through "<file>~" copied over the file (the save procedure of every list).
    platform::Result<void> schreiben(const std::string& text);

private:
    enum class Stand { Unbekannt, Gelesen, Fehlte };

    std::filesystem::path m_datei;
    std::string m_bytes; // the bytes read or written last
    Stand m_stand = Stand::Unbekannt;
};

// What an editor changed in the records of a list since it read the list, to be made again on
// the list as another program saved it meanwhile (a save refused with kListeGeaendert): a record
// changed or deleted here keeps that change while the list read again still holds the record as
// it was read; one that the other program changed or deleted keeps the other program's state. A
// record added here is added again. Records are compared by their whole text.
class CListenAenderungen {
public:
    // A record of the list went from vorher to nachher: vorher empty for a record added,
    // nachher empty for one deleted.
    void merke(const std::string& vorher, const std::string& nachher);
    bool leer() const { return m_aenderungen.empty(); }
    void vergiss() { m_aenderungen.clear(); }
    // The records read again (neu) with the changes made on them. An added record stands before
    // the nearest record after it in the editor's list (eigene) that the result holds, at the end
    // when there is none (as the editors insert: above a row, or at the end). Changes that no
    // longer apply are forgotten; the others stay, for a save that is refused again.
    std::vector<std::string> wendeAn(std::vector<std::string> neu, const std::vector<std::string>& eigene);

private:
    struct Aenderung {
        std::string vorher;
        std::string nachher;
    };
    std::vector<Aenderung> m_aenderungen;
};

} // namespace common
