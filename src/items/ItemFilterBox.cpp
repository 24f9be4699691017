/*
 * Builds the filter box and lets it fade and change height without disturbing its controls. The
 * controls sit on an inner content widget of fixed height, while the box itself may shrink to
 * nothing and simply cuts the content off. One opacity effect covers the whole box and is switched
 * on only below full opacity. The box paints its own background and bottom line, and its static
 * fill helper also serves other panels' pop-ups.
 */
#include "items/ItemFilterBox.h"

#include "widgets/SegmentedControl.h"
#include "widgets/TokenField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

ItemFilterBox::ItemFilterBox(QWidget *parent)
    : QWidget(parent), m_content(new QWidget(this)), m_locNamesPopup(new QComboBox(m_content)),
      m_roomNamesPopup(new QComboBox(m_content)), m_collectionNamesPopup(new QComboBox(m_content)),
      m_filterTokenField(new TokenField(m_content)),
      m_tagRelationshipCtl(new SegmentedControl(m_content)),
      m_filterShowArchived(new QCheckBox(tr("Show archived items"), m_content)),
      m_onlyShowMissing(new QCheckBox(tr("Only items without"), m_content)),
      m_listMissingSeg(new SegmentedControl(m_content)), m_opacity(new QGraphicsOpacityEffect(this))
{
    setObjectName(QStringLiteral("filterBox"));
    setGraphicsEffect(m_opacity);
    setAlphaValue(1.0);

    // The width hint comes from eight characters, not from the longest title, so a long location
    // or collection name cannot widen the box.
    for (QComboBox *popup : {m_locNamesPopup, m_roomNamesPopup, m_collectionNamesPopup}) {
        popup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        popup->setMinimumContentsLength(8);
    }
    m_filterTokenField->setEditable(false);
    m_filterTokenField->setToolTip(tr("Click to choose the tags of the filter"));
    // The segment count is set before the labels, which address segments by number: AND is 0 and
    // OR is 1.
    m_tagRelationshipCtl->setSegmentCount(2);
    m_tagRelationshipCtl->setAccessibleName(tr("Tag match"));
    m_tagRelationshipCtl->setLabel(tr("AND"), 0);
    m_tagRelationshipCtl->setLabel(tr("OR"), 1);
    m_tagRelationshipCtl->setToolTip(
        tr("AND: items carry every chosen tag; OR: items carry any of them"));
    m_listMissingSeg->setSegmentCount(4);
    m_listMissingSeg->setAccessibleName(m_onlyShowMissing->text());
    m_listMissingSeg->setLabel(tr("Room"), 0);
    m_listMissingSeg->setLabel(tr("Tags"), 1);
    m_listMissingSeg->setLabel(tr("Collection"), 2);
    m_listMissingSeg->setLabel(tr("Location"), 3);
    m_listMissingSeg->setSelectedSegment(0);
    // Starts disabled to match the check box before it, which starts unchecked.
    m_listMissingSeg->setEnabled(false);

    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->addWidget(m_locNamesPopup, 0, 0);
    grid->addWidget(m_roomNamesPopup, 0, 1);
    grid->addWidget(m_collectionNamesPopup, 1, 0);
    grid->addWidget(m_filterShowArchived, 1, 1);
    auto *tagRow = new QHBoxLayout;
    tagRow->setSpacing(6);
    tagRow->addWidget(m_filterTokenField, 1);
    tagRow->addWidget(m_tagRelationshipCtl);
    grid->addLayout(tagRow, 2, 0, 1, 2);
    auto *missingRow = new QHBoxLayout;
    missingRow->setSpacing(6);
    missingRow->addWidget(m_onlyShowMissing);
    missingRow->addWidget(m_listMissingSeg, 1);
    grid->addLayout(missingRow, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Tab goes by rows, as the box reads.
    QWidget *order[] = {m_locNamesPopup,      m_roomNamesPopup,     m_collectionNamesPopup,
                        m_filterShowArchived, m_filterTokenField,   m_tagRelationshipCtl,
                        m_onlyShowMissing,    m_listMissingSeg};
    // Each call links one neighbouring pair, so the loop starts at 1: eight widgets give seven
    // links, from (0, 1) to (6, 7). They must run in this order to form one chain.
    for (std::size_t index = 1; index < std::size(order); ++index)
        setTabOrder(order[index - 1], order[index]);
}

// Clearing first makes a refill replace the old rows. A `selected` of -1 leaves the pop-up with no
// current entry.
void ItemFilterBox::fillPopup(QComboBox *popup, const QStringList &titles, int selected)
{
    popup->clear();
    popup->addItems(titles);
    popup->setCurrentIndex(selected);
}

qreal ItemFilterBox::alphaValue() const
{
    // The effect keeps its opacity while disabled, so this is also right at full opacity.
    return m_opacity->opacity();
}

void ItemFilterBox::setAlphaValue(qreal alpha)
{
    m_opacity->setOpacity(alpha);
    // Only while it fades: an effect draws the box into a pixmap of its own on every repaint.
    m_opacity->setEnabled(alpha < 1.0);
}

QSize ItemFilterBox::minimumSizeHint() const
{
    // The zero height lets a layout squeeze the box shut, while the width still keeps room for the
    // controls.
    return QSize(m_content->minimumSizeHint().width(), 0);
}

void ItemFilterBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the width follows the box. The height stays at ContentHeight, so a box at half that
    // height shows the upper half of the controls instead of squashing the rows together.
    m_content->setGeometry(0, 0, width(), ContentHeight);
}

void ItemFilterBox::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    QColor fill = palette().color(QPalette::AlternateBase);
    painter.fillRect(rect(), fill);
    QColor line = palette().color(QPalette::Mid);
    // Half opacity lets the fill below show through, so the fill has to be painted before the
    // line.
    line.setAlphaF(0.5);
    painter.setPen(line);
    // The last pixel row is height() - 1: in a box 50 high the line lies at y = 49, and at y = 50
    // it would fall outside.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
