// Key data of a protocol: the value kinds, the column layouts and caption sets of the twelve
// key-data groups, and where each kind's value comes from (the general data, the measurement
// row, or the reader its test type registered).
#include "common/protokoll.h"
#include "common/pruefart_eckdaten.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace common {

namespace {

constexpr int kLinks = 0;
constexpr int kZahl = 2;

// A kind is its position in this table: 0 is "Typ", 17 is EV1, 23 is the first PRNR and 71 is
// "Betreff". The column lists below, the branches of GetEckdatum and the ranges of IstMesswertArt
// name kinds by these bare numbers, so a row put in or taken out in the middle shifts the meaning
// of every later one; a new kind belongs at the end. The first text is the key under which
// GetMesswert looks for the value in a measurement row.
const EckdatenArt kArten[kEckdatenArten] = {
    {"", "Typ", "", 25, kLinks},
    {"", cp1252<"Prüfart">, "", 116, kLinks},
    {"", "Titel", "", 163, kLinks},
    {"", "Bereich/Bauabschnitt", "", 113, kLinks},
    {"", "Station/Profil", "", 73, kLinks},
    {"", cp1252<"Schicht/Höhe">, "", 80, kLinks},
    {"", "Lage zur Achse", "", 101, kLinks},
    {"", "Bodenart", "", 61, kLinks},
    {"", "Bodenherkunft", "", 90, kLinks},
    {"", "Bodenzustand", "", 82, kLinks},
    {"", "", "", 0, kLinks},
    {"", "Protokoll-Nr.", "", 82, kLinks},
    {"", cp1252<"Prüfdatum">, "", 64, kLinks},
    {"", "von", "", 35, kLinks},
    {"", "bis", "", 35, kLinks},
    {"", cp1252<"Prüfer">, "", 2, kLinks},
    {"", "Bearbeiter", "", 2, kLinks},
    {"EV1", "Ev1", "", 55, kZahl},
    {"EV2", "Ev2-Ist", "", 55, kZahl},
    {"EV2EV1", "Ev2/1-Ist", "", 55, kZahl},
    {"EVD", "Evd-Ist", "", 55, kZahl},
    {"WOPT", "wopt", "", 55, kZahl},
    {"RPR", "RPr", "", 55, kZahl},
    {"PRNR", "PV- Nr.", "", 82, kLinks},
    {"VERDGRAD", "DPr-Ist", "", 55, kZahl},
    {"WNAT", "wnat", "", 55, kZahl},
    {"N", "n", "", 55, kZahl},
    {"NA", "na", "", 55, kZahl},
    {"", "interne Notiz", "", 80, kLinks},
    {"VERDR", "RD", "", 55, kZahl},
    {"EV2_SOLL", "Ev2-Soll", "", 55, kZahl},
    {"EV2EV1_SOLL", "Ev2/1-Soll", "", 55, kZahl},
    {"EVD_SOLL", "Evd-Soll", "", 55, kZahl},
    {"VERDGRAD_SOLL", "DPr-Soll", "", 55, kZahl},
    {"WOPT_X", "wopt'", "", 55, kZahl},
    {"RPR_X", "Rpr'", "", 55, kZahl},
    {"UE", cp1252<"Ü">, "", 55, kZahl},
    {"WZUG", "Wasserzug.", "", 70, kZahl},
    {"PRNR", "LP Nr.", "", 82, kLinks},
    {"DICKEBA", "Dicke BA", "", 55, kZahl},
    {"Dichte", "Dichte i.M.", "", 60, kZahl},
    {"WASSERDLKB", "k10", "[m/s]", 55, kZahl},
    {"KV1", "Nr. KV 1", "", 82, kLinks},
    {"KV2", "Nr. KV 2", "", 82, kLinks},
    {"KV3", "Nr. KV 3", "", 82, kLinks},
    {"T", "T", "", 55, kZahl},
    {"Schulf", "U", "", 55, kZahl},
    {"S", "S", "", 55, kZahl},
    {"G", "G", "", 55, kZahl},
    {"X", "X", "", 55, kZahl},
    {"D10", "D10", "", 55, kZahl},
    {"D15", "D15", "", 55, kZahl},
    {"D17", "D17", "", 55, kZahl},
    {"D30", "D30", "", 55, kZahl},
    {"D50", "D50", "", 55, kZahl},
    {"D60", "D60", "", 55, kZahl},
    {"D85", "D85", "", 55, kZahl},
    {"D100", "D100", "", 55, kZahl},
    {"UN", "U", "", 55, kZahl},
    {"PI", "Phi", "", 55, kZahl},
    {"KALKGEH", "Vca i.M.", "", 55, kZahl},
    {"GLVERL", "Vgl i.M.", "", 55, kZahl},
    {"wl", "wl", "", 55, kZahl},
    {"wp", "wp", "", 55, kZahl},
    {"lp", "lp", "", 55, kZahl},
    {"Ue4", cp1252<"ü > 0,4">, "", 55, kZahl},
    {"Ic", "Ic", "", 55, kZahl},
    {"IL", "IL", "", 55, kZahl},
    {".", "Bindemittel", "", 100, kLinks},
    {".", "Zugabe [M%]", "M%", 90, kZahl},
    {".", cp1252<"Zugabe [kg/m³]">, cp1252<"kg/m³">, 90, kZahl},
    {".", "Betreff", "", 90, kLinks},
};

// Kinds of the columns from 17 on; 0 ends a list.
const int kSpaltenAb17[kEckdatenGruppen][kEckdatenSpaltenAnzahl - 17] = {
    {23, 22, 21, 25, 29, 26, 27, 24, 33, 18, 30, 19, 31, 20, 32},
    {23, 22, 21, 36, 35, 34, 25, 29, 26, 27, 24, 33},
    {23, 22, 21, 25, 37, 69, 70, 68},
    {38, 18, 30, 39},
    {40},
    {41},
    {42, 43, 44},
    {58, 50, 51, 52, 53, 54, 55, 56, 57, 45, 46, 47, 48, 49, 59},
    {60},
    {61},
    {62, 63, 64, 65, 25, 66, 67},
    {71},
};

// One caption and its place in the caption set. In group 0 places 8 to 22 caption columns 17 to
// 31, and the unit of a column stands 15 places after its caption: place 9 captions column 18
// (kind 22, RPr) and place 24 holds its "[g/cm3]".
struct SpaltenText {
    // Used unchecked as an index into EckdatenSpalten::texte, so it must stay below the size of
    // that array.
    int index;
    // Points at a string literal, which lives as long as the program; GetEckdatenSpalten copies it
    // into a string.
    const char* text;
};

// The non-empty texts of each group's caption set.
const std::vector<SpaltenText> kSpaltenTexte[kEckdatenGruppen] = {
    {{0, cp1252<"Verdichtungsprüfungen">},
     {1, cp1252<"Tragfähigkeitsprüfungen">},
     {2, cp1252<"Proctorversuch ohne ü">},
     {3, "Bodenprobe"},
     {4, "Verdichtgr."},
     {5, "Ev2"},
     {6, "Ev2 / Ev1"},
     {7, "Evd"},
     {8, "PV-Nr."},
     {9, "<fs>r<fn><t>Pr"},
     {10, "wopt"},
     {11, "wnat"},
     {12, "<fs>r<fn><t>D"},
     {13, "n"},
     {14, "na"},
     {15, "<fs>r<fn><t>Pr<n>-Ist"},
     {16, "<fs>r<fn><t>Pr<n>-So."},
     {17, "Ist"},
     {18, "Soll"},
     {19, "Ist"},
     {20, "Soll"},
     {21, "Evd-Ist"},
     {22, "Evd-Soll"},
     {24, "[g/cm3]"},
     {27, "[g/cm3]"},
     {30, "[%]"},
     {31, "[%]"},
     {32, cp1252<"[MN/m²]">},
     {33, cp1252<"[MN/m²]">},
     {36, cp1252<"[MN/m²]">},
     {37, cp1252<"[MN/m²]">}},
    {{0, cp1252<"Verdichtungsprüfungen">},
     {2, cp1252<"Proctorversuch ohne ü">},
     {3, cp1252<"Proctorvers. mit ü">},
     {4, "Bodenprobe"},
     {5, "Verdichtgr."},
     {8, "PV-Nr."},
     {9, "<fs>r<fn><t>Pr"},
     {10, "wopt"},
     {11, cp1252<"ü">},
     {12, "<fs>r<fn><t>Pr<n>'"},
     {13, "wopt'"},
     {14, "wnat"},
     {15, "<fs>r<fn><t>D"},
     {16, "n"},
     {17, "na"},
     {18, "<fs>r<fn><t>Pr<n>-Ist"},
     {19, "<fs>r<fn><t>Pr<n>-So."},
     {24, "[g/cm3]"},
     {27, "[g/cm3]"},
     {30, "[g/cm]"},
     {33, "[%]"},
     {34, "[%]"}},
    {{0, cp1252<"Verdichtungsprüfungen">},
     {2, "Proctorversuch"},
     {3, "Wasser"},
     {4, "Bindemittel"},
     {5, "Bindemittelart"},
     {8, "PV-Nr."},
     {9, "<fs>r<fn><t>Pr"},
     {10, "wopt"},
     {11, "wnat"},
     {12, "Zugabe"},
     {15, "Zugabe"},
     {16, "Zugabe"},
     {24, "[g/cm3]"},
     {27, "[g/cm3]"},
     {30, "[M%]"},
     {31, cp1252<"[kg/m³]">}},
    {{0, "Bodenaustausch"},
     {8, "LP-Nr."},
     {9, "Ev2-Ist"},
     {10, "Ev2-Soll"},
     {11, "Dicke"},
     {24, cp1252<"[MN/m²]">},
     {25, cp1252<"[MN/m²]">},
     {26, "cm"}},
    {{0, "Korndichte"}, {2, "Rohdichte"}, {8, "im Mittel"}, {23, cp1252<"[g/cm³]">}},
    {{0, cp1252<"Wasserdurchlässigkeitsbeiwert">}, {8, "k10"}, {23, "[m/s]"}},
    {{0, cp1252<"Filterstabilität">}, {2, "Kornverteilung"}, {8, "Nr 1"}, {9, "Nr 2"}, {10, "Nr 3"}},
    {{0, "Siebweite bei den Durchgangssummen"},
     {1, "Anteile der Kornfraktionen"},
     {8, "ungleichf."},
     {9, "D10"},
     {10, "D15"},
     {11, "D17"},
     {12, "D30"},
     {13, "D50"},
     {14, "D60"},
     {15, "D85"},
     {16, "D100"},
     {17, "T"},
     {18, "U"},
     {19, "S"},
     {20, "G"},
     {21, "X"},
     {22, "<fs>j<fn>"},
     {23, "u"},
     {24, "[mm]"},
     {25, "[mm]"},
     {26, "[mm]"},
     {27, "[mm]"},
     {28, "[mm]"},
     {29, "[mm]"},
     {30, "[mm]"},
     {31, "[mm]"},
     {32, "[%]"},
     {33, "[%]"},
     {34, "[%]"},
     {35, "[%]"},
     {36, "[%]"},
     {37, cp1252<"[°]">}},
    {{0, "Kalkgehalt"}, {2, "im Mittel"}, {8, "V<t>Ca"}, {23, "[%]"}},
    {{0, cp1252<"Glühverlust">}, {2, "im Mittel"}, {8, "V<t>gl"}},
    {{0, "Zustandsgrenzen"},
     {8, "wl"},
     {9, "wp"},
     {10, "lp"},
     {11, cp1252<"Ü > 0,4">},
     {12, "wnat"},
     {13, "lc"},
     {14, "Il"}},
    {{2, "Betreff"}},
};

// The readers of the test types' own key data, by test type.
std::map<int, PruefartEckdaten>& eckdatenLeser()
{
    // Created at the first call, so a test type may register from a static initializer of another
    // source file, whatever the order of initialization. Nothing here locks the map, so
    // registering must not run alongside lookups from other threads.
    static std::map<int, PruefartEckdaten> leser;
    return leser;
}

} // namespace

// Columns 0 to 16 are the same in every group, and there the column number is the kind. From 17 on
// the group's list decides: group 3, column 19 reads entry 2 of {38, 18, 30, 39} and gives 30,
// "Ev2-Soll". A column past the end of the list, such as 21 in that group, gives 0, which is also
// the kind "Typ".
int GetEckdatenArtVonSpalte(int gruppe, int spalte)
{
    // An unknown group counts as group 0, the same fallback as in GetEckdatenSpalten, so that
    // captions and values come from the same layout.
    if (gruppe < 0 || gruppe >= kEckdatenGruppen) {
        gruppe = 0;
    }
    if (spalte < 0 || spalte >= kEckdatenSpaltenAnzahl) {
        spalte = 0;
    }
    if (spalte <= 16) {
        return spalte;
    }
    return kSpaltenAb17[gruppe][spalte - 17];
}

// An unknown kind gives entry 0 instead of failing. The reference points into the constant table
// and stays valid.
const EckdatenArt& GetEckdatenArt(int art)
{
    return kArten[(art < 0 || art >= kEckdatenArten) ? 0 : art];
}

// A row is a chain of fields of the form [key|value]: for "[EV1|45,2][EV2|98,1]" and the key "EV2"
// the result is "98,1". The first field with the key wins, and upper and lower case count as
// different. A key that is not found gives an empty text, just as an empty value does.
std::string GetMesswert(std::string_view zeile, std::string_view key)
{
    for (int i = 0;; ++i) {
        std::string feld = GetFeld(zeile, '[', ']', i);
        // This is the one way out of the loop without a hit. An empty field ends the search as
        // well, so fields after it are not reached.
        if (feld.empty()) {
            return {};
        }
        if (GetToken(feld, '|', 0) == key) {
            return GetToken(feld, '|', 1);
        }
    }
}

// Stations that look like numbers get a key in one numeric format, so that they sort by size;
// other texts are their own key. "12+345" becomes "12.345" and is formatted as that number, while
// "Achse 5" starts with a letter and is returned unchanged.
std::string MakeStationSortKey(std::string_view station)
{
    if (station.empty()) {
        return {};
    }
    const char first = station.front();
    // Just the first and the last character are tested; what stands between them is left to
    // ParseDouble.
    if (!(first == '+' || first == '-' || IstZiffer(first)) || !IstZiffer(station.back())) {
        return std::string(station);
    }
    std::string zahl(station);
    for (char& c : zahl) {
        if (c == '+' || c == ',' || c == ':' || c == ';' || c == '-') {
            c = '.';
        }
    }
    return formatFixed(ParseDouble(zahl), 4, 10, true);
}

void CProtokoll::GetEckdatenSpalten(EckdatenSpalten& spalten) const
{
    // The group is brought into range before it indexes the caption table, and the caller gets the
    // corrected number.
    const int gruppe = (m_eckdatenGruppe < 0 || m_eckdatenGruppe >= kEckdatenGruppen) ? 0 : m_eckdatenGruppe;
    spalten.gruppe = gruppe;
    // The table lists the non-empty captions only, so the old texts must be cleared first;
    // otherwise a structure used again would keep captions of its former group.
    spalten.texte.fill(std::string());
    for (const SpaltenText& t : kSpaltenTexte[gruppe]) {
        spalten.texte[static_cast<std::size_t>(t.index)] = t.text;
    }
}

// Takes the display text of GetEckdatum and drops the sort key. The group may be out of range
// here, since GetEckdatenArtVonSpalte corrects it.
std::string CProtokoll::GetEckdatenWert(int spalte, const MESSUNG& messung) const
{
    std::string text;
    std::string sort;
    GetEckdatum("", GetEckdatenArtVonSpalte(m_eckdatenGruppe, spalte), messung, text, sort);
    return text;
}

// Running numbers may repeat within a protocol, so a row is named by its number plus the count of
// earlier rows with that number. For the numbers 1, 2, 1 the index 2 gives 1. GetMessungsZeile
// takes this count as davor to find the same row again. An index out of range gives 0.
int CProtokoll::GetGleicheNummerDavor(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_messungen.size())
        return 0;
    const std::size_t ende = static_cast<std::size_t>(index);
    const std::string_view lfdNr = m_messungen.Sicht(ende, MessungsSpeicher::kLfdNr);
    int davor = 0;
    for (std::size_t i = 0; i < ende; ++i)
        if (m_messungen.Sicht(i, MessungsSpeicher::kLfdNr) == lfdNr)
            ++davor;
    return davor;
}

// Builds one line of 25 fields, each followed by "|", the last one too: ten of the protocol and
// the measurement, then columns 17 to 31. For the clipboard the date is formatted and the decimal
// separators are converted; otherwise the stored forms are kept.
std::string CProtokoll::GetMessungsZeile(const std::string& lfdNr, bool zwischenablage, int davor) const
{
    MESSUNG m;
    for (std::size_t i = 0; i < m_messungen.size(); ++i) {
        // The count goes down only on rows whose number matches, because && skips the right side
        // for the others. With davor 1 the first match is passed over and the second one taken. If
        // no row fits, m stays empty and the line still carries the protocol's own values.
        if (m_messungen.Sicht(i, MessungsSpeicher::kLfdNr) == lfdNr && davor-- == 0) {
            m = m_messungen[i];
            break;
        }
    }
    const std::string datum = zwischenablage ? FormatDatum(GetPruefdatum()) : GetPruefdatum();
    std::string zeile;
    for (const std::string& feld :
         {GetProtokollNr(), datum, GetAllgemeinWert(1, 0), m.station, m.schicht, m.lage, GetAllgemeinWert(1, 4),
          GetAllgemeinWert(1, 5), GetAllgemeinWert(1, 6), GetPruefunterartKuerzel()})
        zeile += feld + "|";
    // The range is fixed, whatever the group, so the number of fields does not change. Columns the
    // group does not use have kind 0, which GetEckdatum passes to the reader of the test type.
    for (int spalte = 17; spalte <= 31; ++spalte) {
        std::string wert = GetEckdatenWert(spalte, m);
        if (zwischenablage)
            ConvertDezimaltrenner(wert, false);
        zeile += wert + "|";
    }
    return zeile;
}

// Gives the text to show and the key to sort by. The kind decides the source: general data of the
// protocol, the measurement, or the reader registered for the test type. Branches whose sort key
// is not simply the upper-case text set it themselves and return early; the others share the last
// line.
void CProtokoll::GetEckdatum(const std::string& prefix, int art, const MESSUNG& messung, std::string& text,
                             std::string& sort) const
{
    text.clear();
    if (art == 3) {
        text = GetAllgemeinWert(1, 0);
    } else if (art == 4) {
        text = messung.station;
        sort = MakeStationSortKey(platform::upper1252(messung.station));
        return;
    } else if (art == 5) {
        text = messung.schicht;
    } else if (art == 6) {
        text = messung.lage;
    } else if (art >= 7 && art <= 10) {
        // The offset of 3 maps kinds 7 to 10 to parts 4 to 7 of the general data, and below kinds
        // 13 to 16 to parts 10 to 13.
        text = GetAllgemeinWert(1, art - 3);
    } else if (art >= 13 && art <= 16) {
        text = GetAllgemeinWert(1, art - 3);
    } else if (art == 11) {
        // The dash is put in for an empty prefix too.
        text = prefix + "-" + GetProtokollNr();
    } else if (art == 12) {
        text = FormatDatum(GetPruefdatum());
        // The key comes from the stored date, not from the formatted one that is shown.
        sort = platform::upper1252(GetPruefdatum());
        return;
    } else if (art == 28) {
        text = GetAllgemeinWert(2, 0);
    } else if (IstMesswertArt(art)) {
        const PruefartEckdaten* eckdaten = FindEckdaten(m_pruefart);
        // A test type can list kinds that must not be taken from the row; for those the reader is
        // asked straight away. Without a registration the row is the only source.
        if (!eckdaten || std::ranges::find(eckdaten->ohneMesswert, art) == eckdaten->ohneMesswert.end()) {
            text = GetMesswert(messung.text, GetEckdatenArt(art).key);
        }
        // The reader also steps in when the row has no value. It gets the protocol but not the
        // row, so its answer is the same for all measurements of the protocol.
        if (text.empty()) {
            GetPruefartEckdatum(art, messung, text);
        }
        const double wert = ParseDouble(text);
        // A text that parses to a size of at most 0.001 keeps its own text as key, so that entries
        // without a number are not all sorted as one zero.
        sort = std::fabs(wert) > 0.001 ? formatFixed(wert, 4, 12, true) : text;
        return;
    } else {
        GetPruefartEckdatum(art, messung, text);
    }
    sort = platform::upper1252(text);
}

// A test type without a registration gives an empty text. The reader can be called unchecked
// because registerEckdaten stores no null reader.
void CProtokoll::GetPruefartEckdatum(int art, const MESSUNG& /*messung*/, std::string& text) const
{
    const PruefartEckdaten* eckdaten = FindEckdaten(m_pruefart);
    text = eckdaten ? eckdaten->wert(*this, art) : std::string();
}

// Registering a test type again replaces its entry; a null reader removes it together with its
// list of excluded kinds.
void registerEckdaten(int pruefart, EckdatenLeser wert, std::vector<int> ohneMesswert)
{
    if (wert)
        eckdatenLeser()[pruefart] = PruefartEckdaten{wert, std::move(ohneMesswert)};
    else
        eckdatenLeser().erase(pruefart);
}

// Null when the test type has no entry. The pointer stays valid while other types are registered,
// but not after this one is removed.
const PruefartEckdaten* FindEckdaten(int pruefart)
{
    const auto it = eckdatenLeser().find(pruefart);
    return it != eckdatenLeser().end() ? &it->second : nullptr;
}

// The test types come in ascending order, the order of the map's keys.
std::vector<int> registrierteEckdaten()
{
    std::vector<int> arten;
    for (const auto& [pruefart, eckdaten] : eckdatenLeser())
        arten.push_back(pruefart);
    return arten;
}

// Kind 28, the internal note, is left out of the range on purpose of its source: it comes from the
// general data. Kinds 37 to 59 and 62 to 71 have keys in the table too, yet GetEckdatum gets them
// from the test type's reader alone.
bool IstMesswertArt(int art)
{
    return (art >= 17 && art <= 27) || (art >= 29 && art <= 36) || art == 60 || art == 61;
}

// Lets a test type describe its key data as a table of places instead of code. The first entry for
// the kind wins; a negative unterteil means the whole part, any other value one piece of it. A
// kind without an entry gives an empty text.
std::string EckdatumAnStelle(const CVersuchData& daten, int art, std::span<const EckdatenStelle> stellen)
{
    for (const EckdatenStelle& stelle : stellen) {
        if (stelle.art == art)
            return stelle.unterteil < 0 ? daten.GetSpeziellWert(stelle.feld, stelle.teil)
                                        : daten.GetSpeziellUnterwert(stelle.feld, stelle.teil, stelle.unterteil);
    }
    return {};
}

} // namespace common
