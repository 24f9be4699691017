/*
 * Gives the documents of a store model real files to point at while keeping the drawing work
 * bounded. write() walks the model's lists and sorts each document into a Kind, and place() gives
 * it a slot, counted round and round within that kind. A slot met for the first time goes to
 * draw(), which saves a new file and its thumbnail; a slot met again goes to link(). m_used and
 * m_made carry this from record to record, so slots fill in order, and the first error ends the
 * run.
 */
#include "GeneratedDocumentFiles.h"

#include "GeneratedPictures.h"
#include "media/DocumentFileHandler.h"
#include "media/DocumentFileScheme.h"
#include "media/ProportionalScaling.h"
#include "model/StoreRoot.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Spreads the one run seed into a seed for each picture. Kinds 0 to 4 put 1 to 5 into the upper
// bits and portraits pass -1, which leaves those bits alone, so contact 3 and photo slot 3 start
// from different seeds. The mixing relies on unsigned overflow wrapping.
quint64 mixed(quint64 seed, int kind, int slot)
{
    quint64 z = seed ^ (quint64(kind + 1) << 48) ^ quint64(slot) * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    return z ^ (z >> 27);
}

} // namespace

GeneratedDocumentFiles::GeneratedDocumentFiles(quint64 seed, const Options &options)
    : m_seed(seed), m_options(options)
{
}

std::optional<QString> GeneratedDocumentFiles::write(StoreRoot &model)
{
    for (const auto &document : listOrEmpty(model.listedDocuments)) {
        if (auto error = place(*document, Kind::Policy))
            return error;
    }
    // The old path decides the kind, so it must be read before place() overwrites it. The test is
    // case-sensitive: "a.pdf" becomes a deed, "a.PDF" a photo.
    for (const auto &document : listOrEmpty(model.locationDocuments)) {
        const Kind kind =
            document->path.toString().endsWith(QLatin1String(".pdf")) ? Kind::Deed : Kind::Photo;
        if (auto error = place(*document, kind))
            return error;
    }
    for (const auto &document : listOrEmpty(model.documents)) {
        // A record without a type counts as 0 and gets a photo, like every value but 1 and 2.
        const int type = int(document->type.value_or(0));
        const Kind kind = type == 2 ? Kind::Receipt : type == 1 ? Kind::Manual : Kind::Photo;
        if (auto error = place(*document, kind))
            return error;
    }
    int contact = 0;
    for (const auto &person : listOrEmpty(model.contacts)) {
        // Counted before the test, so a contact's seed depends on its position in the list and not
        // on how many contacts before it have photos.
        ++contact;
        if (!person->photo.isEmpty())
            person->photo = QString::fromLatin1(
                GeneratedPictures::portraitJpeg(person->name.toString(), mixed(m_seed, -1, contact))
                    .toBase64());
    }
    return std::nullopt;
}

template <typename Document>
std::optional<QString> GeneratedDocumentFiles::place(Document &document, Kind kind)
{
    const auto k = std::size_t(kind);
    const int limit =
        std::max(1, kind == Kind::Photo ? m_options.distinctPhotos : m_options.distinctPages);
    // With a limit of 25, receipts 1 to 25 take slots 0 to 24 and are drawn; receipt 26 gets slot
    // 0 again and is linked. Each successful draw() appends one entry, so the slot is also the
    // index into m_made. The limit is at least 1 because a remainder by 0 is undefined.
    const int slot = m_used[k]++ % limit;
    Paths paths;
    const std::optional<QString> error =
        slot < m_made[k].size() ? link(m_made[k].at(slot), document.ID, paths)
                                : draw(document.ID, kind, slot, document.dateAdded, paths);
    if (error)
        return error;
    // Reached only when file and thumbnail both exist, so a record that failed keeps its old
    // paths.
    document.path = paths.file;
    document.thumbnail = paths.thumbnail;
    ++m_written.records;
    return std::nullopt;
}

// The date shows only on PDF pages. Records linked to a page later share its bytes, and so the
// date of the record it was drawn for.
std::optional<QString> GeneratedDocumentFiles::draw(const QString &ID, Kind kind, int slot,
                                                    const QDateTime &date, Paths &paths)
{
    const quint64 seed = mixed(m_seed, int(kind), slot);
    QByteArray bytes;
    if (kind == Kind::Photo) {
        // One photo in four is taken upright; one in ten is a snapshot of the computer's
        // camera, which the program keeps as PNG at the camera's smaller size.
        const bool snapshot = slot % 10 == 9;
        // With 4032x3024 photos, slot 9 is a snapshot scaled to 1280x960, and slot 19 is both
        // upright and a snapshot, 960x1280. The default 640x480 is within the bound and is never
        // enlarged.
        QSize size = slot % 4 == 3 ? m_options.photoSize.transposed() : m_options.photoSize;
        if (snapshot && (size.width() > 1280 || size.height() > 1280))
            size.scale(1280, 1280, Qt::KeepAspectRatio);
        const QImage picture = GeneratedPictures::photo(size, seed);
        bytes = snapshot ? GeneratedPictures::png(picture) : GeneratedPictures::jpeg(picture);
        paths.file = snapshot ? DocumentFileScheme::snapshotPath(ID)
                              : DocumentFileScheme::copyPath(ID, QStringLiteral("photo.jpg"));
    } else {
        const QString heading = kind == Kind::Receipt  ? QStringLiteral("Receipt")
                                : kind == Kind::Manual ? QStringLiteral("Operating manual")
                                : kind == Kind::Deed   ? QStringLiteral("Title deed")
                                                       : QStringLiteral("Insurance policy");
        bytes = GeneratedPictures::pdfPage(heading, date, seed);
        paths.file = DocumentFileScheme::copyPath(ID, QStringLiteral("page.pdf"));
    }
    // paths.file is already set here, so the message can name a file that was not written.
    if (bytes.isEmpty())
        return QStringLiteral("cannot encode %1").arg(paths.file);
    if (auto error = AtomicFile::writeUnsynced(paths.file, bytes))
        return error;

    // The thumbnail the program makes when the file is added to a document.
    const QImage preview = DocumentFileHandler::getThumbnailFromFile2(
        paths.file, DocumentFileHandler::DefaultThumbnailSize, false, FileOrigin::Outside);
    paths.thumbnail = DocumentFileScheme::thumbnailPath(ID);
    if (preview.isNull() || !ProportionalScaling::writeToFilePath(
                                DocumentFileScheme::thumbnailFileImage(preview), paths.thumbnail))
        return QStringLiteral("cannot make the thumbnail of %1").arg(paths.file);

    // Recorded last, so that link() only ever finds slots whose file and thumbnail were both made.
    m_made[std::size_t(kind)].append({paths.file, paths.thumbnail});
    ++m_written.distinct;
    m_written.bytes += bytes.size() + QFileInfo(paths.thumbnail).size();
    return std::nullopt;
}

std::optional<QString> GeneratedDocumentFiles::link(const Made &made, const QString &ID,
                                                    Paths &paths)
{
    paths.file = DocumentFileScheme::copyPath(ID, made.file);
    paths.thumbnail = DocumentFileScheme::thumbnailPath(ID);
    // Each target must differ from its source, because the target name is deleted before the
    // source is read.
    for (const auto &[source, target] :
         {std::pair{made.file, paths.file}, std::pair{made.thumbnail, paths.thumbnail}}) {
        // A run before may have left the name; a file system without hard links gets copies.
        QFile::remove(target);
        // The leading :: reaches the POSIX call, which the member function of the same name hides.
        // Both it and QFile::copy refuse an existing target, hence the removal first.
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) !=
                0 &&
            !QFile::copy(source, target))
            return QStringLiteral("cannot link %1 to %2").arg(target, source);
    }
    return std::nullopt;
}
