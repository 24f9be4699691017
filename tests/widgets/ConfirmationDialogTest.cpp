/*
 * Drives the confirmation dialogs inside real popovers and checks what they post, when they close
 * and how a dismissal is reported. A dialog's OK button posts a notification with the dialog as
 * its object and leaves closing to the observer; Cancel and Escape close the popover themselves.
 * DialogFixture supplies the window, the button and the popover, and counts the close blocks,
 * while Recorder listens at the notification center. Recorders and signal spies have to exist
 * before the click they are meant to catch.
 */
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/AlertPopover.h"
#include "widgets/DeleteClaimDialog.h"
#include "widgets/DeleteDocumentDialog.h"
#include "widgets/DeleteEventDialog.h"
#include "widgets/DeleteFileDialog.h"
#include "widgets/DeleteItemsDialog.h"
#include "widgets/DeleteJournalEntryDialog.h"
#include "widgets/DeleteLoanDialog.h"
#include "widgets/DeleteLocationDialog.h"
#include "widgets/DeleteMonthlyValuesDialog.h"
#include "widgets/DeletePackingListDialog.h"
#include "widgets/DeletePolicyDialog.h"
#include "widgets/DeleteRecordDialog.h"
#include "widgets/DeleteTagDialog.h"
#include "widgets/DuplicateItemDialog.h"
#include "widgets/ImageEditAskClose.h"
#include "widgets/Popover.h"
#include "widgets/PopoverWindow.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Counts the notifications of one name (every name when empty) and remembers the last one.
// Names are compared as the strings posted.
struct Recorder
{
    // Observes under an empty name and filters by string in the callback, so one Recorder can
    // follow a single name or the whole traffic. Without a sender it counts whoever posts.
    explicit Recorder(const QString &name, const void *sender = nullptr)
    {
        // The callback holds `this`, so a Recorder must stay where it was built; its QObject
        // member also rules out copying.
        NotificationCenter::defaultCenter().addObserver(
            &owner, NotificationName(),
            [this, name](const Notification &n) {
                if (!name.isEmpty() && n.name() != name)
                    return;
                ++count;
                last = n;
            },
            sender);
    }

    QObject owner;
    int count = 0;
    Notification last;
};

// A window with a button at which a confirmation popover opens, as the screens use it.
class DialogFixture : public ::testing::Test
{
public:
    // Waits until the window is exposed, because the popover is placed relative to a button that
    // has to be on screen.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        button = new QPushButton(QStringLiteral("Delete"), window.get());
        button->setGeometry(300, 400, 80, 24);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        // The popover goes first, as it is anchored to a button that the window deletes together
        // with itself.
        popover.reset();
        window.reset();
    }

    // Puts a new dialog into a new popover and shows it at the button. Assigning to `popover`
    // destroys the previous one, so after a second call a test should work with the latest dialog.
    template <typename Dialog> Dialog *open()
    {
        auto *dialog = new Dialog;
        popover = std::make_unique<Popover>(dialog);
        // Without animation the tests can check isShown() straight after a click.
        popover->setAnimates(false);
        popover->setCanBecomeKey(true);
        popover->setBehavior(ClosesOnOutsideClick);
        // Both blocks raise the same counter, so one close that runs them adds 2.
        popover->setWillCloseBlock([this](Popover *) { ++closeBlocks; });
        popover->setDidCloseBlock([this](Popover *) { ++closeBlocks; });
        popover->showRelativeToRect(button->rect(), button, TopEdge);
        return dialog;
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window as its child.
    QPushButton *button = nullptr;
    std::unique_ptr<Popover> popover;
    int closeBlocks = 0;
};

} // namespace

// Runs one sequence over the dialog types: open, fill in the name, click OK twice.
TEST_F(DialogFixture, EveryDialogPostsItsNameWithItselfAsObject)
{
    const struct
    {
        QString name;
        std::function<ConfirmationDialog *(DialogFixture &)> make;
        // Each row casts to the type that its own `make` opened, so the static_cast holds; the
        // pairs must be kept together when a row is added. A row whose dialog has no name label
        // returns null.
        std::function<QLabel *(ConfirmationDialog *)> nameLabel;
    } cases[] = {
        {"CategoryDelete", [](DialogFixture &f) { return f.open<DeleteItemsDialog>(); },
         [](ConfirmationDialog *d) { return static_cast<DeleteItemsDialog *>(d)->itemNameCtl(); }},
        {"InsuranceDelete", [](DialogFixture &f) { return f.open<DeletePolicyDialog>(); },
         [](ConfirmationDialog *d) { return static_cast<DeletePolicyDialog *>(d)->itemName(); }},
        {"ClaimDelete", [](DialogFixture &f) { return f.open<DeleteClaimDialog>(); },
         [](ConfirmationDialog *d) { return static_cast<DeleteClaimDialog *>(d)->itemName(); }},
        {"JournalDelete", [](DialogFixture &f) { return f.open<DeleteJournalEntryDialog>(); },
         [](ConfirmationDialog *d) {
             return static_cast<DeleteJournalEntryDialog *>(d)->itemNameCtl();
         }},
        {"LoanDeleteRequest", [](DialogFixture &f) { return f.open<DeleteLoanDialog>(); },
         [](ConfirmationDialog *d) { return static_cast<DeleteLoanDialog *>(d)->itemNameCtl(); }},
        {"EventsDelete", [](DialogFixture &f) { return f.open<DeleteEventDialog>(); },
         [](ConfirmationDialog *d) { return static_cast<DeleteEventDialog *>(d)->itemName(); }},
        {"ksRecordDelete", [](DialogFixture &f) { return f.open<DeleteMonthlyValuesDialog>(); },
         [](ConfirmationDialog *d) {
             return static_cast<DeleteMonthlyValuesDialog *>(d)->itemsNameCtl();
         }},
        {"PListDelete", [](DialogFixture &f) { return f.open<DeletePackingListDialog>(); },
         [](ConfirmationDialog *d) {
             return static_cast<DeletePackingListDialog *>(d)->itemNameCtl();
         }},
        {"LocDelete", [](DialogFixture &f) { return f.open<DeleteLocationDialog>(); },
         [](ConfirmationDialog *d) {
             return static_cast<DeleteLocationDialog *>(d)->itemNameCtl();
         }},
        {"TagDelete", [](DialogFixture &f) { return f.open<DeleteTagDialog>(); },
         [](ConfirmationDialog *d) { return static_cast<DeleteTagDialog *>(d)->itemNameCtl(); }},
        {"ImageCLoseConfirm", [](DialogFixture &f) { return f.open<ImageEditAskClose>(); },
         [](ConfirmationDialog *) -> QLabel * { return nullptr; }},
    };
    for (const auto &c : cases) {
        // A fresh recorder per row starts at zero and listens before the dialog opens.
        Recorder recorder(c.name);
        ConfirmationDialog *dialog = c.make(*this);
        if (QLabel *label = c.nameLabel(dialog)) {
            label->setText(QStringLiteral("Lamp"));
            EXPECT_TRUE(label->isVisible()) << c.name.toStdString();
        }
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        EXPECT_EQ(recorder.count, 1) << c.name.toStdString();
        // Identity matters because observers tell dialogs of the same type apart by this object.
        EXPECT_EQ(recorder.last.objectIdentity(), dialog) << c.name.toStdString();
        EXPECT_EQ(recorder.last.object<ConfirmationDialog *>(), dialog);
        // OK closes nothing: the observer does.
        EXPECT_TRUE(popover->isShown()) << c.name.toStdString();
        // The counter is not reset between rows, so this also demands that open() replaces a
        // popover still on show without running its blocks.
        EXPECT_EQ(closeBlocks, 0);
        // The dialog stays usable after OK, and a second click posts a second time.
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        EXPECT_EQ(recorder.count, 2) << c.name.toStdString();
    }
}

TEST_F(DialogFixture, AnObserverActsOnlyOnItsOwnDialog)
{
    // Two screens with a dialog each, both observing "CategoryDelete".
    auto *mine = open<DeleteItemsDialog>();
    // Not shown at all; its OK handler is called directly, which is enough to post.
    DeleteItemsDialog theirs;
    // Both recorders share the name and differ just in the sender, so the counts show that
    // filtering by sender works.
    Recorder mineOnly(DeleteItemsDialog::notificationName(), mine);
    Recorder theirsOnly(DeleteItemsDialog::notificationName(), &theirs);

    theirs.okButtonClick();
    EXPECT_EQ(mineOnly.count, 0);
    EXPECT_EQ(theirsOnly.count, 1);
    QTest::mouseClick(mine->okButton(), Qt::LeftButton);
    EXPECT_EQ(mineOnly.count, 1);
    EXPECT_EQ(theirsOnly.count, 1);
}

TEST_F(DialogFixture, CancelClosesThePopoverWindowWithoutItsCloseBlocksOrANotification)
{
    Recorder recorder(QStringLiteral("DocDelete"));
    auto *dialog = open<DeleteDocumentDialog>();
    // Gives the dialog a name to post under; without one it would post nothing anyway and the zero
    // count below would prove nothing.
    dialog->setPropertiesWithNotificationName(Notifications::DocDelete, QStringLiteral("a.pdf"));
    QSignalSpy dismissed(dialog, &ConfirmationDialog::closedWithoutConfirmation);

    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(closeBlocks, 0);
    EXPECT_EQ(recorder.count, 0);
    EXPECT_FALSE(dialog->confirmed());
    // Closing a popover that Cancel has already closed must not run the blocks late.
    popover->close();
    EXPECT_EQ(closeBlocks, 0);
    // QSignalSpy::wait() succeeds only for a signal that arrives while it waits, so the dismissal
    // has to come from the event loop after the click, not during it.
    ASSERT_TRUE(dismissed.wait(1000));
    EXPECT_EQ(dismissed.count(), 1);
}

TEST_F(DialogFixture, ADialogClosedWithoutOkTellsItsOpenerButNotAfterOk)
{
    // Escape (behaviour 1) runs the close blocks and still counts as a dismissal.
    auto *dialog = open<DeleteTagDialog>();
    QSignalSpy dismissed(dialog, &ConfirmationDialog::closedWithoutConfirmation);
    QTest::keyClick(dialog->okButton(), Qt::Key_Escape);
    EXPECT_FALSE(popover->isShown());
    // One for the will-close block and one for the did-close block, unlike Cancel, which runs
    // neither.
    EXPECT_EQ(closeBlocks, 2);
    ASSERT_TRUE(dismissed.wait(1000));

    // OK whose observer closes the popover: no dismissal.
    dismissed.clear();
    QObject screen;
    // Stands in for a screen that closes the popover itself when it receives the confirmation. The
    // filter on `dialog` keeps it from reacting to other senders.
    NotificationCenter::defaultCenter().addObserver(
        &screen, DeleteTagDialog::notificationName(),
        [this](const Notification &) { popover->close(); }, dialog);
    popover->showRelativeToRect(button->rect(), button, TopEdge);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_FALSE(popover->isShown());
    // The dismissal signal is delivered late, so the event loop must run for a while before a
    // count of zero means anything.
    QTest::qWait(50);
    EXPECT_EQ(dismissed.count(), 0);

    // Moving to another edge rebuilds the popover window without dismissing the dialog.
    popover->showRelativeToRect(button->rect(), button, TopEdge);
    // Moves the button from y 400 to y 5 while the popover is open; the next call asks for the top
    // edge again.
    button->move(300, 5);
    popover->showRelativeToRect(button->rect(), button, TopEdge);
    EXPECT_TRUE(popover->isShown());
    QTest::qWait(50);
    EXPECT_EQ(dismissed.count(), 0);
}

TEST_F(DialogFixture, ConfigurableDialogsPostNothingWithoutAName)
{
    // The braces are needed: with parentheses around QString() this line would declare a function.
    Recorder anyName{QString()};
    auto *item = open<DeleteRecordDialog>();
    item->okButtonClick();
    auto *file = open<DeleteFileDialog>();
    file->okButtonClick();
    // Without a name OK does not confirm either, so an opener that forgot to set one sees no
    // confirmation.
    EXPECT_FALSE(file->confirmed());
    auto *document = open<DeleteDocumentDialog>();
    document->okButtonClick();
    EXPECT_EQ(anyName.count, 0);
}

TEST_F(DialogFixture, ItemDialogShowsTheOpenersTextsAndPostsItsName)
{
    auto *dialog = open<DeleteRecordDialog>();
    // Kept for comparison, as setting an empty title must leave the standard one in place.
    const QString standardTitle = dialog->formTitleCtl()->text();
    dialog->setFormTitle(QString());
    EXPECT_EQ(dialog->formTitleCtl()->text(), standardTitle);
    dialog->setFormTitle(QStringLiteral("Confirm deleting selected room"));
    dialog->setFormDescription(QStringLiteral("Please confirm that you want to delete the "
                                              "selected room."));
    dialog->setNotificationName(Notifications::RoomsDelete);
    EXPECT_EQ(dialog->formTitleCtl()->text(), QStringLiteral("Confirm deleting selected room"));
    EXPECT_TRUE(dialog->formDescCtl()->text().startsWith(QStringLiteral("Please confirm")));

    // Listens for the plain string, which ties the constant set above to the text that is really
    // posted.
    Recorder rooms(QStringLiteral("RoomsDelete"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(rooms.count, 1);
    EXPECT_EQ(rooms.last.objectIdentity(), dialog);
}

TEST_F(DialogFixture, FileAndDocumentDialogsSetConfirmedOnOkAndResetItOnSetUp)
{
    auto *file = open<DeleteFileDialog>();
    // An empty name is passed along with a file, and the label must then stay empty instead of
    // showing the path.
    file->setPropertiesWithNotificationName(Notifications::DeleteDocAssociatedFile, QString(),
                                            {QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});
    EXPECT_EQ(file->itemNameCtl()->text(), QString());
    Recorder deletes(QStringLiteral("DeleteDocAssociatedFile"));
    // Filled in from inside the observer: the flag has to be set before the notification goes out,
    // since an observer may read it there. Checking it after the click would not reveal a wrong
    // order.
    bool confirmedWhenPosted = false;
    QObject screen;
    NotificationCenter::defaultCenter().addObserver(
        &screen, Notifications::DeleteDocAssociatedFile,
        [&](const Notification &) { confirmedWhenPosted = file->confirmed(); });
    file->okButtonClick();
    EXPECT_TRUE(file->confirmed());
    EXPECT_TRUE(confirmedWhenPosted);
    EXPECT_EQ(deletes.count, 1);
    // Setting up the same dialog for another file clears the earlier confirmation, which would
    // otherwise carry over to the new question.
    file->setPropertiesWithNotificationName(Notifications::DeleteDocAssociatedFile,
                                            QStringLiteral("Receipt.pdf"));
    EXPECT_FALSE(file->confirmed());
    EXPECT_EQ(file->itemNameCtl()->text(), QStringLiteral("Receipt.pdf"));

    auto *document = open<DeleteDocumentDialog>();
    EXPECT_FALSE(document->confirmed());
    document->setPropertiesWithNotificationName(Notifications::LocDocDelete,
                                                QStringLiteral("Deed"));
    Recorder locDocs(QStringLiteral("LocDocDelete"));
    document->okButtonClick();
    EXPECT_TRUE(document->confirmed());
    EXPECT_EQ(locDocs.count, 1);
}

TEST_F(DialogFixture, DuplicateDialogSendsYesOnlyWhileItsCheckBoxIsOn)
{
    auto *dialog = open<DuplicateItemDialog>();
    Recorder duplicates(DuplicateItemDialog::notificationName(), dialog);
    // Reads the flag from the latest notification, so it has to be called after the click under
    // test.
    const auto flag = [&] {
        return duplicates.last.userInfo()
            .value(DuplicateItemDialog::duplicateDocumentsKey())
            .toString();
    };

    EXPECT_FALSE(dialog->duplicateCheckBox()->isChecked());
    EXPECT_TRUE(dialog->duplicateInfoStr()->isVisible());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(flag(), QStringLiteral("NO"));

    QTest::mouseClick(dialog->duplicateCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog->duplicateCheckBox()->isChecked());
    // The explanation shows just while the box is off, the state in which "NO" is sent.
    EXPECT_FALSE(dialog->duplicateInfoStr()->isVisible());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(flag(), QStringLiteral("YES"));
    EXPECT_EQ(duplicates.last.objectIdentity(), dialog);

    // Turning the box off again checks that both the label and the flag follow its current state,
    // not the first change.
    QTest::mouseClick(dialog->duplicateCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog->duplicateInfoStr()->isVisible());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(flag(), QStringLiteral("NO"));
    EXPECT_EQ(duplicates.count, 3);
}

TEST_F(DialogFixture, SimpleAlertShowsAMessageWrittenAfterShowing)
{
    auto *alert = new AlertPopover;
    popover = std::make_unique<Popover>(alert);
    popover->setAnimates(false);
    popover->setBehavior(ClosesOnOutsideClick);
    popover->showRelativeToRect(button->rect(), button, TopEdge);
    // The text arrives when the popover already has its size. heightForWidth() gives the height
    // the wrapped text needs at the label's width, and a lower label would cut the message off.
    alert->alertCtl()->setText(QStringLiteral("The export failed: the disk is full. Free some "
                                              "space and export again."));
    EXPECT_TRUE(alert->alertCtl()->isVisible());
    // Room for the message was kept although it came after the size was taken.
    EXPECT_GE(alert->alertCtl()->height(),
              alert->alertCtl()->heightForWidth(alert->alertCtl()->width()));
}
