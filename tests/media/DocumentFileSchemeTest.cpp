/*
 * Checks what reaches the documents folder, and what leaves it, when a document is given a file, a
 * folder, a snapshot or a thumbnail. Calls that store return an empty optional on success and an
 * error text on failure, so ASSERT_FALSE on them means that it worked. Storing writes the new copy
 * and sets the record's path at once, while a replaced or deleted file of another name goes only
 * with the next successful saveData. Several tests therefore look at the disk both before and
 * after a save. A replacement for the C library's link lets one test run as if hard links did not
 * exist.
 */
#include "media/DocumentFileScheme.h"
#include "media/DocumentFileEdit.h"
#include "media/DocumentFileHandler.h"
#include "model/DocumentFiles.h"
#include "model/ItemDocument.h"
#include "platform/MadeFiles.h"
#include "support/FileSizeLimit.h"
#include "support/StoreFixture.h"

#include "MediaTestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

namespace {
// Set: every hard link is refused, as on a file system that makes none.
bool linksRefused = false;
} // namespace

// Defined in the test program itself, so the dynamic linker finds it before the C library's
// function and calls to link land here. While the flag is off, calls pass through unchanged.
extern "C" int link(const char *from, const char *to)
{
    // RTLD_NEXT starts the search after this object, so the result is the real function and not
    // this one again, which would recurse without end. Being static, it is looked up on the first
    // call only.
    static const auto next =
        reinterpret_cast<int (*)(const char *, const char *)>(dlsym(RTLD_NEXT, "link"));
    if (linksRefused) {
        // EPERM is the error link gives on a file system without hard links, so callers see the
        // same failure they would meet there.
        errno = EPERM;
        return -1;
    }
    return next(from, to);
}

namespace {

using namespace MediaTestFiles;

class DocumentFileSchemeTest : public StoreFixture
{
protected:
    // The base SetUp runs first because store() is used right after it. Each test then starts with
    // one document that has no file yet.
    void SetUp() override
    {
        StoreFixture::SetUp();
        ASSERT_TRUE(m_sources.isValid());
        document = store().insertNewInventoryDocument(QStringLiteral("Scan"), QString(), QString(),
                                                      QString(), QDateTime());
    }

    // Writes a file to be chosen, outside the documents folder, so a test can tell the copy from
    // its source.
    QString source(const QString &name, const QByteArray &bytes)
    {
        return writeBytes(m_sources, name, bytes);
    }
    // Builds the path a stored file is expected to have. It does not check that anything is there.
    QString documents(const QString &name) const
    {
        return QDir(DataFolder::documentsPath()).filePath(name);
    }
    QString ID() const { return document->ID; }

    QTemporaryDir m_sources;
    std::shared_ptr<ItemDocument> document;
};

// Leaves a margin because JPEG is lossy: white may come back as 240 in a channel, so an exact
// comparison with 255 could fail.
bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 235 && qGreen(pixel) > 235 && qBlue(pixel) > 235;
}

bool isDark(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

} // namespace

// A preview that fits in 229 x 280 is written at its own size. One that is larger in either
// direction is scaled by the smaller of the two ratios and centred on a white 229 x 280 page. For
// 1000 x 500 the ratios are 0.229 and 0.56, so the picture is 114.5 high with 82.75 of white above
// it: y = 90 is picture and y = 20 is margin.
TEST_F(DocumentFileSchemeTest, ThumbnailFilesKeepSmallPreviewsAndLetterboxLargerOnes)
{
    struct Case
    {
        QSize preview;
        QSize written;
        // Where the written picture has the preview's colour and where a white margin.
        QList<QPoint> picture, margin;
    };
    // In the last case the height decides: 280 / 800 = 0.35 makes the picture 35 wide with 97 of
    // white on either side, so x = 10 and x = 218 are margin.
    const QList<Case> cases = {
        {{150, 210}, {150, 210}, {{0, 0}, {149, 209}}, {}},
        {{100, 100}, {100, 100}, {{50, 50}}, {}},
        // 229 x 114.5, centred vertically.
        {{1000, 500}, {229, 280}, {{114, 140}, {2, 90}, {226, 190}}, {{114, 20}, {114, 260}}},
        // Wider than 229 although not taller than 280: 229 x 190.8.
        {{300, 250}, {229, 280}, {{114, 140}, {114, 50}}, {{114, 20}, {114, 262}}},
        {{229, 280}, {229, 280}, {{0, 0}, {228, 279}}, {}},
        // One point too tall: 228.2 wide, a thin band left and right.
        {{229, 281}, {229, 280}, {{114, 140}, {114, 0}, {114, 279}}, {}},
        {{100, 800}, {229, 280}, {{114, 140}}, {{10, 140}, {218, 140}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 x %2").arg(c.preview.width()).arg(c.preview.height()).toStdString());
        // The same document is used for all cases, so from the second on this also replaces an
        // existing thumbnail under the same name.
        ASSERT_FALSE(DocumentFileScheme::writeThumbnail(*document, filled(c.preview, Qt::black)));
        EXPECT_EQ(document->thumbnail, documents(ID() + QStringLiteral("_t.jpg")));
        QImageReader reader(document->thumbnail.toString());
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        const QImage written = reader.read();
        EXPECT_EQ(written.size(), c.written);
        for (const QPoint &p : c.picture)
            EXPECT_TRUE(isDark(written.pixel(p))) << p.x() << "," << p.y();
        for (const QPoint &p : c.margin)
            EXPECT_TRUE(isWhite(written.pixel(p))) << p.x() << "," << p.y();
    }
}

// Only the part after the last dot is kept, with its case, so archive.tar.gz ends in ".gz". A name
// without an extension still gets the dot, and the stored name is then the identifier followed by
// ".".
TEST_F(DocumentFileSchemeTest, CopiesAreNamedByIdentifierAndTheExtensionAsSpelled)
{
    const struct
    {
        QString name;
        QString stored;
    } cases[] = {
        {QStringLiteral("receipt.pdf"), QStringLiteral(".pdf")},
        {QStringLiteral("Photo.JPG"), QStringLiteral(".JPG")},
        {QStringLiteral("scan"), QStringLiteral(".")},
        {QStringLiteral("archive.tar.gz"), QStringLiteral(".gz")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto fresh = store().insertNewInventoryDocument(c.name, QString(), QString(), QString(),
                                                        QDateTime());
        const QString from = source(c.name, "bytes of " + c.name.toUtf8());
        ASSERT_FALSE(DocumentFileScheme::storeFile(*fresh, from));
        EXPECT_EQ(fresh->path, documents(fresh->ID + c.stored));
        EXPECT_EQ(readBytes(fresh->path.toString()), readBytes(from));
        // Storing copies and does not move: the chosen file stays where it was.
        EXPECT_TRUE(QFile::exists(from));
    }
}

// A folder is stored under the identifier and a bare dot, like a file without an extension.
TEST_F(DocumentFileSchemeTest, FoldersAreCopiedWholeWithoutTheirLinks)
{
    const QString folder = m_sources.filePath(QStringLiteral("Receipts"));
    QDir().mkpath(folder + QStringLiteral("/2024"));
    writeBytes(m_sources, QStringLiteral("Receipts/2024/march.txt"), "march");
    writeBytes(m_sources, QStringLiteral("outside.txt"), "secret");
    // The link points out of the folder. Following it would bring a file the user did not choose
    // into the documents folder.
    QFile::link(m_sources.filePath(QStringLiteral("outside.txt")),
                folder + QStringLiteral("/link.txt"));

    ASSERT_FALSE(DocumentFileScheme::storeFile(*document, folder));
    EXPECT_EQ(document->path, documents(ID() + QStringLiteral(".")));
    EXPECT_EQ(readBytes(document->path.toString() + QStringLiteral("/2024/march.txt")), "march");
    EXPECT_FALSE(QFileInfo::exists(document->path.toString() + QStringLiteral("/link.txt")));

    DocumentFileScheme::deleteFiles(*document);
    // deleteFiles alone leaves the copy on disk; this save is what removes it.
    ASSERT_EQ(store().saveData(false), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(documents(ID() + QStringLiteral("."))));
    EXPECT_TRUE(QFile::exists(m_sources.filePath(QStringLiteral("Receipts/2024/march.txt"))));
}

// Copying such a folder would put the copy inside its own source. Both the parent and the
// documents folder itself are tried, and a refusal must leave neither a path in the record nor a
// partly made copy.
TEST_F(DocumentFileSchemeTest, AFolderHoldingTheDocumentsFolderIsRefused)
{
    const QString parent = QFileInfo(DataFolder::documentsPath()).absolutePath();
    EXPECT_TRUE(DocumentFileScheme::storeFile(*document, parent));
    EXPECT_TRUE(DocumentFileScheme::storeFile(*document, DataFolder::documentsPath()));
    EXPECT_TRUE(document->path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(documents(ID() + QStringLiteral("."))));
}

TEST_F(DocumentFileSchemeTest, ReplacingAJpegByAPdfLeavesOnlyThePdf)
{
    ASSERT_FALSE(DocumentFileScheme::storeFile(
        *document, writeImage(m_sources, QStringLiteral("old.jpg"), QSize(40, 30))));
    ASSERT_FALSE(DocumentFileScheme::writeThumbnail(*document, filled({40, 30}, Qt::black)));
    const QString thumbnail = document->thumbnail.toString();

    const QString pdf = writePdf(m_sources, QStringLiteral("new.pdf"));
    ASSERT_FALSE(DocumentFileScheme::storeFile(*document, pdf));
    ASSERT_FALSE(DocumentFileScheme::writeThumbnail(
        *document,
        DocumentFileHandler::getThumbnailFromFile2(pdf, {150, 210}, false, FileOrigin::Outside)));
    // The replaced .jpg goes with this save, so the checks for what is left must come after it.
    ASSERT_EQ(store().saveData(), std::nullopt);

    EXPECT_FALSE(QFile::exists(documents(ID() + QStringLiteral(".jpg"))));
    EXPECT_EQ(document->path, documents(ID() + QStringLiteral(".pdf")));
    EXPECT_EQ(readBytes(document->path.toString()), readBytes(pdf));
    EXPECT_EQ(document->thumbnail, thumbnail);
    // Only the two files are left beside the data file and the list of made files: no
    // temporary copy.
    QStringList left = QDir(DataFolder::documentsPath()).entryList(QDir::Files | QDir::Hidden);
    // These two files belong to the store and not to the document. With them taken out, the PDF
    // and the thumbnail make up the expected two.
    left.removeOne(QFileInfo(store().dataFilePath()).fileName());
    left.removeOne(MadeFiles::listName());
    EXPECT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();
}

// A scan two documents name: one of them given a file of another kind in an editor's edit, saved
// and committed, leaves the other's file and thumbnail whole, with links or without.
TEST_F(DocumentFileSchemeTest, AFileAnotherDocumentNamesStaysWhenOneOfThemTakesAnother)
{
    for (const bool noLinks : {false, true}) {
        SCOPED_TRACE(noLinks);
        auto photo = store().insertNewInventoryDocument(QStringLiteral("Photo"), QString(),
                                                        QString(), QString(), QDateTime());
        ASSERT_FALSE(DocumentFileScheme::storeFile(
            *photo, writeImage(m_sources, QStringLiteral("old.jpg"), QSize(40, 30))));
        ASSERT_FALSE(DocumentFileScheme::writeThumbnail(*photo, filled({40, 30}, Qt::black)));
        const QString shared = photo->path.toString();
        const QByteArray sharedBytes = readBytes(shared);
        // The twin gets the photo's paths as they are, so both records name one file on disk and
        // no second copy exists.
        auto twin = store().insertNewInventoryDocument(QStringLiteral("Twin"), QString(), shared,
                                                       photo->thumbnail.toString(), QDateTime());
        ASSERT_EQ(store().saveData(false), std::nullopt);

        // Links are refused only while the new file is stored. The flag is cleared before the
        // ASSERT below, which would otherwise leave the test early with links still refused for
        // the tests that follow.
        linksRefused = noLinks;
        DocumentFileEdit edit;
        const std::optional<QString> error = DocumentFileScheme::storeFile(
            *photo, writePdf(m_sources, QStringLiteral("new.pdf")),
            DocumentFiles::Accept::FilesOnly, &edit);
        linksRefused = false;
        ASSERT_FALSE(error) << error->toStdString();
        ASSERT_EQ(store().saveData(false), std::nullopt);
        // The commit comes after the save has succeeded, when the data file already names the
        // photo's new file. Even then the old file must stay, because the twin still names it.
        ASSERT_FALSE(edit.commit());

        EXPECT_EQ(twin->path, shared);
        EXPECT_EQ(readBytes(shared), sharedBytes);
        store().deleteInventoryDocument(photo);
        store().deleteInventoryDocument(twin);
        ASSERT_EQ(store().saveData(false), std::nullopt);
    }
}

// Both sources end in .txt, so the old and new copies share one name. Overwriting is allowed here
// because the record's path already names that file.
TEST_F(DocumentFileSchemeTest, ReplacingByAFileOfTheSameNameReplacesItsBytes)
{
    ASSERT_FALSE(DocumentFileScheme::storeFile(*document, source(QStringLiteral("a.txt"), "old")));
    ASSERT_FALSE(DocumentFileScheme::storeFile(*document, source(QStringLiteral("b.txt"), "new")));
    EXPECT_EQ(readBytes(documents(ID() + QStringLiteral(".txt"))), "new");
}

// Covers a missing source twice: for a document without a file, whose path stays empty, and for
// one with a file, whose path and bytes stay as they were. The error names the source, so the user
// can tell which file could not be read.
TEST_F(DocumentFileSchemeTest, AFailedCopyKeepsTheOldFileAndPathsOrLeavesANewPathEmpty)
{
    const QString missing = m_sources.filePath(QStringLiteral("gone.pdf"));
    EXPECT_TRUE(DocumentFileScheme::storeFile(*document, missing));
    EXPECT_TRUE(document->path.isEmpty());

    ASSERT_FALSE(DocumentFileScheme::storeFile(*document, source(QStringLiteral("a.jpg"), "old")));
    const QString old = document->path.toString();
    const std::optional<QString> error = DocumentFileScheme::storeFile(*document, missing);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QStringLiteral("gone.pdf")));
    EXPECT_EQ(document->path, old);
    EXPECT_EQ(readBytes(old), "old");
    EXPECT_FALSE(QFile::exists(documents(ID() + QStringLiteral(".pdf"))));
}

// The name the copy would take is occupied while the record has no path, so the file there cannot
// be this document's own. Storing fails and leaves it alone.
TEST_F(DocumentFileSchemeTest, ANewCopyNeverOverwritesAFileItDidNotMake)
{
    const QString taken = documents(ID() + QStringLiteral(".txt"));
    writeFile(taken, "someone else's");
    EXPECT_TRUE(DocumentFileScheme::storeFile(*document, source(QStringLiteral("a.txt"), "new")));
    EXPECT_TRUE(document->path.isEmpty());
    EXPECT_EQ(readBytes(taken), "someone else's");
}

TEST_F(DocumentFileSchemeTest, ASnapshotIsStoredAsPngOfItsWholePointsAndReplacesTheOldCopy)
{
    ASSERT_FALSE(
        DocumentFileScheme::storeFile(*document, writePdf(m_sources, QStringLiteral("a.pdf"))));
    // At a pixel ratio of 2, 201 x 101 pixels are 100.5 x 50.5 points. The fractions are dropped,
    // not rounded up, which gives the 100 x 50 expected below.
    QImage snapshot = filled({201, 101}, Qt::red);
    snapshot.setDevicePixelRatio(2.0); // 100.5 x 50.5 points
    ASSERT_FALSE(DocumentFileScheme::storeSnapshot(*document, snapshot));
    EXPECT_EQ(document->path, documents(ID() + QStringLiteral(".png")));
    // The replaced copy stays while a data file on disk may still name it: through a failed
    // save too, and goes with the first save that gets through.
    const QString replaced = documents(ID() + QStringLiteral(".pdf"));
    EXPECT_TRUE(QFile::exists(replaced));
    {
        // The limit makes the save fail by stopping files from growing past 16 bytes. It is kept
        // in its own block so that it ends before the save that has to succeed.
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.isActive());
        ASSERT_TRUE(store().saveData().has_value());
    }
    EXPECT_TRUE(QFile::exists(replaced));
    ASSERT_EQ(store().saveData(), std::nullopt);
    EXPECT_FALSE(QFile::exists(replaced));
    QImageReader reader(document->path.toString());
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage stored = reader.read();
    EXPECT_EQ(stored.size(), QSize(100, 50));
    EXPECT_TRUE(stored.hasAlphaChannel());
}

TEST_F(DocumentFileSchemeTest, DeletingTheFilesKeepsTheRecordWithoutPaths)
{
    ASSERT_FALSE(DocumentFileScheme::storeFile(*document, source(QStringLiteral("a.txt"), "x")));
    ASSERT_FALSE(DocumentFileScheme::writeThumbnail(*document, filled({10, 10}, Qt::black)));
    const QString path = document->path.toString(), thumbnail = document->thumbnail.toString();
    DocumentFileScheme::deleteFiles(*document);
    EXPECT_TRUE(document->path.isNull());
    EXPECT_TRUE(document->thumbnail.isNull());
    EXPECT_EQ(store().getDocumentfromID(ID()), document);

    // The data file on the disk still names the files until a save without them succeeds.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(thumbnail));
    // A folder standing at the data file's path makes the save fail. It is still empty afterwards,
    // so rmdir can remove it and the next save gets through.
    QDir().mkpath(store().dataFilePath());
    EXPECT_NE(store().saveData(false), std::nullopt);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(thumbnail));
    QDir().rmdir(store().dataFilePath());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(thumbnail));
}

// The record is pointed straight at a user's file, without storing it. The save is needed before
// the check because that is when files are removed.
TEST_F(DocumentFileSchemeTest, NothingOutsideTheDocumentsFolderIsDeleted)
{
    const QString outside = source(QStringLiteral("mine.txt"), "keep");
    document->path = outside;
    document->thumbnail = outside;
    DocumentFileScheme::deleteFiles(*document);
    ASSERT_EQ(store().saveData(false), std::nullopt);
    EXPECT_EQ(readBytes(outside), "keep");
}

// cacheTheDocument shrinks a picture to fit 150 x 210 with its proportions kept and does not
// enlarge a small one: 600 x 300 is scaled by 0.25 to 150 x 75, while 40 x 20 stays as it is.
TEST_F(DocumentFileSchemeTest, HandlerPreviewsFitTheirBoxAndPicturesFillIt)
{
    DocumentFileHandler handler;
    EXPECT_EQ(handler.thumbNailSize, QSizeF(150, 210));
    const struct
    {
        QSize picture;
        QSize preview;
    } cases[] = {{{600, 300}, {150, 75}}, {{300, 840}, {75, 210}}, {{40, 20}, {40, 20}}};
    for (const auto &c : cases) {
        // Each pass writes another picture to the same p.png and uses the same handler, so a
        // preview kept from the pass before would show up as a wrong size.
        handler.cacheTheDocument(
            QUrl::fromLocalFile(writeImage(m_sources, QStringLiteral("p.png"), c.picture)));
        EXPECT_EQ(handler.thumbnail.size(), c.preview);
    }
    // A file without a preview: its icon, stretched to the whole box.
    handler.cacheTheDocument(QUrl::fromLocalFile(source(QStringLiteral("data.bin"), "\x01\x02")));
    EXPECT_EQ(handler.thumbnail.size(), QSize(150, 210));
    // A folder has no picture of its own either and also gets an image the size of the whole box.
    handler.cacheTheDocument(QUrl::fromLocalFile(m_sources.path()));
    EXPECT_EQ(handler.thumbnail.size(), QSize(150, 210));

    // Unlike cacheTheDocument, createThumbnail fills the box whatever the proportions: the 40 x 20
    // picture that kept its size above becomes 150 x 210 here.
    handler.createThumbnail(filled({40, 20}, Qt::red));
    EXPECT_EQ(handler.thumbnail.size(), QSize(150, 210));
    // An empty path gives a null image and not an icon, so callers can tell that there was nothing
    // to preview.
    EXPECT_TRUE(DocumentFileHandler::getThumbnailFromFile2(QString(), {150, 210}, false,
                                                           FileOrigin::Outside)
                    .isNull());
}
