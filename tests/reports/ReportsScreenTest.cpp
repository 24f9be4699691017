/*
 * Runs the reports screen against a small store in memory: tiles, filter popups, option pages, the
 * making of a report on a worker thread and its display in the embedded viewer. The fixture
 * installs a fixed clock and fills the store before it builds the screen, since popups, labels and
 * default dates come from them. A test usually sets options, calls makeReport, which waits for
 * reportFinished, and then reads the PDF back from the kind's file. The store, the colour catalog,
 * the translators and the file-size limit belong to the whole process, so tests that change them
 * put them back.
 */
#include "reports/ReportsScreen.h"
#include "ReportHelpers.h"
#include "model/RecordMapper.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/ProgressOverlay.h"
#include "reports/ReportImageView.h"
#include "reports/ReportOptionPages.h"
#include "reports/ReportPdfView.h"
#include "reports/ReportPdfWriter.h"
#include "reports/ReportRegistry.h"
#include "reports/ReportRequestBuilder.h"
#include "reports/ReportViewerBar.h"
#include "reports/ReportViewerPane.h"
#include "widgets/ColorCatalog.h"
#include "widgets/ItemCalendarPopover.h"
#include "widgets/SegmentedControl.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include "StowbookTestPaths.h"
#include <algorithm>
#include <atomic>
#include <csignal>
#include <sys/resource.h>

namespace {

// Serves each record type that has an ID and a name; other fields are left at their defaults.
template <typename Record> std::shared_ptr<Record> named(const QString &id, const QString &name)
{
    auto record = std::make_shared<Record>();
    record->ID = id;
    record->name = name;
    return record;
}

// Gives each test a fresh store and a visible screen with A4 paper and no report files.
class ReportsScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto model = std::make_shared<StoreRoot>();
        model->locations = QList{named<Location>("LOC1", "Home"), named<Location>("LOC2", "Cabin")};
        model->rooms = QList{named<Room>("ROOM1", "Kitchen")};
        model->collections = QList{named<Collection>("COL1", "Art")};
        // One tag with a colour and one without, since the tag button's image depends on the
        // chosen tag's colour.
        auto green = named<Tag>("TAG1", "Garden");
        green->hexColorString = "GREEN";
        model->tags = QList{green, named<Tag>("TAG2", "Odd")};
        model->contacts = QList{named<Contact>("HEIR1", "Ann")};
        model->packing =
            QList{named<PackingList>("PACK1", "Move"), named<PackingList>("PACK2", "Storage")};
        // Names custom field B alone, so the field segment has both a named and an unnamed label
        // to check.
        model->customB = "Serial";
        // Has to be in place before the screen is built and shown, because the popups are filled
        // from it.
        Store::shared().appData = model;
        for (int kind = 1; kind <= ReportKinds::count; ++kind)
            QFile::remove(ReportKinds::tempFilePath(*ReportKinds::fromTag(kind)));
        screen = std::make_unique<ReportsScreen>(nullptr, std::make_unique<FixedPaperSource>("A4"));
        screen->resize(1400, 900);
        screen->viewer()->setMessageSink([this](const QString &m) { messages << m; });
        screen->show();
    }

    void TearDown() override
    {
        // The screen goes first, while the data it was filled from is still in the store.
        screen.reset();
        Store::shared().appData.reset();
    }

    void choose(QComboBox *popup, int index)
    {
        popup->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is sent by hand.
        emit popup->activated(index);
    }

    // Makes a report and returns its error text, which is empty on success. Callers compare with
    // an empty string, so the "no report" returned after a timeout fails them too.
    QString makeReport(ReportKind kind)
    {
        QSignalSpy finished(screen.get(), &ReportsScreen::reportFinished);
        screen->generate(kind);
        // wait() looks for a signal that arrives after it is called, so this works because
        // generate() returns first and the report finishes later, from the event loop.
        EXPECT_TRUE(finished.wait(10000));
        return finished.isEmpty() ? QString("no report") : finished.first().at(1).toString();
    }

    void reappear()
    {
        // Being shown again is what makes the screen refill its popups from the store and restore
        // the remembered filters.
        screen->hide();
        screen->show();
    }

    // Declared before the screen and therefore destroyed after it. The clock also comes before the
    // scope that refers to it.
    FakeClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 30))};
    ScopedClock scopedClock{clock};
    std::unique_ptr<ReportsScreen> screen;
    QStringList messages;
};

} // namespace

TEST_F(ReportsScreenTest, FirstAppearanceChoosesTheItemList)
{
    EXPECT_EQ(screen->selectedReportID(), 1);
    // Equal cache keys mean the tile holds that very image, which spares a comparison of pixels.
    // The selected tile and its orange caption are checked against an unselected neighbour.
    EXPECT_EQ(screen->tile(1)->image().cacheKey(), screen->tile(1)->selectImage().cacheKey());
    EXPECT_EQ(screen->tile(2)->image().cacheKey(), screen->tile(2)->normalImage().cacheKey());
    EXPECT_EQ(screen->caption(1)->palette().color(QPalette::WindowText), QColor(255, 128, 0));
    EXPECT_NE(screen->caption(2)->palette().color(QPalette::WindowText), QColor(255, 128, 0));
    EXPECT_EQ(screen->reportParamsTabView()->currentIndex(), 0);
    EXPECT_EQ(screen->REPORT_BAR_HEIGHT(), 170);

    // No report yet: the blank page, and nothing that needs a report.
    const ReportViewerBar *bar = screen->viewer()->bar();
    EXPECT_FALSE(screen->viewer()->showsReport());
    EXPECT_EQ(bar->pageNumberLabel->text(), "-");
    for (const QToolButton *button :
         {bar->printButton, bar->savePdfToFile, bar->emailReport, bar->zoomInBtn, bar->zoomOutBtn,
          bar->pageUpButton, bar->pageDnButton, bar->doublePageViewBtn})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    // Two locations and the "all" entry in front of them.
    EXPECT_EQ(screen->locNamesPopup()->count(), 3);
    EXPECT_EQ(screen->locNamesPopup()->itemText(0), " - All Locations -");
    EXPECT_EQ(screen->heirNamesPopup()->itemText(1), "Ann");
    // Packing lists have no "all" entry, so the count is that of the store and the first list is
    // chosen.
    EXPECT_EQ(screen->packingListsPopup()->count(), 2);
    EXPECT_EQ(screen->packingListsPopup()->currentText(), "Move");
    EXPECT_EQ(screen->tagImageName(), "whiteBtnN");

    const SegmentedControl *custom = screen->reportParamsTabView()->r1_customFieldSegment;
    EXPECT_EQ(custom->label(0), "A");
    EXPECT_EQ(custom->label(1), "B - Serial");
    // With the clock at 14 March 2026, 9:30, the range runs from 15 September 2025 to 10 September
    // 2026, both at 9:30.
    EXPECT_EQ(screen->R8_dateFrom(), clock.now().addDays(-180));
    EXPECT_EQ(screen->R8_dateTo(), clock.now().addDays(180));

    QSignalSpy spy(screen->tile(4), &ReportImageView::reportChanged);
    QTest::mouseClick(screen->tile(4), Qt::LeftButton);
    EXPECT_EQ(screen->selectedReportID(), 4);
    // Pages count from 0 and tiles from 1, so tile 4 opens page 3.
    EXPECT_EQ(screen->reportParamsTabView()->currentIndex(), 3);
    EXPECT_EQ(screen->tile(1)->image().cacheKey(), screen->tile(1)->normalImage().cacheKey());
    EXPECT_EQ(screen->tile(4)->image().cacheKey(), screen->tile(4)->selectImage().cacheKey());
}

// Calls the handlers directly after setting the controls, since a value set from code is not
// relied on to trigger them.
TEST_F(ReportsScreenTest, OptionHandlersShowAndEnableTheirControls)
{
    ReportOptionPages *pages = screen->reportParamsTabView();
    const struct
    {
        int segment;
        bool custom, replacement;
    } fieldCases[] = {{0, false, false}, {1, false, true}, {2, true, false}};
    for (const auto &c : fieldCases) {
        pages->r1_SerialOrValue->setSelectedSegment(c.segment);
        pages->r1_fieldSegmentChanged();
        // isHidden() is the control's own flag. isVisible() would also be false for controls on an
        // option page that is not the current one.
        EXPECT_EQ(!pages->r1_customLabel->isHidden(), c.custom);
        EXPECT_EQ(!pages->r1_customFieldSegment->isHidden(), c.custom);
        EXPECT_EQ(!pages->r1_customAggregate->isHidden(), c.custom);
        EXPECT_EQ(!pages->r1_ReplacementValueCheck->isHidden(), c.replacement);
    }
    // Field C keeps the totals button until the field choice changes.
    pages->r1_customFieldSegment->setSelectedSegment(2);
    pages->r1_fieldSegmentChanged();
    EXPECT_FALSE(pages->r1_customAggregate->isHidden());
    pages->r1_customSegmentChanged();
    EXPECT_TRUE(pages->r1_customAggregate->isHidden());

    // Ticked first, so that the invoice option is seen to clear it as well as disable it.
    // Switching that option off again enables the box but does not bring the tick back.
    pages->r2_TwoItemsPerPageCheck->setChecked(true);
    pages->r2_appendInvoice->click();
    EXPECT_FALSE(pages->r2_TwoItemsPerPageCheck->isEnabled());
    EXPECT_FALSE(pages->r2_TwoItemsPerPageCheck->isChecked());
    pages->r2_appendInvoice->click();
    EXPECT_TRUE(pages->r2_TwoItemsPerPageCheck->isEnabled());
    EXPECT_FALSE(pages->r2_TwoItemsPerPageCheck->isChecked());

    // Ticked again for the second rule: photo choice 2 rules out two items per page, and choice 0
    // allows it.
    pages->r2_TwoItemsPerPageCheck->setChecked(true);
    pages->r2_NumPhotosCtl->setCurrentIndex(2);
    pages->numImagesChanged();
    EXPECT_FALSE(pages->r2_TwoItemsPerPageCheck->isEnabled());
    EXPECT_FALSE(pages->r2_TwoItemsPerPageCheck->isChecked());
    pages->r2_NumPhotosCtl->setCurrentIndex(0);
    pages->numImagesChanged();
    EXPECT_TRUE(pages->r2_TwoItemsPerPageCheck->isEnabled());

    // Segment 0 offers the all-items box, 1 the heir and the photo box, and 2 the heir alone.
    const struct
    {
        int segment;
        bool allItems, heir, photo;
    } heirCases[] = {{0, true, false, false}, {1, false, true, true}, {2, false, true, false}};
    for (const auto &c : heirCases) {
        pages->r6_documentTypeCtl->setSelectedSegment(c.segment);
        pages->heirOptionChanged();
        EXPECT_EQ(!pages->heirReportItemCheck->isHidden(), c.allItems);
        EXPECT_EQ(!pages->heirNamesPopup->isHidden(), c.heir);
        EXPECT_EQ(!pages->r6_heirLabel->isHidden(), c.heir);
        EXPECT_EQ(!pages->r6_includeItemPhoto->isHidden(), c.photo);
    }

    pages->R8_typeCtl->setSelectedSegment(1);
    pages->R8_typeChanged();
    EXPECT_EQ(pages->R8_dateLabel->text(), "Claim date between:");
    pages->R8_typeCtl->setSelectedSegment(0);
    pages->R8_typeChanged();
    EXPECT_EQ(pages->R8_dateLabel->text(), "Expire date between:");
}

// Filters are remembered when a report is made, not when a popup changes, and are looked up again
// in the store each time the screen appears.
TEST_F(ReportsScreenTest, PopupsComeBackWithTheFiltersOfTheLastReportMadeOnly)
{
    choose(screen->locNamesPopup(), 2); // Cabin
    choose(screen->tagNamesPopup(), 1); // Garden
    // The image follows the tag's stored colour: "GREEN" gives greenBtnS, and no chosen tag gives
    // whiteBtnN.
    EXPECT_EQ(screen->tagImageName(), "greenBtnS");
    ASSERT_EQ(makeReport(ReportKind::Summary), QString());
    // The record's ID is remembered and not its position, so a filter can be found again, or found
    // missing, after the lists change.
    EXPECT_EQ(screen->rememberedFilters().filterLocationID, "LOC2");

    choose(screen->locNamesPopup(), 1); // chosen, never used for a report
    reappear();
    EXPECT_EQ(screen->locNamesPopup()->currentText(), "Cabin");
    EXPECT_EQ(screen->tagImageName(), "greenBtnS");

    // Choosing "all" has to replace what was remembered; otherwise Cabin would return on the next
    // appearance.
    choose(screen->locNamesPopup(), 0);
    choose(screen->tagNamesPopup(), 0);
    EXPECT_EQ(screen->tagImageName(), "whiteBtnN");
    ASSERT_EQ(makeReport(ReportKind::Summary), QString());
    reappear();
    EXPECT_EQ(screen->locNamesPopup()->currentText(), " - All Locations -");

    // A remembered record that has gone reads as "all"; packing lists fall back to the first.
    choose(screen->roomNamesPopup(), 1);
    // Index 1 is the second list, "Storage", because this popup has no "all" entry.
    choose(screen->packingListsPopup(), 1);
    ASSERT_EQ(makeReport(ReportKind::PackingList), QString());
    EXPECT_EQ(screen->rememberedFilters().filterPackingID, "PACK2");
    // Takes away both remembered records, ROOM1 and PACK2, while the filters still hold their IDs.
    Store::shared().appData->rooms->clear();
    Store::shared().appData->packing->removeLast();
    reappear();
    EXPECT_EQ(screen->roomNamesPopup()->currentIndex(), 0);
    EXPECT_EQ(screen->packingListsPopup()->currentText(), "Move");
}

// Follows one report from the chosen filter to its file, its text and the state of the viewer.
TEST_F(ReportsScreenTest, MakingAReportWritesItsFileAndShowsIt)
{
    const QString path = ReportKinds::tempFilePath(ReportKind::ItemList);
    auto lamp = std::make_shared<InventoryItem>();
    lamp->ID = "ITEM1";
    lamp->Name = "Lamp";
    lamp->locationID = "LOC1";
    Store::shared().appData->items = QList{lamp};
    choose(screen->locNamesPopup(), 1); // Home
    // Not through makeReport, which would wait for the end and leave no moment to change the store
    // in between.
    screen->generate(ReportKind::ItemList);
    // The report is laid out from the lists as they were when it was asked for: a location
    // put in place of its record meanwhile does not reach it.
    Store::shared().appData->locations = QList{named<Location>("LOC1", "Villa")};
    // Attaching the spy after generate() is early enough, since the result is delivered once the
    // wait below processes events.
    QSignalSpy finished(screen.get(), &ReportsScreen::reportFinished);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.first().at(1).toString(), QString());

    ASSERT_TRUE(QFile::exists(path));
    // The bare file name in the working directory must stay unused.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("ItemListReport.pdf")));
    // With the data, wherever the documents folder is.
    EXPECT_TRUE(
        path.startsWith(DataFolder::documentsPath() + QStringLiteral("/.stowbook-reports-")));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
              "Stowbook Item List Report");
    QString text;
    // All white space is dropped, because text taken from a PDF may break or space words
    // differently. That is why the expected texts below are written without spaces.
    for (int page = 0; page < pdf.pageCount(); ++page)
        text += pdf.getAllText(page).text().remove(QRegularExpression("\\s"));
    EXPECT_TRUE(text.contains("(Home)"));
    // The item's group heading, found through the store when the report was laid out.
    EXPECT_TRUE(text.contains("Home(roomnotspecified)Lamp")) << text.toStdString();
    EXPECT_FALSE(text.contains("Villa"));
    ASSERT_TRUE(screen->sharedPrintSettings().has_value());
    // A4 in whole points, from the paper source given to the screen.
    EXPECT_EQ(screen->sharedPrintSettings()->paperSize, QSizeF(595, 842));

    const ReportPdfView *view = screen->viewer()->pdfView();
    EXPECT_TRUE(screen->viewer()->showsReport());
    // A new report opens at the first page, at full size and in single-page mode.
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_DOUBLE_EQ(view->scaleFactor(), 1.0);
    EXPECT_EQ(view->displayMode(), PdfDisplayMode::SinglePageContinuous);
    const ReportViewerBar *bar = screen->viewer()->bar();
    EXPECT_EQ(bar->pageNumberLabel->text(), "1");
    for (const QToolButton *button : {bar->printButton, bar->savePdfToFile, bar->emailReport,
                                      bar->zoomInBtn, bar->zoomOutBtn, bar->doublePageViewBtn})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

// Laid out on a worker, the report is the one laid out on the GUI thread, and the bar follows
// the pages written.
TEST_F(ReportsScreenTest, AReportLaidOutOnTheWorkerIsTheOneLaidOutInPlace)
{
    // Enough items for many pages, spread over locations and rooms so that grouping and sorting
    // both have work to do.
    QList<std::shared_ptr<InventoryItem>> items;
    for (int i = 0; i < 600; ++i) {
        auto item = std::make_shared<InventoryItem>();
        item->ID = QString("ITEM%1").arg(i);
        // 7919 leaves 119 when divided by 600, and 119 shares no factor with 600, so each name
        // from 0 to 599 appears once but out of order: item 1 is "Item 119", item 2 "Item 238",
        // item 6 "Item 114".
        item->Name = QString("Item %1").arg((i * 7919) % 600);
        // Items 0, 3, 6 have no location, 1, 4, 7 are in LOC1 and 2, 5, 8 in LOC2. With rooms
        // given to the odd ones, all six combinations occur.
        item->locationID = i % 3 == 0 ? QString() : (i % 3 == 1 ? "LOC1" : "LOC2");
        item->roomID = i % 2 ? "ROOM1" : QString();
        item->purchasePrice = 10.0 * i;
        items.append(item);
    }
    Store::shared().appData->items = items;
    reappear();

    QList<int> readings;
    QTimer reader;
    // Samples the running bar every 5 ms while makeReport waits, which works because that wait
    // processes events on this thread.
    QObject::connect(&reader, &QTimer::timeout, [&] {
        for (const ProgressOverlay *overlay : screen->window()->findChildren<ProgressOverlay *>())
            if (overlay->isRunning() && overlay->progressBar())
                readings.append(overlay->progressBar()->value());
    });
    reader.start(5);
    ASSERT_EQ(makeReport(ReportKind::ItemList), QString());
    reader.stop();
    // The bar may stand still but must not go back. A run too quick to be sampled leaves the list
    // empty, which also counts as sorted.
    EXPECT_TRUE(std::is_sorted(readings.begin(), readings.end()));

    // The same request laid out here, on the GUI thread, from the shared store.
    ReportOptionState options = screen->reportParamsTabView()->state();
    // The two dates are held by the screen, so they are added to the state taken from the option
    // pages.
    options.R8_dateFrom = screen->R8_dateFrom();
    options.R8_dateTo = screen->R8_dateTo();
    // Needs the print settings, which the report made above has filled in; building the request
    // before that report would read an empty optional.
    const ReportRequest request =
        ReportRequestBuilder::build(ReportKind::ItemList, options, {}, {},
                                    *screen->sharedPrintSettings(), clock.now().date())
            .request;
    const auto inPlace = ReportRegistry::withBuiltInKinds().make(request);
    // Keeps the comparison meaningful by making sure that many page breaks are covered.
    ASSERT_GT(inPlace->pageCount(), 10);
    QTemporaryDir dir;
    const QString expected = dir.filePath("expected.pdf");
    // Given the same title as the screen's report, because the title is stored in the file and
    // would otherwise be a difference.
    ASSERT_EQ(ReportPdfWriter::write(*inPlace, expected, "Stowbook Item List Report"),
              std::nullopt);
    // The files differ in the moment they were made alone.
    const auto content = [](const QString &path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Latin-1 maps each byte to one character, so the compressed parts of the file survive the
        // conversion and are compared too.
        return QString::fromLatin1(file.readAll())
            .remove(QRegularExpression("/CreationDate \\(D:[^)]*\\)"));
    };
    const QString made = ReportKinds::tempFilePath(ReportKind::ItemList);
    EXPECT_EQ(content(made), content(expected));
    EXPECT_EQ(screen->viewer()->pdfView()->pageCount(), inPlace->pageCount());
    EXPECT_TRUE(screen->viewer()->showsReport());
}

// Days picked in the calendars stand for the whole of each day.
TEST_F(ReportsScreenTest, AClaimOnThePickedLastDayLateInTheEveningIsInTheReport)
{
    auto lamp = std::make_shared<InventoryItem>();
    lamp->ID = "ITEM1";
    lamp->Name = "Lamp";
    Store::shared().appData->items = QList{lamp};
    // The claims share one item and differ in date and policy number, and the number is what is
    // searched for in the finished report.
    const auto claim = [](const QString &number, const QDateTime &date) {
        auto record = std::make_shared<Claim>();
        record->itemID = "ITEM1";
        record->title = "Broken";
        record->policyNo = number;
        record->date = date;
        record->claimAmount = 10.0;
        record->paidAmount = 0.0;
        ensureList(Store::shared().appData->claims).append(record);
    };
    // Two claims lie within a minute of the range's edges on the inside and two just outside. Had
    // 9:30 been kept for both days, the first two would be missing from the report.
    claim("LATE-ON-LAST", QDateTime(QDate(2026, 4, 30), QTime(23, 59)));
    claim("EARLY-ON-FIRST", QDateTime(QDate(2026, 4, 1), QTime(0, 0, 30)));
    claim("DAY-AFTER", QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
    claim("DAY-BEFORE", QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));

    // The clock's 9:30 would otherwise cut both days short.
    screen->R8_FromDateSelect(nullptr);
    QCalendarWidget *from = screen->calendarPopoverFrom()->calendarView();
    // Emitting the popover's signal stands in for a click on a day. The screen then widens the day
    // to its start, and the last day to its end.
    emit screen->calendarPopoverFrom()->dateSelected(QDate(2026, 4, 1), from);
    screen->R8_ToDateSelect(nullptr);
    QCalendarWidget *to = screen->calendarPopoverTo()->calendarView();
    emit screen->calendarPopoverTo()->dateSelected(QDate(2026, 4, 30), to);
    EXPECT_EQ(screen->R8_dateFrom(), QDate(2026, 4, 1).startOfDay());
    EXPECT_EQ(screen->R8_dateTo(), QDate(2026, 4, 30).endOfDay());

    ReportOptionPages *pages = screen->reportParamsTabView();
    // Switches the date range to claims; segment 0 would apply it to expiry dates.
    pages->R8_typeCtl->setSelectedSegment(1);
    pages->R8_typeChanged();
    ASSERT_EQ(makeReport(ReportKind::Insurance), QString());
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(ReportKinds::tempFilePath(ReportKind::Insurance)),
              QPdfDocument::Error::None);
    QString text;
    for (int page = 0; page < pdf.pageCount(); ++page)
        text += pdf.getAllText(page).text();
    EXPECT_TRUE(text.contains("LATE-ON-LAST")) << text.toStdString();
    EXPECT_TRUE(text.contains("EARLY-ON-FIRST"));
    EXPECT_FALSE(text.contains("DAY-AFTER"));
    EXPECT_FALSE(text.contains("DAY-BEFORE"));
}

// The paper is asked for where the report is laid out, not on the click's turn: the first
// question loads the system's print support.
TEST_F(ReportsScreenTest, ThePaperIsAskedForWhereTheReportIsLaidOut)
{
    struct RecordingPaper : PaperSource
    {
        // Written on the thread that lays out the report and read on the test's, hence atomic. It
        // is mutable because paperName() is const.
        mutable std::atomic<QThread *> askedOn{nullptr};
        QString paperName() const override
        {
            askedOn = QThread::currentThread();
            return "Letter / ANSI A";
        }
    };
    auto paper = std::make_unique<RecordingPaper>();
    // The screen takes ownership of the source, so this pointer is good for as long as the screen
    // made on the next line lives.
    const RecordingPaper *asked = paper.get();
    screen = std::make_unique<ReportsScreen>(nullptr, std::move(paper));
    screen->show();
    ASSERT_EQ(makeReport(ReportKind::ItemList), QString());
    // A null pointer would also differ from the screen's thread, so this check is needed to show
    // that the paper was asked for at all.
    EXPECT_NE(asked->askedOn.load(), nullptr);
    EXPECT_NE(asked->askedOn.load(), screen->thread());
    ASSERT_TRUE(screen->sharedPrintSettings().has_value());
    // Letter size, where the fixture's own screen would have given 595 by 842.
    EXPECT_EQ(screen->sharedPrintSettings()->paperSize, QSizeF(612, 792));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(ReportKinds::tempFilePath(ReportKind::ItemList)), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pagePointSize(0), QSizeF(612, 792));
}

TEST_F(ReportsScreenTest, AFailedReportKeepsTheOldFileAndViewer)
{
    ASSERT_EQ(makeReport(ReportKind::ItemList), QString());
    const QString path = ReportKinds::tempFilePath(ReportKind::ItemList);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes of the good report, which the failed attempt must leave as they are.
    const QByteArray before = file.readAll();
    file.close();

    // 440 characters of title make the second report differ from the first, so an unchanged file
    // can't be a successful rewrite with the same content.
    screen->reportParamsTabView()->r1_CustomTitle->setText(QString("long title ").repeated(40));
    // Writing past the limit raises this signal, which ends the process by default. Ignored, it
    // lets the write fail with an error the report writer can return.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Just the soft limit is lowered, to 1024 bytes, which is too little for the report. The hard
    // limit stays, so the old value can be set again.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const QString error = makeReport(ReportKind::ItemList);
    // Restored before the checks, as the limit holds for each file this process writes.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_TRUE(error.startsWith("The report could not be written: ")) << error.toStdString();
    // The text given with reportFinished is also shown to the user, once.
    EXPECT_EQ(messages, QStringList{error});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(screen->viewer()->showsReport());
    EXPECT_TRUE(screen->viewer()->bar()->printButton->isEnabled());
}

// The divider can be dragged and the pane collapsed, but while open the pane keeps its 170 pixels.
TEST_F(ReportsScreenTest, TheFirstPaneCollapsesAndHoldsItsHeight)
{
    screen->setDividerPosition(350);
    EXPECT_EQ(screen->REPORT_BAR_HEIGHT(), 170);
    screen->collapsFilterView();
    EXPECT_TRUE(screen->isDeviderCollapsed());
    EXPECT_EQ(screen->REPORT_BAR_HEIGHT(), 0);
    // Moving the divider must not reopen a collapsed pane.
    screen->setDividerPosition(120);
    EXPECT_EQ(screen->horizontalSplitView()->widget(0)->height(), 0);
    screen->collapsFilterView();
    EXPECT_FALSE(screen->isDeviderCollapsed());
    screen->setDividerPosition(350);
    // Retried while events run, because the splitter may take its sizes after the call has
    // returned.
    QTRY_COMPARE(screen->horizontalSplitView()->widget(0)->height(), 170);
}

TEST_F(ReportsScreenTest, EveryKindWritesItsOwnFileWithItsJobTitle)
{
    // Replaces the fixture's small store with a data file, so that the kinds have records to
    // report on.
    Store::shared().appData =
        RecordMapper::fromFile<StoreRoot>(STOWBOOK_FIXTURES "/reports/Stowbook.json");
    ASSERT_TRUE(Store::shared().appData);
    reappear();
    // The job titles are fixed texts, not derived from the file names: Loan and PackingList do not
    // follow the pattern of the others.
    const struct
    {
        ReportKind kind;
        const char *file;
        const char *title;
    } cases[] = {
        {ReportKind::ItemList, "ItemListReport.pdf", "Stowbook Item List Report"},
        {ReportKind::Comprehensive, "ComprehensiveReport.pdf", "Stowbook Comprehensive Report"},
        {ReportKind::Warranty, "WarrantyReport.pdf", "Stowbook Warranty Report"},
        {ReportKind::Summary, "SummaryReport.pdf", "Stowbook Summary Report"},
        {ReportKind::PhotoList, "PhotoListReport.pdf", "Stowbook Photo/Document Report"},
        {ReportKind::Estate, "EstateReport.pdf", "Stowbook Estate Report"},
        {ReportKind::Insurance, "InsuranceReport.pdf", "Stowbook Insurance Report"},
        {ReportKind::Loan, "LoanReport.pdf", "Stowbook Loaned Items"},
        {ReportKind::PackingList, "PackingListReport.pdf", "Packing List Report"},
    };
    for (const auto &c : cases) {
        // Selects the kind's tile and option page before its report is made, as a user would.
        screen->reportChanged(ReportKinds::tag(c.kind));
        ASSERT_EQ(makeReport(c.kind), QString()) << c.file;
        const QString path = ReportKinds::tempFilePath(c.kind);
        EXPECT_EQ(QFileInfo(path).fileName(), c.file);
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None) << c.file;
        EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), c.title);
        // Still A4, with one point allowed for rounding of the stored page size.
        EXPECT_NEAR(pdf.pagePointSize(0).height(), 842, 1);
        EXPECT_EQ(screen->viewer()->kind(), c.kind);
        EXPECT_TRUE(screen->viewer()->showsReport());
    }
}

TEST_F(ReportsScreenTest, PreviousLogWalksTheMonthlyRecordsNewestFirst)
{
    // The records are all empty, so they are told apart by pointer alone. This list keeps them
    // alive after the store's is cleared.
    const QList logs{std::make_shared<MonthlyValues>(), std::make_shared<MonthlyValues>(),
                     std::make_shared<MonthlyValues>()};
    Store::shared().appData->monthlyValues = logs;
    // The result is the record at from + distance: 0 + 2 gives 2 and 2 - 1 gives 1, while 0 + 3
    // and 1 - 2 fall outside the three records and give none.
    const struct
    {
        int from, distance, expected; // -1: none
    } cases[] = {{0, 1, 1}, {0, 2, 2}, {0, 3, -1}, {2, -1, 1}, {1, -2, -1}, {1, 0, 1}};
    for (const auto &c : cases) {
        const auto found = ReportsScreen::getPreviousLog(logs[c.from], c.distance);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : logs[c.expected]) << c.from << c.distance;
    }
    // A record that is not in the list has no position to count from, so even distance 0 finds
    // nothing.
    EXPECT_EQ(ReportsScreen::getPreviousLog(std::make_shared<MonthlyValues>(), 0), nullptr);
    Store::shared().appData->monthlyValues->clear();
    EXPECT_EQ(ReportsScreen::getPreviousLog(logs[0], 0), nullptr);
}

// Pins the order of two steps, which differs by kind: for a packing list the overlay is still
// running when the viewer announces the report.
TEST_F(ReportsScreenTest, APackingListIsShownBeforeTheOverlayGoesOtherKindsAfter)
{
    for (const ReportKind kind : {ReportKind::PackingList, ReportKind::ItemList}) {
        bool overlayShown = false;
        // The slot runs within the signal, so it sees the overlays as they are at the moment the
        // report is shown.
        const auto connection =
            QObject::connect(screen->viewer(), &ReportViewerPane::reportShown, screen.get(), [&] {
                for (const ProgressOverlay *overlay :
                     screen->window()->findChildren<ProgressOverlay *>())
                    overlayShown = overlayShown || overlay->isRunning();
            });
        QSignalSpy shown(screen->viewer(), &ReportViewerPane::reportShown);
        ASSERT_EQ(makeReport(kind), QString());
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(overlayShown, kind == ReportKind::PackingList) << ReportKinds::tag(kind);
        EXPECT_TRUE(screen->viewer()->showsReport());
        // The slot refers to this round's overlayShown, so it has to go before the variable does.
        QObject::disconnect(connection);
    }
}

TEST_F(ReportsScreenTest, TilesShowThePointingHandAndTheScreenFollowsTheLook)
{
    for (int kind = 1; kind <= ReportKinds::count; ++kind)
        EXPECT_EQ(screen->tile(kind)->cursor().shape(), Qt::PointingHandCursor);
    // Present like the other controls no report reads.
    EXPECT_TRUE(screen->reportParamsTabView()->r1_SerialNumCheck->isHidden());

    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Dark);
    EXPECT_TRUE(screen->isDarkMode());
    // Both notifications are posted while the look is dark, so the screen's handlers run for it.
    NotificationCenter::defaultCenter().post(Notifications::CustmAppearanceChanged);
    NotificationCenter::defaultCenter().post(Notifications::AppleInterfaceThemeChangedNotification);
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::Light);
    EXPECT_FALSE(screen->isDarkMode());
    // The catalog is shared with the other tests, so the System appearance is set again.
    ColorCatalog::shared().setAppearance(ColorCatalog::Appearance::System);
}

namespace {

// Stands in for a wordier language: every text of the option pages comes out longer.
class WordyTranslator : public QTranslator
{
public:
    // A translator without a loaded file counts as empty, so this tells Qt that it has texts to
    // give.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means "no translation here", and texts of other classes keep their source
        // form.
        if (qstrcmp(context, "ReportOptionPages") != 0)
            return QString();
        return QString::fromUtf8(sourceText) + QStringLiteral(" abcdef");
    }
};

} // namespace

// Checks that each option page still gives its controls their minimum width when the texts are
// longer.
TEST_F(ReportsScreenTest, OptionPagesKeepWordyControlsWhole)
{
    // The fixture's screen was built with the short texts. It is dropped so that a new one can be
    // built while the translator is installed.
    screen.reset();
    WordyTranslator wordy;
    QCoreApplication::installTranslator(&wordy);
    screen = std::make_unique<ReportsScreen>(nullptr, std::make_unique<FixedPaperSource>("A4"));
    QCoreApplication::removeTranslator(&wordy);
    // The tightest size the screen asks for, though at least 800 by 600, since a roomy window
    // would hide cut-off controls.
    screen->resize(screen->minimumSizeHint().expandedTo(QSize(800, 600)));
    screen->show();
    ReportOptionPages *pages = screen->reportParamsTabView();
    for (int page = 0; page < pages->count(); ++page) {
        // A page has to be the current one, with its events processed, before its controls are
        // visible and laid out.
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        for (QWidget *control : pages->widget(page)->findChildren<QWidget *>()) {
            // Hidden controls have no width that matters, and a line edit scrolls its text instead
            // of having to fit it.
            if (!control->isVisible() || qobject_cast<QLineEdit *>(control))
                continue;
            EXPECT_GE(control->width(), control->minimumSizeHint().width())
                << "page " << page + 1 << ": " << qPrintable(control->objectName()) << " "
                << control->metaObject()->className();
        }
    }
}

// The keyboard alone reaches the options, Make Report and, once there is a report, the
// viewer's buttons, and Tab comes back round to where it started.
TEST_F(ReportsScreenTest, TabGoesThroughTheOptionsMakeReportAndTheViewerButtons)
{
    // Without a report the viewer's buttons are disabled, and Tab passes over disabled controls.
    ASSERT_EQ(makeReport(ReportKind::ItemList), QString());
    screen->activateWindow();
    // Keyboard focus needs an active window, so nothing can be checked before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    QWidget *start = screen->collapseFilterBtn();
    start->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), start);
    QList<QWidget *> reached;
    // The bound ends the test if the focus chain never returns to the start; one full round takes
    // fewer presses than this.
    for (int press = 0; press < 200; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == start)
            break;
        reached.append(QApplication::focusWidget());
    }
    // Tells a completed round from a loop that ran out of presses.
    EXPECT_EQ(QApplication::focusWidget(), start);
    const ReportOptionPages *pages = screen->reportParamsTabView();
    const ReportViewerBar *bar = screen->viewer()->bar();
    for (QWidget *control : std::initializer_list<QWidget *>{
             pages->r1_CustomTitle, pages->r1_SortCtl, pages->r1_AscendingCtl,
             pages->r1_LocationCheck, pages->r1_RoomCheck, pages->r1_ValueCheck,
             pages->generateButtons[0], bar->printButton, bar->savePdfToFile, bar->emailReport,
             screen->tile(2), screen->locNamesPopup()})
        EXPECT_TRUE(reached.contains(control))
            << control->objectName().toStdString() << " " << control->metaObject()->className();
    // Fields before the button that acts on them.
    EXPECT_LT(reached.indexOf(pages->r1_CustomTitle), reached.indexOf(pages->generateButtons[0]));
    // indexOf() gives -1 for a control that was not reached, which would pass as "before"; the
    // contains() checks above rule that out.
    EXPECT_LT(reached.indexOf(pages->r1_ValueCheck), reached.indexOf(pages->generateButtons[0]));
}
