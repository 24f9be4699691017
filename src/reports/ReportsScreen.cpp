/*
 * Runs the report screen: tiles and filter popups on top, option pages and the viewer below. A
 * chosen tile goes through reportChanged(), which switches the option page and has the viewer show
 * that kind's last report. A request from the option pages goes to generate(), which collects
 * options, dates and filter rows on the GUI thread, leaves layout, writing and parsing to a
 * worker, and comes back in finishReport(). m_remembered carries the filter choices of a report
 * over to the next filling of the popups, and m_generating lets only one report be made at a time.
 */
#include "reports/ReportsScreen.h"

#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "reports/PaperSource.h"
#include "reports/ReportFilterMenus.h"
#include "reports/ReportImageView.h"
#include "reports/ReportOptionPages.h"
#include "reports/ReportPageView.h"
#include "reports/ReportPdfView.h"
#include "reports/ReportPdfWriter.h"
#include "reports/ReportViewerBar.h"
#include "reports/ReportViewerPane.h"
#include "reports/ReportsView.h"
#include "widgets/ColorCatalog.h"
#include "widgets/ColorUtils.h"
#include "widgets/ImageCatalog.h"
#include "widgets/ItemCalendarPopover.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPointer>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// In tag order, with an entry for each tag up to ReportKinds::count: buildTileBar() reads the text
// for a tag at tag - 1, so tag 3 gets "Warranty". The macro only marks the texts for translation;
// tr() translates them when the labels are made.
const char *const captionTexts[] = {
    QT_TRANSLATE_NOOP("ReportsScreen", "Item List"),
    QT_TRANSLATE_NOOP("ReportsScreen", "Comprehensive"),
    QT_TRANSLATE_NOOP("ReportsScreen", "Warranty"),
    QT_TRANSLATE_NOOP("ReportsScreen", "Summary"),
    QT_TRANSLATE_NOOP("ReportsScreen", "Photos & Documents"),
    QT_TRANSLATE_NOOP("ReportsScreen", "Estate"),
    QT_TRANSLATE_NOOP("ReportsScreen", "Insurance"),
    QT_TRANSLATE_NOOP("ReportsScreen", "Loaned Items"),
    QT_TRANSLATE_NOOP("ReportsScreen", "Packing List"),
};

const QColor orange(255, 128, 0);

// The popover has no parent; the unique_ptr returned here is its only owner. Each of the two date
// fields makes its own at the first click.
std::unique_ptr<ItemCalendarPopover> makeCalendar()
{
    auto calendar = std::make_unique<ItemCalendarPopover>();
    QCalendarWidget *view = calendar->calendarView();
    QPalette colours = view->palette();
    colours.setColor(QPalette::Highlight, ColorUtils::colorFromHex(QStringLiteral("fea71dc0")));
    view->setPalette(colours);
    QTextCharFormat today;
    today.setBackground(ColorUtils::colorFromHex(QStringLiteral("b4f0fd50")));
    view->setDateTextFormat(QDate::currentDate(), today);
    return calendar;
}

// Reduces a list of records to the ID and name pairs the menus are built from, in the same order.
// A list that does not exist gives an empty result.
template <typename Record> QList<ReportRecordRef> refs(const RecordList<Record> &records)
{
    QList<ReportRecordRef> result;
    if (!records)
        return result;
    result.reserve(records->size());
    for (const auto &record : *records) {
        // Empty slots in the list are skipped, so the result can be shorter than the space
        // reserved.
        if (record)
            result.append({record->ID, record->name.toString()});
    }
    return result;
}

// Replaces all entries of a popup and selects the menu's choice. The ID goes in as the entry's
// data, where chosenID() finds it again.
void fill(QComboBox *popup, const FilterMenu &menu)
{
    // Clearing and refilling changes the current index several times; the blocker keeps listeners
    // from hearing of these steps.
    const QSignalBlocker blocker(popup);
    popup->clear();
    for (const FilterEntry &entry : menu.entries)
        popup->addItem(entry.title, entry.ID);
    popup->setCurrentIndex(menu.selected);
}

// A missing record becomes "no choice" instead of a reference with an empty ID.
template <typename Record>
std::optional<ReportRecordRef> refOf(const std::shared_ptr<Record> &record)
{
    if (!record)
        return std::nullopt;
    return ReportRecordRef{record->ID, record->name.toString()};
}

// A popup without entries has no current data and gives an empty string.
QString chosenID(const QComboBox *popup)
{
    return popup->currentData().toString();
}

} // namespace

// The paper source comes in as a unique_ptr but is kept shared: generate() gives the worker a
// share, so the source outlives the screen if the worker still needs it.
ReportsScreen::ReportsScreen(QWidget *parent, std::unique_ptr<PaperSource> paperSource)
    : QWidget(parent),
      m_paperSource(paperSource ? std::shared_ptr<const PaperSource>(std::move(paperSource))
                                : std::make_shared<const SystemPaperSource>()),
      m_registry(ReportRegistry::withBuiltInKinds()), m_background(new ReportsView(this)),
      m_splitView(new QSplitter(Qt::Vertical, m_background)), m_firstPane(new QWidget),
      m_collapseFilterBtn(new QToolButton), m_pages(new ReportOptionPages),
      m_viewer(new ReportViewerPane)
{
    // The date range starts as 180 days either way from now, 180 * 86400 = 15552000 seconds. It
    // holds until a day is picked in a calendar.
    const QDateTime now = Clock::current().now();
    m_dateFrom = now.addSecs(-180LL * 86400);
    m_dateTo = now.addSecs(180LL * 86400);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_background);
    auto *backgroundLayout = new QVBoxLayout(m_background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    backgroundLayout->addWidget(m_splitView);

    // The tiles are one group, the chosen report kind.
    m_firstPane->setAccessibleName(tr("Report"));
    // The layout has to be in place before the two build calls, which append their rows to
    // pane->layout().
    auto *firstLayout = new QVBoxLayout(m_firstPane);
    firstLayout->setContentsMargins(8, 6, 8, 4);
    buildTileBar(m_firstPane);
    buildFilterBar(m_firstPane);

    auto *secondPane = new QWidget;
    auto *secondLayout = new QHBoxLayout(secondPane);
    secondLayout->setContentsMargins(6, 0, 6, 6);
    auto *optionColumn = new QVBoxLayout;
    m_collapseFilterBtn->setObjectName(QStringLiteral("collapseFilterBtn"));
    m_collapseFilterBtn->setToolTip(tr("Show or hide the report choice"));
    m_collapseFilterBtn->setAccessibleName(m_collapseFilterBtn->toolTip());
    m_collapseFilterBtn->setAutoRaise(true);
    m_collapseFilterBtn->setIconSize(QSize(20, 20));
    m_collapseFilterBtn->setIcon(ImageCatalog::icon(QStringLiteral("FilterS")));
    optionColumn->addWidget(m_collapseFilterBtn, 0, Qt::AlignLeft);
    optionColumn->addWidget(m_pages, 1);
    // Wide enough for every option page's controls, also in a wordier language.
    const int needed = m_pages->minimumSizeHint().width();
    // The usual width is 340 to 460, and the needed width wins where it is larger. With 300 needed
    // the limits stay 340 and 460; with 500 both become 500 and the column is fixed.
    m_pages->setMinimumWidth(qMax(340, needed));
    m_pages->setMaximumWidth(qMax(460, needed));
    secondLayout->addLayout(optionColumn);
    secondLayout->addWidget(m_viewer, 1);

    m_splitView->addWidget(m_firstPane);
    m_splitView->addWidget(secondPane);
    m_splitView->setChildrenCollapsible(true);
    m_splitView->setStretchFactor(1, 1);
    // Handle 1 is the one between the two panes. It is switched off because the height of the
    // upper pane comes from m_reportBarHeight and not from dragging.
    m_splitView->handle(1)->setEnabled(false);
    m_firstPane->setFixedHeight(m_reportBarHeight);

    connect(m_collapseFilterBtn, &QToolButton::clicked, this, &ReportsScreen::collapsFilterView);
    connect(m_pages, &ReportOptionPages::generateRequested, this, [this](int kind) {
        // The page sends a plain number; one that is no report kind is dropped.
        if (const auto reportKind = ReportKinds::fromTag(kind))
            generate(*reportKind);
    });
    connect(m_pages, &ReportOptionPages::fromDateClicked, this, &ReportsScreen::R8_FromDateSelect);
    connect(m_pages, &ReportOptionPages::toDateClicked, this, &ReportsScreen::R8_ToDateSelect);
    m_pages->setDateRange(m_dateFrom, m_dateTo);

    // Needs the tiles, the option pages and the viewer, so it comes after all of them are built.
    reportChanged(m_selectedReportID);
    // reportChanged() resets the tiles of the other kinds but does not mark the chosen one, so the
    // first tile is marked here.
    tile(1)->setSelected();

    NotificationCenter &center = NotificationCenter::defaultCenter();
    for (const NotificationName name : {Notifications::AppleInterfaceThemeChangedNotification,
                                        Notifications::CustmAppearanceChanged})
        center.addObserver(this, name, [this](const Notification &) { darkModeChanged(); });
}

bool ReportsScreen::isDarkMode() const
{
    return ColorCatalog::shared().isDark();
}

ReportsScreen::~ReportsScreen() = default;

// Puts each kind in a column of its own, the tile in row 0 and its caption in row 1. Tags start at
// 1 while columns and arrays start at 0, so tag 1 goes to column 0 and m_tiles[0].
void ReportsScreen::buildTileBar(QWidget *pane)
{
    auto *tiles = new QGridLayout;
    tiles->setHorizontalSpacing(14);
    tiles->setVerticalSpacing(2);
    for (int kind = 1; kind <= ReportKinds::count; ++kind) {
        auto *tileView = new ReportImageView(kind, pane);
        tileView->setObjectName(QStringLiteral("reportTile%1").arg(kind));
        auto *label = new QLabel(tr(captionTexts[kind - 1]), pane);
        label->setAlignment(Qt::AlignHCenter);
        tileView->setAccessibleName(label->text());
        m_tiles[std::size_t(kind - 1)] = tileView;
        m_captions[std::size_t(kind - 1)] = label;
        tiles->addWidget(tileView, 0, kind - 1, Qt::AlignHCenter);
        tiles->addWidget(label, 1, kind - 1, Qt::AlignHCenter);
        connect(tileView, &ReportImageView::reportChanged, this, &ReportsScreen::reportChanged);
    }
    // The empty column after the last tile takes the spare width, which keeps the tiles together
    // at the left.
    tiles->setColumnStretch(ReportKinds::count, 1);
    // The cast holds because the constructor gives this pane a QVBoxLayout before it calls here.
    static_cast<QVBoxLayout *>(pane->layout())->addLayout(tiles);
}

void ReportsScreen::buildFilterBar(QWidget *pane)
{
    auto *filters = new QHBoxLayout;
    // Adds a caption and a popup to the row and returns the popup. The object name is a fixed key
    // and is not translated.
    const auto popup = [&](const QString &caption, const QString &name) {
        filters->addWidget(new QLabel(caption, pane));
        auto *combo = new QComboBox(pane);
        combo->setObjectName(name);
        // Long names must not push the other popups off the screen.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(14);
        combo->setMaximumWidth(260);
        filters->addWidget(combo);
        return combo;
    };
    m_locNamesPopup = popup(tr("Location:"), QStringLiteral("locNamesPopup"));
    m_roomNamesPopup = popup(tr("Room:"), QStringLiteral("roomNamesPopup"));
    m_collectionNamesPopup = popup(tr("Collection:"), QStringLiteral("collectionNamesPopup"));
    m_tagNamesPopup = popup(tr("Tag:"), QStringLiteral("tagNamesPopup"));
    m_tagImage = new QLabel(pane);
    m_tagImage->setFixedSize(20, 20);
    filters->addWidget(m_tagImage);
    filters->addStretch(1);
    static_cast<QVBoxLayout *>(pane->layout())->addLayout(filters);
    // activated comes only from a choice by the user. After a refill in code setFilters() has to
    // call tagChangeAction() itself.
    connect(m_tagNamesPopup, &QComboBox::activated, this, &ReportsScreen::tagChangeAction);
}

QComboBox *ReportsScreen::heirNamesPopup() const
{
    // The heir and packing list popups live on the option pages; the accessors let them be filled
    // and read like the popups in the filter bar.
    return m_pages->heirNamesPopup;
}

QComboBox *ReportsScreen::packingListsPopup() const
{
    return m_pages->packingListsPopup;
}

void ReportsScreen::showEvent(QShowEvent *event)
{
    // Done before the base class handles the event, so the popups are current when the screen
    // appears.
    viewWillAppear();
    QWidget::showEvent(event);
}

// Brings the screen up to date with the store each time it is shown, since records may have been
// added, renamed or deleted in between.
void ReportsScreen::viewWillAppear()
{
    setFilters();
    setDividerPosition(350);
    // The labels stay empty while no data is loaded and are still passed on, so that none of an
    // earlier store's labels remain.
    std::array<QString, 4> labels;
    if (const auto &model = Store::shared().appData)
        labels = {model->customA.toString(), model->customB.toString(), model->customC.toString(),
                  model->customD.toString()};
    m_pages->setCustomFieldLabels(labels);
}

// Builds all six popups anew from the store. Each gets the ID kept in m_remembered, which
// generate() updates, so a choice survives the refill once a report has been made with it.
void ReportsScreen::setFilters()
{
    const auto &model = Store::shared().appData;
    // Takes a pointer to the wanted list member. Without loaded data each list is empty, and the
    // menus are still built.
    const auto list = [&](auto member) {
        return model ? refs((*model).*member) : QList<ReportRecordRef>();
    };
    fill(m_locNamesPopup,
         ReportFilterMenus::build(tr(" - All Locations -"), list(&StoreRoot::locations),
                                  m_remembered.filterLocationID));
    fill(m_roomNamesPopup, ReportFilterMenus::build(tr(" - All Rooms -"), list(&StoreRoot::rooms),
                                                    m_remembered.filterRoomID));
    fill(heirNamesPopup(),
         ReportFilterMenus::build(tr(" - All Heirs -"), list(&StoreRoot::contacts),
                                  m_remembered.filterHeirID));
    fill(packingListsPopup(),
         ReportFilterMenus::buildPacking(list(&StoreRoot::packing), m_remembered.filterPackingID));
    fill(m_collectionNamesPopup,
         ReportFilterMenus::build(tr(" - All Collections -"), list(&StoreRoot::collections),
                                  m_remembered.filterCollectionID));
    fill(m_tagNamesPopup, ReportFilterMenus::build(tr(" - All Tags -"), list(&StoreRoot::tags),
                                                   m_remembered.filterTagID));
    // The badge must follow the tag just selected, and refilling the popup does not trigger it.
    tagChangeAction();
}

void ReportsScreen::tagChangeAction()
{
    const auto tag = Store::shared().getTagFromID(chosenID(m_tagNamesPopup));
    // Without a matching tag the colour is passed as an empty string, and tagBadgeImage() picks
    // the image for that case.
    m_tagImageName =
        ReportFilterMenus::tagBadgeImage(tag ? tag->hexColorString.toString() : QString());
    m_tagImage->setPixmap(ImageCatalog::icon(m_tagImageName).pixmap(m_tagImage->size()));
}

// Makes `kind` the chosen report: page, viewer, caption and tiles. It serves both the tiles'
// signal and the first choice in the constructor.
void ReportsScreen::reportChanged(int kind)
{
    // A number that is no kind changes nothing, which also keeps kind - 1 below within the pages.
    if (!ReportKinds::fromTag(kind))
        return;
    // Read again at each choice, so the captions follow the palette in force. All of them are
    // greyed first, and the chosen one is coloured in the loop below.
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    for (QLabel *label : m_captions) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, secondary);
        label->setPalette(labelPalette);
    }
    m_pages->setCurrentIndex(kind - 1);
    // The viewer adds the 1 again: kind 3 goes in as index 2 and comes out as tag 3.
    m_viewer->setDefaultPDFViewForReportType(kind - 1);
    m_selectedReportID = kind;
    for (int other = 1; other <= ReportKinds::count; ++other) {
        if (other == kind) {
            QPalette labelPalette = caption(other)->palette();
            labelPalette.setColor(QPalette::WindowText, orange);
            caption(other)->setPalette(labelPalette);
        } else {
            // Only the other tiles are reset; the chosen one keeps the image it has.
            tile(other)->resetImage();
        }
    }
}

void ReportsScreen::collapsFilterView()
{
    m_isDeviderCollapsed = !m_isDeviderCollapsed;
    // The height is set before setDividerPosition() is called, because that method works from this
    // member and not from its argument.
    m_reportBarHeight = m_isDeviderCollapsed ? 0 : 170;
    m_collapseFilterBtn->setIcon(ImageCatalog::icon(
        m_isDeviderCollapsed ? QStringLiteral("FilterN") : QStringLiteral("FilterS")));
    setDividerPosition(m_isDeviderCollapsed ? 0 : 350);
}

void ReportsScreen::setDividerPosition(int)
{
    // The first pane cannot be dragged: whatever is asked, it keeps its bar height.
    m_firstPane->setFixedHeight(m_reportBarHeight);
    // At height 0 the pane is hidden as well, so that nothing in it can take the focus.
    m_firstPane->setVisible(m_reportBarHeight > 0);
}

void ReportsScreen::R8_FromDateSelect(QWidget *sender)
{
    // Made at the first click and kept. didSelectDate() tells the two calendars apart by their
    // views, so each needs its own.
    if (!m_calendarFrom) {
        m_calendarFrom = makeCalendar();
        connect(m_calendarFrom.get(), &ItemCalendarPopover::dateSelected, this,
                &ReportsScreen::didSelectDate);
    }
    // Opens at the widget that was clicked, or at the screen itself if none was given, with the
    // current start date.
    m_calendarFrom->showAt(sender ? sender : this, m_dateFrom.date());
}

void ReportsScreen::R8_ToDateSelect(QWidget *sender)
{
    if (!m_calendarTo) {
        m_calendarTo = makeCalendar();
        connect(m_calendarTo.get(), &ItemCalendarPopover::dateSelected, this,
                &ReportsScreen::didSelectDate);
    }
    m_calendarTo->showAt(sender ? sender : this, m_dateTo.date());
}

void ReportsScreen::didSelectDate(const QDate &date, QCalendarWidget *sender)
{
    // A picked day stands for all of it: whatever was entered on the last day, at any hour,
    // is in the range, and so is the first day's early morning.
    if (m_calendarFrom && sender == m_calendarFrom->calendarView()) {
        m_calendarFrom->close();
        // Picking 5 March as the start gives 5 March at 00:00, the first moment of that day.
        m_dateFrom = date.startOfDay();
    } else if (m_calendarTo && sender == m_calendarTo->calendarView()) {
        m_calendarTo->close();
        // Picking 5 March as the end gives the last millisecond of that day, 23:59:59.999.
        m_dateTo = date.endOfDay();
    } else {
        // A calendar that is neither of the two leaves the range as it is.
        return;
    }
    m_pages->setDateRange(m_dateFrom, m_dateTo);
}

// Returns the entry `distance` places from `log` in the stored order; a negative distance goes
// towards the front. The result is null when there are no entries, when `log` is not among them,
// or when the place lies outside the list.
std::shared_ptr<MonthlyValues>
ReportsScreen::getPreviousLog(const std::shared_ptr<MonthlyValues> &log, int distance)
{
    const auto &model = Store::shared().appData;
    if (!model || !model->monthlyValues || model->monthlyValues->isEmpty())
        return nullptr;
    const auto &logs = *model->monthlyValues;
    // The record itself, not an equal one.
    const auto found = std::find(logs.begin(), logs.end(), log);
    if (found == logs.end())
        return nullptr;
    // With `log` at place 3 and a distance of -1 this is 2. With `log` at place 0 it is -1, which
    // the range check below turns into null.
    const qint64 at = qint64(found - logs.begin()) + distance;
    return at >= 0 && at < logs.size() ? logs[at] : nullptr;
}

// Looks up the records behind the popups' current IDs in the live store, so the names are those of
// now and not of the last refill.
ReportFilterRows ReportsScreen::selectedRows() const
{
    const Store &store = Store::shared();
    ReportFilterRows rows;
    // A record deleted since the popups were filled reads as "all".
    rows.location = refOf(store.getLocationFromID(chosenID(m_locNamesPopup)));
    rows.room = refOf(store.getRoomFromID(chosenID(m_roomNamesPopup)));
    rows.collection = refOf(store.getCollectionFromID(chosenID(m_collectionNamesPopup)));
    rows.tag = refOf(store.getTagFromID(chosenID(m_tagNamesPopup)));
    rows.heir = refOf(store.getHeirFromID(chosenID(heirNamesPopup())));
    rows.packing = refOf(store.getPackingListInfo(chosenID(packingListsPopup())));
    // A packing report needs one list, as there is no "all" here: without a valid choice the first
    // list in the store is taken.
    if (!rows.packing && store.appData && store.appData->packing &&
        !store.appData->packing->isEmpty())
        rows.packing = refOf(store.appData->packing->first());
    return rows;
}

// Starts making a report and returns at once; the outcome arrives in finishReport(). Must run on
// the GUI thread, since it reads widgets and the live store.
void ReportsScreen::generate(ReportKind kind)
{
    // A second request while one is running is dropped, not queued.
    if (m_generating)
        return;
    m_viewer->bar()->doublePageViewBtn->setEnabled(true);

    ReportOptionState options = m_pages->state();
    // The date range is held by the screen and not by the option pages, so it is added to their
    // state here.
    options.R8_dateFrom = m_dateFrom;
    options.R8_dateTo = m_dateTo;
    const ReportRequestBuilder::Result built = ReportRequestBuilder::build(
        kind, options, selectedRows(), m_remembered, {}, Clock::current().now().date());
    // The choices are kept as soon as the request is built, so they last even if making the report
    // fails.
    m_remembered = built.remembered;

    // Laid out on the worker from a copy of the store's lists: the window stays live, and the
    // overlay keeps the user from changing the records meanwhile. The paper is asked for there
    // too: the first question loads the system's print support, which the click need not wait
    // for.
    auto paper = std::make_shared<std::optional<PrintSettings>>();
    // The captures are evaluated here on the GUI thread, so the copy of the store is taken before
    // the worker starts. `paper` is shared with the completion below, which gets the settings back
    // through it. The lambda is mutable because it completes its own copy of the request.
    ReportPdfWriter::Layout layout =
        [registry = m_registry, request = built.request, source = m_paperSource, paper,
         store = std::shared_ptr<const Store>(Store::shared().readingCopy())]() mutable {
            request.printSettings = PrintSettings::getPrinterInfo(*source);
            *paper = request.printSettings;
            return registry.make(request, *store);
        };
    const QString path = ReportKinds::tempFilePath(kind);
    // Set before the worker starts and cleared in finishReport(), on success and on error alike.
    m_generating = true;
    // The worker also parses the written file for the viewer; the GUI thread only shows it.
    auto parsed = std::make_shared<std::shared_ptr<QPdfDocument>>();
    const bool showEarly = kind == ReportKind::PackingList;
    // Runs on the worker after the file is written. The GUI thread is noted in the capture,
    // because thread() asked for over there would reach into a screen that may be gone. `self` is
    // only passed on here and looked at on the GUI thread.
    ReportPdfWriter::Written written = [self = QPointer(this), kind, path, parsed, showEarly,
                                        gui = thread()] {
        *parsed = ReportPdfView::parseFile(path, gui);
        if (!showEarly)
            return;
        // The packing list reaches the viewer while the overlay still covers the window: the
        // worker queues its showing ahead of the overlay's own completion.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, kind, parsed] {
                // The call is queued on the application object and not on the screen, so it runs
                // even when the screen is gone. Taking the document out of the shared holder then
                // frees it here on the GUI thread, and leaves the holder empty for the completion.
                std::shared_ptr<QPdfDocument> document = std::exchange(*parsed, {});
                if (self)
                    self->m_viewer->showReport(kind, std::move(document));
            },
            Qt::QueuedConnection);
    };
    ReportPdfWriter::run(
        this, std::move(layout), path, QLatin1String(ReportKinds::info(kind).jobTitle),
        [self = QPointer(this), kind, parsed, paper](const std::optional<QString> &error) {
            // Taken here in any case, so that the document goes on the thread it belongs to.
            std::shared_ptr<QPdfDocument> document = std::exchange(*parsed, {});
            if (!self)
                return;
            // Empty if the layout step never got as far as asking for the paper; the settings from
            // before are then kept.
            if (*paper)
                self->m_printSettings = *paper;
            self->finishReport(kind, error, std::move(document));
        },
        std::move(written));
}

// Ends what generate() began, on the GUI thread. Each outcome sends reportFinished() once, with an
// empty text for success.
void ReportsScreen::finishReport(ReportKind kind, const std::optional<QString> &error,
                                 std::shared_ptr<QPdfDocument> parsed)
{
    // Cleared before the message and the signal, so that a listener can ask for the next report
    // straight away.
    m_generating = false;
    if (error) {
        // The old report stays on disk and in the viewer.
        m_viewer->showMessage(*error);
        emit reportFinished(kind, *error);
        return;
    }
    // The packing list was already shown by the queued call in generate(), which also took the
    // document. Showing it again with the empty pointer left over would put up the blank page.
    if (kind != ReportKind::PackingList)
        m_viewer->showReport(kind, std::move(parsed));
    // Sent after the viewer has been given the report, so a listener finds it there.
    emit reportFinished(kind, QString());
}
