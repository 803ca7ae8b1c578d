#pragma once

#include <string>
#include <string_view>

// The two data texts of a protocol ("daten_allgemein", "daten_speziell"), Windows-1252: fields
// "{...}" addressed by position, items split at "|", sub-items at "@". Writers put nothing
// outside the braces; readers ignore what stands there.
namespace common {

// Number of fields every item or sub-item write leaves in a data text.
inline constexpr int kDatenFelder = 20;

// Whole field feld of a data text; empty when absent or not closed.
std::string GetDatenFeld(std::string_view daten, int feld);
// Item teil of field feld.
std::string GetDatenWert(std::string_view daten, int feld, int teil);
// Sub-item unterteil of item teil of field feld.
std::string GetDatenUnterwert(std::string_view daten, int feld, int teil, int unterteil);
// Field 1 of daten_allgemein as a two-row cell text: "|" then the header values joined by "@".
std::string GetKopfdatenFeld(std::string_view datenAllgemein);

// The cleaning rule for values written into a data text: "{" -> "(", "}" -> ")", "|" and "@"
// -> "#"; with keepSubItems the "@" stays, so that a whole item of sub-items is stored at once.
std::string cleanDatenWert(std::string_view value, bool keepSubItems = false);

// Item "item" of field feld replaced by value (not cleaned). Keeps every existing field,
// "{}" included, and adds no padding; an unclosed last field is closed with its text kept.
// A field position behind the existing fields first gets empty fields up to it.
std::string SetDatenItem(std::string_view daten, int feld, int item, std::string_view value);

// The rebuilds behind the item and sub-item setters of the test objects: the value (cleaned by
// the caller) is put in place and the text is written anew as exactly kDatenFelder fields;
// fields behind them are dropped, and a write to field 20 or more leaves no trace.
std::string setDatenWert(std::string_view daten, int feld, int teil, std::string_view value);
// Sub-items are joined with "@" and trailing empty sub-items vanish.
std::string setDatenUnterwert(std::string_view daten, int feld, int teil, int unterteil, std::string_view value);

// True for the texts that older programs' number formatting made of a value that is not
// finite: the Windows forms "1.#INF", "1.#QNAN", "1.#IND", "1.#SNAN" with optional sign and
// trailing digits. Such a value was never determined; it is stored and printed as an empty
// text. "NaN", "Inf" or "Infinity" are ordinary words (the formatters never write them).
bool istNichtEndlicherWert(std::string_view text);
// The text, or an empty one when it is a non-finite value as above.
std::string ohneNichtEndlichenWert(std::string_view text);

// The data part of a protocol that the protocol record and the test objects share, with the
// changed flag that the setters raise whenever a stored value changes.
class CVersuchData {
public:
    std::string GetAllgemeinWert(int feld, int teil) const { return GetDatenWert(daten_allgemein, feld, teil); }
    std::string GetSpeziellFeld(int feld) const { return GetDatenFeld(daten_speziell, feld); }
    std::string GetSpeziellWert(int feld, int teil) const { return GetDatenWert(daten_speziell, feld, teil); }
    std::string GetSpeziellUnterwert(int feld, int teil, int unterteil) const
    {
        return GetDatenUnterwert(daten_speziell, feld, teil, unterteil);
    }
    std::string GetKopfdatenFeld() const { return common::GetKopfdatenFeld(daten_allgemein); }
    std::string GetSpeziellFeld4() const { return GetSpeziellFeld(4); }
    std::string GetSpeziellFeld5() const { return GetSpeziellFeld(5); }
    // Item teil of field feld of daten_speziell with every "#" turned back into "|".
    std::string GetSpeziellWertText(int feld, int teil) const;

    // The setters clean the value, rebuild the text as exactly kDatenFelder fields and raise
    // the changed flag when the stored value changes. They always return true.
    bool SetAllgemeinWert(int feld, int teil, std::string_view text);
    bool SetSpeziellWert(int feld, int teil, std::string_view text, bool mitUnterwerten = false);
    bool SetSpeziellWertListe(int feld, int teil, std::string_view text)
    {
        return SetSpeziellWert(feld, teil, text, true);
    }
    bool SetSpeziellUnterwert(int feld, int teil, int unterteil, std::string_view text);
    // Replaces the whole field as given (no cleaning, no rewrite to kDatenFelder fields).
    void SetSpeziellFeld(int feld, std::string_view text);

protected:
    std::string daten_allgemein;
    std::string daten_speziell;
    bool m_geaendert = false;
};

} // namespace common
