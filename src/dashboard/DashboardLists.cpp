#include "dashboard/DashboardLists.h"

#include "model/CurrencyFormatter.h"
#include "model/CurrentItemValues.h"
#include "model/DateUtilities.h"
#include "model/PrefetchedWalk.h"
#include "model/RecordListLocks.h"
#include "model/RepeatSchedule.h"
#include "model/Store.h"
#include "model/WalkInParts.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <optional>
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

QString wholeAmount(double value)
{
    return CurrencyFormatter(0, CurrencyFormatter::parenthesesNegativeFormat)
        .stringFromNumber(value);
}

// Warranties whose end is tested exactly: local-time conversions cost a microsecond each, too
// much for every item on each reload, so a warranty whose end, counted on the purchase time's
// own calendar, lies days outside the window is passed over unconverted. Zone offsets and
// month-end clamping move that day by less than the margin.
class WarrantyWindow
{
public:
    explicit WarrantyWindow(int days)
        : m_now(Clock::current().now()), m_end(m_now.addSecs(qint64(days) * secondsPerDay)),
          m_firstDay(m_now.date().addDays(-marginDays)), m_lastDay(m_end.date().addDays(marginDays))
    {
    }

    // Whether the item's warranty may end in the window: false for most items, without a
    // conversion to local time.
    bool mayEnd(const InventoryItem &item)
    {
        const int months = intValue(item.warrantyTerm);
        return months > 0 && item.purchaseTS.isValid() && mayEndInWindow(item, months);
    }

    // The row of an item whose warranty ends after now and by the window's end.
    std::optional<ExpireWarrantyClass> rowFor(const InventoryItem &item) const
    {
        const QDateTime expiry = DashboardLists::warrantyExpiry(item);
        if (!expiry.isValid() || !(expiry > m_now) || expiry > m_end)
            return std::nullopt;
        ExpireWarrantyClass row;
        row.expireTS = expiry;
        row.inventoryID = item.ID;
        row.inventoryName = item.Name.toString();
        row.inventoryDescription = item.desc.toString();
        row.inventoryPhoto = item.PrimaryDocumentID;
        row.warrantyInfo = QStringLiteral("%1 - %2").arg(item.warrantyIssuer.toString(),
                                                         item.warrantyContract.toString());
        return row;
    }

private:
    static constexpr int marginDays = 4;
    // Terms up to this many months keep the purchase days they admit.
    static constexpr int rememberedTerms = 1200;

    // Whether the purchase day plus the term falls between the window's margins. Adding
    // months never moves a later day before an earlier one, so for one term the days that
    // pass form one range, found once instead of adding months to every item's day.
    bool mayEndInWindow(const InventoryItem &item, int months)
    {
        const QDate purchased = item.purchaseTS.date();
        if (months > rememberedTerms)
            return inWindow(purchased.addMonths(months));
        if (m_purchaseDays.empty())
            m_purchaseDays.resize(rememberedTerms + 1);
        std::optional<std::pair<qint64, qint64>> &range = m_purchaseDays[std::size_t(months)];
        if (!range)
            range = purchaseDays(months);
        const qint64 day = purchased.toJulianDay();
        return day >= range->first && day <= range->second;
    }

    bool inWindow(const QDate &end) const { return end >= m_firstDay && end <= m_lastDay; }

    // The first and last purchase day whose end after `months` months is in the window.
    std::pair<qint64, qint64> purchaseDays(int months) const
    {
        // Month-end clamping moves an end by at most three days; a week on either side
        // starts outside the range.
        QDate first = m_firstDay.addMonths(-months).addDays(-7);
        while (first.addMonths(months) < m_firstDay)
            first = first.addDays(1);
        QDate last = m_lastDay.addMonths(-months).addDays(7);
        while (last.addMonths(months) > m_lastDay)
            last = last.addDays(-1);
        return {first.toJulianDay(), last.toJulianDay()};
    }

    QDateTime m_now;
    QDateTime m_end;
    QDate m_firstDay;
    QDate m_lastDay;
    std::vector<std::optional<std::pair<qint64, qint64>>> m_purchaseDays;
};

// The sum of the items' prices, each identifier counted once, by its first item.
double firstPrices(const std::vector<const InventoryItem *> &items)
{
    std::size_t capacity = 16;
    while (capacity < items.size() * 2)
        capacity *= 2;
    const std::size_t mask = capacity - 1;
    std::vector<const InventoryItem *> firsts(capacity, nullptr);
    double total = 0;
    for (const InventoryItem *item : items) {
        for (std::size_t s = TextKeyHash()(textKey(item->ID)) & mask;; s = (s + 1) & mask) {
            if (!firsts[s]) {
                firsts[s] = item;
                total += item->purchasePrice.value_or(0.0);
                break;
            }
            if (firsts[s]->ID == item->ID)
                break;
        }
    }
    return total;
}

// What the pass over the items gathers.
struct ItemPass
{
    bool wantTotal = false;
    std::optional<int> warrantyDays;
};

// What one part of the pass found, in item order: the items not archived that the newest
// record does not value, and those whose warranty may end in the window.
struct PartFindings
{
    std::vector<const InventoryItem *> unvalued;
    std::vector<const InventoryItem *> warranties;
};

// Lists shorter than two such parts are walked on the calling thread alone.
constexpr qsizetype kParallelPart = 16384;

// Items [begin, end), in batches: each batch's items, then the fields and texts the pass
// reads, are asked for ahead of their use, so that the memory fetches overlap. Only reads, so
// that parts of a long list are walked side by side.
void walkPart(const QList<std::shared_ptr<InventoryItem>> &items, qsizetype begin, qsizetype end,
              const CurrentItemValues *values, WarrantyWindow *window, PartFindings &found)
{
    constexpr qsizetype kBatch = CurrentItemValues::kBatch;
    QStringView IDs[kBatch];
    qint32 entries[kBatch];
    for (qsizetype base = begin; base < end; base += kBatch) {
        const qsizetype last = std::min(end, base + kBatch);
        for (qsizetype i = base; i < last; ++i)
            __builtin_prefetch(items[i].get());
        for (qsizetype i = base; i < last; ++i) {
            if (const InventoryItem *item = items[i].get()) {
                if (values)
                    __builtin_prefetch(item->ID.constData());
                if (window) {
                    __builtin_prefetch(&item->purchaseTS);
                    __builtin_prefetch(&item->warrantyTerm);
                }
            }
        }
        if (values) {
            for (qsizetype i = base; i < last; ++i)
                IDs[i - base] = items[i] ? QStringView(items[i]->ID) : QStringView();
            values->findBatch(IDs, last - base, entries);
        }
        for (qsizetype i = base; i < last; ++i) {
            const InventoryItem *item = items[i].get();
            if (!item)
                continue;
            if (values && entries[i - base] < 0 && !item->archived)
                found.unvalued.push_back(item);
            if (window && window->mayEnd(*item))
                found.warranties.push_back(item);
        }
    }
}

DashboardLists::ItemSummary passOverItems(const Store &store, const ItemPass &pass)
{
    DashboardLists::ItemSummary summary;
    if (!store.appData)
        return summary;
    const auto &items = listOrEmpty(store.appData->items);
    std::optional<CurrentItemValues> values;
    if (pass.wantTotal)
        values.emplace(store.appData.get());
    std::optional<WarrantyWindow> window;
    if (pass.warrantyDays)
        window.emplace(*pass.warrantyDays);

    // The walk waits on memory for almost every item: a long list is walked in parts side
    // by side, each with a window of its own, whose remembered ranges it fills.
    const std::vector<PartRange> ranges = partsOf(items.size(), kParallelPart);
    std::vector<PartFindings> parts(ranges.size());
    walkParts(ranges, [&](std::size_t index, const PartRange &range) {
        std::optional<WarrantyWindow> own = window;
        walkPart(items, range.begin, range.end, values ? &*values : nullptr, own ? &*own : nullptr,
                 parts[index]);
    });

    if (values) {
        // Each identifier once: the newest record's last value, else the price of the first
        // item not archived.
        std::vector<const InventoryItem *> unvalued;
        for (const PartFindings &part : parts)
            unvalued.insert(unvalued.end(), part.unvalued.cbegin(), part.unvalued.cend());
        summary.total.totalAssets = values->sumOfLastValues() + firstPrices(unvalued);
        summary.total.totalItems = int(items.size());
    }
    if (window) {
        for (const PartFindings &part : parts) {
            for (const InventoryItem *item : part.warranties) {
                if (auto row = window->rowFor(*item))
                    summary.warranties.append(std::move(*row));
            }
        }
        std::stable_sort(summary.warranties.begin(), summary.warranties.end(),
                         [](const auto &a, const auto &b) { return a.expireTS < b.expireTS; });
    }
    return summary;
}

} // namespace

namespace DashboardLists {

DashboardTotal inventoryTotal(const Store &store)
{
    return passOverItems(store, {true, std::nullopt}).total;
}

ItemSummary summarizeItems(const Store &store, int warrantyDays)
{
    return passOverItems(store, {true, warrantyDays});
}

QString totalsText(double totalAssets, int totalItems, QString *amount)
{
    const QString formatted = wholeAmount(totalAssets);
    if (amount)
        *amount = formatted;
    return QCoreApplication::translate("DashboardLists", "%1 (for %2 items)")
        .arg(formatted)
        .arg(totalItems);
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

QList<std::shared_ptr<ItemEvent>> eventRows(Store &store, bool hideAcknowledged)
{
    if (!store.appData)
        return {};
    QMutexLocker lock(&RecordListLocks::events());
    auto &events = store.appData->events;
    if (!events || events->isEmpty())
        return {};
    // An event without a next date sorts by the one it would get; it is not written here, so
    // that only the hourly timer and acknowledging move an event's next date.
    std::vector<std::pair<QDateTime, std::shared_ptr<ItemEvent>>> keyed;
    keyed.reserve(std::size_t(events->size()));
    for (const auto &event : *events) {
        QDateTime key;
        if (event)
            key = event->nextDate.isValid() ? event->nextDate
                                            : RepeatSchedule::GetNextEventInstance(*event);
        keyed.emplace_back(std::move(key), event);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return earlier(a.first, b.first); });
    for (qsizetype i = 0; i < events->size(); ++i)
        (*events)[i] = std::move(keyed[std::size_t(i)].second);
    QList<std::shared_ptr<ItemEvent>> rows;
    for (const auto &event : *events) {
        if (event && !(hideAcknowledged && event->acked))
            rows.append(event);
    }
    return rows;
}

QList<std::shared_ptr<InsurancePolicy>> expiringPolicies(const Store &store, int days,
                                                         bool hideExpired)
{
    if (!store.appData)
        return {};
    const QDateTime now = Clock::current().now();
    const QDateTime end = now.addSecs(qint64(days) * secondsPerDay);
    QList<std::shared_ptr<InsurancePolicy>> rows;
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

bool policyEnded(const InsurancePolicy &policy)
{
    return policy.dateTo.isValid() && Clock::current().now() > policy.dateTo;
}

QDateTime warrantyExpiry(const InventoryItem &item)
{
    const int months = intValue(item.warrantyTerm);
    if (months <= 0 || !item.purchaseTS.isValid())
        return {};
    return DateUtilities::nextMonth(item.purchaseTS, months);
}

QList<ExpireWarrantyClass> expiringWarranties(const Store &store, int days)
{
    return passOverItems(store, {false, days}).warranties;
}

QList<std::shared_ptr<Loan>> loanRows(const Store &store, bool overdueOnly)
{
    return store.getAllLoanedItems(overdueOnly).value_or(QList<std::shared_ptr<Loan>>());
}

QHash<QString, std::shared_ptr<ItemDocument>>
loanThumbnails(const Store &store, const QList<std::shared_ptr<Loan>> &loans)
{
    QHash<QString, std::shared_ptr<ItemDocument>> thumbnails;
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
    // One pass for all rows, not one per row: as in the item list, the first document with a
    // thumbnail file, else the first with a file.
    if (!wanted.isEmpty() && store.appData) {
        for (const auto &document : listOrEmpty(store.appData->documents)) {
            if (!document || !wanted.contains(document->itemID))
                continue;
            if (!document->thumbnail.isEmpty()) {
                wanted.remove(document->itemID);
                thumbnails.insert(document->itemID, document);
            } else if (!document->path.isEmpty() && !thumbnails.contains(document->itemID)) {
                thumbnails.insert(document->itemID, document);
            }
        }
    }
    return thumbnails;
}

bool markReturned(Loan &loan)
{
    if (loan.returned)
        return false;
    loan.returned = true;
    return true;
}

} // namespace DashboardLists
