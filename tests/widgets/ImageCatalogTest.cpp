#include "widgets/ImageCatalog.h"

#include <gtest/gtest.h>

#include <QtConcurrent/QtConcurrentRun>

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

    // Another thread gets an icon of its own: the shared ones draw on the GUI thread only.
    const qint64 elsewhere =
        QtConcurrent::run([] { return ImageCatalog::icon(QStringLiteral("FilterS")).cacheKey(); })
            .result();
    EXPECT_NE(elsewhere, ImageCatalog::icon(QStringLiteral("FilterS")).cacheKey());
}
