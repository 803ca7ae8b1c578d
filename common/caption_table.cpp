#include "common/caption_table.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

namespace common {

namespace {

const char* const kZeilen[] = {
    "DIN_Plattendruck={ Plattendruckversuch nach DIN 18134}",
    "DIN_Fallplatte={ Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3}",
    "DIN_Fallplatte15kg={ Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3 (15kg)}",
    cp1252<"DIN_Kornverteilung={ Bestimmung der Korngrößenverteilung nach DIN 18123}">,
    "DIN_Proctor={ Proctorversuch nach DIN 18127}",
    "DIN_Verdichtungsgrad={ Bestimmung der Dichte des Bodens (Feldversuche) nach DIN 18125 Teil 2}",
    "DIN_Troxler={ Radiometrische Dichtebestimmung des Boden nach TP BF-StB Teil B 4.3}",
    "DIN_Rammsondierung={ Erkundung durch Sondierung nach DIN 4094}",
    "DIN_Zustandsgrenzen={ Zustandsgrenzen nach DIN 18122 Teil 1}",
    "DIN_Korndichte={ Bestimmung der Rohdichte mit Pyknometer nach TPMin-StB Teil 3.2.1/2}",
    cp1252<"DIN_Bodenverbesserung={ Empfehlung für die Bindemittelzugabe}">,
    cp1252<"DIN_Bodenaustausch={ Empfehlung für die Bodenaustauschstärke}">,
    "DIN_Wassergehalt={ Bestimmung des Wassergehaltes nach DIN 18121}",
    "MESSNAHME=    {Neubau der Ortsumgehung Musterstadt}",
    cp1252<"FIRMA=        {Musterlabor GmbH|Laborstraße 1|Musterstadt|12345}">,
    cp1252<"KOPFBLOCK0=   {Baumaßnahme}">,
    cp1252<
        "KOPFBLOCK1=   {Bereich / Bauabschnitt|Station / Profil|Schicht / Höhe|Lage zur Achse|Bodenart|Bodenherkunft|"
        "Bodenzustand||Protokoll Nr.|Datum|von|bis|Prüfer|Bearbeiter|||}">,
    "MASSE_FEUCHT={Feuchtmasse|m|[g]|%.1f}",
    "MASSE_TROCKEN={Trockenmasse|m<t>d|[g]|%.1f}",
    "MASSE_WASSER={Wassermasse|m<t>w|[g]|%.1f}",
    cp1252<"VOLUMEN={Volumen|V|[cm³]|%.1f}">,
    "DURCHMESSER={Durchmesser|d|[mm]|%.1f}",
    cp1252<"HOEHE={Höhe|h|[mm]|%.1f}">,
    cp1252<"LÄNGE={Länge|l|[mm]|%.1f}">,
    "WASSERGEHALT={Wassergehalt|w|[-]|%.1f}",
    "WASSERGEHALT_KORR={Wassergehalt '|w'|[-]|%.1f}",
    "WASSERGEHALT_PROCTOR={optimaler Wassergehalt|w<t>Pr|[-]|%.1f}",
    "WASSERGEHALT_PROCTOR_KORR={optimaler Wassergehalt '|w'<t>Pr|[-]|%.1f}",
    "WASSERGEHALT_n12={Wassergehalt nach 12 h|w<t>12|[-]|%.1f}",
    cp1252<"DICHTE_KORN={Korndichte|<fs>r<fn><t>s|[g/cm³]|%.1f}">,
    cp1252<"DICHTE_PROCTOR={Proctordichte|<fs>r<fn><t>Pr|[g/cm³]|%.1f}">,
    cp1252<"DICHTE_PROCTOR_KORR={Proctordichte '|<fs>r<fn>'<t>Pr|[g/cm³]|%.1f}">,
    cp1252<"DICHTE_FEUCHT={Feuchtdichte|<fs>r<fn><t>f|[g/cm³]|%.1f}">,
    cp1252<"DICHTE_TROCKEN={Trockendichte|<fs>r<fn><t>d|[g/cm³]|%.1f}">,
    cp1252<"DICHTE_TROCKEN_KORR={Trockendichte '|<fs>r<fn>'<t>d|[g/cm³]|%.1f}">,
    "ANTEI_POREN_GESAMMT={Porenanteil|n|[-]|%.1f}",
    "ANTEI_POREN_LUFT={Luftporenanteil|na|[-]|%.1f}",
    "ANTEI_POREN_WASSER={Wasserporenanteil|nw|[-]|%.1f}",
    cp1252<"UEBERKORN_ANTEIL={Überkornanteil|ü|[-]|%.1f}">,
    cp1252<"UEBERKORN_WASSERGEHALT={Wassergehalt ü|wü|[-]|%.1f}">,
    cp1252<"UEBERKORN_DICHTE={Korndichte ü|<fs>r<fn><t>ü|[g/cm³]|%.1f}">,
    "PORENZAHL={Porenzahl|e|[-]|%.1f}",
    cp1252<"SÄTTIGUNGSZAHL={Sättigungszahl|S<t>r|[-]|%.1f}">,
    "VERDICHTUNGSGRAD={Verdichtungsgrad|D<t>Pr|[%]|%.1f}",
    "VERDICHTUNGSGRAD_IST={Verdichtungsgrad Ist|D<t>Pr<n>-Ist|[%]|%.1f}",
    "VERDICHTUNGSGRAD_SOLL={Verdichtungsgrad Soll|D<t>Pr<n>-Soll|[%]|%.1f}",
    "PROCTOR_ZYLINDER_MASSE={Zylindermasse|m<t>z|[g]|%.1f}",
    cp1252<"PROCTOR_ZYLINDER_DATEN={d<t>1|h<t>1|<fn>V|m<t>1|h<t>2|m<t>2|Schichten|Schläge|Größtkorn|Überkorn}">,
    cp1252<"PROCTOR_ZYLINDER_EINHEITEN={[mm]|[mm]|[cm³]|[g]|[mm]|[g]|[Stk]|[Stk]|[mm]|[%]}">,
    "PROCTOR_VERSUCHSNUMMERN={1|2|3|4|5|6|7|8|9|10}",
    cp1252<"DIA_ACHS_BESCHR_PROCTOR={Trockendichte [g/cm³]|Wassergehalt [-]||}">,
    cp1252<"DIA_ACHS_BESCHR_RAMMSONDE={Schläge für 0,1m Eindringtiefe  N10|Eindringtiefe T [m]||}">,
    "DIA_ACHS_BESCHR_KORNVERT={Siebweite [mm]|Durchgangssumme [%]||}",
    cp1252<"DIA_ACHS_BESCHR_PLATTENDR={Normalspannung [MN/m²]|Setzung [0,01mm]||}">,
    "DIA_ACHS_BESCHR_ZUST_1_WL={Schlagzahl N [Stk]|Wassergehalt [-]||}",
    "DIA_ACHS_BESCHR_ZUST_2_WP={Wassergehalt [-]|||}",
    "DIA_ACHS_BESCHR_ZUST_3_IC={Konsistenzzahl [-]|||}",
    cp1252<"DIA_ACHS_BESCHR_ZUST_4_IP={Fließgrenze wl[%]|Plastizitätszahl Ip[%]||}">,
    cp1252<"DIA_ACHS_BESCHR_WASSDLK={Wasserdurchlässigkeits-|beiwert [ m/s ]|Zeit [ h ]}">,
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
