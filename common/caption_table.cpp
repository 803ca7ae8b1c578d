#include "common/caption_table.h"

#include "common/text_helpers.h"

namespace common {

namespace {

// The texts below are Windows-1252 bytes, written as escapes ("\xfc" is the u umlaut).
const char* const kZeilen[] = {
    "DIN_Plattendruck={ Plattendruckversuch nach DIN 18134}",
    "DIN_Fallplatte={ Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3}",
    "DIN_Fallplatte15kg={ Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3 (15kg)}",
    "DIN_Kornverteilung={ Bestimmung der Korngr\xf6\xdf"
    "enverteilung nach DIN 18123}",
    "DIN_Proctor={ Proctorversuch nach DIN 18127}",
    "DIN_Verdichtungsgrad={ Bestimmung der Dichte des Bodens (Feldversuche) nach DIN 18125 Teil 2}",
    "DIN_Troxler={ Radiometrische Dichtebestimmung des Boden nach TP BF-StB Teil B 4.3}",
    "DIN_Rammsondierung={ Erkundung durch Sondierung nach DIN 4094}",
    "DIN_Zustandsgrenzen={ Zustandsgrenzen nach DIN 18122 Teil 1}",
    "DIN_Korndichte={ Bestimmung der Rohdichte mit Pyknometer nach TPMin-StB Teil 3.2.1/2}",
    "DIN_Bodenverbesserung={ Empfehlung f\xfcr die Bindemittelzugabe}",
    "DIN_Bodenaustausch={ Empfehlung f\xfcr die Bodenaustauschst\xe4rke}",
    "DIN_Wassergehalt={ Bestimmung des Wassergehaltes nach DIN 18121}",
    "MESSNAHME=    {Neubau der Ortsumgehung Musterstadt}",
    "FIRMA=        {Musterlabor GmbH|Laborstra\xdf"
    "e 1|Musterstadt|12345}",
    "KOPFBLOCK0=   {Bauma\xdfnahme}",
    "KOPFBLOCK1=   {Bereich / Bauabschnitt|Station / Profil|Schicht / H\xf6he|Lage zur Achse|Bodenart|Bodenherkunft|"
    "Bodenzustand||Protokoll Nr.|Datum|von|bis|Pr\xfc"
    "fer|Bearbeiter|||}",
    "MASSE_FEUCHT={Feuchtmasse|m|[g]|%.1f}",
    "MASSE_TROCKEN={Trockenmasse|m<t>d|[g]|%.1f}",
    "MASSE_WASSER={Wassermasse|m<t>w|[g]|%.1f}",
    "VOLUMEN={Volumen|V|[cm\xb3]|%.1f}",
    "DURCHMESSER={Durchmesser|d|[mm]|%.1f}",
    "HOEHE={H\xf6he|h|[mm]|%.1f}",
    "L\xc4NGE={L\xe4nge|l|[mm]|%.1f}",
    "WASSERGEHALT={Wassergehalt|w|[-]|%.1f}",
    "WASSERGEHALT_KORR={Wassergehalt '|w'|[-]|%.1f}",
    "WASSERGEHALT_PROCTOR={optimaler Wassergehalt|w<t>Pr|[-]|%.1f}",
    "WASSERGEHALT_PROCTOR_KORR={optimaler Wassergehalt '|w'<t>Pr|[-]|%.1f}",
    "WASSERGEHALT_n12={Wassergehalt nach 12 h|w<t>12|[-]|%.1f}",
    "DICHTE_KORN={Korndichte|<fs>r<fn><t>s|[g/cm\xb3]|%.1f}",
    "DICHTE_PROCTOR={Proctordichte|<fs>r<fn><t>Pr|[g/cm\xb3]|%.1f}",
    "DICHTE_PROCTOR_KORR={Proctordichte '|<fs>r<fn>'<t>Pr|[g/cm\xb3]|%.1f}",
    "DICHTE_FEUCHT={Feuchtdichte|<fs>r<fn><t>f|[g/cm\xb3]|%.1f}",
    "DICHTE_TROCKEN={Trockendichte|<fs>r<fn><t>d|[g/cm\xb3]|%.1f}",
    "DICHTE_TROCKEN_KORR={Trockendichte '|<fs>r<fn>'<t>d|[g/cm\xb3]|%.1f}",
    "ANTEI_POREN_GESAMMT={Porenanteil|n|[-]|%.1f}",
    "ANTEI_POREN_LUFT={Luftporenanteil|na|[-]|%.1f}",
    "ANTEI_POREN_WASSER={Wasserporenanteil|nw|[-]|%.1f}",
    "UEBERKORN_ANTEIL={\xdc"
    "berkornanteil|\xfc|[-]|%.1f}",
    "UEBERKORN_WASSERGEHALT={Wassergehalt \xfc|w\xfc|[-]|%.1f}",
    "UEBERKORN_DICHTE={Korndichte \xfc|<fs>r<fn><t>\xfc|[g/cm\xb3]|%.1f}",
    "PORENZAHL={Porenzahl|e|[-]|%.1f}",
    "S\xc4TTIGUNGSZAHL={S\xe4ttigungszahl|S<t>r|[-]|%.1f}",
    "VERDICHTUNGSGRAD={Verdichtungsgrad|D<t>Pr|[%]|%.1f}",
    "VERDICHTUNGSGRAD_IST={Verdichtungsgrad Ist|D<t>Pr<n>-Ist|[%]|%.1f}",
    "VERDICHTUNGSGRAD_SOLL={Verdichtungsgrad Soll|D<t>Pr<n>-Soll|[%]|%.1f}",
    "PROCTOR_ZYLINDER_MASSE={Zylindermasse|m<t>z|[g]|%.1f}",
    "PROCTOR_ZYLINDER_DATEN={d<t>1|h<t>1|<fn>V|m<t>1|h<t>2|m<t>2|Schichten|Schl\xe4ge|Gr\xf6\xdftkorn|\xdc"
    "berkorn}",
    "PROCTOR_ZYLINDER_EINHEITEN={[mm]|[mm]|[cm\xb3]|[g]|[mm]|[g]|[Stk]|[Stk]|[mm]|[%]}",
    "PROCTOR_VERSUCHSNUMMERN={1|2|3|4|5|6|7|8|9|10}",
    "DIA_ACHS_BESCHR_PROCTOR={Trockendichte [g/cm\xb3]|Wassergehalt [-]||}",
    "DIA_ACHS_BESCHR_RAMMSONDE={Schl\xe4ge f\xfcr 0,1m Eindringtiefe  N10|Eindringtiefe T [m]||}",
    "DIA_ACHS_BESCHR_KORNVERT={Siebweite [mm]|Durchgangssumme [%]||}",
    "DIA_ACHS_BESCHR_PLATTENDR={Normalspannung [MN/m\xb2]|Setzung [0,01mm]||}",
    "DIA_ACHS_BESCHR_ZUST_1_WL={Schlagzahl N [Stk]|Wassergehalt [-]||}",
    "DIA_ACHS_BESCHR_ZUST_2_WP={Wassergehalt [-]|||}",
    "DIA_ACHS_BESCHR_ZUST_3_IC={Konsistenzzahl [-]|||}",
    "DIA_ACHS_BESCHR_ZUST_4_IP={Flie\xdfgrenze wl[%]|Plastizit\xe4tszahl Ip[%]||}",
    "DIA_ACHS_BESCHR_WASSDLK={Wasserdurchl\xe4ssigkeits-|beiwert [ m/s ]|Zeit [ h ]}",
};

} // namespace

bool CCaptionTable::Load()
{
    for (std::string_view zeile : kZeilen) {
        if (zeile.starts_with(';')) {
            continue;
        }
        const std::size_t gleich = zeile.find('=');
        if (gleich == std::string_view::npos || gleich == 0) {
            continue;
        }
        const std::size_t auf = zeile.find('{');
        const std::size_t zu = auf == std::string_view::npos ? auf : zeile.find('}', auf + 1);
        if (zu == std::string_view::npos || zu == auf + 1) {
            continue;
        }
        m_werte[std::string(zeile.substr(0, gleich))] = std::string(zeile.substr(auf + 1, zu - auf - 1));
    }
    return true;
}

std::string CCaptionTable::GetItem(std::string_view key, int n) const
{
    auto it = m_werte.find(key);
    if (it == m_werte.end()) {
        return "FEHLER";
    }
    return GetTokenStr(it->second, "|", n);
}

} // namespace common
