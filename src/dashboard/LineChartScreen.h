/*
 * Declares the page that shows the value history and acts as the data source and pan listener of
 * its own plot. The choices kept in the user settings are mirrored in members, and the series pass
 * through a chain of lists that ends in m_dataArray. After the store's data changes,
 * refreshAllData starts that chain afresh; after a settings change, lineChartSettingsChanged does.
 * The read-only accessors let an embedding screen look at this state without changing it.
 */
#pragma once

#include "dashboard/LineChartRules.h"
#include "dashboard/plot/PlotDataSource.h"
#include "model/ValuePoint.h"
#include "widgets/Popover.h"
#include "widgets/TitleBarButton.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Collection;
class MonthlyValues;
class Location;
class Notification;
class PlotWidget;
class QMenu;
class SegmentedControl;

// The value-history page: a chart of monthly values of the inventory total, one item, the
// tagged items, a collection or a location, with a time window, a point popover that leads
// to the month's record editor, and buttons for the settings panel and the tag filter.
// The dashboard embeds a second instance in its chart tab.
class LineChartScreen : public QWidget, private PlotDataSource, private PlotSpaceListener
{
    Q_OBJECT
public:
    explicit LineChartScreen(QWidget *parent = nullptr);
    ~LineChartScreen() override;

    // The space above the chart, in points.
    int topConstraint() const { return m_topConstraint; }
    void setTopConstraint(int constant);

    // Loads the series on the first call after a data reload, else refits the axes.
    void refreshView();
    // Drops the loaded series, queries the store again and refits the chart. refreshView alone
    // would not notice changed data.
    void refreshAllData();
    // Takes the period from the segmented control, not from an argument, so select the segment
    // before calling it.
    void timeScaleChanged();
    void loadChartTypeSettings();
    void lineChartSettingsChanged();
    // Takes the full settings path because both the tagged series and the tag names in the title
    // depend on the filter.
    void ksTagChanged() { lineChartSettingsChanged(); }
    // Store the new choice in the settings before calling this, since they are read back during
    // the switch. An ID is used only for its own type: 1 for the item, 3 for the collection, 4 for
    // the location.
    void switchChartType(int type, const QString &assetCategory, const QString &chartCollectionID,
                         const QString &chartLocationID);
    void ksDataReFetchedHandler();
    // Fills m_valorumLogArray only; nothing is plotted until updateChartWithLogArray installs it.
    void requeryData(int displayType);
    // No list means keep the current one, unless clearForNullData asks for an empty one.
    void updateChartWithLogArray(const std::optional<QList<ValuePoint>> &logArray, bool reloadData,
                                 bool clearForNullData);
    void loadDataBasedOnCurrentTimescale();
    QString getTagListString(int maxLength) const;

    void areaChartSettingChanged();
    void lineWidthSettingChanged();
    void plotSymbolSettingChanged();

    void chartMenuHandler();
    void tagMenuButtonClick();
    // The print and copy actions of the buttons and the chart's context menu.
    void printChart();
    void copyChartToClipboard();
    void closeChartInfoViewWithReloadData(bool reloadData);
    void plotAreaWasSelected();
    void scatterPlotSymbolWasSelected(const QString &plot, int index);
    void barWasSelected(const QString &plot, int index);
    void showKSDetails(const Notification &notification);
    std::shared_ptr<MonthlyValues> getSelectedKSLogItemFromYear(int year, int month) const;
    void editTheKSLogRecord(const std::shared_ptr<MonthlyValues> &record);
    void ksrecordSave();

    // Graph side.
    void setSymbolSize();
    void switchKSPlotColorToTag(bool tagChart);
    void redrawChartsAfterScaleChange(bool reloadData);
    void configureAxes();
    void xRangeFromScale();
    int numberOfMonthBetweenLog(const ValuePoint &log, const ValuePoint &nextLog) const;

    // State, for the embedding screen and for tests.
    PlotWidget *hostView() const { return m_hostView; }
    TitleBarButton *menuButton() const { return m_menuButton; }
    TitleBarButton *tagMenuBtn() const { return m_tagMenuBtn; }
    TitleBarButton *printButton() const { return m_printButton; }
    TitleBarButton *copyButton() const { return m_copyButton; }
    QMenu *chartContextMenu() const { return m_chartContextMenu; }
    SegmentedControl *timeScaleCtl() const { return m_timeScaleCtl; }
    Popover *menuPopover() const { return m_menuPopover; }
    Popover *pointAnnotationPopover() const { return m_pointAnnotationPopover; }
    Popover *editKSRecordPopover() const { return m_editKSRecordPopover; }
    int displayType() const { return m_displayType; }
    bool stacked() const { return m_stacked; }
    int timeScale() const { return m_timeScale; }
    double lineWidth() const { return m_lineWidth; }
    bool showArea() const { return m_showArea; }
    bool showSymbols() const { return m_showSymbols; }
    bool dataLoaded() const { return m_dataLoaded; }
    int selectedIndex() const { return m_selectedIndex; }
    double windowStart() const { return m_windowStart; }
    const QList<ValuePoint> &dataArray() const { return m_dataArray; }
    QString graphTitle() const;
    // The month that ends the year-to-date window; today's unless a test sets it.
    int currentMonth() const;

private:
    // These overrides are private, so the plot reaches them through its two interfaces and other
    // callers cannot.
    int numberOfRecordsForPlot(const QString &plot) const override;
    std::optional<double> numberForPlot(const QString &plot, PlotField field,
                                        int index) const override;
    std::optional<PlotSymbol> symbolForScatterPlot(const QString &plot, int index) const override;
    QString accessibleTextForRecord(const QString &plot, int index) const override;
    QPointF willDisplaceBy(const QPointF &pixels) override;

    void buildView();
    void observeNotifications();
    void initPlot();
    QList<ValuePoint> seriesFor(int displayType) const;
    void applyVisibility(bool fadeIn);
    void setGraphTitle(const QString &title);
    // Only the item and tag titles differ between the two; the other types read the same after a
    // reload and a switch.
    enum class TitleWording { Reload, Switch };
    void showTitle(TitleWording wording);
    void loadItemSeries(const QString &ID);
    QString itemName(const QString &ID) const;
    QString collectionName();
    QString locationName();
    void toggleMenu(const std::function<std::unique_ptr<QWidget>()> &content,
                    TitleBarButton *button);
    void showPointPopover(const QString &plot, const ValuePoint &point, const QString &text,
                          const QColor &color);
    LineChartRules::TimeScale scale() const;

    PlotWidget *m_hostView = nullptr;
    TitleBarButton *m_menuButton = nullptr;
    TitleBarButton *m_tagMenuBtn = nullptr;
    TitleBarButton *m_printButton = nullptr;
    TitleBarButton *m_copyButton = nullptr;
    QMenu *m_chartContextMenu = nullptr;
    SegmentedControl *m_timeScaleCtl = nullptr;
    QWidget *m_topSpacer = nullptr;
    int m_topConstraint = 0;

    // 0 is the inventory total, 1 an item, 2 the tagged items, 3 a collection, 4 a location.
    int m_displayType = 0;
    // The three IDs are read from the settings together, but only the one that fits the display
    // type picks the series.
    QString m_selectedItemID;
    QString m_selectedCollectionID;
    QString m_selectedLocationID;
    // The collection and location last looked up for a title; null when the ID gave none.
    std::shared_ptr<Collection> m_selectedCollection;
    std::shared_ptr<Location> m_selectedLocation;
    bool m_stacked = false;
    bool m_showAssets = false;
    // Both the selected segment's number and the value of TimeScale, from 0 to 3.
    int m_timeScale = 0;
    double m_lineWidth = 3;
    bool m_showArea = true;
    bool m_showSymbols = true;
    // True once a load was tried, even if the store had no monthly values.
    bool m_dataLoaded = false;
    bool m_amountLabels = true;
    LineChartRules::SymbolThresholds m_thresholds;
    // Starts at -1, which is no valid position in a list.
    int m_selectedIndex = -1;
    double m_windowStart = 0;

    // The series of the last query by display type. For type 1 it holds the inventory total, not
    // the item.
    QList<ValuePoint> m_valorumLogArray;
    QList<ValuePoint> m_categoryLogArray;
    // The item that m_categoryLogArray belongs to. Reset it whenever that list is emptied, or the
    // next load of the same item is skipped.
    std::optional<QString> m_categoryLogID;
    // Whichever of the two lists above the display type calls for.
    QList<ValuePoint> m_logArray;
    // The installed copy of m_logArray. Changing m_logArray alone does not alter it.
    QList<ValuePoint> m_dataArray;

    // Guarded pointers, because a popover can be destroyed before the page; they then read null.
    // The destructor deletes those still there.
    QPointer<Popover> m_menuPopover;
    QPointer<Popover> m_pointAnnotationPopover;
    QPointer<Popover> m_editKSRecordPopover;
};
