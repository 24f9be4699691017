#pragma once

#include "dashboard/EntryCategoryValue.h"
#include "model/MonthlyValues.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class InventoryItem;
class Store;

// What the monthly value editor knows without its window: the years it offers, the items it
// lists, their values pre-filled for a new month or taken from the edited record, the user's
// edits, the totals and the writing of the record into the store.
class MonthlyValuesForm
{
public:
    // The year list runs from `currentYear` - 40 to + 39.
    static constexpr int YearsBefore = 40;
    static constexpr int YearCount = 80;

    MonthlyValuesForm(Store &store, int currentYear);

    // --- the year list ---
    const QList<int> &yearArray() const { return m_yearArray; }
    int currentYear() const { return m_currentYear; }
    // The row of `year`, or -1 when the list does not hold it.
    int rowOfYear(int year) const;
    // Widens the list so that it holds `year`.
    void includeYear(int year);

    // --- opening ---
    std::shared_ptr<MonthlyValues> previousEntry() const { return m_previousEntry; }
    void setPreviousEntry(const std::shared_ptr<MonthlyValues> &entry) { m_previousEntry = entry; }
    // The record being edited; null while a new one is being added.
    std::shared_ptr<MonthlyValues> ksLogRecord() const { return m_ksLogRecord; }
    bool isAdding() const { return !m_ksLogRecord; }
    // A new record for the period, its values pre-filled.
    void startNew(int year, int month);
    // An existing record; its year joins the year list.
    void startEdit(const std::shared_ptr<MonthlyValues> &record);
    // The period shown changed: the values are built again for it unless one was edited.
    // Returns whether they were.
    bool periodChanged(int year, int month);

    // --- the rows ---
    const QList<EntryCategoryValue> &assetRecords() const { return m_assetRecords; }
    // The row's value as the table shows it.
    QString valueText(int row) const;
    // Takes the text typed into a row. An empty text counts as 0; a text that reads as no
    // amount is refused and leaves the row as it was. The value counts as pre-filled when its
    // whole part is the old one's. An untouched text keeps the value and its foreign amount
    // as they were. Answers whether the row exists and took the text.
    [[nodiscard]] bool applyEdit(int row, const QString &text);
    // The message that refuses a typed text, or nothing when the text may be taken.
    [[nodiscard]] static std::optional<QString> valueError(const QString &text);
    bool valueEdited() const { return m_valueEdited; }
    void setValueEdited(bool edited) { m_valueEdited = edited; }

    // --- totals ---
    void recomputeTotals();
    double totalAssets() const { return m_totalAssets; }
    double totalLiabilities() const { return m_totalLiabilities; }
    double totalKS() const { return m_totalKS; }

    // --- saving ---
    // The text that refuses the period, or nothing when the record may take it.
    [[nodiscard]] std::optional<QString> periodError(int year, int month) const;
    // The error text when the values add up to more than a number holds: such a total would
    // be written as nothing.
    [[nodiscard]] std::optional<QString> totalsError() const;
    // Writes the rows into the record for the period, a new record inserted first, and puts
    // the store's records back in order. Call after periodError() answered nothing.
    std::shared_ptr<MonthlyValues> writeRecord(int year, int month, const QString &note);

    // Money with two fraction digits, negative amounts in parentheses.
    static QString toCurrencyString(double amount, const QString &format = QString());

private:
    static bool isListedAlways(const InventoryItem &item);
    void prefill(int year, int month);
    void buildFromRecord();
    void writeLogs(MonthlyValues &record, int year, int month, bool adding, bool samePeriod);
    static EntryCategoryValue rowFor(const InventoryItem &item, double value, bool prePopulated);

    Store &m_store;
    int m_currentYear;
    QList<int> m_yearArray;
    std::shared_ptr<MonthlyValues> m_previousEntry;
    std::shared_ptr<MonthlyValues> m_ksLogRecord;
    QList<EntryCategoryValue> m_assetRecords;
    bool m_valueEdited = false;
    // Entries of the record no row shows (a second entry of an item, an item not in the
    // household): kept as they are, and counted in the totals.
    double m_unlistedTotal = 0;
    double m_totalAssets = 0;
    double m_totalLiabilities = 0;
    double m_totalKS = 0;
};
