/*
 * Presents the rows of KSEntryValues as a one-column editable table. Row count and cell data are
 * read from that object at each call, and edits go through its applyEdit. An accepted edit is
 * announced by dataChanged and then valueEdited, one refused with a reason by valueRefused.
 */
#include "dashboard/KSEntryValueModel.h"

#include "dashboard/KSEntryValues.h"
#include "widgets/KSCategoryLogCellView.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

KSEntryValueModel::KSEntryValueModel(KSEntryValues &values, QObject *parent)
    : QAbstractTableModel(parent), m_values(values)
{
}

void KSEntryValueModel::reload()
{
    // Call this after the rows have changed in KSEntryValues: the reset brackets no work of its
    // own and makes attached views drop their indexes and read again.
    beginResetModel();
    endResetModel();
}

int KSEntryValueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_values.assetRecords().size());
}

int KSEntryValueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant KSEntryValueModel::data(const QModelIndex &index, int role) const
{
    // An index kept from before the rows shrank can lie past the end; it gets an empty value,
    // where at() would be out of range.
    if (!index.isValid() || index.row() >= m_values.assetRecords().size())
        return {};
    const EntryCategoryValue &row = m_values.assetRecords().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.categoryName;
    case Qt::ForegroundRole:
        if (row.archivedItem)
            return QColor(Qt::red);
        return QGuiApplication::palette().color(QPalette::PlaceholderText);
    case Qt::EditRole:
    case KSCategoryLogCellView::ValueRole:
        return m_values.valueText(index.row());
    case KSCategoryLogCellView::IsAssetRole:
        return true;
    case KSCategoryLogCellView::IsPrePopulatedRole:
        return row.prePopulated;
    default:
        return {};
    }
}

Qt::ItemFlags KSEntryValueModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool KSEntryValueModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString text = value.toString();
    if (!m_values.applyEdit(index.row(), text)) {
        // When applyEdit refuses a text that valueError has no message for, the edit fails without
        // a signal.
        if (const auto message = KSEntryValues::valueError(text))
            emit valueRefused(index.row(), *message);
        return false;
    }
    emit dataChanged(index, index);
    emit valueEdited(index.row());
    return true;
}
