// Collapsing the item list to a narrow column and expanding it again.
#include "items/InventoryScreen.h"

#include "items/InventoryListHeader.h"
#include "items/ItemFilterBoxController.h"
#include "widgets/NoiseGradientView.h"
#include "widgets/TitleBarButton.h"

#include <QSplitter>
#include <QToolButton>

namespace {

constexpr int kCollapsedWidth = 50;
constexpr int kExpandedWidth = 429;
constexpr int kCollapsedButtonLeading = 20;
constexpr int kExpandedButtonLeading = 359;
constexpr int kCollapsedBottom = 12;
constexpr int kExpandedBottom = 48;
// The narrowest the expanded list may be dragged.
constexpr int kExpandedMinimumWidth = 300;

} // namespace

void InventoryScreen::collapseItemListClick()
{
    m_collapsedMode = !m_collapsedMode;
    collapseItemTable(m_collapsedMode);
}

void InventoryScreen::collapseItemTable(bool collapse)
{
    m_collapsedMode = collapse;
    QWidget *const commandBar[] = {m_addButtonA, m_editButtonA, m_deleteButtonA, m_buttonViewA};
    if (collapse) {
        m_isStoredFilterBoxOn = m_filters->isOpen();
        showFilterBox(false);
        m_itemTableConstraintWidth = kCollapsedWidth;
        m_collapseButtonConstraintLeading = kCollapsedButtonLeading;
        m_itemTableConstraintBottom = kCollapsedBottom;
        m_isStoredFilterClearButtonHiden = filterClearBtn()->isHidden();
        filterClearBtn()->hide();
    } else {
        // Only a change is animated: a box that is already as remembered stays still.
        if (m_isStoredFilterBoxOn != m_filters->isOpen())
            showFilterBox(m_isStoredFilterBoxOn);
        m_itemTableConstraintWidth = kExpandedWidth;
        m_collapseButtonConstraintLeading = kExpandedButtonLeading;
        m_itemTableConstraintBottom = kExpandedBottom;
        filterClearBtn()->setHidden(m_isStoredFilterClearButtonHiden);
    }
    m_header->showCollapsed(collapse, m_collapseButtonConstraintLeading);
    for (QWidget *control : commandBar)
        control->setHidden(collapse);
    applyListWidth();
    layoutListPane();
}

void InventoryScreen::applyListWidth()
{
    const int width = m_itemTableConstraintWidth;
    if (m_collapsedMode) {
        m_listPane->setMinimumWidth(width);
        m_listPane->setMaximumWidth(width);
    } else {
        // Wide enough for the filter box's controls in the shown language.
        m_listPane->setMinimumWidth(
            qMax(kExpandedMinimumWidth, m_filterBox->minimumSizeHint().width()));
        m_listPane->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    QList<int> sizes = m_splitter->sizes();
    int total = 0;
    for (const int size : std::as_const(sizes))
        total += size;
    // Before the first layout the splitter holds the sizes it was given, not the screen's.
    if (total <= 0 || sizes.size() != 2)
        return;
    m_splitter->setSizes({width, qMax(0, total - width)});
}
