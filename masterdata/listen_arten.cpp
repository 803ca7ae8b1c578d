/*
 * Holds the table that ties a menu command to its list file, lock, column titles and widths, and
 * turns stored records into the texts of a table row. A command number is looked up with
 * FindeListenBefehl; the entry's kind then selects the caption in TabellenTitel and the column
 * rules in ZeilenTexte, while address lists have their plain counterpart in AdressZeilenTexte.
 * Column numbers are shifted by one against the record, whose field 0 is the ID and is not shown.
 */
#include "masterdata/listen_arten.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

namespace masterdata {

namespace {

// Both light drop-weight lists use these titles and widths; a new title needs a width at the same
// position.
constexpr const char* kLfgSpalten = cp1252<"Bezeichnung|Nr.|Fallgewicht|Fallhöhe|Durchmesser|Aufn.-Nr.|Evd min|Evd max|"
                                           "Setzungsmessbereich">;
constexpr const char* kLfgBreiten = "100|100|100|100|100|100|100|100|100";
constexpr const char* kAdressSpalten = cp1252<"Name|Straße|PLZ|Ort">;
constexpr const char* kAdressBreiten = "250|150|60|150";

} // namespace

const std::vector<ListenBefehl>& ListenBefehle()
{
    // Built on the first call and never changed, so the pointers FindeListenBefehl returns stay
    // valid until the program ends. The kind alone does not identify an entry: kArtLfg and
    // kArtAuftraggeber are both 1, kArtPlattendruck and kArtBaufirma both 2, so art has to be read
    // together with the adressen flag.
    static const std::vector<ListenBefehl> befehle = {
        {32811, kArtLfg, false, "gd_lfg.db", "GD_LFG.lock", kLfgSpalten, kLfgBreiten},
        {32835, kArtLfg, false, "gd_lfg15KG.db", "GD_LFG15KG.lock", kLfgSpalten, kLfgBreiten},
        {32813, kArtPlattendruck, false, "gd_plattendruck.db", "GD_Plattendruck.lock",
         cp1252<"Bezeichnung|Übers.-Faktor|Durchmesser|Gerätetyp|Geräte.-Nr.|Aufnehmer|Aufn.-Nr.">,
         "90|90|90|90|90|90|90"},
        {32816, kArtRammsondierung, false, "gd_rammsondierung.db", "GD_SondiergeraetRamm.lock",
         cp1252<"Bezeichnung|Sondiergerät|Spitzenquerschnitt|Spitzendurchmesser|Fallgewicht|Rammenergie">,
         "120|120|120|120|120|120|120"},
        {32817, kArtStechzylinder, false, "gd_stechzylinder.db", "GD_Stechzylinder.lock",
         cp1252<"Bezeichnung|Durchmesser [cm]|Höhe [cm]|Taramasse [g]">, "120|120|120|120"},
        {32812, kArtProctor, false, "gd_proctor.db", "GD_Proctor.lock", "Bezeichnung|Form", "200|50"},
        {32822, kArtTroxler, false, "gd_troxler.db", "GD_Troxler.lock",
         "Bezeichnung (nur intern)|Sonde|Modell|Strahler 1|Strahler 2", "120|90|90|90|90"},
        {32830, kArtBindemittel, false, "bindemittel.db", common::kSperreBindemittel, "Bindemittel|*|Faktor",
         "250|0|50"},
        {32831, kArtPyknometer, false, "gd_pyknometer.db", "GD_Pyknometer.lock",
         cp1252<"Bezeichnung (nur intern)|Kolben-Nr.|Masse [g]|Volumen [cm³]">, "150|90|75|85"},
        {32832, kArtFusstext, false, "fusstext.db", "fusstext.lock", cp1252<"Fußtexte|Font">, "600|88"},
        {32840, kArtAraeometer, false, "gd_Araeometer.db", "gd_Araeometer.lock",
         cp1252<"Bezeichnung|Qu.fläche Az [cm²]|Volumen Va [cm³]|Minuskorr. Cm [cm]|Länge Tauchk. h [cm]|Länge Sk. "
                "h1-h0 [cm]|Abst. Tk./Sk. h0 [cm]">,
         "150|100|100|110|120|120|120"},
        {32814, kArtAuftraggeber, true, "ag.db", "adressen_auftraggeber.lock", kAdressSpalten, kAdressBreiten},
        {32815, kArtBaufirma, true, "an.db", "adressen_auftragnehmer.lock", kAdressSpalten, kAdressBreiten},
    };
    return befehle;
}

const ListenBefehl* FindeListenBefehl(int befehl)
{
    for (const ListenBefehl& b : ListenBefehle())
        if (b.befehl == befehl)
            return &b;
    // A command that opens another kind of editor, such as kBefehlGrenzwerte, ends up here.
    return nullptr;
}

std::string TabellenTitel(int art)
{
    switch (art) {
    case kArtBindemittel:
        return "Bindemittel";
    case kArtFusstext:
        return cp1252<"Fußtext">;
    case kArtVorschriften:
        return "Vorschriftenbezeichnungen";
    default:
        return {};
    }
}

std::vector<std::string> ZeilenTexte(int art, const std::string& datensatz, int spalten)
{
    using common::GetToken;
    std::vector<std::string> texte;
    if (art == kArtProctor) {
        // The mould form is stored as its index 0, 1 or 2; a missing one reads as 0.
        const int form = common::leadingInt(GetToken(datensatz, '|', 14));
        texte.push_back(GetToken(datensatz, '|', 1));
        // Index 1 gives "B"; an index outside 0 to 2 leaves the column empty instead of showing a
        // stray character.
        texte.push_back(form >= 0 && form <= 2 ? std::string(1, char('A' + form)) : std::string());
        // Cuts or pads the two texts to the number of columns asked for; the max keeps a negative
        // number from turning into a huge size.
        texte.resize(std::size_t(std::max(spalten, 0)));
        return texte;
    }
    for (int spalte = 0; spalte < spalten; ++spalte) {
        std::string text = GetToken(datensatz, '|', spalte + 1);
        // The footer's texts share one field, parted by the byte \xb5, so "A\xb5B" is shown as
        // "A/B". Only the display text changes; the record keeps its separators.
        if (art == kArtFusstext && spalte == 0)
            common::ReplaceText(text, "\xb5", "/", true);
        else if (art == kArtFusstext && spalte == 1)
            text = text == "0" ? "Arial" : "Courier";
        else if (art == kArtVorschriften && spalte == 2)
            text = text == "1" ? "Vorgabe" : "";
        texte.push_back(std::move(text));
    }
    return texte;
}

std::vector<std::string> AdressZeilenTexte(const std::string& datensatz, int spalten)
{
    std::vector<std::string> texte;
    for (int spalte = 0; spalte < spalten; ++spalte)
        texte.push_back(common::GetToken(datensatz, '|', spalte + 1));
    return texte;
}

} // namespace masterdata
