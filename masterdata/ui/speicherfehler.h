#pragma once

#include "platform/core/result.h"

#include <filesystem>
#include <string>

class QWidget;

// The messages of the master-data editors when a list file cannot be read or written.
namespace masterdata::ui {

// What became of the change that could not be saved.
enum class NichtGespeichert {
    Verworfen,   // the list stays as it is in the file; the change is gone
    BleibtOffen, // the editor stays open with the changes, to try again or to cancel
};

// What a save of an editor's list came to: written; not written because another program saved
// the list meanwhile, which was read again and is shown (the change may be tried on it); not
// written (the change may be tried again); or not written and the change is gone.
enum class Gespeichert { Ja, NeuGelesen, Fehlgeschlagen, Verworfen };

// Tells the user that the list was not saved (another program changed it meanwhile, or it could
// not be written), with the error icon.
void MeldeNichtGespeichert(QWidget* parent, const std::filesystem::path& datei, const platform::Error& fehler,
                           NichtGespeichert folge);

// "Die Liste "<name>" konnte nicht gespeichert werden!", why, and what became of the change.
std::string ListeNichtGespeichert(const std::string& name, const std::string& grund, NichtGespeichert folge);
// "Die Liste "<name>" wurde inzwischen von einem anderen Programm geändert." and that the list is
// read again: the refusal to write over another program's save.
std::string ListeInzwischenGeaendert(const std::string& name);

// " Die Datei "<name>" konnte nicht geöffnet werden!" with the given caption and the error icon.
void MeldeNichtGeoeffnet(QWidget* parent, const std::string& name, const std::string& titel,
                         bool ausrufezeichen = true);

} // namespace masterdata::ui
