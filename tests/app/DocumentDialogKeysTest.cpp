// The document dialog as the item screen opens it: the keyboard starts in its Name field, and
// Enter there saves as it does in every other editor, whatever the picture well was given
// before.
#include "ShellFixture.h"

#include "media/DocumentDialog.h"
#include "media/DragDropImageView.h"
#include "platform/gui/FileDialogs.h"
#include "records/DocumentsTab.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QClipboard>
#include <QDialog>
#include <QTimer>
#include <QVBoxLayout>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include <functional>

namespace {

// The well's chooser answers with one picture, from a modal dialog of its own as the
// desktop's is, answered with Enter.
struct OnePictureDialogs : FileDialogs
{
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString getOpenFileName(QWidget *parent, const QString &, const QString &,
                            const QString &) override
    {
        // The count goes up before the dialog opens, so a chooser that ends in a cancel is counted
        // too. The test compares it before and after each way of giving a picture.
        ++asked;
        QDialog dialog(parent);
        auto *path = new QLineEdit(picture, &dialog);
        auto *open = new QPushButton(QStringLiteral("Open"), &dialog);
        // Return typed in the path line goes on to the dialog, which clicks its default button.
        // Without a default set here, the answer would hang on which button Qt picks by itself.
        open->setDefault(true);
        QObject::connect(open, &QPushButton::clicked, &dialog, &QDialog::accept);
        (new QVBoxLayout(&dialog))->addWidget(path);
        dialog.layout()->addWidget(open);
        // Queued before exec() blocks and run inside the dialog's own event loop. If the window
        // never becomes active, reject() ends that loop and the answer is an empty string, so the
        // test fails instead of hanging.
        QTimer::singleShot(0, &dialog, [&dialog, path] {
            if (QTest::qWaitForWindowActive(&dialog))
                QTest::keyClick(path, Qt::Key_Return);
            else
                dialog.reject();
        });
        return dialog.exec() == QDialog::Accepted ? path->text() : QString();
    }

    QString picture;
    int asked = 0;
};

class DocumentDialogKeysTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        FileDialogs::setCurrent(&m_dialogs);
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        m_dialogs.picture = m_files.filePath(QStringLiteral("receipt.png"));
        ASSERT_TRUE(image.save(m_dialogs.picture));
    }

    void TearDown() override
    {
        // The dialogs are a member of this fixture, so the pointer to them is withdrawn while they
        // still exist.
        FileDialogs::setCurrent(nullptr);
        ShellFixture::TearDown();
    }

    // The dialog opened by the item screen's Documents tab, with its Name field.
    DocumentDialog *openDialog()
    {
        // Answers null when there is no Documents tab, when the popover is not shown within two
        // seconds, or when its content is of another type. Callers check for that before they use
        // the dialog. The window is activated first because QApplication::focusWidget() is null
        // while no window of the program is active.
        Application &app = launch();
        app.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(app.window()));
        store().insertNewItem(QStringLiteral("Piano"), QString());
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
        app.showScreenByNumber(2);
        QApplication::processEvents();
        const auto tabs = app.window()->findChildren<DocumentsTab *>();
        if (tabs.isEmpty())
            return nullptr;
        DocumentsTab *tab = tabs.first();
        tab->addNewHandler(tab->addButton());
        if (!QTest::qWaitFor(
                [tab] { return tab->editPopover() && tab->editPopover()->isShown(); }, 2000))
            return nullptr;
        return qobject_cast<DocumentDialog *>(tab->editPopover()->contentWidget());
    }

    static QLineEdit *nameField(DocumentDialog *dialog)
    {
        return dialog->findChild<QLineEdit *>(QStringLiteral("tagNameCtl"));
    }

    // Types a name and presses Enter in the Name field; answers whether the record was saved.
    static bool enterSaves(DocumentDialog *dialog)
    {
        bool saved = false;
        QObject observer;
        NotificationCenter::defaultCenter().addObserver(
            &observer, Notifications::DocRecordSave,
            [&saved](const Notification &) { saved = true; });
        QLineEdit *name = nameField(dialog);
        name->setFocus(Qt::TabFocusReason);
        // setText replaces whatever the field held, so the name is the same after each way of
        // giving a picture.
        name->setText(QStringLiteral("Invoice"));
        QTest::keyClick(name, Qt::Key_Return);
        return QTest::qWaitFor([&saved] { return saved; }, 3000);
    }

    OnePictureDialogs m_dialogs;
    QTemporaryDir m_files;
};

} // namespace

TEST_F(DocumentDialogKeysTest, TheDocumentDialogStartsInItsNameFieldWhereEnterSaves)
{
    DocumentDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Checked before enterSaves, which sets the focus itself and would hide a wrong starting
    // field.
    ASSERT_EQ(QApplication::focusWidget(), nameField(dialog));
    EXPECT_TRUE(enterSaves(dialog));
}

// The well is given a file by each of its ways, and then Enter in Name still saves.
TEST_F(DocumentDialogKeysTest, EnterInNameSavesAfterTheWellWasGivenAPicture)
{
    struct Way
    {
        const char *name;
        std::function<void(DocumentDialog *, DragDropImageView *, const QString &)> give;
    };
    const Way ways[] = {
        {"chooser",
         [](DocumentDialog *, DragDropImageView *well, const QString &) {
             well->setFocus(Qt::TabFocusReason);
             QTest::keyClick(well, Qt::Key_Return);
         }},
        {"drop",
         [](DocumentDialog *, DragDropImageView *well, const QString &picture) {
             // sendEvent returns only after the event is handled, so the data on the stack
             // outlives both events. The enter goes first, as in a real drag.
             QMimeData mime;
             mime.setUrls({QUrl::fromLocalFile(picture)});
             const QPointF at = QRectF(well->rect()).center();
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(well, &enter);
             QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(well, &drop);
         }},
        {"paste",
         [](DocumentDialog *dialog, DragDropImageView *, const QString &picture) {
             QApplication::clipboard()->setImage(QImage(picture));
             auto *paste = dialog->findChild<QPushButton *>(QStringLiteral("pasteButton"));
             // A failed ASSERT leaves only this lambda. The test goes on, and its own checks on
             // the well follow.
             ASSERT_NE(paste, nullptr);
             paste->setFocus(Qt::TabFocusReason);
             QTest::keyClick(paste, Qt::Key_Space);
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        DocumentDialog *dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        auto *well = dialog->findChild<DragDropImageView *>();
        ASSERT_NE(well, nullptr);
        // The dialogs live through all the passes, so the count is compared with its value at the
        // start of the pass. The chooser takes it from 0 to 1; the drop then starts at 1 and must
        // leave it there.
        const int asked = m_dialogs.asked;
        way.give(dialog, well, m_dialogs.picture);
        QApplication::processEvents();
        // The key that gave the picture must not also have closed the dialog, or Enter in Name
        // would have nothing left to save.
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(m_dialogs.asked, asked + (way.name == std::string("chooser") ? 1 : 0));
        EXPECT_FALSE(well->image().isNull());
        EXPECT_TRUE(enterSaves(dialog));
        // Released at the end of the pass, before openDialog calls launch() again.
        m_delegate.reset();
    }
}
