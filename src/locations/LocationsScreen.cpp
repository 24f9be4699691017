/*
 * Sets up the general grouping screen for locations and adds tabs for the map picture, items,
 * insurance, claims and documents. makeTraits() tells the base class which records, texts,
 * notifications and editor to use. On a reload the base class does its work first, then the
 * location last saved is selected by its ID, which a save notification has left in
 * m_editedLocationItemID. The selected location is handed as owner to the three record tabs, and
 * clearing the selection empties that owner.
 */
#include "locations/LocationsScreen.h"

#include "groups/GroupCell.h"
#include "groups/GroupMasterModel.h"
#include "locations/LocationEditor.h"
#include "locations/LocationsBgView.h"
#include "model/CurrencyFormatter.h"
#include "model/Location.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "records/ClaimsTab.h"
#include "records/DocumentsTab.h"
#include "records/InsuranceTab.h"
#include "widgets/DeleteLocationDialog.h"
#include "widgets/HoverTableView.h"
#include "widgets/ImageCatalog.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

LocationsScreen::LocationsScreen(QWidget *parent)
    : GroupingScreen(makeTraits(), parent), m_tabView(new QTabWidget(this)),
      m_mapImageView(new QLabel(this)),
      m_insuranceTab(new InsuranceTab(RecordTabScreen::Locations, this)),
      m_claimTab(new ClaimsTab(RecordTabScreen::Locations, this)),
      m_documentsTab(new DocumentsTab(RecordTabScreen::Locations, this))
{
    // Locations can be sorted but not put in an order by hand.
    setCanSort(true);
    setCanReorder(false);
    buildTabs();
    // Observed before the screen's own reload on the same notification, which selects the row.
    NotificationCenter::defaultCenter().addObserver(
        this, Notifications::LocRecordSave, [this](const Notification &notification) {
            const auto location = notification.object<std::shared_ptr<Location>>();
            if (location)
                m_editedLocationItemID = location->ID;
        });
    // Once a location is deleted, whichever it was, no reload should go looking for the remembered
    // ID.
    NotificationCenter::defaultCenter().addObserver(
        this, Notifications::LocDelete,
        [this](const Notification &) { m_editedLocationItemID.clear(); });
}

// The observers capture this, so they must be gone before the object is; a later notification
// would otherwise call into a destroyed screen.
LocationsScreen::~LocationsScreen()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Static because LocationEditor passes it to its own base class as well. Screen and editor thus
// work on the same list, name and description members.
GroupRecordAccess LocationsScreen::recordAccess()
{
    return GroupRecordAccess::of<Location, &StoreRoot::locations, &Location::name, &Location::desc>(
        &Store::deleteLocationRecord);
}

// Static, since the constructor calls it for the base class argument, before any member of this
// class exists.
GroupingTraits LocationsScreen::makeTraits()
{
    GroupingTraits traits;
    traits.sortOrderKey = QStringLiteral("LocationsViewController_vcSortOrderKey");
    traits.searchAllKey = QStringLiteral("LocationsViewController_vcSearchAllKey");
    traits.access = recordAccess();
    // Links items to locations: an item belongs to the location whose ID it holds in locationID.
    traits.membership = &InventoryItem::locationID;
    traits.masterCaption = tr("Locations");
    traits.masterListName = tr("Locations");
    traits.itemsListName = tr("Items at the location");
    traits.searchName = tr("Search locations");
    traits.addTooltip = tr("Add a new location/partition");
    traits.editTooltip = tr("Edit selected location/partition");
    traits.deleteTooltip = tr("Delete selected location/partition");
    traits.saveNotification = Notifications::LocRecordSave;
    traits.deleteNotification = Notifications::LocDelete;
    traits.makeEditor = [] { return new LocationEditor; };
    traits.whiteEditorFill = true;
    // locBackgroundView() casts to this type without a check, so the two must change together.
    traits.makeBackgroundView = [](QWidget *parent) { return new LocationsBgView(parent); };
    // No arrow is drawn here: the tabs take the room.
    traits.detailGap = 40;
    traits.arrowOffset = 40;
    return traits;
}

// Runs once, from the constructor. The order of the addTab() calls matters: the items tab must
// keep index 1, which the visibility handler and the initial selection both use.
void LocationsScreen::buildTabs()
{
    m_tabView->setObjectName(QStringLiteral("locationsTabView"));
    m_tabView->setAccessibleName(tr("Selected location"));
    // Every tab shows its title; a wordier language widens the window instead.
    m_tabView->setUsesScrollButtons(false);
    m_tabView->setDocumentMode(true);
    m_mapImageView->setObjectName(QStringLiteral("mapImageView"));
    m_mapImageView->setAlignment(Qt::AlignCenter);
    m_mapImageView->setFrameShape(QFrame::StyledPanel);
    // A fixed picture, as on the dashboard: the screen draws no map of its own.
    m_mapImageView->setPixmap(
        ImageCatalog::icon(QStringLiteral("dozedMapFront")).pixmap(QSize(480, 300)));
    m_tabView->addTab(m_mapImageView, tr("Map"));

    // The items table moves from the items column into its tab.
    itemsColumn()->removeWidget(itemsTableView());
    m_tabView->addTab(itemsTableView(), tr("Items"));
    m_tabView->addTab(m_insuranceTab, tr("Insurance"));
    m_tabView->addTab(m_claimTab, tr("Claims"));
    m_documentsTab->setObjectName(QStringLiteral("docTabView"));
    m_tabView->addTab(m_documentsTab, tr("Documents"));
    // The tab widget takes over the room in the column that the items table had.
    itemsColumn()->addWidget(m_tabView, 1);
    // The information line counts the items; the other tabs have none.
    connect(m_tabView, &QTabWidget::currentChanged, this,
            [this](int index) { itemINfoField()->setVisible(index == 1); });
    // Comes after the connection on purpose. The first tab added became current, so moving to 1
    // emits currentChanged and runs the handler for the starting tab.
    m_tabView->setCurrentIndex(1);
}

LocationsBgView *LocationsScreen::locBackgroundView() const
{
    return static_cast<LocationsBgView *>(backgroundView());
}

// Null when nothing is selected; callers have to test it.
std::shared_ptr<Location> LocationsScreen::selectedLocationRecord() const
{
    return std::static_pointer_cast<Location>(getSelectedItem());
}

// The selection step searches the master model's rows, so it has to follow the base class reload.
void LocationsScreen::reloadData()
{
    GroupingScreen::reloadData();
    selectEditedLocation();
}

void LocationsScreen::calculateValues()
{
    // Every location's value, also while a search holds fewer rows.
    m_valueDict.clear();
    for (const GroupRecordPtr &record : traits().access.records()) {
        const QString ID = traits().access.ID(*record);
        m_valueDict.insert(ID, totals().value(ID).value);
    }
}

// Shows two sums for a location: the estimate in the lower field and the value of its items in the
// upper one. The latter comes from m_valueDict, which gives 0 for an ID that calculateValues() has
// not entered.
void LocationsScreen::fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const
{
    const auto &location = static_cast<const Location &>(*record);
    cell.nameField.text = location.name.toString();
    cell.descField.text = location.desc.toString();
    cell.descField.toolTip = location.desc.toString();
    // A set estimate wins over the price, even a set 0.
    const double estimate =
        location.estimatedValue ? *location.estimatedValue : location.purchasePrice.value_or(0);
    // Example: with a price of 200000 the cell shows 200000 while the estimate is unset, but 0
    // once the estimate is stored as 0.
    cell.lowerCountField.text = CurrencyFormatter::currencyFormattedString(estimate, false);
    cell.lowerCountField.toolTip = tr("Estimated value");
    cell.countField.text =
        CurrencyFormatter::currencyFormattedString(m_valueDict.value(location.ID), false);
    const GroupTotal total = totals().value(location.ID);
    cell.countField.toolTip = totalToolTip(total.count, total.value);
}

ConfirmationDialog *LocationsScreen::makeDeleteConfirmation()
{
    return new DeleteLocationDialog;
}

// The cast gives null for a dialog of another kind, which is then left unchanged.
void LocationsScreen::setConfirmationName(ConfirmationDialog *dialog, const QString &name)
{
    if (auto *ask = qobject_cast<DeleteLocationDialog *>(dialog))
        ask->itemNameCtl()->setText(name);
}

void LocationsScreen::reloadObjects()
{
    reloadData();
    GroupingScreen::reloadObjects();
}

// Does nothing without a remembered ID, or when the location is not among the current rows, as
// during a search. The ID is kept afterwards, so later reloads select the same location until
// another save or a delete.
void LocationsScreen::selectEditedLocation()
{
    if (m_editedLocationItemID.isEmpty())
        return;
    const QList<GroupRecordPtr> &rows = masterModel()->records();
    for (int row = 0; row < rows.size(); ++row) {
        if (traits().access.ID(*rows[row]) != m_editedLocationItemID)
            continue;
        // Selects only on a change, but the scrolling below happens either way, so the row comes
        // into view even if it was already selected.
        if (getSelectedItem() != rows[row])
            mainTableView()->selectRow(row);
        mainTableView()->scrollTo(masterModel()->index(row, 0));
        return;
    }
}

// With no selection the tabs get an empty owner and adding is switched off, as a new policy or
// claim needs a location to belong to.
void LocationsScreen::refetchCategories()
{
    GroupingScreen::refetchCategories();
    const auto location = selectedLocationRecord();
    const RecordOwner owner =
        location ? RecordOwner{location->ID, location->name.toString()} : RecordOwner{};
    m_insuranceTab->setOwner(owner);
    m_claimTab->setOwner(owner);
    m_documentsTab->setOwner(owner);
    m_insuranceTab->setAddEnabled(bool(location));
    m_claimTab->setAddEnabled(bool(location));
}

// Must undo all that refetchCategories() sets; a tab added there needs its reset here, or it would
// go on showing the former location.
void LocationsScreen::clearCategories()
{
    GroupingScreen::clearCategories();
    m_insuranceTab->setOwner({});
    m_claimTab->setOwner({});
    m_documentsTab->setOwner({});
    m_insuranceTab->setAddEnabled(false);
    m_claimTab->setAddEnabled(false);
}

// The position depends on the map label's height, so it is worked out anew on each resize, after
// the base class has handled the event.
void LocationsScreen::resizeEvent(QResizeEvent *event)
{
    GroupingScreen::resizeEvent(event);
    locBackgroundView()->setLiabilityTablePosition(float(m_mapImageView->height() + 27));
}
