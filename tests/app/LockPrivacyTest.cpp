// While the window is locked, nothing of the household reaches a screen reader or the keyboard:
// not the screens, not the popovers over them, not the windows of their own.
#include "AccessibilityWalker.h"
#include "ScreenOpeners.h"
#include "ShellFixture.h"
#include "support/CancelledFileDialogs.h"
#include "support/RecordingUrlOpener.h"
#include "support/TypeText.h"

#include "app/ModalOverlay.h"
#include "app/PasswordPanel.h"
#include "app/SettingsPanel.h"
#include "items/InventoryScreen.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "items/ItemRecordTabs.h"
#include "media/DocumentFileScheme.h"
#include "media/ImageEditor.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "records/ClaimEditor.h"
#include "records/ClaimsTab.h"
#include "records/LoanEditor.h"
#include "records/LoansTab.h"
#include "records/RecordTab.h"
#include "widgets/BoxedTextField.h"
#include "widgets/OpenEditor.h"
#include "widgets/PasswordField.h"
#include "widgets/Popover.h"
#include "widgets/PopoverWindow.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"
#include "widgets/TokenField.h"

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
const QString contactName = QStringLiteral("Neighbour Ingrid");
const QString packingListName = QStringLiteral("Summer at the lake");
const QString eventName = QStringLiteral("Chain service");
const QString policyCompany = QStringLiteral("Harbour mutual");
const QString loanName = QStringLiteral("Lent for the race");
const QString journalName = QStringLiteral("New saddle fitted");

// Every name of the household and every text the tests type.
QStringList householdTexts()
{
    return {itemName,    itemDescription, otherItemName, locationName,  roomName,    collectionName,
            tagName,     documentName,    unsavedName,   ownWindowText, pictureName, settingsText,
            contactName, packingListName, eventName,     policyCompany, loanName,    journalName};
}

class LockPrivacyTest : public ShellFixture
{
protected:
    // Items in a location, room, collection, tag and packing list, so that the lists and the
    // filters' combos hold names, and a document the item editor lists. One item's warranty
    // and policy end soon, and it has an event, a loan to a contact and a journal entry, so
    // that the dashboard's lists and every record tab show it.
    static void addHousehold()
    {
        const auto location = store().insertNewLocation(locationName, QString(), QString());
        const auto room = store().insertNewRoom(roomName, QString());
        const auto collection = store().insertNewCollection(collectionName, QString());
        const auto tag = store().insertNewTag(tagName, QString(), QString());
        const auto packing = store().insertNewPackingList(packingListName, QString());
        const auto contact = store().insertNewContact(contactName, QString());
        for (const QString &name : {itemName, otherItemName}) {
            const auto item =
                store().insertNewItem(name, name == itemName ? itemDescription : QString());
            ASSERT_NE(item, nullptr);
            item->locationID = location->ID;
            item->roomID = room->ID;
            item->collectionID = collection->ID;
            item->tags = QStringList{tag->ID};
            packing->itemList = packing->itemList.value_or(QStringList()) << item->ID;
        }
        const auto item = listOrEmpty(model().items).first();
        const QDateTime now = QDateTime::currentDateTime();
        item->purchaseTS = now.addMonths(-1);
        item->warrantyTerm = 2;
        const auto policy = store().insertNewInsurance(item->ID);
        policy->company = policyCompany;
        policy->dateFrom = now.addMonths(-11);
        policy->dateTo = now.addDays(20);
        store().insertNewEvent(eventName, QString(), now.addDays(3), item->ID);
        const auto loan = store().insertNewLoan(loanName, QString(), now.addDays(-2), item->ID, 0);
        loan->loanedToID = contact->ID;
        store().insertNewJournalEntry(journalName, QString(), now.addDays(-5), item->ID, 12);
        store().insertNewMonthlyValues();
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

    // A picture of the road bicycle among its documents, so that the album shows a tile.
    static std::shared_ptr<ItemDocument> addPicture()
    {
        const auto document = store().insertNewInventoryDocument(pictureName, QString(), QString(),
                                                                 QString(), QDateTime());
        document->path = DocumentFileScheme::copyPath(document->ID, "frame.png");
        if (!listOrEmpty(model().items).isEmpty())
            document->itemID = listOrEmpty(model().items).first()->ID;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(document->path.toString()).path()));
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(document->path.toString()));
        return document;
    }

    // Locks with a password stored, as the lock button does; false when the lock never showed.
    [[nodiscard]] bool lock()
    {
        storePassword();
        m_delegate->lockButtonHandler(m_delegate->lockButton());
        return QTest::qWaitFor([this] { return m_delegate->pwdWinDisplayed(); }, 3000);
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
                         {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
                        const QString text = object->text(kind);
                        if (!text.isEmpty())
                            texts.append(text + QLatin1String("  at ") +
                                         AccessibilityWalker::describe(object));
                    }
                    if (hiddenAbove && shownUnderHidden)
                        shownUnderHidden->append(QString::number(object->role(), 16) + u' ' +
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
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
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

    // The claim editor's policy list over a new claim, shown whole, then closed by Escape.
    QPointer<Popover> policyListClosedByEscape()
    {
        Application &delegate = *m_delegate;
        delegate.showScreenByNumber(2);
        delegate.inventoryScreen()->tableViewA()->selectRow(0);
        RecordTab *claims = delegate.inventoryScreen()->mainInventoryTabView()->claimTabView();
        delegate.inventoryScreen()->mainInventoryTabView()->setCurrentWidget(claims);
        QApplication::processEvents();
        claims->addNewHandler(claims->addButton());
        auto *editor = claims->editPopover()
                           ? qobject_cast<ClaimEditor *>(claims->editPopover()->contentWidget())
                           : nullptr;
        if (!editor)
            return nullptr;
        editor->selectPolicyHandler();
        QPointer<Popover> policies = editor->selectPolicyPopover();
        if (!policies || !QTest::qWaitFor([&] { return policies->windowAlpha() == 1.0; }, 3000))
            return nullptr;
        QTest::keyClick(policies->popoverWindow(), Qt::Key_Escape);
        return policies;
    }

    void unlock()
    {
        passwordField()->clear();
        QTest::keyClicks(passwordField(), QStringLiteral("pw"));
        QTest::keyClick(passwordField(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_delegate->pwdWinDisplayed(); }, 3000));
    }
};

// One part of the walk: the buttons and menu entries of a screen of the sidebar and its tabs,
// or a share of them on a long screen; screen 0 stands for the application's commands.
struct WalkPart
{
    int screen;
    int part = 0;
    int parts = 1;
};

// The application's commands, then each screen of the sidebar; the item screen, the longest,
// in two halves, so that each part stays short.
std::vector<WalkPart> walkParts()
{
    std::vector<WalkPart> parts{{0}};
    for (int screen = 1; screen <= MainWindow::SidebarButtonCount; ++screen) {
        const int halves = screen == 2 ? 2 : 1;
        for (int part = 0; part < halves; ++part)
            parts.push_back({screen, part, halves});
    }
    return parts;
}

// Everything a person opens from the window, each opened and closed before the lock, and
// each open at the lock.
class LockWalkTest : public LockPrivacyTest, public ::testing::WithParamInterface<WalkPart>
{
protected:
    // What a person does to open something, named for a readable failure.
    struct Step
    {
        QString name;
        std::function<void()> open;
    };

    // What a step opened: the popovers and the windows of their own shown now, not before.
    struct Opened
    {
        QList<QPointer<Popover>> popovers;
        QList<QPointer<QWidget>> windows;
        bool isEmpty() const { return popovers.isEmpty() && windows.isEmpty(); }
    };

    void SetUp() override
    {
        LockPrivacyTest::SetUp();
        launchWithHousehold();
        addPicture();
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
        QApplication::processEvents();
    }

    // The screen's areas, with their command buttons and the entries of their lists' context
    // menus. A button or list is met once, in the most particular area that shows it: a tab's
    // before the screen's.
    std::vector<Step> screenSteps(int screen)
    {
        Application &app = *m_delegate;
        const QList<ScreenOpeners::Area> areas = ScreenOpeners::areas(app, screen);
        std::vector<std::vector<Step>> byArea(areas.size());
        QSet<QObject *> met;
        for (qsizetype at = areas.size() - 1; at >= 0; --at) {
            const ScreenOpeners::Area &area = areas.at(at);
            QWidget *shown = ScreenOpeners::show(app, area);
            if (!shown)
                continue;
            ScreenOpeners::selectFirstRows(shown);
            for (QAbstractButton *button : ScreenOpeners::buttons(shown)) {
                if (met.contains(button))
                    continue;
                met.insert(button);
                const QString name = !button->objectName().isEmpty() ? button->objectName()
                                     : !button->accessibleName().isEmpty()
                                         ? button->accessibleName()
                                         : button->toolTip();
                byArea[at].push_back({area.place + QLatin1String(" > ") + name,
                                      [&app, area, held = QPointer<QAbstractButton>(button)] {
                                          QWidget *shown = ScreenOpeners::show(app, area);
                                          if (!shown || !held)
                                              return;
                                          ScreenOpeners::selectFirstRows(shown);
                                          const ScreenOpeners::ModalWatch watch;
                                          if (held->isVisible() && held->isEnabled())
                                              held->click();
                                      }});
            }
            for (const ScreenOpeners::MenuSpot &spot : ScreenOpeners::menuSpots(shown)) {
                if (met.contains(spot.target))
                    continue;
                met.insert(spot.target);
                // A list's viewport is named by its list.
                const QWidget *list = qobject_cast<QAbstractItemView *>(spot.target->parentWidget())
                                          ? spot.target->parentWidget()
                                          : spot.target.data();
                const QString name = list->objectName().isEmpty()
                                         ? QLatin1String(list->metaObject()->className())
                                         : list->objectName();
                const QStringList entries = ScreenOpeners::openMenu(spot, -1);
                for (int entry = 0; entry < entries.size(); ++entry) {
                    byArea[at].push_back({area.place + QLatin1String(" > ") + name +
                                              QLatin1String(" menu > ") + entries.at(entry),
                                          [&app, area, spot, entry] {
                                              QWidget *shown = ScreenOpeners::show(app, area);
                                              if (!shown)
                                                  return;
                                              ScreenOpeners::selectFirstRows(shown);
                                              ScreenOpeners::openMenu(spot, entry);
                                          }});
                }
            }
        }
        std::vector<Step> steps;
        for (const std::vector<Step> &found : byArea)
            steps.insert(steps.end(), found.begin(), found.end());
        return steps;
    }

    std::vector<Step> commandSteps()
    {
        Application &app = *m_delegate;
        std::vector<Step> steps;
        for (const auto &[name, command] : ScreenOpeners::commands()) {
            steps.push_back({QLatin1String(name), [&app, command = command] {
                                 app.showScreenByNumber(1);
                                 const ScreenOpeners::ModalWatch watch;
                                 (app.*command)(nullptr);
                             }});
        }
        return steps;
    }

    // This part's share of its steps.
    std::vector<Step> steps()
    {
        const WalkPart part = GetParam();
        std::vector<Step> all = part.screen == 0 ? commandSteps() : screenSteps(part.screen);
        const size_t from = all.size() * part.part / part.parts;
        const size_t to = all.size() * (part.part + 1) / part.parts;
        return std::vector<Step>(all.begin() + from, all.begin() + to);
    }

    // Every popover the program holds, shown or not.
    QList<Popover *> popovers() const
    {
        QList<Popover *> all = m_delegate->findChildren<Popover *>();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (Popover *popover : top->findChildren<Popover *>()) {
                if (!all.contains(popover))
                    all.append(popover);
            }
        }
        return all;
    }

    // The windows of their own shown besides the main window and the lock's.
    QList<QWidget *> ownWindows() const
    {
        QList<QWidget *> windows;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != m_delegate->window() && top->isVisible() && top->windowType() != Qt::Popup &&
                top->windowType() != Qt::ToolTip)
                windows.append(top);
        }
        return windows;
    }

    Opened run(const Step &step)
    {
        QList<Popover *> shownBefore;
        for (Popover *popover : popovers()) {
            if (popover->isShown())
                shownBefore.append(popover);
        }
        const QList<QWidget *> windowsBefore = ownWindows();
        step.open();
        QApplication::processEvents();
        Opened opened;
        for (Popover *popover : popovers()) {
            if (popover->isShown() && !shownBefore.contains(popover))
                opened.popovers.append(popover);
        }
        for (QWidget *window : ownWindows()) {
            if (!windowsBefore.contains(window))
                opened.windows.append(window);
        }
        return opened;
    }

    static QList<OpenEditor *> editorsIn(QWidget *content)
    {
        QList<OpenEditor *> editors;
        QList<QWidget *> inside = content ? content->findChildren<QWidget *>() : QList<QWidget *>();
        inside.prepend(content);
        for (QWidget *w : std::as_const(inside)) {
            if (auto *editor = dynamic_cast<OpenEditor *>(w))
                editors.append(editor);
        }
        return editors;
    }

    // Closes what the step opened as a person does, by Escape; what Escape leaves open goes as
    // its own Cancel or a second press of its opener would. Waits until each close has run its
    // course and, unless told otherwise, until what the closes started has run too.
    void closeByEscape(const Opened &opened, bool waitForForgetting = true)
    {
        {
            const ScreenOpeners::ModalWatch watch;
            for (auto it = opened.popovers.crbegin(); it != opened.popovers.crend(); ++it) {
                Popover *popover = *it;
                if (!popover || !popover->isShown())
                    continue;
                QWidget *focus = QApplication::focusWidget();
                if (!focus || !popover->popoverWindow()->isAncestorOf(focus))
                    focus = popover->popoverWindow();
                QTest::keyClick(focus, Qt::Key_Escape);
                QApplication::processEvents();
                if (popover && popover->isShown() && !popover->isClosing()) {
                    const QList<OpenEditor *> editors = editorsIn(popover->contentWidget());
                    if (!editors.isEmpty())
                        editors.first()->discardChanges();
                    else
                        popover->closeOnRequest();
                }
            }
            for (const QPointer<QWidget> &window : opened.windows) {
                if (!window || !window->isVisible())
                    continue;
                QTest::keyClick(window, Qt::Key_Escape);
                if (window && window->isVisible())
                    window->close();
            }
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&opened] {
                return std::none_of(opened.popovers.cbegin(), opened.popovers.cend(),
                                    [](const QPointer<Popover> &p) {
                                        return p && (p->isShown() || p->isClosing());
                                    });
            },
            3000));
        // Whatever the closes started (a popover forgetting what it showed) has run.
        if (waitForForgetting)
            QTest::qWait(300);
    }

    // Locks, finds nothing of the household readable, and unlocks.
    void lockAndLookAt(const QString &step)
    {
        ASSERT_TRUE(lock());
        // Any fade a hidden anchor started has ended.
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                const QList<Popover *> all = popovers();
                return std::none_of(all.cbegin(), all.cend(),
                                    [](const Popover *p) { return p->isClosing(); });
            },
            3000));
        EXPECT_EQ(householdTextsReadable(), "") << step.toStdString();
        unlock();
        m_secrets.setSecret(Application::userAccountKey(), QString());
    }

    // What was opened, by its content and whoever holds it: a second route to the same
    // popover (a menu entry beside a button) shows nothing new.
    static QString kindOf(const Opened &opened)
    {
        QStringList kinds;
        for (const QPointer<Popover> &popover : opened.popovers) {
            if (!popover)
                continue;
            const QObject *content = popover->contentWidget();
            const QObject *holder = popover->parent();
            kinds.append(QLatin1String(content ? content->metaObject()->className() : "") + u'@' +
                         QLatin1String(holder ? holder->metaObject()->className() : "") + u' ' +
                         (holder ? holder->objectName() : QString()));
        }
        for (const QPointer<QWidget> &window : opened.windows) {
            if (window)
                kinds.append(QLatin1String(window->metaObject()->className()));
        }
        return kinds.join(u',');
    }

    // Closed before the lock: nothing of it is left to read.
    void expectClosedLeavesNothing(const QString &step, const Opened &opened)
    {
        closeByEscape(opened);
        lockAndLookAt(step + QLatin1String(" (closed)"));
    }

    // Open at the lock: hidden with it, and back as it was.
    void expectOpenComesBackWhole(const Step &step)
    {
        const Opened opened = run(step);
        if (opened.isEmpty())
            return;
        std::vector<std::pair<QPointer<Popover>, PopoverLook>> looks;
        for (const QPointer<Popover> &popover : opened.popovers) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !popover || popover->windowAlpha() == 1.0; }, 3000));
            if (!popover)
                continue;
            const PopoverLook look = lookOf(popover);
            EXPECT_TRUE(QRect(QPoint(0, 0), look.frame.size()).contains(look.content))
                << describe(look);
            looks.emplace_back(popover, look);
        }
        QWidget *focus = QApplication::focusWidget();
        lockAndLookAt(step.name + QLatin1String(" (open)"));
        for (const auto &[held, look] : looks) {
            const auto &popover = held;
            ASSERT_TRUE(QTest::qWaitFor(
                [&popover] { return popover && popover->windowAlpha() == 1.0; }, 1000));
            EXPECT_EQ(describe(lookOf(popover)), describe(look));
        }
        for (const QPointer<QWidget> &window : opened.windows)
            EXPECT_TRUE(window && window->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), focus);
        closeByEscape(opened, false);
    }

    CancelledFileDialogs m_dialogs;
    RecordingUrlOpener m_opener;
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

// An editor left open on another screen is held with that screen, hidden: the lock hides what
// it holds too, and after unlocking it waits hidden until its screen is shown again.
TEST_F(LockPrivacyTest, AnEditorHeldWithAnotherScreenStaysHeldThroughTheLock)
{
    Application &delegate = launchWithHousehold();
    delegate.newItemCommand();
    ItemEditor *editor = shownItemEditor(delegate);
    ASSERT_NE(editor, nullptr);
    typeText(editor->form()->categoryNameCtl(), unsavedName);
    const QPointer<Popover> popover = delegate.inventoryScreen()->editCategoryPopover();
    ASSERT_TRUE(popover);
    delegate.showScreenByNumber(3);
    QApplication::processEvents();
    ASSERT_FALSE(popover->popoverWindow()->isVisible());

    ASSERT_TRUE(lock());
    QApplication::processEvents();
    EXPECT_EQ(householdTextsReadable(), "");

    unlock();
    QApplication::processEvents();
    ASSERT_TRUE(popover);
    EXPECT_FALSE(popover->popoverWindow()->isVisible());
    delegate.showScreenByNumber(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover && popover->isShown(); }, 3000));
    EXPECT_EQ(shownItemEditor(delegate), editor);
    EXPECT_EQ(editor->form()->categoryNameCtl()->text(), unsavedName);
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
    const auto document = addPicture();
    ImageEditor *editor = ImageEditor::editorFor(delegate.window());
    editor->setDocument(document);
    editor->presentOver(delegate.window());
    editor->showImage();
    ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->isVisible(); }, 3000));
    ASSERT_FALSE(householdTextsReadable().empty());

    ASSERT_TRUE(lock());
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
    ASSERT_TRUE(lock());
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

// The question whether to close the changed picture editor.
TEST_F(LockPrivacyTest, AQuestionOpenAtTheLockComesBackWhole)
{
    Application &delegate = launchWithHousehold();
    const auto document = addPicture();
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

// Pick lists built for one opening and closed while what they were opened from stays open:
// the claim editor's policies, closed by Escape, and the item filter's tags, left by a switch
// to another screen. Neither is kept hidden with the names it listed.
TEST_F(LockPrivacyTest, APickListClosedBeforeTheLockLeavesNothingBehind)
{
    Application &delegate = launchWithHousehold();
    QPointer<Popover> policies = policyListClosedByEscape();
    ASSERT_TRUE(policies);
    EXPECT_TRUE(QTest::qWaitFor([&policies] { return policies.isNull(); }, 3000));
    const Popover *claim =
        delegate.inventoryScreen()->mainInventoryTabView()->claimTabView()->editPopover();
    ASSERT_TRUE(claim && claim->isShown());

    // The tags' field shows in the filter panel, opened as a person opens it.
    auto *filterSwitch =
        delegate.inventoryScreen()->findChild<QAbstractButton *>(QStringLiteral("filterOnOffbtn"));
    auto *tagsField = delegate.inventoryScreen()->findChild<TokenField *>();
    ASSERT_TRUE(filterSwitch && tagsField);
    filterSwitch->click();
    ASSERT_TRUE(QTest::qWaitFor([tagsField] { return tagsField->isVisible(); }, 3000));
    delegate.inventoryScreen()->didClickOnToken(tagsField);
    QPointer<Popover> tags = delegate.inventoryScreen()->selectionTagsPopover();
    ASSERT_TRUE(tags && tags->isShown());
    delegate.showScreenByNumber(3);
    EXPECT_TRUE(QTest::qWaitFor([&tags] { return tags.isNull(); }, 3000));

    ASSERT_TRUE(lock());
    QApplication::processEvents();
    EXPECT_EQ(householdTextsReadable(), "");
    unlock();
}

// A pick list closed by Escape and the lock pressed at once, before the closed list has gone:
// the names it listed are not readable while locked.
TEST_F(LockPrivacyTest, APickListClosedJustBeforeTheLockLeavesNothingReadable)
{
    launchWithHousehold();
    QPointer<Popover> policies = policyListClosedByEscape();
    ASSERT_TRUE(policies);
    ASSERT_TRUE(QTest::qWaitFor([&policies] { return !policies || !policies->isClosing(); }, 3000));

    ASSERT_TRUE(lock());
    QApplication::processEvents();
    EXPECT_EQ(householdTextsReadable(), "") << (policies ? "the closed list is still there" : "");
    unlock();
}

// The lock pressed while a closed pick list still fades out: after unlocking it stays closed,
// and goes.
TEST_F(LockPrivacyTest, APickListClosingAtTheLockStaysClosedAfterIt)
{
    Application &delegate = launchWithHousehold();
    QPointer<Popover> policies = policyListClosedByEscape();
    ASSERT_TRUE(policies && policies->isClosing());

    ASSERT_TRUE(lock());
    QTest::qWait(400);
    unlock();
    QTest::qWait(400);
    EXPECT_FALSE(policies && policies->isShown());
    EXPECT_TRUE(QTest::qWaitFor([&policies] { return policies.isNull(); }, 1000));
    Popover *claim =
        delegate.inventoryScreen()->mainInventoryTabView()->claimTabView()->editPopover();
    EXPECT_TRUE(claim && claim->isShown());
}

TEST_P(LockWalkTest, WhatEachOpenerShowsIsHiddenByTheLockOpenOrClosed)
{
    const std::vector<Step> all = steps();
    ASSERT_FALSE(all.empty());
    QSet<QString> checked;
    for (const Step &step : all) {
        SCOPED_TRACE(step.name.toStdString());
        const Opened opened = run(step);
        if (opened.isEmpty())
            continue;
        const QString kind = kindOf(opened);
        if (checked.contains(kind)) {
            closeByEscape(opened, false);
            continue;
        }
        checked.insert(kind);
        expectClosedLeavesNothing(step.name, opened);
        expectOpenComesBackWhole(step);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LockWalkTest, ::testing::ValuesIn(walkParts()),
                         [](const auto &info) {
                             const WalkPart part = info.param;
                             std::string name = part.screen == 0
                                                    ? std::string("Commands")
                                                    : "Screen" + std::to_string(part.screen);
                             if (part.parts > 1)
                                 name += "Part" + std::to_string(part.part + 1);
                             return name;
                         });
