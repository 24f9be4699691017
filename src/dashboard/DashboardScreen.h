#pragma once

#include "dashboard/DashboardLists.h"
#include "model/MonthlyValues.h"
#include "widgets/Popover.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CommandBar;
class DashboardListPane;
class DashboardLoanCellDelegate;
class DeferredReloads;
class LineChartScreen;
class Notification;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTabWidget;
class TitleBarButton;
class WarrantyListModel;

template <typename T> class DashboardRecordModel;

// The screen shown at start: the inventory total, the monthly value records, the chart and map
// tabs, and the lists of things that need attention (events, warranties, policies, loans).
class DashboardScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardScreen(QWidget *parent = nullptr);
    ~DashboardScreen() override;

    // The upper divider's default at a view `height` high, when nothing was saved.
    static int defaultUpperDivider(int height) { return qMax(234, height / 3); }
    static constexpr int defaultTopDivider = 350;

    double totalAssets() const { return m_total.totalAssets; }
    int totalItems() const { return m_total.totalItems; }
    int warrantyDays() const { return m_warrantyDays; }
    int policyExpireDays() const { return m_policyExpireDays; }

    // Full reload, as on "dataReFetched".
    void ksDataReFetchedHandler();
    void setTotalsText();
    void setWarrantyDays(int days);
    void setPolicyDays(int days);
    void reloadEvents();
    void reloadInsurance();
    void reloadLoans();

    // Value records.
    void addNewRecordClickHandler(QWidget *sender);
    void rowEditClickHandler(QWidget *sender);
    void deleteNewRecordClickHandler(QWidget *sender);
    std::shared_ptr<MonthlyValues> getSelectedKSLogItem(int *row = nullptr) const;
    // Events.
    void dashboardAckButtonHandler(int row);
    void hideAckedHandler(bool on);
    void eventsEditHandler(QWidget *sender, bool isDoubleClick);
    void deleteEventHandler(QWidget *sender);
    std::shared_ptr<ItemEvent> getSelectedEvent(int *row = nullptr) const;
    // Policies.
    void hideExpiredPolicyChanged();
    void insuranceEditHandler(QWidget *sender, bool isDoubleClick);
    std::shared_ptr<InsurancePolicy> getSelectedInsurance(int *row = nullptr) const;
    // Warranties and loans.
    const ExpireWarrantyClass *getSelectedWarranty(int *row = nullptr) const;
    std::shared_ptr<Loan> getSelectedLoan(int *row = nullptr) const;
    void showOverdueButtonClick(bool on);
    void markAsReturnedFromLoans();

    // The controls, for the shell and for tests.
    QLabel *currentInventoryValue() const { return m_currentInventoryValue; }
    QSplitter *horizontalSplitView() const { return m_horizontalSplitView; }
    QSplitter *topVerticalSplit() const { return m_topVerticalSplit; }
    DashboardListPane *valuePane() const { return m_valuePane; }
    DashboardListPane *eventsPane() const { return m_eventsPane; }
    DashboardListPane *warrantiesPane() const { return m_warrantiesPane; }
    DashboardListPane *insurancePane() const { return m_insurancePane; }
    DashboardListPane *loansPane() const { return m_loansPane; }
    QTabWidget *chartMapTabView() const { return m_chartMapTabView; }
    QWidget *customChartView() const { return m_customChartView; }
    LineChartScreen *lineChart() const { return m_lineChart; }
    QTabWidget *eventsWarrantiesTabView() const { return m_eventsWarrantiesTabView; }
    QLineEdit *warrantyDaysCtl() const { return m_warrantyDaysCtl; }
    QLineEdit *fldPolicyExpireDays() const { return m_fldPolicyExpireDays; }
    QCheckBox *fldHideExpiredPolicy() const { return m_fldHideExpiredPolicy; }
    QCheckBox *hideAckedButton() const { return m_hideAckedButton; }
    QCheckBox *showOverdueItemsBtn() const { return m_showOverdueItemsBtn; }
    TitleBarButton *addButton() const { return m_addButton; }
    TitleBarButton *editButton() const { return m_editButton; }
    TitleBarButton *deleteButton() const { return m_deleteButton; }
    TitleBarButton *editButtonE() const { return m_editButtonE; }
    TitleBarButton *deleteButtonE() const { return m_deleteButtonE; }
    TitleBarButton *editButtonI() const { return m_editButtonI; }
    QList<CommandBar *> commandBars() const;
    Popover *editKSRecordPopover() const { return m_editKSRecordPopover; }
    Popover *editEventPopover() const { return m_editEventPopover; }
    Popover *editInsurancePopover() const { return m_editInsurancePopover; }
    Popover *editCategoryPopover() const { return m_editCategoryPopover; }
    Popover *askDeletePopover() const { return m_askDeletePopover; }
    Popover *askDeleteEventPopover() const { return m_askDeleteEventPopover; }
    Popover *alertPopover() const { return m_alertPopover; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // DashboardScreen.cpp: the screen and its reloads.
    void buildLayout();
    QWidget *buildValueColumn();
    QWidget *buildChartTabs();
    QWidget *buildEventsColumn();
    QWidget *buildInsuranceColumn();
    QWidget *buildLoansColumn();
    void setButtonView();
    void buildContextMenus();
    void observeNotifications();
    void applyDefaultDividers();
    void darkModeChanged();
    void updateButtons();
    // The lists at the day counts in force.
    void reloadWarrantyRows();
    void reloadPolicyRows();

    // DashboardActions.cpp: editors, confirmations and saves.
    void ksrecordDelete(const Notification &notification);
    void eventDeleteNotifHandler(const Notification &notification);
    void openRecordEditor(QWidget *sender, const std::shared_ptr<MonthlyValues> &record, int row);
    void openItemEditor(const QString &itemID, DashboardListPane *pane, int row);
    void openOwnerOfInsurance(QWidget *sender);
    void postJumpToItem(const QString &itemID);
    // Saves behind the overlay; a failure is shown and the change stays in memory.
    void save(QWidget *overlayHost, std::function<void()> done);
    void showError(const QString &text);
    // Shows `popover` at the command-bar button `sender`, else at the pane's row.
    void showAnchored(Popover *popover, QWidget *sender, DashboardListPane *pane, int row);
    static bool isCommandBarButton(const QWidget *sender);
    // Closes and forgets a popover; false when none was shown.
    // Closes a shown popover nobody asked to close (a reload after another save): a changed
    // editor in it stays. Answers whether it was shown.
    static bool closeIfShown(QPointer<Popover> &popover);
    // The person asked (the opener pressed again, a command on the edited record): a changed
    // editor asks first. Answers whether it was shown.
    static bool askToCloseIfShown(QPointer<Popover> &popover);
    Popover *makeEditorPopover(QWidget *editor);

    DashboardTotal m_total;
    int m_warrantyDays = 30;
    int m_policyExpireDays = 90;
    bool m_hideACKedEvents = false;
    bool m_showOnlyOverdueLoans = false;
    bool m_dividersPlaced = false;
    std::shared_ptr<MonthlyValues> m_deleteKSLog;
    std::shared_ptr<ItemEvent> m_deleteEventItem;

    DashboardRecordModel<MonthlyValues> *m_ksModel = nullptr;
    DashboardRecordModel<ItemEvent> *m_eventsModel = nullptr;
    // The lists' reloads while the dashboard is hidden wait until it is shown.
    DeferredReloads *m_reloads = nullptr;
    WarrantyListModel *m_warrantyModel = nullptr;
    DashboardRecordModel<InsurancePolicy> *m_insuranceModel = nullptr;
    DashboardRecordModel<Loan> *m_loansModel = nullptr;
    DashboardLoanCellDelegate *m_loanCells = nullptr;

    QLabel *m_currentInventoryValue = nullptr;
    QSplitter *m_horizontalSplitView = nullptr;
    QSplitter *m_topVerticalSplit = nullptr;
    QSplitter *m_itemSplit = nullptr;
    DashboardListPane *m_valuePane = nullptr;
    DashboardListPane *m_eventsPane = nullptr;
    DashboardListPane *m_warrantiesPane = nullptr;
    DashboardListPane *m_insurancePane = nullptr;
    DashboardListPane *m_loansPane = nullptr;
    QTabWidget *m_chartMapTabView = nullptr;
    QWidget *m_customChartView = nullptr;
    LineChartScreen *m_lineChart = nullptr;
    QTabWidget *m_eventsWarrantiesTabView = nullptr;
    QLineEdit *m_warrantyDaysCtl = nullptr;
    QLineEdit *m_fldPolicyExpireDays = nullptr;
    QCheckBox *m_fldHideExpiredPolicy = nullptr;
    QCheckBox *m_hideAckedButton = nullptr;
    QCheckBox *m_showOverdueItemsBtn = nullptr;
    TitleBarButton *m_addButton = nullptr;
    TitleBarButton *m_editButton = nullptr;
    TitleBarButton *m_deleteButton = nullptr;
    TitleBarButton *m_editButtonE = nullptr;
    TitleBarButton *m_deleteButtonE = nullptr;
    TitleBarButton *m_editButtonI = nullptr;

    QPointer<Popover> m_editKSRecordPopover;
    QPointer<Popover> m_categoryWarningPopover;
    QPointer<Popover> m_editEventPopover;
    QPointer<Popover> m_editInsurancePopover;
    QPointer<Popover> m_editCategoryPopover;
    QPointer<Popover> m_askDeletePopover;
    QPointer<Popover> m_askDeleteEventPopover;
    QPointer<Popover> m_alertPopover;
};
