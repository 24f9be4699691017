/*
 * Builds the row of controls above the item list: search, count, sort, filter, clear and collapse.
 * It holds no list state of its own: a chosen sort entry goes out as sortEntryTriggered, and the
 * owner reports the resulting state back through the show methods, which set check marks, arrows,
 * icons and margins. The collapsed form hides most controls in the same layout, so expanding needs
 * no rebuild.
 */
#include "items/InventoryListHeader.h"

#include "widgets/ImageCatalog.h"
#include "widgets/TitleBarButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// Pixel sizes: the controls' common height, the row's left and right insets, and the gap between
// controls.
constexpr int kControlHeight = 24;
constexpr int kLeading = 8;
constexpr int kTrailing = 6;
constexpr int kSpacing = 4;

// Gives the four resting states one image, and hover and press the other. All six are set each
// time, so no image from the previous collapse state remains.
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

// "Text Ctrl+Left": the shortcut in the words of the desktop the program runs on.
QString withShortcut(const QString &text, const QKeySequence &keys)
{
    // NativeText makes the tooltip follow the platform's own key names.
    return text + QLatin1Char(' ') + keys.toString(QKeySequence::NativeText);
}

} // namespace

InventoryListHeader::InventoryListHeader(QWidget *parent)
    : QWidget(parent), m_row(new QHBoxLayout(this)), m_searchField(new QLineEdit(this)),
      m_countLabel(new QLabel(this)), m_sortMenu(new QMenu(this)),
      m_sortMenuButton(new QToolButton(this)), m_sortDirectionButton(new QToolButton(this)),
      m_filterButton(new TitleBarButton(this)), m_clearButton(new QToolButton(this)),
      m_collapseButton(new TitleBarButton(this))
{
    setObjectName(QStringLiteral("itemListHeader"));
    setFixedHeight(Height);

    m_searchField->setObjectName(QStringLiteral("itemListSearchCtl"));
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setAccessibleName(tr("Search items"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMinimumWidth(60);

    m_countLabel->setObjectName(QStringLiteral("itemListCount"));
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_countLabel->setMinimumWidth(44);

    m_sortMenu->setObjectName(QStringLiteral("inventorySortMenu"));
    // The array holds untranslated text marked by QT_TR_NOOP; tr() translates each title in the
    // loop.
    const char *const titles[] = {QT_TR_NOOP("Name"), QT_TR_NOOP("Purchase Price"),
                                  QT_TR_NOOP("Purchase Date"), QT_TR_NOOP("Create Date"),
                                  QT_TR_NOOP("Make")};
    // The entries in the order of the sort keys.
    int position = 0;
    for (const char *title : titles) {
        QAction *entry = m_sortMenu->addAction(tr(title));
        entry->setCheckable(true);
        // The position is cast straight to a sort key: the first title becomes key 0, the fifth
        // key 4. Adding or moving a title without the same change to ItemListFilter::SortKey would
        // make entries sort by the wrong field.
        const auto key = ItemListFilter::SortKey(position++);
        // Qt toggles a checkable entry when it is chosen, so choosing the current one clears its
        // mark. The marks are right again once showSortKey has run.
        connect(entry, &QAction::triggered, this,
                [this, key, entry] { emit sortEntryTriggered(key, entry); });
    }
    m_sortMenuButton->setObjectName(QStringLiteral("sortMenuButton"));
    m_sortMenuButton->setText(tr("Sort"));
    m_sortMenuButton->setToolTip(tr("Choose what the list is sorted by"));
    m_sortMenuButton->setMenu(m_sortMenu);
    m_sortMenuButton->setPopupMode(QToolButton::InstantPopup);
    m_sortMenuButton->setAutoRaise(true);

    m_sortDirectionButton->setObjectName(QStringLiteral("itemsSortButton"));
    m_sortDirectionButton->setCheckable(true);
    m_sortDirectionButton->setAutoRaise(true);
    m_sortDirectionButton->setAccessibleName(tr("Sort order"));
    m_sortDirectionButton->setAccessibleDescription(tr("Sorts the list ascending or descending"));

    m_filterButton->setObjectName(QStringLiteral("filterOnOffbtn"));
    m_filterButton->setToolTip(tr("Show or hide the filters"));
    // Set once here because showFilterBoxOpen does not change the inactive image.
    m_filterButton->setInactiveImage(ImageCatalog::icon(QStringLiteral("FilterS")));
    showFilterBoxOpen(false);
    m_filterButton->updateTrackingAreas();

    m_clearButton->setObjectName(QStringLiteral("filterClearBtn"));
    m_clearButton->setText(tr("Clear"));
    m_clearButton->setToolTip(tr("Remove the location, room, collection and tag filters"));
    m_clearButton->setAutoRaise(true);
    // Hidden from the start, and showCollapsed leaves its visibility alone.
    m_clearButton->hide();

    m_collapseButton->setObjectName(QStringLiteral("colapseItemList"));
    m_collapseButton->setButtonType(TitleBarButton::MomentaryChangeButton);
    m_collapseButton->updateTrackingAreas();

    // The casts give the list one element type; pointers to different widget classes would not be
    // deduced as one.
    for (QWidget *square :
         {static_cast<QWidget *>(m_sortDirectionButton), static_cast<QWidget *>(m_filterButton),
          static_cast<QWidget *>(m_collapseButton)})
        square->setFixedSize(kControlHeight, kControlHeight);
    for (QWidget *control :
         {static_cast<QWidget *>(m_searchField), static_cast<QWidget *>(m_countLabel),
          static_cast<QWidget *>(m_sortMenuButton), static_cast<QWidget *>(m_clearButton)})
        control->setFixedHeight(kControlHeight);

    // Centred one point low, as the list's rows are.
    const int top = (Height - kControlHeight) / 2 + 1;
    // Top and bottom margins add up to what the controls leave free, so the row fits exactly. A
    // height of 40 would give 9 above and 7 below the 24-pixel controls. The right margin is 6 - 4
    // = 2.
    m_row->setContentsMargins(kLeading, top, kTrailing - kSpacing, Height - kControlHeight - top);
    m_row->setSpacing(kSpacing);
    // The only item with a stretch factor, so the search field takes the spare width while it is
    // visible.
    m_row->addWidget(m_searchField, 1);
    m_row->addWidget(m_countLabel);
    m_row->addWidget(m_sortMenuButton);
    m_row->addWidget(m_sortDirectionButton);
    m_row->addWidget(m_filterButton);
    m_row->addWidget(m_clearButton);
    m_row->addWidget(m_collapseButton);
    // Takes the room of the search field while that is hidden, so that the lone collapse
    // button keeps its place from the left.
    m_row->addStretch(0);
}

// Checks the entry whose position equals the key and unchecks the others. setChecked() does not
// emit triggered(), so no sort request goes out from here.
void InventoryListHeader::showSortKey(ItemListFilter::SortKey key)
{
    const QList<QAction *> entries = m_sortMenu->actions();
    for (int i = 0; i < entries.size(); ++i)
        entries.at(i)->setChecked(i == key);
}

// A click flips only the button's checked state; the arrow changes here, so this must be called
// after each change of direction.
void InventoryListHeader::showSortDirection(bool ascending)
{
    m_sortDirectionButton->setChecked(ascending);
    m_sortDirectionButton->setArrowType(ascending ? Qt::UpArrow : Qt::DownArrow);
}

void InventoryListHeader::showFilterBoxOpen(bool open)
{
    const QIcon image =
        ImageCatalog::icon(open ? QStringLiteral("FilterN") : QStringLiteral("FilterS"));
    m_filterButton->setImage(image);
    m_filterButton->setActiveImage(image);
    m_filterButton->setRolloverImage(image);
    m_filterButton->setPressedImage(image);
    m_filterButton->setActiveNotKeyImage(image);
    m_filterButton->update();
}

// Switches between the full row and the narrow column. The leading value counts only when
// collapsed; expanded, the left margin is again the constant 8.
void InventoryListHeader::showCollapsed(bool collapsed, int leading)
{
    // The count and sort controls have no room in the narrow column either.
    for (QWidget *control :
         {static_cast<QWidget *>(m_searchField), static_cast<QWidget *>(m_filterButton),
          static_cast<QWidget *>(m_countLabel), static_cast<QWidget *>(m_sortMenuButton),
          static_cast<QWidget *>(m_sortDirectionButton)})
        control->setHidden(collapsed);
    // One sequence feeds both the tooltip and the shortcut, so they cannot disagree. Ctrl+Right
    // expands and Ctrl+Left collapses, and setting one replaces the other.
    QKeySequence keys;
    if (collapsed) {
        showImages(m_collapseButton, "ExpandN", "ExpandH");
        keys = QKeySequence(Qt::CTRL | Qt::Key_Right);
        m_collapseButton->setToolTip(withShortcut(tr("Expand the item list table"), keys));
    } else {
        showImages(m_collapseButton, "CollapseN", "CollapseH");
        keys = QKeySequence(Qt::CTRL | Qt::Key_Left);
        m_collapseButton->setToolTip(withShortcut(tr("Collapse the item list table"), keys));
    }
    m_collapseButton->setShortcut(keys);
    m_collapseButton->update();
    // Only the left and right margins depend on the state. Top and bottom are read back and kept,
    // so the vertical placement from the constructor holds.
    const QMargins margins = m_row->contentsMargins();
    m_row->setContentsMargins(collapsed ? leading : kLeading, margins.top(),
                              collapsed ? 0 : kTrailing - kSpacing, margins.bottom());
}
