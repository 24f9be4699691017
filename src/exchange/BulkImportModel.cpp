/*
 * Feeds the bulk import's table from one list of rows, computing each cell when the view asks for
 * it. A typed name comes in through setData and a picked item through chooseItem; both change the
 * row in place and then announce that row. Pictures are requested from the row image loader while
 * a cell is being drawn, and its imageReady signal makes the view ask for them again.
 */
#include "exchange/BulkImportModel.h"

#include "media/RowImageLoader.h"

#include <QColor>
#include <QFileInfo>

BulkImportModel::BulkImportModel(QObject *parent)
    : QAbstractTableModel(parent), m_loader(new RowImageLoader(this))
{
    // The handler takes no row from the signal, so it announces the whole picture column, limited
    // to the decoration role. The same guard as in setAutomaticNaming applies: without rows the
    // last index would be row -1.
    connect(m_loader, &RowImageLoader::imageReady, this, [this] {
        if (!m_rows.isEmpty())
            emit dataChanged(index(0, PictureColumn), index(rowCount() - 1, PictureColumn),
                             {Qt::DecorationRole});
    });
}

BulkImportModel::~BulkImportModel() = default;

void BulkImportModel::setRows(QList<BulkImportItem> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void BulkImportModel::setAutomaticNaming(bool automatic)
{
    m_automaticNaming = automatic;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, NameColumn), index(rowCount() - 1, NameColumn));
}

void BulkImportModel::finishNameEdit(int row, const std::optional<QString> &text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The engine decides what the ended edit does to the row; an absent text is handed on as such.
    BulkImportEngine::finishNameEdit(m_rows[row], text);
    rowChanged(row);
}

void BulkImportModel::chooseItem(int row, const QString &ID, const QString &name)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // ID and name are set together: the ID turns the button text to "Chosen Item", the name fills
    // the name cell, which is why rowChanged covers every column.
    m_rows[row].inventoryID = ID;
    m_rows[row].inventoryName = name;
    rowChanged(row);
}

void BulkImportModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int BulkImportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BulkImportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BulkImportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const BulkImportItem &row = m_rows.at(index.row());
    // A missing name and an empty one look alike to the view: both give the grey hint.
    const QString name = row.inventoryName.value_or(QString());
    switch (index.column()) {
    case PictureColumn:
        if (role == Qt::DecorationRole)
            return m_loader->fileImage(row.imagePath, PictureSize, FileOrigin::Outside);
        if (role == Qt::ToolTipRole)
            return QFileInfo(row.imagePath).fileName();
        return {};
    case NameColumn:
        // The editor gets the bare name, so the hint never becomes text to edit.
        if (role == Qt::EditRole)
            return name;
        if (role == Qt::DisplayRole)
            return !name.isEmpty()     ? name
                   : m_automaticNaming ? tr("(item name-leave empty to name after file name)")
                                       : tr("(item name-leave empty to skip the import)");
        if (role == Qt::ForegroundRole && name.isEmpty())
            return QColor(Qt::gray);
        return {};
    case ItemColumn:
        if (role == Qt::DisplayRole)
            return row.inventoryID ? tr("Chosen Item") : tr("Select Item…");
        return {};
    default:
        return {};
    }
}

bool BulkImportModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != NameColumn)
        return false;
    // The text is present even when the editor was emptied, so the engine gets an empty string
    // here, not an absent one.
    finishNameEdit(index.row(), value.toString());
    return true;
}

Qt::ItemFlags BulkImportModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == NameColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant BulkImportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case PictureColumn:
        return tr("Picture");
    case NameColumn:
        return tr("Item Name");
    case ItemColumn:
        return tr("Existing Item");
    default:
        return {};
    }
}
