#include "browser/auswahl_anzeige.h"

#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"

namespace browser {

AuswahlAnzeige MakeAuswahlAnzeige(const common::CProtokoll* protokoll, const std::string& praefix)
{
    AuswahlAnzeige a;
    const std::string allgemein = protokoll ? protokoll->GetDatenAllgemein() : std::string();
    const std::string feld1 = common::GetFeld(allgemein, '{', '}', 1);
    for (std::size_t k = 0; k < 8; ++k)
        a.zeile1[k] = common::GetToken(feld1, '|', static_cast<int>(k));
    a.zeile3[0] = praefix + "-" + common::GetToken(feld1, '|', 8);
    a.zeile3[1] = common::FormatDatum(common::GetToken(feld1, '|', 9));
    for (std::size_t k = 2; k < 8; ++k)
        a.zeile3[k] = common::GetToken(feld1, '|', static_cast<int>(k) + 8);
    a.notiz = common::GetToken(common::GetFeld(allgemein, '{', '}', 2), '|', 0);

    const std::string speziell = protokoll ? protokoll->GetDatenSpeziell() : std::string();
    const std::string eckdaten = common::GetFeld(speziell, '{', '}', 6);
    // Key data are name and value joined by "_". Some test types keep other data in this field
    // (a comparison its chart texts), which hold no such pair and are no key data.
    if (eckdaten.find('_') == std::string::npos)
        return a;
    for (int k = 0;; k += 2) {
        std::string name = common::GetToken(eckdaten, '_', k);
        if (name.empty())
            break;
        a.eckdaten.emplace_back(std::move(name), common::GetToken(eckdaten, '_', k + 1));
    }
    return a;
}

std::string MakeFensterTitel(const std::string& bezeichnung, const std::string& auftraggeber)
{
    if (bezeichnung.empty())
        return "Lor";
    return cp1252<"Lor Protokolle der Maßnahme: "> + bezeichnung + ", Auftraggeber: " + auftraggeber;
}

int GetLetzteLeereStelle(std::string_view text, char trenner, int n)
{
    int letzte = n - 1;
    while (letzte >= 0 && !common::GetToken(text, trenner, letzte).empty())
        --letzte;
    if (letzte < 0)
        return 0;
    while (letzte > 0 && common::GetToken(text, trenner, letzte - 1).empty())
        --letzte;
    return letzte;
}

} // namespace browser
