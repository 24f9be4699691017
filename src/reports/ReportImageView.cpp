/*
 * Draws a checkable tile and swaps its picture as the mouse and keyboard act on it. The private
 * show() sets the one picture that paintEvent draws, and setSelected and resetImage keep the
 * checked state in step with it. Mouse handling replaces that of QAbstractButton, while keys go
 * through its clicked signal; both routes end in setSelected and then reportChanged.
 */
#include "reports/ReportImageView.h"

#include "widgets/OneOfGroup.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSize tileSize(72, 72);

} // namespace

ReportImageView::ReportImageView(int reportID, QWidget *parent)
    : QAbstractButton(parent), m_reportID(reportID)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    OneOfGroup::mark(this);
    // From the keyboard: chosen as by a click.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A click toggles a checkable button and so can uncheck the chosen tile; setSelected
        // checks it again before the signal goes out.
        setSelected();
        emit reportChanged(m_reportID);
    });
    const qreal ratio = devicePixelRatioF();
    setImages(art(reportID, 0, ratio), art(reportID, 1, ratio), art(reportID, 2, ratio));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ReportImageView::setImages(const QPixmap &normal, const QPixmap &press, const QPixmap &select)
{
    m_normalImage = normal;
    m_pressImage = press;
    m_selectImage = select;
    // The normal picture is shown even on a checked tile, so a chosen one needs setSelected
    // afterwards.
    show(m_normalImage);
}

void ReportImageView::resetImage()
{
    setChecked(false);
    show(m_normalImage);
}

void ReportImageView::setSelected()
{
    setChecked(true);
    show(m_selectImage);
}

// This hides QWidget::show() for the class; use setVisible to show the widget itself.
void ReportImageView::show(const QPixmap &image)
{
    m_image = image;
    update();
}

QSize ReportImageView::sizeHint() const
{
    return tileSize;
}

void ReportImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_image);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // Inset by one so that the pen, two wide, is not cut off at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

void ReportImageView::keyPressEvent(QKeyEvent *event)
{
    // QAbstractButton answers Space by itself; Return and Enter are added here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// The base handler is not called, so the mouse causes no clicked signal and the choice is not
// reported twice.
void ReportImageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        show(m_pressImage);
}

void ReportImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setSelected();
    emit reportChanged(m_reportID);
}

void ReportImageView::enterEvent(QEnterEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QAbstractButton::enterEvent(event);
}

// State 0 is the normal picture, 1 the pressed one with a darker sheet, 2 the selected one with a
// thicker orange outline.
QPixmap ReportImageView::art(int reportID, int state, qreal devicePixelRatio)
{
    QPixmap pixmap(tileSize * devicePixelRatio);
    // At a ratio of 2 the pixmap has 144 x 144 pixels but is still drawn on in units of 72 x 72,
    // so the coordinates below hold for each ratio.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(18.5, 8.5, 36, 50);
    const QColor accent = state == 2 ? QColor(255, 128, 0) : QColor(120, 128, 140);
    painter.setPen(QPen(accent, state == 2 ? 2.0 : 1.2));
    painter.setBrush(state == 1 ? QColor(225, 228, 232) : QColor(250, 250, 250));
    QPainterPath page;
    page.addRoundedRect(sheet, 3, 3);
    painter.drawPath(page);
    // A few ruled lines, and the tile's number, tell the kinds apart.
    painter.setPen(QPen(accent.lighter(130), 1.0));
    for (int line = 0; line < 4; ++line) {
        // The lines fall at 30.5, 37.5, 44.5 and 51.5, between the number and the sheet's lower
        // edge at 58.5.
        const double y = sheet.top() + 22 + line * 7;
        painter.drawLine(QPointF(sheet.left() + 6, y), QPointF(sheet.right() - 6, y));
    }
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(accent);
    painter.drawText(QRectF(sheet.left(), sheet.top() + 2, sheet.width(), 18), Qt::AlignCenter,
                     QString::number(reportID));
    return pixmap;
}
