/*
 * Starts the application under changing conditions and checks what its window shows, when the data
 * is read and which notifications go out. The conditions are set before the start: a secret or a
 * failure in the keyring, a stored frame, or a damaged or read-only data file. Tests that need
 * only the finished start call launch(); those that must set something first or look in between
 * take makeDelegate() and call applicationWillFinishLaunching and then
 * applicationDidFinishLaunching themselves. The fixture's m_secrets, m_posted and m_delegate carry
 * state through a test, so tests with several starts clear or reset them in between.
 */
#include "ShellFixture.h"

#include "app/AppearancePalette.h"
#include "app/KeyringLockView.h"
#include "app/TitleBarView.h"
#include "dashboard/DashboardScreen.h"
#include "platform/DataFolder.h"
#include "platform/InstanceLock.h"
#include "platform/LeftoverSweep.h"
#include "platform/ReplacementJournal.h"
#include "platform/NotificationNames.h"
#include "platform/gui/KeychainSecretStore.h"
#include "platform/gui/PrivateBus.h"
#include "platform/gui/ProgressOverlay.h"
#include "support/EnvironmentGuard.h"
#include "support/HeldSecretStore.h"
#include "support/KeychainAnswer.h"
#include "widgets/ColorCatalog.h"
#include "widgets/DataSaver.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QDBusVirtualObject>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QTemporaryDir>
#include <QTimer>

using ApplicationLaunchTest = ShellFixture;

namespace {

// Gives nullopt when the password was stored, otherwise the error. The outer optional of answerOf
// is empty when no answer came, and value_or turns that into an error text, so silence cannot pass
// for success.
std::optional<QString> setPassword(const QString &password)
{
    return answerOf<std::optional<QString>>([&](QObject *context, auto done) {
               PasswordKeychain::setPassword(password, context, done);
           })
        .value_or(QStringLiteral("no answer"));
}

// Planted both in the current folder and in the reports folder, to see that a start removes
// neither set.
const char *const reportNames[] = {"ItemListReport.pdf", "ComprehensiveReport.pdf",
                                   "WarrantyReport.pdf"};

// Lists files and folders at every depth, hidden ones included. QDirIterator promises no order, so
// the list is sorted to let two snapshots be compared with ==.
QStringList filesUnder(const QString &path)
{
    QStringList files;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

} // namespace

// The plain start, with neither a password nor a stored frame: the shell and the first screen are
// there as soon as launch() returns.
TEST_F(ApplicationLaunchTest, FreshStartOpensUnlockedOnTheDashboard)
{
    Application &delegate = launch();
    MainWindow *window = delegate.window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowContentView()->isVisible());
    EXPECT_FALSE(delegate.usePasswords());
    EXPECT_FALSE(delegate.pwdWinDisplayed());
    EXPECT_TRUE(delegate.initializedAfterPwd());
    EXPECT_FALSE(delegate.dbInitialized());
    ASSERT_NE(delegate.dashboardScreen(), nullptr);
    EXPECT_EQ(delegate.currentView(), delegate.dashboardScreen());
    EXPECT_TRUE(delegate.dashboardScreen()->isVisible());
    // The plain content view stays first in the list of main views, but it is hidden while the
    // dashboard is the current one.
    EXPECT_FALSE(window->contentView()->isVisible());
    EXPECT_EQ(delegate.mainViews(),
              (QList<QWidget *>{window->contentView(), delegate.dashboardScreen()}));
    EXPECT_TRUE(delegate.sideBarBtn(1)->isChecked());
    EXPECT_EQ(postedCount("dataReFetched"), 1);
    EXPECT_TRUE(delegate.titleImageSet());
    EXPECT_NE(window->titleBarView()->findChild<QLabel *>(QStringLiteral("titleImage")), nullptr);
    for (TitleBarButton *button :
         {delegate.lockButton(), delegate.settingsButton(), delegate.infoABoutButton(),
          delegate.shareButton(), delegate.exportButton(), delegate.helpButton()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), window->titleBarView());
        EXPECT_EQ(button->size(), QSize(23, 23));
        // The object name in the message tells which button of the loop has no image.
        EXPECT_FALSE(button->shownImage().isNull()) << button->objectName().toStdString();
    }
    const UserDefaults &defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("NSInitialToolTipDelay")), 700);
    // Without a stored frame the window keeps the frame it was made with.
    EXPECT_EQ(window->size(), MainWindow().size());
}

// Here the secret is put straight into the store and was never set through PasswordKeychain. A
// start then treats an empty password and a failing keyring alike: no lock, and the dashboard
// opens.
TEST_F(ApplicationLaunchTest, EmptyOrUnreadablePasswordCountsAsNone)
{
    struct Case
    {
        const char *name;
        std::optional<QString> password;
        QString failure;
    };
    const Case cases[] = {
        {"empty password", QString(), QString()},
        {"keyring error", QStringLiteral("secret"), QStringLiteral("keyring locked")},
    };
    for (const Case &c : cases) {
        // The failure is lifted before the secret is stored and set again only afterwards, so the
        // second case has a real secret behind a keyring that reports an error.
        m_secrets.setFailure(QString());
        m_secrets.setSecret(Application::userAccountKey(), c.password.value_or(QString()));
        m_secrets.setFailure(c.failure);
        // The count below is for one start; without clearing, the second case would find 2 instead
        // of 1.
        m_posted.clear();
        Application &delegate = launch();
        EXPECT_FALSE(delegate.usePasswords()) << c.name;
        EXPECT_FALSE(delegate.pwdWinDisplayed()) << c.name;
        EXPECT_TRUE(delegate.initializedAfterPwd()) << c.name;
        EXPECT_EQ(delegate.currentView(), delegate.dashboardScreen()) << c.name;
        EXPECT_EQ(postedCount("dataReFetched"), 1) << c.name;
        delegate.applicationWillTerminate();
    }
}

// Follows the locked start through to the unlock: the data is loaded and the timer runs, but
// buttons, screens and main views are not made until initAfterPwdCompleted.
TEST_F(ApplicationLaunchTest, StoredPasswordLocksAndBuildsNothingUntilUnlocked)
{
    m_secrets.setSecret(Application::userAccountKey(), QStringLiteral("secret"));
    Application &delegate = launch();
    MainWindow *window = delegate.window();
    EXPECT_TRUE(delegate.usePasswords());
    EXPECT_TRUE(delegate.pwdWinDisplayed());
    EXPECT_FALSE(delegate.initializedAfterPwd());
    EXPECT_FALSE(window->windowContentView()->isVisible());
    // The view that hides the window while it is locked; it must exist before its visibility can
    // be asked.
    ASSERT_NE(window->coverView(), nullptr);
    EXPECT_TRUE(window->coverView()->isVisible());
    EXPECT_EQ(delegate.lockButton(), nullptr);
    EXPECT_EQ(delegate.dashboardScreen(), nullptr);
    EXPECT_EQ(delegate.currentView(), nullptr);
    EXPECT_TRUE(delegate.mainViews().isEmpty());
    // The lock shows the title image before the toolbar exists.
    EXPECT_TRUE(delegate.titleImageSet());
    // The data is in memory and the timer runs while the lock is shown.
    EXPECT_EQ(postedCount("dataReFetched"), 1);
    ASSERT_NE(delegate.repeatingTimer(), nullptr);
    EXPECT_TRUE(delegate.repeatingTimer()->isActive());

    // Calls what follows a correct password directly, without typing one into the lock.
    delegate.initAfterPwdCompleted();
    // One post came from loading the data behind the lock, the second from the unlock, which tells
    // the screens just built.
    EXPECT_EQ(postedCount("dataReFetched"), 2);
    EXPECT_TRUE(delegate.initializedAfterPwd());
    EXPECT_TRUE(window->windowContentView()->isVisible());
    EXPECT_EQ(delegate.currentView(), delegate.dashboardScreen());
    ASSERT_NE(delegate.lockButton(), nullptr);

    // Only the first correct password builds the window.
    TitleBarButton *lock = delegate.lockButton();
    // A second call must change nothing: the same button object remains and the count stays at 2.
    delegate.initAfterPwdCompleted();
    EXPECT_EQ(delegate.lockButton(), lock);
    EXPECT_EQ(postedCount("dataReFetched"), 2);
}

TEST_F(ApplicationLaunchTest, QuittingStoresTheFrameAndTheNextStartRestoresIt)
{
    {
        Application &delegate = launch();
        delegate.window()->setGeometry(QRect(30, 40, 1000, 700));
        delegate.applicationWillTerminate();
        EXPECT_EQ(delegate.repeatingTimer(), nullptr);
    }
    // The frame is stored as text, position first and then size: QRect(30, 40, 1000, 700) becomes
    // {{30, 40}, {1000, 700}}.
    EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("mcmain")),
              QStringLiteral("{{30, 40}, {1000, 700}}"));
    Application &next = makeDelegate();
    // Only the first of the two start steps is run, which shows that the frame is restored there,
    // before any data is loaded.
    next.applicationWillFinishLaunching();
    EXPECT_EQ(next.window()->geometry(), QRect(30, 40, 1000, 700));
}

// Storing the frame must not depend on the screens, which were never built in this start.
TEST_F(ApplicationLaunchTest, QuittingWhileLockedStillStoresTheFrame)
{
    m_secrets.setSecret(Application::userAccountKey(), QStringLiteral("secret"));
    Application &delegate = launch();
    delegate.window()->setGeometry(QRect(10, 20, 950, 650));
    delegate.applicationWillTerminate();
    EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("mcmain")),
              QStringLiteral("{{10, 20}, {950, 650}}"));
}

TEST_F(ApplicationLaunchTest, UnreadableFrameLeavesTheDefaultFrame)
{
    // The text has the right form but describes a window of no size, which must not be applied.
    UserDefaults::standard().setObject(QStringLiteral("mcmain"),
                                       QStringLiteral("{{0, 0}, {0, 0}}"));
    Application &delegate = makeDelegate();
    // Taken before the start step that would apply a stored frame, so it is the frame the window
    // was made with.
    const QRect made = delegate.window()->geometry();
    delegate.applicationWillFinishLaunching();
    EXPECT_EQ(delegate.window()->size(), made.size());
}

// Files that bear the names of reports may be the user's own, so a start must not clear them away,
// neither from the reports folder nor from wherever the program was started.
TEST_F(ApplicationLaunchTest, AStartLeavesTheUsersReportsAndCurrentFolderAlone)
{
    QTemporaryDir current;
    ASSERT_TRUE(current.isValid());
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it is changed only for this test and put
    // back at the end, before the temporary folder is deleted.
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    const QDir reports(DataFolder::documentsPath() + QStringLiteral("/reports"));
    ASSERT_TRUE(QDir().mkpath(reports.path()));
    for (const char *name : reportNames) {
        writeFile(QDir(current.path()).filePath(QLatin1String(name)), "mine");
        writeFile(reports.filePath(QLatin1String(name)), "my own report");
    }
    // Both snapshots are taken after the files are planted, so a planted file that the start
    // removed would be missing from the later list.
    const QStringList before = filesUnder(current.path());
    const QStringList mine = filesUnder(reports.path());

    launch();

    EXPECT_EQ(filesUnder(current.path()), before);
    EXPECT_EQ(filesUnder(reports.path()), mine);
    QDir::setCurrent(previous);
}

TEST_F(ApplicationLaunchTest, UnreadableDataFileIsReportedWithTheKeptPath)
{
    // Must be on disk before launch(), which reads the data file.
    writeFile(store().dataFilePath(), "{ this is not JSON");
    Application &delegate = launch();
    // The unreadable file is kept under a path of its own, and the message must name that path so
    // that the user can find it.
    const QString kept = store().keptUnreadableDataFile();
    ASSERT_FALSE(kept.isEmpty());
    ASSERT_TRUE(QFile::exists(kept));
    QMessageBox *message = delegate.dataFileMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    // The message shows paths with the separators of the platform, so the expected path is
    // converted the same way.
    EXPECT_TRUE(message->informativeText().contains(QDir::toNativeSeparators(kept)));
    message->close();
}

// What the start could not settle is told in the window once the data shows, whole, with the
// journal and the folder that keeps the files.
TEST_F(ApplicationLaunchTest, WhatTheStartLeftIsToldWithWhereItIs)
{
    // A journal of an earlier version, which the start does not carry out.
    const QString journal = QDir(DataFolder::documentsPath())
                                .filePath(QStringLiteral(".stowbook-kept-Ab12Cd.journal"));
    writeFile(journal, "stowbook replacement journal 1\ndata Stowbook.json -\nend\n");
    StartReport report;
    {
        // The sweep runs under the instance lock. The block ends the lock object before the
        // application is made.
        InstanceLock lock(DataFolder::documentsPath());
        ASSERT_EQ(lock.acquire({}, 0), InstanceLock::Outcome::Acquired);
        (void)LeftoverSweep::run(lock, store().dataFilePath(), &report);
    }
    ASSERT_EQ(report.notices.size(), 1);
    Application &delegate = makeDelegate();
    // The notices must be handed over before the start steps, which show them once the data is
    // there.
    delegate.setStartNotices(report.notices);
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    // The data is read after applicationDidFinishLaunching has returned, so the message can only
    // be waited for, here up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.startNoticeMessage() != nullptr; }, 10000));
    QMessageBox *message = delegate.startNoticeMessage();
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->informativeText().contains(QDir::toNativeSeparators(journal)));
    // The folder with the kept files has the path of the journal without the journal's suffix, so
    // both paths can be checked from the one name.
    EXPECT_TRUE(message->informativeText().contains(
        QDir::toNativeSeparators(journal.chopped(ReplacementJournal::suffix().size()))));
    // Telling is all the start does with this journal: it must still be there afterwards.
    EXPECT_TRUE(QFileInfo::exists(journal));
    message->close();
}

TEST_F(ApplicationLaunchTest, AReadOnlyDataFileIsToldAtStartAndEverySaveSaysSo)
{
    // Kept as bytes, to prove at the end that the refused save left the file exactly as it was.
    const QByteArray original = R"({"a_cat": [{"ID": "A", "name": "Lamp"}]})";
    writeFile(store().dataFilePath(), original);
    // Takes the write permission away before the start, which is when the application finds out
    // and tells it.
    ASSERT_TRUE(QFile::setPermissions(store().dataFilePath(), QFileDevice::ReadOwner));
    Application &delegate = launch();
    QMessageBox *message = delegate.readOnlyMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(
        message->informativeText().contains(QDir::toNativeSeparators(store().dataFilePath())));
    message->close();

    // The one way every screen saves (after deletes, bulk commands and acknowledgements too)
    // hands the refusal to the screen, which shows it.
    store().insertNewItem(QStringLiteral("Chair"), QString());
    // The outer optional says whether the callback has run, the inner one holds its error. A save
    // that succeeded would give an outer value with nothing inside, which the second ASSERT below
    // catches.
    std::optional<std::optional<QString>> answer;
    DataSaver::saveBehindOverlay(delegate.window(),
                                 [&](const std::optional<QString> &error) { answer = error; });
    // The save answers through its callback, so the event loop has to run until the answer is
    // there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
    ASSERT_TRUE(answer->has_value());
    EXPECT_TRUE((*answer)->contains(QStringLiteral("read-only"))) << (*answer)->toStdString();
    EXPECT_EQ(readFile(store().dataFilePath()), original);
    QFile::setPermissions(store().dataFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// While the lock is shown, not even the name of the damaged file is told; the message waits for
// the unlock and is there when initAfterPwdCompleted returns.
TEST_F(ApplicationLaunchTest, UnreadableDataFileIsReportedOnlyOnceUnlocked)
{
    writeFile(store().dataFilePath(), "[1, 2");
    m_secrets.setSecret(Application::userAccountKey(), QStringLiteral("secret"));
    Application &delegate = launch();
    EXPECT_EQ(delegate.dataFileMessage(), nullptr);
    delegate.initAfterPwdCompleted();
    ASSERT_NE(delegate.dataFileMessage(), nullptr);
    EXPECT_TRUE(delegate.dataFileMessage()->informativeText().contains(
        QDir::toNativeSeparators(store().keptUnreadableDataFile())));
    delegate.dataFileMessage()->close();
}

// Tells two silent keyrings apart by whether a password was ever set through PasswordKeychain:
// without one the start goes on, with one it locks and shows the reason.
TEST_F(ApplicationLaunchTest, SilentKeyringKeepsAHouseholdWithAPasswordLocked)
{
    // Without a lock ever set, a keyring that does not answer is nothing to tell.
    m_secrets.setFailure(QStringLiteral("No keyring is reachable"));
    EXPECT_EQ(launch().keyringLockView(), nullptr);
    // Ends the first application before the second start, which must find the password set in
    // between.
    m_delegate.reset();

    m_secrets.setFailure(QString());
    // Setting it through PasswordKeychain is the point. A secret put straight into the store
    // counts as no password when the keyring fails, as EmptyOrUnreadablePasswordCountsAsNone
    // shows; after this call the next start locks instead.
    ASSERT_EQ(setPassword(QStringLiteral("secret")), std::optional<QString>());
    m_secrets.setFailure(QStringLiteral("No keyring is reachable"));
    Application &delegate = launch();
    EXPECT_TRUE(delegate.usePasswords());
    EXPECT_FALSE(delegate.window()->windowContentView()->isVisible());
    EXPECT_EQ(delegate.dashboardScreen(), nullptr);
    KeyringLockView *lock = delegate.keyringLockView();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->isVisible());
    EXPECT_EQ(lock->reason(), "No keyring is reachable");

    // Asked again while it still fails: still locked, with its reason.
    m_secrets.setFailure(QStringLiteral("Still unreachable"));
    // The keyring of the fixture answers at once, so the new reason can be read right after the
    // click.
    QTest::mouseClick(lock->tryAgainButton(), Qt::LeftButton);
    EXPECT_EQ(lock->reason(), "Still unreachable");
    EXPECT_FALSE(delegate.window()->windowContentView()->isVisible());

    // Once it answers, the password decides.
    m_secrets.setFailure(QString());
    // The keyring lock gives way to the password lock and not to the data: the dashboard is still
    // not made.
    QTest::mouseClick(lock->tryAgainButton(), Qt::LeftButton);
    EXPECT_FALSE(lock->isVisible());
    EXPECT_TRUE(delegate.pwdWinDisplayed());
    EXPECT_EQ(delegate.dashboardScreen(), nullptr);
}

// Runs the late answer both ways. Until it comes, neither a lock nor a screen may show, since
// either could be wrong; then a stored secret brings the lock and a missing one opens the
// dashboard.
TEST_F(ApplicationLaunchTest, AKeyringThatAnswersLateDecidesTheLockThen)
{
    for (const bool stored : {true, false}) {
        // Declared before the scope object, so it is destroyed after it and the held store
        // outlives its time as the current one.
        HeldSecretStore keyring;
        const ScopedSecretStore scoped(keyring);
        if (stored)
            keyring.store.setSecret(Application::userAccountKey(), QStringLiteral("secret"));
        // The posts of the first pass would otherwise be added to the counts of the second.
        m_posted.clear();
        Application &delegate = launch();
        // The data is read meanwhile; nothing of it shows, neither lock nor screens.
        EXPECT_FALSE(delegate.lockDecided()) << stored;
        EXPECT_FALSE(delegate.window()->windowContentView()->isVisible()) << stored;
        EXPECT_FALSE(delegate.pwdWinDisplayed()) << stored;
        EXPECT_EQ(delegate.dashboardScreen(), nullptr) << stored;

        keyring.answer();
        keyring.answer();
        EXPECT_TRUE(delegate.lockDecided()) << stored;
        EXPECT_EQ(delegate.pwdWinDisplayed(), stored);
        EXPECT_EQ(delegate.usePasswords(), stored);
        EXPECT_EQ(delegate.window()->windowContentView()->isVisible(), !stored);
        EXPECT_EQ(delegate.dashboardScreen() != nullptr, !stored);
        EXPECT_EQ(delegate.currentView() != nullptr, !stored);
        // Loading the data posts once in both passes. Without a password the late decision also
        // opens the screens, which posts again, so 2; with one that second post waits for the
        // unlock.
        EXPECT_EQ(postedCount("dataReFetched"), stored ? 1 : 2) << stored;
        EXPECT_EQ(delegate.keyringLockView(), nullptr) << stored;
        delegate.applicationWillTerminate();
        // Destroys the application while the keyring of this pass still exists, since both locals
        // go at the end of the pass.
        m_delegate.reset();
    }
}

TEST_F(ApplicationLaunchTest, AKeyringThatNeverAnswersKeepsTheLockUntilItDoes)
{
    // Goes to the fixture's store, before the held one takes its place. It makes this a household
    // with a password, so that silence leads to the lock.
    ASSERT_EQ(setPassword(QStringLiteral("secret")), std::optional<QString>());
    HeldSecretStore keyring;
    const ScopedSecretStore scoped(keyring);
    // The secret the held keyring will give when it is let go at the end.
    keyring.store.setSecret(Application::userAccountKey(), QStringLiteral("secret"));
    Application &delegate = makeDelegate();
    // Shortens the wait for the keyring to 50 milliseconds. It must be set before the start steps,
    // which ask the keyring.
    delegate.setKeyringPatience(std::chrono::milliseconds(50));
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    // The end of the patience and the end of the reading come independently, so the test waits for
    // both.
    ASSERT_TRUE(QTest::qWaitFor(
        [&delegate] { return delegate.keyringLockView() && delegate.isDataLoaded(); }, 5000));
    EXPECT_TRUE(delegate.keyringLockView()->isVisible());
    EXPECT_TRUE(delegate.keyringLockView()->reason().startsWith("The keyring did not answer"));
    EXPECT_TRUE(delegate.usePasswords());
    EXPECT_FALSE(delegate.window()->windowContentView()->isVisible());
    EXPECT_EQ(delegate.dashboardScreen(), nullptr);

    // Its answer, late, brings the password lock; the data still does not show.
    keyring.answer();
    keyring.answer();
    // An answer after the patience has run out still counts: it takes the keyring lock away
    // without a click on its button.
    EXPECT_FALSE(delegate.keyringLockView()->isVisible());
    EXPECT_TRUE(delegate.pwdWinDisplayed());
    EXPECT_EQ(delegate.dashboardScreen(), nullptr);
}
TEST_F(ApplicationLaunchTest, AppearanceFollowsOnlyLightAndDark)
{
    // The palette belongs to the whole application, so it is kept here and put back at the end
    // together with the appearance.
    const QPalette original = QApplication::palette();
    ColorCatalog &colors = ColorCatalog::shared();
    Application &delegate = makeDelegate();
    struct Case
    {
        std::optional<int> value;
        ColorCatalog::Appearance expected;
    };
    colors.setAppearance(ColorCatalog::Appearance::System);
    // The order matters, because a stored value stays until the next case replaces it. The case
    // without a value must therefore come first, while the key is still absent.
    const Case cases[] = {
        {std::nullopt, ColorCatalog::Appearance::System},
        {0, ColorCatalog::Appearance::System},
        {2, ColorCatalog::Appearance::Dark},
        {3, ColorCatalog::Appearance::Dark},
        {1, ColorCatalog::Appearance::Light},
    };
    for (const Case &c : cases) {
        if (c.value)
            UserDefaults::standard().setObject(QStringLiteral("SelectedAppearance"), *c.value);
        // The setting is read again each time the application becomes active, so no new start is
        // needed for each case.
        delegate.applicationWillBecomeActive();
        EXPECT_EQ(colors.appearance(), c.expected) << c.value.value_or(-1);
        // Lightness runs from 0 to 255, and below 128 counts as dark. For 2 and 3 the window
        // colour must be dark; for the other cases it must be as dark or light as the palette the
        // test began with.
        EXPECT_EQ(QApplication::palette().color(QPalette::Window).lightness() < 128,
                  c.expected == ColorCatalog::Appearance::Dark
                      ? true
                      : original.color(QPalette::Window).lightness() < 128);
    }
    colors.setAppearance(ColorCatalog::Appearance::System);
    QApplication::setPalette(original);
}

// Counts reloads by their posts: the start gives 1, closing the importer adds none, and each of
// the two imports adds one, which makes 3.
TEST_F(ApplicationLaunchTest, ImporterNotificationsCloseTheirPopoverAndReload)
{
    Application &delegate = launch();
    const auto showPopover = [&delegate] {
        auto *popover = new Popover(new QLabel(QStringLiteral("panel")));
        // Without the animation the popover is shown at once, so the test can check it right after
        // the call.
        popover->setAnimates(false);
        popover->showRelativeToRect(delegate.exportButton()->rect(), delegate.exportButton(),
                                    BottomEdge);
        return popover;
    };
    delegate.setImportCSVPopover(showPopover());
    ASSERT_TRUE(delegate.importCSVPopover()->isShown());
    NotificationCenter::defaultCenter().post(Notifications::CSVImporterClose);
    EXPECT_EQ(delegate.importCSVPopover(), nullptr);
    EXPECT_EQ(postedCount("dataReFetched"), 1);

    delegate.setBulkImportPopover(showPopover());
    NotificationCenter::defaultCenter().post(Notifications::BULKImporterImport);
    EXPECT_EQ(delegate.bulkImportPopover(), nullptr);
    EXPECT_EQ(postedCount("dataReFetched"), 2);

    // Without a shown popover the import still reloads.
    NotificationCenter::defaultCenter().post(Notifications::CSVImporterImport);
    EXPECT_EQ(postedCount("dataReFetched"), 3);
}

TEST_F(ApplicationLaunchTest, AddNewRecordIsPosted)
{
    Application &delegate = makeDelegate();
    delegate.addNewKSRecord();
    // Comparing the whole list also proves that nothing else was posted, neither by making the
    // application nor by the call.
    EXPECT_EQ(m_posted, QStringList{QStringLiteral("AddNewRecord")});
}

// Paints of the window, counted while alive.
class PaintCounter : public QObject
{
public:
    // Qt drops an event filter when its object is destroyed, so the counter needs no cleanup of
    // its own.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        // False lets each event go on to the widget; true would swallow it and the window would
        // never paint.
        return false;
    }
};

// Checks the order of a start: the shell is painted, the reading begins, the screens exist, and
// only then the notification tells them to fill themselves.
TEST_F(ApplicationLaunchTest, TheShellPaintsFirstAndTheScreensFollowTheData)
{
    store().insertNewItem(QStringLiteral("Lamp"), QString());
    ASSERT_EQ(store().saveData(false), std::nullopt);
    // Replaces the data in memory after it was saved, so the lamp found at the end can only have
    // come from the file.
    store().appData = std::make_shared<StoreRoot>();

    Application &delegate = makeDelegate();
    PaintCounter paints(delegate.window());
    // Stays at -1 if the reading never reports its start, and becomes 0 if it starts before the
    // first paint; the check for more than 0 fails in both cases.
    int paintsWhenReadStarted = -1;
    QObject::connect(&delegate, &Application::dataLoadStarted,
                     [&] { paintsWhenReadStarted = paints.count; });
    // The screens fill themselves when told: they must exist by then.
    bool screensWhenTold = false;
    QObject owner;
    // Registered before the start steps, so that it hears the first post and can note whether the
    // dashboard existed at that moment.
    NotificationCenter::defaultCenter().addObserver(
        &owner, Notifications::dataReFetched,
        [&](const Notification &) { screensWhenTold = delegate.dashboardScreen() != nullptr; });
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();

    // The toolbar, the sidebar and the progress are there; nothing has touched the store.
    EXPECT_FALSE(delegate.isDataLoaded());
    EXPECT_NE(delegate.lockButton(), nullptr);
    EXPECT_NE(delegate.sideBarBtn(1), nullptr);
    ASSERT_NE(delegate.loadingOverlay(), nullptr);
    EXPECT_EQ(delegate.loadingOverlay()->text(), QStringLiteral("Loading ..."));
    EXPECT_NE(delegate.loadingOverlay()->progressBar(), nullptr);
    // The first screen is made while the file is read, the data not yet there.
    QWidget *const dashboard = delegate.dashboardScreen();
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(delegate.currentView(), dashboard);
    // The timer starts only once there is data.
    EXPECT_EQ(delegate.repeatingTimer(), nullptr);
    EXPECT_EQ(postedCount("dataReFetched"), 0);
    EXPECT_FALSE(model().items);

    // Runs the event loop until the data is loaded; up to here the test has not let it run.
    QTRY_VERIFY(delegate.isDataLoaded());
    EXPECT_GT(paintsWhenReadStarted, 0);
    EXPECT_TRUE(screensWhenTold);
    EXPECT_EQ(delegate.loadingOverlay(), nullptr);
    // The dashboard made before the data came is kept and filled, not replaced by a second one.
    EXPECT_EQ(delegate.currentView(), dashboard);
    EXPECT_EQ(delegate.dashboardScreen(), dashboard);
    EXPECT_EQ(delegate.mainViews().size(), 2);
    ASSERT_TRUE(model().items && model().items->size() == 1);
    EXPECT_EQ(model().items->first()->Name, QStringLiteral("Lamp"));
    ASSERT_NE(delegate.repeatingTimer(), nullptr);
    EXPECT_EQ(postedCount("dataReFetched"), 1);
}

// The unlock and the reading can finish in either order. Here the unlock comes first: the toolbar
// and the dashboard are made at once, under the progress, but the start counts as complete only
// when the data is there.
TEST_F(ApplicationLaunchTest, UnlockedBeforeTheDataIsReadTheFirstScreenWaitsForIt)
{
    m_secrets.setSecret(Application::userAccountKey(), QStringLiteral("secret"));
    Application &delegate = makeDelegate();
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    // The rest of the test has meaning only while the data is still unread.
    ASSERT_FALSE(delegate.isDataLoaded());
    delegate.initAfterPwdCompleted();
    EXPECT_NE(delegate.lockButton(), nullptr);
    EXPECT_NE(delegate.loadingOverlay(), nullptr);
    QWidget *const dashboard = delegate.dashboardScreen();
    ASSERT_NE(dashboard, nullptr);
    // Stays false after the unlock, because the data is the other half of what it waits for.
    EXPECT_FALSE(delegate.initializedAfterPwd());

    QTRY_VERIFY(delegate.isDataLoaded());
    EXPECT_TRUE(delegate.initializedAfterPwd());
    EXPECT_EQ(delegate.currentView(), dashboard);
    EXPECT_EQ(delegate.dashboardScreen(), dashboard);
    EXPECT_EQ(delegate.loadingOverlay(), nullptr);
}

namespace {

// Takes every call to any object of its connection and never answers it.
class SilentService : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override { return {}; }
    // True tells Qt that the call was taken care of, so no error reply is sent either and the
    // caller is left waiting until its own patience ends.
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override { return true; }
};

} // namespace

// The desktop's own keyring, unreachable two ways: a session without a message bus, and a
// keyring service that takes the question and never answers. A household with a password
// stays locked in both, and nothing of its data shows.
TEST_F(ApplicationLaunchTest, TheDesktopsKeyringUnreachableKeepsAHouseholdWithAPasswordLocked)
{
    // Stored in the fixture's keyring before the real one takes its place, so that the starts
    // below know there is a password.
    ASSERT_EQ(setPassword(QStringLiteral("secret")), std::optional<QString>());
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection keyringSide = bus.connect(QStringLiteral("silent keyring"));
    SilentService silent;
    // SubPath makes the one object answer for the root and every path below it, so no call can end
    // early with an unknown object.
    ASSERT_TRUE(
        keyringSide.registerVirtualObject(QStringLiteral("/"), &silent, QDBusConnection::SubPath));
    // The name under which desktop programs look for the Secret Service, so the question goes to
    // the silent object.
    ASSERT_TRUE(keyringSide.registerService(QStringLiteral("org.freedesktop.secrets")));

    const struct
    {
        const char *name;
        QString busAddress; // empty: none
        const char *reason;
    } cases[] = {
        {"no session bus", QString(), "No keyring is reachable"},
        {"a keyring that never answers", bus.address(), "The keyring did not answer"},
    };
    for (const auto &c : cases) {
        // D-Bus can find a session bus through its address, through a socket in the runtime folder
        // or by way of the X11 display. All three are guarded in each pass, so that the case
        // without a bus cannot reach the real desktop and nothing set here stays behind.
        const EnvironmentGuard address("DBUS_SESSION_BUS_ADDRESS");
        const EnvironmentGuard runtime("XDG_RUNTIME_DIR");
        const EnvironmentGuard display("DISPLAY");
        if (!c.busAddress.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", c.busAddress.toUtf8());
        // Made after the environment is set, since it has to look for its bus there.
        KeychainSecretStore keyring(QStringLiteral("Stowbook test"));
        const ScopedSecretStore scoped(keyring);
        Application &delegate = makeDelegate();
        delegate.setKeyringPatience(std::chrono::milliseconds(300));
        delegate.applicationWillFinishLaunching();
        delegate.applicationDidFinishLaunching();
        // Waits for the lock and for the data, so that the checks below show the data hidden
        // although it has been read.
        ASSERT_TRUE(QTest::qWaitFor(
            [&delegate] { return delegate.keyringLockView() && delegate.isDataLoaded(); }, 20000))
            << c.name;
        EXPECT_TRUE(delegate.keyringLockView()->isVisible()) << c.name;
        EXPECT_TRUE(delegate.keyringLockView()->reason().contains(c.reason))
            << c.name << ": " << delegate.keyringLockView()->reason().toStdString();
        EXPECT_FALSE(delegate.window()->windowContentView()->isVisible()) << c.name;
        EXPECT_EQ(delegate.dashboardScreen(), nullptr) << c.name;
        // Asked again, it still cannot answer: still locked.
        QTest::mouseClick(delegate.keyringLockView()->tryAgainButton(), Qt::LeftButton);
        // Twice the patience of 300 milliseconds, which gives the second question time to run out
        // as well.
        QTest::qWait(600);
        EXPECT_FALSE(delegate.window()->windowContentView()->isVisible()) << c.name;
        EXPECT_EQ(delegate.dashboardScreen(), nullptr) << c.name;
        delegate.applicationWillTerminate();
        // The application goes before the keyring and the guards of this pass, which are destroyed
        // at the end of the block.
        m_delegate.reset();
    }
}
