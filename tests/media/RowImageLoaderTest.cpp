/*
 * Checks that pictures for list rows load in the background. A first ask returns a null image and
 * starts the work, and a later ask returns the picture scaled to fit its box. The tests drive this
 * by asking, waiting with `waitForDone()` or for `imageReady`, and asking again. Decoded files
 * land in the preview cache owned by ImageFile, which outlives any one loader, while failed paths
 * are remembered by the loader until `forgetMissing()`. Each test uses its own temporary
 * directory, so its paths do not meet entries cached by another test.
 */
#include "media/RowImageLoader.h"
#include "media/ImageFile.h"
#include "media/PreviewCache.h"

#include "MediaTestFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

using namespace MediaTestFiles;

namespace {

// Asks until the loader answers with a picture; null when none came.
template <typename Ask> QImage arrived(RowImageLoader &loader, Ask ask)
{
    // The first ask only starts the load when nothing is ready, so `ask` runs at most twice and
    // must be repeatable.
    QImage image = ask();
    if (image.isNull()) {
        loader.waitForDone();
        image = ask();
    }
    return image;
}

QString base64Png(const QSize &size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    filled(size, Qt::red).save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

TEST(RowImageLoaderTest, PicturesArriveLaterAtTheSizeDrawnAndLiveInTheSharedCache)
{
    QTemporaryDir dir;
    const QString path = writeImage(dir, "wide.png", QSize(800, 400));
    const QSize box(60, 60);
    RowImageLoader loader;
    QSignalSpy ready(&loader, &RowImageLoader::imageReady);
    EXPECT_TRUE(loader.fileImage(path, box, FileOrigin::Outside).isNull());
    // Asked again while under way: one decode, one answer.
    EXPECT_TRUE(loader.fileImage(path, box, FileOrigin::Outside).isNull());
    // The wait runs the event loop so that the signal can be delivered. Both asks were made before
    // it, so a second decode would show up in the count below.
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(loader.fileImage(path, box, FileOrigin::Outside).size(), QSize(60, 30));
    // The media library's one cache holds it, for every other list and the album.
    const auto key = PreviewCache::keyFor(path, box);
    ASSERT_TRUE(key.has_value());
    ASSERT_TRUE(ImageFile::previewCache().find(*key).has_value());
    EXPECT_EQ(ImageFile::previewCache().find(*key)->size(), QSize(60, 30));

    // 300 by 150 fits the 60 by 60 box at a factor of 0.2, giving 60 by 30. Pictures from text are
    // asked for under a caller's key, here "c1", as they have no path.
    const StoredText photo = base64Png(QSize(300, 150));
    EXPECT_EQ(arrived(loader, [&] { return loader.base64Image("c1", photo, box); }).size(),
              QSize(60, 30));
}

TEST(RowImageLoaderTest, AMissingPictureIsAskedForAgainOnlyWhenForgotten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("later.png");
    RowImageLoader loader;
    EXPECT_TRUE(arrived(loader, [&] {
                    return loader.fileImage(path, QSize(40, 40), FileOrigin::Outside);
                }).isNull());
    ASSERT_FALSE(writeImage(dir, "later.png", QSize(20, 20)).isEmpty());
    // Remembered as none: nothing is started for it on every paint.
    EXPECT_TRUE(loader.fileImage(path, QSize(40, 40), FileOrigin::Outside).isNull());
    // Had the ask above started a decode, it would be finished after this wait and the next ask
    // would return the picture.
    loader.waitForDone();
    EXPECT_TRUE(loader.fileImage(path, QSize(40, 40), FileOrigin::Outside).isNull());

    loader.forgetMissing();
    // The 20 by 20 picture keeps its size in the 40 by 40 box: small pictures are not enlarged.
    EXPECT_EQ(
        arrived(loader, [&] { return loader.fileImage(path, QSize(40, 40), FileOrigin::Outside); })
            .size(),
        QSize(20, 20));
    EXPECT_TRUE(arrived(loader, [&] {
                    return loader.base64Image("c2", "bm90IGFuIGltYWdl", {8, 8});
                }).isNull());
}

TEST(RowImageLoaderTest, DroppedFilesAreNotDecodedUntilAskedForAgain)
{
    QTemporaryDir dir;
    const QString kept = writeImage(dir, "kept.png", QSize(80, 40));
    const QString passed = writeImage(dir, "passed.png", QSize(80, 40));
    const QSize box(40, 40);
    RowImageLoader loader;
    // Every thread of the queue busy, so that nothing asked for below starts before the drop.
    QThreadPool *queue = ImageFile::previewLoadingOperationQueue();
    QSemaphore gate;
    for (int i = 0; i < queue->maxThreadCount(); ++i)
        queue->start([&gate] { gate.acquire(); });
    EXPECT_TRUE(loader.fileImage(kept, box, FileOrigin::Outside).isNull());
    EXPECT_TRUE(loader.fileImage(passed, box, FileOrigin::Outside).isNull());
    loader.dropFilesExcept({kept});
    // The gate must open before `waitForDone()`, or the wait would never end.
    gate.release(queue->maxThreadCount());
    loader.waitForDone();

    EXPECT_EQ(loader.fileImage(kept, box, FileOrigin::Outside).size(), QSize(40, 20));
    // The cache is looked at directly, because asking the loader for `passed` would start the very
    // decode that must not have happened.
    const auto key = PreviewCache::keyFor(passed, box);
    ASSERT_TRUE(key.has_value());
    EXPECT_FALSE(ImageFile::previewCache().find(*key).has_value());
    // A dropped file is not remembered as missing, so a plain ask loads it without
    // `forgetMissing()`.
    EXPECT_EQ(
        arrived(loader, [&] { return loader.fileImage(passed, box, FileOrigin::Outside); }).size(),
        QSize(40, 20));
}

TEST(RowImageLoaderTest, TheFirstPictureThatDecodesIsShown)
{
    QTemporaryDir dir;
    const QString wide = writeImage(dir, "wide.png", QSize(80, 40));
    const QString tall = writeImage(dir, "tall.png", QSize(40, 80));
    const QString broken = dir.filePath("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString missing = dir.filePath("missing.jpg");
    const QSize box(40, 40);
    const struct
    {
        const char *name;
        QStringList paths;
        QSize shown; // empty: none
    } cases[] = {
        {"the first decodes", {wide, tall}, QSize(40, 20)},
        {"a broken file, then its thumbnail", {broken, tall}, QSize(20, 40)},
        {"a missing file, then its thumbnail", {missing, wide}, QSize(40, 20)},
        {"none decodes", {broken, missing}, QSize(0, 0)},
        {"none given", {}, QSize(0, 0)},
    };
    for (const auto &c : cases) {
        // A new loader for each case starts without the failures remembered in the one before.
        RowImageLoader loader;
        // Nothing is read while the cell is drawn.
        EXPECT_TRUE(loader.firstFileImage(c.paths, box, FileOrigin::Outside).isNull()) << c.name;
        const QImage shown = arrived(loader, [&] {
            QImage image;
            // One decode per path at most before an answer.
            for (int i = 0; i <= c.paths.size() && image.isNull(); ++i) {
                image = loader.firstFileImage(c.paths, box, FileOrigin::Outside);
                loader.waitForDone();
            }
            return image;
        });
        // A null QImage reports a size of 0 by 0, which is why cases without a picture expect
        // QSize(0, 0) and not the default QSize().
        EXPECT_EQ(shown.size(), c.shown) << c.name;
    }
}
