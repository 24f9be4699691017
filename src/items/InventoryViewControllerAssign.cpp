// Commands on all selected items at once: assignment, tags and dates; and the smaller
// commands of the item list.
#include "items/InventoryViewController.h"

#include "items/TagSelectionRecords.h"

#include "widgets/DataSaver.h"
#include "widgets/ImageCatalog.h"
#include "widgets/TitleBarButton.h"
#include "platform/gui/UrlOpener.h"
#include "items/DVAssignVC.h"
#include "items/InventoryListModel.h"
#include "items/ItemBulkCommands.h"
#include "widgets/ItemCalendarPopover.h"
#include "model/KSData.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/GenericSelectionVC.h"
#include "widgets/MQTableView.h"
#include "widgets/ZPWPopover.h"

#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QUrl>

// ---------------------------------------------------------------------------------------------
// Assignment popover

void InventoryViewController::showAssignForm(ItemAssignment::Type assignType, QWidget *sender,
                                             QAbstractItemView *table, const QString &object)
{
    // Read before the popover opens and copied into the block, so the form works on the items
    // selected at this moment even if the selection changes while it is up.
    const QList<ItemPtr> items = getMultipleSelectedInventoryItems();
    ZPWPopover *popover = m_ZPWAssignToItem;
    // Giving the command again while the form is up closes it, whichever assignment type it was
    // showing.
    if (popover->isShown()) {
        popover->close();
        return;
    }
    popover->setBehavior(ZPWClosesOnOutsideClick);
    // One DVAssignVC serves all the assignment types, so its parameters are set anew for each
    // opening. The size hint is read after setParams so that it belongs to the form as now set up.
    popover->setWillShowBlock([assignType, items, object](ZPWPopover *shown) {
        if (auto *dialog = qobject_cast<DVAssignVC *>(shown->contentViewController())) {
            dialog->setParams(assignType, items, object);
            shown->setContentSize(dialog->sizeHint());
        }
    });
    // A null table is replaced here already, because firstSelectedRow gives -1 for null and the
    // anchor would then fall back to row 0 instead of the selected row.
    if (!table)
        table = m_tableViewA;
    showAnchored(popover, sender, table, firstSelectedRow(table), ZPWTopEdge);
}

// This and the four handlers after it differ only in the type they pass. They leave out the object
// argument, so the form gets an empty string for it.
void InventoryViewController::assignLocationToItemHandler(QWidget *sender)
{
    showAssignForm(ItemAssignment::Location, sender, m_tableViewA);
}

void InventoryViewController::assignRoomToItemHandler(QWidget *sender)
{
    showAssignForm(ItemAssignment::Room, sender, m_tableViewA);
}

void InventoryViewController::assignCollectionToItemHandler(QWidget *sender)
{
    showAssignForm(ItemAssignment::Collection, sender, m_tableViewA);
}

void InventoryViewController::assignHeirToItemHandler(QWidget *sender)
{
    showAssignForm(ItemAssignment::Heir, sender, m_tableViewA);
}

void InventoryViewController::assignToPacketList(QWidget *sender)
{
    showAssignForm(ItemAssignment::PackingList, sender, m_tableViewA);
}

// ---------------------------------------------------------------------------------------------
// Tags

void InventoryViewController::closeTagAssignIfShown()
{
    // The member is cleared before the popover closes, so code that runs during the close and
    // comes back here finds null and does nothing. It acts on a popover that is hidden, too,
    // despite its name.
    ZPWPopover *popover = m_ZPWSelectionPopover;
    m_ZPWSelectionPopover = nullptr;
    if (popover)
        popover->closeAndDeleteLater();
}

void InventoryViewController::assignTagsToItemHandler(QWidget *sender)
{
    m_tagsAssignInventoryItems = getMultipleSelectedInventoryItems();
    // A second press while the popover is up works as a cancel and builds no new one.
    if (m_ZPWSelectionPopover && m_ZPWSelectionPopover->isShown()) {
        closeTagAssignIfShown();
        return;
    }
    // Removes a popover that was hidden but still held, so that the member never loses track of an
    // earlier one.
    closeTagAssignIfShown();

    auto *popover = new ZPWPopover(new GenericSelectionVC, this);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    // Clicks elsewhere don't close this popover, which lets the user pick several tags. It goes
    // away through closeTagAssignIfShown.
    popover->setBehavior(ZPWClosesWhenTold);
    GenericSelectionVC::RecordList records;
    // Without loaded data the loop runs over an empty list, and the popover opens without tags.
    const auto &appData = KSData::shared().appData;
    for (const auto &tag : appData ? listOrEmpty(appData->tags)
                                   : QList<std::shared_ptr<KSP_Tags>>()) {
        if (!tag)
            continue;
        records.append(tagSelectionRecord(tag, false));
    }
    // The records are captured by value, as the block runs when the popover is shown, after this
    // method's locals may be gone.
    popover->setWillShowBlock([records](ZPWPopover *shown) {
        auto *content = qobject_cast<GenericSelectionVC *>(shown->contentViewController());
        if (!content)
            return;
        content->setSelectionRecords(records);
        content->setUnknownImageName(QString());
        content->setMultiSelect(true);
        content->setRadius(0.0f);
        content->setBorderWidth(0.0f);
        content->setViewTitle(tr("Select tags"));
        content->reloadData();
    });
    m_ZPWSelectionPopover = popover;
    showAnchored(popover, sender, m_tableViewA, firstSelectedRow(m_tableViewA), ZPWRightEdge);
}

void InventoryViewController::saveTagChange()
{
    // The save reports back later, when the screen may have been destroyed. The QPointer is null
    // by then and the callback stops before it touches a member.
    const QPointer<InventoryViewController> self(this);
    DataSaver::saveBehindOverlay(this, [self](const std::optional<QString> &error) {
        if (!self)
            return;
        if (error)
            self->showErrorMessage(*error);
        else
            NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
        // Runs after success and failure alike, so a failed save doesn't leave the tag popover or
        // its items behind. Only success is announced to the other screens.
        self->closeTagAssignIfShown();
        self->m_tagsAssignInventoryItems.reset();
    });
}

void InventoryViewController::clearTagsToItemHandler(QWidget *sender)
{
    Q_UNUSED(sender)
    m_tagsAssignInventoryItems = getMultipleSelectedInventoryItems();
    // Dereferencing is fine even without a selection: the optional was filled just above and then
    // holds an empty list.
    ItemBulkCommands::clearTags(*m_tagsAssignInventoryItems);
    saveTagChange();
}

// ---------------------------------------------------------------------------------------------
// Dates

ItemCalendarPopover *InventoryViewController::makeCalendar(const QList<ItemPtr> &items,
                                                           bool purchase)
{
    // A reference to the member pointer, so the calendar made below is stored in the member and
    // found again on the next call.
    ItemCalendarPopover *&calendar = purchase ? m_calendarPopover : m_calendarPopoverCreateTS;
    (purchase ? m_purchaseTSAssignInventoryItems : m_createTSAssignInventoryItems) = items;
    // Connecting only on creation matters: a connection added at each opening would apply and save
    // one chosen date several times.
    if (!calendar) {
        calendar = new ItemCalendarPopover(this);
        // The lambda captures this plain copy of the pointer, which names the calendar that sent
        // the signal.
        ItemCalendarPopover *made = calendar;
        connect(made, &ItemCalendarPopover::dateSelected, this,
                [this, made](const QDate &date) { didSelectDate(date, made); });
    }
    // A reused calendar would still show the date chosen last time, so both page and selection go
    // back to today.
    const QDate today = QDate::currentDate();
    calendar->calendarView()->setCurrentPage(today.year(), today.month());
    calendar->calendarView()->setSelectedDate(today);
    return calendar;
}

void InventoryViewController::assignPurchaseDateToItemHandler(QWidget *sender)
{
    ItemCalendarPopover *calendar = makeCalendar(getMultipleSelectedInventoryItems(), true);
    showAnchored(calendar->popover(), sender, m_tableViewA, firstSelectedRow(m_tableViewA),
                 ZPWTopEdge);
}

void InventoryViewController::assignCreateDateToItemHandler(QWidget *sender)
{
    ItemCalendarPopover *calendar = makeCalendar(getMultipleSelectedInventoryItems(), false);
    showAnchored(calendar->popover(), sender, m_tableViewA, firstSelectedRow(m_tableViewA),
                 ZPWTopEdge);
}

void InventoryViewController::didSelectDate(const QDate &date, ItemCalendarPopover *calendar)
{
    if (!calendar)
        return;
    calendar->close();
    // The chosen day is stored as midnight in local time: picking 5 March gives 5 March, 00:00.
    const QDateTime when(date, QTime(0, 0));
    // The items come from the list makeCalendar filled, not from the present selection. An empty
    // list ends the call before anything is saved.
    if (calendar == m_calendarPopover) {
        if (m_purchaseTSAssignInventoryItems.isEmpty())
            return;
        ItemBulkCommands::setPurchaseDate(m_purchaseTSAssignInventoryItems, when);
    } else if (calendar == m_calendarPopoverCreateTS) {
        if (m_createTSAssignInventoryItems.isEmpty())
            return;
        ItemBulkCommands::setCreateDate(m_createTSAssignInventoryItems, when);
    } else {
        return;
    }
    const QPointer<InventoryViewController> self(this);
    DataSaver::saveBehindOverlay(this, [self](const std::optional<QString> &error) {
        if (!self)
            return;
        if (error)
            self->showErrorMessage(*error);
        else
            NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    });
}

// ---------------------------------------------------------------------------------------------
// Smaller commands

void InventoryViewController::openInSafariHandler()
{
    if (!m_selectedInventoryItem || m_selectedInventoryItem->zillowURL.isEmpty())
        return;
    const QString stored = m_selectedInventoryItem->zillowURL;
    QString trimmed = stored;
    // Only spaces and tabs are cut, at both ends. The stored text itself stays unchanged.
    while (!trimmed.isEmpty() && (trimmed.front() == u' ' || trimmed.front() == u'\t'))
        trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && (trimmed.back() == u' ' || trimmed.back() == u'\t'))
        trimmed.chop(1);
    // Looks for "http" anywhere in the stored text, which also covers "https". Only text without
    // it gets the prefix.
    const QString address = stored.contains(QLatin1String("http"))
                                ? trimmed
                                : QStringLiteral("http://%1").arg(trimmed);
    UrlOpener::current().openUrl(QUrl(address));
}

void InventoryViewController::editAssetCategory()
{
    if (m_clickedRow < 0)
        return;
    // The edit command works on the selection, so the clicked row is made the only selected one
    // first. With rows 2 and 4 selected and row 6 clicked, only row 6 is edited.
    selectRowAlone(m_clickedRow);
    inventoryItemEditHandler(m_editButtonA, false, false);
}

void InventoryViewController::deleteAssetCategory()
{
    if (m_clickedRow < 0)
        return;
    // Must come before the delete command, which would otherwise ask about all the rows selected
    // so far.
    selectRowAlone(m_clickedRow);
    deleteInventoryItemHandler(m_deleteButtonA);
}

void InventoryViewController::deleteSelectionFromTableView(QAbstractItemView *tableView)
{
    // Requests from another table are ignored, since the delete command always reads the selection
    // of the item list.
    if (tableView == m_tableViewA)
        deleteInventoryItemHandler(m_deleteButtonA);
}

void InventoryViewController::showAllAssetsOnMapChanged(bool on)
{
    if (on == m_showAllAssetsOnTheMap)
        return;
    m_showAllAssetsOnTheMap = on;
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(QStringLiteral("showAllAssetsOnMap"), on);
    defaults.synchronize();
}
