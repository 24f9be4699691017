#pragma once

#include "media/ImageBrowserItem.h"
#include "media/RowImageLoader.h"

#include <QAbstractListModel>
#include <QList>
#include <QSize>
#include <QUrl>

// The pictures of the selected media source for the dialog's icon view: the title as text,
// a thumbnail decoded off the main thread at the icon size as decoration.
class MediaBrowserModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit MediaBrowserModel(QObject *parent = nullptr);

    void setMediaObjects(const QList<QUrl> &urls);
    void setIconSize(const QSize &size);
    QSize iconSize() const { return m_iconSize; }
    ImageBrowserItem itemAtIndex(int row) const;
    RowImageLoader &loader() { return m_loader; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<QUrl> m_urls;
    QSize m_iconSize{96, 96};
    mutable RowImageLoader m_loader;
};
