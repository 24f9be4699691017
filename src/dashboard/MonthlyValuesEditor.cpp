/*
 * Edits one month's record through a form object, m_values, that holds the rows, the period and
 * the totals, while the widgets only show it and feed it. After construction, setValuesForKSLog
 * fills the widgets and takes a snapshot, against which unsaved changes are later measured. Cell
 * edits reach the form through the table model, and edit notifications then refresh the totals and
 * move to the next row. Saving checks the period, commits open text, checks the totals, writes the
 * record and saves asynchronously. Undo steps in m_unsaved last until a save succeeds, so Cancel
 * can still revert after a failed one.
 */
#include "dashboard/MonthlyValuesEditor.h"

#include "dashboard/MonthlyValuesTableModel.h"
#include "model/CurrencyFormatter.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/BoxedTextField.h"
#include "widgets/DataSaver.h"
#include "widgets/EditGiveUp.h"
#include "widgets/GoneRecordRefusal.h"
#include "widgets/MonthlyValueDelegate.h"
#include "widgets/Popover.h"
#include "widgets/RowDelegate.h"
#include "widgets/TableTextField.h"
#include "widgets/ThumbnailEditTableView.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Rows scrolled into view below the selected year, so that the years after it show too.
constexpr int kYearScrollAhead = 4;

// Makes a read-only list with one selectable row. The view owns neither its model nor its delegate
// in Qt, so the delegate gets the list as parent, and the model must be owned elsewhere.
TableView *makeList(QAbstractItemModel *model, QWidget *parent)
{
    auto *list = new TableView(parent);
    list->setModel(model);
    list->setItemDelegate(new RowDelegate(list));
    list->horizontalHeader()->hide();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFixedWidth(72);
    return list;
}

// Row 0 is January. selectPeriod and selectedMonth rely on a row being the month minus 1.
QStringList shortMonthSymbols()
{
    const QLocale locale = LocaleProvider::current().locale();
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months.append(locale.monthName(month, QLocale::ShortFormat));
    return months;
}

} // namespace

// The members are built in their declared order: the form comes before the table model that works
// on it, and the list models before the views that show them. buildLayout creates the controls
// before loadView fills and connects them.
MonthlyValuesEditor::MonthlyValuesEditor(QWidget *parent)
    : QWidget(parent), m_values(Store::shared(), Clock::current().now().date().year()),
      m_monthModel(new QStringListModel(this)), m_yearModel(new QStringListModel(this)),
      m_valueModel(new MonthlyValuesTableModel(m_values, this)),
      m_valueCells(new MonthlyValueDelegate(this)), m_monthTableView(makeList(m_monthModel, this)),
      m_yearTableView(makeList(m_yearModel, this)),
      m_assetsTableView(new ThumbnailEditTableView(this)), m_titleLabel(new QLabel(this)),
      m_errorLabel(new QLabel(this)), m_totalAssetLabel(new QLabel(this)),
      m_noteLabel(new BoxedTextField(this))
{
    setObjectName(QStringLiteral("KSEntryViewController"));
    buildLayout();
    loadView();
    answerKeys(this);
}

MonthlyValuesEditor::~MonthlyValuesEditor() = default;

// Creates and arranges the controls without any record data. The object names identify them to
// code that looks widgets up by name.
void MonthlyValuesEditor::buildLayout()
{
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_monthTableView->setObjectName(QStringLiteral("monthTableView"));
    m_yearTableView->setObjectName(QStringLiteral("yearTableView"));
    m_monthTableView->setAccessibleName(tr("Month"));
    m_yearTableView->setAccessibleName(tr("Year"));
    m_assetsTableView->setAccessibleName(tr("Values"));

    m_assetsTableView->setObjectName(QStringLiteral("assetsTableView"));
    m_assetsTableView->setModel(m_valueModel);
    m_valueCells->setRowView(RowView(RowView::Member::MonthlyValueRowView));
    m_assetsTableView->setItemDelegate(m_valueCells);
    m_assetsTableView->horizontalHeader()->hide();
    // With a single selection, categoryValueEditFinished can take the first selected row as the
    // one being edited.
    m_assetsTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts from a click or from the owner moving it on, never from typing alone.
    m_assetsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_assetsTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_assetsTableView->setMinimumWidth(340);

    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setStyleSheet(QStringLiteral("color: #d0021b;"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    m_totalAssetLabel->setObjectName(QStringLiteral("totalAssetLabel"));
    m_totalAssetLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont totalFont = m_totalAssetLabel->font();
    totalFont.setBold(true);
    m_totalAssetLabel->setFont(totalFont);
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    m_noteLabel->setPlaceholderText(tr("Note"));
    m_noteLabel->setAccessibleName(m_noteLabel->placeholderText());

    auto *buttons = new QDialogButtonBox(this);
    m_saveButton = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    m_cancelButton = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &MonthlyValuesEditor::saveButtonHandler);
    connect(m_cancelButton, &QPushButton::clicked, this, &MonthlyValuesEditor::cancelButtonHandler);

    auto *tables = new QHBoxLayout;
    tables->addWidget(m_monthTableView);
    tables->addWidget(m_yearTableView);
    // Only the values table stretches. The month and year lists keep their fixed width when the
    // popover grows.
    tables->addWidget(m_assetsTableView, 1);
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(tr("Total:"), this));
    totalRow->addWidget(m_totalAssetLabel, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(m_titleLabel);
    layout->addLayout(tables, 1);
    layout->addLayout(totalRow);
    layout->addWidget(m_noteLabel);
    layout->addWidget(m_errorLabel);
    layout->addWidget(buttons);
    setMinimumSize(560, 460);
}

// Does the setup that is needed once per editor. The data of a particular record comes later,
// through setValuesForKSLog.
void MonthlyValuesEditor::loadView()
{
    m_values.setValueEdited(false);
    m_values.recomputeTotals();
    m_noteLabel->setKsBorderColor(QColor::fromRgbF(0.7, 0.7, 0.7, 1.0));

    m_monthModel->setStringList(shortMonthSymbols());
    QStringList years;
    for (const int year : m_values.yearArray())
        years.append(QString::number(year));
    m_yearModel->setStringList(years);
    // Both lists report to the same slot, which reads the two selections together. The selection
    // models exist since makeList set the models, and refilling a string list later does not
    // replace them, so these connections last.
    for (TableView *list : {m_monthTableView, m_yearTableView}) {
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &MonthlyValuesEditor::periodSelectionChanged);
    }
    connect(m_valueModel, &MonthlyValuesTableModel::valueEdited, this,
            &MonthlyValuesEditor::updateTotalLabel);
    // The flag carries a refusal back to saveButtonHandler, which clears it before committing the
    // open field and looks at it right after. That works because the signal is delivered directly,
    // within the commit.
    connect(m_valueModel, &MonthlyValuesTableModel::valueRefused, this,
            [this](int, const QString &message) {
                m_valueRefused = true;
                showError(message);
            });
    observeEdits();
    // Stale rates only trigger a request for new ones. The editor does not wait for the answer.
    if (!Store::shared().exchangeRateIsUpToDate)
        NotificationCenter::defaultCenter().post(Notifications::ExchangeRateFetchAgain);
}

// Follows the ends of edits until stopObservingEdits, which must remove the same two names that
// are added here.
void MonthlyValuesEditor::observeEdits()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, Notifications::CategoryValueEditFinished,
                       [this](const Notification &n) { categoryValueEditFinished(n); });
    center.addObserver(this, Notifications::TableTextFieldEditFinished,
                       [this](const Notification &n) { tableTextFieldEditFinished(n); });
    m_observing = true;
}

// Called once editing is over, after a successful save or on Cancel, so that later edits elsewhere
// no longer reach this editor.
void MonthlyValuesEditor::stopObservingEdits()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.removeObserver(this, Notifications::CategoryValueEditFinished);
    center.removeObserver(this, Notifications::TableTextFieldEditFinished);
    m_observing = false;
}

void MonthlyValuesEditor::setPreviousEntry(const std::shared_ptr<MonthlyValues> &entry)
{
    m_values.setPreviousEntry(entry);
}

// Fills the editor for a new or an existing record. The form is started first because selectPeriod
// looks the year up in the form's list; selecting does not reload the values, so reloadValues
// follows explicitly.
void MonthlyValuesEditor::setValuesForKSLog(const std::shared_ptr<MonthlyValues> &record, int year,
                                            int month)
{
    Q_UNUSED(year)
    Q_UNUSED(month)
    m_errorLabel->hide();
    if (!record) {
        m_titleLabel->setText(tr("NEW"));
        m_noteLabel->clear();
        const QDate today = Clock::current().now().date();
        m_values.startNew(today.year(), today.month());
        selectPeriod(today.year(), today.month());
        scrollYearIntoView(m_values.rowOfYear(today.year()));
    } else {
        m_titleLabel->setText(tr("EDIT"));
        m_values.startEdit(record);
        m_noteLabel->setText(record->note.toString());
        const int recordYear = intValue(record->year);
        // A row in the year list stands for the same position in yearArray, so the list is
        // refilled when its length no longer matches after startEdit.
        if (m_yearModel->rowCount() != m_values.yearArray().size()) {
            QStringList years;
            for (const int y : m_values.yearArray())
                years.append(QString::number(y));
            m_yearModel->setStringList(years);
        }
        selectPeriod(recordYear, intValue(record->month));
        scrollYearIntoView(m_values.rowOfYear(recordYear));
    }
    reloadValues();
    // Taken last, when period, note and values are all in place. Taken earlier, it would make
    // hasUnsavedChanges report a change the user never made.
    m_filledWith = shown();
}

// Collects period, note and row values in row order. Two snapshots compare equal only if all of
// these match, so a value changed and then restored counts as unchanged.
MonthlyValuesEditor::Shown MonthlyValuesEditor::shown() const
{
    Shown now{selectedYear(), selectedMonth(), m_noteLabel->text(), {}};
    now.values.reserve(m_values.assetRecords().size());
    for (const EntryCategoryValue &row : m_values.assetRecords())
        now.values.append(row.categoryValue);
    return now;
}

// Empty unless both a month and a year are selected. The year goes through QString::number to
// avoid a group separator: 2024 and not 2,024.
QString MonthlyValuesEditor::recordName() const
{
    const std::optional<int> year = selectedYear();
    const std::optional<int> month = selectedMonth();
    if (!year || !month)
        return {};
    return QStringLiteral("%1 %2").arg(
        LocaleProvider::current().locale().standaloneMonthName(*month), QString::number(*year));
}

// Checks open fields first, because text still being typed has not reached the form and comparing
// snapshots alone would miss it. Qt places cell editors inside the table's viewport, which is why
// they are searched for there.
bool MonthlyValuesEditor::hasUnsavedChanges() const
{
    const auto fields = m_assetsTableView->viewport()->findChildren<TableTextField *>();
    for (const TableTextField *field : fields) {
        if (!field->isEditEnded() && field->isModified())
            return true;
    }
    return !(shown() == m_filledWith);
}

void MonthlyValuesEditor::scrollYearIntoView(int yearRow)
{
    // Capped at the last row: in a list of 20 years, row 10 scrolls to 14, while row 18 stops at
    // 19. An empty list gives -1, which showEvent takes as nothing to scroll to.
    m_yearScrollRow = qMin(yearRow + kYearScrollAhead, m_yearModel->rowCount() - 1);
    // Before the editor is shown the list has no height to scroll in: showing it does it.
    if (isVisible())
        m_yearTableView->scrollTo(m_yearModel->index(m_yearScrollRow));
}

// Carries out the scroll that scrollYearIntoView could only remember while the editor was hidden.
// The row is kept, so each further show scrolls to it again.
void MonthlyValuesEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_yearScrollRow < 0)
        return;
    // Once laid out at its shown size.
    QTimer::singleShot(0, this, [this] {
        if (m_yearScrollRow >= 0)
            m_yearTableView->scrollTo(m_yearModel->index(m_yearScrollRow));
    });
}

// Selects a period from code without this counting as a user's choice. The flag is needed because
// the two lists change one after the other, and in between the slot would see the new month with
// the old year.
void MonthlyValuesEditor::selectPeriod(int year, int month)
{
    m_selectingPeriod = true;
    // Clamps to the twelve rows: month 3 gives row 2, and month 0 would give row 0.
    const int monthRow = qBound(0, month - 1, 11);
    m_monthTableView->selectionModel()->setCurrentIndex(m_monthModel->index(monthRow),
                                                        QItemSelectionModel::ClearAndSelect);
    const int yearRow = m_values.rowOfYear(year);
    // A year missing from the list leaves the year selection as it was.
    if (yearRow >= 0) {
        m_yearTableView->selectionModel()->setCurrentIndex(m_yearModel->index(yearRow),
                                                           QItemSelectionModel::ClearAndSelect);
    }
    m_selectingPeriod = false;
}

// Empty when nothing is selected or when the row lies beyond yearArray, which guards the lookup
// below while list and form differ in length.
std::optional<int> MonthlyValuesEditor::selectedYear() const
{
    const QModelIndexList rows = m_yearTableView->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= m_values.yearArray().size())
        return std::nullopt;
    return m_values.yearArray().at(rows.first().row());
}

std::optional<int> MonthlyValuesEditor::selectedMonth() const
{
    const QModelIndexList rows = m_monthTableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().row() + 1;
}

// Reacts to the user's choice of a month or year. An incomplete selection is ignored, and the
// table is reloaded only when the form reports that the new period calls for it.
void MonthlyValuesEditor::periodSelectionChanged()
{
    if (m_selectingPeriod)
        return;
    const auto year = selectedYear();
    const auto month = selectedMonth();
    if (!year || !month)
        return;
    if (m_values.periodChanged(*year, *month))
        reloadValues();
}

// Use this after the form's rows were replaced as a whole. For a single edited value the total
// label alone is refreshed.
void MonthlyValuesEditor::reloadValues()
{
    m_valueModel->reload();
    updateTotalLabel();
}

void MonthlyValuesEditor::updateTotalLabel()
{
    m_totalAssetLabel->setText(toCurrencyString(m_values.totalAssets()));
}

// Handles the end of a cell edit: marks the values as edited, opens the neighbouring row after Tab
// or Shift+Tab, and brings the totals up to date. An edit that ended in another table only
// refreshes the totals.
void MonthlyValuesEditor::categoryValueEditFinished(const Notification &notification)
{
    if (notification.objectIdentity() != m_assetsTableView) {
        m_values.recomputeTotals();
        updateTotalLabel();
        return;
    }
    m_values.setValueEdited(true);
    const QModelIndexList selected = m_assetsTableView->selectionModel()->selectedRows();
    const int count = m_valueModel->rowCount();
    // The row count has to be above zero, as it is the divisor in the wrap-around below.
    if (!selected.isEmpty() && count > 0) {
        const int row = selected.first().row();
        const QVariantMap &info = notification.userInfo();
        std::optional<int> next;
        if (info.contains(TableTextField::TabKey))
            next = (row + 1) % count;
        else if (info.contains(TableTextField::ShiftTabKey))
            next = (row - 1 + count) % count;
        if (next) {
            m_assetsTableView->startEditModeForRow(*next);
            m_assetsTableView->scrollTo(m_valueModel->index(*next, 0));
        }
    }
    m_values.recomputeTotals();
    updateTotalLabel();
}

void MonthlyValuesEditor::tableTextFieldEditFinished(const Notification &notification)
{
    Q_UNUSED(notification)
    // The value itself came in with the field's commit; only the totals follow.
    m_values.recomputeTotals();
    updateTotalLabel();
}

void MonthlyValuesEditor::showError(const QString &text)
{
    m_errorLabel->setText(text);
    m_errorLabel->show();
}

// Moving the focus to the note normally ends an open edit by itself, and the loop finishes what is
// still open. A refused text is reported during the commit through m_valueRefused.
void MonthlyValuesEditor::commitTypedValue()
{
    m_noteLabel->setFocus(Qt::OtherFocusReason);
    // Without an active window the focus stays where it is: the open field is finished here.
    const auto fields = m_assetsTableView->viewport()->findChildren<TableTextField *>();
    for (TableTextField *field : fields) {
        if (field->isEditEnded())
            continue;
        // Marked as ended before the signals go out, so code that runs during the commit no longer
        // takes the field for an open one. The commit must precede the close, since closing gives
        // the editor up and its text would be lost.
        field->setEditEnded(true);
        emit m_valueCells->commitData(field);
        emit m_valueCells->closeEditor(field, QAbstractItemDelegate::NoHint);
        field->reportEndOfEditing(TableFieldBase::TextMovement::Other, m_noteLabel);
    }
}

// Runs the checks in order, each one ending the attempt with the editor still open, then writes
// the record and starts the save. The result arrives later in finishSave.
void MonthlyValuesEditor::saveButtonHandler()
{
    // A second click, or a key press, while a save is running must not write and save again.
    if (m_saving)
        return;
    if (const auto refusal = GoneRecordRefusal::forSave(ksLogRecord().get())) {
        showError(*refusal);
        return;
    }
    const auto year = selectedYear();
    const auto month = selectedMonth();
    if (!year || !month)
        return;
    // Checked before the typed value is committed, so a period that is refused leaves the open
    // field untouched.
    if (const auto error = m_values.periodError(*year, *month)) {
        showError(*error);
        return;
    }
    m_errorLabel->hide();
    m_valueRefused = false;
    commitTypedValue();
    // The refused text stays unsaved, and so does the rest until it is typed again.
    if (m_valueRefused)
        return;
    // Comes after commitTypedValue because the totals must include the value that was still being
    // typed.
    if (const auto error = m_values.totalsError()) {
        showError(*error);
        return;
    }
    // The records are ordered by their month again once the record is put back or taken out.
    if (m_unsaved.isEmpty())
        m_unsaved.keepUndo([] { Store::shared().reorderMonthlyValues(); });
    // Read before writeRecord, which turns the add into a stored record. The answer decides which
    // kind of undo step is kept.
    const bool adding = m_values.isAdding();
    if (!adding)
        m_unsaved.keep(m_values.ksLogRecord());
    const std::shared_ptr<MonthlyValues> written =
        m_values.writeRecord(*year, *month, m_noteLabel->text());
    if (adding)
        m_unsaved.keepInserted(written, &StoreRoot::monthlyValues);
    updateTotalLabel();
    m_unsaved.noteWritten();

    // Set before the save starts, so that finishSave clears it even if the callback were to run at
    // once.
    m_saving = true;
    // The editor may be destroyed while the save runs, and the guarded pointer then turns null. A
    // successful save is still announced in that case, so that other views refresh.
    const QPointer<MonthlyValuesEditor> self(this);
    DataSaver::saveBehindOverlay(
        this, [self, saved = shown()](const std::optional<QString> &error) {
            if (self) {
                self->finishSave(error, saved);
            } else if (!error) {
                NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
                NotificationCenter::defaultCenter().post(Notifications::ksRecordSave);
            }
        });
}

// On failure the undo steps and the old snapshot stay, so the form still counts as changed and
// Cancel can put the record back. On success both are settled before the notifications go out.
void MonthlyValuesEditor::finishSave(const std::optional<QString> &error, const Shown &saved)
{
    m_saving = false;
    if (error) {
        // Still editing: the values may be changed and saved again.
        showError(*error);
        saveEnded(false);
        return;
    }
    m_filledWith = saved;
    m_unsaved.drop();
    saveEnded(true);
    // Observing ends before the posts, because a listener may close the editor in response.
    // Nothing here touches a member after them.
    stopObservingEdits();
    NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
    NotificationCenter::defaultCenter().post(Notifications::ksRecordSave);
}

// Ignored during a save, whose outcome is still open. If written but unsaved changes have to be
// undone, EditGiveUp does that and the lambda announces it; otherwise there is nothing to revert
// and the popover is simply closed.
void MonthlyValuesEditor::cancelButtonHandler()
{
    if (m_saving)
        return;
    const bool putBack = EditGiveUp::run(*this, m_unsaved, [this] {
        stopObservingEdits();
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched);
        NotificationCenter::defaultCenter().post(Notifications::ksRecordSave);
    });
    if (putBack)
        return;
    stopObservingEdits();
    Popover::closeWindowContaining(this);
}

QString MonthlyValuesEditor::toCurrencyString(double amount, const QString &format)
{
    return MonthlyValuesForm::toCurrencyString(amount, format);
}

// An empty format means negatives in parentheses. The formatter is local, so the custom currency
// does not carry over to other amounts.
QString MonthlyValuesEditor::toForeignCurrencyString(double amount, const QString &format,
                                                     const QString &currency)
{
    CurrencyFormatter formatter(2, format.isEmpty() ? CurrencyFormatter::parenthesesNegativeFormat
                                                    : format);
    formatter.setCustomCurrency(currency);
    return formatter.stringFromNumber(amount);
}

// Formats with a fixed number of digits and then strips what is not needed. In an English locale
// with 4 decimals, 1.25 becomes 1.2500 and then 1.25, while 2 becomes 2.0000, then 2. and finally
// 2. A negative decimals counts as 0.
QString MonthlyValuesEditor::toDecimalExchRateString(double amount, int decimals)
{
    QLocale locale = LocaleProvider::current().locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(amount, 'f', qMax(0, decimals));
    const QString point = locale.decimalPoint();
    // Zeros are stripped only behind a decimal point. Without this check 100 with no decimals
    // would shrink to 1.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

// Scales up, takes the ceiling and scales back: 1.14 at scale 1 gives 11.4, then 12, then 1.2.
// Negative amounts move toward zero, so -1.14 gives -1.1.
double MonthlyValuesEditor::roundUp(double amount, int scale)
{
    const double factor = std::pow(10.0, scale);
    const double scaled = amount * factor;
    // A value already on a step stays there: 1.1 is not lifted to 1.2 by its binary tail.
    const double nearest = std::round(scaled);
    // In binary 1.1 * 100 is slightly above 110, and the ceiling alone would make it 1.11. The
    // tolerance grows with the scaled value, but stays at 1e-9 for values below 1.
    if (std::abs(scaled - nearest) <= 1e-9 * qMax(1.0, std::abs(scaled)))
        return nearest / factor;
    return std::ceil(scaled) / factor;
}
