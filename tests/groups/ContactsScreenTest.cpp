// The contacts screen: photo rows and heir counts, the heir and loaned-item tabs with their
// own directions, and deleting a contact.
#include "GroupScreenFixture.h"

#include "groups/ConnectArrowBgView.h"
#include "groups/ContactPhoto.h"
#include "groups/ContactsScreen.h"
#include "groups/EditContact.h"
#include "groups/GroupCellDelegate.h"
#include "items/ItemEditor.h"
#include "media/RowImageLoader.h"
#include "model/Contact.h"
#include "model/Loan.h"
#include "widgets/DeleteRecordDialog.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Drives the screen over contacts, items and loans put in the store beforehand. A contact is
// linked to the items it inherits through their heir ID, and to lent items through loans, and the
// tests check that the two lists, their sort directions and their double clicks stay apart. Sort
// directions live in the user defaults and so outlast a screen, which the restart test relies on
// and which the fixture must clean up around each test. Deleting, editing and searching are
// checked against the row shown, not the row's place in the full list.
class ContactsScreenTest : public GroupScreenTest
{
protected:
    // The stored directions are cleared before a test as well as after it, since a value left by
    // an earlier run would turn the expected orders round.
    void SetUp() override
    {
        GroupScreenTest::SetUp();
        clearContactDefaults();
    }
    void TearDown() override
    {
        GroupScreenTest::TearDown();
        // Cleared after the base class has finished, so that anything written to these keys during
        // its teardown goes too.
        clearContactDefaults();
    }
    static void clearContactDefaults()
    {
        for (const char *key :
             {"ContactsVC_vcSortOrderKey", "ContactsVC_vcSearchAllKey",
              "ContactsVC_vcItemsSortOrderKey", "ContactsVC_vcLoanedItemsSortOrderKey"})
            UserDefaults::standard().removeObjectForKey(QLatin1String(key));
    }
    // The cast is unchecked, so this may be used only after open<ContactsScreen>() has put a
    // screen of that type in place.
    ContactsScreen *contacts() const { return static_cast<ContactsScreen *>(screen.get()); }
    static std::shared_ptr<InventoryItem> heirItem(const QString &name, const QString &heirID,
                                                   Number price = std::nullopt)
    {
        auto item = store().insertNewItem(name, QString());
        item->heirID = heirID;
        item->purchasePrice = price;
        return item;
    }
    // The item and the borrower are set by ID after the insert, which lets a test point a loan at
    // an item that does not exist. The returned flag is separate from the count of items given
    // back.
    static std::shared_ptr<Loan> lend(const std::shared_ptr<InventoryItem> &item,
                                      const QString &contactID, bool returned = false)
    {
        auto loan = store().insertNewLoan(item->Name, QString(), QDateTime::currentDateTime(),
                                          item->ID, 1.0);
        loan->itemID = item->ID;
        loan->loanedToID = contactID;
        loan->returned = returned;
        return loan;
    }
    GroupCell cellAt(int row) const
    {
        auto *delegate = qobject_cast<GroupCellDelegate *>(screen->mainTableView()->itemDelegate());
        return delegate->fillCell(screen->masterModel()->index(row, 0));
    }
    // Gives one name for each loan listed, in the screen's order, so an item lent twice appears
    // twice.
    QStringList loanedNames() const
    {
        QStringList names;
        for (const auto &item : contacts()->linkedLoanedItemsArray())
            names.append(item->Name);
        return names;
    }
};

TEST_F(ContactsScreenTest, RowsShowPhotoHeirCountAndTotal)
{
    QImage square(100, 100, QImage::Format_RGB32);
    square.fill(Qt::green);
    const auto anna = store().insertNewContact("anna", "Aunt");
    anna->photo = ContactPhoto::encode(square);
    const auto bob = store().insertNewContact("Bob", "");
    const QString good = ContactPhoto::encode(square);
    // The same picture as Anna's with a line break after 30 characters, so the break is the one
    // reason for it not to show.
    bob->photo = good.left(30) + "\n" + good.mid(30);
    heirItem("Clock", anna->ID, 120);
    heirItem("Vase", anna->ID, 30);

    open<ContactsScreen>();
    // Letter case does not count in the order: by character code "Bob" (B is 66) would come before
    // "anna" (a is 97).
    EXPECT_EQ(masterNames(), (QStringList{"anna", "Bob"}));
    EXPECT_EQ(screen->addButton()->toolTip(), "Add a new contact");
    EXPECT_EQ(screen->editButton()->toolTip(), "Edit selected contact");
    EXPECT_EQ(screen->deleteButton()->toolTip(), "Delete selected contact");
    EXPECT_FALSE(screen->backgroundView()->isHidden());

    // The photos are loaded in the background. Without this wait the cells below could be read
    // before Anna's picture has arrived.
    contacts()->photoLoader()->waitForDone();
    const GroupCell annaCell = cellAt(0);
    EXPECT_EQ(annaCell.nameField.text, "anna");
    EXPECT_EQ(annaCell.descField.toolTip, "Aunt");
    EXPECT_EQ(annaCell.countField.text, "2");
    // The two inherited items add up to 120 + 30 = 150.
    EXPECT_EQ(annaCell.countField.toolTip, "2 item(s). Total current value: $150");
    EXPECT_EQ(annaCell.badge.pixel(50, 50), QColor(Qt::green).rgb());
    // A photo with a line break does not decode: the placeholder, not another row's photo.
    const GroupCell bobCell = cellAt(1);
    EXPECT_EQ(bobCell.countField.text, "0");
    EXPECT_EQ(bobCell.countField.toolTip, "0 item(s). Total current value: $0");
    EXPECT_FALSE(bobCell.badge.isNull());
    EXPECT_NE(bobCell.badge.pixel(bobCell.badge.width() / 2, bobCell.badge.height() / 2),
              QColor(Qt::green).rgb());
    EXPECT_EQ(contacts()->valueDict().value(anna->ID), 150);

    screen->sortOrderChangeHandler();
    EXPECT_EQ(masterNames(), (QStringList{"Bob", "anna"}));
}

TEST_F(ContactsScreenTest, HeirAndLoanedItemsOnTwoTabs)
{
    const auto anna = store().insertNewContact("Anna", "");
    const auto bob = store().insertNewContact("Bob", "");
    heirItem("vase", anna->ID, 30);
    heirItem("Clock", anna->ID, 120);
    heirItem("Ring", bob->ID, 5);
    const auto drill = store().insertNewItem("Drill", QString());
    const auto ladder = store().insertNewItem("ladder", QString());
    const auto saw = store().insertNewItem("Saw", QString());
    const auto gone = store().insertNewItem("Gone", QString());
    // Lent twice on purpose: the list goes by loans, so the drill must take two rows.
    lend(drill, anna->ID);
    lend(drill, anna->ID);
    lend(ladder, anna->ID);
    lend(saw, anna->ID, true);
    // Counted back but not marked returned: still listed.
    auto counted = lend(saw, bob->ID);
    counted->numItemsReturned = 1.0;
    // A loan whose item is no longer there.
    lend(gone, anna->ID)->itemID = QStringLiteral("no-such-item");

    open<ContactsScreen>();
    ASSERT_EQ(contacts()->tabView()->count(), 2);
    EXPECT_EQ(selectedName(), "Anna");
    EXPECT_EQ(itemNames(), (QStringList{"Clock", "vase"}));
    EXPECT_EQ(screen->itemINfoField()->text(), "2 item(s). Current value: $150");
    // Anna has five loans. The saw is marked returned and one loan points at no item, which leaves
    // the drill twice and the ladder once.
    EXPECT_EQ(loanedNames(), (QStringList{"Drill", "Drill", "ladder"}));

    contacts()->loanedItemsSortOrderChangeHandler();
    EXPECT_EQ(loanedNames(), (QStringList{"ladder", "Drill", "Drill"}));
    // Turning the loaned list round leaves the heir list as it was; the next lines check the heir
    // list's own switch.
    EXPECT_EQ(itemNames(), (QStringList{"Clock", "vase"}));
    contacts()->itemsSortOrderChangeHandler();
    EXPECT_EQ(itemNames(), (QStringList{"vase", "Clock"}));

    selectRow(1);
    EXPECT_EQ(itemNames(), QStringList{"Ring"});
    EXPECT_EQ(loanedNames(), QStringList{"Saw"});
    // With no contact selected there is nothing to list, so both tabs must empty and not keep
    // Bob's rows.
    screen->mainTableView()->clearSelection();
    EXPECT_TRUE(itemNames().isEmpty());
    EXPECT_TRUE(loanedNames().isEmpty());
}

TEST_F(ContactsScreenTest, TheThreeDirectionsSurviveARestartIndependently)
{
    store().insertNewContact("Anna", "");
    open<ContactsScreen>();
    UserDefaults &defaults = UserDefaults::standard();
    // SetUp removed these keys, so ascending is what a user without any stored choice gets.
    for (const char *key : {"ContactsVC_vcSortOrderKey", "ContactsVC_vcItemsSortOrderKey",
                            "ContactsVC_vcLoanedItemsSortOrderKey"})
        EXPECT_TRUE(defaults.boolForKey(QLatin1String(key))) << key;
    EXPECT_FALSE(defaults.boolForKey("ContactsVC_vcSearchAllKey"));
    // Clicks the real button, so its connection to the handler is tested along with the stored
    // value.
    QTest::mouseClick(contacts()->loanedItemsSortOrderButton(), Qt::LeftButton);
    EXPECT_FALSE(defaults.boolForKey("ContactsVC_vcLoanedItemsSortOrderKey"));
    EXPECT_TRUE(defaults.boolForKey("ContactsVC_vcItemsSortOrderKey"));

    // The first screen is destroyed before the next one is opened, so the new one can know the
    // directions only from the defaults.
    screen.reset();
    open<ContactsScreen>();
    EXPECT_TRUE(screen->sortOrderAscending());
    EXPECT_TRUE(contacts()->itemListSortOrderAscending());
    EXPECT_FALSE(contacts()->loanedItemListSortOrderAscending());
    EXPECT_TRUE(contacts()->itemsSortOrderButton()->isChecked());
    EXPECT_FALSE(contacts()->loanedItemsSortOrderButton()->isChecked());
    // Now the heir list is turned round too. After the second restart both item lists must be
    // descending while the contacts are still ascending.
    contacts()->itemsSortOrderChangeHandler();

    screen.reset();
    open<ContactsScreen>();
    EXPECT_FALSE(contacts()->itemListSortOrderAscending());
    EXPECT_FALSE(contacts()->loanedItemListSortOrderAscending());
    EXPECT_TRUE(screen->sortOrderAscending());
}

TEST_F(ContactsScreenTest, LoanedItemsJumpAndOpenTheirEditor)
{
    const auto anna = store().insertNewContact("Anna", "");
    const auto clock = heirItem("Clock", anna->ID);
    const auto drill = store().insertNewItem("Drill", QString());
    lend(drill, anna->ID);
    open<ContactsScreen>();

    HoverTableView *loaned = contacts()->loanedItemsTableView();
    contacts()->tabView()->setCurrentIndex(1);
    loaned->selectRow(0);
    // Stays null until the notification arrives, so the assertion below tells a missing jump from
    // a wrong one.
    std::shared_ptr<QString> jumped;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, Notifications::JumpToItem,
        [&](const Notification &n) { jumped = n.object<std::shared_ptr<QString>>(); });
    contacts()->inventoryLoanedItemDoubleClickHandler();
    ASSERT_TRUE(jumped);
    // The jump carries the ID of the lent item, not that of the loan or the contact.
    EXPECT_EQ(*jumped, drill->ID);
    screen->itemsTableView()->selectRow(0);
    screen->inventoryItemDoubleClickHandler();
    // The heir table's double click posts the same notification, and the same observer overwrites
    // the ID with the clock's.
    EXPECT_EQ(*jumped, clock->ID);

    // The drill is still selected in the loaned table, which gives this handler its row.
    contacts()->editLoanedItemContextMenuHandler();
    Popover *popover = screen->editItemPopover();
    ASSERT_TRUE(popover && popover->isShown());
    auto *editor = qobject_cast<ItemEditor *>(popover->contentWidget());
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->secondaryEdit());
}

TEST_F(ContactsScreenTest, DeletingClearsHeirsAndKeepsLoans)
{
    const auto anna = store().insertNewContact("Anna", "");
    store().insertNewContact("Bob", "");
    const auto clock = heirItem("Clock", anna->ID);
    const auto loan = lend(store().insertNewItem("Drill", QString()), anna->ID);
    open<ContactsScreen>();

    // During a search, the row shown is the one deleted.
    screen->seachAction("bo");
    // The search leaves Bob as the one row, and he becomes the selection. Once it is cleared, row
    // 0 is Anna again, and she must be the one deleted.
    ASSERT_EQ(selectedName(), "Bob");
    screen->seachAction(QString());
    selectRow(0);
    ASSERT_EQ(selectedName(), "Anna");
    screen->deleteButtonHandler(screen->deleteButton());
    auto *ask = qobject_cast<DeleteRecordDialog *>(screen->askDeletePopover()->contentWidget());
    EXPECT_EQ(ask->formTitleCtl()->text(), "Confirm deleting selected contact");
    m_posted.clear();
    QTest::mouseClick(ask->okButton(), Qt::LeftButton);
    // The deletion does not end within the click, so the test polls until the reload is announced
    // before it looks at the records.
    QTRY_VERIFY(m_posted.contains("dataReFetched"));
    EXPECT_EQ(masterNames(), QStringList{"Bob"});
    EXPECT_TRUE(clock->heirID.isEmpty());
    // Unlike the heir link, which is emptied, the loan keeps the ID of the deleted contact.
    EXPECT_EQ(loan->loanedToID, anna->ID);
    EXPECT_TRUE(itemNames().isEmpty());
    EXPECT_TRUE(loanedNames().isEmpty());
}

TEST_F(ContactsScreenTest, EditingDuringASearchEditsTheRowShown)
{
    store().insertNewContact("Anna", "");
    store().insertNewContact("Bob", "");
    open<ContactsScreen>();
    // Bob is row 0 of the filtered list but row 1 of the full one. Mixing up the two would open
    // Anna.
    screen->seachAction("bob");
    screen->objectEditHandler(screen->editButton(), false);
    Popover *popover = screen->editObjectPopover();
    ASSERT_TRUE(popover && popover->isShown());
    auto *editor = qobject_cast<EditContact *>(popover->contentWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->titleLabel()->text(), "Edit contact");
    EXPECT_EQ(editor->categoryNameCtl()->text(), "Bob");
}

TEST_F(ContactsScreenTest, SearchAllFindsAddressMailAndPhone)
{
    const auto anna = store().insertNewContact("Anna", "");
    anna->email = "anna@example.com";
    anna->phone = "555 1234";
    store().insertNewContact("Bob", "");
    open<ContactsScreen>();
    screen->seachAction("example");
    // A plain search does not look at the e-mail address, so Anna is not found yet.
    EXPECT_TRUE(masterNames().isEmpty());
    // Ticking the box runs the current search again at once, without the text being typed anew.
    screen->searchAllCheckbox()->click();
    EXPECT_EQ(masterNames(), QStringList{"Anna"});
    // Not digits alone: search-all also reads the hexadecimal identifiers.
    screen->seachAction("555 1");
    EXPECT_EQ(masterNames(), QStringList{"Anna"});
}

} // namespace
