/*
 * Exercises the text rules of a note: how many pages it fills, how its lines are stored, which
 * remembered numbers join its attachments and which dates count as valid. Stored text separates
 * lines with "#CRLF#", while decoded text and the attachment list use real line breaks.
 */
#include "pages/classification/notiz_auswertung.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::classification {
namespace {

std::string zeilen(int n)
{
    std::string t;
    // The separator goes before every line but the first, so n lines hold n - 1 separators and
    // zero lines give an empty text.
    for (int i = 0; i < n; ++i)
        t += (i ? "#CRLF#" : "") + std::string("Zeile ") + std::to_string(i + 1);
    return t;
}

struct SeitenFall {
    int textZeilen;
    int anlagen;
    int seiten;
    // True when the attachments start on a page of their own instead of below the text.
    bool eigeneSeite;
};

class NotizSeitenTest : public ::testing::TestWithParam<SeitenFall> {};

TEST_P(NotizSeitenTest, PagesAndThePlaceOfTheAttachments)
{
    const SeitenFall& f = GetParam();
    const NotizSeiten s = NotizSeitenzahl(zeilen(f.textZeilen), f.anlagen ? zeilen(f.anlagen) : std::string());
    EXPECT_EQ(s.seiten, f.seiten);
    EXPECT_EQ(s.anlagenEigeneSeite, f.eigeneSeite);
}

// A page holds 50 rows, and attachments go three to a row below 3 extra rows. With 120 lines, 20
// fall on page three, and 20 + 3 + 3 = 26 still fit.
INSTANTIATE_TEST_SUITE_P(Faelle, NotizSeitenTest,
                         ::testing::Values(SeitenFall{0, 0, 1, false},  // a new note: one page
                                           SeitenFall{50, 0, 2, true},  // no free line: even no attachments take a page
                                           SeitenFall{45, 6, 1, false}, // 45 + 3 + 2 rows = 50
                                           SeitenFall{45, 7, 2, true},  // three rows do not fit
                                           SeitenFall{100, 3, 3, true}, // two full text pages
                                           SeitenFall{120, 7, 3, false}, SeitenFall{51, 0, 2, false},
                                           SeitenFall{10, 200, 2, true})); // 67 rows are taken as 47

TEST(NotizTextTest, StoredFormOfTheLines)
{
    // Blanks and tabs at line ends and empty lines at the end are dropped, but an empty line in
    // the middle stays. Each line is cut at 250 characters.
    EXPECT_EQ(NotizKodieren({"a  ", "", "b\t", "", ""}), "a#CRLF##CRLF#b");
    EXPECT_EQ(NotizKodieren({"", " "}), "");
    EXPECT_EQ(NotizKodieren({std::string(260, 'x')}), std::string(250, 'x'));
    EXPECT_EQ(NotizDekodieren("a#CRLF#b"), "a\r\nb");
    // An empty text still counts as one line.
    EXPECT_EQ(NotizZeilen("").size(), 1u);
    EXPECT_EQ(NotizZeilen("a#CRLF##CRLF#b").size(), 3u);
}

TEST(NotizAnlagenTest, RememberedNumbersAreAddedOnceAsWholeLines)
{
    // Only the first closed, non-empty bracket pair of a line counts, so [z] and the unclosed
    // 0014-WG are passed over.
    EXPECT_EQ(NotizVorgemerkteNummern("[0012-PV]\r\n[]\r\nohne\r\nx[0013-KD]y[z]\n[0014-WG"),
              (std::vector<std::string>{"0012-PV", "0013-KD"}));
    std::string anlagen;
    // The list is extended in place and the result is the count of numbers added.
    EXPECT_EQ(NotizAnlagenEinfuegen(anlagen, {"0012-PV", "0013-KD"}), 2);
    EXPECT_EQ(anlagen, "0012-PV\r\n0013-KD");
    EXPECT_EQ(NotizAnlagenEinfuegen(anlagen, {"0012-PV", "0013-KD"}), 0); // twice: once
    EXPECT_EQ(anlagen, "0012-PV\r\n0013-KD");
    // A number inside a longer line is not that line.
    std::string laenger = "10012-PV\r\nPlan 0013-KD";
    EXPECT_EQ(NotizAnlagenEinfuegen(laenger, {"0012-PV", "0013-KD"}), 2);
    EXPECT_EQ(laenger, "10012-PV\r\nPlan 0013-KD\r\n0012-PV\r\n0013-KD");
    // Behind the measure's prefix, as the note number shows it, the number is there already.
    std::string mitPraefix = "2701-0012-PV\r\nX-0013-KD";
    // The prefix 2701- is accepted but X- is not, so only 0013-KD is added.
    EXPECT_EQ(NotizAnlagenEinfuegen(mitPraefix, {"0012-PV", "0013-KD"}), 1);
    EXPECT_EQ(mitPraefix, "2701-0012-PV\r\nX-0013-KD\r\n0013-KD");
}

TEST(NotizDatumTest, CalendarDates)
{
    // 2000 is a leap year because 400 divides it; 1900 is not.
    for (const char* gut : {"20240229", "20000229", "20241231", "00010101"})
        EXPECT_TRUE(NotizDatumGueltig(gut)) << gut;
    // Besides impossible days and months, anything other than eight digits is refused.
    for (const char* schlecht : {"20230229", "19000229", "20241301", "20240100", "20240431", "2024013", "2024o101", ""})
        EXPECT_FALSE(NotizDatumGueltig(schlecht)) << schlecht;
}

} // namespace
} // namespace pages::classification
