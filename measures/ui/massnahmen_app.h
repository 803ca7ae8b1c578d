#pragma once

#include "common/pfade.h"
#include "common/ui/single_instance.h"
#include "common/versuchsarten.h"
#include "platform/core/registry_store.h"
#include "platform/ipc/window_directory.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

// The application of the overview program: the start-up checks in their order, then the main
// window with its form.
namespace platform {
class MessageWindow;
}

namespace measures::ui {

// The refusal to start without the data folder: its caption, and its text with the folder's name
// (Windows-1252) as it is shown.
inline constexpr const char* kKeinZugriffTitel = "Kein Zugriff auf Daten-Ordner";
std::string KeinZugriffAufDatenOrdner(const std::string& ordner);
// The refusal to start when the list of hidden measures cannot be read: the list's path as shown
// and the reason.
std::string AusgeblendeteNichtGelesen(const std::string& pfad, const std::string& grund);

class CMainFrame;
class CMassnahmenView;

class CMassnahmenApp {
public:
    // The program folder (the data folder comes from its "datapfad.dat" or is its "data").
    explicit CMassnahmenApp(std::filesystem::path programmOrdner,
                            platform::RegistryStore store = platform::RegistryStore::currentUser(),
                            platform::WindowDirectory directory = platform::WindowDirectory());
    ~CMassnahmenApp();

    // True when the program runs; false ends it (any message has been shown).
    bool InitInstance();
    // The end the session orders: see CMainFrame::BeendenOhneFrage.
    void BeendenOhneFrage();
    CMainFrame* frame() const { return m_frame.get(); }
    CMassnahmenView* view() const { return m_view; }
    const common::CPfade& pfade() const { return m_pfade; }
    const std::set<std::string>& ausgeblendet() const { return m_ausgeblendet; }

private:
    std::filesystem::path m_programmOrdner;
    platform::RegistryStore m_store;
    platform::WindowDirectory m_directory;
    common::ui::CSingleInstance m_guard;
    common::CPfade m_pfade;
    common::CVersuchsarten m_versuchsarten;
    std::set<std::string> m_ausgeblendet;
    std::unique_ptr<CMainFrame> m_frame;
    CMassnahmenView* m_view = nullptr;
    std::unique_ptr<platform::MessageWindow> m_testDriver; // first to go
};

} // namespace measures::ui
