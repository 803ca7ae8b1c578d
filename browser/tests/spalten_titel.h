#pragma once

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
            "Schicht/H\xf6he",
            "Lage zur Achse",
            "Bodenart",
            "Bodenherkunft",
            "Bodenzustand",
            "",
            "Protokoll-Nr.",
            "Pr\xfc"
            "fdatum",
            "von",
            "bis",
            "Pr\xfc"
            "fer",
            "Bearbeiter",
            "",
            ""};
}

} // namespace browser::testing
