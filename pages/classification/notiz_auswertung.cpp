/*
 * Handles the stored texts of a file note: coding and splitting its lines, counting its pages,
 * collecting attachment numbers and checking its date. NotizKodieren and NotizZeilen are the two
 * directions of the same line format, and NotizSeitenzahl counts with the latter. The numbers that
 * NotizVorgemerkteNummern extracts can go to NotizAnlagenEinfuegen, which works on plain text with
 * real line breaks rather than on the coded form. The functions keep no state between calls.
 */
#include "pages/classification/notiz_auswertung.h"

#include "common/text_helpers.h"

#include <algorithm>
#include <cctype>

namespace pages::classification {

namespace {

constexpr std::string_view kUmbruch = "#CRLF#";
constexpr std::size_t kZeilenLaenge = 250;

bool leer(char c)
{
    // Plain comparisons work for characters above 0x7f as well, which the <cctype> functions
    // accept only after a cast to unsigned char.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Splits at LF and drops one CR before it, so both kinds of line end are read. The result has at
// least one line: an empty text gives one empty line, and a text ending in LF gives an empty last
// one.
std::vector<std::string> zeilenVon(std::string_view text)
{
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    while (true) {
        const std::size_t ende = text.find('\n', start);
        std::string zeile(text.substr(start, ende == std::string_view::npos ? std::string_view::npos : ende - start));
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        zeilen.push_back(zeile);
        if (ende == std::string_view::npos)
            return zeilen;
        start = ende + 1;
    }
}

} // namespace

std::string NotizKodieren(const std::vector<std::string>& zeilen)
{
    std::vector<std::string> gekuerzt;
    for (const std::string& z : zeilen) {
        // Cutting comes before trimming, so blanks that end up last through the cut are removed
        // too.
        std::string t = z.substr(0, kZeilenLaenge);
        while (!t.empty() && leer(t.back()))
            t.pop_back();
        gekuerzt.push_back(t);
    }
    // Runs on the trimmed lines, so lines of blanks at the end go as well, while empty lines in
    // between stay: "A ", "", "B", "  " becomes "A#CRLF##CRLF#B".
    while (!gekuerzt.empty() && gekuerzt.back().empty())
        gekuerzt.pop_back();
    std::string text;
    for (std::size_t i = 0; i < gekuerzt.size(); ++i)
        text += (i ? std::string(kUmbruch) : std::string()) + gekuerzt[i];
    return text;
}

std::vector<std::string> NotizZeilen(std::string_view kodiert)
{
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    while (true) {
        const std::size_t ende = kodiert.find(kUmbruch, start);
        // Without a further separator the rest of the text is the last line, so a separator at the
        // very end yields one more empty line.
        zeilen.emplace_back(
            kodiert.substr(start, ende == std::string_view::npos ? std::string_view::npos : ende - start));
        if (ende == std::string_view::npos)
            return zeilen;
        start = ende + kUmbruch.size();
    }
}

std::string NotizDekodieren(std::string_view kodiert)
{
    return common::ReplaceTextCopy(kodiert, kUmbruch, "\r\n");
}

NotizSeiten NotizSeitenzahl(std::string_view textKodiert, std::string_view anlagenKodiert)
{
    // NotizZeilen returns at least one line, so both counts are 1 or more.
    const int l = static_cast<int>(NotizZeilen(textKodiert).size());
    const int a = static_cast<int>(NotizZeilen(anlagenKodiert).size());
    const int p = l <= kNotizZeilenJeSeite ? 1 : (l + kNotizZeilenJeSeite - 1) / kNotizZeilenJeSeite;
    // Rounds up to full rows of three: 21 attachments need 7 rows, 22 need 8.
    int r = (a + 2) / 3;
    if (r > 50)
        r = 47;
    // Between 1 and 50 lines stand on the last text page, a full page counting as 50 and not as 0.
    const int aufLetzter = l - (p - 1) * kNotizZeilenJeSeite;
    const int frei = kNotizZeilenJeSeite - aufLetzter;
    NotizSeiten s;
    s.anlagenEigeneSeite = frei - 3 < r;
    s.seiten = s.anlagenEigeneSeite ? p + 1 : p;
    return s;
}

std::vector<std::string> NotizVorgemerkteNummern(std::string_view dateiText)
{
    std::vector<std::string> nummern;
    for (const std::string& zeile : zeilenVon(dateiText)) {
        const std::size_t auf = zeile.find('[');
        if (auf == std::string::npos)
            continue;
        // The search starts behind the opening bracket, so a "]" earlier in the line does not
        // matter. Order and repeated numbers are kept here; NotizAnlagenEinfuegen sorts out the
        // repeats.
        const std::size_t zu = zeile.find(']', auf + 1);
        if (zu == std::string::npos)
            continue;
        std::string nummer = zeile.substr(auf + 1, zu - auf - 1);
        if (!nummer.empty())
            nummern.push_back(nummer);
    }
    return nummern;
}

int NotizAnlagenEinfuegen(std::string& anlagen, const std::vector<std::string>& nummern)
{
    const auto ohneRand = [](std::string t) {
        while (!t.empty() && leer(t.back()))
            t.pop_back();
        const std::size_t a = std::find_if(t.begin(), t.end(), [](char c) { return !leer(c); }) - t.begin();
        return t.substr(a);
    };
    int neu = 0;
    for (const std::string& eintrag : nummern) {
        const std::string nummer = ohneRand(eintrag);
        if (nummer.empty())
            continue;
        // The number as a line of its own, also behind a measure's prefix ("2701-0012-PV"), as the
        // note number shows it; not inside another number ("10012-PV") or text.
        const auto istNummer = [&](const std::string& zeile) {
            const std::string z = ohneRand(zeile);
            if (z == nummer)
                return true;
            // Demands at least one character in front of the hyphen. This keeps the subtraction
            // below from wrapping around, and "-0012-PV" from matching through an empty run of
            // digits.
            if (z.size() <= nummer.size() + 1 || z.compare(z.size() - nummer.size(), nummer.size(), nummer) != 0)
                return false;
            // Position of the character just before the number: in "2701-0012-PV" with number
            // "0012-PV" it is 4, the hyphen, and "2701" before it is all digits.
            const std::size_t strich = z.size() - nummer.size() - 1;
            return z[strich] == '-' && std::all_of(z.begin(), z.begin() + std::ptrdiff_t(strich),
                                                   [](char c) { return c >= '0' && c <= '9'; });
        };
        // Split anew for each number, so one that was appended a moment ago is found and a
        // repeated entry is added only once.
        const std::vector<std::string> zeilen = zeilenVon(anlagen);
        if (std::any_of(zeilen.begin(), zeilen.end(), istNummer))
            continue;
        // The line break is put in front even when the text is still empty; the trimming after the
        // loop removes it.
        anlagen += "\r\n" + nummer;
        ++neu;
    }
    // Also runs when nothing was appended. A text of white space alone becomes empty, as the start
    // then equals the length.
    anlagen = anlagen.substr(static_cast<std::size_t>(
        std::find_if(anlagen.begin(), anlagen.end(), [](char c) { return !leer(c); }) - anlagen.begin()));
    return neu;
}

bool NotizDatumGueltig(std::string_view datum)
{
    // Length and digits are checked first, so the conversions below cannot throw.
    if (datum.size() != 8 || !std::all_of(datum.begin(), datum.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int jahr = std::stoi(std::string(datum.substr(0, 4)));
    const int monat = std::stoi(std::string(datum.substr(4, 2)));
    const int tag = std::stoi(std::string(datum.substr(6, 2)));
    if (jahr < 1 || monat < 1 || monat > 12 || tag < 1)
        return false;
    static constexpr int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    // The month is known to be 1 to 12 here, which the table access needs. "20240229" passes with
    // 28 + 1 days, while "20230229" and "19000229" do not.
    return tag <= kTage[monat - 1] + (monat == 2 && schalt ? 1 : 0);
}

} // namespace pages::classification
