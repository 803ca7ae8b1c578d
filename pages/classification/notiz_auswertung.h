#pragma once

#include <string>
#include <string_view>
#include <vector>

// The file note without windows: the stored form of its multi-line texts, its page count and
// the protocol numbers remembered for it as attachments. Texts are Windows-1252.
namespace pages::classification {

inline constexpr int kNotizZeilenJeSeite = 50;
inline constexpr const char* kNotizStandardUeberschrift = "Aktennotiz";

// The stored form of a text from the lines its edit shows: each cut at 250 characters and
// without trailing white space, joined by "#CRLF#"; trailing empty lines are dropped.
std::string NotizKodieren(const std::vector<std::string>& zeilen);
// The lines of a stored text ("#CRLF#"-separated; an empty text is one empty line).
std::vector<std::string> NotizZeilen(std::string_view kodiert);
// "#CRLF#" as CR LF again.
std::string NotizDekodieren(std::string_view kodiert);

struct NotizSeiten {
    int seiten = 1;
    bool anlagenEigeneSeite = false;
};

// The printed pages of a note: 50 text lines to a page; the attachments, three to a row under a
// heading of three lines, follow on the last text page or, when they do not fit there, on a page
// of their own.
NotizSeiten NotizSeitenzahl(std::string_view textKodiert, std::string_view anlagenKodiert);

// The protocol numbers the browser remembered, from the text of "ProtNrFuerAktennotiz": of each
// line the text between its first "[" and the following "]", the empty ones left out.
std::vector<std::string> NotizVorgemerkteNummern(std::string_view dateiText);

// Appends each number that is not yet a line of the attachments (CR LF separated; a number
// inside a longer line does not count) and removes leading white space. The count appended.
int NotizAnlagenEinfuegen(std::string& anlagen, const std::vector<std::string>& nummern);

// Whether a stored date "YYYYMMDD" is a calendar date.
bool NotizDatumGueltig(std::string_view datum);

} // namespace pages::classification
