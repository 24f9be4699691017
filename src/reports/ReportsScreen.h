#pragma once

#include "reports/PrintSettings.h"
#include "reports/ReportKind.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportRequestBuilder.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class ItemCalendarPopover;
class MonthlyValues;
#include "reports/PaperSource.h"
class QCalendarWidget;
class QComboBox;
class QLabel;
class QPdfDocument;
class QSplitter;
class QToolButton;
class ReportImageView;
class ReportOptionPages;
class ReportViewerPane;
class ReportsView;

// The reports screen: nine report tiles, the option page of the chosen kind with its filter
// popups, and the viewer of the kind's last report. Making a report copies the store's lists on
// the GUI thread, then lays the report out and writes the PDF on a worker behind the progress
// overlay.
class ReportsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ReportsScreen(QWidget *parent = nullptr,
                           std::unique_ptr<PaperSource> paperSource = {});
    ~ReportsScreen() override;

    int selectedReportID() const { return m_selectedReportID; }
    int REPORT_BAR_HEIGHT() const { return m_reportBarHeight; }
    bool isDeviderCollapsed() const { return m_isDeviderCollapsed; }
    const RememberedFilters &rememberedFilters() const { return m_remembered; }
    QDateTime R8_dateFrom() const { return m_dateFrom; }
    QDateTime R8_dateTo() const { return m_dateTo; }
    // The page settings of the last report made, or nothing before the first.
    const std::optional<PrintSettings> &sharedPrintSettings() const { return m_printSettings; }
    bool isGenerating() const { return m_generating; }

    void reportChanged(int kind);
    // Whether the dark look is in force; the screen has nothing of its own to switch.
    bool isDarkMode() const;
    void darkModeChanged() {}
    void setFilters();
    void viewWillAppear();
    void collapsFilterView();
    // Asks for the first pane's height; it is held at REPORT_BAR_HEIGHT.
    void setDividerPosition(int position);
    void tagChangeAction();
    void R8_FromDateSelect(QWidget *sender);
    void R8_ToDateSelect(QWidget *sender);
    void didSelectDate(const QDate &date, QCalendarWidget *sender);
    // The monthly value record `distance` places after `log` in the store's list (newest first,
    // so a positive distance goes back in time), or null.
    static std::shared_ptr<MonthlyValues> getPreviousLog(const std::shared_ptr<MonthlyValues> &log,
                                                         int distance);
    // Makes a report of `kind` with the current options and filters.
    void generate(ReportKind kind);

    ReportOptionPages *reportParamsTabView() const { return m_pages; }
    ReportViewerPane *viewer() const { return m_viewer; }
    ReportImageView *tile(int kind) const { return m_tiles[std::size_t(kind - 1)]; }
    QLabel *caption(int kind) const { return m_captions[std::size_t(kind - 1)]; }
    QComboBox *locNamesPopup() const { return m_locNamesPopup; }
    QComboBox *roomNamesPopup() const { return m_roomNamesPopup; }
    QComboBox *collectionNamesPopup() const { return m_collectionNamesPopup; }
    QComboBox *tagNamesPopup() const { return m_tagNamesPopup; }
    QComboBox *heirNamesPopup() const;
    QComboBox *packingListsPopup() const;
    QLabel *tagImage() const { return m_tagImage; }
    QString tagImageName() const { return m_tagImageName; }
    QToolButton *collapseFilterBtn() const { return m_collapseFilterBtn; }
    QSplitter *horizontalSplitView() const { return m_splitView; }
    ItemCalendarPopover *calendarPopoverFrom() const { return m_calendarFrom.get(); }
    ItemCalendarPopover *calendarPopoverTo() const { return m_calendarTo.get(); }

signals:
    // A report was made (error is null) or could not be written.
    void reportFinished(ReportKind kind, const QString &error);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTileBar(QWidget *pane);
    void buildFilterBar(QWidget *pane);
    ReportFilterRows selectedRows() const;
    void finishReport(ReportKind kind, const std::optional<QString> &error,
                      std::shared_ptr<QPdfDocument> parsed);

    // Shared with the worker that asks it while a report is made.
    std::shared_ptr<const PaperSource> m_paperSource;
    ReportRegistry m_registry;
    int m_selectedReportID = 1;
    int m_reportBarHeight = 170;
    bool m_isDeviderCollapsed = false;
    bool m_generating = false;
    RememberedFilters m_remembered;
    QDateTime m_dateFrom, m_dateTo;
    std::optional<PrintSettings> m_printSettings;

    ReportsView *m_background;
    QSplitter *m_splitView;
    QWidget *m_firstPane;
    std::array<ReportImageView *, 9> m_tiles{};
    std::array<QLabel *, 9> m_captions{};
    QComboBox *m_locNamesPopup = nullptr;
    QComboBox *m_roomNamesPopup = nullptr;
    QComboBox *m_collectionNamesPopup = nullptr;
    QComboBox *m_tagNamesPopup = nullptr;
    QLabel *m_tagImage = nullptr;
    QString m_tagImageName;
    QToolButton *m_collapseFilterBtn;
    ReportOptionPages *m_pages;
    ReportViewerPane *m_viewer;
    std::unique_ptr<ItemCalendarPopover> m_calendarFrom, m_calendarTo;
};
