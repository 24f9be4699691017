#include "album/AlbumGridModel.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>

AlbumGridModel::AlbumGridModel(QObject *parent) : QAbstractListModel(parent)
{
    m_firstRows = {0};
}

void AlbumGridModel::reload()
{
    beginResetModel();
    m_album.loadAllDocumentInformation();
    const int sections = m_album.numberOfSections();
    m_counts.resize(sections);
    m_firstRows.resize(sections + 1);
    m_firstRows[0] = 0;
    for (int s = 0; s < sections; ++s) {
        m_counts[s] = m_album.numberOfItems(s);
        m_firstRows[s + 1] = m_firstRows[s] + m_counts[s];
    }
    endResetModel();
}

int AlbumGridModel::row(int section, int item) const
{
    return m_firstRows.value(section) + item;
}

std::pair<int, int> AlbumGridModel::sectionItem(int row) const
{
    const auto after = std::upper_bound(m_firstRows.begin(), m_firstRows.end() - 1, row);
    const int section = std::max(0, int(after - m_firstRows.begin()) - 1);
    return {section, row - m_firstRows.value(section)};
}

const DocumentViewItem *AlbumGridModel::entry(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const auto [section, item] = sectionItem(index.row());
    return m_album.entryAt(section, item);
}

int AlbumGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_firstRows.last();
}

QVariant AlbumGridModel::data(const QModelIndex &index, int role) const
{
    const DocumentViewItem *found = entry(index);
    if (!found)
        return {};
    switch (role) {
    case DocumentNameRole:
        return found->documentName;
    case ItemNameRole:
        return found->itemName;
    case PathRole:
        return found->documentPath;
    case DocumentIDRole:
        return found->documentID;
    case ItemIDRole:
        return found->itemID;
    default:
        return {};
    }
}

Qt::ItemFlags AlbumGridModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList AlbumGridModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData *AlbumGridModel::mimeData(const QModelIndexList &indexes) const
{
    for (const QModelIndex &index : indexes) {
        if (const DocumentViewItem *found = entry(index)) {
            auto *mime = new QMimeData;
            QList<QUrl> urls;
            if (!found->documentPath.isEmpty())
                urls.append(QUrl::fromLocalFile(found->documentPath));
            mime->setUrls(urls);
            return mime;
        }
    }
    return nullptr;
}
