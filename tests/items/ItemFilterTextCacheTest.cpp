#include "items/ItemListFilter.h"
#include "items/ItemTextCache.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QPromise>
#include <QSemaphore>
#include <QStringView>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <array>

namespace {

QString textAt(const ItemTextCache &cache, const ItemTextCache::Span &span)
{
    return QStringView(cache.buffer() + span.offset, span.length).toString();
}

std::shared_ptr<InventoryItem> item(const QString &name)
{
    auto made = std::make_shared<InventoryItem>();
    made->Name = name;
    return made;
}

QStringList namesIn(const ItemListFilter::ItemList &items)
{
    QStringList result;
    for (const auto &each : items)
        result.append(each->Name);
    return result;
}

} // namespace

TEST(ItemFilterTextCacheTest, FoldsOnceAndAgainOnlyWhenTheTextChanged)
{
    ItemTextCache cache(ItemTextCache::Form::SearchFolded);
    const int record = 0;
    StoredText text = QStringLiteral("Crème Brûlée");
    const auto first = cache.lookup(0, &record, text);
    ASSERT_TRUE(first.present);
    EXPECT_EQ(textAt(cache, first), "creme brulee");
    // Same data: the same span, looked up by position or by record.
    EXPECT_EQ(cache.lookup(0, &record, text).offset, first.offset);
    EXPECT_EQ(cache.lookup(-1, &record, text).offset, first.offset);

    text = QStringLiteral("Krème Brûlée");
    const auto changed = cache.lookup(0, &record, text);
    EXPECT_NE(changed.offset, first.offset);
    EXPECT_EQ(textAt(cache, changed), "kreme brulee");
    EXPECT_FALSE(cache.lookup(0, &record, QString()).present);
    // Equal text in new data is folded again, to the same result.
    EXPECT_EQ(textAt(cache, cache.lookup(0, &record, StoredText(text.toString()))), "kreme brulee");
}

TEST(ItemFilterTextCacheTest, SortFormKeepsDiacriticsSearchFormDropsThem)
{
    EXPECT_EQ(ItemTextCache::fold(ItemTextCache::Form::CaseFolded, "ÉCLAIR Box"), "éclair box");
    EXPECT_EQ(ItemTextCache::fold(ItemTextCache::Form::SearchFolded, "ÉCLAIR Box"), "eclair box");
}

TEST(ItemFilterTextCacheTest, CompactionAndTrimmingKeepLaterLookupsRight)
{
    ItemTextCache cache(ItemTextCache::Form::CaseFolded);
    std::vector<int> records(3000);
    QList<StoredText> texts;
    for (int i = 0; i < 3000; ++i)
        texts.append(QStringLiteral("Text %1").arg(i));
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i) {
            texts[i] = QStringLiteral("Round %1 text %2").arg(round).arg(i);
            cache.lookup(i, &records[std::size_t(i)], texts[i]);
        }
        // Every round replaces every text: the old ones are compacted away.
        cache.trim(3000);
    }
    for (const int i : {0, 1234, 2999})
        EXPECT_EQ(textAt(cache, cache.lookup(i, &records[std::size_t(i)], texts[i])),
                  QStringLiteral("round 2 text %1").arg(i));

    // Most records gone: the cache starts afresh and answers the rest correctly.
    cache.trim(10);
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(textAt(cache, cache.lookup(0, &records[5], texts[5])), "round 2 text 5");
}

// After the list's order moved, settling lays the texts out in the new order of the
// positions, keeps every record's text (also one no position names, and a changed one) and
// leaves out the texts that were replaced.
TEST(ItemFilterTextCacheTest, SettlingLaysTheTextsOutInTheListsNewOrder)
{
    ItemTextCache cache(ItemTextCache::Form::SearchFolded);
    std::array<int, 5> records{};
    QList<StoredText> texts{"Émaille", "Bench", "Clock", "Desk", "Easel"};
    for (int i = 0; i < 4; ++i)
        cache.lookup(i, &records[i], texts[i]);
    // Looked up on its own: no position names it.
    cache.lookup(-1, &records[4], texts[4]);
    texts[1] = QStringLiteral("Bench, oak");
    cache.lookup(1, &records[1], texts[1]);
    // Reversed, and the record that was at 2 is gone.
    cache.followOrder({3, 1, -1, 0});
    cache.settle();

    const struct
    {
        int position;
        int record;
        const char *folded;
    } expected[] = {{0, 3, "desk"}, {1, 1, "bench, oak"}, {3, 0, "emaille"}};
    qsizetype units = 0;
    quint32 lastOffset = 0;
    for (const auto &each : expected) {
        const auto byPosition =
            cache.peek(each.position, &records[each.record], texts[each.record]);
        ASSERT_TRUE(byPosition) << each.folded;
        EXPECT_EQ(textAt(cache, *byPosition), each.folded);
        EXPECT_GE(byPosition->offset, lastOffset) << each.folded;
        lastOffset = byPosition->offset;
        units += byPosition->length;
        EXPECT_EQ(textAt(cache, cache.lookup(-1, &records[each.record], texts[each.record])),
                  each.folded);
    }
    EXPECT_FALSE(cache.peek(2, &records[2], texts[2]));
    const auto alone = cache.lookup(-1, &records[4], texts[4]);
    EXPECT_EQ(textAt(cache, alone), "easel");
    EXPECT_GE(alone.offset, lastOffset);
    // The texts of records 2 and 4 follow those the positions name; the replaced one is gone.
    EXPECT_EQ(units + qsizetype(QStringLiteral("clockeasel").size()),
              qsizetype(alone.offset + alone.length));
}

// One record moving, as when it is renamed, leaves the others in the order they lie in: the
// texts are not laid out again for it.
TEST(ItemFilterTextCacheTest, OneRecordMovingLeavesTheLayoutAsItIs)
{
    ItemTextCache cache(ItemTextCache::Form::SearchFolded);
    std::vector<int> records(64);
    QList<StoredText> texts;
    for (int i = 0; i < 64; ++i) {
        texts.append(QStringLiteral("Text %1").arg(i));
        cache.lookup(i, &records[std::size_t(i)], texts[i]);
    }
    // The record at 10 moves to 40.
    std::vector<int> order;
    for (int i = 0; i < 64; ++i)
        order.push_back(i);
    order.erase(order.begin() + 10);
    order.insert(order.begin() + 40, 10);
    const quint32 before = cache.lookup(-1, &records[10], texts[10]).offset;
    cache.followOrder(order);
    cache.settle();
    const auto moved = cache.peek(40, &records[10], texts[10]);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->offset, before);
    EXPECT_EQ(textAt(cache, *moved), "text 10");
}

TEST(ItemFilterTextCacheTest, RepeatedSortsFollowRenamedAndRemovedItems)
{
    ItemListFilter filter;
    ItemListFilter::ItemList items;
    for (int i = 0; i < 3000; ++i)
        items.append(item(QStringLiteral("Item %1").arg(2999 - i, 4, 10, QLatin1Char('0'))));
    ASSERT_TRUE(filter.sort(items, ItemListFilter::SortByName, true));
    EXPECT_EQ(items.first()->Name, "Item 0000");

    items.first()->Name = "zz last";
    items[1]->Name = "AAA first";
    ASSERT_TRUE(filter.sort(items, ItemListFilter::SortByName, true));
    EXPECT_EQ(items.first()->Name, "AAA first");
    EXPECT_EQ(items.last()->Name, "zz last");

    // Most items removed: the kept texts are dropped before the keys are taken.
    items.resize(5);
    ASSERT_TRUE(filter.sort(items, ItemListFilter::SortByName, false));
    EXPECT_EQ(namesIn(items),
              (QStringList{"Item 0005", "Item 0004", "Item 0003", "Item 0002", "AAA first"}));

    ItemListFilter::ItemList withNull = {item("b"), nullptr, item("a")};
    ASSERT_TRUE(filter.sort(withNull, ItemListFilter::SortByName, true));
    EXPECT_EQ(withNull[0], nullptr);
    EXPECT_EQ(withNull[1]->Name, "a");
}

// Texts folded in the background give the same search and order as folding on the spot, also
// for a text changed after they were folded.
TEST(ItemFilterTextCacheTest, TextsFoldedInTheBackgroundServeSearchAndSort)
{
    ItemListFilter::ItemList items{item("Éclair"), item("apple"), item("Crème"), item("banana")};
    items[1]->desc = QStringLiteral("Pâtisserie");
    const ItemTextFolds pending = ItemTextFolds::foldInBackground(items);
    pending.waitForFinished();
    items[3]->Name = QStringLiteral("Zucchini");

    ItemListFilter warm;
    warm.awaitFolds(pending);
    ItemListFilter cold;
    for (const char *search : {"eclair", "patis", "zucc", "banana", "CRÈME"}) {
        warm.incSearchText = cold.incSearchText = QString::fromUtf8(search);
        EXPECT_EQ(namesIn(warm.apply(items)), namesIn(cold.apply(items))) << search;
    }
    EXPECT_EQ(namesIn(warm.apply(items)), QStringList{"Crème"});
    ItemListFilter::ItemList warmOrder = items;
    ItemListFilter::ItemList coldOrder = items;
    // A valid key; the orders are compared below.
    (void)warm.sort(warmOrder, ItemListFilter::SortByName, true);
    (void)cold.sort(coldOrder, ItemListFilter::SortByName, true);
    EXPECT_EQ(namesIn(warmOrder), namesIn(coldOrder));
    EXPECT_EQ(namesIn(warmOrder), (QStringList{"apple", "Crème", "Zucchini", "Éclair"}));
}

// A list long enough to be searched in parts side by side: the folds follow the records
// through a sort, and texts changed since are folded again, so the result is that of a
// filter folding everything on the spot.
TEST(ItemFilterTextCacheTest, LongListsSearchTheSameAfterSortsAndChanges)
{
    ItemListFilter::ItemList items;
    for (int i = 0; i < 20000; ++i) {
        items.append(
            item(QStringLiteral("Item %1").arg((i * 7919) % 20000, 5, 10, QLatin1Char('0'))));
        items.last()->desc = i % 3 ? QStringLiteral("Oak shelf") : QStringLiteral("Crème jar");
    }
    const ItemTextFolds pending = ItemTextFolds::foldInBackground(items);
    pending.waitForFinished();
    ItemListFilter warm;
    warm.showArchived = true;
    warm.awaitFolds(pending);
    ASSERT_TRUE(warm.sort(items, ItemListFilter::SortByName, true));
    EXPECT_EQ(items.first()->Name, "Item 00000");
    items[5]->Name = QStringLiteral("Gold ring");
    items[19000]->desc = QStringLiteral("Golden frame");
    items.insert(100, item("Goldfish bowl"));

    ItemListFilter cold;
    cold.showArchived = true;
    for (const char *search : {"gold", "creme", "item 0001", "oak", "zzz"}) {
        warm.incSearchText = cold.incSearchText = QString::fromUtf8(search);
        const auto found = namesIn(warm.apply(items));
        EXPECT_EQ(found, namesIn(cold.apply(items))) << search;
        if (std::string(search) == "gold") {
            EXPECT_EQ(found.size(), 3);
        }
    }
}

// Folds that arrive one by one, after sorts and an insertion made while they were awaited, give
// the results of a filter folding everything on the spot.
TEST(ItemFilterTextCacheTest, FoldsArrivingAfterSortsServeTheListInItsNewOrder)
{
    ItemListFilter::ItemList items;
    for (int i = 0; i < 20000; ++i) {
        items.append(
            item(QStringLiteral("Item %1").arg((i * 7919) % 20000, 5, 10, QLatin1Char('0'))));
        items.last()->desc = i % 3 ? QStringLiteral("Oak shelf") : QStringLiteral("Crème jar");
        items.last()->make = QStringLiteral("Maker %1").arg(i % 97);
    }
    const ItemTextFolds folded = ItemTextFolds::foldInBackground(items);
    folded.waitForFinished();
    std::array<QPromise<std::shared_ptr<ItemTextCache>>, ItemTextFolds::TextCount> promises;
    ItemTextFolds late;
    for (int text = 0; text < ItemTextFolds::TextCount; ++text) {
        promises[text].start();
        late.folds[text] = promises[text].future();
    }
    const auto arrive = [&](ItemTextFolds::Text text) {
        promises[text].addResult(ItemTextFolds::Fold(folded.folds[text]).result());
        promises[text].finish();
    };

    ItemListFilter warm;
    warm.showArchived = true;
    warm.awaitFolds(late);
    ASSERT_TRUE(warm.sort(items, ItemListFilter::SortByName, false));
    arrive(ItemTextFolds::SortNames);
    warm.takeReadyFolds();
    items.insert(100, item("Goldfish bowl"));
    ASSERT_TRUE(warm.sort(items, ItemListFilter::SortByMake, true));
    arrive(ItemTextFolds::SearchNames);
    arrive(ItemTextFolds::SortMakes);
    warm.incSearchText = QStringLiteral("creme");
    // The search waits for the descriptions, the last to arrive.
    arrive(ItemTextFolds::SearchDescs);
    warm.takeFoldsForPass(std::nullopt);
    items[7]->desc = QStringLiteral("Golden frame");

    ItemListFilter cold;
    cold.showArchived = true;
    for (const char *search : {"creme", "gold", "item 0001", "zzz"}) {
        warm.incSearchText = cold.incSearchText = QString::fromUtf8(search);
        EXPECT_EQ(namesIn(warm.apply(items)), namesIn(cold.apply(items))) << search;
    }
    ItemListFilter::ItemList coldOrder = items;
    ASSERT_TRUE(warm.sort(items, ItemListFilter::SortByName, true));
    ASSERT_TRUE(cold.sort(coldOrder, ItemListFilter::SortByName, true));
    EXPECT_EQ(namesIn(items), namesIn(coldOrder));
}

// With a single worker the folds run one after another: the one the list's saved sort waits
// for comes first, then the search's; a sort by a number waits for no fold.
TEST(ItemFilterTextCacheTest, TheFoldTheSavedSortNeedsIsMadeFirst)
{
    using Text = ItemTextFolds::Text;
    const ItemListFilter::ItemList items{item("b"), item("a")};
    QThreadPool &pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    const struct Case
    {
        ItemListFilter::SortKey savedSort;
        std::vector<Text> order;
    } cases[] = {
        {ItemListFilter::SortByMake,
         {ItemTextFolds::SortMakes, ItemTextFolds::SearchNames, ItemTextFolds::SearchDescs,
          ItemTextFolds::SortNames}},
        {ItemListFilter::SortByName,
         {ItemTextFolds::SortNames, ItemTextFolds::SearchNames, ItemTextFolds::SearchDescs,
          ItemTextFolds::SortMakes}},
        {ItemListFilter::SortByPrice,
         {ItemTextFolds::SearchNames, ItemTextFolds::SearchDescs, ItemTextFolds::SortNames,
          ItemTextFolds::SortMakes}},
    };
    for (const Case &c : cases) {
        // The one worker is held until every fold is queued and watched.
        QSemaphore hold;
        const QFuture<void> holder = QtConcurrent::run([&hold] { hold.acquire(); });
        const ItemTextFolds folds =
            ItemTextFolds::foldInBackground(items, ItemListFilter::foldSortedBy(c.savedSort));
        QMutex lock;
        std::vector<Text> finished;
        std::vector<QFuture<void>> watched;
        for (int text = 0; text < ItemTextFolds::TextCount; ++text) {
            watched.push_back(ItemTextFolds::Fold(folds.folds[text])
                                  .then(QtFuture::Launch::Sync, [&, text](const auto &) {
                                      const QMutexLocker locked(&lock);
                                      finished.push_back(Text(text));
                                  }));
        }
        hold.release();
        for (QFuture<void> &each : watched)
            each.waitForFinished();
        EXPECT_EQ(finished, c.order) << c.savedSort;
    }
    pool.setMaxThreadCount(threads);
}

// Folds made with the list's order by the saved sort: the first sort takes that order while the
// list is unchanged and sorted that way, and in any case sorts and searches as a filter folding
// everything on the spot does.
TEST(ItemFilterTextCacheTest, FoldsInTheSavedOrderServeEveryFirstSort)
{
    using Key = ItemListFilter::SortKey;
    const struct Case
    {
        const char *what;
        Key key;
        bool ascending;
        enum { Unchanged, ItemAdded, ItemRenamed } change;
    } cases[] = {
        {"as saved", ItemListFilter::SortByName, true, Case::Unchanged},
        {"other direction", ItemListFilter::SortByName, false, Case::Unchanged},
        {"other key", ItemListFilter::SortByMake, true, Case::Unchanged},
        {"by a number", ItemListFilter::SortByPrice, true, Case::Unchanged},
        {"item added", ItemListFilter::SortByName, true, Case::ItemAdded},
        {"item renamed", ItemListFilter::SortByName, true, Case::ItemRenamed},
    };
    for (const Case &c : cases) {
        ItemListFilter::ItemList items;
        for (int i = 0; i < 20000; ++i) {
            items.append(item(i % 500 == 0 ? QStringLiteral("Égal")
                                           : QStringLiteral("Item %1").arg((i * 7919) % 20000)));
            items.last()->desc = i % 3 ? QStringLiteral("Oak shelf") : QStringLiteral("Crème jar");
            items.last()->make = QStringLiteral("Maker %1").arg(i % 97);
            items.last()->purchasePrice = double(i % 211);
        }
        items.insert(7, nullptr);
        const ItemTextFolds folded =
            ItemTextFolds::foldInBackground(items, ItemTextFolds::SortNames, true);
        ASSERT_TRUE(folded.presort);
        ItemListFilter warm;
        warm.showArchived = true;
        warm.awaitFolds(folded);
        warm.takeFoldsForPass(c.key);
        if (c.change == Case::ItemAdded)
            items.insert(100, item("Goldfish bowl"));
        if (c.change == Case::ItemRenamed)
            items[3]->Name = QStringLiteral("Aardvark");
        ItemListFilter::ItemList coldOrder = items;
        ASSERT_TRUE(warm.sort(items, c.key, c.ascending)) << c.what;
        ItemListFilter cold;
        cold.showArchived = true;
        ASSERT_TRUE(cold.sort(coldOrder, c.key, c.ascending));
        EXPECT_EQ(items, coldOrder) << c.what;
        folded.waitForFinished();
        for (const char *search : {"creme", "item 1", "gold", "egal"}) {
            warm.incSearchText = cold.incSearchText = QString::fromUtf8(search);
            warm.takeFoldsForPass(std::nullopt);
            EXPECT_EQ(warm.passingRows(items), cold.passingRows(items)) << c.what << search;
        }
    }
}

// A narrower search takes the texts an earlier pass found current, until the records may have
// changed: then each is read again, a null text as much as another.
TEST(ItemFilterTextCacheTest, ANarrowerSearchReadsTextsAgainOnceRecordsMayHaveChanged)
{
    ItemListFilter::ItemList items{item("Lamp"), item("Table"), item("Chair"), item("Lamb")};
    items[1]->desc = QStringLiteral("lamp stand");
    ItemListFilter filter;
    filter.incSearchText = QStringLiteral("la");
    const QList<int> rows = filter.passingRows(items);
    ASSERT_EQ(rows, (QList<int>{0, 1, 3}));
    filter.incSearchText = QStringLiteral("lam");
    ASSERT_EQ(filter.passingRowsAmong(items, rows), (QList<int>{0, 1, 3}));

    items[0]->Name = QStringLiteral("Stool");
    items[1]->desc = QString();
    items[3]->desc = QStringLiteral("lambswool");
    items[3]->Name = QString();
    filter.forgetCheckedTexts();
    EXPECT_EQ(filter.passingRowsAmong(items, rows), QList<int>{3});
    // What this pass found is taken by the next.
    filter.incSearchText = QStringLiteral("lamb");
    EXPECT_EQ(filter.passingRowsAmong(items, rows), QList<int>{3});

    // A sort that may have followed changed records forgets them too.
    items[3]->desc = QStringLiteral("wool");
    EXPECT_TRUE(filter.sort(items, ItemListFilter::SortByName, true));
    EXPECT_TRUE(filter.passingRowsAmong(items, {0, 1, 2, 3}).isEmpty());
}
