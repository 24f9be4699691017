// The value-history page's popovers: the point popover, the record editor and the two menus.
#include "dashboard/LineChartScreen.h"

#include "dashboard/ChartPointMonth.h"
#include "dashboard/ChartPointPopup.h"
#include "dashboard/ChartSettingsPopover.h"
#include "dashboard/MonthlyValuesEditor.h"
#include "dashboard/TagFilterPopover.h"
#include "dashboard/plot/PlotWidget.h"
#include "model/CurrencyFormatter.h"
#include "model/DateUtilities.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

using namespace LineChartRules;

// Does nothing unless the popover is on screen; one that is already closed is kept, and
// showPointPopover uses it again.
void LineChartScreen::closeChartInfoViewWithReloadData(bool reloadData)
{
    if (!m_pointAnnotationPopover || !m_pointAnnotationPopover->isShown())
        return;
    m_pointAnnotationPopover->closeAndDeleteLater();
    // Dropped at once because the popover deletes itself later; the next point then gets a new
    // one.
    m_pointAnnotationPopover = nullptr;
    // Must be reset before the reload, as symbolForScatterPlot reads it to decide which point is
    // highlighted.
    m_selectedIndex = -1;
    if (reloadData)
        m_hostView->reloadData();
}

void LineChartScreen::plotAreaWasSelected()
{
    closeChartInfoViewWithReloadData(true);
}

// The earlier popover closes before the index is checked, so an index out of range still clears
// the old selection.
void LineChartScreen::scatterPlotSymbolWasSelected(const QString &plot, int index)
{
    closeChartInfoViewWithReloadData(true);
    if (index < 0 || index >= m_dataArray.size())
        return;
    m_selectedIndex = index;
    const ValuePoint point = m_dataArray.at(index);
    const PointAmount amount = scatterPointAmount(m_displayType, plot, point);
    // With amount labels off the popover still opens, with an empty text beside the year and
    // month.
    const QString text = m_amountLabels
                             ? QStringLiteral("%1 ").arg(
                                   CurrencyFormatter::currencyFormattedString(amount.amount, false))
                             : QString();
    showPointPopover(plot, point, text, amount.color);
    // Comes after m_selectedIndex is set, so that the plot asks for its symbols again and gets the
    // highlighted one.
    m_hostView->reloadPlot(plot);
}

void LineChartScreen::barWasSelected(const QString &plot, int index)
{
    closeChartInfoViewWithReloadData(true);
    m_selectedIndex = index;
    if (index < 0 || index >= m_dataArray.size())
        return;
    const ValuePoint point = m_dataArray.at(index);
    // The amount of a bar goes by the plot that was hit and not by the display type, unlike that
    // of a line's symbol.
    const PointAmount amount = barAmount(plot, point);
    showPointPopover(
        plot, point,
        QStringLiteral("%1 ").arg(CurrencyFormatter::currencyFormattedString(amount.amount, false)),
        amount.color);
}

// Describes a point in words with the same amount rules as the popovers, so both tell the same
// value. An index out of range gives an empty string.
QString LineChartScreen::accessibleTextForRecord(const QString &plot, int index) const
{
    if (index < 0 || index >= m_dataArray.size())
        return QString();
    const ValuePoint &point = m_dataArray.at(index);
    const bool bar = plot == KSSTACKED_ASSETS || plot == KSSTACKED_LIAB;
    const PointAmount amount =
        bar ? barAmount(plot, point) : scatterPointAmount(m_displayType, plot, point);
    // The graph's title names the total line; the assets and liabilities plots, as lines or bars,
    // replace it with their own name.
    QString series = m_hostView->graph().title;
    if (plot == ASSETS || plot == KSSTACKED_ASSETS)
        series = tr("Assets");
    else if (plot == LIABILITIES || plot == KSSTACKED_LIAB)
        series = tr("Liabilities");
    const QString month = LocaleProvider::current().locale().toString(
        DateUtilities::dateWithYear(point.year, point.month).date(), QStringLiteral("MMM yyyy"));
    const QString value = CurrencyFormatter::currencyFormattedString(amount.amount, false);
    // All values go into one arg call, so a percent sign within a series name or value is not
    // taken for a placeholder. An empty title leaves out the series part.
    return series.isEmpty() ? tr("%1: %2").arg(month, value)
                            : tr("%1, %2: %3").arg(month, series, value);
}

// Opens the popover at a data point. The point is turned into pixels of the plot widget and then
// into this screen's coordinates, because the popover is placed relative to the screen.
void LineChartScreen::showPointPopover(const QString &plot, const ValuePoint &point,
                                       const QString &text, const QColor &color)
{
    const PlotGraph &graph = m_hostView->graph();
    // A missing coordinate is taken as 0, so the popover still has a place to open.
    const double x = plotValue(m_displayType, m_stacked, plot, PlotField::X, point).value_or(0);
    const double y = plotValue(m_displayType, m_stacked, plot, PlotField::Y, point).value_or(0);
    const QPoint anchor = m_hostView->mapTo(this, graph.space.pixelForData(x, y).toPoint());
    // The popover is built once and used again, while the blocks below are set on every call
    // because they belong to the point at hand.
    if (!m_pointAnnotationPopover) {
        auto content = std::make_unique<ChartPointPopup>();
        content->setInfoFlag(true);
        m_pointAnnotationPopover = new Popover(content.release(), this);
        m_pointAnnotationPopover->setCanBecomeKey(true);
        m_pointAnnotationPopover->setFillColor(Qt::white);
    }
    m_pointAnnotationPopover->setBehavior(ClosesOnOutsideClick);
    // Text, point and colour are captured by value: the block is stored in the popover and may not
    // refer to this call's arguments.
    m_pointAnnotationPopover->setWillShowBlock([text, point, color](Popover *popover) {
        if (auto *content = qobject_cast<ChartPointPopup *>(popover->contentWidget()))
            content->setValuesWithIntAmount(text, point.year, point.month, color);
    });
    m_pointAnnotationPopover->setDidShowBlock({});
    m_pointAnnotationPopover->setWillCloseBlock({});
    m_pointAnnotationPopover->setDidCloseBlock({});
    // A square of 10 around the point: an anchor at (200, 100) gives a rectangle starting at (195,
    // 95).
    m_pointAnnotationPopover->showRelativeToRect(QRect(anchor.x() - 5, anchor.y() - 5, 10, 10),
                                                 this, TopEdge);
}

// Turns the year and month in the notification's object into a stored record and opens its editor.
// A month without a record ends quietly, since editTheKSLogRecord ignores null.
void LineChartScreen::showKSDetails(const Notification &notification)
{
    closeChartInfoViewWithReloadData(true);
    const auto info = notification.object<std::shared_ptr<ChartPointMonth>>();
    if (!info)
        return;
    editTheKSLogRecord(getSelectedKSLogItemFromYear(info->year, info->month));
}

// Null when the store has no data or no record fits. Should two records share a month, the first
// in the list wins.
std::shared_ptr<MonthlyValues> LineChartScreen::getSelectedKSLogItemFromYear(int year,
                                                                             int month) const
{
    const auto &root = Store::shared().appData;
    if (!root)
        return nullptr;
    // A few hundred monthly records at most: one per month.
    for (const auto &log : listOrEmpty(root->monthlyValues))
        if (intValue(log->year) == year && intValue(log->month) == month)
            return log;
    return nullptr;
}

// Works as a switch: with the editor on screen, a request closes it, and only otherwise is a new
// one opened.
void LineChartScreen::editTheKSLogRecord(const std::shared_ptr<MonthlyValues> &record)
{
    if (!record)
        return;
    if (m_editKSRecordPopover && m_editKSRecordPopover->isShown()) {
        // Asked again: the editor closes, asking first about changes.
        if (m_editKSRecordPopover->closeAndDeleteOnRequest())
            m_editKSRecordPopover = nullptr;
        // Returns whether or not the editor closed, so a different record asked for meanwhile is
        // not opened. If the close did not go through, the pointer stays and the editor can still
        // be reached.
        return;
    }
    // An editor closed by a click outside leaves its popover behind; it is removed before the
    // pointer is replaced.
    if (m_editKSRecordPopover)
        m_editKSRecordPopover->closeAndDeleteLater();
    m_editKSRecordPopover = new Popover(new MonthlyValuesEditor, this);
    m_editKSRecordPopover->setCanBecomeKey(true);
    m_editKSRecordPopover->setFillColor(Qt::white);
    m_editKSRecordPopover->setCloseOnESCKey(false);
    m_editKSRecordPopover->setBehavior(ClosesOnOutsideClick);
    // The captured shared pointer keeps the record alive for as long as the popover holds this
    // block.
    m_editKSRecordPopover->setWillShowBlock([record](Popover *popover) {
        if (auto *content = qobject_cast<MonthlyValuesEditor *>(popover->contentWidget()))
            content->setValuesForKSLog(record, intValue(record->year), intValue(record->month));
    });
    // The editor stops observing as soon as it starts to close, so no notification reaches it
    // between closing and deletion.
    m_editKSRecordPopover->setWillCloseBlock([](Popover *popover) {
        NotificationCenter::defaultCenter().removeObserver(popover->contentWidget());
    });
    // Placed at the tag menu button and not at the chart point, whose popover showKSDetails has
    // already closed.
    m_editKSRecordPopover->showRelativeToRect(m_tagMenuBtn->rect(), m_tagMenuBtn, RightEdge);
}

// Only closes; the pointer is kept, and editTheKSLogRecord disposes of the popover the next time
// it opens one.
void LineChartScreen::ksrecordSave()
{
    if (m_editKSRecordPopover && m_editKSRecordPopover->isShown())
        m_editKSRecordPopover->close();
}

void LineChartScreen::chartMenuHandler()
{
    toggleMenu([] { return std::make_unique<ChartSettingsPopover>(); }, m_menuButton);
}

void LineChartScreen::tagMenuButtonClick()
{
    toggleMenu([] { return std::make_unique<TagFilterPopover>(); }, m_tagMenuBtn);
}

// Both menus share m_menuPopover, so one at most is open. While one is on screen, either button
// just closes it, and the other menu needs a second press. The content comes from a function so
// that nothing is built when the press only closes.
void LineChartScreen::toggleMenu(const std::function<std::unique_ptr<QWidget>()> &content,
                                 TitleBarButton *button)
{
    if (m_menuPopover && m_menuPopover->isShown()) {
        m_menuPopover->closeAndDeleteLater();
        m_menuPopover = nullptr;
        return;
    }
    // A menu closed in another way but still pointed to is removed before the pointer is taken
    // over.
    if (m_menuPopover)
        m_menuPopover->deleteLater();
    // The release hands the content widget over to the popover, which holds it from here on.
    m_menuPopover = new Popover(content().release(), this);
    m_menuPopover->setForgottenWhenClosed(true);
    m_menuPopover->setCanBecomeKey(true);
    m_menuPopover->setFillColor(Qt::white);
    m_menuPopover->setBehavior(ClosesOnOutsideClick);
    m_menuPopover->showRelativeToRect(button->rect(), button, TopEdge);
}
