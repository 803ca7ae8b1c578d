#include "common/testsupport/uebergaben.h"

namespace testsupport {

const std::string kTitelbaum = "<titelbaum><titel>1|Damm|1</titel><titel>2|Lage 1|2</titel><titel>3|Br\xfc"
                               "cke|1</titel></titelbaum>";

common::CProtokoll protokoll(const std::string& pruefart, const std::string& id, const std::string& allgemein,
                             const std::string& speziell, const std::string& kuerzel)
{
    common::CProtokoll p;
    (void)p.Init(id, "2", pruefart); // always true
    p.SetPruefunterartKuerzel(kuerzel);
    p.SetDaten(allgemein, speziell);
    return p;
}

std::string protokollXml(const std::string& pruefart, const std::string& id, const std::string& allgemein,
                         const std::string& kuerzel)
{
    return protokoll(pruefart, id, allgemein, {}, kuerzel).WriteXml();
}

common::Massnahmeninfos beispielMassnahme(const std::string& dateipfad)
{
    common::Massnahmeninfos infos;
    infos.massnahme_ID = "M1";
    infos.massnahme_bezeichnung = "Stra\xdf"
                                  "e";
    infos.massnahme_protNrPraefix = "P";
    infos.massnahme_auftraggeber = "Stadt [Nord]";
    infos.massnahme_fusstext = "Fuss";
    infos.massnahme_pfad = "Abschnitt 1";
    infos.massnahme_dateiname = "Strasse.lor";
    infos.massnahme_dateipfad = dateipfad;
    return infos;
}

common::ProtokollUebergabe protokollUebergabe(const std::string& pruefart, const std::string& aktion,
                                              const std::string& protokollXml, const std::string& dateipfad)
{
    common::ProtokollUebergabe u;
    u.pruefart_ID = pruefart;
    u.pruefart_VER = "0";
    u.protokolluebersichtID = "4711";
    u.aktion = aktion;
    u.infos = beispielMassnahme(dateipfad);
    u.massnahme_baum = kTitelbaum;
    u.protokoll = protokollXml;
    return u;
}

std::string protokollUebergabeDatei(const common::ProtokollUebergabe& uebergabe)
{
    return std::string(common::kXmlDeklaration) + common::BuildProtokollUebergabe(uebergabe);
}

std::string massnahmenUebergabeDatei(const common::MassnahmenUebergabe& uebergabe)
{
    return std::string(common::kXmlDeklaration) + common::BuildMassnahmenUebergabe(uebergabe);
}

} // namespace testsupport
