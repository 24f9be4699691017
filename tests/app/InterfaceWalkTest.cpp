// Every screen, popover and panel of the running window, walked in German and in English at
// the window's first size, and in German, the longer language, at its narrowest: no English
// left in the German interface, no text cut short, no choice listed twice, no control a screen
// reader cannot name or meets as an empty panel, and a Tab round from the first control that
// reaches every control, stays inside a popover and comes back.
#include "AccessibilityWalker.h"
#include "InterfaceWalker.h"
#include "ScreenOpeners.h"
#include "ShellFixture.h"
#include "support/RecordingUrlOpener.h"

#include "app/InterfaceLanguage.h"
#include "model/Store.h"
#include "platform/gui/FileDialogs.h"
#include "widgets/Popover.h"

#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace {

// Cancels every file dialog, remembering its title.
struct TitleRecordingDialogs : FileDialogs
{
    QString getSaveFileName(QWidget *, const QString &title, const QString &,
                            const QString &) override
    {
        titles.append(title);
        return QString();
    }
    QString getOpenFileName(QWidget *, const QString &title, const QString &,
                            const QString &) override
    {
        titles.append(title);
        return QString();
    }
    QString getExistingDirectory(QWidget *, const QString &title, const QString &) override
    {
        titles.append(title);
        return QString();
    }
    QStringList titles;
};

// What one look at the window found, by the place it was found in.
struct Findings
{
    QStringList english;
    QStringList clipped;
    QStringList unnamed;
    QStringList panels;
    QStringList repeated;
    // Tab rounds that did not come back, left a popover, or passed controls by.
    QStringList tabbing;
    QStringList readingOrder;
};

struct WalkCase
{
    InterfaceLanguage::Language language;
    bool narrowest;
};

class InterfaceWalkTest : public ShellFixture,
                          public ::testing::WithParamInterface<WalkCase>
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        if (german()) {
            ASSERT_TRUE(m_language.install(InterfaceLanguage::Language::German));
        }
        FileDialogs::setCurrent(&m_dialogs);
        // A notice an earlier test left in the store was worded in that test's language.
        store().dismissDataFileNotice();
        m_app = &launch();
        // The window's first size, or its narrowest.
        QWidget *window = m_app->window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->resize(GetParam().narrowest ? window->minimumSizeHint().width() : 1200, 780);
        addOneOfEach();
        QApplication::processEvents();
    }

    // A record of each kind, so that the lists have a row to select and edit.
    void addOneOfEach()
    {
        const auto item = store().insertNewItem(QStringLiteral("Lamp"), QString());
        const QDateTime when(QDate(2030, 1, 2), QTime(10, 0));
        store().insertNewTag(QStringLiteral("Heirloom"), QString(), QStringLiteral("RED"));
        store().insertNewLocation(QStringLiteral("House"), QString(), QString());
        store().insertNewRoom(QStringLiteral("Kitchen"), QString());
        store().insertNewCollection(QStringLiteral("Lights"), QString());
        store().insertNewContact(QStringLiteral("Ada"), QString());
        store().insertNewPackingList(QStringLiteral("Move"), QString());
        store().insertNewEvent(QStringLiteral("Service"), QString(), when, item->ID);
        store().insertNewInsurance(item->ID);
        store().insertNewMonthlyValues();
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    }

    void TearDown() override
    {
        closePopovers();
        FileDialogs::setCurrent(nullptr);
        ShellFixture::TearDown();
        m_language.uninstall();
    }

    bool german() const { return GetParam().language == InterfaceLanguage::Language::German; }

    // The source text `shown` is, or a null string. The tag filters' first title reads the
    // same in every language.
    QString english(const QString &shown) const
    {
        if (shown.trimmed() == QLatin1String("- All Tags -"))
            return QString();
        return m_english.match(shown);
    }

    // The windows shown besides the main window: popovers, panels and messages.
    QList<QWidget *> otherWindows() const
    {
        QList<QWidget *> windows;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != m_app->window() && window->isVisible())
                windows.append(window);
        }
        // Popovers may be laid into the window itself.
        for (QWidget *popover : m_app->window()->findChildren<QWidget *>()) {
            if (popover->inherits("PopoverWindow") && popover->isVisible())
                windows.append(popover);
        }
        return windows;
    }

    void look(const QString &place, QWidget *root)
    {
        for (const auto &[text, widget] : InterfaceWalker::shownTexts(root)) {
            if (!german())
                break;
            const QString source = english(text);
            if (!source.isNull())
                m_found.english.append(place + QLatin1String(": ") +
                                       InterfaceWalker::describe(widget) + QLatin1String(" \"") +
                                       text + u'"');
        }
        for (const QString &clipped : InterfaceWalker::clippedTexts(root))
            m_found.clipped.append(place + QLatin1String(": ") + clipped);
        for (const QString &repeated : InterfaceWalker::repeatedChoices(root))
            m_found.repeated.append(place + QLatin1String(": ") + repeated);
        // Qt's own dialogs and menus name and order their controls themselves.
        if (QLatin1String(root->metaObject()->className()).startsWith(u'Q'))
            return;
        lookAtAccessibleObjects(place, root);
        lookAtTabRound(place, root);
    }

    void lookAtAccessibleObjects(const QString &place, QWidget *root)
    {
        // The window is walked under each popover: what it holds is told once.
        const auto once = [&](QStringList &found, const QString &what) {
            if (m_told.contains(what))
                return;
            m_told.insert(what);
            found.append(what + QLatin1String(" (at ") + place + u')');
        };
        AccessibilityWalker::walk(root, [&](QAccessibleInterface *object) {
            const QString name = object->text(QAccessible::Name).trimmed();
            const QString what = AccessibilityWalker::describe(object);
            if (AccessibilityWalker::isInteractive(object->role()) && name.isEmpty())
                once(m_found.unnamed, what);
            if (AccessibilityWalker::isUnnamedPanelOfControls(object))
                once(m_found.panels, what);
            if (german() && !english(name).isNull())
                once(m_found.english, what + QLatin1String(" named \"") + name + u'"');
        });
    }

    // A popover or panel is walked on its own; the window while nothing covers it.
    void lookAtTabRound(const QString &place, QWidget *root)
    {
        const bool window = root == m_app->window();
        if (window && !otherWindows().isEmpty())
            return;
        const QList<QWidget *> stops = AccessibilityWalker::tabStops(root);
        if (stops.isEmpty())
            return;
        // A menu or panel closed just before may have taken the window's activation along.
        if (!root->window()->isActiveWindow()) {
            root->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(root->window())) << place.toStdString();
        }
        QWidget *before = QApplication::focusWidget();
        const AccessibilityWalker::TabRound round =
            AccessibilityWalker::tabRound(root, stops.first(), int(stops.size()));
        const QString from = place + QLatin1String(": from ") + InterfaceWalker::describe(stops.first());
        if (round.order.isEmpty())
            m_found.tabbing.append(from + QLatin1String(" takes no focus"));
        else if (round.left)
            m_found.tabbing.append(from + QLatin1String(" Tab leaves to ") +
                                   InterfaceWalker::describe(round.left));
        else if (round.stuck)
            m_found.tabbing.append(from + QLatin1String(" Tab stays at ") +
                                   InterfaceWalker::describe(round.stuck));
        else if (round.circled)
            m_found.tabbing.append(from + QLatin1String(" Tab goes round without it from ") +
                                   InterfaceWalker::describe(round.circled));
        else if (!round.returned)
            m_found.tabbing.append(from + QLatin1String(" Tab does not come back; last at ") +
                                   InterfaceWalker::describe(round.order.last()));
        for (QWidget *stop : stops) {
            if (round.returned && !round.order.contains(stop))
                m_found.tabbing.append(from + QLatin1String(" Tab passes by ") +
                                       InterfaceWalker::describe(stop));
        }
        for (const QString &jump : AccessibilityWalker::readingOrderBreaks(round.order))
            m_found.readingOrder.append(place + QLatin1String(": ") + jump);
        if (before && before->isVisible())
            before->setFocus(Qt::OtherFocusReason);
    }

    // Looks at the window and at every other window shown now, then closes those.
    void lookAround(const QString &place)
    {
        QApplication::processEvents();
        look(place, m_app->window());
        for (QWidget *window : otherWindows()) {
            const QString inside = place + QLatin1String(" > ") + InterfaceWalker::describe(window);
            look(inside, window);
            // Each further tab of a popover's tab view.
            for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
                const int shown = tabs->currentIndex();
                for (int index = 0; index < tabs->count() && tabs->isVisible(); ++index) {
                    if (index == shown || !tabs->isTabEnabled(index))
                        continue;
                    tabs->setCurrentIndex(index);
                    look(inside + QLatin1String(" tab ") + QString::number(index), window);
                }
                tabs->setCurrentIndex(shown);
            }
        }
        closePopovers();
    }

    void closePopovers()
    {
        for (QWidget *window : otherWindows())
            window->hide();
        QApplication::processEvents();
    }

    // A menu or a modal dialog the click opens is looked at and closed, so that the click
    // returns.
    void clickLookingAtMenus(QAbstractButton *button, const QString &place)
    {
        const ScreenOpeners::ModalWatch watch([this, &place](QWidget *blocking) {
            look(place + QLatin1String(" > ") + InterfaceWalker::describe(blocking), blocking);
            blocking->close();
        });
        button->click();
    }

    void clickOpeners(QWidget *area, const QString &place)
    {
        for (QAbstractButton *button : ScreenOpeners::buttons(area)) {
            ScreenOpeners::selectFirstRows(area);
            if (!button->isVisible() || !button->isEnabled())
                continue;
            const QString opened = place + QLatin1String(" > ") + button->objectName();
            clickLookingAtMenus(button, opened);
            lookAround(opened);
        }
    }

    void walkEverything()
    {
        for (int number = 1; number <= MainWindow::SidebarButtonCount; ++number) {
            // Each tab of the screen too, with what its buttons open.
            for (const ScreenOpeners::Area &area : ScreenOpeners::areas(*m_app, number)) {
                QWidget *shown = ScreenOpeners::show(*m_app, area);
                if (!shown)
                    continue;
                if (area.tabView < 0)
                    ScreenOpeners::selectFirstRows(shown);
                lookAround(area.place);
                clickOpeners(shown, area.place);
            }
        }
        for (const auto &[name, command] : ScreenOpeners::commands()) {
            m_app->showScreenByNumber(1);
            (m_app->*command)(nullptr);
            // A panel's own buttons open what it asks for.
            for (QWidget *window : otherWindows()) {
                for (QAbstractButton *button : ScreenOpeners::buttons(window)) {
                    if (button->objectName().contains(QLatin1String("select"), Qt::CaseInsensitive))
                        button->click();
                }
            }
            lookAround(QLatin1String(name));
        }
        for (QMenu *menu : m_app->window()->menuBar()->findChildren<QMenu *>())
            look(QLatin1String("menu ") + menu->objectName(), menu);
        for (const QString &title : m_dialogs.titles) {
            if (german() && !english(title).isNull())
                m_found.english.append(QLatin1String("file dialog \"") + title + u'"');
        }
    }

    InterfaceLanguage m_language;
    TitleRecordingDialogs m_dialogs;
    RecordingUrlOpener m_opener;
    InterfaceWalker::EnglishTexts m_english;
    Application *m_app = nullptr;
    Findings m_found;
    QSet<QString> m_told;
};

} // namespace

TEST_P(InterfaceWalkTest, EveryScreenPopoverAndPanel)
{
    ASSERT_FALSE(m_english.isEmpty());
    walkEverything();
    m_found.unnamed.removeDuplicates();
    m_found.english.removeDuplicates();
    m_found.clipped.removeDuplicates();
    m_found.repeated.removeDuplicates();
    m_found.panels.removeDuplicates();
    m_found.tabbing.removeDuplicates();
    m_found.readingOrder.removeDuplicates();
    EXPECT_TRUE(m_found.unnamed.isEmpty()) << m_found.unnamed.join(u'\n').toStdString();
    EXPECT_TRUE(m_found.panels.isEmpty()) << m_found.panels.join(u'\n').toStdString();
    EXPECT_TRUE(m_found.tabbing.isEmpty()) << m_found.tabbing.join(u'\n').toStdString();
    EXPECT_TRUE(m_found.readingOrder.isEmpty()) << m_found.readingOrder.join(u'\n').toStdString();
    EXPECT_TRUE(m_found.english.isEmpty()) << m_found.english.join(u'\n').toStdString();
    EXPECT_TRUE(m_found.clipped.isEmpty()) << m_found.clipped.join(u'\n').toStdString();
    EXPECT_TRUE(m_found.repeated.isEmpty()) << m_found.repeated.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, InterfaceWalkTest,
    ::testing::Values(WalkCase{InterfaceLanguage::Language::German, false},
                      WalkCase{InterfaceLanguage::Language::English, false},
                      WalkCase{InterfaceLanguage::Language::German, true}),
    [](const auto &info) {
        return std::string(info.param.language == InterfaceLanguage::Language::German
                               ? "German"
                               : "English") +
               (info.param.narrowest ? "Narrowest" : "");
    });
