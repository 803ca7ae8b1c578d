// Key data of a protocol: the value kinds, the column layouts and caption sets of the twelve
// key-data groups, and where each kind's value comes from.
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252.h"

#include <cmath>

namespace common {

namespace {
// The texts below are Windows-1252 bytes, written as escapes ("\xfc" is the u umlaut).

constexpr int kLinks = 0;
constexpr int kZahl = 2;

const EckdatenArt kArten[kEckdatenArten] = {
    {"", "Typ", "", 25, kLinks},
    {"",
     "Pr\xfc"
     "fart",
     "", 116, kLinks},
    {"", "Titel", "", 163, kLinks},
    {"", "Bereich/Bauabschnitt", "", 113, kLinks},
    {"", "Station/Profil", "", 73, kLinks},
    {"", "Schicht/H\xf6he", "", 80, kLinks},
    {"", "Lage zur Achse", "", 101, kLinks},
    {"", "Bodenart", "", 61, kLinks},
    {"", "Bodenherkunft", "", 90, kLinks},
    {"", "Bodenzustand", "", 82, kLinks},
    {"", "", "", 0, kLinks},
    {"", "Protokoll-Nr.", "", 82, kLinks},
    {"",
     "Pr\xfc"
     "fdatum",
     "", 64, kLinks},
    {"", "von", "", 35, kLinks},
    {"", "bis", "", 35, kLinks},
    {"",
     "Pr\xfc"
     "fer",
     "", 2, kLinks},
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
    {"UE", "\xdc", "", 55, kZahl},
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
    {"Ue4", "\xfc > 0,4", "", 55, kZahl},
    {"Ic", "Ic", "", 55, kZahl},
    {"IL", "IL", "", 55, kZahl},
    {".", "Bindemittel", "", 100, kLinks},
    {".", "Zugabe [M%]", "M%", 90, kZahl},
    {".", "Zugabe [kg/m\xb3]", "kg/m\xb3", 90, kZahl},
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

struct SpaltenText {
    int index;
    const char* text;
};

// The non-empty texts of each group's caption set.
const std::vector<SpaltenText> kSpaltenTexte[kEckdatenGruppen] = {
    {{0, "Verdichtungspr\xfc"
         "fungen"},
     {1, "Tragf\xe4higkeitspr\xfc"
         "fungen"},
     {2, "Proctorversuch ohne \xfc"},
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
     {32, "[MN/m\xb2]"},
     {33, "[MN/m\xb2]"},
     {36, "[MN/m\xb2]"},
     {37, "[MN/m\xb2]"}},
    {{0, "Verdichtungspr\xfc"
         "fungen"},
     {2, "Proctorversuch ohne \xfc"},
     {3, "Proctorvers. mit \xfc"},
     {4, "Bodenprobe"},
     {5, "Verdichtgr."},
     {8, "PV-Nr."},
     {9, "<fs>r<fn><t>Pr"},
     {10, "wopt"},
     {11, "\xfc"},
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
    {{0, "Verdichtungspr\xfc"
         "fungen"},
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
     {31, "[kg/m\xb3]"}},
    {{0, "Bodenaustausch"},
     {8, "LP-Nr."},
     {9, "Ev2-Ist"},
     {10, "Ev2-Soll"},
     {11, "Dicke"},
     {24, "[MN/m\xb2]"},
     {25, "[MN/m\xb2]"},
     {26, "cm"}},
    {{0, "Korndichte"}, {2, "Rohdichte"}, {8, "im Mittel"}, {23, "[g/cm\xb3]"}},
    {{0, "Wasserdurchl\xe4ssigkeitsbeiwert"}, {8, "k10"}, {23, "[m/s]"}},
    {{0, "Filterstabilit\xe4t"}, {2, "Kornverteilung"}, {8, "Nr 1"}, {9, "Nr 2"}, {10, "Nr 3"}},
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
     {37, "[\xb0]"}},
    {{0, "Kalkgehalt"}, {2, "im Mittel"}, {8, "V<t>Ca"}, {23, "[%]"}},
    {{0, "Gl\xfchverlust"}, {2, "im Mittel"}, {8, "V<t>gl"}},
    {{0, "Zustandsgrenzen"},
     {8, "wl"},
     {9, "wp"},
     {10, "lp"},
     {11, "\xdc > 0,4"},
     {12, "wnat"},
     {13, "lc"},
     {14, "Il"}},
    {{2, "Betreff"}},
};

bool istMesswertArt(int art)
{
    return (art >= 17 && art <= 27) || (art >= 29 && art <= 36) || art == 60 || art == 61;
}

std::string speziell(const CProtokoll& p, int feld, int teil)
{
    return p.GetSpeziellWert(feld, teil);
}

std::string speziell(const CProtokoll& p, int feld, int teil, int unterteil)
{
    return p.GetSpeziellUnterwert(feld, teil, unterteil);
}

} // namespace

int GetEckdatenArtVonSpalte(int gruppe, int spalte)
{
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

const EckdatenArt& GetEckdatenArt(int art)
{
    return kArten[(art < 0 || art >= kEckdatenArten) ? 0 : art];
}

std::string GetMesswert(std::string_view zeile, std::string_view key)
{
    for (int i = 0;; ++i) {
        std::string feld = GetFeld(zeile, '[', ']', i);
        if (feld.empty()) {
            return {};
        }
        if (GetToken(feld, '|', 0) == key) {
            return GetToken(feld, '|', 1);
        }
    }
}

std::string MakeStationSortKey(std::string_view station)
{
    if (station.empty()) {
        return {};
    }
    const char first = station.front();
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
    const int gruppe = (m_eckdatenGruppe < 0 || m_eckdatenGruppe >= kEckdatenGruppen) ? 0 : m_eckdatenGruppe;
    spalten.gruppe = gruppe;
    spalten.texte.fill(std::string());
    for (const SpaltenText& t : kSpaltenTexte[gruppe]) {
        spalten.texte[static_cast<std::size_t>(t.index)] = t.text;
    }
}

std::string CProtokoll::GetEckdatenWert(int spalte, const MESSUNG& messung) const
{
    std::string text;
    std::string sort;
    GetEckdatum("", GetEckdatenArtVonSpalte(m_eckdatenGruppe, spalte), messung, text, sort);
    return text;
}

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

std::string CProtokoll::GetMessungsZeile(const std::string& lfdNr, bool zwischenablage, int davor) const
{
    MESSUNG m;
    for (std::size_t i = 0; i < m_messungen.size(); ++i) {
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
    for (int spalte = 17; spalte <= 31; ++spalte) {
        std::string wert = GetEckdatenWert(spalte, m);
        if (zwischenablage)
            ConvertDezimaltrenner(wert, false);
        zeile += wert + "|";
    }
    return zeile;
}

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
        text = GetAllgemeinWert(1, art - 3);
    } else if (art >= 13 && art <= 16) {
        text = GetAllgemeinWert(1, art - 3);
    } else if (art == 11) {
        text = prefix + "-" + GetProtokollNr();
    } else if (art == 12) {
        text = FormatDatum(GetPruefdatum());
        sort = platform::upper1252(GetPruefdatum());
        return;
    } else if (art == 28) {
        text = GetAllgemeinWert(2, 0);
    } else if (istMesswertArt(art)) {
        if (!(art == 29 && m_pruefart == 1001)) {
            text = GetMesswert(messung.text, GetEckdatenArt(art).key);
            if (text.empty()) {
                GetPruefartEckdatum(art, messung, text);
            }
        }
        const double wert = ParseDouble(text);
        sort = std::fabs(wert) > 0.001 ? formatFixed(wert, 4, 12, true) : text;
        return;
    } else {
        GetPruefartEckdatum(art, messung, text);
    }
    sort = platform::upper1252(text);
}

void CProtokoll::GetPruefartEckdatum(int art, const MESSUNG& /*messung*/, std::string& text) const
{
    text.clear();
    switch (m_pruefart) {
    case 1000: {
        if (art == 57) {
            for (int s = 15; s >= 1 && text.empty(); --s) {
                text = speziell(*this, 2, 0, s);
            }
            return;
        }
        int unterteil = -1;
        switch (art) {
        case 45:
            unterteil = 0;
            break;
        case 46:
            unterteil = 2;
            break;
        case 47:
            unterteil = 3;
            break;
        case 48:
            unterteil = 4;
            break;
        case 49:
            unterteil = 5;
            break;
        case 58:
            unterteil = 6;
            break;
        case 50:
            unterteil = 10;
            break;
        case 51:
            unterteil = 11;
            break;
        case 52:
            unterteil = 12;
            break;
        case 53:
            unterteil = 13;
            break;
        case 54:
            unterteil = 14;
            break;
        case 55:
            unterteil = 15;
            break;
        case 56:
            unterteil = 16;
            break;
        case 59:
            unterteil = 17;
            break;
        default:
            break;
        }
        if (unterteil >= 0) {
            text = speziell(*this, 4, 15, unterteil);
        }
        return;
    }
    case 1001: {
        // The oversize share decides which pair of Proctor values a row shows.
        const bool mitUeberkorn = !speziell(*this, 2, 7).empty();
        if (art == 21 || art == 34) {
            if (mitUeberkorn == (art == 34)) {
                text = speziell(*this, 4, 19, 0);
            }
        } else if (art == 22 || art == 35) {
            if (mitUeberkorn == (art == 35)) {
                text = speziell(*this, 4, 20, 0);
            }
        } else if (art == 36) {
            text = speziell(*this, 2, 7);
        }
        return;
    }
    case 1006: {
        switch (art) {
        case 25:
            text = speziell(*this, 4, 5);
            break;
        case 62:
            text = speziell(*this, 4, 8);
            break;
        case 63:
            text = speziell(*this, 4, 9);
            break;
        case 64:
            text = speziell(*this, 4, 10);
            break;
        case 65:
            text = speziell(*this, 4, 18);
            break;
        case 66:
            text = speziell(*this, 4, 11);
            break;
        case 67:
            text = speziell(*this, 4, 12);
            break;
        default:
            break;
        }
        return;
    }
    case 1008:
        if (art == 40) {
            text = speziell(*this, 4, 9);
        }
        return;
    case 1009: {
        switch (art) {
        case 21:
            text = speziell(*this, 2, 2);
            break;
        case 22:
            text = speziell(*this, 2, 3);
            break;
        case 23:
            text = speziell(*this, 2, 0);
            break;
        case 25:
            text = speziell(*this, 2, 4);
            break;
        case 37:
            text = speziell(*this, 2, 9);
            break;
        case 68:
            text = " " + speziell(*this, 2, 6);
            break;
        case 69:
            text = speziell(*this, 2, 7);
            break;
        case 70:
            text = speziell(*this, 2, 8);
            break;
        default:
            break;
        }
        return;
    }
    case 1010: {
        switch (art) {
        case 18:
            text = speziell(*this, 2, 2);
            break;
        case 30:
            text = speziell(*this, 2, 3);
            break;
        case 38:
            text = speziell(*this, 2, 0);
            break;
        case 39:
            text = speziell(*this, 4, 6);
            break;
        default:
            break;
        }
        return;
    }
    case 1013:
        if (art == 61) {
            text = speziell(*this, 4, 9);
        }
        return;
    case 1016:
        if (art == 60) {
            text = speziell(*this, 4, 12);
        }
        return;
    case 1017:
        if (art == 41) {
            text = speziell(*this, 4, 27, 0);
        }
        return;
    case 1015:
        if (art >= 42 && art <= 44) {
            text = speziell(*this, 2, art - 38, 5);
        }
        return;
    case 1020:
        if (art == 71) {
            text = speziell(*this, 4, 1);
        }
        return;
    default:
        return;
    }
}

} // namespace common
