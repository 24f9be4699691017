#pragma once

#include "dashboard/PieChartData.h"
#include "dashboard/PieChartSettings.h"
#include "dashboard/plot/PlotDataSource.h"
#include "widgets/Popover.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

class BigPieChartView;
class RotationView;
class Notification;
class QCheckBox;
class QPushButton;
class QSlider;
class SegmentedControl;
class TitleBarButton;
class PieChartHost;

// The value-distribution screen: a ring of the newest monthly record's values by item, with a
// label on every slice, a popover for a clicked slice, rotation by dragging, trackpad and
// slider, a filter popover, label and palette settings, printing and copying.
class PieChartScreen : public QWidget, private PlotDataSource
{
    Q_OBJECT
public:
    explicit PieChartScreen(QWidget *parent = nullptr);
    ~PieChartScreen() override;

    // Actions of the controls.
    void categoryDisplayModeChanged();
    void multiColorChanged();
    void showArchivedChanged();
    void rotationChanged();
    void printChartA();
    void copyChartToClipboardA();
    void filterButtonAction();
    void chartMenuHandler();

    // Notification handlers.
    void ksDataReFetchedHandler();
    void filterChangeHandler();
    void mouseHit(const Notification &notification);
    void pieChartRotated_A(const Notification &notification);
    void viewHasResized();
    void darkModeChanged();

    // Answers to the pie plot beyond the data source's.
    void sliceTouchDown(const QString &plot, int index);
    void sliceWasSelected(const QString &plot, int index);

    // Bold orange while a filter is set, else plain in the secondary text colour.
    static void setFilterButtonStatus(QPushButton *button, bool filterIsOn);

    // The label text of slice `index`, as the plot shows it.
    QString labelText(int index) const;

    // State, for tests.
    const PieChartData &data() const { return m_data; }
    PieChartHost *hostViewA() const { return m_hostViewA; }
    BigPieChartView *pieView() const { return m_pieView; }
    RotationView *rotationView() const { return m_rotationView; }
    TitleBarButton *menuButton() const { return m_menuButton; }
    SegmentedControl *amountDisplayMOdeCtl() const { return m_amountDisplayMOdeCtl; }
    QSlider *rotationSliderCtl() const { return m_rotationSliderCtl; }
    QCheckBox *multiColorCheck() const { return m_multiColorCheck; }
    QCheckBox *showArchivedCheck() const { return m_showArchivedCheck; }
    QPushButton *filterButton() const { return m_filterButton; }
    TitleBarButton *printButton() const { return m_printButton; }
    TitleBarButton *copyButton() const { return m_copyButton; }
    Popover *pointAnnotationPopover() const { return m_pointAnnotationPopover; }
    Popover *filterPopover() const { return m_filterPopover; }
    PieChartSettings::LabelType pieChartLabelStyle() const { return m_pieChartLabelStyle; }
    bool displayCategoryNameInLabel() const { return m_displayCategoryNameInLabel; }
    bool hasCurrentPlot() const { return m_currentPlot.has_value(); }
    double startAngle() const;
    double radius() const;
    double innerRadius() const;
    QPointF lastMousePosition() const { return m_lastMousePosition; }

    static const QString pieChartA;

private:
    int numberOfRecordsForPlot(const QString &plot) const override;
    std::optional<double> numberForPlot(const QString &plot, PlotField field,
                                        int index) const override;
    std::optional<PlotLabel> dataLabelForPlot(const QString &plot, int index) const override;
    std::optional<QBrush> sliceFillForPieChart(const QString &plot, int index) const override;
    QString accessibleTextForRecord(const QString &plot, int index) const override;

    void buildView();
    void observeNotifications();
    void configureGraph();
    void configureChart();
    void loadPieChartSettings();
    void pieChartSettingsChange();
    void reloadGraph();
    void setStartAngle(double radians);
    // The radius the hosting view's height gives the pie.
    double hostRadius() const;
    bool isDark() const;

    PieChartData m_data;
    PieChartSettings::LabelType m_pieChartLabelStyle = PieChartSettings::LabelType::Amount;
    bool m_displayCategoryNameInLabel = true;
    std::optional<QString> m_currentPlot;
    QPointF m_lastMousePosition;
    double m_lastAngle = 0;

    BigPieChartView *m_pieView = nullptr;
    RotationView *m_rotationView = nullptr;
    PieChartHost *m_hostViewA = nullptr;
    TitleBarButton *m_menuButton = nullptr;
    SegmentedControl *m_amountDisplayMOdeCtl = nullptr;
    QSlider *m_rotationSliderCtl = nullptr;
    QCheckBox *m_multiColorCheck = nullptr;
    QCheckBox *m_showArchivedCheck = nullptr;
    QPushButton *m_filterButton = nullptr;
    TitleBarButton *m_printButton = nullptr;
    TitleBarButton *m_copyButton = nullptr;
    QPointer<Popover> m_pointAnnotationPopover;
    QPointer<Popover> m_filterPopover;
    QPointer<Popover> m_menuPopover;
};
