/*
 * Serves a flat list of picture URLs to a view, with titles at once and thumbnails when they are
 * ready. data() asks the loader for a thumbnail and returns nothing while there is none;
 * imageReady then makes the view ask again.
 */
#include "media/MediaBrowserModel.h"

#include <QIcon>
#include <QPixmap>

MediaBrowserModel::MediaBrowserModel(QObject *parent) : QAbstractListModel(parent)
{
    // A thumbnail arrived: the view asks again for the rows it shows.
    connect(&m_loader, &RowImageLoader::imageReady, this, [this] {
        // The signal is taken without asking which picture came, so the whole list is marked
        // changed. An empty list has no first or last row to name.
        if (!m_urls.isEmpty())
            emit dataChanged(index(0), index(int(m_urls.size()) - 1), {Qt::DecorationRole});
    });
}

void MediaBrowserModel::setMediaObjects(const QList<QUrl> &urls)
{
    beginResetModel();
    m_urls = urls;
    endResetModel();
}

void MediaBrowserModel::setIconSize(const QSize &size)
{
    // An unchanged size must not make the view fetch every decoration again.
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    if (!m_urls.isEmpty())
        emit dataChanged(index(0), index(int(m_urls.size()) - 1), {Qt::DecorationRole});
}

ImageBrowserItem MediaBrowserModel::itemAtIndex(int row) const
{
    if (row < 0 || row >= m_urls.size())
        return ImageBrowserItem();
    return ImageBrowserItem(m_urls.at(row));
}

int MediaBrowserModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_urls.size());
}

QVariant MediaBrowserModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_urls.size())
        return QVariant();
    const QUrl &url = m_urls.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return ImageBrowserItem(url).imageTitle();
    case Qt::DecorationRole: {
        // The current icon size goes with each request, so after setIconSize() the next one asks
        // for the new size.
        const QImage image = m_loader.fileImage(url.toLocalFile(), m_iconSize, FileOrigin::Outside);
        // An icon, so that the view draws the thumbnail within its icon size.
        return image.isNull() ? QVariant() : QVariant(QIcon(QPixmap::fromImage(image)));
    }
    default:
        return QVariant();
    }
}
