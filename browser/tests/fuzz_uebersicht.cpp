// Hand-over texts of any shape: reading them and working on the titles they name must never
// crash or read out of bounds.
#include "browser/protokolle.h"
#include "browser/titel_verwaltung.h"
#include "common/massnahmen_uebergabe.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto uebergabe = common::ParseMassnahmenUebergabe(text);
    if (uebergabe) {
        // The measure file a hand-over names is not opened here: no file system work per input.
        common::MassnahmenUebergabe u = std::move(uebergabe).value();
        u.infos.massnahme_dateipfad.clear();
        browser::CProtokolle liste;
        (void)liste.Uebernehme(u); // fails at the missing measure file, after the titles
        (void)liste.GetErstenGewaehltenTitel();
        for (const std::string& eintrag : liste.GetTitelListe())
            (void)liste.GetTitelPfad(eintrag.substr(0, eintrag.find('|')));
    }
    browser::CTitelVerwaltung verwaltung;
    (void)verwaltung.ParseTitelListe(text);
    return 0;
}
