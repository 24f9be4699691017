#pragma once

#include "groups/GroupRecordAccess.h"
#include "platform/NotificationName.h"

#include <QString>

#include <functional>
#include <memory>

class ConnectArrowBgView;
class GroupCell;
class GroupItemsModel;
class GroupRecordEditor;
class QObject;
class QWidget;

// What one kind of grouping record changes in the grouping screen: its records and how items
// belong to them, its texts and notifications, its editor and background view, and its sizes.
struct GroupingTraits
{
    // The screen's user-defaults keys, spelt out whole, never made from a class name: users'
    // settings hold them as they stand.
    QString sortOrderKey;
    QString searchAllKey;
    GroupRecordAccess access;
    ItemMembership membership;
    // False for a kind whose records list their items (membersOf says which): then no item
    // field names the record, and there are no totals to count nor items to clear.
    bool itemsNameTheRecord = true;

    // Captions over the two tables; empty ones are not shown.
    QString masterCaption;
    QString itemsCaption;
    // What a screen reader calls the two tables and the search field of the records.
    QString masterListName;
    QString itemsListName;
    QString searchName;
    QString addTooltip;
    QString editTooltip;
    QString deleteTooltip;
    QString askDeleteTitle;
    QString askDeleteDesc;
    NotificationName saveNotification;
    NotificationName deleteNotification;

    std::function<GroupRecordEditor *()> makeEditor;
    // Whether the editor's popover is filled white.
    bool whiteEditorFill = false;
    std::function<ConnectArrowBgView *(QWidget *parent)> makeBackgroundView;
    // Room between the master list and the items, where the master-detail arrow is drawn; a
    // screen that draws no arrow needs less and keeps the width for its items.
    int detailGap = 150;
    // Added to a selected row's position for the arrow after a selection or a scroll.
    double arrowOffset = 40;
    // Added to a selected row's top for the arrow after a layout.
    double layoutArrowOffset = 40;
    // Whether the item editor opened here leaves the full reload to this screen.
    bool itemEditorSecondaryEdit = true;

    // Whether the items table's context menu opens an item's value log.
    bool offersValueLog = false;

    // The model of the items table, for kinds that show more of an item; unset: the plain one.
    std::function<GroupItemsModel *(QObject *parent)> makeItemsModel;

    // The cell of the master rows, for kinds that show more of a record; unset: the plain one.
    std::function<std::unique_ptr<GroupCell>()> makeMasterCell;

    int masterRowHeight = 60;
    int itemsRowHeight = 67;
};
