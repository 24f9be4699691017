#include "model/CurrentItemValues.h"
#include "model/ItemMonthValue.h"
#include "model/MonthlyValues.h"
#include "model/StoreRoot.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// A model of `count` items, each priced at its number, and a newest month that values most of
// them: a third have no entry, some entries no value, some items a second entry, and one
// entry names no item. Its identifiers are fresh copies, so that none is found by sharing
// its characters.
std::shared_ptr<StoreRoot> modelOf(int count)
{
    auto model = std::make_shared<StoreRoot>();
    auto &items = ensureList(model->items);
    auto month = std::make_shared<MonthlyValues>();
    auto &entries = ensureList(month->assetLogs);
    const auto entryFor = [&](const QString &ID, std::optional<double> value) {
        auto entry = std::make_shared<ItemMonthValue>();
        entry->categoryID = QString(ID.constData(), ID.size());
        entry->value = value;
        entries.append(entry);
    };
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<InventoryItem>();
        item->ID = QStringLiteral("ITEM-%1").arg(i);
        item->purchasePrice = double(i);
        items.append(item);
        if (i % 3 == 0)
            continue;
        entryFor(item->ID, i % 17 == 0 ? std::nullopt : std::optional<double>(100000 + i));
        if (i % 10 == 1)
            entryFor(item->ID, 7.0);
    }
    entryFor(QStringLiteral("NO-SUCH-ITEM"), 5.0);
    ensureList(model->monthlyValues).append(month);
    return model;
}

TEST(CurrentItemValues, ValuesAndSumsAsAWalkOverTheEntriesGivesThem)
{
    // Short lists are read in one part, long ones in several.
    for (const int count : {0, 1, 500, 40000}) {
        const auto model = modelOf(count);
        QHash<QString, double> first;
        QHash<QString, double> last;
        for (const auto &entry : listOrEmpty(model->currentLog()->assetLogs)) {
            if (!first.contains(entry->categoryID))
                first.insert(entry->categoryID, entry->value.value_or(0));
            last.insert(entry->categoryID, entry->value.value_or(0));
        }
        const CurrentItemValues values(model.get());
        for (const auto &item : listOrEmpty(model->items)) {
            ASSERT_EQ(values.of(*item), first.value(item->ID, *item->purchasePrice))
                << item->ID.toStdString();
        }
        double sum = 0;
        for (const double value : std::as_const(last))
            sum += value;
        EXPECT_EQ(values.sumOfLastValues(), sum) << count;
    }
}

TEST(CurrentItemValues, AnItemWithoutIdentifierOrMonthIsWorthItsPrice)
{
    auto model = modelOf(3);
    InventoryItem unnamed;
    unnamed.purchasePrice = 12.0;
    // The month may hold an entry without identifier; it values no item.
    auto blank = std::make_shared<ItemMonthValue>();
    blank->value = 99.0;
    model->currentLog()->assetLogs->append(blank);
    EXPECT_EQ(CurrentItemValues(model.get()).of(unnamed), 12.0);

    model->monthlyValues.reset();
    const CurrentItemValues none(model.get());
    EXPECT_EQ(none.of(*model->items->at(1)), 1.0);
    EXPECT_EQ(none.sumOfLastValues(), 0.0);
    EXPECT_EQ(CurrentItemValues(nullptr).of(unnamed), 12.0);
}

} // namespace
