/*
 * Builds one page of options for each report kind and gathers the controls into a
 * ReportOptionState. The constructor makes the pages in the order of the kinds with two shared
 * helpers, then the slots show, hide or disable the controls that depend on another choice. The
 * controls themselves hold the options, except for the date range, which is kept in members and
 * shown on two buttons. A page's button emits generateRequested with its kind, and the date
 * buttons emit signals of their own; new dates enter through setDateRange.
 */
#include "reports/ReportOptionPages.h"

#include "platform/LocaleProvider.h"
#include "widgets/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

SegmentedControl *segments(QWidget *parent, const QStringList &labels, int selected = 0)
{
    auto *control = new SegmentedControl(parent);
    // The count is set first so that each index exists when its label is given.
    control->setSegmentCount(int(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        control->setLabel(labels[i], i);
    // The choice is made before a slot is connected, so it runs none of the page's slots.
    control->setSelectedSegment(selected);
    return control;
}

QCheckBox *check(QWidget *parent, const QString &text, bool on)
{
    auto *box = new QCheckBox(text, parent);
    box->setChecked(on);
    return box;
}

QLineEdit *titleField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    // A free function has no tr() of its own; the class's keeps the text in the same translation
    // context as the rest.
    field->setPlaceholderText(ReportOptionPages::tr("Custom title"));
    return field;
}

// Only the day is shown; the time of day stays in the stored range.
QString shownDate(const QDateTime &date)
{
    return LocaleProvider::current().locale().toString(date.date(), QLocale::ShortFormat);
}

} // namespace

// Qt's parent ownership holds everything made here: controls belong to their page and pages to
// this widget, so the members are plain pointers that need no deleting.
ReportOptionPages::ReportOptionPages(QWidget *parent) : QTabWidget(parent)
{
    // The report tiles choose the page: the hidden tab bar must not take the keyboard, or
    // Tab would stop at the pages, handing the focus to a bar that cannot hold it.
    tabBar()->hide();
    tabBar()->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Report options"));
    setDocumentMode(true);
    // The reports that sort by these choices sort by the item's name, location or room.
    const QStringList sortKeys{tr("Name"), tr("Location"), tr("Room")};
    // Ascending is segment 0 and descending 1, and state() hands on these positions, so the order
    // of the labels must not change alone.
    const QStringList order{tr("Ascending"), tr("Descending")};

    // The tab index follows from the order of the calls: page(7) must be the seventh call to
    // become tab 6. The widget is returned with the form because the controls take it as their
    // parent.
    const auto page = [this](int kind) {
        auto *widget = new QWidget(this);
        auto *outer = new QVBoxLayout(widget);
        auto *form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        outer->addLayout(form);
        // The stretch takes up spare height, which keeps the options at the top and the button,
        // added later, at the bottom.
        outer->addStretch(1);
        addTab(widget, QString::number(kind));
        return std::make_pair(widget, form);
    };
    // Made after its page's options, the button comes after them on Tab.
    const auto makeButton = [this](int kind, QWidget *widget) {
        auto *make = new QPushButton(tr("Make Report"), widget);
        // The names run from generate1 to generate9, so that a button can be found by its kind.
        make->setObjectName(QStringLiteral("generate%1").arg(kind));
        make->setDefault(true);
        // The cast holds because page() gives each page a QVBoxLayout as its outer layout.
        static_cast<QVBoxLayout *>(widget->layout())->addWidget(make, 0, Qt::AlignRight);
        // Kind 1 goes to slot 0.
        generateButtons[std::size_t(kind - 1)] = make;
        // The kind is captured by value, since the connection outlives this call.
        connect(make, &QPushButton::clicked, this, [this, kind] { emit generateRequested(kind); });
    };

    {
        // Each page is built in a block of its own, so w and form cannot be mistaken for those of
        // another page.
        auto [w, form] = page(1);
        // Here and below, the control is stored in its member within the call that adds it;
        // state() and the slots read it from there.
        form->addRow(tr("Title:"), r1_CustomTitle = titleField(w));
        form->addRow(tr("Sort by:"), r1_SortCtl = segments(w, sortKeys));
        form->addRow(QString(), r1_AscendingCtl = segments(w, order));
        // The row's label is empty, so assistive technology needs this name to tell what the
        // control is for.
        r1_AscendingCtl->setAccessibleName(tr("Order"));
        auto *includes = new QHBoxLayout;
        includes->addWidget(r1_LocationCheck = check(w, tr("Location"), true));
        includes->addWidget(r1_RoomCheck = check(w, tr("Room"), true));
        includes->addWidget(r1_ValueCheck = check(w, tr("Total value"), true));
        includes->addStretch(1);
        form->addRow(tr("Include:"), includes);
        // The slot r1_fieldSegmentChanged tests these positions: 1 is the value and 2 the custom
        // field.
        form->addRow(tr("Column:"), r1_SerialOrValue = segments(
                                        w, {tr("Serial Number"), tr("Value"), tr("Custom Field")}));
        r1_customLabel = new QLabel(tr("Custom field:"), w);
        auto *custom = new QHBoxLayout;
        // The bare letters stand until setCustomFieldLabels adds the names of the fields.
        custom->addWidget(r1_customFieldSegment = segments(w, {"A", "B", "C", "D"}));
        custom->addWidget(r1_customAggregate = new QPushButton(tr("Totals"), w));
        custom->addStretch(1);
        form->addRow(r1_customLabel, custom);
        // A form sets no buddy when the field is a layout, so the label is tied to the segments by
        // hand.
        r1_customLabel->setBuddy(r1_customFieldSegment);
        form->addRow(QString(),
                     r1_ReplacementValueCheck = check(w, tr("Use replacement values"), false));
        form->addRow(QString(), r1_Quantities = check(w, tr("Quantities"), false));
        form->addRow(QString(), r1_ShowColumnNames = check(w, tr("Column names"), true));
        r1_SerialNumCheck = check(w, tr("Serial number"), false);
        r1_SerialNumCheck->hide();
        connect(r1_SerialOrValue, &SegmentedControl::activated, this,
                &ReportOptionPages::r1_fieldSegmentChanged);
        connect(r1_customFieldSegment, &SegmentedControl::activated, this,
                &ReportOptionPages::r1_customSegmentChanged);
        makeButton(1, w);
    }
    {
        auto [w, form] = page(2);
        form->addRow(tr("Title:"), r2_CustomTitle = titleField(w));
        form->addRow(tr("Sort by:"), r2_SortCtl = segments(w, sortKeys));
        form->addRow(QString(), r2_AscendingCtl = segments(w, order));
        r2_AscendingCtl->setAccessibleName(tr("Order"));
        form->addRow(QString(), r2_ImageCheck = check(w, tr("Images"), true));
        form->addRow(QString(), r2_totalCheck = check(w, tr("Totals"), true));
        form->addRow(QString(), r2_appendInvoice = check(w, tr("Append invoices"), false));
        form->addRow(QString(),
                     r2_TwoItemsPerPageCheck = check(w, tr("Two items per page"), false));
        r2_NumPhotosCtl = new QComboBox(w);
        // The index is one less than the number of photos: "3 photos" is 2, both in state() and in
        // numImagesChanged.
        r2_NumPhotosCtl->addItems({tr("1 photo"), tr("2 photos"), tr("3 photos"), tr("4 photos")});
        form->addRow(tr("Photos:"), r2_NumPhotosCtl);
        // Both clicked and the combo box's activated come from the user, not from setChecked or
        // setCurrentIndex. Code that changes these controls must call the slot itself to update
        // the two-per-page box.
        connect(r2_appendInvoice, &QCheckBox::clicked, this,
                &ReportOptionPages::r2_appendInvoiceChanged);
        connect(r2_NumPhotosCtl, &QComboBox::activated, this, &ReportOptionPages::numImagesChanged);
        makeButton(2, w);
    }
    {
        auto [w, form] = page(3);
        form->addRow(tr("Title:"), r3_CustomTitle = titleField(w));
        form->addRow(QString(), r3_ExpiredCheck = check(w, tr("Expired warranties"), false));
        form->addRow(QString(), r3_LocationCheck = check(w, tr("Location"), true));
        form->addRow(QString(), r3_RoomCheck = check(w, tr("Room"), true));
        form->addRow(QString(), r3_SerialNumCheck = check(w, tr("Serial number"), true));
        form->addRow(QString(), r3_ValueCheck = check(w, tr("Value"), true));
        makeButton(3, w);
    }
    {
        auto [w, form] = page(4);
        form->addRow(tr("Title:"), r4_CustomTitle = titleField(w));
        makeButton(4, w);
    }
    {
        auto [w, form] = page(5);
        form->addRow(tr("Title:"), r5_CustomTitle = titleField(w));
        form->addRow(tr("Show:"), r5_documentTypeCtl =
                                      segments(w, {tr("Photos"), tr("Documents"), tr("Receipts")}));
        form->addRow(QString(), r5_includePhotoNameCheck = check(w, tr("Photo names"), true));
        form->addRow(QString(), r5_Quantity = check(w, tr("Quantities"), false));
        form->addRow(QString(), r5_PageBreaks = check(w, tr("New page for each group"), false));
        form->addRow(tr("Quality:"),
                     r5_photoQuality = segments(w, {tr("Low"), tr("Medium"), tr("High")}));
        form->addRow(tr("Group by:"),
                     r5_groupBy = segments(w, {tr("Location"), tr("Room"), tr("Collection")}));
        makeButton(5, w);
    }
    {
        auto [w, form] = page(6);
        form->addRow(tr("Title:"), r6_CustomTitle = titleField(w));
        form->addRow(tr("Report:"),
                     r6_documentTypeCtl =
                         segments(w, {tr("Items by Heir"), tr("Heirs & Items"), tr("Heirs")}));
        // The label is kept in a member because heirOptionChanged hides it together with its
        // popup.
        r6_heirLabel = new QLabel(tr("Heir:"), w);
        form->addRow(r6_heirLabel, heirNamesPopup = new QComboBox(w));
        form->addRow(QString(), heirReportItemCheck = check(w, tr("Include all items"), false));
        form->addRow(QString(), r6_includeItemPhoto = check(w, tr("Item photos"), false));
        connect(r6_documentTypeCtl, &SegmentedControl::activated, this,
                &ReportOptionPages::heirOptionChanged);
        // These three start hidden to match segment 0, just as heirOptionChanged would leave them.
        r6_heirLabel->hide();
        heirNamesPopup->hide();
        r6_includeItemPhoto->hide();
        makeButton(6, w);
    }
    {
        auto [w, form] = page(7);
        form->addRow(tr("Report:"),
                     R8_typeCtl = segments(w, {tr("Insurance Policies"), tr("Claims")}));
        // The members beginning with R8 belong to page 7. The label is kept because R8_typeChanged
        // rewrites it.
        R8_dateLabel = new QLabel(tr("Expire date between:"), w);
        auto *dates = new QHBoxLayout;
        // Both date buttons are without text until setDateRange is called.
        dates->addWidget(R8_fromButton = new QPushButton(w));
        dates->addWidget(new QLabel(tr("and"), w));
        dates->addWidget(R8_toButton = new QPushButton(w));
        dates->addStretch(1);
        form->addRow(R8_dateLabel, dates);
        r7_CustomTitle = titleField(w);
        r7_CustomTitle->hide();
        connect(R8_typeCtl, &SegmentedControl::activated, this, &ReportOptionPages::R8_typeChanged);
        connect(R8_fromButton, &QPushButton::clicked, this,
                [this] { emit fromDateClicked(R8_fromButton); });
        connect(R8_toButton, &QPushButton::clicked, this,
                [this] { emit toDateClicked(R8_toButton); });
        makeButton(7, w);
    }
    {
        auto [w, form] = page(8);
        // The title field of page 8 is r9_CustomTitle and that of page 9 is r8_CustomTitle, so go
        // by the page and not by the prefix.
        form->addRow(tr("Title:"), r9_CustomTitle = titleField(w));
        form->addRow(QString(), onlyOverdueItemsBtn = check(w, tr("Only overdue items"), false));
        loanRep_ShowOverdueCheck = check(w, tr("Show overdue"), false);
        loanRep_ShowOverdueCheck->hide();
        makeButton(8, w);
    }
    {
        auto [w, form] = page(9);
        form->addRow(tr("Title:"), r8_CustomTitle = titleField(w));
        // The popup starts empty here, like the heirs' one; its entries have to be added from
        // outside the constructor.
        form->addRow(tr("Packing list:"), packingListsPopup = new QComboBox(w));
        form->addRow(tr("Column:"),
                     packingSegment = segments(w, {tr("Weight"), tr("Value"), tr("None")}));
        form->addRow(QString(), groupByLocationCheck = check(w, tr("Group by location"), false));
        form->addRow(QString(), showTwoCheckboxes = check(w, tr("Two check boxes"), false));
        makeButton(9, w);
    }
    // No signal has been sent for the starting segment 0, so the slot is called once to hide the
    // custom field row and the replacement check.
    r1_fieldSegmentChanged();
    r2_NumPhotosCtl->setCurrentIndex(0);
    // With one photo and no appended invoices, nothing rules out two items per page at the start.
    r2_TwoItemsPerPageCheck->setEnabled(true);
}

// Reads the controls as they stand, hidden and disabled ones included. Segments and the photo
// count are given as positions from 0. The choices in the heir and packing list popups are not
// part of the result and have to be read from the popups.
ReportOptionState ReportOptionPages::state() const
{
    ReportOptionState s;
    s.r1_CustomTitle = r1_CustomTitle->text();
    s.r1_SortCtl = r1_SortCtl->selectedSegment();
    s.r1_AscendingCtl = r1_AscendingCtl->selectedSegment();
    s.r1_LocationCheck = r1_LocationCheck->isChecked();
    s.r1_RoomCheck = r1_RoomCheck->isChecked();
    s.r1_SerialOrValue = r1_SerialOrValue->selectedSegment();
    s.r1_ValueCheck = r1_ValueCheck->isChecked();
    s.r1_customFieldSegment = r1_customFieldSegment->selectedSegment();
    s.r1_Quantities = r1_Quantities->isChecked();
    s.r1_ShowColumnNames = r1_ShowColumnNames->isChecked();
    s.r1_ReplacementValueCheck = r1_ReplacementValueCheck->isChecked();
    s.r2_CustomTitle = r2_CustomTitle->text();
    s.r2_SortCtl = r2_SortCtl->selectedSegment();
    s.r2_AscendingCtl = r2_AscendingCtl->selectedSegment();
    s.r2_ImageCheck = r2_ImageCheck->isChecked();
    s.r2_totalCheck = r2_totalCheck->isChecked();
    s.r2_appendInvoice = r2_appendInvoice->isChecked();
    s.r2_TwoItemsPerPageCheck = r2_TwoItemsPerPageCheck->isChecked();
    s.r2_NumPhotosCtl = r2_NumPhotosCtl->currentIndex();
    s.r3_CustomTitle = r3_CustomTitle->text();
    s.r3_ExpiredCheck = r3_ExpiredCheck->isChecked();
    s.r3_LocationCheck = r3_LocationCheck->isChecked();
    s.r3_RoomCheck = r3_RoomCheck->isChecked();
    s.r3_SerialNumCheck = r3_SerialNumCheck->isChecked();
    s.r3_ValueCheck = r3_ValueCheck->isChecked();
    s.r4_CustomTitle = r4_CustomTitle->text();
    s.r5_CustomTitle = r5_CustomTitle->text();
    s.r5_documentTypeCtl = r5_documentTypeCtl->selectedSegment();
    s.r5_includePhotoNameCheck = r5_includePhotoNameCheck->isChecked();
    s.r5_Quantity = r5_Quantity->isChecked();
    s.r5_PageBreaks = r5_PageBreaks->isChecked();
    s.r5_photoQuality = r5_photoQuality->selectedSegment();
    s.r5_groupBy = r5_groupBy->selectedSegment();
    s.r6_CustomTitle = r6_CustomTitle->text();
    s.r6_documentTypeCtl = r6_documentTypeCtl->selectedSegment();
    s.heirReportItemCheck = heirReportItemCheck->isChecked();
    s.r6_includeItemPhoto = r6_includeItemPhoto->isChecked();
    s.R8_typeCtl = R8_typeCtl->selectedSegment();
    // The range comes from the members because the buttons hold only a short localized text,
    // without the time.
    s.R8_dateFrom = m_dateFrom;
    s.R8_dateTo = m_dateTo;
    s.onlyOverdueItemsBtn = onlyOverdueItemsBtn->isChecked();
    s.r9_CustomTitle = r9_CustomTitle->text();
    s.r8_CustomTitle = r8_CustomTitle->text();
    s.packingSegment = packingSegment->selectedSegment();
    s.groupByLocationCheck = groupByLocationCheck->isChecked();
    s.showTwoCheckboxes = showTwoCheckboxes->isChecked();
    return s;
}

void ReportOptionPages::r1_fieldSegmentChanged()
{
    const int segment = r1_SerialOrValue->selectedSegment();
    const bool custom = segment == 2;
    r1_customLabel->setVisible(custom);
    r1_customAggregate->setVisible(custom);
    r1_customFieldSegment->setVisible(custom);
    // Replacement values matter only to the value column. Hiding the box does not clear it, so
    // state() still reports a check set earlier, and users of the state must look at the segment
    // too.
    r1_ReplacementValueCheck->setVisible(segment == 1);
}

void ReportOptionPages::r1_customSegmentChanged()
{
    const int field = r1_customFieldSegment->selectedSegment();
    // Totals are offered for fields A and B: choosing C, position 2, hides the button.
    r1_customAggregate->setVisible(field == 0 || field == 1);
}

void ReportOptionPages::r2_appendInvoiceChanged()
{
    if (r2_appendInvoice->isChecked()) {
        r2_TwoItemsPerPageCheck->setEnabled(false);
        // Disabling alone would leave the check mark, which state() reads whether or not the box
        // is enabled.
        r2_TwoItemsPerPageCheck->setChecked(false);
    } else {
        r2_TwoItemsPerPageCheck->setEnabled(true);
    }
}

void ReportOptionPages::numImagesChanged()
{
    // From two photos, index 1, an item may not share its page, so the box is cleared as well as
    // disabled.
    if (r2_NumPhotosCtl->currentIndex() >= 1) {
        r2_TwoItemsPerPageCheck->setEnabled(false);
        r2_TwoItemsPerPageCheck->setChecked(false);
    } else {
        // Returning to one photo makes the box available again but does not restore a check
        // cleared before.
        r2_TwoItemsPerPageCheck->setEnabled(true);
    }
}

// Segment 0, "Items by Heir", offers all items and no single heir; the other two offer the heir
// popup. Photos are offered only for "Heirs & Items", segment 1. Hidden boxes keep their checks.
void ReportOptionPages::heirOptionChanged()
{
    const int segment = r6_documentTypeCtl->selectedSegment();
    heirReportItemCheck->setVisible(segment == 0);
    heirNamesPopup->setVisible(segment != 0);
    r6_heirLabel->setVisible(segment != 0);
    r6_includeItemPhoto->setVisible(segment == 1);
}

void ReportOptionPages::R8_typeChanged()
{
    // Both kinds of report share one date range, so switching changes what the dates are said to
    // mean and leaves the dates alone.
    R8_dateLabel->setText(R8_typeCtl->selectedSegment() == 0 ? tr("Expire date between:")
                                                             : tr("Claim date between:"));
}

void ReportOptionPages::setCustomFieldLabels(const std::array<QString, 4> &labels)
{
    static const char *const letters[] = {"A", "B", "C", "D"};
    // The four labels match the four segments made in the constructor; a fifth field needs a
    // change in both places and in the letters.
    for (int i = 0; i < 4; ++i) {
        const QString letter = QLatin1String(letters[i]);
        // The name "Colour" at index 0 shows as "A - Colour", and an empty name as plain "A".
        // Passing both texts to one arg() call fills the places in a single pass, so a "%1" typed
        // in a field's name stays as it is.
        r1_customFieldSegment->setLabel(labels[std::size_t(i)].isEmpty()
                                            ? letter
                                            : tr("%1 - %2").arg(letter, labels[std::size_t(i)]),
                                        i);
    }
}

// Stores the full values for state() and shows their days on the buttons. The two must be set
// together here, as changing a button's text alone would not change the report's range. The pair
// is kept in the order given.
void ReportOptionPages::setDateRange(const QDateTime &from, const QDateTime &to)
{
    m_dateFrom = from;
    m_dateTo = to;
    R8_fromButton->setText(shownDate(from));
    R8_toButton->setText(shownDate(to));
}
