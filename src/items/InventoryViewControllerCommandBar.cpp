// The command bar below the item list: its buttons and its look in light and dark.
#include "items/InventoryViewController.h"

#include "items/NoiseGradientView.h"
#include "widgets/ColorCatalog.h"
#include "widgets/ImageCatalog.h"
#include "widgets/TitleBarButton.h"

#include <QHBoxLayout>

namespace {

QIcon image(const char *name)
{
    return ImageCatalog::icon(QLatin1String(name));
}

} // namespace

// Needs m_buttonViewA to exist, as it becomes the parent of the buttons and of their layout. The
// table drives one loop that creates each button and stores it through the address of its member.
void InventoryViewController::buildCommandBar()
{
    updateCommandBarLook(m_buttonViewA);

    struct Button
    {
        TitleBarButton **field;
        const char *name;
        // The order is fixed by the loop: active, rollover, pressed, inactive. The last also
        // serves as the active-not-key picture; the add button repeats AddN there and so looks the
        // same in both.
        const char *images[4];
        // QT_TR_NOOP only marks the text for translation; the tr() call in the loop looks it up.
        const char *toolTip;
        bool enabled;
    };
    const Button buttons[] = {
        {&m_deleteButtonA,
         "deleteButtonA",
         {"DeleteN", "DeleteR", "DeleteH", "DeleteI"},
         QT_TR_NOOP("Delete selected inventory item"),
         false},
        {&m_addButtonA,
         "addButtonA",
         {"AddN", "AddR", "AddH", "AddN"},
         QT_TR_NOOP("Add a new inventory item"),
         true},
        {&m_editButtonA,
         "editButtonA",
         {"EditN", "EditR", "EditH", "EditI"},
         QT_TR_NOOP("Edit selected inventory item"),
         false},
    };
    for (const Button &entry : buttons) {
        auto *button = new TitleBarButton(m_buttonViewA);
        button->setObjectName(QLatin1String(entry.name));
        button->setButtonType(TitleBarButton::MomentaryChangeButton);
        button->setActiveImage(image(entry.images[0]));
        button->setRolloverImage(image(entry.images[1]));
        button->setPressedImage(image(entry.images[2]));
        button->setInactiveImage(image(entry.images[3]));
        button->setActiveNotKeyImage(image(entry.images[3]));
        button->setToolTip(tr(entry.toolTip));
        button->setFixedSize(23, 23);
        button->updateTrackingAreas();
        button->setEnabled(entry.enabled);
        *entry.field = button;
    }
    // Connected after the loop because the members are filled only there.
    connect(m_addButtonA, &QAbstractButton::clicked, this,
            [this] { addNewInventoryItemHandler(m_addButtonA); });
    connect(m_editButtonA, &QAbstractButton::clicked, this,
            [this] { categoryEditClickHandler(m_editButtonA); });
    connect(m_deleteButtonA, &QAbstractButton::clicked, this,
            [this] { deleteInventoryItemHandler(m_deleteButtonA); });
    // From the right edge: delete, add, edit, 45 points apart, 9 points from the top.
    auto *row = new QHBoxLayout(m_buttonViewA);
    // The right margin of 17 plus the button's 23 puts the left edge of delete 40 from the right.
    // Top 9, button 23 and bottom 9 add up to a height of 41.
    row->setContentsMargins(0, 9, 40 - 23, 41 - 9 - 23);
    // A gap of 22 plus a button width of 23 makes the step of 45, so a new button size must be
    // changed here too.
    row->setSpacing(45 - 23);
    // The stretch comes first and takes up spare width, which keeps the buttons at the right when
    // the bar grows.
    row->addStretch(1);
    for (TitleBarButton *button : {m_editButtonA, m_addButtonA, m_deleteButtonA})
        row->addWidget(button, 0, Qt::AlignTop);
}

bool InventoryViewController::isDarkMode() const
{
    return ColorCatalog::shared().isDark();
}

// Colours are looked up afresh on each call, so darkModeChanged only has to call this again. The
// noise is ten times stronger in dark mode, 0.3 against 0.03.
void InventoryViewController::updateCommandBarLook(NoiseGradientView *bar)
{
    if (!bar)
        return;
    const ColorCatalog &colors = ColorCatalog::shared();
    bar->setBackgroundColor(colors.color(QStringLiteral("CommandBarBG1")));
    bar->setAlternateBackgroundColor(colors.color(QStringLiteral("CommandBarBG2")));
    bar->setNoiseBlendMode(NoiseGradientView::MultiplyBlend);
    bar->setNoiseOpacity(isDarkMode() ? 0.3 : 0.03);
    bar->update();
}

void InventoryViewController::darkModeChanged()
{
    updateCommandBarLook(m_buttonViewA);
}
