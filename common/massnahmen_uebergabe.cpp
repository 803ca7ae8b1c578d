#include "common/massnahmen_uebergabe.h"

#include "platform/xml/xml_document.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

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

    // The offsets go into the empty "protokolle" at the end as text, a line each, exactly as
    // the document writes such children: adding tens of thousands of elements to the document
    // one by one takes a hundred times longer.
    xml.addChildElem("protokolle");
    std::string text = xml.getDoc();
    if (u.protokollPositionen.empty())
        return text;
    constexpr std::string_view kLeer = "<protokolle/>\r\n";
    const std::size_t stelle = text.rfind(kLeer);
    std::string out;
    out.reserve(text.size() + u.protokollPositionen.size() * 32 + 32);
    out.append(text, 0, stelle);
    out += "<protokolle>\r\n";
    char zahl[16];
    for (const std::int32_t position : u.protokollPositionen) {
        out += "<protokoll_pos>";
        out.append(zahl, static_cast<std::size_t>(std::snprintf(zahl, sizeof zahl, "%d", position)));
        out += "</protokoll_pos>\r\n";
    }
    out += "</protokolle>\r\n";
    out.append(text, stelle + kLeer.size());
    return out;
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

namespace {

// The hand-over read in one pass, keeping what the navigated reading of the format can take:
// of the chosen root's children their names, the texts of those named as values, where each
// stands, and the wanted children of "titelbaum", "gewaehlteTitel" and "protokolle" (a list of
// a protocol offset per protocol builds no element per protocol in memory). An element's text
// counts only when it has no child elements.
class UebergabeLeser final : public platform::XmlReadHandler {
public:
    struct Kind {
        std::string name;
        std::string text;
        bool hatKinder = false;
        std::size_t anfang = 0;
        std::size_t ende = 0;
        std::vector<std::string> enkel;       // the texts of the wanted children
        std::vector<std::int32_t> positionen; // for "protokolle"
    };

    // At most this many protocol offsets fit into the text: the list of offsets is taken in
    // memory of that size at once instead of growing by copies (each "protokoll_pos" takes at
    // least kMinPositionBytes).
    explicit UebergabeLeser(std::size_t textBytes) : m_hoechstensPositionen(textBytes / kMinPositionBytes + 1) {}

    bool wurzelGefunden = false;
    std::vector<Kind> kinder;

    void startElement(int tiefe, std::string_view name, std::span<const Attrib>) override
    {
        if (tiefe == 1) {
            m_inWurzel = !wurzelGefunden && name == kWurzel;
            wurzelGefunden = wurzelGefunden || m_inWurzel;
        } else if (!m_inWurzel) {
            return;
        } else if (tiefe == 2) {
            kinder.emplace_back().name = name;
            m_textGewollt = IstWert(name);
            if (name == "protokolle")
                kinder.back().positionen.reserve(m_hoechstensPositionen);
        } else if (tiefe == 3) {
            Kind& k = kinder.back();
            if (!k.hatKinder) {
                k.hatKinder = true;
                k.text.clear();
            }
            m_enkelGewollt = name == GewollteKinder(k.name);
            m_enkelHatKinder = false;
            m_enkelText.clear();
        } else if (tiefe == 4 && !m_enkelHatKinder) {
            m_enkelHatKinder = true;
            m_enkelText.clear();
        }
    }

    std::string* textSink(int tiefe) override
    {
        if (!m_inWurzel)
            return nullptr;
        if (tiefe == 2)
            return m_textGewollt && !kinder.back().hatKinder ? &kinder.back().text : nullptr;
        if (tiefe == 3)
            return m_enkelGewollt && !m_enkelHatKinder ? &m_enkelText : nullptr;
        return nullptr;
    }

    void endElement(int tiefe) override
    {
        if (!m_inWurzel || tiefe != 3 || !m_enkelGewollt)
            return;
        // A child with children of its own has no text: its text was cleared when the first came.
        Kind& k = kinder.back();
        if (k.name == "protokolle") {
            // The leading decimal number, as the C library reads it; 0 without digits.
            const long long position = std::strtoll(m_enkelText.c_str(), nullptr, 10);
            if (position >= 0 && position <= INT32_MAX)
                k.positionen.push_back(static_cast<std::int32_t>(position));
        } else {
            k.enkel.push_back(m_enkelText);
        }
    }

    void elementSource(int tiefe, std::size_t anfang, std::size_t ende) override
    {
        if (tiefe == 1)
            m_inWurzel = false;
        else if (m_inWurzel && tiefe == 2) {
            kinder.back().anfang = anfang;
            kinder.back().ende = ende;
        }
    }

private:
    static bool IstWert(std::string_view name)
    {
        for (const MassnahmeninfoFeld& feld : MassnahmeninfoFelder())
            if (name == feld.name)
                return true;
        return false;
    }
    static std::string_view GewollteKinder(std::string_view name)
    {
        if (name == "titelbaum")
            return "titel";
        if (name == "gewaehlteTitel")
            return "titel_ID";
        if (name == "protokolle")
            return "protokoll_pos";
        return {};
    }

    static constexpr std::size_t kMinPositionBytes = sizeof("<protokoll_pos/>") - 1;
    std::size_t m_hoechstensPositionen;
    bool m_inWurzel = false;
    bool m_textGewollt = false;
    bool m_enkelGewollt = false;
    bool m_enkelHatKinder = false;
    std::string m_enkelText;
};

} // namespace

platform::Result<MassnahmenUebergabe> ParseMassnahmenUebergabe(std::string_view text)
{
    UebergabeLeser leser(text.size());
    if (!platform::readXml(text, leser))
        return platform::makeError(kUebergabeKeinXml, "no XML document");
    if (!leser.wurzelGefunden)
        return fehlt(kWurzel);

    // Each search goes on after the last element found, so the values count only in the
    // order of the format; a missing one stays empty.
    std::size_t weiter = 0;
    const auto finde = [&](std::string_view name) -> UebergabeLeser::Kind* {
        for (std::size_t i = weiter; i < leser.kinder.size(); ++i)
            if (leser.kinder[i].name == name) {
                weiter = i + 1;
                return &leser.kinder[i];
            }
        return nullptr;
    };

    MassnahmenUebergabe u;
    for (const MassnahmeninfoFeld& feld : MassnahmeninfoFelder())
        if (const auto* k = finde(feld.name))
            u.infos.*feld.wert = k->text;

    auto* titelbaum = finde("titelbaum");
    if (!titelbaum)
        return fehlt("titelbaum");
    u.titelbaum = std::string(platform::elementWithLineEnd(text, titelbaum->anfang, titelbaum->ende));
    u.titel = std::move(titelbaum->enkel);

    auto* gewaehlt = finde("gewaehlteTitel");
    if (!gewaehlt)
        return fehlt("gewaehlteTitel");
    u.gewaehlteTitel = std::move(gewaehlt->enkel);

    auto* protokolle = finde("protokolle");
    if (!protokolle)
        return fehlt("protokolle");
    u.protokollPositionen = std::move(protokolle->positionen);
    return u;
}

platform::Result<MassnahmenUebergabe> ReadMassnahmenUebergabe(const std::filesystem::path& pfad)
{
    return ReadUebergabe<MassnahmenUebergabe>(pfad, &ParseMassnahmenUebergabe);
}

} // namespace common
