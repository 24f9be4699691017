#include "items/InventoryListModel.h"

#include "items/ItemCell.h"
#include "model/CurrencyFormatter.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"

#include <algorithm>
#include <numeric>

namespace {

QString shortDate(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    return LocaleProvider::current().locale().toString(date.date(), QLocale::ShortFormat);
}

} // namespace

InventoryListModel::InventoryListModel(QObject *parent)
    : DiffedRowsModel(parent), m_borrowers(new ItemBorrowers(this))
{
    // In a turn of its own after the sort, which it would otherwise lengthen.
    m_ranking.setSingleShot(true);
    m_ranking.setInterval(50);
    connect(&m_ranking, &QTimer::timeout, this, &InventoryListModel::rankInBackground);
    // The loan marks follow a saved or deleted loan without a reload.
    connect(m_borrowers, &ItemBorrowers::loansChanged, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0),
                             {ItemCell::LoanedRole, ItemCell::LoanToolTipRole});
    });
}

void InventoryListModel::rankInBackground()
{
    const auto &appData = Store::shared().appData;
    if (!m_rankingWanted || !m_hasData || !appData || !appData->items)
        return;
    // Copying the values writes to every record's pages (reference counts): while a save's
    // child process shares them, each write makes the kernel copy a page first.
    if (Store::shared().isSaving()) {
        m_ranking.start();
        return;
    }
    // The ranks go by the positions of the rows' list: a store list changed since waits for
    // the reload that follows the change.
    const ItemList &items = *appData->items;
    if (!std::equal(
            m_allItems.cbegin(), m_allItems.cend(), items.cbegin(), items.cend(),
            [](const InventoryItem *kept, const ItemPtr &item) { return kept == item.get(); }))
        return;
    m_rankingWanted = false;
    m_filter.rankInBackground(items);
}

bool InventoryListModel::keptInOrder(const ItemList &items, std::vector<int> &formerPositions) const
{
    // Each item is found after the one before it among the sorted rows.
    formerPositions.clear();
    formerPositions.reserve(std::size_t(items.size()));
    std::size_t at = 0;
    for (const ItemPtr &item : items) {
        while (at < m_allItems.size() && m_allItems[at] != item.get())
            ++at;
        if (at == m_allItems.size())
            return false;
        formerPositions.push_back(int(at));
        ++at;
    }
    return true;
}

bool InventoryListModel::placedAdded(ItemList &items, std::vector<int> &formerPositions)
{
    // More records added, as by an import, are sorted with the others.
    constexpr qsizetype kFewAdded = 8;
    const auto sortedCount = qsizetype(m_allItems.size());
    if (!m_sortedBy || *m_sortedBy != std::pair(m_sortInventoryBy, m_ascending) ||
        items.size() <= sortedCount || items.size() - sortedCount > kFewAdded ||
        !std::equal(
            m_allItems.cbegin(), m_allItems.cend(), items.cbegin(),
            [](const InventoryItem *kept, const ItemPtr &item) { return kept == item.get(); }))
        return false;
    bool placed = false;
    std::vector<int> moved;
    Store::shared().reorder(Store::shared().appData->items, [&] {
        placed = m_filter.placeAdded(items, sortedCount, m_sortInventoryBy, m_ascending, moved);
        return moved;
    });
    if (!placed)
        return false;
    if (moved.empty()) {
        moved.resize(std::size_t(items.size()));
        std::iota(moved.begin(), moved.end(), 0);
    }
    formerPositions = std::move(moved);
    // The added records have no rank yet.
    m_rankingWanted = true;
    return true;
}

int InventoryListModel::reloadData(Order order, ItemListFilter::Records records)
{
    if (records == ItemListFilter::Records::MayHaveChanged) {
        m_searches.reset();
        m_filter.forgetCheckedTexts();
    }
    m_thumbnails.invalidate();
    const auto &appData = Store::shared().appData;
    if (!appData || !appData->items) {
        // Without data there are no rows; the count label keeps its text.
        m_hasData = false;
        m_filtered = false;
        m_allItems.clear();
        m_sortedBy.reset();
        m_searches.reset();
        m_filter.forgetCheckedTexts();
        showRows({}, false);
        emit reloaded();
        return 0;
    }
    m_hasData = true;
    ItemList &items = *appData->items;
    // A list the store changed, by a record more or exchanged, is put in order again; one that
    // only lost records is still in order.
    const bool same = order == Order::Keep &&
                      std::equal(m_allItems.cbegin(), m_allItems.cend(), items.cbegin(),
                                 items.cend(), [](const InventoryItem *kept, const ItemPtr &item) {
                                     return kept == item.get();
                                 });
    std::vector<int> formerPositions;
    bool sorted = same || (order == Order::Keep && keptInOrder(items, formerPositions));
    const auto formerCount = qsizetype(m_allItems.size());
    bool added = false;
    // Records added to a list whose records may have changed since it was sorted need a sort
    // of them all.
    if (!sorted && order == Order::Keep && records == ItemListFilter::Records::Unchanged) {
        added = placedAdded(items, formerPositions);
        sorted = added;
    }
    // The others unchanged, the rows shown before are shown still, at their new places.
    const QString foldedSearch = ItemListFilter::foldForSearch(m_filter.incSearchText);
    const bool rowsKept = added && m_judgedBy && m_judgedBy->first == m_filter.conditions() &&
                          m_judgedBy->second == foldedSearch && m_filtered == m_filter.isActive();
    std::vector<bool> shownBefore;
    if (rowsKept && m_filtered) {
        shownBefore.resize(std::size_t(formerCount));
        for (const Row &row : m_rows)
            shownBefore[std::size_t(row.position)] = true;
    }
    // Whether the rows' places in the store's array still hold, as they do while typing.
    bool sameOrder = same;
    if (sorted && !same) {
        // The kept texts follow their records to their new places, where the next sort finds
        // them without searching.
        m_filter.followMoves(formerPositions);
        ItemListFilter::renumberSortOrders(items);
        m_allItems.resize(std::size_t(items.size()));
        std::transform(items.cbegin(), items.cend(), m_allItems.begin(),
                       [](const ItemPtr &item) { return item.get(); });
        m_searches.reset();
    } else if (!sorted) {
        const bool sameRecords = std::equal(
            m_allItems.cbegin(), m_allItems.cend(), items.cbegin(), items.cend(),
            [](const InventoryItem *kept, const ItemPtr &item) { return kept == item.get(); });
        // Only a re-sort of the same records keeps the ranks the sorts left: any other sort
        // may follow changed records, and all keys are ranked anew after it.
        const auto ranked = order == Order::Resort && sameRecords
                                ? ItemListFilter::Records::Unchanged
                                : ItemListFilter::Records::MayHaveChanged;
        m_rankingWanted = m_rankingWanted || ranked == ItemListFilter::Records::MayHaveChanged;
        // A re-sort of the records last shown, under the filter they were judged by, shows the
        // same rows in the new order.
        const bool rowsFollow =
            order == Order::Resort && sameRecords && m_judgedBy &&
            m_judgedBy->first == m_filter.conditions() &&
            m_judgedBy->second == ItemListFilter::foldForSearch(m_filter.incSearchText) &&
            m_filtered == m_filter.isActive();
        ItemListFilter::renumberSortOrders(items);
        std::vector<int> moved;
        // The store's own array takes the order, for every later reader too.
        Store::shared().reorder(appData->items, [&] {
            std::vector<int> movedFrom;
            m_sortedBy.reset();
            if (m_filter.sort(items, m_sortInventoryBy, m_ascending, &movedFrom, ranked)) {
                m_sortToolTip = ItemListFilter::sortToolTip(m_sortInventoryBy);
                m_sortedBy.emplace(m_sortInventoryBy, m_ascending);
            }
            moved = movedFrom;
            return movedFrom;
        });
        if (rowsFollow) {
            std::transform(items.cbegin(), items.cend(), m_allItems.begin(),
                           [](const ItemPtr &item) { return item.get(); });
            followSort(moved);
            // The search met again, as after a save, finds its rows at once.
            m_searches.reset();
            if (m_filtered) {
                QList<int> positions;
                positions.reserve(qsizetype(m_rows.size()));
                for (const Row &row : m_rows)
                    positions.append(row.position);
                m_searches = Searches{m_judgedBy->first, {{m_judgedBy->second, positions}}};
            }
            const int count = rowCount();
            m_countText = QStringLiteral("(%1)").arg(count);
            emit reloaded();
            return count;
        }
        std::vector<const InventoryItem *> before = std::move(m_allItems);
        m_allItems.resize(std::size_t(items.size()));
        std::transform(items.cbegin(), items.cend(), m_allItems.begin(),
                       [](const ItemPtr &item) { return item.get(); });
        sameOrder = before == m_allItems;
        m_searches.reset();
    }
    m_filtered = m_filter.isActive();
    m_judgedBy.emplace(m_filter.conditions(), foldedSearch);
    QList<int> shown;
    if (m_filtered && rowsKept) {
        for (qsizetype place = 0; place < items.size(); ++place) {
            const int from = formerPositions[std::size_t(place)];
            const InventoryItem *item = items.at(place).get();
            if (from < formerCount ? shownBefore[std::size_t(from)]
                                   : item && m_filter.accepts(*item))
                shown.append(int(place));
        }
        m_searches = Searches{m_judgedBy->first, {{foldedSearch, shown}}};
    } else if (m_filtered) {
        shown = filteredRows(items);
    }
    if (!m_filtered)
        m_searches.reset();
    if (same && showsExactly(m_filtered ? &shown : nullptr)) {
        // Rows rebuilt alike would be written anew, page by page: after a save each such page
        // is copied or faulted in first.
        tellRowsChanged();
    } else {
        std::vector<Row> rows;
        if (m_filtered) {
            rows.reserve(std::size_t(shown.size()));
            for (const int position : shown)
                rows.push_back({m_allItems[std::size_t(position)], position});
        } else {
            rows.reserve(m_allItems.size());
            for (std::size_t position = 0; position < m_allItems.size(); ++position)
                rows.push_back({m_allItems[position], int(position)});
        }
        showRows(std::move(rows), sameOrder);
    }
    if (m_rankingWanted)
        m_ranking.start();
    const int count = rowCount();
    m_countText = QStringLiteral("(%1)").arg(count);
    emit reloaded();
    return count;
}

void InventoryListModel::followSort(const std::vector<int> &movedFrom)
{
    if (movedFrom.empty()) {
        tellRowsChanged();
        return;
    }
    // For each place in the store's array, the shown row of the record now there, if any;
    // read in the array's order, they give the rows in the new order.
    std::vector<int> newPlace(movedFrom.size());
    for (std::size_t place = 0; place < movedFrom.size(); ++place)
        newPlace[std::size_t(movedFrom[place])] = int(place);
    std::vector<int> rowAtPlace(movedFrom.size(), -1);
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        rowAtPlace[std::size_t(newPlace[std::size_t(m_rows[row].position)])] = int(row);
    std::vector<int> order;
    order.reserve(m_rows.size());
    for (std::size_t place = 0; place < rowAtPlace.size(); ++place) {
        if (rowAtPlace[place] >= 0) {
            order.push_back(rowAtPlace[place]);
            m_rows[std::size_t(rowAtPlace[place])].position = int(place);
        }
    }
    showInOrder(m_rows, order);
    tellRowsChanged();
}

bool InventoryListModel::manyRuns(const std::vector<Row> &before, const std::vector<Row> &after)
{
    // Each run told makes the view move the rows after it: with many rows a few runs cost
    // more than one reset, whose work grows with the rows alone.
    constexpr std::size_t RunRowsWork = 200000;
    const std::size_t rows = std::max<std::size_t>(1, std::max(before.size(), after.size()));
    const int maxRuns = int(std::clamp<std::size_t>(RunRowsWork / rows, 1, MaxRowRuns));
    // Both lists ascend by place: one walk finds the runs of rows removed and inserted.
    int runs = 0;
    bool removing = false;
    bool inserting = false;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < after.size()) {
        const bool removed =
            j == after.size() || (i < before.size() && before[i].position < after[j].position);
        const bool inserted =
            !removed && (i == before.size() || after[j].position < before[i].position);
        if (removed) {
            runs += removing ? 0 : 1;
            ++i;
        } else if (inserted) {
            runs += inserting ? 0 : 1;
            ++j;
        } else {
            ++i;
            ++j;
        }
        removing = removed;
        inserting = inserted;
        if (runs > maxRuns)
            return true;
    }
    return false;
}

bool InventoryListModel::showsExactly(const QList<int> *positions) const
{
    const std::size_t count = positions ? std::size_t(positions->size()) : m_allItems.size();
    if (m_rows.size() != count)
        return false;
    for (std::size_t row = 0; row < count; ++row) {
        const int position = positions ? (*positions)[qsizetype(row)] : int(row);
        if (m_rows[row].position != position || m_rows[row].item != m_allItems[std::size_t(position)])
            return false;
    }
    return true;
}

void InventoryListModel::showRows(std::vector<Row> rows, bool sameOrder)
{
    // A search that leaves rows here and there is shown anew, as it was before: telling the
    // view of each gap would cost more, and finding the gaps by identity more still.
    if (sameOrder && manyRuns(m_rows, rows)) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    std::vector<RowListDiff::Key> after(rows.size());
    std::transform(rows.cbegin(), rows.cend(), after.begin(),
                   [](const Row &row) { return row.item; });
    DiffedRowsModel::showRows(
        m_rows, after, [](const Row &row) -> RowListDiff::Key { return row.item; },
        [&rows](int i) { return rows[std::size_t(i)]; }, MaxRowRuns);
    // The same records now, though at other places in the store's array.
    m_rows = std::move(rows);
    tellRowsChanged();
}

QList<int> InventoryListModel::filteredRows(const ItemList &items)
{
    constexpr qsizetype kRememberedSearches = 8;
    const QString folded = ItemListFilter::foldForSearch(m_filter.incSearchText);
    const ItemListFilter::Conditions conditions = m_filter.conditions();
    if (!m_searches || !(m_searches->conditions == conditions))
        m_searches = Searches{conditions, {}};
    auto &remembered = m_searches->rows;
    // Every text that contains an earlier one finds only items that the earlier one found.
    const std::pair<QString, QList<int>> *narrowest = nullptr;
    for (const auto &entry : std::as_const(remembered)) {
        if (entry.first == folded)
            return entry.second;
        if (folded.contains(entry.first) &&
            (!narrowest || entry.second.size() < narrowest->second.size()))
            narrowest = &entry;
    }
    QList<int> rows = narrowest ? m_filter.passingRowsAmong(items, narrowest->second)
                                : m_filter.passingRows(items);
    if (remembered.size() >= kRememberedSearches)
        remembered.removeFirst();
    remembered.append({folded, rows});
    return rows;
}

InventoryListModel::ItemPtr InventoryListModel::itemAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    const ItemPtr *item = storeItemOf(m_rows[std::size_t(row)]);
    return item ? *item : nullptr;
}

const InventoryListModel::ItemPtr *InventoryListModel::storeItemOf(const Row &row) const
{
    const auto &appData = Store::shared().appData;
    if (!m_hasData || !appData || !appData->items)
        return nullptr;
    const ItemList &items = *appData->items;
    if (row.position >= items.size() || items.at(row.position).get() != row.item)
        return nullptr;
    return &items.at(row.position);
}

std::optional<InventoryListModel::ItemList> InventoryListModel::incSearchResultArray() const
{
    if (!m_filtered)
        return std::nullopt;
    ItemList shown;
    shown.reserve(qsizetype(m_rows.size()));
    for (const Row &row : m_rows) {
        if (const ItemPtr *item = storeItemOf(row))
            shown.append(*item);
    }
    return shown;
}

const InventoryItem *InventoryListModel::rawItemAt(int row) const
{
    const ItemPtr *item = storeItemOf(m_rows[std::size_t(row)]);
    return item ? item->get() : nullptr;
}

int InventoryListModel::rowOfItemID(const QString &ID) const
{
    if (ID.isNull())
        return -1;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const InventoryItem *item = rawItemAt(row);
        if (item && item->ID == ID)
            return row;
    }
    return -1;
}

int InventoryListModel::rowOfItem(const InventoryItem *item) const
{
    if (!item)
        return -1;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_rows[std::size_t(row)].item == item)
            return rawItemAt(row) == item ? row : -1;
    }
    return -1;
}

int InventoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InventoryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("CategoryCell");
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString InventoryListModel::valueText(const InventoryItem &item, ItemListFilter::SortKey sortKey)
{
    switch (sortKey) {
    case ItemListFilter::SortByName:
    case ItemListFilter::SortByPrice:
        return CurrencyFormatter::currencyFormattedString(item.purchasePrice.value_or(0.0), false);
    case ItemListFilter::SortByPurchaseDate:
        return shortDate(item.purchaseTS);
    case ItemListFilter::SortByCreateDate:
        return shortDate(item.createTS);
    case ItemListFilter::SortByMake:
        return item.make.toString();
    default:
        return QString();
    }
}

QString InventoryListModel::valueToolTip(ItemListFilter::SortKey sortKey)
{
    switch (sortKey) {
    case ItemListFilter::SortByName:
    case ItemListFilter::SortByPrice:
        return tr("Item's purchase price");
    case ItemListFilter::SortByPurchaseDate:
        return tr("Item's purchase date");
    case ItemListFilter::SortByCreateDate:
        return tr("Item's create date");
    case ItemListFilter::SortByMake:
        return tr("Item's make");
    default:
        return QString();
    }
}

QVariant InventoryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return QVariant();
    if (index.row() >= rowCount())
        return QVariant();
    const InventoryItem *item = rawItemAt(index.row());
    if (!item)
        return QVariant();
    using Cell = ItemCell;
    const Store &store = Store::shared();
    switch (role) {
    case Cell::NameRole:
        return item->Name.isNull() ? QString(QLatin1String("")) : item->Name.toString();
    case Cell::ArchivedRole:
        return item->archived;
    case Cell::DescRole:
        return item->desc.isNull() ? QString(QLatin1String("")) : item->desc.toString();
    case Cell::ValueRole:
        return valueText(*item, m_sortInventoryBy);
    case Cell::ValueToolTipRole:
        return valueToolTip(m_sortInventoryBy);
    case Cell::PicturePathsRole:
        return m_thumbnails.pathsFor(*item);
    case Cell::TagNamesRole:
    case Cell::TagRecordsRole: {
        QStringList names;
        QList<std::shared_ptr<Tag>> records;
        for (const QString &ID : item->tags.value_or(QStringList())) {
            if (const auto tag = store.getTagFromID(ID)) {
                names.append(tag->name.toString());
                records.append(tag);
            }
        }
        if (role == Cell::TagNamesRole)
            return names;
        return QVariant::fromValue(records);
    }
    case Cell::LoanedRole:
        return !m_borrowers->loanedTo(item->ID).isNull();
    case Cell::LoanToolTipRole: {
        const QString borrower = m_borrowers->loanedTo(item->ID);
        if (borrower.isNull())
            return QString();
        const auto contact = store.getHeirFromID(borrower);
        return contact ? tr("Item loaned to %1").arg(contact->name.toString()) : QString();
    }
    default:
        return QVariant();
    }
}
