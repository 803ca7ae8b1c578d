#include "masterdata/ui/speicherfehler.h"

#include "common/system_helpers.h"
#include "masterdata/stammdaten_liste.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"

namespace masterdata::ui {

void MeldeNichtGespeichert(QWidget* parent, const std::filesystem::path& datei, const platform::Error& fehler,
                           NichtGespeichert folge)
{
    const std::string name = datei.filename().string();
    // Why, so that the user knows what to do about it (a full disk, missing rights).
    const std::string grund = fehler.code == kListeUngelesen ? std::string("Sie konnte beim \xd6"
                                                                           "ffnen nicht gelesen werden.")
                                                             : common::FehlerGrund(fehler);
    std::string text;
    if (fehler.code == kListeGeaendert)
        text = "Die Liste \"" + name +
               "\" wurde inzwischen von einem anderen Programm ge\xe4ndert.\nIhre \xc4nderung wurde nicht "
               "gespeichert; die Liste wird neu eingelesen.";
    else if (folge == NichtGespeichert::Verworfen)
        text = "Die Liste \"" + name + "\" konnte nicht gespeichert werden!\n" + grund +
               "\nIhre \xc4nderung wurde nicht \xfc"
               "bernommen.";
    else
        text = "Die Liste \"" + name + "\" konnte nicht gespeichert werden!\n" + grund +
               "\nDie \xc4nderungen sind noch nicht gesichert; versuchen Sie "
               "es sp\xe4ter nochmal.";
    platform::messageBox(parent, text, "Speichern fehlgeschlagen", platform::MB_OK | platform::MB_ICONERROR);
}

void MeldeNichtGeoeffnet(QWidget* parent, const std::string& name, const std::string& titel, bool ausrufezeichen)
{
    platform::messageBox(
        parent, " Die Datei \"" + name + "\" konnte nicht ge\xf6" + "ffnet werden" + (ausrufezeichen ? "!" : ""), titel,
        platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace masterdata::ui
