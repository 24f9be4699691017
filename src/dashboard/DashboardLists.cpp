#include "dashboard/DashboardLists.h"

#include "model/DateUtilities.h"
#include "model/ICLScheduleHelper.h"
#include "model/KSCurrencyFormatter.h"
#include "model/KSData.h"
#include "model/PrefetchedWalk.h"
#include "model/RecordListLocks.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"

#include <QHash>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr qint64 secondsPerDay = 86400;

// Missing dates sort first, as the list has always shown them.
bool earlier(const QDateTime &a, const QDateTime &b)
{
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && b.isValid();
    return a < b;
}

// Values by identifier in one open-addressed table, whose keys view the records' own texts:
// no allocation per entry, which matters with a hundred thousand entries on every reload.
class ValuesByID
{
public:
    explicit ValuesByID(std::size_t count)
    {
        std::size_t capacity = 16;
        while (capacity < count + count / 3)
            capacity *= 2;
        m_slots.resize(capacity);
        m_mask = capacity - 1;
    }
    // The value kept for `ID`; a new one is 0 and sets `isNew`.
    double &at(const QString &ID, bool *isNew)
    {
        const std::u16string_view key = textKey(ID);
        const std::size_t hash = TextKeyHash()(key);
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot &slot = m_slots[i];
            *isNew = !slot.used;
            if (!slot.used)
                slot = {key, hash, 0, true};
            if (*isNew || (slot.hash == hash && slot.key == key))
                return slot.value;
        }
    }
    double sum() const
    {
        double total = 0;
        for (const Slot &slot : m_slots)
            total += slot.used ? slot.value : 0;
        return total;
    }

private:
    struct Slot
    {
        std::u16string_view key;
        std::size_t hash = 0;
        double value = 0;
        bool used = false;
    };
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
};

QString wholeAmount(double value)
{
    return KSCurrencyFormatter(0, KSCurrencyFormatter::parenthesesNegativeFormat)
        .stringFromNumber(value);
}

} // namespace

namespace DashboardLists {

DashboardTotal inventoryTotal(const KSData &store)
{
    DashboardTotal total;
    if (!store.appData)
        return total;
    const KSP_Model &model = *store.appData;
    const auto &items = listOrEmpty(model.assetscat);
    const auto &records = listOrEmpty(model.ksLogArray);
    const auto &newest = records.isEmpty() || !records.first()
                             ? QList<std::shared_ptr<KSP_CategoryLog>>()
                             : listOrEmpty(records.first()->assetLogs);
    // Each identifier once: the newest record's value, else the price of an item not archived.
    ValuesByID values(std::size_t(items.size() + newest.size()));
    bool isNew = false;
    walkPrefetched(
        newest, [](const KSP_CategoryLog &log) { return log.categoryID.constData(); },
        [&](const KSP_CategoryLog &log) {
            values.at(log.categoryID, &isNew) = log.value.value_or(0.0);
        });
    walkPrefetched(
        items, [](const DV_InventoryItem &item) { return item.ID.constData(); },
        [&](const DV_InventoryItem &item) {
            if (item.archived)
                return;
            double &value = values.at(item.ID, &isNew);
            if (isNew)
                value = item.purchasePrice.value_or(0.0);
        });
    total.totalAssets = values.sum();
    total.totalItems = int(items.size());
    return total;
}

QString totalsText(double totalAssets, int totalItems, QString *amount)
{
    const QString formatted = wholeAmount(totalAssets);
    if (amount)
        *amount = formatted;
    // The words are shown as written, in every language.
    return QStringLiteral("%1 (for %2 items)").arg(formatted).arg(totalItems);
}

QString netValueText(double assets, double liabilities)
{
    return wholeAmount(assets - liabilities);
}

QString monthAbbreviation(const QDate &date)
{
    return LocaleProvider::current().locale().toString(date, QStringLiteral("MMM"));
}

QString monthAbbreviation(int year, int month)
{
    return monthAbbreviation(QDate(year, month, 1));
}

QString upperMonth(const QDate &date)
{
    const QLocale locale = LocaleProvider::current().locale();
    return locale.toUpper(monthAbbreviation(date));
}

QList<std::shared_ptr<KSP_Event>> eventRows(KSData &store, bool hideAcknowledged)
{
    if (!store.appData)
        return {};
    QMutexLocker lock(&RecordListLocks::events());
    auto &events = store.appData->events;
    if (!events || events->isEmpty())
        return {};
    // An event without a next date sorts by the one it would get; it is not written here, so
    // that only the hourly timer and acknowledging move an event's next date.
    std::vector<std::pair<QDateTime, std::shared_ptr<KSP_Event>>> keyed;
    keyed.reserve(std::size_t(events->size()));
    for (const auto &event : *events) {
        QDateTime key;
        if (event)
            key = event->nextDate.isValid() ? event->nextDate
                                            : ICLScheduleHelper::GetNextEventInstance(*event);
        keyed.emplace_back(std::move(key), event);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return earlier(a.first, b.first); });
    for (qsizetype i = 0; i < events->size(); ++i)
        (*events)[i] = std::move(keyed[std::size_t(i)].second);
    QList<std::shared_ptr<KSP_Event>> rows;
    for (const auto &event : *events) {
        if (event && !(hideAcknowledged && event->acked))
            rows.append(event);
    }
    return rows;
}

QList<std::shared_ptr<KSP_Insurance>> expiringPolicies(const KSData &store, int days,
                                                       bool hideExpired)
{
    if (!store.appData)
        return {};
    const QDateTime now = Clock::current().now();
    const QDateTime end = now.addSecs(qint64(days) * secondsPerDay);
    QList<std::shared_ptr<KSP_Insurance>> rows;
    for (const auto &policy : listOrEmpty(store.appData->insurance)) {
        if (!policy || !policy->dateTo.isValid() || !(policy->dateTo < end))
            continue;
        if (hideExpired && !(policy->dateTo > now))
            continue;
        rows.append(policy);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a->dateTo < b->dateTo; });
    return rows;
}

bool policyEnded(const KSP_Insurance &policy)
{
    return policy.dateTo.isValid() && Clock::current().now() > policy.dateTo;
}

QDateTime warrantyExpiry(const DV_InventoryItem &item)
{
    const int months = intValue(item.warrantyTerm);
    if (months <= 0 || !item.purchaseTS.isValid())
        return {};
    return DateUtilities::nextMonth(item.purchaseTS, months);
}

QList<ExpireWarrantyClass> expiringWarranties(const KSData &store, int days)
{
    if (!store.appData)
        return {};
    const QDateTime now = Clock::current().now();
    const QDateTime end = now.addSecs(qint64(days) * secondsPerDay);
    // Local-time conversions cost a microsecond each, too much for every item on each reload:
    // a warranty whose end, counted on the purchase time's own calendar, lies days outside
    // the window is passed over unconverted. Zone offsets and month-end clamping move that
    // day by less than the margin.
    constexpr int marginDays = 4;
    const QDate firstDay = now.date().addDays(-marginDays);
    const QDate lastDay = end.date().addDays(marginDays);
    QList<ExpireWarrantyClass> rows;
    const auto add = [&](const DV_InventoryItem &item) {
        const int months = intValue(item.warrantyTerm);
        if (months <= 0 || !item.purchaseTS.isValid())
            return;
        const QDate roughEnd = item.purchaseTS.date().addMonths(months);
        if (roughEnd < firstDay || roughEnd > lastDay)
            return;
        const QDateTime expiry = warrantyExpiry(item);
        if (!expiry.isValid() || !(expiry > now) || expiry > end)
            return;
        ExpireWarrantyClass row;
        row.expireTS = expiry;
        row.inventoryID = item.ID;
        row.inventoryName = item.Name;
        row.inventoryDescription = item.desc;
        row.inventoryPhoto = item.PrimaryDocumentID;
        row.warrantyInfo =
            QStringLiteral("%1 - %2").arg(item.warrantyIssuer, item.warrantyContract);
        rows.append(std::move(row));
    };
    walkPrefetched(
        listOrEmpty(store.appData->assetscat),
        [](const DV_InventoryItem &item) { return &item.purchaseTS; }, add);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a.expireTS < b.expireTS; });
    return rows;
}

QList<std::shared_ptr<KSP_Loan>> loanRows(const KSData &store, bool overdueOnly)
{
    return store.getAllLoanedItems(overdueOnly).value_or(QList<std::shared_ptr<KSP_Loan>>());
}

QHash<QString, std::shared_ptr<KSP_InventoryDocument>>
loanThumbnails(const KSData &store, const QList<std::shared_ptr<KSP_Loan>> &loans)
{
    QHash<QString, std::shared_ptr<KSP_InventoryDocument>> thumbnails;
    QSet<QString> wanted;
    for (const auto &loan : loans) {
        const auto item = loan ? store.getInventoryFromID(loan->itemID) : nullptr;
        if (!item)
            continue;
        if (item->PrimaryDocumentID.isEmpty())
            wanted.insert(item->ID);
        else if (auto document = store.getDocumentfromID(item->PrimaryDocumentID))
            thumbnails.insert(item->ID, document);
    }
    // One pass for all rows, not one per row.
    if (!wanted.isEmpty() && store.appData) {
        for (const auto &document : listOrEmpty(store.appData->documents)) {
            if (document && !document->thumbnail.isEmpty() && wanted.remove(document->itemID))
                thumbnails.insert(document->itemID, document);
        }
    }
    return thumbnails;
}

bool markReturned(KSP_Loan &loan)
{
    if (loan.returned)
        return false;
    loan.returned = true;
    return true;
}

} // namespace DashboardLists
