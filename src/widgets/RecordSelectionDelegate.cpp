/*
 * Paints a row of the selection list: an optional check box, an optional avatar, then a name with
 * an optional subtitle. The three rectangle functions build on one another from left to right, so
 * a part that is switched off gives its space to the next. paintCell() takes its layout from them
 * and its contents from the model's roles.
 */
#include "widgets/RecordSelectionDelegate.h"

#include "widgets/GenericSelectionModel.h"
#include "widgets/ImageCatalog.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
constexpr int kMargin = 8;
constexpr int kCheckSize = 16;
constexpr int kAvatarSize = 32;
constexpr int kGap = 8;
} // namespace

RecordSelectionDelegate::RecordSelectionDelegate(QObject *parent)
    : RowDelegate(RowView::Member::RecordSelectionRowView, parent)
{
}

QColor RecordSelectionDelegate::avatarBorderColor()
{
    return QColor::fromRgbF(1.0, 149.0 / 255.0, 0.0, 0.5);
}

QRect RecordSelectionDelegate::checkBoxRect(const QRect &cell) const
{
    if (!m_multiSelect)
        return {};
    // The + 1 makes up for QRect's centre rounding down on an even height: in a cell 50 high the
    // centre is 24, so the box starts at 17 and leaves 17 below.
    return QRect(cell.left() + kMargin, cell.center().y() - kCheckSize / 2 + 1, kCheckSize,
                 kCheckSize);
}

QRect RecordSelectionDelegate::avatarRect(const QRect &cell) const
{
    if (!showsAvatar())
        return {};
    // QRect::right() is the last pixel inside, hence the + 1. In a cell starting at 0 the check
    // box covers 8 to 23 and the avatar starts at 32; without a check box it starts at 8.
    const int left = m_multiSelect ? checkBoxRect(cell).right() + 1 + kGap : cell.left() + kMargin;
    return QRect(left, cell.center().y() - kAvatarSize / 2 + 1, kAvatarSize, kAvatarSize);
}

QRect RecordSelectionDelegate::textRect(const QRect &cell) const
{
    int left = cell.left() + kMargin;
    if (showsAvatar())
        left = avatarRect(cell).right() + 1 + kGap;
    else if (m_multiSelect)
        left = checkBoxRect(cell).right() + 1 + kGap;
    // Leaves the margin free on the right and never goes negative in a narrow cell. With both
    // parts shown in a cell 300 wide, the text starts at 72 and is 220 wide.
    return QRect(left, cell.top(), qMax(0, cell.right() - kMargin - left + 1), cell.height());
}

QSize RecordSelectionDelegate::sizeHint(const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    Q_UNUSED(index)
    return QSize(option.rect.width(), RowHeight);
}

void RecordSelectionDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const QRect cell = option.rect;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    painter->save();

    if (m_multiSelect) {
        QStyleOptionButton check;
        check.rect = checkBoxRect(cell);
        // The tick comes from the model's own role, not from the view's selection state in the
        // option.
        check.state =
            QStyle::State_Enabled |
            (index.data(GenericSelectionModel::IsSelectedRole).toBool() ? QStyle::State_On
                                                                        : QStyle::State_Off);
        check.palette = option.palette;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, option.widget);
    }

    if (showsAvatar()) {
        const QRect avatar = avatarRect(cell);
        const QImage image = index.data(GenericSelectionModel::ImageRole).value<QImage>();
        if (image.isNull()) {
            ImageCatalog::icon(m_unknownImageName).paint(painter, avatar);
        } else {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            // Scaled to cover the square, then cropped evenly on both sides, so the picture is
            // never distorted. A 100 by 50 image becomes 64 by 32, and the crop starts at x = 16.
            const QImage scaled = image.scaled(avatar.size(), Qt::KeepAspectRatioByExpanding,
                                               Qt::SmoothTransformation);
            const QRect source((scaled.width() - avatar.width()) / 2,
                               (scaled.height() - avatar.height()) / 2, avatar.width(),
                               avatar.height());
            painter->drawImage(avatar, scaled, source);
        }
        painter->setPen(QPen(avatarBorderColor(), 2.0));
        painter->setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its line, so the inset of 1 keeps the border inside the
        // avatar's square.
        painter->drawRect(QRectF(avatar).adjusted(1.0, 1.0, -1.0, -1.0));
    }

    const QRect text = textRect(cell);
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString subtitle = index.data(GenericSelectionModel::SubtitleRole).toString();
    QFont nameFont = option.font;
    QFont subtitleFont = option.font;
    // A font set in pixels reports a point size of -1, which can't be scaled, so its pixel size is
    // reduced instead: 13 becomes 11, and never less than 1.
    if (option.font.pointSizeF() > 0)
        subtitleFont.setPointSizeF(option.font.pointSizeF() * 0.85);
    else
        subtitleFont.setPixelSize(qMax(1, option.font.pixelSize() * 85 / 100));
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    // Without a subtitle the name is centred alone. In a row 50 high, lines of 16 and 14 make 30,
    // so the name starts 10 below the top.
    const int total = nameMetrics.height() + (subtitle.isEmpty() ? 0 : subtitleMetrics.height());
    int y = text.top() + (text.height() - total) / 2;

    painter->setFont(nameFont);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(QRect(text.left(), y, text.width(), nameMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(name, Qt::ElideRight, text.width()));
    y += nameMetrics.height();
    if (!subtitle.isEmpty()) {
        painter->setFont(subtitleFont);
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        painter->drawText(QRect(text.left(), y, text.width(), subtitleMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          subtitleMetrics.elidedText(subtitle, Qt::ElideRight, text.width()));
    }
    // Returns the painter with the font, pen, brush and hints it came with, so that nothing
    // carries over into what is painted next.
    painter->restore();
}
