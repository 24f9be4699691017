/*
 * Declares a widget that holds the chart's current choices beside the controls that show them. The
 * choices are a display type, an ID with a row index for each of category, collection and
 * location, and two display flags; const getters hand out all but the flags. The handlers take
 * plain tab or row numbers, so they can be called directly as well as from signals. The child
 * widgets are reachable by pointer too, but their classes are just forward-declared, so code that
 * uses one must include its header.
 */
#pragma once

#include <QString>
#include <QWidget>

class TagSelectionModel;
class ChartSettingsModel;
class QCheckBox;
class QLabel;
class QListView;
class QTabWidget;
class SegmentedControl;

// The value-history chart's settings popover: one tab a display type, the lists that choose
// the item, tags, collection or location, and the drawing switches. Every change is stored in
// the user defaults at once and announced; the panel keeps nothing between openings.
class ChartSettingsPopover : public QWidget
{
    Q_OBJECT
public:
    explicit ChartSettingsPopover(QWidget *parent = nullptr);

    int chartDisplayType() const { return m_chartDisplayType; }
    QString selectedAssetCategoryID() const { return m_selectedAssetCategoryID; }
    QString selectedCollectionID() const { return m_selectedCollectionID; }
    QString selectedLocationID() const { return m_selectedLocationID; }
    // The three indexes start at -1, which is no valid row, so test one before using it to address
    // a list.
    int indexOfSelectedAssetCategory() const { return m_indexOfSelectedAssetCategory; }
    int indexOfSelectedCollection() const { return m_indexOfSelectedCollection; }
    int indexOfSelectedLocation() const { return m_indexOfSelectedLocation; }

    QTabWidget *tabView() const { return m_tabView; }
    QListView *assetsTableView() const { return m_assetsTableView; }
    QListView *tagTableView() const { return m_tagTableView; }
    QListView *collectionsTableView() const { return m_collectionsTableView; }
    QListView *locationsTableView() const { return m_locationsTableView; }
    QLabel *assetLabel() const { return m_assetLabel; }
    QCheckBox *showPlotSymbols() const { return m_showPlotSymbols; }
    QCheckBox *showAreaChart() const { return m_showAreaChart; }
    QCheckBox *stackedChartCtl() const { return m_stackedChartCtl; }
    SegmentedControl *lineWidth() const { return m_lineWidth; }

    void loadSettings();
    void updateFormUI();
    // These handlers are ordinary member functions, not slots: connect them by member pointer or
    // lambda, as a string-based SLOT() connection would not find them.
    void tabViewDidSelect(int index);
    void assetSelectionDidChange(int row);
    void collectionSelectionDidChange(int row);
    void locationSelectionDidChange(int row);
    void tagRowCheckHandler(int row);
    void showPlotSymbolsChanged();
    void showAreaChartChanged();
    void lineWidthChanged();
    void stackedChartSelectionChange();
    void displayValueChanged();
    void displayCurrencyChanged();
    void postSettingsChangeNotification();

private:
    void buildView();
    QListView *makeList(QWidget *parent, ChartSettingsModel *model);
    void fillLists();
    void markStored();

    int m_chartDisplayType = 0;
    // An ID and its index below describe one choice in two members, so code that changes either
    // must keep the other in step.
    QString m_selectedAssetCategoryID;
    QString m_selectedCollectionID;
    QString m_selectedLocationID;
    int m_indexOfSelectedAssetCategory = -1;
    int m_indexOfSelectedCollection = -1;
    int m_indexOfSelectedLocation = -1;
    bool m_displayChanges = false;
    bool m_displayPercent = false;

    // Initialised to null so that a getter called before the widget exists yields null rather than
    // an indeterminate pointer.
    QTabWidget *m_tabView = nullptr;
    QListView *m_assetsTableView = nullptr;
    QListView *m_tagTableView = nullptr;
    QListView *m_collectionsTableView = nullptr;
    QListView *m_locationsTableView = nullptr;
    ChartSettingsModel *m_assetModel = nullptr;
    ChartSettingsModel *m_collectionModel = nullptr;
    ChartSettingsModel *m_locationModel = nullptr;
    TagSelectionModel *m_tagModel = nullptr;
    QLabel *m_assetLabel = nullptr;
    QCheckBox *m_showPlotSymbols = nullptr;
    QCheckBox *m_showAreaChart = nullptr;
    QCheckBox *m_stackedChartCtl = nullptr;
    QCheckBox *m_displayChangesCtl = nullptr;
    QCheckBox *m_displayPercentCtl = nullptr;
    SegmentedControl *m_lineWidth = nullptr;
};
