#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QUrl>

#include <memory>

class FileTreeWatcher;
class ImageFile;
class ImageTag;
namespace ImageFolderScan {
struct Result;
}

// The pictures lying directly in one folder, grouped by their tags and kept current while files
// come and go: a watcher reports changes, a scan on the collection's own queue compares the
// folder with what is known, and the differences are applied on the main thread, where every
// list changes. The collection starts empty and is first filled by the first reported change.
class ImageCollection : public QObject
{
    Q_OBJECT
public:
    using ImageFileList = QList<std::shared_ptr<ImageFile>>;

    explicit ImageCollection(const QUrl &rootURL, QObject *parent = nullptr);
    ~ImageCollection() override;

    QUrl rootURL() const { return m_rootURL; }
    FileTreeWatcher *fileTreeWatcherThread() const { return m_watcher.get(); }
    QThreadPool *fileTreeScanQueue() { return &m_scanQueue; }

    const ImageFileList &imageFiles() const { return m_imageFiles; }
    const ImageFileList &untaggedImageFiles() const { return m_untaggedImageFiles; }
    const QList<std::shared_ptr<ImageTag>> &tags() const { return m_tags; }

    std::shared_ptr<ImageFile> imageFileForURL(const QUrl &url) const;
    void addImageFile(const std::shared_ptr<ImageFile> &imageFile);
    // A position past the end appends.
    void insertImageFile(const std::shared_ptr<ImageFile> &imageFile, qsizetype index);
    void removeImageFile(const std::shared_ptr<ImageFile> &imageFile);
    void removeImageFileAtIndex(qsizetype index);
    void moveImageFileFromIndex(qsizetype from, qsizetype to);

    std::shared_ptr<ImageTag> tagWithName(const QString &name) const;
    std::shared_ptr<ImageTag> addTagWithName(const QString &name);

    // Drops the scans still waiting and queues a new one; a running scan finishes and its
    // result is applied too.
    void startOrRestartFileTreeScan();
    void stopFileTreeScan();
    void stopWatchingFolder();

signals:
    // imageFiles gained or lost the record at `index`.
    void imageFileInserted(qsizetype index);
    void imageFileRemoved(qsizetype index);
    // A tag's list, the untagged list or the tag list changed.
    void tagImageFilesChanged(const QString &tagName);
    void untaggedImageFilesChanged();
    void tagsChanged();
    // A scan's differences have been applied.
    void fileTreeScanApplied();

private:
    void applyScan(const ImageFolderScan::Result &result);

    const QUrl m_rootURL;
    ImageFileList m_imageFiles;
    QHash<QUrl, std::shared_ptr<ImageFile>> m_imageFilesByURL;
    ImageFileList m_untaggedImageFiles;
    QList<std::shared_ptr<ImageTag>> m_tags;
    QHash<QString, std::shared_ptr<ImageTag>> m_tagsByName;
    QThreadPool m_scanQueue;
    std::unique_ptr<FileTreeWatcher> m_watcher;
};
