#include "common/feld_strings.h"

#include "common/text_helpers.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace common {

namespace {

// Item teil of a field text set to value; the field grows to teil + 1 items when shorter.
std::string replaceItem(std::string_view fieldText, int teil, std::string_view value)
{
    std::vector<std::string> items = SplitTokens(fieldText, '|');
    if (items.size() < static_cast<std::size_t>(teil) + 1) {
        items.resize(static_cast<std::size_t>(teil) + 1);
    }
    items[static_cast<std::size_t>(teil)] = value;
    return JoinTokens(items, '|');
}

std::string writeFields(const std::vector<std::string>& fields)
{
    std::string out;
    for (const std::string& f : fields) {
        out += '{';
        out += f;
        out += '}';
    }
    return out;
}

std::string rebuildTwenty(std::string_view daten, int feld, const std::string& newField)
{
    std::vector<std::string> fields(kDatenFelder);
    for (int i = 0; i < kDatenFelder; ++i) {
        fields[static_cast<std::size_t>(i)] = i == feld ? newField : GetDatenFeld(daten, i);
    }
    return writeFields(fields);
}

} // namespace

std::string GetDatenFeld(std::string_view daten, int feld)
{
    return GetFeld(daten, '{', '}', feld);
}

std::string GetDatenWert(std::string_view daten, int feld, int teil)
{
    return GetTokenStr(GetDatenFeld(daten, feld), "|", teil);
}

std::string GetDatenUnterwert(std::string_view daten, int feld, int teil, int unterteil)
{
    return GetTokenStr(GetDatenWert(daten, feld, teil), "@", unterteil);
}

std::string GetKopfdatenFeld(std::string_view datenAllgemein)
{
    return "|" + ReplaceTextCopy(GetDatenFeld(datenAllgemein, 1), "|", "@");
}

std::string cleanDatenWert(std::string_view value, bool keepSubItems)
{
    std::string out(value);
    for (char& c : out) {
        switch (c) {
        case '{':
            c = '(';
            break;
        case '}':
            c = ')';
            break;
        case '|':
            c = '#';
            break;
        case '@':
            if (!keepSubItems) {
                c = '#';
            }
            break;
        default:
            break;
        }
    }
    return out;
}

std::string SetDatenItem(std::string_view daten, int feld, int item, std::string_view value)
{
    // The existing fields are counted by their opening braces. An end marker appended to the
    // text would do the same for well-formed texts, but it ends up inside an unclosed last
    // field, so the rest of the text is taken as that field instead.
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        std::size_t open = daten.find('{', from);
        if (open == std::string_view::npos) {
            break;
        }
        std::size_t close = daten.find('}', open + 1);
        fields.emplace_back(close == std::string_view::npos ? daten.substr(open + 1)
                                                            : daten.substr(open + 1, close - open - 1));
        from = open + 1;
    }
    if (feld < 0 || item < 0) {
        return writeFields(fields);
    }
    if (fields.size() < static_cast<std::size_t>(feld) + 1) {
        fields.resize(static_cast<std::size_t>(feld) + 1);
    }
    std::string& target = fields[static_cast<std::size_t>(feld)];
    target = replaceItem(target, item, value);
    return writeFields(fields);
}

std::string setDatenWert(std::string_view daten, int feld, int teil, std::string_view value)
{
    if (feld < 0 || teil < 0 || feld >= kDatenFelder) {
        return rebuildTwenty(daten, -1, {});
    }
    return rebuildTwenty(daten, feld, replaceItem(GetDatenFeld(daten, feld), teil, value));
}

std::string setDatenUnterwert(std::string_view daten, int feld, int teil, int unterteil, std::string_view value)
{
    if (feld < 0 || teil < 0 || unterteil < 0 || feld >= kDatenFelder) {
        return rebuildTwenty(daten, -1, {});
    }
    std::vector<std::string> subs = SplitTokens(GetDatenWert(daten, feld, teil), '@');
    if (subs.size() < static_cast<std::size_t>(unterteil) + 1) {
        subs.resize(static_cast<std::size_t>(unterteil) + 1);
    }
    subs[static_cast<std::size_t>(unterteil)] = value;
    std::string itemText;
    for (const std::string& s : subs) {
        itemText += s;
        itemText += '@';
    }
    while (!itemText.empty() && itemText.back() == '@') {
        itemText.pop_back();
    }
    return rebuildTwenty(daten, feld, replaceItem(GetDatenFeld(daten, feld), teil, itemText));
}

namespace {

// Every sub-item of a list value on its own: a list stored at once may hold a non-finite
// value in one of its sub-items.
std::string ohneNichtEndlicheUnterwerte(std::string_view text)
{
    std::vector<std::string> subs = SplitTokens(text, '@');
    for (std::string& s : subs) {
        s = ohneNichtEndlichenWert(s);
    }
    return JoinTokens(subs, '@');
}

} // namespace

bool istNichtEndlicherWert(std::string_view text)
{
    // Blanks, tabs and line breaks around it: a page shows a line break as a blank.
    constexpr std::string_view kLeer = " \t\r\n\v\f";
    std::string_view t = text;
    while (!t.empty() && kLeer.find(t.front()) != std::string_view::npos) {
        t.remove_prefix(1);
    }
    while (!t.empty() && kLeer.find(t.back()) != std::string_view::npos) {
        t.remove_suffix(1);
    }
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        t.remove_prefix(1);
    }
    // The Windows C library wrote "1.#INF", "1.#QNAN", "1.#SNAN", "1.#IND" (rounded to fewer
    // places: "1.#J", "1.#IO", "1.#QNB" and the like, so one to four capitals after "1.#"),
    // followed by padding digits. Words such as "NaN", "Infinity" or "1.#Kommentar" are not
    // among them: our formatters never write them, so they can only have been typed (a remark,
    // a device name) and are kept.
    if (t.size() < 4 || t.substr(0, 3) != "1.#") {
        return false;
    }
    std::size_t i = 3;
    while (i < t.size() && t[i] >= 'A' && t[i] <= 'Z') {
        ++i;
    }
    if (i == 3 || i > 7) {
        return false;
    }
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
        ++i;
    }
    return i == t.size();
}

std::string ohneNichtEndlichenWert(std::string_view text)
{
    return istNichtEndlicherWert(text) ? std::string() : std::string(text);
}

std::string CVersuchData::GetSpeziellWertText(int feld, int teil) const
{
    return ReplaceTextCopy(GetSpeziellWert(feld, teil), "#", "|");
}

bool CVersuchData::SetAllgemeinWert(int feld, int teil, std::string_view text)
{
    // Compared before cleaning: a typed "|" raises the flag even where "#" is stored.
    if (GetAllgemeinWert(feld, teil) != text) {
        m_geaendert = true;
    }
    daten_allgemein = setDatenWert(daten_allgemein, feld, teil, cleanDatenWert(text));
    return true;
}

bool CVersuchData::SetSpeziellWert(int feld, int teil, std::string_view text, bool mitUnterwerten)
{
    const std::string wert = mitUnterwerten ? ohneNichtEndlicheUnterwerte(cleanDatenWert(text, true))
                                            : ohneNichtEndlichenWert(cleanDatenWert(text));
    if (GetSpeziellWert(feld, teil) == wert) {
        // Fields 2, 5 and 6 are left untouched by an equal value; the others are still
        // rewritten as kDatenFelder fields, as stored protocols have always been.
        if (feld == 2 || feld == 5 || feld == 6) {
            return true;
        }
    } else {
        m_geaendert = true;
    }
    daten_speziell = setDatenWert(daten_speziell, feld, teil, wert);
    return true;
}

bool CVersuchData::SetSpeziellUnterwert(int feld, int teil, int unterteil, std::string_view text)
{
    const std::string wert = ohneNichtEndlichenWert(cleanDatenWert(text));
    if (GetSpeziellUnterwert(feld, teil, unterteil) == wert) {
        if (feld == 2 || feld == 4 || feld == 5) {
            return true;
        }
    } else {
        m_geaendert = true;
    }
    daten_speziell = setDatenUnterwert(daten_speziell, feld, teil, unterteil, wert);
    return true;
}

void CVersuchData::SetSpeziellFeld(int feld, std::string_view text)
{
    if (SetFeld(daten_speziell, '{', '}', feld, text)) {
        m_geaendert = true;
    }
}

} // namespace common
