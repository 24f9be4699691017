/*
 * Keeps the pictures of a folder in one ordered list, with a lookup by URL and sorted groups by
 * tag or untagged, all updated together by insertImageFile() and removeImageFile(). The folder
 * watcher asks for a scan, which runs on a pool thread over copied data; its result is posted back
 * to the main thread, where applyScan() makes the changes. Signals are emitted between the steps
 * of an update, so a handler may see some of the lists changed before others.
 */
#include "media/ImageCollection.h"

#include "media/FileTreeWatcher.h"
#include "media/ImageFile.h"
#include "media/ImageFolderScan.h"
#include "media/ImageTag.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QString sortKey(const std::shared_ptr<ImageFile> &file)
{
    return file->filenameWithoutExtension();
}

QString tagKey(const std::shared_ptr<ImageTag> &tag)
{
    return tag->name();
}

} // namespace

ImageCollection::ImageCollection(const QUrl &rootURL, QObject *parent)
    : QObject(parent), m_rootURL(rootURL)
{
    m_scanQueue.setObjectName(QStringLiteral("AAPLImageCollection File Tree Scan"));
    // One scan at a time, so that results are applied in the order the scans were asked for.
    m_scanQueue.setMaxThreadCount(1);
    m_watcher = std::make_unique<FileTreeWatcher>(rootURL.toLocalFile(),
                                                  [this] { startOrRestartFileTreeScan(); });
    (void)m_watcher->start(); // an unwatched folder only misses live changes
}

ImageCollection::~ImageCollection()
{
    // The watcher goes first, so that no change can queue another scan once the queue is cleared.
    // The wait then lets a scan already running finish before the pool is destroyed.
    stopWatchingFolder();
    stopFileTreeScan();
    m_scanQueue.waitForDone();
}

std::shared_ptr<ImageFile> ImageCollection::imageFileForURL(const QUrl &url) const
{
    return m_imageFilesByURL.value(url);
}

void ImageCollection::addImageFile(const std::shared_ptr<ImageFile> &imageFile)
{
    insertImageFile(imageFile, m_imageFiles.size());
}

// `index` places the file in the main list and is clamped, so 99 in a list of three appends; the
// tag and untagged lists ignore it and sort by file name. Their signals go out before the file is
// in the main list or the URL lookup.
void ImageCollection::insertImageFile(const std::shared_ptr<ImageFile> &imageFile, qsizetype index)
{
    if (!imageFile)
        return;
    const QStringList tagNames = imageFile->tagNames();
    if (!tagNames.isEmpty()) {
        for (const QString &name : tagNames) {
            addTagWithName(name)->insertImageFile(imageFile);
            emit tagImageFilesChanged(name);
        }
    } else {
        m_untaggedImageFiles.insert(
            sortedInsertionIndex(m_untaggedImageFiles, sortKey(imageFile), sortKey), imageFile);
        emit untaggedImageFilesChanged();
    }
    const qsizetype position = qBound<qsizetype>(0, index, m_imageFiles.size());
    m_imageFiles.insert(position, imageFile);
    m_imageFilesByURL.insert(imageFile->url(), imageFile);
    emit imageFileInserted(position);
}

void ImageCollection::removeImageFile(const std::shared_ptr<ImageFile> &imageFile)
{
    if (!imageFile)
        return;
    const qsizetype index = m_imageFiles.indexOf(imageFile);
    if (index >= 0) {
        m_imageFiles.removeAt(index);
        emit imageFileRemoved(index);
    }
    // Another file object may have taken over this URL since; its entry must stay.
    if (m_imageFilesByURL.value(imageFile->url()) == imageFile)
        m_imageFilesByURL.remove(imageFile->url());
    const QStringList tagNames = imageFile->tagNames();
    for (const QString &name : tagNames) {
        // An emptied tag stays listed.
        if (const std::shared_ptr<ImageTag> tag = tagWithName(name);
            tag && tag->removeImageFile(imageFile))
            emit tagImageFilesChanged(name);
    }
    if (m_untaggedImageFiles.removeOne(imageFile))
        emit untaggedImageFilesChanged();
}

void ImageCollection::removeImageFileAtIndex(qsizetype index)
{
    if (index >= 0 && index < m_imageFiles.size())
        removeImageFile(m_imageFiles.at(index));
}

void ImageCollection::moveImageFileFromIndex(qsizetype from, qsizetype to)
{
    if (from < 0 || from >= m_imageFiles.size() || to < 0)
        return;
    // A copy of the shared pointer, since the file has to outlive its removal from the lists until
    // it is put back.
    const std::shared_ptr<ImageFile> moved = m_imageFiles.at(from);
    removeImageFile(moved);
    // `to` counts positions before the removal. Moving B from 1 to 3 in A, B, C, D leaves A, C, D
    // and inserts at 2, giving A, C, B, D: B lands in front of the item that stood at 3.
    insertImageFile(moved, from < to ? to - 1 : to);
}

std::shared_ptr<ImageTag> ImageCollection::tagWithName(const QString &name) const
{
    return m_tagsByName.value(name);
}

// A known name returns its existing tag without a signal, so callers need not look it up first. A
// new one goes into both the lookup and the list sorted by name.
std::shared_ptr<ImageTag> ImageCollection::addTagWithName(const QString &name)
{
    if (std::shared_ptr<ImageTag> known = tagWithName(name))
        return known;
    auto tag = std::make_shared<ImageTag>(name);
    m_tagsByName.insert(name, tag);
    m_tags.insert(sortedInsertionIndex(m_tags, name, tagKey), tag);
    emit tagsChanged();
    return tag;
}

void ImageCollection::startOrRestartFileTreeScan()
{
    stopFileTreeScan();
    // The scan works on copies made here, on the main thread: the lists are never read from
    // the scan thread.
    const QString folder = m_rootURL.toLocalFile();
    const QList<QUrl> known = m_imageFilesByURL.keys();
    const QPointer<ImageCollection> collection(this);
    m_scanQueue.start([folder, known, collection] {
        const ImageFolderScan::Result result = ImageFolderScan::scan(folder, known);
        // Posted to the application object, not to the collection, which may be destroyed by the
        // time the scan ends. The guarded pointer is tested on the main thread, just before use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [collection, result] {
                if (collection)
                    collection->applyScan(result);
            },
            Qt::QueuedConnection);
    });
}

void ImageCollection::stopFileTreeScan()
{
    // Drops only scans still waiting. One already running goes on, and its result is applied if
    // the collection still exists.
    m_scanQueue.clear();
}

void ImageCollection::stopWatchingFolder()
{
    if (!m_watcher)
        return;
    // Detached before cancelling, because the handler holds a bare pointer to this collection.
    m_watcher->detachChangeHandler();
    m_watcher->cancel();
    m_watcher.reset();
}

void ImageCollection::applyScan(const ImageFolderScan::Result &result)
{
    // Scans may overlap with changes applied since they began: only what still differs counts.
    for (const QUrl &url : result.removed) {
        if (const std::shared_ptr<ImageFile> gone = imageFileForURL(url))
            removeImageFile(gone);
    }
    for (const ImageFolderScan::Found &found : result.added) {
        if (!imageFileForURL(found.url))
            addImageFile(std::make_shared<ImageFile>(found.url, found.attributes));
    }
    // Emitted even when the scan found no difference, so a listener can take it as the end of a
    // scan.
    emit fileTreeScanApplied();
}
