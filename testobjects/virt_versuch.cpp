/*
 * Keeps one open protocol in memory between reading its XML and writing it back, and hands its
 * texts to a renderer for printing. ReadXml takes over the identity and the two data texts and
 * sets the rows aside; pages then store locations and key values under a shared row index.
 * WriteXml chooses between the two sources, so page rows have to be stored before it runs. The
 * print methods read the fields when they are called, while measure name, client, number prefix
 * and footer come from an earlier SetMassnahmeInfos.
 */
#include "testobjects/virt_versuch.h"

#include "common/file_version.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"

#include <algorithm>

namespace testobjects {

namespace {

// A text of blanks alone gives npos and is erased from 0; otherwise the cut lies behind the last
// other character, so "B1  " finds index 1 and is erased from 2.
void trimRight(std::string& text)
{
    const std::size_t ende = text.find_last_not_of(" \t\r\n\v\f");
    text.erase(ende == std::string::npos ? 0 : ende + 1);
}

// Grows the list with empty texts up to index. The index must not be negative, which
// SetStationSchichtLage checks first, and the reference holds only until the list grows again.
std::string& eintrag(std::vector<std::string>& liste, int index)
{
    if (liste.size() <= static_cast<std::size_t>(index)) {
        liste.resize(static_cast<std::size_t>(index) + 1);
    }
    return liste[static_cast<std::size_t>(index)];
}

// A key value as a row holds it: cleaned as a field setter cleans a value, and without the
// brackets that enclose the pairs, so that every pair of the row reads back whole.
std::string kennwert(std::string_view value)
{
    std::string text = common::cleanDatenWert(common::ohneNichtEndlichenWert(value));
    for (char& c : text) {
        if (c == '[') {
            c = '(';
        } else if (c == ']') {
            c = ')';
        }
    }
    return text;
}

} // namespace

CVirtVersuch::CVirtVersuch() = default;

CVirtVersuch::~CVirtVersuch() = default;

bool CVirtVersuch::ReadXml(std::string_view xml, bool neuanlage)
{
    // Parsed into a separate record first, so that a failure returns before a member is touched.
    auto gelesen = common::ReadProtokollXml(xml);
    if (!gelesen)
        return false;
    const common::CProtokoll& protokoll = gelesen.value();
    m_version = protokoll.GetVersion();
    m_id = protokoll.GetID();
    m_titelId = protokoll.GetTitelID();
    m_pruefartId = protokoll.GetPruefartID();
    m_variante = protokoll.GetPruefartVER();
    // A protocol without this text keeps the one set earlier through SetPruefunterartKuerzel.
    if (std::string kuerzel = protokoll.GetPruefunterartKuerzel(); !kuerzel.empty())
        m_pruefunterartKuerzel = std::move(kuerzel);
    daten_allgemein = protokoll.GetDatenAllgemein();
    daten_speziell = protokoll.GetDatenSpeziell();

    m_gelesenZeilen.clear();
    for (int i = 0; i < protokoll.GetMessungenCount(); ++i) {
        common::MESSUNG zeile;
        protokoll.GetMessung(i, zeile);
        m_gelesenZeilen.push_back(std::move(zeile));
    }
    // The row written for a protocol whose pages store none stands at the header's place.
    m_gelesenAmKopf = m_gelesenZeilen.size() == 1 && m_gelesenZeilen[0].lfdNr == "0" &&
                      m_gelesenZeilen[0].station == GetAllgemeinWert(1, 1) &&
                      m_gelesenZeilen[0].schicht == GetAllgemeinWert(1, 2) &&
                      m_gelesenZeilen[0].lage == GetAllgemeinWert(1, 3);

    if (neuanlage) {
        std::string stempel;
        // By the usual printf rules four numbers such as 1, 2, 3 and 4 give "01020304"; when
        // Format fails, item 0.0 stays as read.
        if (common::CFileVersion().Format("%02i%02i%02i%02i", stempel)) {
            SetAllgemeinWert(0, 0, stempel);
        }
    } else if (GetAllgemeinWert(0, 0).empty() && GetAllgemeinWert(0, 1).empty()) {
        // Reached only when items 0.0 and 0.1 are both empty; one of them is enough to leave the
        // protocol as it is.
        SetAllgemeinWert(0, 1, m_strTitel);
    }
    return true;
}

std::string CVirtVersuch::WriteXml()
{
    // The protocol record owns the XML form; the test object only supplies its fields and rows.
    common::CProtokoll protokoll;
    protokoll.Init(m_id, m_titelId, m_pruefartId);
    protokoll.SetVersion(m_version);
    protokoll.SetPruefartVER(m_variante);
    protokoll.SetPruefunterartKuerzel(m_pruefunterartKuerzel);
    protokoll.SetDaten(daten_allgemein, daten_speziell);
    auto addRow = [&protokoll](int lfdNr, std::string text, std::string station, std::string schicht,
                               std::string lage) {
        common::MESSUNG row;
        row.lfdNr = std::to_string(lfdNr);
        row.lfdNrWert = lfdNr;
        row.station = std::move(station);
        row.schicht = std::move(schicht);
        row.lage = std::move(lage);
        row.text = std::move(text);
        protokoll.AddMessung(row);
    };
    // Key values alone count as page rows too: after SetBindemittelMesswerte without a location,
    // the rows read are not written back and the single header row below carries the values of row
    // 0.
    const bool seitenZeilen = !m_stationen.empty() || !m_messwerte.empty();
    if (!seitenZeilen && !m_gelesenZeilen.empty()) {
        // No page of this test type stored rows: what the protocol held stays, key data included.
        for (common::MESSUNG zeile : m_gelesenZeilen) {
            // The loop works on copies, so m_gelesenZeilen stays as read and a later write starts
            // from the same rows.
            if (m_gelesenAmKopf) {
                zeile.station = GetAllgemeinWert(1, 1);
                zeile.schicht = GetAllgemeinWert(1, 2);
                zeile.lage = GetAllgemeinWert(1, 3);
            }
            protokoll.AddMessung(zeile);
        }
    } else if (m_stationen.empty()) {
        // Without rows stored by a page the protocol still gets one row, placed by its header.
        addRow(0, FormatMesswerte(0), GetAllgemeinWert(1, 1), GetAllgemeinWert(1, 2), GetAllgemeinWert(1, 3));
    } else {
        for (std::size_t i = 0; i < m_stationen.size(); ++i) {
            trimRight(m_stationen[i]);
            trimRight(m_schichten[i]);
            trimRight(m_lagen[i]);
            // A row without a location is left out together with its key values. The others keep
            // their index as number: with row 1 blank, rows 0 and 2 are written as 0 and 2.
            if (m_stationen[i].empty() && m_schichten[i].empty() && m_lagen[i].empty()) {
                continue;
            }
            addRow(static_cast<int>(i), FormatMesswerte(static_cast<int>(i)), m_stationen[i], m_schichten[i],
                   m_lagen[i]);
        }
    }
    return protokoll.WriteXml();
}

void CVirtVersuch::SetMassnahmeInfos(std::string_view infos, std::string_view fusstext)
{
    // The measure's name may hold a "|" of its own; the items after it never do (a protocol's
    // value, the client's first line, the prefix).
    std::vector<std::string> items = common::GetTokensFromEnd(infos, '|', 4);
    m_massnahme = std::move(items[0]);
    m_stationBeiOeffnung = std::move(items[1]);
    m_auftraggeber = std::move(items[2]);
    m_protNrPrefix = std::move(items[3]);
    m_fusstext = fusstext;
}

// Row indices may be skipped: storing row 3 first creates rows 0 to 2 with empty texts, which
// WriteXml passes over.
bool CVirtVersuch::SetStationSchichtLage(int messung, std::string_view station, std::string_view schicht,
                                         std::string_view lage)
{
    if (messung < 0) {
        return false;
    }
    // The pages store these texts in their fields too, where the setters clean them; the row
    // holds them alike, so that a reopened protocol writes the same rows.
    eintrag(m_stationen, messung) = common::cleanDatenWert(station);
    eintrag(m_schichten, messung) = common::cleanDatenWert(schicht);
    eintrag(m_lagen, messung) = common::cleanDatenWert(lage);
    return true;
}

// Storing a key again replaces its value. Only the value is cleaned, so the key itself must hold
// no "|" and no brackets.
bool CVirtVersuch::SetMesswert(int messung, std::string_view key, std::string_view value)
{
    if (messung < 0) {
        return false;
    }
    if (m_messwerte.size() <= static_cast<std::size_t>(messung)) {
        m_messwerte.resize(static_cast<std::size_t>(messung) + 1);
    }
    std::unique_ptr<Messwerte>& zeile = m_messwerte[static_cast<std::size_t>(messung)];
    // Rows created by the resize stay null until a value arrives, and FormatMesswerte gives an
    // empty text for them.
    if (!zeile) {
        zeile = std::make_unique<Messwerte>();
    }
    (*zeile)[std::string(key)] = kennwert(value);
    return true;
}

std::string CVirtVersuch::FormatMesswerte(int messung) const
{
    if (messung < 0 || static_cast<std::size_t>(messung) >= m_messwerte.size() ||
        !m_messwerte[static_cast<std::size_t>(messung)]) {
        return {};
    }
    std::string text;
    // The map yields its keys in sorted order, so the row text does not depend on the order in
    // which the values were set.
    for (const auto& [key, value] : *m_messwerte[static_cast<std::size_t>(messung)]) {
        if (!value.empty()) {
            text += "[" + key + "|" + value + "]";
        }
    }
    return text;
}

// Copies six values of the special data into row 0 for test type 1009. Other types return before a
// row is created, which matters because an existing row keeps WriteXml from writing back the rows
// read.
void CVirtVersuch::SetBindemittelMesswerte()
{
    if (common::leadingInt(m_pruefartId) != 1009) {
        return;
    }
    SetMesswert(0, "PRNR", GetSpeziellUnterwert(2, 0, 0));
    SetMesswert(0, "VERDR", GetSpeziellWert(2, 3));
    SetMesswert(0, "WOPT", GetSpeziellUnterwert(2, 2, 0));
    SetMesswert(0, "RPR", GetSpeziellWert(2, 1));
    SetMesswert(0, "WNAT", GetSpeziellUnterwert(2, 4, 0));
    SetMesswert(0, "OPT1", GetSpeziellUnterwert(2, 9, 0));
}

// Replaces the last two characters of item 1.8: "12345ab" with "cd" becomes "12345cd". Texts
// shorter than seven characters are left alone. Test and cut both take two characters, so
// m_pruefunterartKuerzel has to be two long for a repeated call to change nothing.
void CVirtVersuch::UpdateProtNrKuerzel()
{
    const std::string nummer = GetAllgemeinWert(1, 8);
    if (nummer.size() < 7 || nummer.substr(nummer.size() - 2) == m_pruefunterartKuerzel) {
        return;
    }
    SetAllgemeinWert(1, 8, nummer.substr(0, nummer.size() - 2) + m_pruefunterartKuerzel);
}

int CVirtVersuch::GetSeitenanzahl() const
{
    const std::string anzahl = GetAllgemeinWert(3, 0);
    // An empty item gives the default of 1; a stored count is returned as it is, and
    // GetDruckseitenanzahl limits it.
    return anzahl.empty() ? m_standardSeitenanzahl : common::leadingInt(anzahl);
}

int CVirtVersuch::GetDruckseitenanzahl() const
{
    return std::clamp(GetSeitenanzahl(), 0, kDruckseitenMax);
}

std::string CVirtVersuch::kopfText() const
{
    // The remark is read from item 2.1 on each call, not from m_stationBeiOeffnung, so an edit
    // made after SetMassnahmeInfos shows in the header.
    return m_massnahme + "|" + GetAllgemeinWert(2, 1) + "|" + m_auftraggeber + "|" + m_protNrPrefix;
}

ProtokollRenderer::Texte CVirtVersuch::seitenTexte() const
{
    return {GetKopfdatenFeld(), GetSpeziellFeld4(), GetSpeziellFeld5()};
}

void CVirtVersuch::PrintStandardSeite(int seite, platform::DeviceContext* dc, platform::Rect rect, int druckCode)
{
    ProtokollRenderer::Texte texte = seitenTexte();
    const std::unique_ptr<ProtokollRenderer> renderer = createProtokollRenderer();
    renderer->CreateFonts(this);
    renderer->DrawSeite(dc, rect, druckCode, texte, kopfText(), m_fusstext, GetAllgemeinWert(0, 1));
}

void CVirtVersuch::PrintSeitenrahmen(int seite, platform::DeviceContext* dc, platform::Rect rect, int druckCode,
                                     ProtokollRenderer& renderer, ProtokollRenderer::Texte& texte)
{
    // Appends to what the caller's list already holds. The temporary list lives until the loop
    // ends, so its texts can be moved out.
    for (std::string& text : seitenTexte()) {
        texte.push_back(std::move(text));
    }
    renderer.CreateFonts(this);
    renderer.DrawSeitenrahmen(dc, rect, druckCode, texte, kopfText(), m_fusstext);
}

} // namespace testobjects
