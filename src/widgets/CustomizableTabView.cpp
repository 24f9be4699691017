/*
 * Keeps a list of items, a stack of their pages and a row of segments in step, and paints the
 * sunken panel around them. Adding or removing an item adjusts the selection first and then
 * rebuilds the whole segmented control, which takes its selected segment from m_selected. Clicks
 * arrive through ctrlSelected and are announced; selections made by code move both page and
 * segment silently. Painting reads the control's laid-out geometry, so each rebuild ends by
 * activating the layout.
 */
#include "widgets/CustomizableTabView.h"

#include "platform/gui/SoftShadow.h"
#include "widgets/PathUtils.h"
#include "widgets/SegmentedControl.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QColor deviceGrey(int level)
{
    const float white = float(level) / 255.0f;
    return QColor::fromRgbF(white, white, white);
}

} // namespace

CustomizableTabView::CustomizableTabView(QWidget *parent)
    : QWidget(parent), m_controlRow(new QHBoxLayout), m_pageFrame(new QVBoxLayout),
      m_pages(new QStackedLayout)
{
    // The control sits centred on the panel's top edge, never closer than 16 to the sides;
    // the selected item's view fills the panel inside a margin of 6.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_controlRow->setContentsMargins(16, 0, 16, 0);
    column->addLayout(m_controlRow);
    // The panel lies 8 in from the sides and 6 from the bottom, so 14 and 12 leave 6 inside it. At
    // a width of 400 the panel spans 8 to 392 and the page 14 to 386.
    m_pageFrame->setContentsMargins(14, 6, 14, 12);
    m_pageFrame->addLayout(m_pages);
    column->addLayout(m_pageFrame, 1);
    // Creates an empty control and the default colours, so both exist before the first item is
    // added.
    rework();
}

SegmentedControl *CustomizableTabView::segmentedControl() const
{
    return m_segmentedControl;
}

QString CustomizableTabView::identifierAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).identifier : QString();
}

QString CustomizableTabView::labelAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).label : QString();
}

QWidget *CustomizableTabView::viewAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).view.data() : nullptr;
}

int CustomizableTabView::indexOfTabViewItemWithIdentifier(const QString &identifier) const
{
    // With duplicate identifiers the first item wins.
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).identifier == identifier)
            return i;
    }
    return -1;
}

void CustomizableTabView::addTabViewItem(const QString &identifier, const QString &label,
                                         QWidget *view)
{
    if (view) {
        view->setParent(this);
        view->hide();
        m_pages->addWidget(view);
    }
    // An item without a view still gets a segment, but no page in the stack.
    m_items.append({identifier, label, view});
    if (m_selected < 0)
        selectInherited(0);
    rework();
    update();
}

void CustomizableTabView::removeTabViewItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    const Item item = m_items.takeAt(index);
    if (item.view) {
        m_pages->removeWidget(item.view);
        item.view->hide();
        item.view->deleteLater();
    }
    // Keeps the same item selected where possible. With three items and the last selected,
    // removing index 0 moves m_selected from 2 to 1, still the same item. Removing a selected
    // middle item leaves the index, which now names its successor; removing a selected last item
    // falls back to the one before.
    if (m_items.isEmpty())
        m_selected = -1;
    else if (index < m_selected || m_selected >= m_items.size())
        m_selected = qMax(0, m_selected - 1);
    if (m_selected >= 0)
        selectInherited(m_selected);
    rework();
    update();
}

void CustomizableTabView::selectInherited(int index)
{
    // Also swallows the -1 of a failed identifier lookup, which leaves the selection as it was.
    if (index < 0 || index >= m_items.size())
        return;
    m_selected = index;
    // Chosen by pointer, not index: items without a view have no page, so stack and item positions
    // can differ.
    if (QWidget *view = m_items.at(index).view)
        m_pages->setCurrentWidget(view);
}

void CustomizableTabView::selectTabViewItemAtIndex(int index)
{
    selectInherited(index);
    // Passes m_selected rather than index, so a rejected index puts the control back on the item
    // really selected.
    if (m_segmentedControl)
        m_segmentedControl->setSelectedSegment(m_selected);
}

void CustomizableTabView::selectTabViewItem(QWidget *view)
{
    for (int i = 0; i < m_items.size(); ++i) {
        // A null argument must not match an item whose own view is null or already deleted.
        if (view && m_items.at(i).view == view) {
            selectTabViewItemAtIndex(i);
            return;
        }
    }
}

void CustomizableTabView::selectTabViewItemWithIdentifier(const QString &identifier)
{
    selectTabViewItemAtIndex(indexOfTabViewItemWithIdentifier(identifier));
}

void CustomizableTabView::ctrlSelected(int segment)
{
    // Selected directly, so the control that reported the choice is not set again.
    selectInherited(segment);
    emit selectedTabChanged(segment);
}

void CustomizableTabView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void CustomizableTabView::setWindowBackgroundColor(const QColor &color)
{
    m_windowBackgroundColor = color;
    update();
}

void CustomizableTabView::setBezelColor(const QColor &color)
{
    m_bezelColor = color;
    update();
}

// Replaces the control on every call, so a pointer taken from segmentedControl() must not be kept
// across adding or removing items.
void CustomizableTabView::rework()
{
    const int count = numberOfTabViewItems();
    if (m_segmentedControl) {
        m_controlRow->removeWidget(m_segmentedControl);
        m_segmentedControl->hide();
        // Deletion waits for the event loop, so a control whose signal led here can still finish
        // its own handler.
        m_segmentedControl->deleteLater();
    }
    m_segmentedControl = new SegmentedControl(this);
    // As wide as its labels want, narrower where the view is.
    m_segmentedControl->setMinimumWidth(1);
    m_segmentedControl->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_controlRow->addWidget(m_segmentedControl, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_segmentedControl->setSegmentCount(count);
    for (int i = 0; i < count; ++i)
        m_segmentedControl->setLabel(m_items.at(i).label, i);
    connect(m_segmentedControl, &SegmentedControl::activated, this,
            &CustomizableTabView::ctrlSelected);
    m_segmentedControl->show();

    // Only invalid colours get a default, so colours set by the owner survive each rebuild.
    if (!m_backgroundColor.isValid())
        m_backgroundColor = deviceGrey(228);
    if (!m_windowBackgroundColor.isValid())
        m_windowBackgroundColor = deviceGrey(237);
    if (!m_bezelColor.isValid())
        m_bezelColor = QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3);
    m_segmentedControl->setSelectedSegment(m_selected);
    viewWillDraw();
}

void CustomizableTabView::viewWillDraw()
{
    // Lays out at once instead of on the next posted layout request, so the control's geometry is
    // current.
    layout()->activate();
}

QRectF CustomizableTabView::panelRect() const
{
    // A 400 by 300 view gives a panel from (8, 10) to (392, 294).
    return {8, 10, qreal(width() - 16), qreal(height() - 16)};
}

QRect CustomizableTabView::contentRect() const
{
    return m_pageFrame->contentsRect();
}

void CustomizableTabView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    painter.fillRect(bounds, m_backgroundColor);

    const QPainterPath panel = PathUtils::newPathForRoundedRect(panelRect(), 8);
    // The area around the panel, so that its shadow falls into the panel: it looks sunken.
    QPainterPath surround;
    surround.addRect(bounds);
    surround.addPath(panel);
    // Points in the panel lie inside both shapes, an even count, and so stay unfilled.
    surround.setFillRule(Qt::OddEvenFill);
    QPainterPath backing;
    if (m_segmentedControl) {
        const QRectF control(m_segmentedControl->geometry());
        // Inset by 2 at the left, top and right and 3 at the bottom: a 100 by 24 control gets a 96
        // by 19 backing.
        backing.addRoundedRect(
            QRectF(control.topLeft() + QPointF(2, 2), control.size() - QSizeF(4, 5)), 2, 2);
    }

    const QRect control = m_segmentedControl ? m_segmentedControl->geometry() : QRect();
    // Holds what the shadow image depends on: view size, bezel colour with alpha, and the
    // control's place and size. Anything new that shapes the shadow must join the key, or a stale
    // image is drawn.
    const QString key = QStringLiteral("%1x%2 %3 %4,%5 %6x%7")
                            .arg(width())
                            .arg(height())
                            .arg(m_bezelColor.name(QColor::HexArgb))
                            .arg(control.x())
                            .arg(control.y())
                            .arg(control.width())
                            .arg(control.height());
    if (key != m_shadowKey) {
        m_shadowCache = SoftShadow::render(surround.united(backing), size(), m_bezelColor, 3);
        m_shadowKey = key;
    }
    painter.drawImage(QPointF(1, 1), m_shadowCache);
    // Covers the shadow outside the panel, leaving only the part that falls inside it.
    painter.fillPath(surround, m_windowBackgroundColor);
    painter.fillPath(backing, m_windowBackgroundColor);

    painter.setPen(QPen(m_bezelColor, 0.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(panel);
    // Filled again because the outline just drawn runs along the panel's top edge, behind the
    // control.
    painter.fillPath(backing, m_windowBackgroundColor);
}
