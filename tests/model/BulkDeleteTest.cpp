#include "support/SavedDocumentsFolder.h"
#include "support/ScheduledReminders.h"
#include "support/StoreFixture.h"

#include "model/ItemDeletion.h"
#include "platform/Notifier.h"

#include <QMap>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

namespace {

// A household saved to its data file, with document files and reminders, that each run loads
// afresh; what a run leaves is compared with what another leaves.
class BulkDelete : public StoreFixture
{
protected:
    struct Outcome
    {
        QByteArray dataFile;
        QMap<QString, QByteArray> files;
        QStringList reminders;
    };

    void SetUp() override
    {
        StoreFixture::SetUp();
        buildHousehold();
        ASSERT_FALSE(store().saveData(false));
        m_dataFile = readFile(Store::dataFilePath());
        m_files = SavedDocumentsFolder::files();
    }

    void buildHousehold()
    {
        // Values whose differences depend on the order they are taken away in.
        const double values[] = {0.1, 0.2, 0.7, 1e16, 3.3, 1e-3, 5.0};
        QList<std::shared_ptr<MonthlyValues>> months;
        for (int m = 1; m <= 3; ++m) {
            auto log = store().insertNewMonthlyValues();
            log->year = 2022;
            log->month = m;
            log->assets = 1e16 + m * 0.3;
            log->ks = 7.77 * m;
            log->assetLogs.emplace();
            log->liabilityLogs.emplace();
            months.append(log);
        }
        for (int i = 0; i < 12; ++i) {
            auto item = store().insertNewItem(QStringLiteral("Item %1").arg(i), QString());
            // Items 3 and 4 share one identifier, as a hand-edited file may have them.
            if (i == 4)
                item->ID = model().items->at(3)->ID;
            const QString &ID = item->ID;
            for (int m = 0; m < months.size(); ++m) {
                const double value = values[(i + m) % 7];
                // A value missing is passed over; the item's next one is taken.
                if ((i + m) % 5 == 0)
                    addValue(*months.at(m), ID, std::nullopt);
                addValue(*months.at(m), ID, value);
                if (i == 3)
                    addValue(*months.at(m), ID, value * 3);
            }
            if (i % 2 == 0) {
                auto event = store().insertNewEvent(QStringLiteral("Service %1").arg(i), QString(),
                                                    QDateTime(), ID);
                m_eventIDs.append(event->ID);
            }
            if (i % 3 == 0) {
                store().insertNewJournalEntry(QStringLiteral("Repair"), QString(), QDateTime(), ID,
                                              1.0);
                store().insertNewLoan(QString(), QString(), QDateTime(), ID, std::nullopt);
                store().insertNewInsurance(ID);
                store().insertNewClaim(ID);
            }
            for (int d = 0; d < i % 3 + 1; ++d) {
                const QString name = QStringLiteral("doc-%1-%2").arg(i).arg(d);
                auto doc = store().insertNewInventoryDocument(
                    name, QString(), SavedDocumentsFolder::addFile(name + QStringLiteral(".jpg")),
                    SavedDocumentsFolder::addFile(name + QStringLiteral("_t.jpg")), QDateTime());
                doc->itemID = ID;
            }
        }
        // A location document and an event of no item stay in every run.
        auto home = store().insertNewLocation(QStringLiteral("Home"), QString(), QString());
        auto deed = store().insertNewLocationDocument(
            QStringLiteral("deed"), QString(),
            SavedDocumentsFolder::addFile(QStringLiteral("deed.pdf")),
            SavedDocumentsFolder::addFile(QStringLiteral("deed_t.png")), QDateTime());
        deed->itemID = home->ID;
        m_eventIDs.append(
            store().insertNewEvent(QStringLiteral("Alone"), QString(), QDateTime(), QString())->ID);
    }

    static void addValue(MonthlyValues &log, const QString &ID, Number value)
    {
        auto entry = std::make_shared<ItemMonthValue>();
        entry->categoryID = ID;
        entry->value = value;
        log.assetLogs->append(entry);
    }

    // Loads the saved household with its files and reminders, deletes the items at
    // `positions` of the item list (in that order) through `remove`, saves.
    Outcome run(const QList<int> &positions,
                const std::function<void(QList<std::shared_ptr<InventoryItem>>)> &remove)
    {
        SavedDocumentsFolder::restore(m_files, m_dataFile);

        FakeNotifier notifier;
        const ScopedNotifier installed(notifier);
        for (const QString &ID : m_eventIDs)
            notifier.scheduleNotification({ID, ID, {}, {}, QDateTime(), 0, false, 0, {}, {}});

        QList<std::shared_ptr<InventoryItem>> items;
        for (const int position : positions)
            items.append(model().items->at(position));
        remove(items);
        EXPECT_FALSE(store().saveData(false));
        return {readFile(Store::dataFilePath()), SavedDocumentsFolder::files(),
                scheduledReminderIDs(notifier)};
    }

    QByteArray m_dataFile;
    QMap<QString, QByteArray> m_files;
    QStringList m_eventIDs;
};

const auto oneAtATime = [](const QList<std::shared_ptr<InventoryItem>> &items) {
    for (const auto &item : items)
        Store::shared().deleteInventoryItem(item);
};
const auto allAtOnce = [](const QList<std::shared_ptr<InventoryItem>> &items) {
    Store::shared().deleteInventoryItems(items);
};
// As the item screen deletes: what goes is found on a worker, then taken out here.
const auto plannedOnAWorker = [](const QList<std::shared_ptr<InventoryItem>> &items) {
    ItemDeletion deletion(Store::shared(), items);
    QtConcurrent::run([&deletion] { deletion.plan(); }).waitForFinished();
    deletion.apply(Store::shared());
};
// A record put in after the plan was made, for an item that goes: it goes too, found by a new
// plan, and the totals are lowered once.
const auto changedAfterPlanning = [](const QList<std::shared_ptr<InventoryItem>> &items) {
    ItemDeletion deletion(Store::shared(), items);
    deletion.plan();
    Store::shared().insertNewJournalEntry(QStringLiteral("Late"), QString(), QDateTime(),
                                          items.first()->ID, 1.0);
    deletion.apply(Store::shared());
};

} // namespace

TEST_F(BulkDelete, LeavesWhatDeletingOneAtATimeLeaves)
{
    // Out of list order; both records of the shared identifier, one of them alone, all.
    const QList<QList<int>> selections = {
        {9, 2, 7, 0, 5},
        {4, 3, 10},
        {3, 1},
        {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
    };
    const std::pair<const char *, std::function<void(QList<std::shared_ptr<InventoryItem>>)>>
        bulkDeletes[] = {{"all at once", allAtOnce},
                         {"planned on a worker", plannedOnAWorker},
                         {"store changed after planning", changedAfterPlanning}};
    for (const QList<int> &selection : selections) {
        const Outcome single = run(selection, oneAtATime);
        for (const auto &[name, bulkDelete] : bulkDeletes) {
            SCOPED_TRACE(::testing::PrintToString(selection) + " " + name);
            const Outcome bulk = run(selection, bulkDelete);
            EXPECT_EQ(bulk.dataFile, single.dataFile);
            EXPECT_EQ(bulk.files.keys(), single.files.keys());
            EXPECT_EQ(bulk.files, single.files);
            EXPECT_EQ(bulk.reminders, single.reminders);
            // The runs did delete: fewer files and a changed data file.
            EXPECT_LT(bulk.files.size(), m_files.size());
            EXPECT_NE(bulk.dataFile, m_dataFile);
        }
    }
}
