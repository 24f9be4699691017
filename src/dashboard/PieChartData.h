#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class InventoryItem;
class ItemMonthValue;
class MonthlyValues;

// The value-distribution chart's data: which monthly record is charted, how the location,
// room, collection and tag filters and the archived switch narrow it, which of its entries
// become slices, and each item's colour. Reads the shared store and never changes it.
class PieChartData
{
public:
    // Identifiers of the chosen location, room, collection and tag; a null string is "all".
    struct Filters
    {
        QString location;
        QString room;
        QString collection;
        QString tag;

        bool any() const
        {
            return !location.isNull() || !room.isNull() || !collection.isNull() || !tag.isNull();
        }
        bool operator==(const Filters &) const = default;
    };

    // One entry of the charted record that is drawn: its value is above 0 and it names an item.
    // The entry belongs to the charted record, which keeps it; no reference is counted per
    // slice, as that would touch every item's memory on each rebuild.
    struct Slice
    {
        const ItemMonthValue *entry = nullptr;
        double value = 0;
        QColor color;
    };

    static const QStringList &multiColorPalette();
    static const QStringList &greenShadesPalette();

    const Filters &filters() const { return m_filters; }
    void setFilters(const Filters &filters) { m_filters = filters; }
    bool hideArchivedItems() const { return m_hideArchivedItems; }
    void setHideArchivedItems(bool hide) { m_hideArchivedItems = hide; }
    bool greenOrRedShadeColorScheme() const { return m_greenShades; }
    void setGreenOrRedShadeColorScheme(bool greenShades) { m_greenShades = greenShades; }

    // The newest monthly record as the source, or without one the substitute record; then
    // the charted record and the colours.
    void takeSourceRecord();
    void handleNoKSLogsCase();
    void ApplyFilter();
    void setColorDictionary();
    // Forgets the charted record (the data are about to be taken anew).
    void clearChartedRecord();

    const std::shared_ptr<MonthlyValues> &originalLogItem() const { return m_originalLogItem; }
    const std::shared_ptr<MonthlyValues> &currentLogItem() const { return m_currentLogItem; }

    // The chart's record count: the slices, or one empty record when the charted record has
    // none, or 0 without a charted record.
    int sliceCount() const;
    const QList<Slice> &slices() const { return m_slices; }
    const Slice *slice(int index) const;
    // value × 100 ÷ the charted record's assets; 0 unless those are above 0.
    double share(int index) const;
    // The item of slice `index`, found through the store's index; null when it is gone.
    std::shared_ptr<InventoryItem> itemOf(int index) const;
    // The colour of an item's slice; grey 0.5 for an item without one.
    QColor colorForItem(const QString &itemID) const;

private:
    bool passesGroupFilters(const InventoryItem &item) const;
    void rebuildSlices();
    QColor paletteColor(int position) const;
    QColor colorAt(qsizetype itemPosition) const;

    Filters m_filters;
    bool m_hideArchivedItems = true;
    bool m_greenShades = false;
    std::shared_ptr<MonthlyValues> m_originalLogItem;
    std::shared_ptr<MonthlyValues> m_currentLogItem;
    // Where the items of the charted record's entries stand in the store's item list, looked
    // up once when it was made; empty when the charted record is the source itself.
    QList<qsizetype> m_chartedPositions;
    // The palette place of each item of the store's list, by its position there; -1 for
    // items that take no colour.
    std::vector<int> m_colorPositions;
    QList<QColor> m_palette;
    QList<Slice> m_slices;
};
