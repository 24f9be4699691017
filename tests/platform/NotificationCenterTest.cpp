/*
 * Posts notifications to observers that count calls or copy out what arrived, so each test reads
 * the outcome from plain local variables. An observer is tied to an owner object and filtered by
 * name and, where given, by sender. A plain post has run its handlers by the time it returns; a
 * post for the main thread waits until that thread's event loop turns.
 */
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <memory>

namespace {
struct Item
{
    QString name;
};
} // namespace

TEST(NotificationCenter, DeliversSynchronouslyWithObjectAndUserInfo)
{
    NotificationCenter center;
    QObject owner;
    auto item = std::make_shared<Item>(Item{QStringLiteral("Lamp")});
    QString seenName;
    QVariantMap seenInfo;
    center.addObserver(&owner, Notifications::AssetCategorySave, [&](const Notification &n) {
        // The object is asked for by the very type it was posted as, a shared pointer, and the
        // result is dereferenced unchecked.
        seenName = n.object<std::shared_ptr<Item>>()->name;
        seenInfo = n.userInfo();
    });
    center.post(Notifications::AssetCategorySave, item, {{QStringLiteral("row"), 3}});
    EXPECT_EQ(seenName, QStringLiteral("Lamp"));
    EXPECT_EQ(seenInfo.value(QStringLiteral("row")).toInt(), 3);
}

TEST(NotificationCenter, OnlyMatchingNamesAndSendersAreDelivered)
{
    NotificationCenter center;
    QObject owner;
    int a = 0, anyName = 0, fromMine = 0;
    int mine = 0, other = 0;
    center.addObserver(&owner, NotificationName("A"), [&](const Notification &) { ++a; });
    center.addObserver(&owner, NotificationName(), [&](const Notification &) { ++anyName; });
    center.addObserver(
        &owner, NotificationName("A"), [&](const Notification &) { ++fromMine; }, &mine);
    center.post(NotificationName("A"), &mine);
    center.post(NotificationName("A"), &other);
    center.post(NotificationName("B"));
    // Two posts carry the name "A" and one "B": the plain observer counts 2, the one with an empty
    // name all 3, and the one bound to the address of mine only 1.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(anyName, 3);
    EXPECT_EQ(fromMine, 1);
}

TEST(NotificationCenter, ObserversDisappearWithTheirOwner)
{
    NotificationCenter center;
    int calls = 0;
    {
        QObject owner;
        center.addObserver(&owner, Notifications::dataReFetched,
                           [&](const Notification &) { ++calls; });
        center.post(Notifications::dataReFetched);
    }
    center.post(Notifications::dataReFetched);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), 0);
}

TEST(NotificationCenter, RemoveObserverByNameAndHandlerRemovingAnother)
{
    NotificationCenter center;
    QObject first, second;
    int firstCalls = 0, secondCalls = 0;
    center.addObserver(&first, NotificationName("X"), [&](const Notification &) {
        ++firstCalls;
        // The first handler runs before the second, which was added later, so this removal must
        // already count within the delivery under way: secondCalls stays 0.
        center.removeObserver(&second);
    });
    center.addObserver(&second, NotificationName("X"),
                       [&](const Notification &) { ++secondCalls; });
    center.post(NotificationName("X"));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    center.removeObserver(&first, NotificationName("X"));
    center.post(NotificationName("X"));
    EXPECT_EQ(firstCalls, 1);
}

TEST(NotificationCenter, PostOnMainThreadDeliversOnTheMainThreadLater)
{
    NotificationCenter center;
    QObject owner;
    QThread *deliveredOn = nullptr;
    center.addObserver(&owner, Notifications::NewInventoryRecordSave,
                       [&](const Notification &) { deliveredOn = QThread::currentThread(); });
    std::unique_ptr<QThread> worker(
        QThread::create([&] { center.postOnMainThread(Notifications::NewInventoryRecordSave); }));
    worker->start();
    // The thread must have ended before its unique_ptr deletes it. Waiting also makes sure the
    // post has happened, so the null pointer checked next shows a delivery still pending, not a
    // late worker.
    worker->wait();
    EXPECT_EQ(deliveredOn, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
}
