#pragma once

#include "browser/uebersicht_lock.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ipc/message_window.h"
#include "platform/ui/dialog.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The main window of the browser: frames the view, announces the browser in the shared lock
// folder for as long as it exists, and carries its messages to the overview and the editors.
namespace browser::ui {

class CVersucheApp;
class CVersucheView;

inline constexpr const char* kLorNichtGefunden = cp1252<"Unable to find \"Lor Maßnahmenübersicht\"">;

class CMainFrame : public QMainWindow {
public:
    // Writes the browser's lock file.
    explicit CMainFrame(CVersucheApp& app);
    // Deletes it.
    ~CMainFrame() override;

    // Status bar, the view and the window's message endpoint; false when the view's form cannot
    // be created.
    bool Create();

    void WriteUebersichtLock(bool schreiben);
    // The end the session orders (logout, shutdown, the display gone): without a question and
    // whatever editors still run (they are ended alike): nobody reaches the browser any more, its
    // lists' layouts are kept for the next start and its lock is released.
    void BeendenOhneFrage();
    const std::string& GetLockDatei() const { return m_lock.pfad; }

    // lor's answer; nothing (after the message) when lor is not running or the send failed.
    std::optional<int> SendProtokollAktion(const std::string& text);
    void SendInDenVordergrund(const std::string& protokollID);
    void SendUnbedingtesSchliessen(const std::string& text);
    // Offers the editors opened from this browser for closing; true when the browser may close.
    bool CloseProtokolle();
    // A received text; the result goes back to the sender.
    int OnCopyData(const std::string& text);

    // Menu commands: the frame's own (about box, end), else the view's. A command is enabled
    // exactly when one of them has a handler for it.
    void OnCommand(int id);
    bool IsCommandEnabled(int id) const;

    // The window title, as the other programs find the window by it.
    void SetTitel(const std::string& titel);
    std::string GetTitel() const;
    CVersucheView* GetView() const { return m_view.get(); }
    platform::MessageWindow* GetMessageWindow() const { return m_fenster.get(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    CVersucheApp& m_app;
    std::unique_ptr<CVersucheView> m_view;
    std::unique_ptr<platform::MessageWindow> m_fenster;
    UebersichtLock m_lock;
    std::string m_titel;
    std::map<int, std::function<void()>> m_befehle;
};

// The choice of the editors to close: one row per protocol lock line, ticked rows are kept.
class CProtokolleSchliessenDlg : public platform::Dialog {
public:
    CProtokolleSchliessenDlg() : platform::Dialog(144) {}
    std::vector<std::string> m_zeilen;

protected:
    void onInitDialog() override;
    void onOK() override;
};

} // namespace browser::ui
