// While the window is locked, nothing of the household reaches a screen reader or the keyboard:
// not the screens, not the popovers over them, not the windows of their own.
#include "ShellFixture.h"
#include "support/TypeText.h"

#include "app/ModalOverlay.h"
#include "app/PasswordPanel.h"
#include "items/InventoryScreen.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "media/DocumentFileScheme.h"
#include "media/ImageEditor.h"
#include "model/InventoryItem.h"
#include "widgets/PasswordField.h"
#include "widgets/TitleBarButton.h"
#include "widgets/Popover.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QShortcut>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString itemName = QStringLiteral("Road bicycle");
const QString itemDescription = QStringLiteral("Carbon frame, blue");
const QString unsavedName = QStringLiteral("Unsaved brass lamp");
const QString ownWindowText = QStringLiteral("Receipt of the road bicycle");
const QString pictureName = QStringLiteral("Bicycle frame number");

class LockPrivacyTest : public ShellFixture
{
protected:
    static void addHousehold()
    {
        const auto item = store().insertNewItem(itemName, itemDescription);
        ASSERT_NE(item, nullptr);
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

    // What a reader could say of every top-level window of the program: the texts of the
    // accessible objects that are shown, with all their ancestors.
    static QStringList readableTexts()
    {
        QStringList texts;
        const std::function<void(QAccessibleInterface *, int)> down =
            [&](QAccessibleInterface *object, int depth) {
                if (!object || !object->isValid() || depth > 80 || object->state().invisible)
                    return;
                for (const QAccessible::Text kind :
                     {QAccessible::Name, QAccessible::Value, QAccessible::Description})
                    texts.append(object->text(kind));
                for (int index = 0; index < object->childCount(); ++index)
                    down(object->child(index), depth + 1);
            };
        for (QWidget *top : QApplication::topLevelWidgets())
            down(QAccessible::queryAccessibleInterface(top), 0);
        return texts;
    }

    static QStringList householdTextsReadable()
    {
        QStringList found;
        for (const QString &text : readableTexts()) {
            for (const QString &secret :
                 {itemName, itemDescription, unsavedName, ownWindowText, pictureName}) {
                if (text.contains(secret))
                    found.append(text);
            }
        }
        return found;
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
    Application &delegate = launch();
    delegate.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(delegate.window()));
    addHousehold();
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    delegate.showScreenByNumber(2);
    QApplication::processEvents();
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
    ASSERT_FALSE(householdTextsReadable().isEmpty());

    storePassword();
    QTest::keyClick(editor->form()->categoryNameCtl(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));
    QApplication::processEvents();

    EXPECT_EQ(householdTextsReadable(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), passwordField());
    EXPECT_EQ(tabStopsOutsideTheLock(), QStringList());
    EXPECT_EQ(shortcutsThatActed(), QStringList());
    EXPECT_TRUE(delegate.pwdWinDisplayed());

    unlock();
    ASSERT_EQ(shownItemEditor(delegate), editor);
    EXPECT_EQ(editor->form()->categoryNameCtl()->text(), unsavedName);
    EXPECT_TRUE(delegate.inventoryScreen()->editCategoryPopover()->isShown());
    EXPECT_TRUE(own->isVisible());
    // The keyboard is back where it was, in the editor's field.
    EXPECT_EQ(QApplication::focusWidget(), editor->form()->categoryNameCtl());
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
    ASSERT_EQ(listOrEmpty(model().items).size(), 1);

    EXPECT_EQ(householdTextsReadable(), QStringList());
    EXPECT_EQ(tabStopsOutsideTheLock(), QStringList());
    EXPECT_EQ(shortcutsThatActed(), QStringList());

    unlock();
    delegate.showScreenByNumber(2);
    QApplication::processEvents();
    EXPECT_FALSE(householdTextsReadable().isEmpty());
}

TEST_F(LockPrivacyTest, ThePictureEditorOverTheWindowGoesWithTheLockAndComesBack)
{
    Application &delegate = launch();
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
    ASSERT_FALSE(householdTextsReadable().isEmpty());

    storePassword();
    delegate.lockButtonHandler(delegate.lockButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.pwdWinDisplayed(); }, 3000));
    QApplication::processEvents();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(householdTextsReadable(), QStringList());
    EXPECT_EQ(tabStopsOutsideTheLock(), QStringList());

    unlock();
    EXPECT_TRUE(editor->isVisible());
}
