// The item screen's record tabs and context menus.
#include "items/InventoryScreenFixture.h"

#include "items/ItemContextMenu.h"
#include "items/ItemRecordTabs.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/DocumentsTab.h"
#include "records/JournalTab.h"
#include "records/LoansTab.h"
#include "records/RecordRows.h"
#include "records/RecordTableModel.h"
#include "widgets/TitleBarButton.h"

#include <QAction>
#include <QMenu>

namespace {

// Works on the fixture's screen through its real widgets. The helpers open the item menu and read
// its entries by position, so a test can compare the menu's state after each change of selection.
class ItemRecordTabsTest : public InventoryScreenTest
{
protected:
    ItemRecordTabs *tabs() const { return screen->mainInventoryTabView(); }
    // Gives one value per action, in menu order. Separators are kept in the list as false, so an
    // index here is the same as the index in the menu's actions().
    QList<bool> enabledEntries() const
    {
        QList<bool> enabled;
        const QList<QAction *> entries = screen->inventiryItemsContextMenu()->actions();
        for (const QAction *entry : entries)
            enabled.append(entry->isSeparator() ? false : entry->isEnabled());
        return enabled;
    }
    void openItemMenu()
    {
        TableView *table = screen->tableViewA();
        // The request signal is emitted directly, at the centre of the first row, so the screen
        // updates the entries as it would for a right click. The selection is left as the test set
        // it.
        emit table->customContextMenuRequested(
            table->visualRect(screen->listModel()->index(0, 0)).center());
        // Closes the menu again, so that no popup stays open over the next case. The entries keep
        // the state they were given on opening.
        screen->inventiryItemsContextMenu()->hide();
    }
};

TEST_F(ItemRecordTabsTest, ItemMenuEnablesByTheNumberOfSelectedItems)
{
    for (const char *name : {"Chair", "Desk", "Lamp", "Sofa"})
        addItem(QString::fromLatin1(name));
    openScreen();
    const QList<QAction *> entries = screen->inventiryItemsContextMenu()->actions();
    // The checks below index up to position 13, so a shorter menu has to stop the test here rather
    // than be read out of range.
    ASSERT_GE(entries.size(), 16);
    EXPECT_TRUE(entries.at(3)->isSeparator());
    EXPECT_TRUE(entries.at(5)->isSeparator());
    struct Case
    {
        QList<int> rows;
        bool single;
        bool any;
    };
    // No row, one row and three rows. With rows 0, 1 and 2 selected, entries for a single item are
    // off and entries for any selection are on, hence false and true.
    const Case cases[] = {{{}, false, false}, {{1}, true, true}, {{0, 1, 2}, false, true}};
    for (const Case &c : cases) {
        selectRows(c.rows);
        openItemMenu();
        const QList<bool> enabled = enabledEntries();
        for (const int position : {0, 2})
            EXPECT_EQ(enabled.at(position), c.single) << position;
        // This entry is reached through its accessor because its place in the menu is not what is
        // tested. It follows the rule for a single item.
        EXPECT_EQ(screen->itemContextMenu()->moveItemDocumentMenuItem()->isEnabled(), c.single);
        // Positions 3 and 5 are left out: they are the separators, which enabledEntries() reports
        // as false for every selection.
        for (const int position : {1, 4, 6, 7, 8, 9, 10, 11, 12, 13})
            EXPECT_EQ(enabled.at(position), c.any) << position;
    }
}

TEST_F(ItemRecordTabsTest, TabsListTheSelectedItemsRecords)
{
    const auto chair = addItem(QStringLiteral("Chair"));
    const auto desk = addItem(QStringLiteral("Desk"));
    // Both items get an entry, so a row count of 1 below shows that the tab filters by item
    // instead of listing the whole journal.
    store().insertNewJournalEntry(QStringLiteral("Glue"), QString(), QDateTime(), chair->ID, 5.0);
    store().insertNewJournalEntry(QStringLiteral("Varnish"), QString(), QDateTime(), desk->ID, 9.0);
    openScreen();
    JournalTab *journal = tabs()->journalTabView();
    // The row is looked up by ID because the list has its own order, which need not be the order
    // of insertion.
    const int chairRow = screen->listModel()->rowOfItemID(chair->ID);
    selectRows({chairRow});
    // A hidden tab fills as it is shown.
    tabs()->setCurrentWidget(journal);
    EXPECT_EQ(journal->model()->rowCount(), 1);
    EXPECT_EQ(journal->model()->recordAt(0), model().journal->first());
    EXPECT_TRUE(journal->addButton()->isEnabled());
    EXPECT_FALSE(journal->editButton()->isEnabled());

    // Two items: no records, no adding.
    selectRows({0, 1});
    EXPECT_EQ(journal->model()->rowCount(), 0);
    EXPECT_FALSE(journal->addButton()->isEnabled());
}

TEST_F(ItemRecordTabsTest, DocumentMenuNeedsAStoredFile)
{
    const auto chair = addItem(QStringLiteral("Chair"));
    // The empty path is what matters here: the document exists as a record but has no file behind
    // it.
    auto pathless = store().insertNewInventoryDocument(QStringLiteral("Note"), QString(), QString(),
                                                       QString(), QDateTime::currentDateTime());
    // The owner is set before the screen opens, so the documents tab finds the record when it
    // loads the chair's documents.
    pathless->itemID = chair->ID;
    openScreen();
    selectRows({0});
    DocumentsTab *documents = tabs()->docTabView();
    tabs()->setCurrentWidget(documents);
    // The test has clicked no row, yet the tab has a selected document once it is shown. The menu
    // checks depend on this, since the entries act on that record.
    ASSERT_EQ(documents->selectedDocumentRecord(), pathless);
    // Called by hand because the entries are worked out when the menu is about to open. After a
    // change to the record it has to be called again, as is done below.
    documents->menuWillOpen();
    // Adding a file needs none.
    EXPECT_TRUE(documents->addFileMenuItem()->isEnabled());
    for (QAction *entry : documents->contextMenu()->actions()) {
        if (entry != documents->addFileMenuItem()) {
            EXPECT_FALSE(entry->isEnabled()) << qPrintable(entry->text());
        }
    }
    // The test does not create this file. A path in the record is enough to enable the entries.
    pathless->path = QStringLiteral("/tmp/note.pdf");
    documents->menuWillOpen();
    for (QAction *entry : documents->contextMenu()->actions())
        EXPECT_TRUE(entry->isEnabled()) << qPrintable(entry->text());

    // Moving the document asks where to, for that document.
    documents->moveDocumentMenuItem()->trigger();
    EXPECT_TRUE(screen->assignToItemPopover()->isShown());
    screen->assignToItemPopover()->close();
}

TEST_F(ItemRecordTabsTest, ChoosingATabReloadsIt)
{
    const auto chair = addItem(QStringLiteral("Chair"));
    openScreen();
    selectRows({0});
    LoansTab *loans = tabs()->loanTabView();
    // The loan is stored after the chair was selected and while its tab is hidden, so the row
    // count stays at 0 until the tab is chosen.
    auto loan = store().insertNewLoan(QString(), QString(), QDateTime(), chair->ID, Number());
    loan->name = QStringLiteral("Ann");
    EXPECT_EQ(loans->model()->rowCount(), 0);
    // Switched on by hand so that the later check means something: the menu can be disabled again
    // only by what choosing the tab does.
    loans->loanEditMenu()->setEnabled(true);
    tabs()->setCurrentWidget(loans);
    EXPECT_EQ(loans->model()->rowCount(), 1);
    EXPECT_FALSE(loans->loanEditMenu()->isEnabled());
    EXPECT_EQ(tabs()->selectedTabView(), loans);
    tabs()->setCurrentWidget(tabs()->mapTab());
    EXPECT_EQ(tabs()->selectedTabView(), tabs()->mapTab());
}

} // namespace

// The tab in view lists the item's records at once; a hidden tab, after a selection or a save,
// stays as it was until it is shown and then lists what an immediate reload would have listed.
TEST_F(ItemRecordTabsTest, TheTabInViewFillsAtOnceAndHiddenOnesAsTheyAreShown)
{
    const auto chair = addItem(QStringLiteral("Chair"));
    store().insertNewJournalEntry(QStringLiteral("Glue"), QString(), QDateTime(), chair->ID, 5.0);
    // Stores a document under the given name and makes the chair its owner. Without the itemID the
    // tab would not list it for the chair.
    const auto addDocument = [this, &chair](const char *name) {
        auto document = store().insertNewInventoryDocument(
            QString::fromLatin1(name), QString(), QString(), QString(), QDateTime());
        document->itemID = chair->ID;
        return document;
    };
    const auto receipt = addDocument("Receipt");
    openScreen();
    JournalTab *journal = tabs()->journalTabView();
    DocumentsTab *documents = tabs()->docTabView();
    tabs()->setCurrentWidget(journal);
    const int chairRow = screen->listModel()->rowOfItemID(chair->ID);
    selectRows({chairRow});
    EXPECT_EQ(journal->model()->rowCount(), 1);
    EXPECT_FALSE(journal->isStale());
    // Lets queued events run first, so a stale tab afterwards shows that no deferred reload fills
    // it behind the user's back.
    QCoreApplication::processEvents();
    EXPECT_TRUE(documents->isStale());

    // What the tab would list were it reloaded now.
    const auto immediateRows = [&] {
        // Built from nothing on each call with the tab's own owner, sort key and direction, so the
        // expected rows follow the tab's settings and cannot come from rows it already holds.
        RecordRows<ItemDocument> rows;
        RecordQuery query;
        query.owner = documents->owner();
        query.sortKey = documents->sortBy();
        query.ascending = documents->ascending();
        rows.reload(&model(), query);
        return rows.rows();
    };
    const auto shownRows = [&] {
        QList<std::shared_ptr<ItemDocument>> rows;
        // Reads the rows through the table model in their shown order. The lists then compare by
        // pointer, so both the order and the identity of the records must match.
        for (int row = 0; row < documents->model()->rowCount(); ++row)
            rows.append(std::dynamic_pointer_cast<ItemDocument>(documents->model()->recordAt(row)));
        return rows;
    };
    tabs()->setCurrentWidget(documents);
    EXPECT_FALSE(documents->isStale());
    EXPECT_EQ(shownRows(), immediateRows());
    EXPECT_EQ(documents->selectedDocumentRecord(), receipt);

    // A save while the tab is hidden: its rows wait for the tab to be shown.
    tabs()->setCurrentWidget(journal);
    addDocument("Appraisal");
    addDocument("Warranty")->name = QStringLiteral("Bill");
    // Stands for a finished save. The post marks the hidden tab stale, but its model still has the
    // one row for the receipt. Showing it brings in the two new documents, 3 rows in all.
    NotificationCenter::defaultCenter().post(Notifications::DocRecordSave);
    QCoreApplication::processEvents();
    EXPECT_TRUE(documents->isStale());
    EXPECT_EQ(documents->model()->rowCount(), 1);
    tabs()->setCurrentWidget(documents);
    EXPECT_EQ(shownRows(), immediateRows());
    EXPECT_EQ(documents->model()->rowCount(), 3);
}
