/*
 * Loading is checked as two steps: a read that returns a LoadedData value and leaves the store
 * alone, and an adoption that puts that value in place. Between the two, prepareLookups can build
 * identifier indexes that travel with the loaded data. The tests put a data file on disk first,
 * then compare the store before and after adoption.
 */
#include "support/StoreFixture.h"

#include <QFileInfo>

#include <vector>

using StoreLoading = StoreFixture;

TEST_F(StoreLoading, ReadingTouchesNothingOfTheStoreAndTellsHowFarItHasCome)
{
    // Enough records that the read reports its progress more than once, which the check on the
    // number of steps relies on.
    for (int i = 0; i < 3000; ++i)
        store().insertNewItem(QStringLiteral("Lamp %1").arg(i), QStringLiteral("desc"));
    ASSERT_EQ(store().saveData(false), std::nullopt);
    const QByteArray saved = readFile(store().dataFilePath());
    // A marker root and a marker log line stand in the store, so a read that replaced either would
    // show.
    const auto live = std::make_shared<StoreRoot>();
    store().appData = live;
    store().lastOpenLog = {QStringLiteral("earlier\n")};

    std::vector<std::pair<qint64, qint64>> steps;
    LoadedData loaded = store().readApplicationData(
        [&steps](qint64 read, qint64 size) { steps.emplace_back(read, size); });
    EXPECT_EQ(store().appData, live);
    EXPECT_EQ(store().lastOpenLog, QStringList{QStringLiteral("earlier\n")});
    ASSERT_TRUE(loaded.model);
    ASSERT_GT(steps.size(), 1u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].second, saved.size());
        if (i > 0) {
            // Strictly greater, so a position reported twice fails as well as one that goes back.
            EXPECT_GT(steps[i].first, steps[i - 1].first);
        }
    }
    EXPECT_EQ(steps.back().first, saved.size());

    store().adoptApplicationData(std::move(loaded));
    ASSERT_TRUE(model().items);
    ASSERT_EQ(model().items->size(), 3000);
    EXPECT_EQ(model().items->last()->Name, QStringLiteral("Lamp 2999"));
    EXPECT_TRUE(store().lastOpenLog.join(QString()).contains(store().dataFilePath()));
}

// The lookups made on the worker before the data is adopted serve the store that adopts it,
// whatever changes the store counted before.
TEST_F(StoreLoading, LookupsMadeBeforeAdoptionFindTheAdoptedRecords)
{
    auto documents = QList<std::shared_ptr<ItemDocument>>();
    for (int i = 0; i < 300; ++i) {
        const auto item = store().insertNewItem(QStringLiteral("Lamp %1").arg(i), {});
        auto document = std::make_shared<ItemDocument>();
        document->ID = QStringLiteral("DOC-%1").arg(i);
        document->itemID = item->ID;
        documents.append(document);
    }
    model().documents = documents;
    // Taken by value: adoption replaces the root record, and the old identifier is looked up once
    // more after the adopted item is renamed.
    const QString itemID = model().items->at(123)->ID;
    ASSERT_EQ(store().saveData(false), std::nullopt);
    store().noteRecordsChanged();
    store().noteRecordsChanged();

    LoadedData loaded = store().readApplicationData();
    Store::prepareLookups(loaded);
    EXPECT_EQ(loaded.indexes.size(), 2u);
    store().adoptApplicationData(std::move(loaded));
    ASSERT_TRUE(store().getInventoryFromID(itemID));
    EXPECT_EQ(store().getInventoryFromID(itemID)->Name, QStringLiteral("Lamp 123"));
    ASSERT_TRUE(store().getDocumentfromID(QStringLiteral("DOC-299")));
    EXPECT_EQ(store().getDocumentfromID(QStringLiteral("DOC-299"))->itemID,
              model().items->at(299)->ID);
    // Identifiers run from DOC-0 to DOC-299, so this is the first one past the end.
    EXPECT_EQ(store().getDocumentfromID(QStringLiteral("DOC-300")), nullptr);

    model().items->at(123)->ID = QStringLiteral("RENAMED");
    store().noteRecordsChanged();
    EXPECT_EQ(store().getInventoryFromID(itemID), nullptr);
    EXPECT_EQ(store().getInventoryFromID(QStringLiteral("RENAMED")), model().items->at(123));
}

TEST_F(StoreLoading, AnUnreadableFileIsKeptAsideOnlyWhenTheResultIsPutInPlace)
{
    writeFile(store().dataFilePath(), "{ not JSON");
    LoadedData loaded = store().readApplicationData();
    EXPECT_FALSE(loaded.model);
    EXPECT_TRUE(QFileInfo::exists(store().dataFilePath()));
    // The file moves to its kept name here and not during the read, although the missing model
    // already told that the read had failed.
    store().adoptApplicationData(std::move(loaded));
    EXPECT_FALSE(QFileInfo::exists(store().dataFilePath()));
    EXPECT_TRUE(QFileInfo::exists(store().keptUnreadableDataFile()));
    EXPECT_FALSE(model().items);
}
