#include "masterdata/datensaetze.h"

#include "common/master_data_file.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <algorithm>
#include <map>

namespace masterdata {

namespace {

constexpr char kMue = '\xb5';

} // namespace

std::string BaueDatensatz(const std::vector<std::string>& felder)
{
    std::string satz = "999|";
    for (const std::string& feld : felder)
        satz += CleanFeld(feld) + "|";
    while (!satz.empty() && satz.back() == '|')
        satz.pop_back();
    return satz;
}

const std::array<std::string, 8>& ProctorFormWerte(int form)
{
    static const std::array<std::array<std::string, 8>, 3> werte = {{
        {"100", "120", "300", "2500", "3", "25", "20", ""},
        {"150", "125", "450", "4500", "3", "22", "31.5", ""},
        {"250", "200", "600", "15000", "3", "22", "63", ""},
    }};
    return werte[std::size_t(std::clamp(form, 0, 2))];
}

void NormalisiereProctorMasse(std::array<std::string, kProctorFelder>& felder)
{
    felder[1] = common::NormalizeZahl(felder[1], 1);
    felder[2] = common::NormalizeZahl(felder[2], 1);
    felder[3] = common::NormalizeZahl(felder[3], 0);
}

std::string BaueProctorSatz(const std::array<std::string, kProctorFelder>& felder, int form)
{
    std::string satz = "999|";
    for (const std::string& feld : felder)
        satz += CleanFeld(feld) + "|";
    return satz + "|||" + std::to_string(form);
}

bool BindemittelFaktorZulaessig(const std::string& faktor)
{
    const double wert = common::ParseDouble(faktor);
    return wert >= 0.1 && wert <= 1.500001;
}

std::string BereinigeFusstext(std::string text)
{
    std::replace(text.begin(), text.end(), '[', '(');
    std::replace(text.begin(), text.end(), ']', ')');
    std::replace(text.begin(), text.end(), '|', ';');
    std::replace(text.begin(), text.end(), kMue, ' ');
    // A pasted line end would cut the record's line in two.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string BaueFusstextSatz(const std::array<std::string, 4>& texte, int schrift)
{
    std::string satz = "999|";
    for (std::size_t i = 0; i < texte.size(); ++i)
        satz += (i ? "\xb5" : "") + BereinigeFusstext(texte[i]);
    return satz + "|" + std::to_string(schrift);
}

std::array<std::string, 4> FusstextTexte(const std::string& datensatz)
{
    const std::string feld = common::GetToken(datensatz, '|', 1);
    std::array<std::string, 4> texte;
    for (int i = 0; i < 4; ++i)
        texte[std::size_t(i)] = common::GetTokenStr(feld, "\xb5", i);
    return texte;
}

int FusstextSchrift(const std::string& datensatz)
{
    return common::leadingInt(common::GetToken(datensatz, '|', 2));
}

std::string FusstextAnzeige(const std::string& datensatz)
{
    std::string text = common::GetToken(datensatz, '|', 1);
    common::ReplaceText(text, "\xb5", "/", true);
    return text;
}

std::string FusstextFont(const std::string& datensatz)
{
    return common::GetToken(datensatz, '|', 2) == "0" ? "Arial" : "Courier";
}

std::string BaueVorschriftSatz(const std::string& name, const std::string& bemerkung, bool vorgabe)
{
    return "999|" + CleanFeld(name) + "|" + CleanFeld(bemerkung) + "|" + (vorgabe ? "1" : "0");
}

std::string VorschriftOhneVorgabe(const std::string& datensatz)
{
    return "999|" + common::GetTokenStr(datensatz, "|", 1) + "|" + common::GetTokenStr(datensatz, "|", 2) + "|0";
}

std::string VorschriftKopie(const std::string& datensatz)
{
    return common::GetTokenStr(datensatz, "|", 0) + "|" + common::GetTokenStr(datensatz, "|", 1) + "|" +
           common::GetTokenStr(datensatz, "|", 2) + "|0";
}

bool IstVorgabe(const std::string& datensatz)
{
    return common::GetTokenStr(datensatz, "|", 3) == "1";
}

std::string VorschriftVorgabeName(const std::string& pruefart)
{
    // 1000 names the standard of the grain size test object's title; lists written with an
    // older default keep their text.
    static const std::map<std::string, std::string> namen = {
        {"1000", cp1252<"Bestimmung der Korngrößenverteilung nach DIN 18123">},
        {"1001", "Proctorversuch nach DIN 18127"},
        {"1002", "Bestimmung der Dichte des Bodens (Feldversuche) nach DIN 18125 Teil 2"},
        {"1003", "Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3"},
        {"1004", "Erkundung durch Sondierung nach DIN 4094"},
        {"1005", "Plattendruckversuch nach DIN 18134"},
        {"1006", "Zustandsgrenzen nach DIN 18122 Teil 1"},
        {"1007", "Radiometrische Dichtebestimmung des Boden nach TP BF-StB Teil B 4.3"},
        {"1008", "Bestimmung der Rohdichte mit Pyknometer nach TPMin-StB Teil 3.2.1/2"},
        {"1009", cp1252<"Empfehlung für die Bindemittelzugabe">},
        {"1010", cp1252<"Empfehlung für die Bodenaustauschstärke">},
        {"1011", "Bestimmung des Wassergehaltes nach DIN 18121"},
        {"1012", "Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3 (15kg)"},
    };
    const auto it = namen.find(pruefart);
    return it == namen.end() ? std::string() : it->second;
}

std::string VorschriftenDateiname(const std::string& pruefart)
{
    return "vorschriftenbezeichnungen_" + pruefart + ".db";
}

std::filesystem::path LegeVorschriftenListeAn(const std::filesystem::path& dbOrdner, const std::string& pruefart)
{
    const std::filesystem::path datei = common::findMasterDataFile(dbOrdner, VorschriftenDateiname(pruefart));
    std::error_code ec;
    if (!std::filesystem::exists(datei, ec)) {
        // The first list of a new program folder makes its "db" folder.
        // A folder that cannot be made fails the write below.
        (void)platform::makePath(dbOrdner);
        // Not written, the list is opened empty and its editor's first save reports the folder.
        (void)platform::writeTextFile(datei, "\n[999|" + VorschriftVorgabeName(pruefart) + "|Standard|1]\n");
    }
    return datei;
}

} // namespace masterdata
