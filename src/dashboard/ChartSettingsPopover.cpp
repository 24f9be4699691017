/*
 * Lets the user pick what a chart shows, in five tabs, and how its lines look, with the controls
 * below them. Most choices are read from UserDefaults at construction and written back by the
 * handlers, which then post a notification so that listeners can reread them. The tag choice
 * differs: it lives in the Store's selectedTagIDs. The lists are filled from the Store first and
 * marked second, because filling keeps the old mark and a record's row may have changed.
 */
#include "dashboard/ChartSettingsPopover.h"
#include "dashboard/ChartSettingsKeys.h"

#include "dashboard/ChartSettingsDelegate.h"
#include "dashboard/ChartTagSelection.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TagSelectionDelegate.h"
#include "widgets/TagSelectionModel.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ChartSettingsKeys;

namespace {
const QString LnDisplayChanges = QStringLiteral("LnDisplayChanges");
const QString LnDisplayPercent = QStringLiteral("LnDisplayPercent");
// Must equal the number of tabs buildView adds. The tab index is what gets stored as the chart
// type: 0 total, 1 item, 2 tags, 3 collection, 4 location. Reordering the tabs would change the
// meaning of saved settings.
constexpr int displayTypeCount = 5;
constexpr int lineWidthSegments = 5;

// Gives a list of the current root record, or an empty one when no data is loaded. The empty list
// is static because a reference is returned. Fetch the list afresh in each handler rather than
// keep the reference, as the root may be replaced.
template <typename T> const QList<std::shared_ptr<T>> &listOf(RecordList<T> StoreRoot::*member)
{
    static const QList<std::shared_ptr<T>> empty;
    const auto &root = Store::shared().appData;
    return root ? listOrEmpty((*root).*member) : empty;
}

void store(const QString &key, const QVariant &value)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(key, value);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

void post(NotificationName name)
{
    NotificationCenter::defaultCenter().post(name);
}

QSet<QString> chosenTags()
{
    const QStringList &IDs = Store::shared().selectedTagIDs;
    return QSet<QString>(IDs.cbegin(), IDs.cend());
}
} // namespace

// The order matters. loadSettings comes first because buildView ticks two boxes from the flags it
// reads. The tab signal is connected last, so that restoring the stored tab does not run
// tabViewDidSelect, which would store the type again and post a change nobody made.
ChartSettingsPopover::ChartSettingsPopover(QWidget *parent) : QWidget(parent)
{
    loadSettings();
    buildView();
    fillLists();
    markStored();
    m_tabView->setCurrentIndex(m_chartDisplayType);
    updateFormUI();
    const UserDefaults &defaults = UserDefaults::standard();
    if (defaults.hasObjectForKey(ksLineWidth)) {
        m_lineWidth->setSelectedSegment(int(defaults.integerForKey(ksLineWidth)));
    } else {
        // Segments count from 0 but are labelled from 1, so this default selects the one labelled
        // "2". It is also written to the settings, so that later readers of the key find a value.
        m_lineWidth->setSelectedSegment(1);
        UserDefaults::standard().setObject(ksLineWidth, 1);
    }
    m_showPlotSymbols->setChecked(boolOr(ksShowSymbols, true));
    m_showAreaChart->setChecked(boolOr(ksShowArea, true));
    m_stackedChartCtl->setChecked(boolOr(ksStackedChart, false));
    updateFormUI();
    connect(m_tabView, &QTabWidget::currentChanged, this, &ChartSettingsPopover::tabViewDidSelect);
}

void ChartSettingsPopover::loadSettings()
{
    UserDefaults &defaults = UserDefaults::standard();
    // Only the member is corrected: a stored 7 opens the total tab, while the key keeps 7 until
    // the user changes tabs.
    const qint64 type = defaults.integerForKey(LnChartType);
    // A type no tab shows falls back to the total.
    m_chartDisplayType = type < 0 || type >= displayTypeCount ? 0 : int(type);
    m_selectedAssetCategoryID = defaults.stringForKey(LnChartAssetCategory);
    m_selectedCollectionID = defaults.stringForKey(LnChartCollectionKey);
    m_selectedLocationID = defaults.stringForKey(LnChartLocationKey);
    m_displayChanges = defaults.boolForKey(LnDisplayChanges);
    m_displayPercent = defaults.boolForKey(LnDisplayPercent);
    const auto &items = listOf(&StoreRoot::items);
    // With no item chosen yet, the first one becomes the choice and is stored at once, so the list
    // mark and the setting agree. Collections below work alike. Locations get no such default, so
    // their list can start without a mark.
    if (m_selectedAssetCategoryID.isEmpty() && !items.isEmpty()) {
        m_selectedAssetCategoryID = items.first()->ID;
        store(LnChartAssetCategory, m_selectedAssetCategoryID);
    }
    const auto &collections = listOf(&StoreRoot::collections);
    if (m_selectedCollectionID.isEmpty() && !collections.isEmpty()) {
        m_selectedCollectionID = collections.first()->ID;
        store(LnChartCollectionKey, m_selectedCollectionID);
    }
}

// Serves the item, collection and location lists. The delegate belongs to the list, while the
// model belongs to the popover, which refills it later.
QListView *ChartSettingsPopover::makeList(QWidget *parent, ChartSettingsModel *model)
{
    auto *list = new QListView(parent);
    list->setItemDelegate(new ChartSettingsDelegate(list));
    list->setModel(model);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void ChartSettingsPopover::buildView()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    m_tabView = new QTabWidget(this);
    m_tabView->setAccessibleName(tr("Chart of"));
    // Every tab shows its title: the popover widens to the tabs rather than scroll them.
    m_tabView->setUsesScrollButtons(false);
    layout->addWidget(m_tabView, 1);

    auto *total = new QWidget(m_tabView);
    auto *totalLayout = new QVBoxLayout(total);
    m_stackedChartCtl = new QCheckBox(tr("Stacked assets and liabilities"), total);
    m_displayChangesCtl = new QCheckBox(tr("Show changes"), total);
    m_displayPercentCtl = new QCheckBox(tr("Show percent"), total);
    m_displayChangesCtl->setChecked(m_displayChanges);
    m_displayPercentCtl->setChecked(m_displayPercent);
    totalLayout->addWidget(m_stackedChartCtl);
    totalLayout->addWidget(m_displayChangesCtl);
    totalLayout->addWidget(m_displayPercentCtl);
    totalLayout->addStretch();
    m_tabView->addTab(total, tr("Total"));

    auto *items = new QWidget(m_tabView);
    auto *itemsLayout = new QVBoxLayout(items);
    m_assetLabel = new QLabel(tr("Item"), items);
    m_assetModel = new ChartSettingsModel(this);
    m_assetsTableView = makeList(items, m_assetModel);
    m_assetsTableView->setAccessibleName(m_assetLabel->text());
    itemsLayout->addWidget(m_assetLabel);
    itemsLayout->addWidget(m_assetsTableView);
    m_tabView->addTab(items, tr("Item"));

    m_tagModel = new TagSelectionModel(this);
    m_tagTableView = new QListView(m_tabView);
    m_tagTableView->setAccessibleName(tr("Tags"));
    auto *tagCell = new TagSelectionDelegate(RowView::Member::GenericTableRowView, m_tagTableView);
    m_tagTableView->setItemDelegate(tagCell);
    m_tagTableView->setModel(m_tagModel);
    m_tagTableView->setUniformItemSizes(true);
    // Rows are not selectable here: several tags can be chosen at once, and a choice changes
    // through the delegate's checkBoxClicked signal instead.
    m_tagTableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabView->addTab(m_tagTableView, tr("Tags"));

    m_collectionModel = new ChartSettingsModel(this);
    m_collectionsTableView = makeList(m_tabView, m_collectionModel);
    m_collectionsTableView->setAccessibleName(tr("Collection"));
    m_tabView->addTab(m_collectionsTableView, tr("Collection"));
    m_locationModel = new ChartSettingsModel(this);
    m_locationsTableView = makeList(m_tabView, m_locationModel);
    m_locationsTableView->setAccessibleName(tr("Location"));
    m_tabView->addTab(m_locationsTableView, tr("Location"));

    m_showPlotSymbols = new QCheckBox(tr("Show symbols"), this);
    m_showAreaChart = new QCheckBox(tr("Show area"), this);
    auto *widthRow = new QHBoxLayout;
    auto *widthLabel = new QLabel(tr("Line width"), this);
    widthRow->addWidget(widthLabel);
    m_lineWidth = new SegmentedControl(this);
    widthLabel->setBuddy(m_lineWidth);
    m_lineWidth->setSegmentCount(lineWidthSegments);
    for (int segment = 0; segment < lineWidthSegments; ++segment)
        m_lineWidth->setLabel(QString::number(segment + 1), segment);
    widthRow->addWidget(m_lineWidth);
    widthRow->addStretch();
    layout->addWidget(m_showPlotSymbols);
    layout->addWidget(m_showAreaChart);
    layout->addLayout(widthRow);
    // The layout may ask for more: German tab titles need a wider popover.
    setMinimumSize(340, 420);

    connect(tagCell, &TagSelectionDelegate::checkBoxClicked, this,
            &ChartSettingsPopover::tagRowCheckHandler);
    // Must run after setModel, since that call gives the view the selection model connected here.
    // A cleared selection also raises the signal; it is ignored, so the last choice stands.
    const auto onRow = [this](QListView *list, void (ChartSettingsPopover::*handler)(int)) {
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, list, handler] {
                    const QModelIndexList rows = list->selectionModel()->selectedRows();
                    if (!rows.isEmpty())
                        (this->*handler)(rows.first().row());
                });
    };
    onRow(m_assetsTableView, &ChartSettingsPopover::assetSelectionDidChange);
    onRow(m_collectionsTableView, &ChartSettingsPopover::collectionSelectionDidChange);
    onRow(m_locationsTableView, &ChartSettingsPopover::locationSelectionDidChange);
    // The check boxes use clicked, not toggled: setChecked does not emit clicked, so the
    // constructor can restore their states without storing or posting anything.
    connect(m_showPlotSymbols, &QCheckBox::clicked, this,
            &ChartSettingsPopover::showPlotSymbolsChanged);
    connect(m_showAreaChart, &QCheckBox::clicked, this,
            &ChartSettingsPopover::showAreaChartChanged);
    connect(m_stackedChartCtl, &QCheckBox::clicked, this,
            &ChartSettingsPopover::stackedChartSelectionChange);
    connect(m_lineWidth, &SegmentedControl::activated, this,
            &ChartSettingsPopover::lineWidthChanged);
    // The member is updated before the handler runs, because the handler stores the member and
    // does not look at the check box.
    connect(m_displayChangesCtl, &QCheckBox::clicked, this, [this](bool on) {
        m_displayChanges = on;
        displayValueChanged();
    });
    connect(m_displayPercentCtl, &QCheckBox::clicked, this, [this](bool on) {
        m_displayPercent = on;
        displayCurrencyChanged();
    });
}

// Each name callback holds a share of the root, so its records stay alive until the next setRows
// even if the Store has moved on. With no root the counts are 0, and the model then never calls
// the callbacks, which would dereference null.
void ChartSettingsPopover::fillLists()
{
    // The rows read through the root record they were made from, which a reload may replace.
    const std::shared_ptr<StoreRoot> root = Store::shared().appData;
    const auto count = [](const auto &list) { return int(list.size()); };
    m_assetModel->setRows(count(listOf(&StoreRoot::items)), [root](int row) {
        return listOrEmpty(root->items).at(row)->Name.toString();
    });
    m_collectionModel->setRows(count(listOf(&StoreRoot::collections)), [root](int row) {
        return listOrEmpty(root->collections).at(row)->name.toString();
    });
    m_locationModel->setRows(count(listOf(&StoreRoot::locations)), [root](int row) {
        return listOrEmpty(root->locations).at(row)->name.toString();
    });
    m_tagModel->setTags(listOf(&StoreRoot::tags));
    m_tagModel->setChosenIDs(chosenTags());
}

// Turns the three stored IDs into row numbers and marks those rows. An empty ID, or one that no
// record has, gives -1, which removes the mark. The stored ID itself is kept.
void ChartSettingsPopover::markStored()
{
    // The store's indexes find each stored choice's row without a walk of the list.
    Store &store = Store::shared();
    const auto rowOf = [&store](const auto &list, const QString &ID) {
        if (ID.isEmpty() || !store.appData)
            return -1;
        const auto record = store.recordWithID(list, ID);
        return record ? int(listOrEmpty(list).indexOf(record)) : -1;
    };
    // With no data loaded, the row numbers and marks stay as they were.
    if (!store.appData)
        return;
    const StoreRoot &root = *store.appData;
    m_indexOfSelectedAssetCategory = rowOf(root.items, m_selectedAssetCategoryID);
    m_indexOfSelectedCollection = rowOf(root.collections, m_selectedCollectionID);
    m_indexOfSelectedLocation = rowOf(root.locations, m_selectedLocationID);
    m_assetModel->setMarkedRow(m_indexOfSelectedAssetCategory);
    m_collectionModel->setMarkedRow(m_indexOfSelectedCollection);
    m_locationModel->setMarkedRow(m_indexOfSelectedLocation);
}

// Brings the controls in line with the chosen tab. Stacking is offered only on the total tab while
// changes are not shown. The item list and its label are faded, and the list disabled, unless the
// item tab is chosen.
void ChartSettingsPopover::updateFormUI()
{
    m_stackedChartCtl->setVisible(m_chartDisplayType == 0 && !m_displayChanges);
    // QTabWidget reports -1 when no tab is current; the item list then keeps its last look.
    if (m_chartDisplayType < 0 || m_chartDisplayType >= displayTypeCount)
        return;
    const bool itemChart = m_chartDisplayType == 1;
    for (QWidget *widget :
         {static_cast<QWidget *>(m_assetsTableView), static_cast<QWidget *>(m_assetLabel)}) {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
        // The effect is created once per widget and reused, as this method runs on each tab
        // change. The widget owns it.
        if (!effect) {
            effect = new QGraphicsOpacityEffect(widget);
            widget->setGraphicsEffect(effect);
        }
        effect->setOpacity(itemChart ? 1.0 : 0.2);
    }
    m_assetsTableView->setEnabled(itemChart);
    m_assetModel->setDimmed(!itemChart);
}

// Refilling on each change of tab picks up records added, removed or reloaded since the last one.
// The type is stored before posting, so a listener that reads the setting at once gets the new
// tab.
void ChartSettingsPopover::tabViewDidSelect(int index)
{
    m_chartDisplayType = index;
    updateFormUI();
    fillLists();
    markStored();
    store(LnChartType, m_chartDisplayType);
    postSettingsChangeNotification();
}

void ChartSettingsPopover::assetSelectionDidChange(int row)
{
    const auto &items = listOf(&StoreRoot::items);
    if (row < 0 || row >= items.size())
        return;
    // The mark moves before the ID is compared, so it follows the selected row even when the
    // choice is the same as before. In that case nothing is stored or posted.
    m_indexOfSelectedAssetCategory = row;
    m_assetModel->setMarkedRow(row);
    const QString ID = items.at(row)->ID;
    if (ID == m_selectedAssetCategoryID)
        return;
    m_selectedAssetCategoryID = ID;
    store(LnChartAssetCategory, ID);
    postSettingsChangeNotification();
}

void ChartSettingsPopover::collectionSelectionDidChange(int row)
{
    const auto &collections = listOf(&StoreRoot::collections);
    if (row < 0 || row >= collections.size())
        return;
    m_indexOfSelectedCollection = row;
    m_collectionModel->setMarkedRow(row);
    // Null when the stored ID is empty or its record is gone. The comparison below then uses an
    // empty name, so a choice that has a name counts as a change.
    const auto stored = Store::shared().getCollectionFromID(m_selectedCollectionID);
    const auto &choice = collections.at(row);
    // Collection names are unique, so the name tells whether the choice changed.
    if (choice->name == (stored ? stored->name.toString() : QString()))
        return;
    m_selectedCollectionID = choice->ID;
    store(LnChartCollectionKey, choice->ID);
    postSettingsChangeNotification();
}

// Follows the same steps as the collection handler: bounds check, mark, comparison by name, then
// store and post.
void ChartSettingsPopover::locationSelectionDidChange(int row)
{
    const auto &locations = listOf(&StoreRoot::locations);
    if (row < 0 || row >= locations.size())
        return;
    m_indexOfSelectedLocation = row;
    m_locationModel->setMarkedRow(row);
    const auto stored = Store::shared().getLocationFromID(m_selectedLocationID);
    const auto &choice = locations.at(row);
    if (choice->name == (stored ? stored->name.toString() : QString()))
        return;
    m_selectedLocationID = choice->ID;
    store(LnChartLocationKey, choice->ID);
    postSettingsChangeNotification();
}

void ChartSettingsPopover::tagRowCheckHandler(int row)
{
    const auto tag = m_tagModel->tagAt(row);
    if (!tag)
        return;
    // The new state is the opposite of what the Store holds: a tag already in selectedTagIDs gives
    // false, to be taken out. The row's drawn tick is not consulted.
    const bool on = !Store::shared().selectedTagIDs.contains(tag->ID);
    // On false the handler stops, leaving the ticks alone and posting nothing. Otherwise the ticks
    // are read back from the Store, so the list shows what was really recorded.
    if (!ChartTagSelection::tagRowCheck(row, on))
        return;
    m_tagModel->setChosenIDs(chosenTags());
    post(Notifications::TagFilterChanged);
}

// Symbols, area and line width each post a notification of their own instead of
// LineChartSettingsChange, so a listener can tell a change of style from a change of what is
// charted.
void ChartSettingsPopover::showPlotSymbolsChanged()
{
    store(ksShowSymbols, m_showPlotSymbols->isChecked());
    post(Notifications::PlotSymbol);
}

void ChartSettingsPopover::showAreaChartChanged()
{
    store(ksShowArea, m_showAreaChart->isChecked());
    post(Notifications::AreaChart);
}

void ChartSettingsPopover::lineWidthChanged()
{
    // Stores the segment index, not its label: choosing "3" saves 2, which is what the constructor
    // passes back to setSelectedSegment.
    store(ksLineWidth, m_lineWidth->selectedSegment());
    post(Notifications::LineWidth);
}

void ChartSettingsPopover::stackedChartSelectionChange()
{
    store(ksStackedChart, m_stackedChartCtl->isChecked());
    postSettingsChangeNotification();
}

void ChartSettingsPopover::displayValueChanged()
{
    // Stacking cannot be combined with showing changes. The box is only disabled: its tick and its
    // stored value remain for when changes are switched off.
    m_stackedChartCtl->setEnabled(m_chartDisplayType == 0 && !m_displayChanges);
    store(LnDisplayChanges, m_displayChanges);
    postSettingsChangeNotification();
}

// Handles the percent box, whose click has already set m_displayPercent.
void ChartSettingsPopover::displayCurrencyChanged()
{
    store(LnDisplayPercent, m_displayPercent);
    postSettingsChangeNotification();
}

// Call this after storing, since the notification carries no values and listeners have to read the
// settings themselves.
void ChartSettingsPopover::postSettingsChangeNotification()
{
    post(Notifications::LineChartSettingsChange);
}
