// The panels of the toolbar: about, sharing and the issue report, help, settings, exchange
// rates and the log sheet, each in a popover at the button that asked for it.
#include "app/Application.h"

#include "app/AboutPanel.h"
#include "app/AskManualDownload.h"
#include "app/ExchangeRatePopover.h"
#include "app/IssueReport.h"
#include "app/MailtoLink.h"
#include "app/MainWindow.h"
#include "app/ModalOverlay.h"
#include "app/ProductInfo.h"
#include "app/SettingsPanel.h"
#include "app/SharePanel.h"
#include "app/SystemInformation.h"
#include "app/TitleBarView.h"
#include "app/UserManual.h"
#include "media/ImageScalingPanel.h"
#include "model/MonthlyValues.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/gui/UrlOpener.h"
#include "widgets/AlertPopover.h"
#include "widgets/ImageCatalog.h"
#include "widgets/LogSheetPanel.h"
#include "widgets/LogSheetText.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"
#include "widgets/UnsavedChangesQuestion.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>

// Opens a popover in its slot, or closes the one already showing there. Returns the new popover
// when one was opened, and null when the press closed one, was refused by an unsaved editor, or
// had no anchor. The slot is the caller's member, passed by reference, so each kind of panel has
// at most one popover in its slot.
Popover *Application::togglePopover(QPointer<Popover> &slot, QWidget *anchor, const QRect &rect,
                                    RectEdge edge, QWidget *(Application::*makeContent)(),
                                    const std::function<void(Popover *)> &willShow)
{
    if (slot && slot->isShown()) {
        // A second press closes it; an editor in it asks first when it holds changes.
        if (UnsavedChangesQuestion::mayCloseEditorIn(slot->contentWidget()))
            closePopover(slot);
        return nullptr;
    }
    // Checked after the closing branch, so a popover on screen can still be toggled away when its
    // button is gone.
    if (!anchor)
        return nullptr;
    // Here the slot can hold only a popover that is no longer shown. It is disposed of before the
    // slot is overwritten, because nothing in this method would refer to it afterwards.
    if (slot)
        slot->closeAndDeleteLater();
    // The content is built anew at each opening, so a panel keeps no widget state from the last
    // time.
    auto *popover = new Popover((this->*makeContent)(), this);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesOnOutsideClick);
    // The block has to be in place before showRelativeToRect(), which is the call it is meant to
    // precede.
    if (willShow)
        popover->setWillShowBlock(willShow);
    // Filled before showing, so code that runs during the show already finds the popover through
    // its member.
    slot = popover;
    popover->showRelativeToRect(rect, anchor, edge);
    return popover;
}

void Application::closePopover(QPointer<Popover> &slot)
{
    // A popover keeping a changed editor stays, and stays in its slot.
    if (slot && slot->closeAndDeleteLater())
        slot = nullptr;
}

// Gives a strip one pixel wide just past the button's right edge, in the button's own coordinates:
// a button of 40 by 30 yields x 40, y 0, width 1, height 30. Without a lock button it returns null
// and leaves rect untouched.
QWidget *Application::lockButtonEdgeAnchor(QRect &rect) const
{
    if (!m_lockButton)
        return nullptr;
    const QRect bounds = m_lockButton->rect();
    rect = QRect(bounds.x() + bounds.width(), bounds.y(), 1, bounds.height());
    return m_lockButton;
}

void Application::tellUser(QWidget *anchor, const QString &message)
{
    // Callers pass toolbar buttons that may be null; the message then hangs from the title bar
    // instead of being lost.
    if (!anchor)
        anchor = m_window->titleBarView();
    Popover *alert = simpleAlert();
    alert->setBehavior(ClosesOnOutsideClick);
    alert->showRelativeToRect(anchor->rect(), anchor, BottomEdge);
    if (auto *content = qobject_cast<AlertPopover *>(alert->contentWidget()))
        content->alertCtl()->setText(message);
}

// --- about ---

QWidget *Application::makeAboutContent()
{
    auto *about = new AboutPanel;
    connect(about, &AboutPanel::closeRequested, this, [this] { closeAboutSheet(); });
    return about;
}

// The menu calls this without a sender, and the popover then hangs from the toolbar's own button.
// The share, help and log handlers choose their anchor in the same way.
void Application::infoABoutButtonHandler(QObject *sender)
{
    QWidget *anchor = qobject_cast<QWidget *>(sender);
    if (!anchor)
        anchor = m_infoABoutButton;
    if (!anchor)
        return;
    togglePopover(m_aboutPopover, anchor, anchor->rect(), BottomEdge,
                  &Application::makeAboutContent);
}

// --- the image scaling bench ---

QWidget *Application::makeTestViewContent()
{
    return new ImageScalingPanel;
}

Popover *Application::testViewPopover() const
{
    return m_testViewPopover;
}

void Application::showTestView(QObject *sender)
{
    QWidget *anchor = qobject_cast<QWidget *>(sender);
    if (!anchor)
        anchor = m_window->titleBarView();
    togglePopover(m_testViewPopover, anchor, anchor->rect(), BottomEdge,
                  &Application::makeTestViewContent);
}

void Application::closeAboutSheet(QObject *)
{
    if (m_aboutPopover)
        m_aboutPopover->close();
}

// --- sharing and the issue report ---

QWidget *Application::makeShareContent()
{
    auto *picker = new SharePanel;
    connect(picker, &SharePanel::serviceChosen, this,
            [this](SharePanel::Service service) { performSharingService(service); });
    return picker;
}

void Application::shareButtonHandler(QObject *sender)
{
    QWidget *anchor = qobject_cast<QWidget *>(sender);
    if (!anchor)
        anchor = m_shareButton;
    if (!anchor)
        return;
    togglePopover(m_sharePopover, anchor, anchor->rect(), BottomEdge,
                  &Application::makeShareContent);
}

void Application::performSharingService(int service)
{
    // The picker goes first, since an error message below is anchored at the same share button.
    if (m_sharePopover)
        m_sharePopover->close();
    // Only the feature request uses this text, as it is addressed to support. Sharing by e-mail
    // has its own shorter message without the address.
    const QString noMail = tr("No e-mail program could be opened. Please write to %1.")
                               .arg(ProductInfo::supportAddress());
    switch (service) {
    case SharePanel::SendByEmail:
        if (!UrlOpener::current().openUrl(
                MailtoLink::url(QString(), QString(), ProductInfo::shareText()))) {
            tellUser(m_shareButton, tr("No e-mail program could be opened."));
        }
        break;
    case SharePanel::CopyToClipboard: {
        // Text and picture go into one clipboard entry, and the program pasted into takes the form
        // it can use. setMimeData() takes ownership of the object, so it must not be deleted here.
        auto *data = new QMimeData;
        data->setText(ProductInfo::shareText());
        data->setImageData(
            ImageCatalog::icon(QStringLiteral("ShareImage")).pixmap(QSize(256, 256)).toImage());
        QGuiApplication::clipboard()->setMimeData(data);
        break;
    }
    case SharePanel::ReportAnIssue:
        reportingAnIssue();
        break;
    case SharePanel::FeatureRequest:
        if (!UrlOpener::current().openUrl(
                IssueReport::featureRequestMailto(QApplication::applicationVersion()))) {
            tellUser(m_shareButton, noMail);
        }
        break;
    default:
        break;
    }
}

void Application::reportAnIssue(QObject *)
{
    reportingAnIssue();
}

// The menu entry, the share picker and reportAnIssue() all end here. The system details are
// gathered at each call, for the screen the window is on at that moment.
void Application::reportingAnIssue()
{
    const QUrl url = IssueReport::mailto(QApplication::applicationVersion(),
                                         SystemInformation::current(m_window->screen()));
    if (!UrlOpener::current().openUrl(url)) {
        tellUser(m_shareButton, tr("No e-mail program could be opened. Please write to %1.")
                                    .arg(ProductInfo::supportAddress()));
    }
}

// --- help ---

QWidget *Application::makeManualContent()
{
    auto *ask = new AskManualDownload;
    connect(ask, &AskManualDownload::closeRequested, this, [this] {
        // The member is read when the signal arrives, not when the panel is made, and may be null
        // by then.
        if (m_getManualPopover)
            m_getManualPopover->close();
    });
    return ask;
}

void Application::helpButtonHandler(QObject *sender)
{
    QWidget *anchor = qobject_cast<QWidget *>(sender);
    if (!anchor)
        anchor = m_helpButton;
    if (!anchor)
        return;
    togglePopover(m_getManualPopover, anchor, anchor->rect(), BottomEdge,
                  &Application::makeManualContent);
}

// Opens the guide at once, where helpButtonHandler() asks first. UserManual::open() returns a text
// only when it failed, and that text is shown as it is.
void Application::helpClick(QObject *)
{
    // There is no product page: the guide installed with the program takes its place.
    if (const std::optional<QString> failure = UserManual::open())
        tellUser(m_helpButton, *failure);
}

// --- settings and exchange rates ---

QWidget *Application::makeSettingsContent()
{
    auto *settings = new SettingsPanel;
    connect(settings, &SettingsPanel::closeRequested, this, [this] {
        if (m_settingsPopover)
            m_settingsPopover->close();
    });
    // The two lists open where the settings were, in place of them.
    connect(settings, &SettingsPanel::exchangeRatesRequested, this, [this] {
        if (leaveSettings())
            showExchangeRates(m_settingsButton);
    });
    connect(settings, &SettingsPanel::logRequested, this, [this] {
        if (leaveSettings())
            displayBackupLog(m_settingsButton);
    });
    return settings;
}

// Clears the way for another panel at the settings button. True means that the settings slot is
// empty and the caller may open its own popover; false means that the form stays. With no settings
// open it is simply true.
bool Application::leaveSettings()
{
    // Typed changes are settled by the question first; gone back, or still saving, the form
    // stays and nothing opens in its place.
    if (m_settingsPopover && !m_settingsPopover->closeAndDeleteOnRequest()) {
        // The pointer is tested again after the request, because the popover may have been
        // destroyed while the question was being settled.
        if (m_settingsPopover && m_settingsPopover->keepsChangedEditor())
            return false;
        // Discarded: the form closes itself; the popover goes with it.
        if (m_settingsPopover)
            m_settingsPopover->closeAndDeleteLater();
    }
    // Emptied by hand, since deletion comes later and the pointer would not clear itself until
    // then. The next showPreferences() then builds a new form.
    m_settingsPopover = nullptr;
    return true;
}

// Only a press on the settings button itself hangs the form from that button. Any other caller,
// such as the menu, which passes no sender, gets it at the lock button's right edge.
void Application::showPreferences(QObject *sender)
{
    if (m_modalOverlay && m_modalOverlay->isShown())
        return;
    QWidget *anchor = nullptr;
    QRect rect;
    if (sender && sender == m_settingsButton) {
        anchor = m_settingsButton;
        rect = anchor->rect();
    } else {
        anchor = lockButtonEdgeAnchor(rect);
    }
    // The block fills the form with setValues() before it appears. It finds the panel through the
    // popover, since the content is made inside togglePopover().
    togglePopover(m_settingsPopover, anchor, rect, BottomEdge, &Application::makeSettingsContent,
                  [](Popover *popover) {
                      if (auto *settings = qobject_cast<SettingsPanel *>(popover->contentWidget()))
                          settings->setValues();
                  });
}

QWidget *Application::makeExchangeRateContent()
{
    auto *rates = new ExchangeRatePopover;
    connect(rates, &ExchangeRatePopover::closeRequested, this, [this] {
        if (m_exchangeRatePopover)
            m_exchangeRatePopover->close();
    });
    return rates;
}

// The sender is ignored: the rates are anchored at the settings button whoever asks, and on its
// top edge, unlike the other panels here.
void Application::showExchangeRates(QObject *)
{
    if (m_modalOverlay && m_modalOverlay->isShown())
        return;
    if (!m_settingsButton)
        return;
    togglePopover(m_exchangeRatePopover, m_settingsButton, m_settingsButton->rect(), TopEdge,
                  &Application::makeExchangeRateContent);
}

// --- log sheet ---

QWidget *Application::makeLogContent()
{
    auto *log = new LogSheetPanel;
    // The log is read from the store while the panel is built, which happens at each opening, so
    // closing and reopening the sheet brings it up to date.
    log->showLog(LogSheetText::runs(Store::shared()));
    connect(log, &LogSheetPanel::closeRequested, this, [this] { closeCommLogSheet(); });
    return log;
}

void Application::displayBackupLog(QObject *sender)
{
    QWidget *anchor = qobject_cast<QWidget *>(sender);
    if (!anchor)
        anchor = m_settingsButton;
    if (!anchor)
        return;
    togglePopover(m_commLogPopover, anchor, anchor->rect(), BottomEdge,
                  &Application::makeLogContent);
}

void Application::closeCommLogSheet(QObject *)
{
    if (m_commLogPopover)
        m_commLogPopover->close();
}

// Acts only on a sheet that still exists; with no log popover there is nothing to clear.
void Application::clearCommLogSheet(QObject *)
{
    if (!m_commLogPopover)
        return;
    if (auto *log = qobject_cast<LogSheetPanel *>(m_commLogPopover->contentWidget()))
        log->clearCommLogSheet();
}

// --- value-record print hooks ---

void Application::printNotificationHandler(const Notification &notification)
{
    // The month is copied out now, because the notification is only borrowed for this call. The
    // zero timer prints after control is back in the event loop, outside the code that posted the
    // notification, and is dropped if the Application goes first.
    const int month = notification.object<int>();
    QTimer::singleShot(0, this, [this, month] { printTheSelectedReport(month); });
}

void Application::ksPrintPopupClosed(const Notification &)
{
    closePopover(m_printPopover);
}

// Finds the record that lies distance places from the given one in the stored order; a negative
// distance goes towards the front. With 12 records, index 3 and distance -1 give the record at 2,
// while index 0 with -1, or index 11 with 1, falls outside and gives null.
std::shared_ptr<MonthlyValues>
Application::getPreviousLog(const std::shared_ptr<MonthlyValues> &record, int distance)
{
    const auto &root = Store::shared().appData;
    if (!root || !record)
        return nullptr;
    const QList<std::shared_ptr<MonthlyValues>> &logs = listOrEmpty(root->monthlyValues);
    // Shared pointers compare by address, so an equal copy of a stored record is not found and
    // gives null.
    const qsizetype index = logs.indexOf(record);
    if (index < 0)
        return nullptr;
    const qsizetype wanted = index + distance;
    if (wanted < 0 || wanted >= logs.size())
        return nullptr;
    return logs.at(wanted);
}

// This getter and those below return null until a popover is put in the slot and again once it is
// deleted, as the slots are QPointers. A result that is not null may still be hidden, so test
// isShown() where that matters.
Popover *Application::aboutPopover() const
{
    return m_aboutPopover;
}

Popover *Application::sharePopover() const
{
    return m_sharePopover;
}

Popover *Application::getManualPopover() const
{
    return m_getManualPopover;
}

Popover *Application::settingsPopover() const
{
    return m_settingsPopover;
}

Popover *Application::exchangeRatePopover() const
{
    return m_exchangeRatePopover;
}

Popover *Application::commLogPopover() const
{
    return m_commLogPopover;
}

Popover *Application::printPopover() const
{
    return m_printPopover;
}

void Application::setPrintPopover(Popover *popover)
{
    keepPopover(m_printPopover, popover);
}
