/*
 * Lists a folder's picture files on a worker thread and keeps the result for the browser. load()
 * starts the work, and the watcher brings the end of it back to listingFinished(), which stores
 * the URLs and then announces them. Until then mediaObjects() holds the previous list.
 */
#include "media/MediaSource.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

MediaSource::MediaSource(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder)
{
    connect(&m_watcher, &QFutureWatcher<QList<QUrl>>::finished, this,
            &MediaSource::listingFinished);
}

MediaSource::~MediaSource()
{
    // The listing only reads the file system; it is let finish without waiting here.
    m_watcher.disconnect(this);
}

QString MediaSource::picturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString MediaSource::webcamFolder()
{
    return QDir(picturesFolder()).filePath(QStringLiteral("Webcam"));
}

QString MediaSource::title() const
{
    return QFileInfo(m_folder).fileName();
}

void MediaSource::load()
{
    // A call during a running listing is dropped, not queued.
    if (m_watcher.isRunning())
        return;
    // The worker gets its own copy of the path, since it may outlive this object.
    const QString folder = m_folder;
    m_watcher.setFuture(QtConcurrent::run([folder] { return listPictures(folder); }));
}

void MediaSource::listingFinished()
{
    // A future that ended without a result has nothing to read, so the old list stays and no
    // signal is sent.
    if (m_watcher.future().resultCount() == 0)
        return;
    m_mediaObjects = m_watcher.result();
    emit mediaObjectsLoaded();
}

QList<QUrl> MediaSource::listPictures(const QString &folder)
{
    // QDir would take an empty path as the current directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    // Named by extension only: opening thousands of files would make the browser wait.
    QSet<QString> suffixes;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        suffixes.insert(QString::fromLatin1(format).toLower());
    QList<QUrl> urls;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::LocaleAware);
    // Both sides are in lower case and only the last suffix counts, so "a.b.PNG" is looked up as
    // "png".
    for (const QFileInfo &entry : entries)
        if (suffixes.contains(entry.suffix().toLower()))
            urls.append(QUrl::fromLocalFile(entry.absoluteFilePath()));
    return urls;
}
