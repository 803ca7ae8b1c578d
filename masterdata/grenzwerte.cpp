/*
 * Turns the lines of the limit-curve file into records and back. Reading strips the brackets and
 * leaves "|" records, which the catalogue functions query directly by field number. For editing,
 * LeseKurve spreads a record over a fixed set of rows, KommaZuPunkt changes decimal commas in
 * place, and BaueGrenzwertSatz joins the rows into a record again. GrenzwertDateiText puts the
 * header, the fixed entry and the records together.
 */
#include "masterdata/grenzwerte.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

#include <algorithm>

namespace masterdata {

// No line of this text begins with "[", so LeseGrenzwertSaetze passes over the whole header when a
// written file is read again.
const std::string kGrenzwertKopf =
    cp1252<"\n"
           "AUSGEWERTET WERDEN NUR ZEILEN, DEREN 1. ZEICHEN EINE ECKIGE KLAMMER IST\n"
           "\n"
           "\n"
           "Feld Inhalt \n"
           "0    ID: wird vielleicht nicht gebraucht\n"
           "1    Bezeichung\n"
           "2    unteres Nennkornsieb\n"
           "3    oberes Nennkornsieb\n"
           "ab 4 Anforderungen:\n"
           "  Eine Anforderung wird mit einem Kürzel eingeleitet und zugehörige Werte mit @ getrennt angehängt\n"
           "  \n"
           "  Die Anforderungsarten:\n"
           "    Grenzwert:\n"
           "      Format: GW@<Sieb>@<min>@<max>       ist <min> oder <max> ein leerer String, gibt es dafür keine "
           "Anforderung\n"
           "  ">;

namespace {

// The curve editor's cleaning: the delimiters removed, blanks trimmed at both ends.
std::string ohneTrenner(std::string text)
{
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == '[' || c == ']' || c == '|' || c == '@'; }),
        text.end());
    // A pasted line end would cut the record's line in two.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // A text of nothing but blanks has no first character; without the early return substr would
    // throw, as npos lies past the end.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::vector<std::string> LeseGrenzwertSaetze(const std::vector<std::string>& zeilen)
{
    std::vector<std::string> saetze;
    for (const std::string& zeile : zeilen) {
        // The "[0|" entry is skipped because GrenzwertDateiText writes it itself; kept here, it
        // would stand in the file twice after the next save.
        if (zeile.empty() || zeile[0] != '[' || zeile.rfind("[0|", 0) == 0)
            continue;
        if (std::string satz = common::GetFeld(zeile, '[', ']', 0); !satz.empty())
            saetze.push_back(std::move(satz));
    }
    return saetze;
}

std::string GrenzwertDateiText(const std::vector<std::string>& saetze)
{
    std::string text = kGrenzwertKopf + "\n" + kKeineGrenzwerte;
    for (const std::string& satz : saetze)
        text += "\n[" + satz + "]";
    return text + "\n\n";
}

std::string GrenzwertNennkorn(const std::string& satz, bool immer)
{
    const std::string unten = common::GetToken(satz, '|', 2);
    // For the record "7|A||8" the result is empty when immer is false and "/8" when it is true.
    if (unten.empty() && !immer)
        return {};
    return unten + "/" + common::GetToken(satz, '|', 3);
}

std::vector<Grenzwert> GrenzwertAnforderungen(const std::string& satz)
{
    std::vector<Grenzwert> result;
    const std::vector<std::string> felder = common::GetTokens(satz, '|');
    // Rows are appended without gaps, so a field of another kind moves the later requirements up,
    // unlike in LeseKurve.
    for (std::size_t feld = 4; feld < felder.size(); ++feld) {
        const std::string& text = felder[feld];
        if (common::GetToken(text, '@', 0) == "GW")
            result.push_back(Grenzwert{common::GetToken(text, '@', 1), common::GetToken(text, '@', 2),
                                       common::GetToken(text, '@', 3)});
    }
    return result;
}

KornsummenKurve LeseKurve(const std::string& satz)
{
    KornsummenKurve kurve;
    kurve.id = common::GetToken(satz, '|', 0);
    kurve.name = common::GetToken(satz, '|', 1);
    kurve.unten = common::GetToken(satz, '|', 2);
    kurve.oben = common::GetToken(satz, '|', 3);
    // Row k belongs to field 4 + k whatever the other fields hold: field 6 fills row 2 even if
    // field 5 is no requirement.
    for (int k = 0; k < kGrenzwertZeilen; ++k) {
        const std::string text = common::GetToken(satz, '|', 4 + k);
        if (common::GetToken(text, '@', 0) == "GW")
            kurve.zeilen[std::size_t(k)] = Grenzwert{common::GetToken(text, '@', 1), common::GetToken(text, '@', 2),
                                                     common::GetToken(text, '@', 3)};
    }
    return kurve;
}

void KommaZuPunkt(KornsummenKurve& kurve)
{
    std::replace(kurve.unten.begin(), kurve.unten.end(), ',', '.');
    std::replace(kurve.oben.begin(), kurve.oben.end(), ',', '.');
    for (Grenzwert& g : kurve.zeilen)
        std::replace(g.unten.begin(), g.unten.end(), ',', '.');
}

std::string BaueGrenzwertSatz(KornsummenKurve kurve)
{
    kurve.name = ohneTrenner(kurve.name);
    kurve.unten = ohneTrenner(kurve.unten);
    kurve.oben = ohneTrenner(kurve.oben);
    for (Grenzwert& g : kurve.zeilen) {
        g.unten = ohneTrenner(g.unten);
        g.oben = ohneTrenner(g.oben);
    }
    // Neighbours swap only when the upper one is strictly greater, so equal sizes keep their order.
    std::stable_sort(kurve.zeilen.begin(), kurve.zeilen.end(), [](const Grenzwert& a, const Grenzwert& b) {
        // Sizes are compared as numbers, so "8" comes before "16"; compared as texts they would
        // change places.
        return common::ParseDouble(a.sieb) < common::ParseDouble(b.sieb);
    });
    std::string satz = kurve.id + "|" + kurve.name + "|" + kurve.unten + "|" + kurve.oben + "|";
    for (const Grenzwert& g : kurve.zeilen)
        if (!g.sieb.empty())
            satz += "GW@" + g.sieb + "@" + g.unten + "@" + g.oben + "|";
    // The fixed part alone ends in "|", and so does each row. With ID 7, name "A", no nominal
    // sizes and no rows, "7|A|||" shrinks to "7|A"; LeseKurve reads the missing fields as empty
    // again.
    while (!satz.empty() && satz.back() == '|')
        satz.pop_back();
    return satz;
}

} // namespace masterdata
