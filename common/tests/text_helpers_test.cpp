/*
 * Pins down the text helpers by input and expected output: splitting and rebuilding separated
 * texts, searching and editing, reading and writing numbers, dates and times. Functions that split
 * a whole text at once are also checked against those that fetch one item. Number output is
 * checked against tables and against a second rounding done on decimal digits. Two tests change
 * settings that outlast a call, the C locale and the decimal separator, and set them again before
 * they end.
 */
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace common {
namespace {

TEST(TextHelpers, FieldsItemsAndSubItems)
{
    // Fields count from 0, text outside the braces is ignored, and an unclosed or negative field
    // reads as empty.
    EXPECT_EQ(GetFeld("{a}{b}", '{', '}', 1), "b");
    EXPECT_EQ(GetFeld("x{a}y{b}z", '{', '}', 1), "b");
    EXPECT_EQ(GetFeld("{a}{b", '{', '}', 1), "");
    EXPECT_EQ(GetFeld("{a}{b}", '{', '}', -1), "");
    // The next field is searched behind the opening brace, not behind the closing one.
    EXPECT_EQ(GetFeld("{a{b}c}", '{', '}', 1), "b");

    // All fields at once, exactly as one at a time.
    for (const char* text : {"", "{a}{b}", "x{a}y{b}z", "{a}{b", "{a{b}c}", "{}{a}", "}{a}}{", "{{{}}}", "{a}}{b}{"}) {
        const std::vector<std::string> felder = GetFelder(text, '{', '}');
        // Goes past the last field on purpose: there GetFeld must give an empty text where the
        // list has no entry.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(k < int(felder.size()) ? felder[std::size_t(k)] : std::string(), GetFeld(text, '{', '}', k))
                << text << " " << k;
    }

    // A separator at the end opens one more, empty item, so "a|b|" has three; even an empty text
    // counts as one item.
    EXPECT_EQ(GetToken("a|b|", '|', 2), "");
    EXPECT_EQ(CountTokens("a|b|", '|'), 3);
    EXPECT_EQ(CountTokens("", '|'), 1);
    EXPECT_EQ(GetToken("|x", '|', 0), "");
    EXPECT_EQ(GetToken("|x", '|', 1), "x");
    EXPECT_EQ(GetToken("a|b", '|', -1), "");
    EXPECT_EQ(GetTokenStr("a::b::c", "::", 2), "c");
    EXPECT_EQ(GetTokenStr("a::b", "::", 2), "");
    // Separators do not overlap: "aa" is found at 0 and 2, which gives three empty items.
    EXPECT_EQ(CountTokensStr("aaaa", "aa"), 3);

    EXPECT_EQ(GetItemSubItem("a@b|c@d", 0, 1), "b");
    EXPECT_EQ(GetItemSubItem("a|c@d", 0, 1), "");
    EXPECT_EQ(GetItemSubItem("a|c@d", 1, 1), "d");
    EXPECT_EQ(GetFeldToken("{x}{p|q}", 1, 1), "q");
    EXPECT_EQ(GetSubItem("p@q@r", 2), "r");

    // Only the first 5 characters count, "ab|cd", so item 2 does not exist; the span then stands
    // at the end with length 0.
    TokenSpan span = FindToken("ab|cd|ef", 5, '|', 2);
    EXPECT_EQ(span.start, 5u);
    EXPECT_EQ(span.length, 0u);
}

// All items at once are the items one by one, also around a NUL (the text ends there) and with
// empty items at either end.
TEST(TextHelpers, AllItemsAreTheItemsOneByOne)
{
    using namespace std::string_view_literals;
    for (const std::string_view text :
         {""sv, "|"sv, "a"sv, "a|b|"sv, "|x||y"sv, "a\0|b"sv, "a|\0|b|c"sv, "\0"sv, "ab|cd\0ef|gh"sv}) {
        const std::vector<std::string> items = GetTokens(text, '|');
        ASSERT_EQ(items.size(), std::size_t(CountTokens(text, '|'))) << text;
        for (std::size_t k = 0; k < items.size(); ++k)
            EXPECT_EQ(items[k], GetToken(text, '|', int(k))) << text << " item " << k;
    }
}

// The first item takes what the last items leave; fewer items fill up with empty ones.
TEST(TextHelpers, ItemsCountedFromTheEnd)
{
    using V = std::vector<std::string>;
    // With four wanted, "a|x|b|c|d" gives its last three items b, c and d, and the separator left
    // over stays inside the first, "a|x".
    const std::pair<std::string_view, V> faelle[] = {
        {"a|b|c|d", V{"a", "b", "c", "d"}},
        {"a|x|b|c|d", V{"a|x", "b", "c", "d"}},
        {"a||x|b||", V{"a||x", "b", "", ""}},
        {"a|b", V{"a", "b", "", ""}},
        {"", V{"", "", "", ""}},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(GetTokensFromEnd(text, '|', 4), erwartet) << text;
    EXPECT_EQ(GetTokensFromEnd("a|b", '|', 0), V{});
}

// Items read from the start: the last of a fixed number takes the rest of the text, separators
// and NUL included; fewer items fill up with empty ones. Every item joined again is the text.
TEST(TextHelpers, ItemsFromTheStartAndJoinedAgain)
{
    using namespace std::string_literals;
    using namespace std::string_view_literals;
    using V = std::vector<std::string>;
    const std::pair<std::string_view, V> faelle[] = {
        {"id|Name|2|Notiz", V{"id", "Name", "2", "Notiz"}},
        {"id|Name|2|Notiz|mit|Strichen", V{"id", "Name", "2", "Notiz|mit|Strichen"}},
        {"id|Name", V{"id", "Name", "", ""}},
        {"id|", V{"id", "", "", ""}},
        {"", V{"", "", "", ""}},
        {"a\0b|c|d|e\0|f"sv, V{"a\0b"s, "c", "d", "e\0|f"s}},
    };
    for (const auto& [text, erwartet] : faelle) {
        // The size of the vector passed in sets the number of items; SplitTokens fills it and does
        // not grow it.
        V items(4);
        SplitTokens(text, '|', items);
        EXPECT_EQ(items, erwartet) << text;
    }
    for (const std::string_view text : {""sv, "|"sv, "a||b|"sv, "a\0|b"sv, "|x|"sv}) {
        const V items = SplitTokens(text, '|');
        EXPECT_EQ(items.size(), std::size_t(CountTokens(text, '|'))) << text;
        EXPECT_EQ(JoinTokens(items, '|'), text);
    }
    EXPECT_EQ(JoinTokens({"1.0", "", "2.5"}, '@'), "1.0@@2.5");
    EXPECT_EQ(JoinTokens(V{}, '@'), "");
}

TEST(TextHelpers, RebuildByPosition)
{
    std::string t = "a|b";
    // Writing past the end adds empty items up to the index: "a|b" has items 0 and 1, so item 2 is
    // filled in empty. The result tells whether the text changed, hence false below for "b" over
    // "b".
    EXPECT_TRUE(SetToken(t, '|', 3, "x"));
    EXPECT_EQ(t, "a|b||x");
    t = "a|b";
    EXPECT_FALSE(SetToken(t, '|', 1, "b"));
    t.clear();
    EXPECT_TRUE(SetToken(t, '|', 2, "x"));
    EXPECT_EQ(t, "||x");

    t = "pre{a}post{b}";
    // Writes the fields anew and drops what stood between them, so the text changes, and the
    // result is true, although field 0 already was "a".
    EXPECT_TRUE(SetFeld(t, '{', '}', 0, "a"));
    EXPECT_EQ(t, "{a}{b}");
    t.clear();
    EXPECT_TRUE(SetFeld(t, '{', '}', 2, "x"));
    EXPECT_EQ(t, "{}{}{x}");
}

TEST(TextHelpers, IterationHelpers)
{
    std::string out;
    // The result is where the next item starts, here 4, just behind the second '|'; the last item
    // has no next one and returns no position.
    auto next = ExtractToken("a|b|c", '|', 1, out);
    EXPECT_EQ(out, "b");
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, 4u);
    EXPECT_FALSE(ExtractToken("a|b|c", '|', 2, out).has_value());
    EXPECT_EQ(out, "c");

    std::string_view rest = "x;y";
    auto pos = ExtractNextToken(';', rest, out);
    EXPECT_EQ(out, "x");
    ASSERT_TRUE(pos.has_value());
    // The position counts from the start of the view handed in, so the caller cuts the view there
    // before the next call.
    EXPECT_FALSE(ExtractNextToken(';', rest.substr(*pos), out).has_value());
    EXPECT_EQ(out, "y");
    EXPECT_FALSE(ExtractNextToken(';', {}, out).has_value());
    EXPECT_EQ(out, "");
}

TEST(TextHelpers, SearchAndEdit)
{
    EXPECT_EQ(ReverseFindText("abc", "ab"), 0);
    EXPECT_EQ(ReverseFindText("abcab", "ab", 2), 0);
    EXPECT_EQ(ReverseFindText("abcab", "ab"), 3);
    EXPECT_EQ(ReverseFindText("abc", ""), -1);
    EXPECT_EQ(ReverseFindText("", "a"), -1);
    // Windows-1252 case: "Ä" (0xC4) and "ä" (0xE4).
    EXPECT_EQ(FindTextNoCase(cp1252<"Maßnahme Änderung">, cp1252<"änd">), 9);
    EXPECT_EQ(FindCharNoCase("xAa", 'a', 0), 1);
    EXPECT_EQ(ReverseFindCharNoCase(cp1252<"äxxÄ">, '\xe4'), 3);
    EXPECT_EQ(FindChar("abc", 'z', 0), -1);

    std::string t = "ab";
    InsertText(t, 4, "x");
    EXPECT_EQ(t, "ab  x");
    t = "abcdef";
    DeleteText(t, 2, -1);
    EXPECT_EQ(t, "ab");
    DeleteText(t, 5, 1);
    EXPECT_EQ(t, "ab");
    t = "abcdef";
    ReplaceAt(t, 1, 2, "XY");
    EXPECT_EQ(t, "aXYdef");

    t = "aaa";
    // Text just put in is not searched again, or replacing "a" by "aa" would not end. With false
    // as the last argument it stops after the first hit; the result counts the replacements.
    EXPECT_EQ(ReplaceText(t, "a", "aa", true), 3);
    EXPECT_EQ(t, "aaaaaa");
    t = "aXa";
    EXPECT_EQ(ReplaceText(t, "a", "", false), 1);
    EXPECT_EQ(t, "Xa");
    t = "Ab ab AB";
    EXPECT_EQ(ReplaceTextNoCase(t, "ab", "xyz", true), 3);
    EXPECT_EQ(t, "xyz xyz xyz");
    EXPECT_EQ(ReplaceTextCopy("1,2,3", ",", "."), "1.2.3");
}

struct ParseCase {
    const char* text;
    double value;
};

TEST(TextHelpers, ParseDoubleReadsBothDecimalMarks)
{
    // Reading stops at the first character that does not fit and keeps the number so far:
    // "1.234,5" is 1.234, since the second mark ends it and thousands separators are unknown.
    // Hexadecimal and "inf", which strtod would take, give 0.
    const ParseCase cases[] = {
        {"1,5", 1.5},      {"1.5", 1.5},       {"", 0.0},           {"1.5\t2,5", 1.5}, {"1.234,5", 1.234},
        {"12,5 mm", 12.5}, {"  -3,25", -3.25}, {"abc", 0.0},        {"0x1A", 0.0},     {"inf", 0.0},
        {"1e3", 1000.0},   {",5", 0.5},        {cp1252<"ä1">, 0.0}, {"+2", 2.0},       {cp1252<"7³">, 7.0},
    };
    for (const ParseCase& c : cases) {
        EXPECT_DOUBLE_EQ(ParseDouble(c.text), c.value) << c.text;
    }
}

TEST(TextHelpers, NumbersIgnoreTheProcessLocale)
{
    // Qt programs run under the user's locale; numbers stay with ".".
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the next setlocale call may overwrite the string returned.
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE") == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    EXPECT_DOUBLE_EQ(ParseDouble("2.5"), 2.5);
    EXPECT_EQ(FormatDouble(2.5, 1), "2.5");
    EXPECT_EQ(FormatExp2(1500.0), "1.50e+03");
    // The locale belongs to the whole process; without this the tests after it would run under the
    // German one.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct FormatCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(TextHelpers, FixedPointRoundsTiesAwayFromZero)
{
    // 2.5, 0.125 and 92.5 are exact in binary, so these are true ties; rounding half to even would
    // give 2, 0.12 and 92. Carries may lengthen the number (9.9951 gives 10.00), and a negative
    // value rounded to zero keeps its minus.
    const FormatCase cases[] = {
        {2.5, 0, "3"},          {0.125, 2, "0.13"},     {147.5, 0, "148"},
        {92.5, 0, "93"},        {-2.5, 0, "-3"},        {-0.125, 2, "-0.13"},
        {3.14159, 2, "3.14"},   {0.0, 2, "0.00"},       {9.9951, 2, "10.00"},
        {0.5, 0, "1"},          {0.05, 0, "0"},         {1e20, 1, "100000000000000000000.0"},
        {123.456, 0, "123"},    {0.000123, 3, "0.000"}, {1.0 / 3.0, 5, "0.33333"},
        {-0.0004, 3, "-0.000"}, {1.25, 1, "1.3"},       {1.35, 1, "1.4"},
        {56.25, 1, "56.3"},     {136.5, 0, "137"},      {-0.25, 1, "-0.3"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatDouble(c.value, c.decimals), c.expected) << c.value << " / " << c.decimals;
    }
    EXPECT_EQ(FormatDouble(1234.5, -1), "1234.5");
    // The width of 12 takes in sign and point; zeros go between the sign and the digits, and
    // without the fill flag blanks go in front.
    EXPECT_EQ(formatFixed(12.5, 4, 12, true), "0000012.5000");
    EXPECT_EQ(formatFixed(-12.5, 4, 12, true), "-000012.5000");
    EXPECT_EQ(formatFixed(2.5, 1, 6), "   2.5");
}

// The binary remains of an exact zero never read "-0.0"; a real negative result keeps its sign,
// also where it rounds to zero.
TEST(TextHelpers, ResultsHaveNoNegativeZero)
{
    // The size of the value decides, not the rounded text: -1e-13 counts as zero and loses its
    // minus, while -4.5e-5 also prints as zero but keeps it.
    const FormatCase cases[] = {
        {-1.4e-17, 2, "0.00"},  {-1e-13, 3, "0.000"}, {-0.0, 1, "0.0"},    {-0.0, -1, "0"},
        {-0.0004, 3, "-0.000"}, {-4.5e-5, 1, "-0.0"}, {-0.05, 1, "-0.1"},  {-0.4, 0, "-0"},
        {-12.25, 1, "-12.3"},   {0.0, 2, "0.00"},     {2e-10, 3, "0.000"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatErgebnis(c.value, c.decimals), c.expected) << c.value << " / " << c.decimals;
    }
    EXPECT_EQ(FormatErgebnis(std::nan(""), 2), "");
}

// Values round as their decimal digits read, whatever their binary form: 0.15 is stored as
// 0.1499999999999999944..., 2.675 as 2.67499999999999982..., 0.105 as 0.10499999999999999611...
// A computed value rounds as its first 15 significant digits read, as a spreadsheet shows it:
// 26.55 computed as 26.549999999999997 reads 26.5500000000000, and 2.67499999999999 stays below
// the tie.
TEST(TextHelpers, FixedPointRoundsTheDecimalDigitsOfTheValue)
{
    // Rounding happens once, from the full digits: 1.2344999 to three decimals is 1.234, while
    // going through 1.2345 would give 1.235.
    const FormatCase cases[] = {
        {0.15, 1, "0.2"},        {1.45, 1, "1.5"},        {1.005, 2, "1.01"},   {2.675, 2, "2.68"},
        {9.995, 2, "10.00"},     {-2.675, 2, "-2.68"},    {0.105, 2, "0.11"},   {-0.15, 1, "-0.2"},
        {0.35, 1, "0.4"},        {1.115, 2, "1.12"},      {8.345, 2, "8.35"},   {1.0005, 3, "1.001"},
        {0.045, 2, "0.05"},      {0.0005, 3, "0.001"},    {99.95, 1, "100.0"},  {0.1449, 2, "0.14"},
        {1.2344999, 3, "1.234"}, {2.5e-7, 6, "0.000000"}, {2.6225, 3, "2.623"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected) << c.value << " / " << c.decimals;
    }
    EXPECT_EQ(formatFixed(26.549999999999997, 1), "26.6");
    EXPECT_EQ(formatFixed(-26.549999999999997, 1), "-26.6");
    EXPECT_EQ(formatFixed(2.67499999999999, 2), "2.67");
    // Computed ties: 0.144 - 0.13 * 0.15 is 0.1245 (0.12449999999999999...), 22.5 / 0.4 is 56.25,
    // 91 * 1.5 is 136.5.
    EXPECT_EQ(formatFixed(0.144 - (0.144 - 0.014) * 0.15, 3), "0.125");
    EXPECT_EQ(formatFixed(22.5 / 0.4, 1), "56.3");
    EXPECT_EQ(formatFixed(91 * 1.5, 0), "137");
    // The same routine behind every fixed format.
    EXPECT_EQ(NormalizeZahl("2,675", 2), "2.68");
    EXPECT_EQ(NormalizeZahl("100,25", 1), "100.3");
    EXPECT_EQ(formatDoubleFmt("%.1f %%", 0.15), "0.2 %");
    EXPECT_EQ(FormatDouble(1.005, 2), "1.01");
    EXPECT_EQ(FormatErgebnis(-2.675, 2), "-2.68");
}

namespace {

// Decimal rounding of a typed text "[-]I.F", half away from zero, done on the digits.
std::string rundeDezimal(const std::string& text, int decimals)
{
    const bool negativ = text[0] == '-';
    std::string t = negativ ? text.substr(1) : text;
    const std::size_t punkt = t.find('.');
    std::string ganz = t.substr(0, punkt);
    std::string bruch = punkt == std::string::npos ? std::string() : t.substr(punkt + 1);
    // Pads with zeros so that the digit after the last one kept exists: "2.5" to 3 decimals needs
    // "5000".
    bruch.resize(std::max<std::size_t>(bruch.size(), std::size_t(decimals) + 1), '0');
    std::string ziffern = ganz + bruch.substr(0, std::size_t(decimals));
    // The first dropped digit settles it: ties go away from zero, so the digits behind it cannot
    // matter.
    if (bruch[std::size_t(decimals)] >= '5') {
        // The carry runs left over the nines: "9.96" to 1 decimal has the digits 99, which turn
        // into 00, and with no digit left to raise, a 1 goes in front, giving "10.0".
        std::size_t i = ziffern.size();
        while (i > 0 && ziffern[i - 1] == '9')
            ziffern[--i] = '0';
        if (i == 0)
            ziffern.insert(ziffern.begin(), '1');
        else
            ++ziffern[i - 1];
    }
    // The point is set by counting from the end, because a carry may have lengthened the whole
    // part.
    std::string out = ziffern.substr(0, ziffern.size() - std::size_t(decimals));
    if (decimals > 0)
        out += "." + ziffern.substr(ziffern.size() - std::size_t(decimals));
    return (negativ ? "-" : "") + out;
}

} // namespace

// Every typed value with one to four decimals rounds to fewer decimals exactly as its digits say.
TEST(TextHelpers, TypedValuesRoundAsDecimalDigits)
{
    int fehler = 0;
    // With both signs and each smaller number of decimals this makes 777,780 comparisons: 9 whole
    // parts times 2 signs times 43,210.
    for (const char* ganz : {"0", "1", "2", "9", "17", "99", "147", "1234", "99999"}) {
        for (int stellen = 1; stellen <= 4; ++stellen) {
            int grenze = 1;
            for (int i = 0; i < stellen; ++i)
                grenze *= 10;
            for (int bruch = 0; bruch < grenze; ++bruch) {
                std::string b = std::to_string(bruch);
                b.insert(0, std::size_t(stellen) - b.size(), '0');
                for (const std::string vorzeichen : {"", "-"}) {
                    const std::string text = vorzeichen + ganz + "." + b;
                    const double wert = ParseDouble(text);
                    // Stays below the typed number of decimals, so at least one digit is rounded
                    // away.
                    for (int d = 0; d < stellen; ++d) {
                        const std::string erwartet = rundeDezimal(text, d);
                        const std::string ist = formatFixed(wert, d);
                        // Counts each mismatch but reports only the first 20, so a broken rounding
                        // does not flood the log; the total is checked at the end.
                        if (ist != erwartet && ++fehler <= 20)
                            ADD_FAILURE() << text << " to " << d << " decimals: " << ist << ", expected " << erwartet;
                    }
                }
            }
        }
    }
    EXPECT_EQ(fehler, 0);
}

TEST(TextHelpers, NonFiniteValuesAreNeverWritten)
{
    const double werte[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double w : werte) {
        EXPECT_EQ(formatFixed(w, 2), "") << w;
        EXPECT_EQ(formatFixed(w, 4, 12, true), "") << w;
        EXPECT_EQ(FormatDouble(w, 3), "") << w;
        EXPECT_EQ(FormatDouble(w, -1), "") << w;
        EXPECT_EQ(FormatG2(w), "") << w;
        EXPECT_EQ(FormatG3(w), "") << w;
        EXPECT_EQ(FormatExp2(w), "") << w;
        EXPECT_EQ(FormatExp2Short(w), "") << w;
        EXPECT_EQ(FormatExp3Short(w), "") << w;
        // The words around the number go too: the result is an empty text, not "Wert " alone.
        EXPECT_EQ(formatDoubleFmt("Wert %.1f", w), "") << w;
        EXPECT_EQ(formatDoubleFmt("%g", w), "") << w;
    }
}

TEST(TextHelpers, PrintfFormatsOfCaptions)
{
    EXPECT_EQ(formatDoubleFmt("%.1f", 0.25), "0.3");
    EXPECT_EQ(formatDoubleFmt("%.0f %%", 92.5), "93 %");
    EXPECT_EQ(formatDoubleFmt("[%6.2f]", 0.125), "[  0.13]");
    EXPECT_EQ(formatDoubleFmt("%-6.1fx", 2.25), "2.3   x");
    EXPECT_EQ(formatDoubleFmt("%+.1f", 2.25), "+2.3");
    EXPECT_EQ(formatDoubleFmt("%f", 2.5), "2.500000");
    // A sign that a flag adds counts toward the width, as in printf.
    const struct {
        const char* format;
        double value;
        const char* text;
    } mitVorzeichen[] = {
        {"%+8.2f", 15.448, "  +15.45"}, {"%+08.2f", 15.448, "+0015.45"},  {"% 08.2f", 15.448, " 0015.45"},
        {"% 7.1f", 2.25, "    2.3"},    {"%+08.2f", -15.448, "-0015.45"}, {"%-+8.1f|", 2.25, "+2.3    |"},
    };
    for (const auto& c : mitVorzeichen) {
        EXPECT_EQ(formatDoubleFmt(c.format, c.value), c.text) << c.format << " " << c.value;
    }
    EXPECT_EQ(formatDoubleFmt("%.3e", 0.00125), "1.250e-03");
    EXPECT_EQ(formatDoubleFmt("k = %g", 1e-7), "k = 1e-07");
    // A text without a conversion for a double comes back as it is, "%d" included, and the value
    // is not used.
    EXPECT_EQ(formatDoubleFmt("no conversion", 1.0), "no conversion");
    EXPECT_EQ(formatDoubleFmt("%d", 1.0), "%d");
}

TEST(TextHelpers, NormalizeAndParseZahl)
{
    EXPECT_EQ(NormalizeZahl(" 3,14159 ", 2), "3.14");
    // Nothing entered stays nothing, while text that is no number turns into 0.00.
    EXPECT_EQ(NormalizeZahl("   ", 2), "");
    EXPECT_EQ(NormalizeZahl("7", -1), "7");
    EXPECT_EQ(NormalizeZahl("abc", 2), "0.00");
    EXPECT_EQ(NormalizeZahl("12:5", 1), "12.5");
    EXPECT_EQ(NormalizeZahl("0,125", 2), "0.13");
    std::string t = "147,5";
    // Returns the rounded value, not the typed one, and writes it back into the text, so both
    // agree.
    EXPECT_DOUBLE_EQ(ParseZahl(t, 0), 148.0);
    EXPECT_EQ(t, "148");
    t = "";
    EXPECT_DOUBLE_EQ(ParseZahl(t, 2), 0.0);
    EXPECT_EQ(t, "");
    EXPECT_EQ(ToDezimalpunkt("1,2:3;4"), "1.2.3.4");
}

TEST(TextHelpers, ExponentFormsHaveTwoDigitExponents)
{
    // The short forms drop the leading zero of the exponent, e+03 becoming e+3; an exponent of two
    // real digits such as e-10 stays whole.
    EXPECT_EQ(FormatExp2Short(1234.5), "1.23e+3");
    EXPECT_EQ(FormatExp3Short(0.00125), "1.250e-3");
    EXPECT_EQ(FormatExp2Short(15.0), "1.50e+1");
    EXPECT_EQ(FormatExp2Short(1e-10), "1.00e-10");
    EXPECT_EQ(FormatExp2(1234.5), "1.23e+03");
    EXPECT_EQ(FormatG2(0.000123456), "0.00012");
    EXPECT_EQ(FormatG3(123456.0), "1.23e+05");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatIntFmt("%04d", 17), "0017");
}

TEST(TextHelpers, ConvertDezimaltrenner)
{
    SetDezimaltrenner(',');
    std::string t = "1.5\t2.5";
    ConvertDezimaltrenner(t, true);
    EXPECT_EQ(t, "1,5\t2.5");
    t = "1.2.3";
    ConvertDezimaltrenner(t, false);
    EXPECT_EQ(t, "1,2.3");
    t = ",5.5";
    ConvertDezimaltrenner(t, false); // a separator already in place does not count
    EXPECT_EQ(t, ",5,5");
    t = "abc.5";
    ConvertDezimaltrenner(t, true); // a letter ends the scan
    EXPECT_EQ(t, "abc.5");
    // Set to '.' for the calls that follow, and at the same time a test of the other direction,
    // comma to point.
    SetDezimaltrenner('.');
    t = "1,5";
    ConvertDezimaltrenner(t, true);
    EXPECT_EQ(t, "1.5");
}

TEST(TextHelpers, FormatHexWidensSignedBytes)
{
    // The byte 0xE4 is negative as a signed char and widens to ffffffe4; the test holds the output
    // to exactly that form.
    EXPECT_EQ(FormatHex(cp1252<"PC;ä">), "50433bffffffe4");
    EXPECT_EQ(FormatHex("\x05"), " 5");
}

TEST(TextHelpers, DatesAndTimes)
{
    struct DateCase {
        const char* in;
        const char* out;
        int tag, monat, jahr;
    };
    // Two-digit years get 2000 added, so 99 is 2099. Without a year the text is emptied, but the
    // day and month already read stay in the result; parts not read stand at 1, 1 and 2000.
    const DateCase dates[] = {
        {"3.4.21", "03.04.2021", 3, 4, 2021},
        {"1.2.99", "01.02.2099", 1, 2, 2099},
        {"31.12.1999", "31.12.1999", 31, 12, 1999},
        {"3.4", "", 3, 4, 2000},
        {"", "", 1, 1, 2000},
        {"x", "", 1, 1, 2000},
        {" 5. 6. 2024", "05.06.2024", 5, 6, 2024},
    };
    for (const DateCase& c : dates) {
        std::string t = c.in;
        Datum d;
        ParseDatum(t, d);
        EXPECT_EQ(t, c.out) << c.in;
        EXPECT_EQ(d.tag, c.tag) << c.in;
        EXPECT_EQ(d.monat, c.monat) << c.in;
        EXPECT_EQ(d.jahr, c.jahr) << c.in;
    }

    const std::pair<const char*, const char*> uhrzeiten[] = {{"8:5", "08:05"}, {":30", "00:30"}, {"8", "08:00"},
                                                             {"", ""},         {"x", ""},        {"12:34", "12:34"}};
    for (const auto& [in, out] : uhrzeiten) {
        std::string t = in;
        Uhrzeit z;
        ParseUhrzeit(t, z);
        EXPECT_EQ(t, out) << in;
    }

    std::string t = "1:2:3";
    // Counted in seconds: 1 * 3600 + 2 * 60 + 3 = 3723. Missing parts count as 0, so "::45" is 45
    // and ":2:5" is 125.
    EXPECT_EQ(ParseZeit(t), 3723);
    EXPECT_EQ(t, "01:02:03");
    t = "::45";
    EXPECT_EQ(ParseZeit(t), 45);
    t = ":2:5";
    EXPECT_EQ(ParseZeit(t), 125);
    EXPECT_EQ(t, "00:02:05");
    t = "x";
    EXPECT_EQ(ParseZeit(t), 0);
    EXPECT_EQ(t, "00:00:00");

    // Eight characters are taken as year, month and day by position alone, digits or not, as
    // "abcdefgh" shows; the longer text below comes back unchanged.
    EXPECT_EQ(FormatDatum("20240229"), "29.02.2024");
    EXPECT_EQ(FormatDatum("2024-02-29"), "2024-02-29");
    EXPECT_EQ(FormatDatum("abcdefgh"), "gh.ef.abcd");
}

TEST(TextHelpers, OverlongNumbersDoNotOverflow)
{
    std::string t = "99999999999999999999.1.2024";
    Datum d;
    ParseDatum(t, d);
    EXPECT_EQ(d.tag, 2147483647);
    EXPECT_EQ(leadingInt("  -12abc"), -12);
    EXPECT_EQ(leadingInt("abc"), 0);
    // 400 digits exceed the range of a double (about 1.8e308); the result need only be huge, so
    // infinity passes too.
    std::string big(400, '9');
    EXPECT_GT(ParseDouble(big), 1e300);
    // 1e300 has 301 digits before the point; the point and two decimals make 304.
    EXPECT_EQ(FormatDouble(1e300, 2).size(), 304u);
}

} // namespace
} // namespace common
