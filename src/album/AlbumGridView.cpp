/*
 * Shows the album's tiles under their section headers and turns mouse, keyboard and accessibility
 * input into selection and activation. The layout and the rubber band work in content coordinates,
 * while Qt's events and visualRect use viewport coordinates; the two differ by verticalOffset. A
 * model reset or a resize runs relayout, which recomputes the layout, then the scroll range, then
 * the set of previews worth keeping. Painting asks the layout which sections and items a dirty
 * rectangle touches and draws just those. A band changes the selection only when the button is
 * released; until then it affects only how tiles are highlighted.
 */
#include "album/AlbumGridView.h"

#include "album/AlbumGridModel.h"
#include "album/AlbumTileLook.h"
#include "media/FilePreview.h"
#include "media/RowImageLoader.h"
#include "widgets/ImageCatalog.h"

#include <QContextMenuEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionRubberBand>
#include <QVariantAnimation>

namespace {

constexpr int PreviewSide = 140;

} // namespace

AlbumGridView::AlbumGridView(QWidget *parent)
    : QAbstractItemView(parent), m_previews(new RowImageLoader(this))
{
    AccessibleParts::install();
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectItems);
    setDragEnabled(true);
    setDragDropMode(DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A quarter of a tile, 52 pixels, for each step.
    verticalScrollBar()->setSingleStep(AlbumGridLayout::TileSize.height() / 4);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    connect(m_previews, &RowImageLoader::imageReady, viewport(), qOverload<>(&QWidget::update));

    m_glide = new QVariantAnimation(this);
    m_glide->setObjectName(QStringLiteral("glide"));
    // The animated value is the fraction of the way from a tile's old place to its new one, which
    // shownTileRect reads on each repaint.
    m_glide->setStartValue(0.0);
    m_glide->setEndValue(1.0);
    m_glide->setDuration(AlbumTileLook::GlideMilliseconds);
    m_glide->setEasingCurve(*AlbumTileLook::defaultAnimationForKey(QStringLiteral("frameOrigin")));
    connect(m_glide, &QVariantAnimation::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_glide, &QVariantAnimation::finished, this, [this] {
        // Once the old layout is dropped, tiles are painted at their final places. This runs only
        // when the glide reaches its end; stopping it early does not emit finished, so relayout
        // clears the old layout itself.
        m_glideFrom.reset();
        viewport()->update();
    });
}

AlbumGridView::~AlbumGridView() = default;

void AlbumGridView::setGridModel(AlbumGridModel *model)
{
    // Set before setModel, which calls reset and through it relayout, and that reads m_model. The
    // relayout below also covers setting the same model again, where setModel returns early.
    m_model = model;
    setModel(model);
    relayout();
}

// Runs when the model announces a reset, as it does after a reload. The base class first drops the
// selection and the current index, whose rows may now mean other entries, and the new section
// sizes are laid out after that.
void AlbumGridView::reset()
{
    // A band drawn over entries that are gone would select others.
    if (m_band.isActive()) {
        m_band.end();
        stopAutoScroll();
        setState(NoState);
    }
    QAbstractItemView::reset();
    relayout();
}

// Recomputes the layout from the model and the viewport width. With glide set, tiles move from
// their old places to the new ones instead of jumping.
void AlbumGridView::relayout(bool glide)
{
    // Copied before the setters overwrite it, as it may become the starting point of the glide.
    const AlbumGridLayout before = m_layout;
    if (m_model)
        m_layout.setSections(m_model->sectionCounts(), m_model->album().isGrouped());
    else
        m_layout.setSections({}, false);
    m_layout.setWidth(viewport()->width());
    m_glide->stop();
    m_glideFrom.reset();
    // Tiles are matched between the layouts by section and item, so a glide needs the same number
    // of sections in both. With an unchanged column count the tiles keep their places and there is
    // nothing to animate.
    if (glide && isVisible() && before.columns() != m_layout.columns() &&
        before.sectionCount() == m_layout.sectionCount()) {
        m_glideFrom = before;
        m_glide->start();
    }
    updateGeometries();
    viewport()->update();
    // Comes after the scroll range is updated, since a shorter range can move the offset and with
    // it the rows on screen.
    dropHiddenPreviews();
}

// Hands the loader the picture paths of the visible rows and has it drop the other files, so that
// previews do not pile up while scrolling through a large album. Without a model the set is empty.
void AlbumGridView::dropHiddenPreviews()
{
    QSet<QString> shown;
    if (m_model) {
        const auto [first, last] = visibleRows();
        for (int row = first; row <= last; ++row)
            for (const QString &path : picturePaths(m_model->index(row)))
                shown.insert(path);
    }
    m_previews->dropFilesExcept(shown);
}

void AlbumGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    relayout(true);
}

void AlbumGridView::updateGeometries()
{
    QAbstractItemView::updateGeometries();
    verticalScrollBar()->setPageStep(viewport()->height());
    // The range ends where the last content line meets the bottom of the viewport: content of 739
    // in a viewport of 500 gives 0 to 239. Shorter content gives 0 to 0, not a negative end.
    verticalScrollBar()->setRange(0, std::max(0, m_layout.contentHeight() - viewport()->height()));
}

int AlbumGridView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

QRect AlbumGridView::carrierRect(const QRect &cell)
{
    return {cell.left(), cell.top(), AlbumGridLayout::CarrierSide, AlbumGridLayout::CarrierSide};
}

// Centres the 140 pixel preview in the 172 pixel carrier, which leaves 16 pixels on each side.
QRect AlbumGridView::previewRect(const QRect &cell)
{
    QRect preview(0, 0, PreviewSide, PreviewSide);
    preview.moveCenter(carrierRect(cell).center());
    return preview;
}

// In content coordinates. It uses m_model unchecked, so callers have to test it first.
QRect AlbumGridView::contentTileRect(int row) const
{
    const auto [section, item] = m_model->sectionItem(row);
    return m_layout.tileRect({section, item});
}

QRect AlbumGridView::visualRect(const QModelIndex &index) const
{
    if (!m_model || !index.isValid())
        return {};
    return contentTileRect(index.row()).translated(0, -verticalOffset());
}

// Where the tile is drawn right now, in viewport coordinates. Outside a glide that is visualRect;
// during one it lies between the old and the new place. A tile going from x 14 to 196 is drawn at
// x 60 when t is 0.25. Hit testing and selection keep using the final place.
QRect AlbumGridView::shownTileRect(const QModelIndex &index) const
{
    const QRect place = visualRect(index);
    if (!m_glideFrom || place.isNull())
        return place;
    const auto [section, item] = m_model->sectionItem(index.row());
    const QRect from = m_glideFrom->tileRect({section, item}).translated(0, -verticalOffset());
    const qreal t = m_glide->currentValue().toReal();
    const QPointF origin = QPointF(from.topLeft()) + (place.topLeft() - from.topLeft()) * t;
    return QRect(origin.toPoint(), place.size());
}

qint64 AlbumGridView::shownHighlightState(const QModelIndex &index) const
{
    if (!m_model || !index.isValid())
        return AlbumTileLook::None;
    // The band is kept in content coordinates, so it is given the tile's content rectangle and not
    // its visual one.
    return m_band.highlightFor(contentTileRect(index.row()), selectionModel()->isSelected(index));
}

// Finds the cell by arithmetic first, then lets the tile look test the point against the carrier
// square alone. A point in the cell that fails this test counts as background, so a press there
// starts a band.
QModelIndex AlbumGridView::indexAt(const QPoint &point) const
{
    if (!m_model)
        return {};
    const QPoint content = point + QPoint(0, verticalOffset());
    const auto position = m_layout.tileAt(content);
    if (!position)
        return {};
    const QRect cell = m_layout.tileRect(*position);
    if (!AlbumTileLook::hits(carrierRect(cell), content))
        return {};
    return m_model->index(m_model->row(position->section, position->item));
}

void AlbumGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const QRect rect = visualRect(index);
    if (rect.isEmpty())
        return;
    QScrollBar *bar = verticalScrollBar();
    // The rectangle is relative to the viewport, so its top is the distance still to scroll. At
    // value 500, a tile top of -30 leads to 460, one Spacing above the tile. Only PositionAtTop is
    // treated specially; for other hints the view scrolls just far enough, and not at all for a
    // tile in full view.
    if (hint == PositionAtTop || rect.top() < 0)
        bar->setValue(bar->value() + rect.top() - AlbumGridLayout::Spacing);
    else if (rect.bottom() > viewport()->height())
        bar->setValue(bar->value() + rect.bottom() - viewport()->height() +
                      AlbumGridLayout::Spacing);
}

QModelIndex AlbumGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    if (!m_model || m_model->rowCount() == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return m_model->index(0);
    const auto [section, item] = m_model->sectionItem(current.row());
    const int columns = m_layout.columns();
    const int count = m_layout.itemCount(section);
    int row = current.row();
    switch (cursorAction) {
    case MoveLeft:
    case MovePrevious:
        row -= 1;
        break;
    case MoveRight:
    case MoveNext:
        row += 1;
        break;
    case MoveUp:
        // A full row up stays within the section. From the section's first row the step is one
        // tile back instead, which from its first tile leads to the end of the section before.
        row -= item >= columns ? columns : 1;
        break;
    case MoveDown:
        // With 9 items in 4 columns, item 3 moves down to 7, but item 6 has nothing below it (10
        // is past the end) and moves on to 7. From the last item this enters the next section.
        row += item + columns < count ? columns : 1;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = m_model->rowCount() - 1;
        break;
    default:
        break;
    }
    // Stepping past either end stays on the first or last tile. The row count is at least 1 here,
    // as clamp needs a lower bound not above the upper one.
    return m_model->index(std::clamp(row, 0, m_model->rowCount() - 1));
}

// Takes a rectangle in viewport coordinates, as the base class passes it, and applies the command
// to the tiles it touches.
void AlbumGridView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!m_model)
        return;
    const QRect content = rect.normalized().translated(0, verticalOffset());
    QItemSelection selection;
    const auto [first, last] = m_layout.sectionsBetween(content.top(), content.bottom());
    for (int section = first; section <= last; ++section) {
        const auto [from, to] = m_layout.itemsBetween(section, content.top(), content.bottom());
        for (int item = from; item <= to; ++item) {
            // itemsBetween returns whole rows, so tiles in columns beside the rectangle have to be
            // sorted out here. The rest need not be consecutive rows of the model, so each is
            // added as a range of its own.
            if (m_layout.tileRect({section, item}).intersects(content)) {
                const QModelIndex index = m_model->index(m_model->row(section, item));
                selection.select(index, index);
            }
        }
    }
    selectionModel()->select(selection, command);
}

// The first and last model row on screen; last is below first when there is none. Rows run on from
// section to section, so one range is enough.
std::pair<int, int> AlbumGridView::visibleRows() const
{
    const int top = verticalOffset();
    const int bottom = top + viewport()->height();
    const auto [first, last] = m_layout.sectionsBetween(top, bottom);
    if (!m_model || first > last)
        return {0, -1};
    // If only the end of the first section shows, itemsBetween starts at its item count, which
    // makes this the first row of the next section.
    const int firstRow = m_model->row(first, m_layout.itemsBetween(first, top, bottom).first);
    const auto [lastFrom, lastTo] = m_layout.itemsBetween(last, top, bottom);
    // If only the header of the last section shows, lastFrom is 0 and lastTo is -1, so this
    // becomes row -1 of that section, which is the last row of the one before.
    const int lastRow = m_model->row(last, lastTo >= lastFrom ? lastTo : lastFrom - 1);
    return {firstRow, lastRow};
}

QRegion AlbumGridView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const auto [first, last] = visibleRows();
    for (const QItemSelectionRange &range : selection) {
        // Only the part of a range that can be on screen matters.
        for (int row = std::max(first, range.top()); row <= std::min(last, range.bottom()); ++row)
            region += visualRect(m_model->index(row));
    }
    return region;
}

void AlbumGridView::paintEvent(QPaintEvent *event)
{
    if (!m_model)
        return;
    QPainter painter(viewport());
    const QRect visible = event->rect().translated(0, verticalOffset());
    // From here on everything is drawn in content coordinates, so layout rectangles and the band
    // can be used as they are.
    painter.translate(0, -verticalOffset());
    const auto [first, last] = m_layout.sectionsBetween(visible.top(), visible.bottom());
    for (int section = first; section <= last; ++section)
        paintSection(painter, section, visible);
    // Drawn after the sections so that the band lies over the tiles.
    if (const QRect band = m_band.rect(); !band.isNull()) {
        QStyleOptionRubberBand option;
        // Styles fill a band see-through only over a widget that is no window.
        option.initFrom(viewport());
        option.shape = QRubberBand::Rectangle;
        option.opaque = false;
        option.rect = band;
        style()->drawControl(QStyle::CE_RubberBand, &option, &painter, viewport());
    }
}

void AlbumGridView::paintSection(QPainter &painter, int section, const QRect &visible)
{
    if (m_layout.isGrouped()) {
        const QRect header = m_layout.headerRect(section);
        if (header.intersects(visible)) {
            QFont font = painter.font();
            font.setBold(true);
            font.setPointSizeF(font.pointSizeF() * 1.15);
            painter.setFont(font);
            painter.setPen(palette().color(QPalette::Text));
            // The text is centred in the top 29 of the header's 39 pixels, which keeps it clear of
            // the rule drawn at offset 30.
            painter.drawText(header.adjusted(AlbumGridLayout::Margin, 0, 0, -10),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             m_model->album().headerTitle(section));
            painter.fillRect(QRect(header.left(), header.bottom() - 8, header.width(), 1),
                             QColor::fromRgbF(0.93f, 0.69f, 0.35f));
            // Back to the view's own font; otherwise a following header would start from the
            // enlarged font and grow by 1.15 again.
            painter.setFont(this->font());
        }
        const QRect footer = m_layout.footerRect(section);
        if (footer.intersects(visible))
            painter.fillRect(footer, QColor::fromRgbF(0.965f, 0.965f, 0.965f, 0.1f));
    }
    const auto [from, to] = m_layout.itemsBetween(section, visible.top(), visible.bottom());
    for (int item = from; item <= to; ++item) {
        const QRect cell = m_layout.tileRect({section, item});
        if (!cell.intersects(visible))
            continue;
        const QModelIndex index = m_model->index(m_model->row(section, item));
        // shownTileRect answers in viewport coordinates, but the painter is already shifted, so
        // the offset is added back.
        paintTile(painter, index,
                  m_glideFrom ? shownTileRect(index).translated(0, verticalOffset()) : cell);
    }
}

// The files that can stand for a tile, in order of preference and with at least one entry. Both
// painting and dropHiddenPreviews use this list, so what a visible tile asks for is also what the
// loader is told to keep.
QStringList AlbumGridView::picturePaths(const QModelIndex &index)
{
    // A picture shows itself; a PDF, another file or a picture that does not decode shows the
    // thumbnail made when it was added.
    const QString path = index.data(AlbumGridModel::PathRole).toString();
    const QString thumbnail = index.data(AlbumGridModel::ThumbnailPathRole).toString();
    QStringList paths;
    if (FilePreview::isImagePath(path) || thumbnail.isEmpty())
        paths.append(path);
    if (!thumbnail.isEmpty())
        paths.append(thumbnail);
    return paths;
}

void AlbumGridView::paintTile(QPainter &painter, const QModelIndex &index, const QRect &cell)
{
    AlbumTileLook carrier;
    carrier.setSelected(selectionModel()->isSelected(index));
    carrier.setHighlightState(shownHighlightState(index));
    const QRect carrierBounds = carrierRect(cell);
    carrier.paint(painter, carrierBounds);

    const QString path = index.data(AlbumGridModel::PathRole).toString();
    const QRect previewBounds = previewRect(cell);
    const QImage preview =
        m_previews->firstFileImage(picturePaths(index), previewBounds.size(), FileOrigin::Record);
    // While no preview is available the file icon stands in; the loader's imageReady signal
    // repaints the viewport once one has arrived.
    if (!preview.isNull()) {
        // Fits the picture into the square without distorting it: 1400 by 700 becomes 140 by 70,
        // centred.
        QRect target(QPoint(), preview.size().scaled(previewBounds.size(), Qt::KeepAspectRatio));
        target.moveCenter(previewBounds.center());
        painter.drawImage(target, preview);
    } else {
        static const QFileIconProvider icons;
        // A missing file gets the plain file icon; the provider would guess one by its name.
        const QFileInfo file(path);
        QIcon icon = file.exists() ? icons.icon(file) : icons.icon(QFileIconProvider::File);
        // Without an icon theme the provider may have nothing to show.
        if (icon.pixmap(64).isNull())
            icon = ImageCatalog::icon(QStringLiteral("DocumentN"));
        QRect target(0, 0, 64, 64);
        target.moveCenter(previewBounds.center());
        icon.paint(&painter, target);
    }

    const QFontMetrics metrics(font());
    const int textWidth = cell.width() - 8;
    QRect nameRect(cell.left() + 4, carrierBounds.bottom() + 4, textWidth, metrics.height());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::Text));
    // Measured with the bold font it is drawn in, as the regular metrics would come out too
    // narrow. Eliding in the middle keeps the end of the name, such as a file extension, readable.
    painter.drawText(
        nameRect, Qt::AlignHCenter,
        QFontMetrics(bold).elidedText(index.data(AlbumGridModel::DocumentNameRole).toString(),
                                      Qt::ElideMiddle, textWidth));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(nameRect.translated(0, metrics.height() + 1), Qt::AlignHCenter,
                     metrics.elidedText(index.data(AlbumGridModel::ItemNameRole).toString(),
                                        Qt::ElideRight, textWidth));
}

void AlbumGridView::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // A press on a tile selects and drags it as any item view does; one on the background
    // starts a band.
    if (!m_model || event->button() != Qt::LeftButton || indexAt(point).isValid()) {
        QAbstractItemView::mousePressEvent(event);
        return;
    }
    // Kept in viewport coordinates, unlike the band itself, so that scrollContentsBy can work out
    // the content point under a resting pointer.
    m_bandPoint = point;
    m_band.begin(point + QPoint(0, verticalOffset()), event->modifiers());
    setState(DragSelectingState);
    viewport()->update();
}

void AlbumGridView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_band.isActive()) {
        QAbstractItemView::mouseMoveEvent(event);
        return;
    }
    m_bandPoint = event->position().toPoint();
    m_band.moveTo(m_bandPoint + QPoint(0, verticalOffset()));
    // Dragging past the edge scrolls the view, and scrollContentsBy then stretches the band along
    // with it.
    if (hasAutoScroll() && !viewport()->rect().contains(m_bandPoint))
        startAutoScroll();
    viewport()->update();
}

void AlbumGridView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_band.isActive()) {
        QAbstractItemView::mouseReleaseEvent(event);
        return;
    }
    m_bandPoint = event->position().toPoint();
    // The release point counts too, since the pointer may have moved after the last move event.
    m_band.moveTo(m_bandPoint + QPoint(0, verticalOffset()));
    finishBand();
}

void AlbumGridView::finishBand()
{
    // Both are read before the band is ended below, because the selection is made from them
    // afterwards.
    const QRect band = m_band.rect();
    const QItemSelectionModel::SelectionFlags command = m_band.command();
    m_band.end();
    stopAutoScroll();
    setState(NoState);
    // Without a rectangle, as after a plain click on the background, the command runs on an empty
    // selection: one that clears still clears, one that only adds changes nothing.
    if (band.isNull())
        selectionModel()->select(QItemSelection(), command);
    else
        setSelection(band.translated(0, -verticalOffset()), command);
    viewport()->update();
}

void AlbumGridView::scrollContentsBy(int dx, int dy)
{
    // The band's moving corner stays under the pointer while the content moves.
    if (m_band.isActive())
        m_band.moveTo(m_bandPoint + QPoint(0, verticalOffset()));
    QAbstractItemView::scrollContentsBy(dx, dy);
    // The glide draws tiles away from their places, which scrolled pixels would not follow.
    if (m_glideFrom)
        viewport()->update();
    dropHiddenPreviews();
}

void AlbumGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit tileActivated(index);
    else
        QAbstractItemView::mouseDoubleClickEvent(event);
}

void AlbumGridView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    // A tile outside the selection becomes the only selected one; on a selected tile the whole
    // selection stays, so the menu can apply to all of it.
    if (!selectionModel()->isSelected(index))
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    emit tileMenuRequested(index, event->globalPos());
}

void AlbumGridView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return with a modifier held, or without a current tile, is left to the base class.
    if (enter && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        emit tileActivated(currentIndex());
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

// A part number is a model row, so tiles scrolled out of view count as parts too, while headers
// and footers do not.
int AlbumGridView::accessiblePartCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

QString AlbumGridView::accessiblePartName(int part) const
{
    return m_model ? m_model->index(part, 0).data(AlbumGridModel::DocumentNameRole).toString()
                   : QString();
}

QRect AlbumGridView::accessiblePartRect(int part) const
{
    if (!m_model)
        return {};
    // Follows the glide, so the reported frame matches what is drawn. Adding the viewport's
    // position turns it into the view's own coordinates.
    const QRect tile = shownTileRect(m_model->index(part, 0));
    return tile.translated(viewport()->pos());
}

bool AlbumGridView::isAccessiblePartChosen(int part) const
{
    return m_model && selectionModel() && selectionModel()->isSelected(m_model->index(part, 0));
}

void AlbumGridView::pressAccessiblePart(int part)
{
    if (!m_model)
        return;
    const QModelIndex index = m_model->index(part, 0);
    // Made current first, so that handlers of tileActivated find the pressed tile as the current
    // one, as they do after Return.
    setCurrentIndex(index);
    emit tileActivated(index);
}
