#pragma once

#include "album/AlbumGridLayout.h"
#include "album/AlbumRubberBand.h"
#include "widgets/AccessibleParts.h"

#include <QAbstractItemView>

class AlbumGridModel;
class QVariantAnimation;
class RowImageLoader;

// The album grid: section headers and footers when grouped, and tiles, placed by
// AlbumGridLayout; only what is visible is painted and only visible tiles ask for a preview.
// No widget per tile. Several tiles can be selected, also by a rubber band drawn from the
// background. When a new width moves the tiles, they glide to their places. A screen reader
// meets it as a list whose entries are the tiles, named by their documents.
class AlbumGridView : public QAbstractItemView, public AccessibleParts
{
    Q_OBJECT
public:
    explicit AlbumGridView(QWidget *parent = nullptr);
    ~AlbumGridView() override;

    void setGridModel(AlbumGridModel *model);
    AlbumGridModel *gridModel() const { return m_model; }
    const AlbumGridLayout &gridLayout() const { return m_layout; }
    // Where a tile's carrier and its preview are, in the tile's cell.
    static QRect carrierRect(const QRect &cell);
    static QRect previewRect(const QRect &cell);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    // A tile only inside its rounded carrier: clicks on its margins and corners miss it.
    QModelIndex indexAt(const QPoint &point) const override;

    // Where a tile is drawn now: its place, or on its way there while the tiles glide.
    QRect shownTileRect(const QModelIndex &index) const;
    // The highlight a tile is drawn with now (AlbumTileLook's states).
    qint64 shownHighlightState(const QModelIndex &index) const;
    const AlbumRubberBand &rubberBand() const { return m_band; }
    QVariantAnimation *glideAnimation() const { return m_glide; }

    int accessiblePartCount() const override;
    QString accessiblePartName(int part) const override;
    QRect accessiblePartRect(int part) const override;
    bool isAccessiblePartChosen(int part) const override;
    void pressAccessiblePart(int part) override;
    QAccessible::Role accessiblePartRole() const override { return QAccessible::ListItem; }
    QAccessible::Role accessibleControlRole() const override { return QAccessible::List; }
    int accessibleCurrentPart() const override
    {
        return currentIndex().isValid() ? currentIndex().row() : -1;
    }

signals:
    // A tile was double-clicked, or its menu asked for.
    void tileActivated(const QModelIndex &index);
    void tileMenuRequested(const QModelIndex &index, const QPoint &globalPos);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Enter opens the current tile, as a double click does.
    void keyPressEvent(QKeyEvent *event) override;
    void reset() override;

private:
    // `glide`: tiles that change place glide there from where they were.
    void relayout(bool glide = false);
    void finishBand();
    QRect contentTileRect(int row) const;
    // Previews asked for tiles that are no longer on screen are not decoded.
    void dropHiddenPreviews();
    // The first and last rows that can be on screen (last < first: none).
    std::pair<int, int> visibleRows() const;
    void paintSection(QPainter &painter, int section, const QRect &visible);
    // The files a tile's picture is read from, in the order they are tried.
    static QStringList picturePaths(const QModelIndex &index);
    void paintTile(QPainter &painter, const QModelIndex &index, const QRect &cell);

    AlbumGridModel *m_model = nullptr;
    AlbumGridLayout m_layout;
    RowImageLoader *m_previews = nullptr;
    AlbumRubberBand m_band;
    QPoint m_bandPoint; // the band's moving corner, in viewport coordinates
    QVariantAnimation *m_glide = nullptr;
    std::optional<AlbumGridLayout> m_glideFrom;
};
