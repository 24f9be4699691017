#pragma once

#include "dashboard/ChangesItem.h"
#include "dashboard/ValueSummaryRules.h"
#include "dashboard/plot/PlotDataSource.h"
#include "model/ValuePoint.h"

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QWidget>

#include <memory>
#include <optional>

class ClickableImageView;
class PlotWidget;
class QLabel;
class TitleBarButton;

// Prints a chart's graph and copies its picture (the class operations, which the charts use).
// Every print job has a printer and a page layout of its own, so a chart's margins never reach
// a later report's job.
//
// An instance is a printable summary of one month: its totals and changes, pictures of the
// pie and line charts, and a value-history chart of its own with up to four series, which the
// toolbar's print button prints. Nothing in the application opens one.
class MonthSummaryPanel : public QWidget, private PlotDataSource
{
    Q_OBJECT
public:
    // Prints the graph of `host` scaled to fit one page inside the margins (in points), after
    // the print dialog. False when cancelled or when the job could not be written; the latter
    // is shown to the user.
    [[nodiscard]] static bool GenericPrint(PlotWidget *host, int topMargin, int bottomMargin,
                                           int leftMargin, int rightMargin, bool inLandscape);
    // Replaces the clipboard's contents with a picture of the whole graph at its size; true
    // when the clipboard then holds it.
    [[nodiscard]] static bool GenericChartToClipboard(PlotWidget *host);

    explicit MonthSummaryPanel(QWidget *parent = nullptr);
    ~MonthSummaryPanel() override;

    void setPieChartImage(const QImage &pieChartImage, const QImage &lineChartImage);
    // The percentage `ksChangeP` is not shown.
    void setKS(const QString &ks, const QString &month, const QString &year,
               const QString &ksChange, const QString &ksChangeP, const QString &assets,
               const QString &liabilities);
    void setGoalDiff(const QString &text);
    void setYearStartDiff(const QString &text);
    void setYoYDiff(const QString &text);

    // Tells the shell that the summary closes.
    void closePressed();
    void printBtnHandler();
    // A picture of the view in an image view of its size; none for a view without area.
    static std::unique_ptr<ClickableImageView> getPrintViewForLayerBackedView(QWidget *view);

    // Loads the series on the first call, later ones only redo symbol sizes and axes.
    void refreshView();
    void ksDataReFetchedHandler();
    void updateChartWithLogArray(const std::optional<QList<ValuePoint>> &logArray, bool reloadData,
                                 bool clearForNullData);
    static QList<ChangesItem> getChanges(const QList<ValuePoint> &points);
    void loadChartTypeSettings();
    int numberOfMonthBetweenLog(const ValuePoint &log, const ValuePoint &nextLog) const;

    // Outlets and state, for tests.
    QLabel *monthCtl() const { return m_monthCtl; }
    QLabel *yearCtl() const { return m_yearCtl; }
    QLabel *ksCtl() const { return m_ksCtl; }
    QLabel *ksChangeCtl() const { return m_ksChangeCtl; }
    QLabel *assetsCtl() const { return m_assetsCtl; }
    QLabel *liabilitiesCtl() const { return m_liabilitiesCtl; }
    QLabel *goalLblCtl() const { return m_goalLblCtl; }
    QLabel *goalCtl() const { return m_goalCtl; }
    QLabel *changeYoYCtl() const { return m_changeYoYCtl; }
    QLabel *changeYCtl() const { return m_changeYCtl; }
    ClickableImageView *pieChartKSImageView() const { return m_pieChartKSImageView; }
    ClickableImageView *lineChartImageView() const { return m_lineChartImageView; }
    QWidget *toolbarView() const { return m_toolbarView; }
    PlotWidget *hostView() const { return m_hostView; }
    TitleBarButton *lockButton() const { return m_lockButton; }
    bool showAssets() const { return m_showAssets; }
    const ValueSummaryRules::ChartSettings &settings() const { return m_settings; }
    const QList<ValuePoint> &logArray() const { return m_logArray; }
    const QList<ChangesItem> &changesKSArray() const { return m_changesKSArray; }
    const QList<ValuePoint> &dataArray() const { return m_dataArray; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // No orientation keeps the printer's default one.
    [[nodiscard]] static bool printGraph(PlotWidget *host, const QMarginsF &margins,
                                         std::optional<QPageLayout::Orientation> orientation);
    static void showPrintFailure(PlotWidget *host);

    int numberOfRecordsForPlot(const QString &plot) const override;
    std::optional<double> numberForPlot(const QString &plot, PlotField field,
                                        int index) const override;

    void buildView();
    QWidget *buildFigures();
    void loadGoalAndStyle();
    // Graph side.
    void initPlot();
    void applyVisibility();
    void redrawCharts();
    void setSymbolSize();
    void configureAxes();

    QWidget *m_toolbarView = nullptr;
    ClickableImageView *m_toolbarImageView = nullptr;
    TitleBarButton *m_lockButton = nullptr;
    QWidget *m_contentView = nullptr;
    PlotWidget *m_hostView = nullptr;
    QLabel *m_monthCtl = nullptr;
    QLabel *m_yearCtl = nullptr;
    QLabel *m_ksCtl = nullptr;
    QLabel *m_ksChangeCtl = nullptr;
    QLabel *m_assetsCtl = nullptr;
    QLabel *m_liabilitiesCtl = nullptr;
    QLabel *m_goalLblCtl = nullptr;
    QLabel *m_goalCtl = nullptr;
    QLabel *m_changeYoYCtl = nullptr;
    QLabel *m_changeYCtl = nullptr;
    ClickableImageView *m_pieChartKSImageView = nullptr;
    ClickableImageView *m_lineChartImageView = nullptr;

    ValueSummaryRules::ChartSettings m_settings;
    QString m_selectedItemID;
    QString m_selectedLiabilityID;
    bool m_showAssets = false;
    bool m_showFormatted = true;
    bool m_showSymbols = false;
    bool m_showArea = true;
    double m_lineWidth = 3;
    bool m_dataLoaded = false;

    QList<ValuePoint> m_valorumLogArray;
    QList<ValuePoint> m_categoryLogArray;
    QList<ValuePoint> m_logArray;
    QList<ChangesItem> m_changesKSArray;
    QList<ValuePoint> m_dataArray;
};
