#pragma once

#include "common/sperrdatei.h"
#include "measures/massnahmen_liste.h"
#include "platform/ipc/message_window.h"
#include "platform/ipc/window_directory.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The main window of the overview program: holds the main lock of this workstation while it
// runs, refuses to close while protocol overviews or editors of this desktop are open, and
// receives the texts the other programs send.
namespace measures::ui {

// The question before the end when the changes of the named measures were written nowhere (the
// names as shown, quoted and joined in the order given).
std::string BeendenTrotzVerlustFrage(const std::vector<std::string>& namen);

class CMassnahmenView;

class CMainFrame : public QMainWindow {
public:
    // lockOrdner: where the main lock lives; computer and user name it.
    CMainFrame(std::string lockOrdner, std::string computer, std::string user,
               platform::WindowDirectory directory = platform::WindowDirectory());
    ~CMainFrame() override;

    void setView(CMassnahmenView* view);
    // Sizes the window so that the form fits it whole (menu and status bar besides).
    void GroesseNachForm();
    CMassnahmenView* view() const { return m_view; }
    const std::string& hauptsperre() const { return m_hauptsperre; }
    platform::MessageWindow& messageWindow() { return *m_window; }

    // Menu commands: the frame's own (the about box), else the view's. A command is enabled
    // exactly when one of them has a handler for it.
    void command(int id);
    bool IsCommandEnabled(int id) const;
    void OnAppAbout();

    // The end the session orders (logout, shutdown, the display gone): as a close, without the
    // guard against running browsers and editors (they are ended alike) and without a question:
    // the measures are written, the list's state kept for the next start, the main lock released.
    // What could not be written is named on standard error.
    void BeendenOhneFrage();
    // The close guard; true when the window may close and closed.
    bool CheckProgrammeGeschlossen();
    // A received text: the bare control text brings the window to the front; anything else is a
    // protocol action for the view, forwarded to every protocol overview when it was applied. The
    // result goes back to the sender (common::ProtokollAktionErgebnis).
    int OnCopyData(const std::string& text);
    // Command 32829: the choice of the measures shown; effective from the next start.
    void OnEinAusblenden();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Before the end, with what could not be written: where changes could be kept nowhere, asks
    // whether to end all the same. True to end.
    bool BeendenTrotzVerlust(const std::vector<CMassnahmenListe::NichtGeschrieben>& nichtGeschrieben);

    std::string m_hauptsperre;
    common::Sperrdatei m_hauptsperreDatei;
    std::map<int, std::function<void()>> m_befehle;
    platform::WindowDirectory m_directory;
    std::unique_ptr<platform::MessageWindow> m_window;
    CMassnahmenView* m_view = nullptr;
    bool m_schliessenErlaubt = false;
};

} // namespace measures::ui
