/*
 * Estimates the binder addition for a soil from its Proctor values and prepares the texts to be
 * stored and drawn. The two Uebernimm functions copy a chosen reference test or binder into the
 * inputs, BerechneBindemittel derives percentage, mass and chart text, and SpeichereBindemittel
 * writes them out. Saving computes nothing, so the calculation must run first. The remaining
 * functions supply binder lists in the form UebernimmBindemittel takes apart.
 */
#include "pages/compaction/bindemittel_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/nomogramm.h"
#include "testobjects/virt_versuch.h"

namespace pages::compaction {

namespace {

// Decimals of the inputs the calculation normalises; -1: left as typed.
constexpr std::array<int, kBindemittelTexte> kDezimalen{-1, 3, 3, 3, 3, 0, -1, -1, -1, 0};

// Tells a numeric percentage from an empty or other text: only a result with a decimal point is
// processed further.
bool hatPunkt(std::string_view text)
{
    return text.find('.') != std::string_view::npos;
}

} // namespace

// The factor 1000 turns g/cm3 into kg/m3 and the division by 100 resolves the percentage: 1.8 and
// 3 % give 1.8 * 10 * 3 = 54.
std::string BindemittelKgProM3(std::string_view dichte, std::string_view prozent)
{
    return common::FormatDouble(common::ParseDouble(dichte) * 1000.0 / 100.0 * common::ParseDouble(prozent), 0);
}

void BerechneBindemittel(BindemittelDaten& daten)
{
    auto& t = daten.texte;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (kDezimalen[i] >= 0) {
            t[i] = common::NormalizeZahl(t[i], kDezimalen[i]);
        }
    }
    // Both results are cleared first, so a missing density, optimum water content or factor leaves
    // them empty instead of showing old values.
    t[kBmZugabeProzent].clear();
    t[kBmZugabeMasse].clear();
    if (!t[kBmProctordichte].empty() && !t[kBmWopt].empty() && !daten.faktor.empty()) {
        t[kBmZugabeProzent] = testobjects::CalcBindemittelmenge(
            common::ParseDouble(t[kBmProctordichte]), common::ParseDouble(t[kBmWopt]), t[kBmWnat], t[kBmTemperatur],
            t[kBmWasser], common::ParseDouble(daten.faktor));
        // The search may start below zero; no binder at all is the recommendation then.
        if (hatPunkt(t[kBmZugabeProzent]) && t[kBmZugabeProzent].front() == '-') {
            // The replacement keeps its decimal point, so the mass below is still computed and
            // becomes 0 rather than staying empty.
            t[kBmZugabeProzent] = "0.00";
        }
    }
    if (hatPunkt(t[kBmZugabeProzent]) && !t[kBmProctordichte].empty()) {
        t[kBmZugabeMasse] = BindemittelKgProM3(t[kBmProctordichte], t[kBmZugabeProzent]);
    }
    // Empty values keep their place between the bars, because SpeichereBindemittel splits this
    // text again by position.
    daten.grafik = "0@100@10|0@100@5|" + t[kBmZugabeMasse] + "|" + t[kBmWasser];
}

void LadeBindemittel(const common::CVersuchData& versuch, BindemittelDaten& daten)
{
    for (int i = 0; i < kBindemittelTexte; ++i) {
        daten.texte[static_cast<std::size_t>(i)] = versuch.GetSpeziellWert(2, i);
    }
    // The chart text is not read back; BerechneBindemittel rebuilds it.
    daten.faktor = versuch.GetSpeziellWert(2, kBmFaktorItem);
}

void SpeichereBindemittel(const BindemittelDaten& daten, testobjects::CVirtVersuch& versuch)
{
    for (int i = 0; i < kBindemittelTexte; ++i) {
        versuch.SetSpeziellWert(2, i, daten.texte[static_cast<std::size_t>(i)]);
    }
    versuch.SetBindemittelMesswerte();
    versuch.SetSpeziellWert(2, kBmFaktorItem, daten.faktor);
    // Field 4 repeats the texts of field 2, but not the factor.
    for (int i = 0; i < kBindemittelTexte; ++i) {
        versuch.SetSpeziellWert(4, i, daten.texte[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 4; ++i) {
        versuch.SetSpeziellWertListe(5, i, common::GetToken(daten.grafik, '|', i));
    }
}

void UebernimmBezugsproctor(BindemittelDaten& daten, std::string_view praefix, std::string_view protNr, int art,
                            std::string_view werte)
{
    auto& t = daten.texte;
    // Without a reference test only the reference goes; density and water contents taken over
    // earlier stay.
    if (art == 0) {
        t[kBmReferenz].clear();
        return;
    }
    auto wert = [&werte](int i) { return common::GetToken(werte, '|', i); };
    t[kBmReferenz] = std::string(praefix) + "-" + std::string(protNr);
    // Kinds 2 and 4 take items 6 and 7 in place of 4 and 5. Kind 4, for example, reads items 6, 7
    // and 3, kind 1 only 4 and 5.
    const bool mitUeberkorn = art == 2 || art == 4;
    t[kBmWopt] = wert(mitUeberkorn ? 6 : 4);
    t[kBmProctordichte] = wert(mitUeberkorn ? 7 : 5);
    // For the other kinds the grain density already entered is kept.
    if (art == 3 || art == 4) {
        t[kBmKorndichte] = wert(3);
    }
}

// Items count from 0, so the first standard line yields the short name of Zement and the factor
// 0.40. The results are not updated here.
void UebernimmBindemittel(BindemittelDaten& daten, std::string_view zeile)
{
    daten.texte[kBmBindemittel] = common::GetTokenStr(zeile, "|", 2);
    daten.faktor = common::GetTokenStr(zeile, "|", 3);
}

// Each line has four items: a number, the name, the short name and the factor, which rises from
// 0.40 for pure cement to 1.00 for pure lime.
const std::array<std::string, 11>& BindemittelStandardZeilen()
{
    // Names padded to 42 characters, short names of the pure binders to 26.
    static const std::array<std::string, 11> kZeilen{
        "999|Zement                                    |Zement                    |0.40",
        cp1252<"999|C90    Weißfeinkalk-Zement-Gemisch  10/90|Weißfeinkalk-Zement-Gemisch   10/90|0.45">,
        cp1252<"999|C80    Weißfeinkalk-Zement-Gemisch  20/80|Weißfeinkalk-Zement-Gemisch   20/80|0.50">,
        cp1252<"999|C70    Weißfeinkalk-Zement-Gemisch  30/70|Weißfeinkalk-Zement-Gemisch   30/70|0.55">,
        cp1252<"999|C60    Weißfeinkalk-Zement-Gemisch  40/60|Weißfeinkalk-Zement-Gemisch   40/60|0.60">,
        cp1252<"999|C50    Weißfeinkalk-Zement-Gemisch  50/50|Weißfeinkalk-Zement-Gemisch   50/50|0.65">,
        cp1252<"999|C40    Weißfeinkalk-Zement-Gemisch  60/40|Weißfeinkalk-Zement-Gemisch   60/40|0.70">,
        cp1252<"999|C30    Weißfeinkalk-Zement-Gemisch  70/30|Weißfeinkalk-Zement-Gemisch   70/30|0.75">,
        cp1252<"999|C20    Weißfeinkalk-Zement-Gemisch  80/20|Weißfeinkalk-Zement-Gemisch   80/20|0.80">,
        cp1252<"999|C10    Weißfeinkalk-Zement-Gemisch  90/10|Weißfeinkalk-Zement-Gemisch   90/10|0.90">,
        cp1252<"999|Weißfeinkalk                              |Weißfeinkalk              |1.00">,
    };
    return kZeilen;
}

std::vector<std::string> BindemittelDateiZeilen(const std::vector<std::string>& zeilen)
{
    std::vector<std::string> ergebnis;
    for (const std::string& zeile : zeilen) {
        // Only lines with the bracket in first position count. Empty lines pass this test but
        // yield no text below and drop out there, as does an empty pair of brackets.
        if (!zeile.empty() && zeile.front() != '[') {
            continue;
        }
        std::string text = common::GetFeld(zeile, '[', ']', 0);
        if (!text.empty()) {
            ergebnis.push_back(std::move(text));
        }
    }
    return ergebnis;
}

} // namespace pages::compaction
