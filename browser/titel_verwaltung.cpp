#include "browser/titel_verwaltung.h"

#include "common/text_helpers.h"
#include "platform/xml/xml_document.h"

#include <cstdlib>
#include <vector>

namespace browser {

bool CTitelVerwaltung::ParseTitelListe(const std::string& titelListe)
{
    platform::XmlDocument xml;
    if (!xml.setDoc(titelListe) || !xml.findElem("titel_liste"))
        return false;
    std::vector<std::string> stapel;
    int vorherigeTiefe = 0;
    while (xml.findChildElem("titel")) {
        const std::string eintrag = xml.getChildData();
        const std::string id = common::GetTokenStr(eintrag, "|", 0);
        const std::string name = common::GetTokenStr(eintrag, "|", 1);
        const int tiefe = static_cast<int>(std::strtol(common::GetTokenStr(eintrag, "|", 2).c_str(), nullptr, 10));
        if (vorherigeTiefe >= tiefe) {
            // A list that starts below depth 1 or skips a depth would ask for fewer than no
            // entries; the stack is then emptied.
            const long behalten = static_cast<long>(stapel.size()) + tiefe - vorherigeTiefe - 1;
            stapel.resize(behalten > 0 ? static_cast<std::size_t>(behalten) : 0);
        }
        stapel.push_back(name);
        vorherigeTiefe = tiefe;
        std::string pfad;
        for (const std::string& n : stapel)
            pfad += n + " -> ";
        while (!pfad.empty() && (pfad.back() == ' ' || pfad.back() == '-' || pfad.back() == '>'))
            pfad.pop_back();
        m_pfade[id] = pfad;
    }
    return true;
}

std::string CTitelVerwaltung::GetTitelPfad(const std::string& titelID) const
{
    const auto it = m_pfade.find(titelID);
    return it == m_pfade.end() ? std::string("(Fehler)") : it->second;
}

} // namespace browser
