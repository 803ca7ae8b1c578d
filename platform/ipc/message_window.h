#pragma once

#include "platform/core/result.h"
#include "platform/ipc/window_directory.h"

#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace platform {

// A top-level window as the other programs see it: registered in the window directory under
// its class name and title (Windows-1252), reachable through its own local socket. The window
// layer (or a test) creates one per top-level window; it knows nothing of widgets.
//
// Texts arrive on the Qt event loop of the owning thread, also while that thread waits in a
// send of its own or in a modal dialog, as sent window messages do.
class MessageWindow {
public:
    // Gets the received bytes exactly as sent; its result goes back to the sender.
    using TextHandler = std::function<int(const std::string& bytes)>;
    // Asked to restore the window and bring it to the front.
    using FrontHandler = std::function<void()>;

    MessageWindow(std::string className, std::string title, WindowDirectory directory = WindowDirectory());
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    void setTextHandler(TextHandler handler) { m_textHandler = std::move(handler); }
    void setFrontHandler(FrontHandler handler) { m_frontHandler = std::move(handler); }

    // Starts listening and registers the window, on top of the window order.
    Result<void> open();
    // Unregisters; later sends to it fail. Also done by the destructor.
    void close();
    bool isOpen() const;

    const std::string& id() const { return m_id; }
    const std::string& className() const { return m_record.className; }
    const std::string& title() const { return m_record.title; }

    // The title changed: others find the window by the new one.
    Result<void> setTitle(std::string title);
    // The window was activated: it moves to the top of the window order.
    Result<void> activated();

private:
    void acceptConnections();
    struct Connection;
    void serve(QLocalSocket* socket, const std::shared_ptr<Connection>& connection);
    Result<void> writeRecord();

    std::string m_id;
    WindowRecord m_record;
    WindowDirectory m_directory;
    std::unique_ptr<QLocalServer> m_server;
    TextHandler m_textHandler;
    FrontHandler m_frontHandler;
    // Connections being served outlive a window closed from inside a handler; they check this.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace platform
