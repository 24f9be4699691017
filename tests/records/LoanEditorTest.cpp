// The loan editor and the loans tab that opens it: the borrower picker, what a save stores
// and how the tab hands the editor its owner.
#include "records/RecordTabFixture.h"

#include "media/AvatarImageView.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/LoanEditor.h"
#include "records/LoansTab.h"
#include "records/RecordTableModel.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QBuffer>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the loan editor through its own controls and compares what follows: the loans in the
// store, the error label and the notifications sent. The fixture listens for two loan
// notifications and keeps their names and senders in step, so a test can tell in what order and
// from whom they came. Tests prepare an editor with openNew(), reach the open borrower list
// through picker() and store with save(), which waits for the outcome. The last test starts from
// the loans tab instead and follows one loan from its creation to its return.
class LoanEditorTest : public RecordTabFixture
{
protected:
    // The base fixture is set up first, then one observer is registered for both names. Name and
    // sender are appended together, so the same index in m_heard and m_senders belongs to one
    // notification.
    void SetUp() override
    {
        RecordTabFixture::SetUp();
        NotificationCenter &center = NotificationCenter::defaultCenter();
        for (const NotificationName name :
             {Notifications::LoanCategorySave, Notifications::LoansUpdated})
            center.addObserver(&m_observer, name, [this](const Notification &n) {
                m_heard.append(n.name());
                m_senders.append(n.objectIdentity());
            });
    }
    // The notification center is shared and its callbacks hold this fixture, so the observer is
    // taken out before the fixture goes away.
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(&m_observer);
        RecordTabFixture::TearDown();
    }

    std::shared_ptr<Contact> contact(const QString &name, const QString &photo = QString())
    {
        auto person = store().insertNewContact(name, QString());
        person->email = name.toLower() + QStringLiteral("@example.org");
        person->photo = photo;
        return person;
    }
    // Encodes an 8 by 8 red picture as PNG in memory and returns it as base64 text, the form in
    // which a contact's photo is stored.
    static QString redSquareBase64()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return QString::fromLatin1(bytes.toBase64());
    }
    // Animation is switched off so that a click on the image opens the picker at once instead of
    // after the spring. A failed assertion in here leaves only this helper; the calling test goes
    // on.
    void openNew(LoanEditor &editor)
    {
        editor.setAnimates(false);
        editor.setValues();
        editor.setInventoryItemID(item->ID);
        editor.resize(editor.sizeHint());
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }
    // Gives null when there is no popover, when it is not shown, or when its content is of another
    // type, so a null result also serves as the check that the picker is closed.
    static RecordSelectionPopover *picker(const LoanEditor &editor)
    {
        Popover *popover = editor.selectContactPopover();
        return popover && popover->isShown()
                   ? qobject_cast<RecordSelectionPopover *>(popover->contentWidget())
                   : nullptr;
    }
    // The outcome may come after the click returns, so this waits until either one more
    // notification was heard than before or the error label shows. Taking the count before the
    // click is what lets it be used repeatedly in one test.
    void save(LoanEditor &editor)
    {
        const qsizetype before = m_heard.size();
        editor.saveButtonClick();
        QTRY_VERIFY(m_heard.size() > before || !editor.errorLabel()->isHidden());
    }
    static qsizetype loans() { return listOrEmpty(model().loans).size(); }

    QObject m_observer;
    QStringList m_heard;
    QList<const void *> m_senders;
};

TEST_F(LoanEditorTest, RefusesALoanWithoutABorrower)
{
    LoanEditor editor;
    openNew(editor);
    EXPECT_EQ(editor.titleLabel()->text(), QStringLiteral("Add a new loan record"));
    // A name of blanks counts as no name: both the empty text and the one with spaces and a tab
    // must give the same error and store nothing.
    for (const char *name : {"", "  \t"}) {
        editor.nameButton()->setText(QString::fromUtf8(name));
        editor.saveButtonClick();
        EXPECT_EQ(editor.errorLabel()->text(), QStringLiteral("Loan record cannot be empty!"));
    }
    EXPECT_EQ(loans(), 0);
    EXPECT_TRUE(store().lastSaveLog.isEmpty());
}

TEST_F(LoanEditorTest, PickedBorrowerIsStoredWithTheCountsAndDates)
{
    // With the clock held at 10:20 the dates a new form fills in are known exactly, so the saved
    // loan can be compared to the moment and not just to the day.
    const QDateTime filled(QDate(2025, 3, 4), QTime(10, 20));
    const FakeClock clock(filled);
    const ScopedClock scopedClock(clock);
    contact(QStringLiteral("Ben"));
    // Inserted as Ben, alice, Carl. A sort that minded case would leave alice last, because
    // capitals come before small letters.
    const auto alice = contact(QStringLiteral("alice"), redSquareBase64());
    contact(QStringLiteral("Carl"));
    LoanEditor editor;
    openNew(editor);
    EXPECT_FALSE(editor.returnByDateCtl()->isEnabled());

    editor.imageClick();
    RecordSelectionPopover *list = picker(editor);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ViewTitle(), QStringLiteral("Select the borrower"));
    // Sorted in the store itself, ignoring case.
    QStringList order;
    for (const auto &person : *model().contacts)
        order.append(person->name.toString());
    EXPECT_EQ(order, (QStringList{QStringLiteral("alice"), QStringLiteral("Ben"),
                                  QStringLiteral("Carl")}));
    ASSERT_EQ(list->selectionRecords().size(), 3);
    EXPECT_EQ(list->selectionRecords().first()->subtitle, QStringLiteral("alice@example.org"));
    // The photos are decoded in the background as the rows are drawn, then drawn again.
    const auto avatar = [list](int row) {
        return list->model()
            ->data(list->model()->index(row), GenericSelectionModel::ImageRole)
            .value<QImage>();
    };
    // The spy has to be in place before the first image is asked for, since that request starts
    // the decoding and the signal could otherwise be missed.
    QSignalSpy redrawn(list->model(), &QAbstractItemModel::dataChanged);
    avatar(0);
    ASSERT_TRUE(redrawn.wait(5000));
    EXPECT_FALSE(avatar(0).isNull());
    // The second row is Ben, who was added without a photo.
    EXPECT_TRUE(avatar(1).isNull());
    // Down only moves to the first row; Enter picks it.
    QTest::keyClick(list->mainTableView(), Qt::Key_Down);
    EXPECT_EQ(picker(editor), list);
    EXPECT_TRUE(editor.borrowerID().isEmpty());
    QTest::keyClick(list->mainTableView(), Qt::Key_Return);
    EXPECT_EQ(picker(editor), nullptr);
    EXPECT_EQ(editor.nameButton()->text(), QStringLiteral("alice"));
    EXPECT_EQ(editor.borrowerID(), alice->ID);
    // The editor's own photo may also arrive later than the pick, hence the wait.
    QTRY_VERIFY(!editor.photoCtl()->avImage().isNull());

    editor.itemReturnedCtl()->setChecked(true);
    save(editor);
    ASSERT_EQ(loans(), 1);
    const auto loan = model().loans->first();
    EXPECT_EQ(loan->name, QStringLiteral("alice"));
    EXPECT_EQ(loan->loanedToID, alice->ID);
    EXPECT_EQ(loan->itemID, item->ID);
    EXPECT_EQ(loan->loanDate, filled);
    // Return-by off still carries the date the form held.
    EXPECT_FALSE(loan->returnDateSet);
    EXPECT_EQ(loan->returnDate, filled);
    EXPECT_TRUE(loan->returned);
    EXPECT_EQ(loan->numItemsLoaned, Number(1.0));
    EXPECT_EQ(loan->numItemsReturned, Number(1.0));
    EXPECT_EQ(m_heard,
              (QStringList{QStringLiteral("LoanCategorySave"), QStringLiteral("LoansUpdated")}));
    // The two notifications name different senders: first the editor, whose address the tab could
    // compare, then the loan that was stored.
    EXPECT_EQ(m_senders, (QList<const void *>{&editor, loan.get()}));

    // The editor stays on the loan it has just stored. Saving again with the box cleared takes the
    // returned count from 1 back to 0 and adds no second loan.
    editor.itemReturnedCtl()->setChecked(false);
    save(editor);
    EXPECT_EQ(loan->numItemsReturned, Number(0.0));
    EXPECT_EQ(loans(), 1);
}

TEST_F(LoanEditorTest, PickerTogglesAndAnswersOnlyToItself)
{
    contact(QStringLiteral("Ann"));
    LoanEditor editor;
    openNew(editor);
    editor.nameButton()->setText(QStringLiteral("Kept"));
    editor.imageClick();
    ASSERT_NE(picker(editor), nullptr);
    // A second click on the image closes the open picker instead of opening another.
    editor.imageClick();
    EXPECT_EQ(editor.selectContactPopover(), nullptr);

    // Another list's choice, while this picker is open, changes nothing here.
    editor.imageClick();
    RecordSelectionPopover other;
    auto record = std::make_shared<GenericSelectionRecord>();
    record->name = QStringLiteral("Stranger");
    // The second list gets one record and a selected row, so that Return really makes a choice
    // there; otherwise the unchanged name would prove nothing.
    other.setSelectionRecords({record});
    other.reloadData();
    other.mainTableView()->selectRow(0);
    QTest::keyClick(other.mainTableView(), Qt::Key_Return);
    EXPECT_EQ(editor.nameButton()->text(), QStringLiteral("Kept"));
    EXPECT_NE(picker(editor), nullptr);
    picker(editor)->closeBtnClick();
    EXPECT_EQ(editor.selectContactPopover(), nullptr);

    // Removing the borrower empties the name, so a save is refused.
    editor.deleteImageClick();
    EXPECT_TRUE(editor.nameButton()->text().isEmpty());
    EXPECT_TRUE(editor.borrowerID().isEmpty());
    editor.saveButtonClick();
    EXPECT_EQ(editor.errorLabel()->text(), QStringLiteral("Loan record cannot be empty!"));
}

TEST_F(LoanEditorTest, TheSpringPlaysBeforeThePickerOpens)
{
    LoanEditor editor;
    openNew(editor);
    // openNew() turns animation off, so it is turned on again only after that call.
    editor.setAnimates(true);
    editor.imageClick();
    EXPECT_EQ(editor.selectContactPopover(), nullptr);
    QTRY_VERIFY(picker(editor) != nullptr);
    // By the time the picker is open the photo must be back at its full size.
    EXPECT_DOUBLE_EQ(editor.photoScale(), 1.0);
}

TEST_F(LoanEditorTest, ALoanWhoseContactIsGoneKeepsItsBorrower)
{
    auto loan = store().insertNewLoan(QString(), QStringLiteral("Ladder"),
                                      QDate(2024, 5, 1).startOfDay(), item->ID, Number());
    loan->name = QStringLiteral("Dora");
    loan->loanedToID = QStringLiteral("GONE-1");
    loan->returnDateSet = true;
    loan->returnDate = QDate(2024, 4, 1).startOfDay();
    LoanEditor editor;
    // The record is handed over before setValues(), which fills the form from it; openNew() gives
    // no record and gets the title for a new loan.
    editor.setObjectRecord(loan);
    editor.setInventoryItemID(loan->itemID);
    editor.setValues();
    EXPECT_EQ(editor.titleLabel()->text(), QStringLiteral("Edit item's loan record"));
    EXPECT_EQ(editor.nameButton()->text(), QStringLiteral("Dora"));
    EXPECT_TRUE(editor.photoCtl()->avImage().isNull());
    EXPECT_TRUE(editor.returnByDateCtl()->isEnabled());
    EXPECT_EQ(editor.returnByDateCtl()->text(), QStringLiteral("4/1/2024"));
    // No contact has the ID GONE-1. The save must write back the ID and name the loan already had,
    // not clear them because the lookup finds nobody.
    save(editor);
    EXPECT_EQ(loan->loanedToID, QStringLiteral("GONE-1"));
    EXPECT_EQ(loan->name, QStringLiteral("Dora"));
    // A return-by date before the loan date is taken as it is.
    EXPECT_TRUE(loan->returnDateSet);
    EXPECT_EQ(loan->returnDate, QDate(2024, 4, 1).startOfDay());
    EXPECT_EQ(loan->loanDate, QDate(2024, 5, 1).startOfDay());
}

TEST_F(LoanEditorTest, RetryAfterAFailedSaveKeepsOneLoan)
{
    LoanEditor editor;
    openNew(editor);
    // The name is set directly, without picking a contact, and that is enough for a loan to be
    // saved.
    editor.nameButton()->setText(QStringLiteral("Ann"));
    blockSaving();
    save(editor);
    EXPECT_FALSE(editor.errorLabel()->isHidden());
    EXPECT_TRUE(m_heard.isEmpty());
    allowSaving();
    save(editor);
    EXPECT_TRUE(editor.errorLabel()->isHidden());
    // The first attempt fails and the second succeeds, yet one loan is left in the store. The two
    // notifications both come from the second attempt, as none was heard after the first.
    EXPECT_EQ(loans(), 1);
    EXPECT_EQ(m_heard.size(), 2);
}

TEST_F(LoanEditorTest, LoansTabOpensTheEditorAndClosesItOnItsSave)
{
    LoansTab tab;
    show(tab);
    tab.setAddEnabled(true);
    tab.addNewHandler(tab.addButton());
    ASSERT_TRUE(tab.editPopover() && tab.editPopover()->isShown());
    LoanEditor *editor = tab.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->inventoryItemID(), item->ID);
    editor->nameButton()->setText(QStringLiteral("Ann"));
    editor->saveButtonClick();
    // The tab closes the popover when the save is done. From here on the editor is asked for from
    // the tab again, not through the earlier pointer.
    QTRY_VERIFY(!tab.editPopover());
    ASSERT_EQ(tab.model()->rowCount(), 1);
    // The new loan's row is selected, and it can be returned.
    EXPECT_EQ(tab.table()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(tab.loanReturnMenu()->isEnabled());

    tab.table()->selectionModel()->select(
        tab.model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tab.editClickHandler(tab.editButton());
    ASSERT_NE(tab.editor(), nullptr);
    EXPECT_EQ(tab.editor()->objectRecord(), model().loans->first());
    // The same button closes the popover that it opened.
    tab.editClickHandler(tab.editButton());
    EXPECT_FALSE(tab.editPopover());

    // Returned while hidden: the row stays until the next reload.
    tab.hideReturnedCheck()->click();
    ASSERT_EQ(tab.model()->rowCount(), 1);
    tab.table()->selectionModel()->select(
        tab.model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tab.returnLoanMenuHandler();
    EXPECT_TRUE(model().loans->first()->returned);
    // Two notifications came from the editor's save and the third from the return.
    QTRY_COMPARE(m_heard.size(), 3);
    EXPECT_EQ(tab.model()->rowCount(), 1);
    tab.reloadData();
    EXPECT_EQ(tab.model()->rowCount(), 0);
}

} // namespace
