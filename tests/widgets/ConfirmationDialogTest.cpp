#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/AskDeleteContentViewController.h"
#include "widgets/ImageEditAskClose.h"
#include "widgets/LocAskDeleteControl.h"
#include "widgets/PackingAskDeleteControl.h"
#include "widgets/SimpleAlertViewController.h"
#include "widgets/TagAskDeleteControl.h"
#include "widgets/ZPWAskDeleteCategoryViewController.h"
#include "widgets/ZPWAskDeleteClaimViewController.h"
#include "widgets/ZPWAskDeleteDocumentViewController.h"
#include "widgets/ZPWAskDeleteEventViewController.h"
#include "widgets/ZPWAskDeleteFileViewController.h"
#include "widgets/ZPWAskDeleteInsuranceViewController.h"
#include "widgets/ZPWAskDeleteItemVC.h"
#include "widgets/ZPWAskDeleteJournalViewController.h"
#include "widgets/ZPWAskDeleteLoanVC.h"
#include "widgets/ZPWAskDuplicateCategoryViewController.h"
#include "widgets/ZPWPopover.h"
#include "widgets/ZPWPopoverWindow.h"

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
    explicit Recorder(const QString &name, const void *sender = nullptr)
    {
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
        popover.reset();
        window.reset();
    }

    template <typename Dialog> Dialog *open()
    {
        auto *dialog = new Dialog;
        popover = std::make_unique<ZPWPopover>(dialog);
        popover->setAnimates(false);
        popover->setCanBecomeKey(true);
        popover->setBehavior(ZPWClosesOnOutsideClick);
        popover->setWillCloseBlock([this](ZPWPopover *) { ++closeBlocks; });
        popover->setDidCloseBlock([this](ZPWPopover *) { ++closeBlocks; });
        popover->showRelativeToRect(button->rect(), button, ZPWTopEdge);
        return dialog;
    }

    std::unique_ptr<QWidget> window;
    QPushButton *button = nullptr;
    std::unique_ptr<ZPWPopover> popover;
    int closeBlocks = 0;
};

} // namespace

TEST_F(DialogFixture, EveryDialogPostsItsNameWithItselfAsObject)
{
    const struct
    {
        QString name;
        std::function<ConfirmationDialog *(DialogFixture &)> make;
        std::function<QLabel *(ConfirmationDialog *)> nameLabel;
    } cases[] = {
        {"CategoryDelete",
         [](DialogFixture &f) { return f.open<ZPWAskDeleteCategoryViewController>(); },
         [](ConfirmationDialog *d) {
             return static_cast<ZPWAskDeleteCategoryViewController *>(d)->itemNameCtl();
         }},
        {"InsuranceDelete",
         [](DialogFixture &f) { return f.open<ZPWAskDeleteInsuranceViewController>(); },
         [](ConfirmationDialog *d) {
             return static_cast<ZPWAskDeleteInsuranceViewController *>(d)->itemName();
         }},
        {"ClaimDelete", [](DialogFixture &f) { return f.open<ZPWAskDeleteClaimViewController>(); },
         [](ConfirmationDialog *d) {
             return static_cast<ZPWAskDeleteClaimViewController *>(d)->itemName();
         }},
        {"JournalDelete",
         [](DialogFixture &f) { return f.open<ZPWAskDeleteJournalViewController>(); },
         [](ConfirmationDialog *d) {
             return static_cast<ZPWAskDeleteJournalViewController *>(d)->itemNameCtl();
         }},
        {"LoanDeleteRequest", [](DialogFixture &f) { return f.open<ZPWAskDeleteLoanVC>(); },
         [](ConfirmationDialog *d) { return static_cast<ZPWAskDeleteLoanVC *>(d)->itemNameCtl(); }},
        {"EventsDelete", [](DialogFixture &f) { return f.open<ZPWAskDeleteEventViewController>(); },
         [](ConfirmationDialog *d) {
             return static_cast<ZPWAskDeleteEventViewController *>(d)->itemName();
         }},
        {"ksRecordDelete",
         [](DialogFixture &f) { return f.open<AskDeleteContentViewController>(); },
         [](ConfirmationDialog *d) {
             return static_cast<AskDeleteContentViewController *>(d)->itemsNameCtl();
         }},
        {"PListDelete", [](DialogFixture &f) { return f.open<PackingAskDeleteControl>(); },
         [](ConfirmationDialog *d) {
             return static_cast<PackingAskDeleteControl *>(d)->itemNameCtl();
         }},
        {"LocDelete", [](DialogFixture &f) { return f.open<LocAskDeleteControl>(); },
         [](ConfirmationDialog *d) {
             return static_cast<LocAskDeleteControl *>(d)->itemNameCtl();
         }},
        {"TagDelete", [](DialogFixture &f) { return f.open<TagAskDeleteControl>(); },
         [](ConfirmationDialog *d) {
             return static_cast<TagAskDeleteControl *>(d)->itemNameCtl();
         }},
        {"ImageCLoseConfirm", [](DialogFixture &f) { return f.open<ImageEditAskClose>(); },
         [](ConfirmationDialog *) -> QLabel * { return nullptr; }},
    };
    for (const auto &c : cases) {
        Recorder recorder(c.name);
        ConfirmationDialog *dialog = c.make(*this);
        if (QLabel *label = c.nameLabel(dialog)) {
            label->setText(QStringLiteral("Lamp"));
            EXPECT_TRUE(label->isVisible()) << c.name.toStdString();
        }
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        EXPECT_EQ(recorder.count, 1) << c.name.toStdString();
        EXPECT_EQ(recorder.last.objectIdentity(), dialog) << c.name.toStdString();
        EXPECT_EQ(recorder.last.object<ConfirmationDialog *>(), dialog);
        // OK closes nothing: the observer does.
        EXPECT_TRUE(popover->isShown()) << c.name.toStdString();
        EXPECT_EQ(closeBlocks, 0);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        EXPECT_EQ(recorder.count, 2) << c.name.toStdString();
    }
}

TEST_F(DialogFixture, AnObserverActsOnlyOnItsOwnDialog)
{
    // Two screens with a dialog each, both observing "CategoryDelete".
    auto *mine = open<ZPWAskDeleteCategoryViewController>();
    ZPWAskDeleteCategoryViewController theirs;
    Recorder mineOnly(ZPWAskDeleteCategoryViewController::notificationName(), mine);
    Recorder theirsOnly(ZPWAskDeleteCategoryViewController::notificationName(), &theirs);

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
    auto *dialog = open<ZPWAskDeleteDocumentViewController>();
    dialog->setPropertiesWithNotificationName(Notifications::DocDelete, QStringLiteral("a.pdf"));
    QSignalSpy dismissed(dialog, &ConfirmationDialog::closedWithoutConfirmation);

    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(closeBlocks, 0);
    EXPECT_EQ(recorder.count, 0);
    EXPECT_FALSE(dialog->confirmed());
    popover->close();
    EXPECT_EQ(closeBlocks, 0);
    ASSERT_TRUE(dismissed.wait(1000));
    EXPECT_EQ(dismissed.count(), 1);
}

TEST_F(DialogFixture, ADialogClosedWithoutOkTellsItsOpenerButNotAfterOk)
{
    // Escape (behaviour 1) runs the close blocks and still counts as a dismissal.
    auto *dialog = open<TagAskDeleteControl>();
    QSignalSpy dismissed(dialog, &ConfirmationDialog::closedWithoutConfirmation);
    QTest::keyClick(dialog->okButton(), Qt::Key_Escape);
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(closeBlocks, 2);
    ASSERT_TRUE(dismissed.wait(1000));

    // OK whose observer closes the popover: no dismissal.
    dismissed.clear();
    QObject screen;
    NotificationCenter::defaultCenter().addObserver(
        &screen, TagAskDeleteControl::notificationName(),
        [this](const Notification &) { popover->close(); }, dialog);
    popover->showRelativeToRect(button->rect(), button, ZPWTopEdge);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_FALSE(popover->isShown());
    QTest::qWait(50);
    EXPECT_EQ(dismissed.count(), 0);

    // Moving to another edge rebuilds the popover window without dismissing the dialog.
    popover->showRelativeToRect(button->rect(), button, ZPWTopEdge);
    button->move(300, 5);
    popover->showRelativeToRect(button->rect(), button, ZPWTopEdge);
    EXPECT_TRUE(popover->isShown());
    QTest::qWait(50);
    EXPECT_EQ(dismissed.count(), 0);
}

TEST_F(DialogFixture, ConfigurableDialogsPostNothingWithoutAName)
{
    Recorder anyName{QString()};
    auto *item = open<ZPWAskDeleteItemVC>();
    item->okButtonClick();
    auto *file = open<ZPWAskDeleteFileViewController>();
    file->okButtonClick();
    EXPECT_FALSE(file->confirmed());
    auto *document = open<ZPWAskDeleteDocumentViewController>();
    document->okButtonClick();
    EXPECT_EQ(anyName.count, 0);
}

TEST_F(DialogFixture, ItemDialogShowsTheOpenersTextsAndPostsItsName)
{
    auto *dialog = open<ZPWAskDeleteItemVC>();
    const QString standardTitle = dialog->formTitleCtl()->text();
    dialog->setFormTitle(QString());
    EXPECT_EQ(dialog->formTitleCtl()->text(), standardTitle);
    dialog->setFormTitle(QStringLiteral("Confirm deleting selected room"));
    dialog->setFormDescription(QStringLiteral("Please confirm that you want to delete the "
                                              "selected room."));
    dialog->setNotificationName(Notifications::RoomsDelete);
    EXPECT_EQ(dialog->formTitleCtl()->text(), QStringLiteral("Confirm deleting selected room"));
    EXPECT_TRUE(dialog->formDescCtl()->text().startsWith(QStringLiteral("Please confirm")));

    Recorder rooms(QStringLiteral("RoomsDelete"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(rooms.count, 1);
    EXPECT_EQ(rooms.last.objectIdentity(), dialog);
}

TEST_F(DialogFixture, FileAndDocumentDialogsSetConfirmedOnOkAndResetItOnSetUp)
{
    auto *file = open<ZPWAskDeleteFileViewController>();
    file->setPropertiesWithNotificationName(Notifications::DeleteDocAssociatedFile, QString(),
                                            {QUrl::fromLocalFile(QStringLiteral("/tmp/a"))});
    EXPECT_EQ(file->itemNameCtl()->text(), QString());
    Recorder deletes(QStringLiteral("DeleteDocAssociatedFile"));
    bool confirmedWhenPosted = false;
    QObject screen;
    NotificationCenter::defaultCenter().addObserver(
        &screen, Notifications::DeleteDocAssociatedFile,
        [&](const Notification &) { confirmedWhenPosted = file->confirmed(); });
    file->okButtonClick();
    EXPECT_TRUE(file->confirmed());
    EXPECT_TRUE(confirmedWhenPosted);
    EXPECT_EQ(deletes.count, 1);
    file->setPropertiesWithNotificationName(Notifications::DeleteDocAssociatedFile,
                                            QStringLiteral("Receipt.pdf"));
    EXPECT_FALSE(file->confirmed());
    EXPECT_EQ(file->itemNameCtl()->text(), QStringLiteral("Receipt.pdf"));

    auto *document = open<ZPWAskDeleteDocumentViewController>();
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
    auto *dialog = open<ZPWAskDuplicateCategoryViewController>();
    Recorder duplicates(ZPWAskDuplicateCategoryViewController::notificationName(), dialog);
    const auto flag = [&] {
        return duplicates.last.userInfo()
            .value(ZPWAskDuplicateCategoryViewController::duplicateDocumentsKey())
            .toString();
    };

    EXPECT_FALSE(dialog->duplicateCheckBox()->isChecked());
    EXPECT_TRUE(dialog->duplicateInfoStr()->isVisible());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(flag(), QStringLiteral("NO"));

    QTest::mouseClick(dialog->duplicateCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog->duplicateCheckBox()->isChecked());
    EXPECT_FALSE(dialog->duplicateInfoStr()->isVisible());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(flag(), QStringLiteral("YES"));
    EXPECT_EQ(duplicates.last.objectIdentity(), dialog);

    QTest::mouseClick(dialog->duplicateCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog->duplicateInfoStr()->isVisible());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(flag(), QStringLiteral("NO"));
    EXPECT_EQ(duplicates.count, 3);
}

TEST_F(DialogFixture, SimpleAlertShowsAMessageWrittenAfterShowing)
{
    auto *alert = new SimpleAlertViewController;
    popover = std::make_unique<ZPWPopover>(alert);
    popover->setAnimates(false);
    popover->setBehavior(ZPWClosesOnOutsideClick);
    popover->showRelativeToRect(button->rect(), button, ZPWTopEdge);
    alert->alertCtl()->setText(QStringLiteral("The export failed: the disk is full. Free some "
                                              "space and export again."));
    EXPECT_TRUE(alert->alertCtl()->isVisible());
    // Room for the message was kept although it came after the size was taken.
    EXPECT_GE(alert->alertCtl()->height(),
              alert->alertCtl()->heightForWidth(alert->alertCtl()->width()));
}
