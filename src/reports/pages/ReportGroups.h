#pragma once

#include "reports/pages/SummaryLocationInfo.h"

#include <QString>

#include <map>

// The groups of a report by location name and room name, with their counts and totals. Equal
// names share a group; a missing name falls into the group keyed "(undefined)". Keys are
// ordered by plain, case-sensitive comparison.
class ReportGroups
{
public:
    using LocationMap = std::map<QString, SummaryLocationInfo>;

    // The localized key of the group of records without a name.
    static QString undefinedKey();

    // Files row `row` under its location and room, counting it and adding `amount`.
    void add(const QString &locationName, const QString &roomName, int row, double amount);
    // Files row `row` under its location alone.
    void addToLocation(const QString &locationName, int row, double amount);

    const LocationMap &locationDictionary() const { return m_locations; }
    LocationMap &locationDictionary() { return m_locations; }
    bool isEmpty() const { return m_locations.empty(); }
    double totalValue() const { return m_totalValue; }

private:
    SummaryLocationInfo &location(const QString &locationName, double amount);

    LocationMap m_locations;
    double m_totalValue = 0;
};
