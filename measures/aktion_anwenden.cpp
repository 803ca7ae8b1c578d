#include "measures/aktion_anwenden.h"

#include "common/protokoll.h"
#include "common/protokoll_aktion.h"
#include "common/text_helpers.h"
#include "measures/aktionslog.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace measures {

namespace fs = std::filesystem;

namespace {

CMassnahme* findeMassnahme(const std::vector<CMassnahme*>& massnahmen, const std::string& id)
{
    for (CMassnahme* m : massnahmen)
        if (m && !id.empty() && m->GetMetadatum("ID") == id)
            return m;
    return nullptr;
}

// The child's text, or false when the child is missing (searching on after the last child found).
bool kindText(platform::XmlDocument& xml, std::string_view name, std::string& text)
{
    if (!xml.findChildElem(name))
        return false;
    text = xml.getChildData();
    return true;
}

int ergebnisVon(bool angewendet)
{
    return angewendet ? common::kAktionAngewendet : common::kAktionNichtAngewendet;
}

} // namespace

std::vector<std::string> ProtokollIDs(std::string_view text, int* ignoriert)
{
    std::vector<std::string> ids;
    const int runs = static_cast<int>(std::count(text.begin(), text.end(), '['));
    int n = 0;
    for (; n < runs; ++n) {
        std::string id = common::GetFeld(text, '[', ']', n);
        if (id.empty())
            break;
        ids.push_back(std::move(id));
    }
    int rest = 0;
    for (int i = n + 1; i < runs; ++i)
        if (!common::GetFeld(text, '[', ']', i).empty())
            ++rest;
    if (ignoriert)
        *ignoriert = rest;
    return ids;
}

AktionsErgebnis ApplyProtokollAktion(std::string_view text, const std::vector<CMassnahme*>& massnahmen,
                                     const AktionsOrdner& ordner, platform::RegistryStore& profil)
{
    AktionsErgebnis ergebnis;
    platform::XmlDocument xml;
    if (!xml.setDoc(text))
        return ergebnis;
    (void)LogProtokollAktion(text, ordner.tmp, profil);

    std::string massnahmeID, aktion;
    if (!xml.findElem("protokoll_aktion") || !kindText(xml, "massnahme_ID", massnahmeID) ||
        !kindText(xml, "aktion", aktion))
        return ergebnis;
    CMassnahme* m = findeMassnahme(massnahmen, massnahmeID);

    if (aktion == "AENDERN" || aktion == "NEUANLAGE") {
        if (!xml.findChildElem("protokoll"))
            return ergebnis;
        auto protokoll = std::make_unique<CProtokoll>();
        if (!protokoll->ReadXml(xml.getChildSubDoc()))
            return ergebnis;
        ergebnis.gelesen = true;
        if (!m)
            return ergebnis;
        const bool gespeichert = aktion == "AENDERN" ? m->ReplaceProtokoll(protokoll->GetID(), *protokoll)
                                                     : m->AddProtokoll(std::move(protokoll));
        // The commit also writes back what an earlier failed commit left in the working copy.
        const bool zurueck = m->CommitWorkingCopy();
        ergebnis.ergebnis = ergebnisVon(gespeichert && zurueck);
        return ergebnis;
    }

    if (aktion == "LOESCHEN" || aktion == "VERSCHIEBEN") {
        std::string titelID, idText;
        if (aktion == "VERSCHIEBEN" && !kindText(xml, "titel_ID", titelID))
            return ergebnis;
        if (!kindText(xml, "protokoll_IDs", idText))
            return ergebnis;
        ergebnis.gelesen = true;
        int ignoriert = 0;
        const std::vector<std::string> ids = ProtokollIDs(idText, &ignoriert);
        if (ignoriert > 0)
            std::cerr << "protokoll_aktion " << aktion << ": " << ignoriert
                      << " Protokoll-ID(s) nach einem leeren [] nicht angewendet\n";
        if (!m)
            return ergebnis;
        bool alle = !ids.empty();
        for (const std::string& id : ids)
            alle = (aktion == "LOESCHEN" ? m->DeleteProtokoll(id) : m->SetProtokollTitel(id, titelID)) && alle;
        const bool zurueck = m->CommitWorkingCopy();
        if (aktion == "LOESCHEN")
            (void)WriteProtNrnDatei(*m, ordner.runtime);
        ergebnis.ergebnis = ergebnisVon(alle && zurueck);
        return ergebnis;
    }

    // An action of a later release: nothing to apply, but the list is brought up to date.
    ergebnis.gelesen = true;
    return ergebnis;
}

void WriteBezugsdateien(const std::vector<CMassnahme*>& massnahmen, const fs::path& runtimeOrdner)
{
    for (const CMassnahme* m : massnahmen) {
        const std::string name = "[" + m->GetDateiname() + "]";
        (void)m->WriteBezugsdatei(1, (runtimeOrdner / ("bezugsProctor." + name)).string());
        (void)m->WriteBezugsdatei(5, (runtimeOrdner / ("bezugsPlattendruck." + name)).string());
    }
}

} // namespace measures
