#include "common/versuchsarten.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

namespace common {

namespace {

const char* const kZeilen[] = {
    cp1252<"1000|KV|Korngrößenverteilung|Bestimmung der Korngrößenverteilung|1||Bestimmung der Korngrößenverteilung">,
    "1001|PV|Proctorversuch|Proctorversuch nach DIN 18127|1||Proctorversuch",
    "1002|D_|Verdichtung|Bestimmung der Dichte des Bodens (Feldversuche)|1||Bestimmung der Dichte des Bodens",
    "1003|LD|Fallgewicht|Dynamischer Plattendruckversuch|1||Dynamischer Plattendruckversuch",
    "1004|RS|Rammsondierung|Erkundung durch Sondierung|1||Erkundung durch Sondierung",
    "1005|LP|Lastplatte|Plattendruckversuch|1||Plattendruckversuch",
    "1006|ZG|Zustandsgrenzen|Zustandsgrenzen|1||Zustandsgrenzen",
    "1007|DT|Troxler|Radiometrische Dichtebestimmung des Bodens|1||Radiometrische Dichtebestimmung des Bodens",
    "1008|KD|Korndichte|Bestimmung der Rohdichte mit Pyknometer|1||Bestimmung der Rohdichte mit Pyknometer",
    cp1252<"1009|BV|Bindemittelmenge|Empfehlung für die Bindemittelmenge|1||Empfehlung für die Bindemittelmenge">,
    cp1252<
        "1010|BA|Bodenaustauschdicke|Empfehlung für die Bodenaustauschdicke|1||Empfehlung für die Bodenaustauschdicke">,
    "1011|WG|Wassergehalt|Bestimmung des Wassergehaltes|1||Bestimmung des Wassergehaltes",
    "1012|L5|Fallgewicht (15kg)|Dynamischer Plattendruckversuch (15kg)|1||Dynamischer Plattendruckversuch (15kg)",
    cp1252<"1013|GV|Glühverlust|Glühverlust nach DIN 18128|1||Glühverlust nach DIN 18128">,
    "1014|SE|Sedimentation|Sedimentation nach DIN 18123|1||Sedimentation nach DIN 18123",
    cp1252<"1015|FT|Filterstabilität|Nachweis der Filterstabilität nach Terzaghi|1||Nachweis der Filterstabilität nach "
           "Terzaghi">,
    "1016|CA|Kalkgehalt|Bestimmung des Kalkgehaltes nach DIN 18129|1||Bestimmung des Kalkgehaltes nach DIN 18129",
    cp1252<"1017|WD|Wasserdurchlässigkeitsbeiwert k|Bestimmung des Wasserdurchlässigkeitsbeiwertes nach DIN 18130 k|1|"
           "konstantes Gefälle|Bestimmung des Wasserdurchlässigkeitsbeiw.">,
    cp1252<"1017|WD|Wasserdurchlässigkeitsbeiwert v|Bestimmung des Wasserdurchlässigkeitsbeiwertes nach DIN 18130 v|2|"
           "veränderliches Gefälle|Bestimmung des Wasserdurchlässigkeitsbeiw.">,
    "1018|GK|Kornverteilungen vergleichen|Kornverteilungen vergleichen|1||Kornverteilungen oder Proctorversuche vergl.",
    "1018|GP|Proctorversuche vergleichen|Proctorversuche vergleichen|2||Kornverteilungen oder Proctorversuche vergl.",
    "1020|AN|Aktennotiz|Aktennotiz|1||Aktennotiz",
};

} // namespace

bool CVersuchsarten::Load()
{
    m_zeilen.assign(std::begin(kZeilen), std::end(kZeilen));
    return true;
}

std::string CVersuchsarten::itemAt(int index, int item) const
{
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    return GetToken(m_zeilen[static_cast<std::size_t>(index)], '|', item);
}

bool CVersuchsarten::Select(const std::string& id, int variante)
{
    m_auswahl.fill(std::string());
    for (const std::string& zeile : m_zeilen) {
        if (GetToken(zeile, '|', 0) != id) {
            continue;
        }
        if (variante == 0 || (id != "1017" && id != "1018") || leadingInt(GetToken(zeile, '|', 4)) == variante) {
            for (int i = 0; i < 7; ++i) {
                m_auswahl[static_cast<std::size_t>(i)] = GetToken(zeile, '|', i);
            }
            return true;
        }
    }
    return false;
}

} // namespace common
