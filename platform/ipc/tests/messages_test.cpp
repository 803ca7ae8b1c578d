#include "platform/ipc/message_sender.h"
#include "platform/ipc/message_window.h"
#include "platform/ipc/peer_credentials.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

std::string allByteText()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own window folder and may start peer processes (see ipc_peer.cpp).
class MessagesTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (auto& peer : m_peers) {
            peer->kill();
            peer->waitForFinished(5000);
        }
    }

    // Starts a peer and waits until its window is registered.
    QProcess& startPeer(const QStringList& arguments)
    {
        auto peer = std::make_unique<QProcess>();
        peer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer->start(LOR_IPC_PEER, QStringList{QString::fromStdString(m_directory.folder().string())} + arguments);
        EXPECT_TRUE(peer->waitForReadyRead(5000)) << "peer did not start";
        EXPECT_EQ(peer->readLine().trimmed(), "ready");
        m_peers.push_back(std::move(peer));
        return *m_peers.back();
    }

    QProcess& startAnswering(const std::string& className, int result, int holdMs = 0)
    {
        return startPeer({"answer", QString::fromStdString(className), "Titel: Peer", QString::number(result),
                          QString::number(holdMs), QString::fromStdString(m_received.string())});
    }

    WindowEntry find(const std::string& className)
    {
        auto entry = m_directory.findByClass(className);
        EXPECT_TRUE(entry) << className;
        return entry.value_or(WindowEntry{});
    }

    QTemporaryDir m_temp;
    std::filesystem::path m_root{m_temp.path().toStdString()};
    WindowDirectory m_directory{m_root / "windows"};
    std::filesystem::path m_received{m_root / "received.bin"};
    std::vector<std::unique_ptr<QProcess>> m_peers;
};

TEST_F(MessagesTest, TextReachesAnotherProcessByteForByte)
{
    startAnswering("lor_massnahmenuebersicht_class", 42);
    const WindowEntry lor = find("lor_massnahmenuebersicht_class");
    const std::string large(3 * 1024 * 1024 + 7, '\x80'); // far beyond one socket buffer
    for (const std::string& text : {allByteText(), std::string(), large}) {
        std::filesystem::remove(m_received);
        auto result = sendText(lor, text, m_directory);
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_EQ(result.value(), 42);
        EXPECT_TRUE(readFile(m_received) == text) << "length " << text.size();
    }
}

TEST_F(MessagesTest, NestedSendBackCompletes)
{
    // The forward of an action: the receiver sends to the sender before it answers.
    std::string receivedHere;
    MessageWindow here("protokolluebersicht_class", "Lor Protokolle", m_directory);
    here.setTextHandler([&](const std::string& bytes) {
        receivedHere = bytes;
        return 7;
    });
    ASSERT_TRUE(here.open());
    startPeer({"nested", "lor_massnahmenuebersicht_class", "Lor2011", "protokolluebersicht_class"});

    auto result = sendText(find("lor_massnahmenuebersicht_class"), "<protokoll_aktion/>", m_directory);
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(result.value(), 1007);
    EXPECT_EQ(receivedHere, "back:<protokoll_aktion/>");
}

TEST_F(MessagesTest, HeldAnswerIsAwaitedWhileOwnEventsGoOn)
{
    startAnswering("lor_protokoll_class", 5, 1000);
    bool timerFired = false;
    QTimer::singleShot(50, [&] { timerFired = true; });

    auto result = sendText(find("lor_protokoll_class"), "UNBEDINGTES_SCHLIESSEN[17]", m_directory);
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(result.value(), 5);
    EXPECT_EQ(readFile(m_received), "UNBEDINGTES_SCHLIESSEN[17]");
    EXPECT_TRUE(timerFired); // the sender kept handling its own events while it waited
}

TEST_F(MessagesTest, EndedReceiverFailsAtOnceAndIsUnregistered)
{
    QProcess& peer = startAnswering("lor_massnahmenuebersicht_class", 1);
    const WindowEntry lor = find("lor_massnahmenuebersicht_class");
    peer.kill(); // no chance to unregister
    ASSERT_TRUE(peer.waitForFinished(5000));

    auto result = sendText(lor, "IN_DEN_VORDERGRUND", m_directory);
    ASSERT_FALSE(result);
    // The text never reached it: the sender knows nothing was done.
    EXPECT_EQ(result.error().code, ECONNREFUSED);
    EXPECT_FALSE(std::filesystem::exists(m_directory.recordPath(lor.id)));
    EXPECT_FALSE(std::filesystem::exists(lor.socketPath));
}

TEST_F(MessagesTest, ReceiverEndingWhileHandlingFails)
{
    QProcess& peer = startAnswering("lor_massnahmenuebersicht_class", 1);
    const WindowEntry lor = find("lor_massnahmenuebersicht_class");
    auto result = sendText(lor, "die", m_directory);
    ASSERT_FALSE(result);
    // The text reached it: what it did before it ended is unknown to the sender.
    EXPECT_EQ(result.error().code, ECONNRESET);
    peer.waitForFinished(5000); // may have been reaped while the send waited
    ASSERT_EQ(peer.state(), QProcess::NotRunning);
    EXPECT_FALSE(m_directory.findByClass("lor_massnahmenuebersicht_class"));
}

TEST_F(MessagesTest, RegisteredWindowWithoutListenerFailsAndIsUnregistered)
{
    // A live process whose socket is gone: the registration is stale all the same.
    ASSERT_TRUE(m_directory.write("wdeaf", WindowRecord{"c", "Lor Protokolle", currentProcessId(), 1, 1}));
    auto entry = m_directory.findByClass("c");
    ASSERT_TRUE(entry);
    EXPECT_FALSE(sendText(*entry, "x", m_directory));
    EXPECT_FALSE(m_directory.findByClass("c"));
}

TEST_F(MessagesTest, SendToTitledReachesEveryMatchTopFirst)
{
    std::vector<std::string> order;
    auto makeWindow = [&](const std::string& title) {
        auto window = std::make_unique<MessageWindow>("c", title, m_directory);
        window->setTextHandler([&order, title](const std::string& bytes) {
            order.push_back(title + ":" + bytes);
            return 0;
        });
        EXPECT_TRUE(window->open());
        return window;
    };
    auto older = makeWindow("Lor Protokolle A");
    auto editor = makeWindow("Titel: X");
    auto newer = makeWindow("Lor Protokolle B");

    EXPECT_EQ(sendTextToTitled("Lor Protokolle", "akt", m_directory), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"Lor Protokolle B:akt", "Lor Protokolle A:akt"}));
}

TEST_F(MessagesTest, BringToFrontAsksTheOwner)
{
    startAnswering("lor_massnahmenuebersicht_class", 1);
    ASSERT_TRUE(bringToFront(find("lor_massnahmenuebersicht_class"), m_directory));
    EXPECT_EQ(readFile(m_received.string() + ".front"), "front");
}

TEST_F(MessagesTest, WindowClosedInsideItsHandlerStillAnswers)
{
    auto window = std::make_unique<MessageWindow>("c", "t", m_directory);
    window->setTextHandler([&](const std::string&) {
        window.reset();
        return 9;
    });
    ASSERT_TRUE(window->open());
    auto result = sendText(*m_directory.findByClass("c"), "close", m_directory);
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(result.value(), 9);
    EXPECT_FALSE(m_directory.findByClass("c"));
}

TEST_F(MessagesTest, SenderEndingWhileTheHandlerWaitsLeavesTheWindowWorking)
{
    // An editor's save question is open when the browser that asked for the close ends.
    QProcess* sender = nullptr;
    bool handled = false;
    MessageWindow window("lor_protokoll_class", "Titel: 1", m_directory);
    window.setTextHandler([&](const std::string& bytes) {
        if (bytes == "UNBEDINGTES_SCHLIESSEN[1]") {
            sender->kill();
            sender->waitForFinished(5000);
            QEventLoop question;
            QTimer::singleShot(100, &question, &QEventLoop::quit);
            question.exec();
            handled = true;
        }
        return 3;
    });
    ASSERT_TRUE(window.open());
    sender = &startPeer({"send", "lor_protokoll_class", "UNBEDINGTES_SCHLIESSEN[1]"});

    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (handled)
            wait.quit();
    });
    poll.start(10);
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    wait.exec();
    ASSERT_TRUE(handled);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    auto again = sendText(*m_directory.findByClass("lor_protokoll_class"), "IN_DEN_VORDERGRUND[1]", m_directory);
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_EQ(again.value(), 3);
}

TEST_F(MessagesTest, OverLongCutShortOrMalformedStreamsAreRefusedAndTheWindowGoesOn)
{
    int handled = 0;
    MessageWindow window("lor_massnahmenuebersicht_class", "Lor2011", m_directory);
    window.setTextHandler([&](const std::string&) { return ++handled; });
    ASSERT_TRUE(window.open());
    const WindowEntry lor = find("lor_massnahmenuebersicht_class");

    // A sender of ours refuses before it connects; the window stays registered.
    auto refused = sendText(lor, std::string(kMaxFramePayload + 1, 'x'), m_directory);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, EMSGSIZE);
    EXPECT_TRUE(m_directory.findByClass("lor_massnahmenuebersicht_class"));

    // Streams the window drops (or that end) without running its handler: one that claims
    // 4 GiB is dropped at its header, not buffered while it comes in.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool senderCloses;
    };
    const Case cases[] = {
        {"claims 4 GiB", QByteArray("T\xFF\xFF\xFF\xFF", 5) + QByteArray(4096, 'x'), false},
        {"unknown kind", QByteArray("Z\0\0\0\0", 5), false},
        {"a result sent to a window", QByteArray::fromStdString(encodeResultFrame(1)), false},
        {"cut short", QByteArray("T\x0A\0\0\0IN_", 8), true},
    };
    for (const Case& c : cases) {
        QLocalSocket raw;
        raw.connectToServer(QString::fromStdString(lor.socketPath.string()));
        ASSERT_TRUE(raw.waitForConnected(5000)) << c.name;
        raw.write(c.bytes);
        raw.flush();
        if (c.senderCloses)
            raw.disconnectFromServer();
        QEventLoop wait;
        QObject::connect(&raw, &QLocalSocket::disconnected, &wait, &QEventLoop::quit);
        QTimer::singleShot(5000, &wait, &QEventLoop::quit);
        if (raw.state() != QLocalSocket::UnconnectedState)
            wait.exec();
        EXPECT_EQ(raw.state(), QLocalSocket::UnconnectedState) << c.name;
        QCoreApplication::processEvents();
        EXPECT_EQ(handled, 0) << c.name;
    }

    auto again = sendText(lor, "IN_DEN_VORDERGRUND", m_directory);
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_EQ(again.value(), 1);
}

TEST(PeerCredentialsTest, OnlyTheSameUserIsAllowed)
{
    EXPECT_TRUE(peerUserAllowed(::geteuid()));
    EXPECT_FALSE(peerUserAllowed(::geteuid() + 1));
    if (::geteuid() != 0) {
        EXPECT_FALSE(peerUserAllowed(0));
    }

    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(peerUserId(pair[0]), ::geteuid());
    EXPECT_TRUE(peerAllowed(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(peerAllowed(-1));
}

} // namespace
} // namespace platform
