/*
 * Builds the dashboard's total line, splitters and five list panes, and fills them from the shared
 * Store. The constructor reads the saved filters, creates the widgets, subscribes to
 * notifications, adds the buttons and runs the first full fill. For events, warranties, policies
 * and loans the rows are picked by DashboardLists and handed to a model's setRows. A changed
 * filter is first put in its member, then written to UserDefaults, and the list is rebuilt from
 * the member. Full refills on notification, events and loans are requested through m_reloads;
 * warranty and policy rows are set without it.
 */
#include "dashboard/DashboardScreen.h"

#include "dashboard/DashboardCells.h"
#include "dashboard/DashboardListPane.h"
#include "dashboard/DashboardModels.h"
#include "dashboard/LineChartScreen.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "records/InsuranceCell.h"
#include "widgets/AlertPopover.h"
#include "widgets/ColorCatalog.h"
#include "widgets/CommandBar.h"
#include "widgets/DeferredReloads.h"
#include "widgets/DeleteEventDialog.h"
#include "widgets/DeleteMonthlyValuesDialog.h"
#include "widgets/ImageCatalog.h"
#include "widgets/ItemNumberText.h"
#include "widgets/Popover.h"
#include "widgets/SplitViewUtils.h"
#include "widgets/TableView.h"
#include "widgets/TitleBarButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Names under which the outer and the upper splitter save their positions. applyDefaultDividers
// derives the settings keys from the same names to see whether a position was saved.
const QString hsplitName = QStringLiteral("dash_hsplit_as");
const QString vsplitName = QStringLiteral("dash_vsplit_as");
constexpr int minimumListWidth = 260;

// The presence of the key decides, not the value, because 0 is a usable count: a stored 0 gives 0,
// and only a missing entry gives `fallback`.
int storedInteger(const QString &key, int fallback)
{
    const UserDefaults &defaults = UserDefaults::standard();
    return defaults.hasObjectForKey(key) ? int(defaults.integerForKey(key)) : fallback;
}

void storeValue(const QString &key, const QVariant &value)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setObject(key, value);
    (void)defaults.synchronize(); // logged inside; the setting still holds for this session
}

QLineEdit *dayField(const QString &objectName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setFixedWidth(48);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// The count typed into a day field, read as a person types it ("1.000" in de_DE), or
// `current` when the text is no whole count the field takes: the field then shows `current`
// again and says why, in its tooltip and at once.
int typedDays(QLineEdit *field, int current)
{
    const auto days = ItemNumberText::wholeFieldValue(
        QCoreApplication::translate("DashboardScreen", "days ahead"), field->text(), 0, 36500);
    // The result holds either a Number, which may be empty, or the text of a refusal. Only a
    // filled Number is accepted; for an empty one the refusal stays empty, so the old count comes
    // back without a message.
    const Number *read = std::get_if<Number>(&days);
    if (read && read->has_value()) {
        // Removes the reason left by an earlier refused entry.
        field->setToolTip(QString());
        return int(**read);
    }
    const QString refusal = read ? QString() : std::get<QString>(days);
    field->setText(QString::number(current));
    field->setToolTip(refusal);
    if (!refusal.isEmpty())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), refusal, field);
    return current;
}

} // namespace

// The order of the calls matters: buildLayout creates the panes, models and fields, setButtonView
// needs the panes' bars, and the final fill needs them all. The two day counts fall back to 30 and
// 90 when nothing is stored.
DashboardScreen::DashboardScreen(QWidget *parent)
    : QWidget(parent), m_warrantyDays(storedInteger(QStringLiteral("warrantyDays"), 30)),
      m_policyExpireDays(storedInteger(QStringLiteral("policyExpireDays"), 90))
{
    setObjectName(QStringLiteral("DashboardController2"));
    // Must exist before the first fill at the end, which already requests the events and loans
    // through it.
    m_reloads = new DeferredReloads(this);
    const UserDefaults &defaults = UserDefaults::standard();
    m_hideACKedEvents = defaults.boolForKey(QStringLiteral("ackHideName"));
    m_showOnlyOverdueLoans = defaults.boolForKey(QStringLiteral("loanOverdue"));
    buildLayout();
    // setChecked does not emit clicked, the signal the handlers are connected to, so showing the
    // stored state neither writes it back nor starts a reload.
    m_hideAckedButton->setChecked(m_hideACKedEvents);
    m_showOverdueItemsBtn->setChecked(m_showOnlyOverdueLoans);
    setTotalsText();
    observeNotifications();
    setButtonView();
    // Runs after setButtonView, so the bars already have their buttons when the tab order is set.
    for (DashboardListPane *pane :
         {m_valuePane, m_eventsPane, m_warrantiesPane, m_insurancePane, m_loansPane})
        pane->orderTabStops();
    buildContextMenus();

    auto *ask = new DeleteMonthlyValuesDialog;
    m_askDeletePopover = new Popover(ask, this);
    m_askDeletePopover->setCanBecomeKey(true);
    // A cancelled question forgets its record: another screen's OK must delete nothing here.
    connect(ask, &ConfirmationDialog::closedWithoutConfirmation, this,
            [this] { m_deleteKSLog.reset(); });
    auto *askEvent = new DeleteEventDialog;
    m_askDeleteEventPopover = new Popover(askEvent, this);
    m_askDeleteEventPopover->setCanBecomeKey(true);
    connect(askEvent, &ConfirmationDialog::closedWithoutConfirmation, this,
            [this] { m_deleteEventItem.reset(); });
    m_alertPopover = new Popover(new AlertPopover, this);
    m_alertPopover->setBehavior(ClosesOnOutsideClick);

    // Setting the text from code does not emit editingFinished, so the counts just read are not
    // stored again.
    m_warrantyDaysCtl->setText(QString::number(m_warrantyDays));
    m_fldPolicyExpireDays->setText(QString::number(m_policyExpireDays));
    // Called directly and not through m_reloads, so the total, value records, warranties and
    // policies are in place when the constructor returns.
    ksDataReFetchedHandler();
}

// The fields are child widgets and are deleted by the QWidget destructor, after this class's
// members are gone. Their slots read those members, so the connections have to be cut here.
DashboardScreen::~DashboardScreen()
{
    // A day field losing the focus while the screen is taken down reports an edit to a
    // controller that is already gone.
    for (QLineEdit *field : {m_warrantyDaysCtl, m_fldPolicyExpireDays}) {
        if (field)
            disconnect(field, nullptr, this, nullptr);
    }
}

void DashboardScreen::buildLayout()
{
    m_currentInventoryValue = new QLabel(this);
    m_currentInventoryValue->setObjectName(QStringLiteral("CurrentInventoryValue"));
    m_currentInventoryValue->setAlignment(Qt::AlignCenter);
    // setTotalsText passes HTML to this label, so the format is fixed and not left to detection.
    m_currentInventoryValue->setTextFormat(Qt::RichText);
    m_currentInventoryValue->setContentsMargins(0, 8, 0, 8);

    m_topVerticalSplit = new QSplitter(Qt::Horizontal);
    m_topVerticalSplit->setObjectName(QStringLiteral("topVerticalSplit"));
    m_topVerticalSplit->addWidget(buildValueColumn());
    m_topVerticalSplit->addWidget(buildChartTabs());
    // The chart side takes the width gained when the window grows; the value records keep theirs.
    m_topVerticalSplit->setStretchFactor(1, 1);

    m_itemSplit = new QSplitter(Qt::Horizontal);
    m_itemSplit->setObjectName(QStringLiteral("itemSplit"));
    m_itemSplit->addWidget(buildEventsColumn());
    m_itemSplit->addWidget(buildInsuranceColumn());
    m_itemSplit->addWidget(buildLoansColumn());
    for (int pane = 0; pane < m_itemSplit->count(); ++pane) {
        // Rows stay readable, and three columns still fit the narrowest window: their
        // headers wrap rather than widen them.
        QWidget *column = m_itemSplit->widget(pane);
        // The larger of the two limits holds: a column whose own minimum is 300 gets 300, one with
        // 180 gets 260.
        column->setMinimumWidth(qMax(minimumListWidth, column->minimumSizeHint().width()));
        m_itemSplit->setStretchFactor(pane, 1);
    }

    m_horizontalSplitView = new QSplitter(Qt::Vertical);
    m_horizontalSplitView->setObjectName(QStringLiteral("horizontalSplitView"));
    m_horizontalSplitView->addWidget(m_topVerticalSplit);
    m_horizontalSplitView->addWidget(m_itemSplit);
    m_horizontalSplitView->setStretchFactor(1, 1);
    // Neither the upper nor the lower half can be dragged down to nothing.
    m_horizontalSplitView->setChildrenCollapsible(false);

    // Restored before the connections below are made, so that restoring a position cannot come
    // back as a save. The splitter of the three lists is neither saved nor restored.
    SplitViewUtils::restoreAutosavedPositions(m_horizontalSplitView, hsplitName);
    SplitViewUtils::restoreAutosavedPositions(m_topVerticalSplit, vsplitName);
    connect(m_horizontalSplitView, &QSplitter::splitterMoved, this,
            [this] { SplitViewUtils::autosavePositions(m_horizontalSplitView, hsplitName); });
    connect(m_topVerticalSplit, &QSplitter::splitterMoved, this,
            [this] { SplitViewUtils::autosavePositions(m_topVerticalSplit, vsplitName); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_currentInventoryValue);
    layout->addWidget(m_horizontalSplitView, 1);
}

QWidget *DashboardScreen::buildValueColumn()
{
    m_ksModel = new DashboardRecordModel<MonthlyValues>;
    m_valuePane =
        new DashboardListPane(QStringLiteral("valueRecords"), tr("Value Records"), m_ksModel,
                              new MonthlyValuesCellDelegate, MonthlyValuesCell::RowHeight);
    m_valuePane->setMinimumWidth(220);
    // The pane's delete action has no button to pass on, so the handler gets null here, while the
    // command bar's button passes itself.
    m_valuePane->setDeleteAction([this] { deleteNewRecordClickHandler(nullptr); });
    connect(m_valuePane, &DashboardListPane::rowDoubleClicked, this,
            [this] { rowEditClickHandler(m_valuePane->table()); });
    return m_valuePane;
}

QWidget *DashboardScreen::buildChartTabs()
{
    m_chartMapTabView = new QTabWidget;
    m_chartMapTabView->setObjectName(QStringLiteral("chartMapTabView"));
    m_chartMapTabView->setAccessibleName(tr("Chart and map"));
    // The dashboard keeps a value-history chart of its own in this page.
    m_customChartView = new QWidget;
    m_customChartView->setObjectName(QStringLiteral("customChartView"));
    // Only created here; showEvent makes it load its series.
    m_lineChart = new LineChartScreen(m_customChartView);
    auto *chartLayout = new QVBoxLayout(m_customChartView);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(m_lineChart);
    m_chartMapTabView->addTab(m_customChartView, tr("Chart"));

    auto *mapTabView = new QWidget;
    mapTabView->setObjectName(QStringLiteral("mapTabView"));
    auto *map = new QLabel(mapTabView);
    map->setObjectName(QStringLiteral("mapImage"));
    map->setAlignment(Qt::AlignCenter);
    // Together with the ignored size policy this keeps the 480 by 300 picture from setting a
    // minimum size for the tab, so the splitters can still make it smaller.
    map->setMinimumSize(1, 1);
    map->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    map->setPixmap(ImageCatalog::icon(QStringLiteral("dozedMapFront")).pixmap(QSize(480, 300)));
    auto *mapLayout = new QVBoxLayout(mapTabView);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    mapLayout->addWidget(map);
    m_chartMapTabView->addTab(mapTabView, tr("Map"));
    return m_chartMapTabView;
}

// Events and warranties share one column as two tabs. Both panes are filled whichever tab is in
// front.
QWidget *DashboardScreen::buildEventsColumn()
{
    m_eventsModel = new DashboardRecordModel<ItemEvent>;
    auto *eventCells = new DashboardEventCellDelegate;
    m_eventsPane = new DashboardListPane(QStringLiteral("events"), tr("Upcoming Events"),
                                         m_eventsModel, eventCells, EventCell::RowHeight);
    m_hideAckedButton = new QCheckBox(tr("Hide acknowledged"), m_eventsPane);
    m_hideAckedButton->setObjectName(QStringLiteral("hideAckedButton"));
    m_eventsPane->addToHeader({m_hideAckedButton});
    // Connected to clicked and not to toggled: hideAckedHandler may call setChecked itself, and
    // toggled would then call it a second time.
    connect(m_hideAckedButton, &QCheckBox::clicked, this, &DashboardScreen::hideAckedHandler);
    connect(eventCells, &EventCellDelegate::ackButtonClicked, this,
            &DashboardScreen::dashboardAckButtonHandler);
    // A delegate is no widget and cannot repaint itself, so its request goes to the table's
    // viewport. The empty qOverload picks the update() without arguments.
    connect(eventCells, &RecordCellDelegate::repaintNeeded, m_eventsPane->table()->viewport(),
            qOverload<>(&QWidget::update));
    m_eventsPane->setDeleteAction([this] { deleteEventHandler(nullptr); });
    // The button does not exist yet at this point; the lambda reads the member when the double
    // click comes, after setButtonView has set it. The flag is true for a double click and false
    // for the button.
    connect(m_eventsPane, &DashboardListPane::rowDoubleClicked, this,
            [this] { eventsEditHandler(m_editButtonE, true); });

    m_warrantyModel = new WarrantyListModel;
    m_warrantiesPane =
        new DashboardListPane(QStringLiteral("warranties"), tr("Expiring Warranties"),
                              m_warrantyModel, new WarrantyCellDelegate, WarrantyCell::RowHeight);
    m_warrantyDaysCtl = dayField(QStringLiteral("warrantyDaysCtl"), m_warrantiesPane);
    auto *warrantyDaysLabel = new QLabel(tr("Days ahead:"), m_warrantiesPane);
    warrantyDaysLabel->setBuddy(m_warrantyDaysCtl);
    m_warrantiesPane->addToHeader({warrantyDaysLabel, m_warrantyDaysCtl});
    // Sent on Return and when the field loses the focus. For refused text typedDays answers the
    // count in force, so a field at 30 stores 30 again and rebuilds the same list.
    connect(m_warrantyDaysCtl, &QLineEdit::editingFinished, this,
            [this] { setWarrantyDays(typedDays(m_warrantyDaysCtl, m_warrantyDays)); });

    m_eventsWarrantiesTabView = new QTabWidget;
    m_eventsWarrantiesTabView->setObjectName(QStringLiteral("eventsWarrantiesTabView"));
    m_eventsWarrantiesTabView->setAccessibleName(tr("Events and warranties"));
    m_eventsWarrantiesTabView->setDocumentMode(true);
    m_eventsWarrantiesTabView->addTab(m_eventsPane, tr("Events"));
    m_eventsWarrantiesTabView->addTab(m_warrantiesPane, tr("Warranties"));
    return m_eventsWarrantiesTabView;
}

QWidget *DashboardScreen::buildInsuranceColumn()
{
    m_insuranceModel = new DashboardRecordModel<InsurancePolicy>;
    m_insurancePane = new DashboardListPane(QStringLiteral("insurance"), tr("Expiring Policies"),
                                            m_insuranceModel, new InsuranceCellDelegate,
                                            InsuranceCell::RowHeight);
    m_fldPolicyExpireDays = dayField(QStringLiteral("fldPolicyExpireDays"), m_insurancePane);
    // Unlike the other two check boxes this one has no member and no stored setting: it starts
    // unchecked, and reloadPolicyRows reads the widget itself.
    m_fldHideExpiredPolicy = new QCheckBox(tr("Hide expired"), m_insurancePane);
    m_fldHideExpiredPolicy->setObjectName(QStringLiteral("fldHideExpiredPolicy"));
    auto *policyDaysLabel = new QLabel(tr("Days ahead:"), m_insurancePane);
    policyDaysLabel->setBuddy(m_fldPolicyExpireDays);
    m_insurancePane->addToHeader({policyDaysLabel, m_fldPolicyExpireDays});
    m_insurancePane->addToHeader({m_fldHideExpiredPolicy});
    connect(m_fldPolicyExpireDays, &QLineEdit::editingFinished, this,
            [this] { setPolicyDays(typedDays(m_fldPolicyExpireDays, m_policyExpireDays)); });
    connect(m_fldHideExpiredPolicy, &QCheckBox::clicked, this,
            &DashboardScreen::hideExpiredPolicyChanged);
    connect(m_insurancePane, &DashboardListPane::rowDoubleClicked, this,
            [this] { insuranceEditHandler(m_editButtonI, true); });
    return m_insurancePane;
}

QWidget *DashboardScreen::buildLoansColumn()
{
    m_loansModel = new DashboardRecordModel<Loan>;
    // Kept as a member because reloadLoans hands it new thumbnails with each set of rows.
    m_loanCells = new DashboardLoanCellDelegate;
    m_loansPane = new DashboardListPane(QStringLiteral("loans"), tr("Loaned Items"), m_loansModel,
                                        m_loanCells, LoanCell::RowHeight);
    m_showOverdueItemsBtn = new QCheckBox(tr("Only overdue"), m_loansPane);
    m_showOverdueItemsBtn->setObjectName(QStringLiteral("showOverdueItemsBtn"));
    m_loansPane->addToHeader({m_showOverdueItemsBtn});
    connect(m_showOverdueItemsBtn, &QCheckBox::clicked, this,
            &DashboardScreen::showOverdueButtonClick);
    connect(m_loanCells, &RecordCellDelegate::repaintNeeded, m_loansPane->table()->viewport(),
            qOverload<>(&QWidget::update));
    return m_loansPane;
}

// Needs the panes from buildLayout. The edit and delete buttons made here follow the selection
// through updateButtons, which leaves the add button alone.
void DashboardScreen::setButtonView()
{
    CommandBar *values = m_valuePane->bar();
    m_addButton = values->addButton(CommandBar::ButtonKind::Add, QStringLiteral("addButton"),
                                    tr("Add a new value record"), true);
    m_editButton = values->addButton(CommandBar::ButtonKind::Edit, QStringLiteral("editButton"),
                                     tr("Edit selected value record"), false);
    m_deleteButton =
        values->addButton(CommandBar::ButtonKind::Delete, QStringLiteral("deleteButton"),
                          tr("Delete selected value record"), false);
    connect(m_addButton, &QAbstractButton::clicked, this,
            [this] { addNewRecordClickHandler(m_addButton); });
    connect(m_editButton, &QAbstractButton::clicked, this,
            [this] { rowEditClickHandler(m_editButton); });
    connect(m_deleteButton, &QAbstractButton::clicked, this,
            [this] { deleteNewRecordClickHandler(m_deleteButton); });

    CommandBar *events = m_eventsPane->bar();
    m_editButtonE = events->addButton(CommandBar::ButtonKind::Edit, QStringLiteral("editButtonE"),
                                      tr("Edit selected event entry"), false);
    m_deleteButtonE =
        events->addButton(CommandBar::ButtonKind::Delete, QStringLiteral("deleteButtonE"),
                          tr("Delete selected event entry"), false);
    connect(m_editButtonE, &QAbstractButton::clicked, this,
            [this] { eventsEditHandler(m_editButtonE, false); });
    connect(m_deleteButtonE, &QAbstractButton::clicked, this,
            [this] { deleteEventHandler(m_deleteButtonE); });

    m_editButtonI = m_insurancePane->bar()->addButton(CommandBar::ButtonKind::Edit,
                                                      QStringLiteral("editButtonI"),
                                                      tr("Edit selected insurance policy"), false);
    connect(m_editButtonI, &QAbstractButton::clicked, this,
            [this] { insuranceEditHandler(m_editButtonI, false); });

    // Just the three panes whose buttons depend on a selection; the warranties and loans get no
    // buttons here.
    for (DashboardListPane *pane : {m_valuePane, m_eventsPane, m_insurancePane})
        connect(pane, &DashboardListPane::selectionChanged, this, &DashboardScreen::updateButtons);
    // Run once by hand, after the buttons are added, because the theme notifications report only
    // later changes.
    darkModeChanged();
}

QList<CommandBar *> DashboardScreen::commandBars() const
{
    return {m_valuePane->bar(), m_eventsPane->bar(), m_warrantiesPane->bar(),
            m_insurancePane->bar(), m_loansPane->bar()};
}

void DashboardScreen::darkModeChanged()
{
    for (CommandBar *bar : commandBars())
        bar->updateLook();
}

// Sets the buttons of all three panes whichever of them reported the change, so one slot serves
// every connection. It reads the members made in setButtonView and must not run before it.
void DashboardScreen::updateButtons()
{
    m_editButton->setEnabled(m_valuePane->hasSelection());
    m_deleteButton->setEnabled(m_valuePane->hasSelection());
    m_editButtonE->setEnabled(m_eventsPane->hasSelection());
    m_deleteButtonE->setEnabled(m_eventsPane->hasSelection());
    m_editButtonI->setEnabled(m_insurancePane->hasSelection());
}

// Registers each handler under this screen as observer. The handlers use the panes and popover
// members, so the layout must have been built before.
void DashboardScreen::observeNotifications()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    const auto on = [&](NotificationName name, std::function<void(const Notification &)> handler) {
        center.addObserver(this, name, std::move(handler));
    };
    // A hidden dashboard is filled again as it is shown.
    on(Notifications::dataReFetched, [this](const Notification &) {
        // The number tells the kinds of reload apart: 0 is the full refill, 1 the events and 2 the
        // loans.
        m_reloads->request(0, [this] { ksDataReFetchedHandler(); });
    });
    on(Notifications::ksRecordDelete, [this](const Notification &n) { ksrecordDelete(n); });
    // Closes the editor and refills nothing. The constructor does not create this popover, so the
    // pointer is tested before use.
    on(Notifications::ksRecordSave, [this](const Notification &) {
        if (m_editKSRecordPopover && m_editKSRecordPopover->isShown())
            closeIfShown(m_editKSRecordPopover);
    });
    on(Notifications::AddNewRecord,
       [this](const Notification &) { addNewRecordClickHandler(nullptr); });
    on(Notifications::DashboardEventChange, [this](const Notification &) { reloadEvents(); });
    on(Notifications::DashboardInsuranceChange,
       [this](const Notification &) { reloadInsurance(); });
    on(Notifications::EventsDelete, [this](const Notification &n) { eventDeleteNotifHandler(n); });
    for (const NotificationName name :
         {Notifications::AssetCategorySave, Notifications::LocRecordSave}) {
        on(name, [this](const Notification &) { closeIfShown(m_editCategoryPopover); });
    }
    // Either change rebuilds the whole list, since a loan may enter or leave it under the overdue
    // filter.
    for (const NotificationName name : {Notifications::LoansUpdated, Notifications::LoanDeleted})
        on(name, [this](const Notification &) { reloadLoans(); });
    for (const NotificationName name : {Notifications::AppleInterfaceThemeChangedNotification,
                                        Notifications::CustmAppearanceChanged}) {
        on(name, [this](const Notification &) { darkModeChanged(); });
    }
}

void DashboardScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Waits for the first show because the splitters have no laid-out size in the constructor.
    // Done once, so hiding and showing the screen again keeps dividers the user has moved.
    if (!m_dividersPlaced) {
        m_dividersPlaced = true;
        applyDefaultDividers();
    }
    // Loads its series the first time, afterwards only fits its axes to the size.
    m_lineChart->refreshView();
}

// Renders the label again from the kept m_total, without another pass over the items.
void DashboardScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setTotalsText();
}

// Each default is used only when no position is stored for that splitter. setSizes does not emit
// splitterMoved, so defaults are not saved and are worked out again next time, until the user
// drags a divider.
void DashboardScreen::applyDefaultDividers()
{
    const UserDefaults &defaults = UserDefaults::standard();
    if (!defaults.hasObjectForKey(SplitViewUtils::autosaveKey(hsplitName))) {
        const int total = m_horizontalSplitView->height();
        const int upper = defaultUpperDivider(height());
        // The lower part gets at least 1: with a total of 300 and an upper part of 400 the
        // difference would be -100.
        m_horizontalSplitView->setSizes({upper, qMax(1, total - upper)});
    }
    if (!defaults.hasObjectForKey(SplitViewUtils::autosaveKey(vsplitName))) {
        const int total = m_topVerticalSplit->width();
        m_topVerticalSplit->setSizes({defaultTopDivider, qMax(1, total - defaultTopDivider)});
    }
    // The three lists start equally wide: event names are the longest texts among them.
    const QList<int> sizes = m_itemSplit->sizes();
    if (sizes.size() == 3) {
        const int total = sizes[0] + sizes[1] + sizes[2];
        // The first column takes the remainder of the division, so the sum stays exact: 1000 is
        // split into 334, 333 and 333.
        m_itemSplit->setSizes({total - 2 * (total / 3), total / 3, total / 3});
    }
}

// Renders m_total as it stands, so a caller that changes the total has to do so first.
void DashboardScreen::setTotalsText()
{
    QString amount;
    const QString text =
        DashboardLists::totalsText(m_total.totalAssets, m_total.totalItems, &amount);
    // The text begins with the amount, so cutting off its length leaves the rest: after an amount
    // of 6 characters it starts at index 6. The cut comes before the escaping, which can lengthen
    // the text.
    const QString rest = text.mid(amount.size());
    // Both parts go into a single arg call, which fills the two places in one pass; a percent sign
    // with a digit inside the amount is then not taken for a place.
    m_currentInventoryValue->setText(
        QStringLiteral("<span style=\"color:#FFAA00; font-family:'Helvetica Neue'; "
                       "font-weight:bold; font-size:27pt\">%1</span>%2")
            .arg(amount.toHtmlEscaped(), rest.toHtmlEscaped()));
    m_currentInventoryValue->setToolTip(QString());
    // The plain text, so that a screen reader does not get the markup.
    m_currentInventoryValue->setAccessibleName(text);
}

// Refills everything the dashboard lists. The events and loans are only requested here and may
// arrive later than the rest; the open event and policy editors are closed on the way.
void DashboardScreen::ksDataReFetchedHandler()
{
    Store &store = Store::shared();
    // The total line and the warranties from one pass over the items.
    DashboardLists::ItemSummary items = DashboardLists::summarizeItems(store, m_warrantyDays);
    m_total = items.total;
    setTotalsText();
    // There may be no appData, in which case the value records are shown as an empty list.
    m_ksModel->setRows(store.appData ? listOrEmpty(store.appData->monthlyValues)
                                     : QList<std::shared_ptr<MonthlyValues>>());
    reloadEvents();
    // The day counts are kept as they are: a reload writes no settings.
    m_warrantyModel->setRows(std::move(items.warranties));
    reloadPolicyRows();
    reloadInsurance();
    reloadLoans();
}

// The editor closes at once, even when the refill is put off.
void DashboardScreen::reloadEvents()
{
    closeIfShown(m_editEventPopover);
    m_reloads->request(1, [this] {
        // The filter is read when the lambda runs, not when it is requested, so a change made in
        // between counts. eventRows also sorts the store's own event list in place.
        m_eventsModel->setRows(DashboardLists::eventRows(Store::shared(), m_hideACKedEvents));
    });
}

void DashboardScreen::hideAckedHandler(bool on)
{
    m_hideACKedEvents = on;
    // After a click the box already agrees; this brings it into line when the handler is called
    // with another value.
    if (m_hideAckedButton->isChecked() != on)
        m_hideAckedButton->setChecked(on);
    storeValue(QStringLiteral("ackHideName"), on);
    reloadEvents();
}

// The member is set before the rebuild, which takes its day count from there.
void DashboardScreen::setWarrantyDays(int days)
{
    m_warrantyDays = days;
    storeValue(QStringLiteral("warrantyDays"), days);
    reloadWarrantyRows();
}

// Goes over the items for the warranties alone and leaves the total line as it is; a full refill
// gets the same rows from summarizeItems instead.
void DashboardScreen::reloadWarrantyRows()
{
    m_warrantyModel->setRows(DashboardLists::expiringWarranties(Store::shared(), m_warrantyDays));
}

void DashboardScreen::setPolicyDays(int days)
{
    m_policyExpireDays = days;
    storeValue(QStringLiteral("policyExpireDays"), days);
    reloadPolicyRows();
}

void DashboardScreen::reloadPolicyRows()
{
    // With 90 days, a policy ending in 100 days is left out, and one that ended last week is
    // listed only while the box is unchecked.
    m_insuranceModel->setRows(DashboardLists::expiringPolicies(
        Store::shared(), m_policyExpireDays, m_fldHideExpiredPolicy->isChecked()));
}

// The count itself has not changed; setPolicyDays is used for its rebuild, which reads the new
// state of the box. Text typed in the field but not yet accepted is replaced by the count in
// force.
void DashboardScreen::hideExpiredPolicyChanged()
{
    setPolicyDays(m_policyExpireDays);
    m_fldPolicyExpireDays->setText(QString::number(m_policyExpireDays));
}

void DashboardScreen::reloadInsurance()
{
    closeIfShown(m_editInsurancePopover);
    // Runs once control is back in the event loop, after the code that posted the notification has
    // finished. With this screen as context the call is dropped if the screen is deleted first.
    QTimer::singleShot(0, this, [this] { reloadPolicyRows(); });
}

void DashboardScreen::reloadLoans()
{
    m_reloads->request(2, [this] {
        Store &store = Store::shared();
        const QList<std::shared_ptr<Loan>> rows =
            DashboardLists::loanRows(store, m_showOnlyOverdueLoans);
        // The thumbnails go in before the rows, because the model reset makes the table paint the
        // new rows with whatever the delegate holds. Both come from the same list, so they match.
        m_loanCells->setThumbnails(DashboardLists::loanThumbnails(store, rows));
        m_loansModel->setRows(rows);
    });
}

// The flag is set before reloadLoans, whose deferred lambda reads the member and not an argument.
void DashboardScreen::showOverdueButtonClick(bool on)
{
    m_showOnlyOverdueLoans = on;
    if (m_showOverdueItemsBtn->isChecked() != on)
        m_showOverdueItemsBtn->setChecked(on);
    storeValue(QStringLiteral("loanOverdue"), on);
    reloadLoans();
}
