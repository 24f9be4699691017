#include "items/InventoryListModel.h"

#include "items/KSCategoryCellView.h"
#include "model/KSCurrencyFormatter.h"
#include "model/KSData.h"
#include "platform/LocaleProvider.h"

namespace {

QString shortDate(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    return LocaleProvider::current().locale().toString(date.date(), QLocale::ShortFormat);
}

} // namespace

InventoryListModel::InventoryListModel(QObject *parent)
    : QAbstractTableModel(parent), m_borrowers(new ItemBorrowers(this))
{
    // The loan marks follow a saved or deleted loan without a reload.
    connect(m_borrowers, &ItemBorrowers::loansChanged, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0),
                             {KSCategoryCellView::LoanedRole, KSCategoryCellView::LoanToolTipRole});
    });
}

int InventoryListModel::reloadData(Order order)
{
    beginResetModel();
    m_thumbnails.invalidate();
    m_borrowers->invalidate();
    const auto &appData = KSData::shared().appData;
    if (!appData || !appData->assetscat) {
        // Without data there are no rows; the count label keeps its text.
        m_hasData = false;
        m_shownRows.reset();
        m_allItems.clear();
        endResetModel();
        return 0;
    }
    m_hasData = true;
    ItemList &items = *appData->assetscat;
    // A list the store changed no longer shares its buffer with the rows.
    const bool sorted = order == Order::Keep && items.constData() == m_allItems.constData() &&
                        items.size() == m_allItems.size();
    if (!sorted) {
        ItemListFilter::renumberSortOrders(items);
        // Letting go of the previous rows first lets the sort move the store's records in place.
        m_allItems.clear();
        // The store's own array takes the order, for every later reader too.
        if (m_filter.sort(items, m_sortInventoryBy, m_ascending))
            m_sortToolTip = ItemListFilter::sortToolTip(m_sortInventoryBy);
        m_allItems = items;
        m_searches.reset();
    }
    if (m_filter.isActive()) {
        m_shownRows = filteredRows(items);
    } else {
        m_shownRows.reset();
        m_searches.reset();
    }
    const int rows = rowCount();
    m_countText = QStringLiteral("(%1)").arg(rows);
    endResetModel();
    return rows;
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
    if (!m_hasData || row < 0)
        return nullptr;
    // While a filter is in force only the shown rows count: a row beyond them has no item.
    if (m_shownRows)
        return row < m_shownRows->size() ? m_allItems.value(m_shownRows->at(row)) : nullptr;
    return row < m_allItems.size() ? m_allItems.at(row) : nullptr;
}

std::optional<InventoryListModel::ItemList> InventoryListModel::incSearchResultArray() const
{
    if (!m_shownRows)
        return std::nullopt;
    ItemList shown;
    shown.reserve(m_shownRows->size());
    for (const int row : std::as_const(*m_shownRows))
        shown.append(m_allItems.at(row));
    return shown;
}

const DV_InventoryItem *InventoryListModel::rawItemAt(int row) const
{
    if (m_shownRows)
        return m_allItems.at(m_shownRows->at(row)).get();
    return m_allItems.at(row).get();
}

int InventoryListModel::rowOfItemID(const QString &ID) const
{
    if (ID.isNull())
        return -1;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const DV_InventoryItem *item = rawItemAt(row);
        if (item && item->ID == ID)
            return row;
    }
    return -1;
}

int InventoryListModel::rowOfItem(const DV_InventoryItem *item) const
{
    if (!item)
        return -1;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        if (rawItemAt(row) == item)
            return row;
    }
    return -1;
}

int InventoryListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_hasData)
        return 0;
    return int(m_shownRows ? m_shownRows->size() : m_allItems.size());
}

int InventoryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant InventoryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("CategoryCell");
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString InventoryListModel::valueText(const DV_InventoryItem &item, ItemListFilter::SortKey sortKey)
{
    switch (sortKey) {
    case ItemListFilter::SortByName:
    case ItemListFilter::SortByPrice:
        return KSCurrencyFormatter::currencyFormattedString(item.purchasePrice.value_or(0.0),
                                                            false);
    case ItemListFilter::SortByPurchaseDate:
        return shortDate(item.purchaseTS);
    case ItemListFilter::SortByCreateDate:
        return shortDate(item.createTS);
    case ItemListFilter::SortByMake:
        return item.make;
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
    const ItemPtr item = itemAt(index.row());
    if (!item)
        return QVariant();
    using Cell = KSCategoryCellView;
    const KSData &store = KSData::shared();
    switch (role) {
    case Cell::NameRole:
        return item->Name.isNull() ? QString(QLatin1String("")) : item->Name;
    case Cell::ArchivedRole:
        return item->archived;
    case Cell::DescRole:
        return item->desc.isNull() ? QString(QLatin1String("")) : item->desc;
    case Cell::ValueRole:
        return valueText(*item, m_sortInventoryBy);
    case Cell::ValueToolTipRole:
        return valueToolTip(m_sortInventoryBy);
    case Cell::ThumbnailPathRole:
        return m_thumbnails.pathFor(*item);
    case Cell::TagNamesRole:
    case Cell::TagRecordsRole: {
        QStringList names;
        QList<std::shared_ptr<KSP_Tags>> records;
        for (const QString &ID : item->tags.value_or(QStringList())) {
            if (const auto tag = store.getTagFromID(ID)) {
                names.append(tag->name);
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
        return contact ? tr("Item loaned to %1").arg(contact->name) : QString();
    }
    default:
        return QVariant();
    }
}
