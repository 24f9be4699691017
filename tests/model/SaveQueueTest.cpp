#include "model/SaveQueue.h"
#include "model/Store.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <stdexcept>
#include <thread>

TEST(SaveQueue, CommitThatThrowsStillCompletesWithTheReasonAndTheQueueGoesOn)
{
    int commits = 0;
    QStringList log;
    SaveQueue queue([] { return PendingSave(); },
                    [&](const PendingSave &, QString *) -> std::optional<QString> {
                        if (++commits == 1)
                            throw std::runtime_error("disk vanished");
                        return std::nullopt;
                    },
                    [&](const QString &line) { log.append(line); });

    std::optional<std::optional<QString>> first;
    queue.request([&](const std::optional<QString> &error) { first = error; });
    QTRY_VERIFY_WITH_TIMEOUT(first.has_value(), 5000);
    ASSERT_TRUE(first->has_value());
    EXPECT_TRUE((*first)->contains(QStringLiteral("disk vanished"))) << (*first)->toStdString();
    EXPECT_FALSE(queue.isBusy());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("Save failed")));

    std::optional<std::optional<QString>> second;
    queue.request([&](const std::optional<QString> &error) { second = error; });
    QTRY_VERIFY_WITH_TIMEOUT(second.has_value(), 5000);
    EXPECT_EQ(*second, std::nullopt);
}

namespace {

// A queue whose saves end only when let go, and which tells the order things happened in.
struct GatedQueue
{
    QSemaphore gate;
    QStringList order;
    QMutex orderMutex;
    std::atomic<int> commits = 0;
    SaveQueue queue{[] { return PendingSave(); },
                    [this](const PendingSave &, QString *) -> std::optional<QString> {
                        gate.acquire();
                        const int n = ++commits;
                        const QMutexLocker lock(&orderMutex);
                        order << QStringLiteral("written %1").arg(n);
                        return std::nullopt;
                    },
                    {}};

    void note(const QString &what)
    {
        const QMutexLocker lock(&orderMutex);
        order << what;
    }
    SaveQueue::Completion noting(const QString &what)
    {
        return [this, what](const std::optional<QString> &) { note(what); };
    }
    // Until a save is under way on the worker.
    void startOne(const QString &what)
    {
        queue.request(noting(what));
        // Started in the next turn, it then waits at the gate.
        QTest::qWait(50);
    }
};

} // namespace

// A hold waits for the save under way; then only the holder's own saves are written until it
// is released, when the ones asked for meanwhile are, each caller hearing back.
TEST(SaveQueue, AHoldWaitsForTheSaveUnderWayAndHoldsTheOthersUntilReleased)
{
    GatedQueue gated;
    gated.startOne(QStringLiteral("user's save heard"));
    bool held = false;
    gated.queue.hold([&] {
        held = true;
        gated.note(QStringLiteral("held"));
    });
    EXPECT_FALSE(held);
    gated.queue.request(gated.noting(QStringLiteral("timer's save heard")));
    gated.gate.release(10);
    QTRY_VERIFY_WITH_TIMEOUT(held, 5000);
    gated.queue.requestThroughHold(gated.noting(QStringLiteral("holder's save heard")));
    QTRY_VERIFY_WITH_TIMEOUT(gated.order.contains(QStringLiteral("holder's save heard")), 5000);
    QTest::qWait(50);
    EXPECT_EQ(gated.commits, 2);
    EXPECT_TRUE(gated.queue.isBusy());
    gated.note(QStringLiteral("released"));
    gated.queue.release();
    QTRY_VERIFY_WITH_TIMEOUT(gated.order.contains(QStringLiteral("timer's save heard")), 5000);
    EXPECT_EQ(gated.order,
              (QStringList{"written 1", "user's save heard", "held", "written 2",
                           "holder's save heard", "released", "written 3", "timer's save heard"}));
    EXPECT_FALSE(gated.queue.isBusy());
}

// Taken where the caller cannot return to the event loop: it waits there for the save under
// way; a save asked for but not started yet waits for the release instead.
TEST(SaveQueue, AHoldTakenAtOnceWaitsThereAndHoldsBackASaveNotStartedYet)
{
    GatedQueue gated;
    gated.startOne(QStringLiteral("under way heard"));
    std::thread letGo([&] {
        QThread::msleep(100);
        gated.note(QStringLiteral("let go"));
        gated.gate.release(10);
    });
    gated.queue.holdNow();
    letGo.join();
    EXPECT_EQ(gated.order, (QStringList{"let go", "written 1", "under way heard"}));
    gated.order.clear();

    gated.queue.release();
    gated.queue.request(gated.noting(QStringLiteral("asked before the hold")));
    gated.queue.holdNow();
    QTest::qWait(50);
    EXPECT_EQ(gated.commits, 1);
    gated.queue.release();
    QTRY_VERIFY_WITH_TIMEOUT(gated.order.contains(QStringLiteral("asked before the hold")), 5000);
    EXPECT_EQ(gated.commits, 2);
}
