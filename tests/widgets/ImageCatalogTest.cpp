#include "widgets/ImageCatalog.h"

#include <gtest/gtest.h>

#include <QThread>

TEST(ImageCatalog, EachImageIsMadeOnceAndShared)
{
    const QStringList names = ImageCatalog::names();
    ASSERT_TRUE(names.contains(QStringLiteral("FilterS")));
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size());
    for (const QString &name : names) {
        const QIcon first = ImageCatalog::icon(name);
        ASSERT_FALSE(first.isNull()) << name.toStdString();
        EXPECT_EQ(ImageCatalog::icon(name).cacheKey(), first.cacheKey()) << name.toStdString();
    }
    EXPECT_TRUE(ImageCatalog::icon(QStringLiteral("NoSuchImage")).isNull());
    EXPECT_TRUE(ImageCatalog::icon(QString()).isNull());

    // Another thread gets an icon of its own: the shared ones draw on the GUI thread only. A
    // thread of its own, as a pool may run a task in the thread that waits for its result.
    qint64 elsewhere = 0;
    const std::unique_ptr<QThread> thread(QThread::create(
        [&] { elsewhere = ImageCatalog::icon(QStringLiteral("FilterS")).cacheKey(); }));
    thread->start();
    ASSERT_TRUE(thread->wait(QDeadlineTimer(10000)));
    EXPECT_NE(elsewhere, ImageCatalog::icon(QStringLiteral("FilterS")).cacheKey());
}
