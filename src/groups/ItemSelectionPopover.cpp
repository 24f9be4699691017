/*
 * Builds a popover list from inventory items and hands the ticked identifiers to the m_chosen
 * callback. toggle() opens it and registers two observers on that list; a choice goes through
 * selected(), a close goes straight to forget(). Both paths end with m_popover null, so the next
 * toggle() starts from a fresh list.
 */
#include "groups/ItemSelectionPopover.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"

ItemSelectionPopover::ItemSelectionPopover(Chosen chosen, QObject *parent)
    : QObject(parent), m_chosen(std::move(chosen))
{
}

bool ItemSelectionPopover::isShown() const
{
    return m_popover && m_popover->isShown();
}

RecordSelectionPopover *ItemSelectionPopover::list() const
{
    return m_popover ? qobject_cast<RecordSelectionPopover *>(m_popover->contentWidget()) : nullptr;
}

void ItemSelectionPopover::forget()
{
    // m_popover is cleared at once although deletion comes later, so a late notification from the
    // old popover fails the comparison in its observer.
    if (m_popover)
        m_popover->closeAndDeleteLater();
    m_popover = nullptr;
}

void ItemSelectionPopover::toggle(const QList<ItemPtr> &items, QWidget *anchor, RectEdge edge)
{
    if (isShown()) {
        forget();
        return;
    }
    // A popover that is no longer shown may still be held here, so it is dropped before a new one
    // takes its place.
    forget();
    RecordSelectionPopover::RecordList records;
    records.reserve(items.size());
    for (const ItemPtr &item : items) {
        auto record = std::make_shared<GenericSelectionRecord>();
        record->ID = item->ID;
        record->name = item->Name.toString();
        record->subtitle = item->desc.toString();
        records.append(record);
    }
    auto *list = new RecordSelectionPopover;
    auto *popover = new Popover(list, this);
    popover->setForgottenWhenClosed(true);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesWhenTold);
    // The records are captured by value, so the block stays valid after toggle() has returned.
    popover->setWillShowBlock([records](Popover *shown) {
        auto *content = qobject_cast<RecordSelectionPopover *>(shown->contentWidget());
        if (!content)
            return;
        content->setSelectionRecords(records);
        content->setUnknownImageName(QStringLiteral("Empty"));
        content->setMultiSelect(true);
        content->setViewTitle(tr("Select items"));
        content->reloadData();
    });
    // Each list posts itself: the observers go with the popover that holds it.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(
        popover, Notifications::GenericSelectSelected,
        [this, popover, list](const Notification &) {
            if (m_popover == popover)
                selected(list);
        },
        list);
    center.addObserver(
        popover, Notifications::GenericSelectClosed,
        [this, popover](const Notification &) {
            if (m_popover == popover)
                forget();
        },
        list);
    // Set before showing, so that a notification sent during the show already matches m_popover.
    m_popover = popover;
    popover->showRelativeToRect(anchor->rect(), anchor, edge);
}

void ItemSelectionPopover::selected(RecordSelectionPopover *list)
{
    // The identifiers are copied out before forget() gives the list up for deletion.
    QStringList IDs;
    for (const auto &record : list->selectedRecords())
        IDs.append(record->ID);
    // The list goes first: what the choice sets off may open another one.
    forget();
    if (!IDs.isEmpty() && m_chosen)
        m_chosen(IDs);
}
