/*
 * Gives rows their pictures without blocking: a request answers at once with a cached picture or a
 * null one, and imageReady tells when to ask again. fileImage, firstFileImage and base64Image lead
 * to lookup with a key and a job; it runs the job on the preview queue and takes the answer back
 * through the event loop. m_known maps a key to its text in the shared PreviewCache, and m_pending
 * holds the requests still waited for. Neither has a lock, so requests, answers and the forgetting
 * methods all belong to the main thread.
 */
#include "media/RowImageLoader.h"

#include "media/FilePreview.h"
#include "media/ImageFile.h"
#include "media/PreviewCache.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace {

// A decode that finds its picture in the shared cache does not decode again.
std::pair<QString, QImage> cached(const QString &text, const std::function<QImage()> &decode)
{
    // The decode runs outside the cache's lock, so two jobs may decode the same picture; the later
    // insert replaces the earlier. A null picture is not stored.
    PreviewCache &cache = ImageFile::previewCache();
    if (auto image = cache.find(text))
        return {text, *image};
    const QImage image = decode();
    cache.insert(text, image);
    return {text, image};
}

} // namespace

// Each entry costs 1, so at most 2000 keys are remembered; the pixels themselves count against the
// shared cache's budget.
RowImageLoader::RowImageLoader(QObject *parent) : QObject(parent), m_known(2000)
{
    NotificationCenter::defaultCenter().addObserver(
        this, Notifications::DocumentFilesRewritten, [this](const Notification &notification) {
            forgetFiles(notification.userInfo().value(rewrittenPathsKey()).toStringList());
        });
}

RowImageLoader::~RowImageLoader() = default;

QStringList RowImageLoader::thumbnailFirst(const StoredText &thumbnail, const StoredText &file)
{
    QStringList paths;
    for (const StoredText *path : {&thumbnail, &file}) {
        if (!path->isEmpty())
            paths.append(path->toString());
    }
    return paths;
}

QImage RowImageLoader::decodeFile(const QString &path, const QSize &size, FileOrigin origin)
{
    return FilePreview::decodeImage(path, origin, size);
}

QImage RowImageLoader::decodeBase64(const QString &base64, const QSize &size,
                                    Base64Decoding decoding)
{
    QByteArray bytes;
    if (decoding == Base64Decoding::Strict) {
        auto strict = QByteArray::fromBase64Encoding(base64.toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
        // Characters beyond Latin-1 become "?" in toLatin1() and would slip through.
        if (!strict || QString::fromLatin1(base64.toLatin1()) != base64)
            return QImage();
        bytes = *strict;
    } else {
        // Lenient decoding skips characters outside the alphabet, such as line breaks.
        bytes = QByteArray::fromBase64(base64.toLatin1());
    }
    const QImage image = FilePreview::readImageData(bytes);
    // Only ever shrinks: within 100 x 100, a 400 x 200 picture becomes 100 x 50 and a 60 x 40 one
    // is left alone.
    if (image.isNull() || (image.width() <= size.width() && image.height() <= size.height()))
        return image;
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Three answers come from here: a picture, `failed` for one known not to decode, and neither while
// a job is under way.
RowImageLoader::Lookup RowImageLoader::lookup(const QString &key, const StoredText &source,
                                              const QString &path, Job job)
{
    if (const Known *known = m_known.object(key)) {
        if (known->cacheText.isNull())
            return {QImage(), true};
        if (auto image = ImageFile::previewCache().find(known->cacheText))
            return {*image};
        // Dropped from the shared cache meanwhile: decoded again.
        m_known.remove(key);
    }
    if (m_pending.contains(key))
        return {};
    // The flag is shared with the job, and its address also tells this request from a later one
    // under the same key.
    const auto dropped = std::make_shared<std::atomic_bool>(false);
    m_pending.insert(key, {path, dropped});
    ++m_running;
    const QPointer<RowImageLoader> self(this);
    ImageFile::previewLoadingOperationQueue()->start([self, job, key, source, dropped] {
        using Answer = std::optional<std::pair<QString, QImage>>;
        const auto answer = std::make_shared<Answer>();
        if (!dropped->load())
            *answer = job();
        // Posted even when the job was skipped, or m_running would never fall. `self` is tested
        // only on the main thread, as the loader may have been deleted meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, answer, key, source, dropped] {
                if (!self)
                    return;
                --self->m_running;
                // A request made again after a drop is its own and stays pending.
                const auto pending = self->m_pending.constFind(key);
                if (pending != self->m_pending.cend() && pending->dropped == dropped)
                    self->m_pending.erase(pending);
                // Dropped after it ran, its file perhaps written anew since: asked again.
                if (!*answer || dropped->load())
                    return;
                // A picture that does not decode is remembered as none, not tried on every
                // paint.
                const QString text = (*answer)->second.isNull() ? QString() : (*answer)->first;
                // Holding `source` keeps its text alive, so that no other text can take the
                // address the key was built from.
                self->m_known.insert(key, new Known{source, text});
                // Sent for a failure too, so that firstFileImage can be asked again and move on to
                // the next path.
                emit self->imageReady();
            },
            Qt::QueuedConnection);
    });
    return {};
}

QImage RowImageLoader::fileImage(const QString &path, const QSize &size, FileOrigin origin)
{
    return lookupFile(path, size, origin).image;
}

QImage RowImageLoader::firstFileImage(const QStringList &paths, const QSize &size,
                                      FileOrigin origin)
{
    for (const QString &path : paths) {
        const Lookup found = lookupFile(path, size, origin);
        // One still loading may yet decode: those after it wait for its outcome.
        if (!found.failed)
            return found.image;
    }
    return QImage();
}

RowImageLoader::Lookup RowImageLoader::lookupFile(const QString &path, const QSize &size,
                                                  FileOrigin origin)
{
    if (path.isEmpty())
        return {QImage(), true};
    // A record's file at 64 x 48 gets "fr64x48:/a/b.png". The path goes last, so colons inside it
    // do no harm to forgetFiles.
    const QString key = QStringLiteral("f%1%2x%3:%4")
                            .arg(origin == FileOrigin::Record ? 'r' : 'o')
                            .arg(size.width())
                            .arg(size.height())
                            .arg(path);
    return lookup(key, StoredText(), path, [path, size, origin]() -> std::pair<QString, QImage> {
        // Checked first, off the main thread: a picture cached for a folder being browsed is
        // no picture of a record that names the same outside file.
        const std::optional<CheckedFile> file = openChecked(path, origin);
        if (!file)
            return {QString(), QImage()};
        // The shared cache goes by resolved path and file time, so a changed file is decoded anew
        // once its key here is forgotten.
        const auto fileKey = PreviewCache::keyFor(file->resolvedPath(), size);
        if (!fileKey)
            return {QString(), QImage()};
        return cached(PreviewCache::text(*fileKey),
                      [&] { return FilePreview::decodeImage(*file, size); });
    });
}

QImage RowImageLoader::base64Image(const QString &owner, const StoredText &base64,
                                   const QSize &size, Base64Decoding decoding)
{
    if (base64.isEmpty())
        return QImage();
    const QChar mode = decoding == Base64Decoding::Strict ? QLatin1Char('s') : QLatin1Char('b');
    // The text's address stands for its content while this object holds the text: a changed
    // photo is new text at a new address. The shared cache knows it by its content.
    const QString key = QStringLiteral("%1%2x%3:%4:%5")
                            .arg(mode)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(owner)
                            .arg(quintptr(base64.constData()));
    return lookup(key, base64, QString(),
                  [base64, size, decoding, mode]() -> std::pair<QString, QImage> {
                      // The mode is part of the text, as the same damaged base64 can fail in one
                      // mode and decode in the other.
                      const QString text =
                          QStringLiteral("base64%1|%2x%3|%4")
                              .arg(mode)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(QString::fromLatin1(
                                  QCryptographicHash::hash(base64.toString().toLatin1(),
                                                           QCryptographicHash::Sha1)
                                      .toHex()));
                      return cached(
                          text, [&] { return decodeBase64(base64.toString(), size, decoding); });
                  })
        .image;
}

void RowImageLoader::forgetMissing()
{
    // keys() is a copy, so entries can be removed while going through it. No signal is sent: the
    // next request tries again.
    for (const QString &key : m_known.keys()) {
        if (const Known *known = m_known.object(key); known && known->cacheText.isNull())
            m_known.remove(key);
    }
}

void RowImageLoader::forgetFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // Compared with the path as it was asked for, not the resolved one.
    const QSet<QString> rewritten(paths.cbegin(), paths.cend());
    // A file's key ends with its path after the first colon.
    const auto rewrittenKey = [&rewritten](const QString &key) {
        const qsizetype colon = key.indexOf(u':');
        return key.startsWith(u'f') && colon > 0 && rewritten.contains(key.mid(colon + 1));
    };
    for (const QString &key : m_known.keys()) {
        if (rewrittenKey(key))
            m_known.remove(key);
    }
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (rewrittenKey(it.key())) {
            // Erasing lets a new request start at once; the flag makes the old job skip its work
            // or have its answer ignored.
            it->dropped->store(true);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    emit imageReady();
}

void RowImageLoader::dropFilesExcept(const QSet<QString> &paths)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // Base64 requests carry a null path and are kept. Jobs already decoding run to their end
        // unheeded.
        if (!it->path.isNull() && !paths.contains(it->path)) {
            it->dropped->store(true);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

void RowImageLoader::waitForDone()
{
    // Answers arrive through the event loop, so waiting for the queue alone would never bring
    // m_running to zero. Dropped jobs are counted too, and requests made by handlers meanwhile
    // prolong the wait.
    while (m_running > 0) {
        ImageFile::previewLoadingOperationQueue()->waitForDone(50);
        QCoreApplication::processEvents();
    }
}
