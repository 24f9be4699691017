/*
 * Draws rows by loading the model's answers for one index into a single shared cell and letting
 * that cell paint. The cell holds only the row it was last filled for, so painting and tooltips
 * each call fillCell() before they use it. Pictures come from the image loader, whose signal is
 * passed on as repaintNeeded() so that the view can draw, and so fill, the rows again.
 */
#include "items/ItemCellDelegate.h"

#include "media/RowImageLoader.h"
#include "widgets/ImageCatalog.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

ItemCellDelegate::ItemCellDelegate(RowView::Member member, QObject *parent)
    : RowDelegate(member, parent), m_cell(new ItemCell(this)), m_images(new RowImageLoader(this))
{
    connect(m_images, &RowImageLoader::imageReady, this, &ItemCellDelegate::repaintNeeded);
    const QIcon corner = ImageCatalog::icon(QStringLiteral("CornerOrangeTag"));
    // Converted once and reused for each loaned row, at twice the 18 pixels it is drawn at.
    // Without the icon the image stays null and paint() leaves the mark out.
    if (!corner.isNull())
        m_loanTag = corner.pixmap(QSize(36, 36)).toImage();
}

void ItemCellDelegate::fillCell(const QModelIndex &index) const
{
    using Cell = ItemCell;
    // Clearing first is what lets the archived colour and the loan mark be set without an else
    // branch.
    m_cell->clear();
    m_cell->nameField.text = index.data(Cell::NameRole).toString();
    if (index.data(Cell::ArchivedRole).toBool())
        m_cell->nameField.textColor = QColor::fromRgbF(1.0, 0.23, 0.19);
    m_cell->descField.text = index.data(Cell::DescRole).toString();
    // The drawn description is cut to one line, so the tooltip carries the full text.
    m_cell->descField.toolTip = m_cell->descField.text;
    m_cell->valueField.text = index.data(Cell::ValueRole).toString();
    m_cell->valueField.toolTip = index.data(Cell::ValueToolTipRole).toString();
    m_cell->weightField.text = index.data(Cell::WeightRole).toString();
    m_cell->tokenField.names = index.data(Cell::TagNamesRole).toStringList();
    m_cell->tokenField.categoryTags =
        index.data(Cell::TagRecordsRole).value<QList<std::shared_ptr<Tag>>>();
    // Kept at twice the drawn size: sharp on high-density screens, small in the cache.
    const int keep = 2 * ItemCell::ThumbnailSize;
    m_cell->thumbnailView.image = m_images->firstFileImage(
        index.data(Cell::PicturePathsRole).toStringList(), QSize(keep, keep), FileOrigin::Record);
    if (index.data(Cell::LoanedRole).toBool()) {
        m_cell->loanTagView.image = m_loanTag;
        m_cell->loanTagView.toolTip = index.data(Cell::LoanToolTipRole).toString();
        m_cell->loanTagView.hidden = false;
    }
}

QSize ItemCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index)
    return QSize(option.rect.width(), ItemCell::RowHeight);
}

void ItemCellDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    fillCell(index);
    painter->save();
    // ItemCell::paint() derives its bold and smaller fonts from the painter's font, so the view's
    // font has to be set before it.
    painter->setFont(option.font);
    m_cell->paint(painter, option.rect, option.palette);
    painter->restore();
}

bool ItemCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return RowDelegate::helpEvent(event, view, option, index);
    // The cell may still hold another row, the last one painted, so it is filled for the row under
    // the pointer.
    fillCell(index);
    const QString tip = m_cell->toolTipAt(option.rect, event->pos());
    if (tip.isEmpty()) {
        // Moving from a part with a tooltip to one without has to take the old tip away.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}
