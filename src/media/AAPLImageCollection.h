#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QUrl>

#include <memory>

class AAPLFileTreeWatcherThread;
class AAPLImageFile;
class AAPLTag;
namespace ImageFolderScan {
struct Result;
}

// The pictures lying directly in one folder, grouped by their tags and kept current while files
// come and go: a watcher reports changes, a scan on the collection's own queue compares the
// folder with what is known, and the differences are applied on the main thread, where every
// list changes. The collection starts empty and is first filled by the first reported change.
class AAPLImageCollection : public QObject
{
    Q_OBJECT
public:
    using ImageFileList = QList<std::shared_ptr<AAPLImageFile>>;

    explicit AAPLImageCollection(const QUrl &rootURL, QObject *parent = nullptr);
    ~AAPLImageCollection() override;

    QUrl rootURL() const { return m_rootURL; }
    AAPLFileTreeWatcherThread *fileTreeWatcherThread() const { return m_watcher.get(); }
    QThreadPool *fileTreeScanQueue() { return &m_scanQueue; }

    const ImageFileList &imageFiles() const { return m_imageFiles; }
    const ImageFileList &untaggedImageFiles() const { return m_untaggedImageFiles; }
    const QList<std::shared_ptr<AAPLTag>> &tags() const { return m_tags; }

    std::shared_ptr<AAPLImageFile> imageFileForURL(const QUrl &url) const;
    void addImageFile(const std::shared_ptr<AAPLImageFile> &imageFile);
    // A position past the end appends.
    void insertImageFile(const std::shared_ptr<AAPLImageFile> &imageFile, qsizetype index);
    void removeImageFile(const std::shared_ptr<AAPLImageFile> &imageFile);
    void removeImageFileAtIndex(qsizetype index);
    void moveImageFileFromIndex(qsizetype from, qsizetype to);

    std::shared_ptr<AAPLTag> tagWithName(const QString &name) const;
    std::shared_ptr<AAPLTag> addTagWithName(const QString &name);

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
    QHash<QUrl, std::shared_ptr<AAPLImageFile>> m_imageFilesByURL;
    ImageFileList m_untaggedImageFiles;
    QList<std::shared_ptr<AAPLTag>> m_tags;
    QHash<QString, std::shared_ptr<AAPLTag>> m_tagsByName;
    QThreadPool m_scanQueue;
    std::unique_ptr<AAPLFileTreeWatcherThread> m_watcher;
};
