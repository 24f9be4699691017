/*
 * Checks the import of a folder of pictures into the store, from the scan to the finished records.
 * scanFolder makes a row for a picture, plan settles what the rows become under a naming mode,
 * prepare does the copying and can be cancelled, and commit turns the prepared files into items
 * and documents. The fixture's import() runs the last three in that order on the same rows. Tests
 * then compare the outcome, the model's lists and the files in the documents folder, which have to
 * agree.
 */
#include "exchange/BulkImportEngine.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/StoreRoot.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

class BulkImport : public StoreFixture
{
protected:
    // Creates missing folders on the way, and the suffix in the name decides the file format.
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    QString picture(const QString &relative, QSize size = {40, 30})
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The same rows go to all three steps, so they must not be changed or reordered in between.
    // The cancel flag stays false; cancelling is tested by calling prepare directly.
    BulkImportEngine::Outcome import(QList<BulkImportItem> &rows, BulkNaming naming)
    {
        const std::atomic_bool cancel = false;
        const auto planned = BulkImportEngine::plan(rows, naming);
        const auto prepared = BulkImportEngine::prepare(planned, rows, cancel);
        return BulkImportEngine::commit(store(), rows, prepared, naming);
    }
    static const QList<std::shared_ptr<InventoryItem>> &items()
    {
        return listOrEmpty(model().items);
    }
    static const QList<std::shared_ptr<ItemDocument>> &documents()
    {
        return listOrEmpty(model().documents);
    }
    static QStringList documentFiles()
    {
        return QDir(DataFolder::documentsPath()).entryList(QDir::Files, QDir::Name);
    }
    // Holds the source pictures. It is apart from the documents folder, so documentFiles() sees
    // what the import wrote and not what it read.
    QTemporaryDir m_dir;
};

TEST_F(BulkImport, ScanTakesImagesInSubfoldersButNothingHidden)
{
    picture("a.jpg");
    picture("sub/b.png");
    picture(".hidden.jpg");
    picture(".secret/c.jpg");
    writeFile(m_dir.filePath("notes.txt"), "text");
    QStringList names;
    for (const BulkImportItem &row : BulkImportEngine::scanFolder(m_dir.path())) {
        names.append(QDir(m_dir.path()).relativeFilePath(row.imagePath));
        // A scanned row starts with neither a name nor a chosen item; a name taken from the file
        // comes later and depends on the naming mode.
        EXPECT_EQ(row.inventoryName, QString());
        EXPECT_FALSE(row.inventoryID);
        EXPECT_EQ(row.imageURL, QUrl::fromLocalFile(row.imagePath));
    }
    names.sort();
    EXPECT_EQ(names, QStringList({"a.jpg", "sub/b.png"}));
    EXPECT_TRUE(BulkImportEngine::scanFolder(m_dir.filePath("missing")).isEmpty());
}

TEST_F(BulkImport, NameCutKeepsCharactersWhole)
{
    const QString longName(200, u'x');
    EXPECT_EQ(BulkImportEngine::nameFromFile(QUrl::fromLocalFile("/f/" + longName + ".jpg")),
              QString(128, u'x'));
    // Only the last suffix is removed, so a dot inside the name survives.
    EXPECT_EQ(BulkImportEngine::nameFromFile(QUrl::fromLocalFile("/f/Chair.old.jpg")),
              QStringLiteral("Chair.old"));
    // A pair that would straddle the cut is left out whole.
    const QString emoji = QString(127, u'a') + QString::fromUtf8("\xF0\x9F\x93\xB7") + "b";
    // The pair fills units 127 and 128, counted from 0. A cut after 128 units would keep its first
    // half alone, so the result is 127 long.
    const QString cut = BulkImportEngine::nameFromFile(QUrl::fromLocalFile("/f/" + emoji + ".png"));
    EXPECT_EQ(cut, QString(127, u'a'));
}

TEST_F(BulkImport, NameEditsKeepOrDropTheChosenItem)
{
    BulkImportItem row;
    row.inventoryName = QStringLiteral("Lamp");
    row.inventoryID = QStringLiteral("id-1");
    BulkImportEngine::finishNameEdit(row, QStringLiteral("Lamp"));
    EXPECT_EQ(row.inventoryID, QStringLiteral("id-1"));
    BulkImportEngine::finishNameEdit(row, QStringLiteral("Desk lamp"));
    EXPECT_EQ(row.inventoryName, QStringLiteral("Desk lamp"));
    EXPECT_FALSE(row.inventoryID);
    // Set again because the edit before dropped it; otherwise the last check would pass without
    // the empty name doing anything.
    row.inventoryID = QStringLiteral("id-1");
    BulkImportEngine::finishNameEdit(row, QString());
    EXPECT_EQ(row.inventoryName, QString());
    EXPECT_FALSE(row.inventoryID);
}

TEST_F(BulkImport, ThreeNamingModes)
{
    // Both numbers include what was there before the import: the item Chair and its one photo.
    // With the first flag alone, the unnamed row and "Chair" add two photos to that one, giving 3,
    // while "chair" becomes a second item because names are matched by case. With both flags, the
    // two named rows make two new items, giving 3, and Chair keeps its single photo.
    struct Case
    {
        BulkNaming naming;
        int items;
        int chairPhotos;
    };
    // Rows: Chair.jpg unnamed, a row typed "Chair", a row typed "chair".
    const Case cases[] = {
        {{false, false}, 2, 2}, // unnamed row skipped; typed "Chair" joins the existing one
        {{true, false}, 2, 3},  // the file names the row: both go to the existing Chair
        {{true, true}, 3, 1},   // the unnamed row is skipped, every named one is new
    };
    for (const Case &test : cases) {
        // Starts each case with a fresh store, since the expected numbers count from one item and
        // one document. The picture folder stays, but Chair.jpg is only written over, so the scan
        // still finds one row.
        SetUp();
        const auto chair = store().insertNewItem("Chair", "");
        const auto first = store().insertNewInventoryDocument("Chair", "", "", "", {});
        // The link is set in both directions: the item names its primary document, and the
        // document names its item, which is what the photo count below relies on.
        chair->PrimaryDocumentID = first->ID;
        first->itemID = chair->ID;
        QList<BulkImportItem> rows = BulkImportEngine::scanFolder([&] {
            picture("Chair.jpg");
            return m_dir.path();
        }());
        // Copies of the scanned row, so three rows share one source file and differ only in their
        // names.
        BulkImportItem typed = rows.first();
        typed.inventoryName = QStringLiteral("Chair");
        BulkImportItem other = rows.first();
        other.inventoryName = QStringLiteral("chair");
        rows << typed << other;
        const auto outcome = import(rows, test.naming);
        // Stays 0 even where the unnamed row was passed over: leaving a name empty is the user's
        // choice and is not counted as a skip.
        EXPECT_EQ(outcome.skipped, 0);
        EXPECT_EQ(items().size(), test.items);
        int chairPhotos = 0;
        for (const auto &document : documents())
            chairPhotos += document->itemID == chair->ID;
        EXPECT_EQ(chairPhotos, test.chairPhotos);
        // Photos that join an existing item do not take the place of its primary one.
        EXPECT_EQ(chair->PrimaryDocumentID, first->ID);
        for (const auto &item : items()) {
            if (item == chair)
                continue;
            EXPECT_TRUE(item->trackValues);
            const auto primary = store().getDocumentfromID(item->PrimaryDocumentID);
            ASSERT_TRUE(primary);
            EXPECT_EQ(primary->type, 0);
            EXPECT_TRUE(QFileInfo::exists(primary->path.toString()));
            EXPECT_EQ(QFileInfo(primary->path.toString()).fileName(), primary->ID + ".jpg");
            EXPECT_EQ(QFileInfo(primary->thumbnail.toString()).fileName(), primary->ID + "_t.jpg");
        }
    }
}

TEST_F(BulkImport, ChosenItemWinsAndAMissingOneSkips)
{
    const auto lamp = store().insertNewItem("Lamp", "");
    picture("x.jpg");
    QList<BulkImportItem> rows = BulkImportEngine::scanFolder(m_dir.path());
    rows.first().inventoryName = QStringLiteral("Lamp");
    rows.first().inventoryID = lamp->ID;
    rows.append(rows.first());
    // The row still carries the name Lamp, but a chosen item that no longer exists does not fall
    // back on the name. Nor does the mode that makes new items apply, so the list stays at one
    // item.
    rows.last().inventoryID = QStringLiteral("gone");
    import(rows, {true, true});
    EXPECT_EQ(items().size(), 1);
    ASSERT_EQ(documents().size(), 1);
    EXPECT_EQ(lamp->PrimaryDocumentID, documents().first()->ID);
    EXPECT_EQ(documentFiles().size(), 2); // the copy and its thumbnail, nothing of the skip
}

TEST_F(BulkImport, ThumbnailSizes)
{
    const QImage large = BulkImportEngine::thumbnailForFile(picture("l.jpg", {4000, 3000}));
    EXPECT_EQ(large.size(), QSize(229, 280) * large.devicePixelRatio());
    // The picture is centred: the bands above and below are empty.
    EXPECT_EQ(qAlpha(large.pixel(large.width() / 2, 2)), 0);
    // A 4:3 picture in a width of 229 is at most about 172 high. Of 280 rows that leaves at least
    // 54 clear above and below, so row 2 is in the band and the middle row in the picture.
    EXPECT_NE(qAlpha(large.pixel(large.width() / 2, large.height() / 2)), 0);
    // Fits within 229 by 280 and so keeps its own size. The next picture is narrow enough but 300
    // high, and one side too long is enough to get the full canvas.
    EXPECT_EQ(BulkImportEngine::thumbnailForFile(picture("s.png", {200, 100})).size(),
              QSize(200, 100));
    const QImage tall = BulkImportEngine::thumbnailForFile(picture("t.png", {200, 300}));
    EXPECT_EQ(tall.size(), QSize(229, 280) * tall.devicePixelRatio());
}

TEST_F(BulkImport, UncopiableAndUndecodableFiles)
{
    picture("good.jpg");
    writeFile(m_dir.filePath("broken.png"), "not a picture");
    QList<BulkImportItem> rows = BulkImportEngine::scanFolder(m_dir.path());
    // Only imagePath changes; imageURL still points to the scanned picture. The reason has to
    // start with the file name from imagePath.
    BulkImportItem vanished = rows.first();
    vanished.imagePath = m_dir.filePath("vanished.jpg");
    rows.append(vanished);
    const auto outcome = import(rows, {true, false});
    // The undecodable file counts as imported, because it can still be copied; it too must end up
    // with a thumbnail file.
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.skipped, 1);
    ASSERT_EQ(outcome.reasons.size(), 1);
    EXPECT_TRUE(outcome.reasons.first().startsWith("vanished.jpg: "));
    EXPECT_EQ(documents().size(), 2);
    for (const auto &document : documents())
        EXPECT_TRUE(QFileInfo::exists(document->thumbnail.toString()))
            << document->name.toString().toStdString();
}

TEST_F(BulkImport, CancelLeavesNoFilesAndNoRecords)
{
    picture("a.jpg");
    picture("b.jpg");
    QList<BulkImportItem> rows = BulkImportEngine::scanFolder(m_dir.path());
    const auto planned = BulkImportEngine::plan(rows, {true, false});
    const std::atomic_bool cancel = true;
    EXPECT_TRUE(BulkImportEngine::prepare(planned, rows, cancel).isEmpty());
    EXPECT_TRUE(documentFiles().isEmpty());
    EXPECT_TRUE(documents().isEmpty());

    // Cancelled while copying: after the first file, and while the last one was copied.
    for (const qsizetype stopAfter : {qsizetype(1), planned.size()}) {
        // The callback sets the flag from inside prepare. A stop after the last file has nothing
        // left to prevent, yet the result must still be empty and the copies removed, so the flag
        // has to be looked at once more after the copying. The list has no lock, so the calls must
        // not overlap and must be over when prepare returns.
        std::atomic_bool stop = false;
        QList<qsizetype> reported;
        const auto prepared = BulkImportEngine::prepare(planned, rows, stop, [&](qsizetype done) {
            reported.append(done);
            if (done == stopAfter)
                stop = true;
        });
        EXPECT_TRUE(prepared.isEmpty()) << stopAfter;
        // No further file may be reported once the flag is set.
        EXPECT_EQ(reported.last(), stopAfter);
        EXPECT_TRUE(documentFiles().isEmpty()) << documentFiles().join(", ").toStdString();
    }
}

} // namespace
