#pragma once

#include "browser/protokolle.h"
#include "common/dib.h"
#include "common/versuchsarten.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/registry_store.h"
#include "platform/paint/printing.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The protocol browser lor1 as an application: checks its start, reads the hand-over file into
// the measure's protocol list, loads logo, catalogue and signature and opens the main window.
namespace platform {
class MessageWindow;
}

namespace browser::ui {

class CMainFrame;
class CVersucheView;

// The program's title, the caption of its message boxes and its profile name.
inline constexpr const char* kAnwendungsTitel = cp1252<"Lor Protokollübersicht">;

inline constexpr const char* kStartFehler =
    cp1252<"FEHLER:\nDas Protokollübersichtsprogramm kann nur aus der Maßnahmenübersicht\nheraus gestartet werden!">;

// Where the start looks: the program folder (logo, "datapfad.dat") and the user's settings.
struct StartUmgebung {
    std::filesystem::path programmOrdner;
    platform::RegistryStore profil = platform::RegistryStore::currentUser();
};

class CVersucheApp {
public:
    explicit CVersucheApp(StartUmgebung umgebung);
    ~CVersucheApp();
    CVersucheApp(const CVersucheApp&) = delete;
    CVersucheApp& operator=(const CVersucheApp&) = delete;

    // args: the command-line arguments after the program. False ends the program before any
    // window is shown.
    bool InitInstance(const std::vector<std::string>& args);
    // The end the session orders: see CMainFrame::BeendenOhneFrage.
    void BeendenOhneFrage();

    bool LoadMassnahmenUnterschrift();
    void OnAppAbout();
    // Orientation of the program's printer settings for the next print job.
    void SetQuerformat(bool querformat);
    platform::PrinterDefaults& Druckervorgaben() { return m_drucker; }

    common::CVersuchsarten& Versuchsarten() { return m_versuchsarten; }
    const std::string& GetUebersichtID() const { return m_uebersichtID; }
    CProtokolle& Protokolle() { return m_protokolle; }
    CVersucheView* GetView() const { return m_view; }
    void SetView(CVersucheView* view) { m_view = view; }
    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    const platform::RegistryStore& Profil() const { return m_umgebung.profil; }
    const common::CDib& Firmenlogo() const { return m_logo; }
    const common::CDib& Unterschrift() const { return m_unterschrift; }
    // The signature file's line: the bitmap path, then the printers it is printed on, each after "¿".
    const std::string& UnterschriftZeile() const { return m_unterschriftZeile; }

private:
    StartUmgebung m_umgebung;
    common::CDib m_logo;
    common::CDib m_unterschrift;
    std::string m_unterschriftZeile;
    common::CVersuchsarten m_versuchsarten;
    std::string m_uebersichtID;
    CProtokolle m_protokolle;
    CVersucheView* m_view = nullptr;
    platform::PrinterDefaults m_drucker;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<platform::MessageWindow> m_testDriver; // first to go
};

} // namespace browser::ui
