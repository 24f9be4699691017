#include "dashboard/MonthlyValuesForm.h"

#include "model/CurrencyFormatter.h"
#include "model/DateUtilities.h"
#include "model/Store.h"
#include "widgets/ItemNumberText.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Years from the first day of a month to the first day of the month the values are for. An
// item list shares few purchase months, so each is measured once.
class YearsToMonth
{
public:
    YearsToMonth(int year, int month) : m_to(DateUtilities::dateWithYear(year, month)) {}

    double from(int year, int month)
    {
        const int key = year * 12 + (month - 1);
        const auto known = m_years.constFind(key);
        if (known != m_years.cend())
            return *known;
        const double years =
            DateUtilities::yearsAfterDate(m_to, DateUtilities::dateWithYear(year, month));
        m_years.insert(key, years);
        return years;
    }

private:
    QDateTime m_to;
    QHash<int, double> m_years;
};

// Finds the first value of each item in a record, asked for the items in store order. A record
// written by the editor holds its items in that order, so the values are mostly met by walking
// along them; the index by identifier is built only when the walk loses its way.
class ValueFinder
{
public:
    using Index = QHash<QString, const ItemMonthValue *>;

    explicit ValueFinder(const MonthlyValues *record)
        : m_logs(record ? listOrEmpty(record->assetLogs)
                        : listOrEmpty(RecordList<ItemMonthValue>()))
    {
    }

    const ItemMonthValue *find(const QString &ID)
    {
        if (!m_index) {
            // Values of items not asked for (archived, untracked) are stepped over.
            for (qsizetype step = 0; step <= kMaxStep && m_next + step < m_logs.size(); ++step) {
                const ItemMonthValue *log = m_logs.at(m_next + step).get();
                if (!log || log->categoryID != ID)
                    continue;
                // An identifier stepped over before may hold an earlier value of this item.
                if (m_stepped.contains(ID))
                    break;
                for (qsizetype s = 0; s < step; ++s) {
                    if (const auto &over = m_logs.at(m_next + s))
                        m_stepped.insert(over->categoryID);
                }
                m_next += step + 1;
                return log;
            }
            m_index = indexOf(m_logs);
        }
        return m_index->value(ID);
    }

    static Index indexOf(const QList<std::shared_ptr<ItemMonthValue>> &logs)
    {
        Index values;
        values.reserve(logs.size());
        for (const auto &log : logs) {
            if (!log)
                continue;
            const ItemMonthValue *&first = values[log->categoryID];
            if (!first)
                first = log.get();
        }
        return values;
    }

private:
    static constexpr qsizetype kMaxStep = 4;

    const QList<std::shared_ptr<ItemMonthValue>> &m_logs;
    qsizetype m_next = 0;
    QSet<QString> m_stepped;
    std::optional<Index> m_index;
};

} // namespace

MonthlyValuesForm::MonthlyValuesForm(Store &store, int currentYear)
    : m_store(store), m_currentYear(currentYear)
{
    m_yearArray.reserve(YearCount);
    for (int row = 0; row < YearCount; ++row)
        m_yearArray.append(currentYear - YearsBefore + row);
}

int MonthlyValuesForm::rowOfYear(int year) const
{
    const int row = year - m_yearArray.first();
    return row >= 0 && row < m_yearArray.size() ? row : -1;
}

void MonthlyValuesForm::includeYear(int year)
{
    // The list stays one run of years, so a row is always its year less the first.
    while (year < m_yearArray.first())
        m_yearArray.prepend(m_yearArray.first() - 1);
    while (year > m_yearArray.last())
        m_yearArray.append(m_yearArray.last() + 1);
}

void MonthlyValuesForm::startNew(int year, int month)
{
    m_ksLogRecord.reset();
    prefill(year, month);
}

void MonthlyValuesForm::startEdit(const std::shared_ptr<MonthlyValues> &record)
{
    m_ksLogRecord = record;
    if (record)
        includeYear(intValue(record->year));
    buildFromRecord();
}

bool MonthlyValuesForm::periodChanged(int year, int month)
{
    if (m_valueEdited)
        return false;
    if (isAdding())
        prefill(year, month);
    else
        buildFromRecord();
    return true;
}

bool MonthlyValuesForm::isListedAlways(const InventoryItem &item)
{
    return !item.archived && item.trackValues;
}

EntryCategoryValue MonthlyValuesForm::rowFor(const InventoryItem &item, double value,
                                             bool prePopulated)
{
    EntryCategoryValue row = EntryCategoryValue::initWithName(
        item.Name.toString(), value, prePopulated, item.ID, false, QString(), {}, {});
    row.archivedItem = item.archived;
    row.trackableItem = item.trackValues;
    return row;
}

void MonthlyValuesForm::prefill(int year, int month)
{
    ValueFinder previous(m_previousEntry.get());
    const bool hasPrevious = m_previousEntry != nullptr;
    const int previousYear = hasPrevious ? intValue(m_previousEntry->year) : 0;
    const int previousMonth = hasPrevious ? intValue(m_previousEntry->month) : 0;
    YearsToMonth years(year, month);

    m_assetRecords.clear();
    m_unlistedTotal = 0;
    m_assetRecords.reserve(listOrEmpty(m_store.appData->items).size());
    for (const auto &itemPtr : listOrEmpty(m_store.appData->items)) {
        const InventoryItem &item = *itemPtr;
        if (!isListedAlways(item))
            continue;
        const ItemMonthValue *found = hasPrevious ? previous.find(item.ID) : nullptr;
        const double start = found ? found->value.value_or(0) : item.purchasePrice.value_or(0);
        double value = start;
        double depreciation = 0;
        const double rate = item.depreciationRate.value_or(0);
        if (item.isDepreciable && rate != 0 && start > 0.01) {
            std::optional<QDate> from;
            if (hasPrevious)
                from = QDate(previousYear, previousMonth, 1);
            if ((!hasPrevious || !found) && item.purchaseTS.isValid())
                from = item.purchaseTS.date();
            if (from && from->isValid()) {
                depreciation = years.from(from->year(), from->month()) * rate * start;
                value = std::max(0.0, start - depreciation);
            }
        }
        // After a previous month a value that depreciation changed reads as typed.
        const bool prePopulated = !(hasPrevious && std::trunc(depreciation) != 0);
        m_assetRecords.append(rowFor(item, value, prePopulated));
    }
    recomputeTotals();
}

void MonthlyValuesForm::buildFromRecord()
{
    ValueFinder values(m_ksLogRecord.get());
    QHash<const ItemMonthValue *, std::shared_ptr<ItemMonthValue>> unlisted;
    const auto &logs = m_ksLogRecord ? listOrEmpty(m_ksLogRecord->assetLogs)
                                     : listOrEmpty(RecordList<ItemMonthValue>());
    unlisted.reserve(logs.size());
    for (const auto &log : logs) {
        if (log)
            unlisted.insert(log.get(), log);
    }
    m_assetRecords.clear();
    for (const auto &itemPtr : listOrEmpty(m_store.appData->items)) {
        const InventoryItem &item = *itemPtr;
        const ItemMonthValue *log = values.find(item.ID);
        if (!log && !isListedAlways(item))
            continue;
        EntryCategoryValue row = rowFor(item, log ? log->value.value_or(0) : 0, false);
        if (log) {
            row.foreignValue = log->foreignValue;
            row.exchangeRate = log->exchangeRate;
            row.storedLog = unlisted.take(log);
        }
        m_assetRecords.append(row);
    }
    m_unlistedTotal = 0;
    for (const auto &log : std::as_const(unlisted))
        m_unlistedTotal += log->value.value_or(0);
    recomputeTotals();
}

QString MonthlyValuesForm::valueText(int row) const
{
    if (row < 0 || row >= m_assetRecords.size())
        return QString();
    return toCurrencyString(m_assetRecords.at(row).categoryValue);
}

bool MonthlyValuesForm::applyEdit(int row, const QString &text)
{
    if (row < 0 || row >= m_assetRecords.size())
        return false;
    // Passing through a row leaves its value, and the foreign amount it came from, alone.
    const bool untouched = text == valueText(row);
    EntryCategoryValue &entry = m_assetRecords[row];
    std::optional<double> typed;
    if (!untouched) {
        typed = ItemNumberText::amountFieldValue(text).value_or(Number());
        if (!typed)
            return false;
    }
    const double value = untouched ? entry.categoryValue : *typed;
    entry.prePopulated = std::trunc(value) == std::trunc(entry.categoryValue);
    if (!untouched) {
        entry.categoryValue = value;
        entry.foreignValue.reset();
        entry.edited = true;
    }
    m_valueEdited = true;
    recomputeTotals();
    return true;
}

std::optional<QString> MonthlyValuesForm::valueError(const QString &text)
{
    if (ItemNumberText::amountFieldValue(text))
        return std::nullopt;
    return QCoreApplication::translate("MonthlyValuesEditor",
                                       "The value \"%1\" could not be read. Type an amount "
                                       "such as %2.")
        .arg(text.trimmed(), toCurrencyString(1234.5));
}

void MonthlyValuesForm::recomputeTotals()
{
    double sum = m_unlistedTotal;
    for (const EntryCategoryValue &row : std::as_const(m_assetRecords))
        sum += row.categoryValue;
    m_totalAssets = sum;
    m_totalLiabilities = 0;
    m_totalKS = m_totalAssets;
}

std::optional<QString> MonthlyValuesForm::totalsError() const
{
    if (std::isfinite(m_totalAssets) && std::isfinite(m_totalLiabilities) &&
        std::isfinite(m_totalKS)) {
        return std::nullopt;
    }
    return QCoreApplication::translate("MonthlyValuesEditor",
                                       "The values add up to more than can be stored. Correct "
                                       "the largest value, then save again.");
}

std::optional<QString> MonthlyValuesForm::periodError(int year, int month) const
{
    if (m_ksLogRecord && intValue(m_ksLogRecord->year) == year &&
        intValue(m_ksLogRecord->month) == month) {
        return std::nullopt;
    }
    if (!m_store.haveMonthlyValuesFor(year, month))
        return std::nullopt;
    return QCoreApplication::translate(
        "MonthlyValuesEditor", "ERROR: A total value record for this period already exists.");
}

std::shared_ptr<MonthlyValues> MonthlyValuesForm::writeRecord(int year, int month,
                                                              const QString &note)
{
    recomputeTotals();
    const bool adding = !m_ksLogRecord;
    if (adding)
        m_ksLogRecord = m_store.insertNewMonthlyValues();
    MonthlyValues &record = *m_ksLogRecord;
    const bool samePeriod =
        !adding && intValue(record.year) == year && intValue(record.month) == month;
    // An empty note field leaves a missing note missing.
    if (!note.isEmpty() || !record.note.isNull())
        record.note = note;
    record.month = month;
    record.year = year;
    record.TS = double(m_store.dayNumberOfMonth(year, month));
    record.assets = m_totalAssets;
    record.liabilities = m_totalLiabilities;
    record.ks = m_totalKS;
    writeLogs(record, year, month, adding, samePeriod);
    m_store.reorderMonthlyValues();
    return m_ksLogRecord;
}

// The record's entries stay in their order and as they were unless a row typed over them; a
// row the record had no entry for gets one when it was typed, or when the record is new.
void MonthlyValuesForm::writeLogs(MonthlyValues &record, int year, int month, bool adding,
                                  bool samePeriod)
{
    QHash<const ItemMonthValue *, const EntryCategoryValue *> rowOfLog;
    rowOfLog.reserve(m_assetRecords.size());
    for (const EntryCategoryValue &row : std::as_const(m_assetRecords)) {
        if (row.storedLog)
            rowOfLog.insert(row.storedLog.get(), &row);
    }
    for (const auto &log : listOrEmpty(record.assetLogs)) {
        if (!log)
            continue;
        if (const EntryCategoryValue *row = rowOfLog.value(log.get()); row && row->edited) {
            log->value = row->categoryValue;
            log->foreignValue = row->foreignValue;
            log->exchangeRate = row->exchangeRate;
        }
        if (!samePeriod) {
            log->month = month;
            log->year = year;
        }
    }
    QList<std::shared_ptr<ItemMonthValue>> added;
    // The rows now stand for what was written, should the save fail and be tried again.
    for (EntryCategoryValue &row : m_assetRecords) {
        const bool write = !row.storedLog && (adding || row.edited);
        row.edited = false;
        if (!write)
            continue;
        auto log = std::make_shared<ItemMonthValue>();
        log->month = month;
        log->year = year;
        log->value = row.categoryValue;
        log->foreignValue = row.foreignValue;
        log->exchangeRate = row.exchangeRate;
        log->categoryID = row.categoryID;
        row.storedLog = log;
        added.append(std::move(log));
    }
    // A record without lists keeps them missing while it has nothing to list.
    if (!record.assetLogs && added.isEmpty())
        return;
    ensureList(record.liabilityLogs);
    ensureList(record.assetLogs).append(added);
}

QString MonthlyValuesForm::toCurrencyString(double amount, const QString &format)
{
    Q_UNUSED(format)
    // The editor shows every amount in the one negative form, whatever the caller asks.
    return ItemNumberText::currencyText(amount, CurrencyFormatter::parenthesesNegativeFormat);
}
