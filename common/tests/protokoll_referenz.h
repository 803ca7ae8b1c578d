// The protocol reader as a walk of the element tree of the XML document class: the way the
// record was read before it was read in one pass. The tests and the fuzz target check that the
// one-pass reader gives exactly this on every input.
#pragma once

#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "platform/xml/xml_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace common::referenz {

// Every field of a read record, or the error code when there is none.
struct Gelesen {
    int fehler = 0;
    std::string version, id, titelId, pruefartId, kuerzel, allgemein, speziell;
    int pruefart = 0, variante = 0, gruppe = 0;
    std::vector<MESSUNG> messungen;

    bool operator==(const Gelesen&) const = default;
};

inline Gelesen FelderVon(const platform::Result<CProtokoll>& r)
{
    Gelesen g;
    if (!r) {
        g.fehler = r.error().code;
        return g;
    }
    const CProtokoll& p = r.value();
    g.version = p.GetVersion();
    g.id = p.GetID();
    g.titelId = p.GetTitelID();
    g.pruefartId = p.GetPruefartID();
    g.kuerzel = p.GetPruefunterartKuerzel();
    g.allgemein = p.GetDatenAllgemein();
    g.speziell = p.GetDatenSpeziell();
    g.pruefart = p.GetPruefart();
    g.variante = p.GetPruefartVER();
    g.gruppe = p.GetEckdatenGruppe();
    for (int i = 0; i < p.GetMessungenCount(); ++i)
        p.GetMessung(i, g.messungen.emplace_back());
    return g;
}

inline Gelesen LiesUeberDokument(std::string_view text)
{
    Gelesen g;
    platform::XmlDocument xml;
    if (!xml.setDoc(text)) {
        g.fehler = EBADMSG;
        return g;
    }
    if (!xml.findElem("protokoll")) {
        g.fehler = ENOMSG;
        return g;
    }
    CProtokoll p;
    (void)p.Init(xml.getAttrib("ID"), xml.getAttrib("titel_ID"), xml.getAttrib("pruefart_ID"));
    p.SetVersion(xml.getAttrib("version"));
    p.SetPruefartVER(leadingInt(xml.getAttrib("pruefart_VER")));
    p.SetPruefunterartKuerzel(xml.getAttrib("pruefunterartKuerzel"));
    std::string allgemein, speziell;
    xml.intoElem();
    if (xml.findElem("daten")) {
        xml.intoElem();
        if (xml.findElem("daten_allgemein"))
            allgemein = xml.getData();
        if (p.GetVersion() == "0.0.1") {
            allgemein = CProtokoll::UpgradeDatenAllgemein(allgemein);
            p.SetVersion("0.0.2");
        }
        if (xml.findElem("daten_speziell"))
            speziell = xml.getData();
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
                p.AddMessung(m);
            }
        }
    }
    p.SetDaten(allgemein, speziell);
    return FelderVon(p);
}

} // namespace common::referenz
