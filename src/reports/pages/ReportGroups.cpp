/*
 * Files row indices under location and room names while keeping counts and totals at each level.
 * Both filing methods go through location(), which finds or makes the group and does the counting,
 * so it must run once per row.
 */
#include "reports/pages/ReportGroups.h"

#include <QCoreApplication>

namespace {

QString keyOf(const QString &name, const QString &undefined)
{
    return name.isEmpty() ? undefined : name;
}

} // namespace

// The key depends on the translation in use, so callers compare against this method and not a
// fixed text.
QString ReportGroups::undefinedKey()
{
    return QCoreApplication::translate("ReportPageView", "(undefined)");
}

// Not a plain lookup: each call counts one item and adds the amount to the location and the grand
// total.
SummaryLocationInfo &ReportGroups::location(const QString &locationName, double amount)
{
    const QString key = keyOf(locationName, undefinedKey());
    auto found = m_locations.find(key);
    if (found == m_locations.end()) {
        SummaryLocationInfo info;
        info.locationName = locationName.isEmpty() ? QString() : locationName;
        found = m_locations.emplace(key, std::move(info)).first;
    }
    SummaryLocationInfo &info = found->second;
    info.numberOfItems += 1;
    info.totalValue += amount;
    m_totalValue += amount;
    return info;
}

void ReportGroups::add(const QString &locationName, const QString &roomName, int row, double amount)
{
    SummaryLocationInfo &info = location(locationName, amount);
    const QString key = keyOf(roomName, undefinedKey());
    auto found = info.roomDictionary.find(key);
    if (found == info.roomDictionary.end()) {
        SummaryRoomInfo room;
        room.roomName = roomName.isEmpty() ? QString() : roomName;
        found = info.roomDictionary.emplace(key, std::move(room)).first;
    }
    SummaryRoomInfo &room = found->second;
    room.itemDictionary.append(row);
    room.numberOfItems += 1;
    room.totalValue += amount;
}

// The row goes into the location's own list; add() fills only the room lists.
void ReportGroups::addToLocation(const QString &locationName, int row, double amount)
{
    location(locationName, amount).itemDictionary.append(row);
}
