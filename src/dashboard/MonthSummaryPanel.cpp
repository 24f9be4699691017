/*
 * Prints graphs, copies them to the clipboard and lays out a one-month summary with its own chart.
 * GenericPrint and the print button both end in printGraph, which renders the plot widget into an
 * image inside the print service's callback and draws that on the page. The constructor has a
 * fixed order: the widgets are built first, then settings are loaded, and only then are the plots
 * set up and filled, because the later steps work on the plot widget. The figures are labels that
 * the setters overwrite with ready-made text; nothing is calculated for them here.
 */
#include "dashboard/MonthSummaryPanel.h"

#include "dashboard/plot/PlotWidget.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/PrintService.h"
#include "widgets/AlertPopover.h"
#include "widgets/ClickableImageView.h"
#include "widgets/ImageCatalog.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>
#include <QtDebug>

namespace {
// The density of a printed graph.
constexpr int printDotsPerInch = 300;
// The summary's page margins in points; its orientation is the printer's own.
const QMarginsF summaryMargins(0, 50, 20, 30);

// Used for values, which the user can select and copy with the mouse; captions are ordinary
// labels.
QLabel *field(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

// The arguments come as top, bottom, left, right, while QMarginsF takes left, top, right, bottom:
// 10, 20, 30, 40 becomes left 30, top 10, right 40, bottom 20.
bool MonthSummaryPanel::GenericPrint(PlotWidget *host, int topMargin, int bottomMargin,
                                     int leftMargin, int rightMargin, bool inLandscape)
{
    return printGraph(host, QMarginsF(leftMargin, topMargin, rightMargin, bottomMargin),
                      inLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool MonthSummaryPanel::printGraph(PlotWidget *host, const QMarginsF &margins,
                                   std::optional<QPageLayout::Orientation> orientation)
{
    QPrinter printer;
    const QPageLayout defaults = printer.pageLayout();
    // Only the orientation and margins are replaced; the paper size stays the printer's default.
    // The unit has to be given, as the margins are in points.
    printer.setPageLayout(QPageLayout(defaults.pageSize(),
                                      orientation.value_or(defaults.orientation()), margins,
                                      QPageLayout::Point));
    const PrintOutcome outcome =
        PrintService::current().print(printer, host->window(), [&](QPainter &painter) {
            // Measured inside the callback, so that paper or resolution chosen in the print dialog
            // counts.
            const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
            QSizeF graph = host->size();
            // A widget without a size takes the page area converted to screen units: at 1200 dots
            // per inch on a 96 dpi screen, 9600 printer pixels become 768. This also keeps the
            // divisions below away from zero.
            if (graph.isEmpty())
                graph = area / (printer.resolution() / double(host->logicalDpiX()));
            // The smaller ratio keeps the proportions and fits both sides: an area of 2000 by 3000
            // and a graph of 1000 by 500 give min(2, 6) = 2, so the graph is drawn 2000 by 1000.
            const double scale =
                std::min(area.width() / graph.width(), area.height() / graph.height());
            const QSizeF fitted = graph * scale;
            // The PDF writer fills translucent gradients solid: the graph goes onto the page
            // as a picture of print resolution.
            const double pixelsPerPoint =
                scale * printDotsPerInch / std::max(1, printer.resolution());
            // With a scale of 10 at 1200 dots per inch the factor is 10 * 300 / 1200 = 2.5, so a
            // graph of 600 by 500 becomes a picture of 1500 by 1250.
            QImage picture((graph * pixelsPerPoint).toSize(), QImage::Format_RGB32);
            // Lets the painter below work in the graph's own units while filling all pixels of the
            // enlarged picture.
            picture.setDevicePixelRatio(pixelsPerPoint);
            // A new QImage holds undefined pixels, so the background has to be filled before
            // painting.
            picture.fill(Qt::white);
            QPainter graphPainter(&picture);
            host->render(&graphPainter, QRectF(QPointF(), graph));
            // Painting on the picture must be finished before the picture itself is drawn.
            graphPainter.end();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(), fitted), picture);
        });
    if (outcome == PrintOutcome::NotWritten)
        showPrintFailure(host);
    return outcome == PrintOutcome::Printed;
}

// Shows the failure over the graph that was to be printed, in a popover that closes on a click
// outside.
void MonthSummaryPanel::showPrintFailure(PlotWidget *host)
{
    auto *alert = new AlertPopover;
    alert->alertCtl()->setText(tr("The chart could not be printed: the printer or file cannot be "
                                  "written."));
    auto *popover = new Popover(alert, host);
    popover->setBehavior(ClosesOnOutsideClick);
    // No member keeps this popover, so closing it is also the moment to delete it.
    popover->setDidCloseBlock([](Popover *closed) { closed->deleteLater(); });
    popover->showRelativeToRect(host->rect(), host, TopEdge);
}

bool MonthSummaryPanel::GenericChartToClipboard(PlotWidget *host)
{
    const QImage image = host->graphImage();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setImage(image);
    // setImage reports no result, so the picture is read back and compared by content.
    return clipboard->image() == image;
}

MonthSummaryPanel::MonthSummaryPanel(QWidget *parent) : QWidget(parent)
{
    buildView();
    m_showFormatted = true;
    m_showSymbols = false;
    m_showArea = true;
    m_settings.showGoal = false;
    m_settings.goalAmount = 0;
    loadChartTypeSettings();
    loadGoalAndStyle();
    initPlot();
    refreshView();
}

MonthSummaryPanel::~MonthSummaryPanel() = default;

// Stacks the toolbar over the chart, which takes the remaining height. The plot widget has to be
// created before buildFigures, which uses it as parent.
void MonthSummaryPanel::buildView()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolbarView = new QWidget(this);
    auto *toolbar = new QHBoxLayout(m_toolbarView);
    // The print button sits 14 points from the top and 20 from the right edge.
    toolbar->setContentsMargins(20, 14, 20, 14);
    m_toolbarImageView = new ClickableImageView(m_toolbarView);
    // The stretch gives the image the free width and so pushes the print button to the right edge.
    toolbar->addWidget(m_toolbarImageView, 1);
    m_lockButton = new TitleBarButton(m_toolbarView);
    m_lockButton->setButtonType(TitleBarButton::MomentaryChangeButton);
    m_lockButton->setFixedSize(23, 23);
    m_lockButton->setImages(ImageCatalog::icon(QStringLiteral("PrintN")),
                            ImageCatalog::icon(QStringLiteral("PrintR")),
                            ImageCatalog::icon(QStringLiteral("PrintH")));
    m_lockButton->setToolTip(tr("Print now"));
    // Together with the modifiers this makes Ctrl+Shift+L the shortcut for printing.
    m_lockButton->setKeyEquivalent(QStringLiteral("l"));
    m_lockButton->setKeyEquivalentModifierMask(Qt::ControlModifier | Qt::ShiftModifier);
    connect(m_lockButton, &TitleBarButton::clicked, this, &MonthSummaryPanel::printBtnHandler);
    toolbar->addWidget(m_lockButton);
    layout->addWidget(m_toolbarView);

    m_contentView = new QWidget(this);
    auto *content = new QVBoxLayout(m_contentView);
    content->setContentsMargins(0, 0, 0, 0);
    m_hostView = new PlotWidget(m_contentView);
    // The panel itself answers the plots' questions for numbers, through its private
    // PlotDataSource base.
    m_hostView->setDataSource(this);
    m_hostView->setMinimumSize(600, 500);
    content->addWidget(m_hostView);
    layout->addWidget(m_contentView, 1);

    // The month's figures fill the band the graph leaves free above its plot area.
    auto *overHost = new QVBoxLayout(m_hostView);
    overHost->setContentsMargins(20, 0, 20, 0);
    overHost->addWidget(buildFigures());
    // The stretch holds the figures at the top: at the minimum height of 500 their 240 leave 260
    // below.
    overHost->addStretch(1);
}

// Creates the labels the setters write to, so none of the setters may run before it.
QWidget *MonthSummaryPanel::buildFigures()
{
    auto *figures = new QWidget(m_hostView);
    figures->setFixedHeight(240);
    auto *row = new QHBoxLayout(figures);
    row->setContentsMargins(0, 10, 0, 10);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    m_monthCtl = field(figures);
    m_yearCtl = field(figures);
    QFont heading = m_monthCtl->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    m_monthCtl->setFont(heading);
    m_yearCtl->setFont(heading);
    auto *date = new QHBoxLayout;
    date->setSpacing(8);
    date->addWidget(m_monthCtl);
    date->addWidget(m_yearCtl);
    date->addStretch(1);
    // The month and year span both columns of row 0, which is why the figures start at row 1.
    grid->addLayout(date, 0, 0, 1, 2);

    m_ksCtl = field(figures);
    m_ksChangeCtl = field(figures);
    m_assetsCtl = field(figures);
    m_liabilitiesCtl = field(figures);
    m_goalLblCtl = new QLabel(tr("Goal"), figures);
    m_goalCtl = field(figures);
    m_changeYCtl = field(figures);
    m_changeYoYCtl = field(figures);
    const auto addRow = [&](int line, QLabel *caption, QLabel *value) {
        grid->addWidget(caption, line, 0);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(value, line, 1);
    };
    addRow(1, new QLabel(tr("Value"), figures), m_ksCtl);
    addRow(2, new QLabel(tr("Change"), figures), m_ksChangeCtl);
    addRow(3, new QLabel(tr("Assets"), figures), m_assetsCtl);
    addRow(4, new QLabel(tr("Liabilities"), figures), m_liabilitiesCtl);
    addRow(5, m_goalLblCtl, m_goalCtl);
    addRow(6, new QLabel(tr("Since the start of the year"), figures), m_changeYCtl);
    addRow(7, new QLabel(tr("Year over year"), figures), m_changeYoYCtl);
    // The empty last row takes spare height, so the rows above stay close together.
    grid->setRowStretch(8, 1);
    // Without a goal the row stays out of sight; setGoalDiff brings it up.
    m_goalLblCtl->hide();
    m_goalCtl->hide();
    row->addLayout(grid);
    row->addSpacing(24);

    m_pieChartKSImageView = new ClickableImageView(figures);
    m_lineChartImageView = new ClickableImageView(figures);
    // The width beside the grid is shared about 1 to 2: of 300 points the pie gets some 100 and
    // the line chart 200.
    row->addWidget(m_pieChartKSImageView, 1);
    row->addWidget(m_lineChartImageView, 2);
    return figures;
}

void MonthSummaryPanel::setPieChartImage(const QImage &pieChartImage, const QImage &lineChartImage)
{
    m_pieChartKSImageView->setImage(pieChartImage);
    m_lineChartImageView->setImage(lineChartImage);
}

void MonthSummaryPanel::setKS(const QString &ks, const QString &month, const QString &year,
                              const QString &ksChange, const QString &ksChangeP,
                              const QString &assets, const QString &liabilities)
{
    Q_UNUSED(ksChangeP)
    m_ksCtl->setText(ks);
    m_monthCtl->setText(month);
    m_yearCtl->setText(year);
    m_ksChangeCtl->setText(ksChange);
    m_assetsCtl->setText(assets);
    m_liabilitiesCtl->setText(liabilities);
}

// Reveals caption and value together, even for an empty text.
void MonthSummaryPanel::setGoalDiff(const QString &text)
{
    m_goalLblCtl->show();
    m_goalCtl->show();
    m_goalCtl->setText(text);
}

void MonthSummaryPanel::setYearStartDiff(const QString &text)
{
    m_changeYCtl->setText(text);
}

void MonthSummaryPanel::setYoYDiff(const QString &text)
{
    m_changeYoYCtl->setText(text);
}

// Only posts the notification and does not close the widget. closeEvent calls it too, so observers
// also hear of a close that did not start here.
void MonthSummaryPanel::closePressed()
{
    NotificationCenter::defaultCenter().post(Notifications::ksPrintClose);
}

void MonthSummaryPanel::closeEvent(QCloseEvent *event)
{
    closePressed();
    QWidget::closeEvent(event);
}

void MonthSummaryPanel::printBtnHandler()
{
    // a failed job was shown to the user; a cancel needs no word
    (void)printGraph(m_hostView, summaryMargins, std::nullopt);
}

// The returned view has no parent and belongs to the caller. A null view or one without area gives
// a warning and nullptr, which callers must check.
std::unique_ptr<ClickableImageView> MonthSummaryPanel::getPrintViewForLayerBackedView(QWidget *view)
{
    if (!view || view->size().isEmpty()) {
        qWarning() << "Failed to create context.";
        return nullptr;
    }
    QImage picture(view->size(), QImage::Format_ARGB32_Premultiplied);
    // Parts the view does not paint stay transparent, which is why the picture has an alpha
    // channel.
    picture.fill(Qt::transparent);
    view->render(&picture);
    auto imageView = std::make_unique<ClickableImageView>();
    imageView->resize(view->size());
    imageView->setImage(picture);
    return imageView;
}
