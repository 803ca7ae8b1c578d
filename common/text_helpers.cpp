/*
 * Cuts and edits byte texts made of separated items and delimited fields, and turns numbers, dates
 * and times into texts and back. Reading one item behind a single-character separator rests on
 * FindToken, whose offsets the callers copy out or cut again for sub-items; SetFeld and SetToken
 * rebuild the text and report whether it changed. Number texts become doubles in ParseDouble and
 * return through formatFixed or, for exponent and general forms, through printDouble. Two pieces
 * of state outlive a call: the decimal separator, one for the process, and the list of observers,
 * one for each thread.
 */
#include "common/text_helpers.h"

#include "platform/core/cp1252.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <limits>
#include <locale.h>
#include <vector>

namespace common {

namespace {

// snprintf and strtod follow the thread's LC_NUMERIC; Qt programs switch the process to the
// user's locale, so number texts are made under a "C" locale of this thread only.
locale_t cLocale()
{
    // Made once, on first use, and kept until the process ends, because a thread may have it
    // installed at any time.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Installs the "C" locale for the calling thread and puts the former one back on every way out of
// the block, so scopes may nest. A copy would restore a second time, hence the deleted copy
// operations.
class CNumericScope {
public:
    CNumericScope() : m_old(uselocale(cLocale())) {}
    ~CNumericScope() { uselocale(m_old); }
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    // May be LC_GLOBAL_LOCALE, when the thread had no locale of its own; uselocale accepts that
    // value back.
    locale_t m_old;
};

// The format must hold exactly one conversion, and that for a double, since value is the one
// argument passed.
std::string printDouble(const char* format, double value)
{
    // A value that is not a number never becomes "nan" or "inf": it was not determined.
    if (!std::isfinite(value)) {
        return {};
    }
    CNumericScope scope;
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, format, value);
    if (n < 0) {
        return {};
    }
    // snprintf returns the length without the closing NUL, so n equal to the buffer size already
    // means a cut text; the comparison has to be strict.
    if (static_cast<std::size_t>(n) < sizeof buf) {
        return std::string(buf, static_cast<std::size_t>(n));
    }
    // One byte more for the NUL that snprintf writes; the resize below takes it off again.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// Bounds the start from below only. A start behind the end is left to the callers, where it ends
// as "not found".
int clampStart(std::string_view text, int start)
{
    return start < 0 ? 0 : start;
}

// A negative start, or one behind the end, means the last character. For an empty text that is -1,
// so a loop running down to 0 does not begin.
int reverseStart(std::string_view text, int start)
{
    int last = static_cast<int>(text.size()) - 1;
    return (start < 0 || start > last) ? last : start;
}

// 65 is 'A', so brackets and '|' stop the scan as well as letters. The byte 0xE4 is -28 as a
// signed char and does not.
bool stopsNumberScan(char c)
{
    // The scan for decimal marks ends at a tab or at a letter; bytes above 0x7F count as
    // negative and let it go on.
    return c == '\t' || static_cast<signed char>(c) >= 65;
}

// The range from '\t' to '\r' is tab, line feed, vertical tab, form feed and carriage return: with
// the blank, what isspace accepts in the "C" locale, but independent of the current one.
const char* skipBlanks(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) {
        ++p;
    }
    return p;
}

// Reads "%d" from [p, end): blanks, sign, digits; nullptr when there is no number.
const char* scanInt(const char* p, const char* end, int& out)
{
    p = skipBlanks(p, end);
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p >= end || !IstZiffer(*p)) {
        return nullptr;
    }
    long long v = 0;
    while (p < end && IstZiffer(*p)) {
        // Stops adding digits once v has eleven of them, which keeps the long long from
        // overflowing. The remaining digits are still consumed, so the caller goes on behind the
        // whole number, and v is far enough outside the int range for the clamp below.
        if (v < 10'000'000'000LL) {
            v = v * 10 + (*p - '0');
        }
        ++p;
    }
    if (negative) {
        v = -v;
    }
    // Clamped after the sign is applied, so that -2147483648, whose magnitude is no int, comes
    // through unchanged.
    if (v > std::numeric_limits<int>::max()) {
        v = std::numeric_limits<int>::max();
    } else if (v < std::numeric_limits<int>::min()) {
        v = std::numeric_limits<int>::min();
    }
    out = static_cast<int>(v);
    return p;
}

// Reads a scanf pattern made of literal characters and "%d" conversions; returns the number of
// values assigned, stopping at the first mismatch, as sscanf does.
int scanPattern(std::string_view text, std::string_view pattern, std::vector<int*> outs)
{
    // "5.3" against "%d.%d.%d" assigns 5 and 3, fails at the second dot and returns 2; the third
    // target keeps its value. Text left over behind the pattern is not looked at.
    const char* p = text.data();
    const char* end = text.data() + text.size();
    int assigned = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            ++i;
            int v = 0;
            const char* q = scanInt(p, end, v);
            // Checking next here keeps a pattern with more conversions than targets from writing
            // past the list.
            if (q == nullptr || next >= outs.size()) {
                return assigned;
            }
            *outs[next++] = v;
            ++assigned;
            p = q;
        } else {
            // Literals must match byte for byte. Blanks are skipped before a number but not before
            // a literal, so "12 .5" ends after the 12.
            if (p >= end || *p != pattern[i]) {
                return assigned;
            }
            ++p;
        }
    }
    return assigned;
}

// Serves formats with two or three int conversions: printf evaluates and ignores surplus
// arguments, so c may stay 0. Three ints of at most 11 characters with their separators fit the
// buffer.
std::string formatTwo(const char* format, int a, int b, int c = 0)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

// 0 means not determined yet; GetDezimaltrenner fills it on first use. Unlike the observers below
// it is shared by all threads.
char g_dezimaltrenner = 0;

// The significant digits of a double that fixed formats round: as many as a spreadsheet shows.
constexpr int kSignifikanteStellen = 15;

} // namespace

// Compares with a fixed range rather than calling isdigit, which depends on the locale and is
// undefined for negative char values.
bool IstZiffer(char c)
{
    return c >= '0' && c <= '9';
}

int leadingInt(std::string_view text)
{
    int v = 0;
    return scanInt(text.data(), text.data() + text.size(), v) ? v : 0;
}

// --- search ---

int FindChar(std::string_view text, char c, int start)
{
    // find accepts a start behind the end and gives npos, so no bounds test is needed here.
    std::size_t pos = text.find(c, static_cast<std::size_t>(clampStart(text, start)));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int FindText(std::string_view text, std::string_view sub, int start)
{
    std::size_t from = static_cast<std::size_t>(clampStart(text, start));
    // A start equal to the length passes: an empty sub is found there, so FindText("abc", "", 3)
    // gives 3.
    if (from > text.size()) {
        return -1;
    }
    std::size_t pos = text.find(sub, from);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Searches for both forms of the letter and takes the nearer hit. A character without case finds
// the same place twice.
int FindCharNoCase(std::string_view text, char c, int start)
{
    int lower = FindChar(text, platform::toLower1252(c), start);
    int upper = FindChar(text, platform::toUpper1252(c), start);
    if (lower < 0) {
        return upper;
    }
    if (upper < 0) {
        return lower;
    }
    return lower < upper ? lower : upper;
}

// Searches in lower-case copies and returns the position found there, so it relies on the
// conversion keeping each byte at its place.
int FindTextNoCase(std::string_view text, std::string_view sub, int start)
{
    return FindText(platform::lower1252(text), platform::lower1252(sub), start);
}

// An empty sub finds nothing here, unlike in FindText.
int ReverseFindText(std::string_view text, std::string_view sub, int start)
{
    if (text.empty() || sub.empty()) {
        return -1;
    }
    // The start limits where a match begins, not where it ends: in "abcabc" the text "abc" is
    // found at 3 from start 3, and at 0 from start 2.
    for (int pos = reverseStart(text, start); pos >= 0; --pos) {
        if (text.substr(static_cast<std::size_t>(pos)).starts_with(sub)) {
            return pos;
        }
    }
    return -1;
}

int ReverseFindCharNoCase(std::string_view text, char c, int start)
{
    // The view covers the parameter itself, which lives until the call returns.
    return ReverseFindTextNoCase(text, std::string_view(&c, 1), start);
}

int ReverseFindTextNoCase(std::string_view text, std::string_view sub, int start)
{
    return ReverseFindText(platform::lower1252(text), platform::lower1252(sub), start);
}

// --- editing ---

void DeleteText(std::string& text, int pos, int count)
{
    if (pos < 0 || static_cast<std::size_t>(pos) >= text.size()) {
        return;
    }
    std::size_t rest = text.size() - static_cast<std::size_t>(pos);
    // A negative count, or one reaching behind the end, deletes everything from pos on.
    std::size_t n = (count < 0 || static_cast<std::size_t>(count) > rest) ? rest : static_cast<std::size_t>(count);
    text.erase(static_cast<std::size_t>(pos), n);
}

void InsertText(std::string& text, int pos, std::string_view insert)
{
    if (insert.empty() || pos < 0) {
        return;
    }
    // A position behind the end is first filled up with blanks: inserting "x" at 4 into "ab" gives
    // "ab", two blanks and "x". An empty insert has returned before this and adds no blanks.
    if (static_cast<std::size_t>(pos) > text.size()) {
        text.resize(static_cast<std::size_t>(pos), ' ');
    }
    text.insert(static_cast<std::size_t>(pos), insert);
}

void InsertChar(std::string& text, int pos, char c)
{
    InsertText(text, pos, std::string_view(&c, 1));
}

void ReplaceAt(std::string& text, int pos, int count, std::string_view replacement)
{
    // Behind the end there is nothing to delete, and InsertText fills the gap. After a deletion
    // the text still reaches at least to pos, so no blanks are added then. A negative pos changes
    // nothing in either step.
    if (pos >= 0 && static_cast<std::size_t>(pos) < text.size()) {
        DeleteText(text, pos, count);
    }
    InsertText(text, pos, replacement);
}

int ReplaceText(std::string& text, std::string_view oldText, std::string_view newText, bool all)
{
    // find would report an empty text at every position, so the loop would not end sensibly.
    if (oldText.empty()) {
        return 0;
    }
    int count = 0;
    std::size_t pos = text.find(oldText);
    while (pos != std::string::npos) {
        text.replace(pos, oldText.size(), newText);
        ++count;
        if (!all) {
            break;
        }
        // Goes on behind the inserted text, so a newText that contains oldText is not replaced
        // again: "a" by "aa" turns "aa" into "aaaa" with a count of 2.
        pos = text.find(oldText, pos + newText.size());
    }
    return count;
}

int ReplaceTextNoCase(std::string& text, std::string_view oldText, std::string_view newText, bool all)
{
    if (oldText.empty()) {
        return 0;
    }
    // The search runs on a lower-case copy of the text as it was, while the replacements change
    // the text itself; shift carries positions from one to the other. Replacing "ab" by "x" in
    // "ABcab" finds 0 and 3: the first makes shift -1, so the second is replaced at 2, giving
    // "xcx".
    const std::string lowerText = platform::lower1252(text);
    const std::string lowerOld = platform::lower1252(oldText);
    long long shift = 0;
    int count = 0;
    std::size_t pos = lowerText.find(lowerOld);
    while (pos != std::string::npos) {
        text.replace(static_cast<std::size_t>(static_cast<long long>(pos) + shift), oldText.size(), newText);
        shift += static_cast<long long>(newText.size()) - static_cast<long long>(oldText.size());
        ++count;
        if (!all) {
            break;
        }
        // Steps by the old length, since the copy searched here keeps its original content.
        pos = lowerText.find(lowerOld, pos + oldText.size());
    }
    return count;
}

std::string ReplaceTextCopy(std::string_view text, std::string_view oldText, std::string_view newText)
{
    std::string copy(text);
    ReplaceText(copy, oldText, newText, true);
    return copy;
}

// --- items and fields ---

TokenSpan FindToken(std::string_view text, std::size_t length, char sep, int n)
{
    // The usable text ends at the given length, at the end of the view or at the first NUL,
    // whichever comes first.
    std::size_t end = std::min(length, text.size());
    std::size_t nul = text.substr(0, end).find('\0');
    if (nul != std::string_view::npos) {
        end = nul;
    }
    if (n < 0) {
        return {0, 0};
    }
    std::size_t start = 0;
    for (int skipped = 0; skipped < n; ++skipped) {
        std::size_t s = text.substr(0, end).find(sep, start);
        if (s == std::string_view::npos) {
            // A missing item is an empty span at the end of the usable text, not at 0, so
            // ExtractToken finds no separator behind it. In "a|b|c" item 1 is {2, 1} and item 3 is
            // {5, 0}.
            return {end, 0};
        }
        start = s + 1;
    }
    std::size_t s = text.substr(0, end).find(sep, start);
    std::size_t stop = s == std::string_view::npos ? end : s;
    return {start, stop - start};
}

std::string GetToken(std::string_view text, char sep, int n)
{
    if (n < 0) {
        return {};
    }
    TokenSpan span = FindToken(text, text.size(), sep, n);
    return std::string(text.substr(span.start, span.length));
}

std::string GetTokenStr(std::string_view text, std::string_view sep, int n)
{
    if (n < 0) {
        return {};
    }
    // An empty separator would be found again at the same place without moving on, so the whole
    // text counts as item 0.
    if (sep.empty()) {
        return n == 0 ? std::string(text) : std::string();
    }
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        std::size_t s = text.find(sep, start);
        if (s == std::string_view::npos) {
            return {};
        }
        start = s + sep.size();
    }
    std::size_t s = text.find(sep, start);
    return std::string(text.substr(start, s == std::string_view::npos ? std::string_view::npos : s - start));
}

int CountTokens(std::string_view text, char sep)
{
    // Starts at 1 because separators stand between items: an empty text has one, empty, item. A
    // NUL does not end this count, though it ends the text for FindToken.
    int count = 1;
    for (char c : text) {
        if (c == sep) {
            ++count;
        }
    }
    return count;
}

std::vector<std::string> GetTokens(std::string_view text, char sep)
{
    // As GetToken: the text ends at a NUL, the items behind it are empty.
    std::vector<std::string> tokens(static_cast<std::size_t>(CountTokens(text, sep)));
    // The count was taken from the whole text, so the part before a NUL cannot hold more items
    // than the vector, and the last element never receives a separator.
    SplitTokens(text.substr(0, text.find('\0')), sep, tokens);
    return tokens;
}

std::vector<std::string> SplitTokens(std::string_view text, char sep)
{
    std::vector<std::string> items(static_cast<std::size_t>(CountTokens(text, sep)));
    SplitTokens(text, sep, items);
    return items;
}

// The text must not be a view into one of the items, because they are overwritten while it is
// still being read.
void SplitTokens(std::string_view text, char sep, std::span<std::string> items)
{
    std::size_t start = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // start passes the size only after an item that ran to the end. A text ending in sep
        // leaves start equal to the size instead, which is one more, empty, item.
        if (start > text.size()) {
            items[k].clear();
            continue;
        }
        // The last element is not searched for a separator and takes the rest: "a|b|c" into two
        // items gives "a" and "b|c".
        const std::size_t s = k + 1 == items.size() ? std::string_view::npos : text.find(sep, start);
        const std::size_t stop = s == std::string_view::npos ? text.size() : s;
        items[k].assign(text.substr(start, stop - start));
        start = stop + 1;
    }
}

// No items and one empty item both give an empty text, so the two cannot be told apart after
// joining.
std::string JoinTokens(std::span<const std::string> items, char sep)
{
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) {
            text += sep;
        }
        text += items[k];
    }
    return text;
}

std::string JoinTokens(std::initializer_list<std::string> items, char sep)
{
    return JoinTokens(std::span<const std::string>(items.begin(), items.size()), sep);
}

std::vector<std::string> GetTokensFromEnd(std::string_view text, char sep, int n)
{
    if (n < 1) {
        return {};
    }
    std::vector<std::string> items = GetTokens(text, sep);
    const auto anzahl = static_cast<std::size_t>(n);
    // Surplus items are glued back onto the first with their separators. For "a|b|c|d" and n = 2
    // there are two too many: items[0] grows to "a|b|c", "b" and "c" are erased, and "d" remains
    // as the second.
    if (items.size() > anzahl) {
        const std::size_t ueber = items.size() - anzahl;
        for (std::size_t k = 1; k <= ueber; ++k) {
            items[0] += sep;
            items[0] += items[k];
        }
        items.erase(items.begin() + 1, items.begin() + 1 + static_cast<std::ptrdiff_t>(ueber));
    }
    // Changes something only when the text had fewer than n items; the added ones are empty.
    items.resize(anzahl);
    return items;
}

int CountTokensStr(std::string_view text, std::string_view sep)
{
    if (sep.empty()) {
        return 1;
    }
    int count = 1;
    // Steps over the whole separator as GetTokenStr does, so overlapping ones are not counted:
    // "aa" is found once in "aaa", which gives 2.
    for (std::size_t pos = text.find(sep); pos != std::string_view::npos; pos = text.find(sep, pos + sep.size())) {
        ++count;
    }
    return count;
}

// Fields are counted by their opening delimiters, so in "{a{b}" field 0 is "a{b" and field 1 is
// "b". An opening without a closing behind it gives an empty text.
std::string GetFeld(std::string_view text, char open, char close, int n)
{
    if (n < 0) {
        return {};
    }
    std::size_t from = 0;
    for (int i = 0;; ++i) {
        std::size_t o = text.find(open, from);
        if (o == std::string_view::npos) {
            return {};
        }
        if (i == n) {
            std::size_t c = text.find(close, o + 1);
            if (c == std::string_view::npos) {
                return {};
            }
            return std::string(text.substr(o + 1, c - o - 1));
        }
        // The next field is searched behind this opening delimiter, not behind its closing one.
        from = o + 1;
    }
}

std::vector<std::string> GetFelder(std::string_view text, char open, char close)
{
    std::vector<std::string> felder;
    // The openings come in order, so the first closing behind each one never moves back.
    std::size_t c = 0;
    for (std::size_t o = text.find(open); o != std::string_view::npos; o = text.find(open, o + 1)) {
        // A closing still ahead of this opening serves it too and is reused, so the text is not
        // searched again for each field. Only one already passed needs a new search.
        if (c <= o) {
            c = text.find(close, o + 1);
            // If nothing closes this opening, nothing closes a later one either, so the loop can
            // end.
            if (c == std::string_view::npos)
                break;
        }
        felder.emplace_back(text.substr(o + 1, c - o - 1));
    }
    return felder;
}

std::string GetFeldToken(std::string_view text, int n, int m)
{
    return GetToken(GetFeld(text, '{', '}', n), '|', m);
}

std::string GetSubItem(std::string_view text, int n)
{
    return GetToken(text, '@', n);
}

// The item is cut first and the sub-item searched within it, so sub.start counts from the item,
// not from the text: in "a@b|c@d" item 1, sub-item 0 is "c".
std::string GetItemSubItem(std::string_view text, int i, int j)
{
    if (i < 0 || j < 0) {
        return {};
    }
    TokenSpan item = FindToken(text, text.size(), '|', i);
    if (item.length == 0) {
        return {};
    }
    std::string_view itemText = text.substr(item.start, item.length);
    TokenSpan sub = FindToken(itemText, itemText.size(), '@', j);
    return std::string(itemText.substr(sub.start, sub.length));
}

// Builds the text anew from its fields, so characters standing outside the delimiters are not
// carried over. Missing fields up to n are added empty: setting field 2 of "{a}" to "x" gives
// "{a}{}{x}".
bool SetFeld(std::string& text, char open, char close, int n, std::string_view value)
{
    if (n < 0) {
        return false;
    }
    // CountTokensStr counts one more than the openings it finds.
    const int existing = CountTokensStr(text, std::string_view(&open, 1)) - 1;
    const int count = std::max(existing, n + 1);
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += open;
        result += i == n ? std::string(value) : GetFeld(text, open, close, i);
        result += close;
    }
    // False means the text already read this way, so a caller can tell a real change from a
    // repeated value.
    if (result == text) {
        return false;
    }
    text = std::move(result);
    return true;
}

// Fills up missing items as SetFeld does with fields: setting item 2 of "a" to "x" with '|' gives
// "a||x".
bool SetToken(std::string& text, char sep, int n, std::string_view value)
{
    if (n < 0) {
        return false;
    }
    const int count = std::max(CountTokens(text, sep), n + 1);
    std::string result;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            result += sep;
        }
        result += i == n ? std::string(value) : GetToken(text, sep, i);
    }
    if (result == text) {
        return false;
    }
    text = std::move(result);
    return true;
}

std::optional<std::size_t> ExtractToken(std::string_view text, char sep, int n, std::string& out)
{
    TokenSpan span = FindToken(text, text.size(), sep, n);
    out.assign(text.substr(span.start, span.length));
    std::size_t behind = span.start + span.length;
    // A negative n needs its own test: FindToken answers {0, 0}, and in a text that begins with
    // sep this would look like an empty first item. A returned position may equal the text size,
    // when a last, empty, item follows.
    if (n < 0 || behind >= text.size() || text[behind] != sep) {
        return std::nullopt;
    }
    return behind + 1;
}

// The position counts from the start of rest, so the caller can cut rest there for the next call.
// A NUL does not end an item here.
std::optional<std::size_t> ExtractNextToken(char sep, std::string_view rest, std::string& out)
{
    std::size_t s = rest.find(sep);
    if (s == std::string_view::npos) {
        out.assign(rest);
        return std::nullopt;
    }
    out.assign(rest.substr(0, s));
    return s + 1;
}

// --- numbers ---

namespace {

// Plain pointers to objects owned elsewhere; each one enters and removes itself. An observer must
// be destroyed on the thread that made it, since the destructor looks in its own thread's list.
thread_local std::vector<const ZahlenBeobachtung*> t_beobachtungen;

} // namespace

ZahlenBeobachtung::ZahlenBeobachtung(std::function<void(std::string_view)> beobachter)
    : m_beobachter(std::move(beobachter))
{
    t_beobachtungen.push_back(this);
}

ZahlenBeobachtung::~ZahlenBeobachtung()
{
    // Removed by address, so observers need not end in reverse order of their creation.
    std::erase(t_beobachtungen, this);
}

// Judges by kind and number of characters, not by their order: "1,5" passes, "1.234,5" has two
// marks and does not.
bool IstSaubereZahl(std::string_view text)
{
    int vorzeichen = 0;
    int trenner = 0;
    for (const char c : text) {
        if (c == '+' || c == '-')
            ++vorzeichen;
        else if (c == ',' || c == '.')
            ++trenner;
        else if (!IstZiffer(c) && c != ' ' && c != '\t')
            return false;
    }
    return vorzeichen <= 1 && trenner <= 1;
}

double ParseDouble(std::string_view text)
{
    // By index: an observer may add another while it is shown the text.
    for (std::size_t i = 0; i < t_beobachtungen.size(); ++i)
        t_beobachtungen[i]->gelesen(text);
    // Works on a copy because marks are rewritten, and because std::string guarantees the closing
    // NUL that the tests below and strtod_l rely on; a string_view does not.
    std::string copy(text);
    for (char& c : copy) {
        if (c == '.' || c == ',') {
            c = '.';
        }
        // Marks behind the first letter or tab no longer belong to the number and stay as they
        // are.
        if (stopsNumberScan(c)) {
            break;
        }
    }
    const char* p = skipBlanks(copy.data(), copy.data() + copy.size());
    // q only looks ahead past the sign; p still points at it for the conversion.
    const char* q = p;
    if (*q == '+' || *q == '-') {
        ++q;
    }
    // Only decimal numbers: no hexadecimal, no "inf" or "nan".
    if (!(IstZiffer(*q) || (*q == '.' && IstZiffer(q[1])))) {
        return 0.0;
    }
    // strtod_l would read "0x10" as 16; here it gives 0.
    if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) {
        return 0.0;
    }
    // Reads as far as the number goes: "12,5 mg" gives 12.5, and "1e3" gives 1000. An exponent
    // beyond the range of a double gives infinity, which the formatters turn into an empty text.
    return strtod_l(p, nullptr, cLocale());
}

char GetDezimaltrenner()
{
    if (g_dezimaltrenner == 0) {
        char sep = '.';
        // An empty name takes the locale from the environment variables. If it cannot be made, the
        // point stays.
        if (locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
            const char* radix = nl_langinfo_l(RADIXCHAR, user);
            if (radix != nullptr && radix[0] != '\0') {
                // Copied before freelocale, because the string belongs to the locale object.
                sep = radix[0];
            }
            freelocale(user);
        }
        g_dezimaltrenner = sep;
    }
    return g_dezimaltrenner;
}

// Setting 0 puts the separator back to undetermined, so the next use reads it from the environment
// again.
void SetDezimaltrenner(char separator)
{
    g_dezimaltrenner = separator;
}

void ConvertDezimaltrenner(std::string& text, bool all)
{
    const char sep = GetDezimaltrenner();
    for (char& c : text) {
        // With all false the work ends at the first mark that has to change; marks that already
        // are the separator are passed over and do not count.
        if ((c == '.' || c == ',') && c != sep) {
            c = sep;
            if (!all) {
                return;
            }
        }
        if (stopsNumberScan(c)) {
            return;
        }
    }
}

// Also takes ':' and ';' as marks and, unlike ConvertDezimaltrenner, runs through the whole text
// without stopping at letters.
std::string ToDezimalpunkt(std::string_view text)
{
    std::string copy(text);
    for (char& c : copy) {
        if (c == ',' || c == ':' || c == ';') {
            c = '.';
        }
    }
    return copy;
}

std::string NormalizeZahl(std::string_view text, int decimals)
{
    std::size_t first = text.find_first_not_of(" \t\r\n\v\f");
    // Blank text stays empty instead of becoming a zero. Text without a number is different: "abc"
    // at one decimal reads as 0 and gives "0.0".
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(" \t\r\n\v\f");
    return FormatDouble(ParseDouble(ToDezimalpunkt(text.substr(first, last - first + 1))), decimals);
}

// The value comes from the rounded text, so number and display agree: " 2,675 " at two decimals
// leaves "2.68" and returns 2.68. Observers are shown two texts for one that is not blank, first
// with marks already turned to points, then normalised.
double ParseZahl(std::string& text, int decimals)
{
    text = NormalizeZahl(text, decimals);
    return ParseDouble(text);
}

std::optional<long long> GanzeEinheiten(double value, int decimals)
{
    // The product carries binary error: 1.15 * 100 is 114.99999999999999, which the tolerance
    // takes as 115. 2.675 at two decimals is half a unit off and gives none.
    const double skaliert = value * std::pow(10.0, decimals);
    const double n = std::nearbyint(skaliert);
    // Also what makes the cast below defined: not-a-number, infinity and values too large for a
    // long long are turned away here.
    if (!std::isfinite(n) || std::fabs(n) > 1e15 || std::fabs(skaliert - n) > 1e-3) {
        return std::nullopt;
    }
    return static_cast<long long>(n);
}

std::string FormatInt(int value)
{
    return std::to_string(value);
}

// The format must hold one int conversion. A text longer than 255 characters is cut to that
// length.
std::string FormatIntFmt(const char* format, int value)
{
    char buf[256];
    int n = std::snprintf(buf, sizeof buf, format, value);
    return n < 0 ? std::string() : std::string(buf);
}

std::string formatFixed(double value, int decimals, int width, bool zeroPad)
{
    if (!std::isfinite(value)) {
        return {};
    }
    if (decimals < 0) {
        decimals = 6;
    }
    // The caps on decimals and width limit how long the result can become.
    decimals = std::min(decimals, 340);
    width = std::clamp(width, 0, 512);
    // signbit rather than value < 0, so negative zero keeps its sign; -0.04 at one decimal
    // likewise gives "-0.0".
    const bool negative = std::signbit(value);
    // The value as a spreadsheet shows a double, with 15 significant digits d0.d1...d14 times
    // 10^exp: the digits it was typed or computed with, without the tail of its binary form
    // (26.549999999999997 reads 26.5500000000000, 2.675 reads 2.67500000000000). Those
    // digits are rounded as written, ties away from zero, as a laboratory rounds.
    char buf[64];
    // The sign is kept apart, so the digits and the carry below deal with a magnitude. to_chars
    // does not depend on the locale, so no CNumericScope is needed.
    const auto [ende, fehler] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, kSignifikanteStellen - 1);
    if (fehler != std::errc()) {
        return {};
    }
    const std::string_view sci(buf, static_cast<std::size_t>(ende - buf));
    std::string digits;
    const std::size_t e = sci.find('e');
    for (std::size_t i = 0; i < std::min(e, sci.size()); ++i) {
        if (IstZiffer(sci[i])) {
            digits += sci[i];
        }
    }
    const int exp = e == std::string_view::npos ? 0 : std::atoi(std::string(sci.substr(e + 1)).c_str());
    const long laenge = static_cast<long>(digits.size());
    // Digits kept: those of weight 10^-decimals and above.
    const long keep = static_cast<long>(exp) + decimals + 1;
    // 26.549999999999997 at one decimal: the digits are 265500000000000 and exp is 1, so keep is
    // 3. "265" stays, the next digit 5 rounds it to "266", and the point goes in before the last
    // digit: "26.6".
    std::string units; // the value times 10^decimals as an integer text
    // With keep at 0 the first digit stands just below the last place shown and alone decides:
    // 0.05 at one decimal has exp -2 and gives "0.1". With keep below 0 the value is under a tenth
    // of that place and becomes 0.
    if (keep <= 0) {
        units = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    } else {
        units = digits.substr(0, static_cast<std::size_t>(std::min(keep, laenge)));
        // Places beyond the 15 digits are filled with zeros: 1e20 without decimals keeps 21
        // places, so six are appended.
        if (keep > laenge) {
            units.append(static_cast<std::size_t>(keep - laenge), '0');
        } else if (keep < laenge && digits[static_cast<std::size_t>(keep)] >= '5') {
            // Carries through trailing nines. 9.96 at one decimal keeps "99" and rounds up: both
            // become 0, i reaches 0, and a leading 1 makes "100", which reads "10.0".
            std::size_t i = units.size();
            while (i > 0 && units[i - 1] == '9') {
                units[--i] = '0';
            }
            if (i == 0) {
                units.insert(units.begin(), '1');
            } else {
                ++units[i - 1];
            }
        }
    }
    // Leaves at least one digit before the point: 0.07 at two decimals has the units "7", which
    // become "007" and then "0.07".
    if (units.size() < static_cast<std::size_t>(decimals) + 1) {
        units.insert(0, static_cast<std::size_t>(decimals) + 1 - units.size(), '0');
    }
    std::string body = units;
    if (decimals > 0) {
        body.insert(body.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    std::string sign = negative ? "-" : "";
    if (width > 0 && sign.size() + body.size() < static_cast<std::size_t>(width)) {
        const std::size_t pad = static_cast<std::size_t>(width) - sign.size() - body.size();
        // Zeros go between sign and digits, blanks before the sign: -1.5 at width 6 gives "-001.5"
        // or two blanks and "-1.5".
        if (zeroPad) {
            body.insert(0, pad, '0');
        } else {
            sign.insert(0, pad, ' ');
        }
    }
    return sign + body;
}

std::string formatDoubleFmt(std::string_view format, double value)
{
    if (!std::isfinite(value)) {
        return {};
    }
    std::string out;
    std::size_t i = 0;
    // The value goes to the first conversion that takes a double; specifications behind it are
    // copied as text, so "%.1f %.2f" with 1.5 gives "1.5 %.2f".
    bool converted = false;
    while (i < format.size()) {
        char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[flags][width][.precision]conversion
        std::size_t j = i + 1;
        bool zeroPad = false;
        bool leftAlign = false;
        std::string flags;
        while (j < format.size() && std::string_view("-+ 0#").find(format[j]) != std::string_view::npos) {
            zeroPad |= format[j] == '0';
            leftAlign |= format[j] == '-';
            flags += format[j];
            ++j;
        }
        int width = 0;
        // The bound keeps a long row of digits from overflowing the int.
        while (j < format.size() && IstZiffer(format[j]) && width < 1000) {
            width = width * 10 + (format[j++] - '0');
        }
        // -1 means no precision was given. A point without digits behind it means 0, as in printf.
        int precision = -1;
        if (j < format.size() && format[j] == '.') {
            ++j;
            precision = 0;
            while (j < format.size() && IstZiffer(format[j]) && precision < 1000) {
                precision = precision * 10 + (format[j++] - '0');
            }
        }
        // "%lf" means the same as "%f" for printf, so the l is dropped.
        if (j < format.size() && format[j] == 'l') {
            ++j;
        }
        if (j >= format.size() || converted) {
            // Copies up to but not including the conversion letter, which the next round adds as
            // ordinary text. A lone "%" at the end comes through here too.
            out.append(format.substr(i, j - i));
            i = j;
            continue;
        }
        const char conv = format[j];
        if (conv == 'f' || conv == 'F') {
            // Called without a width, because sign flags and left alignment, which formatFixed
            // does not know, have to be settled before padding.
            std::string s = formatFixed(value, precision < 0 ? 6 : precision);
            if (!std::signbit(value) && flags.find('+') != std::string::npos) {
                s.insert(0, 1, '+');
            } else if (!std::signbit(value) && flags.find(' ') != std::string::npos) {
                s.insert(0, 1, ' ');
            }
            // The width counts the sign, as printf counts it; zeros go between sign and digits.
            if (s.size() < static_cast<std::size_t>(width)) {
                const std::size_t pad = static_cast<std::size_t>(width) - s.size();
                // Left alignment wins over zero padding, as in printf.
                if (leftAlign) {
                    s.append(pad, ' ');
                } else if (zeroPad) {
                    const bool vorzeichen = s[0] == '-' || s[0] == '+' || s[0] == ' ';
                    s.insert(vorzeichen ? 1 : 0, pad, '0');
                } else {
                    s.insert(0, pad, ' ');
                }
            }
            out += s;
        } else if (std::string_view("eEgGaA").find(conv) != std::string_view::npos) {
            // Put together again from the parsed parts, so printDouble gets exactly one conversion
            // and none of the surrounding text.
            std::string conversion = "%" + flags + (width > 0 ? std::to_string(width) : std::string()) +
                                     (precision >= 0 ? "." + std::to_string(precision) : std::string()) + conv;
            out += printDouble(conversion.c_str(), value);
        } else {
            // Not a conversion of a double: keep the text as it stands.
            out.append(format.substr(i, j + 1 - i));
            // converted stays false, so in "%d: %.1f" the value still goes to the second
            // specification.
            i = j + 1;
            continue;
        }
        converted = true;
        i = j + 1;
    }
    return out;
}

std::string FormatDouble(double value, int decimals)
{
    // Negative decimals ask for the short general form with up to six significant digits, not for
    // the six decimals formatFixed would use.
    if (decimals < 0) {
        return printDouble("%g", value);
    }
    return formatFixed(value, decimals);
}

std::string FormatErgebnis(double value, int decimals)
{
    // Below 1e-9 the value is the binary remains of an exact zero; a real negative result that
    // rounds to zero keeps its sign, as "%.Nf" writes it.
    return FormatDouble(std::abs(value) < kNullRest ? 0.0 : value, decimals);
}

std::string FormatG2(double value)
{
    return printDouble("%.2g", value);
}

std::string FormatG3(double value)
{
    return printDouble("%.3g", value);
}

std::string FormatExp2(double value)
{
    return printDouble("%.2e", value);
}

std::string FormatExp2Short(double value)
{
    std::string s = printDouble("%.2e", value);
    // Takes one leading zero off the exponent: "1.23e-05" becomes "1.23e-5", and "1.00e+00"
    // becomes "1.00e+0", since ReplaceText goes on behind the sign. Three-digit exponents stay
    // whole.
    ReplaceText(s, "-0", "-", true);
    ReplaceText(s, "+0", "+", true);
    return s;
}

std::string FormatExp3Short(double value)
{
    std::string s = printDouble("%.3e", value);
    ReplaceText(s, "-0", "-", true);
    ReplaceText(s, "+0", "+", true);
    return s;
}

// Bytes below 0x10 are padded with a blank, not a zero: 0x0A gives " a", 'A' gives "41", and 0xE4
// gives "ffffffe4".
std::string FormatHex(std::string_view text)
{
    std::string out;
    char buf[16];
    for (char c : text) {
        // The byte as a signed value widened to 32 bits: bytes above 0x7F give eight digits.
        std::snprintf(buf, sizeof buf, "%2x", static_cast<unsigned>(static_cast<int>(static_cast<signed char>(c))));
        out += buf;
    }
    return out;
}

// --- dates and times ---

void ParseDatum(std::string& text, Datum& datum)
{
    // These defaults stand for whatever is not read. "5.3" clears the text but still leaves day 5
    // and month 3 of 2000 in datum.
    int tag = 1;
    int monat = 1;
    int jahr = 2000;
    if (scanPattern(text, "%d.%d.%d", {&tag, &monat, &jahr}) == 3) {
        // Short years belong to this century: "1.2.24" becomes "01.02.2024".
        if (jahr < 100) {
            jahr += 2000;
        }
        text = formatTwo("%02d.%02d.%02d", tag, monat, jahr);
    } else {
        text.clear();
    }
    datum.jahr = jahr;
    datum.monat = monat;
    // Set to 0, not worked out from the date.
    datum.wochentag = 0;
    datum.tag = tag;
}

void ParseUhrzeit(std::string& text, Uhrzeit& zeit)
{
    int stunde = 0;
    int minute = 0;
    int read =
        text.starts_with(':') ? scanPattern(text, ":%d", {&minute}) : scanPattern(text, "%d:%d", {&stunde, &minute});
    // One number is enough: "7" becomes "07:00" and ":30" becomes "00:30". Without any, the text
    // is cleared and the time is 0:00.
    if (read > 0) {
        text = formatTwo("%02d:%02d", stunde, minute);
    } else {
        text.clear();
    }
    zeit.stunde = stunde;
    zeit.minute = minute;
    zeit.sekunde = 0;
}

int ParseZeit(std::string& text)
{
    int stunde = 0;
    int minute = 0;
    int sekunde = 0;
    // Leading colons stand for omitted hours and minutes. The double colon must be tested first,
    // because such a text also starts with a single one. "::5" gives 5 seconds, ":2:5" gives 125,
    // and a plain "5" is five hours, 18000.
    if (text.starts_with("::")) {
        scanPattern(text, "::%d", {&sekunde});
    } else if (text.starts_with(':')) {
        scanPattern(text, ":%d:%d", {&minute, &sekunde});
    } else {
        scanPattern(text, "%d:%d:%d", {&stunde, &minute, &sekunde});
    }
    // Rewritten even if nothing could be read: the text then becomes "00:00:00" and the result 0,
    // where ParseUhrzeit would clear it.
    text = formatTwo("%02d:%02d:%02d", stunde, minute, sekunde);
    // Summed in 64 bits, since the hours alone may reach the int limit before they are multiplied
    // by 3600.
    long long total = static_cast<long long>(sekunde) + 60LL * minute + 3600LL * stunde;
    if (total > std::numeric_limits<int>::max()) {
        total = std::numeric_limits<int>::max();
    } else if (total < std::numeric_limits<int>::min()) {
        total = std::numeric_limits<int>::min();
    }
    return static_cast<int>(total);
}

// Turns year, month and day written together into the dotted form: "20240305" becomes
// "05.03.2024". The length alone decides; a text of any other length is returned unchanged.
std::string FormatDatum(std::string_view text)
{
    if (text.size() != 8) {
        return std::string(text);
    }
    std::string out;
    out.append(text.substr(6, 2));
    out += '.';
    out.append(text.substr(4, 2));
    out += '.';
    out.append(text.substr(0, 4));
    return out;
}

} // namespace common
