#include "common/ui/single_instance.h"

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace common::ui {
namespace {

// Starts of the main program (single_peer.cpp) in a runtime folder of their own.
class SingleInstanceTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (auto& start : m_starts) {
            start->kill();
            start->waitForFinished(5000);
        }
    }

    QProcess& start(QStringList extra = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", m_temp.path());
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(LOR_SINGLE_PEER, QStringList{QString::fromStdString(m_marker.string())} + extra);
        EXPECT_TRUE(process->waitForStarted(5000));
        m_starts.push_back(std::move(process));
        return *m_starts.back();
    }

    void expectFirst(QProcess& process)
    {
        ASSERT_TRUE(process.waitForReadyRead(5000)) << "the start did not come up";
        EXPECT_EQ(process.readLine().trimmed(), "first");
    }

    void expectEndsAsSecond(QProcess& process)
    {
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 10);
    }

    QTemporaryDir m_temp;
    std::filesystem::path m_marker{std::filesystem::path(m_temp.path().toStdString()) / "front.txt"};
    std::vector<std::unique_ptr<QProcess>> m_starts;
};

TEST_F(SingleInstanceTest, SecondStartBringsTheFirstToTheFrontAndEnds)
{
    QProcess& first = start();
    expectFirst(first);
    expectEndsAsSecond(start());
    EXPECT_TRUE(std::filesystem::exists(m_marker));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, SecondStartBeforeTheFirstHasAWindowEndsQuietly)
{
    expectFirst(start({"nowindow"}));
    expectEndsAsSecond(start());
    EXPECT_FALSE(std::filesystem::exists(m_marker));
}

TEST_F(SingleInstanceTest, StartAfterAnAbnormalEndSucceeds)
{
    QProcess& first = start();
    expectFirst(first);
    first.kill();
    ASSERT_TRUE(first.waitForFinished(5000));
    expectFirst(start());
}

TEST(SingleInstanceNameTest, NameIsTheMainWindowClass)
{
    QTemporaryDir runtime;
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    {
        CSingleInstance guard;
        EXPECT_EQ(guard.GetName(), "");
        EXPECT_TRUE(guard.Create(128));
        EXPECT_EQ(guard.GetName(), "lor_massnahmenuebersicht_class");
    }
    qputenv("XDG_RUNTIME_DIR", previous);
}

} // namespace
} // namespace common::ui
