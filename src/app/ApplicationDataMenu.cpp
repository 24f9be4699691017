// The data menu of the toolbar's data button: backup, restore, merge, delete all and the item
// exports and imports, each ending with a message at the data button.
#include "app/Application.h"

#include "app/DeleteAllData.h"
#include "app/MainWindow.h"
#include "app/SidebarView.h"
#include "exchange/ArchiveExchange.h"
#include "exchange/AskDeleteAllData.h"
#include "exchange/AskImportNewData.h"
#include "exchange/BulkImportPanel.h"
#include "exchange/CSVImportPanel.h"
#include "exchange/CSVItemExport.h"
#include "exchange/ExportInventoryItems.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "platform/gui/FileDialogs.h"
#include "widgets/AlertPopover.h"
#include "widgets/DialogFocusReturn.h"
#include "widgets/FileListMessage.h"
#include "widgets/Popover.h"
#include "widgets/TabOrder.h"
#include "widgets/TitleBarButton.h"
#include "widgets/UnsavedChangesQuestion.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <exception>

namespace {

// Written only when a backup path is chosen; the JSON and CSV exports leave it alone.
const QString exportPathKey = QStringLiteral("exportPath");

// Longer messages are cut to this many characters.
constexpr qsizetype MessageLength = 87;

} // namespace

// Fills the menu from a table, top to bottom, so the order of the rows is the order on screen. It
// needs m_window to exist, and running it twice on the same menu would add the whole set again.
void Application::setupDataMenu()
{
    struct DataMenuEntry
    {
        // Null for a separator.
        const char *title;
        // A pointer to a member function that takes the sender as a QObject. Commands that open no
        // popover ignore that argument.
        Action action;
        // Where the shell keeps the item, for commands that ask which control sent them.
        QPointer<QAction> Application::*item;
    };
    // A command of the data menu is one line here.
    const DataMenuEntry entries[] = {
        {QT_TR_NOOP("Back Up All Data…"), &Application::backupClick, nullptr},
        {QT_TR_NOOP("Restore All Data…"), &Application::restoreClick,
         &Application::m_restoreFromFileMenuItem},
        {QT_TR_NOOP("Merge Records from a Backup…"), &Application::importClick,
         &Application::m_importFromFileFileMenuItem},
        {QT_TR_NOOP("Delete All Data…"), &Application::deleteAllDataClick,
         &Application::m_deleteAllMenuItem},
        {nullptr, nullptr, nullptr},
        {QT_TR_NOOP("Export Items as JSON…"), &Application::exportToJSON, nullptr},
        {QT_TR_NOOP("Export Items as CSV…"), &Application::exportToCSV, nullptr},
        {QT_TR_NOOP("Import Items from CSV…"), &Application::importFromCSV,
         &Application::m_importCSVMenuItem},
        {QT_TR_NOOP("Import Photos from a Folder…"), &Application::bulkImageImport,
         &Application::m_bulkImportMenuItem},
    };
    QMenu *menu = m_window->backupMenu();
    for (const DataMenuEntry &entry : entries) {
        if (!entry.title) {
            menu->addSeparator();
            continue;
        }
        // QT_TR_NOOP only marks the text for translation; the lookup happens here, so a title has
        // the language in force when the menu is built.
        QAction *action = menu->addAction(tr(entry.title));
        // The handler is copied into the lambda because the table is gone once this method
        // returns. The action passes itself as sender, which is what dataCommandAnchor later
        // compares with the stored item.
        connect(action, &QAction::triggered, this,
                [this, action, handler = entry.action] { (this->*handler)(action); });
        // A null member pointer means no one asks for this item, so there is no field to fill.
        if (entry.item)
            this->*entry.item = action;
    }
}

// This getter and the three after it return null until setupDataMenu has run, and again once the
// action is destroyed, since the fields are QPointers.
QAction *Application::restoreFromFileMenuItem() const
{
    return m_restoreFromFileMenuItem;
}

QAction *Application::importFromFileFileMenuItem() const
{
    return m_importFromFileFileMenuItem;
}

QAction *Application::importCSVMenuItem() const
{
    return m_importCSVMenuItem;
}

QAction *Application::deleteAllMenuItem() const
{
    return m_deleteAllMenuItem;
}

// --- the message ---

void Application::exportImportErrorMessage(const QString &message, const QStringList &files)
{
    // Two forms of message start here. With file names the whole text goes to a dialog of its own;
    // without them it goes on to the popover at the data button and may be cut.
    if (!files.isEmpty()) {
        // Cut, it would leave out the very names the user needs to find the files.
        if (m_fileListMessage)
            m_fileListMessage->close();
        // A popover still open from an earlier command would stand beside the list, so it goes
        // first.
        if (Popover *alert = m_simpleAlert; alert && alert->isShown())
            alert->close();
        // Without a window to hold the dialog, the text and the names, one to a line, go to the
        // log.
        if (!m_window) {
            qWarning().noquote() << message << files.join(QLatin1Char('\n'));
            return;
        }
        m_fileListMessage = FileListMessage::open(m_window.get(), message, files);
        // Closed, it gives the keyboard back to the screen shown.
        connect(m_fileListMessage, &QDialog::finished, this, [this] {
            // The dialog can finish while the window is being taken down, and
            // keyboardToCurrentScreen uses m_window without a check of its own.
            if (m_window)
                keyboardToCurrentScreen();
        });
        return;
    }
    // The cut applies to the finished text, translated and with its arguments filled in: of 100
    // characters the last 13 are dropped, while 87 or fewer stay whole.
    const QString text = message.size() > MessageLength ? message.left(MessageLength) : message;
    Popover *alert = simpleAlert();
    if (alert->isShown()) {
        alert->close();
        return;
    }
    // The popover needs the button as its anchor; without one the message is only logged.
    if (!m_exportButton) {
        qWarning().noquote() << text;
        return;
    }
    alert->setBehavior(ClosesOnOutsideClick);
    alert->showRelativeToRect(m_exportButton->rect(), m_exportButton, TopEdge);
    if (auto *content = qobject_cast<AlertPopover *>(alert->contentWidget()))
        content->alertCtl()->setText(text);
}

FileListMessage *Application::fileListMessage() const
{
    return m_fileListMessage;
}

// --- the overlay of backup, restore and merge ---

void Application::beginOverlayWork()
{
    // Set only after a file was chosen, so a cancelled file dialog leaves nothing to undo. Each
    // call is matched by tearDownOverlayWork in the callback of the background work.
    m_overlayWindow = m_window.get();
}

// Backup passes false because it changes no records; restore and merge pass true, so that the
// screens are told to fetch again.
void Application::tearDownOverlayWork(bool reload)
{
    m_overlayWindow = nullptr;
    m_window->raise();
    // The keyboard comes back once, after the work and its reload, whenever the file dialog
    // before them closed.
    if (!reload) {
        keyboardToCurrentScreen();
        return;
    }
    // The zero delay lets the current event finish first. The notification goes out before the
    // keyboard returns, because the widget to focus is looked up in the current view. With this as
    // context, the call is dropped if the Application is destroyed meanwhile.
    QTimer::singleShot(0, this, [this] {
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
        keyboardToCurrentScreen();
    });
}

// Asks in turn who has a claim on the keyboard: the lock, an open file list, another modal dialog,
// and last the main window. The first one found ends the search, so the order of the checks is the
// order of precedence.
void Application::keyboardToCurrentScreen()
{
    // The lock keeps the keyboard for itself.
    if (m_pwdWinDisplayed)
        return;
    // So does a message that names files, over the window brought to the front after the
    // command's overlay.
    if (m_fileListMessage && m_fileListMessage->isVisible()) {
        m_fileListMessage->raise();
        DialogFocusReturn::bringBack(m_fileListMessage);
        return;
    }
    // A question asked meanwhile keeps it too.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_window.get())
        return;
    // The window comes first, then a widget in it: the home of the current view, or the sidebar's
    // if the view has none. With neither, focus stays as bringBack left it.
    DialogFocusReturn::bringBack(m_window.get());
    if (QWidget *home = TabOrder::home(m_currentView))
        home->setFocus(Qt::OtherFocusReason);
    else if (QWidget *sidebar = TabOrder::home(m_window->sidebarView()))
        sidebar->setFocus(Qt::OtherFocusReason);
}

// --- backup ---

QString Application::backupFileName(const QDate &day)
{
    // Day and month are not padded: 5 March 2024 gives stowBookBackup_5_3_2024.zip. A second
    // backup on the same day is offered the same name.
    return QStringLiteral("stowBookBackup_%1_%2_%3.zip")
        .arg(day.day())
        .arg(day.month())
        .arg(day.year());
}

void Application::backupClick(QObject *)
{
    // The remembered path presets nothing: the panel starts where it last was.
    const QString path = FileDialogs::current().getSaveFileName(
        m_window.get(), tr("Backup all records to a file"),
        backupFileName(Clock::current().now().date()), QString());
    if (path.isEmpty())
        return;
    UserDefaults &defaults = UserDefaults::standard();
    // Stored before the work starts, so the path is remembered even if the backup then fails.
    defaults.setObject(exportPathKey, path);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session

    beginOverlayWork();
    Store &store = Store::shared();
    // The log covers one backup. It is cleared only now, after the file dialog, so cancelling
    // keeps the log of the previous run.
    store.clearBackupLog();
    store.appendBackupLog(QStringLiteral("Backup start\n\n"));
    store.appendBackupLog(QStringLiteral("File: %1\n").arg(path));
    // The work runs in the background and may end after the Application is gone; the QPointer then
    // reads null, where a captured this would dangle.
    QPointer<Application> self(this);
    ArchiveExchange(store).backupInBackground(
        m_window.get(), tr("Saving ..."), path,
        [self, store = &store](const std::optional<QString> &error, const QString &leftOut,
                               const QStringList &files) {
            // Logged before the check of self, so the failure reaches the backup log even when no
            // Application is left to show it.
            if (error)
                store->appendBackupLog(QStringLiteral("Exception: %1\n").arg(*error));
            // An error takes precedence over the note on what was left out, and that note over the
            // plain success text.
            if (!self)
                return;
            // Never "successfully" over a file that is not in the archive.
            self->exportImportErrorMessage(error ? tr("Backup failed: %1").arg(*error)
                                           : leftOut.isEmpty()
                                               ? tr("Stowbook data successfully saved to a file.")
                                               : leftOut,
                                           files);
            self->tearDownOverlayWork(false);
        });
}

// --- the confirmations ---

QWidget *Application::makeAskDeleteAllDataContent()
{
    return new AskDeleteAllData;
}

QWidget *Application::makeAskImportNewDataContent()
{
    return new AskImportNewData;
}

// Chooses where a command's popover hangs and fills rect to match. Chosen from the data menu, the
// sender is the command's own item and the popover hangs at the data button; any other sender,
// null included, gets the lock button's edge.
QWidget *Application::dataCommandAnchor(QObject *sender, QAction *ownItem, QRect &rect) const
{
    // The test for a null sender matters: with an item not yet created, null would equal null and
    // pass for a click in the menu.
    if (sender && sender == ownItem && m_exportButton) {
        rect = m_exportButton->rect();
        return m_exportButton;
    }
    return lockButtonEdgeAnchor(rect);
}

void Application::toggleDataConfirmation(QPointer<Popover> &slot, QObject *sender, QAction *ownItem,
                                         QWidget *(Application::*makeContent)(), bool restore)
{
    QRect rect;
    QWidget *anchor = dataCommandAnchor(sender, ownItem, rect);
    // The flag reaches only content of type AskDeleteAllData; for other content the cast gives
    // null and nothing is changed.
    togglePopover(slot, anchor, rect, TopEdge, makeContent, [restore](Popover *popover) {
        if (auto *ask = qobject_cast<AskDeleteAllData *>(popover->contentWidget()))
            ask->changeWarningType(restore);
    });
}

void Application::restoreClick(QObject *sender)
{
    // Restore shares both the popover slot and the content with deleteAllDataClick; only the last
    // argument tells the two apart.
    toggleDataConfirmation(m_deleteAllPopover, sender, m_restoreFromFileMenuItem,
                           &Application::makeAskDeleteAllDataContent, true);
}

void Application::importClick(QObject *sender)
{
    toggleDataConfirmation(m_importNewPopover, sender, m_importFromFileFileMenuItem,
                           &Application::makeAskImportNewDataContent, false);
}

void Application::deleteAllDataClick(QObject *sender)
{
    toggleDataConfirmation(m_deleteAllPopover, sender, m_deleteAllMenuItem,
                           &Application::makeAskDeleteAllDataContent, false);
}

// --- restore, merge and delete all, once confirmed ---

void Application::ksRestoreAllData(const Notification &)
{
    // Asked before the file dialog: if the question is not settled, the restore ends here and
    // nothing has been touched.
    if (!UnsavedChangesQuestion::settleBeforeReplacing())
        return;
    takeInArchive(tr("Restore all records from a file"), tr("Restoring ..."),
                  &ArchiveExchange::restoreInBackground, tr("Restore failed: %1"),
                  tr("Stowbook data successfully restored from the selected file."));
}

void Application::ksImportNewData(const Notification &)
{
    takeInArchive(tr("Import records from a file"), tr("Importing ..."),
                  &ArchiveExchange::importInBackground, tr("Import failed: %1"),
                  tr("New Inventory data imported from the selected file."));
}

// The common course of restore and merge, which differ in the texts and in the ArchiveExchange
// method passed as operation. The failure text must contain %1, since the error is put in its
// place later.
void Application::takeInArchive(const QString &panelTitle, const QString &overlayText,
                                ArchiveOperation operation, const QString &failure,
                                const QString &success)
{
    const QString path =
        FileDialogs::current().getOpenFileName(m_window.get(), panelTitle, QString(), QString());
    // An empty path means the dialog was cancelled; no overlay has begun yet.
    if (path.isEmpty())
        return;
    beginOverlayWork();
    QPointer<Application> self(this);
    ArchiveExchange exchange(Store::shared());
    (exchange.*
     operation)(m_window.get(), overlayText, path,
                [self, failure, success](const std::optional<QString> &error,
                                         const QString &summary, const QStringList &files) {
                    if (!self)
                        return;
                    // An error hides the summary. Without one, a summary such as "2 photos
                    // skipped" follows the success text on a line of its own, and an empty summary
                    // leaves the success text alone.
                    self->exportImportErrorMessage(error ? failure.arg(*error)
                                                   : summary.isEmpty()
                                                       ? success
                                                       : success + QLatin1Char('\n') + summary,
                                                   files);
                    // Whatever the outcome, the screens show what the store now holds.
                    QTimer::singleShot(0, self, [self] { self->tearDownOverlayWork(true); });
                });
}

void Application::ksDeleteAllData(const Notification &)
{
    // The store is emptied and the screens told at once; the save, and after it the removal
    // of every document file, run behind the overlay. The files stay until a save without
    // their records succeeded.
    if (!UnsavedChangesQuestion::settleBeforeReplacing())
        return;
    // Guards the callback, as the save and the file removal may outlast the Application.
    QPointer<Application> self(this);
    DeleteAllData::start(
        m_window.get(), [self](const std::optional<QString> &error, const QStringList &notRemoved) {
            if (!self)
                return;
            // This command never called beginOverlayWork, so it returns the keyboard itself. It
            // does so before the message, so that a file list opened below comes up after the main
            // window.
            self->keyboardToCurrentScreen();
            // Files not removed are reported only when there is no error.
            if (error) {
                self->exportImportErrorMessage(tr("Delete failed: %1").arg(*error));
                return;
            }
            if (notRemoved.isEmpty()) {
                self->exportImportErrorMessage(tr("All Stowbook data successfully deleted."));
                return;
            }
            // Each path is written the way the platform shows it, and logged too, so the names
            // remain on record after the dialog is closed.
            QStringList names;
            for (const QString &path : notRemoved) {
                names.append(QDir::toNativeSeparators(path));
                qWarning().noquote() << QStringLiteral("Not removed: %1").arg(names.last());
            }
            // The names make this the dialog form of the message, which is not cut. With two files
            // left, %n becomes 2 and two paths are listed.
            self->exportImportErrorMessage(
                tr("All records were deleted, but %n document file(s) could not be removed.",
                   nullptr, int(notRemoved.size())),
                names);
        });
}

// --- item exports ---

void Application::exportToJSON(QObject *)
{
    // Unlike the backup, the export runs to its end within this call, with no overlay.
    const QString path = FileDialogs::current().getSaveFileName(
        m_window.get(), tr("Export inventory items to a JSON file"),
        ExportInventoryItems::fileName(), QString());
    if (path.isEmpty())
        return;
    QString message;
    // Failure arrives in two ways, as a returned error or as an exception. Both become a message,
    // because an exception must not pass from a slot into Qt's event loop.
    try {
        const std::optional<QString> error =
            ExportInventoryItems::exportToJSON(Store::shared(), path);
        message = error ? tr("Error while exporting to a JSON file: %1").arg(*error)
                        : tr("Stowbook data successfully exported to selected JSON file.");
    } catch (const std::exception &failure) {
        message = tr("JSON Export failed: %1").arg(QString::fromLocal8Bit(failure.what()));
    }
    // The message is captured by value, since the local is gone when the timer fires. It is shown
    // before the keyboard returns, so keyboardToCurrentScreen comes last.
    QTimer::singleShot(0, this, [this, message] {
        exportImportErrorMessage(message);
        keyboardToCurrentScreen();
    });
}

void Application::exportToCSV(QObject *)
{
    const QString path = FileDialogs::current().getSaveFileName(
        m_window.get(), tr("Export inventory items to a CSV file"), CSVItemExport::fileName(),
        QString());
    if (path.isEmpty())
        return;
    QString message;
    try {
        const std::optional<QString> error = CSVItemExport::exportToCSV(Store::shared(), path);
        // Counted inside the try as well, so an exception here also ends in the failure message.
        // The count is used only if the export gave no error: 3 such items turn the success text
        // into "Exported; 3 item(s) …".
        const qsizetype tagsLeftOut = CSVItemExport::itemsWithTagsLeftOut(Store::shared());
        if (error)
            message = tr("Error while exporting to a CSV file: %1").arg(*error);
        else if (tagsLeftOut > 0)
            // Short enough for the message popover, which shows one line.
            message = tr("Exported; %n item(s) have over ten tags, the later ones are not in "
                         "the file.",
                         nullptr, int(tagsLeftOut));
        else
            message = tr("Stowbook data successfully exported to selected CSV file.");
    } catch (const std::exception &failure) {
        message = tr("CSV Export failed: %1").arg(QString::fromLocal8Bit(failure.what()));
    }
    // Same order as in exportToJSON: the message first, then the keyboard.
    QTimer::singleShot(0, this, [this, message] {
        exportImportErrorMessage(message);
        keyboardToCurrentScreen();
    });
}

// --- the CSV import panel ---

QWidget *Application::makeCSVImportContent()
{
    return new CSVImportPanel;
}

void Application::importFromCSV(QObject *sender)
{
    QRect rect;
    // From the data menu the panel hangs at the data button; a call from elsewhere gets the other
    // anchor.
    QWidget *anchor = dataCommandAnchor(sender, m_importCSVMenuItem, rect);
    // The panel stays while its own file dialogs are open: it closes only when told.
    togglePopover(m_importCSVPopover, anchor, rect, BottomEdge, &Application::makeCSVImportContent,
                  [](Popover *popover) { popover->setBehavior(ClosesWhenTold); });
}

// --- the bulk image import ---

QWidget *Application::makeBulkImportContent()
{
    return new BulkImportPanel;
}

void Application::bulkImageImport(QObject *sender)
{
    QRect rect;
    QWidget *anchor = dataCommandAnchor(sender, m_bulkImportMenuItem, rect);
    // Set up like the CSV panel, with a slot of its own, so that toggling one panel does not touch
    // the other's popover.
    togglePopover(m_bulkImportPopover, anchor, rect, BottomEdge,
                  &Application::makeBulkImportContent,
                  [](Popover *popover) { popover->setBehavior(ClosesWhenTold); });
}
