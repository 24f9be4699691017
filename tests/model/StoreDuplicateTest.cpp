/*
 * Checks how the store copies an inventory item, with or without its documents, and also how it
 * finds an item's current value and builds an item from companion device data. A fake clock holds
 * the time still, so the dates on a copy can be compared exactly. Documents are backed by real
 * files, because a copied document needs files of its own, named after its new ID. A document that
 * cannot be copied in full must leave neither a record nor a file behind.
 */
#include "support/StoreFixture.h"

#include "model/ImportModel.h"
#include "platform/Clock.h"

#include "StowbookTestPaths.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class StoreDuplicate : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        lamp = store().insertNewItem(QStringLiteral("Lamp"), QStringLiteral("Brass"));
        lamp->tags = QStringList{QStringLiteral("T1"), QStringLiteral("T2")};
        // Both folders must exist before document() writes into them. Keeping thumbnails apart
        // from the files shows later that copied thumbnails go beside the file and not beside the
        // old thumbnail.
        QDir(docs()).mkpath(QStringLiteral("files"));
        QDir(docs()).mkpath(QStringLiteral("thumbs"));
    }

    static QString docs() { return DataFolder::documentsPath(); }

    // An item document whose file lies in "files" and whose thumbnail lies in "thumbs".
    std::shared_ptr<ItemDocument> document(const QString &itemID, const QString &file,
                                           const QString &thumb)
    {
        const QString path = QDir(docs()).filePath(QStringLiteral("files/") + file);
        const QString thumbnail = QDir(docs()).filePath(QStringLiteral("thumbs/") + thumb);
        // Each file contains its own name, so comparing contents shows whether a copy came from
        // the right source.
        writeFile(path, file.toUtf8());
        writeFile(thumbnail, thumb.toUtf8());
        auto doc = store().insertNewInventoryDocument(file, QStringLiteral("about ") + file, path,
                                                      thumbnail, QDateTime());
        doc->itemID = itemID;
        doc->type = 2;
        return doc;
    }
    static QStringList filesIn(const QString &folder)
    {
        // Sorting by name gives a fixed order, so the result can be compared with an expected
        // list.
        return QDir(QDir(docs()).filePath(folder)).entryList(QDir::Files, QDir::Name);
    }

    std::shared_ptr<InventoryItem> lamp;
    // The order of these three members matters: they are initialised from top to bottom, so the
    // clock can use the time and the scoped clock can use the clock. They are ready before SetUp
    // runs.
    const QDateTime now{QDate(2024, 5, 6), QTime(7, 8, 9)};
    FakeClock clock{now};
    ScopedClock scopedClock{clock};
};

} // namespace

TEST_F(StoreDuplicate, CopyGetsNewNameIdentifierDatesAndItsOwnTagList)
{
    // A value other than 0, so that the reset to 0 in the copy can be seen.
    lamp->sortOrder = 4;
    const auto photo = document(lamp->ID, QStringLiteral("p.jpg"), QStringLiteral("p_t.jpg"));
    lamp->PrimaryDocumentID = photo->ID;

    const auto copy = store().copyInventoryItem(lamp, false);

    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name, QStringLiteral("Lamp (copy)"));
    EXPECT_EQ(copy->desc, QStringLiteral("Brass"));
    EXPECT_NE(copy->ID, lamp->ID);
    // A UUID written with hyphens and without braces has 36 characters: 32 hexadecimal digits and
    // 4 hyphens.
    EXPECT_EQ(copy->ID.size(), 36);
    EXPECT_EQ(model().items->last(), copy);
    EXPECT_EQ(copy->sortOrder, 0);
    EXPECT_EQ(copy->createTS, now);
    EXPECT_EQ(copy->updateTS, now);
    EXPECT_EQ(copy->tags, lamp->tags);
    // Adding a tag to the copy must leave the source with its two tags, which shows that the two
    // lists are separate.
    copy->tags->append(QStringLiteral("T3"));
    EXPECT_EQ(lamp->tags->size(), 2);
    // The document was not copied and still belongs to the lamp, so the copy must not name it as
    // its primary document.
    EXPECT_TRUE(copy->PrimaryDocumentID.isNull());
    EXPECT_EQ(model().documents->size(), 1);
    EXPECT_EQ(filesIn(QStringLiteral("files")), QStringList{QStringLiteral("p.jpg")});

    // A null source gives null back and adds no item, so the model still holds just the lamp and
    // its copy.
    EXPECT_EQ(store().copyInventoryItem(nullptr, true), nullptr);
    EXPECT_EQ(model().items->size(), 2);
}

TEST_F(StoreDuplicate, CopiesEveryFieldButIdentityDocumentsAndSyncFlag)
{
    QString error;
    const auto full =
        ImportModel().open(QStringLiteral(STOWBOOK_FIXTURES "/model/every-key.json"), error);
    ASSERT_TRUE(full) << error.toStdString();
    const auto source = full->items->first();
    // These fields must be set in the source. If they were empty already, the test could not show
    // that the copy resets them.
    ASSERT_TRUE(source->syncked && source->archived && source->documentList);
    model().items->append(source);

    const auto copy = store().copyInventoryItem(source, false);

    // The source with the fields a copy does not take over replaced by the copy's.
    auto expected = std::static_pointer_cast<InventoryItem>(source->clone());
    // The new ID cannot be known in advance, so it is taken from the copy; the other replaced
    // fields get fixed expected values.
    expected->ID = copy->ID;
    expected->Name = source->Name.toString() + QStringLiteral(" (copy)");
    expected->sortOrder = 0;
    expected->documentList.reset();
    expected->PrimaryDocumentID = QString();
    expected->InvoiceDocumentID = QString();
    expected->syncked = false;
    expected->createTS = now;
    expected->updateTS = now;
    EXPECT_TRUE(copy->isEqual(*expected));
    EXPECT_EQ(copy->Name, expected->Name);
    // Compared directly as well, so that these two fields do not rest on isEqual alone.
    EXPECT_EQ(copy->customA, source->customA);
    EXPECT_EQ(copy->weight, source->weight);
}

TEST_F(StoreDuplicate, WithDocumentsCopiesFilesUnderNewNames)
{
    const auto photo = document(lamp->ID, QStringLiteral("photo.jpg"), QStringLiteral("x.png"));
    const auto other =
        document(QStringLiteral("OTHER"), QStringLiteral("o.jpg"), QStringLiteral("o_t.jpg"));
    // The file and its thumbnail have different extensions, which would show up a copy that used
    // one for both: bill.pdf and b.jpeg must become the new ID with .pdf and the new ID with
    // _t.jpeg.
    const auto receipt = document(lamp->ID, QStringLiteral("bill.pdf"), QStringLiteral("b.jpeg"));
    const auto deed = store().insertNewLocationDocument(
        QString(), QString(), photo->path.toString(), photo->thumbnail.toString(), QDateTime());
    deed->itemID = lamp->ID; // even a location document naming the item is left alone
    lamp->PrimaryDocumentID = photo->ID;
    lamp->InvoiceDocumentID = receipt->ID;

    const auto copy = store().copyInventoryItem(lamp, true);

    // Three item documents plus two copies make 5. The copies are added at the end in the order of
    // their sources, so the photo's is at index 3 and the receipt's at index 4.
    ASSERT_EQ(model().documents->size(), 5);
    EXPECT_EQ(model().locationDocuments->size(), 1);
    const auto newPhoto = model().documents->at(3);
    const auto newReceipt = model().documents->at(4);
    EXPECT_EQ(copy->PrimaryDocumentID, newPhoto->ID);
    EXPECT_EQ(copy->InvoiceDocumentID, newReceipt->ID);
    const QString files = QDir(docs()).filePath(QStringLiteral("files"));
    for (const auto &[made, from] : {std::pair{newPhoto, photo}, std::pair{newReceipt, receipt}}) {
        EXPECT_EQ(made->ID.size(), 36);
        EXPECT_NE(made->ID, from->ID);
        EXPECT_EQ(made->itemID, copy->ID);
        EXPECT_EQ(made->name, from->name);
        EXPECT_EQ(made->desc, from->desc);
        EXPECT_EQ(made->type, from->type);
        EXPECT_EQ(made->dateAdded, now);
        // Both files go beside the source's document file, named after the new identifier
        // with the extension of the file they copy.
        const QString suffix = QFileInfo(from->path.toString()).suffix();
        const QString thumbSuffix = QFileInfo(from->thumbnail.toString()).suffix();
        EXPECT_EQ(made->path, files + QLatin1Char('/') + made->ID + QLatin1Char('.') + suffix);
        EXPECT_EQ(made->thumbnail,
                  files + QLatin1Char('/') + made->ID + QStringLiteral("_t.") + thumbSuffix);
        EXPECT_EQ(readFile(made->path.toString()), readFile(from->path.toString()));
        EXPECT_EQ(readFile(made->thumbnail.toString()), readFile(from->thumbnail.toString()));
    }
    // The three original files are joined by a file and a thumbnail for each of the two copies.
    // The original thumbnails lie in the other folder and are not counted.
    EXPECT_EQ(filesIn(QStringLiteral("files")).size(), 3 + 4);
    EXPECT_EQ(other->itemID, QStringLiteral("OTHER"));
}

// The copy names only documents it really has, and a document whose thumbnail could not be
// copied leaves no file behind.
TEST_F(StoreDuplicate, FailedCopiesAddNothingAndLeaveNoFiles)
{
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.jpg"));
    writeFile(secret, "private");
    writeFile(outside.filePath(QStringLiteral("secret_t.jpg")), "private");

    const auto photo = document(lamp->ID, QStringLiteral("photo.jpg"), QStringLiteral("p.jpg"));
    // The record remains but its file is gone, so there is nothing to copy.
    QFile::remove(photo->path.toString());
    const auto receipt = document(lamp->ID, QStringLiteral("bill.pdf"), QStringLiteral("b.jpg"));
    // Here the file itself can be copied and only the thumbnail fails, so a file already copied
    // has to be taken away again.
    QFile::remove(receipt->thumbnail.toString());
    const auto manual = document(lamp->ID, QStringLiteral("manual.pdf"), QStringLiteral("m.jpg"));
    const auto noThumb = document(lamp->ID, QStringLiteral("n.jpg"), QStringLiteral("n_t.jpg"));
    // A document without a thumbnail path is not copied either, as the expected count below shows.
    noThumb->thumbnail = QString();
    auto stranger = store().insertNewInventoryDocument(
        QString(), QString(), secret, outside.filePath(QStringLiteral("secret_t.jpg")), {});
    stranger->itemID = lamp->ID;
    lamp->PrimaryDocumentID = photo->ID;
    lamp->InvoiceDocumentID = receipt->ID;
    // Taken after the photo's file was removed, so it holds bill.pdf, manual.pdf and n.jpg.
    const QStringList before = filesIn(QStringLiteral("files"));

    const auto copy = store().copyInventoryItem(lamp, true);

    // Of the lamp's five documents just the manual is copied, which makes 6.
    ASSERT_EQ(model().documents->size(), 6);
    const auto added = model().documents->last();
    EXPECT_EQ(added->name, QStringLiteral("manual.pdf"));
    EXPECT_EQ(added->itemID, copy->ID);
    EXPECT_TRUE(copy->PrimaryDocumentID.isNull());
    EXPECT_TRUE(copy->InvoiceDocumentID.isNull());
    QStringList after = before;
    after << QFileInfo(added->path.toString()).fileName()
          << QFileInfo(added->thumbnail.toString()).fileName();
    // The folder listing comes back sorted by name, so the two new names have to be sorted in
    // before comparing.
    after.sort();
    EXPECT_EQ(filesIn(QStringLiteral("files")), after);
    // Still the two files written above, so nothing was copied next to the stranger's file.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(StoreDuplicate, CurrentValueComesFromTheNewestMonthElsePurchasePrice)
{
    auto newest = std::make_shared<MonthlyValues>();
    auto older = std::make_shared<MonthlyValues>();
    // The newest month comes first in this list, and its position is what makes it the newest, as
    // neither month is given a date here.
    model().monthlyValues = QList<std::shared_ptr<MonthlyValues>>{newest, older};
    const auto value = [](const QString &ID, Number amount) {
        auto entry = std::make_shared<ItemMonthValue>();
        entry->categoryID = ID;
        entry->value = amount;
        return entry;
    };
    const auto chair = store().insertNewItem(QStringLiteral("Chair"), QString());
    const auto desk = store().insertNewItem(QStringLiteral("Desk"), QString());
    const auto vase = store().insertNewItem(QStringLiteral("Vase"), QString());
    // The lamp has two entries, and the first, 250, is the one that counts. The 999 entry has no
    // ID and must not be taken for the value of the nameless item, which is expected to be 0.
    newest->assetLogs =
        QList<std::shared_ptr<ItemMonthValue>>{value(QString(), 999), value(lamp->ID, 250),
                                               value(lamp->ID, 260), value(vase->ID, std::nullopt)};
    // The chair has a value in the older month only, so its purchase price of 300 is expected and
    // not 80.
    older->assetLogs = QList<std::shared_ptr<ItemMonthValue>>{value(chair->ID, 80)};
    lamp->purchasePrice = 300;
    chair->purchasePrice = 300;
    // The vase has a price, yet its entry without a value in the newest month gives 0. The
    // fallback to the price depends on the entry being absent, not on its value being absent.
    vase->purchasePrice = 40;
    const auto nameless = std::make_shared<InventoryItem>();

    const struct
    {
        const char *what;
        const InventoryItem &item;
        double expected;
    } cases[] = {
        {"first value in the newest month", *lamp, 250},
        {"older months do not count", *chair, 300},
        {"no price and no value", *desk, 0},
        {"an entry without a value counts as 0", *vase, 0},
        {"a value of no item belongs to no item", *nameless, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(store().getCurrentItemValue(c.item), c.expected) << c.what;

    // With no monthly values at all, the lamp falls back from 250 to its purchase price of 300.
    model().monthlyValues.reset();
    EXPECT_EQ(store().getCurrentItemValue(*lamp), 300);
}

TEST_F(StoreDuplicate, ItemFromCompanionDeviceIsNotInserted)
{
    CompanionItem received;
    received.ID = QStringLiteral("FROM-PHONE");
    received.Name = QStringLiteral("Bike");
    received.purchasePrice = 450;
    const auto item = store().newItemFromCompanion(received);
    // The received ID is kept instead of a new one being made, so the item can still be matched
    // with the device's own record.
    EXPECT_EQ(item->ID, QStringLiteral("FROM-PHONE"));
    EXPECT_EQ(item->Name, QStringLiteral("Bike"));
    EXPECT_EQ(item->purchasePrice, 450.0);
    EXPECT_TRUE(item->trackValues);
    // The one item is the lamp from SetUp. The new item is only returned, so a caller that wants
    // it in the model has to add it.
    EXPECT_EQ(model().items->size(), 1);
}
