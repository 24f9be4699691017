#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class AlbumTile;
class AlbumCollectionItem;
class AlbumGridModel;
class AlbumGridView;
class QLineEdit;
class TitleBarButton;
#include "widgets/Popover.h"

// The photo and document album: every document of the store's items as a tile, with a search
// field, the search-and-sort options and grouping under section headers. Rebuilt each time it
// is shown and whenever the data changes.
class AlbumScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AlbumScreen(QWidget *parent = nullptr);
    ~AlbumScreen() override;

    AlbumGridModel *model() const { return m_model; }
    AlbumGridView *collectionView() const { return m_collectionView; }
    QLineEdit *searchField() const { return m_searchField; }
    TitleBarButton *menuButton() const { return m_menuButton; }
    Popover *filterPopover() const { return m_filterPopover; }

    void reloadCollectionViewData();
    // The actions of the tile at `index`, made when first asked for and kept with the
    // tile's popovers; null for no tile.
    AlbumTile *slideFor(const QModelIndex &index);
    void filterButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void searchSettingsChangeNotificationHandler();
    void searchAction();

    AlbumGridModel *m_model = nullptr;
    AlbumGridView *m_collectionView = nullptr;
    QLineEdit *m_searchField = nullptr;
    TitleBarButton *m_menuButton = nullptr;
    QPointer<Popover> m_filterPopover;
    QHash<QString, AlbumTile *> m_slides;
    // Made with the screen and kept, never shown: tiles are drawn by the grid.
    AlbumCollectionItem *m_collectionItem;
};
