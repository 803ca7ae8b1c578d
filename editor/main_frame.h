#pragma once

#include "platform/core/cp1252_literal.h"
#include "platform/ipc/message_window.h"
#include "platform/resources/rc_script.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The editor's main window: frames the view, sends the protocol actions to the main program,
// answers the control texts of the browser and the window switchers, and guards closing with
// the view's save question.
namespace editor {

class CPrufexApp;
class CPrufexView;

inline constexpr const char* kLorNichtGefunden =
    cp1252<"Unable to find \"Lor 2011.n\" Hauptprogramm (Maßnahmenübersicht)">;
inline constexpr int kSchliessenTimer = 33;
inline constexpr int kSchliessenMillis = 500;

// Menu 128 as this editor shows it: without the clipboard folder the two clipboard commands and
// their separator go; the device imports stay only for the static plate load test (1005),
// whose placeholder goes instead; the commands a test type does not serve are greyed.
platform::RcMenu EditorMenu(const platform::RcMenu& menu, bool zwischenablageOrdner, int pruefart);

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(CPrufexApp& app);
    ~CMainFrame() override;

    // Menu, view (whose initial update builds the pages) and the window's message endpoint.
    bool Create();

    // Sends the text to the main program. Its answer; nothing when it was not found (the user
    // is told) or could not be reached.
    std::optional<int> SendProtokollAktion(const std::string& text);
    int OnCopyData(const std::string& text);
    // Menu commands. A command is enabled exactly when it has a handler here and, where it has
    // one, its condition holds (the clipboard and the device imports need the type's pages).
    void OnCommand(int id);
    bool IsCommandEnabled(int id) const;

    void SetTitel(const std::string& titel);
    const std::string& GetTitel() const { return m_titel; }
    CPrufexView* GetView() const { return m_view.get(); }
    platform::MessageWindow* GetMessageWindow() const { return m_fenster.get(); }
    bool IsSchliessenAngefordert() const { return m_schliessenTimer.isActive(); }
    // The forced close: no further question.
    void OnTimer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Befehl {
        std::function<void()> ausfuehren;
        std::function<bool()> aktiv; // empty: always
    };

    CPrufexApp& m_app;
    std::map<int, Befehl> m_befehle;
    std::unique_ptr<CPrufexView> m_view;
    std::unique_ptr<platform::MessageWindow> m_fenster;
    std::string m_titel;
    QTimer m_schliessenTimer;
    bool m_ohneFrage = false;
};

} // namespace editor
