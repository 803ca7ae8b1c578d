/*
 * Converts between the "|"-joined texts in which a measure's data is stored and the separate or
 * readable texts the dialogs work with. Input fields are cleaned first and then joined into a map
 * of named values, whose required keys are checked by a separate test. Address lists go the other
 * way: rows are read from a file, then split into their parts or formatted for a choice list. The
 * functions share no changing state, but the map builder alters the fields passed to it.
 */
#include "measures/massnahmedaten.h"

#include "common/text_helpers.h"
#include "platform/core/files.h"

namespace measures {

std::string TrimWeiss(std::string_view text)
{
    const auto first = text.find_first_not_of(kWeissraum);
    if (first == std::string_view::npos)
        return {};
    // A character that is not white space exists here, so the search from the end cannot fail.
    return std::string(text.substr(first, text.find_last_not_of(kWeissraum) - first + 1));
}

std::string TrimWeissRechts(std::string_view text)
{
    const auto last = text.find_last_not_of(kWeissraum);
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string FusstextAnzeige(std::string_view fusstext)
{
    // The last two characters are the separator before the font code and the code itself.
    std::string anzeige(fusstext.size() > 2 ? fusstext.substr(0, fusstext.size() - 2) : fusstext);
    // The font code has to be cut off first, or its separator would be shown as well: "A|B|1"
    // becomes "A / B".
    common::ReplaceText(anzeige, "|", " / ", true);
    return anzeige;
}

std::string FusstextAusSatz(std::string_view satz)
{
    // Item 0, the key, is dropped: "K|A\xb5B|1" becomes "A|B|1", the form FusstextAnzeige takes.
    std::string wert = common::GetToken(satz, '|', 1) + "|" + common::GetToken(satz, '|', 2);
    common::ReplaceText(wert, "\xb5", "|", true); // the line separator of the footer list
    return wert;
}

std::string UnterschriftAnzeige(std::string_view unterschrift)
{
    return common::GetTokenStr(unterschrift, "\xbf", 0);
}

std::string BereinigeFeld(std::string_view feld)
{
    std::string text(feld);
    // Bars are replaced before trimming, so one at either end disappears too: "|Bau|" becomes
    // "Bau". A bar left inside would shift the items of the joined party text.
    for (char& c : text)
        if (c == '|')
            c = ' ';
    return TrimWeiss(text);
}

std::map<std::string, std::string> MassnahmedatenMap(const std::string& notiz, const std::string& name,
                                                     MassnahmeFelder& felder)
{
    for (std::string& feld : felder)
        feld = BereinigeFeld(feld);
    // Empty fields keep their place, so a party without data is stored as "|||" and its items can
    // still be read by position.
    auto partei = [&felder](int erstes) {
        return felder[erstes] + "|" + felder[erstes + 1] + "|" + felder[erstes + 2] + "|" + felder[erstes + 3];
    };
    return {{"notiz", TrimWeiss(notiz)}, {"bezeichnung", TrimWeiss(name)}, {"auftraggeber", partei(0)},
            {"ausfueFirma", partei(4)},  {"auftragnr", felder[8]},         {"datumAngelegt", felder[9]},
            {"datumBeendet", felder[10]}};
}

const std::vector<std::string>& MassnahmedatenSchluessel()
{
    static const std::vector<std::string> schluessel{"auftraggeber", "ausfueFirma", "auftragnr", "datumAngelegt",
                                                     "datumBeendet"};
    return schluessel;
}

bool IstMassnahmedatenErgebnis(const std::map<std::string, std::string>& map)
{
    // Further keys do no harm, and missing "notiz" or "bezeichnung" goes unnoticed, as neither is
    // in the key list.
    for (const std::string& s : MassnahmedatenSchluessel())
        if (!map.count(s))
            return false;
    return true;
}

Adresse AdresseAusZeile(std::string_view zeile)
{
    // Item 0 is the row's key. Postcode precedes town here, the reverse of the measure fields, so
    // the two cannot be copied across by position.
    return {common::GetToken(zeile, '|', 1), common::GetToken(zeile, '|', 2), common::GetToken(zeile, '|', 3),
            common::GetToken(zeile, '|', 4)};
}

std::string AdressAnzeige(std::string_view zeile)
{
    const Adresse a = AdresseAusZeile(zeile);
    return a.name + ", " + a.plz + " " + a.ort;
}

platform::Result<std::vector<std::string>> LeseAdressliste(const std::filesystem::path& datei)
{
    auto zeilen = platform::readTextLines(datei);
    if (!zeilen)
        return zeilen.error();
    std::vector<std::string> adressen;
    for (const std::string& zeile : zeilen.value()) {
        if (zeile.empty() || zeile[0] != '[')
            continue;
        std::string adresse = common::GetFeld(zeile, '[', ']', 0);
        if (!adresse.empty())
            adressen.push_back(std::move(adresse));
    }
    return adressen;
}

bool VorgabenGeaendert(const std::vector<std::string>& vorher, const std::vector<std::string>& nachher)
{
    // Text by text: characters moved from the end of one text to the start of the next are a
    // change too.
    return vorher != nachher;
}

} // namespace measures
