/*
 * Checks the record that describes one picture file: its attributes, its tags and the small
 * preview made by jobs on a shared queue. A preview is announced by a signal on the main thread,
 * so the tests either wait for that signal or call settlePreviews() before they claim that none
 * came. The preview cache is shared as well and is emptied before each test, while the last test
 * fills a small cache of its own to check what is dropped.
 */
#include "media/ImageFile.h"
#include "media/PreviewCache.h"
#include "platform/FileTags.h"

#include "MediaTestFiles.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

using namespace MediaTestFiles;

namespace {

// Lets every preview job finish and hands its result to the main thread.
void settlePreviews()
{
    // The order matters: a job hands over its result as an event for the main thread, so events
    // are processed once the jobs are done. The other way round, a late result would be missed.
    ImageFile::previewLoadingOperationQueue()->waitForDone();
    QCoreApplication::processEvents();
}

class ImageFileTest : public ::testing::Test
{
protected:
    // The cache belongs to the whole process, and a preview left there by one test must not answer
    // a request in the next.
    void SetUp() override { ImageFile::previewCache().clear(); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ImageFileTest, ARecordWithoutAFileHasNothing)
{
    ImageFile record;
    EXPECT_TRUE(record.url().isEmpty());
    EXPECT_TRUE(record.fileType().isNull());
    EXPECT_TRUE(record.localizedTypeDescription().isNull());
    EXPECT_EQ(record.fileSize(), 0u);
    EXPECT_EQ(record.pixelsWide(), 0);
    EXPECT_EQ(record.pixelsHigh(), 0);
    EXPECT_EQ(record.dimensionsDescription(), "0 x 0");
    EXPECT_FALSE(record.createImageSource());
    QSignalSpy arrived(&record, &ImageFile::previewImageChanged);
    record.requestPreviewImage();
    // A signal that should not come cannot be waited for, so the jobs are drained before the count
    // is read.
    settlePreviews();
    EXPECT_EQ(arrived.count(), 0);
    EXPECT_TRUE(record.previewImage().isNull());
    EXPECT_EQ(ImageFile::previewLoadingOperationQueue()->objectName(),
              "AAPLImageFile Preview Loading Queue");
}

TEST_F(ImageFileTest, AttributesComeFromTheFileSystem)
{
    const QString path = writeImage(dir, QStringLiteral("3F2A.png"), QSize(300, 200));
    // A result that tests true means the tags could not be stored, as on a file system without
    // extended attributes; the tag checks are then skipped.
    const bool tagged = !FileTags::setTagNames(path, {"red", "Blue"});
    ImageFile record(QUrl::fromLocalFile(path));
    record.setDocumentName(QStringLiteral("Receipt"));

    const QFileInfo info(path);
    EXPECT_EQ(record.fileType(), "image/png");
    EXPECT_FALSE(record.localizedTypeDescription().isEmpty());
    EXPECT_EQ(record.fileSize(), quint64(info.size()));
    EXPECT_EQ(record.dateLastUpdated(), info.lastModified());
    EXPECT_EQ(record.filename(), "3F2A.png");
    // The document's name, not one made from the file's.
    EXPECT_EQ(record.filenameWithoutExtension(), "Receipt");
    EXPECT_EQ(record.dimensionsDescription(), "300 x 200");
    EXPECT_TRUE(record.loadMetadata());
    if (tagged) {
        EXPECT_EQ(record.tagNames(), QStringList({"red", "Blue"}));
        EXPECT_EQ(record.description(),
                  QStringLiteral("{ImageFile: %1, tags=(red, Blue)}")
                      .arg(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)));
    }

    // A file that holds no picture: no source, no preview, 0 x 0.
    ImageFile text(QUrl::fromLocalFile(writeBytes(dir, QStringLiteral("a.png"), "text")));
    // The name ends in .png, but the content decides.
    EXPECT_FALSE(text.createImageSource());
    EXPECT_EQ(text.dimensionsDescription(), "0 x 0");
    QSignalSpy arrived(&text, &ImageFile::previewImageChanged);
    text.requestPreviewImage();
    settlePreviews();
    EXPECT_EQ(arrived.count(), 0);

    // A file that went away leaves its fields unset.
    ImageFile gone(QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.jpg"))));
    EXPECT_TRUE(gone.fileType().isNull());
    EXPECT_FALSE(gone.dateLastUpdated().isValid());
}

TEST_F(ImageFileTest, PreviewsAre160PixelsAndArriveOnTheMainThread)
{
    const QString path =
        writeImage(dir, QStringLiteral("photo.jpg"), QSize(4000, 3000), Qt::blue, "jpeg");
    ImageFile record(QUrl::fromLocalFile(path));
    QThread *deliveredOn = nullptr;
    // Connected without a receiver object, the lambda runs in the thread that emits, so it records
    // where the signal was really sent.
    QObject::connect(&record, &ImageFile::previewImageChanged,
                     [&deliveredOn] { deliveredOn = QThread::currentThread(); });
    QSignalSpy arrived(&record, &ImageFile::previewImageChanged);

    // Two requests before the preview arrives make two jobs.
    record.requestPreviewImage();
    record.requestPreviewImage();
    QTRY_COMPARE(arrived.count(), 2);
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
    // 4000 x 3000 is scaled by 1/25, which makes the longer side 160 and the other 120. The
    // record's own width stays that of the file.
    EXPECT_EQ(record.previewImage().size(), QSize(160, 120));
    EXPECT_EQ(record.pixelsWide(), 4000);

    // Once it is there, asking again starts nothing.
    record.requestPreviewImage();
    settlePreviews();
    EXPECT_EQ(arrived.count(), 2);

    // A record gone before its preview arrives is left alone.
    auto short_lived = std::make_unique<ImageFile>(QUrl::fromLocalFile(path));
    short_lived->requestPreviewImage();
    // The record is destroyed while its preview may still be on the way. No value is checked
    // afterwards: the test passes if the late result causes no crash.
    short_lived.reset();
    settlePreviews();
}

TEST_F(ImageFileTest, ChangingTheTypeTellsObserversOfItsDescription)
{
    ImageFile record;
    const QMetaObject *meta = record.metaObject();
    const QMetaProperty description =
        meta->property(meta->indexOfProperty("localizedTypeDescription"));
    ASSERT_TRUE(description.hasNotifySignal());
    // The signal is looked up through the property, so this checks what an observer of the
    // description would be told, not just that some signal is sent.
    QSignalSpy changed(&record, description.notifySignal());
    record.setFileType(QStringLiteral("image/jpeg"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(description.read(&record).toString(), record.localizedTypeDescription());
    EXPECT_FALSE(record.localizedTypeDescription().isEmpty());
    // Setting the same type again must stay silent.
    record.setFileType(QStringLiteral("image/jpeg"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ImageFileTest, PreviewCacheDropsTheLeastRecentlyUsedPastItsBudget)
{
    const QImage preview = filled(QSize(100, 100), Qt::red);
    // There is room for exactly three previews, so the fourth insert has to push one out.
    PreviewCache cache(3 * preview.sizeInBytes());
    const QStringList paths = {
        writeImage(dir, "a.png", QSize(4, 4)), writeImage(dir, "b.png", QSize(4, 4)),
        writeImage(dir, "c.png", QSize(4, 4)), writeImage(dir, "d.png", QSize(4, 4))};
    QList<PreviewCache::Key> keys;
    // A key holds the file's modification time, so the files must exist; a missing one gives no
    // key.
    for (const QString &path : paths)
        keys.append(*PreviewCache::keyFor(path, 160));
    cache.insert(keys[0], preview);
    cache.insert(keys[1], preview);
    cache.insert(keys[2], preview);
    ASSERT_TRUE(cache.find(keys[0])); // now the most recently used
    cache.insert(keys[3], preview);
    EXPECT_TRUE(cache.find(keys[0]));
    // After the find, the order of use is b, c, a. The fourth insert therefore drops b, although a
    // went in first.
    EXPECT_FALSE(cache.find(keys[1]));
    EXPECT_TRUE(cache.find(keys[3]));
    EXPECT_LE(cache.usedBytes(), cache.budgetBytes());

    // Another size or a changed file misses.
    EXPECT_FALSE(cache.find(*PreviewCache::keyFor(paths[0], 80)));
    PreviewCache::Key touched = keys[0];
    // Moving the time on a copy of the key stands in for a file rewritten 5 seconds later.
    touched.modified = touched.modified.addSecs(5);
    EXPECT_FALSE(cache.find(touched));
    EXPECT_FALSE(PreviewCache::keyFor(dir.filePath("missing.png"), 160));
}
