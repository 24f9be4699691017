#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <utility>

// Pictures of list rows (item and document thumbnails, borrowers' photos), decoded off the
// main thread at the size they are drawn. The decodes run on the preview queue of the media
// library and the pictures are kept in its one preview cache (AAPLImageFile::previewCache());
// this object only remembers where its rows' pictures are kept. A picture not decoded yet
// answers a null image; imageReady() tells the view to draw again.
class RowImageLoader : public QObject
{
    Q_OBJECT
public:
    // Lenient decoding passes over characters outside the Base64 alphabet; strict decoding
    // takes none of them, line breaks included, as a picture.
    enum class Base64Decoding { Lenient, Strict };

    explicit RowImageLoader(QObject *parent = nullptr);
    ~RowImageLoader() override;

    // The image in the file at `path`, fitted into `size`.
    QImage fileImage(const QString &path, const QSize &size);
    // The image whose bytes `base64` holds, fitted into `size`; `owner` names whose it is.
    QImage base64Image(const QString &owner, const QString &base64, const QSize &size,
                       Base64Decoding decoding = Base64Decoding::Lenient);
    // Forgets the pictures that could not be read, so that a file made since is read.
    void forgetMissing();
    // Waits for the decodes under way and delivers them; for tests.
    void waitForDone();

    static QImage decodeFile(const QString &path, const QSize &size);
    static QImage decodeBase64(const QString &base64, const QSize &size,
                               Base64Decoding decoding = Base64Decoding::Lenient);

signals:
    void imageReady();

private:
    // Runs on the preview queue: the cache text of the picture and the picture.
    using Job = std::function<std::pair<QString, QImage>()>;
    struct Known
    {
        QString source;    // keeps the text whose address made the request's key
        QString cacheText; // null: the picture could not be read
    };
    QImage lookup(const QString &key, const QString &source, Job job);

    QCache<QString, Known> m_known;
    QSet<QString> m_pending;
    int m_running = 0;
};
