#include "masterdata/stammdaten_liste.h"

#include "common/master_data_file.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"

#include <algorithm>

namespace masterdata {

namespace {

// The record of a line, or empty when the line holds none.
std::string satzDerZeile(const std::string& zeile)
{
    if (zeile.empty() || zeile[0] != '[')
        return {};
    return common::GetFeld(zeile, '[', ']', 0);
}

} // namespace

CStammdatenListe CStammdatenListe::ausZeilen(const std::vector<std::string>& zeilen)
{
    CStammdatenListe liste;
    for (const std::string& zeile : zeilen) {
        if (zeile.empty())
            continue;
        if (std::string satz = satzDerZeile(zeile); !satz.empty())
            liste.m_zeilen.push_back(Zeile{std::move(satz), {}});
        else if (liste.m_zeilen.empty())
            liste.m_oben.push_back(zeile);
        else
            liste.m_zeilen.back().folgend.push_back(zeile);
    }
    return liste;
}

std::string CStammdatenListe::datensatz(int zeile) const
{
    if (zeile < 0 || zeile >= anzahl())
        return {};
    return m_zeilen[std::size_t(zeile)].datensatz;
}

std::vector<std::string> CStammdatenListe::datensaetze() const
{
    std::vector<std::string> result;
    for (const Zeile& z : m_zeilen)
        result.push_back(z.datensatz);
    return result;
}

void CStammdatenListe::einfuegen(int zeile, std::string datensatz)
{
    zeile = std::clamp(zeile, 0, anzahl());
    m_zeilen.insert(m_zeilen.begin() + zeile, Zeile{std::move(datensatz), {}});
}

void CStammdatenListe::ersetzen(int zeile, std::string datensatz)
{
    if (zeile >= 0 && zeile < anzahl())
        m_zeilen[std::size_t(zeile)].datensatz = std::move(datensatz);
}

void CStammdatenListe::loeschen(int zeile)
{
    if (zeile < 0 || zeile >= anzahl())
        return;
    std::vector<std::string> folgend = std::move(m_zeilen[std::size_t(zeile)].folgend);
    std::vector<std::string>& ziel = zeile == 0 ? m_oben : m_zeilen[std::size_t(zeile) - 1].folgend;
    ziel.insert(ziel.end(), folgend.begin(), folgend.end());
    m_zeilen.erase(m_zeilen.begin() + zeile);
}

std::string CStammdatenListe::text() const
{
    std::string text = "\n";
    for (const std::string& zeile : m_oben)
        text += zeile + "\n";
    for (const Zeile& z : m_zeilen) {
        text += "[" + z.datensatz + "]\n";
        for (const std::string& zeile : z.folgend)
            text += zeile + "\n";
    }
    return text + "\n";
}

platform::Result<std::vector<std::string>> CListenDatei::lesen()
{
    auto bytes = platform::readBinaryFile(m_datei);
    if (!bytes)
        return bytes.error();
    m_stand = bytes.value();
    m_gelesen = true;
    std::vector<std::string> zeilen;
    const std::string text = platform::fromTextMode(m_stand);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t ende = text.find('\n', start);
        if (ende == std::string::npos) {
            zeilen.push_back(text.substr(start));
            break;
        }
        zeilen.push_back(text.substr(start, ende - start));
        start = ende + 1;
    }
    return zeilen;
}

platform::Result<void> CListenDatei::schreiben(const std::string& text)
{
    // The list lock keeps other workstations out; a program of this computer and user shares it
    // (it takes its own lock over), so a change of the file since it was read is not overwritten.
    if (m_gelesen) {
        auto jetzt = platform::readBinaryFile(m_datei);
        if (!jetzt || jetzt.value() != m_stand)
            return platform::makeError(kListeGeaendert, "the list was changed by another program", m_datei.string());
    }
    if (auto geschrieben = common::writeMasterDataFile(m_datei, text); !geschrieben)
        return geschrieben;
    m_stand = platform::toTextMode(text);
    m_gelesen = true;
    return {};
}

} // namespace masterdata
