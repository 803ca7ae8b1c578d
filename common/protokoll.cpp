#include "common/protokoll.h"

#include "common/pruefarten.h"
#include "common/text_helpers.h"
#include "platform/xml/xml_document.h"

#include <cerrno>
#include <cstdio>
#include <deque>
#include <vector>

namespace common {

namespace {

constexpr const char* kVersionAktuell = "0.0.2";
constexpr const char* kVersionAlt = "0.0.1";

} // namespace

void MessungsSpeicher::push_back(const MESSUNG& m)
{
    push_back({m.lfdNr, m.station, m.schicht, m.lage, m.text}, m.lfdNrWert);
}

void MessungsSpeicher::push_back(const std::array<std::string_view, kFelder>& texte, int lfdNrWert)
{
    Zeile z;
    z.lfdNrWert = lfdNrWert;
    std::size_t feld = 0;
    for (const std::string_view text : texte) {
        m_texte += text;
        z.ende[feld++] = static_cast<std::uint32_t>(m_texte.size());
    }
    m_zeilen.push_back(z);
}

std::string_view MessungsSpeicher::Sicht(std::size_t zeile, Feld feld) const
{
    const Zeile& z = m_zeilen[zeile];
    const auto f = static_cast<std::size_t>(feld);
    const std::uint32_t anfang = f > 0 ? z.ende[f - 1] : zeile > 0 ? m_zeilen[zeile - 1].ende[kFelder - 1] : 0;
    return std::string_view(m_texte).substr(anfang, z.ende[f] - anfang);
}

MESSUNG MessungsSpeicher::operator[](std::size_t zeile) const
{
    MESSUNG m;
    m.lfdNr = Sicht(zeile, kLfdNr);
    m.lfdNrWert = m_zeilen[zeile].lfdNrWert;
    m.station = Sicht(zeile, kStation);
    m.schicht = Sicht(zeile, kSchicht);
    m.lage = Sicht(zeile, kLage);
    m.text = Sicht(zeile, kText);
    return m;
}

void MessungsSpeicher::KopiereGenau(const MessungsSpeicher& andere)
{
    // Assigning to fresh containers takes memory of the size, not of a grown capacity.
    m_texte = std::string(andere.m_texte);
    m_zeilen = std::vector<Zeile>(andere.m_zeilen);
}

CProtokoll& CProtokoll::operator=(const CProtokoll& other)
{
    if (this == &other) {
        return *this;
    }
    daten_allgemein = other.daten_allgemein;
    daten_speziell = other.daten_speziell;
    m_kennung = other.m_kennung;
    m_pruefart = other.m_pruefart;
    m_eckdatenGruppe = other.m_eckdatenGruppe;
    m_pruefartVer = other.m_pruefartVer;
    m_messungen = other.m_messungen;
    return *this;
}

bool CProtokoll::Init(const std::string& id, const std::string& titelId, const std::string& pruefartId)
{
    m_kennung.SetAlle(
        std::array<std::string_view, kKennungen>{kVersionAktuell, id, titelId, pruefartId, m_kennung.Sicht(kKuerzel)});
    m_pruefart = leadingInt(pruefartId);
    daten_allgemein.clear();
    daten_speziell.clear();
    SetEckdatenGruppe();
    return true;
}

std::optional<std::string> ProtokollIDVon(std::string_view xml)
{
    return platform::readRootAttribute(xml, "protokoll", "ID");
}

namespace {

// Walks a record in the exact form CProtokoll::WriteXml gives it (each step false at any other
// text), for the records that are read by the thousand.
class GeschriebenerSatz {
public:
    // Decoded texts are kept in dekodiert, which must outlive the views handed out.
    GeschriebenerSatz(std::string_view text, std::deque<std::string>& dekodiert) : m_text(text), m_dekodiert(dekodiert)
    {
    }

    bool Wort(std::string_view wort)
    {
        if (m_text.size() - m_pos < wort.size() || m_text.compare(m_pos, wort.size(), wort) != 0)
            return false;
        m_pos += wort.size();
        return true;
    }
    // Line ends and blanks, then the tag.
    bool Tag(std::string_view tag)
    {
        Leer();
        return Wort(tag);
    }
    // ' name="value"', the value decoded.
    bool Attribut(std::string_view name, std::string_view& wert)
    {
        if (!Wort(" ") || !Wort(name) || !Wort("=\""))
            return false;
        const std::size_t ende = m_text.find('"', m_pos);
        if (ende == std::string_view::npos)
            return false;
        wert = m_text.substr(m_pos, ende - m_pos);
        if (wert.find('<') != std::string_view::npos || !Dekodiert(wert))
            return false;
        m_pos = ende + 1;
        return true;
    }
    // "/>", or '>', a text (decoded) and the end tag.
    bool Inhalt(std::string_view name, std::string_view& text)
    {
        text = {};
        if (Wort("/>"))
            return true;
        if (!Wort(">"))
            return false;
        const std::size_t kleiner = m_text.find('<', m_pos);
        if (kleiner == std::string_view::npos)
            return false;
        text = m_text.substr(m_pos, kleiner - m_pos);
        if (!Dekodiert(text))
            return false;
        m_pos = kleiner;
        return Wort("</") && Wort(name) && Wort(">");
    }
    bool TextElement(std::string_view name, std::string_view& text)
    {
        return Tag("<") && Wort(name) && Inhalt(name, text);
    }
    bool Ende()
    {
        Leer();
        return m_pos == m_text.size();
    }

private:
    // The text with its references decoded: as it stands, or kept in m_dekodiert.
    bool Dekodiert(std::string_view& text)
    {
        if (text.find('&') == std::string_view::npos)
            return true;
        std::string& ziel = m_dekodiert.emplace_back();
        if (!platform::appendXmlText(ziel, text))
            return false;
        text = ziel;
        return true;
    }

    void Leer()
    {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == '\r' || m_text[m_pos] == '\n' || m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }

    std::string_view m_text;
    std::deque<std::string>& m_dekodiert;
    std::size_t m_pos = 0;
};

} // namespace

// Reads a protocol record in one pass over its text (no element tree) into a new record, with
// the results of the forward-only search the format defines: below the first "daten" of the root
// "protokoll", the first "daten_allgemein"; the first "daten_speziell" after it (after the start
// when there is none); the first "daten_messungen" after the last of those found; its "messung"
// rows in order. An element's text counts only when it has no child elements. Since a later
// "daten_allgemein" moves the place the others are searched from, what was taken before it is
// dropped then. A record in the form the writer gives it is taken straight from its text, to the
// same result.
class ProtokollXmlLeser final : public platform::XmlReadHandler {
public:
    explicit ProtokollXmlLeser(CProtokoll& p) : m_p(p) {}

    // 0, or why the text is no protocol (EBADMSG: no XML; ENOMSG: no element "protokoll").
    int Lies(std::string_view xml)
    {
        // The rows come into a buffer kept for the thread's next record and are then copied
        // into memory of their size: a protocol keeps no grown capacity.
        thread_local MessungsSpeicher zeilen;
        zeilen.clear();
        m_zeilen = &zeilen;
        if (!LiesWieGeschrieben(xml)) {
            if (!platform::readXml(xml, *this))
                return EBADMSG;
            if (!m_wurzel)
                return ENOMSG;
        }
        m_p.m_messungen.KopiereGenau(zeilen);
        m_p.m_pruefart = leadingInt(m_p.m_kennung.Sicht(CProtokoll::kPruefartID));
        m_p.SetEckdatenGruppe();
        if (m_datenGefunden && m_p.m_kennung.Sicht(CProtokoll::kVersion) == kVersionAlt) {
            m_p.daten_allgemein = CProtokoll::UpgradeDatenAllgemein(m_p.daten_allgemein);
            m_p.m_kennung.Set(CProtokoll::kVersion, kVersionAktuell);
        }
        return 0;
    }

    void startElement(int tiefe, std::string_view name, std::span<const Attrib> attribs) override
    {
        // A child of the element whose text is taken: that element has no text.
        if (m_fang && tiefe == m_fangTiefe + 1) {
            m_fang->clear();
            m_fang = nullptr;
        }
        if (tiefe == 1) {
            m_wurzel = name == "protokoll";
            if (m_wurzel)
                LiesWurzel(attribs);
        } else if (tiefe == 2 && m_wurzel && !m_datenGefunden && name == "daten") {
            m_datenGefunden = true;
            m_inDaten = true;
        } else if (tiefe == 3 && m_inDaten) {
            LiesDatenKind(name);
        } else if (tiefe == 4 && m_inMessungen && name == "messung") {
            LiesMessung(attribs);
        }
    }

    std::string* textSink(int tiefe) override { return tiefe == m_fangTiefe ? m_fang : nullptr; }

    void endElement(int tiefe) override
    {
        if (tiefe == m_fangTiefe) {
            m_fang = nullptr;
            m_fangTiefe = -1;
        }
        if (tiefe == 4 && m_inMessung) {
            m_zeilen->push_back(m_messung);
            m_inMessung = false;
        }
        if (tiefe == 3)
            m_inMessungen = false;
        else if (tiefe == 2)
            m_inDaten = false;
    }

private:
    // The record as WriteXml writes it, read straight from its text: the root with its six
    // attributes, "daten" with the general and special data and the rows, line ends and blanks
    // between the tags. false when the text has any other form (or a reference that is none);
    // the protocol is then untouched.
    bool LiesWieGeschrieben(std::string_view xml)
    {
        thread_local std::deque<std::string> dekodiert;
        dekodiert.clear();
        GeschriebenerSatz satz(xml, dekodiert);
        std::array<std::string_view, CProtokoll::kKennungen> kennung;
        std::string_view variante, allgemein, speziell;
        thread_local std::vector<std::array<std::string_view, MessungsSpeicher::kFelder>> zeilenTexte;
        zeilenTexte.clear();
        if (!satz.Wort("<protokoll") || !satz.Attribut("version", kennung[CProtokoll::kVersion]) ||
            !satz.Attribut("ID", kennung[CProtokoll::kID]) ||
            !satz.Attribut("titel_ID", kennung[CProtokoll::kTitelID]) ||
            !satz.Attribut("pruefart_ID", kennung[CProtokoll::kPruefartID]) ||
            !satz.Attribut("pruefart_VER", variante) ||
            !satz.Attribut("pruefunterartKuerzel", kennung[CProtokoll::kKuerzel]) || !satz.Wort(">") ||
            !satz.Tag("<daten>") || !satz.TextElement("daten_allgemein", allgemein) ||
            !satz.TextElement("daten_speziell", speziell) || !satz.Tag("<daten_messungen"))
            return false;
        if (!satz.Wort("/>")) {
            if (!satz.Wort(">"))
                return false;
            while (!satz.Tag("</daten_messungen>")) {
                auto& z = zeilenTexte.emplace_back();
                if (!satz.Tag("<messung") || !satz.Attribut("lfdNr", z[MessungsSpeicher::kLfdNr]) ||
                    !satz.Attribut("station", z[MessungsSpeicher::kStation]) ||
                    !satz.Attribut("schicht", z[MessungsSpeicher::kSchicht]) ||
                    !satz.Attribut("lage", z[MessungsSpeicher::kLage]) ||
                    !satz.Inhalt("messung", z[MessungsSpeicher::kText]))
                    return false;
            }
        }
        if (!satz.Tag("</daten>") || !satz.Tag("</protokoll>") || !satz.Ende())
            return false;
        m_wurzel = m_datenGefunden = true;
        m_p.m_kennung.SetAlle(kennung);
        m_p.m_pruefartVer = leadingInt(variante);
        m_p.daten_allgemein.assign(allgemein);
        m_p.daten_speziell.assign(speziell);
        for (const auto& z : zeilenTexte)
            m_zeilen->push_back(z, leadingInt(z[MessungsSpeicher::kLfdNr]));
        return true;
    }

    void Fange(std::string& ziel, int tiefe)
    {
        m_fang = &ziel;
        m_fangTiefe = tiefe;
    }

    void LiesWurzel(std::span<const Attrib> attribs)
    {
        // The texts are kept as the record had them before, where it had none. Values without
        // references are taken as they stand in the text.
        std::array<std::string_view, CProtokoll::kKennungen> kennung;
        std::array<std::string, CProtokoll::kKennungen> dekodiert;
        for (std::size_t i = 0; i < kennung.size(); ++i)
            kennung[i] = m_p.m_kennung.Sicht(i);
        const auto nimm = [&](CProtokoll::Kennung feld, const Attrib& a) {
            if (a.references) {
                dekodiert[feld] = a.value();
                kennung[feld] = dekodiert[feld];
            } else {
                kennung[feld] = a.raw;
            }
        };
        for (const Attrib& a : attribs) {
            if (a.name == "version")
                nimm(CProtokoll::kVersion, a);
            else if (a.name == "ID")
                nimm(CProtokoll::kID, a);
            else if (a.name == "titel_ID")
                nimm(CProtokoll::kTitelID, a);
            else if (a.name == "pruefart_ID")
                nimm(CProtokoll::kPruefartID, a);
            else if (a.name == "pruefart_VER")
                m_p.m_pruefartVer = leadingInt(a.value());
            else if (a.name == "pruefunterartKuerzel")
                nimm(CProtokoll::kKuerzel, a);
        }
        m_p.m_kennung.SetAlle(kennung);
    }

    void LiesDatenKind(std::string_view name)
    {
        if (name == "daten_allgemein") {
            if (m_allgemeinGefunden)
                return;
            // The others are searched after it: what stood before it does not count.
            m_allgemeinGefunden = true;
            m_speziellGefunden = m_messungenGefunden = false;
            m_p.daten_speziell.clear();
            m_zeilen->clear();
            Fange(m_p.daten_allgemein, 3);
        } else if (name == "daten_speziell") {
            if (m_speziellGefunden)
                return;
            m_speziellGefunden = true;
            m_messungenGefunden = false;
            m_zeilen->clear();
            Fange(m_p.daten_speziell, 3);
        } else if (name == "daten_messungen") {
            if (m_messungenGefunden)
                return;
            m_messungenGefunden = true;
            m_inMessungen = true;
        }
    }

    void LiesMessung(std::span<const Attrib> attribs)
    {
        MESSUNG& m = m_messung;
        m.lfdNr.clear();
        m.station.clear();
        m.schicht.clear();
        m.lage.clear();
        m.text.clear();
        // The row's texts keep their memory from row to row.
        const auto nimm = [](std::string& ziel, const Attrib& a) {
            if (a.references)
                ziel = a.value();
            else
                ziel.assign(a.raw);
        };
        for (const Attrib& a : attribs) {
            if (a.name == "lfdNr")
                nimm(m.lfdNr, a);
            else if (a.name == "station")
                nimm(m.station, a);
            else if (a.name == "schicht")
                nimm(m.schicht, a);
            else if (a.name == "lage")
                nimm(m.lage, a);
        }
        m.lfdNrWert = leadingInt(m.lfdNr);
        m_inMessung = true;
        Fange(m.text, 4);
    }

    CProtokoll& m_p;
    bool m_wurzel = false;
    bool m_datenGefunden = false;
    bool m_inDaten = false;
    bool m_inMessungen = false;
    bool m_allgemeinGefunden = false;
    bool m_speziellGefunden = false;
    bool m_messungenGefunden = false;
    std::string* m_fang = nullptr;
    int m_fangTiefe = -1;
    MessungsSpeicher* m_zeilen = nullptr; // the rows read so far
    MESSUNG m_messung;                    // the row being read
    bool m_inMessung = false;
};

namespace {

platform::Error LeseFehler(int fehler)
{
    return fehler == EBADMSG ? platform::makeError(EBADMSG, "protocol is no XML")
                             : platform::makeError(ENOMSG, "no element \"protokoll\"");
}

} // namespace

platform::Result<CProtokoll> ReadProtokollXml(std::string_view xmlText)
{
    CProtokoll p;
    if (const int fehler = ProtokollXmlLeser(p).Lies(xmlText))
        return LeseFehler(fehler);
    return p;
}

bool CProtokoll::ReadXml(std::string_view xmlText)
{
    CProtokoll neu;
    if (ProtokollXmlLeser(neu).Lies(xmlText) != 0) {
        daten_allgemein.clear();
        daten_speziell.clear();
        return false;
    }
    *this = std::move(neu);
    return true;
}

std::string CProtokoll::WriteXml() const
{
    platform::XmlDocument xml;
    xml.addElem("protokoll");
    xml.setAttrib("version", m_kennung.Sicht(kVersion));
    xml.setAttrib("ID", m_kennung.Sicht(kID));
    xml.setAttrib("titel_ID", m_kennung.Sicht(kTitelID));
    xml.setAttrib("pruefart_ID", m_kennung.Sicht(kPruefartID));
    xml.setAttrib("pruefart_VER", m_pruefartVer);
    xml.setAttrib("pruefunterartKuerzel", m_kennung.Sicht(kKuerzel));
    xml.intoElem();
    xml.addElem("daten");
    xml.intoElem();
    xml.addElem("daten_allgemein", daten_allgemein);
    xml.addElem("daten_speziell", daten_speziell);
    xml.addElem("daten_messungen");
    xml.intoElem();
    for (std::size_t i = 0; i < m_messungen.size(); ++i) {
        xml.addElem("messung", m_messungen.Sicht(i, MessungsSpeicher::kText));
        xml.setAttrib("lfdNr", m_messungen.Sicht(i, MessungsSpeicher::kLfdNr));
        xml.setAttrib("station", m_messungen.Sicht(i, MessungsSpeicher::kStation));
        xml.setAttrib("schicht", m_messungen.Sicht(i, MessungsSpeicher::kSchicht));
        xml.setAttrib("lage", m_messungen.Sicht(i, MessungsSpeicher::kLage));
    }
    xml.outOfElem();
    xml.outOfElem();
    xml.outOfElem();
    return xml.getDoc();
}

void CProtokoll::SetDaten(const std::string& allgemein, const std::string& speziell)
{
    daten_allgemein = allgemein;
    daten_speziell = speziell;
}

std::string CProtokoll::GetPruefdatumText() const
{
    const std::string datum = GetPruefdatum();
    if (datum.empty()) {
        return {};
    }
    const std::string_view d(datum);
    const int jahr = leadingInt(d.substr(0, 4));
    const int monat = d.size() > 4 ? leadingInt(d.substr(4, 2)) : 0;
    const int tag = leadingInt(d.size() >= 2 ? d.substr(d.size() - 2) : d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%d", tag, monat, jahr);
    return buf;
}

std::string CProtokoll::GetBezugsZeile() const
{
    return "[" + GetProtokollNr() + "][" + GetDatenFeld(daten_allgemein, 1) + "][" + GetDatenFeld(daten_speziell, 3) +
           "]";
}

void CProtokoll::SetProtokollNr(const std::string& nummer)
{
    daten_allgemein = SetDatenItem(daten_allgemein, 1, 8, nummer);
}

void CProtokoll::SetPruefdatum(const std::string& datum)
{
    daten_allgemein = SetDatenItem(daten_allgemein, 1, 9, datum);
}

void CProtokoll::GetMessung(int index, MESSUNG& messung) const
{
    if (index < 0 || index >= GetMessungenCount()) {
        messung = MESSUNG{};
        return;
    }
    messung = m_messungen[static_cast<std::size_t>(index)];
}

std::string CProtokoll::UpgradeDatenAllgemein(std::string_view alt)
{
    std::string out;
    for (int feld = 0; feld < kDatenFelder; ++feld) {
        std::string text = GetDatenFeld(alt, feld);
        if (feld == 1) {
            const int count = CountTokens(text, '|');
            std::string neu;
            for (int i = 0; i < count; ++i) {
                std::string item = GetToken(text, '|', i);
                if (i == 8) {
                    // The old numbers carried a prefix: "K-0042" is "0042" now.
                    const int minus = FindChar(item, '-', 1);
                    if (minus > 0) {
                        item = item.substr(static_cast<std::size_t>(minus) + 1);
                    }
                }
                if (i > 0) {
                    neu += '|';
                }
                neu += item;
            }
            while (!neu.empty() && neu.back() == '|') {
                neu.pop_back();
            }
            text = std::move(neu);
        }
        out += '{';
        out += text;
        out += '}';
    }
    return out;
}

void CProtokoll::SetEckdatenGruppe()
{
    const Pruefart* zeile = FindPruefart(m_pruefart);
    m_eckdatenGruppe = zeile ? zeile->eckdatenGruppe : 0;
}

} // namespace common
