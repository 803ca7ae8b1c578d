#include "common/massnahmen_uebergabe.h"

#include "platform/xml/xml_document.h"

#include <cstdint>
#include <cstdlib>

namespace common {

namespace {

constexpr const char* kWurzel = "protokolle4uebersicht";

platform::Error fehlt(std::string_view element)
{
    return platform::makeError(kUebergabeOhneElement, "no element \"" + std::string(element) + "\"");
}

} // namespace

std::string BuildMassnahmenUebergabe(const MassnahmenUebergabe& u)
{
    platform::XmlDocument xml;
    xml.addElem(kWurzel);
    xml.setAttrib("version", "0.0.1");
    for (const MassnahmeninfoFeld& feld : MassnahmeninfoFelder())
        xml.addChildElem(feld.name, u.infos.*feld.wert);

    xml.addChildElem("titelbaum");
    xml.intoElem();
    for (const std::string& eintrag : u.titel)
        xml.addChildElem("titel", eintrag);
    xml.outOfElem();

    xml.addChildElem("gewaehlteTitel");
    if (!u.gewaehlteTitel.empty()) {
        xml.intoElem();
        for (const std::string& id : u.gewaehlteTitel)
            xml.addChildElem("titel_ID", id);
        xml.outOfElem();
    }

    xml.addChildElem("protokolle");
    xml.intoElem();
    for (const std::int32_t position : u.protokollPositionen)
        xml.addChildSubDoc("<protokoll_pos>" + std::to_string(position) + "</protokoll_pos>");
    xml.outOfElem();
    return xml.getDoc();
}

platform::Result<std::filesystem::path> WriteMassnahmenUebergabe(const std::filesystem::path& runtimeOrdner,
                                                                 const MassnahmenUebergabe& uebergabe,
                                                                 const platform::Clock& clock)
{
    auto name =
        WriteUebergabeDatei(runtimeOrdner, "", kMassnahmenUebergabeEndung, BuildMassnahmenUebergabe(uebergabe), clock);
    if (!name)
        return name.error();
    return runtimeOrdner / name.value();
}

platform::Result<MassnahmenUebergabe> ParseMassnahmenUebergabe(std::string_view text)
{
    platform::XmlDocument xml;
    if (!xml.setDoc(text))
        return platform::makeError(kUebergabeKeinXml, "no XML document");
    if (!xml.findElem(kWurzel))
        return fehlt(kWurzel);

    MassnahmenUebergabe u;
    // Each search goes on after the last element found, so the values count only in the
    // order of the format; a missing one stays empty.
    for (const MassnahmeninfoFeld& feld : MassnahmeninfoFelder())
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
        // The leading decimal number, as the C library reads it; 0 without digits.
        const long long position = std::strtoll(xml.getChildData().c_str(), nullptr, 10);
        if (position >= 0 && position <= INT32_MAX)
            u.protokollPositionen.push_back(static_cast<std::int32_t>(position));
    }
    xml.outOfElem();
    return u;
}

platform::Result<MassnahmenUebergabe> ReadMassnahmenUebergabe(const std::filesystem::path& pfad)
{
    return ReadUebergabe<MassnahmenUebergabe>(pfad, &ParseMassnahmenUebergabe);
}

} // namespace common
