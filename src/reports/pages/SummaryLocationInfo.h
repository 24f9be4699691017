#pragma once

#include "reports/pages/SummaryRoomInfo.h"

#include <QString>

#include <map>

// One location group of a grouped report. Rooms are keyed by name and ordered by plain,
// case-sensitive comparison, the order the pages list them in. A report that groups by
// location alone keeps its rows in itemDictionary instead.
struct SummaryLocationInfo
{
    QString locationName;
    double totalValue = 0;
    int numberOfItems = 0;
    std::map<QString, SummaryRoomInfo> roomDictionary;
    QList<int> itemDictionary;
};
