// Collapsing the item list to a narrow column and expanding it again.
#include "items/InventoryViewController.h"

#include "widgets/TitleBarButton.h"
#include "items/NoiseGradientView.h"
#include "widgets/ImageCatalog.h"
#include "widgets/MQTableView.h"

#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>

namespace {

// Each state has its own trio: width 50, button 20 and bottom 12 when collapsed, 429, 359 and 48
// when expanded. Button value 20 lies within width 50 and 359 within 429, so change a width and
// its button value together.
constexpr int kCollapsedWidth = 50;
constexpr int kExpandedWidth = 429;
constexpr int kCollapsedButtonLeading = 20;
constexpr int kExpandedButtonLeading = 359;
constexpr int kCollapsedBottom = 12;
constexpr int kExpandedBottom = 48;
// The narrowest the expanded list may be dragged.
constexpr int kExpandedMinimumWidth = 300;

// Two pictures cover six states: rollover and pressed take the alternate one, the other four share
// the normal one.
void showImages(TitleBarButton *button, const char *normal, const char *alternate)
{
    const QIcon image = ImageCatalog::icon(QLatin1String(normal));
    const QIcon alternateImage = ImageCatalog::icon(QLatin1String(alternate));
    button->setImage(image);
    button->setActiveImage(image);
    button->setInactiveImage(image);
    button->setActiveNotKeyImage(image);
    button->setRolloverImage(alternateImage);
    button->setPressedImage(alternateImage);
}

} // namespace

void InventoryViewController::buildCollapseButton()
{
    // The pane owns the button as its parent. No picture, tooltip or shortcut is set here, because
    // these depend on the state and come from collapseItemTable.
    m_colapseItemList = new TitleBarButton(m_listPane);
    m_colapseItemList->setObjectName(QStringLiteral("colapseItemList"));
    m_colapseItemList->setButtonType(TitleBarButton::MomentaryChangeButton);
    m_colapseItemList->updateTrackingAreas();
    connect(m_colapseItemList, &QAbstractButton::clicked, this,
            &InventoryViewController::collapseItemListClick);
}

void InventoryViewController::collapseItemListClick()
{
    m_collapsedMode = !m_collapsedMode;
    collapseItemTable(m_collapsedMode);
}

// Sets the state outright instead of toggling it. The branches only record the new measures;
// applyListWidth and layoutListPane put them to use at the end, so both must stay after the
// branches.
void InventoryViewController::collapseItemTable(bool collapse)
{
    m_collapsedMode = collapse;
    // The header's count and sort controls have no room in the narrow column either.
    QWidget *const headerControls[] = {m_itemListSearchCtl, m_filterOnOffbtn, m_itemListCount,
                                       m_sortMenuButton, m_itemsSortButton};
    QWidget *const commandBar[] = {m_addButtonA, m_editButtonA, m_deleteButtonA, m_buttonViewA};
    if (collapse) {
        // Has to be read before the next call, since showFilterBox(false) sets m_isFilterBoxOn to
        // false and the expand would then never reopen the box.
        m_isStoredFilterBoxOn = m_isFilterBoxOn;
        showFilterBox(false);
        m_itemTableConstraintWidth = kCollapsedWidth;
        m_collapseButtonConstraintLeading = kCollapsedButtonLeading;
        m_itemTableConstraintBottom = kCollapsedBottom;
        showImages(m_colapseItemList, "ExpandN", "ExpandH");
        m_colapseItemList->setToolTip(tr("Expand the item list table ⌘→"));
        // One button holds one shortcut, so the key changes with the state: Right works while
        // collapsed, Left while expanded. Qt maps CTRL to the Command key on macOS, which matches
        // the tooltip.
        m_colapseItemList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
        for (QWidget *control : headerControls)
            control->hide();
        // The clear button is not among the header controls because its visibility depends on the
        // filters. Its state is taken before hide(), or it would always be remembered as hidden.
        m_isStoredFilterClearButtonHiden = m_filterClearBtn->isHidden();
        m_filterClearBtn->hide();
        for (QWidget *control : commandBar)
            control->hide();
    } else {
        // Only a change is animated: a box that is already as remembered stays still.
        if (m_isStoredFilterBoxOn != m_isFilterBoxOn)
            showFilterBox(m_isStoredFilterBoxOn);
        m_itemTableConstraintWidth = kExpandedWidth;
        m_collapseButtonConstraintLeading = kExpandedButtonLeading;
        m_itemTableConstraintBottom = kExpandedBottom;
        showImages(m_colapseItemList, "CollapseN", "CollapseH");
        m_colapseItemList->setToolTip(tr("Collapse the item list table ⌘←"));
        m_colapseItemList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
        for (QWidget *control : headerControls)
            control->show();
        m_filterClearBtn->setHidden(m_isStoredFilterClearButtonHiden);
        for (QWidget *control : commandBar)
            control->show();
    }
    m_colapseItemList->update();
    applyListWidth();
    layoutListPane();
}

// Collapsed, the equal minimum and maximum pin the pane at 50 so that the splitter cannot drag it.
// The limits are set before the sizes because QSplitter keeps to them when it distributes space.
void InventoryViewController::applyListWidth()
{
    const int width = m_itemTableConstraintWidth;
    if (m_collapsedMode) {
        m_listPane->setMinimumWidth(width);
        m_listPane->setMaximumWidth(width);
    } else {
        m_listPane->setMinimumWidth(kExpandedMinimumWidth);
        m_listPane->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    QList<int> sizes = m_splitter->sizes();
    int total = 0;
    for (const int size : std::as_const(sizes))
        total += size;
    // Before the first layout the splitter holds the sizes it was given, not the screen's.
    if (total <= 0 || sizes.size() != 2)
        return;
    // With a total of 1000, collapsing gives 50 and 950, expanding 429 and 571. The second pane
    // stops at 0 if the total is smaller than the width.
    m_splitter->setSizes({width, qMax(0, total - width)});
}
