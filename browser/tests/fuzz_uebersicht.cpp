// Hand-over texts of any shape: reading them must never crash or read out of bounds.
#include "browser/protokolle.h"
#include "browser/titel_verwaltung.h"
#include "platform/xml/xml_document.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::XmlDocument xml;
    if (xml.setDoc(text)) {
        // The measure file named in the text is opened for reading; a fuzz input may name any
        // file of the machine (a device or a pipe would block), so only plain relative names
        // of the build folder get that far.
        platform::XmlDocument probe(xml);
        probe.resetPos();
        if (probe.findElem("protokolle4uebersicht") && probe.findChildElem("massnahme_dateipfad")) {
            const std::string pfad = probe.getChildData();
            if (pfad.find('/') != std::string::npos || pfad.find("..") != std::string::npos)
                return 0;
        }
        browser::CProtokolle liste;
        (void)liste.ParseUebersicht(xml);
        (void)liste.GetErstenGewaehltenTitel();
        for (const std::string& eintrag : liste.GetTitelListe())
            (void)liste.GetTitelPfad(eintrag.substr(0, eintrag.find('|')));
    }
    browser::CTitelVerwaltung verwaltung;
    (void)verwaltung.ParseTitelListe(text);
    return 0;
}
