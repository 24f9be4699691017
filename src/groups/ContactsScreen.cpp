/*
 * Extends the grouping screen with a second items list: beside the items a contact is heir to, it
 * shows those currently lent to the contact, each list in its own tab. The base class supplies the
 * heir list, and this class sorts it through memberPositions; the loaned list is built here from
 * the store's loans. Each list has its own direction flag, which viewLoaded reads from the user
 * defaults and a click on the sort button flips, saves and applies to that list alone.
 */
#include "groups/ContactsScreen.h"

#include "groups/ContactsBgView.h"
#include "groups/EditContact.h"
#include "groups/GroupCell.h"
#include "groups/GroupItemsModel.h"
#include "items/ItemCellDelegate.h"
#include "media/RowImageLoader.h"
#include "model/Contact.h"
#include "model/Loan.h"
#include "model/TextFolding.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/HoverTableView.h"
#include "widgets/ImageCatalog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Side of the round photo in points; pictures are requested at twice this, 88 pixels, for
// high-density displays.
constexpr int PhotoSide = 44;

// Sorted by the names of their items (`itemOf`) ignoring case, in the given direction; equal
// names keep their order.
template <typename List, typename ItemOf>
List sortedByName(List entries, bool ascending, ItemOf itemOf)
{
    using Entry = typename List::value_type;
    // Each folded name is computed once and kept beside its entry, instead of being folded again
    // at every comparison. The entry is moved only after its key has been built, since std::move
    // by itself moves nothing.
    std::vector<std::pair<QString, Entry>> keyed;
    keyed.reserve(std::size_t(entries.size()));
    for (auto &entry : entries)
        keyed.emplace_back(TextFolding::forSorting(itemOf(entry).Name.toString()),
                           std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto &a, const auto &b) {
        // Descending swaps the operands instead of negating the result. A negated `<` would be
        // true for equal names, which std::stable_sort does not allow, and their order would no
        // longer be kept.
        return ascending ? a.first < b.first : b.first < a.first;
    });
    // Works for both callers: a std::vector of positions and a QList of item pointers.
    List sorted;
    sorted.reserve(keyed.size());
    for (auto &entry : keyed)
        sorted.push_back(std::move(entry.second));
    return sorted;
}

QToolButton *directionButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolTip(QObject::tr("Sort by name"));
    // The button shows only an arrow, so a screen reader needs the words.
    button->setAccessibleName(button->toolTip());
    return button;
}

void showDirection(QToolButton *button, bool ascending)
{
    // A click has already toggled the checkable button; this ties its state to the flag.
    // setChecked() does not emit clicked(), so the sort handlers are not started again from here.
    button->setChecked(ascending);
    button->setArrowType(ascending ? Qt::UpArrow : Qt::DownArrow);
}

void writeDirection(const QString &key, bool ascending)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(key, ascending);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

} // namespace

ContactsScreen::ContactsScreen(QWidget *parent)
    : GroupingScreen(makeTraits(), parent),
      m_unknownContact(ImageCatalog::icon(QStringLiteral("UnknownContact"))
                           .pixmap(QSize(PhotoSide, PhotoSide) * 2)
                           .toImage()),
      m_tabView(new QTabWidget(this)), m_loanedItemsTableView(new HoverTableView(this)),
      m_loanedItemsModel(new GroupItemsModel(this)),
      m_loanedItemsDelegate(new ItemCellDelegate(RowView::Member::GenericTableRowView, this)),
      m_itemsSortOrderButton(directionButton(this, QStringLiteral("itemsSortOrderButton"))),
      m_loanedItemsSortOrderButton(
          directionButton(this, QStringLiteral("loanedItemsSortOrderButton"))),
      m_loanedItemsTableContextMenu(new QMenu(this)), m_photos(new RowImageLoader(this))
{
    buildTabs();
    // fillMasterCell shows the placeholder until a photo is decoded, so the master table is
    // repainted whenever one becomes ready. update() has several overloads, and qOverload<> picks
    // the one without arguments.
    connect(m_photos, &RowImageLoader::imageReady, mainTableView()->viewport(),
            qOverload<>(&QWidget::update));
}

ContactsScreen::~ContactsScreen() = default;

GroupRecordAccess ContactsScreen::recordAccess()
{
    // Unlike the collections, contacts name no sort order field here.
    return GroupRecordAccess::of<Contact, &StoreRoot::contacts, &Contact::name, &Contact::notes>(
        &Store::deleteContact);
}

GroupingTraits ContactsScreen::makeTraits()
{
    GroupingTraits traits;
    traits.sortOrderKey = QStringLiteral("ContactsVC_vcSortOrderKey");
    traits.searchAllKey = QStringLiteral("ContactsVC_vcSearchAllKey");
    traits.access = recordAccess();
    // The base class's items list is therefore the heir list; loans are not recorded in this field
    // and are gathered in refetchLoanedInventoryItems.
    traits.membership = &InventoryItem::heirID;
    traits.masterCaption = tr("Contacts");
    traits.masterListName = tr("Contacts");
    traits.itemsListName = tr("Items the contact is heir to");
    traits.searchName = tr("Search contacts");
    traits.addTooltip = tr("Add a new contact");
    traits.editTooltip = tr("Edit selected contact");
    traits.deleteTooltip = tr("Delete selected contact");
    traits.askDeleteTitle = tr("Confirm deleting selected contact");
    traits.askDeleteDesc =
        tr("Please confirm that you want to delete the selected contacts. Deleting this record "
           "will remove it from all assigned items!");
    traits.saveNotification = Notifications::ContactsSave;
    traits.deleteNotification = Notifications::ContactsDelete;
    traits.makeEditor = [] { return new EditContact; };
    traits.makeBackgroundView = [](QWidget *parent) { return new ContactsBgView(parent); };
    return traits;
}

// Sets up the loaned table, then builds the tabs around both tables. It uses the members and the
// base class's items column, so it has to run after the constructor's initialisers.
void ContactsScreen::buildTabs()
{
    setUpTable(m_loanedItemsTableView, traits().itemsRowHeight);
    m_loanedItemsTableView->setObjectName(QStringLiteral("loanedItemsTableView"));
    m_loanedItemsTableView->setAccessibleName(tr("Items lent to the contact"));
    m_loanedItemsTableView->setModel(m_loanedItemsModel);
    m_loanedItemsTableView->setItemDelegate(m_loanedItemsDelegate);
    connect(m_loanedItemsTableView, &QAbstractItemView::doubleClicked, this,
            &ContactsScreen::inventoryLoanedItemDoubleClickHandler);
    buildItemsMenu(
        m_loanedItemsTableView, m_loanedItemsTableContextMenu,
        [this] { editLoanedItemContextMenuHandler(); },
        [this] { jumptToLoanedItemContextMenuHandler(); });
    // clicked() comes from the user's action and not from setChecked(), so showing a saved
    // direction in viewLoaded does not flip it.
    connect(m_itemsSortOrderButton, &QToolButton::clicked, this,
            &ContactsScreen::itemsSortOrderChangeHandler);
    connect(m_loanedItemsSortOrderButton, &QToolButton::clicked, this,
            &ContactsScreen::loanedItemsSortOrderChangeHandler);

    // The heir table moves from the items column into the first tab.
    itemsColumn()->removeWidget(itemsTableView());
    m_tabView->setObjectName(QStringLiteral("tabView"));
    m_tabView->setAccessibleName(tr("Items of the contact"));
    // Every tab shows its title; a wordier language widens the window instead.
    m_tabView->setUsesScrollButtons(false);
    m_tabView->setDocumentMode(true);
    // The heir tab must stay first: the handler below shows the information line only for index 0.
    m_tabView->addTab(tabPage(itemsTableView(), m_itemsSortOrderButton), tr("Heir items"));
    m_tabView->addTab(tabPage(m_loanedItemsTableView, m_loanedItemsSortOrderButton),
                      tr("Loaned items"));
    itemsColumn()->addWidget(m_tabView, 1);
    // The information line counts the heir items; the loaned items have none.
    connect(m_tabView, &QTabWidget::currentChanged, this,
            [this](int index) { itemINfoField()->setVisible(index == 0); });
}

// Puts a table under a header with its sort button. The layouts make the page the parent of both
// widgets, so they are shown, hidden and deleted with it.
QWidget *ContactsScreen::tabPage(HoverTableView *table, QToolButton *sortButton)
{
    auto *page = new QWidget(m_tabView);
    auto *header = new QHBoxLayout;
    // The stretch takes the free width and pushes the button to the far end of the header.
    header->addStretch(1);
    header->addWidget(sortButton);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    column->addLayout(header);
    column->addWidget(table, 1);
    return page;
}

void ContactsScreen::viewLoaded()
{
    // With nothing saved under a key, the second argument applies and the list is ascending.
    m_itemListSortOrderAscending = UserDefaults::standard().boolForKey(itemsSortOrderKey(), true);
    m_loanedItemListSortOrderAscending =
        UserDefaults::standard().boolForKey(loanedItemsSortOrderKey(), true);
    showDirection(m_itemsSortOrderButton, m_itemListSortOrderAscending);
    showDirection(m_loanedItemsSortOrderButton, m_loanedItemListSortOrderAscending);
}

// The items in the order shown, as last set by refetchLoanedInventoryItems or emptied by
// clearCategories.
QList<GroupingScreen::ItemPtr> ContactsScreen::linkedLoanedItemsArray() const
{
    return m_loanedItemsModel->items();
}

void ContactsScreen::calculateValues()
{
    // Cleared before the search test, so during a search the hash is empty rather than left with
    // old totals. The collections screen, by contrast, fills its hash in either case.
    m_valueDict.clear();
    if (incSearchResultArray())
        return;
    for (const GroupRecordPtr &record : traits().access.records()) {
        const QString ID = traits().access.ID(*record);
        m_valueDict.insert(ID, totals().value(ID).value);
    }
}

void ContactsScreen::fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const
{
    // The base class fills the ordinary fields first; only the photo badge is added here.
    GroupingScreen::fillMasterCell(cell, record);
    // The cast is unchecked and relies on recordAccess(), which binds this screen to Contact
    // records.
    const auto &contact = static_cast<const Contact &>(*record);
    // A photo that does not decode shows the placeholder, as one not decoded yet does.
    const QImage photo =
        m_photos->base64Image(contact.ID, contact.photo, QSize(PhotoSide, PhotoSide) * 2,
                              RowImageLoader::Base64Decoding::Strict);
    cell.badge = photo.isNull() ? m_unknownContact : photo;
    // The picture may hold 88 pixels a side, but it is laid out at 44 points.
    cell.badgeSize = PhotoSide;
    cell.roundBadge = true;
    cell.badgeBorderWidth = 2.0;
    cell.badgeBorderColor = QColor::fromRgbF(1.0f, 149.0f / 255.0f, 0.0f, 0.5f);
}

// Sorts the base class's positions by the names of the items they point to; the positions
// themselves stay indexes into the model's list. If positions 0 and 2 hold "Lamp" and "Chair", the
// ascending result is 2, 0.
std::vector<qsizetype> ContactsScreen::memberPositions(const GroupRecordPtr &record) const
{
    const auto &model = Store::shared().appData;
    if (!model)
        return {};
    // The positions are only meaningful for this very list, so it must not change between the base
    // call and the end of the sort.
    const QList<ItemPtr> &items = listOrEmpty(model->items);
    return sortedByName(
        GroupingScreen::memberPositions(record), m_itemListSortOrderAscending,
        [&items](qsizetype position) -> const InventoryItem & { return *items.at(position); });
}

// Refreshes both lists. They are kept as separate steps so that a sort button can rebuild its own
// list and leave the other alone.
void ContactsScreen::refetchCategories()
{
    refetchInventoryItems();
    refetchLoanedInventoryItems();
}

void ContactsScreen::refetchInventoryItems()
{
    // The qualified call is needed: a plain refetchCategories() would reach the override above,
    // which calls this method, and recurse without end.
    GroupingScreen::refetchCategories();
}

void ContactsScreen::refetchLoanedInventoryItems()
{
    // Stays empty when no contact is selected or no model is loaded, and setItems() below then
    // empties the table.
    QList<ItemPtr> loaned;
    const GroupRecordPtr record = getSelectedItem();
    const auto &model = Store::shared().appData;
    if (record && model) {
        const QString ID = traits().access.ID(*record);
        for (const auto &loan : listOrEmpty(model->loans)) {
            // Only open loans to this contact count. A returned loan stays in the model's list but
            // no longer shows its item here.
            if (loan->returned || loan->loanedToID != ID)
                continue;
            // A loan whose item is gone lists nothing.
            if (ItemPtr item = Store::shared().getInventoryFromID(loan->itemID))
                loaned.append(std::move(item));
        }
    }
    // sortedByName takes its list by value and gives back a new one, so `loaned` keeps the order
    // of the loans, and items of equal name appear in that order.
    m_loanedItemsModel->setItems(
        sortedByName(loaned, m_loanedItemListSortOrderAscending,
                     [](const ItemPtr &item) -> const InventoryItem & { return *item; }));
}

void ContactsScreen::clearCategories()
{
    GroupingScreen::clearCategories();
    // The base class knows nothing of this second list, which would otherwise keep the items of
    // the previous contact.
    m_loanedItemsModel->setItems({});
}

void ContactsScreen::itemsSortOrderChangeHandler()
{
    // The flag is flipped first, because the button, the saved setting and the sort in
    // memberPositions all read the new value.
    m_itemListSortOrderAscending = !m_itemListSortOrderAscending;
    showDirection(m_itemsSortOrderButton, m_itemListSortOrderAscending);
    writeDirection(itemsSortOrderKey(), m_itemListSortOrderAscending);
    refetchInventoryItems();
}

void ContactsScreen::loanedItemsSortOrderChangeHandler()
{
    m_loanedItemListSortOrderAscending = !m_loanedItemListSortOrderAscending;
    showDirection(m_loanedItemsSortOrderButton, m_loanedItemListSortOrderAscending);
    writeDirection(loanedItemsSortOrderKey(), m_loanedItemListSortOrderAscending);
    // Only the loaned list is rebuilt; the heir table is not touched.
    refetchLoanedInventoryItems();
}

GroupingScreen::ItemPtr ContactsScreen::getSelectedLoanedInventoryItem(int *row) const
{
    // `row` is an optional output: getSelectedLoanedInventoryItemID calls this without it.
    return selectedItemOf(m_loanedItemsTableView, m_loanedItemsModel, row);
}

QString ContactsScreen::getSelectedLoanedInventoryItemID() const
{
    const ItemPtr item = getSelectedLoanedInventoryItem();
    // With no item selected the result is a null QString, which also counts as empty.
    return item ? item->ID : QString();
}

void ContactsScreen::inventoryLoanedItemDoubleClickHandler()
{
    // A double click does the same as the menu's jump command; editing is reached through the
    // menu.
    jumptToLoanedItemContextMenuHandler();
}

void ContactsScreen::jumptToLoanedItemContextMenuHandler()
{
    postJumpToItem(getSelectedLoanedInventoryItem());
}

void ContactsScreen::editLoanedItemContextMenuHandler()
{
    // Both flags are false because the request comes from the context menu, not from a double
    // click.
    inventoryLoanedItemEditHandler(m_loanedItemsTableView, false, false);
}

void ContactsScreen::inventoryLoanedItemEditHandler(QWidget *sender, bool isDoubleClick,
                                                    bool fromView)
{
    // The editor's save reloads every screen: the loan list may have changed.
    openItemEditor(m_loanedItemsTableView, m_loanedItemsModel, sender, isDoubleClick, fromView,
                   false);
}
