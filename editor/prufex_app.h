#pragma once

#include "common/caption_table.h"
#include "common/dib.h"
#include "common/sperrdatei.h"
#include "common/system_helpers.h"
#include "common/versuchsarten.h"
#include "platform/core/registry_store.h"
#include "platform/paint/printing.h"
#include "testobjects/virt_versuch.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The protocol editor lor2 as an application: reads the hand-over file that the browser wrote
// into the runtime folder, creates the test object of the protocol's test type, marks the
// protocol as open by its lock file and opens the main window. Everything the rest of the
// editor needs to know of the protocol's measure lives here. Texts are Windows-1252.
namespace platform {
class MessageWindow;
}

namespace editor {

class CMainFrame;

inline constexpr const char* kAnwendungsTitel = "Lor Protokoll";
inline constexpr const char* kSetDocFehler = "m_xml.SetDoc() fehlgeschlagen";
inline constexpr const char* kVersuchsartenProblem = "Versuchsarten Problem";
inline constexpr const char* kNeuanlage = "NEUANLAGE";
inline constexpr const char* kAendern = "AENDERN";
inline constexpr const char* kProtokollInBearbeitung =
    "Das Protokoll wird bereits in einem anderen Protokollprogramm bearbeitet.";

// Where the start looks: the program folder (logo, "datapfad.dat", clipboard folder) and the
// user's settings.
struct StartUmgebung {
    std::filesystem::path programmOrdner;
    platform::RegistryStore profil = platform::RegistryStore::currentUser();
};

using common::GetMassnahmeDateiname;

class CPrufexApp {
public:
    explicit CPrufexApp(StartUmgebung umgebung);
    ~CPrufexApp();
    CPrufexApp(const CPrufexApp&) = delete;
    CPrufexApp& operator=(const CPrufexApp&) = delete;

    // befehlszeile: the whole command line behind the program. False ends the program before
    // any window is shown (the lock is then gone again).
    bool InitInstance(const std::string& befehlszeile);
    int ExitInstance();
    // The end the session orders (logout, shutdown, the display gone), as when the computer is
    // switched off: nothing is saved and nothing asked; nobody reaches the editor any more and
    // the protocol lock is released.
    void BeendenOhneFrage();

    bool ReadProtokoll4Protokollprogramm();
    // Builds the test object from a protocol text for the hand-over's test type.
    bool LadeVersuch(const std::string& protokoll);
    // Takes the protocol lock at the start. A new protocol reserves its identifier: when the name
    // is taken the identifier moves on to the next second. An opened protocol that another
    // editor (here or on another workstation) has open is refused: this workstation's editor is
    // brought to the front, another's holder is named; a lock whose editor has gone is taken over.
    bool NimmProtokollLock();
    // Writes the lock line anew (number or title changed) through the held lock of that
    // identifier; for another identifier reserves its lock exclusively.
    bool WriteProtokollLock(const std::string& id);
    // Gives up the lock of that identifier when this editor holds it; never removes another's.
    void DeleteProtokollLock(const std::string& id);
    // Another editor took the lock of the protocol over from this one (it counted this editor as
    // gone while it was not touched, for instance while the share was away): that holder; nothing
    // while this editor still holds it, holds none, or the lock file is gone.
    std::optional<common::SperrInhaber> ProtokollLockUebernommen() const;
    // Gives the protocol a new identifier, the first free second from now (and not before ab),
    // and moves the lock there: save as new, and a new protocol whose identifier was taken. The
    // error when no new lock could be made (a full or write-protected data folder).
    platform::Result<void> ReserviereNeueID(const std::string& ab = {});
    bool LoadMassnahmeUnterschrift();
    void OnAppAbout();

    testobjects::CVirtVersuch* Versuch() const { return m_pVersuch.get(); }
    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    const std::filesystem::path& ProgrammOrdner() const { return m_umgebung.programmOrdner; }
    // The user's settings; the program keeps its own values under kAnwendungsTitel.
    const platform::RegistryStore& Profil() const { return m_umgebung.profil; }
    std::filesystem::path LockDatei(const std::string& id) const;
    const common::CDib& Firmenlogo() const { return m_logo; }
    const common::CDib& Unterschrift() const { return m_unterschrift; }
    const std::string& UnterschriftZeile() const { return m_unterschriftZeile; }
    const common::CCaptionTable& Captions() const { return m_captions; }
    platform::PrinterDefaults& Druckervorgaben() { return m_drucker; }

    // The hand-over values under their XML names.
    std::string pruefart_ID;
    int pruefart_VER = 0;
    std::string aktion;
    std::string massnahme_ID;
    std::string massnahme_bezeichnung;
    std::string massnahme_pfad;
    std::string massnahme_dateiname;
    std::string massnahme_dateipfad;
    std::string massnahme_baum;
    std::string massnahme_protNrPraefix;
    std::string massnahme_auftraggeber;
    std::string massnahme_fusstext;
    std::string massnahme_unterschrift;
    std::string protokolluebersichtID;

    std::string m_strBefehlszeile;
    // General item 1.8 as last loaded or saved.
    std::string m_strProtokollNr;
    // Captions of the view's buttons 201 to 204 for pages 1, 2 and 3.
    std::array<std::string, 12> Buttonbeschriftung;

private:
    void SetButtonbeschriftungen(int pruefart);
    common::SperrRuns LockRuns(const std::string& id) const;
    // The protocol is held by an editor of this workstation: it is brought to the front. False
    // when it could not be reached (an editor of this name on another machine).
    bool EigenenEditorNachVorn(const common::SperrInhaber& inhaber, const std::string& id);
    // An opened protocol, once its lock is held: loaded again when the measure file holds
    // another state of it than the hand-over.
    bool LadeGespeichertenStand();

    StartUmgebung m_umgebung;
    std::unique_ptr<testobjects::CVirtVersuch> m_pVersuch;
    common::CDib m_logo;
    common::CDib m_unterschrift;
    std::string m_unterschriftZeile;
    common::CCaptionTable m_captions;
    common::CVersuchsarten m_versuchsarten;
    platform::PrinterDefaults m_drucker;
    std::unique_ptr<CMainFrame> m_frame;
    // The lock of the protocol (p/<identifier>) while this editor holds it.
    common::Sperrdatei m_sperre;
    std::string m_sperrID;
    // The protocol text the test object was read from.
    std::string m_protokollText;
    bool m_beendet = false;
    std::unique_ptr<platform::MessageWindow> m_testDriver; // first to go
};

} // namespace editor
