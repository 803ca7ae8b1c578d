/*
 * Keeps the records of a list file as editable rows without losing the lines between them. Reading
 * hangs each other non-empty line on the record before it, or on the top block when there is none
 * yet; text() writes them back in the same places. Inserting and deleting keep this order, and row
 * numbers count records only.
 */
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
        // "[]" and a line without brackets both give an empty record and are kept as ordinary
        // lines.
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
    // Row numbers outside the list are moved to its nearest end, where ersetzen and loeschen
    // ignore them.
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
    // The lines are taken out before the row is erased, or they would vanish with it. With A
    // followed by x and B followed by y, deleting B leaves A followed by x and y; deleting A moves
    // x to the end of the top block.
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

} // namespace masterdata
