#pragma once

#include "platform/core/cp1252_literal.h"

#include <string>
#include <vector>

namespace browser::testing {

// The captions of the columns that the protocol list, its filter dialog and the import list
// share, as the user reads them: the title, the items of the general data from the section to
// the editor (one of them without a caption) and two columns without one.
inline std::vector<std::string> gemeinsameSpaltenTitel()
{
    return {"Titel",
            "Bereich/Bauabschnitt",
            "Station/Profil",
            cp1252<"Schicht/Höhe">,
            "Lage zur Achse",
            "Bodenart",
            "Bodenherkunft",
            "Bodenzustand",
            "",
            "Protokoll-Nr.",
            cp1252<"Prüfdatum">,
            "von",
            "bis",
            cp1252<"Prüfer">,
            "Bearbeiter",
            "",
            ""};
}

} // namespace browser::testing
