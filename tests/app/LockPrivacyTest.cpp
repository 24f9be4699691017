// While the window is locked, nothing of the household reaches a screen reader or the keyboard:
// not the screens, not the popovers over them, not the windows of their own.
#include "ShellFixture.h"
#include "support/TypeText.h"

#include "app/ModalOverlay.h"
#include "dashboard/DashboardScreen.h"
#include "groups/CollectionsScreen.h"
#include "groups/ContactsScreen.h"
#include "groups/PackingScreen.h"
#include "groups/RoomsScreen.h"
#include "groups/TagsScreen.h"
#include "items/ItemRecordTabs.h"
#include "locations/LocationsScreen.h"
#include "records/LoanEditor.h"
#include "records/LoansTab.h"
#include "records/RecordTab.h"
#include "widgets/OpenEditor.h"
#include "widgets/PopoverWindow.h"
#include "app/PasswordPanel.h"
#include "app/SettingsPanel.h"
#include "widgets/BoxedTextField.h"
#include "items/InventoryScreen.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "media/DocumentFileScheme.h"
#include "media/ImageEditor.h"
#include "model/InventoryItem.h"
#include "widgets/PasswordField.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"
#include "widgets/Popover.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

namespace {

const QString itemName = QStringLiteral("Road bicycle");
const QString itemDescription = QStringLiteral("Carbon frame, blue");
const QString otherItemName = QStringLiteral("Walnut sideboard");
const QString locationName = QStringLiteral("Lakeside cottage");
const QString roomName = QStringLiteral("Boathouse loft");
const QString collectionName = QStringLiteral("Vintage cameras");
const QString tagName = QStringLiteral("Insured heirloom");
const QString documentName = QStringLiteral("Home insurance policy");
const QString unsavedName = QStringLiteral("Unsaved brass lamp");
const QString ownWindowText = QStringLiteral("Receipt of the road bicycle");
const QString pictureName = QStringLiteral("Bicycle frame number");
const QString settingsText = QStringLiteral("Engraving on the frame");

// Every name of the household and every text the tests type.
QStringList householdTexts()
{
    return {itemName,       itemDescription, otherItemName, locationName,
            roomName,       collectionName,  tagName,       documentName,
            unsavedName,    ownWindowText,   pictureName,   settingsText};
}

class LockPrivacyTest : public ShellFixture
{
protected:
    // Items in a location, room, collection and tag, so that the lists and the filters'
    // combos hold names, and a document the item editor lists.
    static void addHousehold()
    {
        const auto location = store().insertNewLocation(locationName, QString(), QString());
        const auto room = store().insertNewRoom(roomName, QString());
        const auto collection = store().insertNewCollection(collectionName, QString());
        const auto tag = store().insertNewTag(tagName, QString(), QString());
        for (const QString &name : {itemName, otherItemName}) {
            const auto item = store().insertNewItem(
                name, name == itemName ? itemDescription : QString());
            ASSERT_NE(item, nullptr);
            item->locationID = location->ID;
            item->roomID = room->ID;
            item->collectionID = collection->ID;
            item->tags = QStringList{tag->ID};
        }
        auto document = std::make_shared<ListedDocument>();
        document->ID = Store::GetUUID();
        document->name = documentName;
        ensureList(store().appData->listedDocuments).append(document);
    }

    // Every screen is built once, so that each list and combo is filled behind the shown one.
    static void visitEveryScreen(Application &delegate)
    {
        for (int number = 1; number <= MainWindow::SidebarButtonCount; ++number) {
            delegate.showScreenByNumber(number);
            QApplication::processEvents();
        }
        delegate.showScreenByNumber(2);
        QApplication::processEvents();
    }

    // The program started and active, with the household on every screen.
    Application &launchWithHousehold()
    {
        Application &delegate = launch();
        delegate.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(delegate.window()));
        addHousehold();
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
        visitEveryScreen(delegate);
        return delegate;
    }

    void storePassword()
    {
        m_secrets.setSecret(Application::userAccountKey(), QStringLiteral("pw"));
        m_secrets.setSecret(Application::passwordHintKey(), QStringLiteral("hint"));
    }

    static ItemEditor *shownItemEditor(Application &delegate)
    {
        QApplication::processEvents();
        for (ItemEditor *editor : delegate.window()->findChildren<ItemEditor *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Every window a reader can reach (each one the program has on the display, shown now or
    // before, popups included) with its whole tree, hidden nodes included: a node's own state
    // decides whether it is said, not its parents'. `shownUnderHidden` gets the nodes that
    // claim to be shown below one that is hidden.
    static QStringList readableTexts(QStringList *shownUnderHidden = nullptr)
    {
        QStringList texts;
        const std::function<void(QAccessibleInterface *, int, bool)> down =
            [&](QAccessibleInterface *object, int depth, bool hiddenAbove) {
                if (!object || !object->isValid() || depth > 80)
                    return;
                const bool hidden = object->state().invisible;
                if (!hidden) {
                    for (const QAccessible::Text kind :
                         {QAccessible::Name, QAccessible::Value, QAccessible::Description})
                        texts.append(object->text(kind));
                    if (hiddenAbove && shownUnderHidden)
                        shownUnderHidden->append(
                            QString::number(object->role(), 16) + u' ' +
                            object->text(QAccessible::Name));
                }
                for (int index = 0; index < object->childCount(); ++index)
                    down(object->child(index), depth + 1, hiddenAbove || hidden);
            };
        down(QAccessible::queryAccessibleInterface(qApp), 0, false);
        for (QWindow *window : QGuiApplication::topLevelWindows())
            down(window->accessibleRoot(), 0, false);
        return texts;
    }

    // One line per text found, for a readable failure.
    static std::string householdTextsReadable()
    {
        QStringList found;
        for (const QString &text : readableTexts()) {
            for (const QString &secret : householdTexts()) {
                if (text.contains(secret))
                    found.append(text);
            }
        }
        return found.join(u'\n').toStdString();
    }

    static std::string shownUnderHidden()
    {
        QStringList found;
        readableTexts(&found);
        return found.join(u'\n').toStdString();
    }

    PasswordField *passwordField() const { return m_delegate->passwordPanel()->pwdEditCtl(); }

    // Where Tab goes from the lock's field: only round the lock panel.
    QStringList tabStopsOutsideTheLock() const
    {
        QStringList outside;
        passwordField()->setFocus(Qt::TabFocusReason);
        for (int press = 0; press < 40; ++press) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                return {QStringLiteral("nothing has the keyboard")};
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            if (focus && !m_delegate->modalOverlay()->isAncestorOf(focus))
                outside.append(QLatin1String(focus->metaObject()->className()) + u' ' +
                               focus->objectName());
        }
        return outside;
    }

    // Every key of every command and shortcut of the program, pressed at the lock: none of
    // them may act.
    QStringList shortcutsThatActed() const
    {
        QStringList acted;
        QObject guard;
        QList<QObject *> owners;
        for (QWidget *top : QApplication::topLevelWidgets())
            owners.append(top);
        QList<QKeySequence> keys;
        for (QObject *owner : std::as_const(owners)) {
            for (QAction *action : owner->findChildren<QAction *>()) {
                for (const QKeySequence &key : action->shortcuts()) {
                    keys.append(key);
                    QObject::connect(action, &QAction::triggered, &guard, [&acted, action] {
                        acted.append(action->objectName() + u' ' + action->text());
                    });
                }
            }
            for (QAbstractButton *button : owner->findChildren<QAbstractButton *>()) {
                if (button->shortcut().isEmpty())
                    continue;
                keys.append(button->shortcut());
                QObject::connect(button, &QAbstractButton::clicked, &guard, [&acted, button] {
                    acted.append(QStringLiteral("button ") + button->objectName());
                });
            }
            for (QShortcut *shortcut : owner->findChildren<QShortcut *>()) {
                keys.append(shortcut->key());
                QObject::connect(shortcut, &QShortcut::activated, &guard, [&acted, shortcut] {
                    acted.append(QStringLiteral("shortcut ") + shortcut->key().toString());
                });
            }
        }
        for (const QKeySequence &key : std::as_const(keys)) {
            if (key.isEmpty())
                continue;
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                focus = m_delegate->window();
            const QKeyCombination combination = key[0];
            QTest::keyClick(focus, combination.key(), combination.keyboardModifiers());
            QApplication::processEvents();
        }
        passwordField()->clear();
        return acted;
    }

    // The controls Tab goes through from the focus widget, once round the window.
    static QList<QWidget *> tabRound()
    {
        QList<QWidget *> round;
        QWidget *start = QApplication::focusWidget();
        for (int press = 0; press < 200 && QApplication::focusWidget(); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start)
                break;
            round.append(QApplication::focusWidget());
        }
        return round;
    }

    // Every editor the shell opens in a popover, each opened as a person opens it: the item
    // screen's, each record tab's, each grouping screen's and the dashboard's.
    struct EditorOpener
    {
        QString name;
        std::function<Popover *()> open;
    };
    std::vector<EditorOpener> editorOpeners()
    {
        Application &app = *m_delegate;
        std::vector<EditorOpener> openers;
        openers.push_back({QStringLiteral("item"), [&app] {
                               app.showScreenByNumber(2);
                               app.newItemCommand();
                               return app.inventoryScreen()->editCategoryPopover();
                           }});
        for (RecordTab *tab : app.inventoryScreen()->mainInventoryTabView()->recordTabs()) {
            openers.push_back({QLatin1String(tab->metaObject()->className()), [&app, tab] {
                                   app.showScreenByNumber(2);
                                   app.inventoryScreen()->tableViewA()->selectRow(0);
                                   app.inventoryScreen()->mainInventoryTabView()->setCurrentWidget(
                                       tab);
                                   QApplication::processEvents();
                                   tab->addNewHandler(tab->addButton());
                                   return tab->editPopover();
                               }});
        }
        const std::pair<int, std::function<GroupingScreen *()>> screens[] = {
            {3, [&app] { return static_cast<GroupingScreen *>(app.roomsScreen()); }},
            {4, [&app] { return static_cast<GroupingScreen *>(app.tagsScreen()); }},
            {5, [&app] { return static_cast<GroupingScreen *>(app.collectionsScreen()); }},
            {6, [&app] { return static_cast<GroupingScreen *>(app.locationsScreen()); }},
            {10, [&app] { return static_cast<GroupingScreen *>(app.packingScreen()); }},
            {11, [&app] { return static_cast<GroupingScreen *>(app.contactsScreen()); }},
        };
        for (const auto &[number, screen] : screens) {
            GroupingScreen *group = screen();
            openers.push_back({QLatin1String(group->metaObject()->className()),
                               [&app, group, number = number] {
                                   app.showScreenByNumber(number);
                                   group->addNewObjectHandler(group->addButton());
                                   return group->editObjectPopover();
                               }});
        }
        openers.push_back({QStringLiteral("monthly values"), [&app] {
                               app.showScreenByNumber(1);
                               app.dashboardScreen()->addNewRecordClickHandler(nullptr);
                               return app.dashboardScreen()->editKSRecordPopover();
                           }});
        return openers;
    }

    // Where a shown popover is and how its content lies in it.
    struct PopoverLook
    {
        QRect frame;
        QRect content;
        bool operator==(const PopoverLook &) const = default;
    };
    static PopoverLook lookOf(Popover *popover)
    {
        PopoverWindow *window = popover->popoverWindow();
        QWidget *content = popover->contentWidget();
        if (!window || !content)
            return {};
        return {window->geometry(), QRect(content->mapTo(window, QPoint(0, 0)), content->size())};
    }
    static std::string describe(const PopoverLook &look)
    {
        const auto text = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        return (text(look.frame) + QStringLiteral(" content ") + text(look.content)).toStdString();
    }

    // Locks and unlocks with `popover` open: nothing of the household is readable while locked,
    // and the popover comes back at its own size and place, its content inside its frame, with
    // the keyboard where it was.
    void expectLockedAndBackWhole(Popover *popover)
    {
        ASSERT_NE(popover, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([popover] { return popover->windowAlpha() == 1.0; }, 3000));
        QApplication::processEvents();
        const PopoverLook before = lookOf(popover);
        ASSERT_TRUE(QRect(QPoint(0, 0), before.frame.size()).contains(before.content))
            << describe(before);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);

        storePassword();
        m_delegate->lockButtonHandler(m_delegate->lockButton());
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_delegate->pwdWinDisplayed(); }, 3000));
        // Long enough for any fade a hidden anchor might have started.
        QTest::qWait(400);
        EXPECT_EQ(householdTextsReadable(), "");
        EXPECT_EQ(shownUnderHidden(), "");
        unlock();
        QTest::qWait(400);
        ASSERT_TRUE(popover->isShown());
        EXPECT_EQ(describe(lookOf(popover)), describe(before));
        EXPECT_EQ(QApplication::focusWidget(), focus);
        m_secrets.setSecret(Application::userAccountKey(), QString());
    }

    void unlock()
    {
        passwordField()->clear();
        QTest::keyClicks(passwordField(), QStringLiteral("pw"));
        QTest::keyClick(passwordField(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_delegate->pwdWinDisplayed(); }, 3000));
    }
};

} // namespace

TEST_F(LockPrivacyTest, TheLockHidesTheScreensTheEditorAndOtherWindowsAndGivesThemBack)
{
    Application &delegate = launchWithHousehold();
    ItemEditor *editor = nullptr;
    delegate.newItemCommand();
    editor = shownItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    typeText(editor->form()->categoryNameCtl(), unsavedName);
    // A window of its own, as a tool panel is.
    auto *own = new QWidget(delegate.window(), Qt::Tool);
    auto *label = new QLabel(ownWindowText, own);
    (new QVBoxLayout(own))->addWidget(label);
    own->show();
    delegate.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(delegate.window()));
    // Before the lock, the walk does find the household: it can see what it looks for.
    ASSERT_FALSE(householdTextsReadable().empty());
    editor->form()->categoryNameCtl()->setFocus(Qt::TabFocusReason);
    const QList<QWidget *> roundBefore = tabRound();

    storePassword();
    QTest::keyClick(editor->form()->categoryNameCtl(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));
    QApplication::processEvents();

    EXPECT_EQ(householdTextsReadable(), "");
    EXPECT_EQ(shownUnderHidden(), "");
    EXPECT_EQ(QApplication::focusWidget(), passwordField());
    EXPECT_EQ(tabStopsOutsideTheLock(), QStringList());
    EXPECT_EQ(shortcutsThatActed(), QStringList());
    EXPECT_TRUE(delegate.pwdWinDisplayed());

    unlock();
    ASSERT_EQ(shownItemEditor(delegate), editor);
    EXPECT_EQ(editor->form()->categoryNameCtl()->text(), unsavedName);
    EXPECT_TRUE(delegate.inventoryScreen()->editCategoryPopover()->isShown());
    EXPECT_TRUE(own->isVisible());
    // The keyboard is back where it was, in the editor's field, and Tab goes round as before.
    EXPECT_EQ(QApplication::focusWidget(), editor->form()->categoryNameCtl());
    EXPECT_EQ(tabRound(), roundBefore);
    EXPECT_TRUE(delegate.window()->windowContentView()->isVisible());
    delete own;
}

TEST_F(LockPrivacyTest, ALockedStartShowsNothingOfTheHousehold)
{
    addHousehold();
    ASSERT_EQ(store().saveData(false), std::nullopt);
    store().appData = std::make_shared<StoreRoot>();
    storePassword();
    Application &delegate = launch();
    delegate.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(delegate.window()));
    ASSERT_TRUE(delegate.pwdWinDisplayed());
    ASSERT_EQ(listOrEmpty(model().items).size(), 2);

    EXPECT_EQ(householdTextsReadable(), "");
    EXPECT_EQ(shownUnderHidden(), "");
    EXPECT_EQ(tabStopsOutsideTheLock(), QStringList());
    EXPECT_EQ(shortcutsThatActed(), QStringList());

    unlock();
    delegate.showScreenByNumber(2);
    QApplication::processEvents();
    EXPECT_FALSE(householdTextsReadable().empty());

}

TEST_F(LockPrivacyTest, TheSettingsUnderTheLockKeepTheirTypedText)
{
    Application &delegate = launch();
    addHousehold();
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    visitEveryScreen(delegate);
    delegate.showPreferences(nullptr);
    QApplication::processEvents();
    auto *settings = delegate.window()->findChild<SettingsPanel *>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isVisible());
    settings->cAName()->setFocus(Qt::TabFocusReason);
    settings->cAName()->selectAll();
    typeText(settings->cAName(), settingsText);
    ASSERT_FALSE(householdTextsReadable().empty());

    storePassword();
    QTest::keyClick(settings->cAName(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));
    QApplication::processEvents();
    EXPECT_EQ(householdTextsReadable(), "");
    EXPECT_EQ(shownUnderHidden(), "");
    EXPECT_EQ(tabStopsOutsideTheLock(), QStringList());

    unlock();
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->cAName()->text(), settingsText);
    EXPECT_EQ(QApplication::focusWidget(), settings->cAName());
}

TEST_F(LockPrivacyTest, ThePictureEditorOverTheWindowGoesWithTheLockAndComesBack)
{
    Application &delegate = launch();
    addHousehold();
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    visitEveryScreen(delegate);
    const auto document = store().insertNewInventoryDocument(pictureName, QString(), QString(),
                                                             QString(), QDateTime());
    document->path = DocumentFileScheme::copyPath(document->ID, "frame.png");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(document->path.toString()).path()));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(document->path.toString()));
    ImageEditor *editor = ImageEditor::editorFor(delegate.window());
    editor->setDocument(document);
    editor->presentOver(delegate.window());
    editor->showImage();
    ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->isVisible(); }, 3000));
    ASSERT_FALSE(householdTextsReadable().empty());

    storePassword();
    delegate.lockButtonHandler(delegate.lockButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));
    QApplication::processEvents();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(householdTextsReadable(), "");
    EXPECT_EQ(shownUnderHidden(), "");
    EXPECT_EQ(tabStopsOutsideTheLock(), QStringList());

    unlock();
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(LockPrivacyTest, TabGoesRoundTheWindowFromTheListAsBeforeTheLock)
{
    Application &delegate = launchWithHousehold();
    QWidget *list = delegate.inventoryScreen()->tableViewA();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), list);
    const QList<QWidget *> roundBefore = tabRound();
    ASSERT_FALSE(roundBefore.isEmpty());

    storePassword();
    QTest::keyClick(list, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));
    unlock();

    EXPECT_EQ(QApplication::focusWidget(), list);
    QStringList before, after;
    for (QWidget *w : roundBefore)
        before.append(QLatin1String(w->metaObject()->className()) + u' ' + w->objectName());
    for (QWidget *w : tabRound())
        after.append(QLatin1String(w->metaObject()->className()) + u' ' + w->objectName());
    EXPECT_EQ(after.join(u'\n').toStdString(), before.join(u'\n').toStdString());
}

// A reload while locked builds its new rows behind the lock, where the old ones were.
TEST_F(LockPrivacyTest, AReloadWhileLockedStaysBehindTheLock)
{
    Application &delegate = launchWithHousehold();
    storePassword();
    delegate.lockButtonHandler(delegate.lockButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));
    QApplication::processEvents();
    ASSERT_NE(store().insertNewItem(unsavedName, QString()), nullptr);
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    QApplication::processEvents();
    EXPECT_EQ(householdTextsReadable(), "");
    EXPECT_EQ(shownUnderHidden(), "");
    EXPECT_EQ(tabStopsOutsideTheLock(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), passwordField());
    unlock();
    EXPECT_TRUE(delegate.window()->windowContentView()->isVisible());
    EXPECT_FALSE(householdTextsReadable().empty());
}

// Editors closed before the lock (Cancel on each, unchanged) are gone with what they showed:
// nothing of theirs is left hidden in the window, where the cells of their lists would claim to
// be shown.
TEST_F(LockPrivacyTest, EditorsClosedBeforeTheLockLeaveNothingBehind)
{
    launchWithHousehold();
    for (const EditorOpener &opener : editorOpeners()) {
        SCOPED_TRACE(opener.name.toStdString());
        const QPointer<Popover> popover = opener.open();
        ASSERT_TRUE(popover && popover->isShown());
        QWidget *content = popover->contentWidget();
        QList<QWidget *> inside = content->findChildren<QWidget *>();
        inside.prepend(content);
        OpenEditor *editor = nullptr;
        for (QWidget *w : inside) {
            if (!editor)
                editor = dynamic_cast<OpenEditor *>(w);
        }
        ASSERT_NE(editor, nullptr);
        editor->discardChanges();
        EXPECT_TRUE(QTest::qWaitFor([&popover] { return popover.isNull(); }, 3000));
    }
    storePassword();
    m_delegate->lockButtonHandler(m_delegate->lockButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_delegate->pwdWinDisplayed(); }, 3000));
    QApplication::processEvents();
    EXPECT_EQ(householdTextsReadable(), "");
    EXPECT_EQ(shownUnderHidden(), "");
    unlock();
}

TEST_F(LockPrivacyTest, EachEditorOpenAtTheLockComesBackWhole)
{
    launchWithHousehold();
    for (const EditorOpener &opener : editorOpeners()) {
        SCOPED_TRACE(opener.name.toStdString());
        const QPointer<Popover> popover = opener.open();
        expectLockedAndBackWhole(popover);
        if (!popover)
            continue;
        QList<QWidget *> inside = popover->contentWidget()->findChildren<QWidget *>();
        inside.prepend(popover->contentWidget());
        for (QWidget *w : inside) {
            if (auto *editor = dynamic_cast<OpenEditor *>(w)) {
                editor->discardChanges();
                break;
            }
        }
        EXPECT_TRUE(QTest::qWaitFor([&popover] { return popover.isNull(); }, 3000));
    }
}

// The question whether to close the changed picture editor.
TEST_F(LockPrivacyTest, AQuestionOpenAtTheLockComesBackWhole)
{
    Application &delegate = launchWithHousehold();
    const auto document = store().insertNewInventoryDocument(pictureName, QString(), QString(),
                                                             QString(), QDateTime());
    document->path = DocumentFileScheme::copyPath(document->ID, "frame.png");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(document->path.toString()).path()));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(document->path.toString()));
    ImageEditor *editor = ImageEditor::editorFor(delegate.window());
    editor->setDocument(document);
    editor->presentOver(delegate.window());
    editor->showImage();
    ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->isVisible(); }, 3000));
    editor->rotateBtn()->click();
    editor->sliderCtl()->setValue(30);
    ASSERT_TRUE(editor->hasUnsavedChanges());
    editor->closeButtonHandler();
    expectLockedAndBackWhole(editor->askClosePopover());
}

// The borrower pick list over a new loan's editor.
TEST_F(LockPrivacyTest, APickListOpenAtTheLockComesBackWhole)
{
    Application &delegate = launchWithHousehold();
    store().insertNewContact(QStringLiteral("Ada"), QString());
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    QApplication::processEvents();
    delegate.showScreenByNumber(2);
    delegate.inventoryScreen()->tableViewA()->selectRow(0);
    RecordTab *loans = delegate.inventoryScreen()->mainInventoryTabView()->loanTabView();
    delegate.inventoryScreen()->mainInventoryTabView()->setCurrentWidget(loans);
    QApplication::processEvents();
    loans->addNewHandler(loans->addButton());
    ASSERT_TRUE(loans->editPopover() && loans->editPopover()->isShown());
    auto *editor = qobject_cast<LoanEditor *>(loans->editPopover()->contentWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectBorrower(editor->nameButton());
    expectLockedAndBackWhole(editor->selectContactPopover());
}
