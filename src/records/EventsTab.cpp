/*
 * Fits the shared record tab to events: a spec of keys and texts, a typed model and delegate go to
 * the base constructor, and the overrides supply the editor, the delete dialog and the removal.
 * Records arrive as general pointers, so each use casts to ItemEvent first and does nothing with
 * another type. A click on a row's button runs from the delegate to ackButtonHandler, which
 * changes the record in memory, repaints and then saves.
 */
#include "records/EventsTab.h"

#include "model/RecordListLocks.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/EventAcknowledgement.h"
#include "records/EventCell.h"
#include "records/EventEditor.h"
#include "records/EventsBgView.h"
#include "records/RecordTableModel.h"
#include "widgets/DeleteEventDialog.h"
#include "widgets/TableView.h"

#include <QLabel>
#include <QMutexLocker>
#include <QtDebug>

namespace {

RecordTabSpec eventSpec()
{
    RecordTabSpec spec;
    spec.kind = QStringLiteral("event");
    spec.sortKeyDefaultsKey = QStringLiteral("sortEventBy");
    spec.directionKey = QStringLiteral("InventoryViewController_eventsSortOrderKey");
    spec.searchAllKey = QStringLiteral("InventoryViewController_eventsSearchAllKey");
    spec.sortMenuTitles = {EventsTab::tr("Name"), EventsTab::tr("Date")};
    spec.listName = EventsTab::tr("Events");
    spec.searchName = EventsTab::tr("Search events");
    spec.addToolTip = EventsTab::tr("Add a new event entry");
    spec.editToolTip = EventsTab::tr("Edit selected event entry");
    spec.deleteToolTip = EventsTab::tr("Delete selected event entry");
    spec.saveNotification = Notifications::EventsSave;
    spec.deleteNotification = DeleteEventDialog::notificationName();
    return spec;
}

} // namespace

EventsTab::EventsTab(QWidget *parent)
    : RecordTab(eventSpec(), new RecordTableModelOf<ItemEvent>, new EventCellDelegate, parent)
{
    // Called from this body, where virtual calls already reach the overrides of EventsTab; in the
    // base constructor they would not.
    setUp();
    // The table lets the list's light ground show between and below its rows.
    auto *ground = new EventsBgView(table());
    table()->setViewport(ground);
    // Mouse tracking belongs to a widget, so it has to be set on the new viewport, after the
    // exchange.
    table()->viewport()->setMouseTracking(true);
    connect(static_cast<EventCellDelegate *>(cellDelegate()), &EventCellDelegate::ackButtonClicked,
            this, &EventsTab::ackButtonHandler);
}

EventEditor *EventsTab::editor() const
{
    return editPopover() ? qobject_cast<EventEditor *>(editPopover()->contentWidget()) : nullptr;
}

QWidget *EventsTab::makeEditor()
{
    return new EventEditor;
}

void EventsTab::fillEditor(QWidget *editor, const RecordPtr &record)
{
    auto *form = qobject_cast<EventEditor *>(editor);
    if (!form)
        return;
    const auto event = std::dynamic_pointer_cast<ItemEvent>(record);
    form->setObjectRecord(event);
    // An existing event keeps the item it belongs to, while a new one gets the tab's current
    // owner.
    form->setInventoryItemID(event ? event->itemID : owner().ID);
    form->setInventoryItemName(owner().name);
    form->setValues();
}

void EventsTab::ackButtonHandler(int row)
{
    if (row < 0)
        return;
    const auto event = std::dynamic_pointer_cast<ItemEvent>(model()->recordAt(row));
    if (!event)
        return;
    EventAcknowledgement::acknowledge(*event);
    // The row shows the new state at once; the save's end reloads the rows.
    table()->viewport()->update();
    // The tab may be gone when the callback runs: the dashboard still hears of the change, and
    // only the reload needs the tab.
    const QPointer<EventsTab> self(this);
    saveShowingErrors([self] {
        NotificationCenter::defaultCenter().post(Notifications::DashboardEventChange);
        if (self)
            self->reloadData();
    });
}

ConfirmationDialog *EventsTab::makeDeleteDialog()
{
    return new DeleteEventDialog;
}

void EventsTab::setDeletePrompt(ConfirmationDialog *dialog, const RecordPtr &record)
{
    auto *ask = qobject_cast<DeleteEventDialog *>(dialog);
    if (const auto event = std::dynamic_pointer_cast<ItemEvent>(record); ask && event)
        ask->itemName()->setText(event->name.toString());
}

void EventsTab::removeRecord(const RecordPtr &record)
{
    const auto event = std::dynamic_pointer_cast<ItemEvent>(record);
    if (!event)
        return;
    // The lock is held to the end of the method, so the whole deleteEvent call runs under it.
    qInfo().noquote() << QStringLiteral("DELETE 1 event %1").arg(event->name.toString());
    // The hourly timer walks the same list under this lock.
    QMutexLocker locker(&RecordListLocks::events());
    Store::shared().deleteEvent(event);
}

void EventsTab::afterDeleteSaveStarted()
{
    NotificationCenter::defaultCenter().post(Notifications::DashboardEventChange);
}
