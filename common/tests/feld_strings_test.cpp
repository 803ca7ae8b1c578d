#include "common/feld_strings.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>

namespace common {
namespace {

std::string emptyFieldRun(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "{}";
    }
    return s;
}

class Daten : public CVersuchData {
public:
    Daten(std::string allgemein, std::string speziell)
    {
        daten_allgemein = std::move(allgemein);
        daten_speziell = std::move(speziell);
    }
};

TEST(FeldStrings, Readers)
{
    const Daten d("{a}{b|c|d|e|f|g|h|i|0042|20240131}", "{x|p@q@r}{}{}");
    EXPECT_EQ(d.GetAllgemeinWert(1, 8), "0042");
    EXPECT_EQ(d.GetAllgemeinWert(1, 10), "");
    EXPECT_EQ(d.GetSpeziellWert(0, 3), "");
    EXPECT_EQ(d.GetSpeziellFeld(5), "");
    EXPECT_EQ(d.GetSpeziellUnterwert(0, 1, 1), "q");
    EXPECT_EQ(d.GetSpeziellUnterwert(0, 1, 3), "");
    EXPECT_EQ(d.GetSpeziellFeld(0), "x|p@q@r");
    EXPECT_EQ(GetKopfdatenFeld("{v}{a|b}"), "|a@b");
    // Malformed texts read as empty, never fail.
    EXPECT_EQ(GetDatenWert("{a|b", 0, 0), "");
    EXPECT_EQ(GetDatenWert("}{", 0, 0), "");
    EXPECT_EQ(GetDatenWert("", 3, 3), "");
}

TEST(FeldStrings, CleaningRule)
{
    struct Case {
        const char* in;
        bool keepSubItems;
        const char* out;
    };
    const Case cases[] = {
        {"a|b{c}", false, "a#b(c)"}, {"x@y", false, "x#y"}, {"x@y|z", true, "x@y#z"},
        {"{}{}", false, "()()"},     {"", false, ""},       {cp1252<"ä#1">, false, cp1252<"ä#1">},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cleanDatenWert(c.in, c.keepSubItems), c.out) << c.in;
    }
}

TEST(FeldStrings, SetDatenItemKeepsTheExistingFields)
{
    struct Case {
        const char* daten;
        int feld;
        int item;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"{x}{a|b}", 1, 3, "7", "{x}{a|b||7}"},
        {"{x}{}{}", 1, 0, "7", "{x}{7}{}"},
        {"pre{x}mid{a}post", 1, 0, "7", "{x}{7}"},
        // Stored as given, not cleaned.
        {"{x}{a}", 1, 0, "K|1", "{x}{K|1}"},
        // The end-marker text is ordinary data here.
        {"{x}{42234Ende34432}{y}", 0, 0, "7", "{7}{42234Ende34432}{y}"},
        // An unclosed last field keeps its text; no marker reaches the data.
        {"{x}{a|b", 1, 3, "7", "{x}{a|b||7}"},
        {"{x}{a|b", 0, 0, "7", "{7}{a|b}"},
        // A field behind the existing ones is padded with empty fields.
        {"{x}", 2, 1, "7", "{x}{}{|7}"},
        {"", 1, 9, "20240131", "{}{|||||||||20240131}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetDatenItem(c.daten, c.feld, c.item, c.value), c.expected) << c.daten;
    }
}

TEST(FeldStrings, ItemWritesRebuildTwentyFields)
{
    EXPECT_EQ(setDatenWert("", 2, 0, cleanDatenWert("a|b{c}")), "{}{}{a#b(c)}" + emptyFieldRun(17));
    // Fields behind position 19 are dropped; a write there leaves no trace.
    std::string many = emptyFieldRun(22) + "{z}";
    EXPECT_EQ(setDatenWert(many, 0, 0, "v"), "{v}" + emptyFieldRun(19));
    EXPECT_EQ(setDatenWert("{a}", 25, 0, "v"), "{a}" + emptyFieldRun(19));
    EXPECT_EQ(setDatenWert("{a|b|c}", 0, 1, "X"), "{a|X|c}" + emptyFieldRun(19));
}

TEST(FeldStrings, SubItemWrites)
{
    auto item = [](const std::string& daten) { return GetDatenWert(daten, 0, 0); };
    EXPECT_EQ(item(setDatenUnterwert("{a@b}", 0, 0, 3, "x")), "a@b@@x");
    EXPECT_EQ(item(setDatenUnterwert("{a@b}", 0, 0, 1, "")), "a");
    EXPECT_EQ(item(setDatenUnterwert("{a@b@c}", 0, 0, 2, "")), "a@b");
    EXPECT_EQ(item(setDatenUnterwert("{a@b}", 0, 0, 3, "")), "a@b");
    EXPECT_EQ(setDatenUnterwert("{p|a@b}", 0, 1, 0, "z"), "{p|z@b}" + emptyFieldRun(19));
}

} // namespace
} // namespace common
