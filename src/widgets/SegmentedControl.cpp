/*
 * Draws a row of labelled segments and lets the mouse, the arrow keys or an accessibility client
 * pick one. The labels and the selected index are the whole state: a change to either asks for a
 * repaint, and a change to the labels also for a new layout, since the size hints come from text
 * widths. User input goes through choose(), which selects first and then emits activated().
 * Painting and hit testing both take their geometry from segmentRect(), so a click lands on the
 * segment drawn there.
 */
#include "widgets/SegmentedControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int SegmentPadding = 14;
constexpr qreal Radius = 4;
} // namespace

SegmentedControl::SegmentedControl(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    AccessibleParts::install();
}

void SegmentedControl::setSegmentCount(int count)
{
    // Growing adds segments with empty labels, shrinking drops the labels at the end; a negative
    // count is taken as 0.
    m_labels.resize(qMax(0, count));
    if (m_selected >= count)
        m_selected = -1;
    updateGeometry();
    update();
}

void SegmentedControl::setLabel(const QString &label, int segment)
{
    if (segment < 0 || segment >= segmentCount())
        return;
    m_labels[segment] = label;
    updateGeometry();
    update();
}

void SegmentedControl::setSelectedSegment(int segment)
{
    const int before = m_selected;
    // An index outside the row clears the selection instead of failing.
    m_selected = segment >= 0 && segment < segmentCount() ? segment : -1;
    update();
    // Only a newly selected segment is announced to accessibility clients; clearing the selection
    // or setting the same segment again sends no event.
    if (m_selected != before && m_selected >= 0) {
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent event(this, checked);
        event.setChild(m_selected);
        QAccessible::updateAccessibility(&event);
    }
}

int SegmentedControl::naturalSegmentWidth(int segment) const
{
    return fontMetrics().horizontalAdvance(m_labels.value(segment)) + 2 * SegmentPadding;
}

QSize SegmentedControl::sizeHint() const
{
    // One pixel for the frame on each side; segmentRect() takes the same 2 off again.
    int width = 2;
    for (int i = 0; i < segmentCount(); ++i)
        width += naturalSegmentWidth(i);
    return {width, fontMetrics().height() + 10};
}

QSize SegmentedControl::minimumSizeHint() const
{
    // Room for the padding alone: in a control this narrow paintEvent() shortens the labels.
    return {segmentCount() * 2 * SegmentPadding, sizeHint().height()};
}

QRect SegmentedControl::segmentRect(int segment) const
{
    if (segment < 0 || segment >= segmentCount())
        return {};
    // Segments share the width in proportion to their natural widths.
    const int natural = sizeHint().width() - 2;
    const int available = width() - 2;
    // With natural widths 40 and 60 in a control 202 wide, 200 pixels are shared: the first
    // segment starts at 1 and is 40 * 200 / 100 = 80 wide, the second runs from 81 to 201. The
    // integer division rounds down, so the last segment ends at the frame whatever was lost before
    // it.
    int left = 1;
    for (int i = 0; i < segment; ++i)
        left += naturalSegmentWidth(i) * available / natural;
    const int right = segment == segmentCount() - 1
                          ? width() - 1
                          : left + naturalSegmentWidth(segment) * available / natural;
    return QRect(left, 1, right - left, height() - 2);
}

int SegmentedControl::segmentAt(const QPoint &point) const
{
    for (int i = 0; i < segmentCount(); ++i) {
        // Grown by a pixel above and below, so that a press on the top or bottom frame line still
        // counts.
        if (segmentRect(i).adjusted(0, -1, 0, 1).contains(point))
            return i;
    }
    return -1;
}

void SegmentedControl::choose(int segment)
{
    // segmentAt() gives -1 for a press that misses the segments.
    if (segment < 0)
        return;
    setSelectedSegment(segment);
    emit activated(segment);
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        choose(segmentAt(event->position().toPoint()));
}

void SegmentedControl::keyPressEvent(QKeyEvent *event)
{
    // The ends do not wrap. With nothing selected (-1) Right picks segment 0 and Left does
    // nothing; an unused key goes on to QWidget.
    if (event->key() == Qt::Key_Left && m_selected > 0)
        choose(m_selected - 1);
    else if (event->key() == Qt::Key_Right && m_selected + 1 < segmentCount())
        choose(m_selected + 1);
    else
        QWidget::keyPressEvent(event);
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, Radius, Radius);

    const QPalette &pal = palette();
    QLinearGradient face(frame.topLeft(), frame.bottomLeft());
    face.setColorAt(0, pal.color(QPalette::Button).lighter(104));
    face.setColorAt(1, pal.color(QPalette::Button).darker(104));
    painter.fillPath(outline, face);

    // The clip keeps the highlight inside the rounded corners; it has to be gone again before the
    // outline is drawn.
    painter.save();
    painter.setClipPath(outline);
    if (m_selected >= 0)
        painter.fillRect(segmentRect(m_selected), pal.color(QPalette::Highlight));
    painter.setPen(QPen(pal.color(QPalette::Mid), 1));
    for (int i = 1; i < segmentCount(); ++i) {
        const qreal x = segmentRect(i).left() - 0.5;
        painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    }
    painter.restore();

    for (int i = 0; i < segmentCount(); ++i) {
        const QRect segment = segmentRect(i);
        const bool selected = i == m_selected;
        painter.setPen(selected ? pal.color(QPalette::HighlightedText)
                                : pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                            QPalette::ButtonText));
        const QString text =
            fontMetrics().elidedText(m_labels.at(i), Qt::ElideRight, segment.width() - 6);
        painter.drawText(segment, Qt::AlignCenter, text);
    }
    painter.setPen(QPen(pal.color(QPalette::Dark), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    if (hasFocus()) {
        painter.setPen(QPen(pal.color(QPalette::Highlight), 1.5));
        painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), Radius - 1, Radius - 1);
    }
}
