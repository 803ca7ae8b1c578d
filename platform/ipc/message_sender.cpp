#include "platform/ipc/message_sender.h"

#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>

#include <optional>

namespace platform {

namespace {

// One request on a fresh connection, answered by one result frame.
Result<int> exchange(const WindowEntry& target, FrameKind kind, std::string_view payload,
                     const WindowDirectory& directory)
{
    // The receiver would drop the connection; the window itself is fine and stays registered.
    if (payload.size() > kMaxFramePayload)
        return makeError(EMSGSIZE, "the text is too long to be sent", target.socketPath.string());
    QEventLoop loop;
    FrameReader reader;
    std::optional<int> answer;
    bool connected = false;
    bool finished = false;
    QString failure;

    QLocalSocket socket;
    auto finish = [&] {
        finished = true;
        loop.quit();
    };
    QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] {
        connected = true;
        loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        const QByteArray bytes = socket.readAll();
        reader.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (auto frame = reader.next())
            answer = resultOf(*frame);
        if (answer || reader.broken())
            finish();
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, finish);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, [&](QLocalSocket::LocalSocketError) {
        if (failure.isEmpty())
            failure = socket.errorString();
        finish();
    });

    // Waiting happens in nested loops that still serve our own windows' sockets and timers.
    constexpr auto kFlags = QEventLoop::ExcludeUserInputEvents;
    socket.connectToServer(QFile::decodeName(target.socketPath.c_str()));
    if (socket.state() == QLocalSocket::ConnectedState)
        connected = true;
    while (!connected && !finished && socket.state() != QLocalSocket::UnconnectedState)
        loop.exec(kFlags);

    if (connected && !finished) {
        socket.write(QByteArray::fromStdString(encodeFrame(kind, payload)));
        while (!finished)
            loop.exec(kFlags);
    }
    QObject::disconnect(&socket, nullptr, &loop, nullptr);
    socket.abort();

    if (answer)
        return *answer;
    // Nobody listens (the window closed or its program ended without closing it), or the
    // program ended while handling the text: either way the registration is stale.
    if (!connected || !windowProcessAlive(target.record))
        directory.remove(target.id);
    std::string message = connected ? "the window closed before it answered" : "the window cannot be reached";
    if (!failure.isEmpty())
        message += ": " + failure.toStdString();
    return makeError(connected ? ECONNRESET : ECONNREFUSED, message, target.socketPath.string());
}

} // namespace

Result<int> sendText(const WindowEntry& target, std::string_view bytes, const WindowDirectory& directory)
{
    return exchange(target, FrameKind::Text, bytes, directory);
}

Result<void> bringToFront(const WindowEntry& target, const WindowDirectory& directory)
{
    auto answered = exchange(target, FrameKind::BringToFront, {}, directory);
    if (!answered)
        return answered.error();
    return {};
}

int sendTextToTitled(std::string_view titlePart, std::string_view bytes, const WindowDirectory& directory)
{
    int answered = 0;
    for (const WindowEntry& target : directory.findByTitle(titlePart)) {
        if (sendText(target, bytes, directory))
            ++answered;
    }
    return answered;
}

} // namespace platform
