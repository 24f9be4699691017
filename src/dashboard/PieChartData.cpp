/*
 * Turns one monthly record into coloured pie slices. takeSourceRecord picks the source, the first
 * stored record or a substitute made from purchase prices; ApplyFilter derives the charted record
 * from it, setColorDictionary assigns a palette position to the store's items, and rebuildSlices
 * joins both into the slice list. The accessors at the end only read that result, so a change of
 * source, filter, palette or items has to run through this chain again from the step it affects.
 */
#include "dashboard/PieChartData.h"

#include "model/InventoryItem.h"
#include "model/MonthlyValues.h"
#include "model/Store.h"
#include "widgets/ColorUtils.h"

#include <cmath>

namespace {

QStringList multiColors()
{
    QStringList colors;
    for (const char *rgb :
         {"ea9b2d", "face3d", "1397a9", "19c0d3", "986de4", "f3a5e3", "2ca0d7", "87ceef",
          "f1744b", "f14810", "fbd464", "fcf2d5", "01a651", "75d04a", "0b72cc", "0ca5fe",
          "ff0000", "fb6464", "29780a", "6ab64d", "ece018", "fcff00", "ffa800", "f8c665",
          "c34de1", "d19fdd", "00b4ff", "ace7ff", "fa01ab", "fb59c8"})
        colors.append(QStringLiteral("%1%2").arg(QLatin1String(rgb), QLatin1String("f7")));
    return colors;
}

QStringList greenShades()
{
    return {"205207df", "2c6b0ddf", "398115df", "4a9724df", "5db133df", "5ec52cdf",
            "5ada1bdf", "57ed0edf", "76f835df", "9dfa70df", "c6fcacdf", "ddfbcfdf",
            "689d4edf", "82b26bdf", "a4c793df", "bad4aedf"};
}

// Neutral grey for an item that has no palette position, such as one outside the filters or no
// longer in the store.
const QColor noColor = QColor::fromRgbF(0.5f, 0.5f, 0.5f);

const RecordList<InventoryItem> &storeItems()
{
    static const RecordList<InventoryItem> none;
    const auto &root = Store::shared().appData;
    return root ? root->items : none;
}

// A missing, infinite or NaN value counts as 0, so one bad entry cannot spoil a whole sum.
double finiteOrZero(const Number &value)
{
    return value && std::isfinite(*value) ? *value : 0;
}

} // namespace

const QStringList &PieChartData::multiColorPalette()
{
    static const QStringList palette = multiColors();
    return palette;
}

const QStringList &PieChartData::greenShadesPalette()
{
    static const QStringList palette = greenShades();
    return palette;
}

void PieChartData::takeSourceRecord()
{
    const auto &root = Store::shared().appData;
    if (root && !listOrEmpty(root->monthlyValues).isEmpty()) {
        m_originalLogItem = listOrEmpty(root->monthlyValues).first();
        ApplyFilter();
        return;
    }
    clearChartedRecord();
    handleNoKSLogsCase();
}

// Without stored records the chart values items at their purchase price. The comparison is written
// so that NaN fails it too; a price of exactly 0.01 is left out.
void PieChartData::handleNoKSLogsCase()
{
    auto substitute = std::make_shared<MonthlyValues>();
    auto &entries = ensureList(substitute->assetLogs);
    const auto &root = Store::shared().appData;
    if (root && root->items) {
        double sum = 0;
        for (const auto &item : *root->items) {
            if (!item || !item->purchasePrice || !(*item->purchasePrice > 0.01))
                continue;
            auto entry = std::make_shared<ItemMonthValue>();
            entry->categoryID = item->ID;
            entry->value = *item->purchasePrice;
            entries.append(entry);
            sum += *item->purchasePrice;
        }
        substitute->assets = sum;
        substitute->ks = sum;
    }
    m_originalLogItem = substitute;
    ApplyFilter();
}

void PieChartData::clearChartedRecord()
{
    m_currentLogItem.reset();
    m_chartedPositions.clear();
    m_slices.clear();
}

// The filters that are set must all match. A null filter means no restriction, while an empty but
// non-null string still has to equal the item's identifier. An item without a tag list fails any
// tag filter.
bool PieChartData::passesGroupFilters(const InventoryItem &item) const
{
    if (!m_filters.location.isNull() && m_filters.location != item.locationID)
        return false;
    if (!m_filters.room.isNull() && m_filters.room != item.roomID)
        return false;
    if (!m_filters.collection.isNull() && m_filters.collection != item.collectionID)
        return false;
    return m_filters.tag.isNull() || (item.tags && item.tags->contains(m_filters.tag));
}

void PieChartData::ApplyFilter()
{
    // Positions left from an earlier filter must go first: if their count happened to equal the
    // new entry count, rebuildSlices would take them as valid and colour the wrong items.
    m_chartedPositions.clear();
    if (!m_filters.any() && !m_hideArchivedItems) {
        m_currentLogItem = m_originalLogItem;
        setColorDictionary();
        return;
    }
    if (!m_originalLogItem) {
        clearChartedRecord();
        return;
    }
    const MonthlyValues &source = *m_originalLogItem;
    // The source stays untouched so that later filters can start from it again. The copy has its
    // own list but shares the entry objects.
    auto charted = std::make_shared<MonthlyValues>();
    charted->year = source.year;
    charted->month = source.month;
    charted->TS = source.TS;
    charted->note = source.note;
    const auto &sourceEntries = listOrEmpty(source.assetLogs);
    auto &entries = ensureList(charted->assetLogs);
    entries.reserve(sourceEntries.size());
    m_chartedPositions.reserve(sourceEntries.size());
    const Store &store = Store::shared();
    const RecordList<InventoryItem> &itemList = storeItems();
    const auto &items = listOrEmpty(itemList);
    // These point at strings inside the source entries, so the entries must stay in place until
    // the lookup is done.
    std::vector<const QString *> IDs;
    IDs.reserve(std::size_t(sourceEntries.size()));
    for (const auto &entry : sourceEntries) {
        if (entry)
            IDs.push_back(&entry->categoryID);
    }
    const std::vector<qsizetype> positions = store.positionsWithIDs(itemList, IDs);
    double sum = 0;
    std::size_t looked = 0;
    for (const auto &entry : sourceEntries) {
        if (!entry)
            continue;
        // Positions exist only for non-null entries, so this counter runs apart from the loop: for
        // entries A, null, B, the IDs are A, B and B reads positions[1].
        const qsizetype position = positions[looked++];
        if (position < 0)
            continue;
        const InventoryItem &item = *items.at(position);
        if (!passesGroupFilters(item) || (m_hideArchivedItems && item.archived))
            continue;
        // Entry and position are appended together, which keeps both lists parallel for
        // rebuildSlices.
        entries.append(entry);
        m_chartedPositions.append(position);
        sum += finiteOrZero(entry->value);
    }
    charted->assets = sum;
    charted->ks = sum;
    m_currentLogItem = charted;
    setColorDictionary();
}

void PieChartData::setColorDictionary()
{
    m_palette.clear();
    for (const QString &hex : m_greenShades ? greenShadesPalette() : multiColorPalette())
        m_palette.append(ColorUtils::colorFromHex(hex));
    const auto &items = listOrEmpty(storeItems());
    // Runs parallel to the store's item list, with -1 marking items that get no colour.
    m_colorPositions.assign(std::size_t(items.size()), -1);
    // Archived items keep their colour while hidden, so hiding them recolours no other item.
    const bool everyItem = !m_filters.any();
    int position = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto &item = items.at(i);
        if (!item || (!everyItem && !passesGroupFilters(*item)))
            continue;
        m_colorPositions[std::size_t(i)] = position;
        // Colours repeat once the palette is used up: with the 16 green shades, the 17th counted
        // item gets position 0 again.
        position = (position + 1) % int(m_palette.size());
    }
    rebuildSlices();
}

QColor PieChartData::paletteColor(int position) const
{
    return position >= 0 && position < m_palette.size() ? m_palette.at(position) : noColor;
}

QColor PieChartData::colorAt(qsizetype itemPosition) const
{
    if (itemPosition < 0 || std::size_t(itemPosition) >= m_colorPositions.size())
        return noColor;
    return paletteColor(m_colorPositions[std::size_t(itemPosition)]);
}

void PieChartData::rebuildSlices()
{
    m_slices.clear();
    if (!m_currentLogItem)
        return;
    const auto &entries = listOrEmpty(m_currentLogItem->assetLogs);
    // An unfiltered record has no positions prepared, so the sizes differ and each entry is looked
    // up by its identifier instead.
    const bool positionsKnown = m_chartedPositions.size() == entries.size();
    const Store &store = Store::shared();
    const RecordList<InventoryItem> &itemList = storeItems();
    m_slices.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto &entry = entries.at(i);
        // Only positive finite values make a slice, which also guarantees that the value read
        // below is present.
        if (!entry || entry->categoryID.isNull() || !(finiteOrZero(entry->value) > 0))
            continue;
        const qsizetype position = positionsKnown
                                       ? m_chartedPositions.at(i)
                                       : store.positionWithID(itemList, entry->categoryID);
        // The slice points into the charted record without owning the entry, so slices must be
        // rebuilt whenever that record or its entries are replaced.
        m_slices.append(Slice{entry.get(), *entry->value, colorAt(position)});
    }
}

int PieChartData::sliceCount() const
{
    if (!m_currentLogItem)
        return 0;
    // A record with nothing to draw still reports one slice as a placeholder; slice(0) is then
    // null and share(0) is 0.
    return m_slices.isEmpty() ? 1 : int(m_slices.size());
}

const PieChartData::Slice *PieChartData::slice(int index) const
{
    // The pointer is good only until the slices are next rebuilt.
    return index >= 0 && index < m_slices.size() ? &m_slices.at(index) : nullptr;
}

double PieChartData::share(int index) const
{
    const Slice *found = slice(index);
    const double assets = m_currentLogItem ? finiteOrZero(m_currentLogItem->assets) : 0;
    if (!found || !(assets > 0))
        return 0;
    // A percentage of the charted record's total, so under a filter it relates to the kept
    // entries: 50 out of 200 gives 25.
    return found->value * 100 / assets;
}

std::shared_ptr<InventoryItem> PieChartData::itemOf(int index) const
{
    const Slice *found = slice(index);
    return found ? Store::shared().getInventoryFromID(found->entry->categoryID) : nullptr;
}

QColor PieChartData::colorForItem(const QString &itemID) const
{
    // Gives the colour the item has in the chart, even when it has no slice there, as long as
    // setColorDictionary ran for the current item list.
    return colorAt(Store::shared().positionWithID(storeItems(), itemID));
}
