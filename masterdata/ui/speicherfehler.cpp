/*
 * Builds and shows the message boxes for a list file that could not be opened or saved.
 * MeldeNichtGespeichert picks the wording from the error code: a list changed meanwhile gets a
 * fixed text, other errors get their reason and what becomes of the change.
 */
#include "masterdata/ui/speicherfehler.h"

#include "common/system_helpers.h"
#include "masterdata/stammdaten_liste.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"

namespace masterdata::ui {

std::string ListeInzwischenGeaendert(const std::string& name)
{
    return "Die Liste \"" + name +
           cp1252<"\" wurde inzwischen von einem anderen Programm geändert.\nIhre Änderung wurde nicht "
                  "gespeichert; die Liste wird neu eingelesen.">;
}

// With Verworfen the last sentence says that the change was not taken over; otherwise it says the
// changes are still unsaved and can be tried again, so folge has to match what the caller does
// next.
std::string ListeNichtGespeichert(const std::string& name, const std::string& grund, NichtGespeichert folge)
{
    return "Die Liste \"" + name + "\" konnte nicht gespeichert werden!\n" + grund +
           (folge == NichtGespeichert::Verworfen
                ? cp1252<"\nIhre Änderung wurde nicht übernommen.">
                : cp1252<"\nDie Änderungen sind noch nicht gesichert; versuchen Sie es später nochmal.">);
}

void MeldeNichtGespeichert(QWidget* parent, const std::filesystem::path& datei, const platform::Error& fehler,
                           NichtGespeichert folge)
{
    const std::string name = datei.filename().string();
    // Why, so that the user knows what to do about it (a full disk, missing rights).
    const std::string grund = fehler.code == kListeUngelesen
                                  ? std::string(cp1252<"Sie konnte beim Öffnen nicht gelesen werden.">)
                                  : common::FehlerGrund(fehler);
    // For kListeGeaendert neither grund nor folge reaches the user, because that message announces
    // a new read of the list instead.
    const std::string text =
        fehler.code == kListeGeaendert ? ListeInzwischenGeaendert(name) : ListeNichtGespeichert(name, grund, folge);
    platform::messageBox(parent, text, "Speichern fehlgeschlagen", platform::MB_OK | platform::MB_ICONERROR);
}

void MeldeNichtGeoeffnet(QWidget* parent, const std::string& name, const std::string& titel, bool ausrufezeichen)
{
    platform::messageBox(parent, common::DateiNichtGeoeffnet(name) + (ausrufezeichen ? "!" : ""), titel,
                         platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace masterdata::ui
