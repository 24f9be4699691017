/*
 * Draws a checkable button with a picture above its label, where selecting swells the picture on a
 * spring. animateClickSelect() notes the coming picture and state and starts two springs, one for
 * the zoom and one for the shift that keeps the picture centred. Their values drive repaints, and
 * the end of the shift puts the noted picture and emphasis in place and emits springSettled().
 */
#include "media/MediaSourceButton.h"

#include "widgets/ImageCatalog.h"
#include "widgets/SpringAnimation.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

#include <cmath>

namespace {

constexpr int Margin = 6;
constexpr int LabelGap = 4;
constexpr int MinimumWidth = 76;
const QColor Accent(0xe0, 0x7b, 0x24);

// The room the picture needs at its largest, around its own square.
constexpr int Growth = int((MediaSourceButton::SelectedScale - 1) * MediaSourceButton::PictureSide);

} // namespace

MediaSourceButton::MediaSourceButton(const QString &text, const QString &pictureName,
                                     QWidget *parent)
    : QPushButton(text, parent), m_pictureName(pictureName),
      m_picture(ImageCatalog::icon(pictureName)),
      m_zoomSpring(new SpringAnimation(PlainBounciness, this)),
      m_translate(new SpringAnimation(PlainBounciness, this))
{
    setCheckable(true);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // The springs only write these fields and ask for a repaint; paintEvent() reads them.
    connect(m_zoomSpring, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_zoom = value.toReal();
        update();
    });
    connect(m_translate, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_translation = value.toReal();
        update();
    });
    connect(m_translate, &QAbstractAnimation::finished, this, [this] {
        // The icon is looked up again only when the name has really changed.
        if (m_pictureName != m_pendingPicture) {
            m_pictureName = m_pendingPicture;
            m_picture = ImageCatalog::icon(m_pictureName);
        }
        // The bold, coloured label waits for the spring to end, so during the movement the old
        // look is still drawn.
        m_emphasised = m_pendingSelected;
        update();
        emit springSettled();
    });
}

void MediaSourceButton::animateClickSelect(const QString &imageName, bool isSelected)
{
    const qreal scale = isSelected ? SelectedScale : 1.0;
    const qreal bounciness = isSelected ? SelectedBounciness : PlainBounciness;
    // Grows about its centre: the picture moves back by half of what it gains.
    const qreal shift = isSelected ? std::floor(float((1 - scale) * PictureSide * 0.5)) : 0.0;
    m_zoomSpring->stop();
    m_translate->stop();
    m_pendingPicture = imageName;
    m_pendingSelected = isSelected;
    m_zoomSpring->setBounciness(bounciness);
    // Starting from the value now drawn lets a click in mid-movement turn the picture round
    // without a jump.
    m_zoomSpring->setStartValue(m_zoom);
    m_zoomSpring->setEndValue(scale);
    m_translate->setBounciness(bounciness);
    m_translate->setStartValue(m_translation);
    m_translate->setEndValue(shift);
    m_zoomSpring->start();
    m_translate->start();
}

QSize MediaSourceButton::sizeHint() const
{
    // Measured in bold even when the label is plain, so that selecting the button never changes
    // its size or cuts the text.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // A label 80 wide gives 80 + 12 = 92; short ones get 76.
    const int width = std::max(MinimumWidth, metrics.horizontalAdvance(text()) + 2 * Margin);
    return {width, Margin + PictureSide + Growth + LabelGap + metrics.height() + Margin};
}

QRectF MediaSourceButton::pictureRect() const
{
    // Half of the growth is kept free above the picture and half below, as it swells about its
    // centre.
    return {(width() - PictureSide) / 2.0, Margin + Growth / 2.0, qreal(PictureSide),
            qreal(PictureSide)};
}

void MediaSourceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF picture = pictureRect();
    painter.save();
    // The shift comes before the scaling, so it counts in widget units and is not itself enlarged.
    // Scaling alone would grow the picture to the right and down from its top left corner.
    painter.translate(picture.topLeft() + QPointF(m_translation, m_translation));
    painter.scale(m_zoom, m_zoom);
    m_picture.paint(&painter, QRect(0, 0, PictureSide, PictureSide));
    painter.restore();

    QFont font = this->font();
    font.setBold(m_emphasised);
    painter.setFont(font);
    painter.setPen(m_emphasised ? Accent : palette().color(QPalette::ButtonText));
    // The same sum as in sizeHint(); change both together or the label leaves its room.
    const int labelTop = Margin + PictureSide + Growth + LabelGap;
    const QRect label(0, labelTop, width(), height() - labelTop);
    // Long names lose their middle, and the 4 held back leave 2 free on either side.
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
                     QFontMetrics(font).elidedText(text(), Qt::ElideMiddle, width() - 4));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = label.adjusted(2, -2, -2, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
