// The dashboard's actions: the editors it opens in popovers, the delete confirmations, the
// acknowledge and returned marks, and the saves that follow them.
#include "dashboard/DashboardCells.h"
#include "dashboard/DashboardListPane.h"
#include "dashboard/DashboardModels.h"
#include "dashboard/DashboardScreen.h"
#include "dashboard/MonthlyValuesEditor.h"
#include "dashboard/NoItemsWarningPopover.h"
#include "items/ItemEditor.h"
#include "locations/LocationEditor.h"
#include "model/RecordListLocks.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/EventAcknowledgement.h"
#include "records/EventEditor.h"
#include "records/PolicyEditor.h"
#include "widgets/AlertPopover.h"
#include "widgets/CommandBar.h"
#include "widgets/DataSaver.h"
#include "widgets/DeleteEventDialog.h"
#include "widgets/DeleteMonthlyValuesDialog.h"
#include "widgets/Popover.h"
#include "widgets/PopoverWindowPresets.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QLabel>
#include <QMenu>
#include <QMutexLocker>
#include <QtDebug>

namespace {

Store &store()
{
    return Store::shared();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Popovers

bool DashboardScreen::isCommandBarButton(const QWidget *sender)
{
    // qobject_cast yields null for a null sender or one of another class, so both count as no
    // command bar button.
    return qobject_cast<const TitleBarButton *>(sender) != nullptr;
}

// The result says whether the popover was shown, not whether it closed. The pointer is cleared
// only when the close went through, so an editor that stays open can still be reached by the next
// call.
bool DashboardScreen::closeIfShown(QPointer<Popover> &popover)
{
    if (!popover || !popover->isShown())
        return false;
    // A changed editor stays open with what was typed: nobody asked for this close.
    if (popover->closeAndDeleteLater())
        popover.clear();
    return true;
}

// Has the same result as closeIfShown but goes through the close that may ask the user. Callers
// take true as "this press is used up" and return, which makes a second press of an edit command
// close the editor instead of opening another.
bool DashboardScreen::askToCloseIfShown(QPointer<Popover> &popover)
{
    if (!popover || !popover->isShown())
        return false;
    if (popover->closeAndDeleteOnRequest())
        popover.clear();
    return true;
}

// Points the popover at the pressed title bar button, or at the given row when the sender is null
// or another kind of widget. Handlers pass a null sender on purpose to get the row.
void DashboardScreen::showAnchored(Popover *popover, QWidget *sender, DashboardListPane *pane,
                                   int row)
{
    if (sender && isCommandBarButton(sender)) {
        popover->showRelativeToRect(sender->rect(), sender, TopEdge);
        return;
    }
    // The row's rectangle is handed over together with the table's viewport, the widget whose
    // coordinates it is measured in.
    popover->showRelativeToRect(pane->rowAnchor(row), pane->table()->viewport(), TopEdge);
}

// Wraps the editor but does not show it. The caller still has to set the will-show block, keep the
// popover in its member and call showAnchored, in that order, because the block must be in place
// before the popover opens.
Popover *DashboardScreen::makeEditorPopover(QWidget *editor)
{
    auto *popover = new Popover(editor, this);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesWhenTold);
    return popover;
}

// Saves through DataSaver and runs `done` afterwards. A failed save is reported first and `done`
// still runs, so `done` must not take its call as proof of success. Without an overlay host the
// screen's own window is used.
void DashboardScreen::save(QWidget *overlayHost, std::function<void()> done)
{
    // Becomes null if the screen is destroyed during the save; the callback then returns without
    // touching it, and `done` is not run either.
    const QPointer<DashboardScreen> self(this);
    DataSaver::saveBehindOverlay(
        overlayHost ? overlayHost->window() : window(),
        [self, done = std::move(done)](const std::optional<QString> &error) {
            if (!self)
                return;
            if (error)
                self->showError(*error);
            if (done)
                done();
        });
}

// Logs the text and puts it in the one shared alert. If the alert is already open its text is
// replaced in place, so a later error overwrites an earlier one.
void DashboardScreen::showError(const QString &text)
{
    qWarning().noquote() << QStringLiteral("ERROR: %1").arg(text);
    if (auto *alert = qobject_cast<AlertPopover *>(m_alertPopover->contentWidget()))
        alert->alertCtl()->setText(text);
    if (!m_alertPopover->isShown())
        m_alertPopover->showRelativeToRect(m_currentInventoryValue->rect(), m_currentInventoryValue,
                                           BottomEdge);
}

// ---------------------------------------------------------------------------------------------
// Context menus, in place of the swipe actions of a touch surface

void DashboardScreen::buildContextMenus()
{
    // Adds one action and returns it, so that the caller can mark it through setData, as Refresh
    // does below.
    const auto entry = [this](DashboardListPane *pane, const QString &title,
                              std::function<void()> action) {
        QAction *item = pane->contextMenu()->addAction(title);
        connect(item, &QAction::triggered, this, std::move(action));
        return item;
    };
    // Sets every entry before a menu opens. An action whose data is true stays enabled without a
    // row; unmarked actions hold an invalid QVariant, which toBool() reads as false, so they
    // follow `on`.
    const auto enableAll = [](DashboardListPane *pane, bool on) {
        for (QAction *item : pane->contextMenu()->actions())
            item->setEnabled(item->isSeparator() || on || item->data().toBool());
    };

    // Value records: Edit and Delete work on a row; Refresh always.
    entry(m_valuePane, tr("Edit ..."), [this] { rowEditClickHandler(nullptr); });
    // The null sender makes the confirmation point at the row rather than at a button.
    entry(m_valuePane, tr("Delete"), [this] { deleteNewRecordClickHandler(nullptr); });
    m_valuePane->contextMenu()->addSeparator();
    // Marked with true because it needs no selected record and must stay usable on an empty list.
    entry(m_valuePane, tr("Refresh"), [] {
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    })->setData(true);
    // The lambda captures enableAll by value, since it runs long after this function has returned
    // and a reference would dangle. The selection is looked up anew at each opening.
    connect(m_valuePane, &DashboardListPane::menuWillOpen, this,
            [=, this] { enableAll(m_valuePane, getSelectedKSLogItem() != nullptr); });

    // Passing true for isDoubleClick makes the handler drop the button as anchor, so the editor
    // opens at the row the menu belongs to.
    entry(m_eventsPane, tr("Edit ..."), [this] { eventsEditHandler(m_editButtonE, true); });
    entry(m_eventsPane, tr("Delete"), [this] { deleteEventHandler(nullptr); });
    m_eventsPane->contextMenu()->addSeparator();
    // The row is fetched along with the event so that the item's editor can be anchored to the
    // line it was called from.
    entry(m_eventsPane, tr("Edit Item ..."), [this] {
        int row = -1;
        if (const auto event = getSelectedEvent(&row))
            openItemEditor(event->itemID, m_eventsPane, row);
    });
    entry(m_eventsPane, tr("Go to Item"), [this] {
        if (const auto event = getSelectedEvent())
            postJumpToItem(event->itemID);
    });
    connect(m_eventsPane, &DashboardListPane::menuWillOpen, this,
            [=, this] { enableAll(m_eventsPane, getSelectedEvent() != nullptr); });

    // The warranty is a plain pointer, not a shared record, so it is used within this call and not
    // stored.
    entry(m_warrantiesPane, tr("Edit Item ..."), [this] {
        int row = -1;
        if (const ExpireWarrantyClass *warranty = getSelectedWarranty(&row))
            openItemEditor(warranty->inventoryID, m_warrantiesPane, row);
    });
    entry(m_warrantiesPane, tr("Go to Item"), [this] {
        if (const ExpireWarrantyClass *warranty = getSelectedWarranty())
            postJumpToItem(warranty->inventoryID);
    });
    connect(m_warrantiesPane, &DashboardListPane::menuWillOpen, this,
            [=, this] { enableAll(m_warrantiesPane, getSelectedWarranty() != nullptr); });

    // As with events, true anchors the editor to the row and not to the edit button.
    entry(m_insurancePane, tr("Edit Policy ..."),
          [this] { insuranceEditHandler(m_editButtonI, true); });
    entry(m_insurancePane, tr("Edit Owner ..."), [this] { openOwnerOfInsurance(nullptr); });
    // The jump carries the policy's itemID as it stands, which openOwnerOfInsurance shows may be
    // the ID of an item or of a location.
    entry(m_insurancePane, tr("Go to Owner"), [this] {
        if (const auto policy = getSelectedInsurance())
            postJumpToItem(policy->itemID);
    });
    connect(m_insurancePane, &DashboardListPane::menuWillOpen, this,
            [=, this] { enableAll(m_insurancePane, getSelectedInsurance() != nullptr); });

    entry(m_loansPane, tr("Mark as Returned"), [this] { markAsReturnedFromLoans(); });
    entry(m_loansPane, tr("Edit Item ..."), [this] {
        int row = -1;
        if (const auto loan = getSelectedLoan(&row))
            openItemEditor(loan->itemID, m_loansPane, row);
    });
    entry(m_loansPane, tr("Go to Item"), [this] {
        if (const auto loan = getSelectedLoan())
            postJumpToItem(loan->itemID);
    });
    connect(m_loansPane, &DashboardListPane::menuWillOpen, this,
            [=, this] { enableAll(m_loansPane, getSelectedLoan() != nullptr); });
}

// ---------------------------------------------------------------------------------------------
// Value records

std::shared_ptr<MonthlyValues> DashboardScreen::getSelectedKSLogItem(int *row) const
{
    // The row is written even when there turns out to be no record, so callers decide by the
    // returned pointer and not by the row. The other getSelected methods work in the same way.
    const int r = m_valuePane->actionRow();
    if (row)
        *row = r;
    return m_ksModel->typedAt(r);
}

// Opens an empty record editor, provided there is something to value: at least one item or one
// liability category. Otherwise a warning is shown at the add button, and pressing again closes
// that warning.
void DashboardScreen::addNewRecordClickHandler(QWidget *)
{
    const StoreRoot *model = store().appData.get();
    const bool canRecord = model && (!listOrEmpty(model->items).isEmpty() ||
                                     !listOrEmpty(model->liabilityCategories).isEmpty());
    if (!canRecord) {
        if (askToCloseIfShown(m_categoryWarningPopover))
            return;
        auto *popover = new Popover(new NoItemsWarningPopover, this);
        popover->setCanBecomeKey(true);
        popover->setFillColor(Qt::white);
        popover->setBehavior(ClosesOnOutsideClick);
        m_categoryWarningPopover = popover;
        popover->showRelativeToRect(m_addButton->rect(), m_addButton, TopEdge);
        return;
    }
    // A null record stands for a new entry; the row of -1 is not used then, because the add button
    // is the anchor.
    openRecordEditor(m_addButton, nullptr, -1);
}

void DashboardScreen::rowEditClickHandler(QWidget *sender)
{
    int row = -1;
    if (const auto record = getSelectedKSLogItem(&row))
        openRecordEditor(sender, record, row);
}

// Edits `record`, or creates an entry when it is null. The store's appData must be set, since it
// is dereferenced without a test; addNewRecordClickHandler checks it before coming here.
void DashboardScreen::openRecordEditor(QWidget *sender,
                                       const std::shared_ptr<MonthlyValues> &record, int row)
{
    if (m_editKSRecordPopover && m_editKSRecordPopover->isShown()) {
        // Pressed again: the editor closes, asking first about changes.
        askToCloseIfShown(m_editKSRecordPopover);
        return;
    }
    auto *editor = new MonthlyValuesEditor;
    auto *popover = new Popover(editor, this);
    // The preset is translated property by property: any animation other than None turns animation
    // on, and closing on loss of key focus becomes closing on an outside click.
    const PopoverWindowPresets::Properties preset =
        PopoverWindowPresets::setDefaultProperties_ItemEdit(palette());
    popover->setCanBecomeKey(true);
    popover->setFillColor(preset.fillColor);
    popover->setCloseOnESCKey(preset.closesOnEscape);
    popover->setAnimates(preset.animation != PopoverWindowPresets::Animation::None);
    popover->setBehavior(preset.closesWhenPopoverResignsKey ? ClosesOnOutsideClick
                                                            : ClosesWhenTold);
    const auto &records = listOrEmpty(store().appData->monthlyValues);
    // Takes the first entry as the newest, so this depends on monthlyValues being kept newest
    // first; code that adds or changes records must preserve that order.
    const std::shared_ptr<MonthlyValues> newest = records.isEmpty() ? nullptr : records.first();
    // The shared pointers are captured by value, so the record stays alive for the editor even if
    // it leaves the store's list meanwhile.
    popover->setWillShowBlock([record, newest](Popover *shown) {
        auto *entry = qobject_cast<MonthlyValuesEditor *>(shown->contentWidget());
        if (!entry)
            return;
        if (record) {
            entry->setValuesForKSLog(record, intValue(record->year), intValue(record->month));
        } else {
            // The date comes from the replaceable Clock, not from QDate directly, and is read when
            // the popover opens.
            const QDate today = Clock::current().now().date();
            entry->setPreviousEntry(newest);
            entry->setValuesForKSLog(nullptr, today.year(), today.month());
        }
    });
    m_editKSRecordPopover = popover;
    // A new entry has no row to point at, so the add button replaces the sender.
    showAnchored(popover, record ? sender : m_addButton, m_valuePane, row);
}

// Only asks; the record is removed in ksrecordDelete once the dialog's OK has been posted. While
// the confirmation is open, a further call closes it and leaves the remembered record as it was.
void DashboardScreen::deleteNewRecordClickHandler(QWidget *sender)
{
    int row = -1;
    const auto record = getSelectedKSLogItem(&row);
    if (!record)
        return;
    if (m_askDeletePopover->isShown()) {
        m_askDeletePopover->close();
        return;
    }
    // Remembered here because the selection can change while the dialog is open.
    m_deleteKSLog = record;
    const QString text = QStringLiteral("%1 %2").arg(
        DashboardLists::monthAbbreviation(intValue(record->year), intValue(record->month)),
        QString::number(intValue(record->year)));
    m_askDeletePopover->setBehavior(ClosesOnOutsideClick);
    // The confirmation popover is reused, so the block is replaced at each opening; it holds its
    // own copy of the text, as it runs after the local variable's reach.
    m_askDeletePopover->setWillShowBlock([text](Popover *shown) {
        if (auto *ask = qobject_cast<DeleteMonthlyValuesDialog *>(shown->contentWidget()))
            ask->itemsNameCtl()->setText(text);
    });
    showAnchored(m_askDeletePopover, sender, m_valuePane, row);
}

void DashboardScreen::ksrecordDelete(const Notification &notification)
{
    // Other screens' confirmations post the same name; only this dialog's OK counts, and it
    // deletes the record it named when it opened.
    if (notification.objectIdentity() != m_askDeletePopover->contentWidget())
        return;
    // Taking the record out of the member means a repeated notification finds null and deletes
    // nothing.
    const std::shared_ptr<MonthlyValues> record = std::exchange(m_deleteKSLog, nullptr);
    if (m_askDeletePopover->isShown())
        m_askDeletePopover->close();
    if (!record || !store().appData)
        return;
    auto &records = ensureList(store().appData->monthlyValues);
    // Shared pointers compare by address, so this removes that very record and not another with
    // equal year and month. False means it has already left the list, and then nothing is saved or
    // announced.
    if (!records.removeOne(record))
        return;
    store().reorderMonthlyValues();
    save(this, [] { NotificationCenter::defaultCenter().post(Notifications::dataReFetched); });
}

// ---------------------------------------------------------------------------------------------
// Events

std::shared_ptr<ItemEvent> DashboardScreen::getSelectedEvent(int *row) const
{
    const int r = m_eventsPane->actionRow();
    if (row)
        *row = r;
    return m_eventsModel->typedAt(r);
}

// Works on the row given by the caller, not on the selection, since the button can be pressed in a
// row that is not selected.
void DashboardScreen::dashboardAckButtonHandler(int row)
{
    const auto event = m_eventsModel->typedAt(row);
    if (!event)
        return;
    // A command on the event a changed editor edits asks about the editor first; gone back
    // (or saving), nothing is acknowledged.
    const auto *editor =
        m_editEventPopover ? qobject_cast<EventEditor *>(m_editEventPopover->contentWidget())
                           : nullptr;
    // Compares record addresses: an editor open on a different event is left alone.
    if (editor && editor->objectRecord() == event) {
        askToCloseIfShown(m_editEventPopover);
        // The pointer is tested again because a successful close has just cleared it.
        if (m_editEventPopover && m_editEventPopover->keepsChangedEditor())
            return;
    }
    {
        // The lock has its own block so that it is released before the repaint, save and reload
        // below. QMutex is not recursive by default, and anything there that took it again would
        // deadlock.
        QMutexLocker lock(&RecordListLocks::events());
        EventAcknowledgement::acknowledge(*event);
    }
    m_eventsPane->table()->viewport()->update();
    // A second guard for this callback: it is tested after the post, in case the screen is gone by
    // then.
    const QPointer<DashboardScreen> self(this);
    save(m_eventsPane, [self] {
        NotificationCenter::defaultCenter().post(Notifications::EventsSave);
        if (self)
            self->reloadEvents();
    });
    reloadEvents();
}

// Opens the event's editor, or closes the one already open. A double click has no button behind
// it, so the sender is replaced by null and the popover points at the row.
void DashboardScreen::eventsEditHandler(QWidget *sender, bool isDoubleClick)
{
    int row = -1;
    const auto event = getSelectedEvent(&row);
    if (!event)
        return;
    if (askToCloseIfShown(m_editEventPopover))
        return;
    Popover *popover = makeEditorPopover(new EventEditor);
    popover->setWillShowBlock([event](Popover *shown) {
        if (auto *editor = qobject_cast<EventEditor *>(shown->contentWidget())) {
            editor->setObjectRecord(event);
            editor->setInventoryItemID(event->itemID);
            editor->setInventoryItemName(store().getInventoryItemNameFromID(event->itemID));
            // Called last, after the record, its owner's ID and the owner's name have been handed
            // over.
            editor->setValues();
        }
    });
    m_editEventPopover = popover;
    showAnchored(popover, isDoubleClick ? nullptr : sender, m_eventsPane, row);
}

void DashboardScreen::deleteEventHandler(QWidget *sender)
{
    int row = -1;
    m_deleteEventItem = getSelectedEvent(&row);
    if (!m_deleteEventItem)
        return;
    if (m_askDeleteEventPopover->isShown()) {
        m_askDeleteEventPopover->close();
        return;
    }
    // Copied out now, so the dialog's text does not depend on m_deleteEventItem, which is cleared
    // when the deletion is confirmed.
    const QString name = m_deleteEventItem->name.toString();
    m_askDeleteEventPopover->setBehavior(ClosesOnOutsideClick);
    m_askDeleteEventPopover->setWillShowBlock([name](Popover *shown) {
        if (auto *ask = qobject_cast<DeleteEventDialog *>(shown->contentWidget()))
            ask->itemName()->setText(name);
    });
    showAnchored(m_askDeleteEventPopover, sender, m_eventsPane, row);
}

void DashboardScreen::eventDeleteNotifHandler(const Notification &notification)
{
    // Accepts the notification just from this screen's own dialog, as ksrecordDelete does.
    if (notification.objectIdentity() != m_askDeleteEventPopover->contentWidget())
        return;
    const std::shared_ptr<ItemEvent> event = std::exchange(m_deleteEventItem, nullptr);
    if (m_askDeleteEventPopover->isShown())
        m_askDeleteEventPopover->close();
    if (!event)
        return;
    {
        // The hourly timer walks the same list; deleting also withdraws the reminder.
        QMutexLocker lock(&RecordListLocks::events());
        store().deleteEvent(event);
    }
    // The lock is released by now, and the list is refreshed before the save is started, so the
    // deleted row does not wait for the save's callback.
    reloadEvents();
    save(this,
         [] { NotificationCenter::defaultCenter().post(Notifications::DashboardEventChange); });
}

// ---------------------------------------------------------------------------------------------
// Policies, warranties, loans and owners

std::shared_ptr<InsurancePolicy> DashboardScreen::getSelectedInsurance(int *row) const
{
    const int r = m_insurancePane->actionRow();
    if (row)
        *row = r;
    return m_insuranceModel->typedAt(r);
}

// Follows the same path as eventsEditHandler: a second call closes the open editor, and a double
// click anchors to the row.
void DashboardScreen::insuranceEditHandler(QWidget *sender, bool isDoubleClick)
{
    int row = -1;
    const auto policy = getSelectedInsurance(&row);
    if (!policy)
        return;
    if (askToCloseIfShown(m_editInsurancePopover))
        return;
    Popover *popover = makeEditorPopover(new PolicyEditor);
    popover->setWillShowBlock([policy](Popover *shown) {
        if (auto *editor = qobject_cast<PolicyEditor *>(shown->contentWidget())) {
            editor->setObjectRecord(policy);
            editor->setInventoryItemID(policy->itemID);
            editor->setInventoryItemName(store().getInventoryItemNameFromID(policy->itemID));
            editor->setValues();
        }
    });
    m_editInsurancePopover = popover;
    showAnchored(popover, isDoubleClick ? nullptr : sender, m_insurancePane, row);
}

const ExpireWarrantyClass *DashboardScreen::getSelectedWarranty(int *row) const
{
    const int r = m_warrantiesPane->actionRow();
    if (row)
        *row = r;
    // Null when there is no such row; warranty rows are handed out as plain pointers, unlike the
    // shared records of the other lists.
    return m_warrantyModel->rowAt(r);
}

std::shared_ptr<Loan> DashboardScreen::getSelectedLoan(int *row) const
{
    const int r = m_loansPane->actionRow();
    if (row)
        *row = r;
    return m_loansModel->typedAt(r);
}

// Does nothing when markReturned reports false, so neither a save nor a notification follows. The
// loan is captured by value and travels as the notification's object.
void DashboardScreen::markAsReturnedFromLoans()
{
    const auto loan = getSelectedLoan();
    if (!loan || !DashboardLists::markReturned(*loan))
        return;
    save(this,
         [loan] { NotificationCenter::defaultCenter().post(Notifications::LoansUpdated, loan); });
}

// Opens an item's editor for the events, warranties, loans and policies lists alike. An ID that
// matches no item is ignored without a message.
void DashboardScreen::openItemEditor(const QString &itemID, DashboardListPane *pane, int row)
{
    const auto item = store().getInventoryFromID(itemID);
    if (!item)
        return;
    // The same member also holds the location editor, so at most one item or location editor is
    // tracked, and a request made while either is shown just closes it.
    if (askToCloseIfShown(m_editCategoryPopover))
        return;
    Popover *popover = makeEditorPopover(new ItemEditor);
    popover->setWillShowBlock([item](Popover *shown) {
        if (auto *editor = qobject_cast<ItemEditor *>(shown->contentWidget())) {
            editor->setAssetRecord(item);
            editor->setValues();
        }
    });
    m_editCategoryPopover = popover;
    showAnchored(popover, nullptr, pane, row);
}

// A policy's itemID may name an item or a location. Items are looked up first, and if neither is
// found nothing opens.
void DashboardScreen::openOwnerOfInsurance(QWidget *sender)
{
    int row = -1;
    const auto policy = getSelectedInsurance(&row);
    if (!policy)
        return;
    if (store().getInventoryFromID(policy->itemID)) {
        openItemEditor(policy->itemID, m_insurancePane, row);
        return;
    }
    const auto location = store().getLocationFromID(policy->itemID);
    if (!location)
        return;
    if (askToCloseIfShown(m_editCategoryPopover))
        return;
    auto *editor = new LocationEditor;
    // The record is set at once, while filling the form waits for the will-show block.
    editor->setLocationRecord(location);
    Popover *popover = makeEditorPopover(editor);
    popover->setWillShowBlock([](Popover *shown) {
        if (auto *form = qobject_cast<LocationEditor *>(shown->contentWidget()))
            form->setValues();
    });
    m_editCategoryPopover = popover;
    showAnchored(popover, sender, m_insurancePane, row);
}

void DashboardScreen::postJumpToItem(const QString &itemID)
{
    // The string is copied into a shared pointer, so the notification's object does not depend on
    // the caller's reference.
    NotificationCenter::defaultCenter().post(Notifications::JumpToItem,
                                             std::make_shared<QString>(itemID));
}
