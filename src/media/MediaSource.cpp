#include "media/MediaSource.h"

#include "media/ImageFolderScan.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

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
    if (m_watcher.isRunning())
        return;
    const QString folder = m_folder;
    m_watcher.setFuture(QtConcurrent::run([folder] { return listPictures(folder); }));
}

void MediaSource::listingFinished()
{
    if (m_watcher.future().resultCount() == 0)
        return;
    m_mediaObjects = m_watcher.result();
    emit mediaObjectsLoaded();
}

QList<QUrl> MediaSource::listPictures(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    const ImageFolderScan::Result scan = ImageFolderScan::scan(folder, {});
    QList<QUrl> urls;
    urls.reserve(scan.added.size());
    for (const ImageFolderScan::Found &found : scan.added)
        urls.append(found.url);
    std::sort(urls.begin(), urls.end(), [](const QUrl &a, const QUrl &b) {
        return QString::localeAwareCompare(a.fileName(), b.fileName()) < 0;
    });
    return urls;
}
