#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text, number and date helpers on Windows-1252 text. Positions count from 0; a search that
// finds nothing gives -1, a missing field or item an empty text; nothing here reports errors.
// Numbers are read and written with "." whatever the process locale is; only
// ConvertDezimaltrenner uses the user's decimal separator.
namespace common {

// --- search ---
int FindChar(std::string_view text, char c, int start = 0);
int FindText(std::string_view text, std::string_view sub, int start = 0);
int FindCharNoCase(std::string_view text, char c, int start = 0);
int FindTextNoCase(std::string_view text, std::string_view sub, int start = 0);
int ReverseFindText(std::string_view text, std::string_view sub, int start = -1);
int ReverseFindCharNoCase(std::string_view text, char c, int start = -1);
int ReverseFindTextNoCase(std::string_view text, std::string_view sub, int start = -1);

// --- editing in place ---
void DeleteText(std::string& text, int pos, int count);
void InsertText(std::string& text, int pos, std::string_view insert);
void InsertChar(std::string& text, int pos, char c);
void ReplaceAt(std::string& text, int pos, int count, std::string_view replacement);
int ReplaceText(std::string& text, std::string_view oldText, std::string_view newText, bool all);
int ReplaceTextNoCase(std::string& text, std::string_view oldText, std::string_view newText, bool all);
std::string ReplaceTextCopy(std::string_view text, std::string_view oldText, std::string_view newText);

// --- items, fields, sub-items ---
struct TokenSpan {
    std::size_t start = 0;
    std::size_t length = 0;
};
TokenSpan FindToken(std::string_view text, std::size_t length, char sep, int n);
std::string GetToken(std::string_view text, char sep, int n);
std::string GetTokenStr(std::string_view text, std::string_view sep, int n);
int CountTokens(std::string_view text, char sep);
// Every item in one pass: element k is GetToken(text, sep, k), for k below CountTokens(text, sep).
// GetToken walks from the start for each item, so a loop over a list of thousands of items (a
// damaged master-data line) would take minutes.
std::vector<std::string> GetTokens(std::string_view text, char sep);
// Exactly n items of a text whose first item may hold sep itself and whose others never do: the
// last n - 1 items are counted from the end, and the first is what stands before them. A text of
// fewer items gives them from the start and empty ones after them.
std::vector<std::string> GetTokensFromEnd(std::string_view text, char sep, int n);
// The items of the whole text (a NUL is a byte like any other here). Every item; or, into the
// given items, exactly that many, the last of which is the rest of the text with any sep in it
// (the reverse of GetTokensFromEnd), and a text of fewer items leaves the others empty. Title
// entries are read so, whose note may hold "|".
std::vector<std::string> SplitTokens(std::string_view text, char sep);
void SplitTokens(std::string_view text, char sep, std::span<std::string> items);
// The items joined by sep (SplitTokens' reverse).
std::string JoinTokens(std::span<const std::string> items, char sep);
std::string JoinTokens(std::initializer_list<std::string> items, char sep);
int CountTokensStr(std::string_view text, std::string_view sep);
std::string GetFeld(std::string_view text, char open, char close, int n);
// Every field in one pass: element k is GetFeld(text, open, close, k), for each opening delimiter
// that has a closing one behind it (empty fields included).
std::vector<std::string> GetFelder(std::string_view text, char open, char close);
std::string GetFeldToken(std::string_view text, int n, int m);
std::string GetSubItem(std::string_view text, int n);
std::string GetItemSubItem(std::string_view text, int i, int j);
bool SetFeld(std::string& text, char open, char close, int n, std::string_view value);
bool SetToken(std::string& text, char sep, int n, std::string_view value);
// Iteration helpers: the position behind the item's separator, or none after the last item.
std::optional<std::size_t> ExtractToken(std::string_view text, char sep, int n, std::string& out);
std::optional<std::size_t> ExtractNextToken(char sep, std::string_view rest, std::string& out);

// --- numbers ---
double ParseDouble(std::string_view text);
// While one exists, every text that ParseDouble reads on this thread is shown to it first (the
// test pages learn so which of their fields are read as numbers).
class ZahlenBeobachtung {
public:
    explicit ZahlenBeobachtung(std::function<void(std::string_view text)> beobachter);
    ~ZahlenBeobachtung();
    ZahlenBeobachtung(const ZahlenBeobachtung&) = delete;
    ZahlenBeobachtung& operator=(const ZahlenBeobachtung&) = delete;
    void gelesen(std::string_view text) const { m_beobachter(text); }

private:
    std::function<void(std::string_view)> m_beobachter;
};
// A number as typed without a slip: nothing but blanks, at most one sign, digits and at most one
// decimal separator ("," or "."). An empty text is one too.
bool IstSaubereZahl(std::string_view text);
void ConvertDezimaltrenner(std::string& text, bool all);
// The separator ConvertDezimaltrenner uses; read once from the user's locale (LC_NUMERIC of the
// environment, without touching the process locale) unless set here first.
char GetDezimaltrenner();
void SetDezimaltrenner(char separator);
std::string ToDezimalpunkt(std::string_view text);
std::string NormalizeZahl(std::string_view text, int decimals);
double ParseZahl(std::string& text, int decimals);
// A number as a whole count of units of 10^-decimals, as a text normalised to that many
// decimals gives it, so that sums and products of such numbers can be worked out exactly; none
// for a value farther than 1e-3 of a unit from a whole count, or beyond 1e15 units.
std::optional<long long> GanzeEinheiten(double value, int decimals);
std::string FormatInt(int value);
std::string FormatIntFmt(const char* format, int value);
std::string FormatDouble(double value, int decimals);
// A number as a result reads: FormatDouble, but the remains of a sum or fit that cancels out
// (below kNullRest, -1.4e-17 from steps summed from a negative start) read "0.0", never "-0.0".
inline constexpr double kNullRest = 1e-9;
std::string FormatErgebnis(double value, int decimals);
std::string FormatG2(double value);
std::string FormatG3(double value);
std::string FormatExp2(double value);
std::string FormatExp2Short(double value);
std::string FormatExp3Short(double value);
std::string FormatHex(std::string_view text);

// The one fixed-point formatter behind every "%.Nf" of the programs. The value is taken with
// 15 significant digits, as a spreadsheet shows a double, and that decimal form is rounded half
// away from zero, as laboratory rounding expects: 0.15 -> "0.2", 2.675 -> "2.68", 2.5 -> "3",
// 26.549999999999997 -> "26.6" at one decimal; printf would round the binary value's expansion
// with ties to even instead. Width and zero padding as in "%012.4f". A value that is not finite
// gives an empty text, as do all number formatters here.
std::string formatFixed(double value, int decimals, int width = 0, bool zeroPad = false);
// A printf format with one conversion for a double ("%.1f", "Wert: %6.2f [%%]", "%.3e", "%g"):
// "f" conversions go through formatFixed, the others through the C library; "." in any case.
// Empty for a value that is not finite.
std::string formatDoubleFmt(std::string_view format, double value);

// --- dates and times ---
struct Datum {
    int jahr = 0;
    int monat = 0;
    int wochentag = 0;
    int tag = 0;
};
struct Uhrzeit {
    int stunde = 0;
    int minute = 0;
    int sekunde = 0;
};
void ParseDatum(std::string& text, Datum& datum);
void ParseUhrzeit(std::string& text, Uhrzeit& zeit);
int ParseZeit(std::string& text);
std::string FormatDatum(std::string_view text);

bool IstZiffer(char c);

// The leading decimal integer of a text as the C library's atoi reads it (blanks, sign,
// digits), clamped to the int range; 0 when there is none.
int leadingInt(std::string_view text);

} // namespace common
