/*
 * Presents a flat list of tags to item views, with a name, a colour key and a check mark for each.
 * The check mark is not stored with the tag: data() looks the tag's ID up in m_chosenIDs at each
 * request, so the two setters work in either order.
 */
#include "widgets/KSTagSelectionModel.h"

#include "widgets/KSTagSelectionCellView.h"

KSTagSelectionModel::KSTagSelectionModel(QObject *parent) : QAbstractListModel(parent) {}

void KSTagSelectionModel::setTags(const QList<TagPtr> &tags)
{
    beginResetModel();
    m_tags = tags;
    endResetModel();
}

KSTagSelectionModel::TagPtr KSTagSelectionModel::tagAt(int row) const
{
    // An invalid index has row -1 and ends up here as null, which data() answers with an empty
    // QVariant.
    return row >= 0 && row < m_tags.size() ? m_tags[row] : nullptr;
}

void KSTagSelectionModel::setChosenIDs(const QSet<QString> &IDs)
{
    m_chosenIDs = IDs;
    // An empty model has no last row to name; with three tags the signal covers rows 0 to 2.
    if (!m_tags.isEmpty())
        emit dataChanged(index(0), index(int(m_tags.size()) - 1), {Qt::CheckStateRole});
}

int KSTagSelectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tags.size());
}

QVariant KSTagSelectionModel::data(const QModelIndex &index, int role) const
{
    const TagPtr tag = tagAt(index.row());
    if (!tag)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return tag->name.toString();
    case KSTagSelectionCellView::ColorKeyRole:
        return tag->hexColorString.toString();
    case Qt::CheckStateRole:
        return m_chosenIDs.contains(tag->ID) ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}
