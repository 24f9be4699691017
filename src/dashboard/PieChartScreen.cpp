/*
 * Shows the value-distribution pie chart with its toolbar and rotation slider, and serves as the
 * data source of the plot widget that draws it. Settings and filters go into the chart data first,
 * which then picks its record and makes slices and colours; after that the graph is configured and
 * reloaded. While drawing, the plot asks back for the record count, values, labels and fills by
 * slice index. Changes from elsewhere, such as new data, filter picks, mouse events, turns and
 * resizes, arrive as notifications. The pie plot is found by its identifier each time it is read
 * or changed.
 */
#include "dashboard/PieChartScreen.h"

#include "dashboard/BigPieChartView.h"
#include "dashboard/PieChartHost.h"
#include "dashboard/PieChartLabels.h"
#include "dashboard/plot/PlotWidget.h"
#include "model/ItemMonthValue.h"
#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/ColorCatalog.h"
#include "widgets/DeferredReloads.h"
#include "widgets/ImageCatalog.h"
#include "widgets/Popover.h"
#include "widgets/RotationView.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TitleBarButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

using PieChartSettings::LabelType;

// Identifies the pie plot: configureChart() gives it to the plot, and the lookups and data source
// methods compare against it.
const QString PieChartScreen::pieChartA = QString();

namespace {
// In radians, as the plot takes it; the slider shows the same angle as 45 degrees.
constexpr double initialStartAngle = std::numbers::pi / 4;

// Components run from 0 to 1, the range fromRgbF() expects.
QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// One font for every label of the process: "Arial Narrow" (a narrow sans where it is missing)
// at 12 points of the chart's drawing.
const QFont &labelFont()
{
    // Made on first use and then shared, so labelling thousands of slices does not build a font
    // for each. The size comes to 9 points.
    static const QFont font = [] {
        QFont made(QStringLiteral("Arial Narrow"));
        made.setStretch(QFont::SemiCondensed);
        made.setPointSizeF(12 * 0.75);
        return made;
    }();
    return font;
}

} // namespace

PieChartScreen::PieChartScreen(QWidget *parent) : QWidget(parent)
{
    // The filters have to be in place before takeSourceRecord(), which derives the charted record
    // from them.
    m_data.setFilters(PieChartSettings::storedFilters());
    m_data.setHideArchivedItems(true);
    buildView();
    loadPieChartSettings();

    // Palettes, settings and the records, then the graph.
    m_data.setGreenOrRedShadeColorScheme(PieChartSettings::greenShades());
    // The box says the opposite of the stored flag: checked means many colours, so it is set from
    // the negated green-shades setting. The flag itself must be set before takeSourceRecord(),
    // which makes the colours.
    m_multiColorCheck->setChecked(!m_data.greenOrRedShadeColorScheme());
    m_data.setHideArchivedItems(PieChartSettings::hideArchivedItems());
    // Despite the member's name, the box is labelled "Hide archived items", so checked means
    // hidden and the flag goes in without negation.
    m_showArchivedCheck->setChecked(m_data.hideArchivedItems());
    observeNotifications();
    m_data.takeSourceRecord();
    // The graph is set up before the plot is added, and reloadGraph() follows once both the plot
    // and the data behind it exist.
    configureGraph();
    configureChart();

    // Taking the source record has just made the colours; a second pass over every item
    // would make the same again.
    loadPieChartSettings();
    reloadGraph();
    viewHasResized();
    setFilterButtonStatus(m_filterButton, m_data.filters().any());
}

// Deletes the popovers while the screen's members and child widgets still exist, since this body
// runs before they are destroyed. A popover that was not opened is null here, and deleting null
// does nothing.
PieChartScreen::~PieChartScreen()
{
    // Popovers live in windows of their own; they go with the screen.
    for (Popover *popover :
         {m_pointAnnotationPopover.data(), m_filterPopover.data(), m_menuPopover.data()})
        delete popover;
}

// Creates the widgets and connects them but reads no settings or data; the constructor puts the
// states in afterwards. Widgets are given a parent, which deletes them with the screen.
void PieChartScreen::buildView()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    auto *bar = new QHBoxLayout;
    m_menuButton = new TitleBarButton(this);
    const QIcon menuN = ImageCatalog::icon(QStringLiteral("MenuN"));
    m_menuButton->setActiveImage(menuN);
    m_menuButton->setPressedImage(menuN);
    m_menuButton->setInactiveImage(menuN);
    m_menuButton->setActiveNotKeyImage(menuN);
    m_menuButton->setRolloverImage(ImageCatalog::icon(QStringLiteral("MenuH")));
    m_menuButton->setToolTip(tr("Show chart menu"));
    connect(m_menuButton, &TitleBarButton::clicked, this, &PieChartScreen::chartMenuHandler);
    m_amountDisplayMOdeCtl = new SegmentedControl(this);
    m_amountDisplayMOdeCtl->setSegmentCount(3);
    m_amountDisplayMOdeCtl->setAccessibleName(tr("Slice labels"));
    m_amountDisplayMOdeCtl->setLabel(tr("Name"), 0);
    m_amountDisplayMOdeCtl->setLabel(tr("Amount"), 1);
    m_amountDisplayMOdeCtl->setLabel(tr("Share"), 2);
    connect(m_amountDisplayMOdeCtl, &SegmentedControl::activated, this,
            &PieChartScreen::categoryDisplayModeChanged);
    m_multiColorCheck = new QCheckBox(tr("Multi-colour"), this);
    // clicked is not emitted by setChecked(), so the constructor can set both check boxes from the
    // settings without running their handlers. Connecting toggled instead would run them during
    // setup.
    connect(m_multiColorCheck, &QCheckBox::clicked, this, &PieChartScreen::multiColorChanged);
    m_showArchivedCheck = new QCheckBox(tr("Hide archived items"), this);
    connect(m_showArchivedCheck, &QCheckBox::clicked, this, &PieChartScreen::showArchivedChanged);
    m_filterButton = new QPushButton(tr("Filter"), this);
    m_filterButton->setObjectName(QStringLiteral("filterButton"));
    connect(m_filterButton, &QPushButton::clicked, this, &PieChartScreen::filterButtonAction);
    m_printButton = new TitleBarButton(this);
    m_printButton->setImages(ImageCatalog::icon(QStringLiteral("PrintN")),
                             ImageCatalog::icon(QStringLiteral("PrintR")),
                             ImageCatalog::icon(QStringLiteral("PrintH")));
    m_printButton->setToolTip(tr("Print chart"));
    connect(m_printButton, &TitleBarButton::clicked, this, &PieChartScreen::printChartA);
    m_copyButton = new TitleBarButton(this);
    m_copyButton->setImages(ImageCatalog::icon(QStringLiteral("CopyN")),
                            ImageCatalog::icon(QStringLiteral("CopyH")),
                            ImageCatalog::icon(QStringLiteral("CopyH")));
    m_copyButton->setToolTip(tr("Copy chart to clipboard"));
    connect(m_copyButton, &TitleBarButton::clicked, this, &PieChartScreen::copyChartToClipboardA);
    bar->addWidget(m_menuButton);
    bar->addWidget(m_amountDisplayMOdeCtl);
    bar->addStretch();
    bar->addWidget(m_multiColorCheck);
    bar->addWidget(m_showArchivedCheck);
    bar->addWidget(m_filterButton);
    bar->addWidget(m_printButton);
    bar->addWidget(m_copyButton);
    layout->addLayout(bar);

    // The chart's area reports its size; inside it the rotation view takes trackpad turns.
    m_pieView = new BigPieChartView(this);
    m_pieView->setBackgroundColor(QColor());
    auto *pieLayout = new QVBoxLayout(m_pieView);
    pieLayout->setContentsMargins(0, 0, 0, 0);
    // The notification name given here is the one observeNotifications() listens for, which brings
    // turns made on this view to pieChartRotated_A(). The host view lies inside it and fills it
    // without margins.
    m_rotationView = new RotationView(Notifications::PieRotation_A, m_pieView);
    m_rotationView->setBackgroundColor(QColor());
    pieLayout->addWidget(m_rotationView);
    auto *rotationLayout = new QVBoxLayout(m_rotationView);
    rotationLayout->setContentsMargins(0, 0, 0, 0);
    m_hostViewA = new PieChartHost(m_rotationView);
    // From here on the plot may call the data source methods below, so these have to cope with
    // there being no charted record yet.
    m_hostViewA->setDataSource(this);
    // A ring of thousands of slices takes longer to paint than the window may stand still.
    m_hostViewA->setPaintsPieAside(true);
    m_hostViewA->setAccessibleName(tr("Value distribution"));
    m_hostViewA->setAccessibleDescription(
        tr("The arrow keys go from slice to slice; Enter shows the slice's value"));
    rotationLayout->addWidget(m_hostViewA);
    connect(m_hostViewA, &PlotWidget::sliceTouchDown, this, &PieChartScreen::sliceTouchDown);
    connect(m_hostViewA, &PlotWidget::sliceSelected, this, &PieChartScreen::sliceWasSelected);
    layout->addWidget(m_pieView, 1);

    auto *rotationRow = new QHBoxLayout;
    m_rotationSliderCtl = new QSlider(Qt::Horizontal, this);
    m_rotationSliderCtl->setRange(0, 360);
    m_rotationSliderCtl->setAccessibleName(tr("Rotation"));
    m_rotationSliderCtl->setAccessibleDescription(tr("Turns the chart around its centre"));
    // Set before the connection below, so the starting value of 45 does not call rotationChanged()
    // while the graph still has no pie plot. The slider counts whole degrees, hence the conversion
    // from radians and the rounding.
    m_rotationSliderCtl->setValue(int(std::lround(initialStartAngle * 180 / std::numbers::pi)));
    connect(m_rotationSliderCtl, &QSlider::valueChanged, this, &PieChartScreen::rotationChanged);
    rotationRow->addWidget(new QLabel(tr("Rotation:"), this));
    rotationRow->addWidget(m_rotationSliderCtl, 1);
    layout->addLayout(rotationRow);
}

// Registers the handlers for everything that reaches the chart from outside its own controls. It
// is called once, in the constructor; a second call would register each handler again.
void PieChartScreen::observeNotifications()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // A hidden chart is drawn again as it is shown.
    auto *reloads = new DeferredReloads(this);
    // New data go through the deferred reload instead of straight to the handler. The helper is a
    // child of the screen, which is why the lambda can hold a plain pointer to it.
    center.addObserver(this, Notifications::dataReFetched, [this, reloads](const Notification &) {
        reloads->request(0, [this] { ksDataReFetchedHandler(); });
    });
    // The filter popover posts this after updating its selection, once per pick and once for a
    // whole clearing.
    center.addObserver(this, Notifications::PieChartItemFilterChangeEvent,
                       [this](const Notification &) { filterChangeHandler(); });
    // Posted by PieChartHost, with the position already in plot-area coordinates.
    center.addObserver(this, Notifications::ZedazazMouseHit,
                       [this](const Notification &n) { mouseHit(n); });
    center.addObserver(this, Notifications::PieRotation_A,
                       [this](const Notification &n) { pieChartRotated_A(n); });
    center.addObserver(this, Notifications::BigPieChartViewResized,
                       [this](const Notification &) { viewHasResized(); });
    // Both appearance changes lead to one handler, as label greys depend on isDark() and must be
    // chosen anew after either.
    for (const NotificationName name : {Notifications::CustmAppearanceChanged,
                                        Notifications::AppleInterfaceThemeChangedNotification})
        center.addObserver(this, name, [this](const Notification &) { darkModeChanged(); });
}

// Leaves a bare graph around the pie: no padding, axes or title text. The title style is set all
// the same, from the placeholder text colour of the current palette.
void PieChartScreen::configureGraph()
{
    PlotGraph &graph = m_hostViewA->graph();
    graph.padding = QMarginsF();
    graph.hasAxes = false;
    graph.title.clear();
    QFont titleFont(QStringLiteral("Helvetica Neue"));
    titleFont.setWeight(QFont::Light);
    titleFont.setPointSizeF(14 * 0.75);
    graph.titleStyle = {palette().color(QPalette::PlaceholderText), titleFont};
    graph.space.allowsUserInteraction = false;
}

// Describes the pie and adds it to the graph. It is run once, after buildView(), because it needs
// the host view both for the radius and as the place to add the plot.
void PieChartScreen::configureChart()
{
    PlotStyle pie;
    pie.identifier = pieChartA;
    pie.kind = PlotKind::Pie;
    pie.pieRadius = hostRadius();
    // A fraction of the area, so 0.5 by 0.5 keeps the pie centred at any size.
    pie.centerAnchor = QPointF(0.5, 0.5);
    pie.startAngle = initialStartAngle;
    pie.sliceDirection = PieDirection::Clockwise;
    pie.labelRotationRelativeToRadius = true;
    pie.labelOffset = 5;
    // Darkens the rim.
    pie.overlayFill = PieOverlay{{{0.97, rgba(0, 0, 0, 0)}, {1.0, rgba(0, 0, 0, 0.3)}}};
    pie.opacity = 1.0;
    // The local description ends with this method; later changes go through
    // graph().plot(pieChartA), as setStartAngle() does.
    m_hostViewA->graph().addPlot(pie);
}

// In radians. Like radius() and innerRadius(), it reads the live plot and gives 0 before
// configureChart() has added one.
double PieChartScreen::startAngle() const
{
    const PlotStyle *pie = m_hostViewA->graph().plot(pieChartA);
    return pie ? pie->startAngle : 0;
}

double PieChartScreen::radius() const
{
    const PlotStyle *pie = m_hostViewA->graph().plot(pieChartA);
    return pie ? pie->pieRadius : 0;
}

double PieChartScreen::innerRadius() const
{
    const PlotStyle *pie = m_hostViewA->graph().plot(pieChartA);
    return pie ? pie->pieInnerRadius : 0;
}

// Turning alters neither values nor labels, so a repaint is enough and the data are not reloaded,
// which matters while the slider is being dragged. Without a plot the call does nothing.
void PieChartScreen::setStartAngle(double radians)
{
    if (PlotStyle *pie = m_hostViewA->graph().plot(pieChartA)) {
        pie->startAngle = radians;
        m_hostViewA->update();
    }
}

// Three quarters of the host's height is the pie's diameter, and half of that the radius: a height
// of 400 gives 150. The rest of the height leaves room for labels outside the rim. Gives 0 while
// there is no host view.
double PieChartScreen::hostRadius() const
{
    return m_hostViewA ? m_hostViewA->rect().height() * 0.75 * 0.5 : 0;
}

bool PieChartScreen::isDark() const
{
    return ColorCatalog::shared().isDark();
}

// Needed whenever slices, labels or colours change, whereas a mere turn gets by with update().
void PieChartScreen::reloadGraph()
{
    m_hostViewA->reloadData();
}

// --- data source ---

int PieChartScreen::numberOfRecordsForPlot(const QString &plot) const
{
    // Can be 1 although there is no slice, when the charted record has none to draw. The methods
    // below therefore check slice(index) for null instead of relying on this count.
    return plot == pieChartA ? m_data.sliceCount() : 0;
}

// The requested field is ignored, as a slice has a single number. A foreign plot gets 0, while an
// index without a slice gets no value at all, which keeps an empty record apart from a real zero.
std::optional<double> PieChartScreen::numberForPlot(const QString &plot, PlotField, int index) const
{
    if (plot != pieChartA)
        return 0.0;
    if (const PieChartData::Slice *slice = m_data.slice(index))
        return slice->value;
    return std::nullopt;
}

// The slice holds just a pointer to its entry, so the item's name is looked up in the store by the
// entry's identifier on each call. The label style and the name switch then decide how much of it
// is shown.
QString PieChartScreen::labelText(int index) const
{
    const PieChartData::Slice *slice = m_data.slice(index);
    if (!slice)
        return QString();
    const QString name = Store::shared().getInventoryItemNameFromID(slice->entry->categoryID);
    return PieChartLabels::labelText(m_pieChartLabelStyle, m_displayCategoryNameInLabel,
                                     slice->value, m_data.share(index), name);
}

// An index without a slice gets no label, while a slice whose label text is empty still gets a
// label object. The grey is near white in dark mode and near black otherwise, and is picked at the
// time of the call.
std::optional<PlotLabel> PieChartScreen::dataLabelForPlot(const QString &plot, int index) const
{
    if (plot != pieChartA || !m_data.slice(index))
        return std::nullopt;
    const double grey = isDark() ? 0.9 : 0.1;
    return PlotLabel{labelText(index), labelFont(), rgba(grey, grey, grey, 1.0)};
}

// Uses the colour stored in the slice when the slices were made, so a new colour scheme shows up
// here only after they have been made again. No slice means no fill of the chart's own.
std::optional<QBrush> PieChartScreen::sliceFillForPieChart(const QString &plot, int index) const
{
    if (plot != pieChartA)
        return std::nullopt;
    if (const PieChartData::Slice *slice = m_data.slice(index))
        return QBrush(slice->color);
    return std::nullopt;
}
