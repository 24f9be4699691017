/*
 * Supplies the rows of a tag list from two separate pieces of state, the tags and the set of
 * chosen IDs. A tick is not stored but looked up in the set whenever it is asked for, so setTags()
 * leaves the choice untouched.
 */
#include "widgets/TagSelectionModel.h"

#include "widgets/TagSelectionDelegate.h"

TagSelectionModel::TagSelectionModel(QObject *parent) : QAbstractListModel(parent) {}

void TagSelectionModel::setTags(const QList<TagPtr> &tags)
{
    beginResetModel();
    m_tags = tags;
    endResetModel();
}

TagSelectionModel::TagPtr TagSelectionModel::tagAt(int row) const
{
    // The range check also covers the row -1 of an invalid index, for which data() then returns an
    // empty value.
    return row >= 0 && row < m_tags.size() ? m_tags[row] : nullptr;
}

void TagSelectionModel::setChosenIDs(const QSet<QString> &IDs)
{
    m_chosenIDs = IDs;
    // An empty list has no first or last index to report.
    if (!m_tags.isEmpty())
        emit dataChanged(index(0), index(int(m_tags.size()) - 1), {Qt::CheckStateRole});
}

int TagSelectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tags.size());
}

QVariant TagSelectionModel::data(const QModelIndex &index, int role) const
{
    const TagPtr tag = tagAt(index.row());
    if (!tag)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return tag->name.toString();
    case TagSelectionDelegate::ColorKeyRole:
        return tag->hexColorString.toString();
    case Qt::CheckStateRole:
        return m_chosenIDs.contains(tag->ID) ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}
