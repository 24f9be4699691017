#pragma once

#include <QDateTime>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class ImageFileSource;
class PreviewCache;
class QThreadPool;

// One image file as the album and the folder collection show it: the file's attributes read
// when the record is made, its kind and pixel size, and a small preview loaded in the
// background. Accessors may be called from any thread; the preview changes on the main thread.
class ImageFile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fileType READ fileType WRITE setFileType NOTIFY fileTypeChanged)
    // Follows fileType.
    Q_PROPERTY(
        QString localizedTypeDescription READ localizedTypeDescription NOTIFY fileTypeChanged)
    Q_PROPERTY(
        QImage previewImage READ previewImage WRITE setPreviewImage NOTIFY previewImageChanged)
public:
    static constexpr int PreviewMaxPixels = 160;

    // What the file system tells of a file; readable on any thread, so a folder scan reads
    // it in the background. Missing values stay unset.
    struct Attributes
    {
        QString fileType;
        quint64 fileSize = 0;
        QDateTime dateLastUpdated;
        QStringList tagNames;
    };
    static Attributes readAttributes(const QUrl &url);

    // A record without a file: no type, no size, no preview.
    ImageFile();
    explicit ImageFile(const QUrl &url);
    ImageFile(const QUrl &url, const Attributes &attributes);
    ~ImageFile() override;

    // The queue "ImageFile Preview Loading Queue" of every record's preview jobs.
    static QThreadPool *previewLoadingOperationQueue();
    // Previews already made, shared by all records.
    static PreviewCache &previewCache();

    QUrl url() const;
    QString fileType() const;
    void setFileType(const QString &type);
    quint64 fileSize() const;
    void setFileSize(quint64 size);
    QDateTime dateLastUpdated() const;
    void setDateLastUpdated(const QDateTime &date);
    QStringList tagNames() const;
    void setTagNames(const QStringList &names);
    QImage previewImage() const;
    void setPreviewImage(const QImage &image);

    // Copied in from the album's entry.
    QString DocumentName() const;
    void setDocumentName(const QString &name);
    QString InventoryName() const;
    void setInventoryName(const QString &name);
    QString InventoryID() const;
    void setInventoryID(const QString &identifier);
    QString DocumentID() const;
    void setDocumentID(const QString &identifier);
    QString Path() const;
    void setPath(const QString &path);

    QString filename() const;
    // The document's name, not one derived from the file.
    QString filenameWithoutExtension() const;
    // The desktop's description of fileType; null without a type.
    QString localizedTypeDescription() const;
    QString dimensionsDescription();
    int pixelsWide();
    int pixelsHigh();
    QString description() const;

    [[nodiscard]] bool createImageSource();
    [[nodiscard]] bool loadMetadata();
    QVariantMap imageProperties() const;
    // Starts a preview job unless a preview is present.
    void requestPreviewImage();

signals:
    void fileTypeChanged();
    void previewImageChanged();

private:
    const QUrl m_url;
    // Shared with the preview jobs, which may outlive the record.
    const std::shared_ptr<ImageFileSource> m_source;
    mutable QMutex m_mutex;
    QString m_fileType;
    quint64 m_fileSize = 0;
    QDateTime m_dateLastUpdated;
    QStringList m_tagNames;
    QImage m_previewImage;
    QString m_documentName;
    QString m_inventoryName;
    QString m_inventoryID;
    QString m_documentID;
    QString m_path;
};
