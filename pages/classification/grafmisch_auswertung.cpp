#include "pages/classification/grafmisch_auswertung.h"

#include "common/feld_strings.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"

namespace pages::classification {

Benutzerfarben& GrafmischBenutzerfarben()
{
    static Benutzerfarben farben = kBenutzerfarbenStart;
    return farben;
}

void Grafmisch::Laden(const common::CVersuchData& daten, const Benutzerfarben& standard)
{
    grenzkurve = daten.GetSpeziellWertText(kGmFeld, kGmGrenzkurve);
    grenzName = daten.GetSpeziellWert(kGmFeld, kGmGrenzName);
    for (int c = 0; c < kGrafmischSpalten; ++c) {
        const auto s = static_cast<std::size_t>(c);
        for (int k = 0; k < kGrafmischSpaltenTexte; ++k) {
            texte[s][static_cast<std::size_t>(k)] = daten.GetSpeziellUnterwert(kGmFeld, kGmSpaltenTexte + c, k);
        }
        grafik[s] = daten.GetSpeziellWertText(kGmGrafikFeld, c);
        const auto farbe = testobjects::GrafmischFarbe(daten.GetSpeziellUnterwert(kGmFeld, kGmFarben, c));
        farben[s] = farbe ? *farbe : standard[s];
    }
    testobjects::GrafmischAchsenErgaenzen(grafik, proctor);
}

void Grafmisch::Speichern(common::CVersuchData& daten) const
{
    daten.SetSpeziellWertListe(kGmFeld, kGmGrenzkurve, grenzkurve);
    daten.SetSpeziellWert(kGmFeld, kGmGrenzName, grenzName);
    for (int c = 0; c < kGrafmischSpalten; ++c) {
        const auto s = static_cast<std::size_t>(c);
        for (int k = 0; k < kGrafmischSpaltenTexte; ++k) {
            daten.SetSpeziellUnterwert(kGmFeld, kGmSpaltenTexte + c, k, texte[s][static_cast<std::size_t>(k)]);
        }
        daten.SetSpeziellWertListe(kGmGrafikFeld, c, grafik[s]);
        daten.SetSpeziellUnterwert(kGmFeld, kGmFarben, c, testobjects::GrafmischFarbeText(farben[s]));
    }
}

void Grafmisch::SetSieblinienbereich(const std::string& kurve, const std::string& name)
{
    grenzkurve = kurve;
    grenzName = name;
    for (int i = 0; i < 4; ++i) {
        common::SetToken(grafik[0], '|', 4 + i, common::GetToken(kurve, '|', i));
    }
}

void Grafmisch::SpalteWaehlen(int c, const common::CProtokoll& protokoll, const std::string& protNr)
{
    if (c < 0 || c >= kGrafmischSpalten) {
        return;
    }
    auto& t = texte[static_cast<std::size_t>(c)];
    t[kGmPruefart] = protokoll.GetPruefartID();
    t[kGmProtokollNr] = protNr;
    t[kGmPruefdatum] = protokoll.GetPruefdatumText();
    for (int i = 0; i < 6; ++i) {
        t[static_cast<std::size_t>(kGmBereich + i)] = protokoll.GetAllgemeinWert(1, i);
    }
    std::string text = protokoll.GetSpeziellFeld5();
    for (int i = 4; i <= 7; ++i) {
        common::SetToken(text, '|', i, "");
    }
    grafik[static_cast<std::size_t>(c)] = text;
    SetSieblinienbereich(grenzkurve, grenzName);
    testobjects::GrafmischAchsenUebernehmen(grafik[0], text, proctor);
}

} // namespace pages::classification
