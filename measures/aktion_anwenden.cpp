#include "measures/aktion_anwenden.h"

#include "common/protokoll.h"
#include "common/protokoll_aktion.h"
#include "common/text_helpers.h"
#include "measures/aktionslog.h"
#include "platform/core/files.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>

namespace measures {

namespace fs = std::filesystem;

namespace {

CMassnahme* findeMassnahme(const std::vector<CMassnahme*>& massnahmen, const std::string& id)
{
    for (CMassnahme* m : massnahmen)
        if (m && !id.empty() && m->GetMetadatumID() == id)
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

constexpr std::string_view kXmlDeklaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n";

int ergebnisVon(bool angewendet)
{
    return angewendet ? common::kAktionAngewendet : common::kAktionNichtAngewendet;
}

// A refusal for which the measure file could not be written says why.
int mitSchreibfehler(int ergebnis, const CMassnahme& m)
{
    if (ergebnis != common::kAktionNichtAngewendet || !m.LetzterSchreibfehler())
        return ergebnis;
    return common::SchreibfehlerAntwort(m.LetzterSchreibfehler()->code);
}

// The reference file of the Proctor tests (art 1) or of the plate load tests (art 5).
fs::path BezugsPfad(const CMassnahme& m, int art, const fs::path& runtimeOrdner)
{
    return runtimeOrdner / ((art == 1 ? "bezugsProctor.[" : "bezugsPlattendruck.[") + m.GetDateiname() + "]");
}

} // namespace

std::vector<std::string> ProtokollIDs(std::string_view text, int* ignoriert)
{
    std::vector<std::string> ids;
    int rest = 0;
    bool ende = false;
    for (std::string& id : common::GetFelder(text, '[', ']')) {
        if (id.empty())
            ende = true;
        else if (ende)
            ++rest;
        else
            ids.push_back(std::move(id));
    }
    if (ignoriert)
        *ignoriert = rest;
    return ids;
}

std::string BuildWeiterleitung(const std::string& massnahmeID, const std::string& aktion, const std::string& titelID,
                               const std::vector<std::string>& ids)
{
    std::string liste;
    for (const std::string& id : ids)
        liste += "[" + id + "]";
    platform::XmlDocument xml;
    xml.addElem("protokoll_aktion");
    xml.setAttrib("version", "0.0.1");
    xml.addChildElem("massnahme_ID", massnahmeID);
    xml.addChildElem("aktion", aktion);
    if (aktion == "VERSCHIEBEN")
        xml.addChildElem("titel_ID", titelID);
    xml.addChildElem("protokoll_IDs", liste);
    return std::string(kXmlDeklaration) + xml.getDoc();
}

AktionsErgebnis ApplyProtokollAktion(std::string_view text, const std::vector<CMassnahme*>& massnahmen,
                                     const AktionsOrdner& ordner, platform::RegistryStore& profil)
{
    AktionsErgebnis ergebnis;
    platform::XmlDocument xml;
    if (!xml.setDoc(text))
        return ergebnis;
    // The log is for looking back only; the action is applied all the same.
    (void)LogProtokollAktion(text, ordner.tmp, profil);

    std::string massnahmeID, aktion;
    if (!xml.findElem("protokoll_aktion") || !kindText(xml, "massnahme_ID", massnahmeID) ||
        !kindText(xml, "aktion", aktion))
        return ergebnis;
    CMassnahme* m = findeMassnahme(massnahmen, massnahmeID);
    ergebnis.massnahme = m;

    if (aktion == "AENDERN" || aktion == "NEUANLAGE") {
        if (!xml.findChildElem("protokoll"))
            return ergebnis;
        auto protokoll = std::make_unique<CProtokoll>();
        if (!protokoll->ReadXml(xml.getChildSubDoc()))
            return ergebnis;
        ergebnis.gelesen = true;
        if (!m)
            return ergebnis;
        if (aktion == "AENDERN") {
            bool nummerVergeben = false;
            ergebnis.ergebnis = ergebnisVon(m->ReplaceProtokoll(protokoll->GetID(), *protokoll, &nummerVergeben));
            if (nummerVergeben)
                ergebnis.ergebnis = common::kAktionNummerVergeben;
        } else {
            switch (m->NeuanlageAnwenden(std::move(protokoll))) {
            case NeuanlageErgebnis::Gespeichert:
                ergebnis.ergebnis = common::kAktionAngewendet;
                break;
            case NeuanlageErgebnis::IDVergeben:
                ergebnis.ergebnis = common::kAktionIDVergeben;
                break;
            case NeuanlageErgebnis::TitelFehlt:
                ergebnis.ergebnis = common::kAktionTitelFehlt;
                break;
            case NeuanlageErgebnis::NummerVergeben:
                ergebnis.ergebnis = common::kAktionNummerVergeben;
                break;
            case NeuanlageErgebnis::NichtGespeichert:
                ergebnis.ergebnis = common::kAktionNichtAngewendet;
                break;
            }
        }
        if (ergebnis.ergebnis == common::kAktionAngewendet)
            ergebnis.weiterleiten = std::string(text);
        else
            ergebnis.ergebnis = mitSchreibfehler(ergebnis.ergebnis, *m);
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
        if (!m || ids.empty())
            return ergebnis;
        const std::vector<std::string> vorher = ProtNrnEintraege(*m);
        bool titelFehlt = false;
        const auto angewendet =
            aktion == "LOESCHEN" ? m->LoescheProtokolle(ids) : m->VerschiebeProtokolle(ids, titelID, &titelFehlt);
        // A side file not written keeps its last numbers: a number it lacks is still refused when a protocol is
        // saved.
        if (aktion == "LOESCHEN")
            (void)WriteProtNrnDatei(*m, ordner.runtime, &vorher);
        if (titelFehlt)
            ergebnis.ergebnis = common::kAktionTitelFehlt;
        if (!angewendet || angewendet->empty()) {
            ergebnis.ergebnis = mitSchreibfehler(ergebnis.ergebnis, *m);
            return ergebnis;
        }
        // The protocol overviews learn exactly what the measure file now says.
        ergebnis.ergebnis = ergebnisVon(angewendet->size() == ids.size());
        ergebnis.weiterleiten = angewendet->size() == ids.size() && ignoriert == 0
                                    ? std::string(text)
                                    : BuildWeiterleitung(massnahmeID, aktion, titelID, *angewendet);
        return ergebnis;
    }

    // An action of a later release: nothing to apply, but the list is brought up to date.
    ergebnis.gelesen = true;
    return ergebnis;
}

namespace {

// The measure's two reference files, each written only when it changed.
void SchreibeBezugsdateien(const CMassnahme& m, const fs::path& runtimeOrdner)
{
    // A reference file not written keeps its last state until the measure's next change.
    (void)m.WriteBezugsdateien(
        {{1, BezugsPfad(m, 1, runtimeOrdner).string()}, {5, BezugsPfad(m, 5, runtimeOrdner).string()}});
}

} // namespace

void WriteBezugsdateien(const std::vector<CMassnahme*>& massnahmen, const fs::path& runtimeOrdner)
{
    for (const CMassnahme* m : massnahmen)
        SchreibeBezugsdateien(*m, runtimeOrdner);
}

void WriteSeitendateienNachAktion(const CMassnahme& massnahme, const fs::path& runtimeOrdner)
{
    SchreibeBezugsdateien(massnahme, runtimeOrdner);
    // Defaults not written keep their last state until the measure's next change; they only prefill the editors.
    (void)massnahme.WriteVorgabedatenDatei(VorgabedatenPfad(massnahme, runtimeOrdner).string());
}

void BeruehreSeitendateien(const std::vector<CMassnahme*>& massnahmen, const fs::path& runtimeOrdner)
{
    std::set<std::string> laeufe;
    for (const CMassnahme* m : massnahmen) {
        for (const fs::path& datei : {ProtNrnPfad(*m, runtimeOrdner), VorgabedatenPfad(*m, runtimeOrdner),
                                      BezugsPfad(*m, 1, runtimeOrdner), BezugsPfad(*m, 5, runtimeOrdner)})
            // Only keeps the file young for the clean-up of the runtime folder; a missing one is written with the
            // measure's next change.
            (void)platform::touchFile(datei);
        const std::string id = m->GetMetadatum("ID");
        if (const auto strich = id.rfind('_'); strich != std::string::npos)
            laeufe.insert(id.substr(0, strich));
    }
    // Only keeps the reservation young for the clean-up of the runtime folder.
    for (const std::string& lauf : laeufe)
        (void)platform::touchFile(runtimeOrdner / (lauf + std::string(kLaufEndung)));
}

} // namespace measures
