/*
 * Runs commands on the item screen's selected items. A command that needs an answer first stores
 * its items, shows a popover and is finished by a later call, such as deleteConfirmed or
 * didSelectDate. Delete, duplicate, tag and date changes then take one path: the records change,
 * the screen's list is refreshed, commandApplied is emitted, and DataSaver saves behind an
 * overlay. The save's callback shows the error or posts dataReFetched. Delete and duplicate do
 * their slow part through ProgressOverlay before that. Callbacks that may outlive this object hold
 * it by QPointer and check it.
 */
#include "items/InventoryBulkActions.h"

#include "items/BulkAssignDialog.h"
#include "items/InventoryListModel.h"
#include "items/InventoryScreen.h"
#include "items/ItemBulkCommands.h"
#include "items/TagSelectionRecords.h"
#include "model/BackgroundRelease.h"
#include "model/DocumentFiles.h"
#include "model/ItemDeletion.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/AlertPopover.h"
#include "widgets/DataSaver.h"
#include "widgets/DeleteItemsDialog.h"
#include "widgets/DuplicateItemDialog.h"
#include "widgets/ItemCalendarPopover.h"
#include "widgets/NoiseGradientView.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QCalendarWidget>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QtDebug>

namespace {

// How long after its fade should have ended a question's close is no longer waited for.
constexpr int LateCloseMs = 700;

// Gives null both when the popover is gone and when its content is of another type, so callers
// need a single check.
template <typename Dialog> Dialog *contentOf(Popover *popover)
{
    return popover ? qobject_cast<Dialog *>(popover->contentWidget()) : nullptr;
}

} // namespace

InventoryBulkActions::InventoryBulkActions(InventoryScreen &screen)
    : QObject(&screen), m_screen(screen), m_overlayDelay(DataSaver::OverlayDelayMs)
{
    auto *askDelete = new DeleteItemsDialog;
    m_askDelete = new Popover(askDelete, &m_screen);
    m_askDelete->setCanBecomeKey(true);
    // Cancel, Escape or a click outside: the pending delete is dropped.
    connect(askDelete, &ConfirmationDialog::closedWithoutConfirmation, this,
            [this] { m_deleteInventoryItem.reset(); });

    auto *askDuplicate = new DuplicateItemDialog;
    m_askDuplicate = new Popover(askDuplicate, &m_screen);
    m_askDuplicate->setCanBecomeKey(true);
    connect(askDuplicate, &ConfirmationDialog::closedWithoutConfirmation, this,
            [this] { m_duplicateInventoryItem.reset(); });

    m_alert = new Popover(new AlertPopover, &m_screen);
    m_alert->setBehavior(ClosesOnOutsideClick);
}

InventoryBulkActions::~InventoryBulkActions() = default;

// Takes the minimum because selectedRows() promises no order: rows 7, 3 and 5 give 3. Without a
// table, a selection model or a selected row the result is -1, which showAnchored turns into row
// 0.
int InventoryBulkActions::firstSelectedRow(const QAbstractItemView *table)
{
    int first = -1;
    if (table && table->selectionModel()) {
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        for (const QModelIndex &index : rows) {
            if (first < 0 || index.row() < first)
                first = index.row();
        }
    }
    return first;
}

// Picks the anchor by the sender's type: a TitleBarButton anchors the popover to itself, while
// another sender, or null, anchors it to the row's first cell. A null table stands for the
// screen's tableViewA.
void InventoryBulkActions::showAnchored(Popover *popover, QWidget *sender, QAbstractItemView *table,
                                        int row, RectEdge edge)
{
    if (qobject_cast<const TitleBarButton *>(sender)) {
        popover->showRelativeToRect(sender->rect(), sender, edge);
        return;
    }
    if (!table)
        table = m_screen.tableViewA();
    const QModelIndex index =
        table->model() ? table->model()->index(qMax(0, row), 0) : QModelIndex();
    // Scrolling comes before measuring, since visualRect() of a row scrolled out of view lies
    // outside the viewport and the popover would point there.
    table->scrollTo(index);
    QRect anchor = table->visualRect(index);
    // An empty table or one without a model has no cell to measure. A strip one pixel high along
    // the top of the viewport then serves as the anchor.
    if (!anchor.isValid())
        anchor = QRect(0, 0, table->viewport()->width(), 1);
    popover->showRelativeToRect(anchor, table->viewport(), edge);
}

// ---------------------------------------------------------------------------------------------
// Delete

// Closes the item prompt when it is shown, else shows it at the row naming `prompt`.
template <typename Dialog>
void InventoryBulkActions::togglePrompt(Popover *popover, const QString &prompt, QWidget *sender,
                                        int row)
{
    // A second press of the same command ends here, so the button works as a toggle.
    if (popover->isShown()) {
        popover->close();
        return;
    }
    popover->setBehavior(ClosesOnOutsideClick);
    // The text is captured by value because the block runs when the popover is about to show. The
    // dialog is reused from one opening to the next, so a new block replaces the name from the
    // last one.
    popover->setWillShowBlock([prompt](Popover *shown) {
        if (auto *dialog = contentOf<Dialog>(shown))
            dialog->itemNameCtl()->setText(prompt);
    });
    showAnchored(popover, sender, m_screen.tableViewA(), row, TopEdge);
}

// Fills one of two members, never both: m_deleteInventoryItem for a single item,
// m_deleteInventoryItems for two or more. Both are cleared first, so deleteConfirmed cannot find
// items of an earlier request. With nothing selected no question is shown.
void InventoryBulkActions::deleteItems(QWidget *sender)
{
    const QList<ItemPtr> items = m_screen.getMultipleSelectedInventoryItems();
    m_deleteInventoryItem.reset();
    m_deleteInventoryItems.reset();
    QString prompt;
    qint64 row = -1;
    if (items.size() == 1) {
        // The single item is fetched again through the call that also reports its row, which is
        // needed to place the popover.
        m_deleteInventoryItem = m_screen.getSelectedInventoryItem(&row);
        if (!m_deleteInventoryItem)
            return;
        prompt = m_deleteInventoryItem->Name.toString();
    } else if (items.size() >= 2) {
        m_deleteInventoryItems = items;
        // Three selected items give "Multiple (3) items", shown where one item would show its
        // name.
        prompt = InventoryScreen::tr("Multiple (%1) items").arg(items.size());
        row = firstSelectedRow(m_screen.tableViewA());
    } else {
        return;
    }
    togglePrompt<DeleteItemsDialog>(m_askDelete, prompt, sender, int(row));
}

void InventoryBulkActions::deleteConfirmed(const Notification &notification)
{
    // Other screens' delete dialogs post the same name.
    if (!m_askDelete || notification.objectIdentity() != m_askDelete->contentWidget())
        return;
    // The items move to a local list before the members are cleared, so a second confirmation
    // finds nothing left and returns at the empty check.
    QList<ItemPtr> doomed;
    if (m_deleteInventoryItem)
        doomed = {m_deleteInventoryItem};
    else if (m_deleteInventoryItems)
        doomed = *m_deleteInventoryItems;
    m_deleteInventoryItem.reset();
    m_deleteInventoryItems.reset();
    if (m_askDelete->isShown())
        m_askDelete->close();
    if (doomed.isEmpty())
        return;

    // Comes after the empty check, so a confirmation without items leaves the selection as it is.
    m_screen.forgetSelection();
    // The items' records are looked for on a worker while the window takes no input, so
    // that nothing changes the store meanwhile; the store then changes in one short step.
    auto deletion = std::make_shared<ItemDeletion>(Store::shared(), std::move(doomed));
    // The deletion is shared by both callbacks and does not depend on this object. If the screen
    // goes away meanwhile, the store is still changed, but the list refresh and the save in
    // afterDelete are skipped.
    const QPointer<InventoryBulkActions> self(this);
    ProgressOverlay::runWithProgress(
        &m_screen, tr("Deleting ..."), m_overlayDelay,
        [deletion](WorkProgress &progress) {
            deletion->plan([&progress](qint64 done, qint64 total) { progress.set(done, total); });
        },
        [self, deletion](const std::optional<QString> &) {
            // A plan that failed is made again by apply().
            deletion->apply(Store::shared());
            if (self) {
                // Handed to the member so that the records outlive this callback. afterBulkSave
                // takes them out again.
                self->m_deletion = deletion;
                self->afterDelete();
            }
        });
}

// The order matters: renumbering comes before the refresh and the save so that both see its
// result, and commandApplied is emitted only once the list shows the change.
void InventoryBulkActions::afterDelete()
{
    if (const auto &appData = Store::shared().appData)
        ItemBulkCommands::renumberSortOrders(*appData);
    // What is left is still in order.
    m_screen.refreshList(InventoryListModel::Order::Keep);
    emit commandApplied();
    const QPointer<InventoryBulkActions> self(this);
    DataSaver::saveBehindOverlay(&m_screen, [self](const std::optional<QString> &error) {
        if (self)
            self->afterBulkSave(error, true);
    });
}

// Common end of delete and duplicate. A failed save shows its message and returns, so no screen is
// told to reload. After a successful one, files that could not be removed are reported, but the
// notifications are still posted, because the store's change has been saved.
void InventoryBulkActions::afterBulkSave(const std::optional<QString> &error, bool orderKept)
{
    // The records a delete took out are freed once the screens have reloaded without them.
    const std::shared_ptr<ItemDeletion> deleted = std::exchange(m_deletion, nullptr);
    if (error) {
        showErrorMessage(*error);
        return;
    }
    m_screen.setEditedItemInventoryItemID(QString());
    // Taken only after a successful save, so the message below can truthfully say that the change
    // was saved.
    const QStringList notRemoved = Store::shared().takeFilesNotRemoved();
    if (!notRemoved.isEmpty()) {
        QStringList shown;
        for (const QString &path : notRemoved)
            shown.append(QDir::toNativeSeparators(path));
        showErrorMessage(tr("The change was saved, but these files could not be removed:\n%1")
                             .arg(shown.join(QLatin1Char('\n'))));
    }
    // The list was brought up to date as the store changed: told so, it only finds its rows
    // again.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // With orderKept the notification carries itemListCurrent(), which tells the list that it is
    // already up to date. Otherwise the map is empty and says nothing of the kind.
    center.post(Notifications::dataReFetched,
                orderKept ? Notifications::itemListCurrent() : QVariantMap());
    // Posted after a delete or a duplicate. Tag and date changes post dataReFetched alone.
    center.post(Notifications::DashboardEventChange);
}

// Logs the text first, so it is recorded even when the alert popover no longer exists. An alert
// already on screen gets the new text in place and is not anchored again.
void InventoryBulkActions::showErrorMessage(const QString &text)
{
    qWarning().noquote() << QStringLiteral("ERROR: %1").arg(text);
    Popover *alert = m_alert;
    if (!alert)
        return;
    if (auto *content = contentOf<AlertPopover>(alert))
        content->alertCtl()->setText(text);
    QWidget *bar = m_screen.buttonViewA();
    if (!alert->isShown())
        alert->showRelativeToRect(bar->rect(), bar, BottomEdge);
}

// ---------------------------------------------------------------------------------------------
// Duplicate

void InventoryBulkActions::duplicateItem(QWidget *sender)
{
    // Duplicating works on exactly one item. With none or several selected the command does
    // nothing beyond dropping an earlier pending item.
    const QList<ItemPtr> items = m_screen.getMultipleSelectedInventoryItems();
    m_duplicateInventoryItem.reset();
    if (items.size() != 1)
        return;
    qint64 row = -1;
    m_duplicateInventoryItem = m_screen.getSelectedInventoryItem(&row);
    if (!m_duplicateInventoryItem)
        return;
    togglePrompt<DuplicateItemDialog>(m_askDuplicate, m_duplicateInventoryItem->Name.toString(),
                                      sender, int(row));
}

void InventoryBulkActions::duplicateConfirmed(const Notification &notification)
{
    // The sender's identity is compared with this popover's own dialog, as in deleteConfirmed, so
    // an answer given to another duplicate dialog is ignored.
    if (!m_askDuplicate || notification.objectIdentity() != m_askDuplicate->contentWidget())
        return;
    // Held locally because the member is cleared next. The callbacks below keep this pointer, so
    // the item stays alive while its files are copied.
    const ItemPtr source = m_duplicateInventoryItem;
    m_duplicateInventoryItem.reset();
    if (m_askDuplicate->isShown())
        m_askDuplicate->close();
    if (!source)
        return;
    // Any other value, or a missing key, means that the item is duplicated without its documents.
    const bool withDocuments =
        notification.userInfo().value(DuplicateItemDialog::duplicateDocumentsKey()).toString() ==
        QLatin1String("YES");
    // The files are copied on a worker while the window takes no input; the item and its
    // documents then go into the store in one step.
    auto copies = std::make_shared<std::vector<Store::DocumentCopy>>();
    // Left empty when documents are not wanted. The worker then has nothing to copy and the item
    // alone is duplicated.
    if (withDocuments)
        *copies = Store::shared().documentCopiesFor(*source);
    // Both callbacks share the vector: the worker shortens it, and the closing callback reads what
    // is left. Nothing else touches it, so it needs no lock.
    const QPointer<InventoryBulkActions> self(this);
    ProgressOverlay::runWithProgress(
        &m_screen, tr("Copying ..."), m_overlayDelay,
        [copies](WorkProgress &progress) {
            const qint64 total = qint64(copies->size());
            qint64 done = 0;
            // Copies and filters in one pass, so a document whose files could not be copied gets
            // no record. With three documents and the second failing, progress runs 1, 2, 3 of 3
            // and two entries remain.
            std::erase_if(*copies, [&](const Store::DocumentCopy &copy) {
                const bool copied = Store::copyDocumentFiles(copy);
                progress.set(++done, total);
                return !copied;
            });
        },
        [self, source, copies](const std::optional<QString> &error) {
            // Reached when the screen is gone or the work failed. In both cases duplicateCopied
            // will not run, so the files already copied would be left without a record.
            if (!self || error) {
                // No record names them. Best effort: the save's error is the one shown.
                for (const Store::DocumentCopy &copy : std::as_const(*copies)) {
                    (void)DocumentFiles::remove(copy.copy->path.toString());
                    (void)DocumentFiles::remove(copy.copy->thumbnail.toString());
                }
                // A live self here implies that error holds a value, since otherwise this branch
                // would not have been entered. That makes the dereference valid.
                if (self)
                    self->showErrorMessage(*error);
                return;
            }
            self->duplicateCopied(source, *copies);
        });
}

// Adds the duplicate and refreshes the list at once, but may put off the save until the question's
// popover has faded. A short copy can end while the close begun in duplicateConfirmed is still
// running.
void InventoryBulkActions::duplicateCopied(const ItemPtr &source,
                                           const std::vector<Store::DocumentCopy> &copies)
{
    ItemBulkCommands::duplicateItem(Store::shared(), source, copies);
    // Only the copy is new: it goes to its place in the list, which is not sorted again.
    m_screen.refreshList(InventoryListModel::Order::Keep, false);
    emit commandApplied();
    const QPointer<InventoryBulkActions> self(this);
    // May be called later from a timer, so it checks for itself that this object still exists.
    const auto save = [self] {
        if (!self)
            return;
        // The list was put in order with the copy in it: a list changed since is sorted anyway.
        DataSaver::saveBehindOverlay(&self->m_screen, [self](const std::optional<QString> &error) {
            if (self)
                self->afterBulkSave(error, true);
        });
    };
    // The question's fade-out ends by hiding it and painting what lay beneath: while the save's
    // child shares the window's memory, each page so written would be copied first. The save
    // starts once that is painted.
    if (m_askDuplicate && m_askDuplicate->isClosing()) {
        // Saved in any case, should the question go before its close has ended.
        auto started = std::make_shared<bool>(false);
        // Two triggers are set below, and the first to fire wins. The flag is shared because each
        // connection holds its own copy of the lambda: the first exchange returns false and saves,
        // the second returns true and does nothing.
        const auto saveOnce = [save, started] {
            if (!std::exchange(*started, true))
                save();
        };
        // The zero timer lets the event loop go round once after closed(), so that the repaint it
        // caused comes before the save.
        connect(
            m_askDuplicate, &Popover::closed, this,
            [this, saveOnce] { QTimer::singleShot(0, this, saveOnce); }, Qt::SingleShotConnection);
        // Covers a closed() that does not come. The fade is in seconds: 0.25 gives 250 + 700 = 950
        // ms until the save starts regardless.
        QTimer::singleShot(int(m_askDuplicate->fadeDuration() * 1000) + LateCloseMs, this,
                           saveOnce);
        return;
    }
    // No fade is running, so there is nothing to wait for.
    save();
}

// ---------------------------------------------------------------------------------------------
// Assignment popover

void InventoryBulkActions::showAssignForm(ItemAssignment::Type assignType, QWidget *sender,
                                          QAbstractItemView *table, const QString &object)
{
    // Read before anything closes or opens, so the form gets the selection as it was when the
    // button was pressed.
    const QList<ItemPtr> items = m_screen.getMultipleSelectedInventoryItems();
    if (m_assign && m_assign->isShown()) {
        // Pressed again: it closes, asking first about a choice not yet assigned.
        m_assign->closeOnRequest();
        return;
    }
    // A closed editor is not kept: each opening gets a new one.
    if (m_assign)
        m_assign->closeAndDeleteLater();
    // Built anew for each opening. The old popover was told to delete itself above, and m_assign
    // follows the new one from here on.
    auto *assign = new BulkAssignDialog;
    Popover *popover = new Popover(assign, &m_screen);
    m_assign = popover;
    popover->setCanBecomeKey(true);
    // Before the save starts: the rows a filter shows are judged while no save's child shares
    // the records' pages.
    connect(assign, &BulkAssignDialog::assigned, this,
            [this] { m_screen.refreshList(InventoryListModel::Order::Keep); });
    popover->setBehavior(ClosesOnOutsideClick);
    // The items are captured by value: changing the selection while the form is open does not
    // change what it assigns to.
    popover->setWillShowBlock([assignType, items, object](Popover *shown) {
        if (auto *dialog = qobject_cast<BulkAssignDialog *>(shown->contentWidget())) {
            dialog->setParams(assignType, items, object);
            // Measured after setParams, so that the size fits the form as filled for this kind of
            // assignment.
            shown->setContentSize(dialog->sizeHint());
        }
    });
    // Settled here and not left to showAnchored, because firstSelectedRow needs the same table: a
    // null one would give -1 whatever is selected.
    if (!table)
        table = m_screen.tableViewA();
    showAnchored(popover, sender, table, firstSelectedRow(table), TopEdge);
}

// ---------------------------------------------------------------------------------------------
// Tags

void InventoryBulkActions::closeTagListIfShown()
{
    // The member is cleared before the popover is told to close. Should a notification about that
    // close arrive meanwhile, takeTagListClosed finds no list and leaves it alone.
    Popover *popover = m_tagList;
    m_tagList = nullptr;
    if (popover)
        popover->closeAndDeleteLater();
}

void InventoryBulkActions::assignTags(QWidget *sender)
{
    // Stored for takeTagSelection, which runs only when the list reports back. By then the
    // selection may have changed.
    m_tagsAssignInventoryItems = m_screen.getMultipleSelectedInventoryItems();
    if (m_tagList && m_tagList->isShown()) {
        closeTagListIfShown();
        return;
    }
    // The list was not shown here, but a hidden popover may still be held. It is let go before a
    // new one takes its place.
    closeTagListIfShown();

    auto *popover = new Popover(new RecordSelectionPopover, &m_screen);
    popover->setForgottenWhenClosed(true);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesWhenTold);
    RecordSelectionPopover::RecordList records;
    const auto &appData = Store::shared().appData;
    // Without loaded data the list opens empty. Null entries are skipped, so each record refers to
    // a real tag.
    for (const auto &tag : appData ? listOrEmpty(appData->tags) : QList<std::shared_ptr<Tag>>()) {
        if (!tag)
            continue;
        records.append(tagSelectionRecord(tag, false));
    }
    popover->setWillShowBlock([records](Popover *shown) {
        auto *content = qobject_cast<RecordSelectionPopover *>(shown->contentWidget());
        if (!content)
            return;
        content->setSelectionRecords(records);
        content->setUnknownImageName(QString());
        content->setMultiSelect(true);
        content->setRadius(0.0f);
        content->setBorderWidth(0.0f);
        content->setViewTitle(InventoryScreen::tr("Select tags"));
        content->reloadData();
    });
    m_tagList = popover;
    showAnchored(popover, sender, m_screen.tableViewA(), firstSelectedRow(m_screen.tableViewA()),
                 RightEdge);
}

// Returns true once the notification is known to be from this list, even if no tag was chosen. In
// that case nothing is added, but saveTagChange still runs and its callback closes the list.
bool InventoryBulkActions::takeTagSelection(const Notification &notification)
{
    Popover *assign = m_tagList;
    // Only this list counts: other lists report to their own openers.
    if (!assign || notification.objectIdentity() != assign->contentWidget())
        return false;
    const auto *list = qobject_cast<RecordSelectionPopover *>(assign->contentWidget());
    if (list && m_tagsAssignInventoryItems && !list->selectedRecords().isEmpty()) {
        QStringList IDs;
        for (const auto &record : list->selectedRecords()) {
            // The pointer form of any_cast gives null for a record holding another type, where the
            // value form would throw. The second check covers a stored null tag.
            const auto *tag = record ? std::any_cast<std::shared_ptr<Tag>>(&record->obj) : nullptr;
            if (tag && *tag)
                IDs.append((*tag)->ID);
        }
        ItemBulkCommands::addTags(*m_tagsAssignInventoryItems, IDs);
    }
    saveTagChange();
    return true;
}

bool InventoryBulkActions::takeTagListClosed(const Notification &notification)
{
    Popover *assign = m_tagList;
    if (!assign || notification.objectIdentity() != assign->contentWidget())
        return false;
    closeTagListIfShown();
    return true;
}

// Shared end of adding and clearing tags. The callback closes the tag list and gives up the stored
// items whether the save succeeded or failed; only the message or notification differs.
void InventoryBulkActions::saveTagChange()
{
    // Before the save starts: the rows a tag filter shows are judged while no save's child
    // shares the records' pages.
    m_screen.refreshList(InventoryListModel::Order::Keep);
    emit commandApplied();
    const QPointer<InventoryBulkActions> self(this);
    DataSaver::saveBehindOverlay(&m_screen, [self](const std::optional<QString> &error) {
        if (!self)
            return;
        if (error)
            self->showErrorMessage(*error);
        else
            NotificationCenter::defaultCenter().post(Notifications::dataReFetched,
                                                     Notifications::itemListCurrent());
        self->closeTagListIfShown();
        // Dropping a thousand references writes to a thousand records' pages: a worker waits
        // on those page faults instead of the window.
        if (auto items = std::exchange(self->m_tagsAssignInventoryItems, std::nullopt))
            BackgroundRelease::release(std::move(*items));
    });
}

// Needs no question and so runs at once. The items go through the same member as for adding,
// because saveTagChange releases them from there.
void InventoryBulkActions::clearTags()
{
    m_tagsAssignInventoryItems = m_screen.getMultipleSelectedInventoryItems();
    ItemBulkCommands::clearTags(*m_tagsAssignInventoryItems);
    saveTagChange();
}

// ---------------------------------------------------------------------------------------------
// Dates

ItemCalendarPopover *InventoryBulkActions::makeCalendar(const QList<ItemPtr> &items, bool purchase)
{
    // A reference to the member itself, so that creating the calendar below fills the right one.
    // The flag picks the calendar and its list of items together, and the two must stay paired for
    // didSelectDate.
    ItemCalendarPopover *&calendar = purchase ? m_purchaseCalendar : m_createCalendar;
    (purchase ? m_purchaseTSAssignInventoryItems : m_createTSAssignInventoryItems) = items;
    if (!calendar) {
        calendar = new ItemCalendarPopover(&m_screen);
        // The lambda captures this plain copy, which lets didSelectDate tell by address which
        // calendar the date came from. The connection is made once, as the calendar is kept and
        // reused.
        ItemCalendarPopover *made = calendar;
        connect(made, &ItemCalendarPopover::dateSelected, this,
                [this, made](const QDate &date) { didSelectDate(date, made); });
    }
    // A reused calendar would still show the date picked last time, so each opening goes back to
    // today.
    const QDate today = QDate::currentDate();
    calendar->calendarView()->setCurrentPage(today.year(), today.month());
    calendar->calendarView()->setSelectedDate(today);
    return calendar;
}

void InventoryBulkActions::assignPurchaseDate(QWidget *sender)
{
    ItemCalendarPopover *calendar =
        makeCalendar(m_screen.getMultipleSelectedInventoryItems(), true);
    showAnchored(calendar->popover(), sender, m_screen.tableViewA(),
                 firstSelectedRow(m_screen.tableViewA()), TopEdge);
}

// Same steps as assignPurchaseDate; the false selects the create-date calendar and its own item
// list, so the two commands do not overwrite each other's items.
void InventoryBulkActions::assignCreateDate(QWidget *sender)
{
    ItemCalendarPopover *calendar =
        makeCalendar(m_screen.getMultipleSelectedInventoryItems(), false);
    showAnchored(calendar->popover(), sender, m_screen.tableViewA(),
                 firstSelectedRow(m_screen.tableViewA()), TopEdge);
}

// Uses the items stored at opening, not the current selection. The calendar closes first, even
// when there turn out to be no items to change, and a calendar that is neither of the two is
// ignored.
void InventoryBulkActions::didSelectDate(const QDate &date, ItemCalendarPopover *calendar)
{
    if (!calendar)
        return;
    calendar->close();
    if (calendar == m_purchaseCalendar) {
        if (m_purchaseTSAssignInventoryItems.isEmpty())
            return;
        ItemBulkCommands::setPurchaseDate(m_purchaseTSAssignInventoryItems, date);
    } else if (calendar == m_createCalendar) {
        if (m_createTSAssignInventoryItems.isEmpty())
            return;
        ItemBulkCommands::setCreateDate(m_createTSAssignInventoryItems, date);
    } else {
        return;
    }
    // Before the save starts, as for tags; a list sorted by the date set is sorted again.
    const ItemListFilter::SortKey dateKey = calendar == m_purchaseCalendar
                                                ? ItemListFilter::SortByPurchaseDate
                                                : ItemListFilter::SortByCreateDate;
    // With the list sorted by purchase date, setting purchase dates can move rows, so it is sorted
    // again. Setting create dates in that same list moves none, and the order is kept.
    m_screen.refreshList(m_screen.sortInventoryBy() == dateKey ? InventoryListModel::Order::Sort
                                                               : InventoryListModel::Order::Keep);
    emit commandApplied();
    const QPointer<InventoryBulkActions> self(this);
    DataSaver::saveBehindOverlay(&m_screen, [self](const std::optional<QString> &error) {
        if (!self)
            return;
        if (error)
            self->showErrorMessage(*error);
        else
            NotificationCenter::defaultCenter().post(Notifications::dataReFetched,
                                                     Notifications::itemListCurrent(false));
    });
}
