#include "common/protokoll.h"

#include "common/pruefarten.h"
#include "common/text_helpers.h"
#include "platform/xml/xml_document.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace common {

namespace {

constexpr const char* kVersionAktuell = "0.0.2";
constexpr const char* kVersionAlt = "0.0.1";

} // namespace

CProtokoll& CProtokoll::operator=(const CProtokoll& other)
{
    if (this == &other) {
        return *this;
    }
    daten_allgemein = other.daten_allgemein;
    daten_speziell = other.daten_speziell;
    m_version = other.m_version;
    m_id = other.m_id;
    m_titelId = other.m_titelId;
    m_pruefartId = other.m_pruefartId;
    m_pruefart = other.m_pruefart;
    m_eckdatenGruppe = other.m_eckdatenGruppe;
    m_pruefartVer = other.m_pruefartVer;
    m_pruefunterartKuerzel = other.m_pruefunterartKuerzel;
    m_messungen = other.m_messungen;
    return *this;
}

bool CProtokoll::Init(const std::string& id, const std::string& titelId, const std::string& pruefartId)
{
    m_id = id;
    m_titelId = titelId;
    m_pruefartId = pruefartId;
    m_pruefart = leadingInt(pruefartId);
    m_version = kVersionAktuell;
    daten_allgemein.clear();
    daten_speziell.clear();
    SetEckdatenGruppe();
    return true;
}

std::optional<std::string> ProtokollIDVon(std::string_view xml)
{
    const auto tag = platform::readRootStartTag(xml);
    if (!tag || tag->name != "protokoll")
        return std::nullopt;
    return tag->attribute("ID");
}

platform::Result<CProtokoll> ReadProtokollXml(std::string_view xmlText)
{
    platform::XmlDocument xml;
    if (!xml.setDoc(xmlText))
        return platform::makeError(EBADMSG, "protocol is no XML");
    if (!xml.findElem("protokoll"))
        return platform::makeError(ENOMSG, "no element \"protokoll\"");
    CProtokoll p;
    p.m_version = xml.getAttrib("version");
    p.m_id = xml.getAttrib("ID");
    p.m_titelId = xml.getAttrib("titel_ID");
    p.m_pruefartId = xml.getAttrib("pruefart_ID");
    p.m_pruefart = leadingInt(p.m_pruefartId);
    p.m_pruefartVer = leadingInt(xml.getAttrib("pruefart_VER"));
    p.m_pruefunterartKuerzel = xml.getAttrib("pruefunterartKuerzel");
    p.SetEckdatenGruppe();

    xml.intoElem();
    if (!xml.findElem("daten"))
        return p;
    xml.intoElem();
    // Forward searches only: a child that stands before its predecessor is not found.
    if (xml.findElem("daten_allgemein"))
        p.daten_allgemein = xml.getData();
    if (p.m_version == kVersionAlt) {
        p.daten_allgemein = CProtokoll::UpgradeDatenAllgemein(p.daten_allgemein);
        p.m_version = kVersionAktuell;
    }
    if (xml.findElem("daten_speziell"))
        p.daten_speziell = xml.getData();
    if (xml.findElem("daten_messungen")) {
        xml.intoElem();
        while (xml.findElem("messung")) {
            MESSUNG m;
            m.lfdNr = xml.getAttrib("lfdNr");
            m.lfdNrWert = leadingInt(m.lfdNr);
            m.station = xml.getAttrib("station");
            m.schicht = xml.getAttrib("schicht");
            m.lage = xml.getAttrib("lage");
            m.text = xml.getData();
            p.m_messungen.push_back(std::move(m));
        }
    }
    return p;
}

bool CProtokoll::ReadXml(std::string_view xmlText)
{
    auto gelesen = ReadProtokollXml(xmlText);
    if (!gelesen) {
        daten_allgemein.clear();
        daten_speziell.clear();
        return false;
    }
    *this = gelesen.value();
    return true;
}

std::string CProtokoll::WriteXml() const
{
    platform::XmlDocument xml;
    xml.addElem("protokoll");
    xml.setAttrib("version", m_version);
    xml.setAttrib("ID", m_id);
    xml.setAttrib("titel_ID", m_titelId);
    xml.setAttrib("pruefart_ID", m_pruefartId);
    xml.setAttrib("pruefart_VER", m_pruefartVer);
    xml.setAttrib("pruefunterartKuerzel", m_pruefunterartKuerzel);
    xml.intoElem();
    xml.addElem("daten");
    xml.intoElem();
    xml.addElem("daten_allgemein", daten_allgemein);
    xml.addElem("daten_speziell", daten_speziell);
    xml.addElem("daten_messungen");
    xml.intoElem();
    for (const MESSUNG& m : m_messungen) {
        xml.addElem("messung", m.text);
        xml.setAttrib("lfdNr", m.lfdNr);
        xml.setAttrib("station", m.station);
        xml.setAttrib("schicht", m.schicht);
        xml.setAttrib("lage", m.lage);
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
