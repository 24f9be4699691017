#pragma once

#include "media/FileOrigin.h"

#include "model/StoredText.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

// Pictures of list rows (item and document thumbnails, borrowers' photos), decoded off the
// main thread at the size they are drawn. The decodes run on the preview queue of the media
// library and the pictures are kept in its one preview cache (ImageFile::previewCache());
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

    // The image in the file at `path`, fitted into `size`; the file is read through the check
    // for its `origin`.
    QImage fileImage(const QString &path, const QSize &size, FileOrigin origin);
    // The picture of the first of `paths` that decodes, fitted into `size`: a slot shows a
    // record's picture from its file when that decodes, else from its thumbnail file, in the
    // order the slot reads them. Null while the one to show is still loading, or when none
    // decodes.
    QImage firstFileImage(const QStringList &paths, const QSize &size, FileOrigin origin);
    // The image whose bytes `base64` holds, fitted into `size`; `owner` names whose it is.
    QImage base64Image(const QString &owner, const StoredText &base64, const QSize &size,
                       Base64Decoding decoding = Base64Decoding::Lenient);
    // Forgets the pictures that could not be read, so that a file made since is read.
    void forgetMissing();
    // Forgets the pictures of the files at `paths`, written anew: they are read again. Every
    // loader does this by itself when DocumentFilesRewritten names the files.
    void forgetFiles(const QStringList &paths);
    // Where DocumentFilesRewritten keeps its paths.
    static QString rewrittenPathsKey() { return QStringLiteral("paths"); }
    // Drops the file pictures asked for whose decode has not started, but those of `paths`: a
    // list scrolled far does not wait behind the pictures of the rows it passed. A dropped
    // picture is decoded when it is asked for again.
    void dropFilesExcept(const QSet<QString> &paths);
    // Waits for the decodes under way and delivers them; for tests.
    void waitForDone();

    // A list row's picture files in the order it tries them: the small thumbnail file, then the
    // document's own file; the empty ones left out.
    static QStringList thumbnailFirst(const StoredText &thumbnail, const StoredText &file);

    static QImage decodeFile(const QString &path, const QSize &size, FileOrigin origin);
    static QImage decodeBase64(const QString &base64, const QSize &size,
                               Base64Decoding decoding = Base64Decoding::Lenient);

signals:
    void imageReady();

private:
    // Runs on the preview queue: the cache text of the picture and the picture.
    using Job = std::function<std::pair<QString, QImage>()>;
    struct Known
    {
        StoredText source; // keeps the text whose address made the request's key
        QString cacheText; // null: the picture could not be read
    };
    struct Pending
    {
        QString path; // the file asked for; null for pictures that are not files
        std::shared_ptr<std::atomic_bool> dropped;
    };
    // A picture asked for: null and not failed while it loads.
    struct Lookup
    {
        QImage image;
        bool failed = false;
    };
    Lookup lookup(const QString &key, const StoredText &source, const QString &path, Job job);
    Lookup lookupFile(const QString &path, const QSize &size, FileOrigin origin);

    QCache<QString, Known> m_known;
    QHash<QString, Pending> m_pending;
    int m_running = 0;
};
