#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

// Pictures of record rows (document thumbnails, borrowers' photos), decoded off the main
// thread at the size they are drawn and kept for the rows drawn next. A picture not decoded
// yet answers a null image; imageReady() tells the view to draw again.
class RecordImageCache : public QObject
{
    Q_OBJECT
public:
    explicit RecordImageCache(QObject *parent = nullptr);

    // The image in the file at `path`, fitted into `size`.
    QImage fileImage(const QString &path, const QSize &size);
    // The image whose bytes `base64` holds, fitted into `size`; `owner` names whose it is.
    QImage base64Image(const QString &owner, const QString &base64, const QSize &size);
    // Waits for the decodes under way; for tests.
    void waitForDone();

    static QImage decodeFile(const QString &path, const QSize &size);
    static QImage decodeBase64(const QString &base64, const QSize &size);

signals:
    void imageReady();

private:
    struct Entry
    {
        QString source; // keeps the text whose address made the key
        QImage image;
    };
    template <typename Decode>
    QImage lookup(const QString &key, const QString &source, Decode decode);

    QCache<QString, Entry> m_images;
    QSet<QString> m_pending;
    int m_running = 0;
};
