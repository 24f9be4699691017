// The document dialog as the item screen opens it: the keyboard starts in its Name field, and
// Enter there saves as it does in every other editor.
#include "ShellFixture.h"

#include "media/DocumentDialog.h"
#include "records/DocumentsTab.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QLineEdit>

TEST_F(ShellFixture, TheDocumentDialogStartsInItsNameFieldWhereEnterSaves)
{
    Application &app = launch();
    app.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.window()));
    store().insertNewItem(QStringLiteral("Piano"), QString());
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    app.showScreenByNumber(2);
    QApplication::processEvents();
    const auto tabs = app.window()->findChildren<DocumentsTab *>();
    ASSERT_FALSE(tabs.isEmpty());
    DocumentsTab *tab = tabs.first();
    tab->addNewHandler(tab->addButton());
    ASSERT_TRUE(QTest::qWaitFor(
        [tab] { return tab->editPopover() && tab->editPopover()->isShown(); }, 2000));
    auto *dialog = qobject_cast<DocumentDialog *>(tab->editPopover()->contentWidget());
    ASSERT_NE(dialog, nullptr);
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("tagNameCtl"));
    ASSERT_EQ(QApplication::focusWidget(), name);

    bool saved = false;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, Notifications::DocRecordSave, [&saved](const Notification &) { saved = true; });
    name->setText(QStringLiteral("Invoice"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&saved] { return saved; }, 3000));
}
