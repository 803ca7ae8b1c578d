#include "masterdata/eingabelisten.h"

#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

#include <algorithm>

namespace masterdata {

const std::array<EingabeListe, 13>& EingabeListen()
{
    static const std::array<EingabeListe, 13> listen = {{
        {"Protokoll allg. Kopfdaten: Bereich/Bauabschnitt", "allgKopfdaten00"},
        {"Protokoll allg. Kopfdaten: Station/Profile", "allgKopfdaten01"},
        {cp1252<"Protokoll allg. Kopfdaten: Schicht/Höhe">, "allgKopfdaten02"},
        {"Protokoll allg. Kopfdaten: Lage zur Achse", "allgKopfdaten03"},
        {cp1252<"Protokoll allg. Kopfdaten: Bodenart/Körnung">, "allgKopfdaten04"},
        {"Protokoll allg. Kopfdaten: Bodenherkunft", "allgKopfdaten05"},
        {"Protokoll allg. Kopfdaten: Bodenzustand", "allgKopfdaten06"},
        {cp1252<"Protokoll allg. Kopfdaten: Prüfer">, "allgKopfdaten10"},
        {"Protokoll allg. Kopfdaten: Bearbeiter", "allgKopfdaten11"},
        {"Eingabehilfe Lieferanten:  Lieferanten", "EingabehilfeLieferantenLieferant"},
        {"Eingabehilfe Lieferanten:  Material", "EingabehilfeLieferantenMaterial"},
        {cp1252<"Korngrößenverteilung:  Arbeitsweise">, "KorngroessenverteilungArbeitsweise"},
        {"Leichte Fallplatte: Ausgleichsmaterial", "LeichteFallplatteAusgleichsmaterial"},
    }};
    return listen;
}

void CEingabelisten::laden(const std::vector<std::string>& zeilen)
{
    m_reihenfolge.clear();
    m_zeilen.clear();
    for (const EingabeListe& liste : EingabeListen())
        m_zeilen[liste.name] = "[" + std::string(liste.name) + "][]";
    for (const std::string& zeile : zeilen) {
        const std::string name = common::GetFeld(zeile, '[', ']', 0);
        if (name.empty())
            continue;
        if (std::find(m_reihenfolge.begin(), m_reihenfolge.end(), name) == m_reihenfolge.end())
            m_reihenfolge.push_back(name);
        m_zeilen[name] = zeile;
    }
}

std::string CEingabelisten::zeile(const std::string& name) const
{
    const auto it = m_zeilen.find(name);
    return it == m_zeilen.end() ? "[" + name + "][]" : it->second;
}

void CEingabelisten::setzeEintraege(const std::string& name, const std::string& eintraege)
{
    if (!m_zeilen.count(name))
        m_reihenfolge.push_back(name);
    m_zeilen[name] = "[" + name + "][" + eintraege + "]";
}

std::string CEingabelisten::text() const
{
    std::string text;
    std::vector<std::string> namen = m_reihenfolge;
    for (const EingabeListe& liste : EingabeListen())
        if (std::find(namen.begin(), namen.end(), liste.name) == namen.end())
            namen.push_back(liste.name);
    for (const std::string& name : namen)
        text += zeile(name) + "\n";
    return text;
}

std::string EintraegeAlsText(const std::string& zeile)
{
    std::string text = common::GetFeld(zeile, '[', ']', 1);
    common::ReplaceText(text, "|", "\r\n", true);
    return text;
}

std::string BereinigeListentext(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '[' || c == ']' || c == '|' || c == '@'; }, ' ');
    return text;
}

std::string TextAlsEintraege(std::string text)
{
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    text.erase(last == std::string::npos ? 0 : last + 1);
    common::ReplaceText(text, "\r\n", "|", true);
    // A line end typed as a lone line feed counts the same.
    common::ReplaceText(text, "\n", "|", true);
    return text;
}

} // namespace masterdata
