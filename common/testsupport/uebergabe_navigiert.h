#pragma once

#include "common/massnahmen_uebergabe.h"
#include "platform/xml/xml_document.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// The measure hand-over read by walking its element tree, search by search, as the format
// describes the reading (the one-pass reader must give exactly this for any text), and written
// element by element (the writer must give exactly these bytes). Header only, for the tests and
// the fuzz target alike.
namespace testsupport {

inline platform::Result<common::MassnahmenUebergabe> MassnahmenUebergabeNavigiert(std::string_view text)
{
    const auto fehlt = [](std::string_view element) {
        return platform::makeError(common::kUebergabeOhneElement, "no element \"" + std::string(element) + "\"");
    };
    platform::XmlDocument xml;
    if (!xml.setDoc(text))
        return platform::makeError(common::kUebergabeKeinXml, "no XML document");
    if (!xml.findElem("protokolle4uebersicht"))
        return fehlt("protokolle4uebersicht");
    common::MassnahmenUebergabe u;
    for (const common::MassnahmeninfoFeld& feld : common::MassnahmeninfoFelder())
        if (xml.findChildElem(feld.name))
            u.infos.*feld.wert = xml.getChildData();
    if (!xml.findChildElem("titelbaum"))
        return fehlt("titelbaum");
    u.titelbaum = xml.getChildSubDoc();
    xml.intoElem();
    while (xml.findChildElem("titel"))
        u.titel.push_back(xml.getChildData());
    xml.outOfElem();
    if (!xml.findChildElem("gewaehlteTitel"))
        return fehlt("gewaehlteTitel");
    xml.intoElem();
    while (xml.findChildElem("titel_ID"))
        u.gewaehlteTitel.push_back(xml.getChildData());
    xml.outOfElem();
    if (!xml.findChildElem("protokolle"))
        return fehlt("protokolle");
    xml.intoElem();
    while (xml.findChildElem("protokoll_pos")) {
        const long long position = std::strtoll(xml.getChildData().c_str(), nullptr, 10);
        if (position >= 0 && position <= INT32_MAX)
            u.protokollPositionen.push_back(static_cast<std::int32_t>(position));
    }
    return u;
}

// The hand-over's offsets added element by element through the document builder, into the
// hand-over written without them: what the writer must give byte for byte.
inline std::string MassnahmenUebergabeGebaut(const common::MassnahmenUebergabe& u)
{
    common::MassnahmenUebergabe ohne = u;
    ohne.protokollPositionen.clear();
    platform::XmlDocument xml;
    // The builder's own text: always well-formed.
    (void)xml.setDoc(common::BuildMassnahmenUebergabe(ohne));
    xml.findElem("protokolle4uebersicht");
    while (xml.findChildElem()) {
    }
    xml.intoElem();
    for (const std::int32_t position : u.protokollPositionen)
        xml.addChildSubDoc("<protokoll_pos>" + std::to_string(position) + "</protokoll_pos>");
    xml.outOfElem();
    return xml.getDoc();
}

// Both readings agree: the same failure, or the same values, titles and offsets.
inline bool GleicheUebergabe(const platform::Result<common::MassnahmenUebergabe>& a,
                             const platform::Result<common::MassnahmenUebergabe>& b)
{
    if (!a || !b)
        return !a && !b && a.error().code == b.error().code && a.error().message == b.error().message;
    const common::MassnahmenUebergabe& x = a.value();
    const common::MassnahmenUebergabe& y = b.value();
    for (const common::MassnahmeninfoFeld& feld : common::MassnahmeninfoFelder())
        if (x.infos.*feld.wert != y.infos.*feld.wert)
            return false;
    return x.titelbaum == y.titelbaum && x.titel == y.titel && x.gewaehlteTitel == y.gewaehlteTitel &&
           x.protokollPositionen == y.protokollPositionen;
}

} // namespace testsupport
