#pragma once

#include <QList>
#include <QString>

// One room group of a grouped report: its display name (null for the items without a room
// name), running total and count, and its rows as indexes into the report's own row list.
struct SummaryRoomInfo
{
    QString roomName;
    double totalValue = 0;
    int numberOfItems = 0;
    QList<int> itemDictionary;
};
