#include "browser/protokoll_befehle.h"

#include "browser/protokoll_uebergabe.h"
#include "common/massnahmen_datei.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/xml/xml_document.h"
#include "renderer/notiz_seite.h"

#include <cstdio>
#include <set>

namespace browser {

namespace {

void aktionsKopf(platform::XmlDocument& xml, const std::string& massnahmeID, std::string_view aktion)
{
    xml.addElem("protokoll_aktion");
    xml.setAttrib("version", "0.0.1");
    xml.addChildElem("massnahme_ID", massnahmeID);
    xml.addChildElem("aktion", aktion);
}

constexpr int kPruefartAktennotiz = 1020;

// Sets one item of a file note's print data, when the note has any.
void setzeNotizDruckItem(common::CProtokoll& protokoll, int item, const std::string& wert)
{
    if (protokoll.GetPruefart() != kPruefartAktennotiz)
        return;
    const std::string speziell = protokoll.GetDatenSpeziell();
    if (common::GetDatenFeld(speziell, renderer::kNotizDruckFeld).empty())
        return;
    protokoll.SetDaten(protokoll.GetDatenAllgemein(),
                       common::SetDatenItem(speziell, renderer::kNotizDruckFeld, item, wert));
}

} // namespace

void SetzeProtokollNr(common::CProtokoll& protokoll, const std::string& nummer)
{
    protokoll.SetProtokollNr(nummer);
    setzeNotizDruckItem(protokoll, renderer::kNzNummer, nummer);
}

void SetzePruefdatum(common::CProtokoll& protokoll, const std::string& datum)
{
    protokoll.SetPruefdatum(datum);
    setzeNotizDruckItem(protokoll, renderer::kNzDatum, datum);
}

std::string LoeschenVerweigert(int n)
{
    return n == 1 ? kLoeschenGesperrt : kLoeschenGesperrtMehrere;
}

std::string LoeschenFrage(int n)
{
    if (n == 1)
        return kLoeschenFrage;
    return "Sie haben    " + std::to_string(n) +
           cp1252<"    Protokolle markiert.\nWollen Sie diese Protokolle tatsächlich unwiderruflich löschen?">;
}

std::vector<std::string> LoeschIDs(const std::vector<GewaehlteZeile>& zeilen)
{
    std::vector<std::string> ids;
    for (const GewaehlteZeile& z : zeilen)
        if (!z.offen)
            ids.push_back(z.id);
    return ids;
}

std::string BuildLoeschenAktion(const std::string& massnahmeID, const std::vector<std::string>& ids)
{
    std::string run;
    for (const std::string& id : ids)
        run += "[" + id + "]";
    platform::XmlDocument xml;
    aktionsKopf(xml, massnahmeID, "LOESCHEN");
    xml.addChildElem("protokoll_IDs", run);
    return std::string(kXmlDeklaration) + xml.getDoc();
}

std::string BuildProtokollAktion(const std::string& massnahmeID, std::string_view aktion,
                                 const common::CProtokoll& protokoll)
{
    platform::XmlDocument xml;
    aktionsKopf(xml, massnahmeID, aktion);
    xml.addChildSubDoc(protokoll.WriteXml());
    return std::string(kXmlDeklaration) + xml.getDoc();
}

std::optional<common::CProtokoll> LeseGespeichertesProtokoll(const std::filesystem::path& arbeitskopie,
                                                             const std::string& id)
{
    const std::optional<std::string> text = common::LeseGespeichertenProtokollText(arbeitskopie, id);
    if (!text)
        return std::nullopt;
    auto p = common::ReadProtokollXml(*text);
    if (!p)
        return std::nullopt;
    return std::move(p.value());
}

bool IstKalenderdatum(int jahr, int monat, int tag)
{
    if (jahr < 1 || monat < 1 || monat > 12 || tag < 1)
        return false;
    static constexpr int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    const int max = kTage[monat - 1] + (monat == 2 && schalt ? 1 : 0);
    return tag <= max;
}

std::optional<Kalenderdatum> LesePruefdatum(std::string_view text)
{
    if (text.size() != 8)
        return std::nullopt;
    const Kalenderdatum d{common::leadingInt(text.substr(0, 4)), common::leadingInt(text.substr(4, 2)),
                          common::leadingInt(text.substr(6, 2))};
    if (!IstKalenderdatum(d.jahr, d.monat, d.tag))
        return std::nullopt;
    return d;
}

std::string FormatPruefdatum(const Kalenderdatum& datum)
{
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%04d%02d%02d", datum.jahr, datum.monat, datum.tag);
    return puffer;
}

std::string PruefdatumNachOK(const std::string& gespeichert, const Kalenderdatum& angezeigt, bool gewaehlt)
{
    // A stored text of eight characters that is no date is kept until a date is picked, as the
    // note page keeps its date; a shorter text opened on today and takes what is shown.
    if (!gewaehlt && gespeichert.size() == 8 && !LesePruefdatum(gespeichert))
        return gespeichert;
    return FormatPruefdatum(angezeigt);
}

std::vector<std::string> MerkNummern(const std::vector<std::string>& nummern, bool messungen)
{
    if (!messungen)
        return nummern;
    std::vector<std::string> einmal;
    std::set<std::string> gesehen;
    for (const std::string& n : nummern)
        if (gesehen.insert(n).second)
            einmal.push_back(n);
    return einmal;
}

std::string ProtNrFuerAktennotizText(const std::vector<std::string>& nummern)
{
    std::string text;
    for (const std::string& n : nummern)
        text += "\r\n[" + n + "]";
    return text;
}

std::string GemerktMeldung(int anzahl)
{
    return common::kAnzahlGemerkt + std::to_string(anzahl) +
           cp1252<"\n\nDie Nummern können Sie nun in die Aktennotiz als Anlage einfügen.">;
}

platform::Result<void> SchreibeProtNrFuerAktennotiz(const std::filesystem::path& runtimeOrdner,
                                                    const std::vector<std::string>& nummern)
{
    // One file per workstation and user: a note takes the numbers remembered at its own desk.
    return platform::writeBinaryFile(runtimeOrdner / common::ProtNrFuerAktennotizName(),
                                     ProtNrFuerAktennotizText(nummern));
}

int GetGefuellteAnzahl(std::string_view text, char trenner, int n)
{
    int anzahl = 0;
    std::size_t pos = 0;
    for (int i = 0; i < n && pos <= text.size(); ++i) {
        auto ende = text.find(trenner, pos);
        if (ende == std::string_view::npos)
            ende = text.size();
        if (ende > pos)
            anzahl = i + 1;
        pos = ende + 1;
    }
    return anzahl;
}

std::string ExportAnhang(const common::CProtokoll& protokoll, bool zwischenablage)
{
    const std::string kuerzel = protokoll.GetPruefunterartKuerzel();
    const std::string speziell = protokoll.GetDatenSpeziell();
    if (kuerzel == "KV") {
        std::string a = common::GetFeldToken(speziell, 4, 0);
        std::string b = common::GetFeldToken(speziell, 4, 3);
        if (zwischenablage) {
            common::ConvertDezimaltrenner(a, true);
            common::ConvertDezimaltrenner(b, true);
        }
        return "|" + a + "|" + b;
    }
    if (kuerzel == "RS") {
        // The depth of the last filled blow count of the page's 90 steps of 10 cm.
        const int k = GetGefuellteAnzahl(common::GetFeldToken(speziell, 2, 0), '@', 90);
        std::string tiefe = common::formatFixed(k * 0.1, 1);
        common::ConvertDezimaltrenner(tiefe, false);
        return "|" + tiefe + "|" + common::GetFeldToken(speziell, 2, 3);
    }
    // The count of determinations: ten rows of the water content, five columns otherwise.
    struct Zaehlung {
        const char* kuerzel;
        int feld;
        int item;
        int n;
    };
    static constexpr Zaehlung kZaehlungen[] = {{"CA", 2, 11, 5}, {"GV", 4, 5, 5}, {"KD", 4, 7, 5}, {"WG", 4, 9, 10}};
    for (const Zaehlung& z : kZaehlungen)
        if (kuerzel == z.kuerzel)
            return "|" + std::to_string(GetGefuellteAnzahl(common::GetFeldToken(speziell, z.feld, z.item), '@', z.n));
    return {};
}

std::string ExportZeile(const common::CProtokoll& protokoll, const std::string& praefix, const std::string& lfdNr,
                        bool zwischenablage, int davor)
{
    return praefix + "-" + protokoll.GetMessungsZeile(lfdNr, zwischenablage, davor) +
           ExportAnhang(protokoll, zwischenablage);
}

std::string ExportText(const std::vector<std::string>& zeilen, bool zwischenablage)
{
    std::string text;
    for (const std::string& zeile : zeilen) {
        if (zwischenablage) {
            if (!text.empty())
                text += '\n';
            text += zeile;
        } else {
            // A quote inside a field is doubled, so that the row reads back as one field run.
            text += '"' + common::ReplaceTextCopy(zeile, "\"", "\"\"") + "\"\r\n";
        }
    }
    if (zwischenablage)
        for (char& c : text)
            if (c == '|')
                c = '\t';
    return text;
}

} // namespace browser
