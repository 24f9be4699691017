/*
 * Turns the stored chart settings and the store's monthly records into the series, title and time
 * scale of the value-history page, and builds its buttons and plot. A query fills
 * m_valorumLogArray or m_categoryLogArray, the display type decides which of them becomes
 * m_logArray, and a copy of that, m_dataArray, is installed for plotting. A data reload empties
 * these lists and queries again, while a settings or tag change goes through switchChartType. Both
 * refit the symbol size and the axes, because these depend on the installed points and the time
 * scale. m_dataLoaded tells a first load from a mere refit, so it must be cleared when the store's
 * data has changed.
 */
#include "dashboard/LineChartScreen.h"
#include "dashboard/ChartSettingsKeys.h"

#include "dashboard/ChartPointMonth.h"
#include "dashboard/ChartPointPopup.h"
#include "dashboard/ChartSettingsPopover.h"
#include "dashboard/LineChartGraph.h"
#include "dashboard/MonthSummaryPanel.h"
#include "dashboard/MonthlyValuesEditor.h"
#include "dashboard/TagFilterPopover.h"
#include "dashboard/plot/PlotWidget.h"
#include "model/Collection.h"
#include "model/CurrencyFormatter.h"
#include "model/DateUtilities.h"
#include "model/Location.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "widgets/DeferredReloads.h"
#include "widgets/ImageCatalog.h"
#include "widgets/Popover.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TitleBarButton.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QVBoxLayout>

using namespace LineChartRules;

using namespace ChartSettingsKeys;

namespace {
// Settings key of the chosen period, stored as the segment's number from 0 to 3.
const QString dateRange = QStringLiteral("dateRange");
const QString KSFilterIDArrayKey = QStringLiteral("KSFilterIDArrayKey");

const QStringList fitOrder = {VALORUM, KSSTACKED_ASSETS, KSSTACKED_LIAB, ASSETS, LIABILITIES};

// The parent owns the button; the caller still has to connect it and put it in a layout.
TitleBarButton *chartButton(QWidget *parent, const char *normal, const char *rollover,
                            const char *pressed, const QString &toolTip)
{
    auto *button = new TitleBarButton(parent);
    button->setImages(ImageCatalog::icon(QString::fromLatin1(normal)),
                      ImageCatalog::icon(QString::fromLatin1(rollover)),
                      ImageCatalog::icon(QString::fromLatin1(pressed)));
    button->setToolTip(toolTip);
    return button;
}
} // namespace

// The order matters: buildView makes the control that receives the time scale and the plot that is
// reloaded at the end, and the line width, area and symbol choices are read before initPlot runs.
LineChartScreen::LineChartScreen(QWidget *parent) : QWidget(parent)
{
    m_dataLoaded = false;
    m_amountLabels = true;
    m_thresholds = {30, 60, 190};
    loadChartTypeSettings();
    observeNotifications();
    buildView();
    m_selectedIndex = -1;
    const UserDefaults &defaults = UserDefaults::standard();
    // The setting counts widths from 0, so a stored 0 gives 1 and a stored 4 gives 5. With nothing
    // stored the width is 3.
    m_lineWidth =
        defaults.hasObjectForKey(ksLineWidth) ? double(defaults.integerForKey(ksLineWidth) + 1) : 3;
    m_showArea = boolOr(ksShowArea, true);
    m_showSymbols = boolOr(ksShowSymbols, true);
    // A stored number outside the four segments is pulled to the nearest one, 7 to 3 and -1 to 0,
    // because scale() casts this value to the enum unchecked.
    m_timeScale = int(std::clamp<qint64>(defaults.integerForKey(dateRange), 0, 3));
    m_timeScaleCtl->setSelectedSegment(m_timeScale);
    initPlot();
    m_hostView->reloadData();
}

// A QPointer reads null once its popover has been destroyed, so one that is already gone is not
// deleted twice.
LineChartScreen::~LineChartScreen()
{
    // Popovers live in windows of their own; they go with the page.
    for (Popover *popover :
         {m_menuPopover.data(), m_pointAnnotationPopover.data(), m_editKSRecordPopover.data()})
        delete popover;
}

void LineChartScreen::buildView()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // An empty widget of fixed height makes the gap above the buttons, so setTopConstraint can
    // change it later without rebuilding the layout.
    m_topSpacer = new QWidget(this);
    m_topSpacer->setFixedHeight(m_topConstraint);
    layout->addWidget(m_topSpacer);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 0, 8, 0);
    m_menuButton =
        chartButton(this, "MenuN", "MenuH", "MenuN", tr("Show chart types & settings menu"));
    connect(m_menuButton, &TitleBarButton::clicked, this, &LineChartScreen::chartMenuHandler);
    m_tagMenuBtn = chartButton(this, "tagsMenuN", "tagsMenuH", "tagsMenuP", tr("Tag filtering"));
    connect(m_tagMenuBtn, &TitleBarButton::clicked, this, &LineChartScreen::tagMenuButtonClick);
    m_printButton = chartButton(this, "PrintN", "PrintR", "PrintH", tr("Print chart"));
    connect(m_printButton, &TitleBarButton::clicked, this, &LineChartScreen::printChart);
    m_copyButton = chartButton(this, "CopyN", "CopyH", "CopyH", tr("Copy chart to clipboard"));
    connect(m_copyButton, &TitleBarButton::clicked, this, &LineChartScreen::copyChartToClipboard);
    m_timeScaleCtl = new SegmentedControl(this);
    m_timeScaleCtl->setSegmentCount(4);
    m_timeScaleCtl->setAccessibleName(tr("Period"));
    // The segment numbers are the values of TimeScale and are also what is saved in the settings.
    // A new order here would change the meaning of stored choices and of the cast in scale().
    m_timeScaleCtl->setLabel(tr("All"), 0);
    m_timeScaleCtl->setLabel(tr("60 months"), 1);
    m_timeScaleCtl->setLabel(tr("12 months"), 2);
    m_timeScaleCtl->setLabel(tr("Year to date"), 3);
    connect(m_timeScaleCtl, &SegmentedControl::activated, this, &LineChartScreen::timeScaleChanged);
    bar->addWidget(m_menuButton);
    bar->addWidget(m_tagMenuBtn);
    bar->addWidget(m_printButton);
    bar->addWidget(m_copyButton);
    bar->addStretch();
    bar->addWidget(m_timeScaleCtl);
    layout->addLayout(bar);

    m_hostView = new PlotWidget(this);
    // The page answers the plot's questions itself through its private base classes, so these two
    // conversions compile only inside the class.
    m_hostView->setDataSource(this);
    m_hostView->setPlotSpaceListener(this);
    m_hostView->setAccessibleName(tr("Value history"));
    m_hostView->setAccessibleDescription(
        tr("The arrow keys go from point to point; Enter shows the point's value"));
    connect(m_hostView, &PlotWidget::pointSelected, this,
            &LineChartScreen::scatterPlotSymbolWasSelected);
    connect(m_hostView, &PlotWidget::barSelected, this, &LineChartScreen::barWasSelected);
    connect(m_hostView, &PlotWidget::plotAreaSelected, this, &LineChartScreen::plotAreaWasSelected);
    // The stretch of 1 gives the plot the height that the spacer and the button row leave over.
    layout->addWidget(m_hostView, 1);

    // The menu is kept as a member because popup() returns at once, while the menu is still open.
    m_chartContextMenu = new QMenu(this);
    m_chartContextMenu->addAction(tr("Print Chart..."), this, &LineChartScreen::printChart);
    m_chartContextMenu->addAction(tr("Copy Chart"), this, &LineChartScreen::copyChartToClipboard);
    // With this policy Qt sends the signal below instead of the widget's own context menu event.
    // The position arrives in the plot's coordinates and must be mapped to the screen for popup().
    m_hostView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_hostView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_chartContextMenu->popup(m_hostView->mapToGlobal(at)); });
}

void LineChartScreen::printChart()
{
    // a failed job was shown to the user; a cancel needs no word
    (void)MonthSummaryPanel::GenericPrint(m_hostView, 40, 200, 10, 10, true);
}

void LineChartScreen::copyChartToClipboard()
{
    // the clipboard keeps what it held; there is no message for this
    (void)MonthSummaryPanel::GenericChartToClipboard(m_hostView);
}

void LineChartScreen::observeNotifications()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // A hidden chart is drawn again as it is shown.
    auto *reloads = new DeferredReloads(this);
    center.addObserver(this, Notifications::dataReFetched, [this, reloads](auto &) {
        reloads->request(0, [this] { refreshAllData(); });
    });
    // From here on the handlers are called directly, not through the deferred reloads, so they
    // also run while the page is hidden.
    center.addObserver(this, Notifications::TagFilterChanged, [this](auto &) { ksTagChanged(); });
    center.addObserver(this, Notifications::AreaChart,
                       [this](auto &) { areaChartSettingChanged(); });
    center.addObserver(this, Notifications::LineWidth,
                       [this](auto &) { lineWidthSettingChanged(); });
    center.addObserver(this, Notifications::PlotSymbol,
                       [this](auto &) { plotSymbolSettingChanged(); });
    center.addObserver(this, Notifications::LineChartSettingsChange,
                       [this](auto &) { lineChartSettingsChanged(); });
    center.addObserver(this, Notifications::KS_SHOW_DETAILS,
                       [this](const Notification &n) { showKSDetails(n); });
    center.addObserver(this, Notifications::ksRecordSave, [this](auto &) { ksrecordSave(); });
}

void LineChartScreen::setTopConstraint(int constant)
{
    m_topConstraint = constant;
    m_topSpacer->setFixedHeight(constant);
}

// Read from the clock at each call, so a year-to-date window follows the date: 3 months in March,
// 12 in December.
int LineChartScreen::currentMonth() const
{
    return Clock::current().now().date().month();
}

// Needs m_timeScale within 0 to 3. The constructor clamps it, and timeScaleChanged takes it from a
// control with four segments.
TimeScale LineChartScreen::scale() const
{
    return TimeScale(m_timeScale);
}

// Everything is put back to its default first, so a key missing from the settings leaves type 0
// and an empty ID instead of the previous selection. It only reads the choices; the caller must
// install the matching series.
void LineChartScreen::loadChartTypeSettings()
{
    const UserDefaults &defaults = UserDefaults::standard();
    m_displayType = 0;
    m_selectedItemID.clear();
    m_selectedCollectionID.clear();
    m_selectedLocationID.clear();
    if (defaults.hasObjectForKey(LnChartType))
        m_displayType = int(defaults.integerForKey(LnChartType));
    if (defaults.hasObjectForKey(LnChartAssetCategory))
        m_selectedItemID = defaults.stringForKey(LnChartAssetCategory);
    if (defaults.hasObjectForKey(LnChartCollectionKey))
        m_selectedCollectionID = defaults.stringForKey(LnChartCollectionKey);
    if (defaults.hasObjectForKey(LnChartLocationKey))
        m_selectedLocationID = defaults.stringForKey(LnChartLocationKey);
    m_stacked = boolOr(ksStackedChart, false);
}

// Type 1 has no case of its own: it gets the inventory total like type 0, and the item's values
// come from loadItemSeries. Types 3 and 4 use the selected IDs, which must be set before the call.
QList<ValuePoint> LineChartScreen::seriesFor(int displayType) const
{
    const Store &store = Store::shared();
    switch (displayType) {
    case 4:
        return store.locationValuePoints(m_selectedLocationID);
    case 3:
        return store.collectionValuePoints(m_selectedCollectionID);
    case 2:
        return store.taggedItemValuePoints();
    default:
        break;
    }
    QList<ValuePoint> points;
    const auto &logs = listOrEmpty(store.chartKsLogArray);
    // The final size is known, so reserving it spares the list from growing step by step.
    points.reserve(logs.size());
    for (const auto &log : logs)
        points.append(ValuePoint::initWithKSLog(*log));
    return points;
}

// The load path refits the symbols and axes itself, so the early return skips nothing that is
// needed.
void LineChartScreen::refreshView()
{
    if (!m_dataLoaded) {
        ksDataReFetchedHandler();
        return;
    }
    setSymbolSize();
    configureAxes();
}

// Used when the store's data has changed, so no list from before may survive.
void LineChartScreen::refreshAllData()
{
    m_dataArray.clear();
    m_logArray.clear();
    m_valorumLogArray.clear();
    m_categoryLogArray.clear();
    // Without this reset loadItemSeries would take the emptied item list for the current one and
    // skip its query.
    m_categoryLogID.reset();
    timeScaleChanged();
    // Must come before refreshView, which would otherwise only refit the axes around the emptied
    // lists.
    m_dataLoaded = false;
    refreshView();
    // Also needed when the load stopped early for lack of monthly values, as the axes must then be
    // fitted to the emptied series.
    setSymbolSize();
    configureAxes();
}

void LineChartScreen::timeScaleChanged()
{
    // A negative segment number, meaning no selection, counts as 0, the whole history.
    m_timeScale = std::max(0, m_timeScaleCtl->selectedSegment());
    UserDefaults &defaults = UserDefaults::standard();
    // Every data reload passes here: the settings file is written, and flushed to the disk,
    // only when the choice changed.
    if (!defaults.hasObjectForKey(dateRange) || defaults.integerForKey(dateRange) != m_timeScale) {
        defaults.setObject(dateRange, m_timeScale);
        (void)defaults.synchronize(); // logged inside; the setting still holds for this session
    }
    // No reload is asked for here because the redraw below asks for one.
    closeChartInfoViewWithReloadData(false);
    loadDataBasedOnCurrentTimescale();
    redrawChartsAfterScaleChange(true);
}

void LineChartScreen::loadDataBasedOnCurrentTimescale()
{
    // The plotted copy is made once; an emptied one stays empty until a series is installed.
}

void LineChartScreen::ksDataReFetchedHandler()
{
    // Set before the check for data, so an empty store also counts as loaded. Later refreshView
    // calls then only refit the axes until refreshAllData clears the flag.
    m_dataLoaded = true;
    closeChartInfoViewWithReloadData(true);
    const auto &root = Store::shared().appData;
    if (!root || listOrEmpty(root->monthlyValues).isEmpty())
        return;
    // One query serves both the series and the requery: the store gives the same answer.
    requeryData(m_displayType);
    // The argument is copied into a temporary optional, so the assignment inside does not read
    // from the list it is writing to.
    updateChartWithLogArray(m_valorumLogArray, true, true);
    redrawChartsAfterScaleChange(true);
    setSymbolSize();
    configureAxes();
}

void LineChartScreen::requeryData(int displayType)
{
    m_valorumLogArray = seriesFor(displayType);
}

// Installs a series. A given list replaces m_valorumLogArray; without one the list is kept, or
// emptied if clearForNullData is set. With reloadData false the data and title change but nothing
// is redrawn.
void LineChartScreen::updateChartWithLogArray(const std::optional<QList<ValuePoint>> &logArray,
                                              bool reloadData, bool clearForNullData)
{
    if (logArray)
        m_valorumLogArray = *logArray;
    else if (clearForNullData)
        m_valorumLogArray.clear();
    // A type outside 0 to 4 leaves m_logArray as it was, and that older series is installed again
    // below.
    if (m_displayType >= 0 && m_displayType <= 4) {
        m_showAssets = false;
        if (m_displayType == 1) {
            // For an item the list passed in is stored but not plotted; the item's own series
            // takes its place.
            loadItemSeries(m_selectedItemID);
            m_logArray = m_categoryLogArray;
        } else {
            m_logArray = m_valorumLogArray;
        }
    }
    showTitle(TitleWording::Reload);
    m_dataArray = m_logArray;
    if (!reloadData)
        return;
    closeChartInfoViewWithReloadData(true);
    redrawChartsAfterScaleChange(true);
    setSymbolSize();
    configureAxes();
}

// A reload and a switch of the display type word the item and tag titles differently.
void LineChartScreen::showTitle(TitleWording wording)
{
    const bool reload = wording == TitleWording::Reload;
    switch (m_displayType) {
    case 0:
        setGraphTitle(tr("Inventory value history"));
        break;
    case 1:
        setGraphTitle((reload ? tr("Item value history- %1") : tr("Inventory item history - %1"))
                          .arg(itemName(m_selectedItemID)));
        break;
    case 2:
        setGraphTitle((reload ? tr("Tags history: %1") : tr("Tags value history: %1"))
                          .arg(getTagListString(40)));
        break;
    case 3:
        setGraphTitle(tr("Collection value history - %1").arg(collectionName()));
        break;
    case 4:
        setGraphTitle(tr("Location value history - %1").arg(locationName()));
        break;
    default:
        break;
    }
}

// The settings must already hold the same type and IDs as the arguments: loadChartTypeSettings
// reads them back below, and the stored type then decides which series is installed.
void LineChartScreen::switchChartType(int type, const QString &assetCategory,
                                      const QString &chartCollectionID,
                                      const QString &chartLocationID)
{
    closeChartInfoViewWithReloadData(false);
    if (type == 3 || type == 4) {
        if (type == 3)
            m_selectedCollectionID = chartCollectionID;
        else
            m_selectedLocationID = chartLocationID;
        // The ID above has to be set first, because the query reads it from the member.
        requeryData(type);
        m_showAssets = false;
        m_logArray = m_valorumLogArray;
        switchKSPlotColorToTag(false);
    } else {
        requeryData(type);
        if (type == 2 || type == 0) {
            m_showAssets = false;
            m_logArray = m_valorumLogArray;
            switchKSPlotColorToTag(type == 2);
        } else if (type == 1) {
            m_showAssets = false;
            loadItemSeries(assetCategory);
            m_logArray = m_categoryLogArray;
        }
    }
    // Comes after the queries and before the install, which picks the series by the m_displayType
    // set here.
    loadChartTypeSettings();
    // No list and no clearing: the series just queried stays in m_valorumLogArray and is installed
    // from there.
    updateChartWithLogArray(std::nullopt, true, false);
    applyVisibility(true);
    // The install above has set the reload wording, so the switch wording has to follow it.
    showTitle(TitleWording::Switch);
    m_hostView->reloadData();
    configureAxes();
}

// The arguments come from the same settings that switchChartType reads back, so the two agree.
// Without a stored type the chart shows the inventory total.
void LineChartScreen::lineChartSettingsChanged()
{
    const UserDefaults &defaults = UserDefaults::standard();
    const int type =
        defaults.hasObjectForKey(LnChartType) ? int(defaults.integerForKey(LnChartType)) : 0;
    m_stacked = boolOr(ksStackedChart, false);
    switchChartType(type, defaults.stringForKey(LnChartAssetCategory),
                    defaults.stringForKey(LnChartCollectionKey),
                    defaults.stringForKey(LnChartLocationKey));
}

// m_categoryLogID names the item whose points are in m_categoryLogArray. While it is unset it
// equals no ID, not even an empty one, so the first call does query.
void LineChartScreen::loadItemSeries(const QString &ID)
{
    // A switch and the install that follows it ask for the same item: query once.
    if (m_categoryLogID == ID)
        return;
    m_categoryLogArray = Store::shared().itemValuePointsFor(ID);
    m_categoryLogID = ID;
}

QString LineChartScreen::getTagListString(int maxLength) const
{
    const QStringList tagIDs = UserDefaults::standard().stringArrayForKey(KSFilterIDArrayKey);
    return shortenedTagList(Store::shared().getTagNames(tagIDs), maxLength);
}

QString LineChartScreen::itemName(const QString &ID) const
{
    return ID.isEmpty() ? QString() : Store::shared().getInventoryItemNameFromID(ID);
}

// Not const because it looks the collection up again and keeps it. An ID that gives no collection
// yields an empty name, and the title then ends after the dash.
QString LineChartScreen::collectionName()
{
    m_selectedCollection = Store::shared().getCollectionFromID(m_selectedCollectionID);
    return m_selectedCollection ? m_selectedCollection->name.toString() : QString();
}

QString LineChartScreen::locationName()
{
    m_selectedLocation = Store::shared().getLocationFromID(m_selectedLocationID);
    return m_selectedLocation ? m_selectedLocation->name.toString() : QString();
}

// The title is a plain field of the graph, so the plot has to be told to repaint.
void LineChartScreen::setGraphTitle(const QString &title)
{
    m_hostView->graph().title = title;
    m_hostView->update();
}

QString LineChartScreen::graphTitle() const
{
    return m_hostView->graph().title;
}
