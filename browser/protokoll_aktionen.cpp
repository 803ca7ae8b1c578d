#include "browser/protokoll_aktionen.h"

#include "browser/protokoll_uebergabe.h"
#include "common/pruefarten.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"
#include "platform/xml/xml_document.h"

namespace browser {

std::optional<EmpfangeneAktion> ParseProtokollAktion(std::string_view text)
{
    platform::XmlDocument xml;
    if (!xml.setDoc(text) || !xml.findElem("protokoll_aktion") || !xml.findChildElem("massnahme_ID"))
        return std::nullopt;
    EmpfangeneAktion aktion;
    aktion.massnahmeID = xml.getChildData();
    if (!xml.findChildElem("aktion"))
        return std::nullopt;
    aktion.aktion = xml.getChildData();
    if (aktion.aktion == kAktionNeuanlage || aktion.aktion == kAktionAendern) {
        if (xml.findChildElem("protokoll"))
            aktion.protokoll = xml.getChildSubDoc();
    } else if (aktion.aktion == "LOESCHEN") {
        if (xml.findChildElem("protokoll_IDs"))
            aktion.ids = GetKlammerIDs(xml.getChildData());
    } else if (aktion.aktion == "VERSCHIEBEN") {
        if (xml.findChildElem("titel_ID")) {
            aktion.titelID = xml.getChildData();
            if (xml.findChildElem("protokoll_IDs"))
                aktion.ids = GetKlammerIDs(xml.getChildData());
        }
    }
    return aktion;
}

std::vector<std::string> GetKlammerIDs(std::string_view run)
{
    // In one pass: a deletion may name a great many protocols.
    std::vector<std::string> ids;
    for (std::string& id : common::GetFelder(run, '[', ']')) {
        if (id.empty())
            break;
        ids.push_back(std::move(id));
    }
    return ids;
}

std::string BuildVerschiebenAktion(const std::string& massnahmeID, const std::string& titelID,
                                   const std::vector<std::string>& ids)
{
    std::string run;
    for (const std::string& id : ids)
        run += "[" + id + "]";
    platform::XmlDocument xml;
    xml.addElem("protokoll_aktion");
    xml.setAttrib("version", "0.0.1");
    xml.addChildElem("massnahme_ID", massnahmeID);
    xml.addChildElem("aktion", "VERSCHIEBEN");
    xml.addChildElem("titel_ID", titelID);
    xml.addChildElem("protokoll_IDs", run);
    return std::string(kXmlDeklaration) + xml.getDoc();
}

bool IstGueltigeVersuchsartZeile(std::string_view zeile)
{
    if (common::CountTokens(zeile, '|') != 7)
        return false;
    const std::string id = common::GetToken(zeile, '|', 0);
    const std::string variante = common::GetToken(zeile, '|', 4);
    auto nurZiffern = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!nurZiffern(id) || id.size() != 4 || !nurZiffern(variante))
        return false;
    return common::FindPruefart(common::PruefartNummer(id)) != nullptr;
}

std::vector<std::string> LeseZusatzVersuchsarten(const std::filesystem::path& datei)
{
    std::vector<std::string> zeilen;
    auto gelesen = platform::readTextLines(datei);
    if (!gelesen)
        return zeilen;
    for (const std::string& line : gelesen.value()) {
        // Only a closed first pair of brackets holds a row.
        const auto auf = line.find('[');
        if (auf == std::string::npos)
            continue;
        const auto zu = line.find(']', auf + 1);
        if (zu == std::string::npos)
            continue;
        std::string zeile = line.substr(auf + 1, zu - auf - 1);
        if (IstGueltigeVersuchsartZeile(zeile))
            zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

std::vector<std::string> NeuesProtokollZeilen(const common::CVersuchsarten& katalog,
                                              const std::filesystem::path& zusatzDatei)
{
    common::CVersuchsarten auswahl = katalog;
    std::vector<std::string> zeilen;
    for (int i = 0; i < katalog.GetCount(); ++i) {
        const std::string variante = katalog.GetVarianteAt(i);
        // The identifier is the catalogue's own row: the choice always finds it.
        (void)auswahl.Select(katalog.GetIdAt(i), common::leadingInt(variante));
        zeilen.push_back(katalog.GetIdAt(i) + "|" + katalog.GetKuerzelAt(i) + "|" + auswahl.GetName() + "|" +
                         katalog.GetTitelAt(i) + "|" + variante + "|" + katalog.GetVariantenNameAt(i) + "|" +
                         katalog.GetDruckTitelAt(i));
    }
    for (std::string& z : LeseZusatzVersuchsarten(zusatzDatei))
        zeilen.push_back(std::move(z));
    return zeilen;
}

} // namespace browser
