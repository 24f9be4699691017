// The command bar below the item list: its buttons and its look in light and dark.
#include "items/InventoryScreen.h"

#include "widgets/ColorCatalog.h"
#include "widgets/CommandBar.h"
#include "widgets/TitleBarButton.h"

// Fills the command bar with its delete, add and edit buttons and refreshes its look when dark
// mode changes. A click runs the matching handler of the screen, which receives the button itself
// as its sender. The view in m_buttonViewA must already be a CommandBar when the buttons are
// built; the look update does nothing for another kind of view.
void InventoryScreen::buildCommandBar()
{
    auto *bar = qobject_cast<CommandBar *>(m_buttonViewA);
    m_deleteButtonA =
        bar->addButton(CommandBar::ButtonKind::Delete, QStringLiteral("deleteButtonA"),
                       tr("Delete selected inventory item"), false);
    m_addButtonA = bar->addButton(CommandBar::ButtonKind::Add, QStringLiteral("addButtonA"),
                                  tr("Add a new inventory item"), true);
    m_editButtonA = bar->addButton(CommandBar::ButtonKind::Edit, QStringLiteral("editButtonA"),
                                   tr("Edit selected inventory item"), false);
    // The screen is the context object, so Qt drops the connection when the screen goes.
    connect(m_addButtonA, &QAbstractButton::clicked, this,
            [this] { addNewInventoryItemHandler(m_addButtonA); });
    connect(m_editButtonA, &QAbstractButton::clicked, this,
            [this] { categoryEditClickHandler(m_editButtonA); });
    connect(m_deleteButtonA, &QAbstractButton::clicked, this,
            [this] { deleteInventoryItemHandler(m_deleteButtonA); });
}

bool InventoryScreen::isDarkMode() const
{
    return ColorCatalog::shared().isDark();
}

void InventoryScreen::updateCommandBarLook(NoiseGradientView *bar)
{
    if (auto *commandBar = qobject_cast<CommandBar *>(bar))
        commandBar->updateLook();
}

void InventoryScreen::darkModeChanged()
{
    updateCommandBarLook(m_buttonViewA);
}
