/*
 * Answers a Qt view's questions about a flat list of documents, from the list setDocuments last
 * put in.
 */
#include "items/DocumentListModel.h"

DocumentListModel::DocumentListModel(const QString &title, QObject *parent)
    : QAbstractTableModel(parent), m_title(title)
{
}

void DocumentListModel::setDocuments(const DocumentList &documents)
{
    // The reset pair makes attached views drop indexes into the old rows.
    beginResetModel();
    m_documents = documents;
    endResetModel();
}

int DocumentListModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_documents.size());
}

int DocumentListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant DocumentListModel::data(const QModelIndex &index, int role) const
{
    // An index past the end yields an empty value instead of reading outside the list.
    if (!index.isValid() || index.row() >= m_documents.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_documents.at(index.row())->name.toString();
    return QVariant();
}

QVariant DocumentListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
        return m_title;
    return QAbstractTableModel::headerData(section, orientation, role);
}
