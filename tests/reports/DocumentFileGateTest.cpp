// Every reader of a path that a record names, over paths that point outside the documents
// folder or at things that are no regular file: none reads an outside byte, none waits.
#include "ReportHelpers.h"
#include "support/StoreFixture.h"

#include "media/DocumentFileHandler.h"
#include "media/FilePreview.h"
#include "media/ImageFileSource.h"
#include "media/ProportionalScaling.h"
#include "media/RowImageLoader.h"
#include "model/CheckedDocumentFile.h"
#include "model/DocumentFiles.h"
#include "reports/ReportPdfWriter.h"
#include "reports/pages/PhotoReport.h"
#include "reports/pages/ReportPicture.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>
#include <QtConcurrent>

#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Watches files for being opened or read.
class OpenWatch
{
public:
    // Non-blocking, so that the read in drain() fails at once on an empty queue instead of waiting
    // for an event.
    OpenWatch() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch() { ::close(m_fd); }
    bool add(const QString &path)
    {
        // The watch belongs to the file itself and not to its name, so opening it through a
        // symbolic link or a relative path is reported too.
        return ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(),
                                   IN_OPEN | IN_ACCESS) >= 0;
    }
    // The events since the last call.
    int drain()
    {
        // One read can return several events packed together, each followed by len bytes of name,
        // so the inner loop steps by the header plus len. The kernel may merge identical events in
        // a row, so the count tells zero from some and is no exact number of reads.
        int events = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                return events;
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                ++events;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
};

using Reader = std::function<void(const QString &path)>;

// The name serves only to tell in a failure message which reader broke the rule.
struct NamedReader
{
    const char *name;
    Reader read;
};

// Wraps the different ways into a file as functions of a path alone, so one loop can try them all.
// Results are dropped, because the test judges by the watched files, the time taken and the export
// folder. Both copying readers use a new UUID as the target name, so no copy can fail because an
// earlier one is in its place.
QList<NamedReader> readers(const QString &exportFolder)
{
    const QSize box(64, 64);
    return {
        {"preview",
         [box](const QString &p) { FilePreview::thumbnail(p, FileOrigin::Record, box); }},
        {"picture", [](const QString &p) { FilePreview::readImage(p, FileOrigin::Record); }},
        {"list cell",
         [box](const QString &p) { RowImageLoader::decodeFile(p, box, FileOrigin::Record); }},
        {"tile",
         [](const QString &p) {
             ImageFileSource(QUrl::fromLocalFile(p), FileOrigin::Record).thumbnail(64);
         }},
        {"report", [](const QString &p) { ReportPicture::fitted(p, QSizeF(64, 64)); }},
        {"editor", [](const QString &p) { (void)CheckedDocumentFile::open(p); }},
        {"thumbnail",
         [](const QString &p) {
             DocumentFileHandler::getThumbnailFromFile2(p, QSizeF(64, 64), true,
                                                        FileOrigin::Record);
         }},
        {"scaled",
         [](const QString &p) { ProportionalScaling::imageAtPath(p, QSizeF(64, 64), false); }},
        {"export",
         [exportFolder](const QString &p) {
             // the gate is checked on the files
             (void)DocumentFiles::copyOut(p, exportFolder, QUuid::createUuid().toString());
         }},
        {"duplicate",
         [](const QString &p) {
             // the gate is checked on the files
             (void)DocumentFiles::copy(p, QDir(DataFolder::documentsPath())
                                              .filePath(QUuid::createUuid().toString() + ".jpg"));
         }},
    };
}

// Returns void because ASSERT_TRUE leaves the function without a value; a failure here ends this
// helper, not the calling test.
void writeImage(const QString &path)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path, "JPG"));
}

} // namespace

class DocumentFileGateTest : public StoreFixture
{
};

// Runs every reader over every path, each run on another thread with a time limit. A read shows up
// as an event on the canary or the data file, a wait as a run that does not finish. The last part
// reads a real document, since readers that refused everything would pass the rest.
TEST_F(DocumentFileGateTest, OutsidePathsAreNeitherReadNorWaitedOn)
{
    QTemporaryDir outside;
    QTemporaryDir exports;
    const QDir docs(DataFolder::documentsPath());
    const QString canary = outside.filePath(QStringLiteral("canary.jpg"));
    writeImage(canary);
    writeImage(docs.filePath(QStringLiteral("own.jpg")));
    const QString dataFile = Store::dataFilePath();
    const QString fifo = docs.filePath(QStringLiteral("pipe.jpg"));
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so a reader
    // that opens it carelessly hangs here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(canary, docs.filePath(QStringLiteral("link.jpg"))));
    // /dev/zero never reaches an end, so reading it whole would not finish either.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/zero"), docs.filePath(QStringLiteral("zero.jpg"))));
    ASSERT_TRUE(QFile::link(dataFile, docs.filePath(QStringLiteral("data.jpg"))));
    // The folder has two uses: it is a named path that is no regular file, and it is the step from
    // which the path with ".." climbs.
    ASSERT_TRUE(QDir().mkpath(docs.filePath(QStringLiteral("sub"))));

    const QStringList named = {
        canary,
        docs.filePath(QStringLiteral("sub/../../") + QFileInfo(outside.path()).fileName() +
                      QStringLiteral("/canary.jpg")),
        QDir::current().relativeFilePath(canary),
        docs.filePath(QStringLiteral("link.jpg")),
        fifo,
        QStringLiteral("/dev/zero"),
        docs.filePath(QStringLiteral("zero.jpg")),
        dataFile,
        docs.filePath(QStringLiteral("data.jpg")),
        docs.filePath(QStringLiteral("sub")),
    };
    // A data file (as one restored from someone else's archive) whose documents name them as
    // their files and thumbnails; the readers take the paths from the records read.
    QJsonArray documents;
    // Each path gets a record of its own, with IDs "0" to "9", and stands both as file and as
    // thumbnail, so that either field leads to it.
    for (const QString &path : named) {
        documents.append(QJsonObject{{"ID", QString::number(documents.size())},
                                     {"item_id", "I"},
                                     {"path", path},
                                     {"thumbnail", path}});
    }
    writeFile(
        dataFile,
        QJsonDocument(QJsonObject{{"a_cat", QJsonArray{QJsonObject{{"ID", "I"}, {"name", "Lamp"}}}},
                                  {"documentsarray", documents}})
            .toJson());
    store().getApplicationData();
    QStringList paths;
    for (const auto &document : listOrEmpty(model().documents))
        paths.append(document->path.toString());
    // Loading must keep the paths exactly as written and in order; if it dropped or rewrote one,
    // the readers below would be tried on something else.
    ASSERT_EQ(paths, named);

    // The watches start only now because writing and loading the data file above open it as well.
    // The drain clears whatever is queued before the first reader runs.
    OpenWatch watch;
    ASSERT_TRUE(watch.add(canary));
    ASSERT_TRUE(watch.add(dataFile));
    watch.drain();
    for (const NamedReader &reader : readers(exports.path())) {
        for (const QString &path : paths) {
            // The task holds a reference to the reader, so each one must have finished before the
            // loop moves on; that is why a late one is waited for below.
            QFuture<void> done = QtConcurrent::run([&reader, path] { reader.read(path); });
            const bool finished = QTest::qWaitFor([&done] { return done.isFinished(); }, 5000);
            EXPECT_TRUE(finished) << reader.name << " waits on " << path.toStdString();
            if (!finished) {
                // Lets a reader stuck on the FIFO go.
                const int writer =
                    ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
                done.waitForFinished();
            }
            // Draining after each run ties an event to one reader and one path.
            EXPECT_EQ(watch.drain(), 0) << reader.name << " read " << path.toStdString();
        }
    }
    // No export may have left a file, not even an empty one. This has to come before the photo
    // report, which writes its PDF into the same folder.
    EXPECT_TRUE(QDir(exports.path()).isEmpty());

    // The photo report prints every document of the file, and their thumbnails in their place.
    {
        ReportRequest request = sampleRequest();
        request.kind = ReportKind::PhotoList;
        request.options = PhotoOptions{};
        const PhotoReport report(request, store());
        QFuture<std::optional<QString>> done = QtConcurrent::run([&report, &exports] {
            return ReportPdfWriter::write(report, exports.filePath("photos.pdf"), "Photos");
        });
        EXPECT_TRUE(QTest::qWaitFor([&done] { return done.isFinished(); }, 20000));
        done.waitForFinished();
        // Pictures that are refused must not make the whole report fail: write() still returns no
        // error.
        EXPECT_EQ(done.result(), std::nullopt);
        EXPECT_EQ(watch.drain(), 0) << "the photo report read an outside file";
    }

    // The same readers do read the household's own document.
    const QString own = docs.filePath(QStringLiteral("own.jpg"));
    EXPECT_FALSE(FilePreview::thumbnail(own, FileOrigin::Record, QSize(32, 32)).isNull());
    EXPECT_FALSE(ReportPicture::fitted(own, QSizeF(32, 32)).isNull());
    EXPECT_FALSE(RowImageLoader::decodeFile(own, QSize(32, 32), FileOrigin::Record).isNull());
    EXPECT_TRUE(DocumentFiles::copyOut(own, exports.path(), QStringLiteral("own.jpg")));
    struct stat copied
    {
    };
    ASSERT_EQ(
        ::stat(QFile::encodeName(exports.filePath(QStringLiteral("own.jpg"))).constData(), &copied),
        0);
    // The mask keeps only the permission bits; the exported copy must be readable and writable by
    // its owner and closed to everyone else.
    EXPECT_EQ(copied.st_mode & 0777, 0600u);
}

// The FIFO and /dev/zero are refused even when folders are accepted too, and the same folder is
// tried both ways to show that the Accept value decides. Copies run on another thread so that one
// stuck on a source is noticed after five seconds.
TEST_F(DocumentFileGateTest, CopiesInTakeOnlyRegularFilesWithoutWaiting)
{
    QTemporaryDir outside;
    const QString fifo = outside.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = outside.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDir docs(DataFolder::documentsPath());
    struct Case
    {
        QString source;
        DocumentFiles::Accept accepted;
        bool copied;
    };
    const Case cases[] = {
        {fifo, DocumentFiles::Accept::FilesAndFolders, false},
        {QStringLiteral("/dev/zero"), DocumentFiles::Accept::FilesAndFolders, false},
        {folder, DocumentFiles::Accept::FilesOnly, false},
        {folder, DocumentFiles::Accept::FilesAndFolders, true},
    };
    for (const Case &c : cases) {
        const QString target = docs.filePath(QUuid::createUuid().toString());
        QFuture<std::optional<QString>> done = QtConcurrent::run(
            [&c, target] { return DocumentFiles::copyIn(c.source, target, c.accepted); });
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done.isFinished(); }, 5000))
            << c.source.toStdString();
        // copyIn() returns an error text or nothing, so a missing value means success. The target
        // must agree with it: a refused copy leaves nothing behind.
        EXPECT_EQ(!done.result().has_value(), c.copied) << c.source.toStdString();
        EXPECT_EQ(QFileInfo::exists(target), c.copied) << c.source.toStdString();
    }
}
