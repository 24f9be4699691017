/*
 * Pins down how the model records compare, copy, update and read from JSON. The tests build their
 * records in memory, or through RecordMapper from a short JSON text, and share only one constant
 * date, so none depends on another having run. Several of them use isEqual to judge a copy, which
 * is why its own rules have a separate test. Fields are set to values other than their defaults
 * before a copy, because a field left at its default could not show whether it was carried over or
 * dropped.
 */
#include "model/Claim.h"
#include "model/CompanionItem.h"
#include "model/GroupItemRow.h"
#include "model/InsurancePolicy.h"
#include "model/ItemEvent.h"
#include "model/RecordMapper.h"
#include "model/ReportDocument.h"
#include "model/ReportItem.h"
#include "model/StoreRoot.h"

#include <gtest/gtest.h>

namespace {
const QDateTime march(QDate(2021, 3, 4), QTime(15, 6, 7));
}

TEST(Records, CurrentLogIsTheFirstMonthlyRecord)
{
    StoreRoot model;
    EXPECT_EQ(model.currentLog(), nullptr);
    // Turns the absent list into an empty one, so the second null check covers a different case
    // from the first.
    ensureList(model.monthlyValues);
    EXPECT_EQ(model.currentLog(), nullptr);
    auto newest = std::make_shared<MonthlyValues>();
    model.monthlyValues->append(newest);
    model.monthlyValues->append(std::make_shared<MonthlyValues>());
    // Comparing shared pointers compares addresses. That matters here because both records are
    // freshly built and nothing in their content tells them apart, so position in the list alone
    // decides.
    EXPECT_EQ(model.currentLog(), newest);
}

TEST(Records, EqualityComparesClassAndEveryStoredField)
{
    Room a, b;
    a.ID = b.ID = QStringLiteral("R");
    EXPECT_TRUE(a.isEqual(b));
    b.desc = QStringLiteral("");
    EXPECT_FALSE(a.isEqual(b)); // missing differs from empty
    // Back to null, so that the next inequality can come from sortOrder alone.
    b.desc = QString();
    b.sortOrder = 1;
    EXPECT_FALSE(a.isEqual(b));

    // Carries the same ID as a, so a matching ID must not be enough to make records of two classes
    // equal.
    Collection c;
    c.ID = QStringLiteral("R");
    EXPECT_FALSE(a.isEqual(c));

    InventoryItem item;
    const auto copy = ReportItem::initWith(item);
    EXPECT_FALSE(item.isEqual(*copy)); // a display copy is another class
}

TEST(Records, ScheduleComparison)
{
    struct Case
    {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing. A new case has
        // to do without captures too, or it will not convert.
        void (*change)(ItemEvent &);
        bool changed;
    };
    const Case cases[] = {
        {"same", [](ItemEvent &) {}, false},
        {"name and acked ignored",
         [](ItemEvent &e) {
             // Both fields change in one case, so a failure here does not tell which of the two
             // was taken into account.
             e.name = QStringLiteral("Other");
             e.acked = true;
         },
         false},
        {"missing period equals 0", [](ItemEvent &e) { e.repeatPeriod = 0.0; }, false},
        {"period", [](ItemEvent &e) { e.repeatPeriod = 1.0; }, true},
        {"count", [](ItemEvent &e) { e.numRepeats = 2.0; }, true},
        {"repeats", [](ItemEvent &e) { e.repeats = true; }, true},
        {"notification", [](ItemEvent &e) { e.createNotification = true; }, true},
        {"date", [](ItemEvent &e) { e.date = e.date.addSecs(1); }, true},
        {"no date", [](ItemEvent &e) { e.date = QDateTime(); }, true},
    };
    for (const Case &c : cases) {
        // A fresh pair for each case keeps the changes from adding up. Both events start with the
        // same date, since a missing date alone already counts as a change.
        ItemEvent a;
        a.date = march;
        ItemEvent b = a;
        c.change(b);
        EXPECT_EQ(a.hasScheduleChangedFromEvent(b), c.changed) << c.what;
    }
    // Without a date the answer is true even for an event compared with itself, so false means
    // both "same schedule" and "has a date".
    ItemEvent undated;
    EXPECT_TRUE(undated.hasScheduleChangedFromEvent(undated));
}

TEST(Records, DeepCopies)
{
    ItemEvent event;
    event.ID = QStringLiteral("E");
    event.date = march;
    // Set so that the copy has something to drop: the schedule fields carry over, but the
    // acknowledgement does not.
    event.acked = true;
    event.repeats = true;
    event.repeatPeriod = 2.0;
    const auto eventCopy = event.deepCopy();
    EXPECT_EQ(eventCopy->ID, QStringLiteral("E"));
    EXPECT_TRUE(eventCopy->repeats);
    EXPECT_EQ(eventCopy->repeatPeriod, 2.0);
    EXPECT_FALSE(eventCopy->acked);

    InsurancePolicy policy;
    policy.payPeriod = 12.0;
    policy.isCanceled = true;
    policy.liabilityPremium = 9.5;
    const auto policyCopy = policy.deepCopy();
    EXPECT_TRUE(policyCopy->isEqual(policy));
    // Writing to the copy and finding the source still null shows that the two are separate
    // objects.
    policyCopy->company = QStringLiteral("Changed");
    EXPECT_TRUE(policy.company.isNull());

    Claim claim;
    claim.paidAmount = 100.0;
    EXPECT_TRUE(claim.deepCopy()->isEqual(claim));

    MonthlyValues log;
    // Has to be a reference: the append below must reach the list held by log, not a local copy.
    auto &values = ensureList(log.assetLogs);
    values.append(std::make_shared<ItemMonthValue>());
    // The cast is unchecked, so it relies on clone producing the same class as its source. The two
    // checks after it belong together: the element pointers differ while isEqual still holds, so
    // isEqual has to look into the elements.
    const auto logCopy = std::static_pointer_cast<MonthlyValues>(log.clone());
    EXPECT_TRUE(logCopy->isEqual(log));
    EXPECT_NE(logCopy->assetLogs->first(), values.first()); // elements copied, not shared
    // A list that was absent stays absent in the clone and does not become an empty one.
    EXPECT_FALSE(logCopy->liabilityLogs);
}

TEST(Records, DisplayCopiesLeaveOutDepreciation)
{
    InventoryItem item;
    item.ID = QStringLiteral("A");
    item.Name = QStringLiteral("Lamp");
    item.isDepreciable = true;
    item.depreciationRate = 0.1;
    item.tags = QStringList{QStringLiteral("T")};
    item.purchaseTS = march;
    item.sortOrder = 3;
    const auto copy = ReportItem::initWith(item);
    EXPECT_FALSE(copy->isDepreciable);
    EXPECT_FALSE(copy->depreciationRate);
    EXPECT_FALSE(copy->expired);
    EXPECT_TRUE(copy->LocationName.isNull());
    // The display copy lost these two fields, so they are put back by hand. If back then equals
    // item, the other stored fields set above, such as the tags and the purchase date, came
    // through both copies.
    copy->isDepreciable = true;
    copy->depreciationRate = 0.1;
    // The comparison needs a plain InventoryItem, because isEqual rejects a ReportItem whatever
    // its fields hold.
    InventoryItem back;
    back.copyStoredFields(*copy);
    EXPECT_TRUE(back.isEqual(item));

    ItemDocument doc;
    doc.ID = QStringLiteral("D");
    doc.type = 2.0;
    const auto docCopy = ReportDocument::initWith(doc);
    EXPECT_EQ(docCopy->ID, QStringLiteral("D"));
    EXPECT_EQ(docCopy->type, 2.0);
    EXPECT_EQ(docCopy->quantity, 0);

    auto shared = std::make_shared<InventoryItem>(item);
    const auto row = GroupItemRow::initFrom(shared, true);
    EXPECT_TRUE(row->isAsset);
    // The row holds the very same item, not a copy, and its own Name stays null although the item
    // is called Lamp.
    EXPECT_EQ(row->item, shared);
    EXPECT_TRUE(row->Name.isNull());
}

TEST(Records, UpdateFromCompanionDeviceCopiesTwelveFieldsAndTracksValue)
{
    InventoryItem item;
    item.ID = QStringLiteral("KEEP");
    // Filled in advance to show overwriting: incoming sets no location, and the update clears this
    // value instead of keeping it. The ID, notes and tags are left alone.
    item.locationID = QStringLiteral("L");
    item.notes = QStringLiteral("kept");
    item.tags = QStringList{QStringLiteral("T")};
    CompanionItem incoming;
    incoming.ID = QStringLiteral("OTHER");
    incoming.Name = QStringLiteral("Chair");
    incoming.quantity = 4.0;
    incoming.purchaseTS = march;
    item.updateFromIOS(incoming);
    EXPECT_EQ(item.ID, QStringLiteral("KEEP"));
    EXPECT_EQ(item.Name, QStringLiteral("Chair"));
    EXPECT_TRUE(item.locationID.isNull());
    EXPECT_EQ(item.quantity, 4.0);
    EXPECT_EQ(item.purchaseTS, march);
    EXPECT_EQ(item.notes, QStringLiteral("kept"));
    EXPECT_EQ(item.tags, QStringList{QStringLiteral("T")});
    EXPECT_TRUE(item.trackValues);
}

TEST(Records, MissingMembersReadAsDefaults)
{
    const auto model = RecordMapper::fromJson<StoreRoot>(
        R"({"a_cat": [{"ID": "A"}], "ks_logs": [{"year": 2020}],
            "documentsarray": [{"ID": "D"}], "loans": [{"ID": "L", "return_date": "2020-01-01T00:00:00.000Z"}]})");
    // Stops the test when reading fails, since the lines below dereference the model.
    ASSERT_TRUE(model);
    const auto &item = model->items->first();
    EXPECT_FALSE(item->trackValues);
    EXPECT_EQ(item->sortOrder, 0);
    EXPECT_FALSE(model->monthlyValues->first()->assetLogs);
    EXPECT_EQ(intValue(model->documents->first()->type), 0);
    // The JSON gives a return date but no flag, and the flag is not derived from the date.
    EXPECT_FALSE(model->loans->first()->returnDateSet);
}

TEST(Records, ClassNamesStayAsTheyStand)
{
    // The names reach the read notes of the log and what users report from them; they stay
    // whatever the classes are called in code.
    const std::pair<const RecordClass *, const char *> cases[] = {
        {&StoreRoot::staticClass(), "KSP_Model"},
        {&InventoryItem::staticClass(), "DV_InventoryItem"},
        {&Location::staticClass(), "KSPAssetLocation"},
        {&Room::staticClass(), "KSP_Rooms"},
        {&Tag::staticClass(), "KSP_Tags"},
        {&Collection::staticClass(), "KSP_Collections"},
        {&Contact::staticClass(), "KSP_Contact"},
        {&MonthlyValues::staticClass(), "KSP_KSLog"},
        {&ItemMonthValue::staticClass(), "KSP_CategoryLog"},
        {&ItemDocument::staticClass(), "KSP_InventoryDocument"},
        {&ListedDocument::staticClass(), "KSP_CategoryDocument"},
        {&Claim::staticClass(), "KSP_Claim"},
        {&ItemEvent::staticClass(), "KSP_Event"},
        {&InsurancePolicy::staticClass(), "KSP_Insurance"},
        {&JournalEntry::staticClass(), "KSP_Journal"},
        {&Loan::staticClass(), "KSP_Loan"},
        {&PackingList::staticClass(), "KSP_PackingList"},
        {&Trip::staticClass(), "KSP_Trip"},
    };
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two C strings would compare their
    // addresses.
    for (const auto &[cls, name] : cases)
        EXPECT_STREQ(cls->name, name);
}
