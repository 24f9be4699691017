#pragma once

#include "album/AlbumModel.h"

#include <QAbstractListModel>

#include <memory>

// The album's entries as one list for the grid, section after section; the grid asks for the
// sections to lay out headers and tiles.
class AlbumGridModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        DocumentNameRole = Qt::DisplayRole,
        ItemNameRole = Qt::UserRole + 1,
        PathRole,
        ThumbnailPathRole,
        DocumentIDRole,
        ItemIDRole,
    };

    explicit AlbumGridModel(QObject *parent = nullptr);

    AlbumModel &album() { return m_album; }
    const AlbumModel &album() const { return m_album; }
    // Rebuilds the entries and resets the list: at once for a small album, otherwise over
    // several turns of the event loop, after which loaded() follows.
    void reload();
    bool isLoading() const { return m_building != nullptr; }

    QList<int> sectionCounts() const { return m_counts; }
    int row(int section, int item) const;
    // The section and the item within it of a row.
    std::pair<int, int> sectionItem(int row) const;
    const DocumentViewItem *entry(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    // The file of the first dragged tile that has an entry; only that one.
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

signals:
    // The entries of the last reload are shown.
    void loaded();

private:
    void buildStep();
    void showBuilt();

    AlbumModel m_album;
    // The entries being made, the shown ones staying until these are complete.
    std::unique_ptr<AlbumModel> m_building;
    bool m_stepPending = false;
    QList<int> m_counts;
    QList<int> m_firstRows; // the first row of each section, and the row count last
};
