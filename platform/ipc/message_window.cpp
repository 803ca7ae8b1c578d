#include "platform/ipc/message_window.h"

#include "platform/core/system.h"
#include "platform/ipc/peer_credentials.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <atomic>

namespace platform {

namespace {

std::string newWindowId()
{
    static std::atomic<unsigned> counter{0};
    return "w" + std::to_string(currentProcessId()) + "-" + std::to_string(++counter);
}

QString socketName(const std::filesystem::path& path)
{
    return QFile::decodeName(path.c_str());
}

} // namespace

MessageWindow::MessageWindow(std::string className, std::string title, WindowDirectory directory)
    : m_id(newWindowId()), m_directory(std::move(directory))
{
    m_record.className = std::move(className);
    m_record.title = std::move(title);
}

MessageWindow::~MessageWindow()
{
    close();
}

bool MessageWindow::isOpen() const
{
    return m_server != nullptr;
}

Result<void> MessageWindow::open()
{
    if (m_server)
        return {};
    if (auto made = m_directory.ensureFolder(); !made)
        return made;

    const std::filesystem::path path = m_directory.socketPath(m_id);
    QLocalServer::removeServer(socketName(path)); // left behind by an ended process of the same id
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketName(path)))
        return makeError(static_cast<int>(server->serverError()),
                         "cannot listen: " + server->errorString().toStdString(), path.string());
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] { acceptConnections(); });
    m_server = std::move(server);

    // Listening comes first so that a registered window can always be reached.
    m_record.processId = currentProcessId();
    m_record.threadId = currentThreadId();
    m_record.processStart = processStartTime(m_record.processId);
    m_record.activation = nextActivationStamp();
    if (auto written = writeRecord(); !written) {
        close();
        return written;
    }
    return {};
}

void MessageWindow::close()
{
    if (!m_server)
        return;
    // Unregister before the socket goes, so that nobody finds a window that cannot answer.
    m_directory.remove(m_id);
    // Connections still in a handler further down the stack are deleted once it has returned.
    for (QLocalSocket* socket : m_server->findChildren<QLocalSocket*>()) {
        QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
        socket->setParent(nullptr);
        socket->deleteLater();
    }
    m_server->close();
    m_server.reset();
}

Result<void> MessageWindow::setTitle(std::string title)
{
    m_record.title = std::move(title);
    return m_server ? writeRecord() : Result<void>();
}

Result<void> MessageWindow::activated()
{
    m_record.activation = nextActivationStamp();
    return m_server ? writeRecord() : Result<void>();
}

Result<void> MessageWindow::writeRecord()
{
    return m_directory.write(m_id, m_record);
}

// State of one accepted connection; a sender puts one request on each, maybe in pieces.
struct MessageWindow::Connection {
    FrameReader reader;
    bool serving = false; // a handler for it is on the stack
    bool gone = false;    // the sender has closed it
};

void MessageWindow::acceptConnections()
{
    std::weak_ptr<bool> alive = m_alive;
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!peerAllowed(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto connection = std::make_shared<Connection>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, alive, socket, connection] {
            const QByteArray bytes = socket->readAll();
            connection->reader.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            if (connection->serving)
                return; // the running serve() takes it from the reader
            // Handlers run from the event loop, never inside the socket's own signal: one that
            // waits in a nested loop may see this socket closed and deleted meanwhile.
            QMetaObject::invokeMethod(
                socket,
                [this, alive, socket, connection] {
                    if (!alive.expired())
                        serve(socket, connection);
                },
                Qt::QueuedConnection);
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, connection] {
            connection->gone = true;
            if (!connection->serving)
                socket->deleteLater();
        });
    }
}

void MessageWindow::serve(QLocalSocket* socket, const std::shared_ptr<Connection>& connection)
{
    if (connection->serving)
        return;
    connection->serving = true;
    std::weak_ptr<bool> alive = m_alive;
    QPointer<QLocalSocket> guard(socket);
    bool misbehaved = false;
    while (auto frame = connection->reader.next()) {
        if (alive.expired())
            break; // the window was closed by an earlier handler
        int result = 0;
        if (frame->kind == FrameKind::Text) {
            TextHandler handler = m_textHandler; // may be replaced or destroyed while it runs
            result = handler ? handler(frame->payload) : 0;
        } else if (frame->kind == FrameKind::BringToFront) {
            FrontHandler handler = m_frontHandler;
            if (handler)
                handler();
            result = 1;
        } else {
            misbehaved = true; // only senders get results
            break;
        }
        if (!guard)
            return;
        if (!connection->gone) {
            guard->write(QByteArray::fromStdString(encodeResultFrame(result)));
            guard->flush();
        }
    }
    connection->serving = false;
    if (!guard)
        return;
    if (misbehaved || connection->reader.broken()) {
        guard->abort();
        guard->deleteLater();
    } else if (connection->gone) {
        guard->deleteLater();
    }
}

} // namespace platform
