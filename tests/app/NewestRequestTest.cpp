// The newest-request worker: only the request asked for last is answered, the
// others are told to stop; nothing waits for a worker, and a worker held up
// outside the program does not hold up the program's end.

#include "platform/app/NewestRequest.h"

#include "tests/support/QtEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The child of AWorkerBlockedOutsideTheProgramDoesNotHoldUpItsEnd: its worker
// waits for ever to open the named pipe it is given, which no one writes. It says
// "ending" once the worker is held up there; the test program then ends its
// application object and leaves as the program does, through its static destructors.
[[maybe_unused]] const bool blockedWorker = RegisterChild("blocked-worker", [](const QStringList& arguments) {
    static std::atomic<bool> started{false};
    const QByteArray pipe = QFile::encodeName(arguments.value(0));
    auto* request = new NewestRequest(qApp);
    request->Ask([pipe](const NewestRequest::Stopped&) -> NewestRequest::Answer {
        started.store(true);
        const int fd = ::open(pipe.constData(), O_RDONLY);
        if (fd >= 0)
            ::close(fd);
        return {};
    });
    while (!started.load())
        std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);
    std::printf("ending\n");
    std::fflush(stdout);
    return 0;
});

TEST(NewestRequestTest, OnlyTheRequestAskedForLastIsAnswered)
{
    NewestRequest request(nullptr);
    auto release = std::make_shared<std::atomic<bool>>(false);
    std::vector<int> answered;
    for (int i = 0; i < 3; ++i) {
        request.Ask([i, release, &answered](const NewestRequest::Stopped& stopped) -> NewestRequest::Answer {
            while (!release->load() && !stopped())
                std::this_thread::sleep_for(1ms);
            return [i, &answered] { answered.push_back(i); };
        });
    }
    release->store(true);
    ASSERT_TRUE(request.Wait(10s));
    QTest::qWait(100);
    EXPECT_EQ(answered, std::vector<int>{2});
    EXPECT_FALSE(request.Pending());

    // Cancelled: told to stop, never answered, and Wait does not wait for it.
    auto started = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    request.Ask([started, ended](const NewestRequest::Stopped& stopped) -> NewestRequest::Answer {
        started->store(true);
        while (!stopped())
            std::this_thread::sleep_for(1ms);
        ended->store(true);
        return [] { ADD_FAILURE() << "a cancelled request answered"; };
    });
    ASSERT_TRUE(QTest::qWaitFor([started] { return started->load(); }, 5000));
    request.Cancel();
    QElapsedTimer waiting;
    waiting.start();
    EXPECT_TRUE(request.Wait(10s));
    EXPECT_LT(waiting.elapsed(), 1000);
    EXPECT_TRUE(QTest::qWaitFor([ended] { return ended->load(); }, 5000));
    QTest::qWait(100);
}

// Its asker's end neither waits for the work nor lets its answer run.
TEST(NewestRequestTest, TheAskersEndWaitsForNothing)
{
    auto hold = std::make_shared<std::atomic<bool>>(true);
    auto* request = new NewestRequest(nullptr);
    request->Ask([hold](const NewestRequest::Stopped&) -> NewestRequest::Answer {
        while (hold->load())
            std::this_thread::sleep_for(1ms);
        return [] { ADD_FAILURE() << "an answer reached an asker that is gone"; };
    });
    QElapsedTimer ending;
    ending.start();
    delete request;
    EXPECT_LT(ending.elapsed(), 100);
    hold->store(false);
    QTest::qWait(200);
}

TEST(NewestRequestTest, AWorkerBlockedOutsideTheProgramDoesNotHoldUpItsEnd)
{
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("tubo")));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A sanitized build's leak check is no part of the program's end.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), ChildArguments("blocked-worker", {QFile::decodeName(pipe)}));
    ASSERT_TRUE(child.waitForReadyRead(20000)) << qPrintable(child.readAllStandardError());
    ASSERT_EQ(child.readLine().trimmed(), "ending");
    QElapsedTimer ending;
    ending.start();
    const bool ended = child.waitForFinished(5000);
    const qint64 took = ending.elapsed();
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    ASSERT_TRUE(ended);
    EXPECT_LT(took, 1000);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

}   // namespace
