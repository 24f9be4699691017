#pragma once

#include "model/InsurancePolicy.h"
#include "model/InventoryItem.h"
#include "model/ItemDocument.h"
#include "model/ItemEvent.h"
#include "model/Loan.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class Store;

// What the dashboard's total line counts: the newest monthly value of every item it has one
// for, else the purchase price of the items not archived; every item is counted.
struct DashboardTotal
{
    double totalAssets = 0;
    int totalItems = 0;
};

// One row of the expiring-warranty list: a snapshot of the item at the last rebuild.
struct ExpireWarrantyClass
{
    QDateTime expireTS;
    QString inventoryID;
    QString inventoryName;
    QString inventoryDescription;
    QString inventoryPhoto;
    QString warrantyInfo;
};

// The rules of the dashboard's lists, without widgets. "Now" comes from the installed Clock.
namespace DashboardLists {

DashboardTotal inventoryTotal(const Store &store);

// The total line and the expiring warranties (as expiringWarranties), from one pass over the
// items: what a full reload needs of them.
struct ItemSummary
{
    DashboardTotal total;
    QList<ExpireWarrantyClass> warranties;
};
ItemSummary summarizeItems(const Store &store, int warrantyDays);

// The total line's words: the amount first, so that the caller can style its characters.
QString totalsText(double totalAssets, int totalItems, QString *amount = nullptr);
// A value-record row's net value, assets minus liabilities.
QString netValueText(double assets, double liabilities);
// "MMM" of the first day of the month in the user's locale; upper-cased for the list cells.
QString monthAbbreviation(int year, int month);
QString monthAbbreviation(const QDate &date);
QString upperMonth(const QDate &date);

// Sorts the store's events by next date (an event without one by the date it would get), in
// place and under the events lock; answers the rows shown: every event, or only those not
// acknowledged.
QList<std::shared_ptr<ItemEvent>> eventRows(Store &store, bool hideAcknowledged);

// Policies whose end date falls before now plus `days` days, earliest end first; with
// `hideExpired` only those not yet ended. Policies without an end date never appear.
QList<std::shared_ptr<InsurancePolicy>> expiringPolicies(const Store &store, int days,
                                                         bool hideExpired);
// Whether the policy's cell shows it as ended.
bool policyEnded(const InsurancePolicy &policy);

// The day an item's warranty ends (00:00), or nothing without a purchase date or term.
QDateTime warrantyExpiry(const InventoryItem &item);
// Items, archived ones included, whose warranty ends after now and by now plus `days` days.
QList<ExpireWarrantyClass> expiringWarranties(const Store &store, int days);

// The open loans, or only the overdue ones, in store order.
QList<std::shared_ptr<Loan>> loanRows(const Store &store, bool overdueOnly);
// The document whose thumbnail each loan row shows, by item identifier: the item's primary
// document, else the first of its documents that has a thumbnail. Items without one are absent.
QHash<QString, std::shared_ptr<ItemDocument>>
loanThumbnails(const Store &store, const QList<std::shared_ptr<Loan>> &loans);
// Marks an open loan returned; false when it already was (nothing to save).
bool markReturned(Loan &loan);

} // namespace DashboardLists
