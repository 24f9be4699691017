/*
 * Configures the shared grouping screen for rooms. The constructor passes the traits to the base
 * class, which gets from them the texts, settings keys, record access and the factories for editor
 * and background.
 */
#include "groups/RoomsScreen.h"

#include "groups/RoomEditor.h"
#include "groups/RoomsBgView.h"
#include "model/Room.h"
#include "platform/NotificationNames.h"

RoomsScreen::RoomsScreen(QWidget *parent) : GroupingScreen(makeTraits(), parent) {}

GroupRecordAccess RoomsScreen::recordAccess()
{
    // Rooms also name their sortOrder member here, which the tags' access leaves out.
    return GroupRecordAccess::of<Room, &StoreRoot::rooms, &Room::name, &Room::desc,
                                 &Room::sortOrder>(&Store::deleteRoom);
}

// Has to stay static: the constructor calls it before the base class exists.
GroupingTraits RoomsScreen::makeTraits()
{
    GroupingTraits traits;
    traits.sortOrderKey = QStringLiteral("RoomsVC_vcSortOrderKey");
    traits.searchAllKey = QStringLiteral("RoomsVC_vcSearchAllKey");
    traits.access = recordAccess();
    traits.membership = &InventoryItem::roomID;
    traits.masterCaption = tr("Rooms");
    traits.itemsCaption = tr("Room items");
    traits.masterListName = tr("Rooms");
    traits.itemsListName = tr("Items in the room");
    traits.searchName = tr("Search rooms");
    traits.addTooltip = tr("Add a new room");
    traits.editTooltip = tr("Edit selected room");
    traits.deleteTooltip = tr("Delete selected room");
    traits.askDeleteTitle = tr("Confirm deleting selected room");
    traits.askDeleteDesc = tr("Please confirm that you want to delete the selected room. Deleting "
                              "this record will remove it from all assigned items!");
    // RoomEditor passes the same notification to its own base, so the two must be changed
    // together.
    traits.saveNotification = Notifications::RoomsSave;
    traits.deleteNotification = Notifications::RoomsDelete;
    traits.makeEditor = [] { return new RoomEditor; };
    traits.makeBackgroundView = [](QWidget *parent) { return new RoomsBgView(parent); };
    traits.arrowOffset = 40;
    return traits;
}
