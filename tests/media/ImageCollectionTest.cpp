/*
 * Checks that a collection of pictures keeps its main list, its untagged list and its tags in
 * step, first with records added by hand and then with a real folder that is scanned and watched.
 * The records made by hand point to paths that need not exist. The folder tests write, change and
 * remove files and then wait for the collection to follow, since scan results reach it only
 * through the event loop. Order matters in the first test, where every step builds on the lists
 * left by the one before.
 */
#include "media/ImageCollection.h"
#include "media/FileTreeWatcher.h"
#include "media/ImageFile.h"
#include "media/ImageFolderScan.h"
#include "media/ImageTag.h"
#include "platform/FileTags.h"

#include "MediaTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace MediaTestFiles;

namespace {

// Each name gives its own URL, which is what the collection looks files up by. Two records with
// the same name would share one.
std::shared_ptr<ImageFile> record(const QString &name, const QStringList &tags = {})
{
    ImageFile::Attributes attributes;
    attributes.tagNames = tags;
    auto file = std::make_shared<ImageFile>(
        QUrl::fromLocalFile(QStringLiteral("/pictures/%1.png").arg(name)), attributes);
    file->setDocumentName(name);
    return file;
}

// Keeps the order of the list, since that order is what the callers check.
QStringList names(const ImageCollection::ImageFileList &files)
{
    QStringList result;
    for (const auto &file : files)
        result << file->filenameWithoutExtension();
    return result;
}

// Sorted, unlike the helper above: the order in which a scan finds files is not part of what is
// tested.
QStringList fileNames(const ImageCollection::ImageFileList &files)
{
    QStringList result;
    for (const auto &file : files)
        result << file->filename();
    result.sort();
    return result;
}

} // namespace

TEST(ImageCollectionTest, ListsStaySortedAndInStepWithEachOther)
{
    QTemporaryDir dir;
    ImageCollection collection(QUrl::fromLocalFile(dir.path()));
    EXPECT_TRUE(collection.imageFiles().isEmpty());
    QSignalSpy inserted(&collection, &ImageCollection::imageFileInserted);

    for (const QString &name : {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c")})
        collection.addImageFile(record(name));
    const auto both = record(QStringLiteral("both"), {"red", "Blue"});
    collection.addImageFile(both);
    // The file with two tags is announced once, not once for each tag.
    EXPECT_EQ(inserted.count(), 4);
    // The main list keeps the order of insertion, while the untagged list is sorted by name and
    // leaves out the tagged file.
    EXPECT_EQ(names(collection.imageFiles()), QStringList({"b", "A", "c", "both"}));
    EXPECT_EQ(names(collection.untaggedImageFiles()), QStringList({"A", "b", "c"}));
    QStringList tagNames;
    for (const auto &tag : collection.tags())
        tagNames << tag->name();
    EXPECT_EQ(tagNames, QStringList({"Blue", "red"}));
    EXPECT_EQ(collection.tagWithName("red")->imageFiles(), QList{both});
    EXPECT_EQ(collection.tagWithName("Blue")->imageFiles(), QList{both});
    EXPECT_EQ(collection.tagWithName("Blue")->description(), "{Tag: Blue}");
    EXPECT_EQ(collection.imageFileForURL(both->url()), both);

    // Moving forwards lands one before the target; moving back lands on it.
    collection.moveImageFileFromIndex(0, 3);
    // The file is taken out first, which moves the later ones down by one: b, aimed at index 3,
    // ends up at index 2, just before "both".
    EXPECT_EQ(names(collection.imageFiles()), QStringList({"A", "c", "b", "both"}));
    collection.moveImageFileFromIndex(3, 0);
    EXPECT_EQ(names(collection.imageFiles()), QStringList({"both", "A", "c", "b"}));
    // Moves concern the main list only, the sorted one stays as it was.
    EXPECT_EQ(names(collection.untaggedImageFiles()), QStringList({"A", "b", "c"}));

    collection.removeImageFile(both);
    EXPECT_EQ(collection.imageFileForURL(both->url()), nullptr);
    EXPECT_TRUE(collection.tagWithName("red")->imageFiles().isEmpty());
    // An emptied tag stays listed.
    EXPECT_EQ(collection.tags().size(), 2);
    // With "both" gone the list is A, c, b, so index 0 is A. It must leave the untagged list too.
    collection.removeImageFileAtIndex(0);
    EXPECT_EQ(names(collection.imageFiles()), QStringList({"c", "b"}));
    EXPECT_EQ(names(collection.untaggedImageFiles()), QStringList({"b", "c"}));

    // Out of range asks change nothing.
    collection.removeImageFileAtIndex(9);
    collection.moveImageFileFromIndex(7, 0);
    // An insert past the end is still carried out and adds the file at the end: asked for index
    // 99, z becomes the third of three.
    collection.insertImageFile(record(QStringLiteral("z")), 99);
    EXPECT_EQ(names(collection.imageFiles()), QStringList({"c", "b", "z"}));
}

TEST(ImageCollectionTest, AScanComparesTheFolderWithWhatIsKnown)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    writeImage(dir, QStringLiteral("sub/deep.png"), QSize(8, 8));
    const QString kept = writeImage(dir, QStringLiteral("kept.png"), QSize(8, 8));
    writeImage(dir, QStringLiteral(".hidden.jpg"), QSize(8, 8), Qt::red, "jpeg");
    writeBytes(dir, QStringLiteral("notes.txt"), "not a picture");
    const QUrl gone = QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.png")));

    // The scan is told of two known files, one present and one not. The present one is in neither
    // result, the absent one counts as removed.
    const ImageFolderScan::Result result =
        ImageFolderScan::scan(dir.path(), {QUrl::fromLocalFile(kept), gone});
    EXPECT_EQ(result.removed, QList<QUrl>{gone});
    // Just one file is new: the picture in the subfolder and the text file are left out, but a
    // hidden picture is reported.
    ASSERT_EQ(result.added.size(), 1);
    EXPECT_EQ(result.added.first().url.fileName(), ".hidden.jpg");
    EXPECT_EQ(result.added.first().attributes.fileType, "image/jpeg");
}

TEST(ImageCollectionTest, WatchedFolderFollowsCopiesAndDeletes)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString picture = writeImage(outside, QStringLiteral("lamp.png"), QSize(20, 10));
    // The call gives back an error, so "not" means success. Where the file system cannot store
    // tags the test goes on and expects an untagged file instead.
    const bool tagged = !FileTags::setTagNames(picture, {"Kitchen"});

    ImageCollection collection(QUrl::fromLocalFile(dir.path()));
    ASSERT_NE(collection.fileTreeWatcherThread(), nullptr);
    EXPECT_TRUE(collection.fileTreeWatcherThread()->isWatching());
    // Empty until the first change.
    EXPECT_TRUE(collection.imageFiles().isEmpty());

    const QString copied = dir.filePath(QStringLiteral("lamp.png"));
    ASSERT_TRUE(QFile::copy(picture, copied));
    if (tagged)
        (void)FileTags::setTagNames(copied, {"Kitchen"}); // the collection's tags are checked
    writeBytes(dir, QStringLiteral("notes.txt"), "ignored");
    writeImage(dir, QStringLiteral("sub/deep.png"), QSize(8, 8));
    // The macro keeps events running while it waits, which lets the scan result arrive. The text
    // file and the picture in the subfolder were written too and must not be counted.
    QTRY_COMPARE_WITH_TIMEOUT(collection.imageFiles().size(), 1, 3000);
    const auto lamp = collection.imageFiles().first();
    EXPECT_EQ(lamp->url(), QUrl::fromLocalFile(copied));
    if (tagged) {
        EXPECT_EQ(collection.tagWithName("Kitchen")->imageFiles(), QList{lamp});
    } else {
        EXPECT_EQ(collection.untaggedImageFiles(), QList{lamp});
    }

    // A changed picture keeps its record; a new one joins it.
    writeImage(dir, QStringLiteral("lamp.png"), QSize(30, 30));
    writeImage(dir, QStringLiteral("chair.jpg"), QSize(10, 10), Qt::red, "jpeg");
    QTRY_COMPARE_WITH_TIMEOUT(collection.imageFiles().size(), 2, 3000);
    // This compares pointers: the record must be the same object, so whoever holds it does not
    // lose it when the picture is rewritten.
    EXPECT_EQ(collection.imageFileForURL(QUrl::fromLocalFile(copied)), lamp);
    EXPECT_EQ(fileNames(collection.imageFiles()), QStringList({"chair.jpg", "lamp.png"}));

    ASSERT_TRUE(QFile::remove(copied));
    QTRY_COMPARE_WITH_TIMEOUT(collection.imageFiles().size(), 1, 3000);
    EXPECT_EQ(collection.imageFileForURL(QUrl::fromLocalFile(copied)), nullptr);
    EXPECT_EQ(fileNames(collection.untaggedImageFiles()), QStringList{"chair.jpg"});
    if (tagged) {
        // The removal has to reach the tag's list as well as the main one.
        EXPECT_TRUE(collection.tagWithName("Kitchen")->imageFiles().isEmpty());
    }

    collection.stopWatchingFolder();
    EXPECT_EQ(collection.fileTreeWatcherThread(), nullptr);
}

TEST(ImageCollectionTest, OverlappingScansAddEachPictureOnce)
{
    QTemporaryDir dir;
    writeImage(dir, QStringLiteral("a.png"), QSize(8, 8));
    writeImage(dir, QStringLiteral("b.png"), QSize(8, 8));
    ImageCollection collection(QUrl::fromLocalFile(dir.path()));
    QSignalSpy applied(&collection, &ImageCollection::fileTreeScanApplied);
    // Both scans start from the same empty copy of what is known.
    collection.startOrRestartFileTreeScan();
    // This waits for the worker only. The result is applied when events run, in QTRY_COMPARE
    // below, so the second scan also starts with nothing known and finds both files again.
    collection.fileTreeScanQueue()->waitForDone();
    collection.startOrRestartFileTreeScan();
    collection.fileTreeScanQueue()->waitForDone();
    QTRY_COMPARE(applied.count(), 2);
    // Both scans report a.png and b.png as new. The second report must add nothing, or the list
    // would hold four records.
    EXPECT_EQ(fileNames(collection.imageFiles()), QStringList({"a.png", "b.png"}));
    EXPECT_EQ(collection.untaggedImageFiles().size(), 2);
    EXPECT_EQ(collection.fileTreeScanQueue()->objectName(), "AAPLImageCollection File Tree Scan");
}
