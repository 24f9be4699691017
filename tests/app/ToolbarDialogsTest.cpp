/*
 * Drives the popovers of the title bar by clicking their buttons or calling the application's
 * handlers, then reads back the popover the application holds and casts its content to the
 * expected panel. Web links, guide pages and mails end up in a recording opener, whose accepts
 * flag lets a test play through both a successful and a refused opening. Closing takes time, so a
 * test keeps the popover's pointer from before and waits on it, while the application's own
 * pointer may already be null. The last test opens no popover and looks up records in the model's
 * monthly list.
 */
#include "ShellFixture.h"
#include "support/RecordingUrlOpener.h"

#include "app/AboutPanel.h"
#include "app/AskManualDownload.h"
#include "app/ExchangeRatePopover.h"
#include "app/ProductInfo.h"
#include "app/SettingsPanel.h"
#include "app/SharePanel.h"
#include "app/UserManual.h"
#include "model/MonthlyValues.h"
#include "widgets/AlertPopover.h"
#include "widgets/LinkLabel.h"
#include "widgets/LogSheetPanel.h"
#include "widgets/Popover.h"
#include "widgets/PopoverWindow.h"
#include "widgets/TitleBarButton.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QUrlQuery>

namespace {

class ToolbarDialogsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The window gets its size before any click, because the position checks compare popover
        // frames with half its width. The event pass lets the resize and the layout take effect
        // first.
        launch().window()->resize(1200, 800);
        QApplication::processEvents();
    }

    Application &app() { return *m_delegate; }

    // Gives null both for a missing popover and for content of another type, so a single ASSERT_NE
    // on the result covers both.
    template <typename T> T *content(Popover *popover)
    {
        return popover ? qobject_cast<T *>(popover->contentWidget()) : nullptr;
    }

    // Waits up to two seconds while events are processed. The pointer is read again and again, so
    // it must not be null and the popover must outlive the wait.
    static bool closes(Popover *popover)
    {
        return QTest::qWaitFor([popover] { return !popover->isShown(); }, 2000);
    }

    // The anchor's position in the main window, for comparing with the popover's frame.
    QRect inWindow(QWidget *widget, const QRect &rect) const
    {
        // mapTo() needs the main window to be an ancestor of the widget. Only the corner is
        // translated; the size carries over unchanged.
        return QRect(widget->mapTo(m_delegate->window(), rect.topLeft()), rect.size());
    }

    QString decoded(const QUrl &url, const QString &field) const
    {
        // The query is taken in its encoded form so that an escaped & or = inside a value does not
        // split it. The escapes are resolved only once the field has been picked out.
        const QUrlQuery query(url.query(QUrl::FullyEncoded));
        return query.queryItemValue(field, QUrl::FullyDecoded);
    }

    // gtest builds a new fixture for each test, so the record holds only the openings of the
    // running test and the size checks can count from zero.
    RecordingUrlOpener m_opener;
};

} // namespace

TEST_F(ToolbarDialogsTest, SettingsButtonTogglesAFreshForm)
{
    TitleBarButton *button = app().settingsButton();
    QTest::mouseClick(button, Qt::LeftButton);
    Popover *first = app().settingsPopover();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isShown());
    EXPECT_EQ(first->behavior(), 1u);
    auto *form = content<SettingsPanel>(first);
    ASSERT_NE(form, nullptr);
    // Below the button, which sits at the right of the title bar.
    const QRect frame = first->popoverWindow()->geometry();
    EXPECT_GE(frame.top(), inWindow(button, button->rect()).bottom());
    EXPECT_GT(frame.right(), app().window()->width() / 2);

    QTest::mouseClick(button, Qt::LeftButton);
    // The second click makes the application drop its pointer at once, while the window hides
    // later; hence the wait on the pointer kept from the first click.
    EXPECT_EQ(app().settingsPopover(), nullptr);
    EXPECT_TRUE(closes(first));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(app().settingsPopover(), nullptr);
    EXPECT_TRUE(app().settingsPopover()->isShown());
}

TEST_F(ToolbarDialogsTest, SettingsFromElsewhereOpenAtTheLockButtonsRightEdge)
{
    // Without a sender there is no clicked button to open at, so the lock button serves as the
    // anchor.
    app().showPreferences(nullptr);
    Popover *popover = app().settingsPopover();
    ASSERT_NE(popover, nullptr);
    const QRect lock = inWindow(app().lockButton(), app().lockButton()->rect());
    const QRect frame = popover->popoverWindow()->geometry();
    // The frame has to span the button's right edge. QRect::right() is left + width - 1, so a
    // button at 100 that is 30 wide has right() 129 and its edge at 130, which must lie between
    // the frame's left and right.
    EXPECT_LE(frame.left(), lock.right() + 1);
    EXPECT_GE(frame.right(), lock.right() + 1);
    EXPECT_GE(frame.top(), lock.bottom());
    EXPECT_LT(frame.left(), app().window()->width() / 2);
}

TEST_F(ToolbarDialogsTest, SettingsOpenTheExchangeRatesAndTheLogInTheirPlace)
{
    // Each list gets its own text, so the comparison below shows which list went under which
    // heading and in what order. The lines starting with "Error" and "=====" are there for the
    // format checks.
    store().lastSaveLog = {QStringLiteral("Saved 10 bytes to x\n")};
    store().lastOpenLog = {QStringLiteral("Open start\n"), QStringLiteral("Error: unreadable\n")};
    store().backupLogArray = {QStringLiteral("Backup done\n")};
    store().restoreLogArray = {QStringLiteral("===== restore =====\n")};

    QTest::mouseClick(app().settingsButton(), Qt::LeftButton);
    Popover *settings = app().settingsPopover();
    QTest::mouseClick(content<SettingsPanel>(settings)->exchangeRatesButton(), Qt::LeftButton);
    // The click inside the settings gives up their popover and opens the rates in the same step,
    // so both pointers can be checked without waiting.
    EXPECT_EQ(app().settingsPopover(), nullptr);
    Popover *rates = app().exchangeRatePopover();
    ASSERT_NE(rates, nullptr);
    EXPECT_TRUE(rates->isShown());
    auto *list = content<ExchangeRatePopover>(rates);
    ASSERT_NE(list, nullptr);
    // Its close button closes the list, not the window.
    QTest::mouseClick(list->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(closes(rates));
    EXPECT_TRUE(app().window()->isVisible());

    QTest::mouseClick(app().settingsButton(), Qt::LeftButton);
    QTest::mouseClick(content<SettingsPanel>(app().settingsPopover())->logButton(), Qt::LeftButton);
    Popover *logPopover = app().commLogPopover();
    ASSERT_NE(logPopover, nullptr);
    auto *log = content<LogSheetPanel>(logPopover);
    ASSERT_NE(log, nullptr);
    QTextDocument *text = log->commLogTextView()->document();
    EXPECT_EQ(text->toPlainText(),
              QStringLiteral("-------------- OPEN LOG ----------------\n"
                             "Open start\n"
                             "Error: unreadable\n"
                             "-------------- SAVE LOG ----------------\n"
                             "Saved 10 bytes to x\n"
                             "\n\n-------------- BACKUP/EXPORT LOG ----------------\n"
                             "Backup done\n"
                             "\n\n-------------- RESTORE LOG ----------------\n"
                             "===== restore =====\n"));
    // Returns the format of the first fragment in the first line with this start. When no line
    // matches, a default format comes back, which has no background brush either; the NoBrush
    // check therefore relies on the foreground check of the same line to prove that the line was
    // found.
    const auto formatOfLine = [text](const QString &start) {
        for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
            if (block.text().startsWith(start))
                return block.begin().fragment().charFormat();
        }
        return QTextCharFormat();
    };
    EXPECT_EQ(formatOfLine(QStringLiteral("Error")).background().color(), QColor(Qt::red));
    EXPECT_EQ(formatOfLine(QStringLiteral("Error")).foreground().color(), QColor(Qt::white));
    EXPECT_EQ(formatOfLine(QStringLiteral("=====")).background().color(), QColor(Qt::red));
    EXPECT_EQ(formatOfLine(QStringLiteral("Open start")).foreground().color(),
              QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(formatOfLine(QStringLiteral("Open start")).background().style(), Qt::NoBrush);

    QTest::mouseClick(log->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(text->isEmpty());
    // Clearing empties only the view. The stored lists keep their entries, which is what lets the
    // sheet be filled again later.
    EXPECT_EQ(store().lastOpenLog.size(), 2);
    QTest::mouseClick(log->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(closes(logPopover));
    // Shown again, the sheet is rebuilt from the lists.
    app().displayBackupLog(app().settingsButton());
    EXPECT_TRUE(content<LogSheetPanel>(app().commLogPopover())
                    ->commLogTextView()
                    ->toPlainText()
                    .contains(QStringLiteral("Backup done")));
}

TEST_F(ToolbarDialogsTest, AboutShowsTheVersionAndOpensTheUserGuide)
{
    QTest::mouseClick(app().infoABoutButton(), Qt::LeftButton);
    Popover *popover = app().aboutPopover();
    auto *about = content<AboutPanel>(popover);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->versionNumberTextCtl()->text(),
              QStringLiteral("Version ") + QApplication::applicationVersion());
    // No web address that does not exist: the link is the guide installed with the build.
    ASSERT_FALSE(UserManual::url().isEmpty());
    EXPECT_TRUE(about->linkField()->text().contains(QStringLiteral("Stowbook User Guide")));
    EXPECT_TRUE(about->linkField()->text().contains(UserManual::url().toString()));
    // Emitting the signal takes the place of a click on the link, so no position inside the
    // label's text has to be worked out.
    emit about->linkField()->linkActivated(UserManual::url().toString());
    EXPECT_EQ(m_opener.opened, QList<QUrl>{UserManual::url()});
    // Without a program for it, the guide's place is told.
    m_opener.accepts = false;
    emit about->linkField()->linkActivated(UserManual::url().toString());
    // The lookup runs after the emit has returned, so it works only with a box that does not block
    // its caller. The box is found by its object name below the panel's window.
    auto *box = about->window()->findChild<QMessageBox *>(QStringLiteral("warningBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("No program could be opened to show the "
                                                      "user guide.")));
    box->close();
    m_opener.accepts = true;
    QTest::mouseClick(about->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(closes(popover));
    // Closed by its own button, it is kept until the next click replaces it.
    EXPECT_EQ(app().aboutPopover(), popover);
    QTest::mouseClick(app().infoABoutButton(), Qt::LeftButton);
    EXPECT_NE(app().aboutPopover(), nullptr);
    EXPECT_TRUE(app().aboutPopover()->isShown());
}

TEST_F(ToolbarDialogsTest, IssueReportMailCarriesThisMachine)
{
    QTest::mouseClick(app().shareButton(), Qt::LeftButton);
    auto *picker = content<SharePanel>(app().sharePopover());
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->serviceButton(SharePanel::ReportAnIssue), Qt::LeftButton);
    // Must hold before first() is called, which is not allowed on an empty list.
    ASSERT_EQ(m_opener.opened.size(), 1);
    const QUrl mail = m_opener.opened.first();
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), ProductInfo::supportAddress());
    EXPECT_EQ(decoded(mail, QStringLiteral("subject")),
              QStringLiteral("Issue Report: Stowbook ") + QApplication::applicationVersion());
    const QString body = decoded(mail, QStringLiteral("body"));
    // Only the OS value is compared, since the test can ask Qt for the same name. For the kernel,
    // the memory and the screen just the label is looked for.
    for (const QString &part :
         {QStringLiteral("What I did:"), QStringLiteral("What happened:"),
          QStringLiteral("What I expected:"), QStringLiteral("Diagnostics:"),
          QStringLiteral("OS: ") + QSysInfo::prettyProductName(), QStringLiteral("Kernel: "),
          QStringLiteral("RAM: "), QStringLiteral("Screen: ")}) {
        EXPECT_TRUE(body.contains(part)) << part.toStdString();
    }
    EXPECT_TRUE(closes(app().sharePopover()));

    // Without a mail program the user learns where to write.
    m_opener.accepts = false;
    app().reportingAnIssue();
    Popover *alert = app().simpleAlert();
    EXPECT_TRUE(alert->isShown());
    EXPECT_TRUE(
        content<AlertPopover>(alert)->alertCtl()->text().contains(ProductInfo::supportAddress()));
}

TEST_F(ToolbarDialogsTest, SharingOffersMailCopyAndTheFeatureRequest)
{
    app().shareButtonHandler(app().shareButton());
    auto *picker = content<SharePanel>(app().sharePopover());
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->serviceButton(SharePanel::CopyToClipboard), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ProductInfo::shareText());

    // These calls go past the picker, so the record follows their order: the mail at 0, the
    // feature request at 1. The copy to the clipboard opens nothing, which is why the size is 2.
    app().performSharingService(SharePanel::SendByEmail);
    app().performSharingService(SharePanel::FeatureRequest);
    ASSERT_EQ(m_opener.opened.size(), 2);
    EXPECT_EQ(decoded(m_opener.opened.at(0), QStringLiteral("body")), ProductInfo::shareText());
    EXPECT_EQ(decoded(m_opener.opened.at(1), QStringLiteral("subject")),
              QStringLiteral("Pellwick Stowbook %1 for Linux - feature request")
                  .arg(QApplication::applicationVersion()));
}

TEST_F(ToolbarDialogsTest, HelpOffersTheManual)
{
    QTest::mouseClick(app().helpButton(), Qt::LeftButton);
    Popover *popover = app().getManualPopover();
    auto *ask = content<AskManualDownload>(popover);
    ASSERT_NE(ask, nullptr);
    // The refusal has to come first: it leaves the question open, so the same button can be
    // clicked again once the opener accepts, whereas an accepted opening closes the popover.
    m_opener.accepts = false;
    QTest::mouseClick(ask->yesButton(), Qt::LeftButton);
    // No browser: the address is shown and the question stays.
    EXPECT_TRUE(popover->isShown());
    const QString page = UserManual::path();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(ask->messageLabel()->text().contains(QDir::toNativeSeparators(page)));
    m_opener.accepts = true;
    QTest::mouseClick(ask->yesButton(), Qt::LeftButton);
    // The guide is opened where it lies, as the HTML page the build made of it.
    EXPECT_EQ(m_opener.opened.last(), QUrl::fromLocalFile(page));
    EXPECT_TRUE(QFileInfo(page).size() > 0);
    EXPECT_TRUE(closes(popover));

    app().helpClick();
    EXPECT_EQ(m_opener.opened.last(), QUrl::fromLocalFile(page));
}

TEST_F(ToolbarDialogsTest, PreviousLogCountsPlacesInTheMonthlyList)
{
    // The three records are built alike, so only their pointers tell them apart, and the lookup
    // has to find a record by identity.
    QList<std::shared_ptr<MonthlyValues>> logs;
    for (int i = 0; i < 3; ++i)
        logs.append(std::make_shared<MonthlyValues>());
    model().monthlyValues = logs;
    const struct
    {
        int record;
        int distance;
        int expected; // -1: none
    } cases[] = {{2, 1, -1}, {2, 0, 2}, {0, 1, 1}, {0, 2, 2}, {1, -1, 0}, {0, 3, -1}};
    // The expected index is record + distance as long as that lies within 0 to 2: {0, 2} gives 2
    // and {1, -1} gives 0, while {2, 1} and {0, 3} both reach 3, past the end, and give null.
    for (const auto &c : cases) {
        const auto found = Application::getPreviousLog(logs.at(c.record), c.distance);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : logs.at(c.expected))
            << c.record << "+" << c.distance;
    }
    // A record outside the list gives null even at distance 0, where a listed one would give
    // itself.
    EXPECT_EQ(Application::getPreviousLog(std::make_shared<MonthlyValues>(), 0), nullptr);
    // Now there is no list at all, which must also end in null. The record passed in stays alive
    // because logs still holds it.
    model().monthlyValues.reset();
    EXPECT_EQ(Application::getPreviousLog(logs.first(), 0), nullptr);
}
