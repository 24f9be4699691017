// The items of a packing list worked out without a window: adding, removing, an editor's
// changes and the total weight.
#include "groups/PackingListItems.h"
#include "platform/LocaleProvider.h"
#include "support/StoreFixture.h"

namespace {

// Items go into the store and are then handled by identifier, as the functions under test take
// lists of identifiers. "dead" stands for an identifier that no item has.
class PackingListItemsTest : public StoreFixture
{
protected:
    // A weight or quantity left out is stored as no value, which is not the same as zero.
    QString add(const QString &name, Number weight = std::nullopt, Number quantity = std::nullopt)
    {
        auto item = store().insertNewItem(name, QString());
        item->weight = weight;
        item->quantity = quantity;
        return item->ID;
    }
};

TEST_F(PackingListItemsTest, ChosenItemsComeFirstAndDeadIdentifiersAreDropped)
{
    const QString a = add("a"), b = add("b"), c = add("c");
    // The chosen c and a keep their given order, then b follows from the old list: c, a, b.
    EXPECT_EQ(PackingListItems::withAdded({c, a}, {"dead", b}), QStringList({c, a, b}));
    // Three identifiers give two items; the dead one is skipped without an error.
    EXPECT_EQ(PackingListItems::resolved({b, "dead", a}).size(), 2);
}

TEST_F(PackingListItemsTest, RemovingTakesEveryOccurrenceAndKeepsDeadIdentifiers)
{
    const QString a = add("a"), b = add("b");
    // Both occurrences of a go, while "dead" stays, unlike when items are added.
    EXPECT_EQ(PackingListItems::withoutItems({a, "dead", b, a}, {a}), QStringList({"dead", b}));
}

TEST_F(PackingListItemsTest, AnEditorsChangesApplyToTheListAsItIsNow)
{
    const QString a = add("a"), b = add("b"), c = add("c"), d = add("d");
    // Opened with a and b; the editor removed a and added c; meanwhile d was added elsewhere.
    EXPECT_EQ(PackingListItems::withEdits({d, a, b, "dead"}, {a, b}, {b, c}),
              QStringList({d, b, c}));
    // A new list takes the editor's items.
    EXPECT_EQ(PackingListItems::withEdits({}, {}, {c, a}), QStringList({c, a}));
}

TEST_F(PackingListItemsTest, SortedByNameIgnoringCase)
{
    add("banana");
    add("Apple");
    add("cherry");
    const auto items = PackingListItems::resolved(PackingListItems::IDsOf(*model().items));
    QStringList names;
    // The false asks for descending order.
    for (const auto &item : PackingListItems::sortedByName(items, false))
        names.append(item->Name);
    EXPECT_EQ(names, QStringList({"cherry", "banana", "Apple"}));
}

TEST_F(PackingListItemsTest, OnlyItemsNotListedAreOffered)
{
    const QString a = add("a"), b = add("b");
    add("c");
    // With a and b already listed, c is what remains to offer.
    const auto offered =
        PackingListItems::offered(*model().items, PackingListItems::resolved({b, a}));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first()->Name, "c");
    EXPECT_TRUE(PackingListItems::offered(*model().items, *model().items).isEmpty());
}

TEST_F(PackingListItemsTest, TotalWeightCountsEachItemOnceInTheUsersLocaleAndUnit)
{
    // 10 + 2.25 + 3 = 15.25, shown as 15.2. Item c has no weight and adds nothing, and the
    // quantity 4 of d does not multiply its weight.
    const QStringList IDs = {add("a", 10), add("b", 2.25), add("c"), add("d", 3, 4)};
    const auto items = PackingListItems::resolved(IDs + QStringList{"dead"});
    const struct
    {
        const char *locale;
        const char *unit;
        const char *text;
    } cases[] = {
        {"en_AU", "", "15.2 kg"},
        {"de_DE", "", "15,2 kg"},
        {"en_US", "", "15.2 lb"},
        {"en_US", "st", "15.2 st"},
    };
    for (const auto &c : cases) {
        // Declared before the scope that uses it, so it is destroyed after it.
        const FakeLocaleProvider locale{QLocale(QString::fromLatin1(c.locale))};
        const ScopedLocaleProvider scoped(locale);
        model().weightUnit = QString::fromLatin1(c.unit);
        EXPECT_EQ(PackingListItems::totalWeightText(items, &model()), QString::fromUtf8(c.text))
            << c.locale;
    }
    const FakeLocaleProvider australian{QLocale(QStringLiteral("en_AU"))};
    const ScopedLocaleProvider scoped(australian);
    model().weightUnit = StoredText();
    // A list whose one item has no weight still shows a zero total, whereas an empty list shows no
    // text at all.
    EXPECT_EQ(PackingListItems::totalWeightText(PackingListItems::resolved({IDs[2]}), &model()),
              "0 kg");
    EXPECT_EQ(PackingListItems::totalWeightText({}, &model()), "");
}

} // namespace
