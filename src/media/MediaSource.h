#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// A folder of pictures offered by the document dialog's browser: the pictures directly in
// it, listed on a worker so that a large folder never blocks the window. A missing folder
// is an empty source.
class MediaSource : public QObject
{
    Q_OBJECT
public:
    MediaSource(const QString &folder, QObject *parent = nullptr);
    ~MediaSource() override;

    // The Pictures folder, and the folder the webcam application keeps its shots in.
    static QString picturesFolder();
    static QString webcamFolder();

    QString folder() const { return m_folder; }
    // The folder's own name, for the source's button.
    QString title() const;
    // Starts listing the folder; the pictures arrive with mediaObjectsLoaded().
    void load();
    bool isLoading() const { return m_watcher.isRunning(); }
    const QList<QUrl> &mediaObjects() const { return m_mediaObjects; }
    // The pictures lying directly in `folder`, in name order. Runs on any thread.
    static QList<QUrl> listPictures(const QString &folder);

signals:
    void mediaObjectsLoaded();

private:
    void listingFinished();

    const QString m_folder;
    QList<QUrl> m_mediaObjects;
    QFutureWatcher<QList<QUrl>> m_watcher;
};
